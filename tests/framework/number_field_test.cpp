/*
 * Tests the numeric entry layer. FieldText and FieldTextValue format a value into the field and
 * read it back. NumberField edits that field: empty or below one it opens in entry mode, where
 * digits push in from the right, and with a preset value in edit mode, where keys overwrite.
 * AskNumber puts the field after a prompt, echoes the accepted answer and refuses zero or negative
 * answers unless the field is optional. AskStandard asks fixed questions with their own prompts
 * and field shapes. Each test sets ctx.entry.width and decimals and queues keys first; a field
 * stopped while it waits throws ScriptExhausted, leaving the screen as the user would see it.
 */
#include "framework/number_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/headless.h"
#include "framework/status.h"
#include "support/app.h"

namespace kestro {
namespace {

using testsupport::HeadlessApp;

// The field of these tests stands at row 10, column 20 unless a prompt puts it
// elsewhere.
constexpr int kRow = 10;
constexpr int kCol = 20;

// run and runUntilWaiting draw the field at the cursor, so both place it at kRow, kCol before
// calling NumberField.
struct NumberFieldTest : testsupport::AppTest {
    // Runs the field over the keys until it finishes; returns the value.
    double run(int width, int decimals, double value, const std::vector<int>& codes) {
        ctx.entry.width = width;
        ctx.entry.decimals = decimals;
        keys(codes);
        con.locate(kRow, kCol);
        // The value is passed by reference and holds what was typed when the field returns.
        NumberField(ctx, value);
        return value;
    }

