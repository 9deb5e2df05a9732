/*
 * Shows the amortization sheet in a boxed console window and runs its keyboard loop until the user
 * leaves. WKS is the entry point: in close mode it only puts back the screen the window covered;
 * otherwise it builds a Grid over the caller's GridState and arrays, draws the window when needed,
 * resets the view to A1, computes column positions and the heading, runs a full recalculation and
 * then loops on keys until Esc or F7. Every Grid method works on the shared GridState: the view
 * origin, the cell cursor, nextColumn (left by the last drawn row and read by Tab and go-to), the
 * last painted highlight and the recalculation's working values. Each move updates this state
 * first and then redraws the heading or the rows. Typed entries go through StoredEntry into the
 * sheet and recompute only the cursor row, while F9 recomputes every row.
 */
#include "spreadsheet/grid.h"

#include <algorithm>

#include "console/keys.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/key_source.h"
#include "framework/line_field.h"
#include "framework/paging.h"

namespace kestro::spreadsheet {
namespace {

constexpr const char* kStatusKeys =
    "F2 - Edit Cell \xFE F5 - Go To Cell \xFE F7 - Create SLK file \xFE F9 - ReCalc";
constexpr const char* kStatusMoves = "<Esc> - Quit \xFE HOME - First Row \xFE END - Last Row";
constexpr const char* kWaitText = "Calculating, please wait!";
// The mode box is seven characters wide; modeWord prints five-character words one position in,
// between its two end characters.
constexpr const char* kModeBox = "\xB5     \xC6";
// A typed first key from this set makes the entry numeric; any other printable key starts a label
// unless the column has a format picture.
constexpr const char* kValuePrefixes = "+-.0123456789";

// Key codes outside 1..255 (extended keys) never match, so the cast to char below cannot wrap one
// onto a set character.
bool IsOneOf(int c, const char* set) {
    return c > 0 && c < 256 &&
           std::string_view(set).find(static_cast<char>(c)) != std::string_view::npos;
}

// Writes text into line at 1-based position at; what runs past the end is cut.
void Place(std::string& line, const std::string& text, int at) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: at = 3 puts text[0] at line[2]; at = 0 drops text[0] and starts with text[1] at
        // line[0].
        const long p = static_cast<long>(at) - 1 + static_cast<long>(i);
        if (p < 0) continue;
        if (p >= static_cast<long>(line.size())) break;
        line[static_cast<std::size_t>(p)] = text[i];
    }
}

std::string ColumnLetter(int column) { return std::string(1, static_cast<char>('A' + column - 1)); }

// Example: row 12, column 3 gives "C12".
std::string Address(int row, int column) { return ColumnLetter(column) + std::to_string(row); }

// One call of the grid: the arguments and the state together.
class Grid {
  public:
    // The colours swap on monochrome, so the cursor is always the other of the two attributes, 15
    // and 112.
    Grid(AppContext& ctx, GridState& g, Sheet& sheet, ColumnFormat& formats, ColumnWidth& widths,
         int viewWidth, int viewHeight, int& columnCount, double& principal, const RecalcInputs& in)
        : con_(ctx.console),
          g_(g),
          sheet_(sheet),
          formats_(formats),
          widths_(widths),
          W_(viewWidth),
          H_(viewHeight),
          columnCount_(columnCount),
          principal_(principal),
          in_(in),
          sheetColour_(ctx.monochrome ? 15 : 112),
          cursorColour_(ctx.monochrome ? 112 : 15) {}

    void open();
    // Every entry: the heading, the cell line and a full recalculation.
    void enter() {
        showHeading();
        showCellLine();
        fullRecalculation();
    }
    void run();

  private:
    int rowCount() const { return sheet_.rowCount(); }
    int width(int column) const { return widths_[static_cast<std::size_t>(column)]; }
    int pos(int column) const { return g_.position[static_cast<std::size_t>(column)]; }
    const std::string& format(int column) const {
        return formats_[static_cast<std::size_t>(column)];
    }
    int offset(int column) const { return pos(column) - pos(g_.firstColumn) + 5; }
    // The rows run from screen row top+3 to bottom-1, which is H-2 rows. Example: H = 20 and
    // firstRow 1 show rows 1 to 18.
    int lastVisibleRow() const { return g_.firstRow + H_ - 3; }

