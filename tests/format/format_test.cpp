/*
 * Tests the picture formatter in four parts. FormatUsing fills the first field of a picture with
 * one value. PrintUsing fills successive fields from a list of values and starts the picture again
 * when its fields run out. PlainNumberText and FixedNumberText give free-form number text. Table
 * suites fix the exact text for grouping, literals, rounding, signs, overflow to a leading %,
 * exponent forms (D for double, E for single) and non-numbers, while seeded loops check field
 * widths, read-back accuracy and that typed decimals return as typed.
 */
#include "format/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace kestro {
namespace {

// One table row: the picture, the value, the precision it is held at and the whole expected text,
// padding included.
struct FormatCase {
    const char* picture;
    double value;
    Precision precision;
    const char* expected;
};

// Short aliases keep each table row on one line.
constexpr Precision kD = Precision::Double;
constexpr Precision kS = Precision::Single;

// GoogleTest calls this PrintTo to name a failing parameter; without it the row would print as raw
// bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.picture << "\" with " << c.value
        << (c.precision == kS ? " (single)" : " (double)");
}

// ---------------------------------------------------------------------------
// format-using: one value in a picture.

class FormatUsingTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatUsingTable, ProducesExpectedText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatUsing(c.picture, c.value, c.precision), c.expected);
}

// A field's width counts every # and comma, and its text is right-aligned. A comma before the
// point asks for a comma every three integer digits. When the text needs more room it gets a
// leading %: "#,###" is five wide, -1234 needs the six characters "-1,234", so it prints
// "%-1,234". Rounding can add a digit: 999.995 becomes 1,000.00.
INSTANTIATE_TEST_SUITE_P(
    MoneyAndGrouping, FormatUsingTable,
    ::testing::Values(
        FormatCase{"##########,.##", 1234567.891, kD, "  1,234,567.89"},
        FormatCase{"##########,.##", 5, kD, "          5.00"},
        FormatCase{"##########,.##", 0, kD, "          0.00"},
        FormatCase{"##########,.##", -1234.5, kD, "     -1,234.50"},
        FormatCase{"##########,.##", 999.995, kD, "      1,000.00"},
        FormatCase{"#,###,###.##", 1234567.891, kD, "1,234,567.89"},
        FormatCase{"#,###,###.##", 12345678.9, kD, "%12,345,678.90"},
        FormatCase{"#####,", 12345, kD, "12,345"}, FormatCase{"#####,", 1234, kD, " 1,234"},
        FormatCase{"#####,", 123, kD, "   123"}, FormatCase{"#####,", 1234567, kD, "%1,234,567"},
        FormatCase{"##,##", 1234, kD, "1,234"}, FormatCase{"#,###", -1234, kD, "%-1,234"}));

// Text around the field is copied unchanged, and a point followed by # starts a field (".##" gives
// ".50"). A point that is not followed by # stays literal, as in "A.B ##".
INSTANTIATE_TEST_SUITE_P(
    LiteralsAroundFields, FormatUsingTable,
    ::testing::Values(
        FormatCase{"##.###%", 7.25, kD, " 7.250%"},
        FormatCase{"#.####% daily", 0.02466, kD, "0.0247% daily"},
        FormatCase{"Year ## :", 3, kD, "Year  3 :"}, FormatCase{"###.###%", 0.125, kD, "  0.125%"},
        FormatCase{"$###.## (*)", 9.5, kD, "$  9.50 (*)"},
        FormatCase{"Rate: .## = rate", 0.5, kD, "Rate: .50 = rate"},
        FormatCase{"=( ## )=", 42, kD, "=( 42 )="}, FormatCase{"A.B ##", 7, kD, "A.B  7"},
        FormatCase{"No field here.", 12, kD, "No field here."}, FormatCase{"", 12, kD, ""},
        // Only the first field is filled; the text stops at the second.
        FormatCase{"## and ##", 5, kD, " 5 and "},
        // A comma after the decimals ends the field.
        FormatCase{"##.#,x", 1.25, kD, " 1.3,x"},
        // A comma outside any field is plain text.
        FormatCase{", ##", 8, kD, ",  8"},
        // Box-drawing bytes of code page 437 pass through unchanged.
        FormatCase{"\xB3###\xB3", 12, kD, "\xB3 12\xB3"}));

