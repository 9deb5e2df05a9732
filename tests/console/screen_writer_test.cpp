// The frame writer: the bytes it sends are played on a small ANSI terminal
// model (cursor moves, SGR, characters with the pending wrap of the last
// column), which must end up showing the cells as they look; and the moves
// and colour changes it picks are the shortest ones.
#include "console/screen_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestro::screenout {
namespace {

// What a terminal does with the sequences the writer sends. Anything else
// fails the test.
struct Terminal {
    // The screen in row-major order: the 1-based cell (r, c) is at (r - 1) * kCols + c - 1.
    std::array<Glyph, kRows * kCols> cells{};
    // The 1-based cursor, starting at the top-left corner.
    int row = 1, col = 1;
    // Set once a character lands in the last column. The cursor stays on that column, and only the
    // next character would wrap.
    bool pendingWrap = false;
    Style style;
    // The first failure. play stops reading at it, and Shows and ShowsAsSeen report it.
    std::string error;

    // An erased cell: a blank in the background set, nothing else of the
    // colours (back colour erase).
    void erase(int r, int c) {
        // The foreground is -1, so an erased cell keeps only the current background, with no
        // foreground, bold, blink or reverse.
        cells[static_cast<std::size_t>((r - 1) * kCols + c - 1)] = Glyph{U' ', Style{-1, style.bg}};
    }
    void put(char32_t ch) {
        if (pendingWrap) {
            // The terminal wraps; a frame never relies on it.
            error = "wrapped past the last column";
            return;
        }
        cells[static_cast<std::size_t>((row - 1) * kCols + col - 1)] = Glyph{ch, style};
        // At column kCols the cursor does not move on; pendingWrap records that it is waiting.
        if (col == kCols)
            pendingWrap = true;
        else
            ++col;
    }

