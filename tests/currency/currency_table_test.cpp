/*
 * Checks the currency table and the arithmetic and text built on it. Menu rows 1 to 11 map
 * one-to-one onto table entries, each with a fixed name, a count of amount decimals, and a
 * built-in rate that is a float widened to double. Every conversion goes through InverseRate:
 * DollarsToCurrency divides the amount by the inverse, and CurrencyToDollars multiplies by it.
 * FormatUsing fills each line pattern with a value, so the expected strings fix the decimals,
 * thousands separators and padding of what the converter shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "currency/currency.h"
#include "format/format.h"

namespace kestro {
namespace {

TEST(CurrencyTable, RowsNamesAndDecimals) {
    struct Case {
        // One-based menu row, as passed to CurrencyOfRow.
        int row;
        const char* name;
        double decimalRate;  // as printed in the rate list of 5 June 1994
        // Decimals used when showing an amount in this currency: 2 or 7 in this table.
        int decimals;
    } cases[] = {
        {1, "Australian Dollar", 1.3966, 2}, {2, "British Pound", 0.6709, 7},
        {3, "Canadian Dollar", 1.3824, 2},   {4, "French Franc", 5.6955, 7},
        {5, "German Mark", 1.664, 7},        {6, "Israeli Shekel", 2.9985, 7},
        {7, "Italian Lira", 1597.5, 7},      {8, "Japanese Yen", 102.68, 7},
        {9, "Mexican Peso", 3.314, 7},       {10, "New Zealand Dollar", 1.8519, 2},
        {11, "Spanish Peseta", 137.05, 7},
    };
    // The case list must be as long as the table, so every entry is checked and none is left over.
    ASSERT_EQ(CurrencyTable().size(), std::size(cases));
    for (const Case& c : cases) {
        const Currency& cur = CurrencyOfRow(c.row);
        EXPECT_STREQ(cur.name, c.name) << c.row;
        EXPECT_EQ(cur.amountDecimals, c.decimals) << c.row;
        // The row is one-based, and CurrencyOfRow must hand back a reference into the table itself
        // at index row - 1, not a separate object.
        EXPECT_EQ(&cur, &CurrencyTable()[static_cast<std::size_t>(c.row - 1)]);
        // The built-in rate is the single-precision number nearest to the
        // decimal: it survives a trip through float and lies within half a
        // float step of the decimal.
        const double rate = BuiltInRate(cur);
        EXPECT_EQ(static_cast<double>(static_cast<float>(rate)), rate) << c.row;
        // The gap from the rate to the next float above it. For 1597.5, which lies between 1024
        // and 2048, that gap is 2^-13 (about 0.000122), so the allowed error is about 0.000061.
        const double step =
            std::nextafter(static_cast<float>(rate), 1e30f) - static_cast<float>(rate);
        EXPECT_LE(std::fabs(rate - c.decimalRate), step / 2) << c.row;
    }
}

TEST(CurrencyTable, AustralianRateIsWidenedFromSinglePrecision) {
    const double rate = BuiltInRate(CurrencyOfRow(1));
    // The float nearest 1.3966 widens to about 1.39660000801, so an exact comparison with the
    // decimal literal must fail.
    EXPECT_NE(rate, 1.3966);
    EXPECT_NEAR(rate, 1.39660000801, 1e-11);
    // Italian Lira's 1597.5 is exact in single precision.
    EXPECT_EQ(BuiltInRate(CurrencyOfRow(7)), 1597.5);
}

TEST(CurrencyTable, RowsOutsideTheMenuAreRefused) {
    // Row 0 and negative rows fall below the menu, and row 12 is one past its eleven rows.
    for (int row : {0, -1, 12, 100}) EXPECT_THROW(CurrencyOfRow(row), std::out_of_range) << row;
}

TEST(CurrencyArithmetic, InverseAndBothDirections) {
    EXPECT_DOUBLE_EQ(InverseRate(4), 0.25);
    EXPECT_DOUBLE_EQ(DollarsToCurrency(10, 0.25), 40);
    EXPECT_DOUBLE_EQ(CurrencyToDollars(10, 0.25), 2.5);
    // Canadian Dollar, currency to dollars: 100 x 1 / 1.3824 = 72.3379...
    const double cad = InverseRate(BuiltInRate(CurrencyOfRow(3)));
    EXPECT_NEAR(CurrencyToDollars(100, cad), 72.33796, 1e-5);
    // Round trip.
    EXPECT_NEAR(CurrencyToDollars(DollarsToCurrency(123.45, cad), cad), 123.45, 1e-9);
}

// The rate lines as the converter shows them (rows 5 and 7), built-in rates.
TEST(CurrencyArithmetic, RateLinesWithBuiltInRates) {
    struct Case {
        int row;
        const char* inverseLine;
        const char* rateLine;
    } cases[] = {
        {7, "Italian Lira to US Dollar (on 05/06/94) =      0.0006260",
         "US Dollar to Italian Lira =  1,597.50"},
        {1, "Australian Dollar to US Dollar (on 05/06/94) =      0.7160246",
         "US Dollar to Australian Dollar =      1.40"},
        {2, "British Pound to US Dollar (on 05/06/94) =      1.4905351",
         "US Dollar to British Pound =      0.67"},
        {8, "Japanese Yen to US Dollar (on 05/06/94) =      0.0097390",
         "US Dollar to Japanese Yen =    102.68"},
        {10, "New Zealand Dollar to US Dollar (on 05/06/94) =      0.5399860",
         "US Dollar to New Zealand Dollar =      1.85"},
    };
    for (const Case& c : cases) {
        const Currency& cur = CurrencyOfRow(c.row);
        const double rate = BuiltInRate(cur);
        // The inverse line shows seven decimals after the dated label; for example, 1 / 1597.5 =
        // 0.00062598 prints as 0.0006260. The rate line shows two decimals with separators, as in
        // 1,597.50.
        EXPECT_EQ(FormatUsing(InverseRateLine(cur), InverseRate(rate)), c.inverseLine) << c.row;
        EXPECT_EQ(FormatUsing(RateLine(cur), rate), c.rateLine) << c.row;
    }
}

TEST(CurrencyArithmetic, EditedRateLines) {
    // Japanese Yen edited to 100.
    const Currency& yen = CurrencyOfRow(8);
    // An edited rate reaches the lines only as an argument: 1 / 100 prints as 0.0100000, and the
    // table entry itself is not touched.
    EXPECT_EQ(FormatUsing(InverseRateLine(yen), InverseRate(100)),
              "Japanese Yen to US Dollar (on 05/06/94) =      0.0100000");
    EXPECT_EQ(FormatUsing(RateLine(yen), 100), "US Dollar to Japanese Yen =    100.00");
}

// Conversions with the built-in rates, by hand: amount / (1 / rate) for
// dollars to the currency, amount x (1 / rate) the other way.
TEST(CurrencyArithmetic, ConversionsWithBuiltInRates) {
    struct Case {
        int row;
        bool toCurrency;  // direction 1: US dollars to the currency
        double amount;
        // The echoed amount line. The typed amount takes the currency's decimals when the amount
        // is in that currency and two decimals when it is in dollars.
        const char* typed;
        const char* converted;
    } cases[] = {
        // 1,000,000 x 1.39660000801 = 1,396,600.008
        {1, true, 1000000, "US Dollar:   1,000,000.00 =", "  1,396,600.01 Australian Dollar"},
        {3, false, 100, "Canadian Dollar:         100.00 =", "         72.34 US Dollars"},
        {2, true, 1000000, "US Dollar:   1,000,000.00 =", "    670,899.9872208 British Pound"},
        {7, false, 250, "Italian Lira:         250.0000000 =", "          0.16 US Dollars"},
        {10, false, 250, "New Zealand Dollar:         250.00 =", "        135.00 US Dollars"},
        {5, false, 250, "German Mark:         250.0000000 =", "        150.24 US Dollars"},
    };
    for (const Case& c : cases) {
        const Currency& cur = CurrencyOfRow(c.row);
        const double inverse = InverseRate(BuiltInRate(cur));
        // The direction chooses the pair of lines. Dollar amounts and dollar results always show
        // two decimals, while currency amounts follow amountDecimals; for example, 250 lira /
        // 1597.5 = 0.1565 shows as 0.16.
        if (c.toCurrency) {
            EXPECT_EQ(FormatUsing(DollarAmountLine(), c.amount), c.typed) << c.row;
            EXPECT_EQ(FormatUsing(ConvertedCurrencyLine(cur), DollarsToCurrency(c.amount, inverse)),
                      c.converted)
                << c.row;
        } else {
            EXPECT_EQ(FormatUsing(CurrencyAmountLine(cur), c.amount), c.typed) << c.row;
            EXPECT_EQ(FormatUsing(ConvertedDollarsLine(), CurrencyToDollars(c.amount, inverse)),
                      c.converted)
                << c.row;
        }
    }
}

// 50 / (1 / 100) = 5000, shown with the yen's seven decimals.
TEST(CurrencyArithmetic, YenEditedToOneHundred) {
    // 50 dollars at 100 yen to the dollar.
    EXPECT_EQ(FormatUsing(ConvertedCurrencyLine(CurrencyOfRow(8)),
                          DollarsToCurrency(50, InverseRate(100))),
              "      5,000.0000000 Japanese Yen");
}

TEST(CurrencyTexts, QuestionsAndPrompts) {
    const Currency& aud = CurrencyOfRow(1);
    EXPECT_EQ(EditQuestion(aud), "Do you want to edit EXCHANGE rate for Australian Dollar (Y/N)?");
    EXPECT_EQ(NewRatePrompt(aud), "Enter NEW exchange rate for Australian Dollar:");
    EXPECT_EQ(DirectionCurrencyLine(aud), "#) Australian Dollar amount?");
    EXPECT_EQ(CurrencyAmountPrompt(aud), "Enter Australian Dollar amount:");
    EXPECT_STREQ(kDollarAmountPrompt, "Enter U.S. Dollar amount:");
    // kDirectionDollars is a pattern whose number is filled in by FormatUsing.
    EXPECT_EQ(FormatUsing(kDirectionDollars, 1), "Determine 1) US Dollar or");
}

// Ties go to the even column, so 6.5 becomes 6 and 7.5 becomes 8. Truncation would fail row 3, and
// rounding halves up would fail rows 1 and 2.
TEST(CurrencyTexts, DirectionColumnRoundsHalvesToEven) {
    struct Case {
        int row;
        int column;  // 40 - (length + 50) / 2
    } cases[] = {
        {1, 6},   // 17 letters: 6.5 -> 6
        {2, 8},   // 13 letters: 8.5 -> 8
        {3, 8},   // 15 letters: 7.5 -> 8
        {5, 10},  // 11 letters: 9.5 -> 10
        {7, 9},   // 12 letters: 9
        {8, 9},   // 12 letters: 9
        {9, 9},   // 12 letters: 9
        {10, 6},  // 18 letters: 6
        {11, 8},  // 14 letters: 8
        {4, 9},   // 12 letters: 9
        {6, 8},   // 14 letters: 8
    };
    // The cases cover all eleven rows; their order here does not matter.
    for (const Case& c : cases) EXPECT_EQ(DirectionColumn(CurrencyOfRow(c.row)), c.column) << c.row;
}

}  // namespace
}  // namespace kestro
