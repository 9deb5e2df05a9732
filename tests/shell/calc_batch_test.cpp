// kestro calc as a filter: many runs in one application, figures as the
// screen shows them, batches whose output a CSV or JSON reader can load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "format/numbers.h"
#include "shell/calc_command.h"
#include "support/temp_dir.h"
#include "wiring/wiring.h"

namespace kestro {
namespace {

std::vector<calc::Calculator> Declared() {
    std::vector<calc::Calculator> all;
    for (const calc::Calculator& c : calc::Calculators(WireOperations))
        if (!c.interactive) all.push_back(c);
    return all;
}

calc::Calculator Named(const std::string& name) {
    for (const calc::Calculator& c : Declared())
        if (c.name == name) return c;
    ADD_FAILURE() << "no calculator " << name;
    return {};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// The numbers a line of the screen shows: runs of digits with their
// grouping commas, point, decimals and sign, read as numbers; a month
// shown by its name is its number.
std::vector<double> NumbersIn(const std::string& text) {
    std::vector<double> numbers;
    for (int month = 1; month <= 12; ++month)
        if (text.find(std::string(MonthAbbreviation(month)) + " ") != std::string::npos)
            numbers.push_back(month);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        const bool pointDigit =
            text[i] == '.' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        if (!digit && !pointDigit) continue;
        const bool negative = i > 0 && text[i - 1] == '-';
        std::string plain;
        while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.' ||
                                   (text[i] == ',' && i + 1 < text.size() && text[i + 1] >= '0' &&
                                    text[i + 1] <= '9'))) {
            if (text[i] != ',') plain += text[i];
            ++i;
        }
        if (plain.back() == '.') plain.pop_back();
        numbers.push_back((negative ? -1 : 1) * std::stod(plain));
    }
    return numbers;
}

// The figures a line carries that the screen does not show as numbers:
// the processor's number after the "80" of its picture, a step of 0 left
// blank, and the payment number, month and year of a schedule's last row,
// which shows "Last" in their place.
bool NotShown(const ResultEvent& r, const std::string& name) {
    if (name == "cpu") return r.text.find("80") != std::string::npos;
    if (name == "increase_percent")
        return r.text.find('%', r.text.find('%') + 1) == std::string::npos;
    const bool last = r.text.find("Last") != std::string::npos;
    return last && (name == "number" || name == "month" || name == "year");
}

// One application runs every calculator's sample one after another, twice
// in opposite orders, and each run gives what the same answers give in an
// application of their own: nothing of one run reaches the next.
TEST(CalcSession, RunsInOneApplicationMatchRunsAlone) {
    const std::vector<calc::Calculator> all = Declared();
    std::vector<std::vector<std::string>> alone;
    // The system summary shows the disk's clusters in use, which other
    // programs change from one moment to the next.
    std::vector<bool> steady;
    for (const calc::Calculator& c : all) {
        const calc::Outcome o = calc::Run(c, c.declaration.sample, WireOperations);
        ASSERT_EQ(o.status, 0) << c.name << ": " << o.error;
        alone.push_back(o.lines);
        steady.push_back(c.name != "system-information-summary");
    }
    EXPECT_GE(std::count(steady.begin(), steady.end(), true), 50);
    calc::Session session(WireOperations);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t k = 0; k < all.size(); ++k) {
            const std::size_t i = round == 0 ? k : all.size() - 1 - k;
            SCOPED_TRACE(all[i].name);
            const calc::Outcome o = session.run(all[i], all[i].declaration.sample);
            ASSERT_EQ(o.status, 0) << o.error;
            if (steady[i]) {
                EXPECT_EQ(o.lines, alone[i]);
            }
            // A refused run in between leaves nothing behind either.
            EXPECT_NE(session.run(all[i], {"-"}).status, 0);
        }
    }
}

// Every figure of every calculator's sample run is a number its line shows
// on the screen, to the digit: rounded as the screen rounds it.
TEST(CalcSession, FiguresAreTheNumbersTheScreenShows) {
    int figures = 0;
    for (const calc::Calculator& c : Declared()) {
        SCOPED_TRACE(c.name);
        const calc::Outcome o = calc::Run(c, c.declaration.sample, WireOperations);
        ASSERT_EQ(o.status, 0) << o.error;
        for (const ResultEvent& r : o.results) {
            const std::vector<double> shown = NumbersIn(r.text);
            for (const auto& [name, value] : r.figures) {
                if (std::isnan(value) || NotShown(r, name)) continue;
                ++figures;
                EXPECT_TRUE(std::find(shown.begin(), shown.end(), value) != shown.end())
                    << name << " = " << value << " is not shown in \"" << r.text << "\"";
            }
        }
    }
    EXPECT_GT(figures, 100);
}

// Within one header every name is said once: the summary line's figures,
// and a table's columns.
TEST(CalcSession, NamesInAHeaderAreSaidOnce) {
    for (const calc::Calculator& c : Declared()) {
        SCOPED_TRACE(c.name);
        const calc::Outcome o = calc::Run(c, c.declaration.sample, WireOperations);
        ASSERT_EQ(o.status, 0) << o.error;
        std::multiset<std::string> summary;
        for (const ResultEvent& r : o.results) {
            std::multiset<std::string> row;
            for (const auto& figure : r.figures)
                (r.table.empty() ? summary : row).insert(figure.first);
            for (const std::string& name : row) EXPECT_EQ(row.count(name), 1u) << name;
        }
        for (const std::string& name : summary) EXPECT_EQ(summary.count(name), 1u) << name;
    }
}

