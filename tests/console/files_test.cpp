// Channels to files, the printer and the screen; path resolution, wildcards
// and the file operations of the console.
#include "console/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/console.h"
#include "console/headless.h"
#include "support/child.h"
#include "support/raw_files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kestro {
namespace {

using testsupport::ReadRaw;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::WriteRaw;

namespace fs = std::filesystem;

// Runs the directory-changing part of a test and goes back afterwards.
class WorkingDirectory {
  public:
    // The old directory is saved before the change so the destructor can go back to it; the
    // throwing overload of current_path means a bad directory fails the test at once.
    explicit WorkingDirectory(const std::string& dir) : saved_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~WorkingDirectory() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing, since an exception leaving a
        // destructor would end the program.
        fs::current_path(saved_, ec);
    }

  private:
    fs::path saved_;
};

// Each test gets a fresh backend, a console bound to it, and a temporary directory. The backend is
// declared first, so it is built before the console and destroyed after it. That order matters
// because a console that is being destroyed still hands pending printer jobs to its backend, as
// ClosingEverythingSendsPendingJobs shows.
class FilesTest : public ::testing::Test {
  protected:
    HeadlessBackend backend;
    Console console{backend};
    TempDir dir;

    // Reads every line of a file through a channel, as the program does:
    // read-line until end-of-file.
    std::vector<std::string> ReadAllLines(const std::string& path) {
        std::vector<std::string> lines;
        // freeChannel is used so this helper never collides with channels a test still holds open.
        const int ch = console.freeChannel();
        EXPECT_EQ(console.openChannel(path, ChannelMode::Input, ch), 0);
        // The end is tested before each read, so an empty file yields no lines at all rather than
        // one empty line.
        while (!console.endOfFile(ch)) {
            std::string line;
            EXPECT_EQ(console.readLine(ch, line), 0);
            lines.push_back(line);
            if (lines.size() > 100000) break;  // a runaway reader is a failure, not a hang
        }
        std::string past;
        // One more read must fail with kInputPastEnd. That proves endOfFile turned true only when
        // nothing was left to read.
        EXPECT_EQ(console.readLine(ch, past), err::kInputPastEnd);
        EXPECT_EQ(console.closeChannel(ch), 0);
        return lines;
    }
};

// ------------------------------------------------------------ error numbers

TEST(ErrorNumberOfTest, MapsHostErrorsToDosNumbers) {
    // Each host errno is paired with the console error number it must become; several host errors
    // share one number.
    const struct {
        int errnoValue;
        int expected;
    } cases[] = {
        {ENOSPC, 61}, {EDQUOT, 61}, {EFBIG, 61},   {EIO, 68},    {ENXIO, 68},
        {ENODEV, 68}, {EMFILE, 68}, {ENFILE, 68},  {EROFS, 70},  {EACCES, 70},
        {EPERM, 70},  {ENOENT, 76}, {ENOTDIR, 76}, {EISDIR, 76}, {ENAMETOOLONG, 76},
    };
    for (const auto& c : cases) {
        // strerror names the host error in the failure message, so a wrong mapping is readable
        // without looking up errno values.
        EXPECT_EQ(ErrorNumberOf(c.errnoValue), c.expected) << std::strerror(c.errnoValue);
    }
    // Zero, meaning no error, must pass through as zero.
    EXPECT_EQ(ErrorNumberOf(0), 0);
}

// ------------------------------------------------------------ writing and reading

TEST_F(FilesTest, WrittenLinesEndInCrLfAndReadBack) {
    const std::string path = dir.file("REPORT.KES");
    ASSERT_EQ(console.openChannel(path, ChannelMode::Output, 1), 0);
    EXPECT_EQ(console.writeLine(1, "Loan Amount"), 0);
    // writeContinued adds no line end, so "Rate " and "8.5%" join. The writeLine with empty text
    // then closes that line, giving "Rate 8.5%\r\n", and the second empty writeLine adds an empty
    // line, "\r\n".
    EXPECT_EQ(console.writeContinued(1, "Rate "), 0);
    EXPECT_EQ(console.writeContinued(1, "8.5%"), 0);
    EXPECT_EQ(console.writeLine(1, ""), 0);
    EXPECT_EQ(console.writeLine(1, ""), 0);
    EXPECT_EQ(console.writeLine(1, "\xc9\xcd\xbb box\x0c"), 0);  // code page 437 text
    EXPECT_EQ(console.closeChannel(1), 0);

    // On the host the text is UTF-8; line ends and the form feed stay.
    EXPECT_EQ(ReadRaw(path), "Loan Amount\r\nRate 8.5%\r\n\r\n╔═╗ box\x0c\r\n");
    // Reading does not translate back: the last line comes out as the UTF-8 bytes that were
    // stored, with the form feed still at its end.
    EXPECT_EQ(ReadAllLines(path),
              (std::vector<std::string>{"Loan Amount", "Rate 8.5%", "", "╔═╗ box\x0c"}));

    // Told to, a channel writes its bytes exactly as given.
    ASSERT_EQ(console.openChannel(path, ChannelMode::Output, 1), 0);
    // Reopening in Output mode truncated the earlier text, and Bytes mode skips the translation,
    // so the raw bytes reach the file unchanged.
    console.setChannelText(1, ChannelText::Bytes);
    EXPECT_EQ(console.writeLine(1, "\xc9\xcd\xbb box"), 0);
    EXPECT_EQ(console.closeChannel(1), 0);
    EXPECT_EQ(ReadRaw(path), "\xc9\xcd\xbb box\r\n");
}

