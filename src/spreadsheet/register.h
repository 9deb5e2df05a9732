// Puts the spreadsheet loan amortization into the Loan menu.
#pragma once

#include "framework/context.h"

namespace kestro::spreadsheet {

// Loan row 11, "Spread Sheet Loan Amortization".
void Register(AppContext& ctx);

}  // namespace kestro::spreadsheet
