// The Business calculators' arithmetic on its own: the fixed-point money,
// the rate-of-return search, the lease-or-buy comparison, break-even, the
// note discount, the statistics of a list, sample sizes and earnings.
#include "business/formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "business/money.h"
#include "format/format.h"

namespace kestro::business {
namespace {

// ---- money -------------------------------------------------------------------

TEST(Money, ConversionRoundsToTenThousandthsHalvesToEven) {
    struct Case {
        double value;
        std::int64_t units;
    } cases[] = {
        // 1.03125 and 1.09375 are exact in binary and lie half-way between
        // two ten-thousandths.
        {1.0, 10000},     {1.03125, 10312}, {1.09375, 10938},   {-1.03125, -10312},
        {1.23456, 12346}, {2.5, 25000},     {-7.00004, -70000}, {1234567.8912, 12345678912},
    };
    for (const Case& c : cases) EXPECT_EQ(Money::FromDouble(c.value).units(), c.units) << c.value;
}

TEST(Money, SumsAreExactAndProductsRoundBackToFourPlaces) {
    const Money a = Money::FromUnits(1);  // 0.0001
    Money sum;
    for (int i = 0; i < 10000; ++i) sum += a;
    EXPECT_EQ(sum.units(), 10000);
    EXPECT_EQ((Money::FromDouble(3) - Money::FromDouble(0.0001)).units(), 29999);

    struct Case {
        std::int64_t a, b, product;
    } cases[] = {
        {15000, 15000, 22500},                    // 1.5 x 1.5 = 2.25
        {5, 5000, 2},                             // 0.0005 x 0.5 = 0.00025 -> 0.0002
        {15, 5000, 8},                            // 0.0015 x 0.5 = 0.00075 -> 0.0008
        {-5, 5000, -2},                           // halves to even below zero too
        {-15, 5000, -8},                          //
        {3, 3333, 1},                             // 0.0003 x 0.3333 -> 0.0001
        {1234567890000, 120000, 14814814680000},  // large amounts do not overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ((Money::FromUnits(c.a) * Money::FromUnits(c.b)).units(), c.product)
            << c.a << " x " << c.b;
}

TEST(Money, FiguresBeyondTheFixedPointAreCarriedOnAsDoubles) {
    // The count of ten-thousandths holds up to 2^63 - 1: 922,337,203,685,477.5807.
    const Money most = Money::FromUnits(INT64_MAX);
    const Money least = Money::FromUnits(INT64_MIN);
    const Money cent = Money::FromDouble(0.01);
    const double limit = 922337203685477.5807;
    struct Case {
        const char* what;
        Money result;
        double value;
    } cases[] = {
        {"a sum past the top", most + cent, limit + 0.01},
        {"a running sum past the top",
         [&] {
             Money m = most;
             m += most;
             return m;
         }(),
         2 * limit},
        {"a difference past the bottom", least - cent, -limit - 0.01},
        {"a product past the top", Money::FromDouble(1e12) * Money::FromDouble(1e12), 1e24},
        {"a product past the bottom", Money::FromDouble(-3e10) * Money::FromDouble(1e5), -3e15},
        {"a huge conversion", Money::FromDouble(1e300), 1e300},
        {"a huge negative conversion", Money::FromDouble(-5.5e18), -5.5e18},
        {"a carried figure in a product", Money::FromDouble(1e20) * Money::FromDouble(2), 2e20},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.exact()) << c.what;
        EXPECT_DOUBLE_EQ(c.result.toDouble(), c.value) << c.what;
    }
    // Back in range, a figure is held in fixed point again, rounded.
    const Money back = (most + most) - most - most + Money::FromDouble(12.345678);
    EXPECT_TRUE(back.exact());
    EXPECT_EQ(back.units(), Money::FromDouble(12.345678).units());
    // Not a number stays one: it never becomes a count.
    EXPECT_FALSE(Money::FromDouble(std::nan("")).exact());
    EXPECT_TRUE(std::isnan(Money::FromDouble(std::nan("")).toDouble()));
    // The largest counts themselves stay exact.
    EXPECT_TRUE((most - cent + cent).exact());
    EXPECT_EQ((most - cent + cent).units(), INT64_MAX);
    EXPECT_EQ((least * Money::FromDouble(1)).units(), INT64_MIN);
    // Comparisons across the two forms.
    // (Beside the edge of the range a double keeps eighths, not cents.)
    const Money thousand = Money::FromDouble(1000);
    EXPECT_LT(most, most + thousand);
    EXPECT_GT(least, least - thousand);
    EXPECT_LT(least - thousand, most + thousand);
    EXPECT_EQ(most + most, Money::FromDouble(2 * limit));
    EXPECT_NE(most + most, most);
}

// ---- internal rate of return ------------------------------------------------

TEST(InternalRate, TypedAmountsAreHeldAsSixteenBitWholeNumbers) {
    struct Case {
        double typed;
        std::optional<std::int16_t> held;
    } cases[] = {
        {234.56, 235},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-2.5, -2},
        {32767.0, 32767},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {-32768.0, -32768},
        {-32768.5, -32768},
        {-32768.6, std::nullopt},
        {99999.99, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CashFlowEntry(c.typed), c.held) << c.typed;
}

TEST(InternalRate, BisectionShownThroughItsPicture) {
    struct Case {
        double investment;
        std::vector<std::int16_t> flows;
        const char* shown;
    } cases[] = {
        {1000, {600, 600}, " 13.0662%"},
        {1000, {300, 300, 300}, "  0.0000%"},  // less comes back than went in
        {1000, {2500}, "100.0000%"},           // more than 100 % a period
        {1000, {1100}, " 10.0000%"},
    };
    for (const Case& c : cases) {
        const double r = InternalRateOfReturn(c.investment, c.flows);
        EXPECT_EQ(FormatUsing("###.####%", r * 100), c.shown);
    }
}

TEST(InternalRate, EndsWhereTheMidpointStopsMoving) {
    const std::vector<std::int16_t> flows{600, 600};
    const double r = InternalRateOfReturn(1000, flows);
    EXPECT_NEAR(PresentValue(flows, r), 1000, 1e-9);
    EXPECT_EQ(InternalRateOfReturn(1000, {300}), 0.0);
    EXPECT_EQ(InternalRateOfReturn(1000, {2500}), 1.0);
}

// ---- lease or buy ---------------------------------------------------------------

TEST(LeaseBuy, TheTermIsRoundedToWholeYearsHalvesToEven) {
    struct Case {
        float years;
        int whole;
    } cases[] = {{4.5F, 4}, {5.5F, 6}, {3.0F, 3}, {2.49F, 2}, {0.5F, 0}, {1.5F, 2}};
    for (const Case& c : cases) EXPECT_EQ(ComparedYears(c.years), c.whole) << c.years;
}

TEST(LeaseBuy, EqualValuesFavourLeasingWithNoDifference) {
    // The present values of buying and of leasing compared: equal ones
    // say leasing, with no difference.
    const Advantage equal = CompareLeaseBuy(800, 800);
    EXPECT_EQ(equal.word, "leasing");
    EXPECT_EQ(equal.difference, 0);
    EXPECT_EQ(CompareLeaseBuy(800, 900).word, "buying");
    EXPECT_EQ(CompareLeaseBuy(800, 900).difference, 100);
    EXPECT_EQ(CompareLeaseBuy(900, 800).word, "leasing");
}

TEST(LeaseBuy, WithoutTaxEachYearCostsThePaymentsAndTheLease) {
    LeaseBuyTerms t;
    t.principal = 10000;
    t.years = 2;
    t.ratePercent = 10;
    t.perYear = 1;
    t.monthlyLease = 500;
    LeaseBuyComparison c(t);
    // One payment a year: 10000 x 0.1 / (1 - 1/1.21).
    EXPECT_EQ(c.annualPayments().units(), Money::FromDouble(5761.904761904).units());
    EXPECT_EQ(c.annualLease().units(), 60000000);
    c.addYear(1, 4000);
    c.addYear(2, 4000);
    const float r = 0.1F;
    const double g = 1 + static_cast<double>(r);
    const Money a = c.annualPayments();
    const double loan = Money::FromDouble(a.toDouble() / g).toDouble() +
                        Money::FromDouble(a.toDouble() / (g * g)).toDouble();
    EXPECT_DOUBLE_EQ(c.loanValue(2).toDouble(), Money::FromDouble(loan).toDouble());
    EXPECT_NEAR(c.leaseValue(), 6000 / g + 6000 / (g * g), 1e-9);
}

TEST(LeaseBuy, TaxSavedOnDepreciationAndInterestAndTheSalvageAtTheEnd) {
    LeaseBuyTerms t;
    t.principal = 10000;
    t.years = 1;
    t.ratePercent = 10;
    t.perYear = 1;
    t.taxPercent = 50;
    t.salvage = 1100;
    t.monthlyLease = 100;
    LeaseBuyComparison c(t);
    EXPECT_EQ(c.annualPayments().units(), 110000000);  // 11,000.00
    c.addYear(1, 2000);
    // Interest 1,000.00; tax saved (2,000 + 1,000) x 0.5 = 1,500.
    const double g = 1 + static_cast<double>(0.1F);
    const double expected =
        Money::FromDouble(Money::FromDouble(9500 / g).toDouble() - 1100 / g).toDouble();
    EXPECT_DOUBLE_EQ(c.loanValue(1).toDouble(), expected);
    EXPECT_NEAR(c.leaseValue(), 600 / g, 1e-9);
}

TEST(LeaseBuy, ABalanceRunningPastTheFixedPointKeepsItsSize) {
    // At a rate near 100 % the yearly payments only just cover the interest
    // of the first year (99.997 % in single precision is a little more than
    // the rate of the payments), and the balance's small excess doubles
    // every year: after 100 years it is far beyond the fixed point's range.
    // The present value still comes out as the same steps in doubles give.
    LeaseBuyTerms t;
    t.principal = 99999999.99;
    t.years = 99.99F;
    t.ratePercent = 99.997;
    t.perYear = 5;
    t.taxPercent = 50;
    t.salvage = 9999999.99;
    t.monthlyLease = 9999999.99;
    LeaseBuyComparison c(t);
    const int years = ComparedYears(t.years);
    ASSERT_EQ(years, 100);

    const double rate = static_cast<double>(0.99997F);
    const double tax = static_cast<double>(0.5F);
    const double annual = c.annualPayments().toDouble();
    double balance = t.principal;
    double loan = 0;
    for (int y = 1; y <= years; ++y) {
        c.addYear(y, 6666666);
        const double discount = std::pow(1 + rate, y);
        const double interest = std::fabs(balance - (1 + rate) * balance);
        loan += (annual - (6666666 + interest) * tax) / discount;
        balance = balance - annual + interest;
    }
    loan -= t.salvage / std::pow(1 + rate, years);

    EXPECT_FALSE(c.balance().exact());
    EXPECT_GT(std::fabs(c.balance().toDouble()), 1e20);
    // The yearly rounding of the interest to ten-thousandths doubles along
    // with the balance: one ten-thousandth of its first year's excess.
    EXPECT_NEAR(c.balance().toDouble(), balance, std::fabs(balance) * 1e-3);
    const double shown = c.loanValue(years).toDouble();
    ASSERT_TRUE(std::isfinite(shown));
    EXPECT_NEAR(shown, loan, 1.0);
}

// ---- break-even and discounted note ------------------------------------------------

TEST(BreakEven, UnitsForTheFixedCostsAndForTheProfit) {
    struct Case {
        float fixed, price, variable, profit;
        double units, profitUnits;
    } cases[] = {
        {10000, 25, 15, 5000, 1000, 1500},
        {1000, 7, 4, 1, 1000.0 / 3, 334},
        {1000, 7, 5, 1, 500, 500},  // 500.5 rounds to the even 500
        {1000, 7, 5, 3, 500, 502},  // 501.5 rounds to the even 502
    };
    for (const Case& c : cases) {
        const auto r = BreakEvenPoint(c.fixed, c.price, c.variable, c.profit);
        ASSERT_TRUE(r.has_value());
        EXPECT_NEAR(r->units, c.units, 1e-9);
        EXPECT_EQ(r->profitUnits, c.profitUnits);
    }
}

TEST(BreakEven, NoPointWhenThePriceDoesNotExceedTheVariableCost) {
    EXPECT_FALSE(BreakEvenPoint(1000, 5, 5, 10).has_value());
    EXPECT_FALSE(BreakEvenPoint(1000, 4, 5, 10).has_value());
}

TEST(DiscountedNote, BankDiscountOverAThreeHundredSixtyDayYear) {
    EXPECT_DOUBLE_EQ(NoteDiscount(10000, 8, 90), 200);
    EXPECT_DOUBLE_EQ(NoteDiscount(3600, 10, 360), 360);
}

// ---- statistics -------------------------------------------------------------------

TEST(Statistics, SampleDeviationOfAList) {
    struct Case {
        std::vector<double> values;
        const char* mean;
        const char* sd;
        double low, high;
    } cases[] = {
        {{2, 4, 4, 4, 5, 5, 7, 9}, "      5.00", "     2.138", 2, 9},
        {{-3, 3}, "      0.00", "     4.243", -3, 3},
        {{42.5}, "     42.50", "     0.000", 42.5, 42.5},  // one value has no spread
        {{7, 7, 7}, "      7.00", "     0.000", 7, 7},
    };
    for (const Case& c : cases) {
        Statistics s;
        for (double x : c.values) s.add(x);
        EXPECT_EQ(s.count(), static_cast<int>(c.values.size()));
        EXPECT_EQ(FormatUsing("######,.##", s.mean()), c.mean);
        EXPECT_EQ(FormatUsing("#####,.###", s.standardDeviation()), c.sd);
        EXPECT_EQ(s.lowest(), c.low);
        EXPECT_EQ(s.highest(), c.high);
    }
}

// ---- sample size and earnings ------------------------------------------------------

TEST(SampleSize, NinetyFivePercentConfidenceFivePercentMargin) {
    struct Case {
        std::int32_t population;
        int sample;
    } cases[] = {{1000, 278}, {126, 95}, {9999999, 384}};
    for (const Case& c : cases) EXPECT_EQ(SampleSize(c.population), c.sample) << c.population;
    EXPECT_EQ(1000 / SampleSize(1000), 3);
}

TEST(Earnings, BothVariantsAsTheTableShowsThem) {
    struct Case {
        Earnings e;
        const char* shown;
    } cases[] = {
        {FromSalary(52000, 26, 80),
         "          0.42         25.00      2,000.00      4,333.33     52,000.00"},
        {FromHourlyWage(20, 80, 26),
         "          0.33         20.00      1,600.00      3,466.67     41,600.00"},
    };
    for (const Case& c : cases) {
        const Earnings& e = c.e;
        EXPECT_EQ(PrintUsing("###,###,###.##",
                             {e.perMinute, e.perHour, e.perPeriod, e.perMonth, e.perYear}),
                  c.shown);
    }
}

}  // namespace
}  // namespace kestro::business