TEST_F(FilesTest, ReadingAcceptsEveryLineEnd) {
    // longLine is 70000 bytes, more than 64 KiB. With 64 KiB reads, edge (65535 bytes) puts the CR
    // of its line end as the last byte of the first read and the LF as the first byte of the next.
    // The reader must join them into one line end, not yield an extra empty line.
    const std::string longLine(70000, 'q');      // longer than one read of the file
    const std::string edge(64 * 1024 - 1, 'e');  // CR LF split across two reads
    // The cases pin down the rules. CR LF, LF and a lone CR each end a line. A final line end adds
    // no empty line. A Ctrl+Z is dropped only when it is the file's very last byte, as in edge +
    // "e\x1a". Anywhere else it is text, as in edge + "e\x1ar", where it is followed by "r".
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF only", "one\ntwo\n", {"one", "two"}},
        {"last line without end", "one\ntwo", {"one", "two"}},
        {"CR only", "one\rtwo\r", {"one", "two"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"empty file", "", {}},
        {"one empty line", "\r\n", {""}},
        {"empty lines", "\n\n\nx\n", {"", "", "", "x"}},
        {"Ctrl+Z end mark", "one\r\ntwo\r\n\x1a", {"one", "two"}},
        {"Ctrl+Z ends the last line", "one\r\ntwo\x1a", {"one", "two"}},
        {"Ctrl+Z inside is text", "a\x1a b\r\n", {"a\x1a b"}},
        {"code page 437", "\xb0\xb1\xdb\r\n\xe3=3.14\r\n", {"\xb0\xb1\xdb", "\xe3=3.14"}},
        {"long line", longLine + "\r\nz", {longLine, "z"}},
        {"CR LF across reads", edge + "\r\nnext\r\n", {edge, "next"}},
        {"Ctrl+Z last after a full read", edge + "e\x1a", {edge + "e"}},
        {"Ctrl+Z at a read boundary is text", edge + "e\x1ar", {edge + "e\x1ar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses one name. ReadAllLines closes its channel, so each case opens the file
        // fresh.
        const std::string path = dir.file("IN.TXT");
        WriteRaw(path, c.bytes);
        EXPECT_EQ(ReadAllLines(path), c.lines);
    }
}

TEST_F(FilesTest, AReadLimitTakesNoMoreOfALongLine) {
    // Reads with a limit of 10: a longer line gives 11 characters and the
    // next read goes on where it stopped; shorter lines are whole.
    const std::string big(200000, 'b');  // several reads of the file
    // Trace of "long line" with a limit of 10: twenty characters give "0123456789A" (11), then the
    // remaining "BCDEFGHIJ" together with the CR LF, then "z".
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> reads;
    } cases[] = {
        {"short lines", "0123456789\r\nabc\n", {"0123456789", "abc"}},
        // Eleven characters: the line's end is taken with them.
        {"one over", "0123456789X\r\nabc\r\n", {"0123456789X", "abc"}},
        {"long line", "0123456789ABCDEFGHIJ\r\nz", {"0123456789A", "BCDEFGHIJ", "z"}},
        {"very long line", big + "\nz", {}},  // checked by size below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("LONG.TXT");
        WriteRaw(path, c.bytes);
        ASSERT_EQ(console.openChannel(path, ChannelMode::Input, 1), 0);
        std::vector<std::string> reads;
        // The size cap turns a reader that never reaches the end into a failed count instead of a
        // hang.
        while (!console.endOfFile(1) && reads.size() < 100000) {
            std::string line;
            EXPECT_EQ(console.readLine(1, line, 10), 0);
            // No piece may exceed the limit plus one, whatever the line length.
            EXPECT_LE(line.size(), 11u);
            reads.push_back(line);
        }
        EXPECT_EQ(console.closeChannel(1), 0);
        // An empty reads list marks the case that is checked by count instead of piece by piece.
        if (!c.reads.empty()) {
            EXPECT_EQ(reads, c.reads);
        } else {
            // 200000 characters in pieces of 11, and the last line.
            ASSERT_EQ(reads.size(), 200000u / 11 + 2);
            EXPECT_EQ(reads.back(), "z");
        }
    }
}

// endOfFile turns true as soon as the last line has been read, not after a failed read, and the
// trailing CR LF leaves no empty line behind.
TEST_F(FilesTest, EndOfFileOnlyAfterTheLastLine) {
    const std::string path = dir.file("TWO.TXT");
    WriteRaw(path, "first\r\nsecond\r\n");
    ASSERT_EQ(console.openChannel(path, ChannelMode::Input, 4), 0);
    std::string line;
    EXPECT_FALSE(console.endOfFile(4));
    EXPECT_EQ(console.readLine(4, line), 0);
    EXPECT_EQ(line, "first");
    EXPECT_FALSE(console.endOfFile(4));
    EXPECT_EQ(console.readLine(4, line), 0);
    EXPECT_EQ(line, "second");
    EXPECT_TRUE(console.endOfFile(4));
    // A read past the end clears the output string as well as failing, and it keeps failing the
    // same way when repeated.
    EXPECT_EQ(console.readLine(4, line), err::kInputPastEnd);
    EXPECT_EQ(line, "");
    EXPECT_EQ(console.readLine(4, line), err::kInputPastEnd);
}

// Output truncates an existing file, Append keeps what is there and adds to it, and Append creates
// a file that does not exist.
TEST_F(FilesTest, OutputTruncatesAndAppendAddsOrCreates) {
    const std::string path = dir.file("LOG.TXT");
    WriteRaw(path, "old contents that must go\r\n");
    ASSERT_EQ(console.openChannel(path, ChannelMode::Output, 1), 0);
    EXPECT_EQ(console.writeLine(1, "one"), 0);
    EXPECT_EQ(console.closeChannel(1), 0);
    EXPECT_EQ(ReadRaw(path), "one\r\n");

    ASSERT_EQ(console.openChannel(path, ChannelMode::Append, 1), 0);
    EXPECT_EQ(console.writeLine(1, "two"), 0);
    EXPECT_EQ(console.closeChannel(1), 0);
    EXPECT_EQ(ReadRaw(path), "one\r\ntwo\r\n");

    const std::string fresh = dir.file("FRESH.TXT");
    ASSERT_EQ(console.openChannel(fresh, ChannelMode::Append, 1), 0);
    // A file whose text ends without a line end keeps it that way; closing adds no CR LF.
    EXPECT_EQ(console.writeContinued(1, "new"), 0);
    EXPECT_EQ(console.closeChannel(1), 0);
    EXPECT_EQ(ReadRaw(fresh), "new");
}

TEST_F(FilesTest, SameFileOnTwoChannels) {
    const std::string path = dir.file("TWICE.KES");
    ASSERT_EQ(console.openChannel(path, ChannelMode::Output, 1), 0);
    EXPECT_EQ(console.writeLine(1, "first report"), 0);
    // The file is still open on channel 1 when channel 2 opens it. The expected bytes require that
    // this second open neither truncates nor overwrites channel 1's line.
    ASSERT_EQ(console.openChannel(path, ChannelMode::Append, 2), 0);
    EXPECT_EQ(console.writeLine(2, "second report"), 0);
    console.closeAllChannels();
    EXPECT_EQ(ReadRaw(path), "first report\r\nsecond report\r\n");
}

// ------------------------------------------------------------ channel numbers

TEST_F(FilesTest, FreeChannelIsTheLowestNotOpen) {
    const std::string path = dir.file("F.TXT");
    // freeChannel gives the lowest number from 1 up that is not open; screen and printer channels
    // count as open too. Trace: with 1 open it is 2; opening 3 leaves it 2; opening 2 makes it 4;
    // closing 1 brings it back to 1.
    EXPECT_EQ(console.freeChannel(), 1);
    ASSERT_EQ(console.openChannel(path, ChannelMode::Output, 1), 0);
    EXPECT_EQ(console.freeChannel(), 2);
    ASSERT_EQ(console.openChannel("SCRN:", ChannelMode::Output, 3), 0);
    EXPECT_EQ(console.freeChannel(), 2);
    ASSERT_EQ(console.openChannel("LPT1:", ChannelMode::Output, 2), 0);
    EXPECT_EQ(console.freeChannel(), 4);
    EXPECT_EQ(console.closeChannel(1), 0);
    EXPECT_EQ(console.freeChannel(), 1);
    EXPECT_FALSE(console.isOpen(1));
    EXPECT_TRUE(console.isOpen(2));
    EXPECT_TRUE(console.isOpen(3));

    console.closeAllChannels();
    EXPECT_FALSE(console.isOpen(2));
    EXPECT_FALSE(console.isOpen(3));
    EXPECT_EQ(console.freeChannel(), 1);
}

TEST_F(FilesTest, AllChannelsInUse) {
    // Channel numbers run from 1 to 255 (0, 256 and -1 are rejected below), so this loop fills
    // every one.
    for (int n = 1; n <= 255; ++n)
        ASSERT_EQ(console.openChannel("SCRN:", ChannelMode::Output, n), 0);
    // With none free, freeChannel gives 0, itself an invalid number, so passing it straight to
    // openChannel fails with kBadChannel.
    EXPECT_EQ(console.freeChannel(), 0);
    EXPECT_EQ(console.openChannel("SCRN:", ChannelMode::Output, console.freeChannel()),
              err::kBadChannel);
    EXPECT_EQ(console.closeChannel(200), 0);
    EXPECT_EQ(console.freeChannel(), 200);
}

TEST_F(FilesTest, ChannelMisuseGivesErrorNumbers) {
    const std::string out = dir.file("OUT.TXT");
    const std::string in = dir.file("IN.TXT");
    WriteRaw(in, "x\r\n");
    ASSERT_EQ(console.openChannel(out, ChannelMode::Output, 1), 0);
    ASSERT_EQ(console.openChannel(in, ChannelMode::Input, 2), 0);
    ASSERT_EQ(console.openChannel("SCRN:", ChannelMode::Output, 3), 0);
    ASSERT_EQ(console.openChannel("LPT1:", ChannelMode::Output, 4), 0);

    std::string line;
    // Numbers outside 1..255 are rejected before any file is touched.
    EXPECT_EQ(console.openChannel(out, ChannelMode::Output, 0), err::kBadChannel);
    EXPECT_EQ(console.openChannel(out, ChannelMode::Output, 256), err::kBadChannel);
    EXPECT_EQ(console.openChannel(out, ChannelMode::Output, -1), err::kBadChannel);
    // Reusing an open channel number fails with kFileAlreadyOpen, even for a different file. The
    // other file is never created and channel 1 keeps its file.
    EXPECT_EQ(console.openChannel(dir.file("OTHER.TXT"), ChannelMode::Output, 1),
              err::kFileAlreadyOpen);
    // Channel 9 was never opened, so every operation on it gives kBadChannel.
    EXPECT_EQ(console.writeLine(9, "x"), err::kBadChannel);
    EXPECT_EQ(console.writeContinued(9, "x"), err::kBadChannel);
    EXPECT_EQ(console.readLine(9, line), err::kBadChannel);
    // The mode decides the direction: Output, screen and printer channels cannot be read, and
    // Input channels cannot be written.
    EXPECT_EQ(console.readLine(1, line), err::kBadFileMode);
    EXPECT_EQ(console.readLine(3, line), err::kBadFileMode);
    EXPECT_EQ(console.readLine(4, line), err::kBadFileMode);
    EXPECT_EQ(console.writeLine(2, "x"), err::kBadFileMode);
    // The screen and printer accept only writing, so an Input open fails and leaves the channel
    // closed.
    EXPECT_EQ(console.openChannel("SCRN:", ChannelMode::Input, 5), err::kBadFileMode);
    EXPECT_EQ(console.openChannel("LPT1:", ChannelMode::Input, 5), err::kBadFileMode);
    EXPECT_FALSE(console.isOpen(5));
    // The failed open on channel 1 left the first file alone.
    EXPECT_EQ(console.writeLine(1, "still here"), 0);
    EXPECT_EQ(console.closeChannel(1), 0);
    EXPECT_EQ(ReadRaw(out), "still here\r\n");
    EXPECT_FALSE(fs::exists(dir.file("OTHER.TXT")));
    // Writing after the close is writing to no channel.
    EXPECT_EQ(console.writeLine(1, "late"), err::kBadChannel);
    // Closing a channel that is already closed is not an error; it returns 0.
    EXPECT_EQ(console.closeChannel(1), 0);
}

// ------------------------------------------------------------ open errors

TEST_F(FilesTest, OpenErrors) {
    // The directory "sub" checks that naming a directory as a file is refused. Output reports a
    // path error and Input a missing file.
    fs::create_directory(dir.file("sub"));
    const struct {
        std::string name;
        ChannelMode mode;
        int expected;
    } cases[] = {
        {dir.file("MISSING.TXT"), ChannelMode::Input, err::kFileNotFound},
        {dir.file("NODIR/MISSING.TXT"), ChannelMode::Input, err::kPathNotFound},
        {dir.file("NODIR/NEW.TXT"), ChannelMode::Output, err::kPathNotFound},
        {dir.file("NODIR/NEW.TXT"), ChannelMode::Append, err::kPathNotFound},
        {dir.file("sub"), ChannelMode::Output, err::kPathNotFound},
        {dir.file("sub"), ChannelMode::Input, err::kFileNotFound},
        {"C:\\REPORTS\\X.KES", ChannelMode::Output, err::kPathNotFound},
        {"c:X.KES", ChannelMode::Input, err::kPathNotFound},
        {"", ChannelMode::Output, err::kPathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(console.openChannel(c.name, c.mode, 7), c.expected);
        // A failed open leaves the channel closed.
        EXPECT_FALSE(console.isOpen(7));
    }
    // Failed opens in Output or Append mode must not create the missing directory.
    EXPECT_FALSE(fs::exists(dir.file("NODIR")));
}

TEST_F(FilesTest, FullDiskIsReportedOnTheWrite) {
    // A device node of its own with the numbers of /dev/full: a test never
    // aims a write at the system's own devices.
    const std::string full = dir.file("full");
    // Making a character device node commonly needs privileges, so a failing mknod skips the test
    // instead of failing it.
    if (::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    ASSERT_EQ(console.openChannel(full, ChannelMode::Output, 1), 0);
    // The failure is reported by the write that could not be stored, not held back until the
    // close.
    EXPECT_EQ(console.writeLine(1, "a line that cannot be stored"), err::kDiskFull);
    EXPECT_EQ(console.writeContinued(1, "x"), err::kDiskFull);
    // The close says the channel's text did not all arrive.
    EXPECT_EQ(console.closeChannel(1), err::kDiskFull);
    // The channel is closed even though its close reported an error.
    EXPECT_FALSE(console.isOpen(1));
}

TEST_F(FilesTest, ReadOnlyDirectoryIsWriteProtected) {
    // Run as "nobody" when the tests run as root, whom no permission stops.
    const std::string locked = dir.file("locked");
    fs::create_directory(locked);
    WriteRaw(locked + "/OLD.TXT", "x");
    testsupport::LetOthersIn(dir.path());
    // With read and execute but no write for anyone, the directory can be listed and entered, but
    // no entry in it can be created, removed or renamed.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const std::string failed = testsupport::InChild(
        [&] {
            HeadlessBackend hb;
            Console con{hb};
            std::string why;
            // Every result other than kWriteProtected is added to one string, so a single failure
            // message names each operation that went wrong.
            const auto expect = [&](const char* what, int error) {
                if (error != err::kWriteProtected)
                    why += std::string(what) + " gave " + std::to_string(error) + "; ";
            };
            expect("a new file", con.openChannel(locked + "/NEW.TXT", ChannelMode::Output, 1));
            expect("a delete", con.deleteFile(locked + "/OLD.TXT"));
            // The new name is a bare name, so it stays in the source's directory, the locked one.
            expect("a rename", con.renameFile(locked + "/OLD.TXT", "NEW.TXT"));
            return why;
        },
        true);
    // Write permission is given back before the checks so the directory and its file can be
    // removed once the test ends.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(failed, "");
    EXPECT_TRUE(fs::exists(locked + "/OLD.TXT"));
    EXPECT_FALSE(fs::exists(locked + "/NEW.TXT"));
}

// ------------------------------------------------------------ paths

TEST_F(FilesTest, ResolvePathMatchesExistingComponentsIgnoringCase) {
    fs::create_directories(dir.file("Reports/Year 1994"));
    WriteRaw(dir.file("Reports/Data.txt"), "");
    // Two files differing only in case, to test the choice between case-insensitive candidates.
    WriteRaw(dir.file("Reports/case"), "");
    WriteRaw(dir.file("Reports/CASE"), "");
    const std::string base = dir.path();
    const struct {
        std::string typed;
        std::string expected;
    } cases[] = {
        {base + "/REPORTS/DATA.TXT", base + "/Reports/Data.txt"},
        {base + "\\reports\\data.txt", base + "/Reports/Data.txt"},
        {base + "/REPORTS/YEAR 1994", base + "/Reports/Year 1994"},
        {base + "/REPORTS/NEW.KES", base + "/Reports/NEW.KES"},
        {base + "/REPORTS/", base + "/Reports/"},
        {base + "/NOWHERE/SUB/F.TXT", base + "/NOWHERE/SUB/F.TXT"},
        {base + "/REPORTS/../REPORTS/DATA.TXT", base + "/Reports/../Reports/Data.txt"},
        {base + "//REPORTS//DATA.TXT", base + "/Reports/Data.txt"},
        {base + "/Reports/case", base + "/Reports/case"},  // an exact match wins
        {base + "/Reports/CASE", base + "/Reports/CASE"},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePath(c.typed), c.expected) << c.typed;
    }
    // With two candidates and no exact match, one of them is chosen, always the same.
    const std::optional<std::string> either = ResolvePath(base + "/Reports/Case");
    ASSERT_TRUE(either.has_value());
    EXPECT_TRUE(*either == base + "/Reports/case" || *either == base + "/Reports/CASE") << *either;
    // Asking twice must give the same answer, so the choice cannot depend on chance.
    EXPECT_EQ(ResolvePath(base + "/Reports/Case"), either);
}

TEST_F(FilesTest, ResolvePathRejectsDriveLetters) {
    // Any leading letter and colon gives no path at all, with or without a backslash after it,
    // whatever its case.
    for (const char* typed : {"C:", "C:\\", "c:\\reports\\x.kes", "A:X.TXT", "z:/tmp"}) {
        EXPECT_EQ(ResolvePath(typed), std::nullopt) << typed;
    }
}

TEST_F(FilesTest, ResolvePathKeepsRelativePathsRelative) {
    fs::create_directories(dir.file("Reports"));
    WriteRaw(dir.file("Reports/Data.txt"), "");
    // The working directory goes back when here goes out of scope at the end of the test.
    WorkingDirectory here(dir.path());
    // Relative input gives relative output. Only existing components change spelling, and a
    // leading "./" is kept.
    EXPECT_EQ(ResolvePath("REPORTS\\DATA.TXT"), "Reports/Data.txt");
    EXPECT_EQ(ResolvePath("reports"), "Reports");
    EXPECT_EQ(ResolvePath("NEW.KES"), "NEW.KES");
    EXPECT_EQ(ResolvePath("./REPORTS/NEW.KES"), "./Reports/NEW.KES");
}

TEST_F(FilesTest, ResolvePathExpandsHome) {
    fs::create_directories(dir.file("Docs"));
    // HOME points at the temporary directory so the expanded results are known.
    ScopedEnv home("HOME", dir.path());
    EXPECT_EQ(ResolvePath("~/DOCS/A.TXT"), dir.file("Docs/A.TXT"));
    EXPECT_EQ(ResolvePath("~"), dir.path());
    EXPECT_EQ(ResolvePath("~x/A.TXT"), "~x/A.TXT");  // other users' homes are not looked up
}

TEST_F(FilesTest, NewFileInAnExistingDirectoryOfOtherCase) {
    fs::create_directory(dir.file("Reports"));
    // The file is created inside the existing "Reports" rather than in a new directory spelled the
    // way it was typed.
    ASSERT_EQ(console.openChannel(dir.file("REPORTS/X.KES"), ChannelMode::Output, 1), 0);
    EXPECT_EQ(console.writeLine(1, "Total"), 0);
    EXPECT_EQ(console.closeChannel(1), 0);
    EXPECT_EQ(ReadRaw(dir.file("Reports/X.KES")), "Total\r\n");
    EXPECT_FALSE(fs::exists(dir.file("REPORTS")));

    // Opened again under another spelling, it is the same file.
    ASSERT_EQ(console.openChannel(dir.file("reports\\x.kes"), ChannelMode::Append, 1), 0);
    EXPECT_EQ(console.writeLine(1, "More"), 0);
    EXPECT_EQ(console.closeChannel(1), 0);
    EXPECT_EQ(ReadRaw(dir.file("Reports/X.KES")), "Total\r\nMore\r\n");
    EXPECT_EQ(ReadAllLines(dir.file("REPORTS/X.KES")), (std::vector<std::string>{"Total", "More"}));
    // Only one entry exists in Reports, so no file differing just in case was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("Reports")), fs::directory_iterator()),
              1);
}

