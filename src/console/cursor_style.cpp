/*
 * Chooses the escape sequence that sets the cursor shape. A terminfo Ss string carrying the %p1%d
 * parameter is used as given. A known terminal type falls back to the standard DECSCUSR form, and
 * any other terminal gets nothing. SequenceFor then puts the shape's number in place of the
 * parameter.
 */
#include "console/cursor_style.h"

namespace kestro::cursorstyle {
namespace {

constexpr std::string_view kParameter = "%p1%d";
constexpr std::string_view kStandardSet = "\033[%p1%d q";
constexpr std::string_view kStandardReset = "\033[0 q";

// Terminal types that understand the sequence whether or not their
// terminfo entry says so. The Linux console and GNU screen do not.
bool KnownToUnderstand(std::string_view term) {
    // Matched as prefixes, so a TERM such as xterm-256color counts as xterm.
    constexpr std::string_view kPrefixes[] = {"xterm", "tmux",    "rxvt-unicode", "alacritty",
                                              "foot",  "kitty",   "wezterm",      "vte",
                                              "gnome", "konsole", "iterm",        "contour"};
    for (std::string_view p : kPrefixes)
        if (term.substr(0, p.size()) == p) return true;
    return false;
}

}  // namespace

Support SupportOf(std::string_view term, std::string_view ss, std::string_view se) {
    Support s;
    if (ss.find(kParameter) != std::string_view::npos)
        s.set = ss;
    else if (KnownToUnderstand(term))
        s.set = kStandardSet;
    else
        return s;
    s.reset = se.empty() ? std::string(kStandardReset) : std::string(se);
    return s;
}

std::string SequenceFor(const Support& support, CursorShape shape) {
    if (!support.usable()) return {};
    std::string out = support.set;
    const std::size_t at = out.find(kParameter);
    if (at == std::string::npos) return {};
    // Block becomes 1 and any other shape 3, so the standard set string yields ESC [1 q or ESC [3
    // q.
    out.replace(at, kParameter.size(), shape == CursorShape::Block ? "1" : "3");
    return out;
}

}  // namespace kestro::cursorstyle
