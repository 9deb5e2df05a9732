/*
 * Registers the two amortization schedules with the Loan menu. Each entry has an identifier, a
 * title, the function that runs it and a lambda that builds its calculator declaration. A
 * declaration holds the questions in the order they are asked, a list of default answers, the
 * result name and a flag.
 */
#include "amortize/register.h"

#include <vector>

#include "amortize/amortization.h"
#include "amortize/schedule_report.h"
#include "amortize/setup.h"

namespace kestro::amortize {

namespace {

// The monthly schedule's questions: the loan's terms, the bonus and the
// balloon, the change question and the output menu.
std::vector<QuestionDeclaration> MonthlyQuestions() {
    // The questions follow the asking order of LoanAmortization: terms, then bonus and balloon
    // options, then the change question, then output.
    std::vector<QuestionDeclaration> monthly = LoanTermsQuestions(LoanVariant::BalloonMonthly);
    for (const auto* group : {&BonusQuestions(), &BalloonQuestions()})
        monthly.insert(monthly.end(), group->begin(), group->end());
    monthly.push_back(ChangeQuestion());
    // begin and end come from two separate calls, so both calls must yield the same container.
    monthly.insert(monthly.end(), OutputQuestions().begin(), OutputQuestions().end());
    return monthly;
}

std::vector<QuestionDeclaration> VariableQuestions() {
    // There are no bonus, balloon or change questions, because VariableLoanAmortization asks only
    // the terms and the output.
    std::vector<QuestionDeclaration> variable = LoanTermsQuestions(LoanVariant::Variable);
    variable.insert(variable.end(), OutputQuestions().begin(), OutputQuestions().end());
    return variable;
}

}  // namespace

void Register(AppContext& ctx) {
    ctx.operations.add("loan-amortization-w-balloon-option", Menu::Loan,
                       "Loan Amortization (w/ Balloon Option)", LoanAmortization, [] {
                           return CalculatorDeclaration{
                               MonthlyQuestions(),
                               {"200000", "7.5", "30", "2026", "1", "", "N", "N", "N", "D"},
                               "schedule",
                               {},
                               true};
                       });
    ctx.operations.add("variable-loan-payment-amortization", Menu::Loan,
                       "Variable Loan Payment Amortization", VariableLoanAmortization, [] {
                           return CalculatorDeclaration{
                               VariableQuestions(),
                               {"26", "150000", "6.5", "15", "2026", "3", "", "D"},
                               "schedule",
                               {},
                               true};
                       });
}

}  // namespace kestro::amortize
