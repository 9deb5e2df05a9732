#include "desk_calculator/calc_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless.h"
#include "console/keys.h"
#include "desk_calculator/calc_state.h"
#include "framework/screen.h"
#include "support/app.h"

namespace kestro {
namespace {

// The window both callers open: rows 3-20, columns 10-31. The tape's first
// line is row 5, the operator/operand line row 6, the result line row 7; the
// entry field is columns 15-27, a result columns 14-27, the sign column 13.
constexpr int T = 3;
constexpr int L = 10;
constexpr int kFirst = T + 2;
constexpr int kSecond = T + 3;
constexpr int kResult = T + 4;

// The calculator on a headless application of its own.
struct CalcApp : testsupport::HeadlessApp {
    // Runs the calculator on the keys scripted so far. True when it closed;
    // false when it was still waiting for a key as the script ran out (the
    // window is then left on the screen for the test to read).
    bool Run() {
        return run([](AppContext& c) { CalcPopup(c, T, L, 112); });
    }
    std::string Row(int r, int from, int to) const { return row(r, from, to); }
    std::string Field(int r) const { return con.rowText(r, L + 5, L + 17); }
    std::string Total(int r) const { return con.rowText(r, L + 4, L + 17); }
    std::string Sign(int r) const { return con.rowText(r, L + 3, L + 3); }
    std::string Dump() const { return dump(); }
};

// (::testing::Test has a Run of its own.)
struct Calc : ::testing::Test, CalcApp {
    using CalcApp::Run;
};

std::string AlignRight(const std::string& s, std::size_t width) {
    return std::string(width - s.size(), ' ') + s;
}
std::string AlignLeft(const std::string& s, std::size_t width) {
    return s + std::string(width - s.size(), ' ');
}

TEST_F(Calc, OpensItsWindowWithKeypadAndAnEmptyFirstEntry) {
    con.fillRect(1, 1, 25, 80, 7);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Row(T, L, L + 21), "╔═══╡  Kes Calc  ╞═══╗") << Dump();
    EXPECT_EQ(Row(T + 1, L, L + 21), "║                    ║");
    EXPECT_EQ(Row(T + 5, L + 2, L + 19), "             ╔═══╗");
    EXPECT_EQ(Row(T + 6, L + 2, L + 19), "             ║ C ║");
    EXPECT_EQ(Row(T + 7, L + 2, L + 19), "╔═══╦═══╦═══╗╠═══╣");
    EXPECT_EQ(Row(T + 8, L + 2, L + 19), "║ 7 ║ 8 ║ 9 ║║ / ║");
    EXPECT_EQ(Row(T + 10, L + 2, L + 19), "║ 4 ║ 5 ║ 6 ║║ * ║");
    EXPECT_EQ(Row(T + 12, L + 2, L + 19), "║ 1 ║ 2 ║ 3 ║║ - ║");
    EXPECT_EQ(Row(T + 14, L + 2, L + 19), "║ 0 ║   ║ . ║║ + ║");
    EXPECT_EQ(Row(T + 15, L + 2, L + 19), "╚═══╩═══╩═══╝╚═══╝");
    EXPECT_EQ(Row(T + 16, L, L + 21), "║                    ║");
    EXPECT_EQ(Row(T + 17, L, L + 21), "╚╡    ESC = Quit    ╞╝");
    // Window in 112, the empty field in yellow on black with the cursor on
    // its first column as an underline; nothing outside the window touched.
    EXPECT_EQ(con.cellAttr(T, L), 112);
    EXPECT_EQ(con.cellAttr(T + 16, L + 20), 112);
    for (int c = L + 5; c <= L + 17; ++c) EXPECT_EQ(con.cellAttr(kFirst, c), 14) << c;
    EXPECT_EQ(con.cellAttr(kFirst, L + 4), 112);
    EXPECT_EQ(con.cellAttr(kFirst, L + 18), 112);
    EXPECT_EQ(Field(kFirst), std::string(13, ' '));
    EXPECT_EQ(con.cursorRow(), kFirst);
    EXPECT_EQ(con.cursorColumn(), L + 5);
    EXPECT_TRUE(con.cursorVisible());
    EXPECT_EQ(con.cursorShape(), CursorShape::Underline);
    EXPECT_EQ(con.cellAttr(T - 1, L), 7);
    EXPECT_EQ(con.cellAttr(T, L + 22), 7);
    EXPECT_EQ(con.cellAttr(T + 18, L), 7);
}

TEST_F(Calc, TwelvePlusThirtyEqualsFortyTwoOnTheTape) {
    // After "12 +": the first line holds 12 after a blank sign, "+" is the
    // pending operator and the operand line waits empty.
    hb.type("12+");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Sign(kFirst), " ");
    EXPECT_EQ(Total(kFirst), AlignRight("12.0000", 14)) << Dump();
    EXPECT_EQ(Sign(kSecond), "+");
    EXPECT_EQ(Field(kSecond), std::string(13, ' '));
    EXPECT_EQ(con.cursorRow(), kSecond);
    EXPECT_EQ(con.cursorColumn(), L + 5);
    for (int c = L + 2; c <= L + 19; ++c) EXPECT_EQ(con.cellAttr(kFirst, c), 112) << c;
    for (int c = L + 5; c <= L + 17; ++c) EXPECT_EQ(con.cellAttr(kSecond, c), 14) << c;

