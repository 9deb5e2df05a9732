/*
 * Computes and draws the loan repayment-period table. The calculator asks five answers and stops
 * with a message when the entered payment is below the level payment for the years asked.
 * Otherwise it builds one row for the entered payment and one for each raise in kIncreaseSteps.
 * Each row's time to repay is solved in closed form, and its interest comes from the level payment
 * for that time. ShowRow draws each row and, when a results sink is set, also announces it as text
 * with its figures; the first row's interest less the last row's ends the screen as the savings.
 */
#include "loan/repayment_table.h"

#include <cmath>
#include <string>

#include "format/figures.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/calculation_inputs.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "framework/texts.h"
#include "invest/tvm.h"

namespace kestro::loan {
namespace {

constexpr const char* kHeading1 =
    "Annual     Payment    Annual     Total    Time to Repay  Increase   Interest";
constexpr const char* kHeading2 =
    "Pmts        Amt     Interest  Principal  Years   Months  in Pmt     Repaid";
constexpr const char* kSavingsLine = "Maximum early payoff savings: ########,.##";

// Text at row, col in the colour given, written at the cursor the way the
// table places each of its pieces.
void PutAt(Console& con, const std::string& text, int row, int col, int fg) {
    con.locate(row, col);
    con.setColour(fg, 0);
    con.printContinued(text);
}

// A money amount at row, col in the entry field's colours (black on light
// grey), as the field echoes a figure.
void MoneyAt(Console& con, double value, int row, int col) {
    con.locate(row, col);
    con.setColour(0, 7);
    con.printContinued(FormatUsing(kMoneyPicture, value));
    // Grey on black again, so whatever is printed next is not drawn in the field's colours.
    con.setColour(7, 0);
}

void ShowRow(AppContext& ctx, const RepaymentRow& r, int perYear, double rate, double principal,
             int screenRow) {
    Console& con = ctx.console;
    // These are fixed 1-based screen columns; the text copy below repeats them, so the two lists
    // must change together.
    PutAt(con, FormatUsing("##", perYear), screenRow, 3, 7);
    MoneyAt(con, r.payment, screenRow, 8);
    PutAt(con, FormatUsing("##.##", rate) + "%", screenRow, 23, 7);
    PutAt(con, FormatUsing("#######,", principal), screenRow, 32, 7);
    PutAt(con, FormatUsing("##.##", r.years), screenRow, 43, 14);
    PutAt(con, "or", screenRow, 49, 7);
    PutAt(con, FormatUsing("###", r.months), screenRow, 52, 14);
    // Step 0 leaves the increase column blank; step 25 shows as 2.5%.
    if (r.step != 0) PutAt(con, FormatUsing("##.#", r.step / 10.0) + "%", screenRow, 60, 14);
    MoneyAt(con, r.interest, screenRow, 66);
    if (ctx.results == nullptr) return;
    // The row as drawn above, and its figures.
    std::string text(80, ' ');
    // The 80 spaces give one character per screen column, so each piece lands where it does on the
    // screen; col - 1 turns the 1-based column into an index.
    const auto place = [&text](const std::string& piece, int col) {
        text.replace(static_cast<std::size_t>(col - 1), piece.size(), piece);
    };
    place(FormatUsing("##", perYear), 3);
    place(FormatUsing(kMoneyPicture, r.payment), 8);
    place(FormatUsing("##.##", rate) + "%", 23);
    place(FormatUsing("#######,", principal), 32);
    place(FormatUsing("##.##", r.years), 43);
    place("or", 49);
    place(FormatUsing("###", r.months), 52);
    if (r.step != 0) place(FormatUsing("##.#", r.step / 10.0) + "%", 60);
    place(FormatUsing(kMoneyPicture, r.interest), 66);
    text.erase(text.find_last_not_of(' ') + 1);
    // The figures carry increase_percent even for the first row, as 0, though the screen leaves
    // that column blank.
    Announce(ctx, {text,
                   {{"payments_per_year", ShownValue("##", perYear)},
                    {"payment", ShownValue(kMoneyPicture, r.payment)},
                    {"annual_rate", ShownValue("##.##", rate)},
                    {"principal", ShownValue("#######,", principal)},
                    {"years", ShownValue("##.##", r.years)},
                    {"months", ShownValue("###", r.months)},
                    {"increase_percent", ShownValue("##.#", r.step / 10.0)},
                    {"interest", ShownValue(kMoneyPicture, r.interest)}},
                   "repayment"});
}

}  // namespace

double RequiredPayment(int perYear, double ratePercent, double principal, double years) {
    return invest::LevelPayment(principal, ratePercent, perYear, years);
}

bool PaymentIsEnough(double payment, double required) { return payment >= required; }

double YearsToRepay(int perYear, double ratePercent, double principal, double payment) {
    // With the defaults (12 a year, 8 %, principal 100000, payment 1000), L R / (100 m p) is
    // 0.667, so the years are -ln(0.333) / (12 ln(1.00667)), about 13.78, or 165 months. The
    // logarithm needs the payment to be above one period's interest.
    const double i = invest::PeriodicRate(ratePercent, perYear);
    return -std::log(1 - principal * ratePercent / (100.0 * perYear * payment)) /
           (perYear * std::log(1 + i));
}

RepaymentRow RepaymentRowFor(int perYear, double ratePercent, double principal, double payment,
                             std::int16_t step) {
    RepaymentRow r;
    r.step = step;
    // Step 0 keeps the entered payment as is; step 25 turns 1000 into 1000 + 1000 × 25 / 1000 =
    // 1025.
    r.payment = step == 0 ? payment : payment + payment * step / 1000.0;
    r.years = YearsToRepay(perYear, ratePercent, principal, r.payment);
    r.months = WholeNumber(r.years * 12);
    // The payment for exactly that time (the row's payment up to rounding)
    // gives the total repaid.
    const double exact = invest::LevelPayment(principal, ratePercent, perYear, r.years);
    // perYear × years is the fractional count of payments: about 165.3 payments of about 1000 in
    // the default case, so about 65,300 of interest.
    r.interest = perYear * exact * r.years - principal;
    return r;
}

std::vector<RepaymentRow> RepaymentTable(int perYear, double ratePercent, double principal,
                                         double payment) {
    std::vector<RepaymentRow> table;
    table.reserve(kIncreaseSteps.size());
    for (std::int16_t step : kIncreaseSteps)
        table.push_back(RepaymentRowFor(perYear, ratePercent, principal, payment, step));
    return table;
}

double MaximumSavings(const std::vector<RepaymentRow>& table) {
    // The front row is the entered payment and the back one its largest raise, 20 %; an empty
    // table saves nothing.
    if (table.empty()) return 0;
    return table.front().interest - table.back().interest;
}

void RepaymentPeriodTable(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        Ask(c, "payments_per_year");
        Ask(c, "annual_rate");
        Ask(c, "payment");
        Ask(c, "principal");
        Ask(c, "years");
        ClearRowsFrom(con, 5);

        const double required = RequiredPayment(in.perYear, in.annualRate, in.principal, in.years);
        con.printAt(kHeading1, 5, 1, kBrightWhite);
        con.printAt(kHeading2, 6, 2, kBrightWhite);
        // The headings stay even when the payment falls short, and the message goes on row 8,
        // where the first table row would be.
        if (!PaymentIsEnough(in.payment, required)) {
            PrintCentred(con, kPaymentTooSmall, 8, kResultText);
            SoundEffect(con, 10);
            EndWithMessage(c, kPaymentTooSmall);
            return;
        }

        const auto table = RepaymentTable(in.perYear, in.annualRate, in.principal, in.payment);
        // The eight rows go on screen rows 8, 10, ... 22, which leaves row 24 for the savings
        // line.
        for (std::size_t k = 0; k < table.size(); ++k)
            ShowRow(c, table[k], in.perYear, in.annualRate, in.principal,
                    8 + 2 * static_cast<int>(k));
        con.setColour(14, 0);
        ResultLine(c, 24).put(kSavingsLine, MaximumSavings(table), 36, "maximum_savings",
                              Precision::Double, kBrightWhite, kResultText);
    });
}

}  // namespace kestro::loan
