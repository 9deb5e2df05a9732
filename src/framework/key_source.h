// The one way the program waits for a key. Every reader (the entry
// fields, the key questions, the menus, the pop-ups, the editor, the grid
// and the viewer) waits here: the screen is shown, the program sleeps until
// input arrives or the clock's next change, the status it asks for stays
// current, and the hot keys open their pop-ups in one place.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "framework/context.h"

namespace kestro {

// What a wait keeps current, and what besides a key ends it.
struct KeyWait {
    bool lockIndicators = false;  // the CAP and NUM indicators on row 25
    bool clock = false;           // the clock on row 24
    // Any input that is not a key (a mouse report, a resize) or the clock's
    // change also ends the wait, with no key: for readers that follow the
    // mouse or the shift keys as well.
    bool wakeEnds = false;
    // Look only: return at once, with "" when no key is waiting.
    bool look = false;
};

// The next key as Console::pollKey gives it. Empty only when `wait`
// ends on something else.
std::string NextKey(Console& con, const KeyWait& wait = {});

// A key already typed and waiting, or "" at once.
std::string TypedKey(Console& con);

// The pop-ups a wait may open: F10 the desk calculator, F1 the calendar.
enum class HotKeys { None, DeskCalculator, CalendarAndDeskCalculator };

// Shows the pop-up of a hot key (code F1 or F10) when `hot` allows it,
// over the screen and put away again; mouse clicks made in it are dropped.
// False for any other key.
bool OpenHotKeyPopUp(AppContext& ctx, int code, HotKeys hot);

// NextKey with the hot keys `hot` allows: their pop-up is shown and an
// empty key is returned so the reader puts its cursor back.
std::string NextKey(AppContext& ctx, const KeyWait& wait, HotKeys hot);

}  // namespace kestro
