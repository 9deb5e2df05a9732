/*
 * AskInput and AskOwn both ask through the shared entry field in ctx.entry. AskInput may seed the
 * field with the stored answer, asks via AskStandard, then stores the answer in ctx.inputs at that
 * member's precision and returns what was stored, so callers see the rounded figure. AskOwn sets
 * width, decimals and optional on ctx.entry before AskNumber reads the answer into entry.value.
 */
#include "invest/questions.h"

#include "invest/tvm.h"

namespace kestro::invest {
namespace {

// The member a standard question fills, as a double for pre-fill mode.
double PreviousAnswer(const CalculationInputs& in, StandardQuestion question) {
    // This must name the same members as the store switch in AskInput; paired questions share one
    // member (the per-year counts, the years).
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
    CalculationInputs& in = *ctx.inputs;
    // Annual deposits have no member, so for them entry.value is left as it was.
    if (ctx.entry.preset == 2 && question != StandardQuestion::AnnualDeposits)
        ctx.entry.value = PreviousAnswer(in, question);
    const double answer = AskStandard(ctx, question);
    switch (question) {
        case StandardQuestion::AnnualRate:
            in.annualRate = answer;
            // The daily rate is recomputed with every rate answer, keeping it in step with
            // annualRate.
            in.dailyRate = DailyRate(answer);
            return in.annualRate;
        case StandardQuestion::InflationRate:
            return in.inflationRate = answer;
        case StandardQuestion::AnnualWithdrawals:
        case StandardQuestion::PaymentsPerYear:
            // Counts are rounded to whole numbers, halves to even, so 12.5 stores 12.
            return in.perYear = WholeNumber(answer);
        case StandardQuestion::CompoundingPeriods:
            return in.periods = WholeNumber(answer);
        case StandardQuestion::DesiredFutureValue:
            // Returning the assignment yields the single-precision value widened back, not the
            // typed answer.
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
    // Only annual deposits reach here, returned as typed.
    return answer;
}

double AskOwn(AppContext& ctx, const std::string& prompt, bool emptyLineFirst, int width,
              int decimals, bool optional) {
    Console& con = ctx.console;
    if (emptyLineFirst) con.print("");
    con.printContinued(prompt);
    ctx.entry.width = width;
    ctx.entry.decimals = decimals;
    ctx.entry.optional = optional ? 1 : 0;
    // The settings set above stay in ctx.entry after this call.
    AskNumber(ctx);
    return ctx.entry.value;
}

}  // namespace kestro::invest
