// Rate calculators: Effective Interest Rate, Investment Interest Rate and
// Rate Of Return (ROI).
#include <string>

#include "framework/questions.h"
#include "framework/screen.h"
#include "framework/texts.h"
#include "invest/annuity.h"
#include "invest/calculations.h"
#include "invest/result_lines.h"
#include "invest/tvm.h"

namespace kestro::invest {
namespace {

// This is a std::string copy of the picture, so that "text " + kRate concatenates; two const char*
// values cannot be added.
const std::string kRate = kRatePicture;

}  // namespace

const QuestionDeclaration& MaturityValueQuestion() {
    // It is built on the first call and shared afterwards; its name "maturity_value" is what the
    // two calculators below pass to Ask.
    static const QuestionDeclaration q =
        Own("maturity_value",
            "Enter maturity value of investment:", {.width = 8, .emptyLineFirst = true});
    return q;
}

void EffectiveInterestRate(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        Ask(c, "initial_investment");
        // The maturity is this calculator's own answer, not a stored input, so it is taken from
        // Ask's result and passed on in double; RateOfReturn rounds its maturity to single.
        const double maturity = Ask(c, "maturity_value").value;
        Ask(c, "years");
        Ask(c, "compounding_periods");

        const double rate = EffectiveRate(in.initialInvestment, maturity, in.periods, in.years);
        ResultLine(c, 16).put("The effective annual interest rate is approximately " + kRate, rate,
                              1, "effective_rate");
        // The doubling time is derived from the effective rate just shown, on row 18.
        DoublingTimeLine(c, std::string("The investment doubles every ##.## years") + kRuleOf72,
                         DoublingTime(rate), 18, 1);
    });
}

void InvestmentInterestRate(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle + " Calculation", [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        Ask(c, "initial_investment");
        Ask(c, "future_value");
        Ask(c, "years");

        ResultLine(c, 16).put("The annual interest rate for this investment is " + kRate,
                              AnnualRateBetween(in.initialInvestment, in.futureValue, in.years), 1,
                              "annual_rate");
    });
}

void RateOfReturn(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle + " Calculation", [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        Ask(c, "initial_investment");
        // It is rounded to single like the stored investment, so both ends of the ratio carry the
        // same precision; 1000 growing to 1800 over 6 years gives about 10.29%.
        const float maturity = ToSingle(Ask(c, "maturity_value").value);
        Ask(c, "years");

        ResultLine(c, 16).put(
            "The average annual rate of return (ROI) for this investment is " + kRate,
            AnnualRateBetween(in.initialInvestment, maturity, in.years), 1, "roi");
    });
}

}  // namespace kestro::invest
