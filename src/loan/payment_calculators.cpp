// The Loan menu's payment calculators: Loan Payment, Loan Principal, Annual
// Percent Rate, Interest Paid & Interest Earned (also on the Annuity menu),
// Final Loan Payment, Remaining Loan Balance, Daily Interest on Loan
// Principal and Lump Sum Loan Payment. Each asks its questions, calls its
// formula of loan/payment_formulas.h and shows the result lines.
#include <cstdint>
#include <string>

#include "format/format.h"
#include "format/numbers.h"
#include "framework/calculation_inputs.h"
#include "framework/date_field.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "framework/texts.h"
#include "loan/loan.h"
#include "loan/payment_formulas.h"

namespace kestro::loan {
namespace {

using Q = StandardQuestion;

constexpr Precision kSingle = Precision::Single;
constexpr int kLabelAttribute = 112;
constexpr int kExplanationAttribute = 7;

const std::string kMoney = kMoneyPicture;
const std::string kRate = kRatePicture;

// The title of the calculators that add " Calculation" to their item text.
std::string CalculationTitle(const AppContext& ctx) { return ctx.itemTitle + " Calculation"; }

// ---- payment, principal, APR, interest comparison ----------------------------

void LoanPayment(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        AskInput(c, Q::PaymentsPerYear);
        AskInput(c, Q::LoanYears);
        AskInput(c, Q::AnnualRate);
        PrintPictureLine(con, "#.####% daily", DailyRatePercent(in.annualRate), 9, 63);
        AskInput(c, Q::LoanPrincipal);

        const Repayment r = LoanRepayment(in.principal, in.annualRate, in.perYear, in.years);
        PrintPictureLine(con, "Payments of " + kMoney + " are required to repay this loan",
                         r.payment, 16, 1);
        PrintPictureLine(con, "Total interest is " + kMoney, r.interest, 18, 1);
        PrintPictureLine(con, "Total repaid is " + kMoney, r.totalRepaid, 18, 34);
    });
}

void LoanPrincipal(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        AskInput(c, Q::PaymentsPerYear);
        AskInput(c, Q::PaymentAmount);
        AskInput(c, Q::AnnualRate);
        AskInput(c, Q::LoanYears);

        PrintPictureLine(c.console, "The loan principal is " + kMoney,
                         LoanPrincipalFor(in.payment, in.annualRate, in.perYear, in.years), 16, 1);
    });
}

void AnnualPercentRate(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        AskInput(c, Q::PaymentsPerYear);
        AskInput(c, Q::LoanYears);
        AskInput(c, Q::LoanPrincipal);
        AskInput(c, Q::PaymentAmount);

        PrintPictureLine(con, "The Annual Percentage Rate (APR) for this loan is " + kRate,
                         AnnualPercentageRate(in.perYear, in.years, in.principal, in.payment), 14,
                         1);
        struct Line {
            int row;
            const char* text;
            int attr;
        };
        static constexpr Line kExplanation[] = {
            {16, "This is based on the Truth In Lending Law.  The formula requires the length",
             kExplanationAttribute},
            {17, "of the loan (times number of payments), the principal amount, and the amount",
             kExplanationAttribute},
            {18, "of the loan payment.  Thus...", kExplanationAttribute},
            {20, "Rate = (2 * # Payments per Year) - Interest / Principal * (Total Payments + 1)",
             14},
            {22, "Loan Interest is based on the Number of Payments times Payment Amount minus",
             kExplanationAttribute},
            {23, "the Principal.", kExplanationAttribute},
        };
        for (const Line& line : kExplanation) con.printAt(line.text, line.row, 2, line.attr);
    });
}

