#include <algorithm>
#include <cctype>

#include "amortize/loan_terms.h"
#include "filetools/document.h"
#include "framework/report.h"
#include "shell/app_internal.h"
#include "shell/colour.h"

namespace kestro {

std::string FindDocumentName(Console& con) {
    const std::string found = filetools::FoundDocument(con);
    return found.empty() ? "Kestro" : found;
}

void ShellToPrompt(AppContext& ctx) {
    Console& con = ctx.console;
    if (con.osVersion() < 300) return;
    // The note stands alone at the top of the screen the shell starts on.
    con.clearScreen();
    con.print("Type 'EXIT' to return to Kestro");
    con.pushKeys("prompt KS} $P \r");
    if (con.runCommandInterpreter("") == Console::kNotStarted) {
        // The message and "   Press <Enter>" fit on the bottom row: a long
        // path keeps its end, where the program's name is.
        constexpr std::size_t kRoom = kCols - 29;
        std::string path = con.commandInterpreterPath();
        if (path.size() > kRoom) path = "..." + path.substr(path.size() - (kRoom - 3));
        ShowDeviceError(con, "Cannot start " + path);
    }
}

bool IsBuiltInItem(Menu menu, int row) {
    return (menu == Menu::System && row == 2) || (menu == Menu::Document && row == 1) ||
           (menu == Menu::Shell && row == 1) || (menu == Menu::Quit && row == 1);
}

PassResult Dispatch(AppContext& ctx, int menuNumber, int row) {
    WirePending(ctx);
    const auto menu = static_cast<Menu>(menuNumber);
    // Preparations by menu.
    if (menu == Menu::Loan) LoanTermsOf(ctx).variant = LoanVariant::BalloonMonthly;
    if (menu == Menu::Miscellaneous) {
        ctx.output.reportMode = ReportMode::ShortQuestion;
        ctx.output.reportToDevice = 0;
        ctx.output.memoDone = 0;
    }
    if (menu == Menu::Document && (row == 2 || row == 3))
        ctx.documentName = FindDocumentName(ctx.console);

    if (menu == Menu::System && row == 2) {
        ctx.lastMenu = 0;
        ctx.lastRow = 1;
        ColourSetup(ctx);
        return PassResult::Continue;
    }
    if (menu == Menu::Document && row == 1) {
        ColourSetup(ctx);
        return PassResult::Continue;
    }
    if (menu == Menu::Shell && row == 1) {
        ShellToPrompt(ctx);
        return PassResult::Continue;
    }
    if (menu == Menu::Quit && row == 1) {
        Quit(ctx);
        return PassResult::Quit;
    }
    // Every other item runs the operation registered for it; an item without
    // one (or a row no menu has) simply starts the next pass.
    if (const Operation* op = ctx.operations.find(menu, row)) (*op)(ctx);
    return PassResult::Continue;
}

}  // namespace kestro
