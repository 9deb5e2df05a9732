#include "framework/questions.h"

#include "format/numbers.h"
#include "framework/end_of_calculation.h"
#include "framework/screen.h"

namespace kestro {
namespace {

// The member a standard question fills, as a double for pre-fill mode.
double PreviousAnswer(const CalculationInputs& in, StandardQuestion question) {
    switch (question) {
        case StandardQuestion::AnnualRate:
            return in.annualRate;
        case StandardQuestion::InflationRate:
            return in.inflationRate;
        case StandardQuestion::AnnualWithdrawals:
        case StandardQuestion::PaymentsPerYear:
            return in.perYear;
        case StandardQuestion::CompoundingPeriods:
            return in.periods;
        case StandardQuestion::DesiredFutureValue:
            return in.futureValue;
        case StandardQuestion::InitialInvestment:
            return in.initialInvestment;
        case StandardQuestion::LoanYears:
        case StandardQuestion::InvestmentYears:
            return in.years;
        case StandardQuestion::PaymentAmount:
            return in.payment;
        case StandardQuestion::LoanPrincipal:
            return in.principal;
        case StandardQuestion::AnnualDeposits:
            break;
    }
    return 0;
}

}  // namespace

double AskInput(AppContext& ctx, StandardQuestion question) {
    CalculationInputs& in = ctx.inputs;
    if (ctx.entry.preset == 2 && question != StandardQuestion::AnnualDeposits)
        ctx.entry.value = PreviousAnswer(in, question);
    const double answer = AskStandard(ctx, question);
    switch (question) {
        case StandardQuestion::AnnualRate:
            in.annualRate = answer;
            in.dailyRate = DailyRate(answer);
            return in.annualRate;
        case StandardQuestion::InflationRate:
            return in.inflationRate = answer;
        case StandardQuestion::AnnualWithdrawals:
        case StandardQuestion::PaymentsPerYear:
            return in.perYear = WholeNumber(answer);
        case StandardQuestion::CompoundingPeriods:
            return in.periods = WholeNumber(answer);
        case StandardQuestion::DesiredFutureValue:
            return in.futureValue = ToSingle(answer);
        case StandardQuestion::InitialInvestment:
            return in.initialInvestment = ToSingle(answer);
        case StandardQuestion::LoanYears:
        case StandardQuestion::InvestmentYears:
            return in.years = ToSingle(answer);
        case StandardQuestion::PaymentAmount:
            return in.payment = answer;
        case StandardQuestion::LoanPrincipal:
            return in.principal = answer;
        case StandardQuestion::AnnualDeposits:
            break;
    }
    return answer;
}

double AskOwn(AppContext& ctx, const std::string& prompt, const OwnField& field) {
    Console& con = ctx.console;
    if (field.emptyLineFirst) con.print("");
    con.printContinued(prompt);
    ctx.entry.width = field.width;
    ctx.entry.decimals = field.decimals;
    ctx.entry.optional = field.optional ? 1 : 0;
    AskNumber(ctx);
    return ctx.entry.value;
}

void RunCalculation(AppContext& ctx, const std::string& title,
                    const std::function<void(AppContext&)>& body) {
    do {
        CalculatorScreen(ctx, title);
        body(ctx);
    } while (EndOfCalculation(ctx) == 'Y');
}

}  // namespace kestro
