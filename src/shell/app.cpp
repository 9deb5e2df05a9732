#include "shell/app.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

#include "shell/app_internal.h"
#include "shell/status.h"

namespace kestro {

bool IsColourDisplay(int displayType) {
    switch (displayType) {
        case 3: case 5: case 6: case 7: case 8: case 9: case 11: return true;
        default: return false;
    }
}

bool WantsMonochrome(const std::vector<std::string>& args) {
    std::string tail;
    for (const std::string& a : args) tail += (tail.empty() ? "" : " ") + a;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return tail.find("/B") != std::string::npos;
}

void AssignSharedTexts(AppContext& ctx) {
    ctx.moneyPicture = "########,.##";
    ctx.percentPicture = "###.###%";
    ctx.anotherQuestion = " Another (Y/N)? ";
    ctx.screenDevice = "SCRN:";
    ctx.ruleOf72 = " (Rule of 72's)";
    if (ctx.pageLength == 0) ctx.pageLength = 62;
}

std::pair<std::string, std::string> DateTexts(const std::string& today) {
    static const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    static const char* kDays[] = {"Sun", "Mon", "Tues", "Wednes", "Thurs", "Fri", "Satur"};
    const int month = std::atoi(today.substr(0, 2).c_str());
    const int day = std::atoi(today.substr(3, 2).c_str());
    const int year = std::atoi(today.substr(6, 4).c_str());
    std::string monthName = month >= 1 && month <= 12 ? std::string(kMonths + 3 * (month - 1), 3) : "";
    std::string dayText = today.substr(3, 2);
    if (!dayText.empty() && dayText[0] == '0') dayText.erase(0, 1);
    std::string longDate = monthName + " " + dayText + ", " + today.substr(6, 4);

    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    std::string weekday;
    if (ymd.ok()) weekday = std::string(kDays[std::chrono::weekday{sys_days{ymd}}.c_encoding()]) + "day";
    return {longDate, weekday};
}

void MakeDateTexts(AppContext& ctx) {
    auto [longDate, weekday] = DateTexts(ctx.console.today());
    ctx.longDate = longDate;
    ctx.weekdayName = weekday;
}

void StartUp(AppContext& ctx, const std::vector<std::string>& args) {
    Console& con = ctx.console;
    const bool mouse = con.mouseReset() != 0;
    const int display = con.displayType();
    bool colour = IsColourDisplay(display);
    if (WantsMonochrome(args)) colour = false;
    ctx.monochrome = !colour;
    ctx.menuColours = colour ? ColourSet() : MonochromeSet();
    ctx.menuColours.displayType = display;
    ctx.menuColours.mousePresent = mouse;
    ctx.startAttribute = con.startAttribute();
    con.setTextMode();
    AssignSharedTexts(ctx);
    con.setColour(7, 0);
    con.clearScreen();
    MakeDateTexts(ctx);
    ctx.textColour = 0;
}

PassResult MainLoopPass(AppContext& ctx) {
    Console& con = ctx.console;
    con.setColour(7, 0);
    con.clearScreen();
    MenuTable table = BuildMenuTable(ctx.menuColours.mousePresent);
    ResetCalculatorInputs(ctx);
    AssignSharedTexts(ctx);
    if (ctx.textColour == 0) ctx.textColour = 31;
    if (con.monochromePort()) ctx.textColour = 14;
    MakeDateTexts(ctx);
    table.text[2][0] = table.text[1][4];

    const std::string date = ctx.weekdayName + ", " + ctx.longDate;
    con.printAt(date, 20, CentredColumn(static_cast<int>(date.size())), 15);
    const std::string hotKeys = "F1 - Calendar  \xFE  F10 - Calculator";
    con.printAt(hotKeys, 25, CentredColumn(static_cast<int>(hotKeys.size())), 15);

    con.mouseShow();
    int menu = ctx.lastMenu;
    int row = ctx.lastRow;
    std::string key;
    PullDownMenu(ctx, table, menu, row, key);
    con.mouseHide();
    ctx.lastMenu = menu;
    ctx.lastRow = row;

    con.setColour(7, 0);
    con.clearScreen();
    ctx.itemTitle = table.at(row, menu);
    ctx.entry.decimals = 0;
    try {
        return Dispatch(ctx, menu, row);
    } catch (const AbandonCalculation&) {
        return PassResult::Continue;
    }
}

void Quit(AppContext& ctx) {
    Console& con = ctx.console;
    con.setColour(ctx.startAttribute % 16, ctx.startAttribute / 16);
    con.clearScreen();
    con.showCursor();
    con.locate(23, 1);
    con.present();
    con.closeAllChannels();
}

int RunKestro(Console& console, const std::vector<std::string>& args, const Wiring& wire) {
    AppContext ctx(console);
    if (wire) wire(ctx);
    StartUp(ctx, args);
    while (MainLoopPass(ctx) == PassResult::Continue) {
    }
    console.shutdown(ctx.startAttribute);
    return 0;
}

}  // namespace kestro
