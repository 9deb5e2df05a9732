#include <algorithm>
#include <cctype>

#include "shell/app_internal.h"
#include "shell/colour.h"

namespace kestro {

std::string FindDocumentName(Console& con) {
    const std::string path = con.programPath();
    std::string candidate;
    const auto dot = path.find('.');
    candidate = (dot == std::string::npos ? path + "." : path.substr(0, dot + 1)) + "DOC";
    if (!path.empty() && con.countMatchingFiles(candidate) > 0) return candidate;
    return "Kestro";
}

void ShellToPrompt(AppContext& ctx) {
    Console& con = ctx.console;
    if (con.osVersion() < 300) return;
    con.print("Type 'EXIT' to return to Kestro");
    con.pushKeys("prompt KS} $P \r");
    con.runCommandInterpreter("");
}

PassResult Dispatch(AppContext& ctx, int menu, int row) {
    // Preparations by menu.
    if (menu == 5) ctx.loanVariant = LoanVariant::BalloonMonthly;
    if (menu == 6) {
        ctx.output.reportMode = 4;
        ctx.output.reportToDevice = 0;
        ctx.output.memoDone = 0;
    }
    if (menu == 4 && (row == 2 || row == 3)) ctx.documentName = FindDocumentName(ctx.console);

    if (menu == 0 && row == 2) {
        ctx.lastMenu = 0;
        ctx.lastRow = 1;
        ColourSetup(ctx);
        return PassResult::Continue;
    }
    if (menu == 4 && row == 1) {
        ColourSetup(ctx);
        return PassResult::Continue;
    }
    if (menu == 7 && row == 1) {
        ShellToPrompt(ctx);
        return PassResult::Continue;
    }
    if (menu == 8 && row == 1) {
        Quit(ctx);
        return PassResult::Quit;
    }
    // Every other item runs the operation wired to it; an item without one
    // (or a row no menu has) simply starts the next pass.
    auto it = ctx.operations.find({menu, row});
    if (it != ctx.operations.end() && it->second) it->second(ctx);
    return PassResult::Continue;
}

}  // namespace kestro
