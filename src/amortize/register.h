// The Loan menu's amortization schedules.
#pragma once

#include "framework/context.h"

namespace kestro::amortize {

// Loan rows 5 (the monthly schedule with bonus and balloon options) and 12
// (the variable-period schedule).
void Register(AppContext& ctx);

}  // namespace kestro::amortize