    // "30 =": 30 echoed, "= 42" on the result line, "=" moves into the
    // operator column and the first line is pre-filled with 42.
    CalcApp c2;
    c2.type("12+30=");
    EXPECT_FALSE(c2.Run());
    EXPECT_EQ(c2.con.rowText(kSecond, L + 5, L + 17), AlignRight("30.0000", 13)) << c2.Dump();
    EXPECT_EQ(c2.con.rowText(kSecond, L + 3, L + 3), "=");
    EXPECT_EQ(c2.con.rowText(kResult, L + 3, L + 17), "=" + AlignRight("42.0000", 14));
    EXPECT_EQ(c2.con.rowText(kFirst, L + 5, L + 17), AlignLeft("42", 13));
    EXPECT_EQ(c2.con.cursorRow(), kFirst);
    for (int c = L + 3; c <= L + 19; ++c) EXPECT_EQ(c2.con.cellAttr(kSecond, c), 112) << c;
    for (int c = L + 2; c <= L + 19; ++c) EXPECT_EQ(c2.con.cellAttr(kResult, c), 112) << c;
    EXPECT_EQ(CalcMemory(c2.ctx).accumulator, 42);
    EXPECT_TRUE(c2.hb.sounds.empty());
}

struct OperatorCase {
    const char* keys;
    double accumulator;
    const char* result;  // the result line, columns L+4 .. L+17
};

TEST_F(Calc, FourOperatorsAndTheirResults) {
    const OperatorCase cases[] = {
        {"6+3=", 9, "9.0000"},        {"6-3=", 3, "3.0000"},
        {"3-5=", -2, "-2.0000"},      {"6*3=", 18, "18.0000"},
        {"7/2=", 3.5, "3.5000"},      {"1/3=", 1.0 / 3, "0.3333"},
        {"2.5*2.5=", 6.25, "6.2500"}, {"1234567.5+1\r", 1234568.5, "1234568.5000"},
    };
    for (const auto& c : cases) {
        CalcApp k;
        k.type(c.keys);
        EXPECT_FALSE(k.Run()) << c.keys;
        EXPECT_DOUBLE_EQ(CalcMemory(k.ctx).accumulator, c.accumulator) << c.keys;
        EXPECT_EQ(k.con.rowText(kResult, L + 3, L + 17), "=" + AlignRight(c.result, 14))
            << c.keys << "\n"
            << k.Dump();
    }
}

TEST_F(Calc, ChainsOperationsThroughTheCarriedTotal) {
    // 2 + 3, then the carried 5 accepted with "+": the first line shows the
    // 5 and "+" is pending again for the operand line.
    hb.type("2+3+").type("+");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Total(kFirst), AlignRight("5.0000", 14)) << Dump();
    EXPECT_EQ(Sign(kSecond), "+");
    EXPECT_EQ(Field(kSecond), std::string(13, ' '));
    EXPECT_EQ(con.cursorRow(), kSecond);

    // ... 4 =: 9, and the first line is pre-filled with it.
    CalcApp k;
    k.type("2+3++4=");
    EXPECT_FALSE(k.Run());
    EXPECT_EQ(CalcMemory(k.ctx).accumulator, 9);
    EXPECT_EQ(k.con.rowText(kSecond, L + 5, L + 17), AlignRight("4.0000", 13));
    EXPECT_EQ(k.con.rowText(kResult, L + 4, L + 17), AlignRight("9.0000", 14));
    EXPECT_EQ(k.con.rowText(kFirst, L + 5, L + 17), AlignLeft("9", 13));

    // The carried total can be edited before the next operator: C, 100 / 4.
    hb.type("C100/4\r");
    Run();
    EXPECT_EQ(CalcMemory(ctx).accumulator, 25);
}