    // A missing or zero parameter takes the default, so "\033[H" and "\033[0;0H" both go to row 1,
    // column 1.
    static int Param(const std::vector<int>& p, std::size_t i, int otherwise) {
        return i < p.size() && p[i] != 0 ? p[i] : otherwise;
    }
    // An empty list, as in "\033[m", counts as a single 0, which is a full reset. Bright
    // foregrounds 90 to 97 become colours 8 to 15; for example, 97 gives 15.
    void sgr(const std::vector<int>& params) {
        for (int p : params.empty() ? std::vector<int>{0} : params) {
            if (p == 0)
                style = Style{};
            else if (p == 1)
                style.bold = true;
            else if (p == 22)
                style.bold = false;
            else if (p == 5)
                style.blink = true;
            else if (p == 25)
                style.blink = false;
            else if (p == 7)
                style.reverse = true;
            else if (p == 27)
                style.reverse = false;
            else if (p >= 30 && p <= 37)
                style.fg = static_cast<short>(p - 30);
            else if (p >= 90 && p <= 97)
                style.fg = static_cast<short>(p - 90 + 8);
            else if (p == 39)
                style.fg = -1;
            else if (p >= 40 && p <= 47)
                style.bg = static_cast<short>(p - 40);
            else if (p == 49)
                style.bg = -1;
            else
                error = "SGR " + std::to_string(p);
        }
    }
    void play(const std::string& bytes) {
        // The loop stops as soon as error is set, so a test sees only the first bad sequence.
        for (std::size_t i = 0; i < bytes.size() && error.empty();) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 033) {
                // Only CSI sequences are understood; any other escape fails.
                if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
                    error = "ESC without [";
                    return;
                }
                std::vector<int> params;
                std::size_t j = i + 2;
                int value = 0;
                bool any = false;
                // Collects digits and semicolons. "3;80" gives 3 and then 80, and an empty field,
                // as in ";5", gives 0, which Param treats as the default.
                for (; j < bytes.size() &&
                       (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';');
                     ++j) {
                    if (bytes[j] == ';') {
                        params.push_back(value);
                        value = 0;
                    } else {
                        value = value * 10 + (bytes[j] - '0');
                    }
                    any = true;
                }
                // The last field is kept only if there was any digit or semicolon, so "\033[m" has
                // no parameters at all.
                if (any) params.push_back(value);
                if (j >= bytes.size()) {
                    error = "unfinished sequence";
                    return;
                }
                const char final = bytes[j];
                i = j + 1;
                if (final == 'm') {
                    sgr(params);
                    continue;
                }
                // The count or first coordinate, 1 when absent, so "\033[B" moves down one row.
                const int n = Param(params, 0, 1);
                // Every cursor move or erase ends the wait to wrap.
                pendingWrap = false;
                switch (final) {
                    case 'H':
                        row = n;
                        col = Param(params, 1, 1);
                        break;
                    case 'G':
                        col = n;
                        break;
                    case 'A':
                        row -= n;
                        break;
                    case 'B':
                        row += n;
                        break;
                    case 'C':
                        col += n;
                        break;
                    case 'D':
                        col -= n;
                        break;
                    case 'J':  // the whole screen, in the colours set (back colour erase)
                        if (Param(params, 0, 0) != 2) {
                            error = "CSI J other than 2";
                            return;
                        }
                        // Unlike erase, the clear keeps the whole current style on every cell,
                        // foreground included.
                        cells.fill(Glyph{U' ', style});
                        break;
                    case 'X':  // ECH: the cursor stays
                        // Erases n cells from the cursor, stopping at the last column.
                        for (int c = col; c < col + n && c <= kCols; ++c) erase(row, c);
                        break;
                    case 'K':  // EL
                        if (Param(params, 0, 0) != 0) {
                            error = "CSI K other than to the end of the row";
                            return;
                        }
                        for (int c = col; c <= kCols; ++c) erase(row, c);
                        break;
                    default:
                        error = std::string("CSI ") + final;
                        return;
                }
                // A move off the screen fails at once, even if a later move would bring the cursor
                // back.
                if (row < 1 || row > kRows || col < 1 || col > kCols)
                    error = "moved off the screen";
                continue;
            }
            if (b == '\r') {
                col = 1;
                pendingWrap = false;
                ++i;
                continue;
            }
            if (b == '\b') {
                // With a wrap pending, the cursor stays on the last column and the backspace only
                // ends the wait.
                if (col > 1 && !pendingWrap) --col;
                pendingWrap = false;
                ++i;
                continue;
            }
            // Carriage return and backspace are the only control codes a frame may contain.
            if (b < 0x20) {
                error = "control code " + std::to_string(b);
                return;
            }
            // One UTF-8 character.
            char32_t ch = b;
            std::size_t len = 1;
            // The lead byte gives the length and the first payload bits, and each continuation
            // byte adds six more bits, so E2 95 90 decodes to U+2550.
            if (b >= 0xF0)
                ch = b & 0x07, len = 4;
            else if (b >= 0xE0)
                ch = b & 0x0F, len = 3;
            else if (b >= 0xC0)
                ch = b & 0x1F, len = 2;
            for (std::size_t k = 1; k < len; ++k)
                ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
            i += len;
            put(ch);
        }
    }
};

// Looks of a terminal with sixteen colours: character bytes below 128 are
// themselves, the others box drawing and symbols (of up to three UTF-8
// bytes); an attribute's foreground and background in ANSI order, bit 7
// bold, and light grey on black (7) the terminal's own colours.
Looks TestLooks() {
    Looks looks;
    for (std::size_t b = 0; b < 256; ++b) {
        // Printable ASCII maps to itself and every other byte to U+2500 plus the byte modulo 128;
        // for example, 205 gives U+254D.
        looks.glyph[b] = b >= 32 && b < 127 ? static_cast<char32_t>(b) : U'\u2500' + b % 128;
        Style& s = looks.style[b];
        s.fg = static_cast<short>(b & 15);
        // Bits 4 to 6 hold the background, so 0x1F is foreground 15 on background 1, and 0x9E is
        // 14 on 1 with bold from bit 7.
        s.bg = static_cast<short>((b >> 4) & 7);
        s.bold = (b & 128) != 0;
        // Equal colours show nothing of the character, as with 0x11 or 0x77.
        looks.blank[b] = (b & 15) == ((b >> 4) & 7);
    }
    // Attribute 7 gets Style{}, the same style an SGR 0 gives the Terminal.
    looks.style[7] = Style{};
    return looks;
}

