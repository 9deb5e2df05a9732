/*
 * Tests DateField, the eight-cell MM/DD/YY entry field, by scripting keys into a HeadlessApp and
 * then reading the screen, the sounds played and ctx.entry.result. When the key script runs out
 * while the field is still waiting, DateField throws ScriptExhausted. Tests that expect that throw
 * inspect the field mid-edit, and tests that expect a normal return check what the field leaves
 * behind. A second group checks FullYear, WithCentury, FieldDate, OutsideCountedDates and
 * DateToDayCount. These turn two-digit years into full years and dates into day counts from the
 * end of 1979, giving kInvalidDayCount for text they reject.
 */
#include "framework/date_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless.h"
#include "support/app.h"

namespace kestro {
namespace {

using testsupport::HeadlessApp;

// The age calculator's prompt: the field starts right after it, at column 40.
constexpr int kRow = 6;
// The prompt starts at column 5 and is 35 characters long with its trailing blank, so 5 + 35 puts
// the field at column 40.
constexpr int kFieldCol = 40;

// The fixture draws the prompt in colour 14 on 0, so the tests can tell the prompt's cells from
// the field's reverse-video cells.
struct DateFieldTest : testsupport::AppTest {
    void prompt() {
        con.setColour(14, 0);
        con.locate(kRow, 5);
        con.printContinued("Enter date of birth (i.e., 091566) ");
    }
    // Columns 40 to 47 are the field's eight cells: two digits, a slash, two digits, a slash and
    // two digits.
    std::string field() const { return row(kRow, kFieldCol, kFieldCol + 7); }
};

using testsupport::Typed;

// a is taken by value so the copy can be appended to and returned; this serves key lists that mix
// named keys with typed text.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(DateFieldTest, OpensAfterThePromptInReverseVideo) {
    prompt();
    std::string date = "091566";
    // No keys are scripted, so the throw comes at the first wait, after the field has drawn the
    // initial date with its slashes.
    EXPECT_THROW(DateField(ctx, date), ScriptExhausted);
    EXPECT_EQ(field(), "09/15/66");
    // 112 is reverse video over all eight cells, while the prompt's last cell keeps 14 and the
    // cell after the field keeps 7.
    for (int c = kFieldCol; c < kFieldCol + 8; ++c) EXPECT_EQ(con.cellAttr(kRow, c), 112);
    EXPECT_EQ(con.cellAttr(kRow, kFieldCol - 1), 14);
    EXPECT_EQ(con.cellAttr(kRow, kFieldCol + 8), 7);
    EXPECT_EQ(con.cursorRow(), kRow);
    EXPECT_EQ(con.cursorColumn(), kFieldCol);
    EXPECT_TRUE(con.cursorVisible());
}

TEST_F(DateFieldTest, EditingAndChecking) {
    // Each case runs a fresh field and looks at it while it waits for a key.
    struct Case {
        const char* name;
        const char* initial;
        std::vector<int> keys;
        const char* shown;
        // A failed month puts the cursor back at 1, a failed day at 4 and a failed year at 7, as
        // the cases below show.
        int cursorPosition;  // 1-8 within the field
        std::size_t sounds;
    } cases[] = {
        {"a wrong length opens blank", "0915", {}, "  /  /  ", 1, 0},
        {"the cursor skips the slash", "", Typed("09"), "09/  /  ", 4, 0},
        {"and the second slash", "", Typed("0915"), "09/15/  ", 7, 0},
        {"month 13", "", Typed("130190"), "13/01/90", 1, 1},
        {"month 00", "", Typed("000190"), "00/01/90", 1, 1},
        {"a blank sorts below 0: month ' 9'", "", Typed(" 90190"), " 9/01/90", 1, 1},
        {"month '9 ' sorts above 13", "", Typed("9 0190"), "9 /01/90", 1, 1},
        {"day 00", "", Typed("010090"), "01/00/90", 4, 1},
        {"day 32", "", Typed("013290"), "01/32/90", 4, 1},
        {"a blank sorts below 0: year ' 5'", "", Typed("0101 5"), "01/01/ 5", 7, 1},
        {"Backspace at the start checks first", "131566", {key::Backspace}, "13/15/66", 1, 1},
        {"Up checks first", "09  66", {key::Up}, "09/  /66", 4, 1},
        {"Right at the end checks",
         "093266",
         {key::Right, key::Right, key::Right, key::Right, key::Right, key::Right},
         "09/32/66",
         4,
         1},
        {"Left skips the slash", "091566", {key::Right, key::Right, key::Left}, "09/15/66", 2, 0},
        {"moving deletes nothing",
         "091566",
         {key::Right, key::Right, key::Right, key::Left, key::Left},
         "09/15/66",
         2,
         0},
        {"Alt+C blanks the field", "091566", {key::Right, key::AltC}, "  /  /  ", 1, 0},
        {"other keys are ignored", "", {'a', '/', '-', key::F10, key::Down, '1'}, "1 /  /  ", 2, 0},
    };
    // Each case builds its own HeadlessApp, so no key script, screen or sound carries over into
    // the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp f;
        f.con.locate(kRow, kFieldCol);
        f.keys(c.keys);
        std::string date = c.initial;
        // Setting 9 first shows that the field itself writes 0 into result while it is editing,
        // rather than leaving the old value.
        f.ctx.entry.result = 9;
        EXPECT_THROW(DateField(f.ctx, date), ScriptExhausted);
        EXPECT_EQ(f.row(kRow, kFieldCol, kFieldCol + 7), c.shown);
        for (int col = kFieldCol; col < kFieldCol + 8; ++col)
            EXPECT_EQ(f.con.cellAttr(kRow, col), 112);
        EXPECT_EQ(f.con.cursorColumn(), kFieldCol + c.cursorPosition - 1);
        // One beep is counted for each rejected part. The month is compared as text, so ' 9' sorts
        // below "01" and '9 ' sorts above "13".
        EXPECT_EQ(f.hb.sounds.size(), c.sounds);
        EXPECT_EQ(f.ctx.entry.result, 0);
    }
}

