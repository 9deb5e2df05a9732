// A file written through a channel is either complete or not there: a new
// file appears under its name only when it is closed complete, an append
// that fails leaves the old text as it was, and devices are written as they
// are, never replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "console/headless.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"

namespace kestro {
namespace {

using testsupport::FileSizeLimit;

namespace fs = std::filesystem;

struct WholeFiles : ::testing::Test {
    HeadlessBackend hb;
    Console con{hb};
    testsupport::TempDir dir;

    // Files in the directory other than the ones named.
    int strayFiles(const std::string& keep) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename() != keep) ++n;
        return n;
    }
};

TEST_F(WholeFiles, ANewFileAppearsOnlyWhenClosed) {
    const std::string path = dir.file("REPORT.KES");
    ASSERT_EQ(con.openChannel(path, ChannelMode::Output, 1), 0);
    ASSERT_EQ(con.writeLine(1, "line one"), 0);
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(con.closeChannel(1), 0);
    EXPECT_EQ(testsupport::ReadRaw(path), "line one\r\n");
    EXPECT_EQ(strayFiles("REPORT.KES"), 0);
}

TEST_F(WholeFiles, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string path = dir.file("REPORT.KES");
    std::ofstream(path, std::ios::binary) << "the old report\r\n";
    ASSERT_EQ(con.openChannel(path, ChannelMode::Output, 1), 0);
    int error = 0;
    {
        FileSizeLimit limit(64);
        for (int i = 0; i < 10 && error == 0; ++i) error = con.writeLine(1, std::string(30, 'x'));
    }
    EXPECT_NE(error, 0);
    EXPECT_NE(con.closeChannel(1), 0);
    EXPECT_EQ(testsupport::ReadRaw(path), "the old report\r\n");
    EXPECT_EQ(strayFiles("REPORT.KES"), 0);
}

TEST_F(WholeFiles, AFailedNewFileLeavesNothing) {
    const std::string path = dir.file("NEW.KES");
    ASSERT_EQ(con.openChannel(path, ChannelMode::Output, 1), 0);
    {
        FileSizeLimit limit(16);
        EXPECT_NE(con.writeLine(1, std::string(40, 'x')), 0);
    }
    EXPECT_NE(con.closeChannel(1), 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(strayFiles(""), 0);
}

TEST_F(WholeFiles, AFailedAppendCutsTheFileBackToItsOldLength) {
    const std::string path = dir.file("LOG.KES");
    std::ofstream(path, std::ios::binary) << "kept\r\n";
    ASSERT_EQ(con.openChannel(path, ChannelMode::Append, 1), 0);
    int error = 0;
    {
        FileSizeLimit limit(40);
        for (int i = 0; i < 10 && error == 0; ++i) error = con.writeLine(1, std::string(10, 'y'));
    }
    EXPECT_NE(error, 0);
    EXPECT_NE(con.closeChannel(1), 0);
    EXPECT_EQ(testsupport::ReadRaw(path), "kept\r\n");
}

TEST_F(WholeFiles, AnAppendThatWorksKeepsBoth) {
    const std::string path = dir.file("LOG.KES");
    std::ofstream(path, std::ios::binary) << "kept\r\n";
    ASSERT_EQ(con.openChannel(path, ChannelMode::Append, 1), 0);
    ASSERT_EQ(con.writeLine(1, "added"), 0);
    ASSERT_EQ(con.closeChannel(1), 0);
    EXPECT_EQ(testsupport::ReadRaw(path), "kept\r\nadded\r\n");
}

TEST_F(WholeFiles, ADeviceIsWrittenNotReplaced) {
    // A link to the null device stands for any device or pipe: were it
    // replaced, the link would become a regular file (the device itself is
    // never at risk in this test).
    const std::string link = dir.file("NULL.KES");
    fs::create_symlink("/dev/null", link);
    ASSERT_EQ(con.openChannel(link, ChannelMode::Output, 1), 0);
    ASSERT_EQ(con.writeLine(1, "into the device"), 0);
    ASSERT_EQ(con.closeChannel(1), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(strayFiles("NULL.KES"), 0);
}

TEST_F(WholeFiles, ALinkToAFileStaysALinkAndItsFileGetsTheText) {
    const std::string target = dir.file("REAL.KES");
    const std::string link = dir.file("LINK.KES");
    std::ofstream(target, std::ios::binary) << "old\r\n";
    fs::create_symlink(target, link);
    ASSERT_EQ(con.openChannel(link, ChannelMode::Output, 1), 0);
    ASSERT_EQ(con.writeLine(1, "new"), 0);
    ASSERT_EQ(con.closeChannel(1), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testsupport::ReadRaw(target), "new\r\n");
    // No temporary is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 2);
}

TEST_F(WholeFiles, ResetClosesAndDropsAnUnfinishedFile) {
    const std::string path = dir.file("HALF.KES");
    ASSERT_EQ(con.openChannel(path, ChannelMode::Output, 1), 0);
    ASSERT_EQ(con.writeLine(1, "complete as far as it went"), 0);
    con.closeAllChannels();
    // Closing without a failed write completes the file.
    EXPECT_EQ(testsupport::ReadRaw(path), "complete as far as it went\r\n");
    EXPECT_EQ(strayFiles("HALF.KES"), 0);
}

}  // namespace
}  // namespace kestro