void InterestPaidAndEarned(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        const std::string both = " Loan & Investment ";
        const std::string loan = both.substr(0, 6);
        const std::string investment = both.substr(both.size() - 12);
        con.printAt(both, 5, 60, kLabelAttribute);
        con.printAt(both, 7, 60, kLabelAttribute);
        con.printAt(loan, 9, 60, kLabelAttribute);
        con.printAt(investment, 11, 60, kLabelAttribute);
        con.printAt(investment, 13, 60, kLabelAttribute);

        // Each prompt stands beside its label, on the odd rows from 5.
        con.locate(4, 1);
        AskInput(c, Q::LoanYears);
        AskInput(c, Q::LoanPrincipal);
        AskInput(c, Q::AnnualRate);
        con.locate(11, 1);
        const int periods =
            WholeNumber(AskOwn(c, "Enter number of compounding periods for the investment:",
                               {.width = 2, .decimals = kNoDecimals}));
        con.locate(13, 1);
        const float investmentRate =
            ToSingle(AskOwn(c, "Enter Investment interest rate (e.g. 6.5% = 6.5):", {.width = 2}));

        const InterestComparison r =
            CompareInterest(in.years, in.principal, in.annualRate, periods, investmentRate);
        PrintPictureLine(con, "Interest for this loan is " + kMoney, r.loan.interest, 16, 1);
        PrintPictureLine(con, "for a total repayment of " + kMoney, r.loan.totalRepaid, 16, 40);
        PrintPictureLine(con, "when payments of " + kMoney + " are made twelve (12) times a year.",
                         r.loan.payment, 17, 1);
        PrintPictureLine(con, "However, when " + kMoney + " is deposited at", in.principal, 19, 1);
        PrintPictureLine(con, kRate + " interest for", investmentRate, 19, 44, kSingle);
        PrintPictureLine(con, "##.## years,", in.years, 19, 67, kSingle);
        PrintPictureLine(con, "it will accumulate " + kMoney, r.earned, 20, 1);
        PrintPictureLine(con, "interest for a total of " + kMoney + " based", r.futureValue, 20,
                         33);
        PrintPictureLine(con, "on ## compounding period(s) per year.", periods, 21, 1);
    });
}

// ---- balance walks -------------------------------------------------------------

void FinalLoanPayment(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        AskInput(c, Q::PaymentsPerYear);
        AskInput(c, Q::PaymentAmount);
        AskInput(c, Q::LoanYears);
        AskInput(c, Q::AnnualRate);
        AskInput(c, Q::LoanPrincipal);

        PrintPictureLine(
            c.console, "Approximate final payment is " + kMoney,
            FinalPayment(in.principal, in.payment, in.annualRate, in.perYear, in.years), 16, 1);
    });
}

void RemainingLoanBalance(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        // Asked for the record only: the balance depends on the payments made.
        AskOwn(c, "Enter (total) number of payments to pay-off loan:",
               {.width = 3, .decimals = kNoDecimals, .optional = true});
        c.console.print("");
        AskInput(c, Q::PaymentsPerYear);
        AskInput(c, Q::AnnualRate);
        AskInput(c, Q::PaymentAmount);
        AskInput(c, Q::LoanPrincipal);
        const std::int16_t made =
            WholeNumber(AskOwn(c, "Enter (total) number of payments made thus far:",
                               {.width = 3, .decimals = kNoDecimals, .emptyLineFirst = true}));

        PrintPictureLine(c.console, "Approximate loan balance " + kMoney,
                         BalanceAfter(in.principal, in.payment, in.annualRate, in.perYear, made),
                         19, 1);
    });
}

// ---- interest for a number of days ---------------------------------------------

// A date asked on its own row in yellow, the field starting empty. Enter,
// Tab or Esc in the field leave the calculation.
std::string AskDate(AppContext& ctx, const char* prompt) {
    Console& con = ctx.console;
    con.setColour(14, 0);
    con.printContinued(prompt);
    std::string date;
    DateField(ctx, date);
    if (ctx.entry.result == 2) throw AbandonCalculation{};
    return date;
}

