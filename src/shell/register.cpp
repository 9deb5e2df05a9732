#include "shell/register.h"

#include "shell/app_internal.h"
#include "shell/colour.h"

namespace kestro::shell {

void Register(AppContext& ctx) {
    Registry& ops = ctx.operations;
    constexpr const char* kColours = "Change Menu & Text Screen Color";
    // Chosen on the System menu, the set-up leaves the menu on its note
    // row; the next pass starts from there.
    ops.add({"change-menu-text-screen-color",
             Menu::System,
             kColours,
             [](AppContext& c) {
                 c.lastMenu = 0;
                 c.lastRow = 1;
                 ColourSetup(c);
             },
             Use::Shell,
             {},
             2});
    ops.add({"change-menu-text-screen-color",
             Menu::Document,
             kColours,
             ColourSetup,
             Use::Shell,
             {},
             1});
    ops.add({"shell-to-dos-prompt",
             Menu::Shell,
             "Shell to DOS Prompt",
             ShellToPrompt,
             Use::Shell,
             {},
             1});
    ops.add({"exit-kestro", Menu::Quit, "Exit Kestro", Quit, Use::Leave, {}, 1});
}

}  // namespace kestro::shell
