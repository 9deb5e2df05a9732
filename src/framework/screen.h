// The calculator screen and the small helpers every calculator draws and
// asks with, so that positions and colours agree across the program.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "format/format.h"
#include "framework/context.h"

namespace kestro {

// The attributes the calculator screens use again and again.
inline constexpr int kNormal = 7;          // light grey on black
inline constexpr int kResultText = 14;     // yellow: result texts and prompts
inline constexpr int kBrightWhite = 15;    // titles and typed values
inline constexpr int kResultNumber = 112;  // black on light grey: numbers and questions

// Clears the screen, frames the title on rows 1-3 and leaves the cursor on
// row 5 in yellow on black.
void CalculatorScreen(AppContext& ctx, const std::string& title);

// Writes text centred on row (column 40 - length \ 2) and returns that
// column, never less than 1: a text of 80 characters or more starts at
// column 1 and is cut at the row's end. Attribute 0 keeps the screen's
// attributes; row 0 writes nothing.
int PrintCentred(Console& con, const std::string& text, int row, int attr);
// Blanks a row in attribute 7 and puts the cursor at its start (0 = row 25).
void ClearRow(Console& con, int row);
// Blanks rows row..24 and puts the cursor at the start of row.
void ClearRowsFrom(Console& con, int row);
// Cursor to row 16, column 1, light grey on black.
void LowerArea(Console& con);

// The key question: waits for Enter, A, D, N, P, Q or Y (letters in either
// case) and returns its upper-case code; every other key is ignored.
// A prompt listener is told of the question (kind End for the question
// that ends a calculation) and of the answer.
int AskKey(Console& con, PromptKind kind = PromptKind::Key);

// Writes line with its one numeric field filled with value: the literal
// characters in textAttr (0 keeps the screen's), the number in numberAttr
// (0 means 15). Returns the line's length + 2.
int PrintPictureLine(Console& con, const std::string& line, double value, int row, int col,
                     int textAttr = kResultText, int numberAttr = kResultNumber,
                     Precision precision = Precision::Double);
// The same, also saying at which column the line started: a line written
// inside or just after one that grew past its place starts after it.
int PrintPictureLine(Console& con, const std::string& line, double value, int row, int col,
                     int textAttr, int numberAttr, Precision precision, int& startedAt);
// The same in the result colours, the value formatted in `precision`.
inline int PrintPictureLine(Console& con, const std::string& line, double value, int row, int col,
                            Precision precision) {
    return PrintPictureLine(con, line, value, row, col, kResultText, kResultNumber, precision);
}

// Shows the entry value at the cursor in black on grey through the money
// picture, then sets it to 0.
void ShowEntryValue(AppContext& ctx);

// Three-letter month name; month is reduced by twelves first, remembered in
// the shared month and set to 0.
std::string MonthName(AppContext& ctx, int& month);

// The tones of sound effect n (empty outside 1-10), and playing them.
std::vector<Tone> EffectTones(int n);
void SoundEffect(Console& con, int n);

}  // namespace kestro
