// The Business menu's calculators run through their menu operations on the
// headless console: keys are scripted, prompts and result lines are read
// back with their colours.
#include <gtest/gtest.h>

#include <string>

#include "business/formulas.h"
#include "business/register.h"
#include "format/format.h"
#include "support/app.h"

namespace kestro::business {
namespace {

// Each test gets its own fixture, and Register(ctx) fills that fixture's context with the Business
// menu's items before anything is run.
struct BusinessScreen : testsupport::AppTest {
    BusinessScreen() { Register(ctx); }

    // r is the item's number in the Business menu as these tests pass it (1 to 7), and item is its
    // title. In these tests, false comes back where the scripted keys run out before the item
    // finishes, as when a question is asked again or a year still waits.
    bool run(int r, const std::string& item) { return runItem(Menu::Business, r, item); }

    // In every call here, offset is the length of the text before the figure and width is the
    // figure's width. For example, offset is 20 for "Break-Even Point is " and width is 12 for "
    // 1,000.00". The screen dump is added so a failure shows the whole console.
    void expectLine(int r, int col, const std::string& text, int offset, int width) {
        EXPECT_RESULT_LINE(*this, r, col, text, offset, width) << dump();
    }
};

// ---- break-even point and discounted note ------------------------------------

TEST_F(BusinessScreen, BreakEvenPointAndTheUnitsForTheProfit) {
    // keys is the whole script of answers. The other fields are the figures exactly as the result
    // lines print them, padded to twelve characters.
    struct Case {
        const char* keys;
        const char* units;
        const char* profitUnits;
        const char* profit;
    } cases[] = {
        {"10000\r25\r15\r5000\r", "    1,000.00", "    1,500.00", "    5,000.00"},
        // A profit of 0 is refused; 1 makes 333.67 units, shown as 334.
        {"1000\r7\r4\r0\r1\r", "      333.33", "      334.00", "        1.00"},
    };
    // The trailing "N" answers the closing question, so run returns true. Without it, the script
    // would end while that question waits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        type(c.keys).type("N");
        ASSERT_TRUE(run(1, "Break Even Point"));
        expectTitle("Break Even Point Calculation");
        // The prompts stay on their rows once answered, so they are still there when the results
        // are read.
        EXPECT_EQ(rowFrom(5, 1, "Enter annual fixed costs:"), "Enter annual fixed costs:");
        EXPECT_EQ(rowFrom(7, 1, "Enter RETAIL price of unit:"), "Enter RETAIL price of unit:");
        EXPECT_EQ(rowFrom(9, 1, "Enter variable cost per unit:"), "Enter variable cost per unit:");
        EXPECT_EQ(rowFrom(11, 1, "Enter EXPECTED profit:"), "Enter EXPECTED profit:");
        // The result is 10000 / (25 - 15) = 1,000 units. The profit needs (10000 + 5000) / 10 =
        // 1,500 units.
        expectLine(15, 1, "Break-Even Point is " + std::string(c.units) + " units", 20, 12);
        expectLine(17, 1, std::string(c.profitUnits) + " units must be sold for", 0, 12);
        // The profit sentence continues on the same row from column 37, so its figure sits 22
        // characters into that piece.
        expectLine(17, 37, "the desired profit of " + std::string(c.profit), 22, 12);
    }
}

// The keys cover a price equal to the variable cost (5 and 5) and one below it (4 against 5).
// Neither has a break-even point.
TEST_F(BusinessScreen, BreakEvenRefusesToDivideWhenThePriceDoesNotExceedTheCost) {
    for (const char* keys : {"1000\r5\r5\r10\r", "1000\r4\r5\r10\r"}) {
        SCOPED_TRACE(keys);
        type(keys).type("N");
        ASSERT_TRUE(run(1, "Break Even Point"));
        // The refusal fills rows 15 and 16 in place of the results. Row 17, where the profit line
        // would go, stays empty.
        expectTextAt(15, 1, "The RETAIL price must be above the variable cost per unit:", 14);
        EXPECT_EQ(rowTrimmed(16), "no number of units sold will cover the fixed costs.");
        EXPECT_EQ(rowTrimmed(17), "");
    }
}

// The discount is 10000 x 8 % x 90 / 360 = 200, so the purchase price is 9,800.
TEST_F(BusinessScreen, DiscountedNote) {
    type("10000\r8\r90\r").type("N");
    ASSERT_TRUE(run(2, "Discounted Paper (Note)"));
    expectTitle("Discounted Paper (Note) Calculation");
    EXPECT_EQ(rowFrom(9, 1, "Enter number of days to maturity:"),
              "Enter number of days to maturity:");
    expectTextAt(16, 1, "If a note for     10,000.00 is due in  90 days at a rate of  8.00%, the",
                 7);
    const std::string discount = "discount amount is       200.00.  The purchase price is ";
    EXPECT_EQ(rowTrimmed(18), discount + "    9,800.00");
    // Only the two figures carry attribute 112. "discount amount is " is 19 characters, so the
    // discount covers columns 20 to 31 and the price covers columns 57 to 68. The words between
    // them keep attribute 7.
    EXPECT_TRUE(attrsAre(18, 20, 31, 112));
    EXPECT_TRUE(attrsAre(18, 32, 56, 7));
    EXPECT_TRUE(attrsAre(18, 57, 68, 112));
}

// ---- earnings ---------------------------------------------------------------------

TEST_F(BusinessScreen, EarningsFromASalaryOrAnHourlyWage) {
    // keys starts with the one-key answer to the salary-or-wage question, with no Enter after it.
    // prompts holds the three questions of the chosen branch, on rows 8, 10 and 12.
    struct Case {
        const char* keys;
        const char* prompts[3];
        const char* amounts;
    } cases[] = {
        {"152000\r26\r80\r",
         {"Enter annual salary:", "Enter pay periods per year:",
          "Enter hours (worked) per period:"},
         "          0.42         25.00      2,000.00      4,333.33     52,000.00"},
        // 3 brings the title screen back; the pay periods field fills with 26.
        {"3220\r80\r26",
         {"Enter hourly rate:", "Enter hours per pay period:", "Enter pay periods per year:"},
         "          0.33         20.00      1,600.00      3,466.67     41,600.00"},
    };
    // For the salary: 52000 / 26 = 2,000 a period, / 80 hours = 25.00 an hour, / 60 = 0.4167 a
    // minute (shown as 0.42), and / 12 = 4,333.33 a month. For the wage: 20 x 80 = 1,600 a period,
    // x 26 = 41,600 a year, / 12 = 3,466.67 a month, and 20 / 60 = 0.33 a minute.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        type(c.keys).type("N");
        ASSERT_TRUE(run(3, "Earnings/Wage Calculation"));
        expectTitle("Earnings/Wage Calculation");
        EXPECT_EQ(rowFrom(5, 1, "Earnings based on 1) Annual Salary or 2) Hourly Wage "),
                  "Earnings based on 1) Annual Salary or 2) Hourly Wage ");
        // "Earnings based on " takes columns 1 to 18 in attribute 14. The choice digits "1" and
        // "2" stand alone at columns 19 and 39 in attribute 15.
        EXPECT_TRUE(attrsAre(5, 1, 18, 14));
        EXPECT_EQ(attr(5, 19), 15);
        EXPECT_EQ(attr(5, 39), 15);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rowFrom(8 + 2 * i, 1, c.prompts[i]), c.prompts[i]);
        EXPECT_EQ(rowTrimmed(16),
                  "Wage per  Minute        Hour    Pay Period         Month          Year");
        EXPECT_EQ(attr(16, 1), 7);
        // The column headings from column 10 to 70 are shown in attribute 112, while the leading
        // "Wage per" keeps attribute 7.
        EXPECT_TRUE(attrsAre(16, 10, 70, 112));
        expectTextAt(18, 1, c.amounts, 14);
    }
}