// An answer's value is the one the calculator computes with: a cash flow
// of 600.4 is taken as 600, as the listing says, with the same results.
TEST(CalcSession, AnAnswerRoundedByTheCalculatorIsGivenRounded) {
    std::string out, err, same;
    ASSERT_EQ(calc::Command({"--json", "internal-rate-of-return-irr", "1000", "2", "600.4", "600"},
                            out, err, WireOperations),
              0)
        << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    EXPECT_EQ(j["questions"][2]["given"], "600.4");
    EXPECT_EQ(j["questions"][2]["value"].get<double>(), 600);
    ASSERT_EQ(calc::Command({"--json", "internal-rate-of-return-irr", "1000", "2", "600", "600"},
                            same, err, WireOperations),
              0);
    EXPECT_EQ(j["results"], nlohmann::json::parse(same)["results"]);
    std::string listing;
    ASSERT_EQ(
        calc::Command({"internal-rate-of-return-irr", "--help"}, listing, err, WireOperations), 0);
    EXPECT_NE(listing.find("2 decimals, rounded to a whole number"), std::string::npos) << listing;
}

// Figures are plain decimals as shown: no binary tails.
TEST(CalcSession, FiguresArePlainDecimalsAsShown) {
    std::string out, err;
    ASSERT_EQ(calc::Command({"loan-payment", "--json", "12", "30", "7.5", "200000"}, out, err,
                            WireOperations),
              0);
    const nlohmann::json j = nlohmann::json::parse(out);
    EXPECT_EQ(j["results"][0]["figures"]["payment"].dump(), "1398.43");
    EXPECT_EQ(j["results"][1]["figures"]["total_interest"].dump(), "303434.45");
}

std::string Batch(const std::vector<std::string>& args, const std::string& input, int& status,
                  std::string& err) {
    testsupport::TempDir dir;
    const std::string path = dir.file("in.csv");
    std::ofstream(path, std::ios::binary) << input;
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--batch", path});
    std::string out;
    status = calc::Command(all, out, err, WireOperations);
    return out;
}

// A JSON batch gives one document per line that is not blank, in order,
// each with its line; a refused line's document says why (and so does the
// error stream). A byte-order mark before the first line is skipped.
TEST(CalcBatch, JsonDocumentsMatchInputLinesOneToOne) {
    int status = 0;
    std::string err;
    const std::string out = Batch({"loan-payment", "--json"},
                                  "\xEF\xBB\xBF"
                                  "12,30,7.5,200000\r\n"
                                  "12,30,0,1000\n"
                                  "\n"
                                  "12,15\n"
                                  "12,15,6,90000",
                                  status, err);
    EXPECT_EQ(status, 2);
    const std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(lines.size(), 4u) << out;
    const int expectedLine[] = {1, 2, 4, 5};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["line"], expectedLine[i]) << lines[i];
        const bool refused = i == 1 || i == 2;
        EXPECT_EQ(j.contains("error"), refused) << lines[i];
        if (refused) {
            EXPECT_NE(err.find("line " + std::to_string(expectedLine[i]) + ": " +
                               j["error"].get<std::string>()),
                      std::string::npos)
                << err;
        } else {
            EXPECT_EQ(j["calculator"], "loan-payment");
        }
    }
    EXPECT_EQ(nlohmann::json::parse(lines[0])["results"][0]["figures"]["payment"].dump(),
              "1398.43");
}

// A table calculator's batch with --csv: one header of `line` and the
// table's columns, then one line per row of every case; without --csv one
// line of its other figures per case.
TEST(CalcBatch, TableRowsInLongFormAndSummariesOtherwise) {
    const calc::Calculator c = Named("loan-amortization-w-balloon-option");
    std::vector<std::string> thirty = c.declaration.sample;  // 30 years
    std::vector<std::string> two = thirty;
    two[2] = "2";
    const auto csvLine = [](const std::vector<std::string>& answers) {
        std::string line;
        for (const std::string& a : answers) line += (line.empty() ? "" : ",") + ("\"" + a + "\"");
        return line + "\n";
    };
    int status = 0;
    std::string err;
    const std::string input = csvLine(thirty) + csvLine(two);
    const std::vector<std::string> rows = Lines(Batch({c.name, "--csv"}, input, status, err));
    ASSERT_EQ(status, 0) << err;
    ASSERT_EQ(rows.size(), 1u + 360 + 24);
    EXPECT_EQ(rows[0],
              "line,number,month,year,payment,principal,interest,interest_to_date,balance");
    EXPECT_EQ(rows[1].substr(0, 4), "1,1,");
    EXPECT_EQ(rows[360].substr(0, 6), "1,360,");
    EXPECT_EQ(rows[361].substr(0, 4), "2,1,");
    EXPECT_EQ(rows.back().substr(0, 5), "2,24,");
    // Each row holds the run's own table row, figure by figure.
    const calc::Outcome alone = calc::Run(c, two, WireOperations);
    std::size_t row = 361;
    for (const ResultEvent& r : alone.results) {
        if (r.table != "schedule") continue;
        ASSERT_LT(row, rows.size());
        std::vector<double> values;
        std::istringstream fields(rows[row++]);
        for (std::string field; std::getline(fields, field, ',');)
            values.push_back(std::stod(field));
        ASSERT_EQ(values.size(), r.figures.size() + 1) << rows[row - 1];
        EXPECT_EQ(values[0], 2);
        for (std::size_t i = 0; i < r.figures.size(); ++i)
            EXPECT_EQ(values[i + 1], r.figures[i].second) << r.figures[i].first;
    }
    EXPECT_EQ(row, rows.size());

    const std::vector<std::string> summary = Lines(Batch({c.name}, input, status, err));
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0], "line,total_interest,total_principal,total_repaid");
    EXPECT_EQ(summary[1].substr(0, 2), "1,");
    EXPECT_EQ(summary[2].substr(0, 2), "2,");
}

}  // namespace
}  // namespace kestro
