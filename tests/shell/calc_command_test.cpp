// "kestro calc": the calculators answered from a command line give what the
// screen gives for the same answers typed, refuse what the fields refuse,
// and write nothing when they do.
#include "shell/calc_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "console/keys.h"
#include "format/numbers.h"
#include "framework/end_of_calculation.h"
#include "framework/key_source.h"
#include "framework/screen.h"
#include "shell/app_internal.h"
#include "support/app.h"
#include "support/raw_files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/typed_on_screen.h"
#include "support/write_rules.h"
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

struct StatusCase {
    std::vector<std::string> args;
    int status;
    const char* message;
};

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
        calc::RunOptions options;
        options.keepScreen = true;
        const calc::Outcome outcome = calc::Run(calculator, c.answers, WireOperations, options);
        ASSERT_EQ(outcome.status, 0) << outcome.error;
        ASSERT_EQ(outcome.questions.size(), c.answers.size());
        ASSERT_FALSE(outcome.lines.empty());

        testsupport::HeadlessApp app;
        EXPECT_FALSE(testsupport::RunTyped(app, calculator, outcome.questions))
            << "the screen run should stop at the end question";
        // The same screen, the title frame included; a calculator answered
        // from the command line is never asked the end question of row 25.
        ASSERT_EQ(outcome.screen.size(), 25u);
        for (int r = 1; r <= 24; ++r)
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
    EXPECT_EQ(count("Month/Yr"), 0) << "headings are not results";
    EXPECT_EQ(std::count_if(outcome.results.begin(), outcome.results.end(),
                            [](const ResultEvent& r) { return r.table == "schedule"; }),
              360);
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
    testsupport::RunTyped(app, Named("loan-amortization-w-balloon-option"), outcome.questions);
    int headings = 1;
    while (headings < 25 && app.row(headings).find("Month/Yr") == std::string::npos) ++headings;
    ASSERT_LT(headings, 25) << app.dump();
    auto line = outcome.lines.begin();
    for (int r = headings + 1; r <= 24; ++r) {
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
    ASSERT_FALSE(lump.lines.empty());
    EXPECT_NE(lump.lines[0].find("unpaid balance of  %10,000,000.00"), std::string::npos)
        << lump.lines[0];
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
// without a pause; every year is a row of the table.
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
        0)
        << "the heading is not a result";
    EXPECT_EQ(std::count_if(outcome.results.begin(), outcome.results.end(),
                            [](const ResultEvent& r) { return r.table == "years"; }),
              40);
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
         "answer 3 (\"0\") to annual_rate \"Enter annual interest rate (e.g. 9.5% = 9.5):\" was "
         "refused: must be greater than 0 (up to 2 digits and 3 decimals, greater than 0)"},
        {{"loan-payment", "12", "30123", "7.5", "1"}, 2, "too many digits"},
        {{"loan-payment", "12", "30", "7.5555", "1"},
         2,
         "too many decimals (up to 2 digits and 3 decimals"},
        {{"loan-payment", "12.5"}, 2, "too many decimals (up to 2 digits, whole, greater than 0)"},
        {{"loan-payment", "12x"},
         2,
         "(\"12x\") to payments_per_year \"Enter number of payments per year:\" was refused: not a "
         "number"},
        {{"age-calculation", "13/45/90"}, 2, "refused: no such month (01-12)"},
        {{"age-calculation", "0101"}, 2, "refused: not a date (MM/DD/YY, MM-DD-YY, MM/DD/YYYY"},
        {{"age-calculation", "1/2/1990"}, 2, "(\"1/2/1990\") to birth_date"},
        {{"age-calculation", ""},
         2,
         "to birth_date \"Enter date of birth (i.e., 091566)\" was "
         "refused: an answer is needed"},
        {{"transfer-time-file-at-baud-rate", "1000", "8"}, 2, "from 1 to 7"},
        {{"australian-dollar-to-u-s-dollar", "X"}, 2, "not one of the keys"},
        {{"loan-payment", "12", "30", "7.5"},
         2,
         "no answer given to question 4, principal \"Enter total loan principal:\""},
        {{"loan-payment", "12", "30", "7.5", "200000", "100"},
         2,
         "1 answer left over after the last question, from \"100\" on"},
        {{"loan-paymnt"}, 2, "no calculator named \"loan-paymnt\"; did you mean:\n  loan-payment"},
        {{"loan-payment", "--bogus"}, 2, "kestro calc: unknown option --bogus\n"},
        {{"loan-payment", "12", "--bogus", "30"}, 2, "unknown option --bogus"},
        {{"loan-payment", "--report"},
         2,
         "kestro calc: --report needs a file name (- for standard output)\n"},
        {{"loan-payment", "--report", "--json"}, 2, "--report needs a file name"},
        {{"loan-payment", "--report="}, 2, "--report needs a file name"},
        {{"loan-payment", "--batch"}, 2, "--batch needs a file name (- for standard input)"},
        {{"loan-payment", "--report", "a", "--report=b"}, 2, "--report is given more than once"},
        {{"loan-payment", "--bogus", "12", "--foo"}, 2, "unknown options --bogus --foo"},
        {{"loan-payment", "--reports", "a"}, 2, "unknown option --reports"},
        {{"loan-payment", "--json=1"}, 2, "unknown option --json=1"},
        // --batch names what it was given besides.
        {{"loan-payment", "--batch", "-", "12"},
         2,
         "--batch takes its answers from the file alone, without answers on the command line\n"},
        {{"loan-amortization-w-balloon-option", "--batch", "-", "12", "--csv", "--report", "r"},
         2,
         "without answers on the command line and --report\n"},
        // Answers are shown with control characters escaped, cut at 40.
        {{"loan-payment", "\x1b[31mred"}, 2, "answer 1 (\"\\x1B[31mred\") to payments_per_year"},
        {{"loan-payment", std::string(100, '9')},
         2,
         "answer 1 (\"" + std::string(40, '9') + "...\") to payments_per_year"},
        {{"loan-pay\x07ment"}, 2, "no calculator named \"loan-pay\\x07ment\""},
        {{"--json"}, 2, "the options need a calculator's name"},
        {{"daily-interest-on-loan-principal", "10000", "9.5", "", "1/2/1990"},
         2,
         "(\"1/2/1990\") to beginning_date"},
        {{"daily-interest-on-loan-principal", "10000", "9.5", "", "02/31/90"},
         2,
         "refused: no such day in that month"},
        {{"daily-interest-on-loan-principal", "10000", "9.5", "", "12/01/2070"},
         2,
         "refused: year out of range (1901-2069)"},
        {{"daily-interest-on-loan-principal", "10000", "9.5", "", "12/01/1900"},
         2,
         "refused: year out of range (1901-2069)"},
        {{"daily-interest-on-loan-principal", "10000", "9.5", "", "09/17/2069"},
         2,
         "refused: after 09/16/2069, the last date that can be counted"},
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