::testing::AssertionResult Shows(const Terminal& term, const Cells& cells, const Looks& looks) {
    // An error from play fails the check before any cell is compared.
    if (!term.error.empty()) return ::testing::AssertionFailure() << term.error;
    // Cells are compared by how they look, not by their bytes. The position is reported 1-based,
    // so index 81 is row 2, column 2.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!(term.cells[i] == looks.of(cells[i])))
            return ::testing::AssertionFailure()
                   << "row " << i / kCols + 1 << " column " << i % kCols + 1 << " differs";
    return ::testing::AssertionSuccess();
}

// The same on a terminal with erases: a blank counts by its background
// alone (an erased cell has none of the rest), unless it is reversed or
// blinking.
::testing::AssertionResult ShowsAsSeen(const Terminal& term, const Cells& cells,
                                       const Looks& looks) {
    if (!term.error.empty()) return ::testing::AssertionFailure() << term.error;
    // Turns each plain blank into a space with only its background, which is what erase leaves, so
    // an erased blank and a written blank compare equal.
    const auto seen = [](const Glyph& g) {
        return g.ch == U' ' && !g.style.reverse && !g.style.blink
                   ? Glyph{U' ', Style{-1, g.style.bg}}
                   : g;
    };
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!(seen(term.cells[i]) == seen(looks.of(cells[i]))))
            return ::testing::AssertionFailure()
                   << "row " << i / kCols + 1 << " column " << i % kCols + 1 << " differs";
    return ::testing::AssertionSuccess();
}

// Lets the writer use both ECH (erase characters) and EL (erase to the end of the row).
Erases BothErases() {
    Erases erases;
    erases.chars = erases.toLineEnd = true;
    return erases;
}

// Cells of a few colours and characters, different for each seed.
Cells Scene(std::uint32_t seed, int changes, Cells base = {}) {
    // Eight attributes and eight characters, each picked by three bits of the seed.
    const std::uint8_t attrs[] = {7, 0x1F, 0x70, 0x9E, 0x4B, 0x77, 0x0F, 0x11};
    const std::uint8_t chars[] = {' ', 'a', 'Z', 205, 179, 254, 251, '7'};
    for (int i = 0; i < changes; ++i) {
        // A linear congruential step, so the same seed always gives the same scene and a failing
        // frame can be run again. Bits from 8 up choose the start, bits from 4 up a run of 1 to 12
        // cells, and bits from 20 and from 24 up the character and the attribute. The run stops at
        // the last cell.
        seed = seed * 1103515245u + 12345u;
        const std::size_t at = (seed >> 8) % base.size();
        const std::size_t run = 1 + (seed >> 4) % 12;
        const Cell cell{chars[(seed >> 20) % 8], attrs[(seed >> 24) % 8]};
        for (std::size_t k = at; k < at + run && k < base.size(); ++k) base[k] = cell;
    }
    return base;
}

TEST(FrameWriterTest, TheTerminalShowsEveryFrameItIsSent) {
    const Looks looks = TestLooks();
    FrameWriter writer;
    Terminal term;
    // The first frame on a terminal of unknown contents writes every cell.
    Cells cells = Scene(1, 200);
    std::string out;
    writer.write(cells, looks, out);
    term.play(out);
    ASSERT_TRUE(Shows(term, cells, looks));
    // Then frame after frame of small and large changes, the cursor placed
    // somewhere after some of them.
    for (std::uint32_t seed = 2; seed < 200; ++seed) {
        // Every seventh frame gets 300 changed runs and the others 0 to 4, so some frames change
        // nothing.
        cells = Scene(seed, static_cast<int>(seed % 7 == 0 ? 300 : seed % 5), cells);
        out.clear();
        writer.write(cells, looks, out);
        // On every third frame the cursor is placed afterwards at a position taken from the seed,
        // and the terminal must end up there.
        const int row = 1 + static_cast<int>(seed % kRows),
                  col = 1 + static_cast<int>(seed % kCols);
        if (seed % 3 == 0) writer.placeCursor(row, col, out);
        term.play(out);
        ASSERT_TRUE(Shows(term, cells, looks)) << "frame " << seed;
        if (seed % 3 == 0) {
            EXPECT_EQ(term.row, row);
            EXPECT_EQ(term.col, col);
        }
    }
}

