#include "framework/questions.h"
#include "loan/home_cost.h"
#include "loan/loan.h"
#include "loan/repayment_table.h"

namespace kestro::loan {

void RegisterTableAndCostCalculators(AppContext& ctx) {
    using Q = StandardQuestion;
    ctx.operations.add(Menu::Loan, 8, RepaymentPeriodTable, [] {
        return CalculatorDeclaration{
            "loan-repayment-period-w-total-interest-repaid",
            {StandardDeclaration(Q::PaymentsPerYear), StandardDeclaration(Q::AnnualRate),
             StandardDeclaration(Q::PaymentAmount), StandardDeclaration(Q::LoanPrincipal),
             StandardDeclaration(Q::LoanYears)},
            {"12", "8", "1000", "100000", "15"},
            "repayment"};
    });
    ctx.operations.add(Menu::Miscellaneous, 9, HomeOwnersCost, [] {
        return CalculatorDeclaration{
            "home-owners-cost-estimation",
            HomeOwnersCostQuestions(),
            {"250000", "200000", "6.5", "30", "N", "3000", "28", "3", "N"}};
    });
}

}  // namespace kestro::loan
