// Money held in fixed point: a whole count of ten-thousandths, so that sums
// and differences are exact and every conversion rounds the same way.
//
// The count is 64 bits wide, which holds figures up to about 922 trillion.
// A figure beyond that (the loan balance of a lease-or-buy comparison can
// double every year at a rate near 100 %) is carried on as a double: from
// 2^49 upwards every double is a whole number of eighths, so it already is
// a whole count of ten-thousandths, and only the exactness of sums is lost.
// An answer that large then shows in the overflow form of its picture
// rather than wrapping round to a wrong figure.
#pragma once

#include <compare>
#include <cstdint>

namespace kestro::business {

class Money {
  public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    // The nearest ten-thousandth, halves to the even neighbour; a figure
    // beyond the fixed point's range (or not a number) is kept as it is.
    static Money FromDouble(double value);
    static constexpr Money FromUnits(std::int64_t units) {
        Money m;
        m.units_ = units;
        return m;
    }

    // Whether the figure is held in fixed point; units() counts its
    // ten-thousandths only then.
    constexpr bool exact() const { return !wide_; }
    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return wide_ ? value_ : static_cast<double>(units_) / kScale; }

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    // The product rounded back to four decimals, halves to the even neighbour.
    Money operator*(Money other) const;

    bool operator==(const Money& other) const;
    std::partial_ordering operator<=>(const Money& other) const;

  private:
    // A figure beyond the fixed point's range. A sum, difference or product
    // of two fixed-point figures that overflows is always one, even where
    // the double rounds it back onto the edge of the range; one worked out
    // from a carried figure is held in fixed point again when it fits.
    static Money Carried(double value);

    std::int64_t units_ = 0;
    bool wide_ = false;  // the figure is value_, beyond the fixed point's range
    double value_ = 0;
};

}  // namespace kestro::business
