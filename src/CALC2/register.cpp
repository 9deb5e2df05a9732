/*
 * Stores CalcPopup as the context's calculator popup.
 */
#include "CALC2/register.h"

#include "CALC2/calc_popup.h"

namespace kestro::CALC2 {

void Register(AppContext& ctx) { ctx.calcPopup = CalcPopup; }

}  // namespace kestro::CALC2
