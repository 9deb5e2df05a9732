// Loan Repayment Period w/Total Interest Repaid (Loan row 8): how much
// sooner a loan is paid off, and how much interest is saved, when the
// payment is raised. The entered payment and seven larger ones each give one
// table row; the number of payments is solved with logarithms, nothing is
// iterated.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/context.h"

namespace kestro::loan {

// The payment increases of the table rows, in tenths of a percent: 0 %,
// 2.5 %, ... 15 %, then 20 % (the last step jumps from 150 to 200).
inline constexpr std::array<std::int16_t, 8> kIncreaseSteps{0, 25, 50, 75, 100, 125, 150, 200};

inline constexpr const char* kPaymentTooSmall = "Payment amount is less than the required payment!";

// One row of the table.
struct RepaymentRow {
    std::int16_t step = 0;    // increase in tenths of a percent
    double payment = 0;       // the payment of the row
    double years = 0;         // time to repay in years, fractional
    std::int16_t months = 0;  // years x 12 rounded to a whole number (halves to even)
    double interest = 0;      // total repaid less the principal
};

// The level payment that repays principal L over m x Y payments.
double RequiredPayment(int perYear, double ratePercent, double principal, double years);

// Whether the payment repays the loan in the years asked for: it must be at
// least the required payment (an equal one is accepted). Only then is the
// table computed; it also keeps the logarithm of YearsToRepay defined.
bool PaymentIsEnough(double payment, double required);

// The time in years a level payment takes to repay the principal:
// -ln(1 - L R / (100 m p)) / (m ln(1 + i)), i = R / (100 m).
double YearsToRepay(int perYear, double ratePercent, double principal, double payment);

// The row for the entered payment raised by `step` tenths of a percent.
RepaymentRow RepaymentRowFor(int perYear, double ratePercent, double principal, double payment,
                             std::int16_t step);

// The eight rows, one per increase step.
std::vector<RepaymentRow> RepaymentTable(int perYear, double ratePercent, double principal,
                                         double payment);

// The first row's interest less the last row's.
double MaximumSavings(const std::vector<RepaymentRow>& table);

// The calculator as the menu runs it.
void RepaymentPeriodTable(AppContext& ctx);

}  // namespace kestro::loan
