#include "wiring.h"

namespace kestro {

void WireOperations(AppContext& /*ctx*/) {
    // The calculators, tools and pop-ups register here as they are built.
}

}  // namespace kestro
