// The loan set-up: the prompts of the monthly and variable-period variants,
// the bonus and balloon options and the change question.
#include "amortize/setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amortize/loan_terms.h"
#include "amortize/register.h"
#include "console/keys.h"
#include "format/format.h"
#include "framework/calculation_inputs.h"
#include "framework/questions.h"
#include "support/app.h"

namespace kestro::amortize {
namespace {

using testsupport::AppTest;
using testsupport::HeadlessApp;

// The item titles that runItem is given together with the menu and item number: item 5 for the
// monthly set-up, item 12 for the variable-period one.
constexpr const char* kBalloonTitle = "Loan Amortization (w/ Balloon Option)";
constexpr const char* kVariableTitle = "Variable Loan Payment Amortization";

struct SetupTest : AppTest {
    // Each test registers the amortize items before it runs, so runItem can reach them.
    SetupTest() { Register(ctx); }

    // Principal, rate and term typed, then Enter at the year, month and payment.
    void loan(const std::string& principal, const std::string& rate, const std::string& years) {
        // After the three typed answers, the Enters accept the defaults for the start year, the
        // first month and the payment.
        type(principal).keys({key::Enter});
        type(rate).keys({key::Enter});
        type(years).keys({key::Enter});
        keys({key::Enter, key::Enter, key::Enter});
    }
};

TEST_F(SetupTest, EnterAtYearMonthAndPaymentGivesTodayAndTheAutomaticPayment) {
    loan("10000", "10", "3");
    keys({'N', 'N', 'N'});  // no bonus, no balloon, no change
    keys({'Q'});            // and no output
    runItem(Menu::Loan, 5, kBalloonTitle);
    // With the test app's date the defaults come out as 1994 and June; the payment is the
    // automatic 322.67, and the count is 3 × 12 = 36.
    const LoanTerms& t = LoanTermsOf(ctx);
    EXPECT_EQ(t.balance, 10000);
    EXPECT_EQ(t.startingPrincipal, 10000);
    EXPECT_EQ(t.annualRate, 10);
    EXPECT_DOUBLE_EQ(t.periodRate, 10.0 / 1200);
    EXPECT_DOUBLE_EQ(t.dailyRatePercent, 10.0 / 365);
    EXPECT_EQ(t.payments, 36);
    EXPECT_EQ(t.startYear, 1994);
    EXPECT_EQ(t.firstMonth, 6);
    EXPECT_EQ(FormatUsing("#####.##", t.payment), "  322.67");
    // The loan set-up keeps its answers in the loan terms, and the shared calculation inputs stay
    // at zero.
    EXPECT_EQ(ctx.inputs.principal, 0);
    EXPECT_EQ(ctx.inputs.years, 0);
}

// A negative start year or first month is refused like any other answer a
// field does not take: the field opens again, and the next answer counts.
TEST(SetupRefusals, NegativeYearOrMonthIsAskedAgain) {
    struct Case {
        const char* name;
        std::vector<std::string> yearAnswers;
        std::vector<std::string> monthAnswers;
        int year;
        int month;
    } cases[] = {
        {"negative year", {"-1", "2025"}, {"4"}, 2025, 4},
        {"negative month", {"2030"}, {"-3", "11"}, 2030, 11},
        {"both, twice", {"-25", "-1", "1999"}, {"-9", "-1", "2"}, 1999, 2},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh app, so refused answers in one case leave no keys or terms for
        // the next.
        HeadlessApp app;
        Register(app.ctx);
        app.type("10000").keys({key::Enter});
        app.type("10").keys({key::Enter});
        app.type("3").keys({key::Enter});
        // A field whose integer positions are all typed finishes by itself.
        const auto answer = [&app](const std::string& typed, std::size_t width) {
            app.type(typed);
            // The year takes four positions and the month two: "-1" needs an Enter, "2025", "-3"
            // and "11" fill their fields and finish by themselves, and "4" needs an Enter.
            if (typed.size() < width) app.keys({key::Enter});
        };
        for (const std::string& y : c.yearAnswers) answer(y, 4);
        for (const std::string& m : c.monthAnswers) answer(m, 2);
        app.keys({key::Enter});          // automatic payment
        app.keys({'N', 'N', 'N', 'Q'});  // no options, no change, no output
        app.runItem(Menu::Loan, 5, kBalloonTitle);
        EXPECT_EQ(LoanTermsOf(app.ctx).startYear, c.year) << c.name;
        EXPECT_EQ(LoanTermsOf(app.ctx).firstMonth, c.month) << c.name;
        // The refused answers leave the term alone, so there are still 36 payments.
        EXPECT_EQ(LoanTermsOf(app.ctx).payments, 36) << c.name;
    }
}

TEST_F(SetupTest, PromptsStandOnTheirRowsAndThePaymentIsShown) {
    type("10000").keys({key::Enter});
    type("10").keys({key::Enter});
    type("3").keys({key::Enter});
    // "1995" fills the four-position year field, so no Enter follows it.
    type("1995");
    type("3").keys({key::Enter});
    // The keys run out at the payment field, so the item has not finished and runItem returns
    // false; the prompts are read off the screen as it then stands.
    EXPECT_FALSE(runItem(Menu::Loan, 5, kBalloonTitle));
    EXPECT_EQ(rowFrom(5, 1, "Enter total loan principal:"), "Enter total loan principal:");
    EXPECT_EQ(rowFrom(7, 1, "Enter annual interest rate"), "Enter annual interest rate");
    EXPECT_EQ(rowFrom(9, 1, "Enter length of loan in years:"), "Enter length of loan in years:");
    EXPECT_EQ(rowTrimmed(12), "Enter YEAR loan will begin (e.g. 1994):   1995");
    EXPECT_EQ(rowTrimmed(14), "Enter NUMBER of month for 1st payment (e.g. Jan = 1, etc.):   3");
    EXPECT_EQ(rowFrom(16, 14, "Press <Enter> for Automatic Loan Payment Calculation"),
              "Press <Enter> for Automatic Loan Payment Calculation");
    EXPECT_EQ(rowFrom(18, 1, "Enter amount of payment:"), "Enter amount of payment:");
    EXPECT_EQ(LoanTermsOf(ctx).startYear, 1995);
    EXPECT_EQ(LoanTermsOf(ctx).firstMonth, 3);
}

TEST_F(SetupTest, TermGivesTheNumberOfPayments) {
    struct Case {
        const char* years;
        int payments;
    };
    // Payments are the years times 12 made whole: 2.5 gives 30, 2.04 × 12 = 24.48 gives 24, and 30
    // gives 360.
    for (const Case& c : {Case{"2.5", 30}, Case{"2.04", 24}, Case{"3", 36}, Case{"30", 360}}) {
        HeadlessApp app;
        Register(app.ctx);
        app.type("10000").keys({key::Enter});
        app.type("10").keys({key::Enter});
        app.type(c.years).keys({key::Enter});
        app.keys({key::Enter, key::Enter, key::Enter});
        EXPECT_FALSE(app.runItem(Menu::Loan, 5, kBalloonTitle));
        EXPECT_EQ(LoanTermsOf(app.ctx).payments, c.payments) << c.years;
    }
}

TEST_F(SetupTest, MonthlyPaymentLineAfterTheSetUp) {
    loan("10000", "10", "3");
    EXPECT_FALSE(runItem(Menu::Loan, 5, kBalloonTitle));  // waits at the bonus question
    EXPECT_RESULT_LINE(*this, 16, 1, "Monthly payment is       322.67", 19, 12);
    // The bonus question sits on row 20, below the payment line on row 16.
    EXPECT_EQ(rowFrom(20, 9, "Apply a BONUS"), "Apply a BONUS");
}

TEST_F(SetupTest, ChangeQuestionBringsThePromptsBackPreFilled) {
    type("10000").keys({key::Enter});
    type("10").keys({key::Enter});
    type("3").keys({key::Enter});
    type("1995");
    type("3").keys({key::Enter});
    // A payment of 400 is typed instead of the automatic one, so the checks below show that the
    // typed payment survives the change.
    type("400").keys({key::Enter});
    keys({'N', 'N'});              // no bonus, no balloon
    keys({key::Enter, 'A', 'Y'});  // only Y and N answer the change question
    // Enter keeps every previous answer but the year and month, which open empty.
    for (int i = 0; i < 6; ++i) keys({key::Enter});
    runItem(Menu::Loan, 5, kBalloonTitle);
    EXPECT_EQ(LoanTermsOf(ctx).balance, 10000);
    EXPECT_EQ(LoanTermsOf(ctx).annualRate, 10);
    EXPECT_EQ(LoanTermsOf(ctx).years, 3);
    EXPECT_EQ(LoanTermsOf(ctx).payment, 400);
    // The year and month came back empty and took today's 1994 and June, not the 1995 and March
    // typed on the first pass.
    EXPECT_EQ(LoanTermsOf(ctx).startYear, 1994);
    EXPECT_EQ(LoanTermsOf(ctx).firstMonth, 6);
    // Once the second pass is over, the prompts are no longer being pre-filled.
    EXPECT_FALSE(Prefilling(ctx));
}

// The questions asked by their keys, as the declaration lists them: the
// change question until Y or N, then the set-up again from the principal.
TEST_F(SetupTest, TheScreenAsksWhatTheDeclarationSays) {
    loan("10000", "10", "3");
    // '6' and Enter give the first bonus month, the next Enter keeps the default amount, and "12"
    // fills the two-position second month.
    keys({'Y', '6', key::Enter, key::Enter, '1', '2'});  // a bonus in June and December
    keys({'Y', 'D', '2', key::Enter});                   // a balloon in February ...
    type("1996");                                        // ... 1996
    keys({key::Enter, 'Y'});                             // the change question twice
    for (int i = 0; i < 6; ++i) keys({key::Enter});
    keys({'N', 'N', 'N', 'Q'});
    EXPECT_TRUE(runItem(Menu::Loan, 5, kBalloonTitle));
    const std::vector<std::string> terms = {"principal",  "annual_rate", "years",
                                            "start_year", "first_month", "payment"};
    // The trail holds the loan terms, every option question answered, the change question twice,
    // then the terms again and the four questions of the second pass.
    std::vector<std::string> want = terms;
    want.insert(want.end(),
                {"bonus", "bonus_month", "bonus_amount", "second_bonus_month", "balloon",
                 "balloon_by", "balloon_month", "balloon_year", "change", "change"});
    want.insert(want.end(), terms.begin(), terms.end());
    want.insert(want.end(), {"bonus", "balloon", "change", "output"});
    EXPECT_EQ(ctx.trail.asked, want);
}

TEST_F(SetupTest, BonusAndBalloonOptions) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        LoanOptions want;
    };
    using key::Enter;
    // An empty want means no option was taken. The default bonus amount is the payment set below,
    // 322.67; a month of 13 leaves no bonus, and a second month equal to the first is kept as 0.
    const std::vector<Case> cases = {
        {"none", {'N', 'N'}, {}},
        {"one month, default amount",
         {'Y', '6', Enter, Enter, Enter, 'N'},
         {6, 0, 322.67f, 0, "", 0}},
        {"two months",
         {'Y', '6', Enter, key::AltC, '1', '0', '0', '0', Enter, '1', '2', 'N'},
         {6, 12, 1000, 0, "", 0}},
        {"month out of range", {'Y', '1', '3', 'N'}, {}},
        {"second month equal to the first",
         {'Y', '6', Enter, Enter, '6', Enter, 'N'},
         {6, 0, 322.67f, 0, "", 0}},
        {"balloon by number", {'N', 'Y', 'N', '1', '2', Enter}, {0, 0, 0, 12, "", 0}},
        {"balloon by date",
         {'N', 'Y', 'D', '1', '4', '1', '9', '9', '6'},
         {0, 0, 0, 0, "Feb", 1996}},
        {"balloon, other key", {'N', 'Y', 'Q'}, {}},
    };
    // The options asked through a declaration that begins with them.
    CalculatorDeclaration options;
    for (const auto* group : {&BonusQuestions(), &BalloonQuestions()})
        options.questions.insert(options.questions.end(), group->begin(), group->end());
    for (const Case& c : cases) {
        testsupport::HeadlessApp app;
        // Beginning the trail with this declaration lets AskLoanOptions run on its own, outside
        // the full loan item.
        BeginTrail(app.ctx, &options);
        // The payment is set first because it is the default bonus amount.
        LoanTermsOf(app.ctx).payment = 322.67;
        const std::vector<int>& script = c.keys;
        app.keys(script);
        LoanOptions got;
        EXPECT_TRUE(app.run([&](AppContext& cx) { got = AskLoanOptions(cx); })) << c.name;
        // No scripted key may be left over, so each case consumes exactly its keys.
        EXPECT_EQ(app.hb.pending(), 0u) << c.name;
        EXPECT_EQ(got.bonusMonth1, c.want.bonusMonth1) << c.name;
        EXPECT_EQ(got.bonusMonth2, c.want.bonusMonth2) << c.name;
        EXPECT_FLOAT_EQ(got.bonus, c.want.bonus) << c.name;
        EXPECT_EQ(got.balloonNumber, c.want.balloonNumber) << c.name;
        EXPECT_EQ(got.balloonMonth, c.want.balloonMonth) << c.name;
        EXPECT_EQ(got.balloonYear, c.want.balloonYear) << c.name;
    }
}

