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

// Passed to put for the figures that came from single-precision answers, here the investment rate
// and the years, so they are shown at that precision rather than as doubles.
constexpr Precision kSingle = Precision::Single;
// Attribute of the side labels that tell which half of the comparison each prompt feeds.
constexpr int kLabelAttribute = 112;
// Attribute of the plain explanation text under the APR result; the formula line in that block
// uses 14 instead.
constexpr int kExplanationAttribute = 7;

// Copies of the shared money and rate pictures, joined with text to make each result picture; the
// # marks in the joined text are where the figure goes.
const std::string kMoney = kMoneyPicture;
const std::string kRate = kRatePicture;

// The questions of the calculators' own, as the screen and the command line
// ask them.
const QuestionDeclaration& InvestmentPeriodsQuestion() {
    // Built on the first call and kept for the program's run, so the registration lambdas and Ask
    // always see one and the same declaration for this key.
    static const QuestionDeclaration made =
        Own("investment_periods", "Enter number of compounding periods for the investment:",
            {.width = 2, .decimals = kNoDecimals});
    return made;
}
const QuestionDeclaration& InvestmentRateQuestion() {
    static const QuestionDeclaration made =
        Own("investment_rate", "Enter Investment interest rate (e.g. 6.5% = 6.5):", {.width = 2});
    return made;
}
const QuestionDeclaration& TotalPaymentsQuestion() {
    // Optional, so it may be left empty; RemainingLoanBalance asks it but its arithmetic never
    // reads the answer.
    static const QuestionDeclaration made =
        Own("total_payments", "Enter (total) number of payments to pay-off loan:",
            {.width = 3, .decimals = kNoDecimals, .optional = true});
    return made;
}
const QuestionDeclaration& PaymentsMadeQuestion() {
    // emptyLineFirst puts a blank line before the prompt, setting the payments-made count apart
    // from the loan questions above it.
    static const QuestionDeclaration made =
        Own("payments_made", "Enter (total) number of payments made thus far:",
            {.width = 3, .decimals = kNoDecimals, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& DaysOrDatesQuestion() {
    // Optional: leaving it empty or answering 0 makes DailyInterest ask for two dates instead,
    // which matches its days < 1 test.
    static const QuestionDeclaration made =
        Own("days", "Enter number of days for interest calculation:",
            {.width = 4, .decimals = kNoDecimals, .optional = true, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& BeginningDateQuestion() {
    // Built by a lambda because the kind, condition and rounds are set after Own has made the
    // plain declaration.
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q = Own(
            "beginning_date", "Enter beginning date for interest calculation (i.e. 091594): ", {});
        q.kind = AnswerKind::Date;
        // Asked only after a days answer of 0 or less; the ending date below carries the same
        // condition so the two always come as a pair.
        q.when = WhenAtMost("days", 0);
        q.rounds = Rounds::Again;
        q.note = "empty days is 0; asked again with ending_date until that is after it";
        return q;
    }();
    return made;
}
const QuestionDeclaration& EndingDateQuestion() {
    static const QuestionDeclaration made = [] {
        // The extra spaces after the prompt make up for "ending" being three letters shorter than
        // "beginning", so both date fields start in the same column.
        QuestionDeclaration q =
            Own("ending_date", "Enter ending date for interest calculation (i.e. 100794):    ", {});
        q.kind = AnswerKind::Date;
        q.when = WhenAtMost("days", 0);
        q.rounds = Rounds::Again;
        return q;
    }();
    return made;
}
const QuestionDeclaration& PaymentAmountQuestion() {
    // Optional: an empty or zero payment makes DailyInterest skip its row 22 line of interest
    // paid, principal paid and balance.
    static const QuestionDeclaration made =
        Own("payment", "Enter payment amount:", {.width = 5, .optional = true});
    return made;
}
const QuestionDeclaration& UnpaidPrincipalQuestion() {
    // Shares the key "principal" with the standard principal question but has its own prompt and a
    // width of 8, for the lump-sum calculator.
    static const QuestionDeclaration made =
        Own("principal", "Enter amount of unpaid principal:", {.width = 8});
    return made;
}
// The same days question, an answer required.
const QuestionDeclaration& DaysQuestion() {
    // A copy of the days question that keeps the key "days" and changes only the optional flag, so
    // the lump-sum calculator always gets a count and never falls back to dates.
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q = DaysOrDatesQuestion();
        q.field.optional = false;
        return q;
    }();
    return made;
}

// The title of the calculators that add " Calculation" to their item text.
std::string CalculationTitle(const AppContext& ctx) { return ctx.itemTitle + " Calculation"; }

// ---- payment, principal, APR, interest comparison ----------------------------

void LoanPayment(AppContext& ctx) {
    // The standard answers are read back through c.inputs after each Ask, while the calculators'
    // own questions are read from the Answer that Ask returns.
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        Ask(c, "payments_per_year");
        Ask(c, "years");
        Ask(c, "annual_rate");
        // Shown as soon as the annual rate is answered, before the principal is asked; a rate of
        // 7.5 gives 7.5 / 365, about 0.0205 in the "#.####" picture.
        PrintPictureLine(con, "#.####% daily", DailyRatePercent(in.annualRate), 9, 63);
        Ask(c, "principal");

        // With the sample answers 12, 30, 7.5 and 200000 the total repaid is 360 payments and the
        // interest is that total less 200000.
        const Repayment r = LoanRepayment(in.principal, in.annualRate, in.perYear, in.years);
        ResultLine(c, 16).put("Payments of " + kMoney + " are required to repay this loan",
                              r.payment, 1, "payment");
        // Two figures share row 18: the interest from column 1 and the total repaid from column
        // 34.
        ResultLine(c, 18)
            .put("Total interest is " + kMoney, r.interest, 1, "total_interest")
            .put("Total repaid is " + kMoney, r.totalRepaid, 34, "total_repaid");
    });
}

void LoanPrincipal(AppContext& ctx) {
    // The same four standard questions as LoanPayment in another order, here solving for the
    // principal that the answered payment repays.
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        Ask(c, "payments_per_year");
        Ask(c, "payment");
        Ask(c, "annual_rate");
        Ask(c, "years");

        ResultLine(c, 16).put("The loan principal is " + kMoney,
                              LoanPrincipalFor(in.payment, in.annualRate, in.perYear, in.years), 1,
                              "principal");
    });
}

