// The editor's window on the headless console: the status texts, the
// window's rows and attributes, the insert mode, repeated keys, the
// refused insert and printing.
#include "editor/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/app.h"

namespace kestro::editor {
namespace {

// Attribute given to the editor for its text rows; the status texts are checked against 112, and
// window rows 2 to 23 against this value.
constexpr int kTextAttr = 31;

// An editor over three lines on a headless console.
struct Session : testsupport::HeadlessApp {
    Lines lines = NewLines();
    EditState st;
    // Called once per key: it takes the lines, the key text to handle (empty on opening), the
    // action and the state, and returns the next key text.
    QEDITS editor{con};
    // kOpen makes the first call draw the window; the opening test expects that call to leave
    // kEdit here.
    int action = kOpen;

    Session() {
        st.textAttr = kTextAttr;
        lines[0] = "First line.";
        lines[1] = "   second";
        lines[2] = "third";
    }

    // Opens the editor at row 2, column 1 and hands it keys until Esc (or
    // until the script runs out: false).
    bool edit() {
        return run([&](AppContext&) {
            con.locate(2, 1);
            // Set again on every run, so a test that calls edit() more than once reopens the
            // window, with the state carried over in st.
            action = kOpen;
            std::string key = editor(lines, {}, action, st);
            while (key != "\x1b") {
                // An empty key text means no key came back; idling lets the headless console move
                // on, and once the script is spent run() returns false.
                if (key.empty()) con.idle();
                key = editor(lines, key, action, st);
            }
        });
    }
};

// Fixture tests use this; the two plain TEST cases below build a fresh Session on each loop pass
// instead.
struct EditorWindow : ::testing::Test, Session {};

TEST_F(EditorWindow, OpeningShowsTheLinesTheStatusAndInsertMode) {
    EXPECT_FALSE(edit());
    // Row 1 holds the line and column, row 24 holds the mode, and rows 2 to 23 are the window; all
    // status texts use attribute 112.
    expectTextAt(1, 57, "Line:   1 of   3", 112);
    expectTextAt(1, 76, "C: 1", 112);
    expectTextAt(24, 75, "INS", 112);
    EXPECT_EQ(row(2), "First line." + std::string(69, ' '));
    EXPECT_EQ(row(3), "   second" + std::string(71, ' '));
    EXPECT_TRUE(attrsAre(2, 1, 80, kTextAttr));
    EXPECT_TRUE(attrsAre(23, 1, 80, kTextAttr));
    EXPECT_EQ(rowTrimmed(23), "");
    // The cursor opens at row 2, column 1, where edit() located it, and insert mode shows as the
    // block cursor.
    EXPECT_EQ(con.cursorRow(), 2);
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_EQ(con.cursorShape(), CursorShape::Block);
    EXPECT_EQ(st.top, 2);
    EXPECT_EQ(st.left, 1);
    EXPECT_EQ(action, kEdit);
}

TEST_F(EditorWindow, StatusFollowsTheCursor) {
    keys({key::Down, key::End});
    EXPECT_FALSE(edit());
    expectTextAt(1, 57, "Line:   2 of   3", 112);
    expectTextAt(1, 76, "C:11", 112);
    EXPECT_EQ(con.cursorRow(), 3);
    EXPECT_EQ(con.cursorColumn(), 11);
}

TEST_F(EditorWindow, InsTogglesTheModeTextAndTheCursorShape) {
    keys({key::Ins});
    EXPECT_FALSE(edit());
    // With insert off, the INS text is overwritten by blanks and the cursor becomes an underline.
    expectTextAt(24, 75, "   ", 112);
    EXPECT_EQ(con.cursorShape(), CursorShape::Underline);
    EXPECT_FALSE(st.insert);
}

TEST_F(EditorWindow, TypedTextAndControlCharactersShowInTheWindow) {
    // Key 16 is not stored: only the 1 after it reaches the line, as \x01, inserted ahead of the
    // old text because insert mode is on and the cursor is at column 1.
    keys({16, 1}).type("ab");
    EXPECT_FALSE(edit());
    EXPECT_EQ(rowFrom(2, 1, "\u263Aab"), "\u263Aab");  // Ctrl+A shows as its symbol
    EXPECT_EQ(lines[0],
              "\x01"
              "abFirst line.");
    EXPECT_TRUE(attrsAre(2, 1, 80, kTextAttr));
}

TEST_F(EditorWindow, ASecondWaitingDownIsTakenByTheSameCall) {
    EXPECT_FALSE(edit());
    keys({key::Down});  // already waiting when the first one is handled
    editor(lines, KeyTextOf(key::Down), action, st);
    EXPECT_EQ(st.line, 3);
    keys({key::Up});  // a different key waiting is left for the next call
    editor(lines, KeyTextOf(key::Down), action, st);
    EXPECT_EQ(st.line, 4);
}

TEST_F(EditorWindow, PageDownShowsTheNextPage) {
    for (int n = 1; n <= 60; ++n) lines[static_cast<std::size_t>(n - 1)] = "L" + std::to_string(n);
    keys({key::PgDn});
    EXPECT_FALSE(edit());
    EXPECT_EQ(rowTrimmed(2), "L23");
    EXPECT_EQ(rowTrimmed(23), "L44");
    expectTextAt(1, 57, "Line:  23 of  60", 112);
}

TEST_F(EditorWindow, ALongLineScrollsSideways) {
    lines[0] = std::string(100, 'x') + "END";
    keys({key::End});
    EXPECT_FALSE(edit());
    // Cursor column 105 lands on screen column 80, so the first shown column is 105 - 80 + 1 = 26,
    // and row 2 shows x's 26 to 100 (75 of them) followed by END.
    EXPECT_EQ(st.firstColumn, 26);
    EXPECT_EQ(rowTrimmed(2), std::string(75, 'x') + "END");
    EXPECT_EQ(rowTrimmed(3), "");  // "   second" starts left of the window
    EXPECT_EQ(con.cursorColumn(), 80);
    expectTextAt(1, 76, "C:105", 112);  // the whole number, up to the row's end
}

TEST_F(EditorWindow, TheColumnShowsInFullUpToTheLastColumn) {
    lines[0] = std::string(300, 'x');
    struct Case {
        std::vector<int> keys;
        std::string shown;  // columns 76-80 of row 1
    };
    // The cases run in turn on the same 300-character line, each through a fresh edit(); two Tabs
    // from column 1 reach 11, and End stops at 256 although the line is longer.
    const std::vector<Case> cases = {
        {{key::Home}, "C: 1 "},
        {{key::Home, key::Tab, key::Tab}, "C:11 "},
        {{key::End}, "C:256"},  // End stops at the last column
        {{key::End, key::Left, key::Left}, "C:254"},
        {{key::Home}, "C: 1 "},  // a shorter number leaves no digit behind
    };
    for (const Case& c : cases) {
        st.insert = false;
        keys(c.keys);
        EXPECT_FALSE(edit());
        expectTextAt(1, 76, c.shown, 112);
    }
    // Column 100 and on, reached one step at a time.
    keys({key::Home});
    EXPECT_FALSE(edit());
    // Home, then 99 Rights: 1 + 99 = 100.
    std::vector<int> right(99, key::Right);
    keys(right);
    EXPECT_FALSE(edit());
    expectTextAt(1, 76, "C:100", 112);
}

TEST_F(EditorWindow, CtrlYRedrawsTheWindowWithoutTheLine) {
    keys({25});
    EXPECT_FALSE(edit());
    EXPECT_EQ(rowTrimmed(2), "   second");
    EXPECT_EQ(rowTrimmed(3), "third");
    EXPECT_TRUE(attrsAre(2, 1, 80, kTextAttr));
    expectTextAt(1, 57, "Line:   1 of   2", 112);
}

TEST(EditorWindowInsert, InsertingAt400LinesShowsWhyAndLosesNothing) {
    for (bool dismissed : {false, true}) {
        // A fresh Session for each pass, so the first pass's unfinished script cannot reach the
        // second.
        Session s;
        for (int n = 1; n <= kLineCount; ++n)
            s.lines[static_cast<std::size_t>(n - 1)] = "x" + std::to_string(n);
        // Row 1 is filled in 112 first, so the dismissed pass can check that the message area goes
        // back to that attribute.
        s.con.printAt(std::string(kCols, ' '), 1, 1, 112);
        s.keys({key::F5});
        // Enter takes the message away and Esc ends the run, so edit() returns true only when
        // dismissed; without them, the script ends with the message still showing.
        if (dismissed) s.keys({key::Enter, key::Esc});
        EXPECT_EQ(s.edit(), dismissed);
        if (dismissed) {
            EXPECT_EQ(s.rowFrom(1, 23, "   "), "   ");
            EXPECT_TRUE(s.attrsAre(1, 1, 56, 112));
        } else {
            s.expectTextAt(1, 23, kAllLinesInUse, 15);
        }
        // Neither pass loses or changes a line: the first and last of the 400 stay put, and
        // nothing is marked changed.
        EXPECT_EQ(s.lines[0], "x1");
        EXPECT_EQ(s.lines[399], "x400");
        EXPECT_FALSE(s.st.changed);
    }
}

TEST_F(EditorWindow, F10PrintsEveryLineOfText) {
    lines[3] = std::string(85, 'y');
    keys({key::F10, key::Esc});
    ASSERT_TRUE(edit());
    ASSERT_EQ(hb.printerJobs.size(), 1u);
    // The printer's line ends at column 80: a longer line goes on below.
    EXPECT_EQ(hb.printerJobs[0], "First line.\r\n   second\r\nthird\r\n" + std::string(80, 'y') +
                                     "\r\n" + "yyyyy\r\n");
    // The message area at row 1, column 23 is blank again after printing.
    EXPECT_EQ(rowFrom(1, 23, "   "), "   ");
}

TEST(EditorWindowPrinter, F10WithThePrinterOffAsksThreeTimesThenPrintsNothing) {
    // After 0, 1 or 2 Enters the question is still up, numbered with the attempt: Enters + 1.
    for (int enters = 0; enters < 3; ++enters) {
        Session s;
        s.hb.printerOn = false;
        s.keys({key::F10});
        for (int i = 0; i < enters; ++i) s.keys({key::Enter});
        EXPECT_FALSE(s.edit());
        s.expectTextAt(1, 23, std::string(kTurnPrinterOn) + " " + std::to_string(enters + 1), 15);
    }
    Session s;
    s.hb.printerOn = false;
    // The third Enter gives up: nothing is printed, the 34-column question is blanked, and the
    // typed z still goes into the first line.
    s.keys({key::F10, key::Enter, key::Enter, key::Enter}).type("z").keys({key::Esc});
    ASSERT_TRUE(s.edit());
    EXPECT_TRUE(s.hb.printerJobs.empty());
    EXPECT_EQ(s.rowFrom(1, 23, std::string(34, ' ')), std::string(34, ' '));
    EXPECT_EQ(s.lines[0], "zFirst line.");  // editing goes on
}

TEST_F(EditorWindow, AMouseClickMovesTheCursorToTheCharacter) {
    con.mouseReset();
    hb.mouse(3, 6, true).mouse(3, 6, false);
    EXPECT_FALSE(edit());
    EXPECT_EQ(st.line, 2);
    EXPECT_EQ(st.column, 6);
}

TEST_F(EditorWindow, ClosingPutsTheScreenBack) {
    con.printAt("under the editor", 10, 5, 7);
    keys({key::Esc});
    ASSERT_TRUE(edit());
    // Closing takes its own call with kClose after Esc has ended editing; it puts back what lay
    // under the window and the underline cursor.
    action = kClose;
    editor(lines, {}, action, st);
    EXPECT_EQ(rowTrimmed(10), "    under the editor");
    EXPECT_EQ(rowTrimmed(2), "");
    EXPECT_EQ(con.cursorShape(), CursorShape::Underline);
}

}  // namespace
}  // namespace kestro::editor