// The value is first taken to 16 significant digits (7 for single) and then rounded half away from
// zero at the field's last decimal. So 2.5 and -2.5 go to 3 and -3, and a field ending in a point
// keeps it: "##." shows 12.5 as "13.".
INSTANTIATE_TEST_SUITE_P(
    RoundingOnTheDecimalForm, FormatUsingTable,
    ::testing::Values(FormatCase{"#.##", 2.345, kD, "2.35"}, FormatCase{"#.##", 0.125, kD, "0.13"},
                      FormatCase{"#.##", 1.005, kD, "1.01"},
                      FormatCase{"#.##", -2.345, kD, "%-2.35"}, FormatCase{"####", 2.5, kD, "   3"},
                      FormatCase{"####", -2.5, kD, "  -3"}, FormatCase{"####", 0.49, kD, "   0"},
                      FormatCase{"#.##", 0.005, kD, "0.01"}, FormatCase{"#.##", 0.0049, kD, "0.00"},
                      // 9.995 is 9.994999999999999 to 16 digits: it stays below the half.
                      FormatCase{"#.##", 9.995, kD, "9.99"},
                      // 99.995 is 99.99500000000000 to 16 digits: the carry widens it.
                      FormatCase{"##.##", 99.995, kD, "%100.00"},
                      FormatCase{"#.##", 0.995, kD, "1.00"}, FormatCase{"##.", 12.5, kD, "13."},
                      // Single precision rounds its 7-digit decimal form "2.345000",
                      // not the binary value 2.34499990940094...
                      FormatCase{"#.##", static_cast<double>(2.345f), kS, "2.35"},
                      FormatCase{"#.#####", static_cast<double>(0.1f), kS, "0.10000"},
                      FormatCase{"#.#########", static_cast<double>(0.1f), kD, "0.100000001"},
                      FormatCase{"#.#########", static_cast<double>(0.1f), kS, "0.100000000"}));

// A minus sign takes one of the integer positions. A zero before the point appears only when a
// position is spare: "##.##" gives " 0.78", but "#.##" gives "-.50" for -0.5. ".##" has no
// position for a sign, so -0.25 overflows to "%-.25".
INSTANTIATE_TEST_SUITE_P(
    SignsAndLeadingZero, FormatUsingTable,
    ::testing::Values(FormatCase{"##.##", 0.78, kD, " 0.78"}, FormatCase{"#.##", 0.78, kD, "0.78"},
                      FormatCase{"##.##", -0.5, kD, "-0.50"}, FormatCase{"#.##", -0.5, kD, "-.50"},
                      FormatCase{".##", 0.25, kD, ".25"}, FormatCase{".##", -0.25, kD, "%-.25"},
                      FormatCase{"##.##", -12.5, kD, "%-12.50"}, FormatCase{"###", -7, kD, " -7"},
                      // Values that round to zero show no sign.
                      FormatCase{"#.##", -0.001, kD, "0.00"}, FormatCase{"##", -0.2, kD, " 0"},
                      FormatCase{"#.##", -0.0, kD, "0.00"}));

// An overflowing value keeps all its digits and its decimals and pushes the rest of the text right
// rather than cutting it: "##.## left" gives "%123.40 left".
INSTANTIATE_TEST_SUITE_P(OverflowToPercent, FormatUsingTable,
                         ::testing::Values(FormatCase{"##", 123, kD, "%123"},
                                           FormatCase{"##", 123456, kD, "%123456"},
                                           FormatCase{"##.##", 12345.67, kD, "%12345.67"},
                                           FormatCase{"##.## left", 123.4, kD, "%123.40 left"}));

