#include "console/keymap.h"

#include <cstdint>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "console/keys.h"

namespace kestro::keymap {
namespace {

// Function keys by their ncurses names. The keypad forms (A1 .. C3) and the
// "find"/"select" keys some terminals send for Home and End count as the
// cursor keys they stand for; shifted cursor keys are the plain ones, as on
// the PC keyboard.
constexpr std::pair<std::string_view, int> kNamed[] = {
    {"KEY_F(1)", key::F1},
    {"KEY_F(2)", key::F2},
    {"KEY_F(3)", key::F3},
    {"KEY_F(4)", key::F4},
    {"KEY_F(5)", key::F5},
    {"KEY_F(6)", key::F6},
    {"KEY_F(7)", key::F7},
    {"KEY_F(8)", key::F8},
    {"KEY_F(9)", key::F9},
    {"KEY_F(10)", key::F10},
    {"KEY_UP", key::Up},
    {"KEY_DOWN", key::Down},
    {"KEY_LEFT", key::Left},
    {"KEY_RIGHT", key::Right},
    {"KEY_HOME", key::Home},
    {"KEY_END", key::End},
    {"KEY_PPAGE", key::PgUp},
    {"KEY_NPAGE", key::PgDn},
    {"KEY_IC", key::Ins},
    {"KEY_DC", key::Del},
    {"KEY_BTAB", key::ShiftTab},
    {"KEY_ENTER", key::Enter},
    {"KEY_BACKSPACE", key::Backspace},
    {"KEY_A1", key::Home},
    {"KEY_A3", key::PgUp},
    {"KEY_C1", key::End},
    {"KEY_C3", key::PgDn},
    {"KEY_FIND", key::Home},
    {"KEY_SELECT", key::End},
    {"KEY_SLEFT", key::Left},
    {"KEY_SRIGHT", key::Right},
    {"KEY_SR", key::Up},
    {"KEY_SF", key::Down},
    {"KEY_SHOME", key::Home},
    {"KEY_SEND", key::End},
    {"KEY_SPREVIOUS", key::PgUp},
    {"KEY_SNEXT", key::PgDn},
    {"KEY_SIC", key::Ins},
    {"KEY_SDC", key::Del},
    // Extended terminfo names: modifier 5 is Ctrl.
    {"kLFT5", key::CtrlLeft},
    {"kRIT5", key::CtrlRight},
    {"kHOM5", key::CtrlHome},
    {"kEND5", key::CtrlEnd},
    {"kNXT5", key::CtrlPgDn},
    {"kPRV5", key::CtrlPgUp},
    // Shift (2) alone leaves a cursor key as it is.
    {"kUP", key::Up},
    {"kDN", key::Down},
    {"kLFT", key::Left},
    {"kRIT", key::Right},
    {"kHOM", key::Home},
    {"kEND", key::End},
    {"kNXT", key::PgDn},
    {"kPRV", key::PgUp},
    {"kIC", key::Ins},
    {"kDC", key::Del},
};

// A character typed on the terminal; characters beyond ASCII become their
// code page 437 byte when the PC has them.
int TranslateCharacter(int ch) {
    switch (ch) {
        case '\r':
        case '\n':
            return key::Enter;
        case 127:
        case 8:
            return key::Backspace;
        default:
            break;
    }
    if (ch <= 0) return 0;  // NUL would read as the start of an extended key
    if (ch < 128) return ch;
    for (int b = 128; b < 256; ++b) {
        if (cp437::ToUnicode(static_cast<std::uint8_t>(b)) == static_cast<char32_t>(ch)) return b;
    }
    return 0;
}

// The cursor and editing keys of a control sequence, by final character
// (ESC [ A, ESC O H ...) or by number with the final "~" (ESC [ 5 ~).
int CursorKeyOfFinal(char final) {
    switch (final) {
        case 'A':
            return key::Up;
        case 'B':
            return key::Down;
        case 'C':
            return key::Right;
        case 'D':
            return key::Left;
        case 'H':
            return key::Home;
        case 'F':
            return key::End;
        case 'P':
            return key::F1;
        case 'Q':
            return key::F2;
        case 'R':
            return key::F3;
        case 'S':
            return key::F4;
        case 'Z':
            return key::ShiftTab;
        default:
            return 0;
    }
}

int KeyOfNumber(int n) {
    switch (n) {
        case 1:
        case 7:
            return key::Home;
        case 2:
            return key::Ins;
        case 3:
            return key::Del;
        case 4:
        case 8:
            return key::End;
        case 5:
            return key::PgUp;
        case 6:
            return key::PgDn;
        case 11:
            return key::F1;
        case 12:
            return key::F2;
        case 13:
            return key::F3;
        case 14:
            return key::F4;
        case 15:
            return key::F5;
        case 17:
            return key::F6;
        case 18:
            return key::F7;
        case 19:
            return key::F8;
        case 20:
            return key::F9;
        case 21:
            return key::F10;
        default:
            return 0;
    }
}

// The Ctrl form of a key where the PC keyboard has one of its own.
int CtrlFormOf(int code) {
    switch (code) {
        case key::Left:
            return key::CtrlLeft;
        case key::Right:
            return key::CtrlRight;
        case key::Home:
            return key::CtrlHome;
        case key::End:
            return key::CtrlEnd;
        case key::PgUp:
            return key::CtrlPgUp;
        case key::PgDn:
            return key::CtrlPgDn;
        default:
            return 0;
    }
}

// Applies an xterm modifier parameter (1 + Shift 1, Alt 2, Ctrl 4). Shift
// leaves a key as it is; Alt has no code of its own here.
int WithModifier(int code, int modifier) {
    if (code == 0 || modifier <= 1) return code;
    const int bits = modifier - 1;
    if (bits & 2) return 0;
    if (bits & 4) return CtrlFormOf(code);
    return code;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int Translate(const TermKey& k) {
    if (!k.function) return TranslateCharacter(k.code);
    for (const auto& [name, code] : kNamed) {
        if (name == k.name) return code;
    }
    return 0;
}

int TranslateAfterEscape(const TermKey& k) {
    if (k.function) return 0;
    const int ch = k.code;
    if (ch >= 'a' && ch <= 'z') return key::Alt(static_cast<char>(ch - 'a' + 'A'));
    if (ch >= 'A' && ch <= 'Z') return key::Alt(static_cast<char>(ch));
    if (ch >= '0' && ch <= '9') return key::AltDigit(static_cast<char>(ch));
    return 0;
}

bool StartsSequence(int ch) { return ch == '[' || ch == 'O'; }

bool EndsSequence(std::string_view soFar, int ch) {
    if (soFar.empty()) return false;
    if (soFar[0] == 'O') {
        // SS3: an optional modifier number, then one final character.
        return !((ch >= '0' && ch <= '9') || ch == ';');
    }
    // CSI. The Linux console sends F1-F5 as ESC [ [ A .. ESC [ [ E.
    if (soFar == "[" && ch == '[') return false;
    if (soFar == "[[") return true;
    // rxvt ends modified keys with "$" (Shift) or "^" (Ctrl), e.g. ESC [ 2 $.
    if (ch == '$') return soFar.size() > 1 && IsDigit(soFar.back());
    return ch >= 0x40 && ch <= 0x7E;
}

namespace {

// The parameters of a sequence: "n", "n;m" or none.
struct SequenceParameters {
    int number = 0;
    int modifier = 1;
    bool haveNumber = false;
};

// Reads the parameters between the introducer and the final character;
// false for any other form.
bool ReadParameters(std::string_view body, SequenceParameters& p) {
    std::size_t i = 0;
    while (i < body.size() && IsDigit(body[i])) {
        p.number = p.number * 10 + (body[i] - '0');
        p.haveNumber = true;
        if (p.number > 999) return false;
        ++i;
    }
    if (i == body.size()) return true;
    if (body[i] != ';') return false;
    ++i;
    if (i == body.size()) return false;
    p.modifier = 0;
    while (i < body.size() && IsDigit(body[i])) {
        p.modifier = p.modifier * 10 + (body[i] - '0');
        if (p.modifier > 99) return false;
        ++i;
    }
    return i == body.size();
}

}  // namespace

int TranslateSequence(std::string_view seq) {
    if (seq.size() < 2) return 0;
    const char intro = seq[0];
    const char final = seq.back();
    std::string_view body = seq.substr(1, seq.size() - 2);

    if (intro == '[' && body == "[") {
        // Linux console function keys.
        if (final >= 'A' && final <= 'E') return key::F1 + key::Ext(final - 'A');
        return 0;
    }
    if (intro != '[' && intro != 'O') return 0;

    SequenceParameters p;
    if (!ReadParameters(body, p)) return 0;
    int number = p.number;
    int modifier = p.modifier;
    const bool haveNumber = p.haveNumber;

    if (intro == 'O') {
        // SS3 keys: cursor keys in application mode, F1-F4; old xterms put
        // the modifier right after the O ("ESC O 5 D"); rxvt sends Ctrl+arrow
        // as lower-case finals.
        if (haveNumber && modifier == 1) std::swap(number, modifier);
        switch (final) {
            case 'a':
                return key::Up;
            case 'b':
                return key::Down;
            case 'c':
                return key::CtrlRight;
            case 'd':
                return key::CtrlLeft;
            case 'M':
                return WithModifier(key::Enter, modifier);
            default:
                break;
        }
        if (final == 'Z') return 0;
        return WithModifier(CursorKeyOfFinal(final), modifier);
    }

    switch (final) {
        case '~':
            return haveNumber ? WithModifier(KeyOfNumber(number), modifier) : 0;
        case '^':
            return haveNumber && modifier == 1 ? CtrlFormOf(KeyOfNumber(number)) : 0;
        case '$':
            return haveNumber && modifier == 1 ? KeyOfNumber(number) : 0;
        case 'a':
            return key::Up;  // rxvt Shift+cursor keys
        case 'b':
            return key::Down;
        case 'c':
            return key::Right;
        case 'd':
            return key::Left;
        default:
            break;
    }
    // "ESC [ A" or "ESC [ 1 ; 5 D": a number other than 1 does not belong here.
    if (haveNumber && number != 1) return 0;
    return WithModifier(CursorKeyOfFinal(final), modifier);
}

int KeyAssembler::wait() const {
    switch (state_) {
        case State::Idle:
            return -1;
        case State::AfterEsc:
        case State::Sequence:
            return kSequenceGapMs;
    }
    return -1;
}

void KeyAssembler::emit(int code) {
    if (code != 0) keys_.push_back(code);
}

int KeyAssembler::take() {
    const int code = keys_.front();
    keys_.pop_front();
    return code;
}

void KeyAssembler::clear() {
    state_ = State::Idle;
    held_.clear();
    sequence_.clear();
    keys_.clear();
}

void KeyAssembler::feed(const TermKey& key) {
    step(Unit{key.function, key.code, std::string(key.name)});
}

void KeyAssembler::step(const Unit& unit) {
    switch (state_) {
        case State::Idle:
            if (!unit.function && unit.code == 27) {
                state_ = State::AfterEsc;
                return;
            }
            emit(Translate({unit.function, unit.code, unit.name}));
            return;
        case State::AfterEsc:
            if (!unit.function && StartsSequence(unit.code)) {
                state_ = State::Sequence;
                held_ = {unit};
                sequence_ = std::string(1, static_cast<char>(unit.code));
                return;
            } else {
                const int code = TranslateAfterEscape({unit.function, unit.code, unit.name});
                state_ = State::Idle;
                if (code != 0) {
                    emit(code);
                    return;
                }
                // Alt with a key that is no letter or digit (Alt+-, Alt+Space,
                // Alt+.): no key of the PC's, never Esc. Ignored, as Alt+digit
                // is where nothing takes it.
                if (!unit.function && unit.code >= 0x20 && unit.code <= 0x7E) return;
                emit(key::Esc);
                step(unit);
            }
            return;
        case State::Sequence: {
            held_.push_back(unit);
            if (unit.function || unit.code < 0x20 || unit.code > 0x7E || sequence_.size() >= 16) {
                release();
                return;
            }
            const bool ends = EndsSequence(sequence_, unit.code);
            sequence_ += static_cast<char>(unit.code);
            if (ends) {
                state_ = State::Idle;
                held_.clear();
                emit(TranslateSequence(sequence_));
            } else if (sequence_.size() >= 16) {
                release();
            }
            return;
        }
    }
}

void KeyAssembler::release() {
    std::vector<Unit> units;
    units.swap(held_);
    state_ = State::Idle;
    const bool onlyStart = sequence_.size() == 1 && units.size() == 1;
    sequence_.clear();
    // ESC [ or ESC O and nothing more: Alt+[ or Alt+Shift+O.
    if (onlyStart) return;
    emit(key::Esc);
    for (const Unit& u : units) step(u);
}

void KeyAssembler::pause() {
    if (state_ == State::AfterEsc) {
        state_ = State::Idle;
        emit(key::Esc);
    } else if (state_ == State::Sequence) {
        release();
    }
}

}  // namespace kestro::keymap