TEST(VariableSetup, PeriodsDaysAndFirstPeriodIndex) {
    struct Case {
        const char* perYear;
        const char* month;
        int days;
        int firstIndex;
        int payments;
    };
    for (const Case& c :
         {Case{"26", "2", 14, 3, 78}, Case{"12", "1", 30, 0, 36}, Case{"12", "3", 30, 2, 36},
          Case{"52", "1", 7, 3, 156}, Case{"4", "1", 91, -1, 12}}) {
        testsupport::HeadlessApp app;
        Register(app.ctx);
        // AltC comes before the payments-per-year answer; then come principal, rate and term,
        // Enter for the start year, the typed first month, and Enter for the payment.
        app.keys({key::AltC}).type(c.perYear).keys({key::Enter});
        app.type("10000").keys({key::Enter});
        app.type("10").keys({key::Enter});
        app.type("3").keys({key::Enter});
        app.keys({key::Enter}).type(c.month).keys({key::Enter, key::Enter});
        app.runItem(Menu::Loan, 12, kVariableTitle);
        const LoanTerms& t = LoanTermsOf(app.ctx);
        // The days come from 365 over the payments a year: 365 / 26 ≈ 14.04 gives 14, 365 / 12 ≈
        // 30.4 gives 30, 365 / 52 ≈ 7.02 gives 7, and 365 / 4 = 91.25 gives 91.
        EXPECT_EQ(t.daysPerPeriod, c.days) << c.perYear;
        // The period rate is those days at the daily rate; for 26 a year it is 14 × 10 / 36500.
        EXPECT_DOUBLE_EQ(t.periodRate, c.days * (10.0 / 365) / 100) << c.perYear;
        EXPECT_EQ(t.firstMonth, c.firstIndex) << c.perYear << " " << c.month;
        // The count is payments a year times the 3-year term, e.g. 26 × 3 = 78.
        EXPECT_EQ(t.payments, c.payments) << c.perYear;
    }
}

