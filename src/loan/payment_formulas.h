// The arithmetic of the Loan menu's payment, principal, APR, interest
// comparison, balance and daily-interest calculators, one plain function per
// computation, so that the screens only ask, call and show.
//
// Rates are annual percentages as typed (10 for 10 %). Parameters typed
// float are the single-precision inputs (years, the investment rate); the
// numbers of payments, of periods and of days are 16-bit whole numbers.
#pragma once

#include <cstdint>
#include <string>

namespace kestro::loan {

// R / 365: the daily rate in percent, as the "#.####%" lines show it.
double DailyRatePercent(double ratePercent);

// A level-payment loan: the payment that repays principal L with m payments
// a year over Y years, everything paid back (T = Y x m x payment) and the
// interest in it (T - L).
struct Repayment {
    double payment = 0;
    double totalRepaid = 0;
    double interest = 0;
};
Repayment LoanRepayment(double principal, double ratePercent, int paymentsPerYear, float years);

// The principal a level payment repays:
// m x payment x (1 - (1 + r / m)^-(m Y)) / r with r = R / 100.
double LoanPrincipalFor(double payment, double ratePercent, int paymentsPerYear, float years);

// The annual percentage rate by the constant-ratio formula, in percent:
// N = m x Y (not rounded), I = payment x N - L, APR = 2 m I / (L (N + 1)).
double AnnualPercentageRate(int paymentsPerYear, float years, double principal, double payment);

// The interest a loan of L costs, repaid monthly over Y years, beside the
// interest the same sum earns deposited for Y years at Ri compounded n times
// a year.
struct InterestComparison {
    Repayment loan;          // twelve payments a year
    double futureValue = 0;  // (1 + Ri / (100 n))^(n Y) x L
    double earned = 0;       // futureValue - L
};
InterestComparison CompareInterest(float years, double principal, double loanRatePercent,
                                   int investmentPeriods, float investmentRatePercent);

// The balance left after `payments` level payments, each payment's interest
// (L / m x R / 100) rounded to the cent, halves up. Nothing else is checked:
// a payment below the interest makes the balance grow.
double BalanceAfter(double principal, double payment, double ratePercent, int paymentsPerYear,
                    int payments);

// The number of payments of a loan: m x Y rounded to a whole number, halves
// to even.
std::int16_t PaymentCount(int paymentsPerYear, float years);

// The last payment of a loan: the level payment plus what the balance walk
// of all PaymentCount payments leaves (a negative balance lowers it).
double FinalPayment(double principal, double payment, double ratePercent, int paymentsPerYear,
                    float years);

// Simple interest for a number of days: d x L x R / 36500.
double InterestForDays(int days, double principal, double ratePercent);

// The days from the beginning date to the ending date (six-character date
// values MMDDYY, as the date field returns them). A date that has no day
// count (six blanks, for one) or a difference a 16-bit count cannot hold
// gives 0, which the daily-interest calculator refuses like any other
// difference below one day.
std::int16_t DaysBetween(const std::string& beginning, const std::string& ending);

}  // namespace kestro::loan
