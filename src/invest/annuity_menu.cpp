#include "invest/annuity.h"
#include "invest/register.h"

namespace kestro::invest {

void Register(AppContext& ctx) {
    Registry& ops = ctx.operations;
    constexpr Menu kAnnuity = Menu::Annuity;
    ops.add(kAnnuity, 1,
            [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::EarnedInterest); });
    ops.add(kAnnuity, 2, EffectiveInterestRate);
    ops.add(kAnnuity, 3, EstimatedIncome);
    ops.add(kAnnuity, 4,
            [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::FutureValue); });
    ops.add(kAnnuity, 5,
            [](AppContext& c) { SingleDepositGrowth(c, SingleDepositKind::Annualized); });
    ops.add(kAnnuity, 6, FutureValueOfRegularDeposits);
    ops.add(kAnnuity, 7, InflationRateProjection);
    // Row 8, "Interest Paid & Interest Earned", belongs to the loan calculators.
    ops.add(kAnnuity, 9, InvestmentInterestRate);
    ops.add(kAnnuity, 10, PresentValueRequired);
    ops.add(kAnnuity, 11, RateOfReturn);
    ops.add(kAnnuity, 12, RegularDepositsRequired);
    ops.add(kAnnuity, 13, RegularWithdrawals);
    ops.add(kAnnuity, 14, TotalDepletionOfInvestment);
    ops.add(kAnnuity, 15, VaryingRatesSingleDeposit);
}

}  // namespace kestro::invest
