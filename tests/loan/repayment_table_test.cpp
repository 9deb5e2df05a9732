// The repayment period table (Loan row 8): the formulas on their own and the
// screen the menu item shows.
#include "loan/repayment_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/screen.h"
#include "loan/register.h"
#include "support/app.h"

namespace kestro::loan {
namespace {

// The menu item and the screen heading must both match this title.
constexpr const char* kTitle = "Loan Repayment Period w/Total Interest Repaid";

// 10,000 at 10 % over 3 years, paid monthly.
constexpr int kPerYear = 12;
constexpr double kRate = 10;
constexpr double kPrincipal = 10000;
constexpr double kYears = 3;

// Shows a money value in twelve characters, with thousands commas and two decimals.
std::string Money(double v) { return FormatUsing("########,.##", v); }

TEST(RepaymentTable, RequiredPaymentOfTheExampleLoan) {
    // This is the same 322.67 as the loan payment for 10,000 at 10 % over 36 months.
    EXPECT_EQ(Money(RequiredPayment(kPerYear, kRate, kPrincipal, kYears)), "      322.67");
}

TEST(RepaymentTable, RowsForAPaymentOf330) {
    struct Case {
        int step;
        const char* payment;
        const char* years;
        int months;
        const char* interest;
    } cases[] = {
        {0, "330.00", " 2.92", 35, "1,573.73"},   {25, "338.25", " 2.84", 34, "1,528.59"},
        {50, "346.50", " 2.76", 33, "1,486.06"},  {75, "354.75", " 2.69", 32, "1,445.89"},
        {100, "363.00", " 2.62", 31, "1,407.91"}, {125, "371.25", " 2.55", 31, "1,371.94"},
        {150, "379.50", " 2.49", 30, "1,337.81"}, {200, "396.00", " 2.37", 28, "1,274.58"},
    };
    // There is one row per increase step, and each step counts tenths of a percent. Step 25 raises
    // 330 by 2.5 % to 338.25, and step 200 raises it by 20 % to 396.
    const std::vector<RepaymentRow> table = RepaymentTable(kPerYear, kRate, kPrincipal, 330);
    ASSERT_EQ(table.size(), 8u);
    for (std::size_t k = 0; k < table.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.step);
        EXPECT_EQ(table[k].step, c.step);
        EXPECT_EQ(TrimBlanks(Money(table[k].payment)), c.payment);
        EXPECT_EQ(FormatUsing("##.##", table[k].years), c.years);
        // Months are the years times 12, rounded to the nearest month, not up. 2.62 years are
        // about 31.4 months and show as 31; 2.55 years are about 30.6 and also show as 31.
        EXPECT_EQ(table[k].months, c.months);
        // The interest uses the unrounded payment count: 11,573.73 / 330 ≈ 35.07 payments, not the
        // 35 months shown.
        EXPECT_EQ(TrimBlanks(Money(table[k].interest)), c.interest);
    }
}

TEST(RepaymentTable, TheLastStepJumpsFrom150To200) {
    const std::vector<int> steps(kIncreaseSteps.begin(), kIncreaseSteps.end());
    EXPECT_EQ(steps, (std::vector<int>{0, 25, 50, 75, 100, 125, 150, 200}));
    const auto table = RepaymentTable(kPerYear, kRate, kPrincipal, 330);
    EXPECT_EQ(table[6].step, 150);
    EXPECT_EQ(table[7].step, 200);
    EXPECT_DOUBLE_EQ(table[7].payment, 396);  // 330 raised by 20 %, not by 17.5 %
}

TEST(RepaymentTable, MaximumEarlyPayoffSavings) {
    const auto table = RepaymentTable(kPerYear, kRate, kPrincipal, 330);
    // The savings are the first row's interest less the last row's: 1,573.73 − 1,274.58 = 299.15.
    EXPECT_EQ(Money(MaximumSavings(table)), "      299.15");
}

TEST(RepaymentTable, ThePaymentOfARowRepaysTheLoanInItsTime) {
    // The time to repay of the required payment is the loan's own length.
    const double required = RequiredPayment(kPerYear, kRate, kPrincipal, kYears);
    // YearsToRepay undoes RequiredPayment, so the exact required payment repays in the loan's own
    // 3 years.
    EXPECT_NEAR(YearsToRepay(kPerYear, kRate, kPrincipal, required), kYears, 1e-9);
    EXPECT_EQ(RepaymentRowFor(kPerYear, kRate, kPrincipal, required, 0).months, 36);
}

TEST(RepaymentTable, APaymentBelowTheRequiredOneIsRefused) {
    const double required = RequiredPayment(kPerYear, kRate, kPrincipal, kYears);
    struct Case {
        double payment;
        bool enough;
    } cases[] = {{300, false}, {required - 0.001, false}, {required, true}, {330, true}};
    for (const Case& c : cases)
        EXPECT_EQ(PaymentIsEnough(c.payment, required), c.enough) << c.payment;
}

// ---- the screen ------------------------------------------------------------------

struct RepaymentScreen : testsupport::AppTest {
    RepaymentScreen() {
        Register(ctx);
        // Row 5 holds the amortization schedule (not linked here): a stand-in
        // keeps the rows after it where the menu shows them.
        ctx.operations.add(
            "loan-amortization-w-balloon-option", Menu::Loan,
            "Loan Amortization (w/ Balloon Option)", [](AppContext&) {},
            [] { return CalculatorDeclaration{}; });
    }
    // Payments per year: Enter keeps the 12 the field opens with.
    bool run(const std::string& payment) {
        // The keys follow the prompt order: 12 a year kept, rate 10, the payment, principal 10,000
        // and years 3. "N" then answers the closing question.
        type("\r10\r" + payment + "\r10000\r3\r").type("N");
        return runItem(Menu::Loan, 8, kTitle);
    }
};

TEST_F(RepaymentScreen, TheEightRowsOfTheExample) {
    ASSERT_TRUE(run("330"));
    EXPECT_EQ(rowTrimmed(5),
              "Annual     Payment    Annual     Total    Time to Repay  Increase   Interest");
    EXPECT_EQ(rowTrimmed(6),
              " Pmts        Amt     Interest  Principal  Years   Months  in Pmt     Repaid");
    // Both heading rows are drawn in attribute 15.
    EXPECT_TRUE(attrsAre(5, 1, 76, 15));
    EXPECT_TRUE(attrsAre(6, 2, 75, 15));
    const char* rows[] = {
        "  12         330.00   10.00%     10,000    2.92 or  35               1,573.73",
        "  12         338.25   10.00%     10,000    2.84 or  34      2.5%     1,528.59",
        "  12         346.50   10.00%     10,000    2.76 or  33      5.0%     1,486.06",
        "  12         354.75   10.00%     10,000    2.69 or  32      7.5%     1,445.89",
        "  12         363.00   10.00%     10,000    2.62 or  31     10.0%     1,407.91",
        "  12         371.25   10.00%     10,000    2.55 or  31     12.5%     1,371.94",
        "  12         379.50   10.00%     10,000    2.49 or  30     15.0%     1,337.81",
        "  12         396.00   10.00%     10,000    2.37 or  28     20.0%     1,274.58",
    };
    for (int k = 0; k < 8; ++k) {
        // Table rows start at row 8 and lie two apart, with a blank row between each.
        const int r = 8 + 2 * k;
        SCOPED_TRACE(r);
        EXPECT_EQ(rowTrimmed(r), rows[k]) << dump();
        EXPECT_EQ(rowTrimmed(r + 1), "");
        // Colours: the entry values grey, the payment and the interest black on
        // grey, the time to repay and the increase yellow.
        EXPECT_TRUE(attrsAre(r, 3, 4, 7));
        EXPECT_TRUE(attrsAre(r, 8, 19, 112));
        EXPECT_TRUE(attrsAre(r, 23, 28, 7));
        EXPECT_TRUE(attrsAre(r, 32, 39, 7));
        EXPECT_TRUE(attrsAre(r, 43, 47, 14));
        EXPECT_TRUE(attrsAre(r, 49, 50, 7));
        EXPECT_TRUE(attrsAre(r, 52, 54, 14));
        // Only rows after the first have increase text to colour.
        if (k > 0) {
            EXPECT_TRUE(attrsAre(r, 60, 64, 14));
        }
        EXPECT_TRUE(attrsAre(r, 66, 77, 112));
    }
    // The first row leaves the increase column empty.
    EXPECT_EQ(row(8, 60, 64), "     ");
    // The savings line sits on row 24 at column 36, with its number field 30 characters in.
    EXPECT_RESULT_LINE(*this, 24, 36, "Maximum early payoff savings:       299.15", 30, 12, 15, 14);
    // A table drawn in full plays no sound.
    EXPECT_TRUE(hb.sounds.empty());
}

TEST_F(RepaymentScreen, APaymentBelowTheRequiredOneShowsOnlyTheMessage) {
    // The 300 payment is under the 322.67 required.
    ASSERT_TRUE(run("300"));
    const std::string message = "Payment amount is less than the required payment!";
    EXPECT_EQ(rowFrom(8, 16, message), message) << dump();  // centred: 40 - 49 \ 2
    EXPECT_TRUE(attrsAre(8, 16, 64, 14));
    EXPECT_EQ(rowTrimmed(8), std::string(15, ' ') + message);
    // Nothing is drawn below the message: no table rows and no savings line.
    for (int r = 9; r <= 24; ++r) EXPECT_EQ(rowTrimmed(r), "") << r;
    // The headings stand above it, and sound effect 10 was played once.
    EXPECT_EQ(rowTrimmed(5).substr(0, 6), "Annual");
    ASSERT_EQ(hb.sounds.size(), 1u);
    // Only the frequencies of the played tones are compared with those of the effect.
    const std::vector<Tone> effect = EffectTones(10);
    ASSERT_EQ(hb.sounds[0].size(), effect.size());
    for (std::size_t i = 0; i < effect.size(); ++i)
        EXPECT_EQ(hb.sounds[0][i].frequency, effect[i].frequency);
}

TEST_F(RepaymentScreen, ThePromptsAndTheClosingQuestion) {
    type("\r10\r330\r10000\r3\r");
    // No "N" is typed, so runItem stops at the closing question and returns false, leaving the
    // screen to be read.
    ASSERT_FALSE(runItem(Menu::Loan, 8, kTitle));  // waits at the closing question
    EXPECT_EQ(rowFrom(2, 18, kTitle), kTitle);     // centred: 40 - 45 \ 2
    // The centred title is drawn in attribute 15.
    EXPECT_EQ(attr(2, 18), 15);
    EXPECT_NE(
        row(25).find("Print screen (P) \xE2\x96\xA0 ASCII File (A) \xE2\x96\xA0 Another (Y/N)?"),
        std::string::npos)
        << dump();
}

TEST_F(RepaymentScreen, PromptRowsBeforeTheTableReplacesThem) {
    // With the years still to be typed the five prompts stand on rows 5 to 13.
    type("\r10\r330\r10000\r");
    // Without the years, runItem returns false before the table is drawn, so the prompt rows
    // remain.
    ASSERT_FALSE(runItem(Menu::Loan, 8, kTitle));
    EXPECT_EQ(rowFrom(5, 1, "Enter number of payments per year:"),
              "Enter number of payments per year:");
    EXPECT_EQ(rowFrom(7, 1, "Enter annual interest rate (e.g. 9.5% = 9.5):"),
              "Enter annual interest rate (e.g. 9.5% = 9.5):");
    EXPECT_EQ(rowFrom(9, 1, "Enter amount of payment:"), "Enter amount of payment:");
    EXPECT_EQ(rowFrom(11, 1, "Enter total loan principal:"), "Enter total loan principal:");
    EXPECT_EQ(rowFrom(13, 1, "Enter length of loan in years:"), "Enter length of loan in years:");
}

}  // namespace
}  // namespace kestro::loan
