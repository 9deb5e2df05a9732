// The one-line text field: every line of free text the user types (report
// and file names, memo lines, the SYLK file name, spreadsheet cells) is
// edited here. The field is a fixed-width run of cells on one row with
// overwrite and insert modes, Alt+C to clear and Alt+R to restore, and a set
// of keys that end it and tell the caller which key that was.
#pragma once

#include <string>

#include "console/console.h"
#include "format/numbers.h"
#include "framework/context.h"

namespace kestro {

// Exit codes of LineField and EditLine: the key that ended the field.
namespace linefield {
constexpr int kEnter = 0;
constexpr int kUp = 1;
constexpr int kEsc = 2;
constexpr int kDown = 3;
constexpr int kTab = 4;
// F1..F10 end the field with 11..20.
constexpr int FunctionKey(int n) { return 10 + n; }
}  // namespace linefield

// Edits text in place at row, column; the field is as wide as text is long.
// numericOnly accepts only "+", "-", ".", digits, "E" and "e"; upperCase
// writes a-z as A-Z. The field is shown in editAttr while it is edited and in
// finalAttr afterwards. On return text holds the field's characters as they
// stand on the screen (blanks included) whatever key ended it; the exit code
// is returned.
int LineField(Console& con, std::string& text, int row, int col, bool numericOnly, bool upperCase,
              int editAttr, int finalAttr);

// The field as the memo screen and the file-name entry use it: blanks the row
// from col to column 80 in blankAttr (the attribute of the caller's texts),
// opens a field of width cells showing text trimmed, edits it in black on
// light grey (112), leaves it in yellow (14), and returns the exit code,
// which is also left in ctx.entry.result. text comes back trimmed of blanks.
int EditLine(AppContext& ctx, std::string& text, int row, int col, int width, bool numericOnly,
             bool upperCase, int blankAttr = 14);

}  // namespace kestro
