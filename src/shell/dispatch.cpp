#include <algorithm>
#include <cctype>

#include "amortize/loan_terms.h"
#include "filetools/document.h"
#include "framework/questions.h"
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

PassResult Dispatch(AppContext& ctx, int menuNumber, int row) {
    WirePending(ctx);
    const auto menu = static_cast<Menu>(menuNumber);
    const Registration* item = ctx.operations.at(menu, row);
    // A row without an item (or a row no menu has) simply starts the next pass.
    if (item == nullptr) return PassResult::Continue;
    // Preparations by menu.
    if (menu == Menu::Loan) LoanTermsOf(ctx).variant = LoanVariant::BalloonMonthly;
    if (menu == Menu::Miscellaneous) {
        ctx.output.reportMode = ReportMode::ShortQuestion;
        ctx.output.reportToDevice = 0;
        ctx.output.memo = MemoState::NotAsked;
    }
    // The Document menu's tools read the document.
    if (menu == Menu::Document && item->use == Use::Interactive)
        ctx.documentName = FindDocumentName(ctx.console);
    // The questions it asks are checked against what it declares.
    BeginTrail(ctx, ctx.operations.declaration(menu, row));
    item->run(ctx);
    return item->use == Use::Leave ? PassResult::Quit : PassResult::Continue;
}

}  // namespace kestro
