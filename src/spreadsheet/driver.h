// The Loan menu's "Spread Sheet Loan Amortization": the loan set-up in its
// spreadsheet variant, the sheet built from it, the grid, the optional SYLK
// file and the closing question.
#pragma once

#include "framework/context.h"

namespace kestro::spreadsheet {

void SpreadSheetAmortization(AppContext& ctx);
// The questions it asks before the sheet opens: the loan's terms and the
// change question.
CalculatorDeclaration SpreadSheetQuestions();

}  // namespace kestro::spreadsheet