TEST(FrameWriterTest, SendsNothingForAnUnchangedFrameAndOnlyTheChangedCells) {
    const Looks looks = TestLooks();
    FrameWriter writer;
    Cells cells = Scene(9, 100);
    std::string out;
    writer.write(cells, looks, out);
    out.clear();
    // A second write of the same cells finds nothing to send.
    writer.write(cells, looks, out);
    EXPECT_EQ(out, "");
    // A cell that changes but looks the same (blank in two colours that
    // show nothing) sends nothing either.
    cells[0] = Cell{'x', 0x11};
    writer.write(cells, looks, out);
    cells[0] = Cell{'y', 0x11};
    out.clear();
    writer.write(cells, looks, out);
    EXPECT_EQ(out, "");
    // Index 5 * kCols + 10 is row 6, column 11, and only its character changes.
    cells[5 * kCols + 10].ch = 'x';
    writer.write(cells, looks, out);
    // out was empty after the previous write, so only this change's bytes are in it, and the x
    // must come last.
    EXPECT_EQ(out.find('x'), out.size() - 1) << "one cell: a move, perhaps a colour, the x";
    // The limit allows an absolute move to row 6, column 11, a style change of that length and the
    // one x.
    EXPECT_LE(out.size(), std::string("\033[6;11H\033[0;1;97;47m").size() + 1);
}

TEST(FrameWriterTest, AClearedTerminalGetsOnlyWhatIsNotBlank) {
    const Looks looks = TestLooks();
    FrameWriter writer;
    // The writer takes the terminal as blank in its own colours, so blanks in attribute 7 are
    // skipped.
    writer.cleared();
    Cells cells{};  // blanks in attribute 7, the terminal's own colours
    cells[0] = Cell{'A', 7};
    cells[kCols * kRows - 1] = Cell{'B', 7};
    std::string out;
    writer.write(cells, looks, out);
    Terminal term;
    term.play(out);
    EXPECT_TRUE(Shows(term, cells, looks));
    // A goes in with a bare home move, and the last cell is then reached with a single absolute
    // move.
    EXPECT_EQ(out, "\033[HA\033[25;80HB");
}

TEST(FrameWriterTest, AClearInColoursLeavesItsBlanksUnwritten) {
    const Looks looks = TestLooks();
    const Style brightOnRed = looks.style[0x1F];
    FrameWriter writer;
    // After invalidate, colours and contents are unknown until clearTo sets them.
    writer.invalidate();
    Cells cells;
    cells.fill(Cell{' ', 0x1F});  // a red screen with two letters
    cells[kCols + 1] = Cell{'A', 0x1F};
    cells[kCols * kRows - 1] = Cell{'B', 0x70};
    std::string out;
    // The style change comes before the clear, so the Terminal's CSI 2J fills every cell with the
    // red background and the red blanks need no writing. Index kCols + 1 is row 2, column 2. B in
    // 0x70 then needs only foreground 0 and background 7, "30;47", because neither attribute has
    // bold.
    writer.clearTo("\033[H\033[2J", brightOnRed, out);
    writer.write(cells, looks, out);
    Terminal term;
    term.play(out);
    EXPECT_TRUE(Shows(term, cells, looks));
    EXPECT_EQ(out, "\033[0;97;41m\033[H\033[2J\033[2;2HA\033[25;80H\033[30;47mB") << out;
}

