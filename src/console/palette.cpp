#include "console/palette.h"

#include <algorithm>

namespace kestro::palette {
namespace {

// DOS colour numbers (blue 1, green 2, cyan 3, red 4 ...) to ANSI ones.
constexpr short kAnsiOfDos[8] = {kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kYellow, kWhite};

constexpr int kEightPairs = 65;     // 1 + 8 x 8
constexpr int kSixteenPairs = 129;  // 1 + 16 x 8

// EightShort: the pair white on black would have, given to light grey on
// light grey instead (white on black is pair 0).
constexpr int kWhiteOnBlack = 1 + kWhite;

}  // namespace

Layout LayoutOf(const Capability& cap) {
    if (cap.colours < 8 || cap.pairs < 2) return Layout::Mono;
    if (cap.colours >= 16 && cap.pairs >= kSixteenPairs) return Layout::Sixteen;
    return cap.pairs >= kEightPairs ? Layout::Eight : Layout::EightShort;
}

int PairCount(Layout layout, const Capability& cap) {
    switch (layout) {
        case Layout::Mono:
            return 0;
        case Layout::Sixteen:
            return kSixteenPairs - 1;
        case Layout::Eight:
            return std::min(cap.pairs, kEightPairs) - 1;
        case Layout::EightShort:
            return std::min(cap.pairs, kEightPairs - 1) - 1;
    }
    return 0;
}

PairColours ColoursOfPair(Layout layout, int pair) {
    if (layout == Layout::EightShort) {
        if (pair == 0) return {kWhite, kBlack};
        if (pair == kWhiteOnBlack) return {kWhite, kWhite};
    }
    if (pair == 0) return {-1, -1};
    const int index = pair - 1;
    if (layout == Layout::Sixteen) {
        const int fg = index % 16, bg = index / 16;
        return {static_cast<short>(kAnsiOfDos[fg & 7] + (fg & 8)), kAnsiOfDos[bg & 7]};
    }
    const int fg = index % 8, bg = index / 8;
    return {kAnsiOfDos[fg], kAnsiOfDos[bg & 7]};
}

Look LookOf(std::uint8_t attr, const Capability& cap) {
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 7;
    Look look;
    if ((attr & 128) != 0) {
        if (cap.blink)
            look.blink = true;
        else
            look.bold = true;
    }
    const Layout layout = LayoutOf(cap);
    if (layout == Layout::Mono) {
        // Light grey (or any colour under dark text) is the reverse video of
        // a monochrome screen; bright foregrounds are the intense ones.
        if (bg == 7 || (bg != 0 && (fg & 7) == 0)) look.reverse = true;
        if (fg >= 8) look.bold = true;
        if ((fg & 7) == bg && fg < 8) look.blank = true;
        return look;
    }
    // A colour on itself shows nothing, blinking (or bold) or not.
    if (fg == bg) look.blank = true;
    if (layout == Layout::Sixteen) {
        look.pair = static_cast<short>(1 + fg + 16 * bg);
        return look;
    }
    if (fg >= 8) look.bold = true;
    int p = 1 + (fg & 7) + 8 * bg;
    if (layout == Layout::EightShort) {
        // Light grey on light grey has the place of white on black, which is
        // pair 0; it is needed only under a bright foreground (white, bold).
        if (p == kWhiteOnBlack) {
            look.pair = 0;
            return look;
        }
        if ((fg & 7) == 7 && bg == 7 && fg >= 8) {
            look.pair = kWhiteOnBlack;
            return look;
        }
    }
    if (p > PairCount(layout, cap)) {
        // Light grey on light grey (not bright) shows nothing anyway; only a
        // terminal with fewer pairs than that loses more.
        p = 1 + 8 * bg;
        look.blank = true;
    }
    look.pair = static_cast<short>(p);
    return look;
}

PairColours ColoursOf(std::uint8_t attr, const Capability& cap) {
    return ColoursOfPair(LayoutOf(cap), LookOf(attr, cap).pair);
}

}  // namespace kestro::palette
