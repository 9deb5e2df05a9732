/*
 * Installs CalcPopup as the context's pop-up calculator.
 */
#include "desk_calculator/register.h"

#include "desk_calculator/calc_popup.h"

namespace kestro::desk_calculator {

void Register(AppContext& ctx) { ctx.calcPopup = CalcPopup; }

}  // namespace kestro::desk_calculator
