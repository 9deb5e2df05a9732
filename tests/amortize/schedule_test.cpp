// The schedule arithmetic: the design's worked loan, bonus months, the
// balloon by payment number and by date, late starts and the
// variable-period schedule.
#include "amortize/schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "amortize/setup.h"
#include "format/format.h"
#include "format/numbers.h"

namespace kestro::amortize {
namespace {

// Formats through the report's picture and trims the padding, so a test compares the bare figure,
// such as "322.67", whatever the field width.
std::string Amount(double v) { return TrimBlanks(FormatUsing("#########.##", v)); }

// 10,000 at 10 % over 3 years with the automatic payment (322.67).
LoanTerms ExampleLoan(int firstMonth = 1) {
    LoanTerms t;
    t.balance = t.startingPrincipal = 10000;
    t.annualRate = 10;
    // periodRate is the monthly rate as a fraction (10 / 1200 ≈ 0.008333), while dailyRatePercent
    // stays in percent; the first month's interest is 10000 × 10 / 1200 = 83.33.
    t.periodRate = 10.0 / 1200;
    t.dailyRatePercent = 10.0 / 365;
    t.years = 3;
    t.payments = 36;
    t.startYear = 1994;
    t.firstMonth = static_cast<std::int16_t>(firstMonth);
    // AutomaticPayment over principal, rate and years gives 322.67, the figure the first row
    // expects.
    t.payment = AutomaticPayment(10000, 10, 3);
    return t;
}

// Joins the years' rows in order, so an index counts payments from the first one, whatever year
// they fall in.
std::vector<ScheduleRow> Rows(const Schedule& s) {
    std::vector<ScheduleRow> rows;
    for (const ScheduleYear& y : s.years) rows.insert(rows.end(), y.rows.begin(), y.rows.end());
    return rows;
}

// The five numbers of a row as the report shows them.
std::vector<std::string> Numbers(const ScheduleRow& r) {
    // Each figure goes through Amount, so the comparisons are on the shown two-decimal text and
    // not on raw doubles.
    return {Amount(r.payment), Amount(r.principal), Amount(r.interest), Amount(r.interestToDate),
            Amount(r.balance)};
}

using Five = std::vector<std::string>;

TEST(MonthlySchedule, TheWorkedExample) {
    const Schedule s = MonthlySchedule(ExampleLoan(), {});
    const std::vector<ScheduleRow> rows = Rows(s);
    ASSERT_EQ(rows.size(), 36u);
    // Row 1: interest 10000 × 10 / 1200 = 83.33, principal 322.67 − 83.33 = 239.34, balance 10000
    // − 239.34 = 9760.66.
    EXPECT_EQ(Numbers(rows[0]), (Five{"322.67", "239.34", "83.33", "83.33", "9760.66"}));
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].month, 1);
    EXPECT_EQ(rows[0].year, 1994);
    EXPECT_EQ(rows[34].number, 35);
    EXPECT_EQ(Amount(rows[34].balance), "319.80");
    EXPECT_FALSE(rows[34].last);
    // The 36th row pays only what is left, 319.80, plus that month's interest of 2.66, so its
    // payment is 322.46 rather than the regular 322.67.
    const ScheduleRow& last = rows[35];
    EXPECT_TRUE(last.last);
    EXPECT_EQ(last.number, 36);
    EXPECT_EQ(Numbers(last), (Five{"322.46", "319.80", "2.66", "1615.98", "0.00"}));
    EXPECT_EQ(Amount(s.payment), "322.46");  // the final amount replaces the payment

    // 36 payments from January 1994 fill exactly three calendar years, and only the year holding
    // the last row is marked as ending the schedule.
    ASSERT_EQ(s.years.size(), 3u);
    EXPECT_TRUE(s.years[2].endsSchedule);
    EXPECT_FALSE(s.years[0].endsSchedule);
    // The years' totals add up to the principal and the interest.
    double principal = 0, interest = 0;
    for (const ScheduleYear& y : s.years) {
        // principal() is derived from the year's ten-thousandths count, while interest is a plain
        // field.
        principal += y.principal();
        interest += y.interest;
    }
    EXPECT_EQ(Amount(principal), "10000.00");
    EXPECT_EQ(Amount(interest), "1615.98");
}

