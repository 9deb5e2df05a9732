// The set-up of a loan for the amortization schedules: principal, rate,
// term, the year and month of the first payment and the payment (Enter alone
// computes it), the bonus and balloon options of the monthly schedule and
// the question that lets the user correct the answers.
#pragma once

#include <string>
#include <vector>

#include "amortize/loan_terms.h"
#include "framework/context.h"
#include "framework/declaration.h"

namespace kestro::amortize {

// The bonus and balloon options of the monthly schedule. Zero or empty
// members mean no bonus and no balloon.
struct LoanOptions {
    int bonusMonth1 = 0;       // b1, 1-12
    int bonusMonth2 = 0;       // b2, 1-12
    float bonus = 0;           // added to the payment in the bonus months
    int balloonNumber = 0;     // the payment that ends the loan early
    std::string balloonMonth;  // or the month ("Jan" ...) and year of it
    int balloonYear = 0;
};

// The level monthly payment: R x L0 / (1200 x (1 - (1 + R / 1200)^-(12 x Y))),
// with the term as entered, not rounded to whole payments.
double AutomaticPayment(double principal, double ratePercent, double years);
// The level payment at the nominal periodic rate R / (100 x m) over n payments.
double VariablePayment(double principal, double ratePercent, int perYear, int payments);
// The first period of a variable-period schedule for a first payment month:
// INT(month x m / 12) - 1, which may be 0 or negative.
int FirstPeriodIndex(int month, int perYear);

// Asks the loan's terms into LoanTermsOf(ctx) in the variant its `variant` says:
// the balloon and spreadsheet variants from the principal on, the variable
// one its own payments-per-year, principal, rate and term first. In pre-fill
// mode (StartPrefill) every field opens with the previous answer; the mode
// ends with the set-up. The questions are asked by their keys through the
// declaration of the calculation under way, which lists them as
// LoanTermsQuestions does.
void AskLoanTerms(AppContext& ctx);

// The bonus and balloon questions of the monthly schedule, on row 20.
LoanOptions AskLoanOptions(AppContext& ctx);

// The set-up's questions as the command line lists and answers them. The
// year's prompt shows "####" where the screen shows this year.
const QuestionDeclaration& StartYearQuestion();
const QuestionDeclaration& FirstMonthQuestion();
const QuestionDeclaration& PaymentQuestion();
// bonus, bonus_month, bonus_amount, second_bonus_month
const std::vector<QuestionDeclaration>& BonusQuestions();
// balloon, balloon_by, balloon_payments, balloon_month, balloon_year
const std::vector<QuestionDeclaration>& BalloonQuestions();
const QuestionDeclaration& ChangeQuestion();
// A variant's loan terms, in the order AskLoanTerms asks them.
std::vector<QuestionDeclaration> LoanTermsQuestions(LoanVariant variant);

// " Do you want to change the above (Y/N)? " on row 25, asked until Y or N
// answers it: true for Y, which also starts pre-fill mode for the next
// set-up; false for N.
bool AskChange(AppContext& ctx);

}  // namespace kestro::amortize
