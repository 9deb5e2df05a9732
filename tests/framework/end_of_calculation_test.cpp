#include "framework/end_of_calculation.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/headless.h"
#include "console/keys.h"
#include "framework/report.h"
#include "framework/screen.h"
#include "report_support.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

using namespace testsupport;

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(bytes.substr(pos, end - pos));
    if (pos < bytes.size()) lines.push_back(bytes.substr(pos));
    return lines;
}

std::size_t Count(const std::string& bytes, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t pos = 0; (pos = bytes.find(what, pos)) != std::string::npos;
         pos += what.size())
        ++n;
    return n;
}

const std::string kFullQuestion = " Print screen (P) \xFE ASCII File (A) \xFE Another (Y/N)? ";
const std::string kAnother = " Another (Y/N)? ";

struct EndOfCalculationTest : ReportFixture {
    // A result screen as a calculator leaves it.
    void resultScreen() {
        CalculatorScreen(ctx, "Loan Payment");
        PrintPictureLine(con, "Annual interest rate:     ###.###%", 9.5, 5, 1);
        PrintPictureLine(con, "Amount of loan:       ########,.##", 125000, 6, 1);
        PrintPictureLine(con, "Monthly payment:      ########,.##", 1051.07, 8, 1);
        PrintPictureLine(con, "Total interest paid:  ########,.##", 253385.2, 9, 1);
        con.printAt("Payments: 360", 11, 50, 14);
    }

    // Keys that choose a report file and accept it as new.
    void chooseFile(const std::string& name) {
        hb.keys({'a'});
        hb.type(typed(name));
        hb.keys({key::Enter});
    }

    // The rows row 25 showed while a key question was waiting, in order.
    std::vector<std::string> questionsShown() const {
        std::vector<std::string> out;
        for (const Frame& f : hb.frames) out.push_back(FrameRow(f, 25));
        return out;
    }
};

// What a screen copy of the current calculator screen looks like in a
// report: its title frame in ASCII, then the rows as they are.
std::string ExpectedCopyOf(const Console& con) {
    const std::string frameLine = "*" + std::string(77, '-') + "*";
    std::string s =
        "\r\n\r\n" + frameLine + "\r\n|" + con.rowText(2, 2, 78) + "|\r\n" + frameLine + "\r\n";
    for (int row = 4; row <= 24; ++row) {
        std::string line = con.rowText(row, 1, 79);
        line.erase(line.find_last_not_of(' ') + 1);
        s += line + "\r\n";
    }
    return s;
}

TEST_F(EndOfCalculationTest, QuestionTextsByReportMode) {
    struct Case {
        int mode;
        std::string question;
    };
    const Case cases[] = {{0, kFullQuestion},
                          {2, kFullQuestion},
                          {4, " Print screen (P) \xFE ASCII File (A) "},
                          {9, kAnother}};
    for (const Case& c : cases) {
        hb.frames.clear();
        ctx.output.reportMode = static_cast<ReportMode>(c.mode);
        hb.pause();
        hb.keys({'n'});
        EXPECT_EQ(EndOfCalculation(ctx), 'N');
        ASSERT_EQ(hb.frames.size(), 1u);
        const Frame& f = hb.frames[0];
        const int col = 40 - static_cast<int>(c.question.size()) / 2;
        EXPECT_EQ(FrameRow(f, 25, col, col + static_cast<int>(c.question.size()) - 1), c.question)
            << c.mode;
        EXPECT_EQ(FrameAttr(f, 25, col), 112);
        EXPECT_EQ(FrameAttr(f, 25, col - 1), 7);
        EXPECT_EQ(con.rowText(25), std::string(80, ' '));
    }
    EXPECT_EQ(kFullQuestion.substr(0, 35), " Print screen (P) \xFE ASCII File (A) ");
}

