/*
 * Registers the Annuity menu's calculators with the registry in ctx.operations, one add call per
 * row in menu order. Each call gives an identifier, the menu, the shown title and the procedure to
 * run. It then gives a lambda that builds the row's CalculatorDeclaration: its questions, answer
 * texts in question order and, on the two rows that produce a table, a third word. Questions come
 * from StandardDeclaration or from the shared accessors declared in annuity.h. Growth supplies the
 * four questions that the single-deposit rows share.
 */
#include <vector>

#include "framework/questions.h"
#include "invest/annuity.h"
#include "invest/register.h"

namespace kestro::invest {
namespace {

using Q = StandardQuestion;

// The questions of a single deposit's growth, and the same with one more.
std::vector<QuestionDeclaration> Growth(const QuestionDeclaration* more = nullptr) {
    // The order is investment, rate, years, then compounding periods, and the growth rows' answer
    // texts ("1000", "5", "10", "12" and so on) follow it.
    std::vector<QuestionDeclaration> q = {
        StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::AnnualRate),
        StandardDeclaration(Q::InvestmentYears), StandardDeclaration(Q::CompoundingPeriods)};
    // The extra question is copied onto the end; without one the list stays at these four.
    if (more != nullptr) q.push_back(*more);
    return q;
}

}  // namespace

