// The calculator flow every family shares: asking the standard questions
// (their answers go into the shared CalculationInputs in their stored
// precision), asking a calculator's own numbered questions with their field
// sizes, and running one calculation from its screen to its closing
// question.
#pragma once

#include <functional>
#include <string>

#include "framework/calculation_inputs.h"
#include "framework/context.h"
#include "framework/number_field.h"

namespace kestro {

// Asks a standard question and stores the answer in ctx.inputs: the rate
// (with its daily rate), the inflation rate, the years, the initial
// investment, the desired future value, the payment, the principal, the
// compounding periods or the payments/withdrawals per year. Returns the
// stored value. The number of annual deposits has no member of its own and
// is only returned. In pre-fill mode (entry.preset 2) the field opens with
// the member's previous value.
double AskInput(AppContext& ctx, StandardQuestion question);

// The decimal settings of a number field (entry.decimals).
inline constexpr int kTwoDecimals = 0;
inline constexpr int kNoDecimals = -1;

// The shape of one of a calculator's own questions: `width` integer
// positions, the decimal setting (kTwoDecimals, kNoDecimals or n decimals),
// whether Enter alone is taken as 0, and whether an empty line is printed
// before the prompt.
struct OwnField {
    int width = 0;
    int decimals = kTwoDecimals;
    bool optional = false;
    bool emptyLineFirst = false;
};

// Asks one of the calculator's own questions: the prompt, then the field.
// Returns the answer as typed.
double AskOwn(AppContext& ctx, const std::string& prompt, const OwnField& field);

// One calculator from its screen to its closing question: the calculator
// screen with the title, the body (prompts, computation, results), then
// EndOfCalculation; the answer Y runs it again.
void RunCalculation(AppContext& ctx, const std::string& title,
                    const std::function<void(AppContext&)>& body);

}  // namespace kestro