// These rows take the exponent form. It keeps the field's integer and decimal positions, gives one
// integer position to the sign (a space when positive) and fills the rest with digits. For
// example, "####" leaves three digits, so 1e10 shows as 100D+08, and "#.##" leaves none, so 1e30
// shows as .10D+31.
INSTANTIATE_TEST_SUITE_P(OverflowToExponent, FormatUsingTable,
                         ::testing::Values(FormatCase{"##.##", 123456789, kD, "% 1.23D+08"},
                                           FormatCase{"##.##", 123456789, kS, "% 1.23E+08"},
                                           FormatCase{"##.##", -123456789, kD, "%-1.23D+08"},
                                           FormatCase{"####.#", 99999999999.0, kD, "% 100.0D+09"},
                                           FormatCase{"##", 1234567, kD, "% 1D+06"},
                                           FormatCase{"##", 1e300, kD, "% 1D+300"},
                                           FormatCase{"####", 1e10, kD, "% 100D+08"},
                                           FormatCase{"#.##", 1e30, kD, "% .10D+31"},
                                           FormatCase{"#", 987654, kD, "% 1D+06"},
                                           FormatCase{"##.## x", 9.87e40, kD, "% 9.87D+40 x"}));

// Infinity and NaN print as INF or NAN after the % in place of the field, and the surrounding
// literals are kept.
INSTANTIATE_TEST_SUITE_P(ValuesThatAreNotNumbers, FormatUsingTable,
                         ::testing::Values(FormatCase{"##.##", INFINITY, kD, "%INF"},
                                           FormatCase{"##.##", -INFINITY, kD, "%-INF"},
                                           FormatCase{"[##.##]", NAN, kD, "[%NAN]"},
                                           FormatCase{"##.##", INFINITY, kS, "%INF"}));

// A single-precision figure beyond the float range (a running sum that grew
// past 3.4E+38) keeps its size and its seven digits.
INSTANTIATE_TEST_SUITE_P(
    SingleBeyondTheFloatRange, FormatUsingTable,
    ::testing::Values(FormatCase{"##.##", 1e300, kS, "% 1.00E+300"},
                      FormatCase{"##.##", -4.5e39, kS, "%-4.50E+39"},
                      FormatCase{"##,###,###,###.##", 1.234567891e45, kS, "% 1234568000000.00E+33"},
                      // Past the largest single (3.40282347E+38), below 2^128 and
                      // above it.
                      FormatCase{"##,###,###,###.##", 3.4028235e38, kS, "% 3402823000000.00E+26"},
                      FormatCase{"##,###,###,###.##", 3.4028237e38, kS, "% 3402824000000.00E+26"},
                      FormatCase{"##,###,###,###.##", 3.5e38, kS, "% 3500000000000.00E+26"}));

// ---------------------------------------------------------------------------
// Every value that fits gives exactly the field's width, and the text read
// back is the value to within half of the last decimal shown.

struct FieldShape {
    const char* picture;
    // Exact length of the formatted text for every value whose magnitude is below limit.
    int width;
    int decimals;
    double limit;  // magnitudes below this fit, sign included
};

class FittingValues : public ::testing::TestWithParam<FieldShape> {};

// Strips grouping commas and padding so strtod parses the number. A leading % would make the parse
// fail, which is why the test also asserts that no % appears.
double ReadBack(const std::string& text) {
    std::string digits;
    for (const char ch : text) {
        if (ch != ',' && ch != ' ') digits += ch;
    }
    return std::strtod(digits.c_str(), nullptr);
}

