// The arithmetic of the Annuity menu's calculators, one plain function per
// computation, so that the screens only ask, call and show.
//
// Rates are annual percentages as typed. Parameters typed float are the
// single-precision inputs and running values the calculators keep; results
// are double unless a calculator keeps them in single precision.
#pragma once

#include <array>
#include <vector>

namespace kestro::invest {

// ---- single deposits -------------------------------------------------------

// One line of the annualized table: the year, the interest earned in it
// (accumulated in single precision), the interest since the start and the
// balance at its end (the running balance is kept in single precision).
// The year's interest and the balance are single precision (24-bit
// significands) held in doubles, so that a balance growing past the float
// range keeps its size (see SingleSignificand).
struct AnnualizedYear {
    int year = 0;
    double yearInterest = 0;
    double cumulativeInterest = 0;
    double balance = 0;
};

// The number of year lines of the annualized table: the years rounded to a
// whole number, halves to even (2.5 gives 2, 3.5 gives 4).
int AnnualizedYearCount(float years);

// Compounds the investment n times a year, year by year, for
// AnnualizedYearCount(years) years: each period's interest is balance x i,
// added to the balance (stored single) and to both interest sums.
std::vector<AnnualizedYear> AnnualizedTable(float investment, double ratePercent, int periods,
                                            float years);

// Yearly growth at the inflation rate: P x (1 + inflation / 100)^Y.
double InflatedValue(double amount, double inflationPercent, double years);

// Five rates around R, v apart (R - 2v .. R + 2v), and the interest each
// earns on the investment. When R - 2v is not above 0 the variance is too
// great and no rates are given.
struct VaryingRates {
    bool varianceTooGreat = false;
    std::array<double, 5> rates{};
    std::array<double, 5> interests{};
};
VaryingRates VaryingRatesTable(float investment, double ratePercent, int periods, float years,
                               float variance);

// ---- regular deposits and withdrawals -------------------------------------

// Future value of d deposits of D a year spread over n compounding periods:
// FV = (D / n) x d x (g - 1) / i, and the total deposited D x Y x d.
struct DepositGrowth {
    double totalDeposited = 0;
    double futureValue = 0;
};
DepositGrowth FutureValueOfDeposits(float deposit, double ratePercent, float years,
                                    float depositsPerYear, int periods);

// The deposit that grows to F with d deposits a year:
// (n / d) x F x i / (g - 1), and d x Y x that deposit in all.
struct RequiredDeposit {
    double deposit = 0;
    double totalDeposited = 0;
};
RequiredDeposit DepositRequired(int depositsPerYear, float futureValue, double ratePercent,
                                float years, int periods);

// One year's simple interest on P shared among w withdrawals: P x n / w x i
// (n cancels out).
double RegularWithdrawal(float investment, double ratePercent, int withdrawalsPerYear, int periods);

// w x E, the withdrawals of one year.
double AnnualWithdrawal(int withdrawalsPerYear, float withdrawal);

// The year-by-year walk of Total Depletion: each year earns one year's
// simple interest on the remaining balance (kept in single precision), the
// withdrawal of the year grows by the increase first, and the walk ends in
// the first year whose amount no longer covers the withdrawal, or after
// year 100, in which case years is 101.
struct Depletion {
    std::vector<double> amounts;  // the amount at the end of each year walked
    int years = 0;                // the year that ends it (101: never within 100)
    double lastAmount = 0;        // the amount of the last year walked
};
Depletion TotalDepletion(float investment, double ratePercent, int withdrawalsPerYear,
                         float withdrawal, float increase, int periods);

// The present value of w withdrawals a year for Yw years, compounded w
// times a year: A x (1 - (1 + r / w)^-(Yw w)) / r with r = R / 100.
double MinimumInvestment(double annualWithdrawal, double ratePercent, int withdrawalsPerYear,
                         int yearsToWithdraw);

// ---- rates -------------------------------------------------------------------

// 100 n (1 - (P / M)^(1 / (n Y))): the per-period discount rate times the
// periods per year.
double EffectiveRate(float investment, double maturity, int periods, float years);

// ((end / start)^(1 / Y) - 1) x 100, the yearly compounded rate linking two
// values.
double AnnualRateBetween(double start, double end, float years);

}  // namespace kestro::invest
