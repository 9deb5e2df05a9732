/*
 * Checks the framework's screen helpers on the headless console from testsupport::AppTest: the
 * calculator frame, centred text, row clearing, key questions, picture lines, the entry value,
 * month names and sound effects. Each test calls a helper with `con` or `ctx`, then reads
 * characters back with row() and colours with cellAttr(). Keys are scripted and tones recorded
 * through `hb`, so AskKey and SoundEffect run with no keyboard or speaker.
 */
#include "framework/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/app.h"

namespace kestro {
namespace {

struct FrameworkScreen : testsupport::AppTest {};

// The top edge spans columns 1 to 79 (corner, 77 lines, corner). The title is drawn in 15, the
// border in 14 and the inside in 7. The cursor is left at row 5, column 1, in colour 14.
TEST_F(FrameworkScreen, CalculatorScreenFramesTheTitle) {
    // Set to a non-zero value so the last check shows CalculatorScreen resetting it to 0.
    ctx.entry.decimals = 3;
    CalculatorScreen(ctx, "Loan Payment");
    EXPECT_EQ(
        row(1, 1, 79), "┌" + [] {
            std::string s;
            for (int i = 0; i < 77; ++i) s += "─";
            return s;
        }() + "┐");
    // The 12-character title starts at (80 - 12) / 2 = 34.
    EXPECT_EQ(row(2, 34, 45), "Loan Payment");
    EXPECT_EQ(con.cellAttr(2, 34), 15);
    EXPECT_EQ(con.cellAttr(2, 1), 14);
    EXPECT_EQ(row(2, 79, 79), "│");
    EXPECT_EQ(con.cellAttr(2, 2), 7);
    EXPECT_EQ(con.cursorRow(), 5);
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_EQ(con.currentAttribute(), 14);
    EXPECT_EQ(ctx.entry.decimals, 0);
}

TEST_F(FrameworkScreen, PrintCentredColumns) {
    // PrintCentred returns the start column: (80 - 16) / 2 = 32 for this question, while the
    // 19-character date gets (80 - 19) / 2 = 30.5, shown as 31. The column comes back even for row
    // 0.
    EXPECT_EQ(PrintCentred(con, " Another (Y/N)? ", 25, 112), 32);
    EXPECT_EQ(row(25, 32, 47), " Another (Y/N)? ");
    EXPECT_EQ(PrintCentred(con, "Sunday, Jun 5, 1994", 0, 15), 31);
    EXPECT_EQ(row(1), std::string(80, ' '));  // row 0 writes nothing
    // A colour of 0 keeps the cell's colour: 'keep' starts at (80 - 4) / 2 = 38, and that cell
    // stays 30.
    con.fillRect(10, 1, 10, 80, 30);
    PrintCentred(con, "keep", 10, 0);
    EXPECT_EQ(con.cellAttr(10, 38), 30);
}

// Every length from 78 up starts at column 1 and is cut at column 80. Rows 9 and 11 keep their
// blanks and colour 7.
TEST_F(FrameworkScreen, PrintCentredKeepsALongTextOnItsRow) {
    struct Case {
        int length;
        int column;  // where the text starts
    };
    // 78 gives (80 - 78) / 2 = 1 and 79 gives 0.5, rounded to 1. From 80 on the start would be 0
    // or less and is held at column 1.
    const std::vector<Case> cases = {{78, 1}, {79, 1}, {80, 1}, {81, 1}, {83, 1}, {200, 1}};
    for (const Case& c : cases) {
        con.fillRect(1, 1, 25, 80, 7);
        std::string text;
        for (int i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
        EXPECT_EQ(PrintCentred(con, text, 10, 112), c.column) << c.length;
        // With 200 characters this is min(200, 80) = 80.
        const int shown = std::min(c.length, 80 - c.column + 1);
        EXPECT_EQ(row(10, c.column, c.column + shown - 1), text.substr(0, shown)) << c.length;
        // Neither the row above nor the one below is touched.
        EXPECT_EQ(row(9), std::string(80, ' ')) << c.length;
        EXPECT_EQ(row(11), std::string(80, ' ')) << c.length;
        EXPECT_TRUE(attrsAre(9, 1, 80, 7)) << c.length;
        EXPECT_TRUE(attrsAre(11, 1, 80, 7)) << c.length;
    }
}

// ClearRowsFrom blanks rows 5 to 24 to colour 7 and leaves the cursor on row 5, sparing row 4 and
// the hint on row 25. ClearRow with row 0 then blanks row 25 and leaves the cursor there.
TEST_F(FrameworkScreen, ClearRowsFromKeepsRowTwentyFive) {
    con.fillRect(1, 1, 25, 80, 112);
    con.printAt("hint", 25, 1, 112);
    ClearRowsFrom(con, 5);
    EXPECT_EQ(con.cellAttr(4, 1), 112);
    EXPECT_EQ(con.cellAttr(5, 1), 7);
    EXPECT_EQ(con.cellAttr(24, 80), 7);
    EXPECT_EQ(row(25, 1, 4), "hint");
    EXPECT_EQ(con.cursorRow(), 5);
    ClearRow(con, 0);
    EXPECT_EQ(row(25), std::string(80, ' '));
    EXPECT_EQ(con.cursorRow(), 25);
}

TEST_F(FrameworkScreen, AskKeyIgnoresOtherKeysAndUpperCases) {
    // The function key, arrow, digit and 'x' are passed over; 'y' is the first key accepted and
    // comes back upper-cased.
    hb.keys({key::F1, key::Up, '5', 'x', 'y'});
    EXPECT_EQ(AskKey(con), 'Y');
    hb.keys({key::Enter});
    EXPECT_EQ(AskKey(con), 13);
    hb.keys({'p', 'a', 'd', 'n', 'q'});
    for (int expected : {'P', 'A', 'D', 'N', 'Q'}) EXPECT_EQ(AskKey(con), expected);
    EXPECT_FALSE(con.cursorVisible());
}

TEST_F(FrameworkScreen, PrintPictureLineColoursTextAndNumber) {
    const std::string line = "Monthly payment: ########,.##";  // 29 characters
    // The return is one blank past the line: 1 + 29 + 1 = 31. 'Monthly payment: ' fills columns 1
    // to 17 in 14, and the 12-wide field holds '    1,234.50' at columns 18 to 29 in 112.
    EXPECT_EQ(PrintPictureLine(con, line, 1234.5, 7, 1), 31);
    EXPECT_EQ(row(7, 1, 29), "Monthly payment:     1,234.50");
    EXPECT_EQ(con.cellAttr(7, 1), 14);
    EXPECT_EQ(con.cellAttr(7, 17), 14);
    EXPECT_EQ(con.cellAttr(7, 18), 112);
    EXPECT_EQ(con.cellAttr(7, 29), 112);
    // With both colours 0, the text keeps its cells' colour and the number is drawn in 15. 'Rate '
    // takes five columns, so ' 7.250' starts at 6.
    EXPECT_EQ(PrintPictureLine(con, "Rate ##.###% a year", 7.25, 9, 1, 0, 0), 21);
    EXPECT_EQ(row(9, 1, 19), "Rate  7.250% a year");
    EXPECT_EQ(con.cellAttr(9, 1), 7);   // kept
    EXPECT_EQ(con.cellAttr(9, 6), 15);  // number in bright white
    EXPECT_EQ(con.cellAttr(9, 12), 7);  // the "%" after the field is text
}

// A figure that reaches the last column, or a text after it that would
// start beyond it: nothing is asked to start outside the screen, the text
// runs on at the start of the next row as a long text does, and an empty
// text after the figure writes nothing.
TEST_F(FrameworkScreen, PrintPictureLineAtTheRightEdge) {
    struct Case {
        std::string line;
        double value;
        int col;
        std::string onRow;    // row 10 from col
        std::string nextRow;  // row 11 from column 1
    } cases[] = {
        {"########,.##", 10000000, 67, "%10,000,000.00", ""},
        {"########,.##", 10000000, 69, "%10,000,000.", "00"},
        {"########,.## for", 10000000, 67, "%10,000,000.00", " for"},
        {"Total ##.##", 123456789, 65, "Total % 1.23D+08", ""},
        {"Total ##.## more", 123456789, 65, "Total % 1.23D+08", " more"},
        {"##.##", -12.5, 74, "%-12.50", ""},
        {"#.## end", 0.5, 77, "0.50", " end"},
    };
    // A figure too large for its field gets a leading '%'. 10,000,000 becomes the 14 characters
    // '%10,000,000.00', which end at column 80 when started at 67; started at 69, its last two
    // characters run on to row 11.
    for (const Case& c : cases) {
        con.clearScreen();
        PrintPictureLine(con, c.line, c.value, 10, c.col);
        EXPECT_EQ(testsupport::RowFrom(con, 10, c.col, c.onRow), c.onRow) << c.line << " " << c.col;
        // An empty nextRow means nothing reached row 11, not even the blank text after the figure.
        if (c.nextRow.empty())
            EXPECT_EQ(testsupport::RowTrimmed(con, 11), "") << c.line << " " << c.col;
        else
            EXPECT_EQ(testsupport::RowFrom(con, 11, 1, c.nextRow), c.nextRow)
                << c.line << " " << c.col;
    }
    // On the last row nothing runs on.
    con.clearScreen();
    PrintPictureLine(con, "########,.## more", 10000000, 25, 67);
    EXPECT_EQ(testsupport::RowFrom(con, 25, 67, "%10,000,000.00"), "%10,000,000.00");
}

// A figure in its overflow form is longer than its place: the next line on
// its row follows it after one blank instead of covering its end; lines
// that keep to their places stay where they are put.
TEST_F(FrameworkScreen, ALineAfterAGrownFigureFollowsIt) {
    struct Piece {
        std::string line;
        double value;
        int col;
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        bool joined;  // each piece after the one before it and one blank
    } cases[] = {
        {"cubic feet and yards",
         {{"Total cubic feet is #######,.##", 9998999400.0, 7},
          {"or #######,.## cubic yards", 370333311.1, 40}},
         true},
        {"three on one row",
         {{"Interest paid ########,.##", 12345678.9, 1},
          {" Principal paid ########,.##", -1234.5, 28},
          {"Balance ########,.##", 98765.43, 58}},
         true},
        {"figures that fit",
         {{"Total cubic feet is #######,.##", 1234.5, 7},
          {"or #######,.## cubic yards", 45.72, 40}},
         false},
        {"the grown figure is to the right", {{"#######,.##", 1e12, 40}, {"x ##", 5, 10}}, false},
    };
    // In joined cases an overflowing figure pushes the next piece on row 17 to one blank after it.
    // Otherwise each piece is read back at its own col, including when the grown figure lies to
    // the right.
    for (const Case& c : cases) {
        con.clearScreen();
        for (const Piece& p : c.pieces) PrintPictureLine(con, p.line, p.value, 17, p.col);
        if (c.joined) {
            std::string expected;
            for (const Piece& p : c.pieces)
                expected += (expected.empty() ? "" : " ") + FormatUsing(p.line, p.value);
            EXPECT_EQ(testsupport::RowFrom(con, 17, c.pieces[0].col, expected), expected) << c.name;
        } else {
            for (const Piece& p : c.pieces) {
                const std::string text = FormatUsing(p.line, p.value);
                EXPECT_EQ(testsupport::RowFrom(con, 17, p.col, text), text) << c.name;
            }
        }
    }
    // A grown figure that is no longer on the screen moves nothing.
    con.clearScreen();
    PrintPictureLine(con, "#######,.##", 1e12, 17, 1);
    // With the screen cleared between the calls, the later line stays at column 10.
    con.clearScreen();
    PrintPictureLine(con, "or ##", 5, 17, 10);
    EXPECT_EQ(testsupport::RowFrom(con, 17, 10, "or  5"), "or  5");
}

// ShowEntryValue writes ctx.entry.value at the cursor as a 12-wide figure in 112. It then resets
// the value to 0 and the current colour to 7.
TEST_F(FrameworkScreen, ShowEntryValueAndMonthName) {
    ctx.entry.value = 1234.5;
    con.locate(6, 3);
    ShowEntryValue(ctx);
    EXPECT_EQ(row(6, 3, 14), "    1,234.50");
    EXPECT_EQ(con.cellAttr(6, 3), 112);
    EXPECT_EQ(ctx.entry.value, 0);
    EXPECT_EQ(con.currentAttribute(), 7);

    struct Case {
        int month;
        const char* name;
        int shared;
    } cases[] = {{14, "Feb", 2}, {1, "Jan", 1}, {12, "Dec", 12}, {25, "Jan", 1}, {0, "", 0}};
    // MonthName clears the month passed by reference and keeps the month it named in
    // ctx.sharedMonth: 14 wraps to 2, 25 to 1, and 0 gives an empty name.
    for (const Case& c : cases) {
        int m = c.month;
        EXPECT_EQ(MonthName(ctx, m), c.name) << c.month;
        EXPECT_EQ(m, 0);
        EXPECT_EQ(ctx.sharedMonth, c.shared);
    }
}

TEST_F(FrameworkScreen, SoundEffectsPlayTheirTones) {
    struct Case {
        int n;
        std::vector<int> freqs;
        int ticks;
    } cases[] = {
        {1, {100}, 5},
        {5, {1600}, 5},
        {6, {659, 523, 659, 523}, 1},
        {7, {300, 350, 400, 450, 500, 550, 600, 650, 700, 750}, 1},
        {8, {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700}, 1},
        {9, {200, 400, 800, 1600, 3200, 6400}, 1},
        {10, {220, 330, 440, 660, 880, 1319, 1760}, 1},
    };
    // Each listed effect records one tone sequence in hb.sounds: effects 1 and 5 play a single
    // 5-tick tone, and 6 to 10 play runs of 1-tick tones. Numbers 0 and 11 play nothing.
    for (const Case& c : cases) {
        hb.sounds.clear();
        SoundEffect(con, c.n);
        ASSERT_EQ(hb.sounds.size(), 1u) << c.n;
        ASSERT_EQ(hb.sounds[0].size(), c.freqs.size()) << c.n;
        for (std::size_t i = 0; i < c.freqs.size(); ++i) {
            EXPECT_EQ(hb.sounds[0][i].frequency, c.freqs[i]) << c.n;
            EXPECT_EQ(hb.sounds[0][i].ticks, c.ticks) << c.n;
        }
    }
    hb.sounds.clear();
    SoundEffect(con, 0);
    SoundEffect(con, 11);
    EXPECT_TRUE(hb.sounds.empty());
}

}  // namespace
}  // namespace kestro
