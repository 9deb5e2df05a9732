// The pure parts of the terminal backend: colours of an attribute per
// terminal ability, key assembly from ncurses units, and the host facts
// read from /proc texts. Also the crash path: a stack overflow still puts
// the terminal back and the process dies of the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "console/host_info.h"
#include "console/keymap.h"
#include "console/keys.h"
#include "console/palette.h"
#include "console/signals.h"

namespace kestro {
namespace {

using palette::Look;

TEST(Palette, AttributeOnEachKindOfTerminal) {
    const palette::Capability mono{0, 0, false}, eight{8, 64, true}, sixteen{256, 65536, true},
        noBlink{256, 65536, false};
    const struct {
        const char* name;
        std::uint8_t attr;
        palette::Capability cap;
        Look look;
    } cases[] = {
        {"yellow on blue, 16 colours",
         0x1E,
         sixteen,
         {1 + 14 + 16 * 1, false, false, false, false}},
        {"blinking white on red", 0xCF, sixteen, {1 + 15 + 16 * 4, false, true, false, false}},
        {"blink shown bold", 0xCF, noBlink, {1 + 15 + 16 * 4, true, false, false, false}},
        {"bright on 8 colours is bold", 0x1E, eight, {1 + 6 + 8 * 1, true, false, false, false}},
        {"grey on grey past 64 pairs", 0x77, eight, {1 + 8 * 7, false, false, false, true}},
        {"mono: light grey is reverse", 0x70, mono, {0, false, false, true, false}},
        {"mono: bright is bold", 0x0F, mono, {0, true, false, false, false}},
        {"mono: black on black is blank", 0x00, mono, {0, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(palette::LookOf(c.attr, c.cap), c.look);
    }
}

TEST(Palette, PairsUseAnsiNumbers) {
    using palette::Layout;
    // DOS blue (1) is ANSI blue (4); DOS yellow (14) is bright ANSI yellow (3 + 8).
    const auto p = palette::ColoursOfPair(Layout::Sixteen, 1 + 14 + 16 * 1);
    EXPECT_EQ(p.fg, palette::kYellow + 8);
    EXPECT_EQ(p.bg, palette::kBlue);
    const auto q = palette::ColoursOfPair(Layout::Eight, 1 + 4 + 8 * 3);
    EXPECT_EQ(q.fg, palette::kRed);
    EXPECT_EQ(q.bg, palette::kCyan);
    EXPECT_EQ(palette::PairCount(Layout::Eight, {8, 64, false}), 63);
    EXPECT_EQ(palette::PairCount(Layout::Sixteen, {256, 65536, false}), 128);
}

// The colours a terminal shows for a look, in ANSI numbers (-1: the
// terminal's own): bold brightens a dark foreground on the colour layouts
// that have no bright foregrounds, reverse video swaps the two, and a blank
// cell shows its background only.
palette::PairColours Shown(const Look& look, palette::Layout layout) {
    palette::PairColours c = palette::ColoursOfPair(layout, look.pair);
    const bool boldBrightens = layout != palette::Layout::Sixteen;
    if (look.bold && boldBrightens && c.fg >= 0 && c.fg < 8) c.fg = static_cast<short>(c.fg + 8);
    if (look.reverse) std::swap(c.fg, c.bg);
    if (look.blank) c.fg = c.bg;
    return c;
}

TEST(Palette, EveryAttributeShowsItsColoursOn8And16ColourTerminals) {
    // DOS colour numbers to ANSI ones.
    const short ansi[8] = {palette::kBlack, palette::kBlue,    palette::kGreen,  palette::kCyan,
                           palette::kRed,   palette::kMagenta, palette::kYellow, palette::kWhite};
    const struct {
        const char* name;
        palette::Capability cap;
    } terminals[] = {
        {"xterm, screen, linux: 8 colours, 64 pairs", {8, 64, false}},
        {"8 colours, 64 pairs, blink", {8, 64, true}},
        {"8 colours, 256 pairs", {8, 256, false}},
        {"16 colours, 256 pairs", {16, 256, false}},
        {"256 colours", {256, 65536, true}},
    };
    for (const auto& t : terminals) {
        const palette::Layout layout = palette::LayoutOf(t.cap);
        const int defined = palette::PairCount(layout, t.cap);
        for (int attr = 0; attr < 256; ++attr) {
            SCOPED_TRACE(std::string(t.name) + ", attribute " + std::to_string(attr));
            const int fg = attr & 15, bg = (attr >> 4) & 7;
            const Look look = palette::LookOf(static_cast<std::uint8_t>(attr), t.cap);
            EXPECT_LE(look.pair, defined);
            const palette::PairColours shown = Shown(look, layout);
            EXPECT_EQ(shown.bg, ansi[bg]);
            // Blinking shown bold brightens a dark foreground too.
            const bool blinkBrightens =
                (attr & 128) != 0 && !t.cap.blink && layout != palette::Layout::Sixteen;
            if (fg == bg) {
                EXPECT_EQ(shown.fg, shown.bg);  // a colour on itself
            } else {
                EXPECT_NE(shown.fg, shown.bg);
                EXPECT_EQ(shown.fg, ansi[fg & 7] + (blinkBrightens ? 8 : fg & 8));
            }
        }
    }
}

// What the terminal backend paints each attribute in: explicit colours on
// every colour terminal (none left to the terminal's own, which may be dark
// on light), the same on a terminal one pair short (xterm, linux) as on one
// with 256 colours, but for the bold that brightens there.
TEST(Palette, EveryAttributeIsPaintedInItsOwnColours) {
    const palette::Capability xterm{8, 64, false};
    const palette::Capability xterm256{256, 65536, false};
    for (int attr = 0; attr < 256; ++attr) {
        SCOPED_TRACE("attribute " + std::to_string(attr));
        const auto a = static_cast<std::uint8_t>(attr);
        const palette::PairColours shortOne = palette::ColoursOf(a, xterm);
        const palette::PairColours full = palette::ColoursOf(a, xterm256);
        EXPECT_GE(shortOne.fg, 0);
        EXPECT_GE(shortOne.bg, 0);
        EXPECT_EQ(shortOne.bg, full.bg);
        if (!palette::LookOf(a, xterm).blank) {
            EXPECT_EQ(shortOne.fg, full.fg & 7);
        }
    }
    EXPECT_EQ(palette::ColoursOf(0x07, xterm).fg, palette::kWhite);
    EXPECT_EQ(palette::ColoursOf(0x07, xterm).bg, palette::kBlack);
    EXPECT_EQ(palette::ColoursOf(0x0F, xterm).fg, palette::kWhite);
}

TEST(Palette, BrightWhiteOnGreyOnA64PairTerminal) {
    const palette::Capability xterm{8, 64, false};
    const Look look = palette::LookOf(0x7F, xterm);
    EXPECT_FALSE(look.blank);
    EXPECT_TRUE(look.bold);
    const auto c = palette::ColoursOfPair(palette::LayoutOf(xterm), look.pair);
    EXPECT_EQ(c.fg, palette::kWhite);
    EXPECT_EQ(c.bg, palette::kWhite);
    // White on black gave its pair up and is pair 0, painted as white on black.
    EXPECT_EQ(palette::LookOf(0x07, xterm).pair, 0);
    const auto zero = palette::ColoursOfPair(palette::LayoutOf(xterm), 0);
    EXPECT_EQ(zero.fg, palette::kWhite);
    EXPECT_EQ(zero.bg, palette::kBlack);
}

// Feeds characters (each as a unit, ESC as 27), with "|" standing for a
// pause in the input, and returns the keys that came out.
std::vector<int> Assemble(const std::string& input) {
    keymap::KeyAssembler a;
    std::vector<int> out;
    for (char ch : input) {
        if (ch == '|')
            a.pause();
        else
            a.feed({false, static_cast<unsigned char>(ch), {}});
        while (a.ready()) out.push_back(a.take());
    }
    a.pause();
    while (a.ready()) out.push_back(a.take());
    return out;
}

TEST(KeyAssembler, EscapeCombinations) {
    const struct {
        const char* name;
        std::string input;
        std::vector<int> keys;
    } cases[] = {
        {"lone Esc", "\x1b", {key::Esc}},
        {"Esc then a pause then x", "\x1b|x", {key::Esc, 'x'}},
        {"Alt+X", "\x1bx", {keymap::TranslateAfterEscape({false, 'x', {}})}},
        {"cursor up sequence", "\x1b[A", {keymap::TranslateSequence("[A")}},
        {"ctrl+left sequence", "\x1b[1;5D", {keymap::TranslateSequence("[1;5D")}},
        {"broken sequence gives its keys back", "\x1b[1|", {key::Esc, '[', '1'}},
        {"Esc Esc", "\x1b\x1b|", {key::Esc, key::Esc}},
        {"plain text", "ab", {'a', 'b'}},
        // Alt with a key that is no letter or digit is no key at all, never Esc.
        {"Alt+- is ignored", "\x1b-", {}},
        {"Alt+Space is ignored", "\x1b ", {}},
        {"Alt+. is ignored", "\x1b.ab", {'a', 'b'}},
        {"Alt+[ is ignored", "\x1b[|", {}},
        {"Alt+Shift+O is ignored", "\x1bO|x", {'x'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Assemble(c.input), c.keys);
    }
}

TEST(KeyAssembler, WaitsOnlyWhileHolding) {
    keymap::KeyAssembler a;
    EXPECT_EQ(a.wait(), -1);
    a.feed({false, 27, {}});
    EXPECT_EQ(a.wait(), keymap::KeyAssembler::kSequenceGapMs);
    a.feed({false, '[', {}});
    EXPECT_EQ(a.wait(), keymap::KeyAssembler::kSequenceGapMs);
    a.feed({true, 0, "KEY_UP"});  // a function key cuts the sequence short
    EXPECT_FALSE(a.holding());
    std::vector<int> out;
    while (a.ready()) out.push_back(a.take());
    EXPECT_EQ(out, (std::vector<int>{key::Esc, '[', keymap::Translate({true, 0, "KEY_UP"})}));
    a.feed({false, 27, {}});
    a.clear();
    EXPECT_FALSE(a.holding());
    EXPECT_FALSE(a.ready());
}

// The bytes of a cursor key 60 ms apart (a slow link) are still one key:
// the reader waits longer than that for each next byte before it takes
// what it holds as it stands.
TEST(KeyAssembler, ASequenceSplit60MsApartIsOneKey) {
    keymap::KeyAssembler a;
    for (const char ch : std::string("\x1b[A")) {
        if (a.holding()) {
            EXPECT_GT(a.wait(), 60) << "the reader would give up within 60 ms";
        }
        a.feed({false, static_cast<unsigned char>(ch), {}});
    }
    ASSERT_TRUE(a.ready());
    EXPECT_EQ(a.take(), key::Up);
    EXPECT_FALSE(a.ready());
    EXPECT_LE(keymap::KeyAssembler::kSequenceGapMs, 150) << "a lone Esc must still act at once";
}

TEST(HostInfo, ParsedFromProcTexts) {
    const ProcessorInfo cpu = ProcessorInfoOf(
        "processor\t: 0\nmodel name\t: Example CPU @ 2.40GHz\ncpu MHz\t\t: 2394.454\n\n"
        "processor\t: 1\nmodel name\t: Example CPU @ 2.40GHz\ncpu MHz\t\t: 2400.000\n");
    EXPECT_EQ(cpu.count, 2);
    EXPECT_EQ(cpu.model, "Example CPU @ 2.40GHz");
    EXPECT_EQ(cpu.mhz, 2394);
    const ProcessorInfo arm = ProcessorInfoOf("processor : 0\nBogoMIPS : 50.00\n");
    EXPECT_EQ(arm.count, 1);
    EXPECT_EQ(arm.mhz, 0);

    const MemoryInfo mem = MemoryInfoOf(
        "MemTotal:       16318480 kB\nMemFree:  1000 kB\nMemAvailable:   8000000 kB\n");
    EXPECT_EQ(mem.totalBytes, 16318480ULL * 1024);
    EXPECT_EQ(mem.availableBytes, 8000000ULL * 1024);
    EXPECT_EQ(MemoryInfoOf("MemTotal: 2048 kB\nMemFree: 1024 kB\n").availableBytes, 1024ULL * 1024);

    const struct {
        const char* release;
        int version;
    } releases[] = {{"6.1.0-18-amd64", 601}, {"2.6.32", 206}, {"5.15", 515}, {"4", 400}, {"x", 0}};
    for (const auto& r : releases) EXPECT_EQ(OsVersionOf(r.release), r.version) << r.release;

    EXPECT_EQ(UserNameFrom("  ", "Ann Lee,Room 4,,", "ann"), "Ann Lee");
    EXPECT_EQ(UserNameFrom(nullptr, ",,,", "ann"), "ann");
    EXPECT_EQ(UserNameFrom(" Chris ", "Ann Lee", "ann"), "Chris");
}

volatile bool gKeepGoing = true;

// Deeper and deeper until the stack runs out (the flag is never cleared).
int Recurse(int depth) {
    volatile char block[4096];
    block[0] = static_cast<char>(depth);
    if (!gKeepGoing) return block[0];
    return Recurse(depth + 1) + block[0];
}

TEST(Signals, StackOverflowStillRestoresAndDiesOfTheSignal) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer takes SIGSEGV for its own report before any handler
    // of the program; the normal build runs this test, and the terminal
    // crash test runs the sanitizer build with that handling turned off.
    GTEST_SKIP() << "AddressSanitizer handles SIGSEGV itself";
#endif
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        signals::Install();
        signals::SetScreenActive(true);
        Recurse(0);
        ::_exit(0);
    }
    ::close(out[1]);
    std::string written;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) written.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    // Normal screen, colours reset and the cursor shown again.
    EXPECT_NE(written.find("\033[?1049l"), std::string::npos);
    EXPECT_NE(written.find("\033[?25h"), std::string::npos);
}

}  // namespace
}  // namespace kestro