TEST_F(Calc, EnterOnTheFirstLineActsAsEquals) {
    hb.type("12\r99\r");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Field(kSecond), AlignRight("99.0000", 13)) << Dump();
    EXPECT_EQ(Sign(kSecond), "=");
    EXPECT_EQ(Row(kResult, L + 3, L + 17), "=" + AlignRight("12.0000", 14));
    EXPECT_EQ(Row(T + 17, L, L + 21), "╚╡(A)nother / (Q)uit╞╝");
    EXPECT_FALSE(con.cursorVisible());
    EXPECT_EQ(CalcMemory(ctx).accumulator, 12);
}

TEST_F(Calc, EnterOnTheOperandLineEndsWithTheQuestion) {
    hb.type("8*5\r");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Total(kResult), AlignRight("40.0000", 14));
    EXPECT_EQ(Sign(kSecond), "*");  // Enter does not advance: the operator stays
    EXPECT_EQ(Row(T + 17, L + 1, L + 20), "╡(A)nother / (Q)uit╞");
}

TEST_F(Calc, PicturesFollowTheDecimalPositionOfTheLatestEntry) {
    // The point at position 8 of the first entry: two decimals for its echo
    // and total; the operand 1 and the result go back to four decimals.
    hb.type("1234567.5+");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Total(kFirst), AlignRight("1234567.50", 14)) << Dump();
    CalcApp k;
    k.type("1234567.5+1\r");
    EXPECT_FALSE(k.Run());
    EXPECT_EQ(k.con.rowText(kSecond, L + 5, L + 17), AlignRight("1.0000", 13));
    EXPECT_EQ(k.con.rowText(kResult, L + 4, L + 17), AlignRight("1234568.5000", 14));

    struct Echo {
        const char* entry;
        const char* echo;   // columns L+5 .. L+17
        const char* total;  // columns L+4 .. L+17
    };
    const Echo echoes[] = {
        {"0.5", "0.5000", "0.5000"},
        {".25", "0.2500", "0.2500"},
        {"123456.75", "123456.7500", "123456.7500"},  // point at 7
        {"1234567.25", "1234567.25", "1234567.25"},   // point at 8
        {"12345678.125", "12345678.13", "12345678.13"},
        {"7", "7.0000", "7.0000"},
    };
    for (const auto& e : echoes) {
        CalcApp k3;
        k3.type("1*").type(e.entry).type("=");
        EXPECT_FALSE(k3.Run());
        EXPECT_EQ(k3.con.rowText(kSecond, L + 5, L + 17), AlignRight(e.echo, 13)) << e.entry;
        EXPECT_EQ(k3.con.rowText(kResult, L + 4, L + 17), AlignRight(e.total, 14)) << e.entry;
    }
}

TEST_F(Calc, DivisionByZeroShowsInfinityAndGoesOnFromZero) {
    hb.type("5/0\r");
    EXPECT_FALSE(Run());
    EXPECT_EQ(con.rowText(kResult, L + 3, L + 17), "=" + std::string(13, ' ') + "\xEC") << Dump();
    EXPECT_EQ(Row(kResult, L + 17, L + 17), "∞");
    EXPECT_EQ(CalcMemory(ctx).accumulator, 0);
    EXPECT_TRUE(CalcMemory(ctx).divideByZero);
    // (A)nother: the display is cleared and the first line starts empty.
    hb.type("A");
    EXPECT_FALSE(Run());
    for (int r = T + 1; r <= T + 4; ++r) {
        if (r == kFirst) continue;
        EXPECT_EQ(Row(r, L + 1, L + 20), std::string(20, ' ')) << r;
    }
    // The total is 0, so nothing is carried over; the flag is cleared before
    // the entry.
    EXPECT_EQ(Field(kFirst), std::string(13, ' '));
    EXPECT_FALSE(CalcMemory(ctx).divideByZero);
}

