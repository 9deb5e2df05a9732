// Number text: the picture formatter used by every calculator screen and
// report (print-using / format-using), and the plain text of a number written
// without a picture.
//
// A picture is a byte string (code page 437) of literal characters and
// numeric fields. A field starts at "#", or at "." followed by "#":
//   - integer positions: the run of "#" and "," before the decimal point
//     (any "," turns on grouping by thousands and counts as one position);
//   - an optional decimal point "." and the run of "#" after it (decimals).
// A field holds at most 24 positions. Everything else is copied unchanged.
//
// A value is rounded half away from zero on its decimal form (7 significant
// digits in single precision, 16 in double), right-aligned in its field and
// given a "-" before its first digit when negative. A value up to four
// characters too wide is written whole after a "%"; a wider one is written
// after a "%" in exponent form (E for single precision, D for double).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestro {

enum class Precision { Single, Double };

// The text the picture produces for one value: the literals before the first
// field, the filled field, and the literals up to the next field or the end.
std::string FormatUsing(std::string_view picture, double value, Precision p = Precision::Double);

// The same text appended to `out`, for a line put together from many
// figures (a schedule's row): no string of its own for each figure.
void AppendUsing(std::string& out, std::string_view picture, double value,
                 Precision p = Precision::Double);

// Fills the fields of the picture with the values in turn, starting the
// picture again from its beginning when its end is reached and values remain.
// Output stops at the start of the first field that has no value left; a
// picture without any field is written once.
std::string PrintUsing(std::string_view picture, std::span<const double> values,
                       Precision p = Precision::Double);
std::string PrintUsing(std::string_view picture, std::initializer_list<double> values,
                       Precision p = Precision::Double);

// A blank (or "-" for a negative value) followed by the shortest decimal
// form that reads back as the value, with at most 7 (single) or 16 (double)
// significant digits (8.2 gives " 8.2", 0.1 + 0.2 gives " .3"): " 12.5",
// " .5", "-.25", " 100"; very large or small magnitudes use an exponent form
// such as " 1E+10" (single) or " 1.5D+20" (double).
std::string PlainNumberText(double value, Precision p = Precision::Double);

// The same text without the exponent form for small magnitudes: .001 gives
// " .001" where the plain text is " 1D-03". Magnitudes beyond the digits of
// the precision still take an exponent. Entry fields echo their values so.
std::string FixedNumberText(double value, Precision p = Precision::Double);

// Print-using with one value per field, each formatted in its own
// precision: the picture is cut before each field after the first and each
// piece is filled with its value.
std::string UsingEach(std::string_view picture,
                      std::initializer_list<std::pair<double, Precision>> values);

// Where each numeric field of the picture starts and ends (one past its
// last character), left to right.
struct PictureField {
    std::size_t start = 0;
    std::size_t end = 0;
};
std::vector<PictureField> PictureFields(std::string_view picture);

}  // namespace kestro
