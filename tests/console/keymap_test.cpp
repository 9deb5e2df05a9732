// The terminal key table: ncurses function keys by name, characters, Alt
// combinations after ESC and raw control sequences.
#include "console/keymap.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/terminal.h"

namespace kestro {
namespace {

using keymap::TermKey;

// The helpers set TermKey's first field to true for a named key and false for a character;
// TranslateAfterEscape is used for a key read right after ESC.
int Named(std::string_view name) { return keymap::Translate(TermKey{true, 0, name}); }
int Char(int ch) { return keymap::Translate(TermKey{false, ch, {}}); }
int AfterEsc(int ch) { return keymap::TranslateAfterEscape(TermKey{false, ch, {}}); }

struct NamedCase {
    const char* name;
    int code;
};
// Lets gtest print a case as name -> code when a parameter is shown in a failure.
void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name << " -> " << c.code; }

class NamedKeys : public testing::TestWithParam<NamedCase> {};

// Special keys carry the PC scan code in the high byte, e.g. F1 is scan 59, so 59 * 256 = 15104;
// Enter and Backspace are plain characters 13 and 8, and 0 means no key.
TEST_P(NamedKeys, MapToPcScanCodes) {
    EXPECT_EQ(Named(GetParam().name), GetParam().code) << GetParam().name;
}

// In the k...5 names the 5 is the Ctrl modifier, so kLFT5 is Ctrl+Left at 115 * 256; kUP5
// (Ctrl+Up) and kLFT3 (Alt+Left) give 0 here.
INSTANTIATE_TEST_SUITE_P(
    Curses, NamedKeys,
    testing::Values(NamedCase{"KEY_F(1)", 59 * 256}, NamedCase{"KEY_F(2)", 60 * 256},
                    NamedCase{"KEY_F(5)", 63 * 256}, NamedCase{"KEY_F(9)", 67 * 256},
                    NamedCase{"KEY_F(10)", 68 * 256}, NamedCase{"KEY_UP", 72 * 256},
                    NamedCase{"KEY_DOWN", 80 * 256}, NamedCase{"KEY_LEFT", 75 * 256},
                    NamedCase{"KEY_RIGHT", 77 * 256}, NamedCase{"KEY_HOME", 71 * 256},
                    NamedCase{"KEY_END", 79 * 256}, NamedCase{"KEY_PPAGE", 73 * 256},
                    NamedCase{"KEY_NPAGE", 81 * 256}, NamedCase{"KEY_IC", 82 * 256},
                    NamedCase{"KEY_DC", 83 * 256}, NamedCase{"KEY_BTAB", 15 * 256},
                    NamedCase{"KEY_ENTER", 13}, NamedCase{"KEY_BACKSPACE", 8},
                    NamedCase{"kLFT5", 115 * 256}, NamedCase{"kRIT5", 116 * 256},
                    NamedCase{"kEND5", 117 * 256}, NamedCase{"kNXT5", 118 * 256},
                    NamedCase{"kHOM5", 119 * 256}, NamedCase{"kPRV5", 132 * 256},
                    // Keypad and shifted forms stand for the plain keys.
                    NamedCase{"KEY_A1", 71 * 256}, NamedCase{"KEY_C3", 81 * 256},
                    NamedCase{"KEY_SLEFT", 75 * 256}, NamedCase{"KEY_SR", 72 * 256},
                    // Keys the PC program has no code for.
                    NamedCase{"KEY_F(11)", 0}, NamedCase{"kUP5", 0}, NamedCase{"kLFT3", 0},
                    NamedCase{"KEY_MOUSE", 0}, NamedCase{"", 0}));

// CR and LF both become Enter (13) and DEL (127) becomes Backspace (8); the other control codes, 0
// included, keep their value.
TEST(KeymapCharacters, ControlCharactersBecomeTheirPcKeys) {
    struct {
        int in, out;
    } cases[] = {{'\r', 13}, {'\n', 13}, {127, 8}, {8, 8}, {'\t', 9}, {3, 3}, {1, 1}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(Char(c.in), c.out) << "character " << c.in;
}

TEST(KeymapCharacters, PrintableAsciiIsItself) {
    for (int ch = 32; ch < 127; ++ch) EXPECT_EQ(Char(ch), ch) << static_cast<char>(ch);
}

// Code points become code page 437 bytes, e.g. é U+00E9 is 130 and ≈ U+2248 is 247; Cyrillic
// U+0416 and CJK U+4E00 have no byte and give 0.
TEST(KeymapCharacters, UnicodeBecomesCodePage437) {
    struct {
        int in, out;
    } cases[] = {{0x00E9, 130}, {0x00C7, 128}, {0x00FC, 129}, {0x00A3, 156},
                 {0x00F1, 164}, {0x2248, 247}, {0x0416, 0},   {0x4E00, 0}};
    for (const auto& c : cases) EXPECT_EQ(Char(c.in), c.out) << "U+" << std::hex << c.in;
}

// Alt+letter is the letter key's scan code times 256, counted along its keyboard row: R is index 3
// of the row starting at 16, so 19 * 256 = 4864, which must equal key::AltR.
TEST(KeymapAlt, LettersFollowThePcKeyboardRows) {
    const std::string rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int firstScan[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r) {
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const char upper = rows[r][i];
            const int expected = 256 * (firstScan[r] + static_cast<int>(i));
            EXPECT_EQ(AfterEsc(upper), expected) << "Alt+" << upper;
            // Lower and upper case give the same code.
            EXPECT_EQ(AfterEsc(upper - 'A' + 'a'), expected) << "Alt+" << upper << " lower case";
        }
    }
    EXPECT_EQ(AfterEsc('c'), key::AltC);
    EXPECT_EQ(AfterEsc('r'), key::AltR);
}

TEST(KeymapAlt, DigitsFollowTheTopRow) {
    // Alt+1 is 120 * 256 up to Alt+9 at 128 * 256; 0 comes after 9 on the top row, so Alt+0 is 129
    // * 256.
    for (char d = '1'; d <= '9'; ++d) EXPECT_EQ(AfterEsc(d), 256 * (120 + d - '1')) << "Alt+" << d;
    EXPECT_EQ(AfterEsc('0'), 256 * 129);
}

TEST(KeymapAlt, OtherKeysAfterEscAreNotCombinations) {
    // ESC, space, punctuation, '[', CR, DEL, a non-ASCII character and a named key after ESC are
    // not Alt combinations and give 0.
    for (int ch : {27, 32, 33, 91, 13, 127, 0x00E9}) EXPECT_EQ(AfterEsc(ch), 0) << ch;
    EXPECT_EQ(keymap::TranslateAfterEscape(TermKey{true, 0, "KEY_UP"}), 0);
}

struct SequenceCase {
    const char* seq;
    int code;
};
void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << "ESC " << c.seq << " -> " << c.code;
}