TEST_P(FittingValues, FillTheFieldAndReadBackClose) {
    const FieldShape shape = GetParam();
    // One unit of the last shown decimal, 0.01 for two decimals; rounding may be off by at most
    // half of it.
    const double step = 1.0 / (shape.decimals == 0 ? 1 : std::pow(10.0, shape.decimals));
    const double limit = shape.limit;
    // A fixed seed in a linear congruential step gives the same 2000 values on every run, and
    // unsigned wraparound keeps the step defined.
    unsigned seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The fraction lies in [0, 1), so each magnitude stays below limit; the sign alternates
        // between even and odd i.
        const double fraction = static_cast<double>(seed % 1000003u) / 1000003.0;
        const double value = (i % 2 == 0 ? 1 : -1) * fraction * limit;
        const std::string text = FormatUsing(shape.picture, value);
        ASSERT_EQ(text.size(), static_cast<std::size_t>(shape.width)) << text << " for " << value;
        EXPECT_EQ(text.find('%'), std::string::npos) << text;
        // The 1e-12 * limit slack absorbs the binary error of values near the limit.
        EXPECT_LE(std::fabs(ReadBack(text) - value), step / 2 + 1e-12 * limit)
            << text << " for " << value;
        // With decimals the point sits just before them: in the 14-character text of
        // "##########,.##" it is at index 14 - 2 - 1 = 11.
        if (shape.decimals > 0) {
            ASSERT_EQ(text[text.size() - static_cast<std::size_t>(shape.decimals) - 1], '.')
                << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FittingValues,
                         ::testing::Values(FieldShape{"##########,.##", 14, 2, 1e8},
                                           FieldShape{"########.####", 13, 4, 1e7},
                                           FieldShape{"#######", 7, 0, 1e6},
                                           FieldShape{"###,###,###", 11, 0, 1e8},
                                           FieldShape{"####.#", 6, 1, 1e3}));

// Grouped fields put a comma between every three integer digits.
TEST(Grouping, CommasEveryThreeDigitsFromThePoint) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {1, "                    1"},       {12, "                   12"},
        {123, "                  123"},     {1234, "                1,234"},
        {12345, "               12,345"},   {123456, "              123,456"},
        {1234567, "            1,234,567"}, {123456789012345.0, "  123,456,789,012,345"},
    };
    for (const Case& c : cases) {
        // The field is 21 wide (20 # plus the comma), so the 19 characters of 123,456,789,012,345
        // get two leading spaces.
        EXPECT_EQ(FormatUsing("####################,", c.value), c.expected) << c.value;
    }
}

// A field never holds more than 24 positions; further "#" start another field.
TEST(FieldLimits, TwentyFourPositionsAtMost) {
    // The first 24 # form one field and the last two form a second one: 1 is right-aligned in 24
    // positions, then 2 fills " 2".
    const std::string picture(26, '#');
    const std::string text = PrintUsing(picture, {1, 2});
    EXPECT_EQ(text, std::string(23, ' ') + "1" + " 2");
}

// ---------------------------------------------------------------------------
// print-using: several values, restarting the picture.

struct PrintCase {
    const char* name;
    const char* picture;
    std::vector<double> values;
    const char* expected;
};

class PrintUsingTable : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintUsingTable, ProducesExpectedText) {
    const PrintCase& c = GetParam();
    // The span views the row's vector, so PrintUsing gets all of its values in order.
    EXPECT_EQ(PrintUsing(c.picture, std::span<const double>(c.values)), c.expected);
}

