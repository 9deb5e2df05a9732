// The text chart: its width, its axis labels, where the markers and the
// years stand, its colours and its legend.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "amortize/schedule.h"
#include "chart/chart.h"
#include "chart_data.h"
#include "format/format.h"
#include "format/numbers.h"
#include "support/loan_terms.h"

namespace kestro::chart {
namespace {

using testsupport::MonthlyLoan;

ChartData Chart(const LoanTerms& t, const amortize::LoanOptions& o = {}) {
    return samples::FromSchedule(t, o, amortize::MonthlySchedule(t, o));
}

// 10,000 at 10 % for 3 years from January 1994.
ChartData Worked() { return Chart(MonthlyLoan(10000, 10, 3, 1994, 1)); }

// 200,000 at 7.5 % for 30 years from March, a bonus of 5,000 in June and
// December, a balloon at payment 120.
ChartData Mortgage() {
    amortize::LoanOptions o;
    o.bonusMonth1 = 6;
    o.bonusMonth2 = 12;
    o.bonus = 5000;
    o.balloonNumber = 120;
    return Chart(MonthlyLoan(200000, 7.5, 30, 2025, 3), o);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        lines.push_back(text.substr(from, nl - from));
    EXPECT_EQ(from, text.size()) << "the last line has no line end";
    return lines;
}

// The code points of a line with its colour changes taken out.
std::vector<std::string> Cells(const std::string& line) {
    const std::string plain = std::regex_replace(line, std::regex("\x1b\\[[0-9;]*m"), "");
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < plain.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(plain[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        cells.push_back(plain.substr(i, n));
        i += n;
    }
    return cells;
}

// The column a text starts at in a line, counted in code points; -1 if absent.
int ColumnOf(const std::string& line, const std::string& text) {
    const std::vector<std::string> cells = Cells(line);
    const std::vector<std::string> wanted = Cells(text);
    for (std::size_t i = 0; i + wanted.size() <= cells.size(); ++i)
        if (std::equal(wanted.begin(), wanted.end(), cells.begin() + static_cast<long>(i)))
            return static_cast<int>(i);
    return -1;
}

// The line whose axis is labelled with the text ("10,000 ┤").
std::string Labelled(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& l : lines)
        if (l.rfind(label + " ", 0) == 0 || l.find(" " + label + " ") != std::string::npos)
            return l;
    return {};
}

TEST(TextChart, NoLineIsWiderThanTheWidth) {
    ChartData escaped = Worked();
    escaped.title = std::string(200, 'T');
    escaped.markers.push_back({12, MarkerKind::VariablePeriod, std::string(150, 'm')});
    const std::vector<ChartData> charts = {Worked(),
                                           Mortgage(),
                                           Chart(MonthlyLoan(2500000, 4.25, 99, 2025, 1)),
                                           Chart(MonthlyLoan(50000, 12, 5, 2025, 7, 400)),
                                           escaped,
                                           ChartData{}};
    for (int width : {40, 80, 132})
        for (bool colour : {false, true})
            for (const ChartData& c : charts) {
                const std::vector<std::string> lines = Lines(TextChart(c, width, colour));
                EXPECT_GE(lines.size(), 18u);
                for (const std::string& l : lines)
                    EXPECT_LE(Cells(l).size(), static_cast<std::size_t>(width))
                        << "width " << width << ": " << l;
            }
}

TEST(TextChart, AboutTwentyRowsAtEightyColumns) {
    const std::vector<std::string> lines = Lines(TextChart(Mortgage(), 80, false));
    EXPECT_GE(lines.size(), 19u);
    EXPECT_LE(lines.size(), 22u);
    // The plot uses the width: the balance's first row reaches column 80.
    EXPECT_EQ(Cells(Labelled(lines, "50,000")).size(), 80u) << Labelled(lines, "50,000");
}

TEST(TextChart, PlainTextHasNoEscapeAndColourOnlyTheStandardOnes) {
    const std::string plain = TextChart(Mortgage(), 80, false);
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    const std::string coloured = TextChart(Mortgage(), 80, true);
    std::set<int> codes;
    const std::regex sgr("\x1b\\[([0-9;]*)m");
    for (auto it = std::sregex_iterator(coloured.begin(), coloured.end(), sgr);
         it != std::sregex_iterator(); ++it)
        codes.insert(std::stoi((*it)[1].str()));
    EXPECT_EQ(codes, (std::set<int>{31, 32, 33, 35, 36, 39}));
    // Nothing but the escapes tells the two apart, and every line goes back
    // to the terminal's own colour.
    EXPECT_EQ(std::regex_replace(coloured, sgr, ""), plain);
    for (const std::string& l : Lines(coloured)) {
        const std::size_t last = l.rfind('\x1b');
        if (last != std::string::npos) {
            EXPECT_EQ(l.substr(last, 5), "\x1b[39m") << l;
        }
    }
}

TEST(TextChart, TheAxesAreLabelledInMoney) {
    // The largest balance, 10,000, is the top of four steps of 2,500; the
    // largest year pays 3,872.06, under the top of three steps of 1,500.
    const std::vector<std::string> lines = Lines(TextChart(Worked(), 80, false));
    for (const char* label : {"10,000", "7,500", "5,000", "2,500", "4,500", "3,000", "1,500"}) {
        const std::string l = Labelled(lines, label);
        ASSERT_FALSE(l.empty()) << label;
        EXPECT_EQ(ColumnOf(l, "┤"), 7) << l;
    }
    EXPECT_EQ(ColumnOf(lines[10], "0 └"), 5) << lines[10];
    // 200,000 at 7.5 %: four steps of 50,000.
    const std::vector<std::string> mortgage = Lines(TextChart(Mortgage(), 80, false));
    for (const char* label : {"200,000", "150,000", "100,000", "50,000"})
        EXPECT_FALSE(Labelled(mortgage, label).empty()) << label;
    // A balance just over a round top takes the next round step: 10,001 over
    // four steps needs 3,000 a step.
    ChartData above = Worked();
    above.balance[0].balance = 10001;
    const std::vector<std::string> up = Lines(TextChart(above, 80, false));
    for (const char* label : {"12,000", "9,000", "6,000", "3,000"})
        EXPECT_FALSE(Labelled(up, label).empty()) << label;
}

TEST(TextChart, TheBalanceFillsItsColumns) {
    // The first column stands full height (10,000 of a 10,000 top); as the
    // balance falls, the upper rows end sooner than the lower ones.
    const std::vector<std::string> lines = Lines(TextChart(Worked(), 80, false));
    const std::size_t plot = 8;
    for (int row = 2; row <= 9; ++row) EXPECT_EQ(Cells(lines[row])[plot], "█") << lines[row];
    for (int row = 2; row < 9; ++row)
        EXPECT_LT(Cells(lines[row]).size(), Cells(lines[row + 1]).size()) << lines[row];
}

TEST(TextChart, MarkersStandAtTheirPaymentsColumns) {
    // 100 payments over the 71 columns that "200,000 ┤" leaves of 80:
    // payment p at column 9 + (p - 1) x 71 / 100.
    ChartData d;
    d.title = "Markers";
    for (int p = 0; p <= 100; ++p) d.balance.push_back({p, 2025 + p / 12, 200000.0 - 2000 * p});
    for (int y = 0; y < 9; ++y) d.years.push_back({2025 + y, 1000, 20000});
    d.markers = {{1, MarkerKind::Bonus, "bonus"},
                 {37, MarkerKind::VariablePeriod, "new period"},
                 {100, MarkerKind::Balloon, "balloon"}};
    const std::vector<std::string> lines = Lines(TextChart(d, 80, false));
    const std::string& axis = lines[10];
    ASSERT_NE(ColumnOf(axis, "0 └"), -1) << axis;
    EXPECT_EQ(ColumnOf(axis, "▲"), 9 + 0 * 71 / 100);
    EXPECT_EQ(ColumnOf(axis, "●"), 9 + 36 * 71 / 100);
    EXPECT_EQ(ColumnOf(axis, "◆"), 9 + 99 * 71 / 100);
    // With room to spare, each payment takes several columns and a marker
    // stands at its payment's first: 10 payments over 71 columns.
    ChartData few = d;
    few.balance.resize(11);
    few.markers = {{5, MarkerKind::Bonus, "bonus"}};
    EXPECT_EQ(ColumnOf(Lines(TextChart(few, 80, false))[10], "▲"), 9 + 4 * 71 / 10);
    // The legend names each kind and text once.
    const std::string& legend = lines.back();
    EXPECT_NE(legend.find("▲ bonus"), std::string::npos) << legend;
    EXPECT_NE(legend.find("● new period"), std::string::npos) << legend;
    EXPECT_NE(legend.find("◆ balloon"), std::string::npos) << legend;
}

TEST(TextChart, YearsStandUnderTheirTicks) {
    for (int width : {40, 80, 132}) {
        const std::vector<std::string> lines = Lines(TextChart(Mortgage(), width, false));
        const std::string& axis = lines[10];
        const std::vector<std::string> years = Cells(lines[11]);
        const std::vector<std::string> ticks = Cells(axis);
        int labels = 0;
        for (std::size_t c = 0; c + 4 <= years.size(); ++c) {
            if (years[c] != "2" || (c > 0 && years[c - 1] != " ")) continue;
            ++labels;
            // A tick, or a marker that stands on the year's first payment.
            EXPECT_TRUE(ticks[c] == "┬" || ticks[c] == "▲" || ticks[c] == "◆")
                << "width " << width << " column " << c << ": " << axis;
        }
        EXPECT_GE(labels, width == 40 ? 4 : 10) << lines[11];
        EXPECT_EQ(ColumnOf(lines[11], "2025"), 9) << lines[11];
    }
    // The bonus markers: two a year over ten years (each its own column at
    // 132), then the balloon at payment 120 of 120, in the first of its
    // columns: 9 + 119 x 123 / 120.
    const std::vector<std::string> lines = Lines(TextChart(Mortgage(), 132, false));
    int bonuses = 0;
    for (const std::string& c : Cells(lines[10])) bonuses += c == "▲";
    EXPECT_EQ(bonuses, 20);
    EXPECT_EQ(ColumnOf(lines[10], "◆"), 9 + 119 * 123 / 120);
}

TEST(TextChart, TheYearsBarsStackPrincipalUnderInterest) {
    // 1994 pays 3,007.49 principal and 864.57 interest: four rows of
    // principal and one of interest on a 4,500 top of six rows; 1996 pays
    // 3,670.10 and 201.76: five rows, all principal.
    const std::vector<std::string> lines = Lines(TextChart(Worked(), 80, false));
    const std::string top = Labelled(lines, "3,000");
    std::size_t row = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == top) row = i;
    ASSERT_GT(row, 0u);
    const std::vector<std::string> fifth = Cells(lines[row - 1]);
    EXPECT_EQ(fifth[8], "░");
    EXPECT_EQ(fifth.back(), "█");
    const std::vector<std::string> fourth = Cells(lines[row]);
    EXPECT_EQ(fourth[8], "█");
    EXPECT_EQ(Cells(lines[row - 2]).size(), 8u) << lines[row - 2];  // nothing in the sixth row
    EXPECT_NE(lines.back().find("█ principal  ░ interest"), std::string::npos);
}

TEST(TextChart, ALongTitleIsCut) {
    ChartData d = Worked();
    d.title = "A title much longer than forty columns can hold";
    const std::string first = Lines(TextChart(d, 40, false))[0];
    EXPECT_EQ(Cells(first).size(), 40u);
    EXPECT_EQ(Cells(first).back(), "…");
    EXPECT_EQ(first.rfind("A title much longer", 0), 0u);
}

}  // namespace
}  // namespace kestro::chart
