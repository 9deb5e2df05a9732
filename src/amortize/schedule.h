// The arithmetic of the amortization schedules: every row of a monthly loan
// with its bonus and balloon options, or of a loan paid any number of times
// a year, grouped by calendar year with the year's totals. Nothing here
// writes; the schedule report lays the rows out.
#pragma once

#include <cstdint>
#include <vector>

#include "amortize/loan_terms.h"
#include "amortize/setup.h"
#include "framework/family_state.h"

namespace kestro::amortize {

struct ScheduleRow {
    int number = 0;  // the payment number (monthly) or period number (variable)
    int month = 0;   // 1-12 in the monthly schedule
    int year = 0;
    bool bonus = false;  // a bonus month, marked "@"
    bool last = false;   // the final row, labelled "Last"
    double payment = 0;
    double principal = 0;
    double interest = 0;  // truncated to the cent
    double interestToDate = 0;
    double balance = 0;
};

struct ScheduleYear {
    int year = 0;
    std::vector<ScheduleRow> rows;
    float interest = 0;                        // the year's interest, single precision
    std::int64_t principalTenThousandths = 0;  // the year's principal in fixed point
    bool endsSchedule = false;

    double principal() const { return static_cast<double>(principalTenThousandths) / 10000; }
};

struct Schedule {
    std::vector<ScheduleYear> years;
    double payment = 0;  // the regular payment; the final amount once the final row is paid
    // The balance ran away (a payment below the interest) until the next
    // row's figures could no longer be held: the schedule ended before it.
    bool outOfRange = false;
};

// The last schedule a calculation wrote, with the terms and options it was
// made from: what a chart or a workbook of it is drawn from.
struct ScheduleMade {
    static constexpr Lifetime kLifetime = Lifetime::Pass;
    bool made = false;
    LoanTerms terms;
    LoanOptions options;
    Schedule schedule;
};

// The largest amount a schedule figure may reach: the year's principal is
// counted in ten-thousandths in 64 bits, so no row, total or balance may
// pass this many units.
constexpr double kLargestScheduleAmount = 9.0e14;

// The monthly schedule of Loan row 5 from the terms (balance, period rate,
// payment, number of payments, start year and first payment month) and the
// options. It ends at the first of: the balloon row, a row that pays the
// balance off, the final row, or the last payment of the term.
//
// A row whose payment would repay more than the balance (a payment larger
// than the principal, or a balloon that left less than one payment) pays the
// balance and its interest instead and ends the schedule, so no balance goes
// below zero. A term of less than one payment counts as one payment. A row
// whose figures would pass kLargestScheduleAmount is not written: the
// schedule ends before it, marked outOfRange.
Schedule MonthlySchedule(const LoanTerms& terms, const LoanOptions& options);

// The variable-period schedule of Loan row 12: m payments a year (terms.perYear),
// interest at the period rate, the first year starting at the first period
// index (1 when it is 0 or less).
Schedule VariableSchedule(const LoanTerms& terms);

}  // namespace kestro::amortize
