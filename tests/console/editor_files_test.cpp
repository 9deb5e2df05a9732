// The console's file operations for the text editor: whether a file exists
// and its size, the save that keeps the old text as a backup only once the
// new text is complete, and the pause.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "console/console.h"
#include "console/headless.h"
#include "support/child.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"

namespace kestro {
namespace {

using testsupport::FileNames;
using testsupport::FileSizeLimit;
using testsupport::InChild;
using testsupport::ReadRaw;
using testsupport::WriteRaw;

namespace fs = std::filesystem;

// The result of ::stat is ignored, so a path that cannot be read gives all-zero fields.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

// Writes a new text for name through an output channel and closes it, with
// the old text kept as backup when one is named; 0 or the error number.
int Save(Console& con, const std::string& name, const std::string& text,
         const std::string& backup = {}) {
    // The channel is closed even after a failed write, and the write's error takes precedence over
    // the close's. An empty backup name closes without keeping a backup.
    const int channel = con.freeChannel();
    int error = con.openChannel(name, ChannelMode::Output, channel);
    if (error != 0) return error;
    error = con.writeContinued(channel, text);
    const int closed =
        backup.empty() ? con.closeChannel(channel) : con.closeChannelKeepingBackup(channel, backup);
    return error != 0 ? error : closed;
}

// Each test gets its own temporary directory and a console over a headless backend. hb is declared
// before con, so it is built first.
struct EditorFiles : ::testing::Test {
    testsupport::TempDir dir;
    HeadlessBackend hb;
    Console con{hb};

