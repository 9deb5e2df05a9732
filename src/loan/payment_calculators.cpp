#include "loan/loan.h"

namespace kestro::loan {

void RegisterPaymentCalculators(AppContext& /*ctx*/) {}

}  // namespace kestro::loan