// ------------------------------------------------------------ wildcards

TEST(WildcardMatchTest, DosPatterns) {
    // Matching ignores case, and "?" takes exactly one character, so "RPORT.txt" fails "R?PORT.*".
    // The part after a dot is optional: "REPORT.*" matches "REPORT", "*.*" matches names without
    // dots, and "*." matches only names without one. "*.*" also matches names with a leading dot
    // and names with several dots. An empty pattern matches only an empty name.
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "REPORT.KES", true},
        {"*.*", "README", true},
        {"*.*", ".profile", true},
        {"*.*", "archive.tar.gz", true},
        {"*", "README", true},
        {"*", "REPORT.KES", true},
        {"*.KES", "report.kes", true},
        {"*.KES", "REPORT.KESX", false},
        {"*.KES", "REPORT.TXT", false},
        {"*.KES", "KES", false},
        {"REPORT.KES", "report.kes", true},
        {"REPORT.KES", "REPORT.KE", false},
        {"REPORT.KES", "MYREPORT.KES", false},
        {"R?PORT.*", "Report.txt", true},
        {"R?PORT.*", "RPORT.txt", false},
        {"REPORT.*", "REPORT", true},
        {"REPORT.*", "REPORTS", false},
        {"*.", "README", true},
        {"*.", "README.TXT", false},
        {"???.TXT", "ABC.TXT", true},
        {"???.TXT", "ABCD.TXT", false},
        {"A*B*C", "AXXBYYC", true},
        {"A*B*C", "AXXBYY", false},
        {"*X*", "boxes", true},
        {"", "", true},
        {"", "A", false},
        {"\xb0*", "\xb0.TXT", true},
    };
    for (const auto& c : cases) {
        // Both pattern and name go into the failure message because the loop gives each case no
        // other label.
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches)
            << "pattern " << c.pattern << " name " << c.name;
    }
}

