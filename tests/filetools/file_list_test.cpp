// The file question and the file list, run on the headless console against
// real directories: paging, the keys, the empty directory, the path forms
// and what each mode does with the choice.
#include "filetools/file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console/keys.h"
#include "filetools/register.h"
#include "support/app.h"
#include "support/temp_dir.h"
#include "test_files.h"

namespace kestro::filetools {
namespace {

using test::Upper;
using test::WriteRaw;

// The names of a page as the list shows them: name k of the page at row
// 10 + (k - 1) mod 7, column 8 + 14 x ((k - 1) \ 7).
struct Place {
    int row;
    int col;
};
// The place of name k on a page: for example, k = 8 gives row 10, column 22 (the top of the second
// column), and k = 35 gives row 16, column 64 (the last place of the five columns).
Place PlaceOf(int k) { return {10 + (k - 1) % 7, 8 + 14 * ((k - 1) / 7)}; }

// Two-digit names such as F07.TXT and F40.TXT, so byte order matches number order for up to 99
// files, and name i is the i-th entry in the list.
std::string Name(int i) {
    std::string n = std::to_string(i);
    if (n.size() < 2) n = "0" + n;
    return "F" + n + ".TXT";
}

struct FileListTest : testsupport::AppTest {
    testsupport::TempDir dir{"/tmp/kf"};
    // The directory as the tests type it, upper-cased. It reaches the real directory through the
    // any-case path match, and it is the spelling expected back in chosen names and in
    // lastFilePath.
    std::string typedDir = Upper(dir.path());

    FileListTest() { ctx.textColour = 31; }

    // Writes F01.TXT to Fnn.TXT, each holding a different line of text.
    void makeFiles(int n) {
        for (int i = 1; i <= n; ++i)
            WriteRaw(dir.file(Name(i)), "file " + std::to_string(i) + "\n");
    }
    // NameSlot gives the 12 cells a name fills in the list, which is why the checks read columns
    // col to col + 11.
    std::string slot(const std::string& name) const { return NameSlot(name); }

