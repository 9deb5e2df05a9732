// The schedule report: the output menu, the report file (against a golden
// file), page breaks, the printer's years, the screen a year at a time, the
// summary and the restart from the remaining principal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../framework/report_support.h"
#include "amortize/loan_terms.h"
#include "amortize/register.h"
#include "amortize/schedule_report.h"
#include "console/keys.h"
#include "framework/questions.h"

namespace kestro::amortize {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadRaw;
using testsupport::ReportFixture;

constexpr const char* kTitle = "Loan Amortization (w/ Balloon Option)";
constexpr const char* kVariableTitle = "Variable Loan Payment Amortization";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end - pos));
    lines.push_back(text.substr(pos));
    return lines;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct ReportTest : ReportFixture {
    ReportTest() { Register(ctx); }

    // The loan's terms, year and month typed (a full field finishes by
    // itself), Enter for the automatic payment.
    ReportTest& loan(const std::string& principal, const std::string& rate,
                     const std::string& years, const std::string& year, const std::string& month) {
        type(principal).keys({key::Enter});
        type(rate).keys({key::Enter});
        type(years).keys({key::Enter});
        type(year);
        type(month).keys(month.size() < 2 ? std::vector<int>{key::Enter} : std::vector<int>{});
        keys({key::Enter});
        return *this;
    }
    // No options, no change.
    ReportTest& plain() {
        keys({'N', 'N', 'N'});
        return *this;
    }
    // To a report file with this many lines a page (Enter keeps the offer).
    ReportTest& toFile(const std::string& name, const std::string& lines = "") {
        keys({'A'}).type(typed(name)).keys({key::Enter});
        if (!lines.empty()) keys({key::AltC}).type(lines);
        keys({key::Enter});
        keys({'N'});  // no memo
        return *this;
    }
};

// The five numbers stand in their columns whatever the year: monthly rows
// from column 16, variable rows from column 17, also for a year under 1000.
TEST(ScheduleRows, NumbersKeepTheirColumnsForEveryYear) {
    for (int year : {1, 25, 999, 1000, 2025, 9999}) {
        for (int number : {1, 12, 26}) {
            ScheduleRow r;
            r.number = number;
            r.month = 3;
            r.year = year;
            r.payment = 322.67;
            r.principal = 239.34;
            r.interest = 83.33;
            r.interestToDate = 83.33;
            r.balance = 9760.66;
            const std::string five =
                FormatUsing("#########.##", 322.67) + FormatUsing("#########.##", 239.34) +
                FormatUsing("#########.##", 83.33) + FormatUsing("#########.##", 83.33) +
                FormatUsing("#########.##", 9760.66);
            const std::string monthly = RowText(ScheduleKind::Monthly, r);
            EXPECT_EQ(monthly.substr(6, 9).find("Mar"), 0u) << year << " " << monthly;
            EXPECT_EQ(monthly.substr(15), five) << year << " " << monthly;
            const std::string variable = RowText(ScheduleKind::Variable, r);
            EXPECT_EQ(variable.substr(16), five) << year << " " << variable;
            EXPECT_EQ(variable.substr(number <= 9 ? 7 : 6, std::to_string(number).size()),
                      std::to_string(number))
                << year << " " << variable;
        }
    }
}

TEST_F(ReportTest, OutputMenu) {
    loan("10000", "10", "3", "1994", "1").plain().keys({'Q'});
    EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle));
    // Q went back to the menu bar; the menu was on the screen.
    EXPECT_EQ(hb.pending(), 0u);
    EXPECT_EQ(row(2, 35, 45), "Output Menu");
    EXPECT_EQ(row(5, 32, 47), "A = File [ASCII]");
    EXPECT_EQ(row(6, 32, 49), "D = Display Screen");
    EXPECT_EQ(row(7, 32, 49), "P = Printer [LPT1]");
    EXPECT_EQ(row(8, 32, 39), "Q = Quit");
    EXPECT_EQ(attr(8, 32), 14);
}

