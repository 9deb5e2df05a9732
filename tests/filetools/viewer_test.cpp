// The file viewer: how lines are shown (tabs, carriage returns, the
// horizontal offset), the moving keys and the line number, and the buffer of
// two 16 KB halves on files larger than it.
#include "filetools/viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/app.h"
#include "support/temp_dir.h"
#include "test_files.h"

namespace kestro::filetools {
namespace {

using test::NumberedLines;
using test::WriteRaw;

constexpr int kAttr = 31;

struct ViewerTest : testsupport::AppTest {
    // A short path, so the file name fits the status row whatever TMPDIR is.
    testsupport::TempDir dir{"/tmp/kv"};
    ViewerTest() { ctx.textColour = kAttr; }

    std::string write(const std::string& name, const std::string& bytes) {
        WriteRaw(dir.file(name), bytes);
        return dir.file(name);
    }
    std::string window(int r) const { return row(r); }
    // text followed by blanks to the width of the window (80 cells).
    static std::string padded(const std::string& text) {
        std::size_t cells = 0;
        for (char c : text) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return text + std::string(80 - cells, ' ');
    }
    // The viewer on `file` after `keys`, the script ending inside it.
    void view(const std::string& file, const std::vector<int>& k) {
        keys(k);
        ASSERT_FALSE(run([&](AppContext& c) { ViewFile(c, file); }));
    }
    // Rows 2-24 show lines first..first+22 of a NumberedLines file of n lines.
    void expectNumberedWindow(int first, int n) {
        for (int r = 2; r <= 24; ++r) {
            const int line = first + r - 2;
            std::string want = line <= n ? "Line " + std::to_string(1000 + line).substr(1) : "";
            EXPECT_EQ(rowTrimmed(r), want) << "row " << r << "\n" << dump();
        }
        EXPECT_EQ(row(1, 68, 79), FormatLine(first)) << dump();
    }
    static std::string FormatLine(int n) {
        std::string num = std::to_string(n);
        if (n >= 1000) num.insert(num.size() - 3, ",");
        return "Line: " + std::string(6 - num.size(), ' ') + num;
    }
};

TEST_F(ViewerTest, TheScreenOfTheViewer) {
    const std::string file = write("notes.txt", "hello\nworld\n");
    view(file, {});
    EXPECT_TRUE(attrsAre(1, 1, 80, 112));
    EXPECT_TRUE(attrsAre(25, 1, 80, 112));
    expectTextAt(1, 2, "File name: " + file, 112);
    expectTextAt(1, 68, "Line:      1", 112);
    expectTextAt(25, 13, "Use Cursor Keys, HOME, END, PgUp, PgDn - <Esc> to Quit", 112);
    EXPECT_EQ(window(2), padded("hello"));
    EXPECT_EQ(window(3), padded("world"));
    for (int r = 2; r <= 24; ++r) EXPECT_TRUE(attrsAre(r, 1, 80, kAttr)) << r;
    for (int r = 4; r <= 24; ++r) EXPECT_EQ(rowTrimmed(r), "") << r;
    // Esc ends it.
    keys({key::Esc});
    EXPECT_TRUE(run([&](AppContext& c) { ViewFile(c, file); }));
}

TEST_F(ViewerTest, ALongFileNameIsCutAtItsStartBeforeTheLineNumber) {
    // Names of 40 to 90 characters in a directory of its own: a name that
    // would reach the line number (column 63 on) loses its start, marked
    // with "...", and keeps its end; the line number is never overwritten.
    const std::string base = dir.path() + "/";
    for (std::size_t length : {40u, 50u, 51u, 52u, 60u, 70u, 71u, 90u}) {
        SCOPED_TRACE(length);
        const std::size_t room = length - base.size() - 4;  // "/" + "a.t" after the directory
        const std::string sub = base + std::string(room, 'd');
        std::filesystem::create_directory(sub);
        const std::string file = sub + "/a.t";
        ASSERT_EQ(file.size(), length);
        WriteRaw(file, "text\n");
        view(file, {});
        const std::string full = "File name: " + file;
        const std::string shown =
            full.size() <= 61 ? full : "File name: ..." + file.substr(file.size() - 47);
        expectTextAt(1, 2, shown, 112);
        EXPECT_EQ(row(1, static_cast<int>(2 + shown.size()), 67),
                  std::string(66 - shown.size(), ' '))
            << dump();
        expectTextAt(1, 68, "Line:      1", 112);
        EXPECT_EQ(window(2), padded("text"));
        std::filesystem::remove_all(sub);
    }
}

TEST_F(ViewerTest, TheMonochromeDisplayShowsTheTextInYellow) {
    hb.mono = true;
    view(write("m.txt", "mono\n"), {});
    EXPECT_TRUE(attrsAre(2, 1, 80, 14));
}

TEST_F(ViewerTest, TabsCarriageReturnsAndTheHorizontalOffset) {
    std::string longLine;
    for (int i = 0; i < 100; ++i) longLine += static_cast<char>('0' + i % 10);
    struct Case {
        const char* what;
        std::string line;
        std::vector<int> keys;
        std::string shown;
    } cases[] = {
        {"a tab at column 3 continues at column 9", "ab\tcd", {}, "ab      cd"},
        {"tabs go to multiples of eight", "\tx\t\ty", {}, "        x               y"},
        {"a carriage return ends what is shown", "abc\rdef", {}, "abc"},
        {"control codes show as their glyphs",
         std::string("a\x01\x1b"
                     "b"),
         {},
         "a☺←b"},
        {"a long line is cut at the window's edge", longLine, {}, longLine.substr(0, 80)},
        {"after Tab from column 9", longLine, {key::Tab}, longLine.substr(8, 80)},
        {"Right moves one column", longLine, {key::Right, key::Right}, longLine.substr(2, 80)},
        {"Left not below column 1",
         longLine,
         {key::Left, key::Right, key::Left, key::Left},
         longLine.substr(0, 80)},
        {"Shift+Tab back by eight",
         longLine,
         {key::Tab, key::Tab, key::ShiftTab},
         longLine.substr(8, 80)},
        {"Shift+Tab not below column 1",
         longLine,
         {key::Right, key::ShiftTab},
         longLine.substr(0, 80)},
        {"a tab seen from an offset", "ab\tcd", {key::Right, key::Right, key::Right}, "     cd"},
        {"the offset beyond the line", "short", {key::Tab}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view(write("t.txt", c.line + "\nnext\n"), c.keys);
        EXPECT_EQ(window(2), padded(c.shown));
    }
}

TEST_F(ViewerTest, MovingKeysAndTheLineNumber) {
    const std::string file = write("n.txt", NumberedLines(100));
    struct Case {
        const char* what;
        std::vector<int> keys;
        int top;
    } cases[] = {
        {"the first line", {}, 1},
        {"Down", {key::Down, key::Down}, 3},
        {"Up not before the first line", {key::Down, key::Up, key::Up}, 1},
        {"PgDn one window on", {key::PgDn, key::PgDn}, 47},
        {"PgUp one window back", {key::PgDn, key::PgDn, key::PgUp}, 24},
        {"PgUp not before the first line", {key::Down, key::PgUp}, 1},
        {"End puts the last line on the second-to-last row", {key::End}, 79},
        {"PgDn near the end is End", {key::PgDn, key::PgDn, key::PgDn, key::PgDn}, 79},
        {"Down not past the last line",
         [] {
             std::vector<int> k{key::End};
             k.insert(k.end(), 30, key::Down);
             return k;
         }(),
         100},
        {"PgDn past End's place goes back to it",
         [] {
             std::vector<int> k{key::End};
             k.insert(k.end(), 10, key::Down);
             k.push_back(key::PgDn);
             return k;
         }(),
         79},
        {"Home", {key::End, key::Home}, 1},
        {"the keypad's centre, minus and plus do nothing",
         {key::Down, key::Ext(76), key::Ext(74), key::Ext(78), '+', '-', 'x'},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view(file, c.keys);
        expectNumberedWindow(c.top, 100);
    }
}

TEST_F(ViewerTest, ShortFilesAndFilesWithoutAFinalLineFeed) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> keys;
        std::vector<std::string> rows;  // rows 2 ...
        std::string line;
    } cases[] = {
        {"an empty file", "", {key::End, key::Down, key::PgDn}, {"", ""}, "Line:      1"},
        {"one line without a line feed",
         "only",
         {key::End, key::Down},
         {"only", ""},
         "Line:      1"},
        {"the last line has no line feed",
         "a\nb\nc",
         {key::Down, key::Down, key::Down},
         {"c", ""},
         "Line:      3"},
        {"a final line feed starts no line",
         "a\nb\n",
         {key::Down, key::Down, key::Down},
         {"b", ""},
         "Line:      2"},
        {"empty lines are lines", "\n\n\nd\n", {key::End}, {"", "", "", "d", ""}, "Line:      1"},
        {"CR LF line ends", "one\r\ntwo\r\n", {key::Down}, {"two", ""}, "Line:      2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view(write("s.txt", c.bytes), c.keys);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(rowTrimmed(static_cast<int>(i) + 2), c.rows[i]) << dump();
        EXPECT_EQ(row(1, 68, 79), c.line);
    }
}

// A file of a few hundred KB: numbered lines of varying length, so lines
// straddle the 16 KB boundaries of the buffer.
struct LargeFile : ViewerTest {
    std::vector<std::string> lines;
    std::string path;
    LargeFile() {
        std::string text;
        for (int i = 1; text.size() < 400 * 1024; ++i) {
            std::string line = "Line " + std::to_string(i) + "=" + std::string(i % 53, '.');
            lines.push_back(line);
            text += line + "\n";
        }
        path = write("large.txt", text);
    }
    // The window of a browser whose top is line `top` (1-based).
    void expectWindow(int top) {
        for (int r = 2; r <= 24; ++r) {
            const std::size_t i = static_cast<std::size_t>(top + r - 3);
            EXPECT_EQ(rowTrimmed(r), i < lines.size() ? lines[i] : "") << "row " << r;
        }
    }
};

TEST_F(LargeFile, PagingThroughTheWholeFileShiftsTheBufferByHalves) {
    FileBrowser b(con, kAttr);
    ASSERT_EQ(b.open(path), 0);
    const int n = static_cast<int>(lines.size());
    b.draw();
    int top = 1;
    while (top + 23 + 21 <= n) {
        b.handle(key::PgDn);
        top += 23;
        ASSERT_EQ(b.topLine(), static_cast<std::uint64_t>(top));
        expectWindow(top);
        // Never more than the one buffer.
        ASSERT_LE(b.bufferLength(), kBufferSize);
    }
    // Going down only ever shifted: the buffer was read whole once.
    EXPECT_EQ(b.loads(), 1);
    EXPECT_GT(b.shifts(), 20);
    // And back up, shifting the other way.
    const int shiftsDown = b.shifts();
    while (top > 1) {
        b.handle(key::PgUp);
        top = std::max(1, top - 23);
        ASSERT_EQ(b.topLine(), static_cast<std::uint64_t>(top));
        expectWindow(top);
    }
    EXPECT_EQ(b.loads(), 1);
    EXPECT_GT(b.shifts(), shiftsDown + 20);
}

TEST_F(LargeFile, LineByLineAcrossABoundaryBothWays) {
    FileBrowser b(con, kAttr);
    ASSERT_EQ(b.open(path), 0);
    b.draw();
    // Down line by line until the window's top passes the first half boundary twice.
    int top = 1;
    while (b.bufferStart() < 2 * kHalfBuffer) {
        b.handle(key::Down);
        ++top;
    }
    expectWindow(top);
    for (int i = 0; i < 600; ++i) b.handle(key::Up);
    top -= 600;
    EXPECT_EQ(b.topLine(), static_cast<std::uint64_t>(top));
    expectWindow(top);
}

TEST_F(LargeFile, EndAndHomeCountTheLines) {
    const int n = static_cast<int>(lines.size());
    view(path, {key::End});
    expectWindow(n - 21);
    EXPECT_EQ(row(1, 68, 79), FormatLine(n - 21));
    view(path, {key::End, key::PgUp, key::Home});
    expectWindow(1);
    // From the middle: End counts on from there, PgUp back.
    view(path, {key::PgDn, key::PgDn, key::End, key::PgUp});
    expectWindow(n - 21 - 23);
    EXPECT_EQ(row(1, 68, 79), FormatLine(n - 21 - 23));
}

TEST_F(ViewerTest, ALineLongerThanTheBuffer) {
    const std::string longLine(100000, 'x');
    const std::string file = write("long.txt", "first\n" + longLine + "\nafter\n");
    view(file, {key::Down, key::Down});
    EXPECT_EQ(rowTrimmed(2), "after");
    view(file, {key::Down, key::Down, key::Up});
    EXPECT_EQ(window(2), std::string(80, 'x'));
    view(file, {key::End});
    EXPECT_EQ(rowTrimmed(2), "first");
    EXPECT_EQ(rowTrimmed(4), "after");
    view(file, {key::End, key::Down, key::Down, key::Up, key::Up});
    EXPECT_EQ(rowTrimmed(2), "first");
}

// Files of long lines, moved through with every key and held after each
// press against where a window of 23 rows must be: lines longer than the
// buffer, a whole file that is one line, and lines that end exactly at the
// buffer's half boundaries.
struct LongLines : ViewerTest {
    // Line i's bytes: its number, then letters that change along the line,
    // so a line started a byte early or late shows differently.
    static std::string LineText(std::size_t i, std::size_t length) {
        std::string text = "L" + std::to_string(i) + ":";
        for (std::size_t j = text.size(); j < length; ++j)
            text.push_back(static_cast<char>('a' + (i * 7 + j / 3) % 26));
        text.resize(length);
        return text;
    }
    static std::vector<std::string> Lines(const std::vector<std::size_t>& lengths) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < lengths.size(); ++i) lines.push_back(LineText(i, lengths[i]));
        return lines;
    }
    // Lengths whose line feeds fall on the given offsets, in order.
    static std::vector<std::size_t> EndingAt(const std::vector<std::size_t>& feeds) {
        std::vector<std::size_t> lengths;
        std::size_t start = 0;
        for (std::size_t feed : feeds) {
            lengths.push_back(feed - start);
            start = feed + 1;
        }
        return lengths;
    }

