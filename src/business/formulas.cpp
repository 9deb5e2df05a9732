/*
 * Works out the business calculators' figures as free functions and two accumulators.
 * LeaseBuyComparison is built from the terms, then fed addYear for each year in order before
 * loanValue is read. Statistics is fed add for each value before its summaries are read. The
 * internal rate of return bisects over PresentValue.
 */
#include "business/formulas.h"

#include <algorithm>
#include <cmath>

#include "format/numbers.h"

namespace kestro::business {

// ---- internal rate of return ------------------------------------------------

std::optional<std::int16_t> CashFlowEntry(double typed) {
    const double whole = RoundHalfEven(typed);
    // The negated range test also rejects NaN, since every comparison with NaN is false.
    if (!(whole >= -32768 && whole <= 32767)) return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

double PresentValue(const std::vector<std::int16_t>& flows, double r) {
    double npv = 0;
    for (std::size_t i = 0; i < flows.size(); ++i)
        npv += flows[i] / std::pow(1 + r, static_cast<double>(i + 1));
    return npv;
}

double InternalRateOfReturn(double investment, const std::vector<std::int16_t>& flows) {
    double lo = 0;
    double hi = 1;
    std::optional<double> previous;
    double r = 0;
    for (;;) {
        r = (lo + hi) / 2;
        // The midpoint repeats once lo and hi are adjacent doubles. When the flows outweigh the
        // investment even at a rate of 1, lo only climbs and the answer ends just below 1.
        if (previous && r == *previous) break;
        previous = r;
        const double npv = PresentValue(flows, r);
        if (npv == investment) break;
        if (npv > investment)
            lo = r;
        else
            hi = r;
    }
    return r;
}

// ---- lease or buy ---------------------------------------------------------------

int ComparedYears(float years) { return static_cast<int>(RoundHalfEven(years)); }

double PeriodicPayment(const LeaseBuyTerms& t) {
    const double n = t.perYear;
    const double f = std::pow(1 + t.ratePercent / (100 * n), n * static_cast<double>(t.years));
    // The level payment i·P / (1 − 1/f): 12 % a year, 12 payments a year for 1 year on 1000 gives
    // i = 0.01, f ≈ 1.1268 and about 88.85 a payment.
    return t.ratePercent / (n * (1 - 1 / f) * 100) * t.principal;
}

LeaseBuyComparison::LeaseBuyComparison(const LeaseBuyTerms& t)
    : rate_(ToSingle(t.ratePercent / 100)),
      tax_(ToSingle(t.taxPercent / 100)),
      salvage_(t.salvage),
      annual_(Money::FromDouble(t.perYear * PeriodicPayment(t))),
      lease_(Money::FromDouble(t.monthlyLease) * Money::FromDouble(12)),
      balance_(Money::FromDouble(t.principal)) {}

void LeaseBuyComparison::addYear(int year, double depreciation) {
    const double growth = 1 + static_cast<double>(rate_);
    const double discount = std::pow(growth, year);
    const double tax = tax_;
    const Money d = Money::FromDouble(depreciation);
    const double b = balance_.toDouble();
    // b − growth·b is −rate·b, so its absolute value is a year's interest on the opening balance.
    const Money interest = Money::FromDouble(std::fabs(b - growth * b));
    // The year's payments less the tax saved on depreciation and interest.
    const Money cost = annual_ - Money::FromDouble((d + interest).toDouble() * tax);
    loanValue_ += Money::FromDouble(cost.toDouble() / discount);
    balance_ = balance_ - annual_ + interest;
    const double l = lease_.toDouble();
    leaseValue_ += (l - tax * l) / discount;
}

Money LeaseBuyComparison::loanValue(int lastYear) const {
    const double discount = std::pow(1 + static_cast<double>(rate_), lastYear);
    // The salvage is received at the end of lastYear, so its present value is taken off.
    return Money::FromDouble(loanValue_.toDouble() - salvage_ / discount);
}

Advantage CompareLeaseBuy(double loanValue, double leaseValue) {
    if (leaseValue > loanValue) return {"buying", leaseValue - loanValue};
    return {"leasing", loanValue - leaseValue};
}

// ---- break-even and discounted note ------------------------------------------------

std::optional<BreakEven> BreakEvenPoint(float fixedCosts, float price, float variableCost,
                                        float profit) {
    const double margin = static_cast<double>(price) - static_cast<double>(variableCost);
    if (!(margin > 0)) return std::nullopt;
    const double f = fixedCosts;
    // units keeps its fraction while profitUnits is rounded half to even: fixed 1000, price 15,
    // variable cost 5 and profit 500 give 100 and 150.
    return BreakEven{f / margin, RoundHalfEven((f + static_cast<double>(profit)) / margin)};
}

double NoteDiscount(float futureValue, float ratePercent, int days) {
    return static_cast<double>(futureValue) * days * (static_cast<double>(ratePercent) / 100) / 360;
}

// ---- mean and standard deviation -------------------------------------------------

void Statistics::add(double x) {
    if (n_ == 0) {
        low_ = x;
        high_ = x;
    }
    ++n_;
    sum_ += x;
    sumSquares_ += x * x;
    low_ = std::min(low_, x);
    high_ = std::max(high_, x);
}

double Statistics::standardDeviation() const {
    if (n_ < 2) return 0;
    // The one-pass form (Σx² − (Σx)²/n)/(n − 1): the values 2, 4, 6 give (56 − 48)/2 = 4, a
    // deviation of 2.
    const double variance = (sumSquares_ - sum_ * sum_ / n_) / (n_ - 1);
    // Rounding can leave a tiny negative variance for equal values.
    return std::sqrt(std::max(variance, 0.0));
}

// ---- population sample size ---------------------------------------------------------

int SampleSize(std::int32_t population) {
    const double confidence = 0.9604F;
    const double margin = 0.0025F;
    const double n = population;
    // n·c / ((n − 1)·m + c): a population of 1000 gives about 277.7, rounded to 278.
    return static_cast<int>(RoundHalfEven(confidence * n / ((n - 1) * margin + confidence)));
}

// ---- earnings ---------------------------------------------------------------------------

namespace {
Earnings Table(float wage, float perPeriod, float salary) {
    return {static_cast<double>(wage) / 60, wage, perPeriod, static_cast<double>(salary) / 12,
            salary};
}
}  // namespace

Earnings FromSalary(float salary, float periods, float hours) {
    const float perPeriod = ToSingle(static_cast<double>(salary) / periods);
    const float wage = ToSingle(static_cast<double>(perPeriod) / hours);
    return Table(wage, perPeriod, salary);
}

Earnings FromHourlyWage(float wage, float hours, int periods) {
    const float perPeriod = ToSingle(static_cast<double>(wage) * hours);
    const float salary = ToSingle(periods * static_cast<double>(perPeriod));
    return Table(wage, perPeriod, salary);
}

}  // namespace kestro::business