void AnnualPercentRate(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        Ask(c, "payments_per_year");
        Ask(c, "years");
        Ask(c, "principal");
        Ask(c, "payment");

        ResultLine(c, 14).put("The Annual Percentage Rate (APR) for this loan is " + kRate,
                              AnnualPercentageRate(in.perYear, in.years, in.principal, in.payment),
                              1, "apr");
        // Each explanation line keeps its row and attribute; rows 19 and 21 stay blank to set the
        // formula line apart.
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
        // Printed in order from column 2, all below the APR result on row 14.
        for (const Line& line : kExplanation) con.printAt(line.text, line.row, 2, line.attr);
    });
}

void InterestPaidAndEarned(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        const std::string both = " Loan & Investment ";
        // " Loan & Investment " has 19 characters, so the first 6 are " Loan " and the last 12,
        // from index 7, are " Investment ".
        const std::string loan = both.substr(0, 6);
        const std::string investment = both.substr(both.size() - 12);
        // Labels on rows 5 and 7 mark the years and principal as used by both sides, row 9 the
        // loan rate, and rows 11 and 13 the two investment answers.
        con.printAt(both, 5, 60, kLabelAttribute);
        con.printAt(both, 7, 60, kLabelAttribute);
        con.printAt(loan, 9, 60, kLabelAttribute);
        con.printAt(investment, 11, 60, kLabelAttribute);
        con.printAt(investment, 13, 60, kLabelAttribute);

        // Each prompt stands beside its label, on the odd rows from 5.
        con.locate(4, 1);
        Ask(c, "years");
        Ask(c, "principal");
        Ask(c, "annual_rate");
        // Each investment prompt is placed again before its Ask, so it lands beside its own label
        // rather than below the loan prompts.
        con.locate(11, 1);
        // An own question: its answer comes from Ask's return value, turned into a whole count of
        // periods.
        const int periods = WholeNumber(Ask(c, "investment_periods").value);
        con.locate(13, 1);
        const float investmentRate = ToSingle(Ask(c, "investment_rate").value);

        // The loan side always uses twelve payments a year, since payments_per_year is not asked
        // here; row 17 states the same.
        const InterestComparison r =
            CompareInterest(in.years, in.principal, in.annualRate, periods, investmentRate);
        ResultLine(c, 16)
            .put("Interest for this loan is " + kMoney, r.loan.interest, 1, "loan_interest")
            .put("for a total repayment of " + kMoney, r.loan.totalRepaid, 40, "total_repaid");
        ResultLine(c, 17).put("when payments of " + kMoney + " are made twelve (12) times a year.",
                              r.loan.payment, 1, "payment");
        // The deposit figure is the loan principal itself, so both sides compare the same sum over
        // the same years.
        ResultLine(c, 19)
            .put("However, when " + kMoney + " is deposited at", in.principal, 1, "deposit")
            .put(kRate + " interest for", investmentRate, 44, "investment_rate", kSingle)
            .put("##.## years,", in.years, 67, "years", kSingle);
        ResultLine(c, 20)
            .put("it will accumulate " + kMoney, r.earned, 1, "interest_earned")
            .put("interest for a total of " + kMoney + " based", r.futureValue, 33, "future_value");
        // The period count goes into the "##" of the text, filling two digits.
        ResultLine(c, 21).put("on ## compounding period(s) per year.", periods, 1,
                              "compounding_periods");
    });
}

