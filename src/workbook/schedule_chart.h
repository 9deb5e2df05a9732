// The chart of a loan's schedule: the balance after each payment, each
// year's interest and principal, and markers where a bonus, the balloon or
// a variable schedule's final payment falls.
#pragma once

#include "amortize/loan_terms.h"
#include "amortize/schedule.h"
#include "amortize/setup.h"
#include "chart/chart.h"

namespace kestro::workbook {

chart::ChartData ScheduleChart(const LoanTerms& terms, const amortize::LoanOptions& options,
                               const amortize::Schedule& schedule);

}  // namespace kestro::workbook
