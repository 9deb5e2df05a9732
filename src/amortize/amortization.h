// The two amortization schedules of the Loan menu, from their set-up to the
// question that starts them again.
#pragma once

#include "framework/context.h"

namespace kestro::amortize {

// "Loan Amortization (w/ Balloon Option)": the monthly schedule with bonus
// and balloon options.
void LoanAmortization(AppContext& ctx);
// "Variable Loan Payment Amortization": any number of payments a year.
void VariableLoanAmortization(AppContext& ctx);

}  // namespace kestro::amortize
