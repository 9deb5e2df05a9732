// The chart as lines of text: a grid of character cells, each with its
// colour, written out as UTF-8 with the ANSI colour changes between them.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart.h"
#include "chart/scale.h"

namespace kestro::chart {
namespace {

constexpr int kBalanceRows = 8;  // the balance's height, in rows
constexpr int kBalanceSteps = 4;
constexpr int kBarRows = 6;  // the year bars' height
constexpr int kBarSteps = 3;

// ANSI standard foreground colours (SGR 30-37); 0 is the terminal's own.
constexpr int kDefault = 0;
constexpr int kRed = 31;
constexpr int kGreen = 32;
constexpr int kYellow = 33;
constexpr int kBlue = 34;
constexpr int kMagenta = 35;
constexpr int kCyan = 36;

// The lower blocks from one eighth to a full cell.
constexpr std::string_view kEighths[] = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
constexpr std::string_view kFull = "█";
constexpr std::string_view kShade = "░";

std::string_view MarkerGlyph(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Bonus:
            return "▲";
        case MarkerKind::Balloon:
            return "◆";
        case MarkerKind::VariablePeriod:
            return "●";
    }
    return "?";
}

int MarkerColour(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Bonus:
            return kMagenta;
        case MarkerKind::Balloon:
            return kRed;
        case MarkerKind::VariablePeriod:
            return kBlue;
    }
    return kDefault;
}

// Which marker wins a column that several fall in.
int Priority(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Balloon:
            return 3;
        case MarkerKind::VariablePeriod:
            return 2;
        case MarkerKind::Bonus:
            return 1;
    }
    return 0;
}

// The code points of a UTF-8 text, one string each (a stray byte counts
// as one).
std::vector<std::string> CodePoints(std::string_view text) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        n = std::min(n, text.size() - i);
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = k;
        points.emplace_back(text.substr(i, n));
        i += n;
    }
    return points;
}

// Lines of `width` cells; what falls outside is dropped.
class Canvas {
  public:
    explicit Canvas(int width) : width_(std::max(1, width)) {}

    int newLine() {
        lines_.emplace_back(static_cast<std::size_t>(width_));
        return static_cast<int>(lines_.size()) - 1;
    }
    void put(int line, int col, std::string_view glyph, int colour = kDefault) {
        if (col < 0 || col >= width_) return;
        Cell& c = lines_[static_cast<std::size_t>(line)][static_cast<std::size_t>(col)];
        c.glyph = std::string(glyph);
        c.colour = colour;
    }
    // Writes text from col on; returns the column after it.
    int text(int line, int col, std::string_view text, int colour = kDefault) {
        for (const std::string& p : CodePoints(text)) put(line, col++, p, colour);
        return col;
    }
    // A text cut to fit in `room` columns, with "…" where it was cut.
    static std::string Fitted(std::string_view text, int room) {
        const std::vector<std::string> points = CodePoints(text);
        if (static_cast<int>(points.size()) <= room) return std::string(text);
        std::string cut;
        for (int i = 0; i + 1 < room; ++i) cut += points[static_cast<std::size_t>(i)];
        return room > 0 ? cut + "…" : std::string();
    }

    std::string render(bool colour) const {
        std::string out;
        for (const std::vector<Cell>& line : lines_) {
            std::size_t end = line.size();
            while (end > 0 && line[end - 1].glyph == " " && line[end - 1].colour == kDefault) --end;
            int current = kDefault;
            for (std::size_t i = 0; i < end; ++i) {
                const int wanted = line[i].glyph == " " ? current : line[i].colour;
                if (colour && wanted != current) {
                    out += "\x1b[" + std::to_string(wanted == kDefault ? 39 : wanted) + "m";
                    current = wanted;
                }
                out += line[i].glyph;
            }
            if (colour && current != kDefault) out += "\x1b[39m";
            out += "\n";
        }
        return out;
    }

  private:
    struct Cell {
        std::string glyph = " ";
        int colour = kDefault;
    };
    int width_;
    std::vector<std::vector<Cell>> lines_;
};