TEST_F(Calc, AnotherClearsTheDisplayAndCarriesTheTotal) {
    hb.type("8*5\r").keys({key::Esc, key::Enter, 'x'}).type("a");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Row(T + 17, L, L + 21), "╚╡    ESC = Quit    ╞╝") << Dump();
    for (int r = T + 1; r <= T + 4; ++r) {
        if (r == kFirst) continue;
        EXPECT_EQ(Row(r, L + 1, L + 20), std::string(20, ' ')) << r;
        EXPECT_EQ(con.cellAttr(r, L + 1), 112);
    }
    EXPECT_EQ(Field(kFirst), AlignLeft("40", 13));
    EXPECT_EQ(Row(kFirst, L + 1, L + 4), "    ");
    EXPECT_EQ(con.cursorRow(), kFirst);
    EXPECT_TRUE(con.cursorVisible());
    // The next calculation starts from the carried 40.
    hb.type("-15=");
    Run();
    EXPECT_EQ(CalcMemory(ctx).accumulator, 25);
}

TEST_F(Calc, QuestionIgnoresEscAndEnterAndClosesOnQ) {
    hb.type("12\r3\r").keys({key::Esc, key::Enter, key::F10, 'x'});
    EXPECT_FALSE(Run());  // still asking
    EXPECT_EQ(Row(T + 17, L + 1, L + 20), "╡(A)nother / (Q)uit╞");

    CalcApp k;
    k.type("12\r3\r").keys({key::Esc, key::Enter, key::F10, 'x', 'q'});
    EXPECT_TRUE(k.Run());  // returns: q closed it, after the others were read
    EXPECT_EQ(k.hb.pending(), 0u);
}

TEST_F(Calc, ResultOverTheLimitShowsPercentsWithSoundNine) {
    struct Case {
        const char* keys;
        bool over;
    };
    // 12194824 x 8192 is 99,899,998,208 exactly: the limit itself is shown.
    const Case cases[] = {
        {"12194824*8192=", false},
        {"12194824*8193=", true},
        {"99999*9999999=", true},
        {"9999999999*10=", true},
    };
    for (const auto& c : cases) {
        CalcApp k;
        k.type(c.keys);
        EXPECT_FALSE(k.Run());
        const std::string result = k.con.rowText(kResult, L + 4, L + 17);
        if (c.over) {
            EXPECT_EQ(result, std::string(14, '%')) << c.keys;
            ASSERT_EQ(k.hb.sounds.size(), 1u) << c.keys;
            EXPECT_EQ(k.hb.sounds[0].size(), EffectTones(9).size());
            for (std::size_t i = 0; i < k.hb.sounds[0].size(); ++i) {
                EXPECT_EQ(k.hb.sounds[0][i].frequency, EffectTones(9)[i].frequency);
                EXPECT_EQ(k.hb.sounds[0][i].ticks, 1);
            }
            EXPECT_GT(CalcMemory(k.ctx).accumulator, 99899998208.0);  // kept, not cleared
        } else {
            EXPECT_NE(result.find("99899998208"), std::string::npos) << result;
            EXPECT_TRUE(k.hb.sounds.empty()) << c.keys;
        }
    }
}

TEST_F(Calc, OversizedCarriedTotalIsRefusedUntilEdited) {
    hb.type("99999*9999999=");
    hb.type("+");  // the carried 999989900001 is over 1E10
    EXPECT_FALSE(Run());
    EXPECT_EQ(Field(kFirst), AlignLeft("999989900001", 13)) << Dump();
    EXPECT_EQ(con.cursorRow(), kFirst);
    ASSERT_EQ(hb.sounds.size(), 2u);
    EXPECT_EQ(hb.sounds[1].front().frequency, 300);  // effect 7 after effect 9
    // Reopened with the same total carried: C clears it and the work goes on.
    hb.type("C5+2=");
    EXPECT_FALSE(Run());
    EXPECT_EQ(CalcMemory(ctx).accumulator, 7);
}