    // The visible page starts with name `first` and name `selected` is
    // highlighted and written after "Filename : ".
    void expectPage(int first, int selected, int count) {
        // All 35 places (seven rows by five columns) are checked, so leftover names and stray
        // blanks are caught as well as the expected ones.
        for (int k = 1; k <= 35; ++k) {
            const int index = first + k - 1;
            const Place p = PlaceOf(k);
            // Places past the last name must be 12 blanks. For example, 40 names on the page
            // starting at 8 leave places 34 and 35 empty.
            const std::string want = index <= count ? slot(Name(index)) : std::string(12, ' ');
            EXPECT_EQ(row(p.row, p.col, p.col + 11), want) << "place " << k << "\n" << dump();
            // Attribute 15 marks the one highlighted place, and 112 marks every other place.
            EXPECT_EQ(attr(p.row, p.col), index == selected ? 15 : 112) << "place " << k;
        }
        expectTextAt(19, 7, "Filename : " + slot(Name(selected)), 14);
    }
};

TEST_F(FileListTest, TheQuestionTheFrameAndTheFirstPage) {
    makeFiles(40);
    // The path and Enter answer the question. The script then ends while the list waits for a key,
    // so run reports that ChooseFile did not return.
    type(typedDir + "\r");
    ASSERT_FALSE(run([](AppContext& c) { ChooseFile(c, ChooseMode::Viewer); }));
    expectTitle("File Viewing Utility");
    expectTextAt(5, 1, "Type PATH [e.g., C:\\DOCS] ■ <Enter> for Current:", 15);
    expectTextAt(7, 7, "40 file(s) found", 14);
    expectTextAt(24, 5, "Use cursor keys to select file then press <ENTER>", 14);
    expectTextAt(24, 55, " - <Esc> to Quit", 14);
    std::string edge;
    // Seventy rules span columns 7 to 76, between corners at columns 6 and 77.
    for (int i = 0; i < 70; ++i) edge += "─";
    expectTextAt(9, 6, "┌" + edge + "┐", 112);
    expectTextAt(17, 6, "└" + edge + "┘", 112);
    for (int r = 10; r <= 16; ++r) {
        expectTextAt(r, 6, "│", 112);
        expectTextAt(r, 77, "│", 112);
    }
    expectPage(1, 1, 40);
}

TEST_F(FileListTest, PagingMovesOneColumnAtATime) {
    makeFiles(40);
    // Each case expects the page to start at name `first` with `selected` highlighted. A page
    // holds 35 names and scrolls by whole columns of seven, so from name 36 the page starts at 8,
    // and 36 sits at the top of its last column (place 29).
    struct Case {
        const char* what;
        std::vector<int> keys;
        int first;
        int selected;
    } cases[] = {
        {"Down to 35 stays on the first page", std::vector<int>(34, key::Down), 1, 35},
        {"Down from 35 moves one column", std::vector<int>(35, key::Down), 8, 36},
        {"Down stops at the last name", std::vector<int>(45, key::Down), 8, 40},
        {"Right goes seven names on", {key::Right, key::Right}, 1, 15},
        {"Right past the page moves one column", std::vector<int>(5, key::Right), 8, 36},
        {"Right stops at the last name", std::vector<int>(7, key::Right), 8, 40},
        {"Up before the page moves back one column",
         [] {
             // 35 Downs reach name 36 on the page from 8. Then 29 Ups come back to name 7, which
             // lies before 8, so the page moves back one column and starts at 1.
             std::vector<int> k(35, key::Down);
             k.insert(k.end(), 29, key::Up);
             return k;
         }(),
         1, 7},
        {"Up stops at the first name", {key::Down, key::Up, key::Up}, 1, 1},
        {"Left goes seven names back", {key::Right, key::Right, key::Down, key::Left}, 1, 9},
        {"Left from the first column selects name 1",
         {key::Down, key::Down, key::Down, key::Left},
         1,
         1},
        {"Left from the second page's first column",
         [] {
             std::vector<int> k(35, key::Down);  // 36, page from 8
             k.insert(k.end(), 4, key::Left);    // 29, 22, 15, 8
             k.push_back(key::Left);             // 1 and the first page
             return k;
         }(),
         1, 1},
    };
    // Each case types its whole script again, because each run reads its input from the start of
    // the path question.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type(typedDir + "\r").keys(c.keys);
        ASSERT_FALSE(run([](AppContext& a) { ChooseFile(a, ChooseMode::Viewer); }));
        expectPage(c.first, c.selected, 40);
    }
}

TEST_F(FileListTest, EnterHandsBackTheFullNameWithOrWithoutAFinalBackslash) {
    makeFiles(3);
    // The bare directory, the directory with a backslash, and the directory with a slash must all
    // give the same chosen name, joined with one backslash, and the same stored path without a
    // final separator.
    for (const std::string& typed : {typedDir, typedDir + "\\", typedDir + "/"}) {
        SCOPED_TRACE(typed);
        type(typed + "\r").keys({key::Down, key::Enter});
        std::string chosen;
        // In the editor mode, Enter in the list makes ChooseFile return, so run succeeds and .name
        // holds the choice.
        ASSERT_TRUE(run([&](AppContext& c) { chosen = ChooseFile(c, ChooseMode::Editor).name; }));
        EXPECT_EQ(chosen, typedDir + "\\F02.TXT");
        EXPECT_EQ(ctx.lastFilePath, typedDir);
    }
}

TEST_F(FileListTest, ThePathIsMatchedInItsExactCaseFirst) {
    // Three directories that differ only in case, which needs a case-sensitive file system.
    for (const char* d : {"docs", "DOCS", "Docs"}) std::filesystem::create_directory(dir.file(d));
    WriteRaw(dir.file("docs/lower.txt"), "l\n");
    WriteRaw(dir.file("DOCS/upper.txt"), "u\n");
    WriteRaw(dir.file("Docs/mixed.txt"), "m\n");
    // For dOCS no directory matches exactly, and the files listed are those of DOCS. The chosen
    // name still keeps the spelling as typed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"docs", "docs\\lower.txt"},
        {"DOCS", "DOCS\\upper.txt"},
        {"Docs", "Docs\\mixed.txt"},
        // No directory of that very spelling: one that differs in case only.
        {"dOCS", "dOCS\\upper.txt"},
    };
    const auto saved = std::filesystem::current_path();
    // The typed paths are relative, so the current directory moves into the test directory and is
    // restored after the loop.
    std::filesystem::current_path(dir.path());
    for (const auto& [typed, want] : cases) {
        // Cleared so that each question starts without the path left by the previous case.
        ctx.lastFilePath.clear();
        type(typed + "\r").keys({key::Enter});
        std::string chosen;
        EXPECT_TRUE(run([&](AppContext& c) { chosen = ChooseFile(c, ChooseMode::Editor).name; }));
        EXPECT_EQ(chosen, want) << typed;
    }
    std::filesystem::current_path(saved);
}

