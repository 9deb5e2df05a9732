#include <vector>

#include "framework/questions.h"
#include "invest/annuity.h"
#include "invest/register.h"

namespace kestro::invest {

// The Annuity menu's rows in their order, each with its declaration: one
// list, long because the menu is.
void Register(AppContext& ctx) {
    Registry& ops = ctx.operations;
    constexpr Menu kAnnuity = Menu::Annuity;
    using Q = StandardQuestion;
    const std::vector<QuestionDeclaration> growth = {
        StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::AnnualRate),
        StandardDeclaration(Q::InvestmentYears), StandardDeclaration(Q::CompoundingPeriods)};
    ops.add(kAnnuity, 1,
            [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::EarnedInterest); },
            {"earned-interest-from-an-investment", growth, {"1000", "5", "10", "12"}});
    ops.add(kAnnuity, 2, EffectiveInterestRate,
            {"effective-interest-rate-of-an-investment",
             {StandardDeclaration(Q::InitialInvestment), MaturityValueQuestion(),
              StandardDeclaration(Q::InvestmentYears), StandardDeclaration(Q::CompoundingPeriods)},
             {"1000", "1500", "5", "12"}});
    ops.add(kAnnuity, 3, EstimatedIncome,
            {"estimated-income-from-an-investment",
             {StandardDeclaration(Q::AnnualWithdrawals), WithdrawalQuestion(),
              StandardDeclaration(Q::AnnualRate), YearsToWithdrawQuestion()},
             {"12", "1000", "6", "20"}});
    ops.add(kAnnuity, 4,
            [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::FutureValue); },
            {"future-value-of-a-single-deposit", growth, {"1000", "5", "10", "12"}});
    std::vector<QuestionDeclaration> annualized = growth;
    annualized.push_back(PrintOutQuestion());
    ops.add(kAnnuity, 5,
            [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::Annualized); },
            {"future-value-of-a-single-deposit-annualized",
             annualized,
             {"1000", "5", "10", "12"},
             "years"});
    ops.add(kAnnuity, 6, FutureValueOfRegularDeposits,
            {"future-value-of-regular-deposits",
             {DepositQuestion(), StandardDeclaration(Q::AnnualRate),
              StandardDeclaration(Q::InvestmentYears), StandardDeclaration(Q::AnnualDeposits),
              StandardDeclaration(Q::CompoundingPeriods)},
             {"100", "5", "10", "12", "12"}});
    ops.add(kAnnuity, 7, InflationRateProjection,
            {"inflation-rate-projection",
             {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::InflationRate),
              StandardDeclaration(Q::InvestmentYears)},
             {"1000", "3.5", "10"}});
    // Row 8, "Interest Paid & Interest Earned", belongs to the loan calculators.
    ops.add(kAnnuity, 9, InvestmentInterestRate,
            {"investment-interest-rate",
             {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::DesiredFutureValue),
              StandardDeclaration(Q::InvestmentYears)},
             {"1000", "2000", "10"}});
    ops.add(kAnnuity, 10, PresentValueRequired,
            {"present-value-required-for-a-future-value",
             {StandardDeclaration(Q::DesiredFutureValue), StandardDeclaration(Q::AnnualRate),
              StandardDeclaration(Q::InvestmentYears), StandardDeclaration(Q::CompoundingPeriods)},
             {"10000", "6", "10", "12"}});
    ops.add(kAnnuity, 11, RateOfReturn,
            {"rate-of-return-from-an-investment-roi",
             {StandardDeclaration(Q::InitialInvestment), MaturityValueQuestion(),
              StandardDeclaration(Q::InvestmentYears)},
             {"1000", "1800", "6"}});
    ops.add(kAnnuity, 12, RegularDepositsRequired,
            {"regular-deposits-required-for-a-future-value",
             {StandardDeclaration(Q::AnnualDeposits), StandardDeclaration(Q::DesiredFutureValue),
              StandardDeclaration(Q::AnnualRate), StandardDeclaration(Q::InvestmentYears),
              StandardDeclaration(Q::CompoundingPeriods)},
             {"12", "50000", "6", "10", "12"}});
    ops.add(
        kAnnuity, 13, RegularWithdrawals,
        {"regular-withdrawals-from-an-investment",
         {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::AnnualRate),
          StandardDeclaration(Q::AnnualWithdrawals), StandardDeclaration(Q::CompoundingPeriods)},
         {"100000", "6", "12", "12"}});
    ops.add(kAnnuity, 14, TotalDepletionOfInvestment,
            {"total-depletion-of-an-investment",
             {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::AnnualRate),
              StandardDeclaration(Q::AnnualWithdrawals), WithdrawalQuestion(), IncreaseQuestion(),
              StandardDeclaration(Q::CompoundingPeriods)},
             {"100000", "6", "12", "1000", "0", "12"},
             "balance"});
    std::vector<QuestionDeclaration> varying = growth;
    varying.push_back(VarianceQuestion());
    ops.add(kAnnuity, 15, VaryingRatesSingleDeposit,
            {"varying-rates-fv-of-a-single-deposit", varying, {"1000", "6", "10", "12", "1"}});
}

}  // namespace kestro::invest
