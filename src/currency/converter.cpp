// The converter screen: the rates both ways, the rate edit, the direction
// question and one conversion, then the end-of-calculation question.
#include <string>

#include "currency/currency.h"
#include "framework/end_of_calculation.h"
#include "framework/number_field.h"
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

        PrintCentred(con, EditQuestion(cur), kQuestionRow, kBrightWhite);
        const int answer = AskKey(con);
        ClearRow(con, kQuestionRow);
        if (answer != 'Y') return inverse;

        // The rate field opens empty; a rate of 0 (or none) keeps the rates
        // shown.
        ctx.entry.optional = 2;
        ctx.entry.width = 7;
        ctx.entry.decimals = cur.amountDecimals == 7 ? 7 : 0;
        ctx.entry.value = 0;
        rate = 0;
        con.printAt(kEditingLabel, 7, kEditingColumn, con.monochromePort() ? 112 : 30);
        con.setColour(7, 0);
        con.locate(kQuestionRow, 1);
        con.printContinued(NewRatePrompt(cur));
        AskNumber(ctx);
        rate = ctx.entry.value;
        if (rate > 0) continue;

        ClearRow(con, kQuestionRow);
        con.printAt(std::string(27, ' '), 7, kEditingColumn, 0);
        return inverse;
    }
}

// Asks which way to convert; returns the key text typed (no echo).
std::string AskDirection(Console& con, const Currency& cur) {
    con.setColour(14, 0);
    const int column = DirectionColumn(cur);
    PrintPictureLine(con, kDirectionDollars, 1, kQuestionRow, column);
    const std::string second = DirectionCurrencyLine(cur);
    PrintPictureLine(con, second, 2, kQuestionRow, column + 26);
    con.locate(kQuestionRow, column + 26 + static_cast<int>(second.size()) + 2);
    con.showCursor();
    con.announce(Prompt{PromptKind::Key, "", kQuestionRow, 1, 0, false, ""});
    const std::string k = con.waitKey();
    con.accepted(k.size() == 1 && k[0] != '\r' ? k : "");
    con.hideCursor();
    ClearRow(con, kQuestionRow);
    return k;
}

// Asks for an amount in an optional field of 9 integer positions.
double AskAmount(AppContext& ctx, const std::string& prompt, int decimals) {
    ctx.console.printContinued(prompt);
    ctx.entry.optional = 1;
    ctx.entry.width = 9;
    ctx.entry.decimals = decimals;
    AskNumber(ctx);
    const double amount = ctx.entry.value;
    ClearRow(ctx.console, kQuestionRow);
    return amount;
}

void Convert(AppContext& ctx, const Currency& cur, double inverse, const std::string& direction) {
    Console& con = ctx.console;
    if (direction == "1") {
        const double dollars = AskAmount(ctx, kDollarAmountPrompt, 0);
        if (dollars > 0) {
            const int next = PrintPictureLine(con, DollarAmountLine(), dollars, kQuestionRow, 1, 0,
                                              kResultNumber);
            PrintPictureLine(con, ConvertedCurrencyLine(cur), DollarsToCurrency(dollars, inverse),
                             kQuestionRow, next, 0, kResultNumber);
        }
    } else if (direction == "2") {
        const double amount =
            AskAmount(ctx, CurrencyAmountPrompt(cur), cur.amountDecimals == 7 ? 7 : 0);
        if (amount > 0) {
            const int next = PrintPictureLine(con, CurrencyAmountLine(cur), amount, kQuestionRow, 1,
                                              0, kResultNumber);
            PrintPictureLine(con, ConvertedDollarsLine(), CurrencyToDollars(amount, inverse),
                             kQuestionRow, next, 0, kResultNumber);
        }
    }
}

}  // namespace

void CurrencyConverter(AppContext& ctx, int row) {
    if (row < 1 || row > static_cast<int>(CurrencyTable().size())) return;
    const Currency& cur = CurrencyOfRow(row);
    for (;;) {
        CalculatorScreen(ctx, ctx.itemTitle);
        ResetCalculatorInputs(ctx);
        const double inverse = ShowAndEditRate(ctx, cur);
        const std::string direction = AskDirection(ctx.console, cur);
        Convert(ctx, cur, inverse, direction);
        ctx.output.reportMode = ReportMode::Memo;
        if (EndOfCalculation(ctx) != 'Y') return;
    }
}

}  // namespace kestro
