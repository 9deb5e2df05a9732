// The loan formulas with the worked examples of the Loan menu's payment,
// principal, APR, interest comparison, balance and daily-interest
// calculators.
#include "loan/payment_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "format/format.h"

namespace kestro::loan {
namespace {

// What a money result line shows.
std::string Money(double value) { return FormatUsing("########,.##", value); }

TEST(LoanFormulas, PaymentForTenThousandOverThreeYears) {
    const Repayment r = LoanRepayment(10000, 10, 12, 3.0f);
    EXPECT_EQ(Money(r.payment), "      322.67");
    EXPECT_EQ(Money(r.interest), "    1,616.19");
    EXPECT_EQ(Money(r.totalRepaid), "   11,616.19");
    // The payment is kept unrounded: about 322.672 × 36 gives the 11,616.19 total, while the shown
    // 322.67 × 36 would give only 11,616.12.
    EXPECT_DOUBLE_EQ(r.totalRepaid, 36 * r.payment);
}

// The annual rate is spread over 365 days: 10 / 365 ≈ 0.02740 and 12 / 365 ≈ 0.03288, shown to
// four places.
TEST(LoanFormulas, DailyRateInPercent) {
    EXPECT_EQ(FormatUsing("#.####% daily", DailyRatePercent(10)), "0.0274% daily");
    EXPECT_EQ(FormatUsing("#.####%", DailyRatePercent(12)), "0.0329%");
}

// 322.67 is a fraction of a cent under the exact payment for 10,000, so the principal it repays
// comes out just below 10,000.
TEST(LoanFormulas, PrincipalThatAPaymentRepays) {
    EXPECT_EQ(Money(LoanPrincipalFor(322.67, 10, 12, 3.0f)), "    9,999.94");
}

TEST(LoanFormulas, AnnualPercentageRateFollowsThePaymentsPerYear) {
    struct Case {
        int perYear;
        double payment;
        const char* shown;
    } cases[] = {{12, 322.67, " 10.483%"}, {4, 974.87, " 10.452%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perYear);
        // Per the formula checked below, monthly: 36 × 322.67 − 10,000 = 1,616.12, and 2 × 12 ×
        // 1,616.12 / (10,000 × 37) ≈ 10.483 %. Quarterly: 12 × 974.87 − 10,000 = 1,698.44, and 2 ×
        // 4 × 1,698.44 / (10,000 × 13) ≈ 10.452 %.
        const double apr = AnnualPercentageRate(c.perYear, 3.0f, 10000, c.payment);
        EXPECT_EQ(FormatUsing("###.###%", apr), c.shown);
    }
}

TEST(LoanFormulas, AnnualPercentageRateUsesFractionalPaymentCounts) {
    // 2.5 years of monthly payments are 30 payments, not rounded.
    const double apr = AnnualPercentageRate(12, 2.5f, 1000, 40);
    // Here 30 × 40 − 1,000 = 200 of interest, so 2 × 12 × 200 / 31,000 gives about 15.48 %.
    EXPECT_DOUBLE_EQ(apr, 2.0 * 12 * (40 * 30 - 1000) / (1000 * 31.0) * 100);
}

TEST(LoanFormulas, InterestPaidBesideInterestEarned) {
    // The investment side compounds 10,000 at 5 % four times a year for 3 years: 10,000 ×
    // 1.0125^12 ≈ 11,607.55.
    const InterestComparison c = CompareInterest(3.0f, 10000, 10, 4, 5.0f);
    EXPECT_EQ(Money(c.loan.interest), "    1,616.19");
    EXPECT_EQ(Money(c.loan.totalRepaid), "   11,616.19");
    EXPECT_EQ(Money(c.loan.payment), "      322.67");
    EXPECT_EQ(Money(c.earned), "    1,607.55");
    EXPECT_EQ(Money(c.futureValue), "   11,607.55");
}

// Dropping the compounding periods from 4 to 1 leaves the loan payment equal to the 12-a-year
// repayment, so the periods reach only the investment side.
TEST(LoanFormulas, ComparisonLoanIsAlwaysMonthly) {
    EXPECT_DOUBLE_EQ(CompareInterest(3.0f, 10000, 10, 1, 5.0f).loan.payment,
                     LoanRepayment(10000, 10, 12, 3.0f).payment);
}

TEST(LoanFormulas, FinalPaymentTakesUpWhatTheWalkLeaves) {
    // Walking 36 payments of the rounded 322.67 leaves 0.08 owed, and the final payment is 322.67
    // + 0.08.
    EXPECT_EQ(Money(BalanceAfter(10000, 322.67, 10, 12, 36)), "        0.08");
    EXPECT_EQ(Money(FinalPayment(10000, 322.67, 10, 12, 3.0f)), "      322.75");
}

TEST(LoanFormulas, RemainingBalanceAfterAYear) {
    EXPECT_EQ(Money(BalanceAfter(10000, 322.67, 10, 12, 12)), "    6,992.59");
    // With zero payments made, the walk returns the principal unchanged.
    EXPECT_DOUBLE_EQ(BalanceAfter(10000, 322.67, 10, 12, 0), 10000);
}

TEST(LoanFormulas, EachPeriodsInterestIsRoundedToTheCentHalvesUp) {
    // 1,002 at 6 % monthly earns 5.01, 998 earns 4.99; a quarter at 50 % a
    // year paid yearly earns exactly 0.125, which rounds up to 0.13.
    EXPECT_NEAR(BalanceAfter(1002, 100, 6, 12, 1), 1002 - (100 - 5.01), 1e-9);
    EXPECT_NEAR(BalanceAfter(998, 100, 6, 12, 1), 998 - (100 - 4.99), 1e-9);
    EXPECT_NEAR(BalanceAfter(0.25, 1, 50, 1, 1), 0.25 - (1 - 0.13), 1e-9);
}

TEST(LoanFormulas, APaymentBelowTheInterestMakesTheBalanceGrow) {
    // In month one, 10,000 × 1 % = 100 of interest leaves a balance of 10,050. In month two,
    // 10,050 × 1 % = 100.50 leaves 10,100.50.
    EXPECT_NEAR(BalanceAfter(10000, 50, 12, 12, 2), 10000 + 50 + 50.5, 1e-9);
}

TEST(LoanFormulas, PaymentCountRoundsHalvesToEven) {
    struct Case {
        int perYear;
        float years;
        int count;
    } cases[] = {{12, 3.0f, 36}, {1, 2.5f, 2}, {1, 3.5f, 4}, {2, 1.25f, 2}, {12, 2.55f, 31}};
    // 12 × 3 = 36. The counts 2.5 → 2 and 3.5 → 4 show ties going to the even count, and 2 × 1.25
    // = 2.5 → 2. Finally, 12 × 2.55 ≈ 30.6 → 31.
    for (const Case& c : cases) EXPECT_EQ(PaymentCount(c.perYear, c.years), c.count) << c.years;
}

TEST(LoanFormulas, InterestForDays) {
    // This is simple interest on a 365-day year: 10,000 × 10 % × 30 / 365 ≈ 82.19.
    const double thirty = InterestForDays(30, 10000, 10);
    EXPECT_EQ(Money(thirty), "       82.19");
    // Payoff is principal plus interest. A 500 payment first covers the 82.19 of interest, leaving
    // 417.81 to bring the principal down to 9,582.19.
    EXPECT_EQ(Money(10000 + thirty), "   10,082.19");
    EXPECT_EQ(Money(500 - thirty), "      417.81");
    EXPECT_EQ(Money(10000 - (500 - thirty)), "    9,582.19");
    // 5,000 × 12 % × 10 / 365 ≈ 16.44.
    EXPECT_EQ(Money(InterestForDays(10, 5000, 12)), "       16.44");
}

TEST(LoanFormulas, DaysBetweenTwoDates) {
    struct Case {
        const char* beginning;
        const char* ending;
        int days;
    } cases[] = {
        {"091594", "100794", 22},
        {"100794", "091594", -22},
        {"091594", "091594", 0},
        {"123194", "010195", 1},
        {"022896", "030196", 2},  // 1996 is a leap year
        {"      ", "100794", 0},  // a blank date has no count
        {"091594", "      ", 0},
        // 1 January 1900 to 31 December 2068 is more days than 16 bits hold.
        {"010100", "12312068", 0},
    };
    // Dates are MMDDYY, and 15 September to 7 October is 15 + 7 = 22 days. The count is signed, so
    // swapping the dates gives −22.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.beginning) + " - " + c.ending);
        EXPECT_EQ(DaysBetween(c.beginning, c.ending), c.days);
    }
}

}  // namespace
}  // namespace kestro::loan
