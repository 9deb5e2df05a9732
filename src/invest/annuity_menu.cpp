#include <vector>

#include "framework/questions.h"
#include "invest/annuity.h"
#include "invest/register.h"

namespace kestro::invest {
namespace {

using Q = StandardQuestion;

// The questions of a single deposit's growth, and the same with one more.
std::vector<QuestionDeclaration> Growth(const QuestionDeclaration* more = nullptr) {
    std::vector<QuestionDeclaration> q = {
        StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::AnnualRate),
        StandardDeclaration(Q::InvestmentYears), StandardDeclaration(Q::CompoundingPeriods)};
    if (more != nullptr) q.push_back(*more);
    return q;
}

}  // namespace

// The Annuity menu's rows in their order, each with its declaration: one
// list, long because the menu is.
void Register(AppContext& ctx) {
    Registry& ops = ctx.operations;
    constexpr Menu kAnnuity = Menu::Annuity;
    ops.add(
        kAnnuity, 1,
        [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::EarnedInterest); },
        [] {
            return CalculatorDeclaration{
                "earned-interest-from-an-investment", Growth(), {"1000", "5", "10", "12"}};
        });
    ops.add(kAnnuity, 2, EffectiveInterestRate, [] {
        return CalculatorDeclaration{
            "effective-interest-rate-of-an-investment",
            {StandardDeclaration(Q::InitialInvestment), MaturityValueQuestion(),
             StandardDeclaration(Q::InvestmentYears), StandardDeclaration(Q::CompoundingPeriods)},
            {"1000", "1500", "5", "12"}};
    });
    ops.add(kAnnuity, 3, EstimatedIncome, [] {
        return CalculatorDeclaration{
            "estimated-income-from-an-investment",
            {StandardDeclaration(Q::AnnualWithdrawals), WithdrawalQuestion(),
             StandardDeclaration(Q::AnnualRate), YearsToWithdrawQuestion()},
            {"12", "1000", "6", "20"}};
    });
    ops.add(
        kAnnuity, 4, [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::FutureValue); },
        [] {
            return CalculatorDeclaration{
                "future-value-of-a-single-deposit", Growth(), {"1000", "5", "10", "12"}};
        });
    ops.add(
        kAnnuity, 5, [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::Annualized); },
        [] {
            return CalculatorDeclaration{"future-value-of-a-single-deposit-annualized",
                                         Growth(&PrintOutQuestion()),
                                         {"1000", "5", "10", "12"},
                                         "years"};
        });
    ops.add(kAnnuity, 6, FutureValueOfRegularDeposits, [] {
        return CalculatorDeclaration{
            "future-value-of-regular-deposits",
            {DepositQuestion(), StandardDeclaration(Q::AnnualRate),
             StandardDeclaration(Q::InvestmentYears), StandardDeclaration(Q::AnnualDeposits),
             StandardDeclaration(Q::CompoundingPeriods)},
            {"100", "5", "10", "12", "12"}};
    });
    ops.add(kAnnuity, 7, InflationRateProjection, [] {
        return CalculatorDeclaration{
            "inflation-rate-projection",
            {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::InflationRate),
             StandardDeclaration(Q::InvestmentYears)},
            {"1000", "3.5", "10"}};
    });
    // Row 8, "Interest Paid & Interest Earned", belongs to the loan calculators.
    ops.add(kAnnuity, 9, InvestmentInterestRate, [] {
        return CalculatorDeclaration{
            "investment-interest-rate",
            {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::DesiredFutureValue),
             StandardDeclaration(Q::InvestmentYears)},
            {"1000", "2000", "10"}};
    });
    ops.add(kAnnuity, 10, PresentValueRequired, [] {
        return CalculatorDeclaration{
            "present-value-required-for-a-future-value",
            {StandardDeclaration(Q::DesiredFutureValue), StandardDeclaration(Q::AnnualRate),
             StandardDeclaration(Q::InvestmentYears), StandardDeclaration(Q::CompoundingPeriods)},
            {"10000", "6", "10", "12"}};
    });
    ops.add(kAnnuity, 11, RateOfReturn, [] {
        return CalculatorDeclaration{
            "rate-of-return-from-an-investment-roi",
            {StandardDeclaration(Q::InitialInvestment), MaturityValueQuestion(),
             StandardDeclaration(Q::InvestmentYears)},
            {"1000", "1800", "6"}};
    });
    ops.add(kAnnuity, 12, RegularDepositsRequired, [] {
        return CalculatorDeclaration{
            "regular-deposits-required-for-a-future-value",
            {StandardDeclaration(Q::AnnualDeposits), StandardDeclaration(Q::DesiredFutureValue),
             StandardDeclaration(Q::AnnualRate), StandardDeclaration(Q::InvestmentYears),
             StandardDeclaration(Q::CompoundingPeriods)},
            {"12", "50000", "6", "10", "12"}};
    });
    ops.add(kAnnuity, 13, RegularWithdrawals, [] {
        return CalculatorDeclaration{
            "regular-withdrawals-from-an-investment",
            {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::AnnualRate),
             StandardDeclaration(Q::AnnualWithdrawals), StandardDeclaration(Q::CompoundingPeriods)},
            {"100000", "6", "12", "12"}};
    });
    ops.add(kAnnuity, 14, TotalDepletionOfInvestment, [] {
        return CalculatorDeclaration{
            "total-depletion-of-an-investment",
            {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::AnnualRate),
             StandardDeclaration(Q::AnnualWithdrawals), WithdrawalQuestion(), IncreaseQuestion(),
             StandardDeclaration(Q::CompoundingPeriods)},
            {"100000", "6", "12", "1000", "0", "12"},
            "balance"};
    });
    ops.add(kAnnuity, 15, VaryingRatesSingleDeposit, [] {
        return CalculatorDeclaration{"varying-rates-fv-of-a-single-deposit",
                                     Growth(&VarianceQuestion()),
                                     {"1000", "6", "10", "12", "1"}};
    });
}

}  // namespace kestro::invest
