#include "console/terminal_type.h"

#include <unistd.h>

// terminfo's low-level interface; its capability names are macros, so it
// stays out of the backend's own file.
#include <curses.h>
#include <term.h>

namespace kestro::terminaltype {

bool CanPlaceCursor() {
    TERMINAL* const current = cur_term;
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) {
        set_curterm(current);
        return true;
    }
    const char* cup = tigetstr("cup");
    const bool able = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != 0;
    TERMINAL* const probe = set_curterm(current);
    del_curterm(probe);
    return able;
}

}  // namespace kestro::terminaltype
