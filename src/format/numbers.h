// Small conversions every calculator shares: storing a value in single
// precision or as a 16-bit whole number the way the design's variables keep
// them, the month abbreviations, and trimming blanks off a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

// A value stored into single precision. Values beyond the float range
// become an infinity of their sign (never undefined behaviour); NaN stays NaN.
float ToSingle(double value);

// A value rounded to single precision's 24-bit significand (halves to the
// even neighbour) but kept in double precision's range: the same as
// ToSingle within the float range, and beyond it the figure keeps its size
// instead of becoming infinite, for running sums that are single precision
// by design but may grow past 3.4E+38. NaN and infinities stay as they are.
double SingleSignificand(double value);

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// A value stored into a 16-bit whole number: rounded half to even, then
// held at the type's limits; NaN gives 0.
std::int16_t WholeNumber(double value);

// "Jan" ... "Dec" for months 1-12; empty for any other number.
std::string_view MonthAbbreviation(int month);

// The text without the blanks at its start and end.
std::string TrimBlanks(std::string_view text);

// The text with a-z as A-Z; every other byte (code page 437 letters
// included) as it is.
std::string UpperCase(std::string_view text);

}  // namespace kestro
