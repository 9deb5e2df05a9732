// Asking the calculators' questions: the standard questions, whose answers
// go into the shared CalculationInputs in their stored precision, and a
// calculator's own questions with their field sizes.
#pragma once

#include <string>

#include "framework/context.h"
#include "framework/number_field.h"
#include "invest/calculation_inputs.h"

namespace kestro::invest {

// Asks a standard question and stores the answer in ctx.inputs: the rate
// (with its daily rate), the inflation rate, the years, the initial
// investment, the desired future value, the payment, the principal, the
// compounding periods or the payments/withdrawals per year. Returns the
// stored value. The number of annual deposits has no member of its own and
// is only returned. In pre-fill mode (entry.preset 2) the field opens with
// the member's previous value.
double AskInput(AppContext& ctx, StandardQuestion question);

// One of the calculator's own questions: an empty line first when asked,
// the prompt, then a field of `width` integer positions with the decimal
// setting of the entry field (0: two decimals, -1: none, n: n decimals).
// An optional question accepts Enter alone as 0. Returns the answer as typed.
double AskOwn(AppContext& ctx, const std::string& prompt, bool emptyLineFirst, int width,
              int decimals, bool optional = false);

}  // namespace kestro::invest