    // Runs the field over the keys and stops it while it waits for the next
    // one, so that the screen shows the field as the user sees it.
    void runUntilWaiting(int width, int decimals, double value, const std::vector<int>& codes) {
        ctx.entry.width = width;
        ctx.entry.decimals = decimals;
        keys(codes);
        con.locate(kRow, kCol);
        // The headless script throws ScriptExhausted once the field asks for a key beyond the
        // queue, which stops the field in the middle of waiting.
        EXPECT_THROW(NumberField(ctx, value), ScriptExhausted);
    }
};

// ---------------------------------------------------------------- drawing ---

TEST_F(NumberFieldTest, FieldTextCutsTheIntegerAndRoundsTheDecimals) {
    // Each case gives the number of integer positions, then the decimal places. A zero integer
    // part shows as blanks before the point (0.125 shows " .13"). 12.999 shows "12.00": the
    // integer part is cut to 12 and the rounded decimals carry nothing into it. With no decimals
    // there is no point, and zero is all blanks.
    struct Case {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {0, 2, 3, "  .000"},          {9.5, 2, 3, " 9.500"},
        {12.999, 2, 2, "12.00"},      {1250, 8, 2, "    1250.00"},
        {-1250, 8, 2, "   -1250.00"}, {-0.5, 2, 3, " -.500"},
        {365, 3, 0, "365"},           {0, 3, 0, "   "},
        {0.125, 1, 2, " .13"},        {7, 1, 0, "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldText(c.value, c.width, c.decimals), c.text) << c.value;
    }
}

TEST_F(NumberFieldTest, FieldTextValueIgnoresBlanksAndReadsTheSign) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {" 9.500", 9.5}, {"12.000", 12}, {"  .000", 0},   {"-5.000", -5},        {" -.500", -0.5},
        {"- 5", -5},     {"   ", 0},     {" 1.25", 1.25}, {"    3250.00", 3250}, {"-", 0},
    };
    // Blanks are skipped wherever they stand, a '-' before the digits makes the value negative ("-
    // 5" is -5), and a text with no digits reads as 0.
    for (const Case& c : cases) EXPECT_EQ(FieldTextValue(c.text), c.value) << c.text;
}

TEST_F(NumberFieldTest, OpensInReverseVideoWithTheCalculatorHint) {
    // Width 2 with 3 decimals is six cells. No keys are queued, so the field stops at its first
    // wait.
    runUntilWaiting(2, 3, 0, {});
    EXPECT_EQ(row(kRow, kCol, kCol + 5), "  .000");
    EXPECT_TRUE(attrsAre(kRow, kCol, kCol + 5, 112));
    EXPECT_EQ(con.cellAttr(kRow, kCol + 6), 7);  // nothing past the field
    EXPECT_EQ(row(25, 52, 67), "F10 = Calculator");
    EXPECT_TRUE(attrsAre(25, 52, 67, 15));
    EXPECT_TRUE(con.cursorVisible());
    EXPECT_EQ(con.cursorRow(), kRow);
    // In entry mode the cursor opens on the last integer position, where digits are pushed in.
    EXPECT_EQ(con.cursorColumn(), kCol + 1);  // entry mode: the last integer position
    EXPECT_EQ(con.currentAttribute(), 112);
}

TEST_F(NumberFieldTest, OptionalFieldShowsTheWord) {
    ctx.entry.optional = 1;
    // Width 6 with 3 decimals is ten cells, so the first column past the field is kCol + 10 and
    // the word starts at kCol + 12.
    runUntilWaiting(6, 3, 0, {});
    // The field is 10 cells wide; the word starts two columns after the
    // first column past it.
    EXPECT_EQ(row(kRow, kCol + 12, kCol + 19), "Optional");
    EXPECT_TRUE(attrsAre(kRow, kCol + 12, kCol + 19, 15));
    EXPECT_EQ(row(kRow, kCol + 10, kCol + 11), "  ");
}

// Each case types keys into a fresh field and looks at it while it waits.
TEST_F(NumberFieldTest, TypingShowsInTheFieldAndMovesTheCursor) {
    // In the cases, typing 1 and then 2 in a two-position field pushes the 1 left and fills the
    // integer part, so the cursor jumps past the point to index 4. In edit mode a blank is taken
    // only over a digit with a blank to its left: over 1250 it wipes the 1, and then the 2.
    struct Case {
        const char* name;
        int width, decimals;
        double value;
        std::vector<int> keys;
        const char* shown;
        int cursorIndex;  // 1-based within the field
    } cases[] = {
        // interest rate field: digits push in from the right
        {"rate 9", 2, 3, 0, {'9'}, " 9.000", 2},
        {"rate 9 .", 2, 3, 0, {'9', '.'}, " 9.000", 4},
        {"rate 9 . 5", 2, 3, 0, {'9', '.', '5'}, " 9.500", 5},
        {"rate 1 2 fills the integer part", 2, 3, 0, {'1', '2'}, "12.000", 4},
        {"rate . first", 2, 3, 0, {'.', '7'}, "  .700", 5},
        // the minus sign
        {"minus first in entry mode", 2, 3, 0, {'-'}, " -.000", 2},
        {"minus is pushed left", 2, 3, 0, {'-', '5'}, "-5.000", 4},
        {"minus after a digit refused", 3, 0, 0, {'1', '-'}, "  1", 3},
        {"second minus refused", 3, 0, 0, {'-', '-'}, "  -", 3},
        {"minus at position 1", 2, 3, 0, {'9', key::Left, '-'}, "-9.000", 2},
        {"minus after a blank in edit mode", 3, 0, 0, {'9', key::Left, '-'}, " -9", 3},
        {"minus after a digit in edit mode", 8, 2, 1250, {'3', '-'}, "    3250.00", 6},
        // edit mode overwrites
        {"preset opens on the first digit", 8, 2, 1250, {}, "    1250.00", 5},
        {"3 over the 1", 8, 2, 1250, {'3'}, "    3250.00", 6},
        {"negative preset", 8, 2, -1250, {}, "   -1250.00", 5},
        {"point in edit mode ignored", 8, 2, 1250, {'.'}, "    1250.00", 5},
        // blanks
        {"blank after a blank", 8, 2, 1250, {' '}, "     250.00", 6},
        {"two blanks", 8, 2, 1250, {' ', ' '}, "      50.00", 7},
        {"blank after a digit ignored", 8, 2, 1250, {key::Right, ' '}, "    1250.00", 6},
        {"blank ends entry mode", 2, 3, 0, {'4', ' ', '5'}, "  .500", 5},
        // moving
        {"left on a blank does nothing", 2, 3, 0, {key::Left}, "  .000", 2},
        {"left stops on the blank", 2, 3, 0, {'9', key::Left, key::Left}, " 9.000", 1},
        {"left skips the point", 2, 3, 0, {'9', '.', key::Backspace}, " 9.000", 2},
        {"right skips the point", 2, 3, 12, {key::Right, key::Right}, "12.000", 4},
        // ignored keys
        {"point in an integer field", 3, 0, 0, {'5', '.', '6'}, " 56", 3},
        {"other keys ignored", 2, 3, 0, {'a', key::F1, key::Up, key::Home, '9'}, " 9.000", 2},
        {"below one opens in entry mode", 2, 3, -0.5, {}, " -.500", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app for each case, so no screen, key queue or entry setting carries over.
        HeadlessApp f;
        f.ctx.entry.width = c.width;
        f.ctx.entry.decimals = c.decimals;
        f.keys(c.keys);
        f.con.locate(kRow, kCol);
        double value = c.value;
        EXPECT_THROW(NumberField(f.ctx, value), ScriptExhausted);
        const int length = static_cast<int>(std::strlen(c.shown));
        EXPECT_EQ(f.row(kRow, kCol, kCol + length - 1), c.shown);
        // Every cell of the field keeps the editing attribute 112 while it waits.
        for (int col = kCol; col < kCol + length; ++col) EXPECT_EQ(f.con.cellAttr(kRow, col), 112);
        EXPECT_EQ(f.con.cursorColumn(), kCol + c.cursorIndex - 1);
    }
}

// ------------------------------------------------------------- finishing ---

TEST_F(NumberFieldTest, FinishingGivesTheValueTyped) {
    // ctx.entry.result is set to 7 first, so each case proves that the field wrote its own code: 0
    // for Enter, Tab or a field that finishes by itself, and 2 for Esc.
    struct Case {
        const char* name;
        int width, decimals;
        double value;
        std::vector<int> keys;
        double expected;
        int result;
    } cases[] = {
        {"9 . 5 Enter", 2, 3, 0, {'9', '.', '5', key::Enter}, 9.5, 0},
        {"three decimals finish by themselves", 2, 3, 0, {'9', '.', '1', '2', '5'}, 9.125, 0},
        {"1 2 Enter", 2, 3, 0, {'1', '2', key::Enter}, 12, 0},
        {"integer field full after 3 digits", 3, 0, 0, {'3', '6', '5'}, 365, 0},
        {"1 2 Enter in width 3", 3, 0, 0, {'1', '2', key::Enter}, 12, 0},
        {"edit mode 3 over 1250", 8, 2, 1250, {'3', key::Enter}, 3250, 0},
        {"Tab accepts", 8, 2, 1250, {key::Tab}, 1250, 0},
        {"minus then digits", 3, 0, 0, {'-', '1', '2'}, -12, 0},
        {"negative with decimals", 2, 3, 0, {'-', '.', '2', '5', key::Enter}, -0.25, 0},
        {"right past the end", 2, 0, 12, {key::Right, key::Right}, 12, 0},
        {"Alt+C clears", 8, 2, 1250, {key::AltC, '7', key::Enter}, 7, 0},
        {"Alt+C back to entry mode", 2, 3, 9.5, {key::AltC, '4', '2', key::Enter}, 42, 0},
        {"F1 does nothing", 2, 3, 0, {'9', key::F1, key::Enter}, 9, 0},
        {"Esc", 2, 3, 0, {'9', key::Esc}, 9, 2},
        {"Enter alone keeps the value", 2, 0, 12, {key::Enter}, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp f;
        f.ctx.entry.width = c.width;
        f.ctx.entry.decimals = c.decimals;
        f.ctx.entry.result = 7;
        f.keys(c.keys);
        f.con.locate(kRow, kCol);
        double value = c.value;
        NumberField(f.ctx, value);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(f.ctx.entry.result, c.result);
        EXPECT_EQ(f.hb.pending(), 0u);  // every key was read, none after the end
        // After finishing, the cursor is hidden, the attribute goes back to 7 and the F10 hint on
        // row 25 is blanked.
        EXPECT_FALSE(f.con.cursorVisible());
        EXPECT_EQ(f.con.currentAttribute(), 7);
        EXPECT_EQ(f.row(25, 51, 68), std::string(18, ' '));
        EXPECT_EQ(f.con.cellAttr(25, 60), 7);
    }
}

TEST_F(NumberFieldTest, AltCRedrawsTheFieldBlank) {
    runUntilWaiting(8, 2, 1250, {key::Right, key::AltC});
    // Alt+C clears the eleven cells to blanks and ".00" and goes back to entry mode, so the cursor
    // sits on the eighth cell, the last integer position.
    EXPECT_EQ(row(kRow, kCol, kCol + 10), "        .00");
    EXPECT_TRUE(attrsAre(kRow, kCol, kCol + 10, 112));
    EXPECT_EQ(con.cursorColumn(), kCol + 7);  // entry mode, last integer position
}

TEST_F(NumberFieldTest, F10OpensTheCalculatorAndTheFieldCarriesOn) {
    struct Call {
        int top, left, attr;
    };
    std::vector<Call> calls;
    // The hook gets the context, a top row of 3, a left column of 10 and the field attribute 112.
    ctx.calcPopup = [&calls](AppContext& c, int top, int left, int attr) {
        calls.push_back({top, left, attr});
        // A pop-up moves the cursor and changes the colours while it is open.
        c.console.locate(5, 12);
        c.console.setColour(15, 1);
        c.console.hideCursor();
    };
    runUntilWaiting(2, 3, 0, {'9', key::F10});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].top, 3);
    EXPECT_EQ(calls[0].left, 10);
    EXPECT_EQ(calls[0].attr, 112);
    // Whatever the pop-up did, the field puts back its cursor position, its visibility and
    // attribute 112.
    EXPECT_EQ(con.cursorRow(), kRow);
    EXPECT_EQ(con.cursorColumn(), kCol + 1);
    EXPECT_TRUE(con.cursorVisible());
    EXPECT_EQ(con.currentAttribute(), 112);

    // The same keys and more: the field goes on exactly where it was.
    calls.clear();
    // The field is run again from the start with more keys queued, and the keys after F10 carry on
    // editing where the 9 left off.
    EXPECT_EQ(run(2, 3, 0, {'9', key::F10, '.', '5', key::Enter}), 9.5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(NumberFieldTest, F10WithoutACalculatorIsHarmless) {
    // With calcPopup left unset, F10 is passed over and the field goes on.
    EXPECT_EQ(run(2, 3, 0, {'9', key::F10, key::Enter}), 9);
}

TEST_F(NumberFieldTest, WaitingRefreshesTheLockIndicators) {
    ctx.entry.width = 2;
    ctx.entry.decimals = 3;
    // Caps Lock and Num Lock are on, and the pause makes the field wait long enough for an idle
    // pass to draw them.
    hb.shift({.caps = true, .num = true});
    hb.pause(100);
    con.locate(kRow, kCol);
    double value = 0;
    EXPECT_THROW(NumberField(ctx, value), ScriptExhausted);
    EXPECT_EQ(row(25, 69, 73), " CAP ");
    EXPECT_EQ(row(25, 75, 79), " NUM ");
    // The indicators are drawn in 112 at columns 69 to 73 and 75 to 79 of the status row.
    EXPECT_EQ(con.cellAttr(25, 69), 112);
    EXPECT_EQ(con.cellAttr(25, 75), 112);
}

// ----------------------------------------------------------- AskNumber ---

struct AskNumberTest : NumberFieldTest {
    // Writes a prompt at row, column 1 the way calculators do and returns the
    // column the field goes to.
    int prompt(int r, const std::string& text) {
        // The prompt is drawn in yellow on black, which is the attribute 14 that later tests check
        // the cursor returns to.
        con.setColour(14, 0);
        con.locate(r, 1);
        con.printContinued(text);
        // The field column is one past the prompt plus a two-blank gap: "Enter amount:" has 13
        // characters, so the field starts at column 16.
        return static_cast<int>(text.size()) + 3;
    }
};

TEST_F(AskNumberTest, PutsTheFieldAfterThePromptAndShowsTheHint) {
    const int col = prompt(7, "Enter amount:");
    EXPECT_EQ(col, 16);
    ctx.entry.width = 4;
    // Decimals are left at 0, which AskNumber shows as two places: width 4 gives "    .00", seven
    // cells.
    EXPECT_THROW(AskNumber(ctx), ScriptExhausted);
    EXPECT_EQ(row(7, col, col + 6), "    .00");
    EXPECT_TRUE(attrsAre(7, col, col + 6, 112));
    EXPECT_EQ(con.cellAttr(7, col - 3), 14);  // the ":" of the prompt
    EXPECT_EQ(con.cellAttr(7, col - 1), 7);   // a gap of two columns
    const std::string hint = kEntryHint;
    const int hintCol = CentredColumn(static_cast<int>(hint.size()));
    // kEntryHint is centred on row 23 in 112 while the question is asked.
    EXPECT_EQ(row(23, hintCol, hintCol + static_cast<int>(hint.size()) - 1),
              " Press Alt+C to clear value ■ <ESC> to Quit ");
    EXPECT_TRUE(attrsAre(23, hintCol, hintCol + static_cast<int>(hint.size()) - 1, 112));
}

TEST_F(AskNumberTest, EchoesTheAcceptedValueAndMovesOn) {
    struct Case {
        int width, decimals;
        std::vector<int> keys;
        double value;
        const char* echo;  // at the field position, attribute 15
    } cases[] = {
        {2, 3, {'9', '.', '5', key::Enter}, 9.5, " 9.5"},
        {4, 0, {'1', '2', '.', '5', key::Enter}, 12.5, " 12.50"},
        {4, 0, {'1', '2', key::Enter}, 12, " 12"},
        {4, 0, {'.', '5', key::Enter}, 0.5, " .50"},
        {4, 0, {'.', '0', '5'}, 0.05, " .05"},
        {3, -1, {'3', '6', '5'}, 365, " 365"},
        {2, 1, {'7', '.', '5'}, 7.5, " 7.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.echo);
        HeadlessApp f;
        f.con.locate(8, 1);
        f.con.printContinued("Prompt:");  // the field at column 10
        f.ctx.entry.width = c.width;
        f.ctx.entry.decimals = c.decimals;
        // The field opens empty and ignores this 77, since the preset is not Prefill.
        f.ctx.entry.value = 77;  // not pre-filled: the field opens empty
        f.keys(c.keys);
        AskNumber(f.ctx);
        EXPECT_EQ(f.ctx.entry.value, c.value);
        const int echoLength = static_cast<int>(std::strlen(c.echo));
        EXPECT_EQ(f.row(8, 10, 9 + echoLength), c.echo);
        for (int col = 10; col < 10 + echoLength; ++col) EXPECT_EQ(f.con.cellAttr(8, col), 15);
        // The rest of the field is blanked in light grey on black.
        const int fieldLength =
            c.width + (c.decimals == -1 ? 0 : (c.decimals == 0 ? 2 : c.decimals) + 1);
        for (int col = 10 + echoLength; col < 10 + fieldLength; ++col) {
            EXPECT_EQ(f.con.cellChar(8, col), ' ');
            EXPECT_EQ(f.con.cellAttr(8, col), 7);
        }
        EXPECT_EQ(f.row(23), std::string(80, ' '));
        // After an answer, the cursor goes to column 1 of the next row in attribute 14.
        EXPECT_EQ(f.con.cursorRow(), 9);
        EXPECT_EQ(f.con.cursorColumn(), 1);
        EXPECT_EQ(f.con.currentAttribute(), 14);
        // Decimals, optional and result are all put back to 0, so the next question starts from
        // those defaults.
        EXPECT_EQ(f.ctx.entry.decimals, 0);
        EXPECT_EQ(f.ctx.entry.optional, 0);
        EXPECT_EQ(f.ctx.entry.result, 0);
    }
}

TEST_F(AskNumberTest, EchoTextAppendsAZeroOnlyForTwoDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {12.5, 2, " 12.50"}, {12.25, 2, " 12.25"}, {12, 2, " 12"},   {-0.5, 2, "-.50"},
        {9.5, 3, " 9.5"},    {9.5, 0, " 9.5"},     {0.1, 2, " .10"},
    };
    // The value starts after a blank or a minus sign, and a zero integer part is dropped. A
    // trailing zero is added only with 2 decimals and a single decimal digit: 12.5 gives " 12.50",
    // 9.5 with 3 gives " 9.5" and 12 gives " 12".
    for (const Case& c : cases) EXPECT_EQ(EchoText(c.value, c.decimals), c.text) << c.value;
}

TEST_F(AskNumberTest, RequiredFieldRefusesZeroAndNegativeAnswers) {
    const int col = prompt(6, "Count:");
    ctx.entry.width = 3;
    ctx.entry.decimals = -1;
    // A 0, then -5, then Enter on an empty field are each refused and the field reopens; the 7 is
    // the first answer taken.
    keys({'0', key::Enter, '-', '5', key::Enter, key::Enter, '7', key::Enter});
    AskNumber(ctx);
    EXPECT_EQ(ctx.entry.value, 7);
    // The echo " 7" is followed by a blank for the rest of the three-cell field.
    EXPECT_EQ(row(6, col, col + 3), " 7  ");
    EXPECT_EQ(con.cursorRow(), 7);
}

TEST_F(AskNumberTest, RefusedFieldReopensEmptyWithItsShape) {
    const int col = prompt(6, "Count:");
    ctx.entry.width = 3;
    ctx.entry.decimals = -1;
    keys({'-', '5', key::Enter});
    EXPECT_THROW(AskNumber(ctx), ScriptExhausted);
    // Reopened at the same place, empty, still an integer field of three.
    EXPECT_EQ(row(6, col, col + 2), "   ");
    EXPECT_TRUE(attrsAre(6, col, col + 2, 112));
    EXPECT_EQ(con.cellAttr(6, col + 3), 7);
    // The reopened field is in entry mode, so the cursor is on its last integer position, and the
    // hint on row 23 is still up.
    EXPECT_EQ(con.cursorColumn(), col + 2);
    EXPECT_EQ(row(23, 19, 23), "Press");
}

TEST_F(AskNumberTest, RefusedPresetFieldReopensShowingTheAnswer) {
    const int col = prompt(6, "Count:");
    ctx.entry.width = 2;
    ctx.entry.decimals = -1;
    ctx.entry.preset = Preset::Prefill;
    ctx.entry.value = 5;
    // Edit mode opens on the 5 in column col + 1. Left moves to the blank before it, where the
    // minus is taken, giving -5, which is then refused.
    keys({key::Left, '-', key::Enter});
    EXPECT_THROW(AskNumber(ctx), ScriptExhausted);
    EXPECT_EQ(row(6, col, col + 1), "-5");
    // The refused answer stays in ctx.entry.value, which is why the prefilled field reopens
    // showing it.
    EXPECT_EQ(ctx.entry.value, -5);
}

TEST_F(AskNumberTest, PresetFieldOpensWithTheValueAndEnterKeepsIt) {
    const int col = prompt(6, "Principal:");
    ctx.entry.width = 8;
    ctx.entry.preset = Preset::Prefill;
    ctx.entry.value = 1250;
    keys({key::Enter});
    AskNumber(ctx);
    EXPECT_EQ(ctx.entry.value, 1250);
    EXPECT_EQ(row(6, col, col + 4), " 1250");
    // The echo " 1250" shows no decimals, since none were typed after the whole number.
    EXPECT_EQ(ctx.entry.preset, Preset::Prefill);  // pre-fill mode stays for the next question
}

TEST_F(AskNumberTest, OptionalFieldAcceptsZeroAndNegativeValues) {
    struct Case {
        std::vector<int> keys;
        double value;
        const char* shown;  // the field area after the answer
    } cases[] = {
        {{key::Enter}, 0, "                        "},
        {{'0', key::Enter}, 0, "                        "},
        {{'-', '5', key::Enter}, -5, "-5                      "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        HeadlessApp f;
        f.con.locate(6, 1);
        // "Extra:" has six characters, so the field starts at column 9. Width 6 plus fifteen
        // blanks reaches column 32.
        f.con.printContinued("Extra:");  // field at column 9
        f.ctx.entry.width = 6;
        f.ctx.entry.decimals = -1;
        f.ctx.entry.optional = 1;
        f.keys(c.keys);
        AskNumber(f.ctx);
        EXPECT_EQ(f.ctx.entry.value, c.value);
        // Field and the word "Optional" are gone: width + 15 blanks.
        EXPECT_EQ(f.row(6, 9, 32), c.shown);
        EXPECT_EQ(f.ctx.entry.optional, 0);
    }
}

TEST_F(AskNumberTest, EscAbandonsTheCalculation) {
    const int col = prompt(6, "Amount:");
    ctx.entry.width = 6;
    keys({'4', '2', key::Esc});
    // Esc ends AskNumber with AbandonCalculation instead of a return, with result code 2.
    EXPECT_THROW(AskNumber(ctx), AbandonCalculation);
    EXPECT_EQ(ctx.entry.result, 2);
    // Width 6 with two decimals is nine cells, and none of them took the echo attribute 15.
    for (int c = col; c < col + 9; ++c) EXPECT_NE(con.cellAttr(6, c), 15) << c;  // no echo
}

TEST_F(AskNumberTest, TypeAheadIsDroppedAfterTheAnswer) {
    prompt(6, "Rate:");
    ctx.entry.width = 2;
    ctx.entry.decimals = 3;
    // "9", Enter and "5" are queued together. The field ends at Enter, and the 5 must not be left
    // for whatever reads keys next.
    con.pushKeys("9\r5");
    AskNumber(ctx);
    EXPECT_EQ(ctx.entry.value, 9);
    EXPECT_EQ(con.pollKey(), "");
}

// ------------------------------------------------------ standard questions ---

struct StandardQuestionTest : NumberFieldTest {};

TEST_F(StandardQuestionTest, EachQuestionAsksWithItsTextAndField) {
    struct Case {
        StandardQuestion q;
        const char* prompt;
        bool newLine;
        // newLine tells whether the question moves to the row below the cursor; the others ask on
        // the cursor row itself.
        const char* emptyField;
    } cases[] = {
        {StandardQuestion::AnnualRate, "Enter annual interest rate (e.g. 9.5% = 9.5):", true,
         "  .000"},
        {StandardQuestion::InflationRate, "Enter annual inflation rate (e.g. 3.5% = 3.5):", true,
         "  .000"},
        {StandardQuestion::AnnualDeposits, "Enter number of annual deposits:", false, "   "},
        {StandardQuestion::AnnualWithdrawals, "Enter number of annual withdrawals:", true, "  "},
        {StandardQuestion::CompoundingPeriods, "Enter compounding periods per year:", true, "   "},
        {StandardQuestion::DesiredFutureValue, "Enter desired future value:", true, "        "},
        {StandardQuestion::InitialInvestment, "Enter amount of initial investment:", false,
         "        .00"},
        {StandardQuestion::LoanYears, "Enter length of loan in years:", true, "  .00"},
        {StandardQuestion::PaymentsPerYear, "Enter number of payments per year:", false, "12"},
        {StandardQuestion::PaymentAmount, "Enter amount of payment:", true, "       .00"},
        {StandardQuestion::LoanPrincipal, "Enter total loan principal:", true, "        .00"},
        {StandardQuestion::InvestmentYears, "Enter length (years) of investment:", true, "  .00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        HeadlessApp f;
        f.con.locate(5, 1);
        // Only the placing of the cursor is set up, so each question stops on its first wait,
        // leaving the prompt and the empty field drawn.
        EXPECT_THROW(AskStandard(f.ctx, c.q), ScriptExhausted);
        const int promptRow = c.newLine ? 6 : 5;
        const int length = static_cast<int>(std::strlen(c.prompt));
        EXPECT_EQ(f.row(promptRow, 1, length), c.prompt);
        // The field starts two blanks after the prompt, as in AskNumberTest::prompt.
        const int fieldCol = length + 3;
        const int fieldLength = static_cast<int>(std::strlen(c.emptyField));
        EXPECT_EQ(f.row(promptRow, fieldCol, fieldCol + fieldLength - 1), c.emptyField);
        for (int col = fieldCol; col < fieldCol + fieldLength; ++col) {
            EXPECT_EQ(f.con.cellAttr(promptRow, col), 112);
        }
        // The cells on both sides of the field are not in 112, which pins down its exact width.
        EXPECT_NE(f.con.cellAttr(promptRow, fieldCol + fieldLength), 112);
        EXPECT_NE(f.con.cellAttr(promptRow, fieldCol - 1), 112);
    }
}

TEST_F(StandardQuestionTest, AnswersComeBackAsTheCalculatorsKeepThem) {
    struct Case {
        StandardQuestion q;
        std::vector<int> keys;
        double expected;
    } cases[] = {
        {StandardQuestion::AnnualRate, {'8', '.', '2', '5', key::Enter}, 8.25},
        {StandardQuestion::InflationRate, {'3', '.', '5', key::Enter}, 3.5},
        {StandardQuestion::AnnualDeposits, {'1', '2', key::Enter}, 12},
        {StandardQuestion::AnnualWithdrawals, {'4', key::Enter}, 4},
        {StandardQuestion::CompoundingPeriods, {'1', '2', key::Enter}, 12},
        // single precision: the float nearest to what was typed
        {StandardQuestion::DesiredFutureValue,
         {'8', '7', '6', '5', '4', '3', '2', '1'},
         static_cast<double>(87654321.0f)},
        {StandardQuestion::InitialInvestment,
         {'1', '2', '3', '4', '.', '5', '6'},
         static_cast<double>(1234.56f)},
        {StandardQuestion::LoanYears, {'2', '.', '0', '4'}, static_cast<double>(2.04f)},
        {StandardQuestion::InvestmentYears, {'2', '.', '4', key::Enter}, static_cast<double>(2.4f)},
        {StandardQuestion::PaymentsPerYear, {key::Enter}, 12},
        {StandardQuestion::PaymentsPerYear, {key::AltC, '4', key::Enter}, 4},
        {StandardQuestion::PaymentsPerYear, {'4', key::Enter}, 42},  // overwrites the 1 of 12
        {StandardQuestion::PaymentAmount, {'3', '2', '2', '.', '6', '7'}, 322.67},
        {StandardQuestion::LoanPrincipal, {'1', '0', '0', '0', '0', key::Enter}, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StandardQuestionDetails(c.q).prompt);
        HeadlessApp f;
        f.con.locate(5, 1);
        f.keys(c.keys);
        EXPECT_EQ(AskStandard(f.ctx, c.q), c.expected);
        // Once the answer is in, the preset is back to Empty and decimals to 0.
        EXPECT_EQ(f.ctx.entry.preset, Preset::Empty);
        EXPECT_EQ(f.ctx.entry.decimals, 0);
    }
    // The single-precision answers really lose digits.
    EXPECT_NE(static_cast<double>(1234.56f), 1234.56);
    EXPECT_NE(static_cast<double>(87654321.0f), 87654321.0);
}

TEST_F(StandardQuestionTest, DailyRateGoesWithTheAnnualRate) {
    con.locate(5, 1);
    keys({'9', '.', '1', '2', '5'});
    const double rate = AskStandard(ctx, StandardQuestion::AnnualRate);
    EXPECT_EQ(rate, 9.125);
    // The daily rate is the percentage over 36500: 36.5 gives 0.001.
    EXPECT_DOUBLE_EQ(DailyRate(rate), 9.125 / 36500);
    EXPECT_DOUBLE_EQ(DailyRate(36.5), 0.001);
}

TEST_F(StandardQuestionTest, CompoundingPeriodsAreCappedAt365) {
    const std::string prompt = "Enter compounding periods per year:";
    const int fieldCol = static_cast<int>(prompt.size()) + 3;
    con.locate(5, 1);
    // Three digits fill the three-position field, so it finishes without Enter.
    keys({'4', '0', '0'});
    EXPECT_EQ(AskStandard(ctx, StandardQuestion::CompoundingPeriods), 365);
    // The answer returned is capped at 365, while ctx.entry.value keeps the 400 as typed.
    EXPECT_EQ(ctx.entry.value, 400);  // as typed
    EXPECT_EQ(row(6, fieldCol, fieldCol + 3), " 365");
    EXPECT_TRUE(attrsAre(6, fieldCol, fieldCol + 3, 15));
    // The note is gone: 18 blanks in bright white.
    EXPECT_EQ(row(6, 50, 67), std::string(18, ' '));
    EXPECT_TRUE(attrsAre(6, 50, 67, 15));
}

TEST_F(StandardQuestionTest, CompoundingPeriodsShowTheMaximumWhileAsking) {
    con.locate(5, 1);
    EXPECT_THROW(AskStandard(ctx, StandardQuestion::CompoundingPeriods), ScriptExhausted);
    // The note is drawn on row 6, because this question moves to the row below the cursor.
    EXPECT_EQ(row(6, 50, 65), " Maximum is 365 ");
    EXPECT_TRUE(attrsAre(6, 50, 65, 112));
}

TEST_F(StandardQuestionTest, PaymentsPerYearInPrefillModeShowsThePreviousAnswer) {
    con.locate(5, 1);
    ctx.entry.preset = Preset::Prefill;
    ctx.entry.value = 4;
    keys({key::Enter});
    // In Prefill mode the previous answer, 4, is shown in place of 12, and Enter keeps it.
    EXPECT_EQ(AskStandard(ctx, StandardQuestion::PaymentsPerYear), 4);
    EXPECT_EQ(ctx.entry.preset, Preset::Prefill);
}

TEST_F(StandardQuestionTest, EscStoresNothing) {
    con.locate(5, 1);
    double stored = 42;
    keys({'7', key::Esc});
    // The throw comes before the assignment, so stored keeps its 42.
    EXPECT_THROW(stored = AskStandard(ctx, StandardQuestion::LoanPrincipal), AbandonCalculation);
    EXPECT_EQ(stored, 42);

    ctx.entry.preset = Preset::Empty;
    keys({key::Esc});
    EXPECT_THROW(stored = AskStandard(ctx, StandardQuestion::PaymentsPerYear), AbandonCalculation);
    EXPECT_EQ(stored, 42);
    EXPECT_EQ(ctx.entry.preset, Preset::Empty);  // the temporary preset of 12 is undone
}

TEST_F(StandardQuestionTest, QuestionsFollowOneAnotherDownTheScreen) {
    con.locate(5, 1);
    // The keys are 12 and Enter for the deposits, Enter alone to keep the 12 payments, and 10000
    // and Enter for the principal.
    keys({'1', '2', key::Enter, key::Enter, '1', '0', '0', '0', '0', key::Enter});
    EXPECT_EQ(AskStandard(ctx, StandardQuestion::AnnualDeposits), 12);    // row 5
    EXPECT_EQ(AskStandard(ctx, StandardQuestion::PaymentsPerYear), 12);   // row 6
    // The principal question moves down a row from row 7, which leaves row 7 blank and puts it on
    // row 8.
    EXPECT_EQ(AskStandard(ctx, StandardQuestion::LoanPrincipal), 10000);  // row 8
    EXPECT_EQ(row(5, 1, 32), "Enter number of annual deposits:");
    EXPECT_EQ(row(6, 1, 34), "Enter number of payments per year:");
    EXPECT_EQ(row(7), std::string(80, ' '));
    EXPECT_EQ(row(8, 1, 27), "Enter total loan principal:");
    EXPECT_EQ(row(8, 30, 35), " 10000");
    // After the last answer the cursor sits at the start of the row below it.
    EXPECT_EQ(con.cursorRow(), 9);
}

}  // namespace
}  // namespace kestro
