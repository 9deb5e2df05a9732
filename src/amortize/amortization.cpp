#include "amortize/amortization.h"

#include "amortize/setup.h"

namespace kestro::amortize {

void LoanAmortization(AppContext& ctx) {
    ctx.loan->variant = LoanVariant::BalloonMonthly;
    do {
        AskLoanTerms(ctx);
        AskLoanOptions(ctx);
    } while (AskChange(ctx));
}

void VariableLoanAmortization(AppContext& ctx) {
    ctx.loan->variant = LoanVariant::Variable;
    AskLoanTerms(ctx);
}

}  // namespace kestro::amortize
