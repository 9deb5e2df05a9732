// Home Owner's Cost Estimation (Miscellaneous row 9): what owning a
// mortgaged home costs in the first year once the benefits are counted (the
// principal paid down, the rise in the property's value and the income-tax
// saving on interest and property taxes). The questions are asked one after
// another with intermediate results between them; the statement goes to the
// screen, the printer or a report file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "format/format.h"
#include "framework/context.h"
#include "framework/declaration.h"

namespace kestro::loan {

// What the user answered.
struct HomeCostAnswers {
    float value = 0;           // V, the property value; 0 means the principal
    double principal = 0;      // L
    double rate = 0;           // R, annual percent
    float years = 0;           // Y
    float desiredPayment = 0;  // 0 when the payment was not raised
    float taxes = 0;           // T, annual property taxes
    std::int16_t bracket = 0;  // b, income tax bracket in whole percent
    std::int16_t rise = 0;     // g, expected rise of the value in whole percent
};

// The figures of the estimate.
struct HomeCost {
    float value = 0;             // V (the principal when none was given)
    double principal = 0;        // L
    double rate = 0;             // R
    float years = 0;             // Y
    double computedPayment = 0;  // the level monthly payment
    float payment = 0;           // p, the payment used from then on
    float yearInterest = 0;      // the first year's interest
    float reduction = 0;         // the first year's principal reduction
    float taxes = 0;             // T
    double withTaxes = 0;        // M = T / 12 + p when T > 0, else 0
    double deductions = 0;       // D = year's interest + T
    std::int16_t bracket = 0;    // b
    double taxSaving = 0;        // S = b / 100 x D when b > 0, else 0
    std::int16_t rise = 0;       // g
    double valueRise = 0;        // A = g x V / 100
    double totalBenefit = 0;     // reduction + A + S
};

// The level monthly payment: L R / (1200 (1 - (1 + R / 1200)^-(12 Y))).
double MonthlyPayment(double principal, double ratePercent, double years);

// The payment used: the desired one when it is greater than the computed
// one, else the computed one.
float PaymentUsed(double computed, double desired);

// The first year's interest and principal reduction, month by month on a
// balance starting at the principal; nothing is rounded.
struct FirstYear {
    float interest = 0;
    float reduction = 0;
};
FirstYear FirstYearOfLoan(double principal, double ratePercent, float payment);

// The whole estimate from the answers.
HomeCost EstimateHomeCost(const HomeCostAnswers& answers);

// One line of the statement: its text with the blanks that reach its
// columns, its colour on the screen, and whether it goes only to the printer
// or a report file.
struct StatementLine {
    std::string text;
    int colour = 7;
    bool reportOnly = false;
    std::vector<std::pair<std::string, double>> figures = {};  // by name
};

// The statement's title: "Kestro Home Owner's Cost Calculation" and the
// program's version.
std::string StatementTitle();

// The lines of the statement, title to the closing notes (the form feed
// that ends a printed or filed statement is not among them).
std::vector<StatementLine> HomeCostStatement(const HomeCost& cost);

// The calculator as the menu runs it.
void HomeOwnersCost(AppContext& ctx);
// Its questions in the order they are asked.
std::vector<QuestionDeclaration> HomeOwnersCostQuestions();

}  // namespace kestro::loan
