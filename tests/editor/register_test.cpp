// The Text Editor item of the Miscellaneous menu: a file chosen from the
// list is edited and saved with its backup, and " Another (Y/N)? " follows
// every file, chosen or not.
#include "editor/register.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace
}  // namespace kestro::editor
