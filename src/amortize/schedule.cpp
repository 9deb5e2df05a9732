#include "amortize/schedule.h"

#include <cmath>
#include <string_view>

#include "format/numbers.h"

namespace kestro::amortize {
namespace {

// Interest on the balance for one period, truncated to the cent.
double PeriodInterest(double balance, double periodRate) {
    return std::floor(balance * periodRate * 100) / 100;
}

// The running values of a schedule.
struct Walk {
    double balance = 0;
    double interestToDate = 0;
    double principalPaid = 0;

    // Whether a row can be booked with every figure it brings (its own, the
    // interest to date, the new balance and the year's totals) finite and
    // within kLargestScheduleAmount, so that the year's fixed-point
    // principal cannot overflow and the single-precision interest stays finite.
    bool fits(const ScheduleYear& year, const ScheduleRow& row) const {
        const double yearPrincipal = year.principal() + row.principal;
        for (double v : {row.payment, row.principal, row.interest, interestToDate + row.interest,
                         balance - row.principal, yearPrincipal,
                         static_cast<double>(year.interest) + row.interest})
            if (!(std::fabs(v) <= kLargestScheduleAmount)) return false;
        return true;
    }

    // Books one row: the totals and the year's totals grow.
    void book(ScheduleYear& year, ScheduleRow& row) {
        interestToDate += row.interest;
        balance -= row.principal;
        principalPaid += row.principal;
        year.interest = ToSingle(static_cast<double>(year.interest) + row.interest);
        year.principalTenThousandths +=
            static_cast<std::int64_t>(RoundHalfEven(row.principal * 10000));
        row.interestToDate = interestToDate;
        row.balance = balance;
        year.rows.push_back(row);
    }

    // The final row after `row`: the rest of the balance with its interest.
    void payOff(ScheduleYear& year, ScheduleRow row, double periodRate, double& payment) {
        row.bonus = false;
        row.last = true;
        row.interest = PeriodInterest(balance, periodRate);
        row.principal = balance;
        row.payment = row.principal + row.interest;
        payment = row.payment;
        book(year, row);
        balance = 0;
        year.rows.back().balance = 0;
    }
};

// Ends the schedule before a row that does not fit. A year that has no row
// yet is dropped, so the schedule ends with the last year written.
void EndOutOfRange(Schedule& s, ScheduleYear& year) {
    s.outOfRange = true;
    if (year.rows.empty() && s.years.size() > 1) s.years.pop_back();
    s.years.back().endsSchedule = true;
}

}  // namespace

Schedule MonthlySchedule(const LoanTerms& terms, const LoanOptions& options) {
    Schedule s;
    s.payment = terms.payment;
    const double r = terms.periodRate;
    const int lastNumber = terms.payments < 1 ? 1 : terms.payments;
    Walk w;
    w.balance = terms.balance;
    int number = 1;
    int firstMonth = terms.firstMonth;
    for (int year = terms.startYear;; ++year, firstMonth = 1) {
        ScheduleYear& y = s.years.emplace_back();
        y.year = year;
        for (int k = firstMonth; k <= 12 && !y.endsSchedule; ++k) {
            ScheduleRow row;
            row.number = number;
            row.month = k;
            row.year = year;
            row.bonus = k == options.bonusMonth1 || k == options.bonusMonth2;
            bool ends = number == options.balloonNumber ||
                        (!options.balloonMonth.empty() &&
                         MonthAbbreviation(k) == std::string_view(options.balloonMonth) &&
                         year == options.balloonYear);
            row.interest = PeriodInterest(w.balance, r);
            row.payment = row.bonus ? s.payment + options.bonus : s.payment;
            row.principal = row.payment - row.interest;
            if (row.principal > w.balance) {
                row.principal = w.balance;
                row.payment = w.balance + row.interest;
                ends = true;
            }
            if (!w.fits(y, row)) {
                EndOutOfRange(s, y);
                break;
            }
            w.book(y, row);
            ++number;
            if (ends) {
                y.endsSchedule = true;
            } else if (w.balance <= s.payment) {
                row.number = number;
                w.payOff(y, row, r, s.payment);
                y.endsSchedule = true;
            } else if (row.number >= lastNumber) {
                y.endsSchedule = true;
            }
        }
        if (s.outOfRange || y.endsSchedule) break;
    }
    return s;
}

Schedule VariableSchedule(const LoanTerms& terms) {
    Schedule s;
    s.payment = terms.payment;
    const double rp = terms.periodRate;
    const int m = terms.perYear;
    const int lastNumber = terms.payments < 1 ? 1 : terms.payments;
    Walk w;
    w.balance = terms.balance;
    int number = 1;
    int first = terms.firstMonth < 1 ? 1 : terms.firstMonth;
    for (int year = terms.startYear;; ++year, first = 1) {
        ScheduleYear& y = s.years.emplace_back();
        y.year = year;
        for (int k = first; k <= m && !y.endsSchedule; ++k) {
            ScheduleRow row;
            row.number = k;
            row.year = year;
            row.interest = PeriodInterest(w.balance, rp);
            row.payment = s.payment;
            row.principal = row.payment - row.interest;
            const bool overpays = row.principal > w.balance;
            if (overpays) {
                row.principal = w.balance;
                row.payment = w.balance + row.interest;
            }
            if (!w.fits(y, row)) {
                EndOutOfRange(s, y);
                break;
            }
            w.book(y, row);
            if (overpays) {
                y.endsSchedule = true;
            } else if (w.balance <= s.payment) {
                w.payOff(y, row, rp, s.payment);
                y.endsSchedule = true;
            } else if (number >= lastNumber) {
                y.endsSchedule = true;
            }
            ++number;
        }
        if (s.outOfRange || y.endsSchedule) break;
    }
    return s;
}

}  // namespace kestro::amortize
