#include "business/money.h"

#include "format/numbers.h"

namespace kestro::business {

Money Money::FromDouble(double value) {
    return FromUnits(static_cast<std::int64_t>(RoundHalfEven(value * kScale)));
}

Money Money::operator*(Money other) const {
    __extension__ using Wide = __int128;
    const Wide product = static_cast<Wide>(units_) * other.units_;
    Wide quotient = product / kScale;
    Wide remainder = product % kScale;
    if (remainder < 0) {  // make the remainder count upwards from the floor
        remainder += kScale;
        quotient -= 1;
    }
    const Wide twice = 2 * remainder;
    if (twice > kScale || (twice == kScale && quotient % 2 != 0)) quotient += 1;
    return FromUnits(static_cast<std::int64_t>(quotient));
}

}  // namespace kestro::business
