// The arithmetic behind the measurement and everyday calculators, kept apart
// from their screens so that the figures can be checked on their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestro::measure {

// ---- areas, volumes, circles ------------------------------------------------

inline constexpr double kPi = 3.141592653589;
// 4/3 as single precision holds it; the sphere volume uses this value.
inline constexpr double kFourThirds = 1.3333333730697632;
inline constexpr double kSquareFeetPerAcre = 43560;
inline constexpr double kSquareFeetPerSquareYard = 9;
inline constexpr double kCubicFeetPerCubicYard = 27;
// 0.8361 as single precision holds it.
inline constexpr double kSquareMetersPerSquareYard = 0.8360999822616577;

// A floor area in square feet as square meters.
double SquareMeters(double squareFeet);

struct Volume {
    double cubicFeet = 0;
    double cubicYards = 0;
    double cost = 0;  // for the cost per cubic yard given, 0 without one
};
// Fill of a floor area (square feet) to a depth (feet); the depth and the cost
// per cubic yard are single precision.
Volume FillVolume(double squareFeet, float depth, float costPerCubicYard);

struct Circle {
    double circumference = 0;
    double area = 0;
    double sphereSurface = 0;
    double sphereVolume = 0;
};
// The circle and the sphere of a radius, which is taken in single precision.
Circle CircleOfRadius(double radius);

// ---- fuel ----------------------------------------------------------------------

// 1.609 kilometers per mile as single precision holds it.
inline constexpr float kKilometersPerMile = 1.609f;

struct FuelUse {
    float milesPerUnit = 0;
    float kilometersPerUnit = 0;
    float costPerMile = 0;
    float costPerKilometer = 0;
    // Not kept: 64-bit products of the single costs.
    double costPer10000Miles = 0;
    double costPer10000Kilometers = 0;
};
// Distance per unit of fuel (gallon or liter) and cost per distance for a
// quantity of fuel at a price per unit. The distance is the miles when they
// are greater than 0, the kilometers otherwise.
FuelUse FuelConsumption(float quantity, float pricePerUnit, float miles, float kilometers);

// ---- file transfer ---------------------------------------------------------------

// Characters per second of the modem rate choices 1 to 7 (300 to 38,400 baud);
// nothing for any other choice.
std::optional<std::int32_t> CharactersPerSecond(int choice);
// Minutes it takes to send a file of this many bytes.
double TransferMinutes(std::int32_t bytes, std::int32_t charactersPerSecond);

// ---- age ---------------------------------------------------------------------------

// The birth date with its century, MMDDYYYY, becomes "MM/DD/YYYY".
std::string BirthText(const std::string& date);

struct Age {
    std::int32_t days = 0;
    float years = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    int daysTillBirthday = 0;
};
enum class AgeProblem { None, NoDate, AfterToday };
// Whether a birth date (six characters of the date field) can be counted on
// the day `today` ("MM-DD-YYYY"): a blank or unreadable date cannot, nor can
// one later than today.
AgeProblem CheckBirthDate(const std::string& date, const std::string& today);
// The age on `today` ("MM-DD-YYYY") of someone born on `date` (MMDDYY,
// checked by CheckBirthDate), and the days until the next birthday (0 on the
// birthday itself).
Age AgeOn(const std::string& date, const std::string& today);

}  // namespace kestro::measure