// The Annuity menu's rows in their order, each with its declaration: one
// list, long because the menu is.
void Register(AppContext& ctx) {
    Registry& ops = ctx.operations;
    constexpr Menu kAnnuity = Menu::Annuity;
    // This row, Future Value and its annualized form share SingleDepositGrowth. Their lambdas
    // differ only in the kind they pass, and their declarations differ only in the annualized
    // row's extra question.
    ops.add(
        "earned-interest-from-an-investment", kAnnuity, "Earned Interest from an Investment",
        [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::EarnedInterest); },
        [] {
            return CalculatorDeclaration{Growth(), {"1000", "5", "10", "12"}};
        });
    // The maturity value is this row's own question, asked second; EffectiveInterestRate asks
    // these four names in this order, so reordering one means reordering the other.
    ops.add("effective-interest-rate-of-an-investment", kAnnuity,
            "Effective Interest Rate of an Investment", EffectiveInterestRate, [] {
                return CalculatorDeclaration{
                    {StandardDeclaration(Q::InitialInvestment), MaturityValueQuestion(),
                     StandardDeclaration(Q::InvestmentYears),
                     StandardDeclaration(Q::CompoundingPeriods)},
                    {"1000", "1500", "5", "12"}};
            });
    // The count per year comes before the amount ("12", then "1000") because EstimatedIncome shows
    // the amount times that count as soon as the amount is entered.
    ops.add("estimated-income-from-an-investment", kAnnuity, "Estimated Income from an Investment",
            EstimatedIncome, [] {
                return CalculatorDeclaration{
                    {StandardDeclaration(Q::AnnualWithdrawals), WithdrawalQuestion(),
                     StandardDeclaration(Q::AnnualRate), YearsToWithdrawQuestion()},
                    {"12", "1000", "6", "20"}};
            });
    ops.add(
        "future-value-of-a-single-deposit", kAnnuity, "Future Value of a Single Deposit",
        [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::FutureValue); },
        [] {
            return CalculatorDeclaration{Growth(), {"1000", "5", "10", "12"}};
        });
    // The four answer texts cover the growth questions only; the print-out question appended after
    // them has none.
    ops.add(
        "future-value-of-a-single-deposit-annualized", kAnnuity,
        "Future Value of a Single Deposit (Annualized)",
        [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::Annualized); },
        [] {
            return CalculatorDeclaration{
                Growth(&PrintOutQuestion()), {"1000", "5", "10", "12"}, "years"};
        });
    ops.add("future-value-of-regular-deposits", kAnnuity, "Future Value of Regular Deposits",
            FutureValueOfRegularDeposits, [] {
                return CalculatorDeclaration{{DepositQuestion(), StandardDeclaration(Q::AnnualRate),
                                              StandardDeclaration(Q::InvestmentYears),
                                              StandardDeclaration(Q::AnnualDeposits),
                                              StandardDeclaration(Q::CompoundingPeriods)},
                                             {"100", "5", "10", "12", "12"}};
            });
    // The inflation rate takes the annual rate's place, and no compounding periods are declared.
    ops.add("inflation-rate-projection", kAnnuity, "Inflation Rate Projection",
            InflationRateProjection, [] {
                return CalculatorDeclaration{{StandardDeclaration(Q::InitialInvestment),
                                              StandardDeclaration(Q::InflationRate),
                                              StandardDeclaration(Q::InvestmentYears)},
                                             {"1000", "3.5", "10"}};
            });
    // Row 8, "Interest Paid & Interest Earned", belongs to the loan calculators.
    ops.add("investment-interest-rate", kAnnuity, "Investment Interest Rate",
            InvestmentInterestRate, [] {
                // The end value here is the standard desired future value; with 1000 growing to
                // 2000 over 10 years InvestmentInterestRate finds about 7.18%.
                return CalculatorDeclaration{{StandardDeclaration(Q::InitialInvestment),
                                              StandardDeclaration(Q::DesiredFutureValue),
                                              StandardDeclaration(Q::InvestmentYears)},
                                             {"1000", "2000", "10"}};
            });
    ops.add("present-value-required-for-a-future-value", kAnnuity,
            "Present Value Required for a Future Value", PresentValueRequired, [] {
                return CalculatorDeclaration{
                    {StandardDeclaration(Q::DesiredFutureValue), StandardDeclaration(Q::AnnualRate),
                     StandardDeclaration(Q::InvestmentYears),
                     StandardDeclaration(Q::CompoundingPeriods)},
                    {"10000", "6", "10", "12"}};
            });
    ops.add("rate-of-return-from-an-investment-roi", kAnnuity,
            "Rate Of Return from an Investment (ROI)", RateOfReturn, [] {
                return CalculatorDeclaration{
                    {StandardDeclaration(Q::InitialInvestment), MaturityValueQuestion(),
                     StandardDeclaration(Q::InvestmentYears)},
                    {"1000", "1800", "6"}};
            });
    // The deposit count leads, matching RegularDepositsRequired's first Ask; with 12 deposits and
    // 12 periods the n / d factor of DepositRequired is 1.
    ops.add(
        "regular-deposits-required-for-a-future-value", kAnnuity,
        "Regular Deposits Required for a Future Value", RegularDepositsRequired, [] {
            return CalculatorDeclaration{
                {StandardDeclaration(Q::AnnualDeposits), StandardDeclaration(Q::DesiredFutureValue),
                 StandardDeclaration(Q::AnnualRate), StandardDeclaration(Q::InvestmentYears),
                 StandardDeclaration(Q::CompoundingPeriods)},
                {"12", "50000", "6", "10", "12"}};
        });
    ops.add("regular-withdrawals-from-an-investment", kAnnuity,
            "Regular Withdrawals from an Investment", RegularWithdrawals, [] {
                return CalculatorDeclaration{
                    {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::AnnualRate),
                     StandardDeclaration(Q::AnnualWithdrawals),
                     StandardDeclaration(Q::CompoundingPeriods)},
                    {"100000", "6", "12", "12"}};
            });
    // An increase of "0" keeps each year's withdrawal at 12 x 1000; "balance" is the same word
    // TotalDepletionOfInvestment gives each table row it announces.
    ops.add("total-depletion-of-an-investment", kAnnuity, "Total Depletion of an Investment",
            TotalDepletionOfInvestment, [] {
                return CalculatorDeclaration{
                    {StandardDeclaration(Q::InitialInvestment), StandardDeclaration(Q::AnnualRate),
                     StandardDeclaration(Q::AnnualWithdrawals), WithdrawalQuestion(),
                     IncreaseQuestion(), StandardDeclaration(Q::CompoundingPeriods)},
                    {"100000", "6", "12", "1000", "0", "12"},
                    "balance"};
            });
    // Rate "6" and variance "1" give VaryingRatesTable the rates 4 to 8; a variance of 3 or more
    // makes R - 2v 0 or less, which it flags as too great.
    ops.add("varying-rates-fv-of-a-single-deposit", kAnnuity,
            "Varying Rates - FV of a Single Deposit", VaryingRatesSingleDeposit, [] {
                return CalculatorDeclaration{Growth(&VarianceQuestion()),
                                             {"1000", "6", "10", "12", "1"}};
            });
}

}  // namespace kestro::invest
