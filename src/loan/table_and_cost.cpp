/*
 * Registers the loan repayment-period table under the Loan menu and the home owner's cost estimate
 * under Miscellaneous, each with a lambda that builds its question declaration and default
 * answers.
 */
#include "framework/questions.h"
#include "loan/home_cost.h"
#include "loan/loan.h"
#include "loan/repayment_table.h"

namespace kestro::loan {

void RegisterTableAndCostCalculators(AppContext& ctx) {
    using Q = StandardQuestion;
    ctx.operations.add(
        "loan-repayment-period-w-total-interest-repaid", Menu::Loan,
        "Loan Repayment Period w/Total Interest Repaid", RepaymentPeriodTable, [] {
            return CalculatorDeclaration{
                {StandardDeclaration(Q::PaymentsPerYear), StandardDeclaration(Q::AnnualRate),
                 StandardDeclaration(Q::PaymentAmount), StandardDeclaration(Q::LoanPrincipal),
                 StandardDeclaration(Q::LoanYears)},
                {"12", "8", "1000", "100000", "15"},
                "repayment"};
        });
    ctx.operations.add("home-owners-cost-estimation", Menu::Miscellaneous,
                       "Home Owner's Cost Estimation", HomeOwnersCost, [] {
                           return CalculatorDeclaration{
                               HomeOwnersCostQuestions(),
                               {"250000", "200000", "6.5", "30", "N", "3000", "28", "3", "N"}};
                       });
}

}  // namespace kestro::loan
