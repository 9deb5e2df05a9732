// The converter screen: the rates both ways, the rate edit, the direction
// question and one conversion, then the end-of-calculation question.
#include <string>
#include <utility>
#include <vector>

#include "currency/currency.h"
#include "format/format.h"
#include "framework/end_of_calculation.h"
#include "framework/key_source.h"
#include "framework/number_field.h"
#include "framework/questions.h"
#include "framework/screen.h"

namespace kestro {

namespace {

constexpr const char* kEditingLabel = " <-- Editing this Rate ";
constexpr int kEditingColumn = 52;
constexpr int kQuestionRow = 12;

// Shows the rate and its inverse on rows 5 and 7 and asks whether to edit
// the rate, as often as a new rate is typed. Returns the inverse rate last
// shown, which the conversion uses.
double ShowAndEditRate(AppContext& ctx, const Currency& cur) {
    Console& con = ctx.console;
    double rate = BuiltInRate(cur);
    for (;;) {
        ClearRowsFrom(con, 5);
        const double inverse = InverseRate(rate);
        PrintPictureLine(con, InverseRateLine(cur), inverse, 5, 1);
        PrintPictureLine(con, RateLine(cur), rate, 7, 1);

        PrintCentred(con, Declared(ctx, "edit_rate").prompt, kQuestionRow, kBrightWhite);
        const std::string answer = Ask(ctx, "edit_rate").text;
        ClearRow(con, kQuestionRow);
        if (answer != "Y") return inverse;

        // The rate field opens empty; a rate of 0 (or none) keeps the rates
        // shown.
        con.printAt(kEditingLabel, 7, kEditingColumn, con.monochromePort() ? 112 : 30);
        con.setColour(7, 0);
        con.locate(kQuestionRow, 1);
        rate = Ask(ctx, "new_rate").value;
        if (rate > 0) continue;

        ClearRow(con, kQuestionRow);
        con.printAt(std::string(27, ' '), 7, kEditingColumn, 0);
        return inverse;
    }
}

// Asks which way to convert; returns the key text typed (no echo).
std::string AskDirection(AppContext& ctx, const Currency& cur) {
    Console& con = ctx.console;
    con.setColour(14, 0);
    const int column = DirectionColumn(cur);
    PrintPictureLine(con, kDirectionDollars, 1, kQuestionRow, column);
    const std::string second = DirectionCurrencyLine(cur);
    PrintPictureLine(con, second, 2, kQuestionRow, column + 26);
    con.locate(kQuestionRow, column + 26 + static_cast<int>(second.size()) + 2);
    if (ctx.answers != nullptr) {
        ClearRow(con, kQuestionRow);
        return Ask(ctx, "direction").text;
    }
    con.showCursor();
    con.announce(Prompt{PromptKind::Key, "", kQuestionRow, 1, 0, false, ""});
    const std::string k = NextKey(con);
    con.accepted(k.size() == 1 && k[0] != '\r' ? k : "");
    con.hideCursor();
    ClearRow(con, kQuestionRow);
    // Any other key converts nothing: the question has no answer then.
    if (k != "1" && k != "2") return k;
    return Ask(ctx, "direction", {.keyRead = k[0]}).text;
}

// Asks for an amount in an optional field of 9 integer positions.
double AskAmount(AppContext& ctx, const std::string& key) {
    const double amount = Ask(ctx, key).value;
    ClearRow(ctx.console, kQuestionRow);
    return amount;
}

void Convert(AppContext& ctx, const Currency& cur, double inverse, const std::string& direction) {
    if (direction == "1") {
        const double dollars = AskAmount(ctx, "dollars");
        if (dollars > 0) {
            ResultLine line(ctx, kQuestionRow);
            line.put(DollarAmountLine(), dollars, 1, "dollars", Precision::Double, 0,
                     kResultNumber);
            line.put(ConvertedCurrencyLine(cur), DollarsToCurrency(dollars, inverse), line.next(),
                     "currency_amount", Precision::Double, 0, kResultNumber);
        }
    } else if (direction == "2") {
        const double amount = AskAmount(ctx, "currency_amount");
        if (amount > 0) {
            ResultLine line(ctx, kQuestionRow);
            line.put(CurrencyAmountLine(cur), amount, 1, "currency_amount", Precision::Double, 0,
                     kResultNumber);
            line.put(ConvertedDollarsLine(), CurrencyToDollars(amount, inverse), line.next(),
                     "dollars", Precision::Double, 0, kResultNumber);
        }
    }
}

// ---- the questions ------------------------------------------------------------

QuestionDeclaration EditRateQuestion(const Currency& cur) {
    QuestionDeclaration q = Choice("edit_rate", EditQuestion(cur), "YN");
    q.rounds = Rounds::Again;
    q.note = "asked again after each new rate above 0";
    return q;
}

QuestionDeclaration NewRateQuestion(const Currency& cur) {
    QuestionDeclaration q =
        Own("new_rate", NewRatePrompt(cur),
            {.width = 7, .decimals = cur.amountDecimals == 7 ? 7 : 0, .optional = true});
    q.when = WhenIs("edit_rate", "Y");
    q.rounds = Rounds::Again;
    q.note = "0 or empty keeps the rate";
    return q;
}

QuestionDeclaration DirectionQuestion(const Currency& cur) {
    // As the screen shows the two choices side by side.
    return Choice(
        "direction",
        FormatUsing(kDirectionDollars, 1) + "  " + FormatUsing(DirectionCurrencyLine(cur), 2), "12",
        "");
}

QuestionDeclaration DollarAmountQuestion() {
    QuestionDeclaration q = Own("dollars", kDollarAmountPrompt, {.width = 9, .optional = true});
    q.when = WhenIs("direction", "1");
    return q;
}

QuestionDeclaration CurrencyAmountQuestion(const Currency& cur) {
    QuestionDeclaration q =
        Own("currency_amount", CurrencyAmountPrompt(cur),
            {.width = 9, .decimals = cur.amountDecimals == 7 ? 7 : 0, .optional = true});
    q.when = WhenIs("direction", "2");
    return q;
}

}  // namespace

CalculatorDeclaration ConverterDeclaration(const Currency& cur) {
    return CalculatorDeclaration{
        {EditRateQuestion(cur), NewRateQuestion(cur), DirectionQuestion(cur),
         DollarAmountQuestion(), CurrencyAmountQuestion(cur)},
        {"N", "1", "250"}};
}

void CurrencyConverter(AppContext& ctx, int row) {
    if (row < 1 || row > static_cast<int>(CurrencyTable().size())) return;
    const Currency& cur = CurrencyOfRow(row);
    for (;;) {
        CalculatorScreen(ctx, ctx.itemTitle);
        ResetCalculatorInputs(ctx);
        const double inverse = ShowAndEditRate(ctx, cur);
        const std::string direction = AskDirection(ctx, cur);
        Convert(ctx, cur, inverse, direction);
        ctx.output.reportMode = ReportMode::Memo;
        if (EndOfCalculation(ctx) != 'Y') return;
    }
}

}  // namespace kestro
