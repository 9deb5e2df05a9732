// The editing run for one file on the headless console with real files:
// loading, the frame, the backup question, saving, and the files that are
// refused or cannot be saved.
#include "editor/editing_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console/keys.h"
#include "editor/window.h"
#include "support/app.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"

namespace kestro::editor {
namespace {

using testsupport::FileNames;
using testsupport::FileSizeLimit;
using testsupport::ReadRaw;
using testsupport::WriteRaw;

namespace fs = std::filesystem;

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

constexpr const char* kLetter = "Dear Ann,\r\nSee you soon.\r\n";

struct EditingRun : testsupport::AppTest {
    // A short path, so the file name fits the frame whatever TMPDIR is.
    testsupport::TempDir dir{"/tmp/ke"};
    std::string letter = dir.file("LETTER.TXT");
    std::string backup = dir.file("LETTER.BAK");

    bool edit(const std::string& name) {
        return run([&](AppContext& c) { EditFile(c, name); });
    }

    // The letter holding `text` is turned down with `message` on row 25,
    // no editing screen is shown, and after Enter the file is as it was
    // with nothing beside it.
    void expectTurnedDown(const std::string& text, const char* message) {
        EXPECT_FALSE(edit(letter));
        EXPECT_NE(row(25).find(std::string(message) + "   Press <Enter>"), std::string::npos)
            << dump();
        EXPECT_EQ(row(24).find("ESC - Quit"), std::string::npos);  // no editing screen
        keys({key::Enter});
        ASSERT_TRUE(edit(letter));
        EXPECT_EQ(ReadRaw(letter), text);
        EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT"}));
    }
};

TEST_F(EditingRun, SavingWithYKeepsTheOldTextAsTheBackup) {
    WriteRaw(letter, kLetter);
    type("X").keys({key::Esc}).type("Y");
    ASSERT_TRUE(edit(letter));
    EXPECT_EQ(ReadRaw(letter), "XDear Ann,\r\nSee you soon.\r\n");
    EXPECT_EQ(ReadRaw(backup), kLetter);
    // A second edit replaces that backup with the text before it.
    type("Z").keys({key::Esc}).type("y");
    ASSERT_TRUE(edit(letter));
    EXPECT_EQ(ReadRaw(letter), "ZXDear Ann,\r\nSee you soon.\r\n");
    EXPECT_EQ(ReadRaw(backup), "XDear Ann,\r\nSee you soon.\r\n");
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT", "LETTER.BAK"}));
}

TEST_F(EditingRun, TheBackupQuestionNamesTheBackupOnRow25) {
    WriteRaw(letter, kLetter);
    type("X").keys({key::Esc});
    EXPECT_FALSE(edit(letter));
    const std::string question = "Create LETTER.BAK (Y/N)?";
    expectTextAt(25, 40 - static_cast<int>(question.size()) / 2, question, 14);
    EXPECT_EQ(ReadRaw(letter), kLetter);  // nothing written before the answer
}

TEST_F(EditingRun, SavingWithoutABackup) {
    WriteRaw(letter, kLetter);
    WriteRaw(backup, "older backup\r\n");
    keys({key::Down, key::End}).type("Bye.").keys({key::Esc}).type("N");
    ASSERT_TRUE(edit(letter));
    EXPECT_EQ(ReadRaw(letter), "Dear Ann,\r\nSee you soon.  Bye.\r\n");
    EXPECT_EQ(ReadRaw(backup), "older backup\r\n");
}

TEST_F(EditingRun, EscWithoutTypingWritesNothingAndAsksNothing) {
    WriteRaw(letter, kLetter);
    const auto before = fs::last_write_time(letter);
    keys({key::Down, key::PgDn, key::End, key::Esc});
    ASSERT_TRUE(edit(letter));  // no question waits for a key
    EXPECT_EQ(ReadRaw(letter), kLetter);
    EXPECT_EQ(fs::last_write_time(letter), before);
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT"}));
}

TEST_F(EditingRun, AnEmptyFileOpensEmptyAndIsSavedWithoutAQuestion) {
    WriteRaw(letter, "");
    type("hello").keys({key::Esc});
    ASSERT_TRUE(edit(letter));
    EXPECT_EQ(ReadRaw(letter), "hello\n");  // as a new file: line feeds
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT"}));
}

TEST_F(EditingRun, WhatIsWrittenBackEndsAtTheLastLineOfText) {
    struct Case {
        std::string file;
        std::vector<int> keys;
        std::string written;
    };
    const std::vector<Case> cases = {
        // Empty lines at the end of the file are not text.
        {"a\r\nb\r\n\r\n\r\n", {'X'}, "Xa\r\nb\r\n"},
        // Lines added below the text count up to the one typed on.
        {"a\r\n", {key::Down, key::Down, key::Down, 'z'}, "a\r\n\r\n\r\nz\r\n"},
        // An inserted empty line counts.
        {"a\r\n", {key::Down, key::F5}, "a\r\n\r\n"},
        // A file of line feeds alone keeps them (a missing last one is added).
        {"one\ntwo", {key::End, '!'}, "one !\ntwo\n"},
        {"one\ntwo\n", {key::End, '!'}, "one !\ntwo\n"},
        // Any carriage return at a line end: every line ends in CR LF.
        {"one\ntwo\r\n", {key::End, '!'}, "one !\r\ntwo\r\n"},
        {"one\rtwo\n", {key::End, '!'}, "one !\r\ntwo\r\n"},
    };
    for (const Case& c : cases) {
        WriteRaw(letter, c.file);
        keys(c.keys).keys({key::Esc}).type("N");
        ASSERT_TRUE(edit(letter)) << c.file;
        EXPECT_EQ(ReadRaw(letter), c.written) << c.file;
    }
}

TEST_F(EditingRun, LinesLongerThanTheEditorTakesAreWrittenBackWhole) {
    const std::string longLine(300, 'w');
    WriteRaw(letter, "short\r\n" + longLine + "\r\n");
    type("S").keys({key::Esc}).type("N");
    ASSERT_TRUE(edit(letter));
    EXPECT_EQ(ReadRaw(letter), "Sshort\r\n" + longLine + "\r\n");
}

// A file keeps its form: UTF-8 text of code page 437 characters is edited
// as those characters and saved as UTF-8; anything else is edited and
// saved byte for byte. Only the line edited changes.
TEST_F(EditingRun, AFileIsSavedInTheFormItHad) {
    struct Case {
        const char* what;
        std::string file;
        std::string shown;  // the first line on the screen (UTF-8)
        std::string saved;  // after "X" typed at the start of the last line
    };
    const std::vector<Case> cases = {
        {"UTF-8", "caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\n\xC2\xBD line\n",
         "caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90",
         "caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\nX\xC2\xBD line\n"},
        // A character code page 437 lacks (the euro sign): bytes, shown as glyphs.
        {"other script", "\xE2\x82\xAC 5\nline\n", "\xCE\x93\xC3\xA9\xC2\xBC 5",
         "\xE2\x82\xAC 5\nXline\n"},
        {"Latin-1", "caf\xE9\r\nline\r\n", "caf\xCE\x98", "caf\xE9\r\nXline\r\n"},
        {"broken UTF-8", "\xC3(\nline\n", "\xE2\x94\x9C(", "\xC3(\nXline\n"},
        {"binary", std::string("\x00\x01\xFF\n", 4) + "line\n", " \xE2\x98\xBA\xC2\xA0",
         std::string("\x00\x01\xFF\n", 4) + "Xline\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw(letter, c.file);
        EXPECT_FALSE(edit(letter));  // the editor waits for a key, the text on the screen
        EXPECT_EQ(row(2).substr(0, c.shown.size()), c.shown) << dump();
        keys({key::Down}).type("X").keys({key::Esc}).type("N");
        ASSERT_TRUE(edit(letter));
        EXPECT_EQ(ReadRaw(letter), c.saved);
    }
}

// The limit of a line counts characters: a UTF-8 line of 32,767 "é" (two
// bytes each) is edited, one of 32,768 is not.
TEST_F(EditingRun, TheLineLimitCountsCharacters) {
    std::string e;
    for (std::size_t i = 0; i < kLongestLoadedLine; ++i) e += "\xC3\xA9";
    const std::string longest = "short\n" + e + "\n";
    const std::string over = "short\n" + e + "\xC3\xA9\n";
    WriteRaw(letter, over);
    expectTurnedDown(over, kLineTooLong);
    WriteRaw(letter, longest);
    type("S").keys({key::Esc}).type("N");
    ASSERT_TRUE(edit(letter));
    EXPECT_EQ(ReadRaw(letter), "S" + longest);
}

TEST_F(EditingRun, TheFrameAroundTheWindow) {
    WriteRaw(letter, kLetter);
    EXPECT_FALSE(edit(letter));
    expectTextAt(1, 2, "File: " + letter, 112);
    EXPECT_TRUE(attrsAre(1, 1, 80, 112));
    EXPECT_TRUE(attrsAre(24, 1, 80, 112));
    EXPECT_TRUE(attrsAre(25, 1, 80, 112));
    expectTextAt(24, 2, "ESC - Quit", 112);
    expectTextAt(24, 15, "Ctrl+PgUp - First Line", 112);
    expectTextAt(24, 41, "F5 - Insert Line", 112);
    expectTextAt(24, 75, "INS", 112);
    expectTextAt(25, 2, "F10 - Print", 112);
    expectTextAt(25, 15, "Ctrl+PgDn - Last Line", 112);
    expectTextAt(25, 41, "F8 - Delete Line", 112);
    expectTextAt(25, 61, "Ctrl+P - Imbed Char", 112);
    expectTextAt(1, 57, "Line:   1 of   2", 112);
    EXPECT_EQ(rowTrimmed(2), "Dear Ann,");
    EXPECT_EQ(rowTrimmed(3), "See you soon.");
    EXPECT_TRUE(attrsAre(2, 1, 80, 31));  // the text colour of the colour set
}

TEST_F(EditingRun, ClosingBringsBackTheFrameAsBeforeEditing) {
    WriteRaw(letter, kLetter);
    type("X").keys({key::Esc}).type("N");
    ASSERT_TRUE(edit(letter));
    EXPECT_EQ(rowTrimmed(2), "");  // the window's rows as they were before it opened
    expectTextAt(24, 2, "ESC - Quit", 112);
}

TEST_F(EditingRun, AFileOf400LinesIsEdited) {
    WriteRaw(letter, NumberedLines(400));
    keys({key::CtrlPgDn});
    EXPECT_FALSE(edit(letter));
    expectTextAt(1, 57, "Line: 400 of 400", 112);
    EXPECT_EQ(rowTrimmed(23), "line 400");
}

TEST_F(EditingRun, AFileOfMoreThan400LinesIsNotOpenedAndStaysAsItWas) {
    const std::string text = NumberedLines(401);
    WriteRaw(letter, text);
    expectTurnedDown(text, kTooLong);
}

TEST_F(EditingRun, AFileWithALineLongerThanTheEditorLoadsIsNotOpened) {
    struct Case {
        std::size_t length;  // of the second line
        bool edited;
    };
    // (The file that is edited comes last: its frame would stay on the screen.)
    for (const Case c : {Case{kLongestLoadedLine + 1, false}, Case{1000000, false},
                         Case{kLongestLoadedLine, true}}) {
        SCOPED_TRACE(c.length);
        const std::string text = "short\r\n" + std::string(c.length, 'w') + "\r\nend\r\n";
        WriteRaw(letter, text);
        if (c.edited) {
            // Edited as any file, the long line written back whole.
            type("S").keys({key::Esc}).type("N");
            ASSERT_TRUE(edit(letter));
            EXPECT_EQ(ReadRaw(letter), "S" + text);
            continue;
        }
        expectTurnedDown(text, kLineTooLong);
    }
}

TEST_F(EditingRun, AHugeFileIsTurnedDownInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory takes no address-space limit";
#else
    // 3 GiB without a line end (a sparse file: nothing is written to disk),
    // opened by a child whose address space is limited to 512 MiB.
    const int fd = ::open(letter.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const bool sized = ::ftruncate(fd, off_t{3} << 30) == 0;
    ::close(fd);
    if (!sized) GTEST_SKIP() << "no room for a sparse 3 GiB file here";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{rlim_t{512} << 20, rlim_t{512} << 20};
        ::setrlimit(RLIMIT_AS, &limit);
        int status = 3;
        try {
            // The message waits for its key.
            status = !edit(letter) && row(25).find(kLineTooLong) != std::string::npos ? 0 : 1;
        } catch (...) {
            status = 2;  // out of memory
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::filesystem::remove(letter);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no message, 2: out of memory";
#endif
}

TEST_F(EditingRun, AMissingFileIsNotEdited) {
    ASSERT_TRUE(edit(dir.file("NOSUCH.TXT")));
    ASSERT_TRUE(edit(dir.path()));  // a directory is not a file to edit
    EXPECT_TRUE(FileNames(dir.path()).empty());
}

TEST_F(EditingRun, AFileNamedLikeItsBackupIsSavedWithoutTheQuestion) {
    WriteRaw(backup, kLetter);
    type("X").keys({key::Esc});
    ASSERT_TRUE(edit(backup));
    EXPECT_EQ(ReadRaw(backup), "XDear Ann,\r\nSee you soon.\r\n");
}

TEST_F(EditingRun, AFailedSaveKeepsTheOldTextAndTheOldBackupAndSaysWhy) {
    for (const char* answer : {"Y", "N"}) {
        WriteRaw(letter, kLetter);
        WriteRaw(backup, "older backup\r\n");
        type("X").keys({key::Esc}).type(answer);
        {
            FileSizeLimit limit(8);
            EXPECT_FALSE(edit(letter));
        }
        EXPECT_NE(row(25).find("Disk is Full   Press <Enter>"), std::string::npos) << dump();
        EXPECT_EQ(ReadRaw(letter), kLetter) << answer;
        EXPECT_EQ(ReadRaw(backup), "older backup\r\n") << answer;
        EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT", "LETTER.BAK"}));
    }
}

TEST_F(EditingRun, ABackupThatCannotBeMadeStopsTheSaveAndKeepsTheOldText) {
    WriteRaw(letter, kLetter);
    fs::create_directory(backup);  // a directory holding a file takes no rename
    WriteRaw(backup + "/inside", "x");
    type("X").keys({key::Esc}).type("Y");
    EXPECT_FALSE(edit(letter));
    EXPECT_NE(row(25).find("Press <Enter>"), std::string::npos) << dump();
    EXPECT_EQ(ReadRaw(letter), kLetter);
    EXPECT_TRUE(fs::is_directory(backup));
    EXPECT_EQ(FileNames(dir.path()), (std::set<std::string>{"LETTER.TXT", "LETTER.BAK"}));
}

TEST_F(EditingRun, AfterAFailedSaveTheTextStaysForAnotherTry) {
    // The backup's name is taken by a directory holding a file, so a save
    // with a backup fails; one without a backup works.
    struct Case {
        std::string afterFailure;  // the keys after the failure's message
        std::string letter;        // LETTER.TXT afterwards
        std::string other;         // OTHER.TXT afterwards ("" = none)
    };
    const std::vector<Case> cases = {
        // Save again, this time without a backup.
        {"YN", "XDear Ann,\r\nSee you soon.\r\n", ""},
        // Under another name.
        {"AOTHER.TXT\r", kLetter, "XDear Ann,\r\nSee you soon.\r\n"},
        // Back to editing: the text is there to be changed, then saved.
        {"N\x1b"
         "N",
         "XDear Ann,\r\nSee you soon.\r\n", ""},
        // Leaving the edits.
        {"Q", kLetter, ""},
    };
    fs::create_directory(backup);
    WriteRaw(backup + "/inside", "x");
    // A name typed without a path is in the current directory.
    const fs::path saved = fs::current_path();
    fs::current_path(dir.path());
    for (const Case& c : cases) {
        WriteRaw(letter, kLetter);
        fs::remove(dir.file("OTHER.TXT"));
        type("X").keys({key::Esc}).type("Y").keys({key::Enter});
        EXPECT_FALSE(edit(letter)) << c.afterFailure;
        EXPECT_NE(row(25).find(kNotSaved), std::string::npos) << dump();
        type("X").keys({key::Esc}).type("Y").keys({key::Enter}).type(c.afterFailure);
        ASSERT_TRUE(edit(letter)) << c.afterFailure << dump();
        EXPECT_EQ(ReadRaw(letter), c.letter) << c.afterFailure;
        if (c.other.empty()) {
            EXPECT_FALSE(fs::exists(dir.file("OTHER.TXT"))) << c.afterFailure;
        } else {
            EXPECT_EQ(ReadRaw(dir.file("OTHER.TXT")), c.other) << c.afterFailure;
        }
    }
    fs::current_path(saved);
}

TEST_F(EditingRun, ALongNameKeepsTheQuestionsOnTheirRow) {
    // A name of 70 characters: the messages that carry it are wider than
    // the screen.
    const std::string name = dir.file(std::string(66, 'n') + ".TXT");
    WriteRaw(name, kLetter);
    type("X").keys({key::Esc});
    EXPECT_FALSE(edit(name));
    // The question, its name cut at the front, ends before the lock
    // indicators (columns 69-80).
    const std::string question = row(25);
    const std::size_t start = question.find("Create ...nnn");
    const std::size_t end = question.find("nnnn.BAK (Y/N)?");
    EXPECT_NE(start, std::string::npos) << dump();
    ASSERT_NE(end, std::string::npos) << dump();
    EXPECT_LE(end + 15, 68u) << dump();
    EXPECT_EQ(row(24).substr(0, 12), " ESC - Quit ");  // the row above stays as it was
    type("X").keys({key::Esc}).type("Y");
    ASSERT_TRUE(edit(name));
    EXPECT_EQ(ReadRaw(name), "X" + std::string(kLetter));
    EXPECT_EQ(ReadRaw(dir.file(std::string(66, 'n') + ".BAK")), kLetter);
}

TEST(BackupName, IsTheBaseNameWithBakInTheSameDirectory) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\DOCS\\LETTER.TXT", "C:\\DOCS\\LETTER.BAK"},
        {"LETTER.TXT", "LETTER.BAK"},
        {"/tmp/notes", "/tmp/notes.BAK"},
        {"/tmp/a.b/x.tar.gz", "/tmp/a.b/x.tar.BAK"},
        {"/home/ann/.profile", "/home/ann/.profile.BAK"},
    };
    for (const auto& [name, bak] : cases) EXPECT_EQ(BackupNameOf(name), bak) << name;
}

}  // namespace
}  // namespace kestro::editor
