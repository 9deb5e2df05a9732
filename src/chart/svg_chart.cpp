// The chart as an SVG document: the balance as a filled area over the
// payments, the years' principal and interest as stacked bars on the same
// time axis, markers under the time axis, and a legend.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "chart/scale.h"
#include "format/format.h"
#include "format/numbers.h"

namespace kestro::chart {
namespace {

// Layout in SVG user units across an 800-wide page; the height is worked out after the legend is
// placed.
constexpr double kWidth = 800;
constexpr double kLeft = 90;  // the value axes
constexpr double kRight = 770;
constexpr double kBalanceTop = 86;
constexpr double kBalanceBottom = 290;
constexpr double kBarsTop = 362;
constexpr double kBarsBottom = 482;
constexpr double kLegendTop = 526;
constexpr double kLegendLine = 18;
// These step counts match the text chart's, so both charts label the same values.
constexpr int kBalanceSteps = 4;
constexpr int kBarSteps = 3;

constexpr const char* kBalanceFill = "#9cc9ea";
constexpr const char* kBalanceLine = "#2b6ca3";
constexpr const char* kPrincipalFill = "#2e8b57";
constexpr const char* kInterestFill = "#e3a33b";
constexpr const char* kGrid = "#e2e2e2";
constexpr const char* kAxis = "#404040";

const char* MarkerFill(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Bonus:
            return "#b0309a";
        case MarkerKind::Balloon:
            return "#d62728";
        case MarkerKind::VariablePeriod:
            return "#1f5fbf";
    }
    // Reached only for a value outside the three kinds.
    return "#000000";
}

// A coordinate with one decimal.
std::string N(double v) {
    if (!std::isfinite(v)) v = 0;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::round(v * 10) / 10,
                                   std::chars_format::fixed, 1)
                         .ptr;
    std::string text(buffer, end);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text == "-0" ? "0" : text;
}

std::string Escaped(std::string_view text) {
    std::string out;
    // Escapes the five characters XML reserves. Bytes from 0x80 up pass unchanged because of the
    // unsigned comparison, so UTF-8 text stays whole, while newline and carriage return are
    // dropped with the other control bytes.
    for (char c : text) switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Control characters have no place in XML 1.0.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    return out;
}

std::string Money(double v) { return TrimBlanks(FormatUsing("###,###,###,###,###.##", v)); }

// Collects the elements as indented lines; SvgChart wraps them in the document. Text content and
// titles are escaped, but attribute strings are inserted as given.
class Svg {
  public:
    void add(const std::string& element) { body_ += "  " + element + "\n"; }
    void text(double x, double y, std::string_view content, const std::string& cls,
              const std::string& attributes = {}) {
        add("<text class=\"" + cls + "\" x=\"" + N(x) + "\" y=\"" + N(y) + "\"" +
            (attributes.empty() ? "" : " " + attributes) + ">" + Escaped(content) + "</text>");
    }
    void line(double x1, double y1, double x2, double y2, const char* stroke,
              const std::string& extra = {}) {
        add("<line x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) + "\" y2=\"" + N(y2) +
            "\" stroke=\"" + stroke + "\"" + (extra.empty() ? "" : " " + extra) + "/>");
    }
    void rect(double x, double y, double w, double h, const char* fill,
              std::string_view title = {}) {
        // A negative width or height would make the SVG invalid, so it is clamped to 0.
        const std::string shape = "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" +
                                  N(std::max(0.0, w)) + "\" height=\"" + N(std::max(0.0, h)) +
                                  "\" fill=\"" + fill + "\"";
        // A title child gives the shape its hover text and needs an explicit closing tag.
        if (title.empty())
            add(shape + "/>");
        else
            add(shape + "><title>" + Escaped(title) + "</title></rect>");
    }
    const std::string& body() const { return body_; }

  private:
    std::string body_;
};

