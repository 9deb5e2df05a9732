// The menu item from the set-up to the closing question: leaving the grid,
// the Quit question, the SLK question and the values the next calculation
// starts from.
#include "spreadsheet/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "amortize/loan_terms.h"
#include "amortize/setup.h"
#include "console/keys.h"
#include "framework/calculation_inputs.h"
#include "framework/questions.h"
#include "sheet_support.h"
#include "spreadsheet/recalc.h"
#include "spreadsheet/register.h"
#include "spreadsheet/sheet.h"
#include "support/app.h"
#include "support/temp_dir.h"

namespace kestro::spreadsheet {
namespace {

using testsupport::HeadlessApp;

// Title of the loan menu item; runItem checks it when the item starts, and expectTitle checks it
// when the set-up screen comes back.
constexpr const char* kTitle = "Spread Sheet Loan Amortization";

// A headless application with the spreadsheet registered in its context; each helper queues input
// and returns the driver so a script reads in order, and nothing runs until start.
struct Driver : HeadlessApp {
    Driver() { Register(ctx); }
    // Queues the set-up answers in screen order: principal, rate and years, each with Enter, then
    // year 2025 and month 1 under a single Enter, then the payment; an empty payment leaves that
    // field blank.
    Driver& loan(const std::string& principal, const std::string& rate, const std::string& years,
                 const std::string& payment) {
        type(principal).keys({key::Enter});
        type(rate).keys({key::Enter});
        type(years).keys({key::Enter});
        type("2025");
        type("1").keys({key::Enter});
        type(payment).keys({key::Enter});
        return *this;
    }
    Driver& press(std::initializer_list<int> codes) {
        keys(codes);
        return *this;
    }
    Driver& typed(const std::string& text) {
        type(text);
        return *this;
    }
    // Runs the Loan menu item on the queued input; every test here expects false, with the item
    // still waiting at the point its comment names.
    bool start() { return runItem(Menu::Loan, 11, kTitle); }
    // Screen row 2 inside the window, trimmed: the cursor cell's address followed by its raw text.
    std::string cellLine() const { return TrimBlanks(row(2, 2, 79)); }
};

// Twenty years is more than the sheet shows, so the count is capped at 192 months (16 × 12) while
// the payment stays the twenty-year one.
TEST(SpreadSheetDriver, SixteenYearMessageAndTheCap) {
    Driver d;
    d.loan("100000", "9", "20", "");
    EXPECT_FALSE(d.start());  // at the change question
    d.expectTextAt(9, 37, "Spread Sheet can NOT display > 16 years!", 15);
    EXPECT_EQ(LoanTermsOf(d.ctx).payments, 192);
    EXPECT_EQ(LoanTermsOf(d.ctx).variant, LoanVariant::Spreadsheet);
    // The payment is that of the full 20 years.
    EXPECT_NEAR(LoanTermsOf(d.ctx).payment, amortize::AutomaticPayment(100000, 9, 20), 1e-9);
    EXPECT_EQ(d.rowFrom(25, 20, " Do you want to change the above (Y/N)? "),
              " Do you want to change the above (Y/N)? ");
}

TEST(SpreadSheetDriver, EscAsksQuitWithTheWindowStillShown) {
    Driver d;
    // N to the change question opens the grid, and Esc then asks whether to quit.
    d.loan("1000", "12", "1", "100").press({'N', key::Esc});
    EXPECT_FALSE(d.start());
    d.expectTextAt(25, 35, "Quit? (Y/N)", 14);
    // The mode box and the status line are still on screen behind the question.
    EXPECT_EQ(d.row(1, 73, 79), "╡READY╞");
    EXPECT_EQ(d.row(24, 2, 14), "<Esc> - Quit ");
}

TEST(SpreadSheetDriver, AnythingButYReturnsToTheGridRecalculatedAtA1) {
    // N, Enter and Q all stand for anything other than Y.
    for (int answer : {int{'N'}, key::Enter, int{'Q'}}) {
        Driver d;
        // F5 goes to D10, where 1000 is entered as an extra payment; the two Downs move the cursor
        // away before Esc.
        d.loan("10000", "10", "2", "").press({'N', key::F5, key::AltC}).typed("D10");
        d.press({key::Enter}).typed("1000").press({key::Enter, key::Down, key::Down});
        d.press({key::Esc, answer});
        EXPECT_FALSE(d.start()) << answer;
        EXPECT_EQ(d.cellLine(), "A1 'Loan Amortization Spread Sheet") << answer;
        EXPECT_EQ(d.row(1, 74, 78), "READY") << answer;
        EXPECT_TRUE(d.attrsAre(4, 6, 10, 15)) << answer;
        // Recalculated with the extra payment: no " Re-Calc ".
        EXPECT_EQ(d.row(25, 72, 80), "         ") << answer;
        // Screen row 13 is sheet row 10 (sheet row + 3): the automatic payment 461.45 and the
        // extra 1000.00.
        EXPECT_EQ(d.row(13, 20, 40), "    461.45    1000.00") << answer;
        EXPECT_EQ(LoanTermsOf(d.ctx).startingPrincipal, 10000);
    }
}

TEST(SpreadSheetDriver, QuitRestoresTheScreenAndAsksTheClosingQuestion) {
    Driver d;
    d.loan("1000", "12", "1", "100").press({'N', key::Esc, 'y'});
    EXPECT_FALSE(d.start());
    d.expectTitle(kTitle);
    EXPECT_EQ(d.rowFrom(5, 1, "Enter total loan principal:"), "Enter total loan principal:");
    EXPECT_NE(d.rowTrimmed(25).find("Another (Y/N)?"), std::string::npos) << d.dump();
}

TEST(SpreadSheetDriver, AnotherCalculationStartsFromTheHandedBackValues) {
    struct Case {
        const char* name;
        const char* principal;
        const char* years;
        const char* payment;
        // Zero means the expected balance is taken from the rebuilt sheet instead of a fixed
        // figure.
        double wantPrincipal;  // 0: from the sheet's last balance
    };
    for (const Case& c : {Case{"paid off inside the sheet", "1000", "1", "100", 1000},
                          Case{"longer than the sheet", "100000", "20", "", 0}}) {
        Driver d;
        // N opens the grid, Esc asks Quit, the first Y quits and the second answers Another.
        d.loan(c.principal, "9", c.years, c.payment).press({'N', key::Esc, 'Y', 'Y'});
        EXPECT_FALSE(d.start()) << c.name;  // in the pre-filled principal field
        const LoanTerms& t = LoanTermsOf(d.ctx);
        double want = c.wantPrincipal;
        int yearAfter = 0;
        {
            // Rebuilds the same loan on its own: a typed 100 over 12 months, or the automatic
            // 20-year payment capped at 192 months.
            const double payment =
                *c.payment != 0 ? 100 : amortize::AutomaticPayment(100000, 9, 20);
            const int payments = *c.payment != 0 ? 12 : 192;
            testing::Recalculated s(
                testing::Terms(std::stod(c.principal), 9, payments, payment, 1, 2025));
            // The longer loan hands back the last balance its recalculation reaches, not its
            // principal.
            if (want == 0) want = s.w.N;
            yearAfter = s.yearCounter;
            EXPECT_NEAR(t.payment, payment, 1e-9) << c.name;
        }
        EXPECT_DOUBLE_EQ(t.balance, want) << c.name;
        EXPECT_EQ(t.rememberedYear, yearAfter) << c.name;
        EXPECT_EQ(d.ctx.inputs.annualRate, 9) << c.name;
        // The next set-up starts with its fields filled from the handed-back terms.
        EXPECT_TRUE(Prefilling(d.ctx)) << c.name;
        d.expectTitle(kTitle);
    }
}

TEST(SpreadSheetDriver, SingleRowRecomputationHandsBackItsBalance) {
    Driver d;
    d.loan("10000", "10", "2", "").press({'N', key::F5, key::AltC}).typed("D10");
    // The extra payment is entered but F9 is never pressed, so only row 10 is recomputed before
    // quitting.
    d.press({key::Enter}).typed("1000").press({key::Enter, key::Esc, 'Y', 'Y'});
    EXPECT_FALSE(d.start());
    testing::Recalculated s(
        testing::Terms(10000, 10, 24, amortize::AutomaticPayment(10000, 10, 2), 1, 2025));
    s.cell(10, 4) = " 1000";
    // Repeats that single-row recomputation on an independent sheet, so its N is the balance the
    // driver should hand back.
    RecomputeRow(s.w, s.s.sheet, 10, s.in);
    EXPECT_DOUBLE_EQ(LoanTermsOf(d.ctx).balance, s.w.N);
    // The handed-back balance, formatted as money, matches the balance cell in column 9 of row 10.
    EXPECT_EQ(MoneyCell(LoanTermsOf(d.ctx).balance), s.cell(10, 9));
}

TEST(SpreadSheetDriver, F7AsksForTheSlkFile) {
    Driver asking;
    asking.loan("1000", "12", "1", "100").press({'N', key::F7});
    EXPECT_FALSE(asking.start());
    asking.expectTextAt(24, 20, "CREATE a Symbolic Link (SLK) File (Y/N)?", 15);
    EXPECT_EQ(asking.rowTrimmed(24), "                   CREATE a Symbolic Link (SLK) File (Y/N)?");
    // The window is closed: the set-up screen is back.
    asking.expectTitle(kTitle);

    // Only the Y driver writes here; the name it types, "sheet", is expected back as SHEET.SLK.
    testsupport::TempDir dir("/tmp/wd");
    Driver no;
    no.loan("1000", "12", "1", "100").press({'N', key::F7, 'N'});
    EXPECT_FALSE(no.start());
    // Answering N clears the question line and goes straight to Another.
    EXPECT_EQ(no.rowTrimmed(24), "");
    EXPECT_NE(no.rowTrimmed(25).find("Another (Y/N)?"), std::string::npos);

    Driver yes;
    yes.loan("1000", "12", "1", "100").press({'N', key::F7, 'Y'});
    yes.typed(dir.path() + "/sheet").press({key::Enter});
    EXPECT_FALSE(yes.start());
    EXPECT_NE(yes.rowTrimmed(25).find("Another (Y/N)?"), std::string::npos);
    const std::string file = dir.file("SHEET.SLK");
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file opens with its ID and format records, each line ending in CR LF.
    EXPECT_EQ(text.substr(0, 24), "ID;PNP\r\nF;DG0G10\r\nF;W1 1");
    // The principal 1000 appears as a cell record.
    EXPECT_NE(text.find("C;Y2;X9;K1000\r\n"), std::string::npos);
    EXPECT_NE(text.find("C;X2;K\"Jan 2025\"\r\n"), std::string::npos);
    // Eleven payments: the final one, in row 13 of the file, is there.
    EXPECT_NE(text.find("C;Y13;X1;K11\r\n"), std::string::npos);
    // No twelfth payment: the loan is paid off by payment 11.
    EXPECT_EQ(text.find("C;Y14;X1;K12"), std::string::npos);
    // The file ends with its window record followed by E.
    EXPECT_EQ(text.substr(text.size() - 14), "W;N1;A1 1\r\nE\r\n");
}

TEST(SpreadSheetDriver, YearCounterAfterTheFileWasWritten) {
    testsupport::TempDir dir("/tmp/wd");
    Driver d;
    d.loan("1000", "12", "1", "100").press({'N', key::F7, 'Y'});
    // Enter confirms the file name, and Y answers Another.
    d.typed(dir.path() + "/sheet").press({key::Enter, 'Y'});
    EXPECT_FALSE(d.start());
    // Eleven rows exported from January 2025: the month after is Dec 2025.
    EXPECT_EQ(LoanTermsOf(d.ctx).rememberedYear, 2025);
}

}  // namespace
}  // namespace kestro::spreadsheet
