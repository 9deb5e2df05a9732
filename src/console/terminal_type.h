// What the terminal type (TERM) can do, asked of terminfo before the
// screen is taken over.
#pragma once

namespace kestro::terminaltype {

// Whether the terminal type can place the cursor. One that cannot (dumb)
// would get the screen as scrolling lines. An unknown type counts as able
// here: ncurses refuses it itself.
bool CanPlaceCursor();

}  // namespace kestro::terminaltype