// The marker's shape under the time axis at x.
std::string MarkerShape(MarkerKind kind, double x, double y, std::string_view title) {
    // Every shape hangs below y: the bonus triangle has its point at y and its base 9 lower, the
    // balloon diamond is 10 high, and the circle of radius 4.5 is centred 5 lower.
    const std::string fill = MarkerFill(kind);
    std::string shape;
    switch (kind) {
        case MarkerKind::Bonus:
            shape = "<path d=\"M" + N(x) + " " + N(y) + " L" + N(x + 5) + " " + N(y + 9) + " L" +
                    N(x - 5) + " " + N(y + 9) + " Z\" fill=\"" + fill + "\"";
            break;
        case MarkerKind::Balloon:
            shape = "<path d=\"M" + N(x) + " " + N(y) + " L" + N(x + 5) + " " + N(y + 5) + " L" +
                    N(x) + " " + N(y + 10) + " L" + N(x - 5) + " " + N(y + 5) + " Z\" fill=\"" +
                    fill + "\"";
            break;
        case MarkerKind::VariablePeriod:
            shape = "<circle cx=\"" + N(x) + "\" cy=\"" + N(y + 5) + "\" r=\"4.5\" fill=\"" + fill +
                    "\"";
            break;
    }
    if (title.empty()) return shape + "/>";
    // The closing tag has to match the element opened above: circle for a variable period, path
    // for the others.
    return shape + "><title>" + Escaped(title) + "</title>" +
           (kind == MarkerKind::VariablePeriod ? "</circle>" : "</path>");
}

}  // namespace

