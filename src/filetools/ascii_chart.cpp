/*
 * Draws a 16-by-16 chart of all 256 character codes in a frame at the cursor and lets the user
 * move a highlight over it. Cursor keys step through it, wrapping around the edges, and the
 * diagonal keys move one row and one column at once; a character key jumps straight to its own
 * code. The current code's decimal and hexadecimal values show in the frame's bottom row. Enter
 * hands the code back, Esc leaves it unchanged. AsciiChartItem shows the chart as a menu item and
 * repeats while EndOfCalculation answers 'Y'.
 */
#include "filetools/ascii_chart.h"

#include <cstdio>
#include <string>

#include "console/keys.h"
#include "framework/end_of_calculation.h"
#include "framework/key_source.h"
#include "framework/screen.h"

namespace kestro::filetools {
namespace {

constexpr int kCodes = 256;
constexpr int kPerRow = 16;

// Brings any int into 0-255, negatives included: -1 gives 255, 256 gives 0.
int Wrap(int code) { return ((code % kCodes) + kCodes) % kCodes; }

// The frame is 35 columns wide and 18 rows tall; its bottom row carries the labels the numbers are
// written into.
void DrawFrame(Console& con, int top, int left, int attr) {
    const std::string inside(33, ' ');
    con.printAt("\xC9" + std::string(33, '\xCD') + "\xBB", top, left, attr);
    for (int r = top + 1; r <= top + 16; ++r) con.printAt("\xBA" + inside + "\xBA", r, left, attr);
    con.printAt("\xC8\xB5 ASCII Code: Dec       Hex     \xC6\xBC", top + 17, left, attr);
}

int CodeRow(int top, int code) { return top + 1 + code / kPerRow; }
// Each code takes two columns: code 65 is on row top+5, column left+4.
int CodeCol(int left, int code) { return left + 2 + 2 * (code % kPerRow); }

void ShowCode(Console& con, int top, int left, int code, int attr) {
    con.printAt(std::string(1, static_cast<char>(code)), CodeRow(top, code), CodeCol(left, code),
                attr);
}

void ShowNumbers(Console& con, int top, int left, int code, int attr) {
    // Codes are 0-255, so three digits and two hex digits, each with the terminator, fit.
    char dec[4];
    char hex[3];
    std::snprintf(dec, sizeof dec, "%3d", code);
    std::snprintf(hex, sizeof hex, "%02X", code);
    con.printAt(dec, top + 17, left + 20, attr);
    con.printAt("  ", top + 17, left + 28, attr);
    con.printAt(hex, top + 17, left + 30, attr);
}

}  // namespace

int NextChartCode(int code, int keyCode) {
    switch (keyCode) {
        case key::Up:
            // Up from the top row goes to the bottom of the column to the left: code 5 gives 244,
            // code 0 gives 255.
            if (code < kPerRow) return code == 0 ? 255 : code + 239;
            return code - kPerRow;
        case key::Down:
            // Down from the bottom row goes to the top of the next column: code 250 gives 11, code
            // 255 gives 0.
            if (code >= kCodes - kPerRow) return code == 255 ? 0 : code - 239;
            return code + kPerRow;
        case key::Left:
            return Wrap(code - 1);
        case key::Right:
            return Wrap(code + 1);
        case key::Home:
            // Home, End, PgUp and PgDn move diagonally: -17 up-left, +15 down-left, -15 up-right,
            // +17 down-right.
            return Wrap(code - 17);
        case key::End:
            return Wrap(code + 15);
        case key::PgUp:
            return Wrap(code - 15);
        case key::PgDn:
            return Wrap(code + 17);
        case key::CtrlHome:
            return 0;
        case key::CtrlEnd:
            return 255;
        default:
            // A key that produces a character is that character.
            return keyCode >= 0 && keyCode < kCodes ? keyCode : code;
    }
}

void AsciiChart(Console& con, int& code, int normalAttr, int highlightAttr, int& exitCode) {
    const int top = con.cursorRow();
    const int left = con.cursorColumn();
    DrawFrame(con, top, left, normalAttr);
    for (int k = 0; k < kCodes; ++k) ShowCode(con, top, left, k, normalAttr);

    // Any code passed in is first brought into 0-255.
    int current = Wrap(code);
    int shown = current;
    for (;;) {
        // The previously highlighted code is repainted normally before the new one is lit.
        ShowCode(con, top, left, shown, normalAttr);
        ShowCode(con, top, left, current, highlightAttr);
        shown = current;
        ShowNumbers(con, top, left, current, normalAttr);
        const int k = KeyCodeOf(NextKey(con));
        if (k == key::Enter) {
            exitCode = kChartEnter;
            code = current;
            return;
        }
        if (k == key::Esc) {
            exitCode = kChartEsc;
            return;
        }
        current = NextChartCode(current, k);
    }
}

void AsciiChartItem(AppContext& ctx) {
    Console& con = ctx.console;
    do {
        CalculatorScreen(ctx, ctx.itemTitle);
        con.printAt("Use Cursor Keys", 23, 32, kResultText);
        con.hideCursor();
        con.locate(4, 22);
        // The chart hands back the code and the key it ended with; the item
        // only shows the chart, so neither is kept.
        int code = 'A';
        int exitCode = kChartEnter;
        AsciiChart(con, code, ctx.textColour, kChartHighlight, exitCode);
        ClearRow(con, 23);
        // Set on each pass, just before EndOfCalculation asks whether to go again.
        ctx.output.reportMode = ReportMode::OwnReport;
    } while (EndOfCalculation(ctx) == 'Y');
}

}  // namespace kestro::filetools