TEST_F(Calc, EntryOverTenBillionIsRefusedWithSoundSeven) {
    struct Case {
        const char* typed;
        int endKey;
        bool accepted;
    };
    const Case cases[] = {
        {"10000000000", '+', true},  // exactly 1E10
        {"10000000001", '+', false},      {"12345678901", '+', false},
        {"12345678901", '=', false},      {"12345678901", key::Enter, false},
        {"12345678901", key::Esc, false},  // not even Esc gets out
        {"9999999999.9", '*', true},
    };
    for (const auto& c : cases) {
        CalcApp k;
        k.type(c.typed).keys({c.endKey});
        EXPECT_FALSE(k.Run());
        if (c.accepted) {
            EXPECT_TRUE(k.hb.sounds.empty()) << c.typed;
            EXPECT_EQ(k.con.cursorRow(), kSecond) << c.typed;
        } else {
            ASSERT_EQ(k.hb.sounds.size(), 1u) << c.typed;
            const auto tones = k.hb.sounds[0];
            ASSERT_EQ(tones.size(), 10u);
            for (int i = 0; i < 10; ++i) {
                EXPECT_EQ(tones[i].frequency, 300 + 50 * i);
                EXPECT_EQ(tones[i].ticks, 1);
            }
            // The field stays open with what was typed.
            EXPECT_EQ(k.con.cursorRow(), kFirst) << c.typed;
            EXPECT_EQ(k.con.rowText(kFirst, L + 5, L + 17), AlignLeft(c.typed, 13)) << c.typed;
            EXPECT_TRUE(k.con.cursorVisible());
        }
    }
    // After a refusal the field can be cleared and the calculation goes on.
    hb.type("12345678901").keys({key::Esc}).type("c").keys({key::Esc});
    EXPECT_TRUE(Run());
    EXPECT_EQ(hb.sounds.size(), 1u);
}

struct EditCase {
    std::vector<int> keys;
    const char* field;  // the 13 field characters afterwards
    int cursor;         // cursor column, 0-based in the field
    CursorShape shape;
};

using testsupport::Typed;

TEST_F(Calc, EditingKeysOfTheEntryField) {
    using namespace key;
    const auto U = CursorShape::Underline;
    const auto B = CursorShape::Block;
    const EditCase cases[] = {
        {Typed("123"), "123", 3, U},
        {Typed("123", {Home, '9'}), "923", 1, U},            // overwrite
        {Typed("123", {Home, Ins, '9'}), "9123", 1, B},      // insert pushes right
        {Typed("123", {Home, Ins, Ins, '9'}), "923", 1, U},  // Ins toggles back
        {Typed("123", {Left, Ins, '.', '5'}), "12.53", 4, B},
        {Typed("123", {Backspace}), "12", 2, U},
        {Typed("123", {Left, Backspace}), "1 3", 1, U},  // text right stays
        {Typed("1", {Home, Backspace}), "1", 0, U},      // nothing at column 1
        {Typed("123", {Home, Del}), "23", 0, U},
        {Typed("123", {Left, Left, Del}), "13", 1, U},
        {Typed("123", {End, Del}), "123", 3, U},
        {Typed("12345", {Home, End, '6'}), "123456", 6, U},
        {Typed("1", {Right, Right, '2', End}), "1  2", 4, U},
        {Typed("", {End}), "", 0, U},                      // End on a blank field
        {Typed("5", {Home, Left, Left, '7'}), "7", 1, U},  // clamped at the start
        {Typed("123", {'C'}), "", 0, U},
        {Typed("123", {Ins, 'c'}), "", 0, U},  // c clears, back to overwrite
        {Typed("1", {'X', F1, F10, Up, Down, PgUp, Tab, '2'}), "12", 2, U},
        // The last column: typing stays there and overwrites it.
        {Typed("12345678901234"), "1234567890124", 12, U},
        // Insert at the first column drops the last character.
        {Typed("1234567890123", {Home, Ins, '9'}), "9123456789012", 1, B},
        {Typed("1234567890123", {Ins, '9'}), "1234567890129", 12, B},
        // Backspace at the last column: blanks that cell; when already blank,
        // steps left first.
        {Typed("1234567890123", {Backspace}), "123456789012", 12, U},
        {Typed("1234567890123", {Backspace, Backspace}), "12345678901", 11, U},
        {Typed("1234567890123", {Home, Del}), "234567890123", 0, U},
    };
    for (const auto& c : cases) {
        CalcApp k;
        for (int code : c.keys) k.keys({code});
        EXPECT_FALSE(k.Run());
        std::string keys;
        for (int code : c.keys) keys += std::to_string(code) + " ";
        EXPECT_EQ(k.con.rowText(kFirst, L + 5, L + 17), AlignLeft(c.field, 13)) << keys;
        EXPECT_EQ(k.con.cursorRow(), kFirst) << keys;
        EXPECT_EQ(k.con.cursorColumn(), L + 5 + c.cursor) << keys;
        EXPECT_EQ(k.con.cursorShape(), c.shape) << keys;
        for (int col = L + 5; col <= L + 17; ++col) EXPECT_EQ(k.con.cellAttr(kFirst, col), 14);
    }
}