// ------------------------------------------------------------ listing

TEST_F(FilesTest, ListFilesGivesFilesWithAttributesAndSizes) {
    fs::create_directory(dir.file("Data"));
    WriteRaw(dir.file("Data/B.KES"), "12345");
    WriteRaw(dir.file("Data/a.kes"), "");
    WriteRaw(dir.file("Data/.hidden.kes"), "xy");
    WriteRaw(dir.file("Data/notes.txt"), "notes");
    WriteRaw(dir.file("Data/README"), "r");
    WriteRaw(dir.file("Data/LOCKED.KES"), "lock");
    // Without owner write permission the file must be reported read-only.
    fs::permissions(dir.file("Data/LOCKED.KES"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(dir.file("Data/dir.kes"));  // directories are never listed

    // Only regular files are listed, so the directory "dir.kes" is left out although its name
    // matches. Sizes are byte counts.
    const std::vector<FileEntry> kes = console.listFiles(dir.file("DATA/*.KES"));
    ASSERT_EQ(kes.size(), 4u);
    const struct {
        const char* name;
        std::uint8_t attributes;
        std::uint64_t size;
    } expected[] = {
        {".hidden.kes", fileattr::kArchive | fileattr::kHidden, 2},
        {"a.kes", fileattr::kArchive, 0},
        {"B.KES", fileattr::kArchive, 5},
        {"LOCKED.KES", fileattr::kArchive | fileattr::kReadOnly, 4},
    };
    for (std::size_t i = 0; i < kes.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(kes[i].name, expected[i].name);
        EXPECT_EQ(kes[i].attributes, expected[i].attributes);
        EXPECT_EQ(kes[i].size, expected[i].size);
    }

    // A backslash and a different case in the directory part still find "Data".
    const std::vector<FileEntry> all = console.listFiles(dir.file("Data\\*.*"));
    std::vector<std::string> names;
    for (const FileEntry& e : all) names.push_back(e.name);
    // This order is case-insensitive. In plain byte order the upper-case names would come before
    // "a.kes".
    EXPECT_EQ(names, (std::vector<std::string>{".hidden.kes", "a.kes", "B.KES", "LOCKED.KES",
                                               "notes.txt", "README"}));
}

TEST_F(FilesTest, CountMatchingFiles) {
    fs::create_directory(dir.file("Data"));
    WriteRaw(dir.file("Data/B.KES"), "1");
    WriteRaw(dir.file("Data/C.KES"), "1");
    WriteRaw(dir.file("Data/notes.txt"), "1");
    fs::create_directory(dir.file("Data/SUB"));
    const struct {
        std::string pattern;
        int count;
    } cases[] = {
        {dir.file("DATA/*.*"), 3},    {dir.file("DATA/*.KES"), 2},
        {dir.file("data\\b.kes"), 1},  // without wildcards: does the file exist?
        {dir.file("DATA/D.KES"), 0},  {dir.file("DATA/SUB"), 0},  // a directory is not a file
        {dir.file("DATA/"), 3},       {dir.file("MISSING/*.*"), 0},
        {"C:\\DATA\\*.*", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(console.countMatchingFiles(c.pattern), c.count) << c.pattern;
    }
    // Relative patterns are taken from the working directory, which is restored at the end of the
    // test.
    WorkingDirectory here(dir.file("Data"));
    EXPECT_EQ(console.countMatchingFiles("*.KES"), 2);
    EXPECT_EQ(console.countMatchingFiles("*.*"), 3);
    EXPECT_EQ(console.countMatchingFiles("NOTES.TXT"), 1);
}

// ------------------------------------------------------------ delete and rename

TEST_F(FilesTest, DeleteFile) {
    WriteRaw(dir.file("Old.sylk"), "x");
    fs::create_directory(dir.file("Sub"));
    // The file is found under another spelling of its name.
    EXPECT_EQ(console.deleteFile(dir.file("OLD.SYLK")), 0);
    EXPECT_FALSE(fs::exists(dir.file("Old.sylk")));
    EXPECT_EQ(console.deleteFile(dir.file("OLD.SYLK")), err::kFileNotFound);
    EXPECT_EQ(console.deleteFile(dir.file("NODIR/OLD.SYLK")), err::kPathNotFound);
    // A directory is refused as a file to delete, and it stays in place.
    EXPECT_EQ(console.deleteFile(dir.file("SUB")), err::kFileNotFound);
    EXPECT_TRUE(fs::is_directory(dir.file("Sub")));
    EXPECT_EQ(console.deleteFile("C:\\OLD.SYLK"), err::kPathNotFound);
}

TEST_F(FilesTest, RenameFile) {
    fs::create_directory(dir.file("Docs"));
    WriteRaw(dir.file("Docs/Letter.txt"), "letter");
    // A bare new name keeps the file in its directory and takes the spelling as typed:
    // "LETTER.BAK", not the old "Letter".
    EXPECT_EQ(console.renameFile(dir.file("DOCS/LETTER.TXT"), "LETTER.BAK"), 0);
    EXPECT_FALSE(fs::exists(dir.file("Docs/Letter.txt")));
    EXPECT_EQ(ReadRaw(dir.file("Docs/LETTER.BAK")), "letter");

    // A path as the new name.
    EXPECT_EQ(console.renameFile(dir.file("DOCS/LETTER.BAK"), dir.file("DOCS\\OLD.BAK")), 0);
    EXPECT_EQ(ReadRaw(dir.file("Docs/OLD.BAK")), "letter");

    // Renaming over an existing file replaces it (saving through a new file).
    WriteRaw(dir.file("Docs/new.tmp"), "new text");
    // "old.bak" is matched case-insensitively to the existing OLD.BAK and replaces it. No
    // lower-case file is made beside it.
    EXPECT_EQ(console.renameFile(dir.file("DOCS/NEW.TMP"), "old.bak"), 0);
    EXPECT_EQ(ReadRaw(dir.file("Docs/OLD.BAK")), "new text");
    EXPECT_FALSE(fs::exists(dir.file("Docs/new.tmp")));
    EXPECT_FALSE(fs::exists(dir.file("Docs/old.bak")));

    const struct {
        std::string from, to;
        int expected;
    } failures[] = {
        {dir.file("DOCS/NONE.TXT"), "X.TXT", err::kFileNotFound},
        {dir.file("NODIR/NONE.TXT"), "X.TXT", err::kPathNotFound},
        {"C:\\DOCS\\OLD.BAK", "X.TXT", err::kPathNotFound},
        {dir.file("DOCS/OLD.BAK"), "C:X.TXT", err::kPathNotFound},
        {dir.file("DOCS/OLD.BAK"), dir.file("NODIR/X.TXT"), err::kPathNotFound},
    };
    for (const auto& f : failures) {
        EXPECT_EQ(console.renameFile(f.from, f.to), f.expected) << f.from << " -> " << f.to;
    }
    // None of the failed renames touched the existing file.
    EXPECT_EQ(ReadRaw(dir.file("Docs/OLD.BAK")), "new text");
}

// ------------------------------------------------------------ printer and screen

TEST_F(FilesTest, PrinterJobIsHandedOverWhole) {
    // The printer is reached with or without the trailing colon, in any case.
    for (const char* name : {"LPT1:", "lpt1:", "LPT1", "Lpt1"}) {
        SCOPED_TRACE(name);
        // The same backend serves every pass of the loop, so earlier jobs are cleared first.
        backend.printerJobs.clear();
        const int ch = console.freeChannel();
        ASSERT_EQ(console.openChannel(name, ChannelMode::Output, ch), 0);
        EXPECT_EQ(console.writeLine(ch, "Amortization"), 0);
        EXPECT_EQ(console.writeContinued(ch, "\x0c"), 0);
        EXPECT_EQ(console.writeLine(ch, "Page 2"), 0);
        // Writes only collect the text; nothing reaches the backend until the close.
        EXPECT_TRUE(backend.printerJobs.empty());
        EXPECT_EQ(console.closeChannel(ch), 0);
        ASSERT_EQ(backend.printerJobs.size(), 1u);
        // The job holds all the text in order, with CR LF line ends and the form feed untouched.
        EXPECT_EQ(backend.printerJobs[0], "Amortization\r\n\x0cPage 2\r\n");
    }
}

TEST_F(FilesTest, PrinterJobErrorsComeFromTheClose) {
    // The backend will refuse the job, but that shows only at the close, because the write merely
    // stores the text.
    backend.printerError = err::kDeviceUnavailable;
    ASSERT_EQ(console.openChannel("LPT1:", ChannelMode::Append, 2), 0);
    EXPECT_EQ(console.writeLine(2, "text"), 0);
    EXPECT_EQ(console.closeChannel(2), err::kDeviceUnavailable);
    // The channel is closed even though its job failed.
    EXPECT_FALSE(console.isOpen(2));
}

TEST_F(FilesTest, EmptyPrinterJobIsNotSent) {
    // A printer channel closed without any text sends no job.
    ASSERT_EQ(console.openChannel("LPT1:", ChannelMode::Output, 1), 0);
    EXPECT_EQ(console.closeChannel(1), 0);
    EXPECT_TRUE(backend.printerJobs.empty());
}

TEST_F(FilesTest, ClosingEverythingSendsPendingJobs) {
    ASSERT_EQ(console.openChannel("LPT1:", ChannelMode::Output, 1), 0);
    ASSERT_EQ(console.openChannel("LPT1:", ChannelMode::Output, 2), 0);
    EXPECT_EQ(console.writeLine(1, "one"), 0);
    EXPECT_EQ(console.writeLine(2, "two"), 0);
    backend.printerError = err::kDeviceUnavailable;  // ignored by close-all
    console.closeAllChannels();
    EXPECT_FALSE(console.isOpen(1));
    EXPECT_FALSE(console.isOpen(2));
    // The error is cleared so it cannot affect the rest of the test.
    backend.printerError = 0;

    // This backend is declared outside the block so it outlives the console and can be inspected
    // after the console is destroyed with its channel still open.
    HeadlessBackend other;
    {
        Console leaving(other);
        ASSERT_EQ(leaving.openChannel("LPT1:", ChannelMode::Output, 1), 0);
        EXPECT_EQ(leaving.writeLine(1, "at the end"), 0);
    }
    EXPECT_EQ(other.printerJobs, std::vector<std::string>{"at the end\r\n"});
}

TEST_F(FilesTest, PrinterReadyAsksTheBackend) {
    backend.printerOn = true;
    EXPECT_TRUE(console.printerReady());
    backend.printerOn = false;
    EXPECT_FALSE(console.printerReady());
}

TEST_F(FilesTest, ScreenChannelPrintsOnTheConsole) {
    console.clearScreen();
    // Colour 14 on 1 gives the cell attribute 14 + 16 * 1 = 30, checked below.
    console.setColour(14, 1);
    ASSERT_EQ(console.openChannel("SCRN:", ChannelMode::Output, 1), 0);
    EXPECT_EQ(console.writeContinued(1, "Payment: "), 0);
    EXPECT_EQ(console.writeLine(1, "1,234.56"), 0);
    EXPECT_EQ(console.writeLine(1, "Next line"), 0);
    EXPECT_EQ(console.writeContinued(1, "tail"), 0);

    // The third argument to rowText matches each expected text's length: 17, 9 and 4.
    EXPECT_EQ(console.rowText(1, 1, 17), "Payment: 1,234.56");
    EXPECT_EQ(console.rowText(2, 1, 9), "Next line");
    EXPECT_EQ(console.rowText(3, 1, 4), "tail");
    EXPECT_EQ(console.cellAttr(1, 1), 14 + 16 * 1);
    EXPECT_EQ(console.cursorRow(), 3);
    // After "tail" the cursor stays on row 3 at column 5, because writeContinued ends no line.
    EXPECT_EQ(console.cursorColumn(), 5);
    EXPECT_EQ(console.closeChannel(1), 0);
    // A screen channel must not produce printer jobs.
    EXPECT_TRUE(backend.printerJobs.empty());
}

TEST_F(FilesTest, ScreenLinesBehaveLikePrint) {
    // A line of exactly 80 characters moves to the next row once, as print does.
    const std::string full(kCols, '=');
    // A separate console on its own backend gives the screen that print makes, to compare against.
    HeadlessBackend other;
    Console reference(other);
    reference.clearScreen();
    reference.print(full);
    reference.print("after");

    console.clearScreen();
    ASSERT_EQ(console.openChannel("scrn:", ChannelMode::Output, 1), 0);
    EXPECT_EQ(console.writeLine(1, full), 0);
    EXPECT_EQ(console.writeLine(1, "after"), 0);
    // Matching the reference's rows and cursor shows the full-width line is followed by no extra
    // blank row.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(console.rowText(row), reference.rowText(row));
    EXPECT_EQ(console.cursorRow(), reference.cursorRow());
    EXPECT_EQ(console.cursorColumn(), reference.cursorColumn());
}

}  // namespace
}  // namespace kestro
