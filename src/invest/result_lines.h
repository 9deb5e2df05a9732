// Pieces the Annuity calculators' screens share: the rule of 72 line, print-using with values of
// mixed precision, and the run-again loop around one calculation.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "format/format.h"
#include "framework/context.h"
#include "framework/texts.h"
#include "invest/calculation_inputs.h"

namespace kestro::invest {

// The word a doubling-time field shows when there is no doubling time: a
// rate of exactly 0 never doubles the money (72 / 0).
inline constexpr const char* kNeverDoubles = "never";

// A result line with a doubling time (rule of 72) in its one field. A
// finite time goes through the picture like any result; an infinite one
// (a zero rate) shows kNeverDoubles right-aligned in the field, in the
// number colour, with the rest of the line unchanged.
void DoublingTimeLine(Console& con, const std::string& line, double years, int row, int col);

// Print-using with one value per field, each formatted in its own
// precision: the picture is cut before each field after the first and each
// piece is filled with its value.
std::string UsingEach(std::string_view picture,
                      std::initializer_list<std::pair<double, Precision>> values);

// One calculator from its screen to its closing question: the calculator
// screen with the title, the body (prompts, computation, results), then
// EndOfCalculation; the answer Y runs it again.
void RunCalculation(AppContext& ctx, const std::string& title,
                    const std::function<void(AppContext&)>& body);

}  // namespace kestro::invest
