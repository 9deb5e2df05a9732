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

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::keymap {

// One unit of input as ncurses hands it over.
struct TermKey {
    bool function = false;    // a function key; name says which
    int code = 0;             // the character (Unicode) when !function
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

// Puts keys together from the units ncurses hands over, one at a time: a
// lone ESC, ESC followed by a letter (Alt+letter) and control sequences the
// terminal description does not name. The reader feeds each unit it gets
// and calls pause() when nothing arrived within wait(); keys come out of
// take() in order. Pure, so every path is testable without a terminal.
class KeyAssembler {
  public:
    // How long the reader should wait for the next unit: -1 as long as the
    // caller likes (nothing is held), or the ms the rest of an ESC's key or
    // sequence may take to arrive.
    int wait() const;
    void feed(const TermKey& unit);
    // Nothing more arrived within wait(): what is held counts as it stands.
    void pause();
    // True when a key is ready; take() removes and returns the first.
    bool ready() const { return !keys_.empty(); }
    int take();
    bool holding() const { return state_ != State::Idle; }
    // Forgets everything held and ready (the keyboard is flushed).
    void clear();

    // The ms the characters of a key sent as ESC and more may take between
    // them (a slow link or a busy machine splits them): as long as a common
    // terminal default, and short enough that a lone Esc still acts at once.
    static constexpr int kSequenceGapMs = 100;

  private:
    struct Unit {
        bool function = false;
        int code = 0;
        std::string name;
    };
    enum class State { Idle, AfterEsc, Sequence };
    void step(const Unit& unit);
    void emit(int code);
    // ESC and what followed are separate keys after all; ESC with only the
    // start of a sequence after it was Alt with that key, which is ignored.
    void release();

    State state_ = State::Idle;
    std::vector<Unit> held_;  // units after the ESC
    std::string sequence_;
    std::deque<int> keys_;
};

}  // namespace kestro::keymap
