// The Annuity menu's calculators run through their menu operations on the
// headless console: keys are scripted, the result rows are read back with
// their colours (yellow 14 for text, black on grey 112 for numbers).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/headless.h"
#include "console/keys.h"
#include "format/format.h"
#include "framework/calculation_inputs.h"
#include "framework/questions.h"
#include "invest/annuity.h"
#include "invest/calculations.h"
#include "invest/register.h"
#include "support/app.h"

namespace kestro::invest {
namespace {

// Short names for the result colours that expectLine and the attr checks compare against.
constexpr int kText = testsupport::kResultText;
constexpr int kNumber = testsupport::kResultNumber;

struct AnnuityScreen : testsupport::AppTest {
    AnnuityScreen() {
        Register(ctx);
        // Row 8 holds the loan calculators' comparison (not linked here): a
        // stand-in keeps the rows after it where the menu shows them.
        ctx.operations.add(
            "interest-paid-interest-earned", Menu::Annuity, "Interest Paid & Interest Earned",
            [](AppContext&) {}, [] { return CalculatorDeclaration{}; });
    }

    // Runs Annuity row `row` under its menu item text. Returns false when the
    // script ran out while the calculator still waited for a key.
    bool run(int r, const std::string& item) { return runItem(Menu::Annuity, r, item); }

    // Reads a row between two columns, or from a column for as many characters as the expected
    // string has; rowText trims the row.
    std::string text(int r, int from, int to) const { return row(r, from, to); }
    std::string text(int r, int from, const std::string& expected) const {
        return rowFrom(r, from, expected);
    }
    std::string rowText(int r) const { return rowTrimmed(r); }

