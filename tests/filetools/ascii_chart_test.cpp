// The ASCII chart: the key table on its own, and the chart on the screen
// with its grid, highlight and the code in decimal and hexadecimal.
#include "filetools/ascii_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "filetools/register.h"
#include "support/app.h"

namespace kestro::filetools {
namespace {

// Up and Down walk the 16-column grid column by column, as one cycle of 256: Up from 5 (top row,
// column 5) lands on 244 (bottom row, column 4), and Up from 0 lands on 255. The diagonal keys are
// plain offsets modulo 256 (Home -17, End +15, PgUp -15, PgDn +17), so End from 250 gives 265 -
// 256 = 9. A character key jumps straight to its own code.
TEST(NextChartCodeTest, EveryKeyOfTheTable) {
    struct Case {
        const char* what;
        int from;
        int keyCode;
        int to;
    } cases[] = {
        {"Up", 100, key::Up, 84},
        {"Up from the top row: bottom row, one column left", 5, key::Up, 244},
        {"Up from 0", 0, key::Up, 255},
        {"Up from 15", 15, key::Up, 254},
        {"Down", 100, key::Down, 116},
        {"Down from the bottom row: top row, one column right", 245, key::Down, 6},
        {"Down from 240", 240, key::Down, 1},
        {"Down from 255", 255, key::Down, 0},
        {"Left", 100, key::Left, 99},
        {"Left from 0", 0, key::Left, 255},
        {"Right", 100, key::Right, 101},
        {"Right from 255", 255, key::Right, 0},
        {"Home: up and left", 100, key::Home, 83},
        {"Home from 0 wraps", 0, key::Home, 239},
        {"End: down and left", 100, key::End, 115},
        {"End wraps", 250, key::End, 9},
        {"PgUp: up and right", 100, key::PgUp, 85},
        {"PgUp wraps", 3, key::PgUp, 244},
        {"PgDn: down and right", 100, key::PgDn, 117},
        {"PgDn wraps", 250, key::PgDn, 11},
        {"Ctrl+Home", 100, key::CtrlHome, 0},
        {"Ctrl+End", 100, key::CtrlEnd, 255},
        {"a letter", 100, 'a', 97},
        {"a digit", 100, '0', 48},
        {"punctuation", 100, '~', 126},
        {"Tab", 100, key::Tab, 9},
        {"Backspace", 100, key::Backspace, 8},
        {"Ctrl+A", 100, 1, 1},
        {"a code page 437 character", 100, 0xE1, 0xE1},
        {"F1 is ignored", 100, key::F1, 100},
        {"Ins is ignored", 100, key::Ins, 100},
        {"Alt+X is ignored", 100, key::Alt('X'), 100},
    };
    for (const Case& c : cases) EXPECT_EQ(NextChartCode(c.from, c.keyCode), c.to) << c.what;
}

struct ChartTest : testsupport::AppTest {
    // Text attribute handed to the item; every grid cell except the highlighted one carries it.
    static constexpr int kNormal = 31;
    ChartTest() {
        ctx.textColour = kNormal;
        Register(ctx);
    }
    bool runChart() { return runItem(Menu::Miscellaneous, 4, "ASCII Chart"); }