TEST_F(ReportTest, SmallReportFileMatchesGoldenFile) {
    // 1,000 at 10 % for a year from November 1994, a bonus of 100 in December.
    type("1000").keys({key::Enter});
    type("10").keys({key::Enter});
    type("1").keys({key::Enter});
    type("1994").type("11").keys({key::Enter});
    keys({'Y'}).type("12").keys({key::AltC}).type("100").keys({key::Enter, key::Enter});
    keys({'N', 'N'});
    toFile("small");
    keys({'N'});  // no other schedule
    EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle));
    EXPECT_EQ(hb.pending(), 0u);

    const std::string written = ReadRaw(hostFile("small.kes"));
    const fs::path golden = fs::path(__FILE__).parent_path() / "golden" / "small_loan.kes";
    if (std::getenv("KESTRO_UPDATE_GOLDEN") != nullptr)
        std::ofstream(golden, std::ios::binary) << written;
    const std::string expected = ReadRaw(golden.string());
    ASSERT_FALSE(expected.empty()) << "missing " << golden;
    EXPECT_EQ(written, expected);
    // The report carries no version and no footer: it ends with the
    // disclaimer and one form feed.
    EXPECT_EQ(written.find(KESTRO_VERSION " "), std::string::npos);
    EXPECT_EQ(Count(written, "\f"), 1u);
    EXPECT_TRUE(written.ends_with("vary.  Use this as a guideline only!\r\n\f"));
    EXPECT_EQ(Count(written, "\n"), Count(written, "\r\n"));
}

TEST_F(ReportTest, ReportFileLayout) {
    loan("10000", "10", "3", "1994", "1").plain().toFile("loan");
    keys({'N'});
    EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle));
    const std::vector<std::string> lines = Lines(ReadRaw(hostFile("loan.kes")));
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], std::string(29, ' ') + "Kestro Loan Amortization");
    EXPECT_EQ(lines[2], "");  // the memo question's empty line
    EXPECT_EQ(lines[3], std::string(32, ' ') + "Sunday, Jun 5, 1994");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5],
              "  Principal Amount is  10,000.00             Annual Interest Rate is 10.000%");
    EXPECT_EQ(lines[6],
              "  Length of Loan is  3.00 years              Daily Interest Rate is 0.0274%");
    EXPECT_EQ(lines[7], std::string(76, '_'));
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9],
              " No.  Month/Yr      Payment   Principal    Interest      ITD        Balance");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11],
              "   1  Jan 1994       322.67      239.34       83.33       83.33     9760.66");
    EXPECT_EQ(lines[23], "");
    EXPECT_EQ(lines[24], "                YTD Totals     3,007.49      864.57");
    EXPECT_EQ(lines[25], "");
    // Later years get only the column header.
    EXPECT_EQ(lines[26], lines[9]);
    EXPECT_EQ(lines[27], "");
    EXPECT_EQ(lines[28].substr(0, 15), "  13  Jan 1995 ");

    const std::string text = ReadRaw(hostFile("loan.kes"));
    EXPECT_NE(text.find("  36      Last       322.46      319.80        2.66     1615.98        "
                        "0.00\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("      Total interest paid        1,615.98\r\n"), std::string::npos);
    EXPECT_NE(text.find("      Total principal           10,000.00\r\n"), std::string::npos);
    EXPECT_NE(text.find("      Total amount repaid       11,615.98\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Remaining principal"), std::string::npos);
    EXPECT_EQ(Count(text, "YTD Totals"), 3u);
    // The figures are on the screen too, as result lines.
    EXPECT_RESULT_LINE(*this, 5, 23, "Total interest paid        1,615.98", 21, 14);
    EXPECT_RESULT_LINE(*this, 7, 23, "Total amount repaid       11,615.98", 21, 14);
    EXPECT_EQ(rowFrom(24, 32, " Another (Y/N)? "), " Another (Y/N)? ");
}

TEST_F(ReportTest, PageBreakAfterTheRowThatBringsTheCountTo19) {
    loan("10000", "10", "3", "1994", "1").plain().toFile("paged", "20");
    keys({'N'});
    EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle));
    EXPECT_EQ(ctx.pageLength, 20);
    const std::string text = ReadRaw(hostFile("paged.kes"));
    const std::size_t ff = text.find('\f');
    ASSERT_NE(ff, std::string::npos);
    // Header (8 counted), column header, the year's empty line: row 9 is
    // the 19th line of the page.
    EXPECT_EQ(text.substr(ff - 77, 15), "   9  Sep 1994 ");
    EXPECT_EQ(text.substr(ff, 5 + 15), "\f\r\n\r\n  10  Oct 1994 ");  // no column header
    // The next break: page 2 holds rows 10-12, the totals, the header and
    // rows 13-21 of the next year.
    const std::size_t ff2 = text.find('\f', ff + 1);
    ASSERT_NE(ff2, std::string::npos);
    EXPECT_TRUE(text.substr(ff, ff2 - ff).ends_with("\r\n"));
    EXPECT_EQ(text.substr(ff2 - 77, 15), "  21  Sep 1995 ");
    for (const std::string& page : {text.substr(0, ff), text.substr(ff, ff2 - ff)})
        EXPECT_LE(Lines(page).size() - 1, 20u);
}

