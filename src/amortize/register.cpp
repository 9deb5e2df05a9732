#include "amortize/register.h"

#include "amortize/amortization.h"

namespace kestro::amortize {

void Register(AppContext& ctx) {
    ctx.operations.add(Menu::Loan, 5, LoanAmortization);
    ctx.operations.add(Menu::Loan, 12, VariableLoanAmortization);
}

}  // namespace kestro::amortize
