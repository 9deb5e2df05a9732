// The user guide: where it is looked for, the question when it is not
// there, reading it in the viewer and printing it with footers and page
// headings (the headless backend records each printer job).
#include "filetools/document.h"

#include <gtest/gtest.h>

#include <filesystem>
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

TEST(DocumentBesideProgramTest, ThePathUpToItsFirstFullStopAndDoc) {
    struct Case {
        const char* program;
        const char* document;
    } cases[] = {
        {"C:\\APPS\\KESTRO.EXE", "C:\\APPS\\KESTRO.DOC"},
        // Full stops in the directories above the program do not count.
        {"C:\\MY.APP\\KESTRO.EXE", "C:\\MY.APP\\KESTRO.DOC"},
        {"/usr/local/bin/kestro", "/usr/local/bin/kestro.DOC"},
        {"/opt/kestro-1.2/bin/kestro", "/opt/kestro-1.2/bin/kestro.DOC"},
        {"/home/ann/src/kestro-0.1/kestro", "/home/ann/src/kestro-0.1/kestro.DOC"},
        {"/home/ann/src/kestro-0.1/kestro.bin.old", "/home/ann/src/kestro-0.1/kestro.DOC"},
        {"kestro", "kestro.DOC"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentBesideProgram(c.program), c.document) << c.program;
}

// Runs a test in a directory of its own, so that no guide lies in the
// current directory by chance.
class InDirectory {
  public:
    explicit InDirectory(const std::string& dir) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() {
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }

  private:
    std::filesystem::path saved_;
};

struct DocumentTest : testsupport::AppTest {
    testsupport::TempDir dir{"/tmp/kd"};
    testsupport::TempDir empty;
    InDirectory cwd{empty.path()};

    DocumentTest() {
        ctx.textColour = 31;
        Register(ctx);
    }
    // The program lives in `where`, the guide (if any) beside it.
    void programIn(const std::string& where) { hb.program = where + "/kestro"; }
};

TEST_F(DocumentTest, TheGuideBesideTheProgramIsShown) {
    programIn(dir.path());
    WriteRaw(dir.file("KESTRO.DOC"), "KESTRO USER GUIDE\n\nGetting around\n");
    ASSERT_FALSE(runItem(Menu::Document, 2, "Read Kestro Document"));
    // The name is matched ignoring case.
    expectTextAt(1, 2, "File name: " + dir.path() + "/kestro.DOC", 112);
    EXPECT_EQ(rowTrimmed(2), "KESTRO USER GUIDE");
    EXPECT_EQ(rowTrimmed(4), "Getting around");
    keys({key::Esc});
    EXPECT_TRUE(runItem(Menu::Document, 2, "Read Kestro Document"));
}

TEST_F(DocumentTest, WhenItIsNotThereTheUserIsAskedAndTheAnswerIsKept) {
    testsupport::TempDir program;
    programIn(program.path());
    WriteRaw(dir.file("Kestro.DOC"), "found by asking\n");
    ASSERT_FALSE(runItem(Menu::Document, 2, "Read Kestro Document"));
    expectTextAt(5, 1, "Can't locate", 14);
    expectTextAt(5, 15, "KESTRO.DOC", 15);
    expectTextAt(7, 1, "Type PATH of Kestro Document (<Enter> to Quit):", 15);

    type(Upper(dir.path()) + "\r").keys({key::Esc});
    ASSERT_TRUE(runItem(Menu::Document, 2, "Read Kestro Document"));
    EXPECT_EQ(ctx.documentDirectory, Upper(dir.path()) + "\\");
    // Later lookups go straight to that directory.
    ASSERT_FALSE(runItem(Menu::Document, 2, "Read Kestro Document"));
    EXPECT_EQ(rowTrimmed(2), "found by asking");
    const auto found = FindDocument(ctx);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, Upper(dir.path()) + "\\Kestro.DOC");
}