// When the values run out, the text stops just before the next field, as "A  1 B  2 C " shows.
// When the fields run out, the picture starts again: "x ## y ## z" with three values gives "x  1 y
// 2 z", then "x  3 y ". A picture with no field is written once whatever the count of values.
// "##.##.##" splits into "##.##" and ".##".
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintUsingTable,
    ::testing::Values(
        PrintCase{"InterestLine",
                  " ##########,.## * ##.## * ##.##% = #########,.## (Int.)  Total = ",
                  {10000, 1.5, 7.25, 1087.5},
                  "      10,000.00 *  1.50 *  7.25% =      1,087.50 (Int.)  Total = "},
        PrintCase{"ValuesRunOutMidPicture", "A ## B ## C ## D", {1, 2}, "A  1 B  2 C "},
        PrintCase{"PictureStartsAgain", "[##]", {1, 2, 3}, "[ 1][ 2][ 3]"},
        PrintCase{
            "StartsAgainAndStopsAtSecondField", "x ## y ## z", {1, 2, 3}, "x  1 y  2 zx  3 y "},
        PrintCase{"NoValuesGivesLeadingText", "Total: ##.##", {}, "Total: "},
        PrintCase{"NoFieldWrittenOnce", "Hello", {1, 2, 3}, "Hello"},
        PrintCase{"AdjacentFields", "##.##.##", {1.5, 0.25}, " 1.50.25"},
        PrintCase{"OverflowWidensOnlyItsField", "##|##|", {5, 123, 7}, " 5|%123| 7|"},
        PrintCase{"MixedSigns",
                  "###,###.## ",
                  {-1500.5, 0, 2.005},
                  " -1,500.50       0.00       2.01 "}));

// FormatUsing must match a one-value PrintUsing in both precisions, including an overflowing 1e12
// and a -0.004 that rounds to zero.
TEST(PrintUsing, FormatUsingIsPrintUsingWithOneValue) {
    const char* pictures[] = {"##.##", "Rate ##.###% of #####,", "x ##########,.## y", ".## +"};
    const double values[] = {0, 1.5, -2.25, 1234.5678, 1e12, -0.004};
    for (const char* picture : pictures) {
        for (const double v : values) {
            EXPECT_EQ(FormatUsing(picture, v), PrintUsing(picture, {v})) << picture << " " << v;
            EXPECT_EQ(FormatUsing(picture, v, kS), PrintUsing(picture, {v}, kS))
                << picture << " " << v;
        }
    }
}

// ---------------------------------------------------------------------------
// Plain number text.

struct PlainCase {
    double value;
    Precision precision;
    const char* expected;
};

// Names a failing plain-number row by its value and precision.
void PrintTo(const PlainCase& c, std::ostream* os) {
    *os << c.value << (c.precision == kS ? " (single)" : " (double)");
}

class PlainNumberTable : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainNumberTable, ProducesExpectedText) {
    const PlainCase& c = GetParam();
    EXPECT_EQ(PlainNumberText(c.value, c.precision), c.expected);
}

// The fixed form starts with a space for a value that is not negative or with "-" for a negative
// one, and it has no zero before the point. It carries up to 16 significant digits for double and
// 7 for single, and -0.0 prints as " 0". The float 0.1f at double precision shows its binary
// error, " .1000000014901161", but at single precision it shows " .1".
INSTANTIATE_TEST_SUITE_P(
    Fixed, PlainNumberTable,
    ::testing::Values(PlainCase{0.5, kD, " .5"}, PlainCase{-0.25, kD, "-.25"},
                      PlainCase{12.5, kD, " 12.5"}, PlainCase{100, kD, " 100"},
                      PlainCase{0, kD, " 0"}, PlainCase{-0.0, kD, " 0"}, PlainCase{-7, kD, "-7"},
                      PlainCase{0.01, kD, " .01"}, PlainCase{0.1, kD, " .1"},
                      PlainCase{1.0 / 3.0, kD, " .3333333333333333"},
                      PlainCase{2.0 / 3.0, kD, " .6666666666666666"},
                      PlainCase{1234567890123456.0, kD, " 1234567890123456"},
                      PlainCase{0.1 + 0.2, kD, " .3"},
                      PlainCase{static_cast<double>(0.1f), kS, " .1"},
                      PlainCase{static_cast<double>(1 / 3.0f), kS, " .3333333"},
                      PlainCase{static_cast<double>(0.1f), kD, " .1000000014901161"},
                      PlainCase{1234567, kS, " 1234567"}, PlainCase{0.1, kS, " .1"},
                      PlainCase{-1234.5, kS, "-1234.5"}, PlainCase{360, kS, " 360"},
                      PlainCase{999999, kS, " 999999"}, PlainCase{-999999, kD, "-999999"},
                      PlainCase{1000000, kS, " 1000000"}, PlainCase{1000000, kD, " 1000000"},
                      PlainCase{999999.5, kD, " 999999.5"}));

