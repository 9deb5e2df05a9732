// The Currency menu: eleven currencies converted against the US dollar with
// built-in exchange rates that the user may replace for one conversion.
//
// The table and the arithmetic are plain data and functions; the converter
// screen (CurrencyConverter) draws, asks and converts with them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/context.h"

namespace kestro {

// One row of the Currency menu.
struct Currency {
    const char* name;
    const char* item;     // as the Currency menu shows it
    const char* command;  // its name on the command line; scripts use it
    float rate;           // units of the currency per US dollar, as stored
    int amountDecimals;   // 2 for the dollar currencies, 7 for the others
};

inline constexpr std::string_view kDollarName = "US Dollar";
inline constexpr std::string_view kRateDate = " (on 05/06/94)";

// The eleven currencies, in the order of the Currency menu (row 1 first).
std::span<const Currency> CurrencyTable();

// The currency of a menu row (1-11); throws std::out_of_range otherwise.
const Currency& CurrencyOfRow(int row);

// The built-in rate of a currency: the single-precision number kept in the
// table, widened to double (1.3966 becomes 1.39660000801...).
double BuiltInRate(const Currency& c);

// US dollars per unit of the currency.
double InverseRate(double rate);
// Dollars to the currency, and the currency to dollars, with the inverse
// rate the converter shows.
double DollarsToCurrency(double dollars, double inverse);
double CurrencyToDollars(double amount, double inverse);

// The texts of the converter screen. Each picture line has one numeric
// field; the value it takes is noted.
// Row 5: "<name> to US Dollar (on 05/06/94) = " with the inverse, 7 decimals.
std::string InverseRateLine(const Currency& c);
// Row 7: "US Dollar to <name> = " with the rate, 2 decimals.
std::string RateLine(const Currency& c);
// The edit question on row 12.
std::string EditQuestion(const Currency& c);
// The prompt of the rate field.
std::string NewRatePrompt(const Currency& c);
// The direction question, two picture lines: the first with 1, the second
// with 2, 26 columns to the right of the first.
inline constexpr const char* kDirectionDollars = "Determine #) US Dollar or";
std::string DirectionCurrencyLine(const Currency& c);
// Column of the direction question: 40 - (length of name + 50) / 2, rounded
// to the nearest whole column with halves to the even one.
int DirectionColumn(const Currency& c);
// Prompts of the amount fields.
inline constexpr const char* kDollarAmountPrompt = "Enter U.S. Dollar amount:";
std::string CurrencyAmountPrompt(const Currency& c);
// Result lines of a conversion: the amount typed, then the converted amount.
// Dollars to the currency:
std::string DollarAmountLine();                        // with the dollars
std::string ConvertedCurrencyLine(const Currency& c);  // with the currency amount
// The currency to dollars:
std::string CurrencyAmountLine(const Currency& c);  // with the currency amount
std::string ConvertedDollarsLine();                 // with the dollars

// Runs the converter for a row of the Currency menu until the user leaves
// it; Esc in a field throws AbandonCalculation. A row outside 1-11 does
// nothing.
void CurrencyConverter(AppContext& ctx, int row);

// The converter's questions for a currency, in the order it asks them, as
// the screen and the command line ask them, with a sample run.
CalculatorDeclaration ConverterDeclaration(const Currency& cur);

}  // namespace kestro
