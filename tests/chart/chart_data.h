// Chart data made from real schedules, for the chart tests, as kestro calc
// makes it.
#pragma once

#include <cstdint>
#include <string>

#include "amortize/loan_terms.h"
#include "amortize/schedule.h"
#include "amortize/setup.h"
#include "chart/chart.h"
#include "format/numbers.h"
#include "workbook/schedule_chart.h"

namespace kestro::chart::samples {

// The terms of a monthly loan as its set-up makes them.
inline LoanTerms Monthly(double principal, double rate, double years, int startYear, int month,
                         double payment = 0) {
    LoanTerms t;
    t.balance = t.startingPrincipal = principal;
    t.annualRate = rate;
    t.dailyRatePercent = rate / 365;
    t.periodRate = rate / 1200;
    t.years = ToSingle(years);
    t.payments = WholeNumber(12.0 * t.years);
    t.startYear = static_cast<std::int16_t>(startYear);
    t.firstMonth = static_cast<std::int16_t>(month);
    t.payment = payment != 0 ? payment : amortize::AutomaticPayment(principal, rate, t.years);
    return t;
}

// The terms of a variable-period loan as its set-up makes them.
inline LoanTerms Variable(double principal, double rate, double years, int perYear, int startYear,
                          int month) {
    LoanTerms t;
    t.variant = LoanVariant::Variable;
    t.perYear = static_cast<std::int16_t>(perYear);
    t.balance = t.startingPrincipal = principal;
    t.annualRate = rate;
    t.dailyRatePercent = rate / 365;
    t.daysPerPeriod = WholeNumber(365.0 / perYear);
    t.periodRate = t.daysPerPeriod * t.dailyRatePercent / 100;
    t.years = ToSingle(years);
    t.payments = WholeNumber(static_cast<double>(perYear) * t.years);
    t.startYear = static_cast<std::int16_t>(startYear);
    t.firstMonth = static_cast<std::int16_t>(amortize::FirstPeriodIndex(month, perYear));
    t.payment = amortize::VariablePayment(principal, rate, perYear, t.payments);
    return t;
}

// The chart kestro calc draws of the schedule.
inline ChartData FromSchedule(const LoanTerms& t, const amortize::LoanOptions& o,
                              const amortize::Schedule& s) {
    return workbook::ScheduleChart(t, o, s);
}

}  // namespace kestro::chart::samples
