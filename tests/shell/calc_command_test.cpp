// "kestro calc": the calculators answered from a command line give what the
// screen gives for the same answers typed, refuse what the fields refuse,
// and write nothing when they do.
#include "shell/calc_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "console/keys.h"
#include "format/numbers.h"
#include "framework/end_of_calculation.h"
#include "framework/screen.h"
#include "shell/app_internal.h"
#include "support/app.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"
#include "wiring/wiring.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

calc::Calculator Named(const std::string& name) {
    for (const calc::Calculator& c : calc::Calculators(WireOperations))
        if (c.name == name) return c;
    ADD_FAILURE() << "no calculator " << name;
    return {};
}

std::string RightTrimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The characters of a UTF-8 text, each as its own bytes.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// True when line is the screen row with some of its cells (a question's
// prompt and field) blanked.
bool IsRowWithCellsBlanked(const std::string& line, const std::string& row) {
    const std::vector<std::string> l = Characters(line);
    const std::vector<std::string> r = Characters(row);
    if (l.size() > r.size()) return false;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] != " " && l[i] != r[i]) return false;
    return true;
}

// Types the answers as a user would: a pre-filled field cleared with
// Alt+C, the answer and Enter unless the answer filled the field; a
// question of keys its key alone.
void TypeAnswers(testsupport::HeadlessApp& app, const std::vector<calc::Question>& questions) {
    for (const calc::Question& q : questions) {
        const bool field = q.kind != PromptKind::Key;
        if (field && !q.typed.empty()) app.keys({key::AltC});
        app.type(q.typed);
        const bool filled = q.kind == PromptKind::Number && q.decimals == 0 &&
                            static_cast<int>(q.typed.size()) == q.width;
        if ((field && !filled) || q.typed.empty()) app.keys({key::Enter});
    }
}

struct FamilyCase {
    const char* name;
    std::vector<std::string> answers;
};

// One calculator of each family: the command's result lines are the rows
// the screen shows when the same answers are typed, key by key.
TEST(CalcCommand, ResultLinesAreTheScreenOfTheSameAnswersTyped) {
    const std::vector<FamilyCase> cases = {
        {"future-value-of-a-single-deposit", {"1000", "5", "10", "12"}},
        {"loan-payment", {"12", "30", "7.5", "200000"}},
        {"break-even-point", {"10000", "25", "10", "5000"}},
        {"australian-dollar-to-u-s-dollar", {"N", "1", "250"}},
        {"circle-area-circumference", {"2.5"}},
        {"mean-average-standard-deviation", {"1", "2", "3", "4", ""}},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const calc::Calculator calculator = Named(c.name);
        const calc::Outcome outcome = calc::Run(calculator, c.answers, WireOperations);
        ASSERT_EQ(outcome.status, 0) << outcome.error;
        ASSERT_EQ(outcome.questions.size(), c.answers.size());
        ASSERT_FALSE(outcome.lines.empty());

        testsupport::HeadlessApp app;
        WireOperations(app.ctx);
        TypeAnswers(app, outcome.questions);
        PreparePass(app.ctx);
        testsupport::SetMainLoopDefaults(app.ctx);
        EXPECT_FALSE(app.run([&](AppContext& ctx) {
            RunItem(ctx, calculator.item, static_cast<int>(calculator.menu), calculator.row);
        })) << "the screen run should stop at the end question";
        // The same screen, the title frame and the end question included.
        ASSERT_EQ(outcome.screen.size(), 25u);
        for (int r = 1; r <= 25; ++r)
            EXPECT_EQ(outcome.screen[static_cast<std::size_t>(r - 1)], RightTrimmed(app.row(r)))
                << "row " << r;
        // Its result lines in order, each a row of it with at most the
        // questions blanked out.
        std::size_t r = 3;
        for (const std::string& line : outcome.lines) {
            while (r < 24 && !IsRowWithCellsBlanked(line, outcome.screen[r])) ++r;
            ASSERT_LT(r, 24u) << "not on the screen in order: " << line;
            ++r;
        }
    }
}