// The beep is a single note of 1600 for 5 ticks.
TEST_F(DateFieldTest, AWrongPartBeepsWithEffectFive) {
    prompt();
    keys(Typed("130190"));
    std::string date;
    EXPECT_THROW(DateField(ctx, date), ScriptExhausted);
    ASSERT_EQ(hb.sounds.size(), 1u);
    ASSERT_EQ(hb.sounds[0].size(), 1u);
    EXPECT_EQ(hb.sounds[0][0].frequency, 1600);
    EXPECT_EQ(hb.sounds[0][0].ticks, 5);
}

// Result is 0 when the field is completed by typing or by moving right past the end. It is 2 for
// Enter, Esc and Tab, and 1 for leaving backwards with Backspace or Left at the start, or Up.
TEST_F(DateFieldTest, LeavingTheField) {
    struct Case {
        const char* name;
        const char* initial;
        std::vector<int> keys;
        const char* date;
        int result;
        std::size_t sounds;
    } cases[] = {
        {"typing the last digit completes it", "", Typed("091566"), "091566", 0, 0},
        {"a month '1 ' passes the text comparison", "", Typed("1 0195"), "1 0195", 0, 0},
        {"Enter on a half-typed date", "", Typed("0915", {key::Enter}), "      ", 2, 0},
        {"Enter keeps blanks inside", "091566", Typed("0 ", {key::Enter}), "0 1566", 2, 0},
        {"Enter keeps the date", "091566", {key::Enter}, "091566", 2, 0},
        {"Esc does not check", "131566", {key::Esc}, "131566", 2, 0},
        {"Tab does not check", "", Typed("13", {key::Tab}), "      ", 2, 0},
        {"Backspace at the start of a blank field", "", {key::Backspace}, "      ", 1, 0},
        {"Left at the start", "091566", {key::Left}, "091566", 1, 0},
        {"Up", "091566", {key::Up}, "091566", 1, 0},
        {"Right at the end",
         "091566",
         {key::Right, key::Right, key::Right, key::Right, key::Right, key::Right},
         "091566",
         0,
         0},
        {"an overwritten digit", "091566",
         Join({key::Right, key::Right, key::Left, '8'}, {key::Enter}), "081566", 2, 0},
        {"fixing a wrong month", "",
         Join(Typed("130195"
                    "12"),
              {key::Right, key::Right, key::Right, key::Right}),
         "120195", 0, 1},
        {"Alt+C then Enter", "091566", {key::AltC, key::Enter}, "      ", 2, 0},
        {"ignored keys", "", Join(Typed("0a9/1-5"), Typed("66")), "091566", 0, 0},
    };
    // In "fixing a wrong month", 130195 beeps and returns the cursor to 1. Typing 12 then moves it
    // to 4, and four Rights go 4, 5, 7, 8 and out, completing with result 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp f;
        f.con.locate(kRow, kFieldCol);
        f.keys(c.keys);
        std::string date = c.initial;
        ASSERT_NO_THROW(DateField(f.ctx, date));
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(f.ctx.entry.result, c.result);
        EXPECT_EQ(f.hb.sounds.size(), c.sounds);
        // A pending count of 0 shows the field consumed every scripted key. After returning, the
        // field hides the cursor and restores attribute 7.
        EXPECT_EQ(f.hb.pending(), 0u);
        EXPECT_FALSE(f.con.cursorVisible());
        EXPECT_EQ(f.con.currentAttribute(), 7);
    }
}