// An answer of 3 redraws the title and asks the question again. Row 8 stays blank because neither
// branch's first prompt was ever drawn.
TEST_F(BusinessScreen, EarningsStartOverOnAnAnswerOtherThanOneOrTwo) {
    type("3");  // the script ends while the question is asked again
    ASSERT_FALSE(run(3, "Earnings/Wage Calculation"));
    expectTitle("Earnings/Wage Calculation");
    EXPECT_EQ(rowTrimmed(5).substr(0, 53), "Earnings based on 1) Annual Salary or 2) Hourly Wage");
    EXPECT_EQ(rowTrimmed(8), "");
}

// ---- internal rate of return ------------------------------------------------

TEST_F(BusinessScreen, InternalRateOfReturnOfTwoPeriods) {
    // The answers are an investment of 1,000, two periods, and 600 in each period. This is the
    // same case the formula test shows as " 13.0662%".
    type("1000\r2\r600\r600\r").type("N");
    ASSERT_TRUE(run(4, "Internal Rate of Return (IRR)"));
    expectTitle("Internal Rate of Return (IRR) Calculation");
    EXPECT_EQ(rowFrom(5, 1, "Enter amount of initial investment:"),
              "Enter amount of initial investment:");
    EXPECT_EQ(rowFrom(7, 1, "Enter NUMBER of cash flow periods:"),
              "Enter NUMBER of cash flow periods:");
    // The two lines about the sign of an amount are shown in attribute 15, and the second is
    // indented to column 3.
    expectTextAt(9, 1, "Enter additional investment as a NEGATIVE number,", 15);
    expectTextAt(10, 3, "and (Cash) return as a POSITIVE number", 15);
    EXPECT_EQ(rowFrom(12, 1, "Enter amount for period   1 "), "Enter amount for period   1 ");
    EXPECT_EQ(rowFrom(13, 1, "Enter amount for period   2 "), "Enter amount for period   2 ");
    // The figure starts after the 33 characters of "Internal Rate of Return (IRR) is ". Its width
    // of 8 covers " 13.0662" but not the percent sign.
    expectLine(23, 20, "Internal Rate of Return (IRR) is  13.0662%", 33, 8);
}