    // Code c sits at row 5 + c / 16, column 24 + 2 * (c % 16): 65 is at row 9, column 26, and 255
    // at row 20, column 54.
    static int RowOf(int code) { return 5 + code / 16; }
    static int ColOf(int code) { return 24 + 2 * (code % 16); }
    // The highlighted code and the numbers on the bottom edge.
    void expectHighlight(int code, const std::string& dec, const std::string& hex) {
        // All 256 cells are checked, so a highlight left on an earlier code fails just as a
        // missing one does.
        for (int k = 0; k < 256; ++k) {
            ASSERT_EQ(con.cellChar(RowOf(k), ColOf(k)), k) << k;
            ASSERT_EQ(attr(RowOf(k), ColOf(k)), k == code ? kChartHighlight : kNormal) << k;
        }
        // The decimal is right-aligned in three columns from column 42; the hex follows two blanks
        // as two upper-case digits, as in Dec   65  Hex  41.
        expectTextAt(21, 42, dec, kNormal);
        expectTextAt(21, 50, "  " + hex, kNormal);
    }
};

TEST_F(ChartTest, TheChartOpensOnA) {
    ASSERT_FALSE(runChart());
    expectTitle("ASCII Chart");
    expectTextAt(23, 32, "Use Cursor Keys", 14);
    std::string edge;
    // The frame runs from column 22 to 56: 33 edge characters between the two corners.
    for (int i = 0; i < 33; ++i) edge += "═";
    expectTextAt(4, 22, "╔" + edge + "╗", kNormal);
    for (int r = 5; r <= 20; ++r) {
        expectTextAt(r, 22, "║", kNormal);
        expectTextAt(r, 56, "║", kNormal);
        // A blank between the characters.
        for (int c = 25; c <= 53; c += 2) EXPECT_EQ(con.cellChar(r, c), ' ') << r << "," << c;
    }
    expectTextAt(21, 22, "╚╡ ASCII Code: Dec   65  Hex  41 ╞╝", kNormal);
    // The chart opens on 65, the letter A, at row 9, column 26; code 1, at row 5, column 26, shows
    // its code page 437 glyph.
    expectHighlight(65, " 65", "41");
    EXPECT_EQ(row(9, 26, 26), "A");
    EXPECT_EQ(row(5, 26, 26), "☺");
}

TEST_F(ChartTest, KeysMoveTheHighlightAndTheNumbersFollow) {
    struct Case {
        std::vector<int> keys;
        int code;
        const char* dec;
        const char* hex;
    } cases[] = {
        {{'a'}, 97, " 97", "61"},
        {{'0'}, 48, " 48", "30"},
        {{key::CtrlEnd}, 255, "255", "FF"},
        {{key::CtrlHome}, 0, "  0", "00"},
        {{key::CtrlHome, key::Up}, 255, "255", "FF"},
        {{'\x05', key::Up}, 244, "244", "F4"},
        {{key::CtrlHome, key::Down}, 16, " 16", "10"},
        // Enter and Esc cannot be typed, but the cursor keys reach them.
        {{key::CtrlHome, key::Right, key::Down, key::Left, key::Left, key::Left, key::Left},
         13,
         " 13",
         "0D"},
        {{key::CtrlHome, key::Down, key::PgDn, key::Left, key::Left, key::Left, key::Left,
          key::Left, key::Left},
         27,
         " 27",
         "1B"},
    };
    // Each case is a fresh run from A whose script runs out with the chart still up. For 13:
    // Ctrl+Home gives 0, Right gives 1, Down gives 17, and four Lefts give 13. For 27: 0, then
    // Down gives 16, PgDn gives 33, and six Lefts give 27.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dec);
        keys(c.keys);
        ASSERT_FALSE(runChart());
        expectHighlight(c.code, c.dec, c.hex);
    }
    // The glyphs of 13 and 27.
    EXPECT_EQ(row(RowOf(13), ColOf(13), ColOf(13)), "♪");
    EXPECT_EQ(row(RowOf(27), ColOf(27), ColOf(27)), "←");
}

TEST_F(ChartTest, EnterOrEscAsksOnlyForAnother) {
    // Both keys clear the Use Cursor Keys line and go straight to the question at row 25; the
    // item's result stays 0.
    for (int end : {key::Enter, key::Esc}) {
        SCOPED_TRACE(end);
        keys({'z', end});
        ASSERT_FALSE(runChart());
        EXPECT_EQ(rowTrimmed(23), "") << dump();
        expectTextAt(25, 32, " Another (Y/N)? ", 112);
        EXPECT_EQ(ctx.entry.result, 0);
    }
    // Y opens the chart again on A; any other answer ends the item.
    keys({'z', key::Enter}).type("Y");
    // The reopened chart starts on A again, not on the z chosen before.
    ASSERT_FALSE(runChart());
    expectHighlight(65, " 65", "41");
    keys({key::Esc}).type("N");
    // Any answer but Y ends the item, so runChart returns true.
    EXPECT_TRUE(runChart());
}

TEST_F(ChartTest, TheChartDrawsAtTheCursorAndHandsBackTheCode) {
    // AsciiChart draws with its top-left corner at the cursor and puts the cursor back there
    // afterwards.
    con.locate(2, 1);
    int code = 200;
    int exitCode = -1;
    keys({key::Right, key::Enter});
    // Enter hands back the code moved to, 200 + 1 = 201, with exit code kChartEnter.
    ASSERT_TRUE(run([&](AppContext&) { AsciiChart(con, code, 7, kChartHighlight, exitCode); }));
    EXPECT_EQ(code, 201);
    EXPECT_EQ(exitCode, kChartEnter);
    EXPECT_EQ(con.cursorRow(), 2);
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_EQ(row(2, 1, 1), "╔");
    // The bottom edge is 17 rows below the top: row 2 + 17 = 19.
    EXPECT_EQ(row(19, 1, 35), "╚╡ ASCII Code: Dec  201  Hex  C9 ╞╝");
    code = 200;
    keys({key::Right, key::Esc});
    ASSERT_TRUE(run([&](AppContext&) { AsciiChart(con, code, 7, kChartHighlight, exitCode); }));
    // Esc leaves the code as it came in, although Right had moved the highlight.
    EXPECT_EQ(code, 200);
    EXPECT_EQ(exitCode, kChartEsc);
}

}  // namespace
}  // namespace kestro::filetools
