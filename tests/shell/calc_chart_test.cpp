// kestro calc's pictures of a schedule: --chart after the result lines,
// --svg and --xlsx files, and the calculators and options they refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/calc_command.h"
#include "support/temp_dir.h"
#include "wiring/wiring.h"

namespace kestro {
namespace {

const std::vector<std::string> kSchedule = {"loan-amortization-w-balloon-option",
                                            "200000",
                                            "7.5",
                                            "30",
                                            "2026",
                                            "1",
                                            "",
                                            "N",
                                            "N",
                                            "N",
                                            "D"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Code points of a UTF-8 line: what a terminal gives one column each.
std::size_t Columns(const std::string& line) {
    std::size_t n = 0;
    for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Not on a terminal the chart comes after the result lines, in 80 plain
// columns and about 20 rows, its axis labelled in money.
TEST(CalcChart, ChartFollowsTheResultsInEightyPlainColumns) {
    std::string plain, charted, err;
    ASSERT_EQ(calc::Command(kSchedule, plain, err, WireOperations), 0) << err;
    ASSERT_EQ(calc::Command(With(kSchedule, {"--chart"}), charted, err, WireOperations), 0) << err;
    ASSERT_EQ(charted.compare(0, plain.size(), plain), 0) << "the results come first, unchanged";
    const std::string chart = charted.substr(plain.size());
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < chart.size();) {
        const std::size_t end = chart.find('\n', from);
        lines.push_back(chart.substr(from, end - from));
        from = end + 1;
    }
    EXPECT_GE(lines.size(), 16u);
    EXPECT_LE(lines.size(), 26u);
    for (const std::string& line : lines) EXPECT_LE(Columns(line), 80u) << line;
    EXPECT_EQ(chart.find('\x1b'), std::string::npos) << "no colours into a pipe";
    EXPECT_NE(chart.find("200,000"), std::string::npos);
    EXPECT_NE(chart.find("200,000.00 at 7.500% for 30 years, payment 1,398.43"), std::string::npos);
    EXPECT_NE(chart.find("interest"), std::string::npos);
}

// --svg and --xlsx write their files through the file writer; the chart
// needs no --chart for them.
TEST(CalcChart, PictureAndWorkbookAreWritten) {
    testsupport::TempDir dir;
    const std::string svg = dir.file("loan.svg");
    const std::string xlsx = dir.file("loan.xlsx");
    std::string out, err;
    ASSERT_EQ(
        calc::Command(With(kSchedule, {"--svg", svg, "--xlsx", xlsx}), out, err, WireOperations), 0)
        << err;
    std::ifstream picture(svg);
    const std::string text((std::istreambuf_iterator<char>(picture)), {});
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("viewBox"), std::string::npos);
    EXPECT_NE(text.find("1,398.43"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(xlsx));
    std::ifstream book(xlsx, std::ios::binary);
    char magic[2] = {};
    book.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "PK");  // a zip package
}

// What the options refuse: a calculator without a schedule, --chart with
// --json or --csv, a batch, a file name of "-", a place that cannot be
// written (and then no results are printed).
TEST(CalcChart, RefusalsSayWhy) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    testsupport::TempDir dir;
    const std::string nowhere = dir.file("no/such/dir/loan.svg");
    const std::vector<Case> cases = {
        {{"loan-payment", "12", "30", "7.5", "200000", "--chart"},
         2,
         "loan-payment writes no schedule to draw"},
        {With(kSchedule, {"--chart", "--json"}), 2, "--chart draws after the result lines"},
        {With(kSchedule, {"--chart", "--csv"}), 2, "--chart draws after the result lines"},
        {{kSchedule[0], "--batch", "-", "--xlsx", "x.xlsx"}, 2, "without --xlsx"},
        {With(kSchedule, {"--svg", "-"}), 2, "--svg writes a file"},
        {With(kSchedule, {"--xlsx"}), 2, "--xlsx needs a file name"},
        {With(kSchedule, {"--svg", nowhere}), 1, "the picture"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(calc::Command(c.args, out, err, WireOperations), c.status) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        if (c.status == 1) {
            EXPECT_EQ(out, "") << "results printed after a failed write";
        }
    }
}

// The listing says which calculators draw.
TEST(CalcChart, TheListingMarksTheCalculatorsThatDraw) {
    std::string listing, err;
    ASSERT_EQ(calc::Command({}, listing, err, WireOperations), 0);
    std::size_t marked = 0;
    for (std::size_t at = listing.find("--chart draws it"); at != std::string::npos;
         at = listing.find("--chart draws it", at + 1))
        ++marked;
    EXPECT_EQ(marked, 2u);
    std::string one;
    ASSERT_EQ(
        calc::Command({"variable-loan-payment-amortization", "--help"}, one, err, WireOperations),
        0);
    EXPECT_NE(one.find("--svg FILE and --xlsx FILE"), std::string::npos) << one;
}

}  // namespace
}  // namespace kestro