TEST_F(ReportTest, LinesPerPageBelowTwoIsTakenAs62AndTheLastAnswerIsOffered) {
    loan("10000", "10", "1", "1994", "1").plain().toFile("one", "1");
    keys({'N'});
    EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle));
    EXPECT_EQ(ctx.pageLength, 62);

    ResetCalculatorInputs(ctx);
    loan("10000", "10", "1", "1994", "1").plain();
    keys({'A'}).type(typed("two")).keys({key::Enter});
    keys({key::AltC}).type("40").keys({key::Enter, 'N', 'N'});
    EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle));
    EXPECT_EQ(ctx.pageLength, 40);

    ResetCalculatorInputs(ctx);
    loan("10000", "10", "1", "1994", "1").plain();
    keys({'A'}).type(typed("three")).keys({key::Enter});
    EXPECT_FALSE(runItem(Menu::Loan, 5, kTitle));  // waits at the lines question
    EXPECT_EQ(rowFrom(7, 9, "How many LINES per page (Default = 62)?"),
              "How many LINES per page (Default = 62)?");
    EXPECT_EQ(row(7, 51, 53), " 40");
}

TEST_F(ReportTest, FileNameWithAnExtensionBecomesKesAndReplacesTheFile) {
    std::ofstream(hostFile("loan.kes"), std::ios::binary) << "old contents";
    loan("10000", "10", "1", "1994", "1").plain();
    keys({'A'}).type(typed("loan.txt")).keys({key::Enter, key::Enter, 'N', 'N'});
    EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle));
    EXPECT_EQ(hb.pending(), 0u);
    EXPECT_FALSE(fs::exists(hostFile("loan.txt")));
    const std::string text = ReadRaw(hostFile("loan.kes"));
    EXPECT_EQ(text.find("old contents"), std::string::npos);
    EXPECT_NE(text.find("Kestro Loan Amortization"), std::string::npos);
}

TEST_F(ReportTest, ANameWithAWildcardIsRefusedWithThePathMessage) {
    // "?" is what a character code page 437 lacks turns into; neither it nor
    // "*" names one file. The output menu comes back after the message.
    for (const char* name : {"??", "a*b", "x?.txt"}) {
        loan("10000", "10", "1", "1994", "1").plain();
        keys({'A'}).type(typed(name)).keys({key::Enter});
        EXPECT_FALSE(runItem(Menu::Loan, 5, kTitle)) << name;
        EXPECT_NE(row(25).find("Not valid Drive\\PATH   Press <Enter>"), std::string::npos)
            << name << "\n"
            << dump();
        // Enter there, and the output menu asks again: Q leaves it.
        loan("10000", "10", "1", "1994", "1").plain();
        keys({'A'}).type(typed(name)).keys({key::Enter, key::Enter, 'Q'});
        EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle)) << name;
        EXPECT_EQ(hb.pending(), 0u);
        EXPECT_EQ(row(2, 35, 45), "Output Menu") << name;
        EXPECT_TRUE(fs::is_empty(dir.path())) << name;
    }
}

