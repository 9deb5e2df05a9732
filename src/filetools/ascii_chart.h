// The ASCII chart: the 256 characters of code page 437 in a 16 x 16 grid in
// a double-line box, one of them highlighted, with its code in decimal and
// hexadecimal on the box's bottom edge. The chart only shows; the code the
// user ends on is handed back but the menu item does not use it.
#pragma once

#include "console/console.h"
#include "framework/context.h"

namespace kestro::filetools {

inline constexpr int kChartHighlight = 143;  // bright white on black, blinking
inline constexpr int kChartEnter = 0;        // exit code after Enter
inline constexpr int kChartEsc = 2;          // exit code after Esc

// The code the highlight moves to from code on a key (Enter and Esc apart):
// the cursor keys move in the grid with their wrapping rules, a key that
// produces a character jumps to that character, other keys leave it.
int NextChartCode(int code, int keyCode);

// Draws the chart with its top left corner at the cursor and runs its keys
// until Enter (exit code 0, code = the highlighted code) or Esc (exit code
// 2, code unchanged). Writes only into screen cells; the cursor stays.
void AsciiChart(Console& con, int& code, int normalAttr, int highlightAttr, int& exitCode);

// The "ASCII Chart" menu item: the chart on the calculator screen, then the
// " Another (Y/N)? " question.
void AsciiChartItem(AppContext& ctx);

}  // namespace kestro::filetools