std::string SvgChart(const ChartData& data) {
    const Timeline tl(data);
    const double plotWidth = kRight - kLeft;
    // Maps period 0 .. periods linearly onto the plot; Timeline keeps periods at least 1. With 360
    // periods, period 180 lands at 90 + 0.5 × 680 = 430.
    auto x = [&](double period) { return kLeft + period / tl.periods * plotWidth; };
    Svg svg;

    // The title and the terms.
    svg.text(kWidth / 2, 30, data.title, "title",
             "text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\"");
    if (!data.terms.empty())
        svg.text(kWidth / 2, 52, data.terms, "terms", "text-anchor=\"middle\" font-size=\"13\"");

    // A value axis: grid lines, ticks and money labels from 0 to the top.
    auto valueAxis = [&](const Scale& s, double top, double bottom, const std::string& cls) {
        // k = 0 is the bottom, which gets no grid line because the time axis lies there. A scale
        // of step 50,000 in 4 steps labels 0 to 200,000 at y 290, 239, 188, 137 and 86.
        for (int k = 0; k <= s.steps; ++k) {
            const double y = bottom - (bottom - top) * k / s.steps;
            if (k > 0) svg.line(kLeft, y, kRight, y, kGrid);
            svg.line(kLeft - 5, y, kLeft, y, kAxis);
            svg.text(kLeft - 8, y + 4, MoneyLabel(k * s.step), cls, "text-anchor=\"end\"");
        }
        svg.line(kLeft, top, kLeft, bottom, kAxis);
    };
    // The time axis: a tick where each year begins, labelled where there
    // is room (every year, or every 2nd, 5th, 10th ... from the first).
    double nearest = plotWidth;
    // A year that begins with payment p starts at the left edge of that payment's slot, x(p - 1);
    // nearest is the smallest gap between two such starts.
    for (std::size_t i = 1; i < tl.yearStarts.size(); ++i)
        nearest =
            std::min(nearest, x(tl.yearStarts[i].second - 1) - x(tl.yearStarts[i - 1].second - 1));
    // A year's label is about 28 units wide: every year labelled when they
    // stand 36 apart, else every 2nd, 5th, 10th ... year.
    const double average =
        tl.yearStarts.size() < 2
            ? plotWidth
            : (x(tl.yearStarts.back().second - 1) - x(tl.yearStarts.front().second - 1)) /
                  static_cast<double>(tl.yearStarts.size() - 1);
    std::size_t every = 1;
    // Takes the first step at which the spacing reaches 36. For 30 years of 12 payments over 360,
    // each gap is 12/360 × 680 ≈ 22.7, so 1 year falls short and every 2nd (45.3) is chosen. When
    // no step is enough, every stays 1000.
    for (std::size_t step : {1, 2, 5, 10, 20, 50, 100, 1000}) {
        every = step;
        if (std::min(average, nearest * 1.5) * static_cast<double>(step) >= 36) break;
    }
    auto timeAxis = [&](double y, const std::string& cls) {
        svg.line(kLeft, y, kRight, y, kAxis);
        for (std::size_t i = 0; i < tl.yearStarts.size(); ++i) {
            const double at = x(tl.yearStarts[i].second - 1);
            const bool labelled = i % every == 0;
            // When year starts are under 4 units apart, only the labelled years get a tick.
            if (!labelled && nearest < 4) continue;
            svg.line(at, y, at, y + (labelled ? 6 : 3), kAxis);
            if (labelled)
                svg.text(at, y + 18, std::to_string(tl.yearStarts[i].first), cls,
                         "text-anchor=\"middle\"");
        }
    };

    // The balance owed, as an area over the payments.
    const Scale balance = RoundScale(tl.largestBalance, kBalanceSteps);
    svg.text(kLeft, kBalanceTop - 12, "Balance owed", "caption", "font-weight=\"bold\"");
    valueAxis(balance, kBalanceTop, kBalanceBottom, "balance-axis");
    auto yBalance = [&](double b) {
        // The share is clamped to 0 .. 1, so a balance above the scale draws at the top and a
        // negative or non-finite one at the bottom.
        const double share = std::isfinite(b) ? std::clamp(b / balance.top(), 0.0, 1.0) : 0.0;
        return kBalanceBottom - share * (kBalanceBottom - kBalanceTop);
    };
    // Keeps the path to about 1200 vertices: 3000 periods give every 2nd one. The last period is
    // always drawn.
    const int every_point = std::max(1, tl.periods / 1200);
    // The path starts and ends on the bottom line, and Z closes it along the axis, so the fill
    // covers the area under the balance.
    std::string path = "M" + N(x(0)) + " " + N(kBalanceBottom);
    for (int p = 0; p <= tl.periods; ++p)
        if (p % every_point == 0 || p == tl.periods)
            path += " L" + N(x(p)) + " " + N(yBalance(tl.balanceOf[static_cast<std::size_t>(p)]));
    path += " L" + N(x(tl.periods)) + " " + N(kBalanceBottom) + " Z";
    svg.add("<path class=\"balance\" d=\"" + path + "\" fill=\"" + kBalanceFill + "\" stroke=\"" +
            kBalanceLine + "\" stroke-width=\"1.5\" stroke-linejoin=\"round\"/>");
    // A balloon or a payment of its own also gets a line across the area.
    for (const Marker& m : data.markers)
        if (m.kind != MarkerKind::Bonus && m.period >= 1 && m.period <= tl.periods)
            svg.line(x(m.period), kBalanceTop, x(m.period), kBalanceBottom, MarkerFill(m.kind),
                     "stroke-dasharray=\"4 3\"");
    // Drawn after the area and the dashed lines, so the axis paints over them.
    timeAxis(kBalanceBottom, "year-axis");
    for (const Marker& m : data.markers)
        if (m.period >= 1 && m.period <= tl.periods)
            svg.add(MarkerShape(m.kind, x(m.period), kBalanceBottom + 22,
                                m.legend.empty() ? KindName(m.kind) : m.legend));

    // Each year's principal and interest, stacked over its payments.
    double largestYear = 0;
    for (const YearBar& y : data.years)
        largestYear = std::max(largestYear, std::max(0.0, y.principal) + std::max(0.0, y.interest));
    const Scale bars = RoundScale(largestYear, kBarSteps);
    svg.text(kLeft, kBarsTop - 12, "Principal and interest by year", "caption",
             "font-weight=\"bold\"");
    valueAxis(bars, kBarsTop, kBarsBottom, "bars-axis");
    const double barHeight = kBarsBottom - kBarsTop;
    for (const YearBar& y : data.years) {
        int first = 0, last = 0;
        // A year with no payments on the timeline gets no bar.
        if (!tl.periodsOf(y.year, first, last)) continue;
        const double x0 = x(first - 1), x1 = x(last);
        // The bar spans the year's payment slots less an inset on each side, which leaves a gap
        // between years: 12 payments of 360 are 22.7 wide, so the inset is 3.4.
        const double inset = std::min(4.0, (x1 - x0) * 0.15);
        const double principal = std::max(0.0, y.principal) / bars.top() * barHeight;
        const double interest = std::max(0.0, y.interest) / bars.top() * barHeight;
        const std::string title = std::to_string(y.year) + ": principal " + Money(y.principal) +
                                  ", interest " + Money(y.interest);
        svg.rect(x0 + inset, kBarsBottom - principal, x1 - x0 - 2 * inset, principal,
                 kPrincipalFill, title);
        // The interest is stacked on top of the principal, starting where the principal ends.
        svg.rect(x0 + inset, kBarsBottom - principal - interest, x1 - x0 - 2 * inset, interest,
                 kInterestFill, title);
    }
    timeAxis(kBarsBottom, "bars-year-axis");

    // The legend, wrapped at the right edge.
    struct Item {
        std::string swatch;  // drawn at the origin, moved into place
        std::string text;
    };
    std::vector<Item> items = {
        {"<rect width=\"12\" height=\"12\" fill=\"" + std::string(kBalanceFill) + "\" stroke=\"" +
             kBalanceLine + "\"/>",
         "balance owed"},
        {"<rect width=\"12\" height=\"12\" fill=\"" + std::string(kPrincipalFill) + "\"/>",
         "principal"},
        {"<rect width=\"12\" height=\"12\" fill=\"" + std::string(kInterestFill) + "\"/>",
         "interest"},
    };
    // Marker entries follow the three fixed ones; each shape is drawn at (6, 1) so it sits inside
    // the 12-unit swatch square.
    for (const LegendEntry& e : MarkerLegend(data))
        items.push_back({MarkerShape(e.kind, 6, 1, {}), e.text});
    double lx = kLeft, ly = kLegendTop;
    for (const Item& item : items) {
        // About 6.5 units a character at 11 units.
        const double size = 20 + 6.5 * static_cast<double>(item.text.size());
        // An item is moved to a new line only when it is not the first on its line, so an item
        // wider than the page still gets a line of its own.
        if (lx > kLeft && lx + size > kRight) {
            lx = kLeft;
            ly += kLegendLine;
        }
        // Lifting the 12-unit swatch by 10 sets it level with the text on the legend line's
        // baseline.
        svg.add("<g transform=\"translate(" + N(lx) + " " + N(ly - 10) + ")\">" + item.swatch +
                "</g>");
        svg.text(lx + 18, ly, item.text, "legend");
        lx += size + 16;
    }
    // The page ends 16 below the last legend line's baseline.
    const double height = ly + 16;

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(kWidth) + "\" height=\"" +
           N(height) + "\" viewBox=\"0 0 " + N(kWidth) + " " + N(height) +
           "\" font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\" "
           "font-size=\"11\" fill=\"#202020\">\n";
    out += "  <title>" + Escaped(data.terms.empty() ? data.title : data.title + ": " + data.terms) +
           "</title>\n";
    // The white background comes first, so every other element paints over it.
    out += "  <rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += svg.body();
    out += "</svg>\n";
    return out;
}

}  // namespace kestro::chart
