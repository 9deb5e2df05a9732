// The standard questions store their answers in the shared calculation
// inputs, each in its own precision.
#include "framework/questions.h"

#include <gtest/gtest.h>

#include "framework/screen.h"
#include "support/app.h"

namespace kestro {
namespace {

using Q = StandardQuestion;

// A calculator that asks every standard question, and its own questions.
struct Questions : testsupport::AppTest {
    CalculatorDeclaration declared{
        {StandardDeclaration(Q::AnnualRate), StandardDeclaration(Q::InvestmentYears),
         StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::DesiredFutureValue),
         StandardDeclaration(Q::InflationRate), StandardDeclaration(Q::CompoundingPeriods),
         StandardDeclaration(Q::PaymentsPerYear), StandardDeclaration(Q::AnnualDeposits),
         StandardDeclaration(Q::LoanPrincipal),
         Own("increase", "Enter increase of withdrawal per year:",
             {.width = 7, .optional = true, .emptyLineFirst = true}),
         Own("withdraw_years", "Enter number of years to withdraw:",
             {.width = 2, .decimals = kNoDecimals, .emptyLineFirst = true})},
        {},
        {},
        "every-question"};
    Questions() {
        CalculatorScreen(ctx, "Questions");
        BeginTrail(ctx, &declared);
    }
};

// Five answers are queued before any question is asked, and each Ask takes the next one. The
// annual rate is kept in double precision, and the daily rate is derived from it as rate / 36500,
// so 9.5 gives 9.5 / 36500. Years, initial investment and future value are single precision, so
// they are compared with float literals such as 2.4f; a double 2.4 would not match.
TEST_F(Questions, AnswersGoToTheirMembers) {
    hb.type("9.5\r").type("2.4\r").type("1234.56\r").type("25000\r").type("3\r");
    EXPECT_DOUBLE_EQ(Ask(ctx, "annual_rate").value, 9.5);
    EXPECT_DOUBLE_EQ(ctx.inputs.annualRate, 9.5);
    EXPECT_DOUBLE_EQ(ctx.inputs.dailyRate, 9.5 / 36500);

    Ask(ctx, "years");
    EXPECT_EQ(ctx.inputs.years, 2.4f);  // single precision

    Ask(ctx, "initial_investment");
    EXPECT_EQ(ctx.inputs.initialInvestment, 1234.56f);

    Ask(ctx, "future_value");
    EXPECT_EQ(ctx.inputs.futureValue, 25000.0f);

    EXPECT_DOUBLE_EQ(Ask(ctx, "inflation_rate").value, 3);
    EXPECT_DOUBLE_EQ(ctx.inputs.inflationRate, 3);
    // The trail records each key in the order it was asked, which is the order the declaration
    // lists them.
    EXPECT_EQ(ctx.trail.asked,
              (std::vector<std::string>{"annual_rate", "years", "initial_investment",
                                        "future_value", "inflation_rate"}));
}

// The last asked index 4 is inflation_rate, so compounding_periods, at index 5 in the declaration,
// is next in order. An answer of 400 is cut to 365 both in the returned value and in periods, and
// the field on row 6, columns 38 to 41, is redrawn as " 365".
TEST_F(Questions, CompoundingPeriodsAreCappedAt365) {
    ctx.trail.last = 4;  // asked after the inflation rate
    hb.type("400\r");
    EXPECT_EQ(Ask(ctx, "compounding_periods").value, 365);
    EXPECT_EQ(ctx.inputs.periods, 365);
    EXPECT_EQ(row(6, 38, 41), " 365");
}

// With index 5 last, payments_per_year comes next. Enter alone leaves the field's value, so 12 is
// both returned and stored.
TEST_F(Questions, PaymentsPerYearEnterAloneKeepsTwelve) {
    ctx.trail.last = 5;
    hb.type("\r");
    EXPECT_EQ(Ask(ctx, "payments_per_year").value, 12);
    EXPECT_EQ(ctx.inputs.perYear, 12);
}

// The answer 52 is returned to the caller, but perYear keeps its 0, so the annual deposits
// question writes nothing into the inputs.
TEST_F(Questions, AnnualDepositsAreOnlyReturned) {
    ctx.trail.last = 6;
    hb.type("52\r");
    EXPECT_EQ(Ask(ctx, "annual_deposits").value, 52);
    EXPECT_EQ(ctx.inputs.perYear, 0);
}

// In pre-fill mode the field opens showing the stored principal, and Enter accepts it unchanged.
// For an own question, the `previous` value 25 is what the field offers. EndPrefill switches the
// mode off again.
TEST_F(Questions, PreFillModeOffersThePreviousAnswer) {
    ctx.trail.last = 7;
    ctx.inputs.principal = 150000;
    StartPrefill(ctx);
    EXPECT_TRUE(Prefilling(ctx));
    hb.type("\r");  // Enter accepts what the field shows
    EXPECT_DOUBLE_EQ(Ask(ctx, "principal").value, 150000);
    EXPECT_DOUBLE_EQ(ctx.inputs.principal, 150000);
    // An earlier answer kept elsewhere is offered in its place.
    hb.type("\r");
    EXPECT_EQ(Ask(ctx, "increase", {.previous = 25}).value, 25);
    EndPrefill(ctx);
    EXPECT_FALSE(Prefilling(ctx));
}

// Three Enters are queued. The first answers the optional increase with 0. The second is refused
// by the required withdraw_years field, which then takes 7. Because each question has
// emptyLineFirst, a blank row comes before each prompt: increase lands on row 6, row 7 stays
// empty, withdraw_years lands on row 8, and the cursor ends on row 9.
TEST_F(Questions, OwnQuestionsKeepTheirFieldSettings) {
    ctx.trail.last = 8;
    // An optional field takes Enter alone as 0; a required one does not.
    hb.type("\r").type("\r").type("7\r");
    EXPECT_EQ(Ask(ctx, "increase").value, 0);
    EXPECT_EQ(row(6, 1, 38), "Enter increase of withdrawal per year:");
    EXPECT_EQ(Ask(ctx, "withdraw_years").value, 7);
    EXPECT_EQ(row(8, 1, 34), "Enter number of years to withdraw:");
    EXPECT_EQ(con.cursorRow(), 9);
}

// The `shows` option opens the field already holding 125.5, so Enter alone returns it. The
// `prompt` option replaces the declared text on row 6, using its 12 columns.
TEST_F(Questions, AFieldCanOpenShowingAFigureAndAskWithItsOwnPrompt) {
    ctx.trail.last = 8;
    hb.type("\r");
    EXPECT_EQ(Ask(ctx, "increase", {.shows = 125.5, .prompt = "Increase by:"}).value, 125.5);
    EXPECT_EQ(row(6, 1, 12), "Increase by:");
}

// The asking calls hold a calculator to its declaration: a question it does
// not list, one out of its order, one whose condition does not hold and a
// question skipped although its condition holds all stop it with a message
// naming the calculator and the question.
TEST(AskingThroughTheDeclaration, BreachesAreCaughtAndNamed) {
    // Five questions are declared. kind is a choice of A or D. for_a is asked only when kind is A.
    // count is a whole number. each repeats once per unit of count, because its rounds are
    // EachUpTo with roundsKey set to count. again, answered Y, may lead back to count. The cases
    // below try legal and illegal orders against this.
    QuestionDeclaration kind = Choice("kind", "Kind (A/D)?", "AD", "");
    QuestionDeclaration forA = Own("for_a", "Amount for A:", {.width = 4, .optional = true});
    forA.when = WhenIs("kind", "A");
    QuestionDeclaration count = Own("count", "How many:", {.width = 2, .decimals = kNoDecimals});
    QuestionDeclaration each = Own("each", "Each:", {.width = 4, .optional = true});
    each.rounds = Rounds::EachUpTo;
    each.roundsKey = "count";
    QuestionDeclaration again = Choice("again", "Again (Y/N)?", "YN");
    again.backTo = "count";
    // The name "breaches" is the calculator name the expected messages start with.
    const CalculatorDeclaration declared{{kind, forA, count, each, again}, {}, {}, "breaches"};
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> asks;  // key and what is typed
        const char* message;  // "" when every question may be asked so
    };
    const std::vector<Case> cases = {
        {"each branch", {{"kind", "A"}, {"for_a", "5\r"}, {"count", "2\r"}}, ""},
        {"the other branch", {{"kind", "D"}, {"count", "2\r"}}, ""},
        {"rounds come round again",
         {{"kind", "D"},
          {"count", "2\r"},
          {"each", "1\r"},
          {"each", "2\r"},
          {"again", "Y"},
          {"count", "1\r"}},
         ""},
        {"another calculation from the first question",
         {{"kind", "D"}, {"count", "1\r"}, {"kind", "A"}},
         ""},
        {"not declared",
         {{"kind", "A"}, {"amount", "1\r"}},
         "breaches asks \"amount\": its declaration does not list it"},
        {"out of order",
         {{"kind", "D"}, {"count", "2\r"}, {"count", "3\r"}},
         "breaches asks \"count\": it comes after \"count\", out of its declared order"},
        {"condition not holding",
         {{"kind", "D"}, {"for_a", "5\r"}},
         "breaches asks \"for_a\": it is declared to be asked when kind is A, which does not "
         "hold"},
        {"a question skipped",
         {{"kind", "A"}, {"count", "2\r"}},
         "breaches asks \"count\": it skips \"for_a\", which is asked when kind is A"},
        {"back without going back",
         {{"kind", "D"}, {"count", "2\r"}, {"each", "1\r"}, {"count", "2\r"}},
         "breaches asks \"count\": it comes after \"each\", out of its declared order"},
    };
    // Each case gets its own headless app and a new trail, so what one case asked cannot affect
    // the order check of the next. The typed text is queued just before its Ask. A breach is
    // caught inside the run and its message kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::HeadlessApp app;
        BeginTrail(app.ctx, &declared);
        std::string failure;
        app.run([&](AppContext& ctx) {
            try {
                for (const auto& [key, typed] : c.asks) {
                    app.type(typed);
                    Ask(ctx, key);
                }
            } catch (const DeclarationBreach& e) {
                failure = e.what();
            }
        });
        // An empty expected message means every Ask must pass. Otherwise the message must appear
        // in the failure text, and rfind at 0 checks that the text starts with the precondition
        // prefix.
        if (*c.message == 0) {
            EXPECT_EQ(failure, "");
        } else {
            EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
            EXPECT_EQ(failure.rfind("precondition failed: ", 0), 0u) << failure;
        }
    }
    // An item that declares nothing may not ask.
    testsupport::HeadlessApp app;
    // A trail begun with no declaration lets no question through; even the first Ask throws.
    BeginTrail(app.ctx, nullptr);
    EXPECT_THROW(Ask(app.ctx, "kind"), DeclarationBreach);
}

}  // namespace
}  // namespace kestro
