// The input values every annuity and loan calculator shares. The standard
// questions fill one member each; a calculator reads the members it asked
// for. Everything is zero when a calculation starts (ResetCalculatorInputs).
//
// Precision matters here and shows in results: the years, the initial
// investment and the desired future value are single precision, the
// compounding periods and the payments per year are 16-bit whole numbers,
// the rest double precision.
#pragma once

#include <cstdint>

namespace kestro {

struct CalculationInputs {
    double annualRate = 0;        // R, percent a year as typed (9.5 for 9.5 %)
    double dailyRate = 0;         // R / 36500, a fraction per day
    double inflationRate = 0;     // percent a year
    float years = 0;              // Y, may be fractional
    std::int16_t periods = 0;     // n, compounding periods per year (at most 365)
    std::int16_t perYear = 0;     // m or w: payments or withdrawals per year
    float initialInvestment = 0;  // P
    float futureValue = 0;        // F, the desired future value
    double payment = 0;           // the amount of one payment
    double principal = 0;         // L, the loan principal
};

}  // namespace kestro