TEST_F(DocumentTest, AWrongDirectoryIsAskedAgainAndEnterGivesUp) {
    // Short enough to be typed into the 28-character path field.
    testsupport::TempDir program{"/tmp/kp"};
    programIn(program.path());
    type(Upper(program.path()) + "\r");  // no guide there either
    ASSERT_FALSE(runItem(Menu::Document, 2, "Read Kestro Document"));
    expectTextAt(5, 15, Upper(program.path()) + "\\KESTRO.DOC", 15);
    // Enter alone (after clearing the field) gives up.
    type(Upper(program.path()) + "\r").keys({key::AltC, key::Enter});
    ASSERT_TRUE(runItem(Menu::Document, 2, "Read Kestro Document"));
    EXPECT_EQ(hb.pending(), 0u);
    EXPECT_EQ(row(1, 1, 10), "          ");  // nothing was viewed
}

TEST_F(DocumentTest, AProgramInADirectoryWithAFullStopFindsTheGuideBesideIt) {
    // A clone at ~/src/kestro-0.1 built in place.
    const std::string clone = dir.file("kestro-0.1");
    std::filesystem::create_directory(clone);
    programIn(clone);
    WriteRaw(clone + "/KESTRO.DOC", "the guide beside the program\n");
    ASSERT_FALSE(runItem(Menu::Document, 2, "Read Kestro Document"));
    EXPECT_EQ(rowTrimmed(2), "the guide beside the program");
    EXPECT_EQ(row(5).find("Can't locate"), std::string::npos);
}

TEST_F(DocumentTest, AnInstalledProgramFindsTheGuideInItsDocumentationDirectory) {
    // <prefix>/bin/kestro with the guide in the documentation directory
    // the install puts it in, and none beside the program.
    std::filesystem::create_directory(dir.file("bin"));
    programIn(dir.file("bin"));
    const std::vector<std::string> places = DocumentPlaces(hb.program.value());
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], dir.file("bin/kestro.DOC"));
    const std::filesystem::path installed = places[1];
    EXPECT_EQ(std::filesystem::weakly_canonical(installed).parent_path(),
              std::filesystem::weakly_canonical(dir.file("share/doc/kestro")));
    std::filesystem::create_directories(installed.parent_path());
    WriteRaw(installed.string(), "installed guide\n");

    ASSERT_FALSE(runItem(Menu::Document, 2, "Read Kestro Document"));
    EXPECT_EQ(rowTrimmed(2), "installed guide");
    EXPECT_EQ(ctx.documentName, installed.string());
    // A guide beside the program comes first.
    WriteRaw(dir.file("bin/KESTRO.DOC"), "beside the program\n");
    EXPECT_EQ(FoundDocument(con), places[0]);
}

TEST_F(DocumentTest, AFullStopInTheProgramsDirectoryDoesNotCutTheName) {
    std::filesystem::create_directory(dir.file("my.app"));
    WriteRaw(dir.file("my.app/KESTRO.DOC"), "beside\n");
    // The name cut at the directory's full stop is not the guide.
    WriteRaw(dir.file("my.DOC"), "cut at the dot\n");
    programIn(dir.file("my.app"));
    ASSERT_FALSE(runItem(Menu::Document, 2, "Read Kestro Document"));
    EXPECT_EQ(rowTrimmed(2), "beside");
}

// ---- printing ---------------------------------------------------------------

struct PrintTest : DocumentTest {
    PrintTest() { programIn(dir.path()); }

    std::vector<std::string> guide(int n) {
        std::vector<std::string> lines;
        std::string text;
        for (int i = 1; i <= n; ++i) {
            lines.push_back("Guide line " + std::to_string(i));
            text += lines.back() + "\r\n";
        }
        WriteRaw(dir.file("KESTRO.DOC"), text);
        return lines;
    }
    std::string job() {
        EXPECT_EQ(hb.printerJobs.size(), 1u);
        return hb.printerJobs.empty() ? "" : hb.printerJobs.front();
    }
    static std::string At(int col, const std::string& text) {
        return std::string(static_cast<std::size_t>(col - 1), ' ') + text + "\r\n";
    }
    static std::string Footer() {
        const std::string f =
            "** " + DocumentTitle() + " Documentation " + DocumentCredit() + " **";
        return "\r\n" + At(42 - static_cast<int>(f.size()) / 2, f) + "\f";
    }
    static std::string Heading(int page) {
        return "\r\n" + At(72, "Page " + std::string(page < 10 ? " " : "") + std::to_string(page)) +
               "\r\n";
    }
    static std::string Closing() {
        const std::string c = DocumentTitle() + " Documentation " + DocumentCredit();
        return "\r\n" + At(42 - static_cast<int>(c.size()) / 2, c) + "\f";
    }
    static std::string Lines(const std::vector<std::string>& lines, std::size_t from,
                             std::size_t to) {
        std::string s;
        for (std::size_t i = from; i < to; ++i) s += lines[i] + "\r\n";
        return s;
    }
};