TEST_F(FileListTest, TheLastPathOpensTheNextQuestion) {
    makeFiles(2);
    type(typedDir + "\r").keys({key::Enter});
    std::string chosen;
    ASSERT_TRUE(run([&](AppContext& c) { chosen = ChooseFile(c, ChooseMode::Editor).name; }));
    // The next question shows the path; Enter takes it as it stands.
    type("\r").keys({key::Down, key::Enter});
    // Enter alone accepts the path the previous choice left in the field, so Down and Enter pick
    // F02 from the same directory.
    ASSERT_TRUE(run([&](AppContext& c) { chosen = ChooseFile(c, ChooseMode::Editor).name; }));
    EXPECT_EQ(chosen, typedDir + "\\F02.TXT");
    // Alt+C empties the field: the current directory, and the last path stays.
    keys({key::AltC}).type("\r");
    ASSERT_FALSE(run([&](AppContext& c) { ChooseFile(c, ChooseMode::Editor); }));
    EXPECT_EQ(ctx.lastFilePath, typedDir);
}

TEST_F(FileListTest, NamesInByteOrderCutToTheirSlot) {
    // By byte value, '.' sorts before upper case and upper case before lower case, which gives the
    // order in want below. The long name is cut to its 12-cell slot as averyveryver.
    for (const char* n :
         {"b.txt", "C.TXT", "a.txt", "A.TXT", "averyveryverylongname.txt", ".hidden"})
        WriteRaw(dir.file(n), "x");
    std::filesystem::create_directory(dir.file("SUBDIR"));  // directories are not listed
    type(typedDir + "\r");
    ASSERT_FALSE(run([](AppContext& c) { ChooseFile(c, ChooseMode::Viewer); }));
    expectTextAt(7, 7, "6 file(s) found", 14);
    const std::vector<std::string> want = {".hidden", "A.TXT",        "C.TXT",
                                           "a.txt",   "averyveryver", "b.txt"};
    for (int k = 1; k <= 6; ++k) {
        const Place p = PlaceOf(k);
        EXPECT_EQ(row(p.row, p.col, p.col + 11), NameSlot(want[static_cast<std::size_t>(k - 1)]))
            << dump();
    }
    // The whole name is what is chosen.
    type(typedDir + "\r").keys({key::Down, key::Down, key::Down, key::Down, key::Enter});
    std::string chosen;
    // Four Downs from name 1 reach name 5, the long one, and the name handed back is the full file
    // name, not the cut one.
    ASSERT_TRUE(run([&](AppContext& c) { chosen = ChooseFile(c, ChooseMode::Editor).name; }));
    EXPECT_EQ(chosen, typedDir + "\\averyveryverylongname.txt");
}