    void modeWord(const std::string& word, int attr) {
        con_.printAt(word, g_.top, g_.right - 6, attr);
    }
    void showHeading();
    void showRow(int r);
    void showRows();
    void showAllRows();
    void showCellLine();
    void highlight();
    void fullRecalculation();
    void statusLines();
    void singleRowRecalculation();

    void down();
    void up();
    void left();
    void right();
    void pageUp();
    void pageDown();
    void tab();
    void shiftTab();
    void home();
    void end();
    int runBack(int last, int margin) const;
    void goTo();
    void entry(int first, bool edit);

    Console& con_;
    GridState& g_;
    Sheet& sheet_;
    ColumnFormat& formats_;
    ColumnWidth& widths_;
    const int W_;
    const int H_;
    // A reference to the caller's variable: F7 zeroes it for the caller, but in_ keeps the copy
    // made when WKS was called.
    int& columnCount_;
    double& principal_;
    // A copy of the inputs from the call; full and single-row recalculations always start from
    // these, never from values changed in the grid.
    const RecalcInputs in_;
    const int sheetColour_;
    const int cursorColour_;
};

void Grid::open() {
    // The covered screen is saved before anything is drawn, so WKS in close mode can put it back.
    g_.saved = con_.saveRect(g_.top, g_.left, g_.bottom, g_.right);
    con_.fillRect(g_.top, g_.left, g_.bottom, g_.right, sheetColour_);
    con_.drawBox(g_.top, g_.left, g_.bottom, g_.right, 1, sheetColour_);
    con_.printAt(kModeBox, g_.top, g_.right - 7, kKeepAttribute);
    con_.paintRect(g_.top + 2, g_.left + 1, g_.top + 2, g_.right - 1, kHeadingColour);
    con_.paintRect(g_.top + 3, g_.left + 1, g_.bottom - 1, g_.left + 4, kHeadingColour);
    // Nothing is highlighted yet, so the first highlight() has no old mark to repaint.
    g_.markRow = 0;
}

void Grid::showHeading() {
    // The heading line is cut at the first visible column's start position and padded or cut to
    // W-6 characters, starting right of the row-number area.
    const std::size_t from = static_cast<std::size_t>(pos(g_.firstColumn) - 1);
    std::string part = from < g_.headingLine.size() ? g_.headingLine.substr(from) : std::string();
    part.resize(static_cast<std::size_t>(std::max(0, W_ - 6)), ' ');
    con_.printAt(part, g_.top + 2, g_.left + 5, kKeepAttribute);
}

void Grid::showRow(int r) {
    // Row numbers outside 1..rowCount print as blank lines, which clears leftovers below the last
    // row.
    const int screenRow = g_.top + 3 + r - g_.firstRow;
    std::string text;
    if (r >= 1 && r <= rowCount()) {
        text =
            RowText(sheet_, formats_, widths_, g_.position, r, g_.firstColumn, W_, g_.nextColumn);
    } else {
        text.assign(static_cast<std::size_t>(W_), ' ');
    }
    con_.printAt(text, screenRow, g_.left + 1, kKeepAttribute);
}

void Grid::showRows() {
    for (int r = g_.firstRow; r <= lastVisibleRow(); ++r) showRow(r);
}

void Grid::showAllRows() {
    modeWord("     ", kHeadingColour);
    showRows();
}

void Grid::showCellLine() {
    const std::string address = Address(g_.row, g_.column);
    // The cell line shows the raw stored text (prefix included), not the formatted value.
    std::string line = address + " " + sheet_.at(g_.row, g_.column);
    line.resize(static_cast<std::size_t>(W_), ' ');
    con_.printAt(line, g_.top + 1, g_.left + 1, cursorColour_);
    // The cursor goes just past "C12 ", the same column where entry() opens its field.
    con_.locate(g_.top + 1, g_.left + static_cast<int>(address.size()) + 2);
}

