/*
 * Builds and reads the text of the numeric field, runs the field itself and asks the questions
 * built on it. NumberField draws a NumberEdit at the cursor and feeds it keys until the model is
 * done; AskNumber sets the field's shape, runs NumberField (or takes the answer from ctx.answers)
 * and repeats until a required answer is above 0; AskStandard looks up a question's row in
 * kStandardQuestions, sets entry.width, entry.decimals and a preset value, calls AskNumber and
 * converts the answer as the row's StoredAs says. FieldText, FieldTextValue and EchoText convert
 * between values and the texts shown.
 */
#include "framework/number_field.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "format/format.h"
#include "format/numbers.h"
#include "framework/edit_models.h"
#include "framework/key_source.h"
#include "framework/questions.h"
#include "framework/screen.h"

namespace kestro {

namespace {

// Where the F10 hint stands while a field waits, and the blanks that remove it.
constexpr int kHintRow = 25;
constexpr int kHintColumn = 52;
constexpr int kHintClearColumn = 51;
constexpr int kHintClearLength = 18;

// The compounding-periods note and its limit.
constexpr int kMaximumNoteColumn = 50;
constexpr double kMaximumPeriods = 365;

constexpr int kFieldAttribute = 112;  // set-colour(0, 7)
constexpr int kEchoAttribute = 15;

// The decimal text of a whole number that may exceed the range of long.
std::string WholeNumberText(double whole) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

// The plain number text of the integer part of value, as the field measures it.
std::string IntegerPartPlainText(double value) { return PlainNumberText(std::trunc(value)); }

}  // namespace

std::string FieldText(double value, int width, int decimals) {
    if (width < 1) width = 1;
    // The first character of the plain text is dropped; the sign is put back below from value
    // itself.
    std::string integerPart = IntegerPartPlainText(value).substr(1);
    // A zero integer part shows as blanks: 0.5 in width 3 with two decimals gives "   .50".
    if (integerPart == "0") integerPart.clear();
    if (value < 0) integerPart = "-" + integerPart;
    std::string text;
    // An integer part longer than the field keeps only its rightmost width characters: "12345" in
    // width 3 shows "345".
    if (static_cast<int>(integerPart.size()) >= width) {
        text = integerPart.substr(integerPart.size() - static_cast<std::size_t>(width));
    } else {
        text = std::string(static_cast<std::size_t>(width) - integerPart.size(), ' ') + integerPart;
    }
    if (decimals > 0) {
        // The decimals are rounded while the integer part is cut: 12.999 with
        // two decimals shows as 12.00.
        const double scale = std::pow(10.0, decimals);
        // Adding scale before scaling keeps the leading zeros of the decimals: 0.05 with two
        // decimals gives 10005, whose last two digits are "05". fabs makes a negative value give
        // the same decimal digits.
        const std::string digits =
            WholeNumberText(std::floor((std::fabs(value) + scale) * scale + 0.5));
        text += '.';
        text += digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    }
    return text;
}

double FieldTextValue(const std::string& text) {
    // The number is read from its decimal text in one step, so every typed
    // digit counts: scaling a whole-number reading afterwards loses the last
    // digit of a 16-digit value.
    std::string number;
    bool negative = false;
    bool seenDigitOrPoint = false;
    bool inDecimals = false;
    for (char c : text) {
        if (c == ' ') continue;
        // A "-" counts only once and only before any digit or point; anywhere else it ends the
        // number.
        if (c == '-' && !seenDigitOrPoint && !negative) {
            negative = true;
        } else if (c == '.' && !inDecimals) {
            inDecimals = true;
            seenDigitOrPoint = true;
            number += c;
        } else if (c >= '0' && c <= '9') {
            seenDigitOrPoint = true;
            number += c;
        } else {
            break;  // the number ends here
        }
    }
    if (number.empty() || number == ".") return 0;
    double value = 0;
    // Should from_chars fail, value keeps its 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return negative ? -value : value;
}

std::string EchoText(double value, int decimals) {
    std::string text = FixedNumberText(value);
    const std::size_t point = text.find('.');
    // The "0" is added only when exactly one digit follows the point.
    if (decimals == 2 && point != std::string::npos && point + 2 == text.size()) text += '0';
    return text;
}

void NumberField(AppContext& ctx, double& value) {
    Console& con = ctx.console;
    EntrySettings& entry = ctx.entry;
    // Both 0 and negative widths become a single integer position.
    const int width = entry.width == 0 ? 1 : std::max(1, entry.width);
    const int decimals = std::max(0, entry.decimals);
    const int row = con.cursorRow();
    const int col = con.cursorColumn();
    NumberEdit field(value, width, decimals);

    // The whole field with its notes, as it opens.
    const auto draw = [&] {
        // Every draw sets entry.result back to 0, so an Alt+C redraw starts from an accepted
        // result again.
        entry.result = 0;
        con.setColour(0, 7);
        con.printAt(field.text(), row, col, con.currentAttribute());
        const int length = static_cast<int>(field.text().size());
        if (entry.optional > 0) con.printAt("Optional", row, col + length + 2, kEchoAttribute);
        con.printAt("F10 = Calculator", kHintRow, kHintColumn, kEchoAttribute);
    };

    draw();
    con.announce(Prompt{PromptKind::Number, TrimBlanks(con.rowText(row, 1, std::max(1, col - 1))),
                        row, width, decimals, entry.optional > 0, TrimBlanks(field.text()), col,
                        static_cast<int>(field.text().size())});
    // Accepted and Left both end the loop through done(); they are told apart only by
    // entry.result, which a Left outcome sets to 2.
    while (!field.done()) {
        con.showCursor();
        con.setColour(0, 7);
        con.locate(row, col + field.cursor() - 1);
        const std::string keyText = NextKey(ctx, {.lockIndicators = true}, HotKeys::DeskCalculator);
        if (keyText.empty()) continue;  // the desk calculator was shown
        const EditOutcome outcome = field.key(KeyCodeOf(keyText));
        if (outcome == EditOutcome::Redraw) {
            draw();
        } else {
            con.printAt(field.text(), row, col, con.currentAttribute());
            if (outcome == EditOutcome::Left) entry.result = 2;
        }
    }

    con.hideCursor();
    value = field.value();
    if (entry.result == 0) con.accepted(TrimBlanks(field.text()));
    con.setColour(7, 0);
    // The 18 blanks from column 51 cover the 16-character hint, which starts at column 52.
    con.printAt(std::string(kHintClearLength, ' '), kHintRow, kHintClearColumn, kNormal);
}

void AskNumber(AppContext& ctx, const QuestionDeclaration* q) {
    Console& con = ctx.console;
    EntrySettings& entry = ctx.entry;
    const int row = con.cursorRow();
    const int col = con.cursorColumn() + 2;
    // The field keeps its shape when it reopens after a refused answer.
    const int decimals = entry.decimals == 0 ? 2 : entry.decimals == -1 ? 0 : entry.decimals;
    const int width = entry.width == 0 ? 1 : entry.width;

    for (;;) {
        // With an empty preset the value is zeroed on every pass, so a refused answer reopens an
        // empty field.
        if (entry.preset == Preset::Empty) entry.value = 0;
        PrintCentred(con, kEntryHint, 23, kFieldAttribute);
        entry.decimals = decimals;
        con.locate(row, col);
        if (ctx.answers != nullptr) {
            // Answered off the screen: the declared question checks the
            // answer as the field would, and refuses what it would not take.
            if (q == nullptr) throw std::logic_error("a number question without a declaration");
            const double shown = entry.value;
            entry.value =
                TakeAnswer(ctx, *q, entry.preset != Preset::Empty ? &shown : nullptr).value;
            entry.result = 0;
        } else {
            NumberField(ctx, entry.value);
        }
        if (entry.result == 2) throw AbandonCalculation{};

        // The blanks cover the integer positions, the point and the decimals, plus the "Optional"
        // note when one is shown.
        const int blanks = decimals + width + (entry.optional > 0 ? 15 : 1);
        con.printAt(std::string(static_cast<std::size_t>(blanks), ' '), row, col,
                    con.currentAttribute());
        // An optional field takes any value; a required one must be above 0, or it is refused and
        // the loop opens the field again at the same place.
        if (entry.value > 0 || entry.optional > 0) break;
        con.refused("the answer must be greater than 0");
    }
    if (entry.value != 0) con.printAt(EchoText(entry.value, decimals), row, col, kEchoAttribute);

    ClearRow(con, 23);
    con.setColour(14, 0);
    con.locate(row + 1, 1);
    // Both settings are cleared so the next question starts from the defaults unless its caller
    // sets them.
    entry.optional = 0;
    entry.decimals = 0;
    con.flushKeys();
}

namespace {

// Each row gives the question, its prompt, whether a line ends first, width, decimals setting,
// storage and opening value; rows are found by searching, so their order does not matter.
constexpr std::array<StandardQuestionInfo, 12> kStandardQuestions{{
    {StandardQuestion::AnnualRate, "Enter annual interest rate (e.g. 9.5% = 9.5):", true, 2, 3,
     StoredAs::Double, 0},
    {StandardQuestion::InflationRate, "Enter annual inflation rate (e.g. 3.5% = 3.5):", true, 2, 3,
     StoredAs::Double, 0},
    {StandardQuestion::AnnualDeposits, "Enter number of annual deposits:", false, 3, -1,
     StoredAs::AsTyped, 0},
    {StandardQuestion::AnnualWithdrawals, "Enter number of annual withdrawals:", true, 2, -1,
     StoredAs::Whole, 0},
    {StandardQuestion::CompoundingPeriods, "Enter compounding periods per year:", true, 3, -1,
     StoredAs::Periods, 0},
    {StandardQuestion::DesiredFutureValue, "Enter desired future value:", true, 8, -1,
     StoredAs::Single, 0},
    {StandardQuestion::InitialInvestment, "Enter amount of initial investment:", false, 8, 0,
     StoredAs::Single, 0},
    {StandardQuestion::LoanYears, "Enter length of loan in years:", true, 2, 0, StoredAs::Single,
     0},
    {StandardQuestion::PaymentsPerYear, "Enter number of payments per year:", false, 2, -1,
     StoredAs::Whole, 12},
    {StandardQuestion::PaymentAmount, "Enter amount of payment:", true, 7, 0, StoredAs::Double, 0},
    {StandardQuestion::LoanPrincipal, "Enter total loan principal:", true, 8, 0, StoredAs::Double,
     0},
    {StandardQuestion::InvestmentYears, "Enter length (years) of investment:", true, 2, 0,
     StoredAs::Single, 0},
}};

}  // namespace

const StandardQuestionInfo& StandardQuestionDetails(StandardQuestion q) {
    for (const StandardQuestionInfo& info : kStandardQuestions) {
        if (info.question == q) return info;
    }
    return kStandardQuestions[0];  // every enumerator has a row
}

double AskStandard(AppContext& ctx, StandardQuestion q, const QuestionDeclaration* declared) {
    const StandardQuestionInfo& info = StandardQuestionDetails(q);
    Console& con = ctx.console;
    EntrySettings& entry = ctx.entry;

    if (info.endsLineFirst) con.print("");
    con.printContinued(info.prompt);
    const int row = con.cursorRow();
    const int fieldColumn = con.cursorColumn() + 2;
    entry.width = info.width;
    entry.decimals = info.decimals;
    if (declared != nullptr && declared->field.optional) entry.optional = 1;

    // PresetKept puts the caller's preset back on return or throw, so a ShowsValue preset set
    // below lasts for this question only.
    const PresetKept kept(entry);
    // A row's opening value is used when the field would open empty or on 0: payments per year
    // opens showing 12, so Enter alone keeps 12.
    if (info.opensWith != 0 && (entry.preset == Preset::Empty || entry.value == 0)) {
        entry.value = info.opensWith;
        entry.preset = Preset::ShowsValue;
    }
    if (info.storedAs == StoredAs::Periods) {
        con.printAt(" Maximum is 365 ", row, kMaximumNoteColumn, kFieldAttribute);
    }

    AskNumber(ctx, declared);
    double answer = entry.value;

    switch (info.storedAs) {
        case StoredAs::Double:
        case StoredAs::AsTyped:
            return answer;
        case StoredAs::Single:
            // The round trip through float gives the value single precision, as the calculators
            // keep it.
            return static_cast<double>(static_cast<float>(answer));
        case StoredAs::Whole:
            // Under the default rounding mode nearbyint rounds halves to even: 2.5 becomes 2 and
            // 3.5 becomes 4.
            return std::nearbyint(answer);
        case StoredAs::Periods:
            // The 18 blanks remove the " Maximum is 365 " note; an answer of 400 is then cut to
            // 365, and 365 is written over the echo.
            con.printAt(std::string(18, ' '), row, kMaximumNoteColumn, kEchoAttribute);
            if (answer > kMaximumPeriods) {
                answer = kMaximumPeriods;
                con.printAt(EchoText(answer, 0), row, fieldColumn, kEchoAttribute);
            }
            return std::nearbyint(answer);
    }
    return answer;
}

}  // namespace kestro