TEST_F(EndOfCalculationTest, AnswersAndTheResetAfterwards) {
    struct Case {
        int key;
        int answer;
        Preset preset;
        bool reset;
    };
    const Case cases[] = {{'y', 'Y', Preset::Empty, true},
                          {'N', 'N', Preset::Empty, true},
                          {key::Enter, 13, Preset::Empty, true},
                          {'q', 'Q', Preset::Empty, true},
                          {'Y', 'Y', Preset::Prefill, false}};
    for (const Case& c : cases) {
        ctx.entry.preset = c.preset;
        ctx.entry.value = 42;
        ctx.output.fileNameText = "KEPT";
        ctx.output.lineCount = 7;
        con.setColour(14, 1);
        hb.keys({key::F1, '7', c.key});  // keys the question does not take are ignored
        EXPECT_EQ(EndOfCalculation(ctx), c.answer);
        EXPECT_EQ(con.currentAttribute(), 7);
        EXPECT_EQ(ctx.entry.value, c.reset ? 0 : 42);
        EXPECT_EQ(ctx.output.fileNameText, c.reset ? "" : "KEPT");
        EXPECT_EQ(ctx.output.lineCount, c.reset ? 0 : 7);
        EXPECT_EQ(hb.pending(), 0u);
    }
}

TEST_F(EndOfCalculationTest, ScreenCopyDrawsTheAsciiFrameAndWritesRowsOneToTwentyFour) {
    resultScreen();
    con.printAt("row 24 text", 24, 60, 14);
    con.printAt("row 25 is not copied", 25, 1, 15);
    ctx.output.target = hostFile("copy.kes");
    OpenOutput(ctx);
    ctx.output.lineCount = 5;
    WriteScreenCopy(ctx);
    EXPECT_EQ(ctx.output.lineCount, 5);
    CloseReport(ctx);

    // The frame is on the screen in ASCII, in light grey.
    const std::string dashes(77, '-');
    EXPECT_EQ(con.rowText(1, 1, 79), "*" + dashes + "*");
    EXPECT_EQ(con.rowText(3, 1, 79), "*" + dashes + "*");
    EXPECT_EQ(con.rowText(2, 1, 1), "|");
    EXPECT_EQ(con.rowText(2, 79, 79), "|");
    for (int c : {1, 2, 40, 78, 79}) {
        EXPECT_EQ(con.cellAttr(1, c), 7);
        EXPECT_EQ(con.cellAttr(3, c), 7);
    }
    EXPECT_EQ(con.cellAttr(2, 79), 7);
    EXPECT_EQ(con.cellAttr(2, 34), 15);  // the title itself keeps its colour

    const std::vector<std::string> lines = SplitLines(ReadRaw(hostFile("copy.kes")));
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "*" + dashes + "*");
    EXPECT_EQ(lines[3], "|" + std::string(32, ' ') + "Loan Payment" + std::string(33, ' ') + "|");
    EXPECT_EQ(lines[4], "*" + dashes + "*");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Annual interest rate:       9.500%");
    EXPECT_EQ(lines[9], "Monthly payment:          1,051.07");
    EXPECT_EQ(lines[12], std::string(49, ' ') + "Payments: 360");
    EXPECT_EQ(lines[25], std::string(59, ' ') + "row 24 text");
    for (const std::string& l : lines) EXPECT_TRUE(l.empty() || l.back() != ' ');
}

