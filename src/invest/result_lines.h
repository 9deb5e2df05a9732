// The rule of 72 line the Annuity calculators' screens share.
#pragma once

#include <string>

#include "format/format.h"
#include "framework/context.h"

namespace kestro::invest {

// The word a doubling-time field shows when there is no doubling time: a
// rate of exactly 0 never doubles the money (72 / 0).
inline constexpr const char* kNeverDoubles = "never";

// A result line with a doubling time (rule of 72) in its one field. A
// finite time goes through the picture like any result; an infinite one
// (a zero rate) shows kNeverDoubles right-aligned in the field, in the
// number colour, with the rest of the line unchanged. The line is a result,
// its figure `doubling_years` (none when it never doubles).
void DoublingTimeLine(AppContext& ctx, const std::string& line, double years, int row, int col);

}  // namespace kestro::invest