// The days between two dates, asked until the ending date is at least one
// day after the beginning date. Backspace or Up in the ending date goes back
// to the beginning date.
std::int16_t AskDaysBetweenDates(AppContext& ctx) {
    Console& con = ctx.console;
    std::int16_t days = 0;
    while (days < 1) {
        ClearRowsFrom(con, 10);
        const std::string beginning =
            AskDate(ctx, "Enter beginning date for interest calculation (i.e. 091594): ");
        if (ctx.entry.result == 1) continue;
        ClearRowsFrom(con, 12);
        const std::string ending =
            AskDate(ctx, "Enter ending date for interest calculation (i.e. 100794):    ");
        if (ctx.entry.result == 1) continue;
        days = DaysBetween(beginning, ending);
    }
    return days;
}

void DailyInterest(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        AskInput(c, Q::LoanPrincipal);
        AskInput(c, Q::AnnualRate);
        PrintCentred(con, "Press <Enter> to calculate by specific dates", 12, kResultText);
        std::int16_t days = WholeNumber(AskOwn(
            c, "Enter number of days for interest calculation:",
            {.width = 4, .decimals = kNoDecimals, .optional = true, .emptyLineFirst = true}));
        if (days < 1) days = AskDaysBetweenDates(c);

        ClearRowsFrom(con, 14);
        con.setColour(14, 0);
        const double payment = AskOwn(c, "Enter payment amount:", {.width = 5, .optional = true});

        const double interest = InterestForDays(days, in.principal, in.annualRate);
        PrintPictureLine(con, "Interest due for ### days is", days, 17, 1);
        PrintPictureLine(con, kMoney, interest, 17, 30);
        PrintPictureLine(con, "on a loan of " + kMoney, in.principal, 17, 44);
        PrintPictureLine(con, "Daily interest is #.####%.  Amount to pay off ",
                         DailyRatePercent(in.annualRate), 19, 1);
        PrintPictureLine(con, kMoney, in.principal + interest, 19, 48);
        if (payment != 0) {
            const double principalPaid = payment - interest;
            PrintPictureLine(con, "Interest paid " + kMoney, interest, 22, 1);
            PrintPictureLine(con, " Principal paid " + kMoney, principalPaid, 22, 28);
            PrintPictureLine(con, "Balance " + kMoney, in.principal - principalPaid, 22, 58);
        }
    });
}

void LumpSumLoanPayment(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        CalculationInputs& in = c.inputs;
        in.principal = AskOwn(c, "Enter amount of unpaid principal:", {.width = 8});
        AskInput(c, Q::PaymentAmount);
        AskInput(c, Q::AnnualRate);
        const std::int16_t days =
            WholeNumber(AskOwn(c, "Enter number of days for interest calculation:",
                               {.width = 4, .decimals = kNoDecimals, .emptyLineFirst = true}));

        const double interest = InterestForDays(days, in.principal, in.annualRate);
        PrintPictureLine(con, "Interest for #### days is", days, 16, 1);
        PrintPictureLine(con, kMoney + " for the unpaid balance of", interest, 16, 27);
        PrintPictureLine(con, kMoney, in.principal, 16, 67);
        PrintPictureLine(con, "Daily interest is #.####%   Payment plus interest is",
                         DailyRatePercent(in.annualRate), 18, 1);
        PrintPictureLine(con, kMoney, interest + in.payment, 18, 54);
        PrintPictureLine(con, "Remaining principal: " + kMoney, in.principal - in.payment, 20, 1);
    });
}

}  // namespace

void RegisterPaymentCalculators(AppContext& ctx) {
    Registry& ops = ctx.operations;
    ops.add(Menu::Loan, 1, AnnualPercentRate);
    ops.add(Menu::Loan, 2, DailyInterest);
    ops.add(Menu::Loan, 3, FinalLoanPayment);
    ops.add(Menu::Loan, 4, InterestPaidAndEarned);
    ops.add(Menu::Loan, 6, LoanPayment);
    ops.add(Menu::Loan, 7, LoanPrincipal);
    ops.add(Menu::Loan, 9, LumpSumLoanPayment);
    ops.add(Menu::Loan, 10, RemainingLoanBalance);
    // The same comparison is offered among the investment calculators.
    ops.add(Menu::Annuity, 8, InterestPaidAndEarned);
}

}  // namespace kestro::loan
