// The calculators of the Annuity menu, one procedure each, and their place
// in the menu. Each draws its calculator screen, asks its questions, shows
// its results and ends with the closing question; Y runs it again.
#pragma once

#include "framework/context.h"

namespace kestro::invest {

// Single deposits.
// Rows 1, 4 and 5 share their prompts and computation; row 5 writes the
// year-by-year table (to the screen, the printer or a report file) in place
// of the result lines.
enum class SingleDepositKind { EarnedInterest, FutureValue, Annualized };
void SingleDepositGrowth(AppContext& ctx, SingleDepositKind kind);
void InflationRateProjection(AppContext& ctx);
void PresentValueRequired(AppContext& ctx);
void VaryingRatesSingleDeposit(AppContext& ctx);

// Regular deposits and withdrawals.
void EstimatedIncome(AppContext& ctx);
void FutureValueOfRegularDeposits(AppContext& ctx);
void RegularDepositsRequired(AppContext& ctx);
void RegularWithdrawals(AppContext& ctx);
void TotalDepletionOfInvestment(AppContext& ctx);
// The questions of the regular deposits and withdrawals of their own.
const QuestionDeclaration& DepositQuestion();
const QuestionDeclaration& WithdrawalQuestion();
const QuestionDeclaration& IncreaseQuestion();
const QuestionDeclaration& YearsToWithdrawQuestion();
// The variance of the varying-rates calculator.
const QuestionDeclaration& VarianceQuestion();
// "Do you want a print-out (P) \xFE ASCII File (A)?" of the annualized table.
const QuestionDeclaration& PrintOutQuestion();

// Rates.
void EffectiveInterestRate(AppContext& ctx);
void InvestmentInterestRate(AppContext& ctx);
void RateOfReturn(AppContext& ctx);
// "Enter maturity value of investment:", which the two calculators above ask.
const QuestionDeclaration& MaturityValueQuestion();

}  // namespace kestro::invest
