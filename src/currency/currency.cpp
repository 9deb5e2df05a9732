/*
 * Holds the constant currency table and the stateless helpers the converter screen uses: the menu
 * row lookup, the stored rate widened to double, the two conversions, and the text of each screen
 * line with its number picture. Callers derive the inverse rate once from a rate and pass that
 * same inverse to both conversion directions, so every result agrees with the inverse shown on row
 * 5.
 */
#include "currency/currency.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace kestro {

namespace {

// Rates of 5 June 1994, units per US dollar, kept in single precision.
constexpr std::array<Currency, 11> kCurrencies{{
    {"Australian Dollar", "Australian Dollar to U.S. Dollar", "australian-dollar-to-u-s-dollar",
     1.3966f, 2},
    {"British Pound", "British (U.K.) Pound to U.S. Dollar", "british-u-k-pound-to-u-s-dollar",
     0.6709f, 7},
    {"Canadian Dollar", "Canadian Dollar to U.S. Dollar", "canadian-dollar-to-u-s-dollar", 1.3824f,
     2},
    {"French Franc", "French Franc to U.S. Dollar", "french-franc-to-u-s-dollar", 5.6955f, 7},
    {"German Mark", "German Mark to U.S. Dollar", "german-mark-to-u-s-dollar", 1.664f, 7},
    {"Israeli Shekel", "Israeli Shekel to U.S. Dollar", "israeli-shekel-to-u-s-dollar", 2.9985f, 7},
    {"Italian Lira", "Italian Lira to U.S. Dollar", "italian-lira-to-u-s-dollar", 1597.5f, 7},
    {"Japanese Yen", "Japanese Yen to U.S. Dollar", "japanese-yen-to-u-s-dollar", 102.68f, 7},
    {"Mexican Peso", "Mexican Peso to U.S. Dollar", "mexican-peso-to-u-s-dollar", 3.314f, 7},
    {"New Zealand Dollar", "New Zealand Dollar to U.S. Dollar", "new-zealand-dollar-to-u-s-dollar",
     1.8519f, 2},
    {"Spanish Peseta", "Spanish Peseta to U.S. Dollar", "spanish-peseta-to-u-s-dollar", 137.05f, 7},
}};

// The money picture of an amount with the currency's decimals.
std::string AmountPicture(const Currency& c) {
    // Both pictures have the same integer positions; only the decimals differ, 2 for the dollar
    // currencies and 7 for the others.
    return c.amountDecimals == 2 ? "##########,.##" : "##########,.#######";
}

}  // namespace

std::span<const Currency> CurrencyTable() { return kCurrencies; }

const Currency& CurrencyOfRow(int row) {
    // Rows are 1-based, so row 11 is index 10, and row 0 or 12 throws.
    if (row < 1 || row > static_cast<int>(kCurrencies.size()))
        throw std::out_of_range("no currency on this row");
    return kCurrencies[static_cast<std::size_t>(row - 1)];
}

double BuiltInRate(const Currency& c) { return static_cast<double>(c.rate); }

double InverseRate(double rate) { return 1 / rate; }

// Dividing by the inverse undoes it. For example, 100 dollars with the inverse 1/1.3966 gives
// about 139.66 Australian dollars.
double DollarsToCurrency(double dollars, double inverse) { return dollars / inverse; }

double CurrencyToDollars(double amount, double inverse) { return amount * inverse; }

std::string InverseRateLine(const Currency& c) {
    // Only this line carries the rate date; its number picture has 7 decimals for the small
    // inverse values.
    return std::string(c.name) + " to " + std::string(kDollarName) + std::string(kRateDate) +
           " = #####,.#######";
}

std::string RateLine(const Currency& c) {
    return std::string(kDollarName) + " to " + c.name + " = #####,.##";
}

std::string EditQuestion(const Currency& c) {
    return std::string("Do you want to edit EXCHANGE rate for ") + c.name + " (Y/N)?";
}

std::string NewRatePrompt(const Currency& c) {
    return std::string("Enter NEW exchange rate for ") + c.name + ":";
}

std::string DirectionCurrencyLine(const Currency& c) {
    return std::string("#) ") + c.name + " amount?";
}

int DirectionColumn(const Currency& c) {
    // Worked example: "German Mark" has 11 characters, so the column is 40 - 61/2 = 9.5.
    const double column = 40 - (static_cast<double>(std::string_view(c.name).size()) + 50) / 2;
    // Halves go to the even neighbour.
    const double down = std::floor(column);
    const double fraction = column - down;
    // Fractions of one half or more round up first, so 9.5 becomes 10.
    double whole = fraction < 0.5 ? down : down + 1;
    // A half whose lower neighbour is even goes back down. For example, "British Pound" (13
    // characters) gives 8.5, so the column is 8, while 9.5 stays at 10.
    if (fraction == 0.5 && std::fmod(down, 2) == 0) whole = down;
    return static_cast<int>(whole);
}

std::string CurrencyAmountPrompt(const Currency& c) {
    return std::string("Enter ") + c.name + " amount:";
}

std::string DollarAmountLine() { return std::string(kDollarName) + ": ##########,.## ="; }

std::string ConvertedCurrencyLine(const Currency& c) { return AmountPicture(c) + " " + c.name; }

std::string CurrencyAmountLine(const Currency& c) {
    return std::string(c.name) + ": " + AmountPicture(c) + " =";
}

// The trailing "s" makes the unit plural after the amount, as in "US Dollars".
std::string ConvertedDollarsLine() { return "##########,.## " + std::string(kDollarName) + "s"; }

}  // namespace kestro