// ---- balance walks -------------------------------------------------------------

void FinalLoanPayment(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        Ask(c, "payments_per_year");
        Ask(c, "payment");
        Ask(c, "years");
        Ask(c, "annual_rate");
        Ask(c, "principal");

        // Five questions feed the balance walk; the approximate final payment is the level payment
        // adjusted by what the walk leaves.
        ResultLine(c, 16).put(
            "Approximate final payment is " + kMoney,
            FinalPayment(in.principal, in.payment, in.annualRate, in.perYear, in.years), 1,
            "final_payment");
    });
}

void RemainingLoanBalance(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        // Asked for the record only: the balance depends on the payments made.
        Ask(c, "total_payments");
        // The blank line separates the total-payments answer from the loan questions that drive
        // the result.
        c.console.print("");
        Ask(c, "payments_per_year");
        Ask(c, "annual_rate");
        Ask(c, "payment");
        Ask(c, "principal");
        // Only this count drives the walk: with the sample answers 200 a month on 10000 at 8 %,
        // the first payment leaves 9866.67 and twelve are walked in all.
        const std::int16_t made = WholeNumber(Ask(c, "payments_made").value);

        ResultLine(c, 19).put(
            "Approximate loan balance " + kMoney,
            BalanceAfter(in.principal, in.payment, in.annualRate, in.perYear, made), 1, "balance");
    });
}

// ---- interest for a number of days ---------------------------------------------

// A date asked on its own row in yellow, the field starting empty. Enter,
// Tab or Esc in the field leave the calculation.
Answer AskDateRow(AppContext& ctx, const std::string& key) {
    // The colour is set before Ask so that the date field is drawn in it.
    ctx.console.setColour(14, 0);
    const Answer a = Ask(ctx, key);
    // Throwing leaves the calculation's lambda at once, so no result lines are shown after an
    // abandoned date.
    if (a.outcome == FieldOutcome::Abandoned) throw AbandonCalculation{};
    return a;
}

// The days between two dates, asked until the ending date is at least one
// day after the beginning date. Backspace or Up in the ending date goes back
// to the beginning date.
std::int16_t AskDaysBetweenDates(AppContext& ctx) {
    Console& con = ctx.console;
    std::int16_t days = 0;
    // days starts at 0 so the loop runs at least once; DaysBetween gives 0 for an unreadable date
    // and a negative count when the dates are reversed, both of which ask again.
    while (days < 1) {
        // Clears the earlier date answers before each round so the new ones are typed into empty
        // rows.
        ClearRowsFrom(con, 10);
        const Answer beginning = AskDateRow(ctx, "beginning_date");
        // Back on the beginning date simply asks it again.
        if (beginning.outcome == FieldOutcome::Back) continue;
        // Only the ending date's rows are cleared here, keeping the beginning date just typed on
        // screen.
        ClearRowsFrom(con, 12);
        const Answer ending = AskDateRow(ctx, "ending_date");
        // Back on the ending date restarts the loop, which clears both rows and asks the beginning
        // date afresh.
        if (ending.outcome == FieldOutcome::Back) continue;
        days = DaysBetween(beginning.text, ending.text);
    }
    return days;
}

