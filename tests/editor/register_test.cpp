// The Text Editor item of the Miscellaneous menu: a file chosen from the
// list is edited and saved with its backup, and " Another (Y/N)? " follows
// every file, chosen or not.
#include "editor/register.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/app.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"

namespace kestro::editor {
namespace {

using testsupport::ReadRaw;
using testsupport::WriteRaw;

constexpr int kTextEditorRow = 11;
constexpr const char* kItem = "Text Editor (ASCII File)";

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    });
    return s;
}

struct TextEditorItem : testsupport::AppTest {
    // Short enough for the 28-character path field.
    testsupport::TempDir dir{"/tmp/kq"};

    TextEditorItem() {
        ctx.textColour = 31;
        Register(ctx);
    }
    bool runEditor() { return runItem(Menu::Miscellaneous, kTextEditorRow, kItem); }
};

TEST_F(TextEditorItem, ChoosesEditsAndSavesAFileWithItsBackup) {
    WriteRaw(dir.file("LETTER.TXT"), "Dear Ann,\r\n");
    type(Upper(dir.path()) + "\r").keys({key::Enter});  // the path, then the only file
    keys({key::End}).type("hello").keys({key::Esc}).type("Y");
    type("N");  // no other file
    ASSERT_TRUE(runEditor()) << dump();
    EXPECT_EQ(ReadRaw(dir.file("LETTER.TXT")), "Dear Ann, hello\r\n");
    EXPECT_EQ(ReadRaw(dir.file("LETTER.BAK")), "Dear Ann,\r\n");
}

TEST_F(TextEditorItem, TheEditingScreenNamesTheChosenFile) {
    WriteRaw(dir.file("LETTER.TXT"), "Dear Ann,\r\n");
    type(Upper(dir.path()) + "\r").keys({key::Enter});
    EXPECT_FALSE(runEditor());
    expectTextAt(1, 2, "File: " + Upper(dir.path()) + "\\LETTER.TXT", 112);
    EXPECT_EQ(rowTrimmed(2), "Dear Ann,");
}

TEST_F(TextEditorItem, NoFileChosenGoesStraightToAnother) {
    WriteRaw(dir.file("LETTER.TXT"), "Dear Ann,\r\n");
    type(Upper(dir.path()) + "\r").keys({key::Esc});  // Esc in the list chooses nothing
    EXPECT_FALSE(runEditor());
    expectTextAt(5, 32, " Another (Y/N)? ", 14);
    EXPECT_EQ(ReadRaw(dir.file("LETTER.TXT")), "Dear Ann,\r\n");
}

TEST_F(TextEditorItem, YStartsAgainWithTheFileQuestion) {
    WriteRaw(dir.file("A.TXT"), "a\r\n");
    type(Upper(dir.path()) + "\r").keys({key::Enter, key::Esc}).type("Y");
    EXPECT_FALSE(runEditor());
    expectTitle(kItem);
}

TEST_F(TextEditorItem, EachListedNameOpensItsOwnFile) {
    // Host names that the list cannot show as they are: characters code
    // page 437 lacks (shown as "?"), a backslash (a separator when typed),
    // control characters. Whatever is shown, choosing an entry edits the
    // file it stands for, and no other.
    struct Case {
        std::vector<std::string> listed;     // host names, UTF-8
        std::vector<std::string> untouched;  // other files that must stay as they were
    };
    const std::vector<Case> cases = {
        {{"\xE6\x97\xA5\xE6\x9C\xAC.txt", "??.txt"}, {}},  // "日本.txt" shows as "??.txt"
        {{"a\\b.txt"}, {"a/b.txt"}},
        {{"\xE2\x82\xAC.txt"}, {}},  // "€.txt"
        {{"c\x01\x1b.txt"}, {}},
    };
    for (const Case& c : cases) {
        testsupport::TempDir here{"/tmp/kq"};
        const std::string typed = Upper(here.path());
        for (const std::string& name : c.untouched) {
            std::filesystem::create_directories(
                std::filesystem::path(here.file(name)).parent_path());
            WriteRaw(here.file(name), name + "\r\n");
        }
        for (const std::string& name : c.listed) WriteRaw(here.file(name), name + "\r\n");
        // Entry k of the list is chosen and gets the mark k typed into it.
        for (std::size_t k = 0; k < c.listed.size(); ++k) {
            type(typed + "\r");
            for (std::size_t down = 0; down < k; ++down) keys({key::Down});
            keys({key::Enter}).type(std::to_string(k + 1)).keys({key::Esc}).type("N").type("N");
            ASSERT_TRUE(runEditor()) << c.listed[0] << "\n" << dump();
        }
        std::set<std::string> marks;
        for (const std::string& name : c.listed) {
            const std::string text = ReadRaw(here.file(name));
            // One mark, before the file's own text.
            if (text.size() != name.size() + 3 || text.substr(1) != name + "\r\n") {
                ADD_FAILURE() << name << " holds: " << text;
                continue;
            }
            marks.insert(text.substr(0, 1));
        }
        EXPECT_EQ(marks.size(), c.listed.size()) << c.listed[0];  // each file edited once
        for (const std::string& name : c.untouched)
            EXPECT_EQ(ReadRaw(here.file(name)), name + "\r\n") << name;
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(here.path()))
            names.insert(e.path().filename().string());
        std::set<std::string> want(c.listed.begin(), c.listed.end());
        for (const std::string& name : c.untouched) want.insert(name.substr(0, name.find('/')));
        EXPECT_EQ(names, want) << c.listed[0];  // nothing created beside them
    }
}

TEST_F(TextEditorItem, AListedFilesBackupIsMadeBesideThatFile) {
    // "日本.txt" is listed as "??.txt": the question names the backup as the
    // list shows it, and the backup is "日本.BAK" beside the file.
    const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";
    WriteRaw(dir.file(nihon + ".txt"), "old\r\n");
    type(Upper(dir.path()) + "\r").keys({key::Enter}).type("X").keys({key::Esc});
    EXPECT_FALSE(runEditor());
    EXPECT_NE(row(25).find("Create ??.BAK (Y/N)?"), std::string::npos) << dump();
    type(Upper(dir.path()) + "\r").keys({key::Enter}).type("X").keys({key::Esc}).type("YN");
    ASSERT_TRUE(runEditor()) << dump();
    EXPECT_EQ(ReadRaw(dir.file(nihon + ".txt")), "Xold\r\n");
    EXPECT_EQ(ReadRaw(dir.file(nihon + ".BAK")), "old\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("??.BAK")));
}

}  // namespace
}  // namespace kestro::editor