void Grid::highlight() {
    // The old mark is repainted in the sheet colour first, so only one cell is ever shown
    // highlighted.
    if (g_.markRow != 0)
        con_.paintRect(g_.markRow, g_.markColumn, g_.markRow, g_.markColumn + g_.markWidth - 1,
                       sheetColour_);
    g_.markRow = g_.top + 3 + g_.row - g_.firstRow;
    g_.markColumn = g_.left + 5 + pos(g_.column) - pos(g_.firstColumn);
    // The width is cut at the right border. When no part of the cell is visible, markRow = 0 stops
    // the next call from repainting anything.
    g_.markWidth = std::min(width(g_.column), g_.right - g_.markColumn);
    if (g_.markWidth <= 0) {
        g_.markRow = 0;
        return;
    }
    con_.paintRect(g_.markRow, g_.markColumn, g_.markRow, g_.markColumn + g_.markWidth - 1,
                   cursorColour_);
}

// Rows 24 and 25 are fixed screen rows below the window; the memory figure is in kilobytes, cut at
// the screen's right edge.
void Grid::statusLines() {
    con_.printAt(std::string(kCols, ' '), 25, 1, kHeadingColour);
    con_.printAt(kStatusKeys, 25, 2, kHeadingColour);
    con_.printAt(std::string(kCols, ' '), 24, 1, kHeadingColour);
    con_.printAt(kStatusMoves, 24, 2, kHeadingColour);
    std::string memory = "Memory:" + PlainNumberText(static_cast<double>(con_.freeMemory() / 1024));
    memory.resize(std::min<std::size_t>(memory.size(), kCols - 64));
    con_.printAt(memory, 24, 65, kWaitColour);
}

void Grid::fullRecalculation() {
    modeWord("WAIT!", kWaitColour);
    con_.printAt(std::string(kCols, ' '), 25, 1, kWaitColour);
    con_.printAt(kWaitText, 25, 25, kWaitColour);
    // Shown before the computation, so the wait text is visible while it runs; statusLines then
    // writes over it.
    con_.present();
    FullRecalculation(g_.work, sheet_, in_);
    statusLines();
    showAllRows();
    showCellLine();
}

void Grid::singleRowRecalculation() {
    RecomputeRow(g_.work, sheet_, g_.row, in_);
    showAllRows();
    showCellLine();
    // The mark stays on row 25 until the next full recalculation, whose statusLines rewrites that
    // row.
    con_.printAt(kRecalcMark, 25, 72, kRecalcColour);
}

void Grid::down() {
    if (g_.row >= rowCount()) return;
    ++g_.row;
    // Scrolls one row when the cursor reaches one past the last visible row. Example: H = 20,
    // firstRow 1, moving from row 18 to 19 gives 19-1 = 18 = H-2, so firstRow becomes 2.
    if (g_.row - g_.firstRow == H_ - 2) {
        ++g_.firstRow;
        showRows();
    }
}

void Grid::up() {
    if (g_.row <= 1) return;
    --g_.row;
    if (g_.row < g_.firstRow) {
        g_.firstRow = g_.row;
        showRows();
    }
}

void Grid::left() {
    if (g_.column <= 1) return;
    --g_.column;
    if (g_.column < g_.firstColumn) {
        g_.firstColumn = g_.column;
        showHeading();
        showAllRows();
    }
}

// After the move, the view origin advances until the cursor column's right edge fits in W-4, the
// view minus the row-number area. Heading and rows are always redrawn.
void Grid::right() {
    if (g_.column >= kSheetColumns) return;
    ++g_.column;
    while (pos(g_.column) - pos(g_.firstColumn) + width(g_.column) > W_ - 4) ++g_.firstColumn;
    showHeading();
    showAllRows();
}