TEST_F(Calc, EditedFieldIsWhatCounts) {
    // 1 2 3, back over the 3, 9: 129; insert a 0 before it: 1209.
    hb.keys({'1', '2', '3', key::Backspace, '9', key::Left, key::Ins, '0', '+'});
    hb.type("1\r");
    EXPECT_FALSE(Run());
    EXPECT_EQ(CalcMemory(ctx).accumulator, 1210);
}

TEST_F(Calc, InsertChangesTheCursorShapeAtOnce) {
    hb.keys({key::Ins});
    EXPECT_FALSE(Run());
    EXPECT_EQ(con.cursorShape(), CursorShape::Block);
    EXPECT_TRUE(con.cursorVisible());
}

struct Closing {
    const char* name;
    std::vector<int> keys;
};

TEST_F(Calc, ClosingRestoresScreenAndCursorExactly) {
    const Closing closings[] = {
        {"Esc on the first line", Typed("12", {key::Esc})},
        {"Esc on the operand line", Typed("12*4", {key::Esc})},
        {"Esc with a carried total", Typed("12*4=", {key::Esc})},
        {"Q at the question", Typed("7-2\r", {'Q'})},
        {"q after another", Typed("7-2\ra3\r1\r", {'q'})},
        {"Esc in insert mode", Typed("1", {key::Ins, key::Esc})},
    };
    struct CursorState {
        int row, col;
        bool visible;
        CursorShape shape;
    };
    const CursorState states[] = {
        {12, 40, true, CursorShape::Underline},
        {25, 80, true, CursorShape::Block},
        {2, 3, false, CursorShape::Block},
        {1, 1, false, CursorShape::Underline},
    };
    for (const auto& closing : closings) {
        for (const auto& state : states) {
            CalcApp k;
            // A screen where every cell differs from its neighbours.
            for (int r = 1; r <= kRows; ++r) {
                for (int c = 1; c <= kCols; ++c) {
                    k.con.printAt(std::string(1, static_cast<char>(33 + (r * 7 + c) % 200)), r, c,
                                  (r * 13 + c * 3) % 256);
                }
            }
            k.con.locate(state.row, state.col);
            k.con.showCursor(state.shape);
            if (!state.visible) k.con.hideCursor();
            const SavedRect before = k.con.saveRect(1, 1, kRows, kCols);
            for (int code : closing.keys) k.keys({code});
            EXPECT_TRUE(k.Run());
            EXPECT_EQ(k.hb.pending(), 0u) << closing.name;
            EXPECT_EQ(k.con.saveRect(1, 1, kRows, kCols).cells, before.cells) << closing.name;
            EXPECT_EQ(k.con.cursorRow(), state.row) << closing.name;
            EXPECT_EQ(k.con.cursorColumn(), state.col) << closing.name;
            EXPECT_EQ(k.con.cursorVisible(), state.visible) << closing.name;
            EXPECT_EQ(k.con.cursorShape(), state.shape) << closing.name;
        }
    }
}

