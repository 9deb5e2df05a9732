// How a PC attribute byte (foreground 0-15, background 0-7, blink bit) is
// shown on a terminal with given abilities. Pure: the terminal backend asks
// it and hands the answer to ncurses; tests ask it with a table.
#pragma once

#include <cstdint>

namespace kestro::palette {

// ANSI colour numbers (the order terminals number their colours in).
enum Ansi : short { kBlack, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite };

// The terminal's abilities that matter for colours.
struct Capability {
    int colours = 0;     // 0 (or a NO_COLOR request): monochrome
    int pairs = 0;       // colour pairs the terminal has
    bool blink = false;  // can blink text
};

// Which of the two colour layouts a capability gets.
enum class Layout {
    Mono,     // reverse video and bold only
    Eight,    // 8 x 8 pairs; bright foregrounds drawn bold
    Sixteen,  // 16 foregrounds x 8 backgrounds
    // 8 x 8 on a terminal with 64 pairs or fewer (xterm, screen, linux), one
    // pair short: white on black is pair 0, painted as such instead of the
    // terminal's own colours, and pair 8 is light grey on light grey.
    EightShort,
};
Layout LayoutOf(const Capability& cap);

// The number of colour pairs a layout defines (pair 0 is the terminal's own).
int PairCount(Layout layout, const Capability& cap);

// Foreground and background of a defined pair (1-based), in ANSI numbers
// (8-15 for the bright foregrounds). Pair 0 is the terminal's own colours
// ({-1, -1}) except in EightShort, where it is white on black.
struct PairColours {
    short fg = 0, bg = 0;
};
PairColours ColoursOfPair(Layout layout, int pair);

// The look of one cell.
struct Look {
    short pair = 0;  // 0: the terminal's default colours
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool blank = false;  // the text cannot be seen (same colour on itself)
    bool operator==(const Look&) const = default;
};
Look LookOf(std::uint8_t attr, const Capability& cap);
// The colours an attribute is painted in (those of its look's pair): -1
// only where the terminal's own colours are meant (monochrome). White on
// black is painted as such in every colour layout, pair 0 of EightShort too.
PairColours ColoursOf(std::uint8_t attr, const Capability& cap);

}  // namespace kestro::palette