// Only 01 to 31 is checked for the day, so 31 passes even for month 02. Each character is queued
// as a separate key.
TEST_F(DateFieldTest, DayThirtyOneIsAcceptedInEveryMonth) {
    for (int month = 1; month <= 12; ++month) {
        HeadlessApp f;
        const std::string typed = (month < 10 ? "0" : "") + std::to_string(month) + "3195";
        // The whole date is typed, so the field completes on the last digit and no ScriptExhausted
        // is expected.
        for (char ch : typed) f.hb.keys({ch});
        std::string date;
        DateField(f.ctx, date);
        EXPECT_EQ(date, typed);
        EXPECT_TRUE(f.hb.sounds.empty()) << month;
    }
}

// Caps Lock is on and a pause of 100 is scripted. While waiting, the field redraws the status row,
// showing " CAP " in reverse video at columns 69 to 73.
TEST_F(DateFieldTest, WaitingRefreshesTheLockIndicators) {
    prompt();
    hb.shift({.caps = true, .num = false});
    hb.pause(100);
    std::string date;
    EXPECT_THROW(DateField(ctx, date), ScriptExhausted);
    EXPECT_EQ(row(25, 69, 73), " CAP ");
    EXPECT_EQ(con.cellAttr(25, 69), 112);
}

// ----------------------------------------------------------- day counts ---

// A birth date's two-digit year is the latest such year not after this
// one; any other date's the one nearest this one (of two as near, the
// earlier).
TEST(TwoDigitYears, TakeTheirCenturyByTheQuestionsRule) {
    // Under Nearest a tie goes to the earlier year. For 76 in 2026, 1976 and 2076 are both 50
    // away, so 1976 is chosen, while for 75, 2075 (49 away) beats 1975 (51 away).
    struct Case {
        int yy;
        YearRule rule;
        int thisYear;
        int year;
    } cases[] = {
        {66, YearRule::Birth, 2026, 1966},   {5, YearRule::Birth, 2026, 2005},
        {26, YearRule::Birth, 2026, 2026},   {27, YearRule::Birth, 2026, 1927},
        {0, YearRule::Birth, 2026, 2000},    {66, YearRule::Birth, 1994, 1966},
        {99, YearRule::Birth, 1994, 1899},   {94, YearRule::Nearest, 2026, 1994},
        {27, YearRule::Nearest, 2026, 2027}, {76, YearRule::Nearest, 2026, 1976},
        {75, YearRule::Nearest, 2026, 2075}, {5, YearRule::Nearest, 1994, 2005},
        {44, YearRule::Nearest, 1994, 1944}, {94, YearRule::Nearest, 1994, 1994},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullYear(c.yy, c.rule, c.thisYear), c.year)
            << c.yy << (c.rule == YearRule::Birth ? " birth " : " nearest ") << c.thisYear;
    EXPECT_EQ(WithCentury("091566", YearRule::Birth, 2026), "09151966");
    EXPECT_EQ(WithCentury("010505", YearRule::Birth, 2026), "01052005");
    EXPECT_EQ(WithCentury("      ", YearRule::Birth, 2026), "      ");
    EXPECT_EQ(FieldDate("01052005"), "010505");
    // 16 Sep 2069 is day 32767, the top of a 16-bit count. OutsideCountedDates accepts 1 Jan 1901
    // through that day and rejects 1900, even though DateToDayCount still counts 1900.
    EXPECT_EQ(DateToDayCount("09162069"), 32767);
    EXPECT_FALSE(OutsideCountedDates("09162069"));
    EXPECT_TRUE(OutsideCountedDates("09172069"));
    EXPECT_TRUE(OutsideCountedDates("12311900"));
    EXPECT_FALSE(OutsideCountedDates("01011901"));
}

