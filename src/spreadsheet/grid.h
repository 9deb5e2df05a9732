// WKS, the spreadsheet grid window: the sheet in a boxed window with a mode
// box, a cell line, column letters and row numbers, a highlighted cell
// cursor and the status lines below. The user moves around, pages through
// rows and columns, types extra payments and labels, edits cells, goes to a
// cell by its address and recalculates; Esc or F7 leave it.
#pragma once

#include <array>
#include <string>

#include "console/console.h"
#include "framework/context.h"
#include "spreadsheet/recalc.h"
#include "spreadsheet/sheet.h"

namespace kestro::spreadsheet {

// GridMode values.
namespace gridmode {
constexpr int kOpen = 0;     // 0 or 1: draw the window first
constexpr int kClosed = 1;   // what closing leaves
constexpr int kReenter = 2;  // the window is on the screen
constexpr int kClose = 5;    // restore what the window covered
}  // namespace gridmode

// Colours of the grid.
constexpr int kHeadingColour = 14;
constexpr int kWaitColour = 15;
constexpr int kRecalcColour = 112;
constexpr const char* kRecalcMark = " Re-Calc ";
constexpr const char* kIllegalAddress =
    "Illegal cell or range address.  Press any key to continue.";
constexpr const char* kGoToPrompt = "Enter address to go to: ";

// What the grid keeps from one call to the next: the screen it covers, the
// window's place, the view and the recalculation's working values.
struct GridState {
    SavedRect saved;
    int top = 1, left = 1, bottom = 23, right = 80;
    int firstRow = 1, firstColumn = 1;   // the view origin
    int row = 1, column = 1;             // the cell cursor
    int nextColumn = kSheetColumns + 1;  // first column that did not fit
    // Where the highlight was painted last (screen row and column, width).
    int markRow = 0, markColumn = 0, markWidth = 0;
    std::array<int, kSheetColumns + 2> position{};  // column start positions
    std::string headingLine;
    RecalcState work;
};

// The column geometry: column 1 starts at position 1 and every further one
// where the one before it ends. The heading line is as long as all widths
// plus 8, with each column's letter in the middle of its width.
void ColumnPositions(const ColumnWidth& widths, std::array<int, kSheetColumns + 2>& position);
std::string HeadingLine(const ColumnWidth& widths,
                        const std::array<int, kSheetColumns + 2>& position);

// The text of sheet row r as the window shows it, viewWidth characters: the
// row number at its start, then the visible columns from firstColumn on.
// nextColumn receives the first column that did not fit (12 when all fit).
std::string RowText(const Sheet& sheet, const ColumnFormat& formats, const ColumnWidth& widths,
                    const std::array<int, kSheetColumns + 2>& position, int r, int firstColumn,
                    int viewWidth, int& nextColumn);

// A go-to address read the grid's way: the column from the first letter,
// the row from the number after the letters. False when it names no cell
// of a sheet of rowCount rows.
bool ReadAddress(const std::string& typed, int rowCount, int& row, int& column);

// What a stored entry becomes in its cell: empty, a number's decimal text
// (a zero empties the cell), a label as typed with its prefix, or any other
// text with an apostrophe in front.
std::string StoredEntry(const std::string& typed);

// The grid window. Arguments in this order: the three arrays, the view's
// width and height, GridMode, the annual rate, ColumnCount (set to 0 when
// the user leaves with F7), the first payment month, the monthly payment,
// the principal (replaced on leaving by a positive last balance) and
// RowCount. The window's top-left corner is the cursor position at the call.
void WKS(AppContext& ctx, GridState& grid, Sheet& sheet, ColumnFormat& columnFormat,
         ColumnWidth& columnWidth, int viewWidth, int viewHeight, int& gridMode, float& annualRate,
         int& columnCount, int month, double payment, double& principal, int& rowCount);

}  // namespace kestro::spreadsheet
