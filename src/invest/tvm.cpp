/*
 * Compound-interest formulas in plain double arithmetic, with no state. PeriodicRate feeds Growth,
 * FutureValue, PresentValue and LevelPayment; the others stand alone.
 */
#include "invest/tvm.h"

#include <cmath>
#include <limits>

namespace kestro::invest {

double PeriodicRate(double ratePercent, double periodsPerYear) {
    return ratePercent / (periodsPerYear * 100);
}

double Growth(double ratePercent, double periodsPerYear, double years) {
    return std::pow(1 + PeriodicRate(ratePercent, periodsPerYear), periodsPerYear * years);
}

double FutureValue(double amount, double ratePercent, double periodsPerYear, double years) {
    return amount * Growth(ratePercent, periodsPerYear, years);
}

double PresentValue(double amount, double ratePercent, double periodsPerYear, double years) {
    return amount *
           std::pow(1 + PeriodicRate(ratePercent, periodsPerYear), -(years * periodsPerYear));
}

// Example: 1000 at 12 % with 12 payments over 1 year gives i = 0.01 and a discount of 1.01^-12 ≈
// 0.88745, so 12000 / (1200 x 0.11255) ≈ 88.85.
double LevelPayment(double principal, double ratePercent, double paymentsPerYear, double years) {
    const double i = PeriodicRate(ratePercent, paymentsPerYear);
    const double discount = std::pow(1 + i, -(paymentsPerYear * years));
    return principal * ratePercent / (100 * paymentsPerYear * (1 - discount));
}

double PrincipalForPayment(double payment, double ratePercent, double paymentsPerYear,
                           double years) {
    const double discount =
        std::pow(1 + ratePercent / 100 / paymentsPerYear, -(paymentsPerYear * years));
    return paymentsPerYear * payment * (1 - discount) / (ratePercent / 100);
}

double DoublingTime(double ratePercent) {
    // The zero test keeps 72 / 0 out; DoublingTimeLine shows the infinity as kNeverDoubles.
    if (ratePercent == 0) return std::numeric_limits<double>::infinity();
    return 72 / ratePercent;
}

double RoundToCent(double value) { return std::floor(value * 100 + 0.5) / 100; }

// Floor cuts toward minus infinity: -1.234 becomes -1.24, and 3.129 becomes 3.12.
double TruncateToCent(double value) { return std::floor(value * 100) / 100; }

}  // namespace kestro::invest
