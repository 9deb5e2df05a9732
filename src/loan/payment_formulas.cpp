/*
 * Computes the Loan menu's figures, each function standing alone with no state kept between calls.
 * The level payment, the principal for a payment and the future value come from invest/tvm.h; the
 * APR, daily interest and balance walk are worked here. FinalPayment builds on PaymentCount and
 * BalanceAfter, and DaysBetween turns two date values into day counts through DateToDayCount.
 */
#include "loan/payment_formulas.h"

#include <cmath>
#include <limits>

#include "format/numbers.h"
#include "framework/date_field.h"
#include "invest/tvm.h"

namespace kestro::loan {

double DailyRatePercent(double ratePercent) { return ratePercent / 365; }

Repayment LoanRepayment(double principal, double ratePercent, int paymentsPerYear, float years) {
    Repayment r;
    r.payment = invest::LevelPayment(principal, ratePercent, paymentsPerYear, years);
    // years is widened to double first, so the product years × m × payment is worked in double
    // precision.
    r.totalRepaid = static_cast<double>(years) * paymentsPerYear * r.payment;
    r.interest = r.totalRepaid - principal;
    return r;
}

double LoanPrincipalFor(double payment, double ratePercent, int paymentsPerYear, float years) {
    return invest::PrincipalForPayment(payment, ratePercent, paymentsPerYear, years);
}

double AnnualPercentageRate(int paymentsPerYear, float years, double principal, double payment) {
    // N is not rounded: 12 payments a year over 2.5 years gives 30.
    const double n = static_cast<double>(paymentsPerYear) * years;
    const double interest = payment * n - principal;
    // With 12 a year, 5 years, 10000 and 210: N = 60, I = 12600 - 10000 = 2600, and 24 × 2600 /
    // (10000 × 61) × 100 is about 10.23.
    return 2.0 * paymentsPerYear * interest / (principal * (n + 1)) * 100;
}

InterestComparison CompareInterest(float years, double principal, double loanRatePercent,
                                   int investmentPeriods, float investmentRatePercent) {
    InterestComparison c;
    c.loan = LoanRepayment(principal, loanRatePercent, 12, years);
    c.futureValue = invest::FutureValue(principal, investmentRatePercent, investmentPeriods, years);
    c.earned = c.futureValue - principal;
    return c;
}

double BalanceAfter(double principal, double payment, double ratePercent, int paymentsPerYear,
                    int payments) {
    const double r = ratePercent / 100;
    double balance = principal;
    for (int k = 0; k < payments; ++k) {
        // Each payment's interest is rounded before it is taken off: 10000 / 12 × 0.08 is 66.67,
        // so a payment of 200 leaves 9866.67.
        const double interest = invest::RoundToCent((balance / paymentsPerYear) * r);
        balance -= payment - interest;
    }
    return balance;
}

std::int16_t PaymentCount(int paymentsPerYear, float years) {
    return WholeNumber(static_cast<double>(paymentsPerYear) * years);
}

double FinalPayment(double principal, double payment, double ratePercent, int paymentsPerYear,
                    float years) {
    // 12 payments a year over 5 years gives 60 payments to walk.
    const int count = PaymentCount(paymentsPerYear, years);
    return payment + BalanceAfter(principal, payment, ratePercent, paymentsPerYear, count);
}

double InterestForDays(int days, double principal, double ratePercent) {
    // 36500 is 365 days times 100, turning the percent rate into a daily fraction.
    return days * principal * ratePercent / 36500;
}

std::int16_t DaysBetween(const std::string& beginning, const std::string& ending) {
    const int from = DateToDayCount(beginning);
    const int to = DateToDayCount(ending);
    if (from == kInvalidDayCount || to == kInvalidDayCount) return 0;
    const int days = to - from;
    // The range check keeps the narrowing cast below from wrapping a long span into a wrong count.
    if (days > std::numeric_limits<std::int16_t>::max() ||
        days < std::numeric_limits<std::int16_t>::min())
        return 0;
    return static_cast<std::int16_t>(days);
}

}  // namespace kestro::loan
