/*
 * Converts values the way the calculators' variables store them, into single precision or a 16-bit
 * whole number, and supplies month abbreviations, blank trimming and ASCII upper-casing.
 * SingleSignificand and WholeNumber both round through RoundHalfEven.
 */
#include "format/numbers.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace kestro {

float ToSingle(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    // Anything above float's largest value becomes infinity here, before the cast, so the
    // conversion never receives an out-of-range double.
    if (value > kLargest) return kInfinity;
    if (value < -kLargest) return -kInfinity;
    return static_cast<float>(value);
}

double SingleSignificand(double value) {
    if (!std::isfinite(value)) return value;
    if (std::fabs(value) <= std::numeric_limits<float>::max())
        return static_cast<double>(static_cast<float>(value));
    // |value| = m x 2^e with m in [0.5, 1): keep 24 bits of m.
    int e = 0;
    const double m = std::frexp(value, &e);
    // ldexp(m, 24) lies in [2^23, 2^24), so rounding it to a whole number keeps exactly 24 bits; a
    // rounding up to 2^24 still scales back to 2^e.
    return std::ldexp(RoundHalfEven(std::ldexp(m, 24)), e - 24);
}

double RoundHalfEven(double value) {
    // nearbyint rounds in the current mode; the program never changes it
    // from round-to-nearest-even, but say so rather than rely on it.
    const int mode = std::fegetround();
    if (mode == FE_TONEAREST) return std::nearbyint(value);
    // Round to nearest-even only for this one call, then put the caller's mode back.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return r;
}

std::int16_t WholeNumber(double value) {
    if (std::isnan(value)) return 0;
    const double whole = RoundHalfEven(value);
    // Infinities and anything that rounds past the limits are clamped: 40000.4 gives 32767, and
    // -1e9 gives -32768.
    if (whole >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (whole <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(whole);
}

std::string_view MonthAbbreviation(int month) {
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    if (month < 1 || month > 12) return {};
    return kMonths.substr(static_cast<std::size_t>(3 * (month - 1)), 3);
}

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace kestro
