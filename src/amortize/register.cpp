#include "amortize/register.h"

#include <vector>

#include "amortize/amortization.h"
#include "amortize/schedule_report.h"
#include "amortize/setup.h"

namespace kestro::amortize {

void Register(AppContext& ctx) {
    std::vector<QuestionDeclaration> monthly = LoanTermsQuestions(LoanVariant::BalloonMonthly);
    for (const auto* group : {&BonusQuestions(), &BalloonQuestions()})
        monthly.insert(monthly.end(), group->begin(), group->end());
    monthly.push_back(ChangeQuestion());
    monthly.insert(monthly.end(), OutputQuestions().begin(), OutputQuestions().end());
    ctx.operations.add(Menu::Loan, 5, LoanAmortization,
                       {"loan-amortization-w-balloon-option",
                        monthly,
                        {"200000", "7.5", "30", "2026", "1", "", "N", "N", "N", "D"},
                        "schedule"});

    std::vector<QuestionDeclaration> variable = LoanTermsQuestions(LoanVariant::Variable);
    variable.insert(variable.end(), OutputQuestions().begin(), OutputQuestions().end());
    ctx.operations.add(Menu::Loan, 12, VariableLoanAmortization,
                       {"variable-loan-payment-amortization",
                        variable,
                        {"26", "150000", "6.5", "15", "2026", "3", "", "D"},
                        "schedule"});
}

}  // namespace kestro::amortize