// Periods 11 and 12 are asked on rows 12 and 13. So the first ten prompts filled rows 12 to 21,
// and the eleventh opened a fresh screen at row 12, leaving rows 14 to 21 blank.
TEST_F(BusinessScreen, InternalRateAsksTenFlowsToAScreen) {
    type("1000\r12\r");
    for (int i = 0; i < 12; ++i) type("100\r");
    type("N");
    ASSERT_TRUE(run(4, "Internal Rate of Return (IRR)"));
    EXPECT_EQ(rowFrom(12, 1, "Enter amount for period  11 "), "Enter amount for period  11 ");
    EXPECT_EQ(rowFrom(13, 1, "Enter amount for period  12 "), "Enter amount for period  12 ");
    EXPECT_EQ(rowTrimmed(14), "");
    EXPECT_EQ(rowTrimmed(21), "");
    // Twelve flows of 100 against 1,000: 2.9229 % a period.
    const double r = InternalRateOfReturn(1000, std::vector<std::int16_t>(12, 100));
    // The expected figure is computed by the same function the screen uses, so this check tests
    // the layout rather than the search.
    expectLine(23, 20, "Internal Rate of Return (IRR) is " + FormatUsing("###.####%", r * 100), 33,
               8);
}

// Each case stops right after its refused answer, so run returns false with the field open again.
// The message waits on row 25 in attribute 112.
TEST_F(BusinessScreen, InternalRateRefusesWhatTheTableCannotHold) {
    struct Case {
        const char* keys;
        const char* message;
        int row;             // where the refused field is asked again
        const char* prompt;  // all the row shows: the prompt and the field opened again
    } cases[] = {
        {"1000\r101", " At most 100 cash flow periods can be entered ", 7,
         "Enter NUMBER of cash flow periods:"},
        {"1000\r999", " At most 100 cash flow periods can be entered ", 7,
         "Enter NUMBER of cash flow periods:"},
        {"1000\r2\r40000\r", " An amount must lie between -32,768 and 32,767 ", 12,
         "Enter amount for period   1           .00  Optional"},
        {"1000\r2\r-32769\r", " An amount must lie between -32,768 and 32,767 ", 12,
         "Enter amount for period   1           .00  Optional"},
        {"1000\r2\r99999999\r", " An amount must lie between -32,768 and 32,767 ", 12,
         "Enter amount for period   1           .00  Optional"},
    };
    // The keys "101" and "999" break the period limit of 100. The amounts 40000, -32769 and
    // 99999999 fall outside the sixteen-bit range from -32,768 to 32,767.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        type(c.keys);
        ASSERT_FALSE(run(4, "Internal Rate of Return (IRR)"));
        expectTextAt(25, 2, c.message, 112);
        // The cursor goes back to the refused field's own row: row 7 for the count, and row 12 for
        // the first period's amount.
        EXPECT_EQ(con.cursorRow(), c.row) << dump();
        // The refused answer's echo is gone: no digit of it stays beside the field.
        EXPECT_EQ(rowTrimmed(c.row), c.prompt) << dump();
    }
    // Taken once a good value follows, and the message goes.
    type("1000\r2\r40000\r600\r600\r").type("N");
    // 40000 is refused for the first period and 600 is then taken. The result matches the plain
    // two-period case, and row 25 is blank once a good value has been entered.
    ASSERT_TRUE(run(4, "Internal Rate of Return (IRR)"));
    expectLine(23, 20, "Internal Rate of Return (IRR) is  13.0662%", 33, 8);
    EXPECT_EQ(rowTrimmed(25), "");
}