// The schedules' output menu from the command line: D gives the rows, A
// writes the schedule's own file to the --report name, P (the printer) and
// Q (nothing) are refused, and A without --report is refused before
// anything is written.
TEST(CalcCommand, TheOutputMenuOfASchedule) {
    const std::vector<std::string> terms = {
        "loan-amortization-w-balloon-option", "100000", "8", "2", "2026", "1", "", "N", "N", "N"};
    const auto with = [&terms](std::vector<std::string> more) {
        std::vector<std::string> args = terms;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    testsupport::TempDir dir;
    const std::string report = dir.file("sched.txt");
    std::string out, err;
    ASSERT_EQ(calc::Command(with({"A", "", "--report", report}), out, err, WireOperations), 0)
        << err;
    const std::string bytes = testsupport::ReadRaw(report);
    EXPECT_NE(bytes.find("Kestro Loan Amortization"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("  24      Last "), std::string::npos) << bytes;
    EXPECT_NE(out.find("  24      Last "), std::string::npos) << out;
    // Sixty-two lines to a page: a form feed ends the first.
    EXPECT_NE(bytes.find('\f'), std::string::npos);

    const std::vector<StatusCase> refused = {
        {with({"P"}), 2, "printing belongs to the screen program"},
        {with({"Q"}), 2, "gave no results"},
        {with({"A", ""}), 2, "give --report FILE"},
        {with({"D", "--report", dir.file("d.txt")}), 2, "these answers write no report"},
    };
    for (const StatusCase& c : refused) {
        SCOPED_TRACE(c.message);
        std::string o, e;
        EXPECT_EQ(calc::Command(c.args, o, e, WireOperations), c.status);
        EXPECT_NE(e.find(c.message), std::string::npos) << e;
        EXPECT_FALSE(fs::exists(dir.file("d.txt")));
    }
}

// The dates of a calculator answered from the command line are today's.
TEST(CalcCommand, TheClockIsTheHosts) {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const int year = static_cast<int>(std::chrono::year_month_day(today).year());
    std::string out, err;
    ASSERT_EQ(calc::Command({"--json", "age-calculation", "01/01/50"}, out, err, WireOperations), 0)
        << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    double years = -1;
    for (const nlohmann::json& r : j["results"])
        if (r["figures"].contains("years")) years = r["figures"]["years"];
    // Born on the first day of 1950: the age is the years since, to a day.
    EXPECT_NEAR(years, year - 1950, 1.0) << out;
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
    EXPECT_EQ(j["questions"][0]["key"], "payments_per_year");
    EXPECT_EQ(j["questions"][0]["question"], "Enter number of payments per year:");
    EXPECT_EQ(j["questions"][0]["kind"], "number");
    EXPECT_EQ(j["questions"][0]["given"], "");
    EXPECT_EQ(j["questions"][0]["value"], 12) << "Enter keeps the field's own 12";
    EXPECT_EQ(j["questions"][2]["key"], "annual_rate");
    EXPECT_EQ(j["questions"][2]["value"], 7.5);
    // The daily rate shown beside the rate's answer is a hint, not a result.
    ASSERT_EQ(j["results"].size(), 2u);
    EXPECT_EQ(j["results"][0]["text"], "Payments of     1,398.43 are required to repay this loan");
    const double payment = j["results"][0]["figures"]["payment"];
    EXPECT_NEAR(payment, 1398.43, 0.005);
    EXPECT_EQ(j["results"][1]["text"],
              "Total interest is   303,434.45   Total repaid is   503,434.45");
    const double interest = j["results"][1]["figures"]["total_interest"];
    EXPECT_NEAR(interest, 303434.45, 0.005);
    EXPECT_NEAR(interest + 200000, j["results"][1]["figures"]["total_repaid"].get<double>(), 0.01);
    EXPECT_FALSE(j.contains("report"));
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
    EXPECT_EQ(out,
              "Payments of     1,398.43 are required to repay this loan\n"
              "Total interest is   303,434.45   Total repaid is   503,434.45\n");
    std::string out2, err2;
    ASSERT_EQ(calc::Command({"loan-payment", "--report", "-", "12", "30", "7.5", "200000"}, out2,
                            err2, WireOperations),
              0);
    EXPECT_EQ(out2, out + bytes);
}

TEST(CalcCommand, OptionsStandAnywhereAmongTheAnswers) {
    testsupport::TempDir dir;
    const std::vector<std::string> answers{"12", "30", "7.5", "200000"};
    std::string plain, err;
    ASSERT_EQ(
        calc::Command({"loan-payment", "12", "30", "7.5", "200000"}, plain, err, WireOperations), 0)
        << err;
    // The same run, with the options before, among and after the answers,
    // and the report's name after "=" or as the next word.
    const std::string report = dir.file("R.TXT");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--report", report, "loan-payment", "12", "30", "7.5", "200000"},
             {"loan-payment", "12", "--report=" + report, "30", "7.5", "200000"},
             {"loan-payment", "12", "30", "7.5", "200000", "--report", report},
         }) {
        SCOPED_TRACE(args[1]);
        std::string out;
        ASSERT_EQ(calc::Command(args, out, err, WireOperations), 0) << err;
        EXPECT_EQ(out, plain);
        EXPECT_TRUE(fs::exists(report));
        fs::remove(report);
    }
    // After "--" every word is an answer, even one that looks like an
    // option.
    std::string out;
    EXPECT_EQ(calc::Command({"loan-payment", "12", "--", "--json", "7.5", "200000"}, out, err,
                            WireOperations),
              2);
    EXPECT_NE(err.find("answer 2 (\"--json\") to years"), std::string::npos) << err;
    // A negative number is an answer, and options still follow it.
    err.clear();
    EXPECT_EQ(calc::Command(
                  {"internal-rate-of-return-irr", "10000", "3", "-2000", "8000", "8000", "--json"},
                  out, err, WireOperations),
              0)
        << err;
    const nlohmann::json run = nlohmann::json::parse(out);
    EXPECT_EQ(run["calculator"], "internal-rate-of-return-irr");
    ASSERT_EQ(run["questions"].size(), 5u);
    EXPECT_EQ(run["questions"][2]["given"], "-2000");
}

