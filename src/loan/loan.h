// The Loan menu's calculators, grouped by the files that hold them.
#pragma once

#include "framework/context.h"

namespace kestro::loan {

// Loan payment, principal, APR, interest paid and earned, final payment,
// remaining balance, daily interest and lump sum (Loan rows 1-4, 6, 7, 9,
// 10 and Annuity row 8).
void RegisterPaymentCalculators(AppContext& ctx);

// The repayment period table (Loan row 8) and the home owner's cost
// statement (Miscellaneous row 9).
void RegisterTableAndCostCalculators(AppContext& ctx);

}  // namespace kestro::loan