// Cells holding codes 0 to 31 (the ASCII chart shows them all) go into a
// copy as the glyphs the screen shows, never as control bytes a printer
// would obey: only the line ends and form feeds of the report itself are.
TEST_F(EndOfCalculationTest, ScreenCopyWritesTheGlyphsOfCodesBelow32) {
    std::string codes;
    for (int b = 0; b < 32; ++b) codes += static_cast<char>(b);
    std::string glyphs;
    for (int b = 0; b < 32; ++b) glyphs += cp437::GlyphUtf8(static_cast<std::uint8_t>(b));
    struct Case {
        const char* name;
        bool printer;
    } cases[] = {{"report file", false}, {"print job", true}};
    for (const Case& c : cases) {
        hb.printerJobs.clear();
        resultScreen();
        con.printAt("[" + codes + "]", 20, 5, 14);
        con.printAt(std::string("\x07") + "bell" + "\x0C" + "ff" + "\x1B" + "esc", 21, 1, 14);
        ctx.output.reportMode = ReportMode::OwnReport;
        if (c.printer) {
            hb.keys({'p', 'N'});
        } else {
            std::filesystem::remove(hostFile("glyphs.kes"));
            chooseFile("glyphs.kes");
            hb.keys({'N'});
        }
        EndOfCalculation(ctx);
        const std::string written = c.printer ? (hb.printerJobs.empty() ? "" : hb.printerJobs[0])
                                              : ReadRaw(hostFile("glyphs.kes"));
        EXPECT_NE(written.find("    [" + glyphs + "]\r\n"), std::string::npos) << c.name;
        EXPECT_NE(written.find(cp437::GlyphUtf8(7) + "bell" + cp437::GlyphUtf8(12) + "ff" +
                               cp437::GlyphUtf8(27) + "esc\r\n"),
                  std::string::npos)
            << c.name;
        for (std::size_t i = 0; i < written.size(); ++i) {
            const auto b = static_cast<unsigned char>(written[i]);
            if (b >= 32 || b == '\f') continue;
            const bool lineEnd = (b == '\r' && i + 1 < written.size() && written[i + 1] == '\n') ||
                                 (b == '\n' && i > 0 && written[i - 1] == '\r');
            EXPECT_TRUE(lineEnd) << c.name << ": byte " << int(b) << " at " << i;
        }
    }
}

TEST_F(EndOfCalculationTest, ScreenCopyReportMatchesGoldenFile) {
    resultScreen();
    ctx.output.reportMode = ReportMode::DisclaimerAndMemo;
    chooseFile("copy");
    hb.keys({'Y'});  // memo
    hb.type("Rate quoted by the credit union");
    hb.keys({key::Enter});
    hb.type("Ask about the closing costs");
    hb.keys({key::Esc, 'N'});  // do not edit the lines again
    hb.keys({'N'});            // no other calculation
    EXPECT_EQ(EndOfCalculation(ctx), 'N');
    EXPECT_EQ(hb.pending(), 0u);

    const std::string written = ReadRaw(hostFile("copy.kes"));
    const fs::path golden = fs::path(__FILE__).parent_path() / "golden" / "screen_copy.kes";
    // The golden file stands for the centred product line, which carries
    // the version, with a placeholder line, so a new version needs no new file.
    const std::string product = std::string("Kestro ") + KESTRO_VERSION;
    const std::string productLine =
        std::string(static_cast<std::size_t>(39 - static_cast<int>(product.size()) / 2), ' ') +
        product;
    const std::string placeholder = "@PRODUCT-LINE@";
    if (std::getenv("KESTRO_UPDATE_GOLDEN") != nullptr) {
        std::string generic = written;
        const auto at = generic.find(productLine + "\r\n");
        ASSERT_NE(at, std::string::npos);
        generic.replace(at, productLine.size(), placeholder);
        std::ofstream(golden, std::ios::binary) << generic;
    }
    std::string expected = ReadRaw(golden.string());
    ASSERT_FALSE(expected.empty()) << "missing " << golden;
    const auto at = expected.find(placeholder);
    ASSERT_NE(at, std::string::npos) << "no " << placeholder << " in " << golden;
    expected.replace(at, placeholder.size(), productLine);
    EXPECT_EQ(written, expected);
    // Whatever the product lines say: every line ends in CR LF and the
    // report ends with one form feed.
    EXPECT_EQ(Count(written, "\n"), Count(written, "\r\n"));
    EXPECT_EQ(Count(written, "\f"), 1u);
    EXPECT_TRUE(written.ends_with("\r\n\f"));
}

