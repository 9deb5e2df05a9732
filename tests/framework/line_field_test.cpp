/*
 * Tests LineField, the one-line text editor, by queuing keys on the headless backend, running a
 * field over a string and comparing the exit code, the edited string and the cells of the screen
 * row. The field is as wide as the string it edits, so the start text of each case also sets its
 * width. The cases cover the upper-case and numeric switches, which keys end the field and with
 * what codes, overwrite and insert editing, the cursor shape and attributes shown while it waits,
 * clipping at column 80, and EditLine. Every key must be queued before the field runs, because it
 * reads keys until one of them ends it.
 */
#include "framework/line_field.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/headless.h"
#include "console/keys.h"
#include "support/app.h"

namespace kestro {
namespace {

// Attribute 112 is what the field is drawn in while it waits, and 14 is what its cells are redrawn
// in once it ends, as EditingAttributeCursorShapesAndFinalAttribute shows.
struct LineFieldTest : testsupport::AppTest {
    // Runs a field on row 10 from column 20 over text, with the scripted keys.
    int run(std::string& text, bool numeric = false, bool upper = false) {
        return LineField(con, text, 10, 20, numeric, upper, 112, 14);
    }
};

// A key script: printable text and key codes in order.
struct Script {
    // The queued keys: each printable character as its byte value, each special key as its key
    // code.
    std::vector<int> codes;
    Script& type(const std::string& s) {
        // Going through unsigned char keeps bytes above 127 positive when they are widened to int.
        for (unsigned char c : s) codes.push_back(c);
        return *this;
    }
    Script& key(int code) {
        codes.push_back(code);
        return *this;
    }
};

TEST_F(LineFieldTest, UpperCaseFieldShowsCapitalsAndAltRRestores) {
    std::string text = "OLD.KES     ";
    type("report.kes").keys({key::Enter});
    EXPECT_EQ(run(text, false, true), linefield::kEnter);
    // The 12-cell field keeps its last two blanks, because only ten characters were typed over it.
    EXPECT_EQ(text, "REPORT.KES  ");
    EXPECT_EQ(con.rowText(10, 20, 31), "REPORT.KES  ");

    // Alt+R writes the opening text back, wherever the cursor is.
    text = "OLD.KES     ";
    // Traced: "new" overwrites columns 1 to 3 and leaves the cursor on column 4. Alt+R brings back
    // "OLD.KES     " but leaves the cursor there, so X lands on the '.'.
    type("new").keys({key::AltR}).type("X").keys({key::Enter});
    EXPECT_EQ(run(text, false, true), linefield::kEnter);
    EXPECT_EQ(text, "OLDXKES     ");  // the cursor stayed in column 4
}

TEST_F(LineFieldTest, NumericOnlyRefusesOtherCharacters) {
    std::string text(12, ' ');
    // Only digits, E, e, +, - and the point get through; a, x, / and Z are dropped, which leaves
    // eight characters and four blanks.
    type("1a2Ee+-.x/Z9").keys({key::Enter});
    run(text, true, false);
    EXPECT_EQ(text, "12Ee+-.9    ");
    // Without the switch everything printable is taken, letter case kept.
    std::string plain(6, ' ');
    type("aZ 9?").keys({key::Enter});
    run(plain);
    EXPECT_EQ(plain, "aZ 9? ");
}

TEST_F(LineFieldTest, ExitKeysGiveTheirCodesAndOtherKeysAreIgnored) {
    struct Case {
        int key;
        int code;
    };
    // Enter, Up, Esc, Down and Tab give 0 to 4; F1, F5 and F10 give 11, 15 and 20.
    const Case cases[] = {{key::Enter, 0}, {key::Up, 1},  {key::Esc, 2}, {key::Down, 3},
                          {key::Tab, 4},   {key::F1, 11}, {key::F5, 15}, {key::F10, 20}};
    for (const Case& c : cases) {
        std::string text = "abc ";
        // Keys that do not end the field come first and change nothing.
        hb.keys({key::PgUp, key::PgDn, key::ShiftTab, key::CtrlHome, key::AltDigit('1'), 127, 1});
        hb.type("Z");
        hb.keys({c.key});
        EXPECT_EQ(run(text), c.code) << "key " << c.key;
        // The edited text comes back whatever ended the field, Esc included.
        EXPECT_EQ(text, "Zbc ") << "key " << c.key;
        // Nothing is left in the queue, so the exit key was read and no key after it.
        EXPECT_EQ(hb.pending(), 0u);
    }
}

TEST_F(LineFieldTest, EditingKeys) {
    struct Case {
        const char* name;
        std::string start;
        Script keys;
        std::string expected;
    };
    // Traced for "backspace deletes to the left": two Rights put the cursor on c, Backspace
    // removes b, shifts "cdef" left, pads a blank and leaves the cursor on c, and X overwrites it.
    const std::vector<Case> cases = {
        {"overwrite", "abcdef", Script{}.type("XY"), "XYcdef"},
        {"insert pushes right, last falls off", "abcdef",
         Script{}.key(key::Right).key(key::Ins).type("XY"), "aXYbcd"},
        {"insert toggles back to overwrite", "abcdef",
         Script{}.key(key::Ins).type("X").key(key::Ins).type("Y"), "XYbcde"},
        {"typing stays in the last column", "abc", Script{}.type("12345"), "125"},
        {"backspace in the first column does nothing", "abc", Script{}.key(key::Backspace), "abc"},
        {"backspace deletes to the left", "abcdef",
         Script{}.key(key::Right).key(key::Right).key(key::Backspace).type("X"), "aXdef "},
        {"del deletes under the cursor", "abcdef",
         Script{}.key(key::Right).key(key::Del).key(key::Del).type("X"), "aXef  "},
        {"left stops at the first column", "abc", Script{}.key(key::Left).key(key::Left).type("X"),
         "Xbc"},
        {"right stops at the last column", "abc",
         Script{}.key(key::Right).key(key::Right).key(key::Right).key(key::Right).type("X"), "abX"},
        {"home", "abcdef", Script{}.key(key::Right).key(key::Right).key(key::Home).type("X"),
         "Xbcdef"},
        {"end after the last non-blank", "ab d  ", Script{}.key(key::End).type("X"), "ab dX "},
        {"end of a full field is its last column", "abcdef", Script{}.key(key::End).type("X"),
         "abcdeX"},
        {"end of a blank field is its first column", "    ", Script{}.key(key::End).type("X"),
         "X   "},
        {"alt+c blanks and goes home", "abcdef",
         Script{}.key(key::Right).key(key::Right).key(key::AltC).type("X"), "X     "},
        {"alt+r restores, cursor stays", "abcdef", Script{}.type("XYZ").key(key::AltR).type("Q"),
         "abcQef"},
    };
    for (const Case& c : cases) {
        std::string text = c.start;
        keys(c.keys.codes);
        // Every case ends with Enter so that the field returns.
        hb.keys({key::Enter});
        EXPECT_EQ(run(text), linefield::kEnter) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
        // Columns 20 to 19 + width are exactly the cells of the field.
        EXPECT_EQ(con.rowText(10, 20, 19 + static_cast<int>(c.start.size())), c.expected) << c.name;
    }
}

// Records what the host was shown at every idle pass of the field.
struct WatchingBackend : HeadlessBackend {
    // One snapshot for each present call: the attribute of the first cell of the field, the cursor
    // shape, the cursor column and whether the cursor is visible.
    struct Frame {
        int attr;
        CursorShape shape;
        int cursorCol;
        bool visible;
    };
    std::vector<Frame> frames;
    void present(const std::array<Cell, kRows * kCols>& cells, int cursorRow, int cursorCol,
                 bool cursorVisible, CursorShape shape) override {
        // The cell array is row-major and counts from zero, so row 10, column 20 is index 9 *
        // kCols + 19.
        frames.push_back(
            {cells[(10 - 1) * kCols + (20 - 1)].attr, shape, cursorCol, cursorVisible});
        // Passing the call on keeps the headless screen and its key script working as usual.
        HeadlessBackend::present(cells, cursorRow, cursorCol, cursorVisible, shape);
    }
};

TEST(LineFieldShown, EditingAttributeCursorShapesAndFinalAttribute) {
    WatchingBackend wb;
    Console console{wb};
    // Filling the row with 7 first makes any cell the field touches outside its width show up as a
    // change.
    console.fillRect(10, 1, 10, 80, 7);
    std::string text = "abcd";
    // Each pause makes the field wait once, so the two pauses give exactly two presented frames:
    // one before "x" and one after Ins.
    wb.pause(10);  // the field waits: overwrite mode
    wb.type("x");
    wb.keys({key::Ins});
    wb.pause(10);  // insert mode
    wb.keys({key::Enter});
    LineField(console, text, 10, 20, false, false, 112, 14);
    ASSERT_EQ(wb.frames.size(), 2u);
    EXPECT_EQ(wb.frames[0].attr, 112);
    EXPECT_EQ(wb.frames[0].shape, CursorShape::Underline);
    EXPECT_EQ(wb.frames[0].cursorCol, 20);
    EXPECT_TRUE(wb.frames[0].visible);
    // In insert mode the cursor is a block, in overwrite mode an underline, and after "x" it has
    // moved to column 21.
    EXPECT_EQ(wb.frames[1].shape, CursorShape::Block);
    EXPECT_EQ(wb.frames[1].cursorCol, 21);

    EXPECT_EQ(text, "xbcd");
    // Once the field ends its four cells take the final attribute, its neighbours keep 7 and the
    // cursor is hidden.
    for (int c = 20; c <= 23; ++c) EXPECT_EQ(console.cellAttr(10, c), 14);
    EXPECT_EQ(console.cellAttr(10, 19), 7);
    EXPECT_EQ(console.cellAttr(10, 24), 7);
    EXPECT_FALSE(console.cursorVisible());
}

TEST_F(LineFieldTest, FieldIsCutAtTheRightEdge) {
    std::string text(20, ' ');
    hb.type("abcdefgh");
    hb.keys({key::Enter});
    // A 20-character text at column 76 has only columns 76 to 80 to work in, so it comes back cut
    // to five characters.
    EXPECT_EQ(LineField(con, text, 3, 76, false, false, 112, 14), 0);
    EXPECT_EQ(text, "abcdh");  // columns 76-80; typing stays in the last one
}

TEST_F(LineFieldTest, EditLineTrimsPadsAndSetsTheResult) {
    con.printAt(std::string(80, '#'), 7, 1, 30);
    std::string text = "  memo text  ";
    hb.keys({key::End});
    hb.type(" more");
    hb.keys({key::Down});
    ctx.entry.result = 9;
    // Traced: the text is trimmed to "memo text", End goes past its last character, " more" is
    // appended and Down ends the field, so 3 replaces the 9 in ctx.entry.result. The arguments
    // after the column are the width (20), the two switches and the attribute for the rest of the
    // row (15).
    EXPECT_EQ(EditLine(ctx, text, 7, 10, 20, false, false, 15), linefield::kDown);
    EXPECT_EQ(ctx.entry.result, linefield::kDown);
    EXPECT_EQ(text, "memo text more");
    // Left of the field untouched; the field in 14; the rest of the row blank in 15.
    EXPECT_EQ(con.rowText(7, 1, 9), std::string(9, '#'));
    EXPECT_EQ(con.cellAttr(7, 9), 30);
    EXPECT_EQ(con.rowText(7, 10, 29), "memo text more      ");
    EXPECT_EQ(con.cellAttr(7, 10), 14);
    EXPECT_EQ(con.cellAttr(7, 29), 14);
    EXPECT_EQ(con.rowText(7, 30, 80), std::string(51, ' '));
    EXPECT_EQ(con.cellAttr(7, 30), 15);
    EXPECT_EQ(con.cellAttr(7, 80), 15);

    // A text longer than the field is cut to its width.
    std::string longText = "abcdefghij";
    hb.keys({key::Esc});
    // With the last argument left out, the text is cut to the field width of 4. Esc still hands
    // back the text and stores its code 2.
    EXPECT_EQ(EditLine(ctx, longText, 8, 1, 4, false, true), linefield::kEsc);
    EXPECT_EQ(longText, "abcd");
    EXPECT_EQ(ctx.entry.result, 2);
}

}  // namespace
}  // namespace kestro
