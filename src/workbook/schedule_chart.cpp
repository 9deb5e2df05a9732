/*
 * Turns a computed schedule into chart data in one pass over its rows in order. Each payment adds
 * a balance point, and a first point at period 0 holds the terms' balance. Each schedule year adds
 * a bar of interest and principal. Labelled markers are added at bonus rows, at a balloon row, and
 * at a variable schedule's last row, all numbered by the same period count that runs across years.
 */
#include "workbook/schedule_chart.h"

#include "format/format.h"
#include "format/numbers.h"

namespace kestro::workbook {
namespace {

std::string Money(double value) { return TrimBlanks(FormatUsing("###,###,###.##", value)); }

}  // namespace

chart::ChartData ScheduleChart(const LoanTerms& t, const amortize::LoanOptions& o,
                               const amortize::Schedule& schedule) {
    chart::ChartData d;
    const bool variable = t.variant == LoanVariant::Variable;
    d.title = variable ? "Variable loan payment amortization" : "Loan amortization";
    d.terms = Money(t.startingPrincipal) + " at " +
              TrimBlanks(FormatUsing("##.###%", t.annualRate)) + " for " +
              TrimBlanks(PlainNumberText(t.years, Precision::Single)) + " years, payment " +
              Money(t.payment);
    int period = 0;
    for (const amortize::ScheduleYear& y : schedule.years) {
        for (const amortize::ScheduleRow& r : y.rows) {
            // Before the first row, the line starts at period 0 with the terms' balance, so the
            // first payment's drop shows as a step.
            if (period == 0) d.balance.push_back({0, r.year, t.balance});
            ++period;
            d.balance.push_back({period, r.year, r.balance});
            if (r.bonus)
                d.markers.push_back(
                    {period, chart::MarkerKind::Bonus, "bonus payment of " + Money(o.bonus)});
            if (r.last && variable)
                d.markers.push_back({period, chart::MarkerKind::VariablePeriod, "final payment"});
            // A balloon marker falls only on a monthly row other than the last. The row must match
            // the balloon's payment number, or, when a balloon month is set, its month
            // abbreviation and year.
            const bool balloon =
                !variable && !r.last &&
                (r.number == o.balloonNumber ||
                 (!o.balloonMonth.empty() && MonthAbbreviation(r.month) == o.balloonMonth &&
                  r.year == o.balloonYear));
            if (balloon)
                d.markers.push_back(
                    {period, chart::MarkerKind::Balloon, "balloon: " + Money(r.balance) + " left"});
        }
        // The year's interest is widened to double; the principal comes from the year's own
        // principal().
        d.years.push_back({y.year, static_cast<double>(y.interest), y.principal()});
    }
    return d;
}

}  // namespace kestro::workbook
