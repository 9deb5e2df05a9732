/*
 * Registers the loan calculators: the payment ones first, then the table and cost ones.
 */
#include "loan/register.h"

#include "loan/loan.h"

namespace kestro::loan {

void Register(AppContext& ctx) {
    RegisterPaymentCalculators(ctx);
    RegisterTableAndCostCalculators(ctx);
}

}  // namespace kestro::loan
