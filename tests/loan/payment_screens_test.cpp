// The Loan menu's payment calculators run through their menu operations on
// the headless console: keys are scripted, the prompts and result lines are
// read back with their colours (yellow 14 for text, black on grey 112 for
// numbers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "framework/calculation_inputs.h"
#include "loan/loan.h"
#include "support/app.h"

namespace kestro::loan {
namespace {

// This is the attribute of a result line's number field, used below for the comparison labels.
constexpr int kNumber = testsupport::kResultNumber;

struct LoanScreen : testsupport::AppTest {
    // Registers the payment calculators in the context so that runItem can reach them by menu row.
    LoanScreen() { RegisterPaymentCalculators(ctx); }

    // Tests type every prompt's keys first and end with "N" for the closing question. They then
    // assert true, so the item ran through to its end.
    bool run(int r, const std::string& item) { return runItem(Menu::Loan, r, item); }

    void expectLine(int r, int col, const std::string& expected, int numberOffset,
                    int numberWidth) {
        // numberOffset and numberWidth locate the number field inside expected, so the text and
        // number colours are checked apart. The screen dump is printed on failure.
        EXPECT_RESULT_LINE(*this, r, col, expected, numberOffset, numberWidth) << dump();
    }
    // The prompts of a calculator, each at column 1 of its row.
    void expectPrompts(std::initializer_list<std::pair<int, std::string>> prompts) {
        // Each row is read for the length of text from column 1, so a prompt given with its echoed
        // value checks that value too.
        for (const auto& [r, text] : prompts) EXPECT_EQ(rowFrom(r, 1, text), text) << r;
    }
};

// ---- payment, principal, APR, interest comparison ----------------------------

TEST_F(LoanScreen, LoanPaymentWithItsDailyRate) {
    // The keys follow the prompt order: payments per year, years, rate and principal.
    type("\r3\r10\r10000\r").type("N");  // Enter keeps 12 payments a year
    ASSERT_TRUE(run(6, "Loan Payment"));
    expectTitle("Loan Payment Calculation");
    expectPrompts({{5, "Enter number of payments per year:   12"},
                   {7, "Enter length of loan in years:   3"},
                   {9, "Enter annual interest rate (e.g. 9.5% = 9.5):   10"},
                   {11, "Enter total loan principal:   10000"}});
    // The daily rate, 10 / 365 ≈ 0.0274 %, stands beside the rate prompt at column 63. With offset
    // 0 and width 6, the whole "0.0274" is the number field.
    expectLine(9, 63, "0.0274% daily", 0, 6);
    // Offset 12 is the length of "Payments of ", where the 12-wide money field starts.
    expectLine(16, 1, "Payments of       322.67 are required to repay this loan", 12, 12);
    expectLine(18, 1, "Total interest is     1,616.19", 18, 12);
    expectLine(18, 34, "Total repaid is    11,616.19", 16, 12);
    // Row 25 is empty once the closing question has been answered.
    EXPECT_EQ(rowTrimmed(25), "");
}

TEST_F(LoanScreen, LoanPrincipal) {
    // Here the order is per year, payment, rate and years. 322.67 repays 9,999.94 because it is
    // just under the exact payment.
    type("\r322.67\r10\r3\r").type("N");
    ASSERT_TRUE(run(7, "Loan Principal"));
    expectTitle("Loan Principal Calculation");
    expectPrompts({{5, "Enter number of payments per year:"},
                   {7, "Enter amount of payment:"},
                   {9, "Enter annual interest rate (e.g. 9.5% = 9.5):"},
                   {11, "Enter length of loan in years:"}});
    expectLine(16, 1, "The loan principal is     9,999.94", 22, 12);
}

TEST_F(LoanScreen, AnnualPercentRateWithItsExplanation) {
    struct Case {
        std::vector<int> perYear;
        const char* payment;
        const char* rate;
    } cases[] = {
        {{'\r'}, "322.67", " 10.483%"},
        {{key::AltC, '4', '\r'}, "974.87", " 10.452%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // The years, principal and payment follow the payments-per-year keys. The second case's
        // 10.452 % is the quarterly rate, so its keys leave 4 in that field.
        keys(c.perYear).type("3\r10000\r").type(c.payment).type("\r").type("N");
        ASSERT_TRUE(run(1, "Annual Percent Rate (APR) of a Loan"));
        expectTitle("Annual Percent Rate (APR) of a Loan");
        expectPrompts({{5, "Enter number of payments per year:"},
                       {7, "Enter length of loan in years:"},
                       {9, "Enter total loan principal:"},
                       {11, "Enter amount of payment:"}});
        // Offset 50 is where the rate field starts after the fixed sentence.
        expectLine(14, 1,
                   std::string("The Annual Percentage Rate (APR) for this loan is ") + c.rate, 50,
                   7);
        struct Line {
            int row;
            const char* text;
            int attr;
        } lines[] = {
            {16, "This is based on the Truth In Lending Law.  The formula requires the length", 7},
            {17, "of the loan (times number of payments), the principal amount, and the amount", 7},
            {18, "of the loan payment.  Thus...", 7},
            {20, "Rate = (2 * # Payments per Year) - Interest / Principal * (Total Payments + 1)",
             14},
            {22, "Loan Interest is based on the Number of Payments times Payment Amount minus", 7},
            {23, "the Principal.", 7},
        };
        // Each explanation line starts at column 2. Its colour is checked over exactly its own
        // characters: 7 for the prose and 14 for the formula.
        for (const Line& line : lines) {
            EXPECT_EQ(rowTrimmed(line.row), std::string(" ") + line.text);
            EXPECT_TRUE(attrsAre(line.row, 2, 1 + static_cast<int>(std::string(line.text).size()),
                                 line.attr));
        }
        // Rows 19 and 21 stay blank around the formula line.
        EXPECT_EQ(rowTrimmed(19), "");
        EXPECT_EQ(rowTrimmed(21), "");
    }
}

TEST_F(LoanScreen, InterestPaidAndInterestEarnedOnBothMenus) {
    struct Case {
        Menu menu;
        int row;
    } cases[] = {{Menu::Loan, 4}, {Menu::Annuity, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.menu));
        // The keys are years 3, principal 10,000, loan rate 10, compounding periods 4 and
        // investment rate 5.
        type("3\r10000\r10\r4\r5\r").type("N");
        // The same item is run from Loan row 4 and from Annuity row 8, and it must draw the same
        // screen both times.
        ASSERT_TRUE(runItem(c.menu, c.row, "Interest Paid & Interest Earned"));
        expectTitle("Interest Paid & Interest Earned Calculation");
        expectPrompts({{5, "Enter length of loan in years:   3"},
                       {7, "Enter total loan principal:   10000"},
                       {9, "Enter annual interest rate (e.g. 9.5% = 9.5):   10"},
                       {11, "Enter number of compounding periods for the investment:   4"},
                       {13, "Enter Investment interest rate (e.g. 6.5% = 6.5):   5"}});
        struct Label {
            int row;
            std::string text;
        } labels[] = {{5, " Loan & Investment "},
                      {7, " Loan & Investment "},
                      {9, " Loan "},
                      {11, " Investment "},
                      {13, " Investment "}};
        // The labels at column 60 say which side each input feeds. Their colour check starts at
        // column 61, past the leading blank.
        for (const Label& l : labels) {
            EXPECT_EQ(rowFrom(l.row, 60, l.text), l.text) << l.row;
            EXPECT_TRUE(attrsAre(l.row, 61, 59 + static_cast<int>(l.text.size()), kNumber));
        }
        expectLine(16, 1, "Interest for this loan is     1,616.19", 26, 12);
        expectLine(16, 40, "for a total repayment of    11,616.19", 25, 12);
        // The sentence names twelve payments a year even though 4 periods were entered, since the
        // loan side is monthly.
        expectLine(17, 1, "when payments of       322.67 are made twelve (12) times a year.", 17,
                   12);
        // The deposit equals the loan principal, so both sides work on the same 10,000.
        expectLine(19, 1, "However, when    10,000.00 is deposited at", 14, 12);
        expectLine(19, 44, "  5.000% interest for", 0, 7);
        expectLine(19, 67, " 3.00 years,", 0, 5);
        expectLine(20, 1, "it will accumulate     1,607.55", 19, 12);
        expectLine(20, 33, "interest for a total of    11,607.55 based", 24, 12);
        // The period count is a 2-wide field three characters in, after "on ".
        expectLine(21, 1, "on  4 compounding period(s) per year.", 3, 2);
    }
}

// ---- balance walks -------------------------------------------------------------

TEST_F(LoanScreen, FinalLoanPayment) {
    // The keys keep 12 a year, then give payment 322.67, years 3, rate 10 and principal 10,000.
    type("\r322.67\r3\r10\r10000\r").type("N");
    ASSERT_TRUE(run(3, "Final Loan Payment"));
    expectTitle("Final Loan Payment Calculation");
    expectPrompts({{5, "Enter number of payments per year:"},
                   {7, "Enter amount of payment:"},
                   {9, "Enter length of loan in years:"},
                   {11, "Enter annual interest rate (e.g. 9.5% = 9.5):"},
                   {13, "Enter total loan principal:"}});
    // The 36 payments leave 0.08.
    expectLine(16, 1, "Approximate final payment is       322.75", 29, 12);
}

TEST_F(LoanScreen, RemainingLoanBalance) {
    // The first Enter leaves the total payments empty, and the second keeps 12 a year. The balance
    // needs only the 12 payments made.
    type("\r\r10\r322.67\r10000\r12\r").type("N");  // no total number of payments
    ASSERT_TRUE(run(10, "Remaining Loan Balance"));
    expectTitle("Remaining Loan Balance Calculation");
    expectPrompts({{5, "Enter (total) number of payments to pay-off loan:"},
                   {7, "Enter number of payments per year:   12"},
                   {9, "Enter annual interest rate (e.g. 9.5% = 9.5):"},
                   {11, "Enter amount of payment:"},
                   {13, "Enter total loan principal:"},
                   {15, "Enter (total) number of payments made thus far:   12"}});
    // This is the same 6,992.59 as walking 12 payments of 322.67 on 10,000 at 10 %.
    expectLine(19, 1, "Approximate loan balance     6,992.59", 25, 12);
}

// ---- interest for a number of days ---------------------------------------------

TEST_F(LoanScreen, DailyInterestForANumberOfDays) {
    // The keys give principal 10,000, rate 10, 30 days and a payment of 500.
    type("10000\r10\r30\r500\r").type("N");
    ASSERT_TRUE(run(2, "Daily Interest on Loan Principal"));
    expectTitle("Daily Interest on Loan Principal Calculation");
    expectPrompts({{6, "Enter total loan principal:"},
                   {8, "Enter annual interest rate (e.g. 9.5% = 9.5):"},
                   {10, "Enter number of days for interest calculation:   30"},
                   {14, "Enter payment amount:   500"}});
    // This line stands between the days prompt and the payment prompt even when a day count is
    // typed.
    const std::string press = "Press <Enter> to calculate by specific dates";
    EXPECT_EQ(rowFrom(12, 18, press), press);
    // Offset 17 starts the 3-wide day count.
    expectLine(17, 1, "Interest due for  30 days is", 17, 3);
    expectLine(17, 30, "       82.19", 0, 12);
    expectLine(17, 44, "on a loan of    10,000.00", 13, 12);
    // The payoff, 10,000 + 82.19, is drawn on the same row after the daily rate.
    expectLine(19, 1, "Daily interest is 0.0274%.  Amount to pay off ", 18, 6);
    expectLine(19, 48, "   10,082.19", 0, 12);
    // Row 22 splits the 500 payment into 82.19 of interest and 417.81 of principal, leaving
    // 9,582.19.
    expectLine(22, 1, "Interest paid        82.19", 14, 12);
    expectLine(22, 28, " Principal paid       417.81", 16, 12);
    expectLine(22, 58, "Balance     9,582.19", 8, 12);
}

TEST_F(LoanScreen, DailyInterestWithoutAPaymentShowsNoBalance) {
    // Enter at the payment prompt gives no payment, so only the payoff is drawn and the split row
    // stays empty.
    type("10000\r10\r30\r\r").type("N");
    ASSERT_TRUE(run(2, "Daily Interest on Loan Principal"));
    expectLine(19, 48, "   10,082.19", 0, 12);
    EXPECT_EQ(rowTrimmed(22), "");
}

TEST_F(LoanScreen, DailyInterestBetweenTwoDates) {
    struct Case {
        const char* name;
        std::string dates;
    } cases[] = {
        {"in order", "091594100794"},
        // An ending date before the beginning date asks for both again, and
        // so does the same date twice.
        {"ending first", "100794091594091594100794"},
        {"same day", "091594091594091594100794"},
        // Backspace at the start of the ending date goes back to the
        // beginning date.
        {"back", "091594\b091594100794"},
        // A blank date has no day count.
        {"blank beginning", std::string(6, ' ') + "100794091594100794"},
        {"blank ending", "091594" + std::string(6, ' ') + "091594100794"},
        // 1 January 1901 to 31 December 1999 is more days than 16 bits hold.
        {"too far apart", "010101123199091594100794"},
    };
    const std::string beginning = "Enter beginning date for interest calculation (i.e. 091594): ";
    const std::string ending = "Enter ending date for interest calculation (i.e. 100794):    ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enter at the days prompt leaves the count empty, which opens the two date fields. Every
        // case ends with 091594 and 100794 accepted, so each must show 22 days and 10,000 × 10 % ×
        // 22 / 365 ≈ 60.27.
        type("10000\r10\r\r").type(c.dates).type("\r").type("N");
        ASSERT_TRUE(run(2, "Daily Interest on Loan Principal"));
        // Accepted dates are echoed with slashes.
        EXPECT_EQ(rowFrom(10, 1, beginning + "09/15/94"), beginning + "09/15/94");
        EXPECT_EQ(rowFrom(12, 1, ending + "10/07/94"), ending + "10/07/94");
        EXPECT_EQ(attr(12, 1), 14);
        EXPECT_EQ(rowFrom(14, 1, "Enter payment amount:"), "Enter payment amount:");
        expectLine(17, 1, "Interest due for  22 days is", 17, 3);
        expectLine(17, 30, "       60.27", 0, 12);
        // The payment is left empty, so the split row is blank.
        EXPECT_EQ(rowTrimmed(22), "");
    }
}

TEST_F(LoanScreen, EscInADateFieldLeavesTheCalculation) {
    // Esc arrives with the beginning date half typed.
    type("10000\r10\r\r0915").keys({key::Esc});
    // Esc leaves by throwing out of run rather than returning, and nothing reaches the result row.
    EXPECT_THROW(run(2, "Daily Interest on Loan Principal"), AbandonCalculation);
    EXPECT_EQ(rowTrimmed(17), "");
}

TEST_F(LoanScreen, LumpSumLoanPayment) {
    // The keys give unpaid principal 5,000, payment 1,000, rate 12 and 10 days.
    type("5000\r1000\r12\r10\r").type("N");
    ASSERT_TRUE(run(9, "Lump Sum Loan Payment"));
    expectTitle("Lump Sum Loan Payment Calculation");
    expectPrompts({{5, "Enter amount of unpaid principal:"},
                   {7, "Enter amount of payment:"},
                   {9, "Enter annual interest rate (e.g. 9.5% = 9.5):"},
                   {11, "Enter number of days for interest calculation:   10"}});
    // The interest is 5,000 × 12 % × 10 / 365 ≈ 16.44, at 12 / 365 ≈ 0.0329 % a day.
    expectLine(16, 1, "Interest for   10 days is", 13, 4);
    expectLine(16, 27, "       16.44 for the unpaid balance of", 0, 12);
    expectLine(16, 67, "    5,000.00", 0, 12);
    expectLine(18, 1, "Daily interest is 0.0329%   Payment plus interest is", 18, 6);
    // The interest is added on top of the payment, 1,000 + 16.44, so the whole 1,000 comes off the
    // principal, leaving 4,000.
    expectLine(18, 54, "    1,016.44", 0, 12);
    expectLine(20, 1, "Remaining principal:     4,000.00", 21, 12);
    EXPECT_EQ(ctx.inputs.principal, 0);  // reset after the closing question
}

}  // namespace
}  // namespace kestro::loan
