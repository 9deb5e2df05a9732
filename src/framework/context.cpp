/*
 * Runs the deferred wiring once and resets the per-pass shared records.
 */
#include "framework/context.h"

namespace kestro {

void WirePending(AppContext& ctx) {
    if (!ctx.pendingWiring) return;
    const std::function<void(AppContext&)> wire = std::move(ctx.pendingWiring);
    // A moved-from std::function need not be empty; clearing it before the call makes the wiring
    // run only once.
    ctx.pendingWiring = nullptr;
    wire(ctx);
}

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
