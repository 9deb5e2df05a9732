// The cursor's shape on a terminal that can change it (DECSCUSR,
// "ESC [ N SP q"): insert and overwrite modes show a block and an
// underline. Pure: the terminal backend hands in what terminfo says.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace kestro::cursorstyle {

// How the terminal is told the shape: set holds "%p1%d" where the shape's
// number goes; reset gives the terminal its own cursor back. Both empty
// when the terminal cannot change the shape.
struct Support {
    std::string set;
    std::string reset;
    bool usable() const { return !set.empty(); }
    bool operator==(const Support&) const = default;
};

// From TERM and the terminfo strings Ss and Se (empty when the entry has
// none). An entry without Ss still counts when TERM names a terminal known
// to understand the sequence.
Support SupportOf(std::string_view term, std::string_view ss, std::string_view se);

// The sequence that shows the shape (a blinking block or underline, as on
// the PC); empty when the terminal cannot.
std::string SequenceFor(const Support& support, CursorShape shape);

}  // namespace kestro::cursorstyle
