#include "framework/context.h"

#include "amortize/loan_terms.h"
#include "desk_calculator/calc_state.h"
#include "invest/calculation_inputs.h"

namespace kestro {

AppContext::AppContext(Console& c)
    : console(c),
      inputs(std::make_unique<CalculationInputs>()),
      loan(std::make_unique<LoanTerms>()),
      calcMemory(std::make_unique<CalcAccumulator>()) {}

AppContext::~AppContext() = default;

void ResetCalculatorInputs(AppContext& ctx) {
    ctx.console.closeAllChannels();
    ctx.entry = EntrySettings{};
    ctx.output = OutputState{};
    ctx.sharedMonth = 0;
    *ctx.inputs = CalculationInputs{};
    *ctx.loan = LoanTerms{};
    ctx.documentName.clear();
}

}  // namespace kestro
