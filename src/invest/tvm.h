// The time-value-of-money formulas the annuity and loan calculators share,
// (the conversions that give their inputs their stored precision are
// ToSingle and WholeNumber of format/numbers.h).
//
// Rates are annual percentages as typed (8 for 8 %); they become fractions
// where they are divided by 100. Arithmetic is double precision throughout.
#pragma once

#include <cstdint>

#include "format/numbers.h"

namespace kestro::invest {

// The interest rate of one period: R / (100 x periods per year).
double PeriodicRate(double ratePercent, double periodsPerYear);

// (1 + i)^(n x Y) with i = R / (100 n). The exponent is used as it is, also
// when n x Y is not a whole number.
double Growth(double ratePercent, double periodsPerYear, double years);

// P x (1 + i)^(n x Y).
double FutureValue(double amount, double ratePercent, double periodsPerYear, double years);
// F x (1 + i)^-(n x Y).
double PresentValue(double amount, double ratePercent, double periodsPerYear, double years);

// The level payment that repays principal L over m x Y payments:
// L x R / (100 m (1 - (1 + i)^-(m Y))), i = R / (100 m).
double LevelPayment(double principal, double ratePercent, double paymentsPerYear, double years);
// The principal a level payment repays: m x payment x (1 - (1 + R/100/m)^-(m Y)) / (R/100).
double PrincipalForPayment(double payment, double ratePercent, double paymentsPerYear,
                           double years);

// The rule of 72: 72 / R years for money to double at R percent (or to
// halve at an inflation rate of R percent). A rate of exactly 0 never
// doubles: the answer is +infinity (no division is made).
double DoublingTime(double ratePercent);

// Cent rounding of the balance walks: halves up, INT(x * 100 + 0.5) / 100,
// and cut to the cent, INT(x * 100) / 100 (INT being the floor).
double RoundToCent(double value);
double TruncateToCent(double value);

}  // namespace kestro::invest
