// The Loan menu's "Spread Sheet Loan Amortization": the loan set-up in its
// spreadsheet variant, the sheet built from it, the grid, the optional SYLK
// file and the closing question.
#pragma once

#include "framework/context.h"

namespace kestro::spreadsheet {

void SpreadSheetAmortization(AppContext& ctx);

}  // namespace kestro::spreadsheet