TEST_F(EndOfCalculationTest, ReportModesDecideDisclaimerMemoAndFormFeeds) {
    struct Case {
        int mode;
        bool disclaimer;
        bool memoAsked;
        std::size_t formFeeds;
    };
    const Case cases[] = {
        {0, true, true, 1}, {2, false, true, 1}, {4, false, true, 1}, {9, false, false, 0}};
    for (const Case& c : cases) {
        const std::string name = "mode" + std::to_string(c.mode);
        resultScreen();
        const std::string copy = ExpectedCopyOf(con);
        ctx.output.reportMode = static_cast<ReportMode>(c.mode);
        chooseFile(name);
        if (c.memoAsked) hb.keys({'N'});
        hb.keys({'N'});
        EndOfCalculation(ctx);
        EXPECT_EQ(hb.pending(), 0u) << c.mode;
        const std::string file = ReadRaw(hostFile(name + ".kes"));
        EXPECT_TRUE(file.starts_with(copy)) << c.mode;
        EXPECT_EQ(file.find("Disclaimer:") != std::string::npos, c.disclaimer) << c.mode;
        EXPECT_NE(file.find("Prepared by: Pat Example"), std::string::npos) << c.mode;
        EXPECT_EQ(Count(file, "\f"), c.formFeeds) << c.mode;
    }
}

TEST_F(EndOfCalculationTest, PrinterCopiesEndWithOneFormFeed) {
    struct Case {
        int mode;
        bool memoAsked;
    };
    for (const Case& c : {Case{0, true}, Case{4, true}, Case{9, false}}) {
        hb.printerJobs.clear();
        resultScreen();
        const std::string copy = ExpectedCopyOf(con);
        ctx.output.reportMode = static_cast<ReportMode>(c.mode);
        hb.keys({'p'});
        if (c.memoAsked) hb.keys({'N'});
        hb.keys({'N'});
        EndOfCalculation(ctx);
        ASSERT_EQ(hb.printerJobs.size(), 1u) << c.mode;
        const std::string& job = hb.printerJobs[0];
        EXPECT_TRUE(job.starts_with(copy)) << c.mode;
        EXPECT_EQ(Count(job, "\f"), 1u) << c.mode;
        EXPECT_TRUE(job.ends_with("\f")) << c.mode;
    }
}

TEST_F(EndOfCalculationTest, CopiesAfterTheFirstStillWorkAndAppend) {
    resultScreen();
    const std::string copy = ExpectedCopyOf(con);
    chooseFile("twice");
    hb.keys({'N'});  // memo
    hb.pause();      // the question after the first copy
    chooseFile("twice");
    hb.pause();
    hb.keys({'Y'});  // append to the file just written
    hb.pause();
    hb.keys({'P'});  // the printer, although the question no longer offers it
    hb.keys({'N'});
    EndOfCalculation(ctx);
    EXPECT_EQ(hb.pending(), 0u);

    const std::vector<std::string> rows = questionsShown();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].find(kAnother), std::string::npos);
    EXPECT_EQ(rows[0].find("Print screen"), std::string::npos);
    EXPECT_NE(rows[1].find("Do you want to APPEND to existing " + Upper(typed("twice.kes"))),
              std::string::npos);
    EXPECT_NE(rows[2].find(kAnother), std::string::npos);

    // The memo question cleared the screen, so the later copies show it.
    const std::string file = ReadRaw(hostFile("twice.kes"));
    EXPECT_TRUE(file.starts_with(copy));
    EXPECT_EQ(Count(file, "Prepared by: Pat Example"), 2u);
    EXPECT_EQ(Count(file, "Disclaimer:"), 1u);
    EXPECT_EQ(Count(file, "\f"), 1u);
    EXPECT_EQ(Count(file, "Do you want to attach a MEMO/NOTE (Y/N)?"), 1u);  // the second copy
    ASSERT_EQ(hb.printerJobs.size(), 1u);
    EXPECT_NE(hb.printerJobs[0].find("Prepared by: Pat Example"), std::string::npos);
    EXPECT_TRUE(hb.printerJobs[0].ends_with("\f"));
}

TEST_F(EndOfCalculationTest, AsciiFrameStaysOnScreenAfterACopy) {
    resultScreen();
    ctx.output.reportMode = ReportMode::OwnReport;  // the calculator wrote its own report: no memo
    chooseFile("frame");
    hb.pause();
    hb.keys({'N'});
    EndOfCalculation(ctx);
    ASSERT_EQ(hb.frames.size(), 1u);
    const Frame& f = hb.frames[0];
    EXPECT_EQ(FrameRow(f, 1, 1, 79), "*" + std::string(77, '-') + "*");
    EXPECT_EQ(FrameRow(f, 2, 1, 1), "|");
    EXPECT_EQ(FrameRow(f, 8, 1, 16), "Monthly payment:");
}