TEST_F(ReportTest, EmptyFileNameReturnsToTheMenuBar) {
    loan("10000", "10", "1", "1994", "1").plain();
    keys({'A', key::Enter});
    EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle));
    EXPECT_EQ(hb.pending(), 0u);
}

TEST_F(ReportTest, PrinterGetsTheYearsAskedFor) {
    struct Case {
        const char* answer;
        std::size_t years;
    };
    // A 3-year loan starting in March spans four calendar years.
    for (const Case& c : {Case{"", 4}, Case{"2", 3}, Case{"9", 4}, Case{"1", 2}}) {
        testsupport::HeadlessAppOn<testsupport::SnapshotBackend> app;
        Register(app.ctx);
        app.type("10000").keys({key::Enter}).type("10").keys({key::Enter});
        app.type("3").keys({key::Enter}).type("1994").type("3").keys({key::Enter, key::Enter});
        app.keys({'N', 'N', 'N', 'P'}).type(c.answer).keys({key::Enter});
        app.keys({key::Enter, 'N', 'N'});  // 62 lines, no memo, no other schedule
        EXPECT_TRUE(app.runItem(Menu::Loan, 5, kTitle)) << c.answer;
        ASSERT_EQ(app.hb.printerJobs.size(), 1u) << c.answer;
        EXPECT_EQ(Count(app.hb.printerJobs[0], "YTD Totals"), c.years) << c.answer;
        EXPECT_TRUE(app.hb.printerJobs[0].ends_with("\f"));
    }
    EXPECT_EQ(YearsToPrint(0, 3, 3), 4);
    EXPECT_EQ(YearsToPrint(2, 3, 1), 2);
    EXPECT_EQ(YearsToPrint(0, 2.5f, 1), 2);  // 2.5 rounds to the even 2
}

TEST_F(ReportTest, PrinterNotReadyBringsTheMenuBack) {
    hb.printerOn = false;
    loan("10000", "10", "1", "1994", "1").plain();
    keys({'P', key::Enter, key::Enter, key::Enter});  // three tries
    keys({'Q'});
    EXPECT_TRUE(runItem(Menu::Loan, 5, kTitle));
    EXPECT_EQ(hb.pending(), 0u);
    EXPECT_TRUE(hb.printerJobs.empty());
}

// The output menu asks through its declaration: the printer's years and
// lines, the menu again after a printer that is not ready, any other key
// for the screen.
TEST(OutputQuestionsAsked, TheScreenAsksWhatTheDeclarationSays) {
    struct Case {
        const char* name;
        bool printerOn;
        std::vector<int> keys;
        std::vector<std::string> asked;  // after the loan's terms and options
        bool finishes = true;
    };
    const std::vector<Case> cases = {
        {"printer",
         true,
         {'P', key::Enter, key::Enter, 'N', 'N'},
         {"output", "years_to_print", "lines_per_page"}},
        {"printer not ready",
         false,
         {'P', key::Enter, key::Enter, key::Enter, 'Q'},
         {"output", "output"}},
        {"any other key", true, {'X'}, {"output"}, false},  // waits at "Continue (Y/N)?"
    };
    for (const Case& c : cases) {
        testsupport::HeadlessAppOn<testsupport::SnapshotBackend> app;
        Register(app.ctx);
        app.hb.printerOn = c.printerOn;
        app.type("10000").keys({key::Enter}).type("10").keys({key::Enter});
        app.type("1").keys({key::Enter}).type("1994").type("1").keys({key::Enter, key::Enter});
        app.keys({'N', 'N', 'N'}).keys(c.keys);
        EXPECT_EQ(app.runItem(Menu::Loan, 5, kTitle), c.finishes) << c.name;
        EXPECT_EQ(app.hb.pending(), 0u) << c.name;
        std::vector<std::string> want = {"principal",  "annual_rate", "years",
                                         "start_year", "first_month", "payment",
                                         "bonus",      "balloon",     "change"};
        want.insert(want.end(), c.asked.begin(), c.asked.end());
        EXPECT_EQ(app.ctx.trail.asked, want) << c.name;
    }
}