    // A result line at (row, col): its text, and the colours of its text and
    // of its number (which starts at `numberOffset` and is `numberWidth` long).
    void expectLine(int r, int col, const std::string& expected, int numberOffset, int numberWidth,
                    int textAttr = testsupport::kResultText,
                    int numberAttr = testsupport::kResultNumber) {
        EXPECT_RESULT_LINE(*this, r, col, expected, numberOffset, numberWidth, textAttr,
                           numberAttr);
    }
};

// ---- single deposits ----------------------------------------------------------

TEST_F(AnnuityScreen, EarnedInterestAndFutureValueShowTheSameFiveLines) {
    // Both items ask the same four numbers and show the same result lines. The script answers
    // 10,000, 8 %, 10 years and 12 periods, then N at the closing question.
    struct Case {
        int row;
        const char* item;
        std::string title;
    } cases[] = {
        {1, "Earned Interest from an Investment", "Earned Interest from an Investment Calculation"},
        {4, "Future Value of a Single Deposit", "Future Value of a Single Deposit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        hb.type("10000\r8\r10\r12\r").type("N");
        ASSERT_TRUE(run(c.row, c.item));
        expectTitle(c.title);
        EXPECT_EQ(text(5, 1, 35), "Enter amount of initial investment:");
        EXPECT_EQ(text(7, 1, 45), "Enter annual interest rate (e.g. 9.5% = 9.5):");
        EXPECT_EQ(text(9, 1, 35), "Enter length (years) of investment:");
        EXPECT_EQ(text(11, 1, 35), "Enter compounding periods per year:");
        // The periods answer is echoed right-aligned in three columns.
        EXPECT_EQ(text(11, 38, 40), " 12");
        // 10,000 at 8 % compounded monthly for 10 years grows to 22,196.40.
        expectLine(16, 1, "An investment of    10,000.00", 17, 12);
        expectLine(16, 31, "will accumulate    12,196.40 in interest", 16, 12);
        expectLine(18, 1, "for a total of    22,196.40 in ", 15, 12);
        expectLine(18, 33, "10.00 year(s).", 0, 5);
        // The doubling time is 72 / 8 = 9.00 years.
        expectLine(20, 1, "This investment will double every  9.00 years (Rule of 72's)", 34, 5);
        EXPECT_EQ(rowText(25), "");  // the closing question has gone
    }
}

TEST_F(AnnuityScreen, CompoundingPeriodsAboveTheMaximumBecome365) {
    hb.type("1000\r10\r1\r400\r").type("N");
    ASSERT_TRUE(run(4, "Future Value of a Single Deposit"));
    EXPECT_EQ(text(11, 38, 41), " 365");
    EXPECT_EQ(text(11, 50, 67), std::string(18, ' '));  // the maximum note is gone
    // Daily compounding for one year at 10 %: 1,000 x (1 + 0.1/365)^365.
    const double fv = 1000 * std::pow(1 + 0.1 / 365, 365);
    ASSERT_NEAR(fv, 1105.16, 0.005);
    // The 12-wide figure after 'for a total of ' (15 characters) is the daily-compounded total
    // above.
    expectLine(18, 1, "for a total of     1,105.16 in ", 15, 12);
}

// Y at the first closing question runs the calculator again. The second answers, 1,000 at 10 % for
// one year compounded once, give 1,100.00, so nothing from the first run reaches the figures.
TEST_F(AnnuityScreen, AnotherRunStartsFromEmptyFields) {
    hb.type("10000\r8\r10\r12\r").type("Y");
    hb.type("1000\r10\r1\r1\r").type("N");
    ASSERT_TRUE(run(4, "Future Value of a Single Deposit"));
    expectLine(16, 1, "An investment of     1,000.00", 17, 12);
    expectLine(18, 1, "for a total of     1,100.00 in ", 15, 12);
    expectLine(18, 33, " 1.00 year(s).", 0, 5);
    EXPECT_EQ(ctx.inputs.annualRate, 0);  // reset after the closing question
}

// The operation is called directly, after setting the item title and trail, so the
// AbandonCalculation thrown when Esc follows the first answer reaches the test. Row 16 stays empty
// because no result was drawn.
TEST_F(AnnuityScreen, EscAbandonsTheCalculation) {
    hb.type("10000\r").keys({key::Esc});
    ctx.itemTitle = "Future Value of a Single Deposit";
    BeginTrail(ctx, ctx.operations.declaration(Menu::Annuity, 4));
    EXPECT_THROW((*ctx.operations.find(Menu::Annuity, 4))(ctx), AbandonCalculation);
    EXPECT_EQ(rowText(16), "");
}

// Fifteen years go to the screen with no print-out question and no printer job. Row 5 holds the
// summary in 15, with the total at columns 66 to 77 in the number colour. Row 7 is the heading,
// and years 1 to 15 fill rows 8 to 22.
TEST_F(AnnuityScreen, AnnualizedFifteenYearsGoesToTheScreenWithoutAsking) {
    hb.type("1000\r10\r15\r1\r").type("N");
    ASSERT_TRUE(run(5, "Future Value of a Single Deposit (Annualized)"));
    expectTitle("Future Value of a Single Deposit (Annualized)");
    // 1,000 at 10 % a year for 15 years: 1,000 x 1.1^15 = 4,177.25.
    const std::string summary = "       1,000.00 * 15.00 * 10.00% =      3,177.25 (Int.)  Total = ";
    EXPECT_EQ(text(5, 1, summary), summary);
    EXPECT_EQ(attr(5, 1), 15);
    EXPECT_EQ(text(5, 66, 77), "    4,177.25");
    EXPECT_EQ(attr(5, 70), kNumber);
    EXPECT_EQ(rowText(6), "");
    EXPECT_EQ(rowText(7), "    Yr       Annual Int      Cumulative Int       Current Total");
    EXPECT_EQ(attr(7, 5), kText);
    const char* picture = " ##  -  #,###,###.##   ##,###,###,###.##   ##,###,###,###.##";
    // Year n earns 10 % of the balance after n - 1 years, 100 x 1.1^(n - 1). The cumulative column
    // is the balance less the 1,000 deposit.
    for (int year = 1; year <= 15; ++year) {
        const double interest = 100 * std::pow(1.1, year - 1);
        const double balance = 1000 * std::pow(1.1, year);
        const std::string line =
            "   " + PrintUsing(picture, {double(year), interest, balance - 1000, balance});
        EXPECT_EQ(rowText(7 + year), line) << year;
        EXPECT_EQ(attr(7 + year, 6), 7);
    }
    EXPECT_EQ(rowText(8), "     1  -        100.00              100.00            1,100.00");
    EXPECT_EQ(rowText(23), "");
    EXPECT_TRUE(hb.printerJobs.empty());
}

// More than fifteen years brings the print-out question, drawn in 15. The script ends there, so
// run() returns false.
TEST_F(AnnuityScreen, AnnualizedMoreThanFifteenYearsAsksForAPrintOut) {
    hb.type("1000\r10\r15.5\r1\r");
    EXPECT_FALSE(run(5, "Future Value of a Single Deposit (Annualized)"));
    const std::string question = "Do you want a print-out (P) \xE2\x96\xA0 ASCII File (A)?";
    EXPECT_EQ(text(16, 18, 62), question);  // 45 characters from column 40 - 22
    EXPECT_EQ(attr(16, 18), 15);
}

// With Enter at the print-out question the table stays on the screen. Its last page shows years 16
// to 20 on rows 8 to 12, leaving rows 13 to 24 empty. The balance is the row's last 17 characters,
// its field's width.
TEST_F(AnnuityScreen, AnnualizedTwentyYearsOnTheScreenStartsAgainAtRowEight) {
    hb.type("1000\r10\r20\r1\r").type("\r").type("N");  // Enter keeps the screen
    ASSERT_TRUE(run(5, "Future Value of a Single Deposit (Annualized)"));
    EXPECT_EQ(rowText(7), "    Yr       Annual Int      Cumulative Int       Current Total");
    for (int year = 16; year <= 20; ++year) {
        const std::string line = rowText(8 + year - 16);
        EXPECT_EQ(line.substr(0, 8), "    " + std::to_string(year) + "  ") << line;
        const double balance = 1000 * std::pow(1.1, year);
        EXPECT_EQ(line.substr(line.size() - 17), FormatUsing("##,###,###,###.##", balance)) << year;
    }
    for (int row = 13; row <= 24; ++row) EXPECT_EQ(rowText(row), "") << row;
}

TEST_F(AnnuityScreen, AnnualizedTableGrowingPastTheSingleRangeShowsItsFigures) {
    // 0.10 at 99.999 % compounded daily for 91.7 years: in year 92 the
    // balance and the year's interest pass 3.4E+38, the largest single; the
    // last page (years 80 to 92) shows them in the exponent form of their
    // pictures, as it does the years before.
    hb.type("0.10\r99.999\r91.7\r365\r").type("\r").type("N");  // Enter keeps the screen
    ASSERT_TRUE(run(5, "Future Value of a Single Deposit (Annualized)"));
    // AnnualizedTable computes the rows apart from the screen so they can be compared; 91.7 years
    // round to 92 rows.
    const auto table = AnnualizedTable(0.1F, 99.999, 365, 91.7F);
    ASSERT_EQ(table.size(), 92u);
    const char* picture = " ##  -  #,###,###.##   ##,###,###,###.##   ##,###,###,###.##";
    for (int year = 80; year <= 92; ++year) {
        const AnnualizedYear& y = table[static_cast<std::size_t>(year - 1)];
        const std::string line = rowText(8 + year - 80);
        // UsingEach formats each value at its own precision: the year and cumulative interest as
        // double, the year's interest and the balance as single.
        EXPECT_EQ(line, "   " + UsingEach(picture, {{static_cast<double>(year), Precision::Double},
                                                    {y.yearInterest, Precision::Single},
                                                    {y.cumulativeInterest, Precision::Double},
                                                    {y.balance, Precision::Single}}))
            << dump();
        EXPECT_EQ(line.find("INF"), std::string::npos) << line;
        EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
    }
    // Year 92: 0.10 x (1 + 0.99999 / 365)^(365 x 92) is about 7.9E+38.
    const std::string last = rowText(20);
    EXPECT_EQ(last.substr(0, 8), "    92  ") << last;
    EXPECT_TRUE(last.ends_with("E+26")) << last;
    const double balance = 0.1 * std::pow(1 + 0.99999 / 365, 365 * 92);
    // The last balance stays within 0.1 % of the closed form and above 3.5E+38.
    EXPECT_NEAR(table.back().balance, balance, balance * 1e-3);
    EXPECT_GT(table.back().balance, 3.5e38);
}

// Years round half to even for the count of table rows, so 2.5 gives 2 and 3.5 gives 4. Row 5
// still shows the years as typed, and the total uses them exactly: 1,000 x 1.1^2.5.
TEST_F(AnnuityScreen, AnnualizedYearsRoundHalfToEvenButTheSummaryKeepsThem) {
    struct Case {
        const char* years;
        int rows;
        const char* shown;
        double exact;
    } cases[] = {{"2.5", 2, " 2.50", 2.5}, {"3.5", 4, " 3.50", 3.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        hb.type("1000\r10\r").type(c.years).type("\r1\r").type("N");
        ASSERT_TRUE(run(5, "Future Value of a Single Deposit (Annualized)"));
        EXPECT_EQ(text(5, 19, 23), c.shown);
        EXPECT_EQ(text(5, 66, 77), FormatUsing("########,.##", 1000 * std::pow(1.1, c.exact)));
        for (int year = 1; year <= 5; ++year)
            EXPECT_EQ(rowText(7 + year).empty(), year > c.rows) << year;
    }
}

// P prints, the first N declines the memo and the second declines another run. All twenty years go
// into a single printer job: the title indented 17 blanks, then the summary and heading, each set
// off by blank lines. One line per year follows, then the disclaimer and a closing form feed.
TEST_F(AnnuityScreen, AnnualizedPrintOutIsOneReport) {
    hb.type("1000\r10\r20\r1\r").type("P").type("N").type("N");  // print, no memo, no other run
    ASSERT_TRUE(run(5, "Future Value of a Single Deposit (Annualized)"));
    ASSERT_EQ(hb.printerJobs.size(), 1u);
    const std::string& job = hb.printerJobs[0];
    const std::string title = "Future Value of a Single Deposit (Annualized)";
    // 1,000 x 1.1^20 = 6,727.50, of which 5,727.50 is interest.
    const std::string summary =
        "       1,000.00 * 20.00 * 10.00% =      5,727.50 (Int.)  Total = "
        "    6,727.50";
    const std::string head =
        "\r\n\r\n" + std::string(17, ' ') + title + "\r\n\r\n" + summary +
        "\r\n\r\n    Yr       Annual Int      Cumulative Int       Current Total\r\n\r\n";
    EXPECT_EQ(job.substr(0, head.size()), head);
    // All twenty years, one line each.
    for (int year : {1, 16, 20}) {
        // FormatUsing with ' ##  -  ' writes the year as the table does; finding years 1, 16 and
        // 20 shows that the first, a second-page and the last year are in the job.
        const std::string start = "\r\n   " + FormatUsing(" ##  -  ", year);
        EXPECT_NE(job.find(start), std::string::npos) << year;
    }
    EXPECT_NE(job.find("Disclaimer:  This is only an estimate!"), std::string::npos);
    EXPECT_EQ(job.back(), '\f');
    EXPECT_EQ(ctx.output.reportMode,
              ReportMode::DisclaimerAndMemo);  // reset after the closing question
}

// While the closing question waits after the report, it offers only ' Another (Y/N)? ' at columns
// 32 to 47, and reportMode is still OwnReport.
TEST_F(AnnuityScreen, AnnualizedReportLeavesOnlyAnotherAsTheClosingQuestion) {
    hb.type("1000\r10\r20\r1\r").type("P").type("N");  // the script stops at the closing question
    EXPECT_FALSE(run(5, "Future Value of a Single Deposit (Annualized)"));
    EXPECT_EQ(text(25, 32, 47), " Another (Y/N)? ");
    EXPECT_EQ(ctx.output.reportMode, ReportMode::OwnReport);
}

// 1,000 at 3 % a year for 10 years gives 1,000 x 1.03^10 = 1,343.92, a rise of 343.92, and halves
// its value every 72 / 3 = 24.00 years. The script gives only three numbers before N.
TEST_F(AnnuityScreen, InflationRateProjection) {
    hb.type("1000\r3\r10\r").type("N");
    ASSERT_TRUE(run(7, "Inflation Rate Projection"));
    expectTitle("Inflation Rate Projection");
    EXPECT_EQ(text(7, 1, 46), "Enter annual inflation rate (e.g. 3.5% = 3.5):");
    expectLine(16, 1, "An present value of     1,000.00", 20, 12);
    expectLine(16, 34, "will 'inflate' by       343.92 for a", 18, 12);
    expectLine(18, 1, "future value of     1,343.92 in ", 16, 12);
    expectLine(18, 34, "10.00 year(s).", 0, 5);
    expectLine(20, 1, "This infaltion rate halves its value every 24.00 years", 43, 5);
    EXPECT_EQ(rowText(20).size(), 54u);  // no rule-of-72 suffix here
}

// 10,000 wanted in 10 years at 8 % compounded monthly needs 4,505.23 now; the interest is 10,000
// less that, 5,494.77. The future-value prompt comes second, so the prompts after it sit a row
// lower than on the single-deposit screens.
TEST_F(AnnuityScreen, PresentValueRequiredForAFutureValue) {
    hb.type("10000\r8\r10\r12\r").type("N");
    ASSERT_TRUE(run(10, "Present Value Required for a Future Value"));
    EXPECT_EQ(text(6, 1, 27), "Enter desired future value:");
    EXPECT_EQ(text(12, 1, 35), "Enter compounding periods per year:");
    // 10,000 / 1.0066667^120 = 4,505.23.
    expectLine(16, 1, "    4,505.23 must be invested Jun 5, 1994 to yield a future value of", 0,
               12);
    expectLine(18, 1, "   10,000.00", 0, 12);
    expectLine(18, 14, " Total interest is     5,494.77", 19, 12);
}

// A variance of 2 around 8 % gives rates of 4, 6, 8, 10 and 12 %. One year on 1,000 earns 40 to
// 120, and 72 divided by each rate gives 18 to 6 years. Labels fill columns 1 to 14 and the values
// five 12-wide fields from 15 to 74; rates and totals are in the number colour, the other rows in
// 7.
TEST_F(AnnuityScreen, VaryingRatesTable) {
    hb.type("1000\r8\r1\r1\r2\r").type("N");
    ASSERT_TRUE(run(15, "Varying Rates - FV of a Single Deposit"));
    EXPECT_EQ(text(13, 1, 55), "Enter amount of interest rate variance (i.e. .5, 1, 2):");
    struct Row {
        int row;
        const char* label;
        std::string values;
        int valueAttr;
    } rows[] = {
        {15, "Interest Rate", "      4.000%      6.000%      8.000%     10.000%     12.000%",
         kNumber},
        {17, "Investment", "     1000.00     1000.00     1000.00     1000.00     1000.00", 7},
        {18, "Interest", "       40.00       60.00       80.00      100.00      120.00", 7},
        {20, "Total Amount", "     1040.00     1060.00     1080.00     1100.00     1120.00",
         kNumber},
        {22, "Double every", "   18.00 yrs   12.00 yrs    9.00 yrs    7.20 yrs    6.00 yrs", 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(text(r.row, 1, 14), r.label + std::string(14 - std::string(r.label).size(), ' '));
        EXPECT_EQ(attr(r.row, 1), 7);
        EXPECT_EQ(text(r.row, 15, 74), r.values);
        EXPECT_EQ(attr(r.row, 15), r.valueAttr);
        EXPECT_EQ(attr(r.row, 74), r.valueAttr);
    }
    for (int row : {16, 19, 21}) EXPECT_EQ(rowText(row), "") << row;
    EXPECT_EQ(rowText(23), " (Rule of 72's)");
    EXPECT_EQ(attr(23, 2), 7);
}

// A variance of 4 around 8 % brings the message at row 18, column 29, in the number colour.
// Neither the rate row nor the doubling row is drawn.
TEST_F(AnnuityScreen, VaryingRatesVarianceTooGreat) {
    hb.type("1000\r8\r1\r1\r4\r").type("N");
    ASSERT_TRUE(run(15, "Varying Rates - FV of a Single Deposit"));
    expectLine(18, 29, " Variance too great! ", 0, 21, kNumber, kNumber);
    EXPECT_EQ(rowText(15), "");
    EXPECT_EQ(rowText(22), "");
}

// ---- regular deposits and withdrawals --------------------------------------

TEST_F(AnnuityScreen, FutureValueOfRegularDeposits) {
    // 100 twelve times a year for 10 years is 12,000 deposited. At 6 % compounded monthly it grows
    // to 16,387.93, of which 4,387.93 is interest.
    hb.type("100\r6\r10\r12\r12\r").type("N");
    ASSERT_TRUE(run(6, "Future Value of Regular Deposits"));
    EXPECT_EQ(text(5, 1, 24), "Enter amount of deposit:");
    EXPECT_EQ(text(11, 1, 32), "Enter number of annual deposits:");
    EXPECT_EQ(text(13, 1, 35), "Enter compounding periods per year:");
    expectLine(16, 1, "Total deposits of    12,000.00 will yield", 18, 12);
    expectLine(16, 43, "    4,387.93 in accumulated", 0, 12);
    expectLine(18, 1, "interest for a total of    16,387.93", 24, 12);
}

TEST_F(AnnuityScreen, RegularDepositsRequired) {
    // A deposit of 61.02 a month reaches 10,000 in 10 years at 6 %. The total 7,322.46 is 120
    // times the unrounded deposit (61.02 x 120 would be 7,322.40), and 10,000 less that leaves
    // 2,677.54 of interest.
    hb.type("12\r10000\r6\r10\r12\r").type("N");
    ASSERT_TRUE(run(12, "Regular Deposits Required for a Future Value"));
    EXPECT_EQ(text(5, 1, 32), "Enter number of annual deposits:");
    EXPECT_EQ(text(7, 1, 27), "Enter desired future value:");
    expectLine(16, 1, "Required deposit is        61.02", 20, 12);
    expectLine(16, 36, "Total deposits equal     7,322.46", 21, 12);
    expectLine(18, 1, "with accumulated interest of     2,677.54 to acquire", 29, 12);
    expectLine(18, 54, "   10,000.00", 0, 12);
}

TEST_F(AnnuityScreen, RegularWithdrawals) {
    // 10,000 at 6 % a year in 4 withdrawals allows 10,000 x 0.06 / 4 = 150.00 each. The count 4
    // takes three columns at offset 17.
    hb.type("10000\r6\r4\r12\r").type("N");
    ASSERT_TRUE(run(13, "Regular Withdrawals from an Investment"));
    EXPECT_EQ(text(9, 1, 35), "Enter number of annual withdrawals:");
    expectLine(16, 1, "      150.00", 0, 12);
    expectLine(16, 14, "can be withdrawn   4 times per year WITHOUT reducing the", 17, 3);
    expectLine(18, 1, "initial investment", 0, 0);
}

// Each year earns 5 % before the withdrawal, and the table shows the balance after that interest:
// 10,000 x 1.05 = 10,500, then (10,500 - 3,000) x 1.05 = 7,875, then 5,118.75 and 2,224.69. So
// four years appear and row 10 stays empty.
TEST_F(AnnuityScreen, TotalDepletionWorkedExample) {
    hb.type("10000\r5\r1\r3000\r\r1\r").type("N");  // no yearly increase
    ASSERT_TRUE(run(14, "Total Depletion of an Investment"));
    EXPECT_EQ(text(11, 1, 32), "Enter amount of each withdrawal:");
    expectLine(11, 42, "    3,000.00 yr", 0, 12);
    EXPECT_EQ(text(13, 1, 38), "Enter increase of withdrawal per year:");
    EXPECT_EQ(text(15, 1, 35), "Enter compounding periods per year:");
    expectLine(5, 61, "Remaining Balance", 0, 0);
    const char* amounts[] = {"     10,500.00", "      7,875.00", "      5,118.75",
                             "      2,224.69"};
    for (int year = 1; year <= 4; ++year) {
        // Year n sits on row n + 5: a label from column 59 with its number in 15, and the balance
        // from column 64, all in 15.
        expectLine(year + 5, 59, " " + std::to_string(year) + " - ", 0, 2, kText, 15);
        expectLine(year + 5, 64, amounts[year - 1], 0, 14, 15, 15);
    }
    EXPECT_EQ(text(10, 59, 77), std::string(19, ' '));
    expectLine(18, 1, "It takes   4 year(s) to totally reduce the initial", 9, 3);
    const char* explanation[] = {
        "investment.  This is based on withdrawls beginning ONE",
        "year after day of deposit.  Interest is paid ONCE a year",
        "on the remaining balance after withdrawing for an entire",
        "year. The remaining balance for the last year is",
    };
    for (int i = 0; i < 4; ++i) expectLine(19 + i, 1, explanation[i], 0, 0);
    // The last balance shown, 2,224.69, is repeated as the approximate remainder.
    expectLine(23, 1, "approximately     2,224.69  THIS IS ONLY AN ESTIMATE!", 14, 12);
    EXPECT_EQ(text(23, 64, 74), std::string(11, ' '));
}

TEST_F(AnnuityScreen, TotalDepletionIncreaseIsTakenInTheFirstYear) {
    hb.type("10000\r5\r1\r3000\r100\r1\r").type("N");
    ASSERT_TRUE(run(14, "Total Depletion of an Investment"));
    // 10,500 - 3,100 = 7,400 earns 370 in year 2.
    EXPECT_EQ(text(7, 64, 77), "      7,770.00");
}

// Rows 6 to 22 hold years 1 to 17, and row 23 reads 'Beyond Page' in place of a balance; the count
// given is 101 years.
TEST_F(AnnuityScreen, TotalDepletionBeyondThePage) {
    // 10 % of 100,000 is more than the 1,000 taken out each year: it never ends.
    hb.type("100000\r10\r1\r1000\r\r1\r").type("N");
    ASSERT_TRUE(run(14, "Total Depletion of an Investment"));
    EXPECT_EQ(text(22, 59, 63), "17 - ");
    expectLine(23, 64, "Beyond Page", 0, 0);
    expectLine(18, 1, "It takes 101 year(s) to totally reduce the initial", 9, 3);
}

// 500 twelve times a year is 6,000. At 8 % compounded monthly over 10 years, the present value of
// those 120 withdrawals is 500 x (1 - 1.0066667^-120) / 0.0066667 = 41,210.74.
TEST_F(AnnuityScreen, EstimatedIncomeFromAnInvestment) {
    hb.type("12\r500\r8\r10\r").type("N");
    ASSERT_TRUE(run(3, "Estimated Income from an Investment"));
    EXPECT_EQ(text(6, 1, 35), "Enter number of annual withdrawals:");
    EXPECT_EQ(text(8, 1, 32), "Enter amount of each withdrawal:");
    expectLine(8, 42, "    6,000.00 yr", 0, 12);
    EXPECT_EQ(text(10, 1, 45), "Enter annual interest rate (e.g. 9.5% = 9.5):");
    EXPECT_EQ(text(12, 1, 34), "Enter number of years to withdraw:");
    expectLine(16, 1, "A minimum investment of    41,210.74 will yield the desired return.", 24,
               12);
}

// ---- rates -------------------------------------------------------------------

TEST_F(AnnuityScreen, EffectiveInterestRate) {
    // 1,000 becoming 2,000 in 10 years is tried with 1 and with 12 periods. The doubling time is
    // 72 divided by the rate shown: 72 / 6.697 = 10.75 and 72 / 6.911 = 10.42.
    struct Case {
        const char* periods;
        const char* rate;
        const char* doubles;
    } cases[] = {{"1", "  6.697%", "10.75"}, {"12", "  6.911%", "10.42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periods);
        hb.type("1000\r2000\r10\r").type(c.periods).type("\r").type("N");
        ASSERT_TRUE(run(2, "Effective Interest Rate of an Investment"));
        expectTitle("Effective Interest Rate of an Investment");
        EXPECT_EQ(text(7, 1, 35), "Enter maturity value of investment:");
        expectLine(16, 1,
                   std::string("The effective annual interest rate is approximately ") + c.rate, 52,
                   7);
        // The rate's seven-wide figure ends at column 59.
        EXPECT_EQ(attr(16, 60), kText);  // the "%" is text
        expectLine(
            18, 1,
            std::string("The investment doubles every ") + c.doubles + " years (Rule of 72's)", 29,
            5);
    }
}

// Equal start and maturity values give a rate of 0.000 %, and the doubling field reads 'never'
// where 72 / 0 would be.
TEST_F(AnnuityScreen, EffectiveInterestRateOfZeroNeverDoubles) {
    hb.type("1000\r1000\r10\r4\r").type("N");
    ASSERT_TRUE(run(2, "Effective Interest Rate of an Investment"));
    expectLine(16, 1, "The effective annual interest rate is approximately   0.000%", 52, 7);
    expectLine(18, 1, "The investment doubles every never years (Rule of 72's)", 29, 5);
}

TEST_F(AnnuityScreen, EffectiveInterestRateFallingValue) {
    // 2,000 falling to 1,000 in 10 years: -7.177 %, and 72 / -7.177 does not
    // fit "##.##", so the picture widens it after a "%".
    hb.type("2000\r1000\r10\r1\r").type("N");
    ASSERT_TRUE(run(2, "Effective Interest Rate of an Investment"));
    EXPECT_EQ(text(16, 53, 60), " -7.177%");
    EXPECT_EQ(text(18, 1, 59), "The investment doubles every %-10.03 years (Rule of 72's)  ");
}

// Both items take 1,000, 2,000 and 10 years with no periods prompt, giving 2^(1/10) - 1 = 7.177 %.
// The title adds ' Calculation' to the item text, and the figure is the seven columns before the
// closing '%'.
TEST_F(AnnuityScreen, InvestmentInterestRateAndRateOfReturn) {
    struct Case {
        int row;
        const char* item;
        const char* secondPrompt;
        std::string line;
    } cases[] = {
        {9, "Investment Interest Rate",
         "Enter desired future value:", "The annual interest rate for this investment is   7.177%"},
        {11, "Rate Of Return from an Investment (ROI)", "Enter maturity value of investment:",
         "The average annual rate of return (ROI) for this investment is   7.177%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        hb.type("1000\r2000\r10\r").type("N");
        ASSERT_TRUE(run(c.row, c.item));
        expectTitle(std::string(c.item) + " Calculation");
        EXPECT_EQ(text(7, 1, c.secondPrompt), c.secondPrompt);
        expectLine(16, 1, c.line, static_cast<int>(c.line.size()) - 8, 7);
    }
}

}  // namespace
}  // namespace kestro::invest
