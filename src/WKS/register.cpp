/*
 * Adds SpreadSheetAmortization to the Loan menu's operations as an interactive one.
 */
#include "WKS/register.h"

#include "WKS/driver.h"

namespace kestro::WKS {

void Register(AppContext& ctx) {
    ctx.operations.add(Menu::Loan, 11, SpreadSheetAmortization, Use::Interactive);
}

}  // namespace kestro::WKS
