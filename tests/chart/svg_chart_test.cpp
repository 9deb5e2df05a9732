// The SVG chart: a self-contained document that scales, its labels and
// markers, and every text escaped for XML.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "amortize/schedule.h"
#include "chart/chart.h"
#include "chart_data.h"
#include "format/numbers.h"

namespace kestro::chart {
namespace {

// The 10,000 loan at 10 % a year for 3 years, paid monthly from January 1994, that every expected
// label below comes from. For example, the 322.67 payment and 1994's split of 3,007.49 principal
// and 864.57 interest.
ChartData Worked() {
    LoanTerms t;
    // Both start at the full principal, so the first balance point is 10,000, the top of the
    // balance axis.
    t.balance = t.startingPrincipal = 10000;
    t.annualRate = 10;
    // The rate per payment as a fraction: 10 % / 100 / 12 = 10 / 1200, about 0.00833.
    t.periodRate = 10.0 / 1200;
    t.years = 3;
    t.payments = 36;
    t.startYear = 1994;
    t.firstMonth = 1;
    t.payment = amortize::AutomaticPayment(10000, 10, 3);
    return samples::FromSchedule(t, {}, amortize::MonthlySchedule(t, {}));
}

// The contents of the <text> elements of a class, in order.
std::vector<std::string> Texts(const std::string& svg, const std::string& cls) {
    std::vector<std::string> texts;
    // "[^>]*" lets other attributes follow the class. The capture stops at the first '<', so only
    // plain text content is returned, and entities come back as written, which the escaping test
    // relies on.
    const std::regex text("<text class=\"" + cls + "\"[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it)
        texts.push_back((*it)[1].str());
    return texts;
}

TEST(SvgChart, IsASelfContainedDocumentThatScales) {
    const std::string svg = SvgChart(Worked());
    // rfind at position 0 finds only a match at the very start, so the document must open with the
    // XML declaration and then the svg root in the SVG namespace.
    EXPECT_EQ(
        svg.rfind(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"",
            0),
        0u);
    std::smatch size;
    // width and height must be followed directly by a viewBox from 0 0 of the same size. That is
    // one user unit per pixel at 800 wide, and any other size scales the whole drawing.
    ASSERT_TRUE(std::regex_search(svg, size,
                                  std::regex("width=\"([0-9.]+)\" height=\"([0-9.]+)\" "
                                             "viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"")));
    EXPECT_EQ(size[1], "800");
    EXPECT_EQ(size[1], size[3]);
    EXPECT_EQ(size[2], size[4]);
    // The last 7 characters are "</svg>" and its line end.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    // Nothing from outside: no links, images, scripts or styles to fetch.
    for (const char* outside : {"href", "<image", "<script", "url(", "@import"})
        EXPECT_EQ(svg.find(outside), std::string::npos) << outside;
}

TEST(SvgChart, TheAxesAndTheYearsAreLabelled) {
    const std::string svg = SvgChart(Worked());
    // The top balance of 10,000 falls on four steps of 2,500. The largest year, 1994, pays
    // 3,007.49 + 864.57 = 3,872.06, under a 4,500 top of three steps of 1,500.
    EXPECT_EQ(Texts(svg, "balance-axis"),
              (std::vector<std::string>{"0", "2,500", "5,000", "7,500", "10,000"}));
    EXPECT_EQ(Texts(svg, "bars-axis"), (std::vector<std::string>{"0", "1,500", "3,000", "4,500"}));
    EXPECT_EQ(Texts(svg, "year-axis"), (std::vector<std::string>{"1994", "1995", "1996"}));
    EXPECT_EQ(Texts(svg, "title"), std::vector<std::string>{"Loan amortization"});
    EXPECT_EQ(Texts(svg, "terms"),
              std::vector<std::string>{"10,000.00 at 10.000% for 3 years, payment 322.67"});
    // Each year's bar says what it holds.
    EXPECT_NE(svg.find("<title>1994: principal 3,007.49, interest 864.57</title>"),
              std::string::npos);
}

TEST(SvgChart, MarkersHaveAShapeAndALegendEntry) {
    ChartData d = Worked();
    d.markers = {{6, MarkerKind::Bonus, "bonus in June"},
                 {18, MarkerKind::Bonus, "bonus in June"},
                 {24, MarkerKind::Balloon, "balloon"},
                 {30, MarkerKind::VariablePeriod, "new period"}};
    const std::string svg = SvgChart(d);
    auto count = [&](const std::string& s) {
        std::size_t n = 0;
        // Each search restarts one past the last match, so overlapping matches count too.
        for (std::size_t at = svg.find(s); at != std::string::npos; at = svg.find(s, at + 1)) ++n;
        return n;
    };
    // Each marker gets its own title, even when two share a text.
    EXPECT_EQ(count("<title>bonus in June</title>"), 2u);
    EXPECT_EQ(count("<title>balloon</title>"), 1u);
    // The variable-period marker is drawn as a circle, its title the last thing inside it.
    EXPECT_EQ(count("<title>new period</title></circle>"), 1u);
    // The repeated bonus text is listed once, after the three series.
    EXPECT_EQ(Texts(svg, "legend"),
              (std::vector<std::string>{"balance owed", "principal", "interest", "bonus in June",
                                        "balloon", "new period"}));
}

TEST(SvgChart, TextIsEscaped) {
    ChartData d = Worked();
    // The title holds all five characters XML escapes, and the terms hold a tab and a bell. Only
    // the bell is checked for below.
    d.title = "R&D <loan> \"one\" 'two'";
    d.terms = std::string("tab\there, bell\a gone");
    d.markers = {{3, MarkerKind::Bonus, "a < b & c"}};
    const std::string svg = SvgChart(d);
    EXPECT_EQ(Texts(svg, "title"),
              std::vector<std::string>{"R&amp;D &lt;loan&gt; &quot;one&quot; &apos;two&apos;"});
    // No raw form of the title survives anywhere in the document.
    EXPECT_EQ(svg.find("R&D"), std::string::npos);
    EXPECT_EQ(svg.find("<loan>"), std::string::npos);
    EXPECT_EQ(svg.find('\a'), std::string::npos);
    EXPECT_NE(svg.find("a &lt; b &amp; c"), std::string::npos);
}

TEST(SvgChart, AnEmptyChartIsStillADocument) {
    // With no balance, years or markers, the balance axis still gets five labels, 0 to 4, and no
    // coordinate is printed as nan.
    const std::string svg = SvgChart(ChartData{});
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_EQ(Texts(svg, "balance-axis"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(svg.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace kestro::chart