// A 30-year schedule prints every payment, each year's totals and the
// summary, page after page as the screen shows them.
TEST(CalcCommand, ASchedulePrintsItsWholeTable) {
    const std::vector<std::string> answers = {"200000", "7.5", "30", "2026", "1",
                                              "",       "N",   "N",  "N",    "D"};
    const calc::Outcome outcome =
        calc::Run(Named("loan-amortization-w-balloon-option"), answers, WireOperations);
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    const auto count = [&](const std::string& text) {
        return std::count_if(outcome.lines.begin(), outcome.lines.end(),
                             [&](const auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("YTD Totals"), 30);
    EXPECT_EQ(count(" Jan 20"), 30);
    EXPECT_EQ(count("Month/Yr"), 1) << "the headings of every page are printed once";
    ASSERT_GE(outcome.lines.size(), 5u);
    EXPECT_NE(
        std::find_if(outcome.lines.begin(), outcome.lines.end(),
                     [](const auto& l) { return l.rfind(" 360      Last      1391.63", 0) == 0; }),
        outcome.lines.end());
    EXPECT_NE(std::find(outcome.lines.begin(), outcome.lines.end(),
                        "      Total interest paid      303,427.65"),
              outcome.lines.end());

    // The first page is the screen's first page for the same answers.
    testsupport::HeadlessApp app;
    WireOperations(app.ctx);
    TypeAnswers(app, outcome.questions);
    PreparePass(app.ctx);
    testsupport::SetMainLoopDefaults(app.ctx);
    const calc::Calculator calculator = Named("loan-amortization-w-balloon-option");
    app.run([&](AppContext& ctx) {
        RunItem(ctx, calculator.item, static_cast<int>(calculator.menu), calculator.row);
    });
    int headings = 1;
    while (headings < 25 && app.row(headings).find("Month/Yr") == std::string::npos) ++headings;
    ASSERT_LT(headings, 25) << app.dump();
    const auto first = std::find_if(outcome.lines.begin(), outcome.lines.end(), [](const auto& l) {
        return l.find("Month/Yr") != std::string::npos;
    });
    auto line = first;
    for (int r = headings; r <= 24; ++r) {
        const std::string row = RightTrimmed(app.row(r));
        if (TrimBlanks(row).empty()) continue;
        ASSERT_NE(line, outcome.lines.end());
        EXPECT_EQ(*line++, row) << "row " << r;
    }
}

// Figures so large that their overflow form reaches the last column of a
// result line: the calculator still finishes and shows them in full.
TEST(CalcCommand, FiguresReachingTheLastColumnAreShown) {
    const std::vector<FamilyCase> cases = {
        {"lump-sum-loan-payment", {"10000000", "1", "1", "1"}},
        {"daily-interest-on-loan-principal", {"99999999.99", "99.999", "342", "46.65"}},
        {"fuel-consumption-cost-estimation", {"1", ".001", "45.5", "9999"}},
        {"total-depletion-of-an-investment", {"99999999", "99.999", "99", "999", "9999.99", "52"}},
        {"interest-paid-interest-earned", {"99", "99999999.99", "99.999", "99", "99.99"}},
    };
    for (const FamilyCase& c : cases) {
        const calc::Outcome outcome = calc::Run(Named(c.name), c.answers, WireOperations);
        EXPECT_EQ(outcome.status, 0) << c.name << ": " << outcome.error;
        EXPECT_FALSE(outcome.lines.empty()) << c.name;
    }
    const calc::Outcome lump =
        calc::Run(Named("lump-sum-loan-payment"), cases[0].answers, WireOperations);
    ASSERT_GE(lump.screen.size(), 16u);
    EXPECT_NE(lump.screen[15].find("unpaid balance of  %10,000,000.00"), std::string::npos)
        << lump.screen[15];
}

// Result lines whose figures grow past their places: the line after such a
// figure follows it after one blank, so every figure is shown whole.
TEST(CalcCommand, AFigureInItsOverflowFormIsNotCovered) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        std::vector<std::string> shown;  // each on one line of the result
    };
    const std::vector<Case> cases = {
        {"cubic-foot-yard-estimation",
         {"N", "999999.99", "999999.99", "9.999", "0"},
         {"% 9998999.40D+06 or % 3703333.11D+05 cubic yards"}},
        {"daily-interest-on-loan-principal",
         {"99999999.99", "99.999", "342", "46.65"},
         {"%93,697,693.14 on a loan of %99,999,999.99",
          "Interest paid %93,697,693.14  Principal paid %-93,697,646.49 Balance"}},
    };
    for (const Case& c : cases) {
        const calc::Outcome outcome = calc::Run(Named(c.name), c.answers, WireOperations);
        ASSERT_EQ(outcome.status, 0) << c.name << ": " << outcome.error;
        for (const std::string& text : c.shown)
            EXPECT_NE(std::find_if(
                          outcome.lines.begin(), outcome.lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }),
                      outcome.lines.end())
                << c.name << ": " << text;
    }
}