    // Where the window must be: the line at the top (0-based) and the offset.
    struct Place {
        std::size_t top = 0;
        int offset = 0;
    };
    static Place Press(Place p, int k, std::size_t n) {
        const std::size_t last = n - 1;
        const std::size_t endTop = last > 21 ? last - 21 : 0;
        switch (k) {
            case key::Down:
                p.top = std::min(p.top + 1, last);
                break;
            case key::Up:
                p.top = p.top > 0 ? p.top - 1 : 0;
                break;
            case key::PgUp:
                p.top = p.top > 23 ? p.top - 23 : 0;
                break;
            case key::PgDn:
                p.top = p.top + 23 + 21 <= last ? p.top + 23 : endTop;
                break;
            case key::End:
                p.top = endTop;
                break;
            case key::Home:
                p.top = 0;
                break;
            case key::Right:
                ++p.offset;
                break;
            case key::Left:
                p.offset = std::max(0, p.offset - 1);
                break;
            default:
                break;
        }
        return p;
    }
    ::testing::AssertionResult windowIs(const std::vector<std::string>& lines, Place p) const {
        for (int r = 2; r <= 24; ++r) {
            const std::size_t i = p.top + static_cast<std::size_t>(r - 2);
            std::string want;
            if (i < lines.size() && lines[i].size() > static_cast<std::size_t>(p.offset))
                want = lines[i].substr(static_cast<std::size_t>(p.offset), 80);
            if (row(r) != padded(want))
                return ::testing::AssertionFailure()
                       << "row " << r << " shows \"" << rowTrimmed(r) << "\", not line " << i
                       << " from column " << p.offset + 1;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(LongLines, EveryKeyOnWindowsOfLongLines) {
    constexpr std::size_t K = kHalfBuffer;
    std::vector<std::size_t> mixed;
    for (int i = 0; i < 60; ++i) mixed.push_back(i % 9 == 4 ? 40000 + 1000 * i : i % 5 + 10);
    struct Case {
        const char* what;
        std::vector<std::size_t> lengths;
        bool finalFeed;
    } cases[] = {
        {"a file that is one long line", {200000}, false},
        {"one long line ended by a line feed", {200000}, true},
        {"two long lines", {100000, 70000}, true},
        {"line feeds on the last byte of a half and the first of the next",
         EndingAt({K - 1, K, 2 * K - 1, 2 * K, 3 * K - 1, 5 * K, 5 * K + 1, 8 * K - 1, 8 * K + 5,
                   12 * K}),
         true},
        {"line feeds on the halves' edges, the last line without one",
         EndingAt({K, 2 * K - 1, 4 * K, 4 * K + 2}), false},
        {"short lines around lines longer than the buffer", mixed, true},
    };
    const std::vector<int> moves = {key::Down, key::Up,   key::PgDn,  key::PgUp,
                                    key::End,  key::Home, key::Right, key::Left};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = Lines(c.lengths);
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += lines[i] + (i + 1 < lines.size() || c.finalFeed ? "\n" : "");
        FileBrowser b(con, kAttr);
        ASSERT_EQ(b.open(write("long.txt", text)), 0);
        b.draw();
        Place p;
        ASSERT_TRUE(windowIs(lines, p));
        // Every key after every other key, then a long stretch of keys in a
        // fixed pseudo-random order.
        std::vector<int> script;
        for (int first : moves)
            for (int then : moves) script.insert(script.end(), {first, then, then});
        std::uint32_t seed = 12345;
        for (int i = 0; i < 400; ++i) {
            seed = seed * 1103515245u + 12345u;
            script.push_back(moves[(seed >> 16) % moves.size()]);
        }
        for (std::size_t i = 0; i < script.size(); ++i) {
            ASSERT_TRUE(b.handle(script[i]));
            p = Press(p, script[i], lines.size());
            ASSERT_EQ(b.topLine(), p.top + 1) << "after key " << i;
            ASSERT_TRUE(windowIs(lines, p)) << "after key " << i;
        }
    }
}

// The end of a long line is searched for once: however many keys follow,
// the file is read about once, plus a buffer or two for each redraw.
TEST_F(LongLines, ALongLineIsReadThroughOnce) {
    const std::string longLine = LineText(0, 4'000'000);
    std::string lines;
    for (int i = 1; i <= 60; ++i) lines += LineText(static_cast<std::size_t>(i), 30) + "\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"one line", longLine},
        {"a long line between short ones", "first\n" + longLine + "\n" + lines},
        {"short lines, then a long last line", lines + longLine + "\n"},
    };
    const std::vector<int> moves = {key::Right, key::Left, key::Down, key::Up,
                                    key::PgDn,  key::PgUp, key::End,  key::Home};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileBrowser b(con, kAttr);
        ASSERT_EQ(b.open(write("one.txt", c.text)), 0);
        b.draw();
        int presses = 0;
        for (int round = 0; round < 4; ++round)
            for (int k : moves)
                for (int i = 0; i < 3; ++i, ++presses) b.handle(k);
        // A redraw reads at most one buffer for each long line on the window.
        EXPECT_LE(b.bytesRead(), c.text.size() + 4u * kBufferSize * static_cast<unsigned>(presses));
        EXPECT_GT(b.bytesRead(), c.text.size() - kBufferSize);  // it did read the line through
    }
}

TEST_F(ViewerTest, AFileThatCannotBeOpenedIsReported) {
    type("\r");
    ASSERT_TRUE(run([&](AppContext& c) { ViewFile(c, dir.file("nodir/missing.txt")); }));
    EXPECT_EQ(hb.sounds.size(), 1u);
    EXPECT_EQ(hb.pending(), 0u);
}

TEST(CountLineFeedsTest, CountsEveryLineFeedWhateverTheLengthAndAlignment) {
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += (i % 7 == 0 || i % 300 == 1) ? '\n' : 'a';
    std::size_t want = 0;
    for (std::size_t from : {0u, 1u, 5u, 31u}) {
        for (std::size_t n : {0u, 1u, 31u, 32u, 33u, 255u * 32u, 255u * 32u + 7u, 19000u}) {
            want = 0;
            for (std::size_t i = from; i < from + n; ++i) want += bytes[i] == '\n';
            EXPECT_EQ(CountLineFeeds(bytes.data() + from, n), want) << from << " " << n;
        }
    }
    const std::string all(10000, '\n');
    EXPECT_EQ(CountLineFeeds(all.data(), all.size()), 10000u);  // lanes never overflow
}

}  // namespace
}  // namespace kestro::filetools
