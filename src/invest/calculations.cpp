/*
 * Implements the arithmetic of calculations.h as free functions with no shared state, built on
 * PeriodicRate, Growth, FutureValue and the rounding helpers of tvm.h. AnnualizedTable and
 * TotalDepletion walk period by period or year by year and round their running balance to single
 * precision at each step, so their figures follow the precision the calculators store. The rest
 * are closed forms evaluated in double with std::pow.
 */
#include "invest/calculations.h"

#include <cmath>

#include "invest/tvm.h"

namespace kestro::invest {

int AnnualizedYearCount(float years) { return WholeNumber(years); }

std::vector<AnnualizedYear> AnnualizedTable(float investment, double ratePercent, int periods,
                                            float years) {
    const double i = PeriodicRate(ratePercent, periods);
    std::vector<AnnualizedYear> table;
    double balance = investment;
    double cumulative = 0;
    const int count = AnnualizedYearCount(years);
    for (int year = 1; year <= count; ++year) {
        double yearInterest = 0;
        // With periods 0 or less this loop never runs, so each year line shows no interest and the
        // starting balance; a year count of 0 or less gives an empty table.
        for (int period = 0; period < periods; ++period) {
            const double interest = balance * i;
            // The next period's interest grows from this rounded balance; the cumulative sum stays
            // unrounded, so it can differ slightly from the balance less the investment.
            balance = SingleSignificand(balance + interest);
            yearInterest = SingleSignificand(yearInterest + interest);
            cumulative += interest;
        }
        table.push_back({year, yearInterest, cumulative, balance});
    }
    return table;
}

double InflatedValue(double amount, double inflationPercent, double years) {
    return amount * std::pow(1 + inflationPercent / 100, years);
}

VaryingRates VaryingRatesTable(float investment, double ratePercent, int periods, float years,
                               float variance) {
    VaryingRates result;
    // R 6 and v 1 give 4, so the rates run 4 to 8; R 2 and v 1 give 0 and return with both arrays
    // at zero. A NaN also fails the test.
    const double lowest = ratePercent - 2.0 * variance;
    if (!(lowest > 0)) {
        result.varianceTooGreat = true;
        return result;
    }
    for (int j = 0; j < 5; ++j) {
        const double rate = lowest + j * static_cast<double>(variance);
        result.rates[j] = rate;
        result.interests[j] = FutureValue(investment, rate, periods, years) - investment;
    }
    return result;
}

DepositGrowth FutureValueOfDeposits(float deposit, double ratePercent, float years,
                                    float depositsPerYear, int periods) {
    const double i = PeriodicRate(ratePercent, periods);
    const double g = Growth(ratePercent, periods, years);
    DepositGrowth result;
    result.futureValue = (static_cast<double>(deposit) / periods) * depositsPerYear * (g - 1) / i;
    result.totalDeposited = static_cast<double>(deposit) * years * depositsPerYear;
    return result;
}

RequiredDeposit DepositRequired(int depositsPerYear, float futureValue, double ratePercent,
                                float years, int periods) {
    const double i = PeriodicRate(ratePercent, periods);
    const double g = Growth(ratePercent, periods, years);
    RequiredDeposit result;
    // This is FutureValueOfDeposits solved for D; the cast keeps n / d from integer division,
    // where 12 / 5 would give 2 instead of 2.4.
    result.deposit = (static_cast<double>(periods) / depositsPerYear) * futureValue * i / (g - 1);
    result.totalDeposited = depositsPerYear * static_cast<double>(years) * result.deposit;
    return result;
}

double RegularWithdrawal(float investment, double ratePercent, int withdrawalsPerYear,
                         int periods) {
    return static_cast<double>(investment) * periods / withdrawalsPerYear *
           PeriodicRate(ratePercent, periods);
}

double AnnualWithdrawal(int withdrawalsPerYear, float withdrawal) {
    return withdrawalsPerYear * static_cast<double>(withdrawal);
}

Depletion TotalDepletion(float investment, double ratePercent, int withdrawalsPerYear,
                         float withdrawal, float increase, int periods) {
    const double i = PeriodicRate(ratePercent, periods);
    // The increase is added before the first comparison, so 12 withdrawals of 1000 with an
    // increase of 100 take 12100 in year 1 and 12200 in year 2.
    double annual = AnnualWithdrawal(withdrawalsPerYear, withdrawal);
    float remaining = investment;  // the single-precision balance
    double balance = remaining;    // and its double copy
    Depletion result;
    int year = 1;
    for (; year <= 100; ++year) {
        const float interest = ToSingle(remaining * static_cast<double>(periods) * i);
        const double amount = balance + interest;
        result.amounts.push_back(amount);
        result.lastAmount = amount;
        annual += increase;
        // The failing year's amount is recorded before the break, so a walk ending in year k holds
        // k amounts.
        if (!(amount >= annual)) break;
        remaining = ToSingle(amount - annual);
        balance = remaining;
    }
    result.years = year;  // 101 when every year was covered
    return result;
}

double MinimumInvestment(double annualWithdrawal, double ratePercent, int withdrawalsPerYear,
                         int yearsToWithdraw) {
    const double r = ratePercent / 100;
    const double exponent = -(static_cast<double>(yearsToWithdraw) * withdrawalsPerYear);
    // With A 12000, R 6, w 12 and Yw 20, (1.005)^-240 is about 0.3021, so the minimum is 12000 x
    // 0.6979 / 0.06, about 139,580.
    return annualWithdrawal * (1 - std::pow(1 + r / withdrawalsPerYear, exponent)) / r;
}

double EffectiveRate(float investment, double maturity, int periods, float years) {
    const double periodsInAll = periods * static_cast<double>(years);
    return 100.0 * periods * (1 - std::pow(investment / maturity, 1 / periodsInAll));
}

double AnnualRateBetween(double start, double end, float years) {
    return (std::pow(end / start, 1 / static_cast<double>(years)) - 1) * 100;
}

}  // namespace kestro::invest
