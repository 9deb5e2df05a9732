// Status shown while the program waits for a key: the lock indicators on
// row 25 and the clock on row 24. Every polling reader refreshes them.
#pragma once

#include <cstdlib>
#include <string>

#include "console/console.h"

namespace kestro {

// Column where a centred text of this length starts.
constexpr int CentredColumn(int length) { return 40 - length / 2; }

inline void ShowLockIndicators(Console& console) {
    const ShiftState s = console.shiftState();
    console.printAt(s.caps ? " CAP " : "     ", 25, 69, s.caps ? 112 : 7);
    console.printAt(s.num ? " NUM " : "     ", 25, 75, s.num ? 112 : 7);
}

// The clock text for "HH:MM:SS", such as " 9:05 am ".
inline std::string ClockText(const std::string& time) {
    int hour = std::atoi(time.substr(0, 2).c_str());
    std::string suffix = " am ";
    if (hour > 11) {
        suffix = " pm ";
        if (hour > 12) hour -= 12;
    }
    if (hour == 0) hour = 12;
    std::string minutes = "0" + time.substr(3, 2);
    minutes = minutes.substr(minutes.size() - 2);
    // The hour as a number's text: a blank for its sign, then 1 to 12 (as
    // integer digits: the clock needs none of the general number
    // formatting, which the first screen would otherwise load).
    return " " + std::to_string(hour) + ":" + minutes + suffix;
}

inline void ShowClock(Console& console) {
    console.printAt(ClockText(console.currentTime()), 24, 34, 112);
}

}  // namespace kestro