void Grid::pageUp() {
    const int page = H_ - 2;
    // A full page back happens only when firstRow is at least H+3. Otherwise the view goes to row
    // 1 and keeps the cursor's distance from the top: with H = 20, firstRow 22 and row 25, the
    // view moves to row 1 and the cursor to row 4.
    if (g_.firstRow - H_ - 2 >= 1) {
        g_.firstRow -= page;
        g_.row -= page;
    } else {
        g_.row = g_.row - g_.firstRow + 1;
        g_.firstRow = 1;
    }
    showAllRows();
}

void Grid::pageDown() {
    const int page = H_ - 2;
    // A full page forward happens only when a whole page still follows it. Otherwise the last page
    // is shown with rowCount on the bottom line: H = 20, rowCount 100, firstRow 70 gives firstRow
    // 83, last visible row 100, and the cursor keeps its offset, capped at rowCount.
    if (rowCount() >= g_.firstRow + 2 * page) {
        g_.firstRow += page;
        g_.row += page;
    } else {
        const int distance = g_.row - g_.firstRow;
        g_.firstRow = std::max(1, rowCount() - H_ + 3);
        g_.row = std::min(rowCount(), g_.firstRow + distance);
    }
    showAllRows();
}

// The first column of the longest run of columns ending at `last` whose
// widths, plus margin, fit in the view.
int Grid::runBack(int last, int margin) const {
    // Example: W = 60, margin 5, last width 12 and widths 10, 10, 10 before it: 12+10+5, 22+10+5
    // and 32+10+5 all stay within 60, so the run grows leftward over all three (42 in total)
    // before a further column is tried.
    int first = last;
    int sum = width(last);
    while (first > 1 && sum + width(first - 1) + margin <= W_) {
        --first;
        sum += width(first);
    }
    return first;
}

void Grid::tab() {
    // Starts at the first column the last drawn row could not fit. When every later column starts
    // inside the view from there, the view instead ends at the last column, so the last page is
    // full.
    int first = std::min(g_.nextColumn, kSheetColumns);
    bool allFit = true;
    for (int j = first + 1; j <= kSheetColumns; ++j)
        if (pos(j) - pos(first) + 5 > W_) allFit = false;
    if (allFit) first = runBack(kSheetColumns, 5);
    g_.firstColumn = first;
    g_.column = first;
    showHeading();
    showAllRows();
}

void Grid::shiftTab() {
    // Goes to the run of columns that ends just before the current first column. In column 1 it
    // only moves the cursor to column 1.
    if (g_.firstColumn > 1) g_.firstColumn = runBack(g_.firstColumn - 1, 4);
    g_.column = g_.firstColumn;
    showHeading();
    showAllRows();
}

void Grid::home() {
    g_.firstRow = 1;
    g_.firstColumn = 1;
    g_.row = 1;
    g_.column = 1;
    showHeading();
    showAllRows();
}

void Grid::end() {
    // The last row goes to the bottom line of the view, as in a short pageDown.
    g_.firstRow = std::max(1, rowCount() - H_ + 3);
    g_.firstColumn = 1;
    g_.row = rowCount();
    g_.column = 1;
    showHeading();
    showAllRows();
}

