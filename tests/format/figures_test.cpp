// Figures handed on as the pictures show them.
#include "format/figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kestro {
namespace {

// Each case pairs a picture and a value with the digits its first field shows. The digits carry no
// padding, no grouping commas and no % mark, and a value too wide for the field comes out whole.
// An infinite value or a picture without a field gives an empty string. A value that rounds to
// zero shows no sign.
TEST(ShownDigits, AreTheNumberTheFieldShows) {
    struct Case {
        const char* picture;
        double value;
        Precision precision;
        const char* shown;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"Payment ##,###,###.##", 1398.4290171055532, Precision::Double, "1398.43"},
        {"##########,.##", 2499.0699999999997, Precision::Double, "2499.07"},
        {"##########,.##", 303434.449999, Precision::Double, "303434.45"},
        {"##,###.##", -0.004, Precision::Double, "0"},  // rounds to zero, no sign
        {"##,###.##", -12.5, Precision::Double, "-12.5"},
        {"###.####%", 13.066238629180749, Precision::Double, "13.0662"},
        {".##", 0.5, Precision::Double, "0.5"},
        {"#######,", 200000.4, Precision::Double, "200000"},
        {"###.", 12.5, Precision::Double, "13"},  // a point with no decimals
        {"##.##", 1.005, Precision::Single, "1.01"},
        {"####", 123456.0, Precision::Double, "123456"},  // % form: the whole value
        {"##.##", 1.5e31, Precision::Double, "15000000000000000000000000000000"},
        {"##.##", -2.5e-3, Precision::Double, "0"},
        {"##.##", inf, Precision::Double, ""},
        {"no field", 5.0, Precision::Double, ""},
        {"## - ##,###.##", 7.0, Precision::Double, "7"},  // the first field only
    };
    // Streaming the picture and value into the failure message names the row that failed.
    for (const Case& c : cases) {
        EXPECT_EQ(ShownDigits(c.picture, c.value, c.precision), c.shown)
            << c.picture << " " << c.value;
    }
}

// ShownValue reads the shown digits back as a double, so the full binary value of
// 1398.4290171055532 comes back as 1398.43 in a two-decimal field.
TEST(ShownValue, ReadsBackTheShownDigits) {
    EXPECT_EQ(ShownValue("##,###.##", 1398.4290171055532), 1398.43);
    EXPECT_EQ(ShownValue("##,###.##", -1398.435), -1398.44);  // halves away from zero
    // A NaN value yields NaN, not a number parsed from empty digits.
    EXPECT_TRUE(std::isnan(ShownValue("##.##", std::nan(""))));
}

}  // namespace
}  // namespace kestro
