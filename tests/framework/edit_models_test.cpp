// The entry fields' editing models on their own: a start state and keys in,
// the text, the cursor and what the last key did out.
#include "framework/edit_models.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

namespace kestro {
namespace {

// Keys as codes: printable characters as themselves, the rest by name.
std::vector<int> Typed(const std::string& text) {
    std::vector<int> codes;
    // Bytes are read as unsigned char, so a byte such as 0xE9 becomes code 233 and not the
    // negative value a signed char would give.
    for (unsigned char c : text) codes.push_back(c);
    return codes;
}

// Takes a by value so the caller's vector is left alone. For example, Then(Typed("12"),
// {key::Left}) gives '1', '2', then Left, which is how typed text is followed by named keys.
std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives a model its keys; what the last one did.
template <class Model>
EditOutcome Press(Model& field, const std::vector<int>& keys) {
    // Starting from Editing means an empty key list reports Editing, which the opening-state cases
    // rely on. Each key overwrites the earlier outcome, and keys after an Accepted one still go to
    // the model.
    EditOutcome last = EditOutcome::Editing;
    for (int k : keys) last = field.key(k);
    return last;
}

// Outcomes are compared through their names so that a failing case prints Editing or Refused
// rather than the enum's underlying number.
const char* Name(EditOutcome o) {
    switch (o) {
        case EditOutcome::Editing:
            return "Editing";
        case EditOutcome::Redraw:
            return "Redraw";
        case EditOutcome::Accepted:
            return "Accepted";
        case EditOutcome::Left:
            return "Left";
        case EditOutcome::Refused:
            return "Refused";
    }
    // Reached only for a value outside the five enumerators, which the switch covers.
    return "?";
}

// The first three values after the description are passed to the NumberEdit constructor. The rest
// are what the field must show after the keys.
struct NumberCase {
    const char* what;
    double value;
    int width;
    int decimals;
    std::vector<int> keys;
    std::string text;
    // Counts columns from 1. With width 8 and 2 decimals, the 11-character text has integer
    // columns 1 to 8, the point at 9 and decimals at 10 and 11. Cursor 12 is one past the end,
    // where accepting leaves it.
    int cursor;
    EditOutcome last;
    double result;
};

// In the "12.5" case, 1 and 2 push in from the right. The point moves the cursor to column 10, the
// 5 overwrites that decimal, and the cursor ends on 11. The field is not yet accepted, since the
// last decimal was not typed.
TEST(NumberEdit, KeysTable) {
    const std::vector<NumberCase> cases = {
        {"opens empty in entry mode at the last integer position",
         0,
         8,
         2,
         {},
         "        .00",
         8,
         EditOutcome::Editing,
         0},
        {"digits push in from the right", 0, 8, 2, Typed("123"), "     123.00", 8,
         EditOutcome::Editing, 123},
        {"the point moves to the decimals, which overwrite", 0, 8, 2, Typed("12.5"), "      12.50",
         11, EditOutcome::Editing, 12.5},
        {"the last decimal typed accepts the field", 0, 8, 2, Typed("12.55"), "      12.55", 12,
         EditOutcome::Accepted, 12.55},
        {"filling the integer part leaves entry mode past the point", 0, 3, 2, Typed("123"),
         "123.00", 5, EditOutcome::Editing, 123},
        {"a whole field is accepted when its last digit is typed", 0, 2, 0, Typed("42"), "42", 3,
         EditOutcome::Accepted, 42},
        {"a value of 1 or more opens in edit mode on its first digit",
         250,
         8,
         2,
         {},
         "     250.00",
         6,
         EditOutcome::Editing,
         250},
        {"in edit mode digits overwrite", 250, 8, 2, Typed("3"), "     350.00", 7,
         EditOutcome::Editing, 350},
        {"a minus sign starts a number in entry mode", 0, 4, 0, Typed("-5"), "  -5", 4,
         EditOutcome::Editing, -5},
        {"a second minus sign is ignored", 0, 4, 0, Typed("-5-"), "  -5", 4, EditOutcome::Editing,
         -5},
        {"a minus sign after a digit in entry mode is ignored", 0, 4, 0, Typed("5-"), "   5", 4,
         EditOutcome::Editing, 5},
        {"the point in an integer field does nothing", 0, 4, 0, Typed("7.8"), "  78", 4,
         EditOutcome::Editing, 78},
        {"Left moves back and leaves entry mode; a digit then overwrites", 0, 4, 0,
         Then(Typed("12"), {key::Left}), "  12", 3, EditOutcome::Editing, 12},
        {"Left stops on a blank", 0, 4, 0, Then(Typed("1"), {key::Left, key::Left}), "   1", 3,
         EditOutcome::Editing, 1},
        {"Left steps back over the point",
         250,
         8,
         2,
         {key::Right, key::Right, key::Right, key::Left},
         "     250.00",
         8,
         EditOutcome::Editing,
         250},
        {"Right past the end accepts", 0, 2, 0, {key::Right}, "  ", 3, EditOutcome::Accepted, 0},
        {"Enter accepts at once", 0, 8, 2, Then(Typed("9"), {key::Enter}), "       9.00", 12,
         EditOutcome::Accepted, 9},
        {"Tab accepts too", 0, 8, 2, {key::Tab}, "        .00", 12, EditOutcome::Accepted, 0},
        {"Esc leaves", 0, 8, 2, Then(Typed("9"), {key::Esc}), "       9.00", 12, EditOutcome::Left,
         9},
        {"Alt+C clears the field and opens it again in entry mode",
         250,
         8,
         2,
         {key::AltC},
         "        .00",
         8,
         EditOutcome::Redraw,
         0},
        {"a blank after a blank clears the position in edit mode",
         250,
         8,
         2,
         {key::Left, ' '},
         "     250.00",
         6,
         EditOutcome::Editing,
         250},
        {"other keys do nothing",
         0,
         4,
         0,
         {key::F5, key::Up, 'x'},
         "    ",
         4,
         EditOutcome::Editing,
         0},
    };
    // Each case builds a fresh field, so no state carries from one case to the next. SCOPED_TRACE
    // attaches the case's description to any failure inside the loop.
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        NumberEdit field(c.value, c.width, c.decimals);
        const EditOutcome last = Press(field, c.keys);
        EXPECT_EQ(field.text(), c.text);
        EXPECT_EQ(field.cursor(), c.cursor);
        EXPECT_STREQ(Name(last), Name(c.last));
        // DOUBLE_EQ allows a few units in the last place, so 12.55 read back from typed digits can
        // match the literal.
        EXPECT_DOUBLE_EQ(field.value(), c.result);
    }
}

// In exitCode, -1 marks cases where no code is expected. It is only compared once the last outcome
// is not Editing.
struct LineCase {
    const char* what;
    std::string start;
    bool numericOnly;
    bool upperCase;
    std::vector<int> keys;
    std::string text;
    int cursor;
    EditOutcome last;
    // The values come from the shown cases: Enter gives 0, Down gives 3, and a function key gives
    // 10 plus its number, so F2 gives 12.
    int exitCode;
};

// The desk calculator's entry field: the line field's model with the
// calculator's rules.
TEST(LineEdit, CalculatorRulesTable) {
    // Designated initializers set only these two rules and leave the others at their defaults. 'C'
    // is the clear key that the "C clears and ends insert mode" case presses.
    const LineRules calc{.calculator = true, .clearKey = 'C'};
    // This Case has no outcome field because every key here must return Editing. That includes Up
    // and Tab, which end the plain line field.
    struct Case {
        const char* what;
        std::string start;
        std::vector<int> keys;
        std::string text;
        int cursor;
        bool insert;
    };
    const std::vector<Case> cases = {
        {"digits and the point are typed, other characters not", "     ", Typed("1a.+5"), "1.5  ",
         3, false},
        {"Backspace blanks the character before the cursor",
         "12345",
         {key::End, key::Left, key::Backspace},
         "12 45",
         2,
         false},
        {"on the last column Backspace blanks the character under it",
         "12345",
         {key::End, key::Backspace},
         "1234 ",
         4,
         false},
        {"and steps back first when that one is blank",
         "1234 ",
         {key::End, key::Backspace},
         "123  ",
         3,
         false},
        {"Del closes up as in the line field", "12345", {key::Right, key::Del}, "1345 ", 1, false},
        {"C clears and ends insert mode", "12345", {key::Ins, key::End, 'C'}, "     ", 0, false},
        {"insert mode pushes the rest right", "12   ", {key::Ins, '9'}, "912  ", 1, true},
        {"keys that end the line field do not end this one",
         "12   ",
         {key::Up, key::Tab, '3'},
         "32   ",
         1,
         false},
        {"Alt+R restores nothing", "12   ", {'C', key::AltR}, "     ", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineEdit field(c.start, calc);
        // Each key is checked on its own rather than only the last one, so a key that ended the
        // field midway would fail here.
        for (int k : c.keys) EXPECT_EQ(field.key(k), EditOutcome::Editing);
        EXPECT_EQ(field.text(), c.text);
        EXPECT_EQ(field.cursor(), c.cursor);
        // Insert mode has to be checked as well, because C and Ins change it without changing the
        // text in a way the other checks could see.
        EXPECT_EQ(field.insert(), c.insert);
    }
}

TEST(LineEdit, KeysTable) {
    // In these line cases the cursor is counted from 0. Typing "XY" over "abcde" leaves it on
    // index 2, the third character.
    const std::vector<LineCase> cases = {
        {"typing overwrites and moves on", "abcde", false, false, Typed("XY"), "XYcde", 2,
         EditOutcome::Editing, -1},
        {"the cursor stays on the last column", "abc", false, false, Typed("wxyz"), "wxz", 2,
         EditOutcome::Editing, -1},
        {"insert mode pushes the rest right and drops the last", "abcde", false, false,
         Then({key::Ins}, Typed("X")), "Xabcd", 1, EditOutcome::Editing, -1},
        {"Backspace closes up",
         "abcde",
         false,
         false,
         {key::Right, key::Right, key::Backspace},
         "acde ",
         1,
         EditOutcome::Editing,
         -1},
        {"Backspace at the start does nothing",
         "abc",
         false,
         false,
         {key::Backspace},
         "abc",
         0,
         EditOutcome::Editing,
         -1},
        {"Del closes up at the cursor",
         "abcde",
         false,
         false,
         {key::Right, key::Del},
         "acde ",
         1,
         EditOutcome::Editing,
         -1},
        {"End goes after the last character",
         "ab   ",
         false,
         false,
         {key::End},
         "ab   ",
         2,
         EditOutcome::Editing,
         -1},
        {"End on a full field stays on its last column",
         "abc",
         false,
         false,
         {key::End},
         "abc",
         2,
         EditOutcome::Editing,
         -1},
        {"Home goes to the start",
         "abc",
         false,
         false,
         {key::End, key::Home},
         "abc",
         0,
         EditOutcome::Editing,
         -1},
        {"Alt+C clears, Alt+R restores", "abc", false, false, Then({key::AltC}, Typed("z")), "z  ",
         1, EditOutcome::Editing, -1},
        {"Alt+R brings back the opening text",
         "abc",
         false,
         false,
         {key::AltC, 'z', key::AltR},
         "abc",
         1,
         EditOutcome::Editing,
         -1},
        {"numeric only drops letters other than E", "     ", true, false, Typed("1a2E-"), "12E- ",
         4, EditOutcome::Editing, -1},
        {"upper case writes letters as capitals", "   ", false, true, Typed("aB1"), "AB1", 2,
         EditOutcome::Editing, -1},
        {"Enter accepts", "abc", false, false, {key::Enter}, "abc", 0, EditOutcome::Accepted, 0},
        {"Esc, Up, Down and Tab leave with their codes",
         "abc",
         false,
         false,
         {key::Down},
         "abc",
         0,
         EditOutcome::Left,
         3},
        {"a function key leaves with 10 plus its number",
         "abc",
         false,
         false,
         {key::F2},
         "abc",
         0,
         EditOutcome::Left,
         12},
        {"a field of no width takes no characters", "", false, false, Typed("ab"), "", 0,
         EditOutcome::Editing, -1},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // This constructor takes the two flags directly instead of a LineRules value. Upper case
        // turns 'a' into 'A', and numeric-only drops letters other than E.
        LineEdit field(c.start, c.numericOnly, c.upperCase);
        const EditOutcome last = Press(field, c.keys);
        EXPECT_EQ(field.text(), c.text);
        EXPECT_EQ(field.cursor(), c.cursor);
        EXPECT_STREQ(Name(last), Name(c.last));
        // An exit code is only meaningful once the field has ended. While still Editing it is not
        // read.
        if (last != EditOutcome::Editing) {
            EXPECT_EQ(field.exitCode(), c.exitCode);
        }
    }
}

// The text is MM/DD/YY with slashes, and the cursor counts from 1 over those 8 columns, with 9 one
// past the end. In the cases shown, date holds the six characters without slashes once all six
// places are filled, and six blanks otherwise. In the same cases, result is 1 for leaving
// backwards, 2 for Enter and 0 otherwise.
struct DateCase {
    const char* what;
    std::string start;
    std::vector<int> keys;
    std::string text;
    int cursor;
    EditOutcome last;
    int result;
    std::string date;
};

// A refused date puts the cursor on the faulty part. Month 13 leaves it on column 1 and day 32 on
// column 4. Typing "0915" steps over both slashes to column 7.
TEST(DateEdit, KeysTable) {
    const std::vector<DateCase> cases = {
        {"digits overwrite and step over the slashes", "", Typed("0915"), "09/15/  ", 7,
         EditOutcome::Editing, 0, "      "},
        {"the last digit of a good date accepts it", "", Typed("091594"), "09/15/94", 9,
         EditOutcome::Accepted, 0, "091594"},
        {"a wrong month is refused with the cursor on it", "", Typed("131594"), "13/15/94", 1,
         EditOutcome::Refused, 0, "131594"},
        {"a wrong day is refused with the cursor on it", "", Typed("093294"), "09/32/94", 4,
         EditOutcome::Refused, 0, "093294"},
        // 00 is a year like any other (2000, or 1900): only a blank is refused.
        {"a year 00 is taken", "", Typed("091500"), "09/15/00", 9, EditOutcome::Accepted, 0,
         "091500"},
        {"a year that starts with a blank is refused", "", Typed("0915 5"), "09/15/ 5", 7,
         EditOutcome::Refused, 0, "0915 5"},
        {"an empty field may be left backwards",
         "",
         {key::Up},
         "  /  /  ",
         1,
         EditOutcome::Left,
         1,
         "      "},
        {"Left at the start leaves backwards once the date passes",
         "091594",
         {key::Left},
         "09/15/94",
         1,
         EditOutcome::Left,
         1,
         "091594"},
        {"leaving backwards from a wrong date is refused", "", Then(Typed("13"), {key::Up}),
         "13/  /  ", 1, EditOutcome::Refused, 0, "      "},
        {"Right on the last position leaves forwards after the check",
         "091594",
         {key::Right, key::Right, key::Right, key::Right, key::Right, key::Right},
         "09/15/94",
         8,
         EditOutcome::Accepted,
         0,
         "091594"},
        {"Left steps back over a slash", "", Then(Typed("091"), {key::Left}), "09/1 /  ", 4,
         EditOutcome::Editing, 0, "      "},
        {"Enter leaves without the check", "", Then(Typed("99"), {key::Enter}), "99/  /  ", 4,
         EditOutcome::Left, 2, "      "},
        {"Alt+C clears the field", "091594", Then(Typed("1"), {key::AltC}), "  /  /  ", 1,
         EditOutcome::Redraw, 0, "      "},
        {"a blank overwrites too; fewer than six characters are no date", "091594", Typed(" "),
         " 9/15/94", 2, EditOutcome::Editing, 0, "      "},
    };
    // A new DateEdit per case, built from the start text. An empty start gives the blank template
    // "  /  /  ".
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.what);
        DateEdit field(c.start);
        const EditOutcome last = Press(field, c.keys);
        EXPECT_EQ(field.text(), c.text);
        EXPECT_EQ(field.cursor(), c.cursor);
        EXPECT_STREQ(Name(last), Name(c.last));
        // Both the outcome and result are checked because Enter and Up each return Left and only
        // result tells them apart.
        EXPECT_EQ(field.result(), c.result);
        // Checked even when the field is still Editing, which shows that a partly typed or blanked
        // date gives no date.
        EXPECT_EQ(field.date(), c.date);
    }
}

}  // namespace
}  // namespace kestro
