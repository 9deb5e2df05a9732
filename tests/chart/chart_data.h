// Chart data made from real schedules, for the chart tests, as kestro calc
// makes it.
#pragma once

#include <string>

#include "amortize/loan_terms.h"
#include "amortize/schedule.h"
#include "amortize/setup.h"
#include "chart/chart.h"
#include "workbook/schedule_chart.h"

namespace kestro::chart::samples {

// The chart kestro calc draws of the schedule.
inline ChartData FromSchedule(const LoanTerms& t, const amortize::LoanOptions& o,
                              const amortize::Schedule& s) {
    return workbook::ScheduleChart(t, o, s);
}

}  // namespace kestro::chart::samples
