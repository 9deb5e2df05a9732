/*
 * Helpers for the charts: a rounded axis scale, money labels, marker names and legend entries.
 * Timeline spreads the balance points over every period from 0 to the last, so any period's year
 * and balance can be looked up.
 */
#include "chart/scale.h"

#include <algorithm>
#include <cmath>

#include "format/format.h"
#include "format/numbers.h"

namespace kestro::chart {

Scale RoundScale(double largest, int steps) {
    Scale s;
    s.steps = std::max(1, steps);
    // A zero, negative, NaN or infinite largest value returns the scale with only steps set.
    if (!(largest > 0) || !std::isfinite(largest)) return s;
    static constexpr double kRound[] = {1, 1.5, 2, 2.5, 3, 4, 5, 6, 7.5, 8};
    for (double power = 1;; power *= 10)
        for (double m : kRound)
            if (m * power * s.steps >= largest) {
                s.step = m * power;
                return s;
            }
}

std::string MoneyLabel(double value) {
    return TrimBlanks(FormatUsing("###,###,###,###,###,###", value));
}

std::string KindName(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Bonus:
            return "bonus payment";
        case MarkerKind::Balloon:
            return "balloon payment";
        case MarkerKind::VariablePeriod:
            return "payment of its own";
    }
    return {};
}

Timeline::Timeline(const ChartData& data) {
    std::vector<BalancePoint> points = data.balance;
    std::stable_sort(
        points.begin(), points.end(),
        [](const BalancePoint& a, const BalancePoint& b) { return a.period < b.period; });
    periods = 1;
    for (const BalancePoint& p : points) periods = std::max(periods, p.period);
    yearOf.assign(static_cast<std::size_t>(periods) + 1, points.empty() ? 0 : points.front().year);
    balanceOf.assign(static_cast<std::size_t>(periods) + 1,
                     points.empty() ? 0 : points.front().balance);
    // Each point sets its period; a period without a point keeps the one before.
    std::size_t next = 0;
    for (int p = 0; p <= periods; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (p > 0) {
            yearOf[i] = yearOf[i - 1];
            balanceOf[i] = balanceOf[i - 1];
        }
        while (next < points.size() && points[next].period <= p) {
            // Points with the same period overwrite each other, so the last in stable order wins.
            // Period 0 also takes any point below 0.
            if (points[next].period == p || p == 0) {
                yearOf[i] = points[next].year;
                balanceOf[i] = points[next].balance;
            }
            ++next;
        }
    }
    for (double b : balanceOf)
        if (std::isfinite(b)) largestBalance = std::max(largestBalance, b);
    for (int p = 1; p <= periods; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // A year start is recorded at period 1 and at each period whose year differs from the one
        // before.
        if (p == 1 || yearOf[i] != yearOf[i - 1]) yearStarts.push_back({yearOf[i], p});
    }
}

bool Timeline::periodsOf(int year, int& first, int& last) const {
    first = last = 0;
    for (int p = 1; p <= periods; ++p)
        if (yearOf[static_cast<std::size_t>(p)] == year) {
            // first stays 0 when no period falls in the year, and that is what the false return
            // reports.
            if (first == 0) first = p;
            last = p;
        }
    return first != 0;
}

std::vector<LegendEntry> MarkerLegend(const ChartData& data) {
    std::vector<LegendEntry> entries;
    for (const Marker& m : data.markers) {
        const std::string text = m.legend.empty() ? KindName(m.kind) : m.legend;
        // Entries match on kind and resolved text, so a marker with an empty legend shares an
        // entry with one that spells out its kind's default name.
        const bool known = std::any_of(entries.begin(), entries.end(), [&](const LegendEntry& e) {
            return e.kind == m.kind && e.text == text;
        });
        if (!known) entries.push_back({m.kind, text});
    }
    return entries;
}

}  // namespace kestro::chart
