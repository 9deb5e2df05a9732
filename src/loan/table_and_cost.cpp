#include "loan/home_cost.h"
#include "loan/loan.h"
#include "loan/repayment_table.h"

namespace kestro::loan {

void RegisterTableAndCostCalculators(AppContext& ctx) {
    ctx.operations.add(Menu::Loan, 8, RepaymentPeriodTable);
    ctx.operations.add(Menu::Miscellaneous, 9, HomeOwnersCost);
}

}  // namespace kestro::loan
