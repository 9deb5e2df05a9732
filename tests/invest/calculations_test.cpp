// The arithmetic of the Annuity menu, checked against worked examples and
// hand calculations. Numbers are compared the way the screen shows them
// (through their pictures) and, where it matters, to a tolerance.
#include "invest/calculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "format/format.h"
#include "format/numbers.h"
#include "invest/tvm.h"

namespace kestro::invest {
namespace {

// What the money picture shows, without its leading blanks.
std::string Money(double v, Precision p = Precision::Double) {
    std::string s = FormatUsing("########,.##", v, p);
    return s.substr(s.find_first_not_of(' '));
}
std::string Rate(double v) { return FormatUsing("###.###%", v); }
std::string Years(double v) { return FormatUsing("##.##", v); }

// ---- time-value core -------------------------------------------------------

TEST(TimeValue, EightPercentMonthlyForTenYears) {
    EXPECT_NEAR(PeriodicRate(8, 12), 0.0066667, 1e-7);
    EXPECT_NEAR(Growth(8, 12, 10), 2.21964, 1e-5);
    const double fv = FutureValue(10000, 8, 12, 10);
    EXPECT_EQ(Money(fv), "22,196.40");
    EXPECT_EQ(Years(DoublingTime(8)), " 9.00");
    // Discounting the future value brings back the deposit.
    EXPECT_NEAR(PresentValue(fv, 8, 12, 10), 10000, 1e-8);
}

TEST(TimeValue, ExponentIsNotRounded) {
    const double i4 = 0.08 / 4;
    EXPECT_NEAR(Growth(8, 4, 2.5), std::pow(1 + i4, 10), 1e-12);
    // 2.4 years of monthly compounding: 28.8 periods, neither 28 nor 29.
    const double i12 = 0.08 / 12;
    const float years = ToSingle(2.4);
    const double g = Growth(8, 12, years);
    EXPECT_NEAR(g, std::pow(1 + i12, 28.8), 1e-8);
    EXPECT_GT(g, std::pow(1 + i12, 28) + 1e-4);
    EXPECT_LT(g, std::pow(1 + i12, 29) - 1e-4);
}

TEST(TimeValue, LoanPaymentAndPrincipal) {
    // 100,000 at 12 % over 30 years of monthly payments: 1,028.61 a month.
    const double payment = LevelPayment(100000, 12, 12, 30);
    EXPECT_EQ(Money(payment), "1,028.61");
    EXPECT_NEAR(PrincipalForPayment(payment, 12, 12, 30), 100000, 1e-6);
    // One yearly payment over one year at 10 %: 1,100 repays 1,000.
    EXPECT_NEAR(LevelPayment(1000, 10, 1, 1), 1100, 1e-9);
    EXPECT_NEAR(PrincipalForPayment(1100, 10, 1, 1), 1000, 1e-9);
}

TEST(TimeValue, RuleOf72AndCents) {
    struct Case {
        double rate;
        const char* shown;
    } cases[] = {{8, " 9.00"}, {3, "24.00"}, {6.697, "10.75"}, {-7.177, "%-10.03"}};
    for (const Case& c : cases) EXPECT_EQ(Years(DoublingTime(c.rate)), c.shown) << c.rate;
    EXPECT_EQ(DoublingTime(0), std::numeric_limits<double>::infinity());

    EXPECT_DOUBLE_EQ(RoundToCent(1.125), 1.13);
    EXPECT_DOUBLE_EQ(RoundToCent(-1.125), -1.12);  // halves go up
    EXPECT_DOUBLE_EQ(RoundToCent(7.004), 7.0);
    EXPECT_DOUBLE_EQ(TruncateToCent(1.129), 1.12);
    EXPECT_DOUBLE_EQ(TruncateToCent(-1.121), -1.13);  // INT is the floor
}

// ---- single deposits -----------------------------------------------------

TEST(SingleDeposit, AnnualizedTableByHand) {
    // 1,000 at 10 % once a year: 100, 110, 121 of interest.
    const auto yearly = AnnualizedTable(1000, 10, 1, 3);
    ASSERT_EQ(yearly.size(), 3u);
    const double expected[3][3] = {{100, 100, 1100}, {110, 210, 1210}, {121, 331, 1331}};
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(yearly[y].year, y + 1);
        EXPECT_NEAR(yearly[y].yearInterest, expected[y][0], 1e-3);
        EXPECT_NEAR(yearly[y].cumulativeInterest, expected[y][1], 1e-3);
        EXPECT_NEAR(yearly[y].balance, expected[y][2], 1e-3);
    }
    // Twice a year at 10 %: 50 and then 52.50 make one year's 102.50.
    const auto halfYearly = AnnualizedTable(1000, 10, 2, 1);
    ASSERT_EQ(halfYearly.size(), 1u);
    EXPECT_DOUBLE_EQ(halfYearly[0].yearInterest, 102.5);
    EXPECT_DOUBLE_EQ(halfYearly[0].balance, 1102.5);
}

TEST(SingleDeposit, AnnualizedYearsRoundHalfToEven) {
    struct Case {
        float years;
        std::size_t rows;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {15, 15}, {0.4f, 0}, {20, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(AnnualizedTable(1000, 8, 4, c.years).size(), c.rows) << c.years;
        EXPECT_EQ(AnnualizedYearCount(c.years), static_cast<int>(c.rows));
    }
}

TEST(SingleDeposit, AnnualizedLastBalanceMatchesTotalUpToSinglePrecision) {
    const auto table = AnnualizedTable(10000, 8, 12, 10);
    ASSERT_EQ(table.size(), 10u);
    const double fv = FutureValue(10000, 8, 12, 10);
    EXPECT_NEAR(table.back().balance, fv, fv * 1e-5);
    EXPECT_NEAR(table.back().cumulativeInterest, fv - 10000, 1.0);
    // Each year's balance is the running balance in single precision.
    EXPECT_EQ(static_cast<double>(table.back().balance),
              static_cast<double>(static_cast<float>(table.back().balance)));
}

TEST(SingleDeposit, AnnualizedTableGrowingPastTheFloatRangeKeepsItsSize) {
    // 0.10 at 99.999 % compounded daily for 92 years grows past the largest
    // single-precision figure (3.4E+38) in the last year; the running
    // balance and the year's interest keep single precision's 24 bits but
    // not its range, and every figure stays finite and on its course.
    const float investment = 0.1F;
    const auto table = AnnualizedTable(investment, 99.999, 365, 91.7F);
    ASSERT_EQ(table.size(), 92u);
    const double i = PeriodicRate(99.999, 365);
    const double p = investment;
    for (const AnnualizedYear& y : table) {
        SCOPED_TRACE(y.year);
        const double balance = p * std::pow(1 + i, 365.0 * y.year);
        const double before = p * std::pow(1 + i, 365.0 * (y.year - 1));
        ASSERT_TRUE(std::isfinite(y.balance) && std::isfinite(y.yearInterest) &&
                    std::isfinite(y.cumulativeInterest));
        EXPECT_NEAR(y.balance, balance, balance * 1e-3);
        EXPECT_NEAR(y.yearInterest, balance - before, (balance - before) * 1e-3);
        EXPECT_NEAR(y.cumulativeInterest, balance - p, balance * 1e-3);
        EXPECT_EQ(SingleSignificand(y.balance), y.balance);
        EXPECT_EQ(SingleSignificand(y.yearInterest), y.yearInterest);
    }
    EXPECT_GT(table.back().balance, std::numeric_limits<float>::max());
    EXPECT_GT(table.back().yearInterest, std::numeric_limits<float>::max());
    EXPECT_LT(table[90].balance, std::numeric_limits<float>::max());
}

TEST(SingleDeposit, InflationProjection) {
    const double fv = InflatedValue(1000, 3, 10);
    EXPECT_EQ(Money(fv), "1,343.92");
    EXPECT_EQ(Money(fv - 1000), "343.92");
    EXPECT_EQ(Years(DoublingTime(3)), "24.00");
    // Yearly growth: half a year at 21 % is the square root of 1.21.
    EXPECT_NEAR(InflatedValue(100, 21, 0.5), 110, 1e-9);
}

TEST(SingleDeposit, VaryingRates) {
    const VaryingRates table = VaryingRatesTable(1000, 8, 1, 1, 2);
    ASSERT_FALSE(table.varianceTooGreat);
    const double rates[5] = {4, 6, 8, 10, 12};
    const double interests[5] = {40, 60, 80, 100, 120};  // one year, once a year
    for (int j = 0; j < 5; ++j) {
        EXPECT_DOUBLE_EQ(table.rates[j], rates[j]);
        EXPECT_NEAR(table.interests[j], interests[j], 1e-9);
    }
    struct Case {
        double rate;
        float variance;
        bool tooGreat;
    } cases[] = {{8, 4, true}, {8, 5, true}, {8, 3.99f, false}, {8, 0.5f, false}, {1, 0.5f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(VaryingRatesTable(1000, c.rate, 12, 10, c.variance).varianceTooGreat, c.tooGreat)
            << c.rate << " " << c.variance;
}

// ---- regular deposits and withdrawals --------------------------------------

TEST(RegularDeposits, FutureValueOfMonthlyDeposits) {
    const DepositGrowth r = FutureValueOfDeposits(100, 6, 10, 12, 12);
    EXPECT_EQ(Money(r.totalDeposited), "12,000.00");
    EXPECT_EQ(Money(r.futureValue), "16,387.93");
    EXPECT_EQ(Money(r.futureValue - r.totalDeposited), "4,387.93");
}

TEST(RegularDeposits, DepositRequiredForAFutureValue) {
    const RequiredDeposit r = DepositRequired(12, 10000, 6, 10, 12);
    EXPECT_EQ(Money(r.deposit), "61.02");
    EXPECT_EQ(Money(r.totalDeposited), "7,322.46");
    EXPECT_EQ(Money(10000 - r.totalDeposited), "2,677.54");
}

TEST(RegularDeposits, WithdrawalDoesNotDependOnCompounding) {
    for (int n : {1, 4, 12, 365})
        EXPECT_EQ(Money(RegularWithdrawal(10000, 6, 4, n)), "150.00") << n;
    EXPECT_NEAR(RegularWithdrawal(10000, 6, 1, 7), 600, 1e-9);
}

TEST(RegularDeposits, TotalDepletionWorkedExample) {
    const Depletion d = TotalDepletion(10000, 5, 1, 3000, 0, 1);
    const char* shown[] = {"10,500.00", "7,875.00", "5,118.75", "2,224.69"};
    ASSERT_EQ(d.amounts.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Money(d.amounts[k]), shown[k]) << k + 1;
    EXPECT_EQ(d.years, 4);
    EXPECT_EQ(Money(d.lastAmount), "2,224.69");
}

TEST(RegularDeposits, TotalDepletionIncreaseCountsFromTheFirstYear) {
    // 3,000 + 100 comes out in year 1: 10,500 - 3,100 = 7,400 earns 370.
    const Depletion d = TotalDepletion(10000, 5, 1, 3000, 100, 1);
    ASSERT_GE(d.amounts.size(), 2u);
    EXPECT_NEAR(d.amounts[1], 7770, 1e-3);
    // Two withdrawals of 1,500 a year are the same 3,000.
    EXPECT_EQ(TotalDepletion(10000, 5, 2, 1500, 0, 1).years, 4);
}

TEST(RegularDeposits, TotalDepletionThatNeverEnds) {
    // 10 % on 100,000 is more than the 1,000 taken out each year.
    const Depletion d = TotalDepletion(100000, 10, 1, 1000, 0, 1);
    EXPECT_EQ(d.years, 101);
    EXPECT_EQ(d.amounts.size(), 100u);
    // B(k) = 10,000 + 90,000 x 1.1^k after k withdrawals; year 100 earns on B(99).
    const double expected = 1.1 * (10000 + 90000 * std::pow(1.1, 99));
    EXPECT_NEAR(d.lastAmount, expected, expected * 1e-5);
}

TEST(RegularDeposits, MinimumInvestmentForAnIncome) {
    const double annual = AnnualWithdrawal(12, 500);
    EXPECT_DOUBLE_EQ(annual, 6000);
    EXPECT_EQ(Money(MinimumInvestment(annual, 8, 12, 10)), "41,210.74");
    // One yearly withdrawal of 1,100 for one year at 10 % needs 1,000.
    EXPECT_NEAR(MinimumInvestment(1100, 10, 1, 1), 1000, 1e-9);
}

// ---- rates ---------------------------------------------------------------

TEST(Rates, EffectiveRate) {
    struct Case {
        int periods;
        const char* rate;
        const char* doubles;
    } cases[] = {{1, "  6.697%", "10.75"}, {12, "  6.911%", "10.42"}};
    for (const Case& c : cases) {
        const double rate = EffectiveRate(1000, 2000, c.periods, 10);
        EXPECT_EQ(Rate(rate), c.rate) << c.periods;
        EXPECT_EQ(Years(DoublingTime(rate)), c.doubles) << c.periods;
    }
    EXPECT_EQ(EffectiveRate(1000, 1000, 4, 10), 0.0);
    EXPECT_EQ(Rate(EffectiveRate(1000, 1000, 4, 10)), "  0.000%");
    // Falling in value: the rate and the doubling time turn negative.
    EXPECT_EQ(Rate(EffectiveRate(2000, 1000, 1, 10)), " -7.177%");
}

TEST(Rates, AnnualRateBetweenTwoValues) {
    EXPECT_EQ(Rate(AnnualRateBetween(1000, 2000, 10)), "  7.177%");
    EXPECT_EQ(Rate(AnnualRateBetween(1000, 1000, 10)), "  0.000%");
    EXPECT_EQ(Rate(AnnualRateBetween(2000, 1000, 10)), " -6.697%");
    EXPECT_NEAR(AnnualRateBetween(100, 121, 2), 10, 1e-9);
}

}  // namespace
}  // namespace kestro::invest
