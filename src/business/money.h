// Money held in fixed point: a whole count of ten-thousandths, so that sums
// and differences are exact and every conversion rounds the same way.
#pragma once

#include <compare>
#include <cstdint>

namespace kestro::business {

class Money {
  public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    // The nearest ten-thousandth, halves to the even neighbour.
    static Money FromDouble(double value);
    static constexpr Money FromUnits(std::int64_t units) {
        Money m;
        m.units_ = units;
        return m;
    }

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / kScale; }

    constexpr Money operator+(Money other) const { return FromUnits(units_ + other.units_); }
    constexpr Money operator-(Money other) const { return FromUnits(units_ - other.units_); }
    Money& operator+=(Money other) {
        units_ += other.units_;
        return *this;
    }
    // The product rounded back to four decimals, halves to the even neighbour.
    Money operator*(Money other) const;
    constexpr auto operator<=>(const Money&) const = default;

  private:
    std::int64_t units_ = 0;
};

}  // namespace kestro::business
