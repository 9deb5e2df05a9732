// The standard questions store their answers in the shared calculation
// inputs, each in its own precision.
#include "framework/questions.h"

#include <gtest/gtest.h>

#include "framework/screen.h"
#include "support/app.h"

namespace kestro {
namespace {

struct Questions : testsupport::AppTest {
    Questions() { CalculatorScreen(ctx, "Questions"); }
};

TEST_F(Questions, AnswersGoToTheirMembers) {
    hb.type("9.5\r").type("2.4\r").type("1234.56\r").type("25000\r").type("3\r");
    EXPECT_DOUBLE_EQ(AskInput(ctx, StandardQuestion::AnnualRate), 9.5);
    EXPECT_DOUBLE_EQ(ctx.inputs.annualRate, 9.5);
    EXPECT_DOUBLE_EQ(ctx.inputs.dailyRate, 9.5 / 36500);

    AskInput(ctx, StandardQuestion::InvestmentYears);
    EXPECT_EQ(ctx.inputs.years, 2.4f);  // single precision

    AskInput(ctx, StandardQuestion::InitialInvestment);
    EXPECT_EQ(ctx.inputs.initialInvestment, 1234.56f);

    AskInput(ctx, StandardQuestion::DesiredFutureValue);
    EXPECT_EQ(ctx.inputs.futureValue, 25000.0f);

    EXPECT_DOUBLE_EQ(AskInput(ctx, StandardQuestion::InflationRate), 3);
    EXPECT_DOUBLE_EQ(ctx.inputs.inflationRate, 3);
}

TEST_F(Questions, CompoundingPeriodsAreCappedAt365) {
    hb.type("400\r");
    EXPECT_EQ(AskInput(ctx, StandardQuestion::CompoundingPeriods), 365);
    EXPECT_EQ(ctx.inputs.periods, 365);
    EXPECT_EQ(row(6, 38, 41), " 365");
}

TEST_F(Questions, PaymentsPerYearEnterAloneKeepsTwelve) {
    hb.type("\r");
    EXPECT_EQ(AskInput(ctx, StandardQuestion::PaymentsPerYear), 12);
    EXPECT_EQ(ctx.inputs.perYear, 12);
}

TEST_F(Questions, AnnualDepositsAreOnlyReturned) {
    hb.type("52\r");
    EXPECT_EQ(AskInput(ctx, StandardQuestion::AnnualDeposits), 52);
    EXPECT_EQ(ctx.inputs.perYear, 0);
}

TEST_F(Questions, PreFillModeOffersThePreviousAnswer) {
    ctx.inputs.principal = 150000;
    ctx.entry.preset = 2;
    hb.type("\r");  // Enter accepts what the field shows
    EXPECT_DOUBLE_EQ(AskInput(ctx, StandardQuestion::LoanPrincipal), 150000);
    EXPECT_DOUBLE_EQ(ctx.inputs.principal, 150000);
}

TEST_F(Questions, OwnQuestionsKeepTheirFieldSettings) {
    // An optional field takes Enter alone as 0; a required one does not.
    hb.type("\r").type("\r").type("7\r");
    EXPECT_EQ(AskOwn(ctx, "Enter increase of withdrawal per year:",
                     {.width = 7, .optional = true, .emptyLineFirst = true}),
              0);
    EXPECT_EQ(row(6, 1, 38), "Enter increase of withdrawal per year:");
    EXPECT_EQ(AskOwn(ctx, "Enter number of years to withdraw:",
                     {.width = 2, .decimals = kNoDecimals, .emptyLineFirst = true}),
              7);
    EXPECT_EQ(row(8, 1, 34), "Enter number of years to withdraw:");
    EXPECT_EQ(con.cursorRow(), 9);
}

}  // namespace
}  // namespace kestro
