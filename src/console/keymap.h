// The one table from what a terminal sends to the key codes of the program
// (a character code, or 256 x the PC keyboard scan code of an extended key).
//
// The terminal backend reads keys with ncurses. A key arrives as a character,
// as a function key that ncurses recognised (identified here by its keyname():
// "KEY_UP", "KEY_F(1)", or an extended terminfo name such as "kLFT5"), or as
// an escape sequence that the terminal description does not name, which the
// backend collects itself. Everything here is pure, so it is testable without
// a terminal.
#pragma once

#include <string_view>

namespace kestro::keymap {

// One unit of input as ncurses hands it over.
struct TermKey {
    bool function = false;   // a function key; name says which
    int code = 0;            // the character (Unicode) when !function
    std::string_view name{};  // keyname() of the function key
};

// Key code of a key read on its own; 0 when it has no meaning here.
int Translate(const TermKey& key);

// Key code of a key that followed a lone ESC: Alt+letter and Alt+digit.
// 0 when the two are not one key (the ESC is then Esc and the key counts on
// its own).
int TranslateAfterEscape(const TermKey& key);

// True when a character after ESC starts a control sequence ("ESC [" or
// "ESC O") that the backend should collect and give to TranslateSequence.
bool StartsSequence(int ch);

// True when ch ends the control sequence collected so far (text after ESC).
bool EndsSequence(std::string_view sequenceSoFar, int ch);

// Key code of a control sequence; seq is the text after ESC, e.g. "[A",
// "OP", "[1;5D", "[5;5~". 0 for sequences without a key here.
int TranslateSequence(std::string_view seq);

}  // namespace kestro::keymap
