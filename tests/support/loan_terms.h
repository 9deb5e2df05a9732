// Loan terms made as the loan set-up makes them from its answers, for the
// tests of what is drawn and written from a schedule: the monthly variant
// and the variable-period one.
#pragma once

#include <cstdint>

#include "amortize/loan_terms.h"
#include "amortize/setup.h"
#include "format/numbers.h"

namespace kestro::testsupport {

// A monthly loan; a payment of 0 is left to the set-up (the level payment).
inline LoanTerms MonthlyLoan(double principal, double rate, double years, int startYear,
                             int firstMonth, double payment = 0) {
    LoanTerms t;
    t.variant = LoanVariant::BalloonMonthly;
    t.balance = t.startingPrincipal = principal;
    t.annualRate = rate;
    t.rateSingle = ToSingle(rate);
    t.dailyRatePercent = rate / 365;
    t.periodRate = rate / 1200;
    t.years = ToSingle(years);
    t.payments = WholeNumber(12.0 * t.years);
    t.startYear = static_cast<std::int16_t>(startYear);
    t.firstMonth = static_cast<std::int16_t>(firstMonth);
    t.payment = payment != 0
                    ? payment
                    : amortize::AutomaticPayment(t.startingPrincipal, t.annualRate, t.years);
    return t;
}

// A loan paid perYear times a year, its first payment in the month given.
inline LoanTerms VariableLoan(double principal, double rate, double years, int perYear,
                              int startYear, int firstMonth, double payment = 0) {
    LoanTerms t;
    t.variant = LoanVariant::Variable;
    t.perYear = static_cast<std::int16_t>(perYear);
    t.balance = t.startingPrincipal = principal;
    t.annualRate = rate;
    t.rateSingle = ToSingle(rate);
    t.dailyRatePercent = rate / 365;
    t.daysPerPeriod = WholeNumber(365.0 / t.perYear);
    t.periodRate = t.daysPerPeriod * t.dailyRatePercent / 100;
    t.years = ToSingle(years);
    t.payments = WholeNumber(static_cast<double>(t.perYear) * t.years);
    t.startYear = static_cast<std::int16_t>(startYear);
    t.firstMonth = static_cast<std::int16_t>(amortize::FirstPeriodIndex(firstMonth, t.perYear));
    t.payment = payment != 0 ? payment
                             : amortize::VariablePayment(t.startingPrincipal, t.annualRate,
                                                         t.perYear, t.payments);
    return t;
}

}  // namespace kestro::testsupport