// The options are defined once: the usage text, kestro --help, the manual
// page and the bash completion all name exactly the options of that table.
TEST(CalcCommand, EveryOptionIsDocumentedAndCompleted) {
    std::string usage, err;
    ASSERT_EQ(calc::Command({"--help"}, usage, err, WireOperations), 0);
    const auto fileText = [](const char* path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string manual = fileText(KESTRO_MANUAL);
    const std::string completion = fileText(KESTRO_COMPLETION);
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(completion.empty());
    // The manual writes a dash as \-.
    const auto roff = [](const std::string& option) {
        std::string out;
        for (char c : option) out += c == '-' ? std::string("\\-") : std::string(1, c);
        return out;
    };
    // The completion's list of options is one compgen word list.
    const std::size_t listAt = completion.find("compgen -W '--");
    ASSERT_NE(listAt, std::string::npos);
    const std::string list =
        completion.substr(listAt + 12, completion.find('\'', listAt + 12) - listAt - 12);
    std::set<std::string> completed;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = std::min(list.find(' ', at), list.size());
        completed.insert(list.substr(at, end - at));
        at = end + 1;
    }
    std::set<std::string> defined = {"--"};
    for (const calc::OptionLine& o : calc::OptionLines()) {
        SCOPED_TRACE(o.name);
        defined.insert(o.name);
        EXPECT_NE(usage.find("  " + o.name), std::string::npos);
        const std::string manualName = (o.argument.empty() ? ".B " : ".BI ") + roff(o.name);
        EXPECT_NE(manual.find(manualName), std::string::npos) << "not in the manual";
        if (!o.argument.empty()) {
            EXPECT_TRUE(completion.find(o.name + " |") != std::string::npos ||
                        completion.find("| " + o.name + ")") != std::string::npos)
                << "its file is not completed";
        }
    }
    EXPECT_EQ(completed, defined);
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
                       "    1. payments_per_year: Enter number of payments per year:\n"
                       "       number, up to 2 digits, whole, greater than 0, default 12\n"
                       "    2. years: Enter length of loan in years:\n"
                       "       number, up to 2 digits and 2 decimals, greater than 0\n"
                       "    3. annual_rate: Enter annual interest rate (e.g. 9.5% = 9.5):\n"
                       "       number, up to 2 digits and 3 decimals, greater than 0\n"
                       "    4. principal: Enter total loan principal:\n"
                       "       number, up to 8 digits and 2 decimals, greater than 0\n"
                       "    e.g. kestro calc loan-payment 12 30 7.5 200000\n"),
              std::string::npos)
        << out;
    // A calculator that asks nothing is listed with its sample.
    EXPECT_NE(out.find("system-information-summary  (Miscellaneous: System Information Summary)\n"
                       "    e.g. kestro calc system-information-summary\n"),
              std::string::npos);
    // Which calculators take --csv, the dates' range, what a `when` means
    // exactly, and the menu items that have no command.
    EXPECT_NE(out.find("loan-amortization-w-balloon-option  (Loan: Loan Amortization (w/ Balloon "
                       "Option))\n    --csv gives the rows of its schedule\n"),
              std::string::npos);
    EXPECT_EQ(out.find("loan-payment  (Loan: Loan Payment)\n    --csv"), std::string::npos);
    EXPECT_NE(out.find("from 01/01/1901 to 09/16/2069"), std::string::npos);
    EXPECT_NE(out.find("asked when days is 0 or below, again and again; empty days is 0"),
              std::string::npos);
    const std::size_t screenOnly = out.find("Screen only (start kestro to use them):\n");
    ASSERT_NE(screenOnly, std::string::npos);
    for (const char* item :
         {"    Miscellaneous: ASCII Chart\n", "    Miscellaneous: File Viewing Utility\n",
          "    Miscellaneous: Text Editor (ASCII File)\n"})
        EXPECT_NE(out.find(item, screenOnly), std::string::npos) << item;
}