TEST(VariableSetup, PromptsStandOnTheirRows) {
    testsupport::HeadlessApp app;
    Register(app.ctx);
    // Enter at the first field accepts 12 payments a year, which the screen then shows on row 5.
    app.keys({key::Enter}).type("10000").keys({key::Enter});
    app.type("10").keys({key::Enter});
    app.type("3").keys({key::Enter});
    app.keys({key::Enter, key::Enter});
    EXPECT_FALSE(app.runItem(Menu::Loan, 12, kVariableTitle));  // waits at the payment
    EXPECT_EQ(LoanTermsOf(app.ctx).perYear, 12);
    EXPECT_EQ(app.rowTrimmed(5), "Enter number of payments per year:   12");
    EXPECT_EQ(app.rowFrom(7, 1, "Enter total loan principal:"), "Enter total loan principal:");
    EXPECT_EQ(app.rowFrom(9, 1, "Enter annual interest rate"), "Enter annual interest rate");
    EXPECT_EQ(app.rowFrom(11, 1, "Enter length of loan in years:"),
              "Enter length of loan in years:");
    EXPECT_EQ(app.rowFrom(12, 1, "Enter YEAR loan will begin"), "Enter YEAR loan will begin");
    EXPECT_EQ(app.rowFrom(18, 1, "Enter amount of payment:"), "Enter amount of payment:");
}

