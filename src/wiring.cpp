#include "wiring.h"

#include "invest/annuity.h"

namespace kestro {

void WireOperations(AppContext& ctx) {
    // The calculators, tools and pop-ups register here as they are built.
    // Annuity menu: rows 1-7 and 9-15 (row 8 is a loan calculator).
    invest::WireAnnuityMenu(ctx);
}

}  // namespace kestro
