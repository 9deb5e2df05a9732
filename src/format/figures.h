// A figure as a picture shows it, for the places that hand figures on to
// other programs (the command line's JSON and CSV): the number on the
// screen, not the binary value behind it.
#pragma once

#include <string>
#include <string_view>

#include "format/format.h"

namespace kestro {

// The number the first field of the picture shows for the value, as a plain
// decimal text: no grouping commas, no padding, a "-" for a negative value,
// a "0" before a leading point, no point when no decimals follow it
// ("1398.43", "-0.5", "303434", "1200000000000000000000000000000" for a
// field in exponent form). Empty when the field shows no number (not
// finite) or the picture has no field.
std::string ShownDigits(std::string_view picture, double value, Precision p = Precision::Double);

// The same number read back: the double nearest to it, whose shortest text
// is the shown digits (for up to 15 significant digits). NaN when the field
// shows no number.
double ShownValue(std::string_view picture, double value, Precision p = Precision::Double);

}  // namespace kestro
