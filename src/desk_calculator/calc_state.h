// What the pop-up calculator keeps for the whole run of the program: the
// running total and the last entry survive closing and reopening the window,
// so a later pop-up starts from the last result. The main loop's reset leaves
// this record alone.
#pragma once

#include <string>

#include "framework/context.h"

namespace kestro {

struct CalcAccumulator {
    static constexpr Lifetime kLifetime = Lifetime::Run;

    double accumulator = 0;     // the running total
    double operand = 0;         // the value of the entry just accepted
    char pendingOp = ' ';       // "+", "-", "*", "/" or "="
    std::string entryText;      // pre-fill of the next entry (at most 13 characters)
    int decimalPosition = 0;    // 1-based place of "." in the last entry, 0 for none
    bool divideByZero = false;  // the last division was by zero
    int entryLine = 0;          // screen row of the next entry
    int cycle = 0;              // entries since the display was back on its first line
};

// The pop-up calculator's record for the whole run.
inline CalcAccumulator& CalcMemory(AppContext& ctx) { return FamilyState<CalcAccumulator>(ctx); }

}  // namespace kestro
