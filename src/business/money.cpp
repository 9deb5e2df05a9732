/*
 * Implements Money's arithmetic. While both operands are exact, sums, differences and products are
 * worked on the 64-bit counts, and a result outside that range becomes a carried double. Once
 * either operand is carried, the double result goes through FromDouble, which returns it to fixed
 * point when it fits.
 */
#include "business/money.h"

#include "format/numbers.h"

namespace kestro::business {

namespace {
// 2^63: the fixed point holds the counts in [-2^63, 2^63).
constexpr double kCountLimit = 9223372036854775808.0;
}  // namespace

Money Money::FromDouble(double value) {
    // The range test is false for NaN, so a value that is not a number is carried as it is.
    const double count = RoundHalfEven(value * kScale);
    if (count >= -kCountLimit && count < kCountLimit)
        return FromUnits(static_cast<std::int64_t>(count));
    return Carried(value);
}

Money Money::Carried(double value) {
    Money m;
    m.wide_ = true;
    m.value_ = value;
    return m;
}

Money Money::operator+(Money other) const {
    std::int64_t sum = 0;
    if (exact() && other.exact() && !__builtin_add_overflow(units_, other.units_, &sum))
        return FromUnits(sum);
    return exact() && other.exact() ? Carried(toDouble() + other.toDouble())
                                    : FromDouble(toDouble() + other.toDouble());
}

Money Money::operator-(Money other) const {
    std::int64_t difference = 0;
    if (exact() && other.exact() && !__builtin_sub_overflow(units_, other.units_, &difference))
        return FromUnits(difference);
    return exact() && other.exact() ? Carried(toDouble() - other.toDouble())
                                    : FromDouble(toDouble() - other.toDouble());
}

Money Money::operator*(Money other) const {
    if (!exact() || !other.exact()) return FromDouble(toDouble() * other.toDouble());
    // Two counts below 2^63 make a product below 2^126: it fits 128 bits.
    __extension__ using Wide = __int128;
    const Wide product = static_cast<Wide>(units_) * other.units_;
    Wide quotient = product / kScale;
    Wide remainder = product % kScale;
    // Division truncates toward zero, so a negative product leaves a negative remainder: −15000 /
    // 10000 gives −1 remainder −5000, moved to −2 remainder 5000. The tie then stays on the even
    // −2.
    if (remainder < 0) {  // make the remainder count upwards from the floor
        remainder += kScale;
        quotient -= 1;
    }
    const Wide twice = 2 * remainder;
    if (twice > kScale || (twice == kScale && quotient % 2 != 0)) quotient += 1;
    if (quotient < INT64_MIN || quotient > INT64_MAX) return Carried(toDouble() * other.toDouble());
    return FromUnits(static_cast<std::int64_t>(quotient));
}

// Two exact values compare by count; otherwise both compare as doubles, where a carried NaN is
// unequal to everything and unordered.
bool Money::operator==(const Money& other) const {
    if (exact() && other.exact()) return units_ == other.units_;
    return toDouble() == other.toDouble();
}

std::partial_ordering Money::operator<=>(const Money& other) const {
    if (exact() && other.exact()) return units_ <=> other.units_;
    return toDouble() <=> other.toDouble();
}

}  // namespace kestro::business