// The year's principal is kept as a 64-bit count of ten-thousandths, with each row rounded half
// up, so adding twelve rows gathers no floating-point drift.
TEST(MonthlySchedule, YearsPrincipalIsCountedInTenThousandths) {
    const Schedule s = MonthlySchedule(ExampleLoan(), {});
    const ScheduleYear& y = s.years[0];
    std::int64_t want = 0;
    for (const ScheduleRow& r : y.rows)
        want += static_cast<std::int64_t>(r.principal * 10000 + 0.5);
    EXPECT_EQ(y.principalTenThousandths, want);
    // A first year that starts at the full principal lowers the balance by exactly the principal
    // paid, so 10000 minus the year's closing balance must match.
    EXPECT_EQ(Amount(y.principal()), Amount(10000 - y.rows.back().balance));
}

TEST(MonthlySchedule, LateStartsGiveShortFirstYears) {
    struct Case {
        int firstMonth;
        std::size_t firstYearRows;
        std::size_t years;
    };
    // Each start splits the same 36 rows across years: October gives 3 + 12 + 12 + 9 over four
    // years, March 10 + 12 + 12 + 2, December 1 + 12 + 12 + 11, and January 12 + 12 + 12 over
    // three.
    for (const Case& c : {Case{1, 12, 3}, Case{10, 3, 4}, Case{3, 10, 4}, Case{12, 1, 4}}) {
        const Schedule s = MonthlySchedule(ExampleLoan(c.firstMonth), {});
        EXPECT_EQ(s.years[0].rows.size(), c.firstYearRows) << c.firstMonth;
        EXPECT_EQ(s.years.size(), c.years) << c.firstMonth;
        // Only the first year starts mid-year; the next one begins at January of the following
        // calendar year.
        EXPECT_EQ(s.years[0].rows.front().month, c.firstMonth);
        EXPECT_EQ(s.years[1].rows.front().month, 1);
        EXPECT_EQ(s.years[1].year, 1995);
        EXPECT_EQ(Rows(s).size(), 36u) << c.firstMonth;
    }
}

TEST(MonthlySchedule, BonusInJuneEndsTheLoanEarlier) {
    LoanOptions o;
    o.bonusMonth1 = 6;
    o.bonus = 1000;
    const Schedule s = MonthlySchedule(ExampleLoan(), o);
    const std::vector<ScheduleRow> rows = Rows(s);
    EXPECT_TRUE(rows[5].bonus);
    EXPECT_EQ(rows[5].month, 6);
    // The bonus is added on top of the regular payment: 322.67 + 1000 = 1322.67.
    EXPECT_EQ(Amount(rows[5].payment), "1322.67");
    EXPECT_FALSE(rows[4].bonus);
    EXPECT_EQ(Amount(rows[4].payment), "322.67");
    // The extra principal shortens the loan, so fewer than 36 rows remain, and the closing row
    // still brings the balance to zero.
    EXPECT_LT(rows.size(), 36u);
    EXPECT_TRUE(rows.back().last);
    EXPECT_EQ(rows.back().balance, 0);
    // The bonus repeats in June of every year, but never on the row marked last, even when that
    // row falls in June.
    for (const ScheduleRow& r : rows) EXPECT_EQ(r.bonus, r.month == 6 && !r.last);
}

TEST(MonthlySchedule, BonusLargerThanTheBalancePaysItOffWithoutAFinalRow) {
    LoanOptions o;
    o.bonusMonth1 = 3;
    o.bonus = 20000;
    const Schedule s = MonthlySchedule(ExampleLoan(), o);
    const std::vector<ScheduleRow> rows = Rows(s);
    // The 20000 bonus in March exceeds the balance, so that row pays exactly the remaining balance
    // plus its interest and the schedule stops there with no row marked last, while its year is
    // still marked as ending the schedule.
    ASSERT_EQ(rows.size(), 3u);
    const ScheduleRow& r = rows[2];
    EXPECT_TRUE(r.bonus);
    EXPECT_FALSE(r.last);
    EXPECT_EQ(r.balance, 0);
    EXPECT_DOUBLE_EQ(r.payment, r.principal + r.interest);
    EXPECT_DOUBLE_EQ(r.principal, rows[1].balance);
    EXPECT_TRUE(s.years[0].endsSchedule);
}