TEST_F(ReportTest, ScreenShowsAYearAtATime) {
    loan("10000", "10", "3", "1994", "1").plain().keys({'D'});
    EXPECT_FALSE(runItem(Menu::Loan, 5, kTitle));  // waits at "Continue (Y/N)?"
    EXPECT_EQ(rowTrimmed(1), std::string(29, ' ') + "Kestro Loan Amortization");
    EXPECT_EQ(attr(1, 30), 15);
    EXPECT_EQ(rowTrimmed(2), std::string(32, ' ') + "Sunday, Jun 5, 1994");
    EXPECT_EQ(rowTrimmed(4),
              "  Principal Amount is  10,000.00             Annual Interest Rate is 10.000%");
    EXPECT_EQ(row(6, 1, 1), "\u2500");
    EXPECT_EQ(attr(6, 1), 14);
    EXPECT_EQ(rowTrimmed(7),
              " No.  Month/Yr      Payment   Principal    Interest      ITD        Balance");
    EXPECT_EQ(rowTrimmed(9),
              "   1  Jan 1994       322.67      239.34       83.33       83.33     9760.66");
    EXPECT_EQ(attr(9, 1), 14);
    EXPECT_EQ(rowFrom(20, 1, "  12  Dec 1994"), "  12  Dec 1994");
    EXPECT_EQ(rowTrimmed(22), "                YTD Totals     3,007.49      864.57");
    EXPECT_EQ(rowTrimmed(25), std::string(32, ' ') + "Continue (Y/N)?");
}

TEST_F(ReportTest, ScreenStoppedAfterTheFirstYearOffersTheRestart) {
    loan("10000", "10", "3", "1994", "1").plain().keys({'D', 'N'});
    EXPECT_FALSE(runItem(Menu::Loan, 5, kTitle));  // waits at " Another (Y/N)? "
    EXPECT_EQ(rowTrimmed(1), "");
    EXPECT_EQ(rowTrimmed(2), "      Total interest paid          864.57");
    EXPECT_EQ(rowTrimmed(3), "      Total principal           10,000.00");
    EXPECT_EQ(rowTrimmed(4), "      Total amount repaid        3,872.06");
    EXPECT_EQ(rowTrimmed(6), "      Remaining principal        6,992.51");
    EXPECT_EQ(rowTrimmed(7), "      Interest per day               1.94");
    EXPECT_EQ(rowFrom(9, 7, "Disclaimer:"), "Disclaimer:");
    EXPECT_RESULT_LINE(*this, 20, 3,
                       "If 'Y' is selected, Remaining principal       6,992.51 will be new "
                       "PRINCIPAL",
                       40, 14);
    EXPECT_EQ(rowFrom(24, 32, " Another (Y/N)? "), " Another (Y/N)? ");
    EXPECT_EQ(attr(24, 33), 15);
}