// Single precision switches to the exponent form at 1e7 (9999999.6 rounds up into it), and double
// at 1e16. Below .01 both switch, so 0.005 prints " 5D-03". The exponent has at least two digits,
// and NaN drops its sign.
INSTANTIATE_TEST_SUITE_P(
    Exponent, PlainNumberTable,
    ::testing::Values(PlainCase{1e10, kS, " 1E+10"}, PlainCase{1.5e20, kD, " 1.5D+20"},
                      PlainCase{1e-8, kS, " 1E-08"}, PlainCase{1e-8, kD, " 1D-08"},
                      PlainCase{12345678, kS, " 1.234568E+07"}, PlainCase{10000000, kS, " 1E+07"},
                      PlainCase{1e16, kD, " 1D+16"}, PlainCase{0.005, kD, " 5D-03"},
                      PlainCase{-2.5e-5, kD, "-2.5D-05"}, PlainCase{1e300, kD, " 1D+300"},
                      PlainCase{9999999.6, kS, " 1E+07"}, PlainCase{INFINITY, kD, " INF"},
                      PlainCase{-INFINITY, kD, "-INF"}, PlainCase{NAN, kD, " NAN"},
                      PlainCase{-NAN, kD, " NAN"}));

// Read back, the plain text gives the value to its precision, and it carries
// no trailing zero after a point and no zero before the point.
TEST(PlainNumberText, ReadsBackAsTheValue) {
    struct Mode {
        Precision precision;
        double tolerance;
    };
    // The tolerances are relative: a little over half a unit in the 7th significant digit for
    // single and in the 16th for double.
    const Mode modes[] = {{kS, 5.1e-7}, {kD, 6.2e-16}};
    unsigned seed = 99;
    for (const Mode& mode : modes) {
        for (int i = 0; i < 5000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The mantissa lies in [0, about 10), and 10^(i % 30 - 15) spreads magnitudes from
            // 1e-15 up to 1e14.
            const double mantissa = static_cast<double>(seed % 10000019u) / 1000001.9;
            const double value = (i % 3 == 0 ? -1 : 1) * mantissa * std::pow(10.0, i % 30 - 15);
            // At single precision the text stands for the nearest float, so that float is the
            // value to compare against.
            const double exact =
                mode.precision == kS ? static_cast<double>(static_cast<float>(value)) : value;
            std::string text = PlainNumberText(value, mode.precision);
            ASSERT_TRUE(text[0] == ' ' || text[0] == '-') << text;
            EXPECT_EQ(text[0] == '-', exact < 0) << text;
            // D becomes E so strtod can read a double-precision exponent.
            std::replace(text.begin(), text.end(), 'D', 'E');
            const std::size_t e = text.find('E');
            const std::string mantissaText = text.substr(0, e);
            if (mantissaText.find('.') != std::string::npos) {
                EXPECT_NE(mantissaText.back(), '0') << text;
                EXPECT_NE(mantissaText.back(), '.') << text;
            }
            // Rejects a zero before the point, such as " 0.5" or "-0.5".
            EXPECT_FALSE(mantissaText.size() > 2 && mantissaText[1] == '0' &&
                         mantissaText[2] == '.')
                << text;
            const double back = std::strtod(text.c_str() + (text[0] == ' ' ? 1 : 0), nullptr);
            EXPECT_LE(std::fabs(back - exact), mode.tolerance * std::fabs(exact)) << text;
        }
    }
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// The canonical text of a typed decimal: no zero before the point, no
// trailing zeros after it, no point for a whole number.
std::string Canonical(long long units, int decimals) {
    // Pads to at least one whole digit before splitting. For example, (5, 3) gives "0005", whole
    // "0" (cleared) and fraction "005", so ".005". (1200, 3) gives "1.2", and (0, 3) gives "0".
    std::string digits = std::to_string(units);
    if (decimals == 0) return digits;
    if (static_cast<int>(digits.size()) <= decimals)
        digits = std::string(static_cast<std::size_t>(decimals) - digits.size() + 1, '0') + digits;
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (whole == "0") whole.clear();
    if (whole.empty() && fraction.empty()) return "0";
    return fraction.empty() ? whole : whole + "." + fraction;
}

// Every value a user can type with up to three decimals below 1000 (rates,
// percentages, small amounts) and a spread of larger amounts with two
// decimals comes back as it was typed, not as the 16-digit rounding of its
// binary value (8.2 once showed as 8.199999999999999).
TEST(PlainNumberText, TypedDecimalsComeBackAsTyped) {
    int checked = 0;
    // Every units value below 1000000, with three decimals, covers every typed value below 1000.
    for (long long units = 0; units < 1000000; ++units) {
        const std::string typed = Canonical(units, 3);
        const double value = std::strtod(typed.c_str(), nullptr);
        ASSERT_EQ(FixedNumberText(value), " " + typed) << units;
        // The negated value expects "-" except at zero, because negative zero prints " 0".
        ASSERT_EQ(FixedNumberText(-value), (units == 0 ? " " : "-") + typed) << units;
        // Below .01 the plain text takes its exponent form (" 5D-03").
        if (units == 0 || units >= 10) {
            ASSERT_EQ(PlainNumberText(value), " " + typed) << units;
        }
        ++checked;
    }
    unsigned seed = 7;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Taking the product modulo 99999999999999 keeps the typed amounts below 1e12 with two
        // decimals, and it is computed in long long so it cannot overflow.
        const long long units = static_cast<long long>(seed) * 977 % 99999999999999LL;
        const std::string typed = Canonical(units, 2);
        ASSERT_EQ(PlainNumberText(std::strtod(typed.c_str(), nullptr)), " " + typed) << typed;
        ++checked;
    }
    // The count of checks is 1000000 from the first loop plus 200000 from the second.
    EXPECT_EQ(checked, 1200000);
}

