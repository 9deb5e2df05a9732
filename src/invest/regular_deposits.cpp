// Regular deposits and withdrawals: Estimated Income, Future Value of
// Regular Deposits, Regular Deposits Required, Regular Withdrawals and
// Total Depletion.
#include <string>

#include "format/figures.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "framework/texts.h"
#include "invest/annuity.h"
#include "invest/calculations.h"
#include "invest/result_lines.h"
#include "invest/tvm.h"

namespace kestro::invest {
namespace {

constexpr Precision kSingle = Precision::Single;

// A std::string, so result pictures can be built with + from literals.
const std::string kMoney = kMoneyPicture;

// Asks "Enter amount of each withdrawal:" and shows the year's withdrawals
// (w x E) beside it at once. Returns E as the calculators keep it.
float AskWithdrawal(AppContext& ctx, int withdrawalsPerYear) {
    // This needs the withdrawals-per-year answer first, as both callers ask it before; the
    // single-precision E is the value both the shown total and the calculation use.
    const float withdrawal = ToSingle(Ask(ctx, "withdrawal").value);
    // This is the row above the cursor, the question's row once the answer is in; the year's total
    // goes there at column 42, so 12 withdrawals of 1000 show 12000 a year.
    const int row = ctx.console.cursorRow() - 1;
    ResultLine(ctx, row).put(kMoney + " yr", AnnualWithdrawal(withdrawalsPerYear, withdrawal), 42,
                             "annual_withdrawal");
    return withdrawal;
}

}  // namespace

const QuestionDeclaration& WithdrawalQuestion() {
    static const QuestionDeclaration q =
        Own("withdrawal", "Enter amount of each withdrawal:", {.width = 7, .emptyLineFirst = true});
    return q;
}

// Optional: Enter alone answers 0, which keeps the withdrawal level from year to year.
const QuestionDeclaration& IncreaseQuestion() {
    static const QuestionDeclaration q =
        Own("increase", "Enter increase of withdrawal per year:",
            {.width = 7, .optional = true, .emptyLineFirst = true});
    return q;
}

// No decimals and two integer positions: whole years up to 99.
const QuestionDeclaration& YearsToWithdrawQuestion() {
    static const QuestionDeclaration q =
        Own("years_to_withdraw", "Enter number of years to withdraw:",
            {.width = 2, .decimals = kNoDecimals, .emptyLineFirst = true});
    return q;
}

const QuestionDeclaration& DepositQuestion() {
    // No empty line first, unlike the other own questions here, since it is the first question
    // FutureValueOfRegularDeposits asks.
    static const QuestionDeclaration q = Own("deposit", "Enter amount of deposit:", {.width = 8});
    return q;
}

void FutureValueOfRegularDeposits(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        const float deposit = ToSingle(Ask(c, "deposit").value);
        Ask(c, "annual_rate");
        Ask(c, "years");
        // Spaces the deposit count off from the three questions above.
        con.print("");
        // Kept as a float, not a whole number, so a fractional count reaches the formula;
        // RegularDepositsRequired rounds its count instead.
        const float perYear = ToSingle(Ask(c, "annual_deposits").value);
        Ask(c, "compounding_periods");

        const DepositGrowth r =
            FutureValueOfDeposits(deposit, in.annualRate, in.years, perYear, in.periods);
        // Both figures share row 16, at columns 1 and 43; the interest is the future value less
        // the deposits, and 100 deposited 12 times a year for 10 years makes the deposits 12000.
        ResultLine(c, 16)
            .put("Total deposits of " + kMoney + " will yield", r.totalDeposited, 1,
                 "total_deposits")
            .put(kMoney + " in accumulated", r.futureValue - r.totalDeposited, 43, "interest");
        ResultLine(c, 18).put("interest for a total of " + kMoney, r.futureValue, 1,
                              "future_value");
    });
}

void RegularDepositsRequired(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        // Rounded because DepositRequired takes an int count.
        const int perYear = WholeNumber(Ask(c, "annual_deposits").value);
        Ask(c, "future_value");
        Ask(c, "annual_rate");
        Ask(c, "years");
        Ask(c, "compounding_periods");

        const RequiredDeposit r =
            DepositRequired(perYear, in.futureValue, in.annualRate, in.years, in.periods);
        ResultLine(c, 16)
            .put("Required deposit is " + kMoney, r.deposit, 1, "deposit")
            .put("Total deposits equal " + kMoney, r.totalDeposited, 36, "total_deposits");
        ResultLine(c, 18)
            .put("with accumulated interest of " + kMoney + " to acquire",
                 in.futureValue - r.totalDeposited, 1, "interest")
            .put(kMoney, in.futureValue, 54, "future_value", kSingle);
    });
}