TEST(FrameWriterTest, TheBytesOfSmallChanges) {
    const Looks looks = TestLooks();
    // The index in Cells of the 1-based cell (r, c).
    const auto at = [](int r, int c) { return static_cast<std::size_t>((r - 1) * kCols + c - 1); };
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> changed;  // cells that become 'x' in attribute 7
        std::string want;
    } cases[] = {
        {"one cell", {{2, 10}}, "\033[2;10Hx"},
        {"one unchanged cell between is written again", {{2, 10}, {2, 12}}, "\033[2;10Hx x"},
        {"a long gap is moved over",
         {{2, 10}, {2, 21}},
         "\033[2;10Hx\033[10C"
         "x"},
        {"the next row from the last column: an absolute move (the cursor waits to wrap)",
         {{3, 80}, {4, 80}},
         "\033[3;80Hx\033[4;80Hx"},
        {"a run across a row's end", {{3, 79}, {3, 80}, {4, 1}}, "\033[3;79Hxx\033[4Hx"},
        {"down a row, back to the first column",
         {{12, 60}, {13, 1}},
         "\033[12;60Hx\r\033[B"
         "x"},
    };
    // Each case starts from a cleared terminal, so only the x cells are sent.
    for (const Case& c : cases) {
        FrameWriter writer;
        writer.cleared();
        Cells cells{};
        for (auto [r, col] : c.changed) cells[at(r, col)] = Cell{'x', 7};
        std::string out;
        writer.write(cells, looks, out);
        EXPECT_EQ(out, c.want) << c.what;
        Terminal term;
        term.play(out);
        EXPECT_TRUE(Shows(term, cells, looks)) << c.what;
    }
    // Unchanged cells longer to write again than a move are moved over.
    FrameWriter writer;
    writer.cleared();
    Cells cells{};
    // Two box-drawing cells at columns 11 and 12; after this write the cursor waits at column 13.
    cells[at(2, 11)] = cells[at(2, 12)] = Cell{205, 7};  // three UTF-8 bytes each
    std::string out;
    writer.write(cells, looks, out);
    // To reach column 10 from 13 the writer goes back with "\033[3D". After that x, rewriting the
    // two three-byte cells would take 6 bytes against the 4 of "\033[2C".
    cells[at(2, 10)] = cells[at(2, 13)] = Cell{'x', 7};
    out.clear();
    writer.write(cells, looks, out);
    EXPECT_EQ(out, "\033[3Dx\033[2Cx");  // from column 13, where the cursor was left
}

TEST(FrameWriterTest, ResetStyleOnlyWhenColoursAreSet) {
    const Looks looks = TestLooks();
    FrameWriter writer;
    writer.cleared();
    std::string out;
    // A cleared terminal is in its own colours, so there is nothing to reset.
    writer.resetStyle(out);
    EXPECT_EQ(out, "") << "a clear leaves the terminal's own colours";
    writer.invalidate();
    // After invalidate the colours are unknown, so a reset is sent; once it has been sent, a
    // second call sends nothing.
    writer.resetStyle(out);
    EXPECT_EQ(out, "\033[m") << "colours unknown";
    out.clear();
    writer.resetStyle(out);
    EXPECT_EQ(out, "");
    // Colours left set by the last cell written.
    Cells cells{};
    cells.back() = Cell{'B', 0x1F};
    // The last cell's 0x1F leaves the terminal's colours changed, and resetStyle then undoes them.
    writer.write(cells, looks, out);
    out.clear();
    writer.resetStyle(out);
    EXPECT_EQ(out, "\033[m");
}

TEST(FrameWriterTest, EveryFrameShowsWithErases) {
    const Looks looks = TestLooks();
    // plain uses no erases and gets the same frames; its byte count is the baseline for the
    // comparison at the end.
    FrameWriter writer, plain;
    writer.setErases(BothErases());
    Terminal term;
    Cells cells = Scene(1, 200);
    std::string out, plainOut;
    writer.write(cells, looks, out);
    plain.write(cells, looks, plainOut);
    term.play(out);
    ASSERT_TRUE(ShowsAsSeen(term, cells, looks));
    std::size_t bytes = out.size(), plainBytes = plainOut.size();
    for (std::uint32_t seed = 2; seed < 300; ++seed) {
        // Blank runs of every colour among the changes.
        cells = Scene(seed, static_cast<int>(seed % 7 == 0 ? 300 : seed % 5), cells);
        // Every fourth frame also lays a blank run of up to 90 cells, clipped at the last cell.
        // The run is in attribute 7 when the seed is a multiple of 3 and in 0x1F otherwise.
        if (seed % 4 == 0) {
            const std::size_t from = (seed * 37) % cells.size();
            const std::size_t n = std::min<std::size_t>(1 + seed % 90, cells.size() - from);
            for (std::size_t k = from; k < from + n; ++k)
                cells[k] = Cell{' ', static_cast<std::uint8_t>(seed % 3 == 0 ? 7 : 0x1F)};
        }
        out.clear();
        plainOut.clear();
        writer.write(cells, looks, out);
        plain.write(cells, looks, plainOut);
        const int row = 1 + static_cast<int>(seed % kRows),
                  col = 1 + static_cast<int>(seed % kCols);
        if (seed % 3 == 0) {
            writer.placeCursor(row, col, out);
            plain.placeCursor(row, col, plainOut);
        }
        term.play(out);
        // ShowsAsSeen is used because an erased blank keeps only its background.
        ASSERT_TRUE(ShowsAsSeen(term, cells, looks)) << "frame " << seed;
        if (seed % 3 == 0) {
            EXPECT_EQ(term.row, row);
            EXPECT_EQ(term.col, col);
        }
        bytes += out.size();
        plainBytes += plainOut.size();
    }
    // Fewer bytes altogether than the cells alone take.
    EXPECT_LT(bytes, plainBytes);
}

