// The home owner's cost estimation (Miscellaneous row 9): the estimate's
// figures, its statement, the conversation on the screen and the statement
// on the screen, in a report file and on the printer.
#include "loan/home_cost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../framework/report_support.h"
#include "format/format.h"
#include "format/numbers.h"
#include "loan/register.h"

namespace kestro::loan {
namespace {

// The calculator's menu text. It is used to find its registered row and to start it, and it is
// expected as the heading on row 2 of the conversation.
constexpr const char* kTitle = "Home Owner's Cost Estimation";

// Unlike a trimmed formatter, this keeps the picture's leading blanks, so every expected figure
// below is twelve characters wide, e.g. "      880.52".
std::string Money(double v) { return FormatUsing("########,.##", v); }

// The example: a 150,000 home, 120,000 at 8 % over 30 years, the payment not
// raised, 2,400 property taxes, a 28 % bracket and a 3 % rise in value.
HomeCostAnswers Example() {
    // The desired payment is left unset, so the computed payment is used, as the example intends.
    HomeCostAnswers a;
    a.value = 150000;
    a.principal = 120000;
    a.rate = 8;
    a.years = 30;
    a.taxes = 2400;
    a.bracket = 28;
    a.rise = 3;
    return a;
}

// A statement line from its pieces, each at its column.
std::string Cols(std::initializer_list<std::pair<int, std::string>> pieces) {
    // The columns are 1-based. Pieces must come in increasing column order, because resize
    // shortens the line when it already reaches past the next column.
    std::string line;
    for (const auto& [col, text] : pieces) {
        // Pads with blanks up to column col - 1, so the piece starts exactly at col. For {6,
        // "Monthly payment"} then {58, "    880.52"}, five blanks come first, the label ends at
        // column 20, and blanks fill columns 21 to 57.
        line.resize(static_cast<std::size_t>(col - 1), ' ');
        line += text;
    }
    return line;
}

std::string Title() {
    const std::string title = std::string("Kestro Home Owner's Cost Calculation ") + KESTRO_VERSION;
    // Centres the title around column 39 of the 80-column page, using integer division of its
    // length. A 40-character title gets 19 leading blanks.
    return std::string(static_cast<std::size_t>(39 - title.size() / 2), ' ') + title;
}

// The example's statement as it goes to the printer or a file; the lines
// marked true are written there only.
std::vector<std::pair<std::string, bool>> ExampleStatement() {
    // Lines flagged true are skipped on the screen. The screen therefore shows the rest on
    // consecutive rows, starting at row 1.
    return {
        {Title(), false},
        {"", false},
        {"", true},
        {"     Property value is   150,000.00", false},
        {"     Interest rate is  8.000% for a loan of   120,000.00 for 30 years", false},
        {"", false},
        {"", true},
        {Cols({{6, "Monthly payment"}, {58, "    880.52"}}), false},
        {Cols({{6, "Monthly payment w/ property taxes"}, {58, "  1,080.52"}}), false},
        {"", false},
        {Cols({{6, "Annual property taxes are"}, {48, "  2,400.00"}}), false},
        {Cols({{6, "Income tax bracket is"}, {55, "28%"}}), false},
        {Cols({{6, "Monthly benefits:"}}), false},
        {Cols({{6, "Estimated increase in property value is"}, {48, "    375.00"}}), false},
        {Cols({{6, "Estimated benefit of tax deductions is"}, {48, "    279.15"}}), false},
        {Cols({{6, "Estimated equity of property is"}, {48, "     83.54"}}), false},
        {"", false},
        {Cols({{6, "Estimated average monthly benefit is"}, {58, "    737.69"}}), false},
        {Cols({{6, "Estimated average monthly cost is"}, {58, "    142.83"}}), false},
        {Cols({{6, "Estimated annual benefit is"}, {58, "  8,852.29"}}), false},
        {"", false},
        {Cols({{6, "The total mortgage is"}, {56, "  120,000.00"}}), false},
        {Cols({{6, "Mortgage principal reduction is approximately "}, {58, "  1,002.44"}}), false},
        {Cols({{6, "Remaining mortgage after one year is"}, {56, "  118,997.56"}}), false},
        {"", true},
        {Cols({{20, " Disclaimer:  This is only an estimate! "}}), false},
        {"", true},
        {Cols({{13, "NOTE:  The ESTIMATED MONTHLY BENEFIT is based on:"}}), true},
        {"", true},
        {Cols({{20, "1) Increase in property value,"}}), true},
        {Cols({{20, "2) Plus, total MORTGAGE REDUCTION,"}}), true},
        {Cols({{20, "3) Plus, a percentage of estimated tax savings"}}), true},
    };
}

// The bytes of the example's statement in a report: two empty lines, every
// line ended by CR LF, a form feed without a line end.
std::string ExampleReport() {
    // Every statement line goes into the report, including the report-only ones, each ending in CR
    // LF.
    std::string bytes = "\r\n\r\n";
    for (const auto& [text, reportOnly] : ExampleStatement()) bytes += text + "\r\n";
    return bytes + "\f";
}

// ---- the figures ------------------------------------------------------------------

TEST(HomeCost, TheFiguresOfTheExample) {
    // The displayed parts agree with one another. 375.00 + 279.15 + 83.54 = 737.69 is the average
    // monthly benefit, 880.52 − 737.69 = 142.83 is the cost, and 120,000 − 1,002.44 = 118,997.56
    // remains.
    const HomeCost c = EstimateHomeCost(Example());
    struct Case {
        const char* what;
        double value;
        const char* shown;
    } cases[] = {
        {"monthly payment", c.payment, "      880.52"},
        {"a year", 12.0 * c.payment, "   10,566.21"},
        {"year's interest", c.yearInterest, "    9,563.77"},
        {"mortgage reduction", c.reduction, "    1,002.44"},
        {"with taxes", c.withTaxes, "    1,080.52"},
        {"deductions", c.deductions, "   11,963.77"},
        {"increase in value a month", c.valueRise / 12, "      375.00"},
        {"tax benefit a month", c.taxSaving / 12, "      279.15"},
        {"equity a month", c.reduction / 12.0, "       83.54"},
        {"average monthly benefit", c.totalBenefit / 12, "      737.69"},
        {"average monthly cost", c.payment - c.totalBenefit / 12, "      142.83"},
        {"annual benefit", c.totalBenefit, "    8,852.29"},
        {"remaining mortgage", c.principal - c.reduction, "  118,997.56"},
    };
    // Each figure goes through the same twelve-wide picture, so a rounding difference anywhere
    // shows up as a string mismatch naming the figure.
    for (const Case& k : cases) EXPECT_EQ(Money(k.value), k.shown) << k.what;
}

TEST(HomeCost, TheSinglePrecisionValuesAreStoredSo) {
    const HomeCost c = EstimateHomeCost(Example());
    // The payment is kept in single precision. It equals the float rounding of the double result.
    EXPECT_EQ(c.payment, static_cast<float>(c.computedPayment));
    // This proves the rounding really happened for these terms, so the first check is not passing
    // trivially.
    EXPECT_NE(static_cast<double>(c.payment), c.computedPayment);
}

TEST(HomeCost, ADesiredPaymentIsUsedOnlyWhenItIsGreater) {
    const double computed = MonthlyPayment(120000, 8, 30);
    struct Case {
        double desired;
        float used;
    } cases[] = {
        {0, static_cast<float>(computed)},
        {500, static_cast<float>(computed)},
        {-5, static_cast<float>(computed)},
        {computed, static_cast<float>(computed)},
        {1000, 1000.0f},
    };
    // Zero, negative, lower and equal desired payments all give the computed one. Only 1,000,
    // which is above 880.52, replaces it.
    for (const Case& c : cases) EXPECT_EQ(PaymentUsed(computed, c.desired), c.used) << c.desired;
}

TEST(HomeCost, NoPropertyValueMeansThePrincipal) {
    HomeCostAnswers a = Example();
    // A zero value makes the estimate use the principal as the property value. The rise of 3 %
    // then applies to 120,000, giving 3,600 a year or 300 a month.
    a.value = 0;
    const HomeCost c = EstimateHomeCost(a);
    EXPECT_EQ(c.value, 120000.0f);
    // Entry 3 is the value line: it comes after the title and the two empty lines.
    EXPECT_EQ(HomeCostStatement(c)[3].text, "     Property value is   120,000.00");
    EXPECT_EQ(Money(c.valueRise / 12), "      300.00");  // 3 % of 120,000 a year
}

// The monthly equity is a twelfth of the single-precision reduction, a
// 64-bit quotient not kept: shown as such, not rounded through single
// precision (110.77 for these terms).
TEST(HomeCost, TheMonthlyEquityIsA64BitQuotient) {
    // Only these three answers are set. The rest keep the defaults of HomeCostAnswers.
    HomeCostAnswers a;
    a.principal = 113431;
    a.rate = 6.25;
    a.years = 30;
    const HomeCost c = EstimateHomeCost(a);
    // This makes sure the check runs at all: without it, a statement missing the equity line would
    // pass silently.
    bool found = false;
    for (const StatementLine& line : HomeCostStatement(c)) {
        if (line.text.find("Estimated equity of property is") == std::string::npos) continue;
        found = true;
        EXPECT_NE(line.text.find("    110.76"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(found);
}

TEST(HomeCost, TheStatementOfTheExample) {
    // The sizes are asserted first, so the indexed loop never reads past either vector.
    const auto want = ExampleStatement();
    const auto lines = HomeCostStatement(EstimateHomeCost(Example()));
    ASSERT_EQ(lines.size(), want.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, want[i].first) << i;
        EXPECT_EQ(lines[i].reportOnly, want[i].second) << i;
    }
}

TEST(HomeCost, ZeroAnswersRemoveTheirLines) {
    struct Case {
        const char* what;
        float taxes;
        int bracket;
        int rise;
        std::vector<std::string> gone;
    } cases[] = {
        {"no taxes", 0, 28, 3, {"Monthly payment w/ property taxes", "Annual property taxes are"}},
        {"no bracket",
         2400,
         0,
         3,
         {"Income tax bracket is", "Estimated benefit of tax deductions is"}},
        {"no rise", 2400, 28, 0, {"Estimated increase in property value is"}},
    };
    // The full statement is the reference. Each case must lose exactly as many lines as it names.
    const auto full = HomeCostStatement(EstimateHomeCost(Example()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeCostAnswers a = Example();
        a.taxes = c.taxes;
        // The answers keep these fields as 16-bit integers, so the table's ints are narrowed
        // explicitly.
        a.bracket = static_cast<std::int16_t>(c.bracket);
        a.rise = static_cast<std::int16_t>(c.rise);
        const auto lines = HomeCostStatement(EstimateHomeCost(a));
        EXPECT_EQ(lines.size(), full.size() - c.gone.size());
        for (const StatementLine& line : lines)
            for (const std::string& label : c.gone)
                EXPECT_EQ(line.text.find(label), std::string::npos) << line.text;
    }
}

// ---- the screen ----------------------------------------------------------------

// The calculator's row among the Miscellaneous items registered here (on
// the full menu the other folders' items come before it as well).
int HomeCostRow(const AppContext& ctx) {
    // The search goes by menu and text rather than a fixed row, because the row depends on what
    // else is registered. It returns 0 after recording a failure when nothing matches.
    for (const MenuItem& item : ctx.operations.rows()) {
        const Registration* r = ctx.operations.at(item.menu, item.row);
        if (item.menu == Menu::Miscellaneous && r != nullptr && r->text == kTitle) return item.row;
    }
    ADD_FAILURE() << kTitle << " is not registered";
    return 0;
}

struct HomeCostScreen : testsupport::ReportFixture {
    HomeCostScreen() {
        // The calculators are registered into this fixture's own context before any keystrokes are
        // typed.
        Register(ctx);
        ctx.output.reportMode =
            ReportMode::ShortQuestion;  // as the dispatcher prepares Miscellaneous items
    }
    // The example's answers up to the last question (the bracket field of two
    // digits finishes by itself).
    HomeCostScreen& answers(const std::string& value = "150000\r", const std::string& more = "N") {
        // The keystrokes are, in order: value, principal, rate and years, each ended by Enter. The
        // single key in more then answers the desired-payment question without Enter, followed by
        // the taxes with Enter and a bracket of 28.
        type(value + "120000\r8\r30\r" + more + "2400\r28");
        return *this;
    }
    // This returns false while the item still waits for input, and true once it has finished.
    bool run() { return runItem(Menu::Miscellaneous, HomeCostRow(ctx), kTitle); }
    bool runExample(const std::string& output) {
        // "3\r" answers the rise question. What follows answers the output question and anything
        // after it.
        answers().type("3\r").type(output);
        return run();
    }
};

TEST_F(HomeCostScreen, TheConversation) {
    answers();
    // A false result here means the typed keys ran out before the item ended.
    ASSERT_FALSE(run());  // waits at the last question
    EXPECT_EQ(rowFrom(2, 26, kTitle), kTitle);
    EXPECT_EQ(rowTrimmed(4), "Enter the value of the home you are buying/building:   150000");
    EXPECT_EQ(rowTrimmed(6), "Enter total loan principal:   120000");
    EXPECT_EQ(rowTrimmed(8), "Enter annual interest rate (e.g. 9.5% = 9.5):   8");
    EXPECT_EQ(rowTrimmed(10), "Enter length of loan in years:   30");
    EXPECT_EQ(rowTrimmed(11),
              "Monthly payment is approximately     880.52,     10,566.21 annually.");
    // The payment line keeps colour 7 across all 68 columns, figures included.
    EXPECT_TRUE(attrsAre(11, 1, 68, 7));
    EXPECT_EQ(rowTrimmed(12), "");
    // The payment question's row was cleared and takes the year's figures.
    EXPECT_EQ(rowTrimmed(13), "Annual interest is    9,563.77.  Mortgage reduction is    1,002.44");
    EXPECT_TRUE(attrsAre(13, 1, 65, 7));
    EXPECT_EQ(rowTrimmed(14), "");
    EXPECT_EQ(rowTrimmed(15), "Enter estimated annual property taxes:   2400");
    EXPECT_EQ(attr(15, 1), 14);
    EXPECT_EQ(rowTrimmed(16), "Monthly payment w/taxes is approximately     1,080.52");
    EXPECT_TRUE(attrsAre(16, 1, 41, 7));
    // The payment with taxes, columns 42 to 53, is shown in colour 112, unlike the grey label
    // before it.
    EXPECT_TRUE(attrsAre(16, 42, 53, 112));
    EXPECT_EQ(rowTrimmed(17), "");
    EXPECT_EQ(rowTrimmed(18), "Enter estimated income tax bracket:   28");
    EXPECT_EQ(rowTrimmed(19), "Total (possible) tax deductions are approximately  11,963.77.");
    EXPECT_EQ(rowTrimmed(20), "");
    EXPECT_EQ(rowFrom(21, 1, "Enter the percent this property value will increase next year:"),
              "Enter the percent this property value will increase next year:");
    EXPECT_EQ(attr(21, 1), 14);
}

TEST_F(HomeCostScreen, WithoutAPropertyValueThePromptsMoveUp) {
    // An empty value (Enter alone) puts every later prompt and result one row higher than in the
    // full conversation.
    answers("\r");
    ASSERT_FALSE(run());
    EXPECT_EQ(rowTrimmed(4), "");
    EXPECT_EQ(rowTrimmed(5), "Enter total loan principal:   120000");
    EXPECT_EQ(rowTrimmed(7), "Enter annual interest rate (e.g. 9.5% = 9.5):   8");
    EXPECT_EQ(rowTrimmed(9), "Enter length of loan in years:   30");
    EXPECT_EQ(rowTrimmed(10).substr(0, 32), "Monthly payment is approximately");
}

TEST_F(HomeCostScreen, ARaisedPayment) {
    struct Case {
        const char* desired;
        const char* line;
    } cases[] = {
        {"1000\r", "New monthly payment is   1,000.00, or     12,000.00 annually."},
        // Below the computed payment: the computed one stays.
        {"500\r", "New monthly payment is     880.52, or     10,566.21 annually."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desired);
        // Each case gets a fresh application, so one case's screen and keystrokes cannot leak into
        // the next.
        testsupport::HeadlessApp app;
        Register(app.ctx);
        app.type(std::string("150000\r120000\r8\r30\rY") + c.desired + "2400\r28");
        ASSERT_FALSE(app.runItem(Menu::Miscellaneous, HomeCostRow(app.ctx), kTitle));
        // With Y, the desired-payment answer takes row 13. The year's figures move to row 14 and
        // the taxes question to row 16, one row lower than after N.
        EXPECT_EQ(app.rowTrimmed(13), c.line) << app.dump();
        EXPECT_EQ(app.rowTrimmed(14).substr(0, 18), "Annual interest is");
        EXPECT_EQ(app.rowTrimmed(16).substr(0, 38), "Enter estimated annual property taxes:");
    }
}

TEST_F(HomeCostScreen, TheDesiredPaymentQuestion) {
    type("150000\r120000\r8\r30\rY");
    ASSERT_FALSE(run());
    EXPECT_EQ(rowFrom(13, 1, "Enter the desired monthly payment:"),
              "Enter the desired monthly payment:");
    // The empty input field shows its mask: blanks for the integer positions and the fixed ".00".
    EXPECT_EQ(row(13, 37, 45), "      .00");  // six integer positions, two decimals
    EXPECT_EQ(row(13, 48, 55), "Optional");
}

TEST_F(HomeCostScreen, TheOutputQuestion) {
    answers().type("3\r");
    ASSERT_FALSE(run());
    const std::string question = "Do you want a P)rint-Out \xE2\x96\xA0 A)SCII File (P/A)?";
    EXPECT_EQ(rowFrom(4, 18, question), question) << dump();  // 40 - 45 \ 2
    EXPECT_EQ(attr(4, 18), 15);
    // Every row except the question's is blank, so the screen is cleared before asking.
    for (int r = 1; r <= 25; ++r) {
        if (r != 4) {
            EXPECT_EQ(rowTrimmed(r), "") << r;
        }
    }
}

TEST_F(HomeCostScreen, TheStatementOnTheScreen) {
    // N at the output question selects the screen.
    ASSERT_FALSE(runExample("N"));  // waits at the closing question
    int r = 1;
    for (const auto& [text, reportOnly] : ExampleStatement()) {
        if (reportOnly) continue;
        std::string shown = text;
        // Trailing blanks are dropped, because rowTrimmed compares without them.
        shown.erase(shown.find_last_not_of(' ') + 1);
        EXPECT_EQ(rowTrimmed(r), shown) << r << "\n" << dump();
        ++r;
    }
    // The screen shows twenty-three lines on rows 1 to 23. Row 24 stays empty, and row 25 holds
    // the closing question.
    EXPECT_EQ(r, 24);
    EXPECT_EQ(rowTrimmed(24), "");
    // Colours: the title grey, the value and rate lines bright white, the
    // payments yellow, the taxes grey, the heading of the benefits bright
    // white, the totals yellow.
    EXPECT_EQ(attr(1, 19), 7);
    EXPECT_EQ(attr(3, 6), 15);
    EXPECT_EQ(attr(4, 6), 15);
    EXPECT_EQ(attr(6, 6), 14);
    EXPECT_EQ(attr(9, 6), 7);
    EXPECT_EQ(attr(11, 6), 15);
    EXPECT_EQ(attr(12, 6), 7);
    EXPECT_EQ(attr(16, 6), 14);
    EXPECT_EQ(attr(23, 21), 14);
    // On the screen the closing question offers the screen copy.
    EXPECT_NE(
        row(25).find("Print screen (P) \xE2\x96\xA0 ASCII File (A) \xE2\x96\xA0 Another (Y/N)?"),
        std::string::npos)
        << dump();
    // Showing the statement on the screen must not produce a printer job.
    EXPECT_TRUE(hb.printerJobs.empty());
}

TEST_F(HomeCostScreen, TheStatementInAReportFile) {
    // A, the name and Enter write the report, then N declines another run, so the item ends and
    // run returns true. The file name gets the .kes extension.
    ASSERT_TRUE(runExample("A" + typed("home") + "\rN"));
    EXPECT_EQ(testsupport::ReadRaw(hostFile("home.kes")), ExampleReport());
    EXPECT_TRUE(hb.printerJobs.empty());
}

TEST_F(HomeCostScreen, AfterTheReportOnlyAnotherIsAsked) {
    // Without the final N, the item waits on row 25. Only the Another question is left there,
    // because the report has already been written.
    ASSERT_FALSE(runExample("A" + typed("home") + "\r"));
    EXPECT_EQ(TrimBlanks(row(25)), "Another (Y/N)?") << dump();
    EXPECT_EQ(attr(25, 32), 112);
}

TEST_F(HomeCostScreen, TheStatementOnThePrinter) {
    // Printing sends the same bytes as the report file as one job, with a " Printing... " banner
    // in colour 112 on row 10.
    ASSERT_FALSE(runExample("P"));
    ASSERT_EQ(hb.printerJobs.size(), 1u);
    EXPECT_EQ(hb.printerJobs[0], ExampleReport());
    EXPECT_EQ(row(10, 32, 44), " Printing... ");
    EXPECT_TRUE(attrsAre(10, 32, 44, 112));
}

TEST_F(HomeCostScreen, AReportThatFailsLeavesTheStatementOnTheScreen) {
    // A file in a directory no machine has; Enter after the message.
    ASSERT_FALSE(runExample("A/NO-SUCH-DIR-KS/HOME\r\r"));
    EXPECT_EQ(rowTrimmed(1), Title()) << dump();
    EXPECT_EQ(rowTrimmed(22),
              Cols({{6, "Remaining mortgage after one year is"}, {56, "  118,997.56"}}));
}

TEST_F(HomeCostScreen, APrinterThatStaysOffGivesTheScreen) {
    // With the printer off, each of the three messages needs its own Enter. Then the statement
    // comes back, with the banner area blank and no job sent.
    hb.printerOn = false;
    ASSERT_FALSE(runExample("P\r\r\r"));  // Enter after each of the three messages
    EXPECT_TRUE(hb.printerJobs.empty());
    EXPECT_EQ(rowTrimmed(1), Title()) << dump();
    EXPECT_EQ(row(10, 32, 44), "             ");
}

TEST_F(HomeCostScreen, AnotherRunStartsAgain) {
    // The first N shows the statement on the screen, and the second declines another run, so the
    // item ends with row 25 cleared.
    ASSERT_TRUE(runExample("NN"));
    EXPECT_EQ(TrimBlanks(row(25)), "");
}

}  // namespace
}  // namespace kestro::loan
