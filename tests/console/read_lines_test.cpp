// Reading lines through a channel where the line ends are hard to find:
// at every place of the eight-byte words the search goes by, beside bytes
// that differ from CR, LF and Ctrl+Z in one bit, at the edges of the reads
// of the file, and just past a read limit. The lines are also held against
// a plain byte-by-byte reader of the same rules on many generated files.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"

namespace kestro {
namespace {

using testsupport::TempDir;
using testsupport::WriteRaw;

constexpr std::size_t kNoLimit = std::string::npos;
constexpr std::size_t kRead = 64 * 1024;  // what the channel asks the file for at once

struct Reads {
    std::vector<std::string> lines;
    int ends = 0;  // the kinds of line end met
};

class ReadLinesTest : public ::testing::Test {
  protected:
    HeadlessBackend backend;
    Console console{backend};
    TempDir dir;

    // Every read of a file of these bytes, with the limit given, until the
    // end of the file.
    Reads ReadAll(const std::string& bytes, std::size_t limit) {
        const std::string path = dir.file("LINES.TXT");
        WriteRaw(path, bytes);
        Reads reads;
        const int ch = console.freeChannel();
        EXPECT_EQ(console.openChannel(path, ChannelMode::Input, ch), 0);
        while (!console.endOfFile(ch) && reads.lines.size() <= bytes.size()) {
            std::string line;
            const int error =
                limit == kNoLimit ? console.readLine(ch, line) : console.readLine(ch, line, limit);
            EXPECT_EQ(error, 0);
            reads.lines.push_back(line);
        }
        reads.ends = console.lineEndsRead(ch);
        std::string past;
        EXPECT_EQ(console.readLine(ch, past), err::kInputPastEnd);
        EXPECT_EQ(console.closeChannel(ch), 0);
        return reads;
    }
};

// The rules of reading, one byte at a time, for a file read at once: a line
// ends at CR LF, LF or CR; a Ctrl+Z that is the file's last byte is not
// text; of a line longer than the limit, a read takes limit + 1 characters
// and a line end right after them. (A Ctrl+Z right after them is left out
// of the files this is used on.)
Reads Model(const std::string& bytes, std::size_t limit) {
    std::string text = bytes;
    if (!text.empty() && text.back() == '\x1a') text.pop_back();
    const std::size_t most = limit == kNoLimit ? kNoLimit : limit + 1;
    Reads reads;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::string line;
        while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n' && line.size() < most)
            line += text[pos++];
        if (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) {
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
                reads.ends |= lineend::kCrLf;
                pos += 2;
            } else {
                reads.ends |= text[pos] == '\r' ? lineend::kCr : lineend::kLf;
                ++pos;
            }
        }
        reads.lines.push_back(line);
    }
    return reads;
}

