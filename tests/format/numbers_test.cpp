// The stored precisions, half-to-even rounding, month names and trimming
// that every folder shares.
#include "format/numbers.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

namespace kestro {
namespace {

TEST(Numbers, WholeNumberRoundsHalvesToEvenAndHoldsTheSixteenBitRange) {
    struct Case {
        double value;
        int whole;
    } cases[] = {{2.5, 2},       {3.5, 4},          {0.5, 0},     {1.5, 2},         {-2.5, -2},
                 {-3.5, -4},     {12.4, 12},        {364.6, 365}, {32767.4, 32767}, {1e9, 32767},
                 {-1e9, -32768}, {std::nan(""), 0}, {-0.4, 0}};
    for (const Case& c : cases) EXPECT_EQ(WholeNumber(c.value), c.whole) << c.value;
}

TEST(Numbers, RoundHalfEvenEvenWhenTheRoundingModeWasChanged) {
    const int before = std::fegetround();
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4), 2);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);  // the caller's mode is left alone
    std::fesetround(before);
    EXPECT_EQ(RoundHalfEven(1e15 + 0.5), 1e15);
}

TEST(Numbers, ToSingleKeepsSevenDigitsAndSaturatesToInfinity) {
    EXPECT_EQ(ToSingle(2.4), 2.4f);
    EXPECT_NE(static_cast<double>(ToSingle(2.4)), 2.4);
    EXPECT_EQ(ToSingle(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToSingle(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToSingle(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(ToSingle(std::nan(""))));
}

TEST(Numbers, SingleSignificandRoundsAsSinglePrecisionWithoutItsRange) {
    const double most = std::numeric_limits<float>::max();
    // Within the float range: what single precision stores.
    for (double v : {2.4, -2.4, 1e-3, 123456789.0, 1e30, most, -most, 0.0, 1e-40})
        EXPECT_EQ(SingleSignificand(v), static_cast<double>(ToSingle(v))) << v;
    // Beyond it (whole numbers of 24 or 25 bits times 2^180, far above
    // 3.4E+38): 24 significant bits, halves to the even neighbour.
    const double two24 = 16777216;  // 2^24
    struct Case {
        double bits, stored;
    } cases[] = {
        {1, 1},                          // a power of two
        {two24 - 1, two24 - 1},          // 24 bits kept as they are
        {two24 + 1, two24},              // half-way: to the even 2^24
        {two24 + 3, two24 + 4},          // half-way: to the even 2^24 + 4
        {two24 + 5, two24 + 4},          // half-way: to the even 2^24 + 4
        {2 * two24 + 3, 2 * two24 + 4},  // 26 bits: 3 of 4 rounds up
        {2 * two24 + 1, 2 * two24},      // 26 bits: 1 of 4 rounds down
    };
    for (const Case& c : cases) {
        for (double sign : {1.0, -1.0}) {
            const double value = sign * std::ldexp(c.bits, 180);
            EXPECT_EQ(SingleSignificand(value), sign * std::ldexp(c.stored, 180)) << c.bits;
        }
    }
    // Just past the largest single: kept, not infinite.
    EXPECT_EQ(SingleSignificand(std::ldexp(1.0, 128)), std::ldexp(1.0, 128));
    EXPECT_TRUE(std::isnan(SingleSignificand(std::nan(""))));
    EXPECT_EQ(SingleSignificand(-std::numeric_limits<double>::infinity()),
              -std::numeric_limits<double>::infinity());
}

TEST(Numbers, MonthAbbreviations) {
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthAbbreviation(m), names[m - 1]) << m;
    EXPECT_EQ(MonthAbbreviation(0), "");
    EXPECT_EQ(MonthAbbreviation(13), "");
    EXPECT_EQ(MonthAbbreviation(-1), "");
}

TEST(Numbers, TrimBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},     {"   ", ""},  {"  a b  ", "a b"}, {"x", "x"},
        {"x  ", "x"}, {"  x", "x"}, {"\tx ", "\tx"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(TrimBlanks(in), out) << '"' << in << '"';
}

TEST(Numbers, UpperCaseTouchesOnlyAsciiLetters) {
    EXPECT_EQ(UpperCase("c:\\docs\\Letter.txt"), "C:\\DOCS\\LETTER.TXT");
    // Code page 437's accented letters (0x81 is u with diaeresis) stay.
    EXPECT_EQ(UpperCase("\x81"
                        "ber-z{}@[`"),
              "\x81"
              "BER-Z{}@[`");
}

}  // namespace
}  // namespace kestro
