#include "invest/annuity.h"

namespace kestro::invest {

void WireAnnuityMenu(AppContext& ctx) {
    constexpr int kAnnuity = 1;
    auto& ops = ctx.operations;
    ops[{kAnnuity, 1}] = [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::EarnedInterest); };
    ops[{kAnnuity, 2}] = EffectiveInterestRate;
    ops[{kAnnuity, 3}] = EstimatedIncome;
    ops[{kAnnuity, 4}] = [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::FutureValue); };
    ops[{kAnnuity, 5}] = [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::Annualized); };
    ops[{kAnnuity, 6}] = FutureValueOfRegularDeposits;
    ops[{kAnnuity, 7}] = InflationRateProjection;
    ops[{kAnnuity, 9}] = InvestmentInterestRate;
    ops[{kAnnuity, 10}] = PresentValueRequired;
    ops[{kAnnuity, 11}] = RateOfReturn;
    ops[{kAnnuity, 12}] = RegularDepositsRequired;
    ops[{kAnnuity, 13}] = RegularWithdrawals;
    ops[{kAnnuity, 14}] = TotalDepletionOfInvestment;
    ops[{kAnnuity, 15}] = VaryingRatesSingleDeposit;
}

}  // namespace kestro::invest