void RegularWithdrawals(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        Ask(c, "initial_investment");
        Ask(c, "annual_rate");
        Ask(c, "annual_withdrawals");
        Ask(c, "compounding_periods");

        // The amount goes at column 1 and the count, in the ### of the sentence, at column 14,
        // both on row 16.
        ResultLine(c, 16)
            .put(kMoney,
                 RegularWithdrawal(in.initialInvestment, in.annualRate, in.perYear, in.periods), 1,
                 "withdrawal")
            .put("can be withdrawn ### times per year WITHOUT reducing the", in.perYear, 14,
                 "withdrawals_per_year");
        con.printAt("initial investment", 18, 1, kResultText);
        // The end of the sentence above.
        Announce(c, {"initial investment", {}});
    });
}

void TotalDepletionOfInvestment(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        Ask(c, "initial_investment");
        Ask(c, "annual_rate");
        Ask(c, "annual_withdrawals");
        // Asked after the withdrawals per year, whose count it multiplies.
        const float withdrawal = AskWithdrawal(c, in.perYear);
        const float increase = ToSingle(Ask(c, "increase").value);
        Ask(c, "compounding_periods");

        // The table heading goes on row 5; year lines follow from row 6 (year + 5).
        con.printAt("Remaining Balance", 5, 61, kResultText);
        const Depletion d = TotalDepletion(c.inputs.initialInvestment, in.annualRate, in.perYear,
                                           withdrawal, increase, in.periods);
        for (int year = 1; year <= static_cast<int>(d.amounts.size()); ++year) {
            // Years 1 to 17 fill rows 6 to 22 at columns 59 and 64; each later year only puts
            // "Beyond Page" on row 23, at the same place every time.
            if (year < 18) {
                PrintPictureLine(con, "## - ", year, year + 5, 59, kResultText, kBrightWhite);
                PrintPictureLine(con, "##########,.##", d.amounts[year - 1], year + 5, 64,
                                 kResultText, kBrightWhite);
            } else {
                con.printAt("Beyond Page", 23, 64, kResultText);
            }
            // Every year is a row of the balance table, those beyond the
            // page as well.
            Announce(
                c, {FormatUsing("## - ", year) + FormatUsing("##########,.##", d.amounts[year - 1]),
                    {{"year", ShownValue("##", year)},
                     {"balance", ShownValue("##########,.##", d.amounts[year - 1])}},
                    "balance"});
        }

        // d.years is 101 when the money lasts all 100 years walked, which still fits ###.
        ResultLine(c, 18).put("It takes ### year(s) to totally reduce the initial", d.years, 1,
                              "years");
        const char* explanation[] = {
            "investment.  This is based on withdrawls beginning ONE",
            "year after day of deposit.  Interest is paid ONCE a year",
            "on the remaining balance after withdrawing for an entire",
            "year. The remaining balance for the last year is",
        };
        // The four lines fill rows 19 to 22, between the years line and the last balance on row
        // 23.
        for (int i = 0; i < 4; ++i) con.printAt(explanation[i], 19 + i, 1, kResultText);
        ResultLine(c, 23).put("approximately " + kMoney + "  THIS IS ONLY AN ESTIMATE!",
                              d.lastAmount, 1, "last_balance");
    });
}

void EstimatedIncome(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        Ask(c, "annual_withdrawals");
        const float withdrawal = AskWithdrawal(c, in.perYear);
        Ask(c, "annual_rate");
        // Rounded to a whole count, the int that MinimumInvestment multiplies into its exponent.
        const int yearsToWithdraw = WholeNumber(Ask(c, "years_to_withdraw").value);

        // With the sample 12 withdrawals of 1000 at 6% for 20 years the minimum is about 139,580.
        const double investment = MinimumInvestment(AnnualWithdrawal(in.perYear, withdrawal),
                                                    in.annualRate, in.perYear, yearsToWithdraw);
        ResultLine(c, 16).put(
            "A minimum investment of " + kMoney + " will yield the desired return.", investment, 1,
            "minimum_investment");
    });
}

}  // namespace kestro::invest