TEST_F(ReportTest, RestartFromTheRemainingPrincipal) {
    // A balloon at payment 12 from March: the set-up comes back with the
    // remaining principal, the same rate, term and payment, and March 1995.
    loan("10000", "10", "3", "1994", "3");
    keys({'N', 'Y', 'N', '1', '2', key::Enter, 'N', 'D'});
    keys({'Y', 'Y'});  // 1994, then 1995 ends with the balloon
    keys({'Y'});       // another, from the remaining principal
    for (int i = 0; i < 6; ++i) keys({key::Enter});
    EXPECT_FALSE(runItem(Menu::Loan, 5, kTitle));  // waits at the bonus question
    EXPECT_EQ(FormatUsing("#####.##", LoanTermsOf(ctx).balance), " 6992.51");
    EXPECT_EQ(LoanTermsOf(ctx).startingPrincipal, LoanTermsOf(ctx).balance);
    EXPECT_EQ(LoanTermsOf(ctx).annualRate, 10);
    EXPECT_EQ(LoanTermsOf(ctx).years, 3);
    EXPECT_EQ(FormatUsing("###.##", LoanTermsOf(ctx).payment), "322.67");
    EXPECT_EQ(LoanTermsOf(ctx).startYear, 1995);
    EXPECT_EQ(LoanTermsOf(ctx).firstMonth, 3);
    EXPECT_EQ(rowTrimmed(12), "Enter YEAR loan will begin (e.g. 1994):   1995");
}

TEST_F(ReportTest, RestartAfterARepaidLoanStartsEmpty) {
    loan("1000", "10", "1", "1994", "1").plain().keys({'D'});
    keys({'Y'});         // the one year, then the summary
    keys({'Y'});         // another
    keys({key::Enter});  // an empty principal is refused: the field waits
    EXPECT_FALSE(runItem(Menu::Loan, 5, kTitle));
    EXPECT_FALSE(Prefilling(ctx));
    EXPECT_EQ(LoanTermsOf(ctx).rememberedMonth, 0);
    EXPECT_EQ(rowFrom(5, 1, "Enter total loan principal:"), "Enter total loan principal:");
}

TEST_F(ReportTest, VariableScheduleReport) {
    keys({key::AltC}).type("26").keys({key::Enter});
    type("10000").keys({key::Enter});
    type("10").keys({key::Enter});
    type("3").keys({key::Enter});
    type("1994").type("1").keys({key::Enter, key::Enter});
    toFile("weeks");
    keys({'N'});
    EXPECT_TRUE(runItem(Menu::Loan, 12, kVariableTitle));
    EXPECT_EQ(hb.pending(), 0u);
    const std::string text = ReadRaw(hostFile("weeks.kes"));
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines[3], std::string(32, ' ') + "Sunday, Jun 5, 1994");
    EXPECT_EQ(lines[4],
              "  Principal Amount is  10,000.00             Annual Interest Rate is 10.000%");
    EXPECT_EQ(lines[6], "  Payments are due every  14 days.");
    EXPECT_EQ(lines[9],
              "      Pmt#/Year      Payment   Principal    Interest       ITD       Balance");
    EXPECT_EQ(lines[11],
              "       1 - 1994       148.64      110.29       38.35       38.35     9889.71");
    EXPECT_EQ(lines[20].substr(0, 16), "      10 - 1994 ");
    EXPECT_EQ(lines[37], "");
    EXPECT_EQ(lines[38], "                 YTD Totals     3,009.33      855.33");
    EXPECT_NE(text.find("      Last       "), std::string::npos);
    EXPECT_NE(text.find("      Total interest paid        1,588.17\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Remaining principal"), std::string::npos);
}

TEST_F(ReportTest, VariableRestartStartsFromEmptyFields) {
    keys({key::Enter}).type("1000").keys({key::Enter});
    type("10").keys({key::Enter});
    type("1").keys({key::Enter});
    type("1994").type("1").keys({key::Enter, key::Enter});
    keys({'D', 'Y', 'Y'});                                  // the screen, the one year, another
    EXPECT_FALSE(runItem(Menu::Loan, 12, kVariableTitle));  // waits at payments per year
    EXPECT_EQ(LoanTermsOf(ctx).variant, LoanVariant::Variable);
    EXPECT_EQ(LoanTermsOf(ctx).balance, 0);
    EXPECT_EQ(rowTrimmed(20), "");  // no remaining-principal line
    EXPECT_EQ(rowFrom(5, 1, "Enter number of payments per year:"),
              "Enter number of payments per year:");
}

