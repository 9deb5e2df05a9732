#include "framework/context.h"

namespace kestro {

void ResetCalculatorInputs(AppContext& ctx) {
    ctx.console.closeAllChannels();
    ctx.entry = EntrySettings{};
    ctx.output = OutputState{};
    ctx.sharedMonth = 0;
    ctx.inputs = CalculationInputs{};
    ctx.families.resetPass();
    ctx.documentName.clear();
}

}  // namespace kestro