class Sequences : public testing::TestWithParam<SequenceCase> {};

// The string holds the bytes after ESC; in ";5" forms 5 means Ctrl, 2 (Shift) is ignored and 3
// (Alt) has no code. Broken forms such as "[1;D", a lone "[", an empty string or "XA" give 0.
TEST_P(Sequences, Translate) {
    EXPECT_EQ(keymap::TranslateSequence(GetParam().seq), GetParam().code)
        << "ESC " << GetParam().seq;
}

INSTANTIATE_TEST_SUITE_P(
    Raw, Sequences,
    testing::Values(
        // Cursor keys, normal and application mode.
        SequenceCase{"[A", key::Up}, SequenceCase{"[B", key::Down}, SequenceCase{"[C", key::Right},
        SequenceCase{"[D", key::Left}, SequenceCase{"[H", key::Home}, SequenceCase{"[F", key::End},
        SequenceCase{"OA", key::Up}, SequenceCase{"OD", key::Left}, SequenceCase{"OH", key::Home},
        // VT220 editing keys and their rxvt/Linux spellings.
        SequenceCase{"[1~", key::Home}, SequenceCase{"[7~", key::Home},
        SequenceCase{"[2~", key::Ins}, SequenceCase{"[3~", key::Del}, SequenceCase{"[4~", key::End},
        SequenceCase{"[8~", key::End}, SequenceCase{"[5~", key::PgUp},
        SequenceCase{"[6~", key::PgDn},
        // Function keys: xterm, VT220 and Linux console.
        SequenceCase{"OP", key::F1}, SequenceCase{"OS", key::F4}, SequenceCase{"[11~", key::F1},
        SequenceCase{"[15~", key::F5}, SequenceCase{"[17~", key::F6},
        SequenceCase{"[21~", key::F10}, SequenceCase{"[[A", key::F1}, SequenceCase{"[[E", key::F5},
        SequenceCase{"[Z", key::ShiftTab},
        // Ctrl (modifier 5) where the PC has a Ctrl form.
        SequenceCase{"[1;5D", key::CtrlLeft}, SequenceCase{"[1;5C", key::CtrlRight},
        SequenceCase{"[1;5H", key::CtrlHome}, SequenceCase{"[1;5F", key::CtrlEnd},
        SequenceCase{"[5;5~", key::CtrlPgUp}, SequenceCase{"[6;5~", key::CtrlPgDn},
        SequenceCase{"O5D", key::CtrlLeft}, SequenceCase{"Od", key::CtrlLeft},
        SequenceCase{"Oc", key::CtrlRight}, SequenceCase{"[7^", key::CtrlHome},
        SequenceCase{"[8^", key::CtrlEnd}, SequenceCase{"[5^", key::CtrlPgUp},
        SequenceCase{"[6^", key::CtrlPgDn},
        // Shift leaves the key alone.
        SequenceCase{"[1;2A", key::Up}, SequenceCase{"[3;2~", key::Del},
        SequenceCase{"[2$", key::Ins}, SequenceCase{"[d", key::Left},
        // No PC key for these.
        SequenceCase{"[1;5A", 0}, SequenceCase{"[1;3D", 0}, SequenceCase{"[3;5~", 0},
        SequenceCase{"[99~", 0}, SequenceCase{"[2;5H", 0}, SequenceCase{"[x", 0},
        SequenceCase{"[1;D", 0}, SequenceCase{"[", 0}, SequenceCase{"", 0}, SequenceCase{"XA", 0}));