// A count above 100 asks the count again; each period's amount is asked once
// it is taken.
TEST_F(BusinessScreen, InternalRateAsksTheCountAgainAfterARefusal) {
    // 101 is refused and 2 is taken. Period 1 gets 600. For period 2, 40000 is refused and 600 is
    // taken.
    type("1000\r101\r2\r600\r40000\r600\r").type("N");
    ASSERT_TRUE(run(4, "Internal Rate of Return (IRR)"));
    // ctx.trail.asked holds each question key in the order it was asked. A refusal repeats its
    // key: "periods" appears twice and "amount" three times, for two periods.
    EXPECT_EQ(ctx.trail.asked, (std::vector<std::string>{"initial_investment", "periods", "periods",
                                                         "amount", "amount", "amount"}));
    expectLine(23, 20, "Internal Rate of Return (IRR) is  13.0662%", 33, 8);
}

// The hourly wage's questions are its own, after the salary's in the
// declaration.
TEST_F(BusinessScreen, EarningsAskTheHourlyWageBranchByItsOwnKeys) {
    // The answer 2 picks the hourly wage. The trail holds based_on and then only the three hourly
    // questions, with none of the salary's.
    type("2220\r80\r26").type("N");
    ASSERT_TRUE(run(3, "Earnings/Wage Calculation"));
    EXPECT_EQ(ctx.trail.asked, (std::vector<std::string>{"based_on", "hourly_rate", "wage_hours",
                                                         "wage_pay_periods"}));
}

// ---- lease or buy -------------------------------------------------------------------