TEST_F(ReadLinesTest, TrickyBuffers) {
    const std::string a(kRead, 'a');      // one whole read
    const std::string b(kRead - 1, 'b');  // one byte short of a read
    const std::string big(150000, 'c');   // more than two reads
    // Bytes one bit away from CR (0D), LF (0A) and Ctrl+Z (1A), and the high
    // bit's neighbours: text, not line ends.
    const std::string nearly = "\x0c\x0e\x0b\x09\x1b\x19\x1e\x8d\x8a\x9a\x2d\x2a\x3a\xff\x80\x7f";
    const struct {
        const char* what;
        std::string bytes;
        std::size_t limit;
        std::vector<std::string> lines;
        int ends;
    } cases[] = {
        {"bytes next to the line ends are text",
         nearly + "\r\n" + nearly,
         kNoLimit,
         {nearly, nearly},
         lineend::kCrLf},
        {"the same bytes filling whole words",
         std::string(24, '\x8d') + "\n" + std::string(16, '\x0c'),
         kNoLimit,
         {std::string(24, '\x8d'), std::string(16, '\x0c')},
         lineend::kLf},
        {"LF as the last byte of a read", b + "\nz", kNoLimit, {b, "z"}, lineend::kLf},
        {"LF as the first byte of the next read", a + "\nz", kNoLimit, {a, "z"}, lineend::kLf},
        {"CR as the last byte of a read, then text", b + "\rz", kNoLimit, {b, "z"}, lineend::kCr},
        {"CR as the last byte of a read and of the file", b + "\r", kNoLimit, {b}, lineend::kCr},
        {"CR LF as the first two bytes of the next read",
         a + "\r\nz",
         kNoLimit,
         {a, "z"},
         lineend::kCrLf},
        {"CR, then CR LF across reads",
         std::string(kRead - 2, 'd') + "\r\r\nz",
         kNoLimit,
         {std::string(kRead - 2, 'd'), "", "z"},
         lineend::kCr | lineend::kCrLf},
        {"a line of many reads", big + "\r\n" + big, kNoLimit, {big, big}, lineend::kCrLf},
        {"Ctrl+Z as text at a read's edge, the mark at the end",
         b + "\x1a" + "e\x1a",
         kNoLimit,
         {b + "\x1a" + "e"},
         0},
        {"a line as long as the limit", "0123456789\nB", 10, {"0123456789", "B"}, lineend::kLf},
        {"a line end right after the limit's characters is theirs",
         "0123456789A\nB",
         10,
         {"0123456789A", "B"},
         lineend::kLf},
        {"a CR right after them, then another",
         "0123456789A\r\rB",
         10,
         {"0123456789A", "", "B"},
         lineend::kCr},
        {"one character more goes on the next read",
         "0123456789AB\nC",
         10,
         {"0123456789A", "B", "C"},
         lineend::kLf},
        {"a limit beyond a read: the line's end in the second read",
         big + "\r\nz",
         100000,
         {big.substr(0, 100001), big.substr(100001), "z"},
         lineend::kCrLf},
        {"a limit beyond a read, the line end right after it",
         big.substr(0, 100001) + "\nz",
         100000,
         {big.substr(0, 100001), "z"},
         lineend::kLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Reads got = ReadAll(c.bytes, c.limit);
        EXPECT_EQ(got.lines, c.lines);
        EXPECT_EQ(got.ends, c.ends);
    }
}

TEST_F(ReadLinesTest, ALineEndAtEveryPlaceOfAWord) {
    for (const std::string end : {"\n", "\r", "\r\n"}) {
        for (std::size_t before = 0; before < 20; ++before) {
            SCOPED_TRACE("line end " + std::to_string(end.size()) + " byte(s) after " +
                         std::to_string(before) + " characters");
            const std::string first(before, 'x');
            const std::string second(19 - before, 'y');
            const Reads got = ReadAll(first + end + second + end, kNoLimit);
            EXPECT_EQ(got.lines, (std::vector<std::string>{first, second}));
        }
    }
    // Ctrl+Z anywhere but at the very end is a character of the line.
    for (std::size_t before = 0; before < 20; ++before) {
        SCOPED_TRACE("Ctrl+Z after " + std::to_string(before) + " characters");
        const std::string line = std::string(before, 'x') + "\x1a" + std::string(9, 'y');
        EXPECT_EQ(ReadAll(line + "\r\n", kNoLimit).lines, std::vector<std::string>{line});
    }
}

TEST_F(ReadLinesTest, GeneratedFilesReadAsTheRulesSay) {
    std::mt19937 random(20240607);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\x1a', '\x8d', '\x0c', ' '};
    const std::size_t limits[] = {kNoLimit, 0, 1, 6, 7, 8, 9, 15, 16, 17, 40};
    for (int file = 0; file < 300; ++file) {
        const std::size_t limit = limits[static_cast<std::size_t>(file) % std::size(limits)];
        std::string bytes(random() % 200, ' ');
        for (char& c : bytes) {
            c = alphabet[random() % std::size(alphabet)];
            // Ctrl+Z only where no limit is, and some long stretches of text.
            if (c == '\x1a' && limit != kNoLimit) c = 'z';
        }
        if (file % 3 == 0) bytes.insert(random() % (bytes.size() + 1), std::string(33, 'q'));
        SCOPED_TRACE("file " + std::to_string(file));
        const Reads got = ReadAll(bytes, limit);
        const Reads want = Model(bytes, limit);
        EXPECT_EQ(got.lines, want.lines);
        EXPECT_EQ(got.ends, want.ends);
    }
}

}  // namespace
}  // namespace kestro
