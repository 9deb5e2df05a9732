/*
 * Asks the loan's terms and options on the calculator screen, records them in the shared
 * LoanTerms, and declares the questions the command line can answer for them. AskLoanTerms asks
 * the principal, rate and term, preceded by payments per year for the variable loan. It derives
 * the period rate and the number of payments, then asks the first payment's year, month and
 * payment, computing the payment when it is 0. AskLoanOptions then asks for bonus months and a
 * balloon and returns them without touching the terms. AskChange asks whether to go round again
 * and, on Y, starts pre-fill so the fields reopen with their earlier answers.
 */
#include "amortize/setup.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "format/format.h"
#include "format/numbers.h"
#include "framework/calculation_inputs.h"
#include "framework/number_field.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "framework/texts.h"

namespace kestro::amortize {
namespace {

constexpr const char* kAutomaticNote = "Press <Enter> for Automatic Loan Payment Calculation";
constexpr const char* kMonthPrompt = "Enter NUMBER of month for 1st payment (e.g. Jan = 1, etc.):";
constexpr const char* kSixteenYears = "Spread Sheet can NOT display > 16 years!";
constexpr const char* kBonusQuestion =
    "Apply a BONUS payment during a given month(s) EACH year (Y/N)?";
constexpr const char* kBalloonQuestion = "Do you want to BALLOON this loan (Y/N)?";
constexpr const char* kChangeQuestion = " Do you want to change the above (Y/N)? ";

// The year or the month of the first payment at the cursor, the field
// opening with `previous` in pre-fill mode: a negative answer is refused like
// an answer the field does not take, and the question is asked again on its
// row (its declaration lets it come back to itself). `prompt` replaces the
// declared one.
double AskNotNegative(AppContext& ctx, const std::string& key, double previous,
                      std::optional<std::string> prompt = std::nullopt) {
    Console& con = ctx.console;
    // The cursor position is saved before the first ask, so each retry blanks the rest of that row
    // and puts the cursor back at the same place. Zero passes; the callers read it as today.
    const int row = con.cursorRow();
    const int col = con.cursorColumn();
    for (;;) {
        const double answer = Ask(ctx, key, {.previous = previous, .prompt = prompt}).value;
        if (answer >= 0) return answer;
        con.refused("the answer must not be negative");
        // kCols - col + 1 blanks reach from col to the last column inclusive.
        con.printAt(std::string(static_cast<std::size_t>(kCols - col + 1), ' '), row, col, 7);
        con.locate(row, col);
        con.setColour(14, 0);
    }
}

// The principal and the term keep their previous answers in the loan terms
// rather than in the calculation inputs, which they leave at 0.
void AskPrincipal(AppContext& ctx) {
    LoanTerms& loan = LoanTermsOf(ctx);
    // Both the balance and the starting principal take the answer: the schedule report takes its
    // starting balance from balance and its totals from startingPrincipal.
    const double principal =
        Ask(ctx, "principal", {.previous = loan.balance, .keepInInputs = false}).value;
    loan.balance = principal;
    loan.startingPrincipal = principal;
    ctx.inputs.principal = 0;
}

void AskRate(AppContext& ctx) {
    LoanTerms& loan = LoanTermsOf(ctx);
    // The rate is in percent. dailyRatePercent stays in percent, while periodRate is a month's
    // rate as a fraction: 6 gives about 0.016438 and 0.005. The variable loan replaces periodRate
    // afterwards.
    const double rate = Ask(ctx, "annual_rate").value;
    loan.annualRate = rate;
    loan.rateSingle = ToSingle(rate);
    loan.dailyRatePercent = rate / 365;
    loan.periodRate = rate / 1200;
}

void AskTerm(AppContext& ctx) {
    LoanTerms& loan = LoanTermsOf(ctx);
    // The term is kept in single precision.
    loan.years = ToSingle(Ask(ctx, "years", {.previous = loan.years, .keepInInputs = false}).value);
    ctx.inputs.years = 0;
}

// Steps common to every variant: the first payment's year and month, and the payment.
void AskStartAndPayment(AppContext& ctx) {
    Console& con = ctx.console;
    LoanTerms& loan = LoanTermsOf(ctx);
    const Date today = con.date();

    ClearRowsFrom(con, 12);
    con.locate(12, 1);
    const double year =
        AskNotNegative(ctx, "start_year", loan.rememberedYear,
                       "Enter YEAR loan will begin (e.g. " + std::to_string(today.year) + "):");
    // A year of 0 takes today's year.
    loan.startYear = year == 0 ? static_cast<std::int16_t>(today.year) : WholeNumber(year);

    con.locate(14, 1);
    const double month = AskNotNegative(ctx, "first_month", loan.rememberedMonth);
    // A month of 0 takes today's month.
    loan.firstMonth = month == 0 ? static_cast<std::int16_t>(today.month) : WholeNumber(month);
    // A variable loan keeps the period index in firstMonth in place of the month.
    if (loan.variant == LoanVariant::Variable)
        loan.firstMonth =
            static_cast<std::int16_t>(FirstPeriodIndex(loan.firstMonth, loan.perYear));

    PrintCentred(con, kAutomaticNote, 16, kBrightWhite);
    con.locate(17, 1);
    loan.payment = Ask(ctx, "payment", {.previous = loan.payment, .keepInInputs = false}).value;
    // Only monthly loans are computed here; the variable loan's payment is computed in
    // AskLoanTerms once this function returns.
    if (loan.payment == 0 && loan.variant != LoanVariant::Variable)
        loan.payment = AutomaticPayment(loan.startingPrincipal, loan.annualRate, loan.years);

    ClearRowsFrom(con, 16);
    // Only a monthly loan shows its payment here.
    if (loan.variant != LoanVariant::Variable)
        PrintPictureLine(con, std::string("Monthly payment is ") + kMoneyPicture, loan.payment, 16,
                         1);
}

QuestionDeclaration Optional(std::string key, std::string prompt, int width, int decimals,
                             AskedWhen when = {}, std::string note = {}) {
    QuestionDeclaration q = Own(std::move(key), std::move(prompt),
                                {.width = width, .decimals = decimals, .optional = true});
    q.when = std::move(when);
    q.note = std::move(note);
    return q;
}

// Bounded from 0 up to the largest number the field holds: 9999 for a width of 4, and 99 for any
// other width.
QuestionDeclaration NotNegative(std::string key, std::string prompt, int width,
                                std::string emptyMeans) {
    QuestionDeclaration q = Optional(std::move(key), std::move(prompt), width, kNoDecimals);
    q.bounded = true;
    q.lowest = 0;
    q.highest = width == 4 ? 9999 : 99;
    q.emptyMeans = std::move(emptyMeans);
    return q;
}

}  // namespace

// The year and the month come back to themselves after a negative answer
// on the screen (the command line refuses one).
const QuestionDeclaration& StartYearQuestion() {
    static const QuestionDeclaration q = [] {
        QuestionDeclaration y = NotNegative(
            "start_year", "Enter YEAR loan will begin (e.g. ####):", 4, "this year (0 also)");
        y.backTo = y.key;
        return y;
    }();
    return q;
}

const QuestionDeclaration& FirstMonthQuestion() {
    static const QuestionDeclaration q = [] {
        QuestionDeclaration m = NotNegative("first_month", kMonthPrompt, 2, "this month (0 also)");
        m.backTo = m.key;
        return m;
    }();
    return q;
}

const QuestionDeclaration& PaymentQuestion() {
    static const QuestionDeclaration q = [] {
        QuestionDeclaration p = StandardDeclaration(StandardQuestion::PaymentAmount);
        // An empty or 0 payment is allowed; the payment is then computed from the terms.
        p.field.optional = true;
        p.emptyMeans = "the payment that repays the loan in its term (0 also)";
        return p;
    }();
    return q;
}

const std::vector<QuestionDeclaration>& BonusQuestions() {
    // Each question is asked only when the answer before it allows: a month follows Y, an amount
    // follows a month from 1 to 12, and a second month follows an amount above 0.
    static const std::vector<QuestionDeclaration> q = [] {
        std::vector<QuestionDeclaration> v;
        v.push_back(Choice("bonus", kBonusQuestion, "YN"));
        v.push_back(Optional("bonus_month", "Enter month (e.g. 1 = Jan, etc., 0 = Quit):", 2,
                             kNoDecimals, WhenIs("bonus", "Y"), "outside 1-12 no bonus"));
        QuestionDeclaration amount =
            Optional("bonus_amount", "Enter BONUS payment amount (Default = PAYMENT amount):", 7,
                     kTwoDecimals, WhenBetween("bonus_month", 1, 12), "0 no bonus");
        amount.emptyMeans = "the payment";
        v.push_back(amount);
        v.push_back(Optional(
            "second_bonus_month", "  Enter second month (e.g. 6 = Jun, etc., 0 = Quit):", 2,
            kNoDecimals, WhenAbove("bonus_amount", 0), "outside 1-12 or the first month: none"));
        return v;
    }();
    return q;
}

const std::vector<QuestionDeclaration>& BalloonQuestions() {
    static const std::vector<QuestionDeclaration> q = [] {
        std::vector<QuestionDeclaration> v;
        v.push_back(Choice("balloon", kBalloonQuestion, "YN"));
        QuestionDeclaration by =
            Choice("balloon_by", "Balloon payment by D)ate, or Payment N)umber (D/N)?", "DN", "");
        by.when = WhenIs("balloon", "Y");
        v.push_back(by);
        v.push_back(Optional("balloon_payments", "Enter NUMBER of Payments for balloon:", 3,
                             kNoDecimals, WhenIs("balloon_by", "N")));
        v.push_back(Optional("balloon_month",
                             "Enter NUMBER of Month (e.g. Jan = 1, etc.) for last payment:", 2,
                             kNoDecimals, WhenIs("balloon_by", "D")));
        v.push_back(Optional("balloon_year", "Enter YEAR (e.g. 2001) for last payment:", 4,
                             kNoDecimals, WhenIs("balloon_by", "D")));
        return v;
    }();
    return q;
}

const QuestionDeclaration& ChangeQuestion() {
    static const QuestionDeclaration q = [] {
        // Asked until Y or N answers it; Y goes back to the principal.
        QuestionDeclaration c = Choice("change", kChangeQuestion, "YN", "");
        c.rounds = Rounds::Again;
        c.backTo = "principal";
        c.note = "Y asks the questions again from principal on (empty keeps each answer)";
        return c;
    }();
    return q;
}

// The declarations follow the order in which AskLoanTerms asks, with payments per year first for
// the variable loan.
std::vector<QuestionDeclaration> LoanTermsQuestions(LoanVariant variant) {
    using Q = StandardQuestion;
    std::vector<QuestionDeclaration> v;
    if (variant == LoanVariant::Variable) v.push_back(StandardDeclaration(Q::PaymentsPerYear));
    v.push_back(StandardDeclaration(Q::LoanPrincipal));
    v.push_back(StandardDeclaration(Q::AnnualRate));
    v.push_back(StandardDeclaration(Q::LoanYears));
    v.push_back(StartYearQuestion());
    v.push_back(FirstMonthQuestion());
    v.push_back(PaymentQuestion());
    return v;
}

double AutomaticPayment(double principal, double ratePercent, double years) {
    // Monthly annuity: with r = ratePercent/1200, the payment is principal·r/(1 −
    // (1+r)^−(12·years)). E.g. 10000 at 12% over one year gives r = 0.01 and about 888.49.
    return ratePercent * principal / (1200 * (1 - std::pow(1 + ratePercent / 1200, -(12 * years))));
}

double VariablePayment(double principal, double ratePercent, int perYear, int payments) {
    // The same annuity with perYear payments a year over `payments` periods, using the nominal
    // rate divided by perYear rather than the day-based periodRate.
    const double m = perYear;
    return principal * ratePercent /
           (100 * m * (1 - std::pow(1 + ratePercent / (100 * m), -static_cast<double>(payments))));
}

int FirstPeriodIndex(int month, int perYear) {
    // E.g. month 7 with 26 payments a year: floor(15.17) − 1 = 14. Month 1 with 12 a year gives 0,
    // and with 4 a year gives −1.
    return static_cast<int>(std::floor(static_cast<double>(month) * perYear / 12)) - 1;
}

void AskLoanTerms(AppContext& ctx) {
    Console& con = ctx.console;
    LoanTerms& loan = LoanTermsOf(ctx);
    CalculatorScreen(ctx, ctx.itemTitle);

    if (loan.variant == LoanVariant::Variable) {
        // Unlike the principal and term, payments per year is also kept in the calculation inputs.
        loan.perYear = WholeNumber(
            Ask(ctx, "payments_per_year", {.previous = loan.perYear, .keepInInputs = false}).value);
        ctx.inputs.perYear = loan.perYear;
        AskPrincipal(ctx);
        AskRate(ctx);
        // The period is a whole number of days, and its rate is that many daily rates as a
        // fraction: 26 a year gives 14 days, and 6% gives about 0.0023014.
        loan.daysPerPeriod = WholeNumber(365.0 / loan.perYear);
        loan.periodRate = loan.daysPerPeriod * loan.dailyRatePercent / 100;
        AskTerm(ctx);
        loan.payments = WholeNumber(static_cast<double>(loan.perYear) * loan.years);
    } else {
        con.locate(4, 1);
        AskPrincipal(ctx);
        con.locate(6, 1);
        AskRate(ctx);
        con.locate(8, 1);
        AskTerm(ctx);
        loan.payments = WholeNumber(12.0 * loan.years);
        // A spreadsheet term over 16 years is capped at 192 payments, 16 years of months.
        if (loan.variant == LoanVariant::Spreadsheet && loan.years > 16) {
            con.printAt(kSixteenYears, 9, 37, kBrightWhite);
            loan.payments = 192;
        }
    }

    AskStartAndPayment(ctx);
    // The variable payment is computed only after AskStartAndPayment, which leaves a 0 payment for
    // this loan.
    if (loan.variant == LoanVariant::Variable && loan.payment == 0)
        loan.payment =
            VariablePayment(loan.startingPrincipal, loan.annualRate, loan.perYear, loan.payments);
    EndPrefill(ctx);
}

LoanOptions AskLoanOptions(AppContext& ctx) {
    Console& con = ctx.console;
    const LoanTerms& loan = LoanTermsOf(ctx);
    LoanOptions o;

    // The options' fields open empty (0) even in pre-fill mode.
    PrintCentred(con, kBonusQuestion, 20, kBrightWhite);
    if (Ask(ctx, "bonus").value == 'Y') {
        ClearRow(con, 20);
        con.setColour(14, 0);
        int month = WholeNumber(Ask(ctx, "bonus_month", {.previous = 0}).value);
        // A month outside 1 to 12 means no bonus.
        if (month < 1 || month > 12) month = 0;
        if (month != 0) {
            o.bonusMonth1 = month;
            ClearRow(con, 20);
            // The amount field opens with the payment, so Enter alone takes it.
            const double amount = Ask(ctx, "bonus_amount", {.shows = loan.payment}).value;
            // An amount of 0 or less cancels the bonus month that was set.
            if (amount > 0) {
                o.bonus = ToSingle(amount);
                PrintPictureLine(con, std::string("Total BONUS payment is ") + kMoneyPicture,
                                 loan.payment + o.bonus, 16, 34);
                ClearRow(con, 20);
                con.setColour(15, 0);
                con.printContinued(FormatUsing("First is ##", o.bonusMonth1));
                con.setColour(14, 0);
                int second = WholeNumber(Ask(ctx, "second_bonus_month", {.previous = 0}).value);
                // A second month outside 1 to 12, or equal to the first, means none.
                if (second < 1 || second > 12 || second == o.bonusMonth1) second = 0;
                o.bonusMonth2 = second;
            } else {
                o.bonusMonth1 = 0;
            }
        }
    }

    ClearRow(con, 20);
    PrintCentred(con, kBalloonQuestion, 20, kBrightWhite);
    const auto balloon = static_cast<int>(Ask(ctx, "balloon").value);
    ClearRow(con, 20);
    if (balloon == 'Y') {
        con.printAt(Declared(ctx, "balloon_by").prompt, 20, 1, kResultText);
        const auto by = static_cast<int>(Ask(ctx, "balloon_by").value);
        ClearRow(con, 20);
        con.flushKeys();
        con.setColour(14, 0);
        // Only N or D sets balloon figures.
        if (by == 'N') {
            o.balloonNumber = WholeNumber(Ask(ctx, "balloon_payments", {.previous = 0}).value);
        } else if (by == 'D') {
            int month = WholeNumber(Ask(ctx, "balloon_month", {.previous = 0}).value);
            o.balloonMonth = MonthName(ctx, month);
            // The year's prompt with the month's name after it, then the field.
            con.printContinued(Declared(ctx, "balloon_year").prompt);
            con.setColour(15, 0);
            con.printContinued(o.balloonMonth + " ");
            con.setColour(14, 0);
            // The empty prompt lets the field follow the prompt and the month's name already
            // printed.
            o.balloonYear =
                WholeNumber(Ask(ctx, "balloon_year", {.previous = 0, .prompt = ""}).value);
        }
    }
    return o;
}

bool AskChange(AppContext& ctx) {
    Console& con = ctx.console;
    PrintCentred(con, kChangeQuestion, 25, kResultNumber);
    int answer = 0;
    // Any answer other than Y or N asks again.
    do {
        answer = static_cast<int>(Ask(ctx, "change").value);
    } while (answer != 'Y' && answer != 'N');
    con.flushKeys();
    if (answer != 'Y') return false;
    ClearRow(con, 25);
    // On Y the row is cleared and pre-fill is started, so AskLoanTerms reopens its fields with
    // their previous answers.
    StartPrefill(ctx);
    return true;
}

}  // namespace kestro::amortize