TEST_F(BusinessScreen, LeaseOrBuyOverSevenYearsPagesTheYears) {
    // Enter keeps the principal (the cost) and 12 payments a year; each year's
    // depreciation field opens with the previous year's amount.
    type("10000\r\r7\r10\r\r1000\r30\r250\r1000\r\r\r\r\r\r");
    // The script gives depreciation of 1000 for year 1 and five bare Enters for years 2 to 6. Year
    // 7's field is still open when the keys run out.
    ASSERT_FALSE(run(5, "Lease/Buy Decision"));  // the 7th year still waits
    expectTitle("Lease/Buy Decision");
    EXPECT_EQ(rowFrom(6, 1, "Enter total loan principal:   10000"),
              "Enter total loan principal:   10000");
    EXPECT_EQ(rowFrom(9, 1, "Enter number of payments per year:   12"),
              "Enter number of payments per year:   12");
    EXPECT_EQ(rowFrom(11, 1, "Enter the asset's Salvage Value (worth) in  7 years:"),
              "Enter the asset's Salvage Value (worth) in  7 years:");
    // The terms are those typed in, with the two Enter answers standing as 10000 and 12. From
    // these, PeriodicPayment produces the figure on row 10.
    LeaseBuyTerms t{10000, 7, 10, 12, 1000, 30, 250};
    expectLine(10, 1,
               "Payments of " + FormatUsing("########,.##", PeriodicPayment(t)) +
                   " are required to repay this loan",
               12, 12);
    // Year 7 starts a second page of six years on row 14. Rows 14 to 25 are cleared, and only the
    // year prompt is shown at column 46.
    EXPECT_EQ(row(14, 1, 45), std::string(45, ' ')) << dump();  // rows 14-25 cleared
    expectTextAt(14, 46, "Year  7 :", 14);
    EXPECT_EQ(rowTrimmed(15), "");
}

// One more Enter than in the paging test completes year 7. The comparison is rebuilt with 1000 of
// depreciation in each of the seven years, so the expected figures come from the same steps the
// screen takes.
TEST_F(BusinessScreen, LeaseOrBuyPresentValuesAndTheAdvantage) {
    type("10000\r\r7\r10\r\r1000\r30\r250\r1000\r\r\r\r\r\r\r").type("N");
    ASSERT_TRUE(run(5, "Lease/Buy Decision"));
    LeaseBuyTerms t{10000, 7, 10, 12, 1000, 30, 250};
    LeaseBuyComparison c(t);
    for (int y = 1; y <= 7; ++y) c.addYear(y, 1000);
    const double loan = c.loanValue(7).toDouble();
    const Advantage a = CompareLeaseBuy(loan, c.leaseValue());
    EXPECT_RESULT_LINE(
        *this, 16, 1,
        "The Net Present Value (cost) of the loan is  " + FormatUsing("########,.##", loan), 45, 12,
        15);
    EXPECT_EQ(rowTrimmed(17), "The Net Present Value (cost) of the lease is " +
                                  FormatUsing("########,.##", c.leaseValue()));
    // The figure's offset is 21 plus the word: "The advantage of " is 17 characters and " is " is
    // 4.
    expectLine(19, 1,
               "The advantage of " + a.word + " is " + FormatUsing("########,.##", a.difference),
               static_cast<int>(21 + a.word.size()), 12);
}

// After year 1's 6666666, each bare Enter keeps the previous year's depreciation for years 2 to
// 100.
TEST_F(BusinessScreen, LeaseOrBuyOverAHundredYearsOfABalanceRunningAway) {
    // 99.997 % over 99.99 years (100 compared years), twelve payments a
    // year: the loan balance grows past what a 64-bit count of
    // ten-thousandths holds, and the present values are still the
    // comparison's own.
    type("9999999\r\r99.99\r99.997\r\r1000\r50\r9999999\r6666666\r");
    // 99 Enters cover years 2 through 100.
    for (int y = 2; y <= 100; ++y) type("\r");
    type("N");
    ASSERT_TRUE(run(5, "Lease/Buy Decision"));
    LeaseBuyTerms t{9999999, 99.99F, 99.997, 12, 1000, 50, 9999999};
    LeaseBuyComparison c(t);
    for (int y = 1; y <= 100; ++y) c.addYear(y, 6666666);
    // Checking that the balance has left fixed point proves that this run really covers the
    // carried-double path.
    ASSERT_FALSE(c.balance().exact());
    const double loan = c.loanValue(100).toDouble();
    const Advantage a = CompareLeaseBuy(loan, c.leaseValue());
    // Year 100 is the fourth of its page, on row 17, too wide for its "##".
    expectTextAt(17, 46, "Year %100 :", 14);
    EXPECT_RESULT_LINE(
        *this, 19, 1,
        "The Net Present Value (cost) of the loan is  " + FormatUsing("########,.##", loan), 45, 12,
        15);
    EXPECT_EQ(rowTrimmed(20), "The Net Present Value (cost) of the lease is " +
                                  FormatUsing("########,.##", c.leaseValue()));
    EXPECT_EQ(rowTrimmed(22),
              "The advantage of " + a.word + " is " + FormatUsing("########,.##", a.difference));
}