// A payment far below the interest: the balance runs away until its
// figures can no longer be shown; every year's totals keep the sign of its
// rows, nothing reads as infinity or NaN, and a message ends the schedule.
TEST(CalcCommand, ARunawayBalanceEndsTheScheduleWithAMessage) {
    const std::vector<std::string> answers = {"10000", "99.999", "99.99", "2025", "1",
                                              "1",     "N",      "N",     "N",    "D"};
    const calc::Outcome outcome =
        calc::Run(Named("loan-amortization-w-balloon-option"), answers, WireOperations);
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    int totals = 0;
    bool message = false;
    for (const std::string& l : outcome.lines) {
        for (const char* bad : {"INF", "NAN", "NaN", "Inf", "%inf", "%nan", "-inf"})
            EXPECT_EQ(l.find(bad), std::string::npos) << l;
        if (l.find("The figures have grown too large to show: the schedule ends here.") !=
            std::string::npos)
            message = true;
        const auto at = l.find("YTD Totals ");
        if (at == std::string::npos) continue;
        ++totals;
        const std::string figures = l.substr(at + 11);
        // The principal (negative) and the interest (positive) of the year.
        ASSERT_GE(figures.size(), 24u) << l;
        EXPECT_NE(figures.substr(0, 12).find('-'), std::string::npos) << l;
        EXPECT_EQ(figures.find("0.00 "), std::string::npos) << l;
        EXPECT_EQ(figures.substr(12).find('-'), std::string::npos) << l;
    }
    EXPECT_GT(totals, 20);
    EXPECT_TRUE(message);
}

// The annualized table of a long term replaces its pages on the screen
// without a pause; every year is printed, the headings once.
TEST(CalcCommand, AnAnnualizedTableOfFortyYearsIsPrintedWhole) {
    const calc::Outcome outcome = calc::Run(Named("future-value-of-a-single-deposit-annualized"),
                                            {"1000", "5", "40", "12", ""}, WireOperations);
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    std::vector<int> years;
    for (const std::string& line : outcome.lines) {
        int year = 0;
        char dash = 0;
        if (std::sscanf(line.c_str(), "%d  %c", &year, &dash) == 2 && dash == '-')
            years.push_back(year);
    }
    std::vector<int> expected(40);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(years, expected);
    EXPECT_EQ(
        std::count_if(outcome.lines.begin(), outcome.lines.end(),
                      [](const auto& l) { return l.find("Annual Int") != std::string::npos; }),
        1);
}

struct ErrorCase {
    std::vector<std::string> args;
    int status;
    std::string message;  // part of what is said on the error stream
};