TEST(FrameWriterTest, BlanksGoTheShortestWay) {
    const Looks looks = TestLooks();
    const auto at = [](int r, int c) { return static_cast<std::size_t>((r - 1) * kCols + c - 1); };
    const Cell x{'x', 7}, blank{' ', 7}, redBlank{' ', 0x1F};
    struct Case {
        const char* what;
        Erases erases;
        std::vector<std::pair<int, Cell>> before;  // row 3: from column, cells to the end
        std::vector<std::pair<int, Cell>> after;
        std::string want;
    };
    // none is left as constructed and used for the case without erases; chars turns on only ECH
    // and line only EL.
    Erases none, chars, line;
    chars.chars = true;
    line.toLineEnd = true;
    // In the first case columns 1 to 30 turn blank with the cursor at column 31 after the last x,
    // and a carriage return plus EL does it in 4 bytes. In the fifth case ECH leaves the cursor
    // where it is, so a 30-column move follows before the background is set to red for EL.
    const Case cases[] = {
        {"blanks to the end of the row (the cursor after the last x): EL",
         BothErases(),
         {{1, x}, {31, blank}},
         {{1, blank}},
         "\r\033[K"},
        {"the same without EL: ECH", chars, {{1, x}, {31, blank}}, {{1, blank}}, "\r\033[30X"},
        {"a run between unchanged cells: ECH",
         BothErases(),
         {{1, x}},
         {{1, x}, {11, blank}, {31, x}},
         "\033[3;11H\033[20X"},
        {"two blanks: as they are",
         BothErases(),
         {{1, x}},
         {{1, x}, {11, blank}, {13, x}},
         "\033[3;11H  "},
        {"blanks and then others: ECH, a move on, EL",
         BothErases(),
         {{1, x}},
         {{1, x}, {11, blank}, {41, redBlank}},
         "\033[3;11H\033[30X\033[30C\033[41m\033[K"},
        {"without any erase: the cells",
         none,
         {{1, x}},
         {{1, x}, {11, blank}, {31, x}},
         "\033[3;11H" + std::string(20, ' ')},
        {"EL alone leaves a run between unchanged cells as blanks",
         line,
         {{1, x}},
         {{1, x}, {11, blank}, {31, x}},
         "\033[3;11H" + std::string(20, ' ')},
    };
    for (const Case& c : cases) {
        FrameWriter writer;
        writer.setErases(c.erases);
        writer.cleared();
        // Builds row 3 from parts. Each part fills from its column up to the next part's column,
        // and the last one to the end of the row, so {{1, x}, {31, blank}} means x in columns 1 to
        // 30 and blanks after.
        const auto fill = [&](const std::vector<std::pair<int, Cell>>& parts) {
            Cells cells{};
            for (std::size_t p = 0; p < parts.size(); ++p) {
                const int end = p + 1 < parts.size() ? parts[p + 1].first : kCols + 1;
                for (int col = parts[p].first; col < end; ++col)
                    cells[at(3, col)] = parts[p].second;
            }
            return cells;
        };
        const Cells before = fill(c.before), after = fill(c.after);
        std::string out;
        // The first write brings both the writer and the Terminal to the before state; only the
        // second write's bytes are compared.
        writer.write(before, looks, out);
        Terminal term;
        term.play(out);
        out.clear();
        writer.write(after, looks, out);
        EXPECT_EQ(out, c.want) << c.what;
        term.play(out);
        EXPECT_TRUE(ShowsAsSeen(term, after, looks)) << c.what;
    }
}