// The command names scripts use, pinned: a calculator's name is registered
// with it and never derived from its menu text, so mending a menu item
// renames nothing. A name that changes or disappears fails here.
TEST(CalcCommand, TheCommandNamesStayAsScriptsKnowThem) {
    const std::vector<std::string> golden = {
        "earned-interest-from-an-investment",
        "effective-interest-rate-of-an-investment",
        "estimated-income-from-an-investment",
        "future-value-of-a-single-deposit",
        "future-value-of-a-single-deposit-annualized",
        "future-value-of-regular-deposits",
        "inflation-rate-projection",
        "interest-paid-interest-earned",
        "investment-interest-rate",
        "present-value-required-for-a-future-value",
        "rate-of-return-from-an-investment-roi",
        "regular-deposits-required-for-a-future-value",
        "regular-withdrawals-from-an-investment",
        "total-depletion-of-an-investment",
        "varying-rates-fv-of-a-single-deposit",
        "break-even-point",
        "discounted-paper-note",
        "earnings-wage-calculation",
        "internal-rate-of-return-irr",
        "lease-buy-decision",
        "mean-average-standard-deviation",
        "population-sample-size",
        "australian-dollar-to-u-s-dollar",
        "british-u-k-pound-to-u-s-dollar",
        "canadian-dollar-to-u-s-dollar",
        "french-franc-to-u-s-dollar",
        "german-mark-to-u-s-dollar",
        "israeli-shekel-to-u-s-dollar",
        "italian-lira-to-u-s-dollar",
        "japanese-yen-to-u-s-dollar",
        "mexican-peso-to-u-s-dollar",
        "new-zealand-dollar-to-u-s-dollar",
        "spanish-peseta-to-u-s-dollar",
        "annual-percent-rate-apr-of-a-loan",
        "daily-interest-on-loan-principal",
        "final-loan-payment",
        "loan-amortization-w-balloon-option",
        "loan-payment",
        "loan-principal",
        "loan-repayment-period-w-total-interest-repaid",
        "lump-sum-loan-payment",
        "remaining-loan-balance",
        "variable-loan-payment-amortization",
        "age-calculation",
        "area-square-feet-to-acreage",
        "area-to-square-feet-square-yard",
        "circle-area-circumference",
        "cubic-foot-yard-estimation",
        "fuel-consumption-cost-estimation",
        "home-owners-cost-estimation",
        "system-information-summary",
        "transfer-time-file-at-baud-rate",
    };
    std::vector<std::string> names;
    for (const calc::Calculator& c : calc::Calculators(WireOperations))
        if (!c.interactive) names.push_back(c.name);
    EXPECT_EQ(names, golden);
    // Every interactive tool is named too, for the message that sends a
    // user to the screen.
    for (const char* tool :
         {"ascii-chart", "file-viewing-utility", "text-editor-ascii-file",
          "spread-sheet-loan-amortization", "read-kestro-document", "print-kestro-document-lpt1"}) {
        std::string out, err;
        EXPECT_EQ(calc::Command({tool}, out, err, WireOperations), 2) << tool;
        EXPECT_NE(err.find("is worked key by key on the screen"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// A tool that only waits for keys: Esc would end it on the screen.
void KeyLoop(AppContext& ctx) {
    for (;;)
        if (NextKey(ctx.console) == std::string(1, static_cast<char>(key::Esc))) return;
}

// A tool worked key by key is named but not run; an operation that
// declares nothing is not a command at all.
TEST(CalcCommand, InteractiveToolsAreNotRunAndUndeclaredOperationsAreNoCommands) {
    const Wiring wire = [](AppContext& ctx) {
        ctx.operations.add(
            {"ascii-chart", Menu::Miscellaneous, "ASCII Chart", KeyLoop, Use::Interactive});
        ctx.operations.add({"file-viewing-utility", Menu::Miscellaneous, "File Viewing Utility",
                            KeyLoop});  // declares nothing
    };
    const std::vector<calc::Calculator> all = calc::Calculators(wire);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].interactive);

    std::string out, err;
    EXPECT_EQ(calc::Command({"ascii-chart"}, out, err, wire), 2);
    EXPECT_NE(err.find("ascii-chart (Miscellaneous: ASCII Chart) is worked key by key"),
              std::string::npos)
        << err;
    err.clear();
    EXPECT_EQ(calc::Command({"file-viewing-utility"}, out, err, wire), 2);
    EXPECT_NE(err.find("no calculator named"), std::string::npos) << err;
    out.clear();
    // Neither is listed as a command; both are named as screen only.
    EXPECT_EQ(calc::Command({}, out, err, wire), 0);
    EXPECT_EQ(out,
              "\nDates are MM/DD/YY or MM/DD/YYYY (- also), from 01/01/1901 to 09/16/2069.\n"
              "Screen only (start kestro to use them):\n"
              "    Miscellaneous: ASCII Chart\n"
              "    Miscellaneous: File Viewing Utility\n");
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// Every calculator that declares its questions runs its own sample answers
// through exactly the questions its listing shows, in their order, and
// gives results; the listing shows each of them with its kind.
TEST(CalcDeclared, EverySampleUsesExactlyTheListedQuestions) {
    std::string listing, err;
    ASSERT_EQ(calc::Command({}, listing, err, WireOperations), 0);
    int declared = 0;
    for (const calc::Calculator& c : calc::Calculators(WireOperations)) {
        if (c.interactive) continue;
        ++declared;
        SCOPED_TRACE(c.name);
        const std::vector<QuestionDeclaration>& listed = c.declaration.questions;
        const calc::Outcome outcome = calc::Run(c, c.declaration.sample, WireOperations);
        ASSERT_EQ(outcome.status, 0) << outcome.error;
        EXPECT_FALSE(outcome.results.empty());
        ASSERT_EQ(outcome.questions.size(), c.declaration.sample.size());
        // Asked in the listed order: a question may repeat (its `when`
        // says so) but never comes before one listed ahead of it, unless
        // it is declared to come round again.
        std::size_t at = 0;
        std::set<std::string> asked;
        for (const calc::Question& q : outcome.questions) {
            const auto it =
                std::find_if(listed.begin(), listed.end(),
                             [&](const QuestionDeclaration& s) { return s.key == q.key; });
            ASSERT_NE(it, listed.end()) << "not listed: " << q.key;
            const auto index = static_cast<std::size_t>(it - listed.begin());
            const bool comesBack =
                index == 0 || listed[index].rounds != Rounds::Once ||
                std::any_of(listed.begin(), listed.end(),
                            [&](const QuestionDeclaration& s) { return s.backTo == q.key; });
            EXPECT_TRUE(index >= at || comesBack) << q.key << " asked out of the listed order";
            at = std::max(at, index);
            asked.insert(q.key);
        }
        // A question asked always is asked.
        for (const QuestionDeclaration& q : listed)
            if (q.when.test == AskedWhen::Test::Always) {
                EXPECT_TRUE(asked.count(q.key)) << "never asked: " << q.key;
            }
        // The listing shows each question with its number, key and kind.
        const std::size_t block = listing.find(c.name + "  (");
        ASSERT_NE(block, std::string::npos);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const std::string line = "    " + std::to_string(i + 1) + ". " + listed[i].key + ": ";
            EXPECT_NE(listing.find(line, block), std::string::npos) << line;
        }
    }
    // Every row of the menus that runs a calculator declares it.
    testsupport::HeadlessApp app;
    AppContext& ctx = app.ctx;
    WireOperations(ctx);
    int rows = 0;
    for (int m = 0; m < kMenus; ++m)
        for (int row = 1; row < kMenuRows; ++row) {
            const Menu menu = static_cast<Menu>(m);
            if (ctx.operations.find(menu, row) == nullptr ||
                ctx.operations.use(menu, row) != Use::Calculator)
                continue;
            ++rows;
            EXPECT_NE(ctx.operations.declaration(menu, row), nullptr)
                << "menu " << m << " row " << row << " declares nothing";
        }
    EXPECT_GE(rows, declared);
    EXPECT_GT(declared, 50);
}

// Result lines are announced in the order of their rows on the screen:
// of every sample run, the lines still on the last screen come in row
// order (a line that is built in pieces holds its place until it is done).
TEST(CalcDeclared, ResultsComeInTheOrderOfTheirRows) {
    int checked = 0;
    for (const calc::Calculator& c : calc::Calculators(WireOperations)) {
        if (c.interactive) continue;
        SCOPED_TRACE(c.name);
        const calc::Outcome outcome =
            calc::Run(c, c.declaration.sample, WireOperations, {.keepScreen = true});
        ASSERT_EQ(outcome.status, 0) << outcome.error;
        int lastRow = 0;
        for (const ResultEvent& r : outcome.results) {
            if (r.row < 1 || r.row > kRows) continue;
            if (outcome.screen[static_cast<std::size_t>(r.row - 1)].find(r.text) ==
                std::string::npos)
                continue;  // drawn on an earlier screen
            EXPECT_GE(r.row, lastRow)
                << "row " << r.row << " announced after row " << lastRow << ": " << r.text;
            lastRow = r.row;
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

// A run that ends without results is refused; so is a refused answer,
// which names the question, the answer and the range.
TEST(CalcDeclared, RunsWithoutResultsAndRefusedAnswersFail) {
    const std::vector<StatusCase> cases = {
        {{"australian-dollar-to-u-s-dollar", "N", "1", "0"}, 2, "gave no results"},
        {{"australian-dollar-to-u-s-dollar", "N", "3"}, 2, "to direction"},
        {{"internal-rate-of-return-irr", "10000", "2", "4000", "40000"},
         2,
         "answer 4 (\"40000\") to amount \"Enter amount for period   2\" was refused: out of "
         "range (up to 8 digits and 2 decimals, rounded to a whole number, from -32768 to 32767)"},
        {{"internal-rate-of-return-irr", "10000", "101"}, 2, "from 1 to 100"},
        {{"loan-payment", "--csv", "12", "30", "7.5", "1000"}, 2, "has no table"},
        // A calculation that ends with a message of the screen says it.
        {{"break-even-point", "1000", "5", "6", "100"},
         2,
         "no results: The RETAIL price must be above the variable cost per unit: no number of "
         "units sold will cover the fixed costs."},
        {{"loan-repayment-period-w-total-interest-repaid", "12", "8", "10", "100000", "15"},
         2,
         "no results: Payment amount is less than the required payment!"},
        {{"varying-rates-fv-of-a-single-deposit", "1000", "6", "10", "12", "9"},
         2,
         "no results: Variance too great!"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string out, err;
        EXPECT_EQ(calc::Command(c.args, out, err, WireOperations), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

// A thousand values and more go into the mean, as far as the field goes.
TEST(CalcDeclared, TheMeanTakesThousandsOfValues) {
    std::vector<std::string> answers = {"mean-average-standard-deviation"};
    for (int i = 1; i <= 1500; ++i) answers.push_back(std::to_string(i % 10 + 1));
    answers.push_back("");
    std::string out, err;
    ASSERT_EQ(calc::Command(answers, out, err, WireOperations), 0) << err;
    EXPECT_NE(out.find("1500 samples were entered with a MEAN (Average) of"), std::string::npos)
        << out;
}

// With --report - the report is a field of the one JSON document.
TEST(CalcDeclared, JsonWithTheReportIsOneDocument) {
    std::string out, err;
    ASSERT_EQ(
        calc::Command({"loan-payment", "--json", "--report", "-", "12", "30", "7.5", "200000"}, out,
                      err, WireOperations),
        0)
        << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    const std::string report = j["report"];
    EXPECT_NE(report.find("Payments of     1,398.43 are required to repay this loan\r\n"),
              std::string::npos);
    EXPECT_NE(report.find("Disclaimer:"), std::string::npos);
}

// Every figure carries the name the screen gives it: the wages come under
// their row of names, and a variable schedule (periods, no months) has no
// month column.
TEST(CalcDeclared, FiguresCarryTheScreensNames) {
    std::string out, err;
    ASSERT_EQ(calc::Command({"earnings-wage-calculation", "1", "52000", "26", "80"}, out, err,
                            WireOperations),
              0)
        << err;
    EXPECT_EQ(out,
              "Wage per  Minute        Hour    Pay Period         Month          Year\n"
              "          0.42         25.00      2,000.00      4,333.33     52,000.00\n");
    out.clear();
    ASSERT_EQ(calc::Command({"variable-loan-payment-amortization", "--csv", "26", "150000", "6.5",
                             "15", "2026", "3", "", "D"},
                            out, err, WireOperations),
              0)
        << err;
    EXPECT_EQ(out.substr(0, out.find('\n')),
              "number,year,payment,principal,interest,interest_to_date,balance");
}

// Dates after 1999: a four-digit year up to 2069, and a two-digit birth
// year that is the latest such year not after this one (05 is 2005).
TEST(CalcDeclared, DatesAfter1999) {
    std::string out, err;
    ASSERT_EQ(calc::Command({"age-calculation", "01/05/05"}, out, err, WireOperations), 0) << err;
    const std::size_t at = out.find("You are ");
    ASSERT_NE(at, std::string::npos) << out;
    const double years = std::stod(out.substr(at + 8));
    EXPECT_GT(years, 20);  // not 121
    EXPECT_LT(years, 65);
    out.clear();
    ASSERT_EQ(calc::Command({"daily-interest-on-loan-principal", "10000", "9.5", "", "01/15/2026",
                             "03/16/2026", ""},
                            out, err, WireOperations),
              0)
        << err;
    EXPECT_NE(out.find("Interest due for  60 days"), std::string::npos) << out;
}

// kestro calc --report follows the rules of every file written
// (support/write_rules.h): links followed, devices and FIFOs written into,
// owner, mode, ACL and attributes kept, nothing left behind by a failure,
// whose reason is the host's own.
TEST(CalcDeclared, TheReportFileFollowsTheWritersRules) {
    const std::vector<std::string> answers = {"loan-payment", "12", "30", "7.5", "1000"};
    const auto report = [&](const std::string& path) {
        std::vector<std::string> args = answers;
        args.insert(args.begin() + 1, {"--report", path});
        std::string out, err;
        const int status = calc::Command(args, out, err, WireOperations);
        return status == 0 ? std::string{} : err;
    };
    // The report's bytes, as one run writes them (under one name, whoever writes).
    testsupport::ScopedEnv user("KESTRO_USER", "Tester");
    testsupport::TempDir here;
    ASSERT_EQ(report(here.file("r.kes")), "");
    const std::string bytes = testsupport::ReadRaw(here.file("r.kes"));
    ASSERT_NE(bytes.find("Disclaimer:"), std::string::npos);
    testsupport::WriteSite site{
        "kestro calc --report",
        [&](const std::string& path, const std::string&) { return report(path); },
        [](const std::string& reported, int e) {
            return reported.find(std::strerror(e)) != std::string::npos;
        }};
    site.writes = [&](const std::string&) { return bytes; };
    testsupport::CheckWriteRules(site);
}

// A report that cannot be written gives the system's reason and leaves
// nothing behind; one that can replaces the file whole.
TEST(CalcDeclared, ReportErrorsGiveTheSystemsReason) {
    testsupport::TempDir dir;
    std::string out, err;
    const std::string missing = dir.file("no-such-dir") + "/r.kes";
    EXPECT_EQ(calc::Command({"loan-payment", "--report", missing, "12", "30", "7.5", "1000"}, out,
                            err, WireOperations),
              1);
    EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_empty(dir.path()));
    const std::string report = dir.file("r.kes");
    std::string out2, err2;
    ASSERT_EQ(calc::Command({"loan-payment", "--report", report, "12", "30", "7.5", "1000"}, out2,
                            err2, WireOperations),
              0)
        << err2;
    EXPECT_NE(testsupport::ReadRaw(report).find("Disclaimer:"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
    // A directory, "." included, is a directory.
    for (const std::string& where : {dir.path(), std::string(".")}) {
        std::string out3, err3;
        EXPECT_EQ(calc::Command({"loan-payment", "--report", where, "12", "30", "7.5", "1000"},
                                out3, err3, WireOperations),
                  1);
        EXPECT_NE(err3.find("could not be written: Is a directory"), std::string::npos) << err3;
    }
}

// --csv --report - gives the report after the table, as the text output does.
TEST(CalcDeclared, CsvWithTheReportHere) {
    std::string out, err;
    ASSERT_EQ(calc::Command({"loan-amortization-w-balloon-option", "--csv", "--report", "-",
                             "200000", "7.5", "30", "", "", "", "N", "N", "N", "A", ""},
                            out, err, WireOperations),
              0)
        << err;
    const std::size_t table = out.find("number,");
    const std::size_t report = out.find("Disclaimer:");
    ASSERT_NE(table, std::string::npos) << out.substr(0, 400);
    ASSERT_NE(report, std::string::npos) << "the report was dropped";
    EXPECT_LT(table, report);
}

// --csv gives the table's rows: a header of the figures' names and one
// line per row, each the figures the JSON gives for that row, unformatted.
TEST(CalcDeclared, CsvGivesTheRowsOfTheTable) {
    const std::vector<std::string> answers = {"12", "8", "1000", "100000", "15"};
    std::vector<std::string> args = {"loan-repayment-period-w-total-interest-repaid", "--csv"};
    args.insert(args.end(), answers.begin(), answers.end());
    std::string csv, err;
    ASSERT_EQ(calc::Command(args, csv, err, WireOperations), 0) << err;
    args[1] = "--json";
    std::string json;
    ASSERT_EQ(calc::Command(args, json, err, WireOperations), 0) << err;
    std::vector<nlohmann::json> rows;
    const nlohmann::json document = nlohmann::json::parse(json);
    for (const nlohmann::json& r : document["results"])
        if (r.value("table", "") == "repayment") rows.push_back(r);
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < csv.size();) {
        const std::size_t end = csv.find('\n', from);
        lines.push_back(csv.substr(from, end - from));
        from = end + 1;
    }
    ASSERT_EQ(lines.size(), rows.size() + 1) << csv;
    EXPECT_EQ(lines[0],
              "payments_per_year,payment,annual_rate,principal,years,months,"
              "increase_percent,interest");
    EXPECT_EQ(lines[1].find('e'), std::string::npos) << "no exponents: " << lines[1];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<double> values;
        for (std::size_t at = 0;; at = lines[i + 1].find(',', at) + 1) {
            values.push_back(std::stod(lines[i + 1].substr(at)));
            if (lines[i + 1].find(',', at) == std::string::npos) break;
        }
        ASSERT_EQ(values.size(), 8u) << lines[i + 1];
        EXPECT_EQ(values[1], rows[i]["figures"]["payment"].get<double>());
        EXPECT_EQ(values[7], rows[i]["figures"]["interest"].get<double>());
    }
}

// A batch gives one line per line of answers; a refused line is reported
// with its number and the others go on; the status tells of the refusal.
TEST(CalcDeclared, BatchGoesOnPastARefusedLine) {
    testsupport::TempDir dir;
    const std::string input = dir.file("in.csv");
    {
        std::ofstream f(input);
        f << "12,30,7.5,200000\n12,30,0,1000\n\"12\",15,6,100000\n";
    }
    std::string out, err;
    EXPECT_EQ(calc::Command({"loan-payment", "--batch", input}, out, err, WireOperations), 2);
    EXPECT_NE(err.find("line 2: answer 3 (\"0\") to annual_rate"), std::string::npos) << err;
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < out.size();) {
        const std::size_t end = out.find('\n', from);
        lines.push_back(out.substr(from, end - from));
        from = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u) << out;
    EXPECT_EQ(lines[0], "line,payment,total_interest,total_repaid");
    // Each line's figures are those of the same answers run alone.
    const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
        {lines[1], {"12", "30", "7.5", "200000"}}, {lines[2], {"12", "15", "6", "100000"}}};
    EXPECT_EQ(lines[1].substr(0, 2), "1,");
    EXPECT_EQ(lines[2].substr(0, 2), "3,");
    for (const auto& [line, answers] : runs) {
        std::vector<std::string> args = {"loan-payment", "--json"};
        args.insert(args.end(), answers.begin(), answers.end());
        std::string json, jerr;
        ASSERT_EQ(calc::Command(args, json, jerr, WireOperations), 0) << jerr;
        const nlohmann::json j = nlohmann::json::parse(json);
        std::vector<double> figures;
        for (std::size_t at = line.find(',') + 1; at != 0; at = line.find(',', at) + 1)
            figures.push_back(std::stod(line.substr(at)));
        ASSERT_EQ(figures.size(), 3u) << line;
        EXPECT_EQ(figures[0], j["results"][0]["figures"]["payment"].get<double>());
        EXPECT_EQ(figures[1], j["results"][1]["figures"]["total_interest"].get<double>());
        EXPECT_EQ(figures[2], j["results"][1]["figures"]["total_repaid"].get<double>());
    }
}

}  // namespace
}  // namespace kestro
