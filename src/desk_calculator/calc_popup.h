// The pop-up calculator (F10): a four-function desk calculator in a boxed
// window with a three-line tape. It hands nothing back to its caller; the
// running total lives in the context for the whole run (CalcMemory).
#pragma once

#include <string>

#include "console/console.h"
#include "framework/context.h"

namespace kestro {

// Operator codes that end an entry of the calculator's field.
namespace calcop {
constexpr int kAdd = 1;
constexpr int kSubtract = 2;
constexpr int kMultiply = 3;
constexpr int kDivide = 4;
constexpr int kEquals = 5;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
}  // namespace calcop

// Opens the calculator with its window on rows top..top+17, columns
// left..left+21 in attr; returns when the user closes it (Esc in an entry, Q
// at the "(A)nother / (Q)uit" question) with the screen and the cursor as
// they were.
void CalcPopup(AppContext& ctx, int top, int left, int attr);

// The calculator's 13-column number field at row, columns column..column+12.
// text is the pre-fill (emptied when the row is below firstRow, the window's
// first display line, and by C); buffer receives the field's 13 characters
// and keyOut the code of the key that ended the entry (calcop). An entry
// worth more than 1E10 is refused with sound effect 7 and editing goes on.
void CalcEntryField(Console& con, std::string& text, int row, int column, std::string& buffer,
                    int& keyOut, int fieldAttr, int firstRow);

// The pre-fill a calculation carries into the next entry: the total's plain
// number text when it fits the 13-column field, otherwise the same value
// with fewer significant digits (its exponent kept), so that reading it back
// gives the total to the digits shown: 1 / 3000 carries ".000333333333".
std::string CarriedTotalText(double total);

// The numeric value of an entry: blanks are ignored and the leading number
// is read (sign, digits, one ".", an E or D exponent); 0 when there is none.
double CalcValue(const std::string& text);

// The value above which a result shows as a row of "%": 9.99E10 held in
// single precision.
inline const double kCalcResultLimit = static_cast<double>(9.99e10f);
// The largest entry the field accepts.
constexpr double kCalcEntryLimit = 1e10;

}  // namespace kestro