// The term 4.5 rounds half to even to 4. So there are four year prompts, the salvage question says
// 4 years, and the loan's value comes two rows after year 4, on row 19.
TEST_F(BusinessScreen, LeaseOrBuyRoundsTheTermToWholeYears) {
    // 4.5 years: four year prompts beside the depreciation heading.
    type("10000\r\r4.5\r10\r\r1000\r\r250\r1000\r\r\r\r").type("N");
    ASSERT_TRUE(run(5, "Lease/Buy Decision"));
    EXPECT_EQ(rowFrom(11, 1, "Enter the asset's Salvage Value (worth) in  4 years:"),
              "Enter the asset's Salvage Value (worth) in  4 years:");
    EXPECT_EQ(rowFrom(14, 1, "Enter the amount of depreciation per year"),
              "Enter the amount of depreciation per year");
    for (int y = 1; y <= 4; ++y) expectTextAt(13 + y, 46, FormatUsing("Year ## :", y), 14);
    EXPECT_EQ(rowFrom(19, 1, "The Net Present Value (cost) of the loan is"),
              "The Net Present Value (cost) of the loan is");
}

// ---- mean and standard deviation -------------------------------------------------

TEST_F(BusinessScreen, MeanAndSampleStandardDeviation) {
    // The final "0\r" ends the list. The mean is 40 / 8 = 5. The squared deviations sum to 32, and
    // sqrt(32 / 7) = 2.138, which gives 7.138 and 2.862 on either side of the mean.
    type("2\r4\r4\r4\r5\r5\r7\r9\r0\r").type("N");
    ASSERT_TRUE(run(6, "Mean (Average) & Standard Deviation"));
    expectTitle("Mean (Average) & Standard Deviation Calculation");
    EXPECT_EQ(rowTrimmed(7),
              "           8 samples were entered with a MEAN (Average) of       5.00");
    EXPECT_TRUE(attrsAre(7, 9, 12, 112));
    EXPECT_EQ(rowTrimmed(9),
              "        The STANDARD DEVIATION is      2.138 from the MEAN (Average)");
    EXPECT_EQ(rowTrimmed(11),
              "        The HIGH is      7.138 to      2.862 BELOW the MEAN (Average)");
    EXPECT_EQ(rowTrimmed(13), "            Less Std. Dev       Average/MEAN       Plus Std. Dev");
    EXPECT_EQ(rowTrimmed(14), "                    2.862              5.000             7.138");
    EXPECT_EQ(attr(14, 13), 15);
    EXPECT_EQ(rowTrimmed(16), "            The RANGE of data is         2.000 to         9.000");
}

// A bare Enter ends the list like a zero. A single value has no spread, so the deviation shows
// 0.000.
TEST_F(BusinessScreen, MeanOfOneValueHasNoDeviation) {
    type("42.5\r\r").type("N");
    ASSERT_TRUE(run(6, "Mean (Average) & Standard Deviation"));
    EXPECT_EQ(rowTrimmed(9),
              "        The STANDARD DEVIATION is      0.000 from the MEAN (Average)");
}