TEST_F(FileListTest, AnEmptyDirectorySaysSo) {
    struct Case {
        bool currentDirectory;
        std::string message;
    } cases[] = {
        {true, " No files available in current directory "},
        {false, " No files available in " + typedDir + " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto saved = std::filesystem::current_path();
        // The first case answers with Enter alone, which lists the current directory, here the
        // empty test directory.
        if (c.currentDirectory) std::filesystem::current_path(dir.path());
        type(c.currentDirectory ? "\r" : typedDir + "\r");
        const bool ended = run([](AppContext& a) { ChooseFile(a, ChooseMode::Viewer); });
        // Restored before the assertion, so a failure cannot leave the process in the test
        // directory.
        std::filesystem::current_path(saved);
        ASSERT_FALSE(ended);
        // The message is centred on column 40: the first message has 41 characters, so it starts
        // at 40 - 41 / 2 = 20.
        const int col = 40 - static_cast<int>(c.message.size()) / 2;
        expectTextAt(5, col, c.message, 112);
        EXPECT_EQ(rowTrimmed(2), "");  // the screen was cleared
    }
    // Any answer of the key question returns to the menu, in both modes.
    for (ChooseMode mode : {ChooseMode::Viewer, ChooseMode::Editor}) {
        // With no files, the tool shows the message and waits for a key, and N is that key here.
        type(typedDir + "\r").type("N");
        std::string chosen = "?";
        ASSERT_TRUE(run([&](AppContext& a) { chosen = ChooseFile(a, mode).name; }));
        EXPECT_EQ(chosen, "");
        EXPECT_EQ(hb.pending(), 0u);
    }
}

TEST_F(FileListTest, EscInTheListChoosesNoFile) {
    makeFiles(3);
    // The viewer shows nothing and asks for another file.
    type(typedDir + "\r").keys({key::Down, key::Esc});
    ASSERT_FALSE(run([](AppContext& c) { ChooseFile(c, ChooseMode::Viewer); }));
    const std::string another = " Another (Y/N)? ";
    expectTextAt(5, 32, another, 14);
    // Only row 5 holds text: the list, the count and the key help are cleared before the question.
    for (int r : {1, 2, 3, 7, 19, 24, 25}) EXPECT_EQ(rowTrimmed(r), "") << r << "\n" << dump();
    // The editor gets no file.
    type(typedDir + "\r").keys({key::Esc});
    std::string chosen = "?";
    // In the editor mode, Esc makes ChooseFile return with an empty name instead of asking for
    // another file.
    ASSERT_TRUE(run([&](AppContext& c) { chosen = ChooseFile(c, ChooseMode::Editor).name; }));
    EXPECT_EQ(chosen, "");
}

TEST_F(FileListTest, EscAtThePathQuestion) {
    makeFiles(2);
    // The viewer returns to the menu at once.
    type(typedDir).keys({key::Esc});
    // Esc before any Enter ends the viewer's question at once, and ChooseFile returns.
    ASSERT_TRUE(run([](AppContext& c) { ChooseFile(c, ChooseMode::Viewer); }));
    EXPECT_EQ(hb.pending(), 0u);
    // The editor goes on with the text in the field.
    ctx.lastFilePath.clear();
    // In the editor mode, Esc takes the typed path as if Enter had been pressed, and then Down and
    // Enter pick F02.
    type(typedDir).keys({key::Esc, key::Down, key::Enter});
    std::string chosen;
    ASSERT_TRUE(run([&](AppContext& c) { chosen = ChooseFile(c, ChooseMode::Editor).name; }));
    EXPECT_EQ(chosen, typedDir + "\\F02.TXT");
}

TEST_F(FileListTest, AMissingDirectoryIsAPathErrorThatEndsTheTool) {
    for (ChooseMode mode : {ChooseMode::Viewer, ChooseMode::Editor}) {
        // The second Enter answers the path error. Both modes then return with no name and with
        // the output target set to SCRN:.
        type(typedDir + "/NOSUCHDIR\r").type("\r");
        std::string chosen = "?";
        ASSERT_TRUE(run([&](AppContext& c) { chosen = ChooseFile(c, mode).name; }));
        EXPECT_EQ(chosen, "");
        EXPECT_EQ(hb.pending(), 0u);
        EXPECT_EQ(ctx.output.target, "SCRN:");
    }
}

TEST_F(FileListTest, TheViewerShowsTheChosenFileAndAsksForAnother) {
    WriteRaw(dir.file("A.TXT"), "first file\n");
    WriteRaw(dir.file("B.TXT"), "second file\n");
    ctx.itemTitle = "File Viewing Utility";
    // Register makes the tool reachable, so runItem can start item 7 of the Miscellaneous menu by
    // its title.
    Register(ctx);
    // Y asks again; the path is offered again.
    type(typedDir + "\r").keys({key::Down, key::Enter});
    ASSERT_FALSE(runItem(Menu::Miscellaneous, 7, "File Viewing Utility"));
    expectTextAt(1, 2, "File name: " + typedDir + "\\B.TXT", 112);
    // The file's text is drawn in ctx.textColour, set to 31 by the fixture.
    expectTextAt(2, 1, "second file", 31);

    // Enter views A.TXT, Esc leaves it, Y asks for another file, and Enter accepts the path
    // offered in the field. The script then ends in the new list.
    type(typedDir + "\r").keys({key::Enter, key::Esc}).type("Y").keys({key::Enter});
    ASSERT_FALSE(runItem(Menu::Miscellaneous, 7, "File Viewing Utility"));
    expectTitle("File Viewing Utility");
    // The offered path starts two columns after the end of the prompt.
    const int field = static_cast<int>(std::string(kPathPrompt).size()) + 2;
    expectTextAt(5, field, typedDir, 14);  // offered again and taken with Enter
    expectTextAt(7, 7, "2 file(s) found", 14);

    // N at the question ends the item, so runItem returns.
    type(typedDir + "\r").keys({key::Enter, key::Esc}).type("N");
    ASSERT_TRUE(runItem(Menu::Miscellaneous, 7, "File Viewing Utility"));
    EXPECT_EQ(hb.pending(), 0u);
}

TEST_F(FileListTest, TheViewerShowsTheFileOfTheChosenEntry) {
    // Names the list shows otherwise than the host has them ("日本.txt" and
    // "€.txt" as "??.txt" and "?.txt", a backslash, control characters):
    // each entry shows its own file's text.
    const std::vector<std::vector<std::string>> cases = {
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "??.txt"},
        {"a\\b.txt"},
        {"\xE2\x82\xAC.txt"},
        {"c\x01\x1b.txt"},
    };
    // A real a/b.txt, so that a listed name containing a backslash, if taken as a path into a,
    // would show this file's text, which no case expects.
    std::filesystem::create_directory(dir.file("a"));
    WriteRaw(dir.file("a/b.txt"), "the file b.txt in a\n");
    for (const auto& listed : cases) {
        // Only regular files are removed between cases, so the directory a and its file stay.
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.is_regular_file()) std::filesystem::remove(e.path());
        std::set<std::string> texts;
        // File k holds "text k", so the row the viewer shows tells which file it opened.
        for (std::size_t k = 0; k < listed.size(); ++k)
            WriteRaw(dir.file(listed[k]), "text " + std::to_string(k + 1) + "\n");
        std::set<std::string> shown;
        for (std::size_t k = 0; k < listed.size(); ++k) {
            texts.insert("text " + std::to_string(k + 1));
            type(typedDir + "\r");
            // k Downs select entry k + 1.
            for (std::size_t down = 0; down < k; ++down) keys({key::Down});
            keys({key::Enter});
            ASSERT_FALSE(run([](AppContext& c) { ChooseFile(c, ChooseMode::Viewer); }));
            // Row 2 shows the file's first line. The sets are compared, so entries may map to
            // files in any order, but every file's text must appear, which fails if two entries
            // open the same file.
            shown.insert(rowTrimmed(2));
        }
        EXPECT_EQ(shown, texts) << listed[0] << "\n" << dump();
    }
}

}  // namespace
}  // namespace kestro::filetools
