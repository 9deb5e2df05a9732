// The arithmetic of the measurement and everyday calculators with the
// worked examples of their figures.
#include "measure/formulas.h"

#include <gtest/gtest.h>

#include <string>

#include "format/format.h"
#include "format/numbers.h"

namespace kestro::measure {
namespace {

// Two pads every figure to thirteen characters with thousands grouped by commas and two decimals,
// as the leading blanks of the expected strings show, and Three gives six characters with three
// decimals at single precision, such as " 0.042".
std::string Two(double v) { return FormatUsing("#########,.##", v); }
std::string Three(double v) { return FormatUsing("##.###", v, Precision::Single); }

// The expected figures agree with 0.0929 square meters per square foot: 87120 × 0.0929 = 8093.448,
// shown as 8,093.45, and 210 × 0.0929 = 19.509, shown as 19.51.
TEST(AreaFigures, SquareMetersOfAFloorArea) {
    EXPECT_EQ(Two(SquareMeters(87120)), "     8,093.45");
    EXPECT_EQ(Two(SquareMeters(210)), "        19.51");
    EXPECT_EQ(Two(SquareMeters(100)), "         9.29");
}

// 100 square feet at 0.33 feet deep give 33 cubic feet, and 33 / 27 = 1.222 cubic yards; at 50 a
// yard that costs 1.2222 × 50 = 61.11, while a zero or negative cost gives a cost of 0 rather than
// a negative one.
TEST(AreaFigures, FillVolumeWithAndWithoutCost) {
    const Volume v = FillVolume(100, 0.33f, 50);
    EXPECT_EQ(Two(v.cubicFeet), "        33.00");
    EXPECT_EQ(Two(v.cubicYards), "         1.22");
    EXPECT_EQ(Two(v.cost), "        61.11");
    for (float cost : {0.0f, -5.0f}) EXPECT_EQ(FillVolume(100, 0.33f, cost).cost, 0) << cost;
}

// With r = 2, 2πr and πr² are both 12.566, 4πr² is 50.27 and (4/3)πr³ is 33.51.
TEST(AreaFigures, CircleAndSphereOfRadiusTwo) {
    const Circle c = CircleOfRadius(2);
    EXPECT_EQ(Two(c.circumference), "        12.57");
    EXPECT_EQ(Two(c.area), "        12.57");
    EXPECT_EQ(Two(c.sphereSurface), "        50.27");
    EXPECT_EQ(Two(c.sphereVolume), "        33.51");
}

// The radius is narrowed to float before it is multiplied, so 0.1 gives a circumference unequal to
// the all-double product; the sphere's four thirds is the float value widened, not the double
// quotient 4/3.
TEST(AreaFigures, RadiusIsSinglePrecisionAndFourThirdsIsTheSingleValue) {
    const double r = 0.1;  // not exact in single precision
    const double single = static_cast<float>(r);
    const Circle c = CircleOfRadius(r);
    EXPECT_DOUBLE_EQ(c.circumference, single * kPi * 2);
    EXPECT_NE(c.circumference, r * kPi * 2);
    EXPECT_DOUBLE_EQ(CircleOfRadius(3).sphereVolume, 27 * kPi * 1.3333333730697632);
    EXPECT_NE(CircleOfRadius(3).sphereVolume, 27 * kPi * 4 / 3);
}

// Each case gives either miles or kilometers and a zero for the other, and its strings are the six
// figures as formatted below.
TEST(FuelFigures, GallonsByMilesAndLitersByKilometers) {
    struct Case {
        float quantity, price, miles, kilometers;
        const char* milesPer;
        const char* kmPer;
        const char* perMile;
        const char* per10000Miles;
        const char* perKm;
        const char* per10000Km;
    } cases[] = {
        {10, 1.259f, 300, 0, "30.00", "48.27", " 0.042", "419.67", " 0.026", "260.82"},
        {40, 0.899f, 0, 500, " 7.77", "12.50", " 0.116", "1,157.19", " 0.072", "719.20"},
    };
    // Worked first case: 300 / 10 = 30 miles a gallon and 1.259 / 30 = 0.04197 a mile, so 419.67
    // per 10000 miles; in the second case 500 / 40 = 12.5 kilometers a liter and 0.899 / 12.5 =
    // 0.07192, so 719.20 per 10000 kilometers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milesPer);
        const FuelUse f = FuelConsumption(c.quantity, c.price, c.miles, c.kilometers);
        const auto single = [](const char* picture, float v) {
            return FormatUsing(picture, v, Precision::Single);
        };
        EXPECT_EQ(single("##.##", f.milesPerUnit), c.milesPer);
        EXPECT_EQ(single("##.##", f.kilometersPerUnit), c.kmPer);
        EXPECT_EQ(Three(f.costPerMile), c.perMile);
        // TrimBlanks drops the picture's padding, so the expected texts need not carry their
        // leading blanks.
        EXPECT_EQ(TrimBlanks(FormatUsing("#####,.##", f.costPer10000Miles)), c.per10000Miles);
        EXPECT_EQ(Three(f.costPerKilometer), c.perKm);
        EXPECT_EQ(TrimBlanks(FormatUsing("#####,.##", f.costPer10000Kilometers)), c.per10000Km);
    }
}

// The cost per 10000 miles or kilometers is not kept: a 64-bit product of
// the single cost, not rounded through single precision (which gave a cent
// more in these cases).
TEST(FuelFigures, TheCostPer10000IsA64BitProduct) {
    struct Case {
        float quantity, price, miles, kilometers;
        const char* per10000Miles;
        const char* per10000Km;
    } cases[] = {
        {941.548f, 7.244f, 0, 85012.5f, "1,290.90", nullptr},
        {884.963f, 6.506f, 22791.7f, 0, nullptr, "1,570.02"},
    };
    for (const Case& c : cases) {
        const FuelUse f = FuelConsumption(c.quantity, c.price, c.miles, c.kilometers);
        // Exact equality holds only if the figure is the float cost widened to double and then
        // multiplied by 10000.
        EXPECT_EQ(f.costPer10000Miles, static_cast<double>(f.costPerMile) * 10000);
        EXPECT_EQ(f.costPer10000Kilometers, static_cast<double>(f.costPerKilometer) * 10000);
        // A null text marks the figure that case does not check against a formatted string.
        if (c.per10000Miles != nullptr) {
            EXPECT_EQ(TrimBlanks(FormatUsing("#####,.##", f.costPer10000Miles)), c.per10000Miles);
        }
        if (c.per10000Km != nullptr) {
            EXPECT_EQ(TrimBlanks(FormatUsing("##,###.##", f.costPer10000Kilometers)), c.per10000Km);
        }
    }
}

// Choices one to seven give 30 and then 120 doubling up to 3840 characters a second; 0, 8 and 9
// give a value that tests false.
TEST(TransferFigures, TheSevenRatesAndNoOther) {
    const int expected[] = {30, 120, 240, 480, 960, 1920, 3840};
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(CharactersPerSecond(n), expected[n - 1]) << n;
    for (int n : {0, 8, 9}) EXPECT_FALSE(CharactersPerSecond(n)) << n;
}

// 1,000,000 characters at 960 a second take 1041.7 seconds, or 17.36 minutes, shown as 17.4; at
// 0.25 a minute that costs 4.34.
TEST(TransferFigures, MinutesForAMegabyteAt9600Baud) {
    const double minutes = TransferMinutes(1000000, 960);
    EXPECT_EQ(FormatUsing("###.#", minutes), " 17.4");
    EXPECT_EQ(FormatUsing("###,.##", minutes * 0.25), "   4.34");
}

// 10226 days from 15 September 1966 to 14 September 1994 are 10226 / 365.25 = 27.997 years, which
// two decimals show as 28.00; hours are 10226 × 24 and minutes those × 60.
TEST(AgeFigures, BornOnTheFifteenthOfSeptember1966) {
    EXPECT_EQ(BirthText("09151966"), "09/15/1966");
    const Age a = AgeOn("09151966", "09-14-1994");
    EXPECT_EQ(a.days, 10226);
    EXPECT_EQ(FormatUsing("###.##", a.years, Precision::Single), " 28.00");
    EXPECT_NEAR(a.years, 27.997, 0.0005);
    EXPECT_EQ(a.hours, 245424);
    EXPECT_EQ(a.minutes, 14725440);
}

// Born in 2005, asked in 2026: 21 years, not the 121 of a year read as 1905.
TEST(AgeFigures, BornAfter1999) {
    // 8012 / 365.25 = 21.935 years, shown as 21.94.
    const Age a = AgeOn("01052005", "12-13-2026");
    EXPECT_EQ(FormatUsing("###.##", a.years, Precision::Single), " 21.94");
    EXPECT_EQ(a.days, 8012);
    EXPECT_EQ(CheckBirthDate("01052005", "12-13-2026"), AgeProblem::None);
}

// A birthday today gives 0 and yesterday's gives 364; from 5 June, 25 + 31 + 31 + 15 = 102 days
// remain until 15 September.
TEST(AgeFigures, DaysTillTheNextBirthday) {
    struct Case {
        const char* today;
        int till;
    } cases[] = {
        {"09-14-1994", 1},   {"09-15-1994", 0},   {"09-16-1994", 364},
        {"06-05-1994", 102}, {"12-31-1995", 259},  // next birthday in 1996, a leap year
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeOn("09151966", c.today).daysTillBirthday, c.till) << c.today;
}

TEST(AgeFigures, DatesThatCannotBeCounted) {
    struct Case {
        const char* date;
        AgeProblem problem;
    } cases[] = {
        {"      ", AgeProblem::NoDate},       {"", AgeProblem::NoDate},
        {"0915 966", AgeProblem::NoDate},     {"06061994", AgeProblem::AfterToday},
        {"01011999", AgeProblem::AfterToday}, {"06051994", AgeProblem::None},
        {"09151966", AgeProblem::None},       {"01011899", AgeProblem::NoDate},
    };
    // The quotes make blank and empty dates tell apart in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(CheckBirthDate(c.date, "06-05-1994"), c.problem) << '"' << c.date << '"';
}

}  // namespace
}  // namespace kestro::measure
