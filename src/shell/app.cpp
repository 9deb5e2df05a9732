/*
 * Starts the program, runs the pull-down menu loop and leaves it. RunKestro stores the wiring,
 * StartUp picks the colours and records the console's start attribute, then each MainLoopPass
 * wires pending items, builds the menu table, prepares the pass, lets the user pick an item and
 * runs it through Dispatch until a pass returns Quit. The context carries the remembered menu
 * position, the colours and the date texts from pass to pass.
 */
#include "shell/app.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "format/numbers.h"
#include "framework/screen.h"
#include "framework/status.h"
#include "shell/app_internal.h"

namespace kestro {

bool IsColourDisplay(int displayType) {
    switch (displayType) {
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 11:
            return true;
        default:
            return false;
    }
}

bool WantsMonochrome(const std::vector<std::string>& args) {
    std::string tail;
    // Arguments are joined with spaces and upper-cased, so "/b" also matches, as does "/B" inside
    // a longer argument.
    for (const std::string& a : args) tail += (tail.empty() ? "" : " ") + a;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return tail.find("/B") != std::string::npos;
}

void AssignSharedTexts(AppContext& ctx) {
    // 62 is set only while the page length is 0, so a length already set is kept on every pass.
    if (ctx.pageLength == 0) ctx.pageLength = 62;
}

std::pair<std::string, std::string> DateTexts(const Date& today) {
    static const char* kDays[] = {"Sun", "Mon", "Tues", "Wednes", "Thurs", "Fri", "Satur"};
    const int month = today.month;
    const int day = today.day;
    const int year = today.year;
    char yearText[8];
    // The year is padded to four digits, so 987 gives "0987".
    std::snprintf(yearText, sizeof yearText, "%04d", year % 10000);
    std::string longDate =
        std::string(MonthAbbreviation(month)) + " " + std::to_string(day % 100) + ", " + yearText;

    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{year},
                             std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    std::string weekday;
    // An impossible date leaves the weekday name empty; otherwise c_encoding counts from Sunday as
    // 0, and "Wednes" + "day" gives "Wednesday".
    if (ymd.ok())
        weekday = std::string(kDays[std::chrono::weekday{sys_days{ymd}}.c_encoding()]) + "day";
    return {longDate, weekday};
}

void MakeDateTexts(AppContext& ctx) {
    auto [longDate, weekday] = DateTexts(ctx.console.date());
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
    // 0 here makes the first PreparePass choose 31.
    ctx.textColour = 0;
}

void PreparePass(AppContext& ctx) {
    ResetCalculatorInputs(ctx);
    AssignSharedTexts(ctx);
    if (ctx.textColour == 0) ctx.textColour = 31;
    // A monochrome port overrides 31 or any other colour on every pass.
    if (ctx.console.monochromePort()) ctx.textColour = 14;
    MakeDateTexts(ctx);
}

PassResult RunItem(AppContext& ctx, const std::string& title, int menu, int row) {
    Console& con = ctx.console;
    con.setColour(7, 0);
    con.clearScreen();
    ctx.itemTitle = title;
    try {
        return Dispatch(ctx, menu, row);
    } catch (const AbandonCalculation&) {
        return PassResult::Continue;
    }
}

PassResult MainLoopPass(AppContext& ctx) {
    Console& con = ctx.console;
    con.setColour(7, 0);
    con.clearScreen();
    // The menus are made from the items registered.
    WirePending(ctx);
    const MenuTable table = BuildMenuTable(ctx.operations, ctx.menuColours.mousePresent);
    PreparePass(ctx);

    const std::string date = ctx.weekdayName + ", " + ctx.longDate;
    con.printAt(date, 20, CentredColumn(static_cast<int>(date.size())), kBrightWhite);
    const std::string hotKeys = "F1 - Calendar  \xFE  F10 - Calculator";
    con.printAt(hotKeys, 25, CentredColumn(static_cast<int>(hotKeys.size())), kBrightWhite);

    con.mouseShow();
    // The last menu and row chosen are offered again, so the menu reopens where the user left it.
    int menu = ctx.lastMenu;
    int row = ctx.lastRow;
    std::string key;
    PullDownMenu(ctx, table, menu, row, key);
    con.mouseHide();
    ctx.lastMenu = menu;
    ctx.lastRow = row;
    // table.at(row, menu) gives the chosen item's text, which becomes the screen title.
    return RunItem(ctx, table.at(row, menu), menu, row);
}

void Quit(AppContext& ctx) {
    Console& con = ctx.console;
    // The start attribute holds the foreground in its low four bits and the background above them;
    // e.g. 0x17 gives foreground 7 on background 1.
    con.setColour(ctx.startAttribute % 16, ctx.startAttribute / 16);
    con.clearScreen();
    con.showCursor();
    con.locate(23, 1);
    con.present();
    con.closeAllChannels();
}

int RunKestro(Console& console, const std::vector<std::string>& args, const Wiring& wire) {
    AppContext ctx(console);
    // The menus come first; what is behind them is wired when first used.
    ctx.pendingWiring = wire;
    StartUp(ctx, args);
    while (MainLoopPass(ctx) == PassResult::Continue) {
    }
    console.shutdown(ctx.startAttribute);
    return 0;
}

}  // namespace kestro