    // Writes text to a new channel for name; the open's error, else 0.
    int writeNew(const std::string& name, const std::string& text, int& channel) {
        // Leaves the channel open, so a test can look at the files before the close.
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
    // The name differs only in case from the file on disk and still matches.
    EXPECT_TRUE(con.fileExists(dir.file("NOTES.TXT")));  // typed names match in any case
    EXPECT_EQ(con.fileSize(dir.file("NOTES.TXT")), std::optional<std::uint64_t>(5));
    EXPECT_EQ(con.fileSize(dir.file("empty.txt")), std::optional<std::uint64_t>(0));
    EXPECT_FALSE(con.fileExists(dir.file("missing.txt")));
    EXPECT_FALSE(con.fileSize(dir.file("missing.txt")).has_value());
    // A directory counts as not existing and has no size.
    EXPECT_FALSE(con.fileExists(dir.file("sub")));
    EXPECT_FALSE(con.fileSize(dir.file("sub")).has_value());
    // A name with a drive letter resolves to no path here.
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
    // The backup name is given in lower case after a backslash, and still reaches the existing
    // LETTER.BAK.
    ASSERT_EQ(con.closeChannelKeepingBackup(channel, dir.path() + "\\letter.bak"), 0);
    EXPECT_EQ(ReadRaw(file), "new\r\n");
    EXPECT_EQ(ReadRaw(bak), "old\r\n");
    EXPECT_FALSE(con.isOpen(channel));
    // No temporary file is left beside the two names.
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT", "LETTER.BAK"}));
}

TEST_F(EditorFiles, ANewFileHasNoOldTextToKeep) {
    const std::string file = dir.file("NEW.TXT");
    int channel = 0;
    ASSERT_EQ(writeNew(file, "text\r\n", channel), 0);
    // With no old file there is nothing to back up, so NEW.BAK is never created.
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
        // The limit caps files at 4 bytes, so the 34-byte text fails with kDiskFull. It is lifted
        // when the block ends, before the close.
        FileSizeLimit limit(4);
        error = writeNew(file, "a new text longer than the limit\r\n", channel);
    }
    EXPECT_EQ(error, err::kDiskFull);
    // The close reports the write's error again and leaves both the file and the backup as they
    // were.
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
    // The backup path names no directory, so the close fails with kPathNotFound, the new text is
    // dropped, and nothing is left behind.
    EXPECT_EQ(con.closeChannelKeepingBackup(channel, "C:\\LETTER.BAK"), err::kPathNotFound);
    EXPECT_EQ(ReadRaw(file), "old\r\n");
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT"}));
}

TEST_F(EditorFiles, ASavedFileKeepsItsModeOwnerAndGroup) {
    const bool root = ::geteuid() == 0;
    // 02755 has the setgid bit, and 0604 gives the group fewer rights than others.
    for (const mode_t mode : {0600, 0640, 0755, 0604, 02755}) {
        for (const bool withBackup : {false, true}) {
            const std::string file = dir.file("script.sh");
            const std::string backup = dir.file("script.BAK");
            fs::remove(backup);
            WriteRaw(file, "old\r\n");
            // Another owner and group: only root can give them to a new file.
            if (root) {
                // Only root can hand the file to uid 1234 and gid 2345, so the save itself must
                // carry them over.
                ASSERT_EQ(::chown(file.c_str(), 1234, 2345), 0);
            }
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
            const struct stat before = StatOf(file);
            ASSERT_EQ(Save(con, file, "new\r\n", withBackup ? backup : ""), 0) << mode;
            const struct stat after = StatOf(file);
            EXPECT_EQ(ReadRaw(file), "new\r\n") << mode;
            EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << mode;
            EXPECT_EQ(after.st_uid, before.st_uid) << mode;
            EXPECT_EQ(after.st_gid, before.st_gid) << mode;
            if (withBackup) {
                EXPECT_EQ(ReadRaw(backup), "old\r\n") << mode;
                // The backup is no more readable than the file was.
                EXPECT_EQ(StatOf(backup).st_mode & 0777 & ~mode, 0u) << std::oct << mode;
            }
        }
    }
}

TEST_F(EditorFiles, AFileWithTwoNamesStaysOneFile) {
    for (const bool withBackup : {false, true}) {
        const std::string h1 = dir.file("h1.txt");
        const std::string h2 = dir.file("h2.txt");
        const std::string backup = dir.file("h1.BAK");
        fs::remove(h2);
        fs::remove(backup);
        WriteRaw(h1, "old text\r\n");
        // A second hard link: a save that put a new file under h1 would leave h2 with the old
        // text.
        ASSERT_EQ(::link(h1.c_str(), h2.c_str()), 0);
        ASSERT_EQ(Save(con, h1, "new\r\n", withBackup ? backup : ""), 0);
        EXPECT_EQ(ReadRaw(h1), "new\r\n");
        EXPECT_EQ(ReadRaw(h2), "new\r\n") << "the second name kept the old text";
        EXPECT_EQ(StatOf(h1).st_ino, StatOf(h2).st_ino);
        // A link count of 2 shows that both names still share the inode.
        EXPECT_EQ(StatOf(h1).st_nlink, 2u);
        if (withBackup) {
            EXPECT_EQ(ReadRaw(backup), "old text\r\n");
        }
        std::set<std::string> names{"h1.txt", "h2.txt"};
        if (withBackup) names.insert("h1.BAK");
        EXPECT_EQ(FileNames(dir.path()), names);
    }
}

// The backup of a file written in place is a copy, and no more open than
// the file: the file's group and mode where the user can give them, else
// the mode without rights for group and others.
TEST_F(EditorFiles, ABackupCopyIsNoMoreOpenThanTheFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs files of other groups and users";
    // The directory goes to nobody, so a save run as nobody can create the backup there.
    testsupport::LetOthersIn(dir.path());
    ASSERT_EQ(::chown(dir.path().c_str(), testsupport::kNobody, testsupport::kNobody), 0);
    struct Case {
        bool nobody;  // who saves
        gid_t group;  // the file's group
        mode_t mode;
        gid_t backupGroup;
        mode_t backupMode;
    } cases[] = {
        // Root gives the copy the file's group and mode.
        {false, testsupport::kNobody, 0640, testsupport::kNobody, 0640},
        // Nobody is not in root's group: the copy keeps the owner's rights only.
        {true, 0, 0666, testsupport::kNobody, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nobody ? "nobody saves" : "root saves");
        const std::string file = dir.file("f.txt");
        const std::string other = dir.file("other.txt");
        const std::string backup = dir.file("f.BAK");
        for (const auto& n : {file, other, backup}) fs::remove(n);
        WriteRaw(file, "old text\r\n");
        // The second link makes the save write the file in place, so the backup must be a separate
        // copy, which the inode check below confirms.
        ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);  // so it is written in place
        ASSERT_EQ(::chown(file.c_str(), 0, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        // The save runs in a child process, as nobody or as root per the case's flag. The child
        // returns an empty string on success, else the reason.
        const std::string failed = InChild(
            [&] {
                HeadlessBackend backend;
                Console console{backend};
                const int error = Save(console, file, "new\r\n", backup);
                return error == 0 ? std::string{} : "the save gave " + std::to_string(error);
            },
            c.nobody);
        EXPECT_EQ(failed, "");
        EXPECT_EQ(ReadRaw(backup), "old text\r\n");
        EXPECT_EQ(StatOf(backup).st_gid, c.backupGroup);
        EXPECT_EQ(StatOf(backup).st_mode & 07777, c.backupMode);
        EXPECT_NE(StatOf(backup).st_ino, StatOf(file).st_ino);
    }
}

TEST_F(EditorFiles, AFailedWriteInPlaceLeavesTheOldText) {
    const std::string h1 = dir.file("h1.txt");
    const std::string h2 = dir.file("h2.txt");
    WriteRaw(h1, "old text\r\n");
    ASSERT_EQ(::link(h1.c_str(), h2.c_str()), 0);
    {
        // The 24-byte new text is over the 12-byte limit, and the old text, 10 bytes, must survive
        // a write in place that fails.
        FileSizeLimit limit(12);
        EXPECT_EQ(Save(con, h1, "a much longer new text\r\n"), err::kDiskFull);
    }
    EXPECT_EQ(ReadRaw(h1), "old text\r\n");
    EXPECT_EQ(ReadRaw(h2), "old text\r\n");
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"h1.txt", "h2.txt"}));
}

