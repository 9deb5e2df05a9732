// The terms of a monthly loan that the loan set-up prompts leave for the
// amortization schedules and the spreadsheet. Plain data with no code: the
// application context holds one for the family, reset at the start of every pass.
//
// Precision shows in results: the term and the spreadsheet's copy of the
// rate are single precision, the counts and calendar values 16-bit whole
// numbers, the rest double precision.
#pragma once

#include <cstdint>

#include "framework/context.h"

namespace kestro {

// Which set-up the Loan menu runs and which schedule follows it. Opening
// the Loan menu puts it back to the balloon variant with the monthly schedule.
enum class LoanVariant { BalloonMonthly, Spreadsheet, Variable };

struct LoanTerms {
    static constexpr Lifetime kLifetime = Lifetime::Pass;

    LoanVariant variant = LoanVariant::BalloonMonthly;
    double balance = 0;            // B, the working principal
    double startingPrincipal = 0;  // L0
    double annualRate = 0;         // R, percent a year
    float rateSingle = 0;          // R as the spreadsheet keeps it
    double dailyRatePercent = 0;   // R / 365
    double periodRate = 0;         // R / 1200 for monthly payments
    float years = 0;               // Y, the term as entered
    std::int16_t payments = 0;     // N
    std::int16_t startYear = 0;
    std::int16_t firstMonth = 0;  // or, in the variable variant, the first period index
    double payment = 0;
    std::int16_t rememberedYear = 0;  // pre-fill of the next set-up after a restart
    std::int16_t rememberedMonth = 0;
    // The variable-period schedule only.
    std::int16_t perYear = 0;        // m, payments a year
    std::int16_t daysPerPeriod = 0;  // d, days of interest each period
};

// The loan terms of this pass.
inline LoanTerms& LoanTermsOf(AppContext& ctx) { return FamilyState<LoanTerms>(ctx); }

}  // namespace kestro