TEST(VariableSetup, AutomaticPaymentAtTheNominalPeriodicRate) {
    // 148.64 comes from the annual rate split evenly, 10 / 26 % a period over 78 periods, and not
    // from the 14-day rate the schedule charges.
    EXPECT_EQ(FormatUsing("####.##", VariablePayment(10000, 10, 26, 78)), " 148.64");
    // 10 / 12 % a month over 36 months gives the monthly 322.67.
    EXPECT_EQ(FormatUsing("####.##", AutomaticPayment(10000, 10, 3)), " 322.67");
}

}  // namespace
}  // namespace kestro::amortize

namespace kestro::amortize {
namespace {

TEST(SpreadsheetSetup, MoreThan16YearsIsShownAndCut) {
    struct Case {
        const char* years;
        int payments;
        bool message;
    };
    // Only the spreadsheet variant's term questions are asked, with no options.
    const CalculatorDeclaration terms{LoanTermsQuestions(LoanVariant::Spreadsheet), {}};
    for (const Case& c : {Case{"20", 192, true}, Case{"16", 192, false}, Case{"10", 120, false}}) {
        testsupport::HeadlessApp app;
        BeginTrail(app.ctx, &terms);
        // The title and variant are set here because AskLoanTerms is run directly rather than
        // through runItem.
        app.ctx.itemTitle = "Spread Sheet Loan Amortization";
        LoanTermsOf(app.ctx).variant = LoanVariant::Spreadsheet;
        app.type("10000").keys({key::Enter}).type("10").keys({key::Enter});
        // The Enters take the defaults for the start year, the first month and the payment.
        app.type(c.years).keys({key::Enter, key::Enter, key::Enter, key::Enter});
        EXPECT_TRUE(app.run([](AppContext& cx) { AskLoanTerms(cx); })) << c.years;
        // More than 16 years caps the count at 16 × 12 = 192; 16 itself gives 192 without the
        // message, and 10 gives 120.
        EXPECT_EQ(LoanTermsOf(app.ctx).payments, c.payments) << c.years;
        // The term stays as typed even when the count is cut.
        EXPECT_EQ(LoanTermsOf(app.ctx).years, std::stof(c.years));
        const std::string message = "Spread Sheet can NOT display > 16 years!";
        // The message stands at row 9, column 37, only when the term is cut.
        EXPECT_EQ(app.rowFrom(9, 37, message) == message, c.message) << c.years;
        if (c.message) {
            EXPECT_EQ(app.attr(9, 37), 15);
        }
        // The payment is computed over the term as entered.
        EXPECT_EQ(FormatUsing("####.##", LoanTermsOf(app.ctx).payment),
                  FormatUsing("####.##", AutomaticPayment(10000, 10, std::stod(c.years))));
    }
}

}  // namespace
}  // namespace kestro::amortize