TEST(MonthlySchedule, BalloonByNumberOrDateStopsAfterThatRow) {
    struct Case {
        const char* name;
        LoanOptions options;
        int firstMonth;
        int lastNumber;
    };
    // The fields run bonusMonth1, bonusMonth2, bonus, balloonNumber, balloonMonth, balloonYear. A
    // date counts rows from the start: March 1995 from January 1994 is 12 + 3 = 15, February 1995
    // from October 1994 is 5, and a date past the 36th payment leaves the whole term.
    const std::vector<Case> cases = {
        {"number 12", {0, 0, 0, 12, "", 0}, 1, 12},
        {"number 1", {0, 0, 0, 1, "", 0}, 1, 1},
        {"Mar 1995", {0, 0, 0, 0, "Mar", 1995}, 1, 15},
        {"Feb 1995 from October", {0, 0, 0, 0, "Feb", 1995}, 10, 5},
        {"date after the term", {0, 0, 0, 0, "Jan", 2001}, 1, 36},
    };
    for (const Case& c : cases) {
        const Schedule s = MonthlySchedule(ExampleLoan(c.firstMonth), c.options);
        const std::vector<ScheduleRow> rows = Rows(s);
        EXPECT_EQ(rows.back().number, c.lastNumber) << c.name;
        EXPECT_TRUE(s.years.back().endsSchedule) << c.name;
    }
    // A balloon stops the schedule with money still owed, so its row is not marked last, and the
    // schedule holds only the one year of 12 rows.
    const Schedule twelve = MonthlySchedule(ExampleLoan(), {0, 0, 0, 12, "", 0});
    const ScheduleRow r = Rows(twelve).back();
    EXPECT_FALSE(r.last);
    EXPECT_GT(r.balance, 0);
    EXPECT_EQ(twelve.years.size(), 1u);
}

TEST(MonthlySchedule, ThePaymentBelowTheInterestRunsToTheEndOfTheTerm) {
    LoanTerms t = ExampleLoan();
    // 50 is below the first month's interest of 83.33, so the balance grows every month; the
    // schedule still stops at the term's 36 payments without marking a last row.
    t.payment = 50;
    const std::vector<ScheduleRow> rows = Rows(MonthlySchedule(t, {}));
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_GT(rows.back().balance, 10000);
    EXPECT_FALSE(rows.back().last);
}

// A payment far below the interest lets the balance run away. The schedule
// keeps every figure it shows finite and in the range of the year's
// fixed-point principal: each year's totals carry the sign of its rows (the
// principal parts are all negative), and the schedule ends, marked as ended
// for that reason, before a figure would leave that range.
TEST(RunawayBalance, EndsBeforeItsFiguresLeaveTheirRange) {
    struct Case {
        const char* name;
        bool variable;
        double rate;
        int perYear;
    } cases[] = {
        {"monthly at 99.999 %", false, 99.999, 12},
        {"monthly at 60 %", false, 60, 12},
        {"weekly at 99.999 %", true, 99.999, 52},
        {"bi-weekly at 80 %", true, 80, 26},
    };
    for (const Case& c : cases) {
        LoanTerms t = ExampleLoan();
        t.annualRate = c.rate;
        // A term of nearly 100 years and a payment of 1 let the interest compound long enough to
        // push the figures past what the year's fixed-point principal can hold.
        t.years = 99.99f;
        t.payment = 1;
        // Variable cases build the period from days: the days per period are 365 / perYear made
        // whole, the period rate is those days at the daily rate, and the count is perYear × 99.99
        // made whole.
        if (c.variable) {
            t.perYear = static_cast<std::int16_t>(c.perYear);
            t.daysPerPeriod = static_cast<std::int16_t>(WholeNumber(365.0 / c.perYear));
            t.periodRate = t.daysPerPeriod * (c.rate / 365) / 100;
            t.payments = static_cast<std::int16_t>(WholeNumber(c.perYear * 99.99));
        } else {
            // Monthly cases use the usual rate of one twelfth a month and 1200 payments.
            t.periodRate = c.rate / 1200;
            t.payments = 1200;
        }
        const Schedule s = c.variable ? VariableSchedule(t) : MonthlySchedule(t, {});
        EXPECT_TRUE(s.outOfRange) << c.name;
        ASSERT_FALSE(s.years.empty()) << c.name;
        EXPECT_TRUE(s.years.back().endsSchedule) << c.name;
        const double limit = 9.2e14;  // the year's principal in ten-thousandths fits 64 bits
        // In ten-thousandths the limit is 9.2e18, just below the signed 64-bit maximum of about
        // 9.22e18.
        for (const ScheduleYear& y : s.years) {
            ASSERT_FALSE(y.rows.empty()) << c.name << " " << y.year;
            EXPECT_LT(y.principalTenThousandths, 0) << c.name << " " << y.year;
            EXPECT_TRUE(std::isfinite(y.interest)) << c.name << " " << y.year;
            EXPECT_GT(y.interest, 0) << c.name << " " << y.year;
            for (const ScheduleRow& r : y.rows) {
                EXPECT_LT(r.principal, 0) << c.name << " " << r.number;
                EXPECT_LT(std::fabs(r.balance), limit) << c.name << " " << r.number;
                EXPECT_LT(r.interestToDate, limit) << c.name << " " << r.number;
            }
        }
        // The figures went on growing as long as they could be shown.
        EXPECT_GT(Rows(s).back().balance, 1e13) << c.name;
    }
    // A schedule that stays in range is not marked.
    EXPECT_FALSE(MonthlySchedule(ExampleLoan(), {}).outOfRange);
}