TEST_F(EndOfCalculationTest, NothingIsWrittenWhenTheTargetStaysTheScreen) {
    resultScreen();
    hb.printerOn = false;
    ctx.output.reportToDevice = 2;
    hb.keys({'A', key::Enter});  // an empty file name
    hb.pause();
    hb.keys({'P', key::Enter, key::Enter, key::Enter});  // printer off three times
    hb.pause();
    hb.keys({'N'});
    EndOfCalculation(ctx);
    EXPECT_EQ(hb.pending(), 0u);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_TRUE(hb.printerJobs.empty());
    EXPECT_EQ(CountEffect(hb, 9), 3);  // one for each printer error
    // The screen is untouched: no ASCII frame was drawn.
    EXPECT_NE(con.rowText(1, 1, 1), "*");
}

// Report errors: a message on row 25, output back on the screen, no report
// claimed, and the question comes back.
TEST_F(EndOfCalculationTest, ReportErrorsAreShownAndTheReportIsGivenUp) {
    struct Case {
        const char* name;
        std::string message;
        bool needsNonRoot;
    };
    const std::vector<Case> cases = {
        {"missing directory", "Not valid Drive\\PATH", false},
        {"full disk", "Disk is Full", false},
        {"printer job refused", "Device not available", false},
        {"read-only directory", "Disk Write-Protected", true},
        {"drive letter", "Not valid Drive\\PATH", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root may write anywhere
        hb.frames.clear();
        hb.sounds.clear();
        hb.printerJobs.clear();
        hb.printerError = 0;
        resultScreen();
        ctx.output.reportMode = ReportMode::Memo;
        const std::string name(c.name);
        std::string written;  // the host file the report went to
        if (name == "missing directory") {
            chooseFile("nowhere/report");
        } else if (name == "full disk") {
            // A name that leads to a device with no room left; not a file, so
            // it is not offered for appending.
            fs::create_symlink("/dev/full", hostFile("full.kes"));
            chooseFile("full");
        } else if (name == "printer job refused") {
            hb.printerError = 68;
            hb.keys({'P', 'N'});  // the printer report, no memo
        } else if (name == "read-only directory") {
            fs::create_directory(hostFile("ro"));
            fs::permissions(hostFile("ro"), fs::perms::owner_read | fs::perms::owner_exec);
            chooseFile("ro/report");
        } else if (name == "drive letter") {
            hb.keys({'A'});
            hb.type("c:report");
            hb.keys({key::Enter});
        }
        hb.pause();  // the message
        hb.keys({key::Enter});
        hb.pause();  // the question again
        hb.keys({'N'});
        EXPECT_EQ(EndOfCalculation(ctx), 'N');
        EXPECT_EQ(hb.pending(), 0u);

        ASSERT_GE(hb.frames.size(), 2u);
        const Frame& shown = hb.frames[hb.frames.size() - 2];
        const std::string text = c.message + "   Press <Enter>";
        const int col = 40 - static_cast<int>(text.size()) / 2;
        EXPECT_EQ(FrameRow(shown, 25, col, col + static_cast<int>(text.size()) - 1), text);
        EXPECT_EQ(FrameAttr(shown, 25, col), 14);
        ASSERT_FALSE(hb.sounds.empty());
        EXPECT_TRUE(IsEffect(hb.sounds.back(), 10));
        // The question comes back (offering only Another, as after any copy).
        EXPECT_NE(FrameRow(hb.frames.back(), 25).find(kAnother), std::string::npos);
        EXPECT_TRUE(hb.printerJobs.empty());
        EXPECT_EQ(ctx.output.target, "SCRN:");
        EXPECT_FALSE(fs::exists(hostFile("report.kes")));
        EXPECT_FALSE(fs::exists(hostFile("nowhere")));
        EXPECT_FALSE(fs::exists(hostFile("ro/report.kes")));
        for (int ch = 1; ch <= 16; ++ch) EXPECT_FALSE(con.isOpen(ch)) << ch;
    }
}

}  // namespace
}  // namespace kestro