void DailyInterest(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        Ask(c, "principal");
        Ask(c, "annual_rate");
        PrintCentred(con, "Press <Enter> to calculate by specific dates", 12, kResultText);
        // An empty answer counts as 0, which sends the calculator to the two date questions.
        std::int16_t days = WholeNumber(Ask(c, "days").value);
        if (days < 1) days = AskDaysBetweenDates(c);

        // Clears the hint and date rows before the payment prompt, so the results start below an
        // empty screen area.
        ClearRowsFrom(con, 14);
        con.setColour(14, 0);
        // An own question, so its value is taken from Ask's return value instead of c.inputs.
        const double payment = Ask(c, "payment").value;

        // With the sample answers 30 days, 10000 and 9.5 this is 30 × 10000 × 9.5 / 36500, about
        // 78.08.
        const double interest = InterestForDays(days, in.principal, in.annualRate);
        ResultLine(c, 17)
            .put("Interest due for ### days is", days, 1, "days")
            .put(kMoney, interest, 30, "interest")
            .put("on a loan of " + kMoney, in.principal, 44, "principal");
        // The payoff is principal plus interest, about 10078.08 for the sample answers.
        ResultLine(c, 19)
            .put("Daily interest is #.####%.  Amount to pay off ", DailyRatePercent(in.annualRate),
                 1, "daily_rate_percent")
            .put(kMoney, in.principal + interest, 48, "payoff");
        // The payment line appears only for a non-zero payment; a payment below the interest makes
        // principal paid negative and the balance larger than the principal.
        if (payment != 0) {
            // For the sample payment of 500 this is about 421.92, leaving a balance near 9578.08.
            const double principalPaid = payment - interest;
            ResultLine(c, 22)
                .put("Interest paid " + kMoney, interest, 1, "interest_paid")
                .put(" Principal paid " + kMoney, principalPaid, 28, "principal_paid")
                .put("Balance " + kMoney, in.principal - principalPaid, 58, "balance");
        }
    });
}

void LumpSumLoanPayment(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        CalculationInputs& in = c.inputs;
        // The unpaid principal is an own question, so its answer is copied into c.inputs for the
        // lines below, which read in.principal like the standard answers.
        in.principal = Ask(c, "principal").value;
        Ask(c, "payment");
        Ask(c, "annual_rate");
        // DaysQuestion requires an answer, so this calculator always works from a count of days
        // and never from dates.
        const std::int16_t days = WholeNumber(Ask(c, "days").value);

        // With the sample answers 5000, 9 % and 30 days the interest is about 36.99.
        const double interest = InterestForDays(days, in.principal, in.annualRate);
        ResultLine(c, 16)
            .put("Interest for #### days is", days, 1, "days")
            .put(kMoney + " for the unpaid balance of", interest, 27, "interest")
            .put(kMoney, in.principal, 67, "principal");
        ResultLine(c, 18)
            .put("Daily interest is #.####%   Payment plus interest is",
                 DailyRatePercent(in.annualRate), 1, "daily_rate_percent")
            .put(kMoney, interest + in.payment, 54, "payment_plus_interest");
        // The whole payment comes off the principal (1000 of 5000 leaves 4000), while row 18 shows
        // the interest added on top of that payment.
        ResultLine(c, 20).put("Remaining principal: " + kMoney, in.principal - in.payment, 1,
                              "remaining_principal");
    });
}

}  // namespace

