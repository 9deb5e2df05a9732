// The Business calculators' arithmetic, apart from their screens: the
// internal rate of return, the lease-or-buy present values, break-even,
// the discounted note, the statistics of a list, the survey sample size and
// the earnings table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "business/money.h"

namespace kestro::business {

// ---- internal rate of return ------------------------------------------------

inline constexpr int kMostCashFlowPeriods = 100;

// A typed cash flow as the table keeps it: rounded half to even into a
// 16-bit whole number; nothing when it does not fit.
std::optional<std::int16_t> CashFlowEntry(double typed);

// Net present value of the cash flows for periods 1..n at rate r per period.
double PresentValue(const std::vector<std::int16_t>& flows, double r);

// The periodic rate (a fraction) at which the cash flows are worth the
// investment: bisection between 0 and 1, halving until the midpoint stops
// changing or the present value equals the investment exactly.
double InternalRateOfReturn(double investment, const std::vector<std::int16_t>& flows);

// ---- lease or buy ---------------------------------------------------------------

struct LeaseBuyTerms {
    double principal = 0;
    float years = 0;
    double ratePercent = 0;
    int perYear = 0;
    double salvage = 0;
    double taxPercent = 0;
    double monthlyLease = 0;
};

// Whole years of the comparison: the term rounded half to even.
int ComparedYears(float years);
// The level payment per period that repays the principal.
double PeriodicPayment(const LeaseBuyTerms& t);

// The year-by-year comparison: fed one depreciation amount per year.
class LeaseBuyComparison {
  public:
    explicit LeaseBuyComparison(const LeaseBuyTerms& t);
    // Adds year `year` (1-based) with its depreciation.
    void addYear(int year, double depreciation);
    // The loan's present value with the salvage value taken off at the end
    // of `lastYear`.
    Money loanValue(int lastYear) const;
    double leaseValue() const { return leaseValue_; }

    Money annualPayments() const { return annual_; }
    Money annualLease() const { return lease_; }
    // The loan balance at the end of the years added so far.
    Money balance() const { return balance_; }

  private:
    float rate_ = 0;
    float tax_ = 0;
    double salvage_ = 0;
    Money annual_;
    Money lease_;
    Money balance_;
    Money loanValue_;
    double leaseValue_ = 0;
};

struct Advantage {
    std::string word;  // "buying" or "leasing"
    double difference = 0;
};
// Buying wins only when leasing costs more; equal values favour leasing.
Advantage CompareLeaseBuy(double loanValue, double leaseValue);

// ---- break-even and discounted note ------------------------------------------------

struct BreakEven {
    double units = 0;        // units that cover the fixed costs
    double profitUnits = 0;  // whole units that also earn the profit
};
// Nothing when the price does not exceed the variable cost: no number of
// units ever covers the fixed costs then.
std::optional<BreakEven> BreakEvenPoint(float fixedCosts, float price, float variableCost,
                                        float profit);

// The bank discount of a note over a 360-day year.
double NoteDiscount(float futureValue, float ratePercent, int days);

// ---- mean and standard deviation -------------------------------------------------

class Statistics {
  public:
    void add(double x);
    int count() const { return n_; }
    double mean() const { return sum_ / n_; }
    // The sample standard deviation (divisor n - 1); 0 for a single value,
    // which has no spread to measure.
    double standardDeviation() const;
    double lowest() const { return low_; }
    double highest() const { return high_; }

  private:
    int n_ = 0;
    double sum_ = 0;
    double sumSquares_ = 0;
    double low_ = 0;
    double high_ = 0;
};

// ---- population sample size ---------------------------------------------------------

// Survey sample for a population at 95 % confidence and a 5 % margin.
int SampleSize(std::int32_t population);

// ---- earnings ---------------------------------------------------------------------------

struct Earnings {
    double perMinute = 0;
    double perHour = 0;
    double perPeriod = 0;
    double perMonth = 0;
    double perYear = 0;
};
Earnings FromSalary(float salary, float periods, float hours);
Earnings FromHourlyWage(float wage, float hours, int periods);

}  // namespace kestro::business
