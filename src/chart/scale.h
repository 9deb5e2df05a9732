// What the text and the SVG chart share: the round scale of a money axis,
// its labels, and where each payment and each year fall on the time axis.
#pragma once

#include <string>
#include <vector>

#include "chart/chart.h"

namespace kestro::chart {

// A money axis from 0 to top in `steps` equal steps of a round size (1,
// 1.5, 2, 2.5, 3, 4, 5, 6, 7.5 or 8 times a power of ten, at least 1): the
// smallest such top not below the largest value.
struct Scale {
    double step = 1;
    int steps = 1;
    double top() const { return step * steps; }
};
Scale RoundScale(double largest, int steps);

// A money figure as the axis labels show it: whole units grouped by
// thousands ("200,000").
std::string MoneyLabel(double value);

// The text of the bars' and the legend's parts.
std::string KindName(MarkerKind kind);

// The payments of a chart in order and the calendar year of each.
struct Timeline {
    explicit Timeline(const ChartData& data);

    int periods = 0;                // payments: the last point's period (at least 1)
    std::vector<int> yearOf;        // by period 0 .. periods
    std::vector<double> balanceOf;  // the balance after each period 0 .. periods
    double largestBalance = 0;
    // The first payment of each calendar year, in order.
    std::vector<std::pair<int, int>> yearStarts;  // year, period
    // The first and last payment of a year; false when the year has none.
    bool periodsOf(int year, int& first, int& last) const;
};

// The markers' legend entries: one for each kind and text, in the order
// they first appear, with the kind to draw them by.
struct LegendEntry {
    MarkerKind kind;
    std::string text;
};
std::vector<LegendEntry> MarkerLegend(const ChartData& data);

}  // namespace kestro::chart