void Grid::goTo() {
    // The field runs from left+24 to the window's inner right edge, left+W, and is prefilled with
    // the current address.
    const int fieldWidth = std::max(1, W_ - 23);
    for (;;) {
        con_.printAt(std::string(static_cast<std::size_t>(W_), ' '), g_.top + 1, g_.left + 1,
                     kKeepAttribute);
        con_.printAt(kGoToPrompt, g_.top + 1, g_.left + 1, kKeepAttribute);
        std::string field = Address(g_.row, g_.column);
        field.resize(static_cast<std::size_t>(fieldWidth), ' ');
        const int exit = LineField(con_, field, g_.top + 1, g_.left + 24, false, false,
                                   kHeadingColour, sheetColour_);
        if (exit == linefield::kEsc) break;
        int row = 0;
        int column = 0;
        // On a bad address: bell, message, one key. Esc on that key gives up; any other key asks
        // again.
        if (!ReadAddress(field, rowCount(), row, column)) {
            con_.bell();
            con_.printAt(std::string(static_cast<std::size_t>(W_), ' '), g_.top + 1, g_.left + 1,
                         kKeepAttribute);
            con_.printAt(kIllegalAddress, g_.top + 1, g_.left + 1, kKeepAttribute);
            if (KeyCodeOf(NextKey(con_)) == key::Esc) break;
            continue;
        }
        bool viewChanged = false;
        if (row < g_.firstRow || row > lastVisibleRow()) {
            // The target row becomes the top row unless that would scroll past the last page.
            g_.firstRow = std::max(1, std::min(row, rowCount() - H_ + 3));
            viewChanged = true;
        }
        // nextColumn is from the last drawn row. A target beyond it, or left of the view, is
        // handled like Tab from the target column, and min keeps the target inside the view.
        if (column < g_.firstColumn || column >= g_.nextColumn) {
            int first = column;
            bool allFit = true;
            for (int j = first + 1; j <= kSheetColumns; ++j)
                if (pos(j) - pos(first) + 5 > W_) allFit = false;
            if (allFit) first = std::min(first, runBack(kSheetColumns, 5));
            g_.firstColumn = first;
            showHeading();
            viewChanged = true;
        }
        g_.row = row;
        g_.column = column;
        if (viewChanged) showAllRows();
        break;
    }
    // Always runs, so the prompt is replaced by the cell line even after Esc.
    showCellLine();
}

void Grid::entry(int first, bool edit) {
    const std::string address = Address(g_.row, g_.column);
    const int fieldColumn = g_.left + static_cast<int>(address.size()) + 2;
    // The field runs from just past the address and its space to the window's inner right edge.
    const int fieldWidth = std::max(1, W_ - static_cast<int>(address.size()) - 1);
    bool numeric = false;
    std::string field;
    if (edit) {
        modeWord("EDIT ", kHeadingColour);
        field = sheet_.at(g_.row, g_.column);
    } else {
        // A format picture makes the field numeric even when the first key is a letter.
        numeric = IsOneOf(first, kValuePrefixes) || !format(g_.column).empty();
        modeWord(numeric ? "VALUE" : "LABEL", kHeadingColour);
        // The typed character is the field's first key. Keys reach the
        // type-ahead one at a time, so it is empty now that READY has taken
        // this one: put back, it comes first.
        con_.pushKeys(std::string(1, static_cast<char>(first)));
    }
    field.resize(static_cast<std::size_t>(fieldWidth), ' ');
    const int exit = LineField(con_, field, g_.top + 1, fieldColumn, numeric, false, kHeadingColour,
                               sheetColour_);
    if (exit == linefield::kEsc) {
        showCellLine();
        return;
    }
    // Any exit but Esc stores the entry and recomputes the cursor row. Up and Down exits then also
    // move the cursor, as the arrow keys would.
    sheet_.at(g_.row, g_.column) = StoredEntry(field);
    showCellLine();
    singleRowRecalculation();
    if (exit == linefield::kUp) up();
    if (exit == linefield::kDown) down();
}

void Grid::run() {
    for (;;) {
        showCellLine();
        highlight();
        modeWord("READY", kHeadingColour);
        con_.showCursor();
        const int code = KeyCodeOf(NextKey(con_));
        // Home, End, PgUp and PgDn are dispatched here; every other key goes to the switch.
        if (PagingKey(code, {.home = [this] { home(); },
                             .end = [this] { end(); },
                             .pageUp = [this] { pageUp(); },
                             .pageDown = [this] { pageDown(); }}))
            continue;
        switch (code) {
            case key::Down:
                down();
                break;
            case key::Up:
                up();
                break;
            case key::Left:
                left();
                break;
            case key::Right:
                right();
                break;
            case key::Tab:
            case key::CtrlRight:
                tab();
                break;
            case key::ShiftTab:
            case key::CtrlLeft:
                shiftTab();
                break;
            case key::F2:
                entry(0, true);
                break;
            case key::F5:
                goTo();
                break;
            case key::F9:
                fullRecalculation();
                break;
            case key::F7:
                // F7 leaves like Esc but first zeroes the caller's ColumnCount.
                columnCount_ = 0;
                [[fallthrough]];
            case key::Esc:
                // A positive last balance from the working values replaces the caller's principal.
                HandBackBalance(g_.work, principal_);
                con_.hideCursor();
                return;
            // Enter does nothing in READY mode; the loop only redraws the cell line and highlight.
            case key::Enter:
                break;
            default:
                // Any other printable code starts a new entry with that key as its first
                // character; other extended keys are ignored.
                if (code >= 32 && code < 256) entry(code, false);
                break;
        }
    }
}

}  // namespace