TEST_F(PrintTest, FiftyFourLinesFillOnePage) {
    const auto lines = guide(54);
    ASSERT_TRUE(runItem(Menu::Document, 3, "Print Kestro Document [LPT1:]"));
    EXPECT_EQ(job(), "\r\n\r\n" + Lines(lines, 0, 54) + Footer() + Heading(2) + Closing());
    // The screen while printing: the notice and the count of lines.
    const std::string notice = "Printing " + dir.path() + "/kestro.DOC please wait...";
    expectTextAt(7, 40 - static_cast<int>(notice.size()) / 2, notice, 15);
    EXPECT_RESULT_LINE(*this, 10, 34, "Line:     54", 6, 6);
}

TEST_F(PrintTest, AHundredLinesTakeTwoPages) {
    const auto lines = guide(100);
    ASSERT_TRUE(runItem(Menu::Document, 3, "Print Kestro Document [LPT1:]"));
    EXPECT_EQ(job(), "\r\n\r\n" + Lines(lines, 0, 54) + Footer() + Heading(2) +
                         Lines(lines, 54, 100) + Closing());
}

TEST_F(PrintTest, ThreeFullPagesNumberTheirHeadings) {
    const auto lines = guide(54 * 3 + 1);
    ASSERT_TRUE(runItem(Menu::Document, 3, "Print Kestro Document [LPT1:]"));
    EXPECT_EQ(job(), "\r\n\r\n" + Lines(lines, 0, 54) + Footer() + Heading(2) +
                         Lines(lines, 54, 108) + Footer() + Heading(3) + Lines(lines, 108, 162) +
                         Footer() + Heading(4) + Lines(lines, 162, 163) + Closing());
}

// Every line of the guide goes to the printer as it stands, followed by a
// line end: a long line whole, tabs as tabs, blanks kept.
TEST_F(PrintTest, PrintedLinesAreWrittenAsTheyStand) {
    const std::vector<std::string> lines = {
        std::string(120, 'w'), "\tindented", std::string(78, 'x') + "\tz",
        "a\tb\tc  ",           "",           std::string(200, '-') + " end",
    };
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    WriteRaw(dir.file("KESTRO.DOC"), text);
    ASSERT_TRUE(runItem(Menu::Document, 3, "Print Kestro Document [LPT1:]"));
    EXPECT_EQ(job(), "\r\n\r\n" + Lines(lines, 0, lines.size()) + Closing());
}

TEST_F(PrintTest, APrinterThatStaysOffPrintsNothingAndAsksNothingMore) {
    guide(3);
    hb.printerOn = false;
    keys({key::Enter, key::Enter, key::Enter});
    ASSERT_TRUE(runItem(Menu::Document, 3, "Print Kestro Document [LPT1:]"));
    EXPECT_TRUE(hb.printerJobs.empty());
    EXPECT_EQ(hb.pending(), 0u);
}

TEST_F(PrintTest, NoGuideAndEnterAtTheQuestionPrintsNothing) {
    testsupport::TempDir program;
    programIn(program.path());
    keys({key::Enter});
    ASSERT_TRUE(runItem(Menu::Document, 3, "Print Kestro Document [LPT1:]"));
    expectTextAt(5, 1, "Can't locate", 14);
    EXPECT_TRUE(hb.printerJobs.empty());
}

}  // namespace
}  // namespace kestro::filetools