TEST_F(EditorFiles, AWritableFileInADirectoryThatTakesNoNewFileIsWrittenInPlace) {
    const std::string sub = dir.file("locked");
    fs::create_directory(sub);
    const std::string file = sub + "/notes.txt";
    WriteRaw(file, "old\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // sub takes no new files while the file itself stays writable. The save runs in the child as
    // nobody, where these permissions apply.
    ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
    const std::string failed = InChild(
        [&] {
            HeadlessBackend backend;
            Console console{backend};
            std::string why;
            // A backup cannot be made there: nothing is written.
            if (Save(console, file, "new\r\n", sub + "/notes.BAK") == 0)
                why += "a backup was made in a directory that takes no file; ";
            if (ReadRaw(file) != "old\r\n") why += "the failed save changed the file; ";
            // Without a backup, the same save must succeed by writing the file in place.
            const int error = Save(console, file, "new\r\n");
            if (error != 0) why += "the save failed with " + std::to_string(error) + "; ";
            if (ReadRaw(file) != "new\r\n") why += "the file holds: " + ReadRaw(file);
            return why;
        },
        true);
    ::chmod(sub.c_str(), 0755);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(FileNames(sub), (std::set<std::string>{"notes.txt"}));
}

TEST_F(EditorFiles, AFileOfAnotherOwnerKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user to write";
    // Root's file, writable by all, in a directory all may write to: the
    // user "nobody" saves it and root stays its owner.
    const std::string file = dir.file("shared.txt");
    WriteRaw(file, "old\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    // Any user may create files in the directory, so the save has room for a new file.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string failed = InChild(
        [&] {
            HeadlessBackend backend;
            Console console{backend};
            const int error = Save(console, file, "new\r\n");
            return error == 0 ? std::string{} : "the save failed with " + std::to_string(error);
        },
        true);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadRaw(file), "new\r\n");
    // Root still owns the file and its mode is still 0666 after the save by nobody.
    EXPECT_EQ(StatOf(file).st_uid, 0u);
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0666u);
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"shared.txt"}));
}

TEST_F(EditorFiles, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    const std::string file = dir.file("big.txt");
    WriteRaw(file, "old\r\n");
    const std::string failed = InChild(
        [&] {
            // As the program starts from a shell: the signal's default action.
            ::signal(SIGXFSZ, SIG_DFL);
            HeadlessBackend backend;
            Console console{backend};
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit drops, to 16 bytes, under the 100-byte text.
            limit.rlim_cur = 16;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const int error = Save(console, file, std::string(100, 'x'));
            return error == err::kDiskFull ? std::string{}
                                           : "the save gave " + std::to_string(error);
        },
        false);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadRaw(file), "old\r\n");
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"big.txt"}));
}

TEST_F(EditorFiles, PauseWaitsAndKeepsTheKeys) {
    // The key is queued before the pause. It must still be there after a wait of at least 55 ms.
    hb.keys({'a'});
    const auto start = std::chrono::steady_clock::now();
    con.pause(55);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(55));
    EXPECT_EQ(con.pollKey(), "a");
}

}  // namespace
}  // namespace kestro