// Each add takes a key, a menu, the item text, the calculator and a lambda making its declaration:
// the questions in the order asked and a list of sample answers.
void RegisterPaymentCalculators(AppContext& ctx) {
    Registry& ops = ctx.operations;
    ops.add("annual-percent-rate-apr-of-a-loan", Menu::Loan, "Annual Percent Rate (APR) of a Loan",
            AnnualPercentRate, [] {
                return CalculatorDeclaration{
                    {StandardDeclaration(Q::PaymentsPerYear), StandardDeclaration(Q::LoanYears),
                     StandardDeclaration(Q::LoanPrincipal), StandardDeclaration(Q::PaymentAmount)},
                    {"12", "5", "10000", "210"}};
            });
    ops.add("daily-interest-on-loan-principal", Menu::Loan, "Daily Interest on Loan Principal",
            DailyInterest, [] {
                // Both date questions are declared here even though they are asked only after a
                // days answer of 0 or less.
                return CalculatorDeclaration{
                    {StandardDeclaration(Q::LoanPrincipal), StandardDeclaration(Q::AnnualRate),
                     DaysOrDatesQuestion(), BeginningDateQuestion(), EndingDateQuestion(),
                     PaymentAmountQuestion()},
                    {"10000", "9.5", "30", "500"}};
            });
    ops.add("final-loan-payment", Menu::Loan, "Final Loan Payment", FinalLoanPayment, [] {
        return CalculatorDeclaration{
            {StandardDeclaration(Q::PaymentsPerYear), StandardDeclaration(Q::PaymentAmount),
             StandardDeclaration(Q::LoanYears), StandardDeclaration(Q::AnnualRate),
             StandardDeclaration(Q::LoanPrincipal)},
            {"12", "200", "5", "7.5", "10000"}};
    });
    // Made once and handed to both registrations of the comparison, so the Loan and Annuity
    // entries declare the same questions and sample answers.
    const auto comparison = [] {
        return CalculatorDeclaration{
            {StandardDeclaration(Q::LoanYears), StandardDeclaration(Q::LoanPrincipal),
             StandardDeclaration(Q::AnnualRate), InvestmentPeriodsQuestion(),
             InvestmentRateQuestion()},
            {"5", "10000", "9", "12", "6.5"}};
    };
    ops.add("interest-paid-interest-earned", Menu::Loan, "Interest Paid & Interest Earned",
            InterestPaidAndEarned, comparison);
    ops.add("loan-payment", Menu::Loan, "Loan Payment", LoanPayment, [] {
        return CalculatorDeclaration{
            {StandardDeclaration(Q::PaymentsPerYear), StandardDeclaration(Q::LoanYears),
             StandardDeclaration(Q::AnnualRate), StandardDeclaration(Q::LoanPrincipal)},
            {"12", "30", "7.5", "200000"}};
    });
    ops.add("loan-principal", Menu::Loan, "Loan Principal", LoanPrincipal, [] {
        return CalculatorDeclaration{
            {StandardDeclaration(Q::PaymentsPerYear), StandardDeclaration(Q::PaymentAmount),
             StandardDeclaration(Q::AnnualRate), StandardDeclaration(Q::LoanYears)},
            {"12", "500", "8", "10"}};
    });
    ops.add("lump-sum-loan-payment", Menu::Loan, "Lump Sum Loan Payment", LumpSumLoanPayment, [] {
        return CalculatorDeclaration{
            {UnpaidPrincipalQuestion(), StandardDeclaration(Q::PaymentAmount),
             StandardDeclaration(Q::AnnualRate), DaysQuestion()},
            {"5000", "1000", "9", "30"}};
    });
    ops.add("remaining-loan-balance", Menu::Loan, "Remaining Loan Balance", RemainingLoanBalance,
            [] {
                return CalculatorDeclaration{
                    {TotalPaymentsQuestion(), StandardDeclaration(Q::PaymentsPerYear),
                     StandardDeclaration(Q::AnnualRate), StandardDeclaration(Q::PaymentAmount),
                     StandardDeclaration(Q::LoanPrincipal), PaymentsMadeQuestion()},
                    {"60", "12", "8", "200", "10000", "12"}};
            });
    // The same comparison is offered among the investment calculators.
    ops.add("interest-paid-interest-earned", Menu::Annuity, "Interest Paid & Interest Earned",
            InterestPaidAndEarned, comparison);
}

}  // namespace kestro::loan