TEST(FrameWriterTest, ReversedBlanksAreWrittenNotErased) {
    Looks looks = TestLooks();
    looks.style[0x70].reverse = true;  // reversed: a blank shows its foreground
    const auto at = [](int r, int c) { return static_cast<std::size_t>((r - 1) * kCols + c - 1); };
    FrameWriter writer;
    writer.setErases(BothErases());
    writer.cleared();
    Cells cells{};
    std::string out;
    writer.write(cells, looks, out);
    // Columns 11 to 80 of row 4 become blanks in the reversed attribute.
    for (int col = 11; col <= kCols; ++col) cells[at(4, col)] = Cell{' ', 0x70};
    out.clear();
    writer.write(cells, looks, out);
    Terminal term;
    term.play(out);
    EXPECT_TRUE(ShowsAsSeen(term, cells, looks));
    // An erase would keep only the background and lose the foreground that a reversed blank shows,
    // so all 70 blanks are written after the style change.
    EXPECT_EQ(out, "\033[4;11H\033[7;30;47m" + std::string(70, ' '));
}

// Without a from style, the current style is unknown and the sequence starts with a reset. In the
// last case, turning off bold, blink and reverse and resetting the foreground, "22;25;27;39;42",
// is longer than "0;42".
TEST(StyleChangeTest, TheShortestSequence) {
    struct Case {
        const char* what;
        std::optional<Style> from;
        Style to;
        std::string want;
    } cases[] = {
        {"the same", Style{15, 1}, Style{15, 1}, ""},
        {"from unknown to the defaults", std::nullopt, Style{}, "\033[m"},
        {"from unknown", std::nullopt, Style{11, 4}, "\033[0;93;44m"},
        {"foreground only", Style{15, 4}, Style{11, 4}, "\033[93m"},
        {"both colours", Style{15, 1}, Style{0, 7}, "\033[30;47m"},
        {"back to the defaults", Style{15, 1, true}, Style{}, "\033[m"},
        {"bold off, one colour", Style{7, 4, true}, Style{7, 1}, "\033[22;41m"},
        {"reverse on", Style{}, Style{-1, -1, false, false, true}, "\033[7m"},
        {"a reset is shorter than three changes", Style{15, 1, true, true, true}, Style{-1, 2},
         "\033[0;42m"},
    };
    for (const Case& c : cases) EXPECT_EQ(StyleChange(c.from, c.to), c.want) << c.what;
}

// A from position of row 0, column 0 is an unknown cursor, and only absolute moves are used from
// it. From column 60 to column 3, "\033[3G" takes 4 bytes against the 5 of "\r\033[2C".
TEST(CursorMoveTest, TheShortestMove) {
    struct Case {
        const char* what;
        int fromRow, fromCol, toRow, toCol;
        std::string want;
    } cases[] = {
        {"unknown place: absolute", 0, 0, 3, 5, "\033[3;5H"},
        {"unknown place, first column", 0, 0, 12, 1, "\033[12H"},
        {"home", 0, 0, 1, 1, "\033[H"},
        {"staying", 4, 9, 4, 9, ""},
        {"one left", 4, 9, 4, 8, "\b"},
        {"one right", 4, 9, 4, 10, "\033[C"},
        {"a few right", 4, 9, 4, 20, "\033[11C"},
        {"back to the first column", 4, 60, 4, 1, "\r"},
        {"back near the first column", 4, 60, 4, 3, "\033[3G"},
        {"one down", 4, 9, 5, 9, "\033[B"},
        {"down and to the first column", 14, 70, 15, 1, "\r\033[B"},
        {"far up and across", 20, 70, 3, 5, "\033[3;5H"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorMove(c.fromRow, c.fromCol, c.toRow, c.toCol), c.want) << c.what;
}

// One case for each UTF-8 length: below U+0080 one byte, then two, three and four.
TEST(Utf8Test, OneToFourBytes) {
    EXPECT_EQ(Utf8(U'A'), "A");
    EXPECT_EQ(Utf8(U'\u00e9'), "\xc3\xa9");
    EXPECT_EQ(Utf8(U'\u2550'), "\xe2\x95\x90");
    EXPECT_EQ(Utf8(U'\U0001F600'), "\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace kestro::screenout