// The list ends before it has any value, and no closing question is asked, so the empty script
// still lets run return true.
TEST_F(BusinessScreen, MeanEndsAtOnceWhenTheFirstValueIsZero) {
    type("\r");  // no closing question follows: nothing else is typed
    ASSERT_TRUE(run(6, "Mean (Average) & Standard Deviation"));
}

// Entries 1 to 15 fill the first page. Entry 16 starts a new page on row 7, and entry 17 waits on
// row 8.
TEST_F(BusinessScreen, MeanTakesFifteenEntriesToAPage) {
    for (int i = 1; i <= 16; ++i) type(std::to_string(i) + "\r");
    ASSERT_FALSE(run(6, "Mean (Average) & Standard Deviation"));  // entry 17 waits
    EXPECT_EQ(rowTrimmed(5), "Enter Zero (0) to QUIT");
    EXPECT_EQ(rowFrom(7, 1, "Entry  16  "), "Entry  16  ");
    EXPECT_EQ(rowFrom(8, 1, "Entry  17  "), "Entry  17  ");
    EXPECT_EQ(rowTrimmed(9), "");

    // A second list numbers from 1 and forgets the first list's range.
    for (int i = 1; i <= 20; ++i) type(std::to_string(i) + "\r");
    // Twenty more entries and a bare Enter end that list, and "Y" starts a second list. That list
    // takes -1 and 3, so its mean is 1.00 and its range runs from -1 to 3, not from 1 to 20.
    type("\rY").type("-1\r3\r\rN");
    ASSERT_TRUE(run(6, "Mean (Average) & Standard Deviation"));
    EXPECT_EQ(rowTrimmed(7),
              "           2 samples were entered with a MEAN (Average) of       1.00");
    EXPECT_EQ(rowTrimmed(16), "            The RANGE of data is        -1.000 to         3.000");
}

// ---- population sample size ---------------------------------------------------------

TEST_F(BusinessScreen, PopulationSampleWithItsSystematicInterval) {
    // For 1,000 the sample is 278, and 1000 / 278 = 3 in integer division. So every third item
    // from the first is picked: 1, 4, 7, 10, 13.
    type("1000\r").type("N");
    ASSERT_TRUE(run(7, "Population Sample Size"));
    expectTitle("Population Sample Size Calculation");
    expectTextAt(6, 4, "Note:  A population must be greater than 125 for a Scientific Systematic",
                 15);
    expectTextAt(7, 11, "Survey to be statistically accurate.", 15);
    EXPECT_EQ(rowFrom(10, 10, "Enter the size of the population to sample:"),
              "Enter the size of the population to sample:");
    expectTextAt(13, 25, "Confidence level is set at 95%", 14);
    EXPECT_EQ(rowTrimmed(16),
              "Population sample needed for survey is   278 persons/items.  Every       3");
    // The sample count (columns 40 to 44) carries attribute 112, while the rest of the row to
    // column 74 keeps attribute 7.
    EXPECT_TRUE(attrsAre(16, 40, 44, 112));
    EXPECT_TRUE(attrsAre(16, 45, 74, 7));
    EXPECT_EQ(rowTrimmed(18),
              "persons on a list, or items in a batch must be surveyed to have the proper");
    EXPECT_EQ(rowTrimmed(20), "sampling, i.e. 1  4  7  10  13  etc.");
    EXPECT_TRUE(attrsAre(20, 16, 36, 15));
}

// 125 is not above 125, so both the confidence line on row 13 and the result on row 16 stay blank.
TEST_F(BusinessScreen, PopulationOfAtMost125ShowsNothing) {
    type("125\r").type("N");
    ASSERT_TRUE(run(7, "Population Sample Size"));
    EXPECT_EQ(rowTrimmed(13), "");
    EXPECT_EQ(rowTrimmed(16), "");
}

}  // namespace
}  // namespace kestro::business
