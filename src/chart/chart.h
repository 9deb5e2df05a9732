// Charts of a loan's amortization: the balance owed over time and each
// calendar year's payments split into interest and principal, with the
// payments that stand out (a bonus, a balloon, a period of its own) marked
// where they fall. Drawn as text for a terminal (Unicode block and line
// characters, optionally in the ANSI standard colours) or as an SVG
// picture. Pure functions of the data: nothing here reads or writes a file.
#pragma once

#include <string>
#include <vector>

namespace kestro::chart {

// The balance owed after a number of payments.
struct BalancePoint {
    int period = 0;      // payments made so far: 0 for the opening balance, then 1, 2 ...
    int year = 0;        // the calendar year of that payment (of the first one for period 0)
    double balance = 0;  // what is owed after it
};

// One calendar year's payments: what they paid in interest and in principal.
struct YearBar {
    int year = 0;
    double interest = 0;
    double principal = 0;
};

enum class MarkerKind {
    Bonus,           // a payment with a bonus added
    Balloon,         // the balloon payment that ends the loan early
    VariablePeriod,  // a payment of its own: the final one, a change of period
};

// A payment that stands out, shown on the time axis and in the legend.
struct Marker {
    int period = 0;  // the payment it falls on (1 = the first payment)
    MarkerKind kind = MarkerKind::Bonus;
    std::string legend;  // what the legend says, e.g. "bonus payment (June)"
};

struct ChartData {
    std::string title;  // e.g. "Loan amortization"
    std::string terms;  // e.g. "200,000.00 at 7.500% for 30 years, 360 payments of 1,398.43"
    std::vector<BalancePoint> balance;  // by period, from the opening balance on
    std::vector<YearBar> years;         // in calendar order
    std::vector<Marker> markers;        // any order; markers that share a kind and a
                                        // legend share one legend entry
};

// The chart in `width` columns of text (UTF-8, one line per row, each
// ending in "\n"; no line is wider than `width` columns, every character
// counting one): a title line with the terms, the balance drawn as a filled
// area over time with its axis labelled in money ("200,000"), the years
// below the time axis and the markers on it, then each year's principal and
// interest as stacked bars on the same time axis, and the legend. About 20
// rows at 80 columns. With `colour` the parts are set apart by the ANSI
// standard colours (SGR 31-36, 39 to end); without it only the characters
// tell them apart and the text holds no escape byte.
std::string TextChart(const ChartData& data, int width, bool colour);

// The same chart as a self-contained SVG document (an XML declaration, a
// viewBox of 800 x 560 so that it scales, axes with ticks and labels, a
// legend, the title and the terms; every text escaped for XML).
std::string SvgChart(const ChartData& data);

}  // namespace kestro::chart
