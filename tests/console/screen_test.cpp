/*
 * Runs Console on a HeadlessBackend and checks each drawing call by reading the characters back
 * with ScreenRowUtf8 and the attributes with cellAttr. Keys, mouse events, the clock and pauses
 * are fed in through the backend, and sounds are read back from what it records. A last group
 * checks the cp437 glyph mapping. Each TEST_F builds a fresh fixture, so no screen, key queue or
 * mouse state carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/cp437.h"
#include "console/headless.h"

namespace kestro {
namespace {

struct ScreenTest : ::testing::Test {
    // Declared before con, so it is constructed first; con is built on it and both live for one
    // test.
    HeadlessBackend hb;
    Console con{hb};
    // Reads columns from..to of row r as UTF-8, both ends included; with the defaults it reads the
    // whole row.
    std::string row(int r, int from = 1, int to = kCols) { return ScreenRowUtf8(con, r, from, to); }
};

TEST_F(ScreenTest, PrintAtKeepAttributeChangesOnlyCharacters) {
    con.fillRect(5, 10, 6, 20, 30);
    // Only the characters are written: the loop below finds every cell of columns 10 to 20 still
    // in the fill's attribute 30.
    con.printAt("hello", 5, 12, kKeepAttribute);
    EXPECT_EQ(row(5, 12, 16), "hello");
    for (int c = 10; c <= 20; ++c) EXPECT_EQ(con.cellAttr(5, c), 30) << c;
    con.printAt("x", 6, 10, 112);
    EXPECT_EQ(con.cellAttr(6, 10), 112);
    // An empty text does not even colour its starting cell, which keeps the 30 of the fill.
    con.printAt("", 6, 11, 112);
    EXPECT_EQ(con.cellAttr(6, 11), 30);
}

// An empty text writes nothing, wherever it is asked to go: also just past
// the end of a row, where a text after a figure that reaches column 80 lands.
TEST_F(ScreenTest, PrintAtEmptyTextWritesNothingAnywhere) {
    con.fillRect(1, 1, 25, 80, 30);
    // Just past a row's end, just past the last row's end, just below the last row, the zero
    // origin and far beyond the right edge.
    const std::pair<int, int> places[] = {{6, 81}, {25, 81}, {26, 1}, {0, 0}, {12, 200}};
    for (auto [r, c] : places) con.printAt("", r, c, 112);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(con.cellAttr(r, c), 30) << r << "," << c;
}

TEST_F(ScreenTest, PrintAtContinuesOnNextRowAndNeverMovesCursor) {
    con.locate(3, 4);
    // Starting at column 79, "ab" fills columns 79 and 80, and "cd" goes on at columns 1 and 2 of
    // row 11.
    con.printAt("abcd", 10, 79, 7);
    EXPECT_EQ(row(10, 79, 80), "ab");
    EXPECT_EQ(row(11, 1, 2), "cd");
    EXPECT_EQ(con.cursorRow(), 3);
    EXPECT_EQ(con.cursorColumn(), 4);
}

TEST_F(ScreenTest, DrawBoxStyles) {
    struct Case {
        int style;
        const char* top;
        const char* middle;
        const char* bottom;
    } cases[] = {
        {1, "┌───┐", "│   │", "└───┘"},   {2, "╔═══╗", "║   ║", "╚═══╝"},
        {3, "╒═══╕", "│   │", "╘═══╛"},   {4, "╓───╖", "║   ║", "╙───╜"},
        {219, "█████", "█   █", "█████"},
    };
    for (const Case& c : cases) {
        // The reset before each case keeps the previous box from showing; the frame is drawn in
        // 14, while its interior keeps the 7 of the clear.
        con.setColour(7, 0);
        con.clearScreen();
        con.drawBox(2, 3, 4, 7, c.style, 14);
        EXPECT_EQ(row(2, 3, 7), c.top) << c.style;
        EXPECT_EQ(row(3, 3, 7), c.middle) << c.style;
        EXPECT_EQ(row(4, 3, 7), c.bottom) << c.style;
        EXPECT_EQ(con.cellAttr(3, 3), 14);
        EXPECT_EQ(con.cellAttr(3, 4), 7);  // the interior is untouched
    }
}

TEST_F(ScreenTest, SavedRectangleComesBackExactly) {
    con.printAt("ABCDEFGHIJ", 7, 5, 31);
    con.paintRect(8, 5, 8, 14, 79);
    const SavedRect saved = con.saveRect(7, 5, 8, 14);
    con.fillRect(1, 1, 25, 80, 112);
    // Starts one column left of the saved area and reaches column 15, so the restore must put back
    // columns 5 to 14 and nothing else.
    con.printAt("zzzzzzzzzzzz", 7, 4, 15);
    con.restoreRect(saved);
    EXPECT_EQ(row(7, 5, 14), "ABCDEFGHIJ");
    EXPECT_EQ(con.cellAttr(7, 5), 31);
    EXPECT_EQ(con.cellAttr(8, 14), 79);
    EXPECT_EQ(row(7, 4, 4), "z");  // outside the rectangle stays as drawn
    EXPECT_EQ(con.cellAttr(7, 15), 15);
}

TEST_F(ScreenTest, SequentialPrintWrapsAndScrolls) {
    con.setColour(14, 1);
    con.clearScreen();
    // The clear paints every cell in the colours just set; foreground 14 on background 1 reads
    // back as attribute 30.
    EXPECT_EQ(con.cellAttr(12, 40), 30);
    con.locate(25, 1);
    con.printContinued("bottom");
    // On the last row the line end of print scrolls the screen, so "bottom line" is found one row
    // up and the cursor is back at column 1 of row 25.
    con.print(" line");
    EXPECT_EQ(row(24, 1, 11), "bottom line");
    EXPECT_EQ(con.cursorRow(), 25);
    EXPECT_EQ(con.cursorColumn(), 1);
    con.locate(3, 78);
    // From column 78, "wxy" fills up to column 80 and "z" wraps to row 4, which leaves the cursor
    // at column 2.
    con.printContinued("wxyz");
    EXPECT_EQ(row(3, 78, 80), "wxy");
    EXPECT_EQ(row(4, 1, 1), "z");
    EXPECT_EQ(con.cursorColumn(), 2);
    con.tabTo(10);
    EXPECT_EQ(con.cursorColumn(), 10);
    // Column 5 is behind the cursor at 10, so the tab goes on to the next row.
    con.tabTo(5);
    EXPECT_EQ(con.cursorRow(), 5);
    EXPECT_EQ(con.cursorColumn(), 5);
}

TEST_F(ScreenTest, ScrollRectangleFillsUncoveredCells) {
    for (int r = 1; r <= 4; ++r) con.printAt(std::string(4, static_cast<char>('0' + r)), r, 1, 7);
    // Rows 2 to 4 move up by one, and the uncovered bottom row becomes blanks in attribute 112.
    con.scrollRect(1, 1, 4, 4, Console::Direction::Up, 1, 112);
    EXPECT_EQ(row(1, 1, 4), "2222");
    EXPECT_EQ(row(3, 1, 4), "4444");
    EXPECT_EQ(row(4, 1, 4), "    ");
    EXPECT_EQ(con.cellAttr(4, 1), 112);
    // Moving right by two pushes "2222" along and leaves two blanks at the left: "  22".
    con.scrollRect(1, 1, 4, 4, Console::Direction::Right, 2, 7);
    EXPECT_EQ(row(1, 1, 4), "  22");
}

TEST_F(ScreenTest, PollAndPeekKeys) {
    hb.keys({key::F10, 'a'});
    // Peeking twice gives the same key, so a peek leaves the key in the queue.
    EXPECT_EQ(con.peekKey(), -68);
    EXPECT_EQ(con.peekKey(), -68);
    // An extended key comes back as two characters, a zero and then the code.
    const std::string k = con.pollKey();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0], '\0');
    EXPECT_EQ(k[1], 68);
    EXPECT_EQ(KeyCodeOf(k), 17408);
    EXPECT_EQ(con.peekKey(), 'a');
    EXPECT_EQ(con.pollKey(), "a");
    // Once the queue is empty, pollKey returns an empty text and peekKey returns 0.
    EXPECT_EQ(con.pollKey(), "");
    EXPECT_EQ(con.peekKey(), 0);
}

TEST_F(ScreenTest, PushKeysHoldsFifteenAndFlushEmptiesTypeAhead) {
    // The type-ahead holds fifteen keys, so of these sixteen the trailing X is dropped.
    con.pushKeys("prompt KS} $P \rX");  // 16 characters: the last does not fit
    std::string got;
    for (std::string k = con.pollKey(); !k.empty(); k = con.pollKey()) got += k;
    EXPECT_EQ(got, "prompt KS} $P \r");
    // A zero followed by a code is taken as one extended key; the q after it is then dropped by
    // flushKeys.
    con.pushKeys(std::string("\0H", 2) + "q");
    EXPECT_EQ(KeyCodeOf(con.pollKey()), key::Up);
    con.flushKeys();
    EXPECT_EQ(con.pollKey(), "");
}

TEST_F(ScreenTest, NextInputThrowsWhenScriptRunsOut) {
    hb.keys({'y'});
    EXPECT_EQ(con.nextInput(), "y");
    // Unlike pollKey, which returns an empty text, nextInput throws once the backend's scripted
    // keys are used up.
    EXPECT_THROW(con.nextInput(), ScriptExhausted);
}

TEST_F(ScreenTest, InsKeyTogglesInsertState) {
    hb.keys({key::Ins, key::Ins});
    // The state flips when an Ins key is polled, not when it is queued.
    EXPECT_FALSE(con.shiftState().insert);
    con.pollKey();
    EXPECT_TRUE(con.shiftState().insert);
    con.pollKey();
    EXPECT_FALSE(con.shiftState().insert);
}

TEST_F(ScreenTest, MouseWithoutDriverReportsNothing) {
    hb.hasMouse = false;
    // Without a driver, mouseReset returns 0 and later mouse events are not reported.
    EXPECT_EQ(con.mouseReset(), 0);
    hb.mouse(3, 4, true);
    con.pollKey();
    EXPECT_EQ(con.mousePresses(MouseButton::Left).count, 0);
    EXPECT_FALSE(con.mouseState().left);
}

TEST_F(ScreenTest, MousePressesCountSinceLastReading) {
    EXPECT_EQ(con.mouseReset(), 2);
    // mouse returns the backend, so the calls chain. The press at (3,5) follows the one at (3,4)
    // with no release between, so only (3,4) and (9,9) count as presses: 2, with the row of the
    // last press.
    hb.mouse(3, 4, true).mouse(3, 5, true).mouse(3, 5, false).mouse(9, 9, true);
    for (int i = 0; i < 4; ++i) con.pollKey();
    const auto p = con.mousePresses(MouseButton::Left);
    EXPECT_EQ(p.count, 2);
    EXPECT_EQ(p.row, 9);
    // Reading the count resets it to zero, while the button is still held down from the last
    // press.
    EXPECT_EQ(con.mousePresses(MouseButton::Left).count, 0);
    EXPECT_TRUE(con.mouseState().left);
    // Later positions are clamped into rows 1 to 5 and columns 1 to 5, so (20,70) reads as (5,5).
    con.mouseLimits(1, 1, 5, 5);
    hb.mouse(20, 70, true);
    con.pollKey();
    EXPECT_EQ(con.mouseState().row, 5);
    EXPECT_EQ(con.mouseState().col, 5);
}

TEST_F(ScreenTest, ClockTextsComeFromTheBackend) {
    hb.clock = Clock{2026, 3, 7, 0, 7, 9};
    EXPECT_EQ(con.today(), "03-07-2026");
    EXPECT_EQ(con.currentTime(), "00:07:09");
    // The pause of 61000 moves the time on by 61 seconds, so 00:07:09 becomes 00:08:10.
    hb.pause(61000);
    con.pollKey();
    EXPECT_EQ(con.currentTime(), "00:08:10");
}

TEST_F(ScreenTest, SoundsAreRecorded) {
    // One sound and one list of tones make one entry each in hb.sounds; the bell is only counted
    // in hb.bells.
    con.sound(440, 3);
    con.playTones({{659, 1}, {523, 1}});
    con.bell();
    ASSERT_EQ(hb.sounds.size(), 2u);
    EXPECT_EQ(hb.sounds[0][0].frequency, 440);
    EXPECT_EQ(hb.sounds[0][0].ticks, 3);
    EXPECT_EQ(hb.sounds[1].size(), 2u);
    EXPECT_EQ(hb.bells, 1);
}

TEST(Cp437, GlyphsRoundTrip) {
    EXPECT_EQ(cp437::GlyphUtf8(254), "■");
    EXPECT_EQ(cp437::GlyphUtf8(251), "√");
    EXPECT_EQ(cp437::GlyphUtf8(236), "∞");
    EXPECT_EQ(cp437::GlyphUtf8(17), "◄");
    EXPECT_EQ(cp437::GlyphUtf8(177), "▒");
    std::string all;
    // Every byte from 32 to 255 must come back unchanged after conversion to UTF-8 and back.
    for (int b = 32; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(cp437::FromUtf8(cp437::ToUtf8(all)), all);
}

}  // namespace
}  // namespace kestro
