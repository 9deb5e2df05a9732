/*
 * Pure arithmetic for the measurement and everyday calculators: each function takes plain numbers
 * or date texts and returns a value or a filled struct, and none of them keeps state. Unit
 * conversions use the header's constants, several of them single-precision values widened to
 * double. The age functions count days through DateToDayCount on "MM/DD/YYYY" texts made by
 * BirthText, and AgeOn expects a date that CheckBirthDate has accepted.
 */
#include "measure/formulas.h"

#include <cmath>

#include "format/numbers.h"
#include "framework/date_field.h"

namespace kestro::measure {

double SquareMeters(double squareFeet) {
    // 9 square feet is one square yard, so 9 gives 0.8361 square meters.
    return squareFeet * kSquareMetersPerSquareYard / kSquareFeetPerSquareYard;
}

Volume FillVolume(double squareFeet, float depth, float costPerCubicYard) {
    Volume v;
    v.cubicFeet = static_cast<double>(depth) * squareFeet;
    v.cubicYards = v.cubicFeet / kCubicFeetPerCubicYard;
    // Cost stays 0 unless a positive cost is given; e.g. 270 square feet at 0.5 feet deep is 135
    // cubic feet, 5 cubic yards, and 100 at 20 a yard.
    if (costPerCubicYard > 0) v.cost = static_cast<double>(costPerCubicYard) * v.cubicYards;
    return v;
}

Circle CircleOfRadius(double radius) {
    const double r = ToSingle(radius);
    Circle c;
    c.circumference = r * kPi * 2;
    c.area = std::pow(r, 2) * kPi;
    c.sphereSurface = std::pow(r, 2) * kPi * 4;
    c.sphereVolume = std::pow(r, 3) * kPi * kFourThirds;
    return c;
}

FuelUse FuelConsumption(float quantity, float pricePerUnit, float miles, float kilometers) {
    FuelUse f;
    if (miles > 0) {
        // Miles win when both are given; 300 miles on 10 units is 30 miles per unit and about
        // 48.27 kilometers per unit.
        f.milesPerUnit = miles / quantity;
        f.kilometersPerUnit = f.milesPerUnit * kKilometersPerMile;
    } else {
        f.kilometersPerUnit = kilometers / quantity;
        f.milesPerUnit = f.kilometersPerUnit / kKilometersPerMile;
    }
    f.costPerKilometer = pricePerUnit / f.kilometersPerUnit;
    f.costPerMile = pricePerUnit / f.milesPerUnit;
    f.costPer10000Miles = static_cast<double>(f.costPerMile) * 10000;
    f.costPer10000Kilometers = static_cast<double>(f.costPerKilometer) * 10000;
    return f;
}

std::optional<std::int32_t> CharactersPerSecond(int choice) {
    constexpr std::int32_t kRates[] = {30, 120, 240, 480, 960, 1920, 3840};
    if (choice < 1 || choice > 7) return std::nullopt;
    return kRates[choice - 1];
}

double TransferMinutes(std::int32_t bytes, std::int32_t charactersPerSecond) {
    // 36,000 bytes at 120 characters per second is 36000 / 7200 = 5 minutes.
    return static_cast<double>(bytes) / (static_cast<double>(charactersPerSecond) * 60);
}

std::string BirthText(const std::string& date) {
    return date.substr(0, 2) + "/" + date.substr(2, 2) + "/" + date.substr(4);
}

AgeProblem CheckBirthDate(const std::string& date, const std::string& today) {
    // The second test catches blanks at either end of an 8-character date.
    if (date.size() != 8 || TrimBlanks(date).size() != 8) return AgeProblem::NoDate;
    const std::int16_t birth = DateToDayCount(BirthText(date));
    if (birth == kInvalidDayCount) return AgeProblem::NoDate;
    if (birth > DateToDayCount(today)) return AgeProblem::AfterToday;
    return AgeProblem::None;
}

Age AgeOn(const std::string& date, const std::string& today) {
    const std::string birthText = BirthText(date);
    const std::string monthAndDay = birthText.substr(0, 6);
    const std::int16_t now = DateToDayCount(today);
    Age a;
    a.days = static_cast<std::int32_t>(now) - DateToDayCount(birthText);
    a.years = ToSingle(a.days / 365.25);
    a.hours = a.days * 24;
    a.minutes = a.hours * 60;
    a.daysTillBirthday = DateToDayCount(monthAndDay + today.substr(today.size() - 4)) - now;
    // A birthday already past in today's year gives a negative count, so it is counted again in
    // the next year; on the birthday itself the count is 0.
    if (a.daysTillBirthday < 0) {
        const int nextYear = std::stoi(today.substr(today.size() - 4)) + 1;
        a.daysTillBirthday = DateToDayCount(monthAndDay + std::to_string(nextYear)) - now;
    }
    return a;
}

}  // namespace kestro::measure