// Where the payments fall across the plot's columns, in proportion: each
// payment one column or more when there is room, else several payments a
// column.
class Columns {
  public:
    Columns(int periods, int room) : periods_(std::max(1, periods)), used_(std::max(1, room)) {
        at_.assign(static_cast<std::size_t>(used_), 0);
        for (int p = periods_; p >= 1; --p)
            for (int c = first(p); c <= last(p); ++c) at_[static_cast<std::size_t>(c)] = p;
    }
    int used() const { return used_; }
    // The first and the last column of a payment (from 1).
    int first(int period) const {
        return static_cast<int>(static_cast<long long>(period - 1) * used_ / periods_);
    }
    int last(int period) const {
        return std::max(first(period),
                        static_cast<int>(static_cast<long long>(period) * used_ / periods_) - 1);
    }
    // The first payment a column shows.
    int periodAt(int col) const { return at_[static_cast<std::size_t>(col)]; }

  private:
    int periods_;
    int used_;
    std::vector<int> at_;
};

}  // namespace

std::string TextChart(const ChartData& data, int width, bool colour) {
    width = std::max(1, width);
    const Timeline tl(data);
    const Scale balance = RoundScale(tl.largestBalance, kBalanceSteps);
    double largestYear = 0;
    for (const YearBar& y : data.years)
        largestYear = std::max(largestYear, std::max(0.0, y.principal) + std::max(0.0, y.interest));
    const Scale bars = RoundScale(largestYear, kBarSteps);

    // The axis labels stand right-aligned before the axis.
    int labelWidth = 1;
    for (int k = 1; k <= kBalanceSteps; ++k)
        labelWidth = std::max(labelWidth, static_cast<int>(MoneyLabel(k * balance.step).size()));
    for (int k = 1; k <= kBarSteps; ++k)
        labelWidth = std::max(labelWidth, static_cast<int>(MoneyLabel(k * bars.step).size()));
    const int axis = labelWidth + 1;  // the axis line's column
    const int plot = axis + 1;        // the first column of the plot
    const Columns cols(tl.periods, width - plot);

    Canvas canvas(width);
    auto label = [&](int line, const std::string& text) {
        canvas.text(line, labelWidth - static_cast<int>(text.size()), text);
    };

    // The title with the terms.
    const std::string title = data.terms.empty() ? data.title : data.title + ": " + data.terms;
    canvas.text(canvas.newLine(), 0, Canvas::Fitted(title, width));

    // The years: a tick where each begins, a label where there is room
    // (every year, or every 2nd, 5th, 10th ... counted from the first).
    int nearest = width;
    for (std::size_t i = 1; i < tl.yearStarts.size(); ++i)
        nearest = std::min(
            nearest, cols.first(tl.yearStarts[i].second) - cols.first(tl.yearStarts[i - 1].second));
    // A label takes 4 columns and a blank: enough years between labels for
    // that on average (a label that would still touch the one before is
    // left out below).
    const double average = tl.yearStarts.size() < 2
                               ? width
                               : static_cast<double>(cols.first(tl.yearStarts.back().second) -
                                                     cols.first(tl.yearStarts.front().second)) /
                                     static_cast<double>(tl.yearStarts.size() - 1);
    int every = 1;
    for (int step : {1, 2, 5, 10, 20, 50, 100, 1000}) {
        every = step;
        if (average * step >= 5) break;
    }
    auto labelled = [&](std::size_t i) { return i % static_cast<std::size_t>(every) == 0; };
    auto timeAxis = [&](int line, bool markers) {
        label(line, "0");
        canvas.put(line, axis, "└");
        for (int c = 0; c < cols.used(); ++c) canvas.put(line, plot + c, "─");
        for (std::size_t i = 0; i < tl.yearStarts.size(); ++i)
            if (nearest >= 2 || labelled(i))
                canvas.put(line, plot + cols.first(tl.yearStarts[i].second), "┬");
        if (!markers) return;
        std::vector<int> shown(static_cast<std::size_t>(cols.used()), 0);
        for (const Marker& m : data.markers) {
            if (m.period < 1 || m.period > tl.periods) continue;
            const int c = cols.first(m.period);
            if (Priority(m.kind) <= shown[static_cast<std::size_t>(c)]) continue;
            shown[static_cast<std::size_t>(c)] = Priority(m.kind);
            canvas.put(line, plot + c, MarkerGlyph(m.kind), MarkerColour(m.kind));
        }
    };
    auto valueAxis = [&](int line, int row, int rows, const Scale& s) {
        const int per = rows / s.steps;
        if ((row + 1) % per == 0) {
            label(line, MoneyLabel((row + 1) / per * s.step));
            canvas.put(line, axis, "┤");
        } else {
            canvas.put(line, axis, "│");
        }
    };

    // The balance owed: each column as high as the balance before its
    // first payment, in eighths of a row.
    canvas.text(canvas.newLine(), 0, Canvas::Fitted("Balance owed", width));
    std::vector<int> eighths(static_cast<std::size_t>(cols.used()));
    for (int c = 0; c < cols.used(); ++c) {
        const double b = tl.balanceOf[static_cast<std::size_t>(cols.periodAt(c) - 1)];
        const double share = std::isfinite(b) ? std::clamp(b / balance.top(), 0.0, 1.0) : 0.0;
        int e = static_cast<int>(std::lround(share * kBalanceRows * 8));
        if (e == 0 && b >= 0.005) e = 1;  // a balance left shows, however small
        eighths[static_cast<std::size_t>(c)] = e;
    }
    for (int row = kBalanceRows - 1; row >= 0; --row) {
        const int line = canvas.newLine();
        valueAxis(line, row, kBalanceRows, balance);
        for (int c = 0; c < cols.used(); ++c) {
            const int e = std::clamp(eighths[static_cast<std::size_t>(c)] - 8 * row, 0, 8);
            if (e > 0) canvas.put(line, plot + c, kEighths[e - 1], kCyan);
        }
    }
    timeAxis(canvas.newLine(), true);
    // The years under their ticks.
    const int years = canvas.newLine();
    int free = 0;
    for (std::size_t i = 0; i < tl.yearStarts.size(); ++i) {
        if (!labelled(i)) continue;
        const std::string text = std::to_string(tl.yearStarts[i].first);
        const int at = plot + cols.first(tl.yearStarts[i].second);
        if (at < free || at + static_cast<int>(text.size()) > width) continue;
        free = canvas.text(years, at, text) + 1;
    }

    // Each year's principal and interest, stacked, over the columns of its
    // payments (the last one left empty between wide bars).
    canvas.text(canvas.newLine(), 0, Canvas::Fitted("Principal and interest by year", width));
    struct Bar {
        int principal = 0;  // rows
        int total = 0;
    };
    std::vector<Bar> columnBars(static_cast<std::size_t>(cols.used()));
    for (const YearBar& y : data.years) {
        int first = 0, last = 0;
        if (!tl.periodsOf(y.year, first, last)) continue;
        const double principal = std::max(0.0, y.principal);
        const double total = principal + std::max(0.0, y.interest);
        Bar bar;
        bar.principal = static_cast<int>(std::lround(principal / bars.top() * kBarRows));
        bar.total = static_cast<int>(std::lround(total / bars.top() * kBarRows));
        if (bar.total == 0 && total > 0) bar.total = 1;
        bar.total = std::clamp(bar.total, 0, kBarRows);
        bar.principal = std::clamp(bar.principal, 0, bar.total);
        const int from = cols.first(first);
        int to = cols.last(last);
        if (to - from >= 2) --to;  // a gap before the next year
        for (int c = from; c <= to; ++c)
            if (tl.yearOf[static_cast<std::size_t>(cols.periodAt(c))] == y.year)
                columnBars[static_cast<std::size_t>(c)] = bar;
    }
    for (int row = kBarRows - 1; row >= 0; --row) {
        const int line = canvas.newLine();
        valueAxis(line, row, kBarRows, bars);
        for (int c = 0; c < cols.used(); ++c) {
            const Bar& b = columnBars[static_cast<std::size_t>(c)];
            if (row < b.principal)
                canvas.put(line, plot + c, kFull, kGreen);
            else if (row < b.total)
                canvas.put(line, plot + c, kShade, kYellow);
        }
    }
    timeAxis(canvas.newLine(), false);

    // The legend, wrapped to the width.
    struct Item {
        std::string_view glyph;
        int colour;
        std::string text;
    };
    std::vector<Item> items = {{kFull, kGreen, "principal"}, {kShade, kYellow, "interest"}};
    for (const LegendEntry& e : MarkerLegend(data))
        items.push_back({MarkerGlyph(e.kind), MarkerColour(e.kind), e.text});
    int line = canvas.newLine();
    int col = 0;
    for (const Item& item : items) {
        const std::string text = Canvas::Fitted(item.text, width - 2);
        const int size = 2 + static_cast<int>(CodePoints(text).size());
        if (col > 0 && col + 2 + size > width) {
            line = canvas.newLine();
            col = 0;
        } else if (col > 0) {
            col += 2;
        }
        canvas.put(line, col, item.glyph, item.colour);
        col = canvas.text(line, col + 2, text);
    }
    return canvas.render(colour);
}

}  // namespace kestro::chart
