#include "loan/loan.h"

namespace kestro::loan {

void RegisterTableAndCostCalculators(AppContext& /*ctx*/) {}

}  // namespace kestro::loan