TEST(CalcCommand, BadInputIsAnErrorNamingTheQuestion) {
    const std::vector<ErrorCase> cases = {
        {{"loan-payment", "12", "30", "0", "200000"},
         2,
         "answer 3 (\"0\") to \"Enter annual interest rate (e.g. 9.5% = 9.5):\" was refused: the "
         "answer must be greater than 0"},
        {{"loan-payment", "12", "30123", "7.5", "1"}, 2, "too many digits"},
        {{"loan-payment", "12", "30", "7.5555", "1"}, 2, "too many decimals: the field takes 3"},
        {{"loan-payment", "12.5"}, 2, "the field takes whole numbers only"},
        {{"loan-payment", "12x"}, 2, "\"12x\" is not a number"},
        {{"age-calculation", "13/45/90"}, 2, "refused: not a valid date"},
        {{"age-calculation", "0101"}, 2, "a date is typed as MM/DD/YY"},
        {{"australian-dollar-to-u-s-dollar", "X"}, 2, "not one of the keys"},
        {{"loan-payment", "12", "30", "7.5"},
         2,
         "missing answer 4: \"Enter total loan principal:\""},
        {{"loan-payment", "12", "30", "7.5", "200000", "100"},
         2,
         "1 answer left over after the last question, from \"100\" on"},
        {{"loan-paymnt"}, 2, "no calculator named \"loan-paymnt\"; did you mean:\n  loan-payment"},
        {{"loan-payment", "--bogus"}, 2, "unknown option --bogus"},
        {{"loan-payment", "--report"}, 2, "--report needs a file name"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        std::string out, err;
        EXPECT_EQ(calc::Command(c.args, out, err, WireOperations), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

TEST(CalcCommand, NothingIsWrittenOnAnError) {
    testsupport::TempDir dir;
    const std::string report = dir.file("r.kes");
    std::string out, err;
    EXPECT_EQ(calc::Command({"loan-payment", "--report", report, "12", "30", "0", "1"}, out, err,
                            WireOperations),
              2);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(CalcCommand, ATextAnswerCodePage437CannotHoldIsRefused) {
    // The schedule's file name "日本" would be "??" on the screen, and a file
    // "??.KES" on the disk.
    testsupport::TempDir dir;
    const fs::path saved = fs::current_path();
    fs::current_path(dir.path());
    std::string out, err;
    const int status =
        calc::Command({"loan-amortization-w-balloon-option", "100000", "8", "30", "2026", "1",
                       "733.76", "N", "N", "N", "A", "\xE6\x97\xA5\xE6\x9C\xAC", "62", "N"},
                      out, err, WireOperations);
    fs::current_path(saved);
    EXPECT_EQ(status, 2) << out;
    EXPECT_NE(err.find("refused"), std::string::npos) << err;
    EXPECT_NE(err.find("code page 437"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(CalcCommand, TheReportFileIsTheHostNameGiven) {
    // A name from the command line is a host name: written as it is, not
    // read as code page 437 (nor case-matched against other files).
    testsupport::TempDir dir;
    for (const std::string name : {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "a\\b.txt", "r?.txt"}) {
        SCOPED_TRACE(name);
        std::string out, err;
        ASSERT_EQ(
            calc::Command({"loan-payment", "--report", dir.file(name), "12", "30", "7.5", "200000"},
                          out, err, WireOperations),
            0)
            << err;
        EXPECT_TRUE(fs::exists(dir.file(name)));
        fs::remove(dir.file(name));
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
}

TEST(CalcCommand, JsonHoldsEachQuestionWithItsAnswerAndTheLines) {
    std::string out, err;
    ASSERT_EQ(calc::Command({"--json", "loan-payment", "", "30", "7.5", "200000"}, out, err,
                            WireOperations),
              0)
        << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    EXPECT_EQ(j["calculator"], "loan-payment");
    EXPECT_EQ(j["menu"], "Loan");
    EXPECT_EQ(j["item"], "Loan Payment");
    ASSERT_EQ(j["questions"].size(), 4u);
    EXPECT_EQ(j["questions"][0]["question"], "Enter number of payments per year:");
    EXPECT_EQ(j["questions"][0]["given"], "");
    EXPECT_EQ(j["questions"][0]["answer"], "12") << "Enter keeps the field's own 12";
    EXPECT_EQ(j["questions"][2]["answer"], "7.500");
    // The daily rate shown beside the rate's answer is a result too.
    ASSERT_EQ(j["lines"].size(), 3u);
    EXPECT_EQ(j["lines"][0], std::string(62, ' ') + "0.0205% daily");
    EXPECT_EQ(j["lines"][1], "Payments of     1,398.43 are required to repay this loan");
}

TEST(CalcCommand, ReportIsTheEndQuestionsAsciiFile) {
    testsupport::TempDir dir;
    const std::string report = dir.file("LOAN.KES");
    std::string out, err;
    ASSERT_EQ(calc::Command({"loan-payment", "--report", report, "12", "30", "7.5", "200000"}, out,
                            err, WireOperations),
              0)
        << err;
    const std::string bytes = testsupport::ReadRaw(report);
    // The screen copy, its footer and the disclaimer, in CR LF lines.
    EXPECT_NE(bytes.find("|                          Loan Payment Calculation"), std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("Payments of     1,398.43 are required to repay this loan\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("Disclaimer:"), std::string::npos);
    // Standard output gets the result lines; with "-" the report follows them.
    EXPECT_EQ(out, std::string(62, ' ') +
                       "0.0205% daily\n"
                       "Payments of     1,398.43 are required to repay this loan\n"
                       "Total interest is   303,434.45   Total repaid is   503,434.45\n");
    std::string out2, err2;
    ASSERT_EQ(calc::Command({"loan-payment", "--report", "-", "12", "30", "7.5", "200000"}, out2,
                            err2, WireOperations),
              0);
    EXPECT_EQ(out2, out + bytes);
}

TEST(CalcCommand, ListingNamesEveryCalculatorOnceWithItsQuestions) {
    const std::vector<calc::Calculator> all = calc::Calculators(WireOperations);
    std::vector<std::string> names;
    for (const auto& c : all) names.push_back(c.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* n : {"loan-payment", "future-value-of-a-single-deposit",
                          "home-owners-cost-estimation", "interest-paid-interest-earned"})
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), n)) << n;

    std::string out, err;
    ASSERT_EQ(calc::Command({}, out, err, WireOperations), 0);
    EXPECT_NE(out.find("loan-payment  (Loan: Loan Payment)\n"
                       "    1. Enter number of payments per year:\n"
                       "    2. Enter length of loan in years:\n"
                       "    3. Enter annual interest rate (e.g. 9.5% = 9.5):\n"
                       "    4. Enter total loan principal:\n"),
              std::string::npos)
        << out;
    // Tools that ask nothing are not listed.
    EXPECT_EQ(out.find("system-information-summary"), std::string::npos);
}

TEST(CalcCommand, NamesComeFromTheMenuTexts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Loan Payment", "loan-payment"},
        {"Future Value of a Single Deposit", "future-value-of-a-single-deposit"},
        {"Home Owner's Cost Estimation", "home-owners-cost-estimation"},
        {"Mean (Average) & Standard Deviation", "mean-average-standard-deviation"},
        {"Transfer Time, File (at Baud Rate)", "transfer-time-file-at-baud-rate"},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(calc::CommandName(text), name);
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// A tool that only waits for keys: Esc would end it on the screen.
void KeyLoop(AppContext& ctx) {
    for (;;)
        if (ctx.console.waitKey() == std::string(1, static_cast<char>(key::Esc))) return;
}

TEST(CalcCommand, InteractiveToolsAreNotRunAndAKeyLoopEnds) {
    const Wiring wire = [](AppContext& ctx) {
        ctx.operations.add(Menu::Miscellaneous, 4, KeyLoop, Use::Interactive);
        ctx.operations.add(Menu::Miscellaneous, 7, KeyLoop);  // not marked
    };
    const std::vector<calc::Calculator> all = calc::Calculators(wire);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].interactive);
    EXPECT_FALSE(all[1].interactive);

    std::string out, err;
    EXPECT_EQ(calc::Command({"ascii-chart"}, out, err, wire), 2);
    EXPECT_NE(err.find("ascii-chart (Miscellaneous: ASCII Chart) is worked key by key"),
              std::string::npos)
        << err;
    // A tool that was not marked still ends, with an error.
    err.clear();
    EXPECT_EQ(calc::Command({"file-viewing-utility"}, out, err, wire), 1);
    EXPECT_NE(err.find("waits for keys without asking a question"), std::string::npos) << err;
    // Neither is listed.
    out.clear();
    EXPECT_EQ(calc::Command({}, out, err, wire), 0);
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// Thirty lines printed one after the other scroll the first ones off the
// screen; each is a result line once.
TEST(CalcCommand, LinesScrolledOffTheScreenAreKept) {
    const Wiring wire = [](AppContext& ctx) {
        ctx.operations.add(Menu::Loan, 6, [](AppContext& c) {
            CalculatorScreen(c, c.itemTitle);
            c.console.locate(5, 1);
            for (int i = 1; i <= 30; ++i) c.console.print("line " + std::to_string(i));
            EndOfCalculation(c);
        });
    };
    const calc::Outcome outcome = calc::Run(calc::Calculators(wire).at(0), {}, wire);
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    std::vector<std::string> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back("line " + std::to_string(i));
    EXPECT_EQ(outcome.lines, expected);
}

}  // namespace
}  // namespace kestro
