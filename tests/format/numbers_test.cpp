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