TEST(KeymapSequences, CollectingStopsAtTheFinalCharacter) {
    // Feed every sequence of the table one character at a time: it must end
    // exactly at its last character.
    for (const std::string seq :
         {"[A", "[1;5D", "[5;5~", "[[A", "OP", "O5D", "[7^", "[2$", "[21~"}) {
        // Every sequence starts with '[' or 'O'; 'x' and a second ESC do not start one.
        ASSERT_TRUE(keymap::StartsSequence(seq[0])) << seq;
        std::string soFar(1, seq[0]);
        for (std::size_t i = 1; i < seq.size(); ++i) {
            const bool ends = keymap::EndsSequence(soFar, seq[i]);
            // Digits, ';' and a second '[' keep collecting; only the last character, such as 'D',
            // '~', '^' or '$', may end the sequence.
            EXPECT_EQ(ends, i + 1 == seq.size()) << seq << " at " << i;
            soFar += seq[i];
        }
    }
    EXPECT_FALSE(keymap::StartsSequence('x'));
    EXPECT_FALSE(keymap::StartsSequence(27));
}

// --- the command interpreter's prompt ---

TEST(ShellPrompt, PromptCommandInTheTypeAhead) {
    struct {
        const char* typeAhead;
        const char* prompt;
    } cases[] = {{"prompt KS} $P \r", "KS} $P "},
                 {"PROMPT $P$G\r", "$P$G"},
                 {"prompt x", "x"},
                 {"dir\r", ""},
                 {"prompter x\r", ""},
                 {"", ""}};
    // The word prompt counts in any case when followed by a space; the text after it up to CR is
    // taken, trailing space included, or up to the end when no CR comes, while "prompter" and
    // other commands give "".
    for (const auto& c : cases) EXPECT_EQ(PromptCommandOf(c.typeAhead), c.prompt) << c.typeAhead;
}

// $P becomes the shell's own current directory form, $G >, $N C, $Q =, $B |, $L <, $_ a newline,
// and codes are read in either case.
TEST(ShellPrompt, DosPromptAsPs1) {
    struct {
        const char* dos;
        ShellKind kind;
        const char* ps1;
    } cases[] = {
        {"KS} $P ", ShellKind::Bash, "KS} \\w "},
        {"KS} $P ", ShellKind::Zsh, "KS} %~ "},
        {"KS} $P ", ShellKind::Other, "KS} ${PWD} "},
        {"$p$g", ShellKind::Bash, "\\w>"},
        {"$N:$Q$B$L", ShellKind::Other, "C:=|<"},
        {"a$_b", ShellKind::Other, "a\nb"},
        {"100% $$ `x` \\ !", ShellKind::Bash, "100% \\044 \\140x\\140 \\\\ !!"},
        {"100% $$", ShellKind::Zsh, "100%% $"},
        {"$$ `x` \\", ShellKind::Other, "\\$ \\`x\\` \\\\"},
        {"a$Xb$", ShellKind::Other, "ab\\$"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ps1FromDosPrompt(c.dos, c.kind), c.ps1)
            << c.dos << " kind " << static_cast<int>(c.kind);
    }
}

// Only the file name counts: /opt/bash/bin/dash is Other even though its path contains bash.
TEST(ShellPrompt, ShellKindByFileName) {
    EXPECT_EQ(ShellKindOf("/bin/bash"), ShellKind::Bash);
    EXPECT_EQ(ShellKindOf("bash"), ShellKind::Bash);
    EXPECT_EQ(ShellKindOf("/usr/bin/zsh"), ShellKind::Zsh);
    EXPECT_EQ(ShellKindOf("/bin/sh"), ShellKind::Other);
    EXPECT_EQ(ShellKindOf("/opt/bash/bin/dash"), ShellKind::Other);
}

TEST(ShellPrompt, EveryCapitalisedExitIsAnAlias) {
    const std::vector<std::string> words = ExitSpellings();
    EXPECT_EQ(words.size(), 15u);  // 2^4 spellings but "exit" itself
    const std::set<std::string> unique(words.begin(), words.end());
    EXPECT_EQ(unique.size(), words.size());
    for (const char* w : {"EXIT", "Exit", "eXIT", "exiT"}) EXPECT_EQ(unique.count(w), 1u) << w;
    EXPECT_EQ(unique.count("exit"), 0u);
    // The single alias command must start with "alias " and hold " word=exit" for every spelling,
    // so each capitalised form typed at the shell runs exit.
    const std::string alias = ExitAliasCommand();
    EXPECT_EQ(alias.rfind("alias ", 0), 0u);
    for (const std::string& w : words)
        EXPECT_NE(alias.find(" " + w + "=exit"), std::string::npos) << w;
}

}  // namespace
}  // namespace kestro