// The value is parsed as a float and printed at single precision, for typed values from 0 to
// 1999.99.
TEST(PlainNumberText, SinglePrecisionValuesComeBackAsTyped) {
    for (long long units = 0; units < 200000; ++units) {
        const std::string typed = Canonical(units, 2);
        const float value = std::strtof(typed.c_str(), nullptr);
        ASSERT_EQ(PlainNumberText(value, Precision::Single), " " + typed) << typed;
    }
}

// FixedNumberText keeps the small magnitudes that PlainNumberText writes in exponent form in fixed
// form: 0.001 gives " .001" against " 1D-03". It still switches at 1e16 and for values as small as
// 1e-17.
TEST(FixedNumberText, SmallValuesStayInTheFixedForm) {
    const std::pair<double, const char*> cases[] = {
        {0.001, " .001"}, {0.0000001, " .0000001"},      {-0.005, "-.005"}, {0.07, " .07"},
        {8.2, " 8.2"},    {1234567.125, " 1234567.125"}, {1e16, " 1D+16"},  {1e-17, " 1D-17"},
        {0, " 0"},        {0.00012345, " .00012345"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FixedNumberText(value), text) << value;
    EXPECT_EQ(PlainNumberText(0.001), " 1D-03");  // the plain text keeps its exponent form
    EXPECT_EQ(FixedNumberText(1e-300), " 1D-300");
}

}  // namespace
}  // namespace kestro