TEST_F(ReportTest, ReportThatCannotBeWrittenFallsBackToTheScreen) {
    loan("10000", "10", "1", "1994", "1").plain();
    keys({'A'}).type(typed("nodir/loan")).keys({key::Enter, key::Enter});
    keys({key::Enter});                            // the error message
    EXPECT_FALSE(runItem(Menu::Loan, 5, kTitle));  // the schedule is on the screen
    EXPECT_EQ(ctx.output.target, "SCRN:");
    EXPECT_EQ(rowTrimmed(25), std::string(32, ' ') + "Continue (Y/N)?");
}

}  // namespace
}  // namespace kestro::amortize

namespace kestro::amortize {
namespace {

// The variable-period kind breaks pages only at its year ends, never
// between rows, and labels its rows by period and year.
TEST_F(ReportTest, VariableReportBreaksPagesOnlyAtYearEnds) {
    keys({key::AltC}).type("26").keys({key::Enter});
    type("10000").keys({key::Enter});
    type("10").keys({key::Enter});
    type("3").keys({key::Enter});
    type("1994").type("1").keys({key::Enter, key::Enter});
    toFile("pages", "20");
    keys({'N'});
    EXPECT_TRUE(runItem(Menu::Loan, 12, kVariableTitle));
    const std::string text = ReadRaw(hostFile("pages.kes"));
    const std::vector<std::string> lines = Lines(text);
    std::size_t breaks = 0;
    ASSERT_EQ(lines.back(), "\f");  // the report's closing form feed
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] != '\f') continue;
        ++breaks;
        // A break stands before the empty line of a year's totals.
        ASSERT_LT(i + 3, lines.size());
        EXPECT_EQ(lines[i], "\f");
        EXPECT_EQ(lines[i + 2], "");
        EXPECT_NE(lines[i + 3].find("YTD Totals"), std::string::npos) << i;
    }
    EXPECT_EQ(breaks, 3u);  // 26 rows a year fill more than a page by the year's end
    EXPECT_EQ(Count(text, "\f"), breaks + 1);
    EXPECT_NE(text.find("\r\n      Last       "), std::string::npos);
    EXPECT_NE(text.find("\r\n      26 - 1995 "), std::string::npos);
}

}  // namespace
}  // namespace kestro::amortize

namespace kestro::amortize {
namespace {

// The interest per day of a remaining principal is a day's interest: a
// month's over 30 days, a period's over the days of the period.
TEST_F(ReportTest, InterestPerDayOfTheRemainingPrincipal) {
    struct Case {
        const char* perYear;
        int days;
    };
    for (const Case& c : {Case{"52", 7}, Case{"26", 14}, Case{"12", 30}, Case{"4", 91}}) {
        testsupport::HeadlessAppOn<testsupport::SnapshotBackend> app;
        Register(app.ctx);
        app.keys({key::AltC}).type(c.perYear).keys({key::Enter});
        app.type("10000").keys({key::Enter}).type("10").keys({key::Enter});
        app.type("3").keys({key::Enter}).type("1994").type("1").keys({key::Enter, key::Enter});
        app.keys({'D', 'N'});  // the screen, stopped after the first year
        EXPECT_FALSE(app.runItem(Menu::Loan, 12, kVariableTitle)) << c.perYear;
        const LoanTerms& t = LoanTermsOf(app.ctx);
        ASSERT_EQ(t.daysPerPeriod, c.days);
        const double b = VariableSchedule(t).years[0].rows.back().balance;
        EXPECT_EQ(app.rowTrimmed(6),
                  "      Remaining principal  " + FormatUsing("##########,.##", b));
        // A day's interest at the daily rate R / 36500.
        EXPECT_EQ(app.rowTrimmed(7),
                  "      Interest per day     " + FormatUsing("##########,.##", b * 10 / 36500))
            << c.perYear;
    }
}

}  // namespace
}  // namespace kestro::amortize
