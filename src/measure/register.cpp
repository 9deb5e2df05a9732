/*
 * Registers the area calculators, then the everyday ones, on the context.
 */
#include "measure/register.h"

#include "measure/measure.h"

namespace kestro::measure {

void Register(AppContext& ctx) {
    RegisterAreaCalculators(ctx);
    RegisterEverydayCalculators(ctx);
}

}  // namespace kestro::measure