TEST(MonthlySchedule, APaymentAboveThePrincipalPaysOnlyTheBalance) {
    LoanTerms t = ExampleLoan();
    // A balance of 300 is below the 322.67 payment, so a single row pays 300 plus interest of 300
    // × 10 / 1200 = 2.50, a payment of 302.50.
    t.balance = 300;  // e.g. what a balloon left over
    const std::vector<ScheduleRow> rows = Rows(MonthlySchedule(t, {}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].balance, 0);
    EXPECT_EQ(Amount(rows[0].payment), "302.50");
    EXPECT_EQ(Amount(rows[0].interest), "2.50");
}

TEST(MonthlySchedule, ATermOfNoWholePaymentStillEnds) {
    LoanTerms t = ExampleLoan();
    // With no whole payment in the term, the schedule still writes one row and stops, rather than
    // writing none.
    t.payments = 0;
    t.payment = 10;
    EXPECT_EQ(Rows(MonthlySchedule(t, {})).size(), 1u);
}

// 26 payments a year on the example loan: d = 14, rp = 14 x 10 / 36500.
LoanTerms BiWeekly(int firstIndex = 0) {
    LoanTerms t = ExampleLoan();
    t.variant = LoanVariant::Variable;
    t.perYear = 26;
    t.daysPerPeriod = 14;
    t.periodRate = 14 * (10.0 / 365) / 100;
    t.payments = 78;
    t.firstMonth = static_cast<std::int16_t>(firstIndex);
    // VariablePayment over principal, rate, payments a year and payment count gives 148.64.
    t.payment = VariablePayment(10000, 10, 26, 78);
    return t;
}

TEST(VariableSchedule, BiWeeklyEndsAtRow78After1588_17OfInterest) {
    const Schedule s = VariableSchedule(BiWeekly());
    const std::vector<ScheduleRow> rows = Rows(s);
    ASSERT_EQ(rows.size(), 78u);
    EXPECT_EQ(Amount(rows[0].payment), "148.64");
    // First interest is 10000 × 14 × 10 / 36500, a little over 38.35, which shows as 38.35.
    EXPECT_EQ(Amount(rows[0].interest), "38.35");
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_TRUE(rows.back().last);
    EXPECT_EQ(rows.back().balance, 0);
    EXPECT_EQ(Amount(rows.back().interestToDate), "1588.17");
    // 78 periods at 26 a year fill three years, and the row numbers start again at 1 in the second
    // year.
    ASSERT_EQ(s.years.size(), 3u);
    EXPECT_EQ(s.years[0].rows.size(), 26u);
    EXPECT_EQ(s.years[1].rows.front().number, 1);
    EXPECT_EQ(s.years[1].year, 1995);
}

TEST(VariableSchedule, FirstPeriodIndex) {
    struct Case {
        int index;
        std::size_t firstYearRows;
        int firstLabel;
    };
    // The first period index picks where the first year starts: 0, −1 and 1 all give a full year
    // of 26 rows from period 1, while 3 starts at period 3 and leaves 26 − 3 + 1 = 24 rows.
    for (const Case& c : {Case{0, 26, 1}, Case{-1, 26, 1}, Case{1, 26, 1}, Case{3, 24, 3}}) {
        const Schedule s = VariableSchedule(BiWeekly(c.index));
        EXPECT_EQ(s.years[0].rows.size(), c.firstYearRows) << c.index;
        EXPECT_EQ(s.years[0].rows.front().number, c.firstLabel) << c.index;
    }
}

TEST(VariableSchedule, EndOfTermLeavesTheBalance) {
    LoanTerms t = BiWeekly();
    // 50 covers the 38.35 of interest but repays too little principal, so after all 78 periods a
    // balance is still owed and no row is marked last.
    t.payment = 50;
    const std::vector<ScheduleRow> rows = Rows(VariableSchedule(t));
    ASSERT_EQ(rows.size(), 78u);
    EXPECT_FALSE(rows.back().last);
    EXPECT_GT(rows.back().balance, 0);
}

}  // namespace
}  // namespace kestro::amortize
