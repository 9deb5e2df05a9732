/*
 * Draws a chart of the attribute values 0 to 127 at the cursor, lets the keys move a marked
 * selection through it, and makes the chosen value the text colour and the source of the menu
 * colours. Chart keeps the console, the corner and the frame attribute, and maps each value to a
 * cell, so the values run down a column of 16 and then on into the next of 8 columns. ColourSetup
 * places the cursor before calling ColourChooser, because the chart's corner is read from the
 * cursor.
 */
#include "shell/colour.h"

#include <cstdio>

#include "console/keys.h"
#include "framework/key_source.h"
#include "framework/screen.h"

namespace kestro {
namespace {

struct Chart {
    Console& con;
    int top;
    int left;
    int frame;

    // Value 37 lands on row top + 6 (37 % 16 = 5) and column left + 9 (4 * 2), and each column is
    // 4 cells wide.
    int row(int v) const { return top + 1 + v % 16; }
    int col(int v) const { return left + 1 + 4 * (v / 16); }

    void number(int v, int attr) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%3d", v);
        con.printAt(buf, row(v), col(v), attr);
    }
    void mark(int v) {
        // The marked value is shown in its own colour plus 128, the blink bit.
        number(v, v + 128);
        con.printAt("\x11", row(v), col(v) + 3, kResultNumber);
    }
    void unmark(int v) {
        number(v, v);
        con.printAt("\xB1", row(v), col(v) + 3, frame);
    }
    void draw() {
        const std::string line(32, '\xCD');
        con.printAt("\xC9" + line + "\xBB", top, left, frame);
        std::string middle = "\xBA";
        for (int k = 0; k < 8; ++k) middle += "   \xB1";
        middle += "\xBA";
        for (int r = 1; r <= 16; ++r) con.printAt(middle, top + r, left, frame);
        con.printAt("\xC8" + line + "\xBC", top + 17, left, frame);
        for (int v = 0; v < 128; ++v) number(v, v);
    }
};

int NextSelection(int v, int code) {
    switch (code) {
        case key::Up:
            return v == 0 ? 127 : v - 1;
        case key::Down:
            return v == 127 ? 0 : v + 1;
        case key::Left:
            if (v == 0) return 127;
            // Left from the first column wraps to the last column one row up, for example 5
            // becomes 116.
            return v < 16 ? v + 111 : v - 16;
        case key::Right:
            if (v == 127) return 0;
            // Right from the last column wraps to the first column one row down, for example 117
            // becomes 6.
            return v >= 112 ? v - 111 : v + 16;
        case key::Home:
            return 0;
        case key::End:
            return 127;
        case key::PgUp:
            // PgUp and PgDn go to the top and bottom of the current column, for example 37 becomes
            // 32 or 47.
            return v - v % 16;
        case key::PgDn:
            return v - v % 16 + 15;
        default:
            return v;
    }
}

}  // namespace

void ColourChooser(Console& con, int& attr, int frameAttr, int& status) {
    Chart chart{con, con.cursorRow(), con.cursorColumn(), frameAttr};
    chart.draw();
    // A status of 255 shows the chart only, with no mark and no keys read.
    if (status == 255) return;
    int v = attr & 127;
    chart.mark(v);
    for (;;) {
        const int code = KeyCodeOf(NextKey(con));
        if (code == key::Enter) {
            status = 0;
            attr = v;
            return;
        }
        if (code == key::Esc) {
            status = 2;
            return;
        }
        const int next = NextSelection(v, code);
        if (next != v) {
            chart.unmark(v);
            v = next;
            chart.mark(v);
        }
    }
}

// The background part of the text colour drives the other fields. For example, 31 gives b = 1, so
// disabled is 9 and selected is 112. A text colour of 71 gives b = 4, so disabled is 12 and
// selected is 4.
MenuColours DerivedMenuColours(const MenuColours& current, int textColour) {
    MenuColours m = current;
    const int b = textColour / 16;
    m.bar = m.frame = m.item = textColour;
    m.disabled = b + 8;
    m.selected = b >= 2 ? b : 112;
    return m;
}

void ColourSetup(AppContext& ctx) {
    Console& con = ctx.console;
    if (con.monochromePort()) {
        ctx.textColour = 14;
        PrintCentred(con, "You have a MONOCHROME video card; you can not change colors!", 12, 14);
        AskKey(con);
        return;
    }
    PrintCentred(con, "Use Arrow Keys to select color, Press <Enter> \xFE <Esc> to Quit", 23,
                 kBrightWhite);
    // No colour chosen yet starts the chart at 31. Esc leaves attr as it is, so the old value is
    // stored again.
    int attr = ctx.textColour == 0 ? 31 : ctx.textColour;
    con.hideCursor();
    con.locate(2, 20);
    int status = 0;
    ColourChooser(con, attr, 15, status);
    // The chart takes keys only: a click made on it reaches nothing after it.
    con.discardMouseClicks();
    ctx.textColour = attr & 127;
    // Choosing 0 falls back to 14 and leaves the menu colours as they were.
    if (ctx.textColour == 0) {
        ctx.textColour = 14;
        return;
    }
    ctx.menuColours = DerivedMenuColours(ctx.menuColours, ctx.textColour);
}

}  // namespace kestro