TEST_F(Calc, AccumulatorSurvivesClosingAndTheMainLoopReset) {
    hb.type("12+30=").keys({key::Esc});
    EXPECT_TRUE(Run());
    EXPECT_EQ(CalcMemory(ctx).accumulator, 42);
    ResetCalculatorInputs(ctx);
    EXPECT_EQ(CalcMemory(ctx).accumulator, 42);

    // Reopened: an empty display, the first entry pre-filled with 42.
    con.fillRect(1, 1, 25, 80, 7);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Field(kFirst), AlignLeft("42", 13)) << Dump();
    EXPECT_EQ(Row(kSecond, L + 1, L + 20), std::string(20, ' '));
    EXPECT_EQ(Row(kResult, L + 1, L + 20), std::string(20, ' '));
    EXPECT_EQ(Row(T + 1, L + 1, L + 20), std::string(20, ' '));
    EXPECT_EQ(Row(T + 17, L + 1, L + 20), "╡    ESC = Quit    ╞");

    // Going on from it; a negative total comes back pre-filled with its sign.
    hb.type("-50=").keys({key::Esc});
    EXPECT_TRUE(Run());
    EXPECT_EQ(CalcMemory(ctx).accumulator, -8);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Field(kFirst), AlignLeft("-8", 13));
    hb.type("*2=").keys({key::Esc});
    EXPECT_TRUE(Run());
    EXPECT_EQ(CalcMemory(ctx).accumulator, -16);
}

TEST_F(Calc, CarriedTotalIsItsPlainTextCutToThirteen) {
    struct Case {
        double accumulator;
        const char* prefill;
    };
    const Case cases[] = {
        {1.0 / 3, ".333333333333"},        {0.5, ".5"}, {-0.25, "-.25"}, {1234567.5, "1234567.5"},
        {2.0 / 3 * 1000, "666.666666667"},  // rounded to the digits that fit
        {99899998208.0, "99899998208"},
    };
    for (const auto& c : cases) {
        CalcApp k;
        CalcMemory(k.ctx).accumulator = c.accumulator;
        EXPECT_FALSE(k.Run());
        EXPECT_EQ(k.con.rowText(kFirst, L + 5, L + 17), AlignLeft(c.prefill, 13)) << c.accumulator;
        EXPECT_EQ(CalcMemory(k.ctx).entryText, c.prefill);
    }
}

TEST_F(Calc, PrefillIsKeptOnlyOnTheFirstLine) {
    // With a total of 0 the last pre-fill text stays; the operand line
    // always starts empty.
    CalcMemory(ctx).entryText = "77";
    hb.type("+");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Total(kFirst), AlignRight("77.0000", 14));
    EXPECT_EQ(Field(kSecond), std::string(13, ' '));
    EXPECT_EQ(CalcMemory(ctx).entryText, "");
}

TEST(CalcEntryFieldTest, EndingKeysGiveTheirOperatorCodes) {
    const std::pair<int, int> cases[] = {
        {'+', 1}, {'-', 2}, {'*', 3}, {'/', 4}, {'=', 5}, {key::Enter, 13}, {key::Esc, 27},
    };
    for (const auto& [k, code] : cases) {
        testsupport::HeadlessApp app;
        app.type("4.5").keys({k});
        std::string text = "", buffer;
        int keyOut = 0;
        CalcEntryField(app.con, text, 5, 15, buffer, keyOut, 14, 5);
        EXPECT_EQ(keyOut, code);
        EXPECT_EQ(buffer, "4.5          ");
        EXPECT_EQ(app.hb.pending(), 0u);
    }
}

TEST(CalcEntryFieldTest, PrefillOnlyOnTheFirstRow) {
    for (int row : {5, 6, 7}) {
        testsupport::HeadlessApp app;
        app.keys({key::Enter});
        std::string text = "31.5", buffer;
        int keyOut = 0;
        CalcEntryField(app.con, text, row, 40, buffer, keyOut, 30, 5);
        EXPECT_EQ(buffer, row == 5 ? "31.5         " : std::string(13, ' ')) << row;
        EXPECT_EQ(text, row == 5 ? "31.5" : "") << row;
        EXPECT_EQ(app.attr(row, 40), 30);
        EXPECT_EQ(app.attr(row, 52), 30);
        EXPECT_EQ(app.attr(row, 53), 7);
    }
}

TEST(CalcValueTest, LeadingNumberWithBlanksIgnored) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},
        {"             ", 0},
        {"12           ", 12},
        {" 12 .5       ", 12.5},
        {".5", 0.5},
        {"-2", -2},
        {"-.25", -0.25},
        {"1.2.3", 1.2},
        {"12345678901  ", 12345678901.0},
        {"1E+10", 1e10},
        {"1.5D+17", 1.5e17},
        {"2E", 2},
        {".", 0},
        {"3..", 3},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(CalcValue(text), value) << text;
}

}  // namespace
}  // namespace kestro