void ColumnPositions(const ColumnWidth& widths, std::array<int, kSheetColumns + 2>& position) {
    // Example: widths 4 and 9 for columns 1 and 2 give positions 1, 5 and 14. The extra last entry
    // is where the last column ends.
    position[1] = 1;
    for (int j = 1; j <= kSheetColumns; ++j)
        position[static_cast<std::size_t>(j + 1)] =
            position[static_cast<std::size_t>(j)] + widths[static_cast<std::size_t>(j)];
}

std::string HeadingLine(const ColumnWidth& widths,
                        const std::array<int, kSheetColumns + 2>& position) {
    int total = 8;
    for (int j = 1; j <= kSheetColumns; ++j) total += widths[static_cast<std::size_t>(j)];
    std::string line(static_cast<std::size_t>(total), ' ');
    for (int j = 1; j <= kSheetColumns; ++j) {
        // Each letter sits at the middle of its column: width 9 at position 5 puts the letter at 5
        // + 4 = 9.
        const int at =
            position[static_cast<std::size_t>(j)] + (widths[static_cast<std::size_t>(j)] - 1) / 2;
        Place(line, ColumnLetter(j), at);
    }
    return line;
}

std::string RowText(const Sheet& sheet, const ColumnFormat& formats, const ColumnWidth& widths,
                    const std::array<int, kSheetColumns + 2>& position, int r, int firstColumn,
                    int viewWidth, int& nextColumn) {
    std::string line(static_cast<std::size_t>(std::max(0, viewWidth)), ' ');
    Place(line, std::to_string(r), 1);
    nextColumn = kSheetColumns + 1;
    // The first visible column starts at offset 5, after the four-character row-number area.
    // Example: firstColumn's position 10 and column j at position 19 give o = 14.
    const int origin = position[static_cast<std::size_t>(firstColumn)];
    for (int j = firstColumn; j <= kSheetColumns; ++j) {
        const int w = widths[static_cast<std::size_t>(j)];
        const int o = position[static_cast<std::size_t>(j)] - origin + 5;
        // Drawing stops at the first column whose right edge passes viewWidth; that column becomes
        // nextColumn.
        if (o + w - 1 > viewWidth) {
            nextColumn = j;
            break;
        }
        const std::string& t = sheet.at(r, j);
        if (t.empty()) continue;
        const int len = static_cast<int>(t.size());
        const char prefix = t[0];
        const std::string& picture = formats[static_cast<std::size_t>(j)];
        // The prefixes ', ^ and " or ` align labels left, centred or right. The prefix itself is
        // not shown, but its length still counts, so right-aligned text ends one place before the
        // column's end, as numbers do.
        if (prefix == '\'') {
            Place(line, t.substr(1), o);
        } else if (prefix == '^') {
            Place(line, t.substr(1), o + std::max(0, (w - len) / 2));
        } else if (prefix == '"' || prefix == '`') {
            Place(line, t.substr(1), o + std::max(0, w - len));
        } else if (!picture.empty()) {
            std::string s = FormatUsing(picture, sheet.value(r, j));
            // Formatted text that begins with '%' or is wider than the column becomes w-1
            // asterisks.
            if ((!s.empty() && s[0] == '%') || static_cast<int>(s.size()) > w)
                s.assign(static_cast<std::size_t>(std::max(0, w - 1)), '*');
            Place(line, s, o + w - static_cast<int>(s.size()) - 1);
        } else {
            const std::size_t start = t.find_first_not_of(' ');
            const std::string s = start == std::string::npos ? std::string() : t.substr(start);
            // An unformatted value needs one trailing blank. Example: w = 9 and "1234.5" (6
            // characters) go at o+2 and end at o+7; a 9-character value becomes 8 asterisks.
            if (w - static_cast<int>(s.size()) - 1 <= 0)
                Place(line, std::string(static_cast<std::size_t>(std::max(0, w - 1)), '*'), o);
            else
                Place(line, s, o + w - static_cast<int>(s.size()) - 1);
        }
    }
    return line;
}

