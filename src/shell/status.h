// Status shown while the program waits for a key: the lock indicators on
// row 25 and the clock on row 24.
#pragma once

#include <string>

#include "console/console.h"

namespace kestro {

// Column where a centred text of this length starts.
constexpr int CentredColumn(int length) { return 40 - length / 2; }

void ShowLockIndicators(Console& console);
void ShowClock(Console& console);
// The clock text for "HH:MM:SS", such as " 9:05 am ".
std::string ClockText(const std::string& time);

}  // namespace kestro