// 1 Jan 1990 gives 3650 days for 1980 to 1989, plus leap days in 1980, 1984 and 1988, plus 1,
// which is 3654. Slashes and dashes are optional, and two-digit years are accepted.
TEST(DateToDayCount, CountsDaysFromTheEndOf1979) {
    struct Case {
        const char* text;
        int count;
    } cases[] = {
        {"01/01/1980", 1},     {"12/31/1979", 0},     {"01/01/1990", 3654},
        {"09/14/1994", 5371},  {"09/15/1966", -4855}, {"01/01/1901", -28853},
        {"091566", -4855},     {"09/15/66", -4855},   {"05-06-1994", 5240},
        {"050694", 5240},      {"09/16/2069", 32767}, {"01/01/1900", -29219},
        {"03/01/1976", -1400}, {"01/01/1976", -1460},
    };
    for (const Case& c : cases) EXPECT_EQ(DateToDayCount(c.text), c.count) << c.text;
}

// The marker covers text that ends early, months outside 1 to 12, days above 31, years before 1900
// and days past 16 Sep 2069.
TEST(DateToDayCount, InvalidTextsGiveTheMarker) {
    const char* texts[] = {
        "",            // empty
        "0",           // ends after the first month digit
        "01",          // ends after the second month digit
        "01/0",        // ends after the day's first digit
        "13/01/1990",  // month 13
        "00/01/1990",  // month 0
        "01/32/1990",  // day above 31
        "01/01/1899",  // before 1900
        "01/01/190",   // ends after the third year digit
        "09/17/2069",  // past the last day a 16-bit count holds
        "01/01/2099",
    };
    for (const char* t : texts) EXPECT_EQ(DateToDayCount(t), kInvalidDayCount) << '"' << t << '"';
}

// Every fourth year is a leap year, 1900 included, and days run on past a month's end. So
// 02/29/1995 equals 03/01/1995, and 02/31/1994 equals 03/03/1994.
TEST(DateToDayCount, EveryFourthYearIsALeapYear) {
    struct Case {
        const char* earlier;
        const char* later;
        int days;
    } cases[] = {
        {"02/29/1995", "03/01/1995", 0},  // no 29 February in 1995: it is 1 March
        {"02/28/1995", "03/01/1995", 1},   {"02/28/1996", "03/01/1996", 2},
        {"02/28/1900", "03/01/1900", 2},  // 1900 counts as a leap year too
        {"02/28/1964", "03/01/1964", 2},   {"12/31/1999", "01/01/2000", 1},
        {"01/01/1995", "01/01/1996", 365}, {"01/01/1996", "01/01/1997", 366},
        {"01/01/1975", "01/01/1976", 365}, {"01/01/1976", "01/01/1977", 366},
        {"02/31/1994", "03/03/1994", 0},  // the day is not checked against the month
    };
    // Each check compares the difference between two counts, so it does not depend on where day 0
    // falls.
    for (const Case& c : cases) {
        EXPECT_EQ(DateToDayCount(c.later) - DateToDayCount(c.earlier), c.days)
            << c.earlier << " " << c.later;
    }
}

}  // namespace
}  // namespace kestro
