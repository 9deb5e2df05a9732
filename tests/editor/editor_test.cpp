// The editor's model: what each key does to the lines, the cursor and the
// window's first line and column, without any screen.
#include "editor/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

namespace kestro::editor {
namespace {

// Ctrl+N, Ctrl+P and Ctrl+Y as their ASCII control codes, the letter's place in the alphabet (N is
// the 14th letter).
constexpr int kCtrlN = 14;
constexpr int kCtrlP = 16;
constexpr int kCtrlY = 25;

// A text being edited from a given line and column.
struct Edit {
    // The constructor assigns text[i] into lines[i] by index, so NewLines must already hold a slot
    // for every line given; the tests pass up to 400.
    Lines lines = NewLines();
    EditState st;
    // The same mem is passed to every ApplyKey of one Edit and kept from key to key.
    EditMemory mem;
    // Only the most recent key's outcome is kept; the tests read deletedLine and refusal from it
    // right after the key that set them.
    KeyOutcome last;

    // Line and column count from 1; OpenState runs after the text is in place so that it sees the
    // text when it sets lastLine and switches insert on.
    Edit(std::vector<std::string> text, int line = 1, int column = 1) {
        for (std::size_t i = 0; i < text.size(); ++i) lines[i] = text[i];
        st.line = line;
        st.column = column;
        OpenState(lines, st);
    }
    // Keys are applied in order; returning *this lets a test chain keys and read st at once, as in
    // e.keys({key::Home}).st.column.
    Edit& keys(std::initializer_list<int> codes) {
        for (int code : codes) last = ApplyKey(lines, st, mem, code);
        return *this;
    }
    Edit& type(const std::string& text) {
        // The cast keeps bytes above 127 as codes 128 to 255 rather than negative ints.
        for (char c : text) last = ApplyKey(lines, st, mem, static_cast<unsigned char>(c));
        return *this;
    }
    // Converts a line number counted from 1 to the zero-based index; n must be at least 1.
    const std::string& line(int n) const { return lines[static_cast<std::size_t>(n - 1)]; }
};

// lastLine is the last line that is not empty: trailing empty lines do not count, so this text
// gives 3, and no text at all gives 0.
TEST(EditorModel, OpeningFindsTheLastLineAndSwitchesInsertOn) {
    Edit e({"one", "", "three", "", ""});
    EXPECT_EQ(e.st.lastLine, 3);
    EXPECT_TRUE(e.st.insert);
    Edit empty({});
    EXPECT_EQ(empty.st.lastLine, 0);
}

struct JoinCase {
    std::string previous;
    std::string expected;
    int column;
};

// The joined line gets GapAfter(previous) blanks between the two parts, and the cursor lands on
// the first joined character: "It ends." is 8 long, plus a gap of 2, gives column 11; "Blank "
// already ends in a blank and gets no gap, giving column 7.
TEST(EditorModel, BackspaceAtColumnOneJoinsWithTheGapThePreviousLineEndCalls) {
    const std::vector<JoinCase> cases = {
        {"It ends.", "It ends.  Next", 11}, {"Really!", "Really!  Next", 10},
        {"Why?", "Why?  Next", 7},          {"A word", "A word Next", 8},
        {"Blank ", "Blank Next", 7},        {"", "Next", 1},
    };
    for (const JoinCase& c : cases) {
        Edit e({c.previous, "Next", "after"}, 2, 1);
        e.keys({key::Backspace});
        EXPECT_EQ(e.line(1), c.expected) << c.previous;
        EXPECT_EQ(e.line(2), "after") << c.previous;
        EXPECT_EQ(e.st.line, 1);
        EXPECT_EQ(e.st.column, c.column) << c.previous;
        EXPECT_EQ(e.st.lastLine, 2);
        EXPECT_TRUE(e.st.changed);
    }
}

// End goes past the text by the gap GapAfter would give: "Done." is 5 long, plus 2, gives column
// 8; "abc" is 3, plus 1, gives 5; "abc " is 4 with no gap, also 5.
TEST(EditorModel, EndLeavesTheGapForTheNextWord) {
    const std::vector<std::pair<std::string, int>> cases = {{"Done.", 8}, {"", 1},     {"abc", 5},
                                                            {"abc ", 5},  {"Why?", 7}, {"Go!", 6}};
    for (const auto& [text, column] : cases) {
        Edit e({text}, 1, 1);
        e.keys({key::End});
        EXPECT_EQ(e.st.column, column) << '"' << text << '"';
    }
}

// Column 11 is the 'w' of word2; the first part loses the blank before word2, and the new line
// repeats the 4-blank indent, putting the cursor at column 5.
TEST(EditorModel, EnterSplitsTheLineAndKeepsItsIndentation) {
    Edit e({"    word1 word2", "below"}, 1, 11);
    e.keys({key::Enter});
    EXPECT_EQ(e.line(1), "    word1");
    EXPECT_EQ(e.line(2), "    word2");
    EXPECT_EQ(e.line(3), "below");
    EXPECT_EQ(e.st.line, 2);
    EXPECT_EQ(e.st.column, 5);
    EXPECT_EQ(e.st.lastLine, 3);
}

// At column 1 the whole line moves down, and the cursor goes past its 2-blank indent to column 3.
TEST(EditorModel, EnterAtColumnOneOfAnIndentedLineMovesItDownWhole) {
    Edit e({"  text"}, 1, 1);
    e.keys({key::Enter});
    EXPECT_EQ(e.line(1), "");
    EXPECT_EQ(e.line(2), "  text");
    EXPECT_EQ(e.st.line, 2);
    EXPECT_EQ(e.st.column, 3);
}

TEST(EditorModel, EnterOnAnEmptyLineKeepsTheColumn) {
    Edit e({"a", "", "b"}, 2, 7);
    e.keys({key::Enter});
    EXPECT_EQ(e.st.line, 3);
    EXPECT_EQ(e.st.column, 7);
    EXPECT_EQ(e.line(4), "b");
}

// In overwrite mode Enter only moves the cursor, to the column after the current line's indent (2
// blanks, so column 3); no line is split and changed stays false.
TEST(EditorModel, EnterInOverwriteModeOnlyMoves) {
    Edit e({"  abc def"}, 1, 6);
    e.keys({key::Ins, key::Enter});
    EXPECT_FALSE(e.st.insert);
    EXPECT_EQ(e.line(1), "  abc def");
    EXPECT_EQ(e.line(2), "");
    EXPECT_EQ(e.st.line, 2);
    EXPECT_EQ(e.st.column, 3);
    EXPECT_FALSE(e.st.changed);
}

TEST(EditorModel, EnterOnLine400IsRefused) {
    Edit e({"x"}, 400, 1);
    e.keys({key::Enter});
    EXPECT_EQ(e.st.line, 400);
}

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> text;
    for (int i = 1; i <= count; ++i) text.push_back("line " + std::to_string(i));
    return text;
}

// With every line in use no line is split or pushed down; the cursor only moves to the next line.
TEST(EditorModel, EnterWithAllLinesInUseOnlyMovesTheCursor) {
    Edit e(Numbered(400), 10, 3);
    e.keys({key::Enter});
    EXPECT_EQ(e.line(10), "line 10");
    EXPECT_EQ(e.line(11), "line 11");
    EXPECT_EQ(e.line(400), "line 400");
    EXPECT_EQ(e.st.line, 11);
}

// From column 9 Home goes to the first non-blank, column 4, then alternates between column 1 and
// column 4.
TEST(EditorModel, HomeAlternatesBetweenTheFirstCharacterAndColumnOne) {
    Edit e({"   indented"}, 1, 9);
    std::vector<int> columns;
    for (int i = 0; i < 4; ++i) columns.push_back(e.keys({key::Home}).st.column);
    EXPECT_EQ(columns, (std::vector<int>{4, 1, 4, 1}));
}

// The stops are columns 1, 6, 11, ...; from a stop Tab goes to the next one (6 to 11), and
// Shift+Tab from a stop goes to the one before (6 to 1).
TEST(EditorModel, TabAndShiftTabGoToTheStopsOfWidthFive) {
    const std::vector<std::pair<int, int>> tab = {{1, 6}, {6, 11}, {7, 11}};
    for (const auto& [from, to] : tab) {
        Edit e({""}, 1, from);
        e.keys({key::Tab});
        EXPECT_EQ(e.st.column, to) << "Tab from " << from;
    }
    const std::vector<std::pair<int, int>> back = {{11, 6}, {7, 6}, {6, 1}, {3, 1}};
    for (const auto& [from, to] : back) {
        Edit e({""}, 1, from);
        e.keys({key::ShiftTab});
        EXPECT_EQ(e.st.column, to) << "Shift+Tab from " << from;
    }
}

// In insert mode Tab at column 6 inserts 5 blanks to reach stop 11; in overwrite mode it only
// moves the cursor.
TEST(EditorModel, TabInsideTheTextInsertsBlanksAndShiftTabTakesThemOut) {
    Edit e({"abcdefghijkl"}, 1, 6);
    e.keys({key::Tab});
    EXPECT_EQ(e.line(1), "abcde     fghijkl");
    EXPECT_EQ(e.st.column, 11);
    e.keys({key::ShiftTab});
    EXPECT_EQ(e.line(1), "abcdefghijkl");
    EXPECT_EQ(e.st.column, 6);
    // Shift+Tab takes out whatever stands between the stop and the cursor.
    e.keys({key::Right, key::Right, key::ShiftTab});
    EXPECT_EQ(e.line(1), "abcdehijkl");
    EXPECT_EQ(e.st.column, 6);
    Edit over({"abcdefghijkl"}, 1, 2);
    over.keys({key::Ins, key::Tab});
    EXPECT_EQ(over.line(1), "abcdefghijkl");
    EXPECT_EQ(over.st.column, 6);
}

// Blanks typed at the end of a line stay while the cursor is on it and go once the cursor leaves
// it.
TEST(EditorModel, LeavingATouchedLineDropsItsTrailingBlanks) {
    Edit e({"", "next"}, 1, 1);
    e.type("abc  ");
    EXPECT_EQ(e.line(1), "abc  ");
    e.keys({key::Down, key::Up});
    EXPECT_EQ(e.line(1), "abc");
    EXPECT_EQ(e.st.line, 1);
}

TEST(EditorModel, LinesOnlyPassedOverKeepTheirBlanks) {
    Edit e({"keep  ", "x"}, 1, 1);
    e.keys({key::Down, key::Up, key::Down});
    EXPECT_EQ(e.line(1), "keep  ");
}

// Del just past the end (column 4 of "abc") joins the next line with its indent dropped; from
// column 5 the line is first padded with one blank to reach the cursor, giving "abc def".
TEST(EditorModel, DelBeyondTheEndBringsTheNextLineUpWithoutItsIndent) {
    Edit at({"abc", "   def", "ghi"}, 1, 4);
    at.keys({key::Del});
    EXPECT_EQ(at.line(1), "abcdef");
    EXPECT_EQ(at.line(2), "ghi");
    EXPECT_EQ(at.st.lastLine, 2);
    Edit further({"abc", "   def", "ghi"}, 1, 5);
    further.keys({key::Del});
    EXPECT_EQ(further.line(1), "abc def");
    EXPECT_EQ(further.line(2), "ghi");
}

TEST(EditorModel, DelOnACharacterRemovesIt) {
    Edit e({"abcd"}, 1, 2);
    e.keys({key::Del});
    EXPECT_EQ(e.line(1), "acd");
    EXPECT_EQ(e.st.column, 2);
    EXPECT_TRUE(e.st.changed);
}

// End on "abX" goes to column 5 (3 plus a gap of 1), two Rights reach 7, and typing there pads
// columns 4 to 6 with blanks.
TEST(EditorModel, TypingInsertsOrOverwritesAndPadsBeyondTheEnd) {
    Edit e({"ac"}, 1, 2);
    e.type("b");
    EXPECT_EQ(e.line(1), "abc");
    EXPECT_EQ(e.st.column, 3);
    e.keys({key::Ins}).type("X");
    EXPECT_EQ(e.line(1), "abX");
    e.keys({key::End, key::Right, key::Right}).type("!");
    EXPECT_EQ(e.line(1), "abX   !");
    EXPECT_TRUE(e.st.changed);
    EXPECT_EQ(e.st.lastLine, 1);
}

TEST(EditorModel, TypingOnALineBelowTheTextMakesItTheLastLine) {
    Edit e({"top"}, 5, 1);
    e.type("z");
    EXPECT_EQ(e.st.lastLine, 5);
}

// A full line of 256 takes no more and stays unchanged; typing at column 255 places 'x' after 254
// blanks, and the 'y' typed at column 256 adds nothing.
TEST(EditorModel, TypingStopsAt256Characters) {
    Edit full({std::string(256, 'a')}, 1, 10);
    full.type("b");
    EXPECT_EQ(full.line(1), std::string(256, 'a'));
    EXPECT_FALSE(full.st.changed);
    Edit edge({""}, 1, 255);
    edge.type("xy");
    EXPECT_EQ(edge.line(1), std::string(254, ' ') + "x");
    EXPECT_EQ(edge.st.column, 256);
}

// Insert mode removes the character left of the cursor; overwrite mode blanks it unless the cursor
// is just past the end, where the last character is removed; beyond the end Backspace only moves
// left and changes nothing.
TEST(EditorModel, BackspaceInsertAndOverwrite) {
    Edit ins({"abcd"}, 1, 3);
    ins.keys({key::Backspace});
    EXPECT_EQ(ins.line(1), "acd");
    EXPECT_EQ(ins.st.column, 2);
    Edit over({"abcd"}, 1, 3);
    over.keys({key::Ins, key::Backspace});
    EXPECT_EQ(over.line(1), "a cd");
    Edit last({"abcd"}, 1, 5);
    last.keys({key::Ins, key::Backspace});
    EXPECT_EQ(last.line(1), "abc");
    Edit beyond({"ab"}, 1, 7);
    beyond.keys({key::Backspace});
    EXPECT_EQ(beyond.line(1), "ab");
    EXPECT_EQ(beyond.st.column, 6);
    EXPECT_FALSE(beyond.st.changed);
}

// After Ctrl+P, code 1 is stored as byte 1 and Enter as a carriage return, so no line is split.
TEST(EditorModel, CtrlPTakesTheNextKeyAsACharacter) {
    Edit e({""}, 1, 1);
    e.keys({kCtrlP, 1, kCtrlP, key::Enter});
    EXPECT_EQ(e.line(1), std::string("\x01\r"));
    EXPECT_EQ(e.st.line, 1);
    e.keys({1});  // without Ctrl+P a control key is ignored
    EXPECT_EQ(e.line(1), std::string("\x01\r"));
}

// The lines below move up one, deletedLine reports the line removed, and on a line below the text
// it is 0 with nothing changed.
TEST(EditorModel, CtrlYAndF8DeleteTheCursorLine) {
    for (int k : {kCtrlY, key::F8}) {
        Edit e({"one", "two", "three"}, 2, 2);
        e.keys({k});
        EXPECT_EQ(e.line(2), "three");
        EXPECT_EQ(e.line(3), "");
        EXPECT_EQ(e.st.lastLine, 2);
        EXPECT_EQ(e.last.deletedLine, 2);
        EXPECT_TRUE(e.st.changed);
    }
    Edit below({"one"}, 3, 1);
    below.keys({kCtrlY});
    EXPECT_EQ(below.last.deletedLine, 0);
    EXPECT_FALSE(below.st.changed);
}

// The empty line goes in at the cursor line and pushes that line down; beyond the text the new
// line still counts, so lastLine becomes 4.
TEST(EditorModel, CtrlNAndF5InsertAnEmptyLine) {
    for (int k : {kCtrlN, key::F5}) {
        Edit e({"one", "two"}, 2, 3);
        e.keys({k});
        EXPECT_EQ(e.line(2), "");
        EXPECT_EQ(e.line(3), "two");
        EXPECT_EQ(e.st.line, 2);
        EXPECT_EQ(e.st.lastLine, 3);
    }
    Edit beyond({"one"}, 4, 1);
    beyond.keys({kCtrlN});
    EXPECT_EQ(beyond.st.lastLine, 4);
}

TEST(EditorModel, InsertingALineWithAll400InUseIsRefusedAndLosesNothing) {
    for (int k : {kCtrlN, key::F5}) {
        Edit e(Numbered(400), 200, 1);
        e.keys({k});
        EXPECT_EQ(e.last.refusal, kAllLinesInUse);
        EXPECT_EQ(e.line(200), "line 200");
        EXPECT_EQ(e.line(400), "line 400");
        EXPECT_EQ(e.st.lastLine, 400);
        EXPECT_FALSE(e.st.changed);
    }
}

TEST(EditorModel, WordMoves) {
    Edit e({"one, two(three)  four", "  next line"}, 1, 1);
    std::vector<int> right;
    for (int i = 0; i < 5; ++i) {
        e.keys({key::CtrlRight});
        right.push_back(e.st.line * 100 + e.st.column);
    }
    // two, three, four, end of line, then the first word of line 2
    EXPECT_EQ(right, (std::vector<int>{106, 110, 118, 122, 203}));
    std::vector<int> left;
    for (int i = 0; i < 5; ++i) {
        e.keys({key::CtrlLeft});
        left.push_back(e.st.line * 100 + e.st.column);
    }
    // back to line 1's end word, then three, two, one, and column 1 stays
    EXPECT_EQ(left, (std::vector<int>{201, 118, 110, 106, 101}));
}

// From column 1, Ctrl+Left goes to the last word of the line above, "beta" at column 7.
TEST(EditorModel, CtrlLeftFromColumnOneGoesToThePreviousLinesLastWord) {
    Edit e({"alpha beta", "x"}, 2, 1);
    e.keys({key::CtrlLeft});
    EXPECT_EQ(e.st.line, 1);
    EXPECT_EQ(e.st.column, 7);
}

// Already at the end of the last line of text, Ctrl+Right does not move.
TEST(EditorModel, CtrlRightStopsAtTheLastLineOfText) {
    Edit e({"only"}, 1, 5);
    e.keys({key::CtrlRight});
    EXPECT_EQ(e.st.line, 1);
    EXPECT_EQ(e.st.column, 5);
}

TEST(EditorModel, CursorKeysStayInBoundsAndScrollTheWindow) {
    Edit e({"x"}, 1, 1);
    e.keys({key::Left, key::Up});
    EXPECT_EQ(e.st.line, 1);
    EXPECT_EQ(e.st.column, 1);
    for (int i = 0; i < 30; ++i) e.keys({key::Down});
    EXPECT_EQ(e.st.line, 31);
    EXPECT_EQ(e.st.firstLine, 10);  // line 31 on the window's bottom row
    for (int i = 0; i < 300; ++i) e.keys({key::Right});
    EXPECT_EQ(e.st.column, 255);
    EXPECT_EQ(e.st.firstColumn, 176);
    ApplyKey(e.lines, e.st, e.mem, key::Left, 2);
    EXPECT_EQ(e.st.column, 253);
    ApplyKey(e.lines, e.st, e.mem, key::Down, 2);
    EXPECT_EQ(e.st.line, 33);
    e.st.line = 399;
    e.keys({key::Down, key::Down, key::Down});
    EXPECT_EQ(e.st.line, 400);
    EXPECT_EQ(e.st.firstLine, 379);
}

// PgUp and PgDn move the window and the cursor by 22 lines; from firstLine 360 the window can move
// only 19 to reach 379, and the cursor moves the same 19 (365 to 384). Ctrl+Home and Ctrl+End go
// to the window's top and bottom rows.
TEST(EditorModel, PagesMoveWindowAndCursorTogether) {
    Edit e({"a"}, 5, 1);
    e.keys({key::PgDn});
    EXPECT_EQ(e.st.firstLine, 23);
    EXPECT_EQ(e.st.line, 27);
    e.keys({key::PgUp});
    EXPECT_EQ(e.st.firstLine, 1);
    EXPECT_EQ(e.st.line, 5);
    e.keys({key::PgUp});  // already at the top
    EXPECT_EQ(e.st.line, 5);
    // Near the end the window stops with line 400 on its bottom row.
    e.st.firstLine = 360;
    e.st.line = 365;
    e.keys({key::PgDn});
    EXPECT_EQ(e.st.firstLine, 379);
    EXPECT_EQ(e.st.line, 384);
    e.keys({key::CtrlHome});
    EXPECT_EQ(e.st.line, 379);
    e.keys({key::CtrlEnd});
    EXPECT_EQ(e.st.line, 400);
}

TEST(EditorModel, CtrlPgUpAndCtrlPgDnGoToTheFirstAndLastLineOfText) {
    std::vector<std::string> text = Numbered(50);
    Edit e(text, 3, 4);
    e.keys({key::CtrlPgDn});
    EXPECT_EQ(e.st.line, 50);
    EXPECT_EQ(e.st.column, 8);
    EXPECT_EQ(e.st.firstLine, 29);
    e.keys({key::CtrlPgUp});
    EXPECT_EQ(e.st.line, 1);
    EXPECT_EQ(e.st.column, 1);
    EXPECT_EQ(e.st.firstLine, 1);
    Edit none({}, 3, 4);
    none.keys({key::CtrlPgDn});
    EXPECT_EQ(none.st.line, 3);
    EXPECT_EQ(none.st.column, 4);
}

// The gap is 2 after a period, 1 after a comma, and 0 after a blank or on an empty line.
TEST(EditorModel, GapAfterTable) {
    EXPECT_EQ(GapAfter(""), 0);
    EXPECT_EQ(GapAfter("a."), 2);
    EXPECT_EQ(GapAfter("a "), 0);
    EXPECT_EQ(GapAfter("a,"), 1);
}

}  // namespace
}  // namespace kestro::editor
