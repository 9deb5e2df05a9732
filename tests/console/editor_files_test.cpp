// The console's file operations for the text editor: whether a file exists
// and its size, the save that keeps the old text as a backup only once the
// new text is complete, and the pause.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "console/console.h"
#include "console/headless.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"

namespace kestro {
namespace {

using testsupport::FileNames;
using testsupport::FileSizeLimit;
using testsupport::ReadRaw;
using testsupport::WriteRaw;

namespace fs = std::filesystem;

struct EditorFiles : ::testing::Test {
    testsupport::TempDir dir;
    HeadlessBackend hb;
    Console con{hb};

    // Writes text to a new channel for name; the open's error, else 0.
    int writeNew(const std::string& name, const std::string& text, int& channel) {
        channel = con.freeChannel();
        const int error = con.openChannel(name, ChannelMode::Output, channel);
        if (error != 0) return error;
        return con.writeContinued(channel, text);
    }
};

TEST_F(EditorFiles, ExistenceAndSizeOfRegularFiles) {
    WriteRaw(dir.file("Notes.txt"), "12345");
    WriteRaw(dir.file("empty.txt"), "");
    fs::create_directory(dir.file("sub"));
    EXPECT_TRUE(con.fileExists(dir.file("Notes.txt")));
    EXPECT_TRUE(con.fileExists(dir.file("NOTES.TXT")));  // typed names match in any case
    EXPECT_EQ(con.fileSize(dir.file("NOTES.TXT")), std::optional<std::uint64_t>(5));
    EXPECT_EQ(con.fileSize(dir.file("empty.txt")), std::optional<std::uint64_t>(0));
    EXPECT_FALSE(con.fileExists(dir.file("missing.txt")));
    EXPECT_FALSE(con.fileSize(dir.file("missing.txt")).has_value());
    EXPECT_FALSE(con.fileExists(dir.file("sub")));
    EXPECT_FALSE(con.fileSize(dir.file("sub")).has_value());
    EXPECT_FALSE(con.fileExists("C:\\NOTES.TXT"));
}

TEST_F(EditorFiles, TheOldTextBecomesTheBackupAndReplacesAnOlderOne) {
    const std::string file = dir.file("LETTER.TXT");
    const std::string bak = dir.file("LETTER.BAK");
    WriteRaw(file, "old\r\n");
    WriteRaw(bak, "older\r\n");
    int channel = 0;
    ASSERT_EQ(writeNew(file, "new\r\n", channel), 0);
    // Until the close, the file holds the old text and the backup the older.
    EXPECT_EQ(ReadRaw(file), "old\r\n");
    EXPECT_EQ(ReadRaw(bak), "older\r\n");
    ASSERT_EQ(con.closeChannelKeepingBackup(channel, dir.path() + "\\letter.bak"), 0);
    EXPECT_EQ(ReadRaw(file), "new\r\n");
    EXPECT_EQ(ReadRaw(bak), "old\r\n");
    EXPECT_FALSE(con.isOpen(channel));
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT", "LETTER.BAK"}));
}

TEST_F(EditorFiles, ANewFileHasNoOldTextToKeep) {
    const std::string file = dir.file("NEW.TXT");
    int channel = 0;
    ASSERT_EQ(writeNew(file, "text\r\n", channel), 0);
    ASSERT_EQ(con.closeChannelKeepingBackup(channel, dir.file("NEW.BAK")), 0);
    EXPECT_EQ(ReadRaw(file), "text\r\n");
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"NEW.TXT"}));
}

TEST_F(EditorFiles, AFailedWriteChangesNeitherTheFileNorTheBackup) {
    const std::string file = dir.file("LETTER.TXT");
    const std::string bak = dir.file("LETTER.BAK");
    WriteRaw(file, "old\r\n");
    WriteRaw(bak, "older\r\n");
    int channel = 0;
    int error = 0;
    {
        FileSizeLimit limit(4);
        error = writeNew(file, "a new text longer than the limit\r\n", channel);
    }
    EXPECT_EQ(error, err::kDiskFull);
    EXPECT_EQ(con.closeChannelKeepingBackup(channel, bak), err::kDiskFull);
    EXPECT_EQ(ReadRaw(file), "old\r\n");
    EXPECT_EQ(ReadRaw(bak), "older\r\n");
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT", "LETTER.BAK"}));
}

TEST_F(EditorFiles, ABackupThatCannotBeMadeLeavesTheOldTextInPlace) {
    const std::string file = dir.file("LETTER.TXT");
    WriteRaw(file, "old\r\n");
    // The backup's name is taken by a directory that is not empty.
    fs::create_directory(dir.file("LETTER.BAK"));
    WriteRaw(dir.file("LETTER.BAK/keep"), "x");
    int channel = 0;
    ASSERT_EQ(writeNew(file, "new\r\n", channel), 0);
    EXPECT_NE(con.closeChannelKeepingBackup(channel, dir.file("LETTER.BAK")), 0);
    EXPECT_EQ(ReadRaw(file), "old\r\n");
    EXPECT_EQ(ReadRaw(dir.file("LETTER.BAK/keep")), "x");
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT", "LETTER.BAK"}));
}

TEST_F(EditorFiles, ABackupPathThatCannotBeNamedDropsTheNewText) {
    const std::string file = dir.file("LETTER.TXT");
    WriteRaw(file, "old\r\n");
    int channel = 0;
    ASSERT_EQ(writeNew(file, "new\r\n", channel), 0);
    EXPECT_EQ(con.closeChannelKeepingBackup(channel, "C:\\LETTER.BAK"), err::kPathNotFound);
    EXPECT_EQ(ReadRaw(file), "old\r\n");
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT"}));
}

TEST_F(EditorFiles, PauseWaitsAndKeepsTheKeys) {
    hb.keys({'a'});
    const auto start = std::chrono::steady_clock::now();
    con.pause(55);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(55));
    EXPECT_EQ(con.pollKey(), "a");
}

}  // namespace
}  // namespace kestro