bool ReadAddress(const std::string& typed, int rowCount, int& row, int& column) {
    std::string s = TrimBlanks(typed);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    std::size_t split = 0;
    while (split < s.size() && static_cast<unsigned char>(s[split]) >= 'A') ++split;
    if (split == s.size() || split == 0) return false;
    const double value = RoundHalfEven(CellValue(s.substr(split)));
    // Only the first letter gives the column, so "AB5" reads as column 1. Example: "c12" becomes
    // "C12", column 3, row 12.
    column = static_cast<unsigned char>(s[0]) - 'A' + 1;
    // The row must lie within the sheet's rowCount, and the column within kSheetColumns.
    if (value < 1 || value > rowCount || column > kSheetColumns) return false;
    row = static_cast<int>(value);
    return true;
}

std::string StoredEntry(const std::string& typed) {
    const std::string text = TrimBlanks(typed);
    if (text.empty()) return {};
    const char first = text[0];
    if (IsOneOf(static_cast<unsigned char>(first), kValuePrefixes)) {
        const double v = CellValue(text);
        // A value that reads as zero empties the cell rather than storing a zero.
        return v == 0 ? std::string() : PlainNumberText(v);
    }
    if (first == '\'' || first == '^' || first == '`' || first == '"') return text;
    // Text with no known prefix is stored as a left-aligned label: "abc" becomes "'abc".
    return "'" + text;
}

void WKS(AppContext& ctx, GridState& grid, Sheet& sheet, ColumnFormat& columnFormat,
         ColumnWidth& columnWidth, int viewWidth, int viewHeight, int& gridMode, float& annualRate,
         int& columnCount, int month, double payment, double& principal, int& rowCount) {
    Console& con = ctx.console;
    // Close mode only restores the saved screen and leaves GridState, and the sheet, as they are.
    if (gridMode == gridmode::kClose) {
        con.restoreRect(grid.saved);
        gridMode = gridmode::kClosed;
        return;
    }
    rowCount = sheet.rowCount();
    RecalcInputs in;
    in.annualRate = annualRate;
    in.entryPayment = payment;
    in.entryMonth = month;
    in.principal = principal;
    in.columnCount = columnCount;

    grid.top = con.cursorRow();
    grid.left = con.cursorColumn();
    // The window sits at the cursor position at the call and adds one border line or column on
    // each side of the view.
    grid.bottom = grid.top + viewHeight + 1;
    grid.right = grid.left + viewWidth + 1;
    Grid g(ctx, grid, sheet, columnFormat, columnWidth, viewWidth, viewHeight, columnCount,
           principal, in);
    // In re-enter mode the window is already on the screen and is reused without being redrawn.
    if (gridMode == gridmode::kOpen || gridMode == gridmode::kClosed) {
        g.open();
        gridMode = gridmode::kReenter;
    }
    grid.firstRow = 1;
    grid.firstColumn = 1;
    grid.row = 1;
    grid.column = 1;
    // Positions and the heading are rebuilt from the current widths before enter(), because
    // showHeading and RowText read them.
    ColumnPositions(columnWidth, grid.position);
    grid.headingLine = HeadingLine(columnWidth, grid.position);
    g.enter();
    g.run();
}

}  // namespace kestro::spreadsheet
