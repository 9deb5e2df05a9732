/*
 * Exercises the report output path end to end: picking a target (a typed file name, the printer,
 * or the screen), opening it, writing lines, and adding the footer, disclaimer and memo before the
 * report is closed. Every test runs on ReportFixture. Keys queued on hb are consumed by the call
 * under test, and a frame is kept each time the program waits for a key; pause() in a script marks
 * those waits. State passes between calls in ctx.output (target, channel, appendNext, lineCount,
 * memo, reportMode). The order is: choose the target, OpenOutput, ReportLine, the finishing calls,
 * then CloseReport. Only the close sends a printer job, and reports are read back raw.
 */
#include "framework/report.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "console/headless.h"
#include "console/keys.h"
#include "framework/screen.h"
#include "report_support.h"
#include "support/child.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

using namespace testsupport;

// A report line that starts at column col.
std::string At(int col, const std::string& text) {
    // A line starting at column col gets col - 1 leading spaces, so At(7, "x") is six spaces, x,
    // then CR LF.
    return std::string(col - 1, ' ') + text + "\r\n";
}

struct ReportTest : ReportFixture {
    // Opens a report file in the directory as the current target.
    void openReport(const std::string& name) {
        // The target is set to the upper-cased host name directly, which skips ChooseReportFile
        // and its questions.
        ctx.output.target = hostFile(name);
        OpenOutput(ctx);
    }
    std::string closeAndRead(const std::string& name) {
        // The report is closed before the file is read, so the check sees what the close left on
        // disk.
        CloseReport(ctx);
        return ReadRaw(hostFile(name));
    }
    // The last frame in which row 25 held text.
    std::optional<Frame> frameWithRow25(const std::string& needle) const {
        // The search runs from the newest frame back to the oldest, so when a text appears more
        // than once, the latest frame wins.
        for (auto it = hb.frames.rbegin(); it != hb.frames.rend(); ++it)
            if (FrameRow(*it, 25).find(needle) != std::string::npos) return *it;
        return std::nullopt;
    }
};

// ------------------------------------------------------------ file names

TEST_F(ReportTest, FileNamesGetTheReportExtension) {
    // A name with no dot of its own gets .KES. A name with its own extension keeps it. A dot in a
    // directory part, as in v1.0, does not count. Blank or empty input chooses the screen.
    struct Case {
        std::string typed;
        std::string target;  // empty: the screen
    };
    const std::vector<Case> cases = {
        {typed("report"), Upper(typed("report.kes"))},
        {typed("report.txt"), Upper(typed("report.txt"))},
        {typed("a.b"), Upper(typed("a.b"))},
        {typed("v1.0\\report"),
         Upper(typed("v1.0\\report.kes"))},  // only the name's own dot counts
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Output state is reset for each case. reportToDevice is set to 2 so the screen cases can
        // show it being cleared to 0.
        ctx.output = OutputState{};
        ctx.output.reportToDevice = 2;
        hb.type(c.typed);
        hb.keys({key::Enter});
        ChooseReportFile(ctx);
        if (c.target.empty()) {
            EXPECT_EQ(ctx.output.target, "SCRN:") << c.typed;
            EXPECT_EQ(ctx.output.reportToDevice, 0);
        } else {
            EXPECT_EQ(ctx.output.target, c.target) << c.typed;
        }
        EXPECT_EQ(ctx.output.appendNext, 0);
        EXPECT_EQ(con.rowText(25), std::string(80, ' '));  // the question line is cleared
    }
    // Choosing a name only records it; no file is created in the directory.
    EXPECT_TRUE(fs::is_empty(dir.path()));  // choosing a name writes nothing
}

TEST_F(ReportTest, FileNameEntryPromptAndField) {
    hb.type(typed("notes"));
    // The pause makes the program wait with the typed name showing, so the last frame holds the
    // filled field.
    hb.pause();
    hb.keys({key::Enter});
    ChooseReportFile(ctx);
    ASSERT_FALSE(hb.frames.empty());
    const Frame& f = hb.frames.back();
    const std::string prompt = "Enter [d:\\PATH\\] FileName (8 chars.):";
    EXPECT_EQ(FrameRow(f, 25, 1, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(FrameAttr(f, 25, 1), 15);
    // The prompt fills columns 1 to its length and the next column is blank, so the 28-cell field
    // starts two columns after the prompt ends. It shows the typed text upper-cased and padded
    // with spaces, in attribute 112.
    const int field = static_cast<int>(prompt.size()) + 2;
    const std::string shown = Upper(typed("notes"));
    EXPECT_EQ(FrameRow(f, 25, field, field + 27), shown + std::string(28 - shown.size(), ' '));
    EXPECT_EQ(FrameAttr(f, 25, field), 112);
    EXPECT_EQ(FrameAttr(f, 25, field + 27), 112);
    EXPECT_EQ(ctx.output.fileNameText, shown);
}

TEST_F(ReportTest, AppendQuestionOnAnExistingFile) {
    std::ofstream(hostFile("report.kes"), std::ios::binary) << "old\r\n";
    const std::string name = Upper(typed("report.kes"));

    // N: the name is asked for again, the field showing what was typed.
    hb.type(typed("report"));
    hb.keys({key::Enter});
    // The script runs: name, Enter, a wait on the append question, N, a wait on the name field
    // asked again, Alt+C to clear that field, then another name.
    hb.pause();
    hb.keys({'n'});
    hb.pause();
    hb.keys({key::AltC});
    hb.type(typed("other"));
    hb.keys({key::Enter});
    ChooseReportFile(ctx);
    const auto question = frameWithRow25("APPEND");
    ASSERT_TRUE(question);
    const std::string text = "Do you want to APPEND to existing " + name + " (Y/N)?";
    // The question is centred at 40 - length / 2. It is cut at column 68 because columns 69 to 79
    // keep showing the lock indicators.
    const int col = 40 - static_cast<int>(text.size()) / 2;
    // The key question keeps the lock indicators in columns 69-79 up to date,
    // so a long name runs under them.
    const int shown = std::min(68, col + static_cast<int>(text.size()) - 1);
    EXPECT_EQ(FrameRow(*question, 25, col, shown), text.substr(0, shown - col + 1));
    EXPECT_EQ(FrameAttr(*question, 25, col), 15);
    // After N, the field shows the name as it was typed, without the added extension, followed by
    // blank cells.
    const Frame& again = hb.frames.back();
    EXPECT_NE(FrameRow(again, 25).find(Upper(typed("report")) + " "), std::string::npos);
    EXPECT_EQ(ctx.output.target, Upper(typed("other.kes")));
    EXPECT_EQ(ctx.output.appendNext, 0);

    // Y: append, and the next open keeps what the file held.
    hb.keys({key::AltC});
    hb.type(typed("report"));
    hb.keys({key::Enter, 'y'});
    ChooseReportFile(ctx);
    EXPECT_EQ(ctx.output.target, name);
    EXPECT_EQ(ctx.output.appendNext, 2);
    OpenOutput(ctx);
    EXPECT_EQ(ctx.output.appendNext, 0);
    ReportLine(ctx, "new");
    EXPECT_EQ(closeAndRead("report.kes"), "old\r\nnew\r\n");

    // Without the append flag the file is written afresh.
    openReport("report.kes");
    ReportLine(ctx, "fresh");
    EXPECT_EQ(closeAndRead("report.kes"), "fresh\r\n");
}

TEST_F(ReportTest, FileNameAlsoMatchesAnExistingFileInAnotherCase) {
    // The existing file's name differs in case from the upper-cased typed name, yet the append
    // question is still asked, and Y sets appendNext to 2.
    std::ofstream(dir.file("Budget.kes")) << "x";
    hb.type(typed("budget"));
    hb.keys({key::Enter, 'Y'});
    ChooseReportFile(ctx);
    EXPECT_EQ(ctx.output.appendNext, 2);
}

// ------------------------------------------------------------ printer

TEST_F(ReportTest, PrinterOffShowsTheMessageThreeTimesThenFallsBack) {
    // With the printer off, each of three tries shows the message, plays effect 9 and waits for
    // Enter. After the third, the screen is chosen and reportToDevice is cleared. Exactly three
    // frames and three sounds come out, and no job is sent.
    hb.printerOn = false;
    ctx.output.reportToDevice = 2;
    for (int i = 0; i < 3; ++i) {
        hb.pause();
        hb.keys({key::Enter});
    }
    ChoosePrinter(ctx);
    EXPECT_EQ(ctx.output.target, "SCRN:");
    EXPECT_EQ(ctx.output.printerTries, 3);
    EXPECT_EQ(ctx.output.reportToDevice, 0);
    EXPECT_EQ(CountEffect(hb, 9), 3);
    EXPECT_EQ(hb.sounds.size(), 3u);
    EXPECT_EQ(hb.pending(), 0u);
    ASSERT_EQ(hb.frames.size(), 3u);
    for (const Frame& f : hb.frames) {
        EXPECT_EQ(FrameRow(f, 25, 23, 54), "Turn Printer ON! (Press <Enter>)");
        EXPECT_EQ(FrameAttr(f, 25, 23), 15);
    }
    EXPECT_EQ(con.rowText(25), std::string(80, ' '));
    EXPECT_TRUE(hb.printerJobs.empty());
}

TEST_F(ReportTest, ReadyPrinterIsChosenAtOnce) {
    ChoosePrinter(ctx);
    EXPECT_EQ(ctx.output.target, "LPT1:");
    EXPECT_EQ(ctx.output.printerTries, 1);
    EXPECT_TRUE(hb.sounds.empty());

    // A printer report is one job, sent when the report is closed.
    OpenOutput(ctx);
    ReportLine(ctx, "line");
    ctx.output.memo = MemoState::Written;
    FinishReport(ctx);
    EXPECT_TRUE(hb.printerJobs.empty());
    CloseReport(ctx);
    ASSERT_EQ(hb.printerJobs.size(), 1u);
    EXPECT_EQ(hb.printerJobs[0], "line\r\n\f");
}

TEST_F(ReportTest, OpeningAgainCompletesTheEarlierReport) {
    ctx.output.target = "LPT1:";
    OpenOutput(ctx);
    ReportLine(ctx, "first");
    // A second open while a report is open sends the first report as its own job. That job ends
    // with the line itself and gets no form feed.
    OpenOutput(ctx);
    ASSERT_EQ(hb.printerJobs.size(), 1u);
    EXPECT_EQ(hb.printerJobs[0], "first\r\n");
    ReportLine(ctx, "second");
    CloseReport(ctx);
    ASSERT_EQ(hb.printerJobs.size(), 2u);
    EXPECT_EQ(hb.printerJobs[1], "second\r\n");
}

// A failed write is shown at once and ends the report with ReportError,
// which a calculator that does not catch it sees as an abandoned calculation.
TEST_F(ReportTest, WriteFailureIsShownAndThrown) {
    // Writes to /dev/full fail as a full disk. The open succeeds, and the first write throws
    // ReportError with code 61. It also plays effect 10, shows the message once, closes the
    // channel, sets the target back to the screen and clears row 25 afterwards.
    ctx.output.target = "/dev/full";
    ctx.output.reportToDevice = 2;
    OpenOutput(ctx);
    const int channel = ctx.output.channel;
    hb.pause();
    hb.keys({key::Enter});
    try {
        ReportLine(ctx, "x");
        ADD_FAILURE() << "the write to a full device succeeded";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.error, 61);
    }
    EXPECT_EQ(ctx.output.target, "SCRN:");
    EXPECT_EQ(ctx.output.channel, 0);
    EXPECT_EQ(ctx.output.reportToDevice, 0);
    EXPECT_FALSE(con.isOpen(channel));
    EXPECT_EQ(CountEffect(hb, 10), 1);
    ASSERT_EQ(hb.frames.size(), 1u);
    EXPECT_NE(FrameRow(hb.frames[0], 25).find("Disk is Full   Press <Enter>"), std::string::npos);
    EXPECT_EQ(con.rowText(25), std::string(80, ' '));

    // A target in a directory that does not exist fails at open time. After Enter dismisses the
    // message, the calculation is abandoned, and no directory is made along the way.
    ctx.output.target = typed("nowhere/report.kes");
    hb.keys({key::Enter});
    EXPECT_THROW(OpenOutput(ctx), AbandonCalculation);
    EXPECT_FALSE(fs::exists(dir.file("nowhere")));
}

// ------------------------------------------------------------ footer, disclaimer, pages

// A name with letters outside ASCII is centred by its characters: the
// host's UTF-8 name becomes the report's code page 437 text, one byte a
// letter, and "Prepared by: " + name starts at column 40 - length \ 2; the
// file holds it as UTF-8 again.
TEST_F(ReportTest, PreparedByIsCentredByCharacters) {
    // The column counts letters, not UTF-8 bytes. For "Ann", 40 - (13 + 3) / 2 is 32, giving 31
    // spaces. For a 12-letter name, 40 - 25 / 2 is 28. Byte counts would be larger and would push
    // the line left.
    struct Case {
        std::string user;  // as the host gives it (UTF-8)
        std::size_t letters;
    } cases[] = {
        {"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m", 12},
        {"Jos\xC3\xA9 M\xC3\xBCller-L\xC3\xBC"
         "denscheidt",
         24},
        {"Ann", 3},
    };
    for (const Case& c : cases) {
        hb.user = c.user;
        openReport("names.kes");
        WriteReportFooter(ctx);
        const std::string file = closeAndRead("names.kes");
        const std::string text = "Prepared by: " + c.user;
        const std::size_t column = 40 - (13 + c.letters) / 2;
        EXPECT_NE(file.find("\r\n" + std::string(column - 1, ' ') + text + "\r\n"),
                  std::string::npos)
            << c.user;
        // The file is deleted so the next case begins without it.
        std::filesystem::remove(hostFile("names.kes"));
    }
}

TEST_F(ReportTest, FooterLinesAreCentred) {
    const std::string name = "Alexandra Q. Whitman";  // 20 characters
    ASSERT_EQ(name.size(), 20u);
    hb.user = name;
    openReport("footer.kes");
    // The footer adds nine lines, taking lineCount from 5 to 14. They are a blank, the date, a
    // blank, three centred lines with the version in the first, a blank, the "Prepared by" line
    // and a blank.
    ctx.output.lineCount = 5;
    WriteReportFooter(ctx);
    EXPECT_EQ(ctx.output.lineCount, 14);
    const std::string file = closeAndRead("footer.kes");

    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < file.size();) {
        const auto end = file.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(file.substr(pos, end - pos));
        pos = end + 2;
    }
    ASSERT_EQ(lines.size(), 9u);
    for (int i : {0, 2, 6, 8}) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[1], std::string(30, ' ') + "Sunday, Jun 5, 1994");
    const std::string prepared = std::string(23, ' ') + "Prepared by: " + name;
    // "Prepared by: " is 13 characters and the name is 20, so 33 in all. 40 - 33 / 2 is 24, so 23
    // spaces come before it.
    EXPECT_EQ(lines[7], prepared);  // 33 characters from column 24
    EXPECT_NE(lines[3].find(KESTRO_VERSION), std::string::npos);
    for (int i : {3, 4, 5}) {
        const std::string text = lines[i].substr(lines[i].find_first_not_of(' '));
        EXPECT_FALSE(text.empty());
        EXPECT_LE(text.size(), 60u);
        // Each of the three centred lines starts at column 40 - length / 2, which means 39 -
        // length / 2 leading spaces.
        EXPECT_EQ(lines[i].size() - text.size(), static_cast<std::size_t>(39 - text.size() / 2))
            << i;
    }
}

TEST_F(ReportTest, FooterStartsANewPageAtPageLengthLessNine) {
    struct Case {
        int pageLength;
        int lineCount;
        bool newPage;
        int after;
    };
    // With a page length of 62, the threshold is 62 - 9 = 53. Only 53 starts a new page, and the
    // page leaves 11 lines: the 2 of the page start plus the 9 of the footer. At 52 and at 54 the
    // footer simply adds 9 lines. The same holds for 30 and 21. A new page also shows the
    // "Working" notice on row 8.
    const Case cases[] = {{62, 53, true, 11},
                          {62, 52, false, 61},
                          {62, 54, false, 63},
                          {30, 21, true, 11},
                          {30, 0, false, 9}};
    for (const Case& c : cases) {
        ctx.pageLength = c.pageLength;
        ctx.output.lineCount = c.lineCount;
        // The screen is cleared each time, so the row 8 check sees only this case's notice.
        con.clearScreen();
        openReport("page.kes");
        WriteReportFooter(ctx);
        EXPECT_EQ(ctx.output.lineCount, c.after) << c.pageLength << "/" << c.lineCount;
        const std::string file = closeAndRead("page.kes");
        const std::string pageStart = "\f\r\n\r\n";
        EXPECT_EQ(file.starts_with(pageStart), c.newPage) << c.pageLength << "/" << c.lineCount;
        EXPECT_EQ(file.find('\f') != std::string::npos, c.newPage);
        EXPECT_EQ(con.rowText(8, 27, 51) == " Working, please wait... ", c.newPage);
        if (c.newPage) {
            EXPECT_EQ(con.cellAttr(8, 27), 112);
        }
    }
}

TEST_F(ReportTest, DisclaimerThenMemoQuestionThenFormFeed) {
    struct Case {
        int lineCount;
        bool newPage;
    };
    // At 55 lines the disclaimer stays on the page; at 56 a new page starts first. Answering N to
    // the memo writes only its empty line, and the form feed follows. The mode ends as
    // DisclaimerAndMemo while the memo stays NotAsked.
    for (const Case c : {Case{55, false}, Case{56, true}}) {
        openReport("disc.kes");
        ctx.output.lineCount = c.lineCount;
        ctx.output.memo = MemoState::NotAsked;
        ctx.output.reportMode = ReportMode::Memo;
        hb.keys({'N'});  // no memo
        WriteDisclaimer(ctx);
        const std::string expected =
            std::string(c.newPage ? "\f\r\n\r\n" : "") + "\r\n" +
            At(7, "Disclaimer:  This is only an estimate!  Financial institutions use") +
            At(20, "various rounding factors.  This calculation does NOT") +
            At(20, "include fees, nor other charges.  The actual amount may") +
            At(20, "vary.  Use this as a guideline only!") +
            "\r\n"  // the memo question's empty line
            "\f";
        EXPECT_EQ(closeAndRead("disc.kes"), expected) << c.lineCount;
        EXPECT_EQ(ctx.output.reportMode, ReportMode::DisclaimerAndMemo);
        EXPECT_EQ(ctx.output.memo, MemoState::NotAsked);
        EXPECT_EQ(hb.pending(), 0u);
    }
}

// With the screen as target, finishing asks no key and writes nothing. It only clears
// reportToDevice, and the report mode is kept.
TEST_F(ReportTest, FinishReportOnTheScreenWritesNothing) {
    ctx.output.target = "SCRN:";
    ctx.output.reportToDevice = 2;
    ctx.output.reportMode = ReportMode::ShortQuestion;
    FinishReport(ctx);  // no key is asked for: the script is empty
    EXPECT_EQ(ctx.output.reportToDevice, 0);
    EXPECT_EQ(ctx.output.reportMode, ReportMode::ShortQuestion);
}

TEST_F(ReportTest, TablesWrittenToTheScreenChannelAppearOnScreen) {
    ctx.output.target = "SCRN:";
    con.clearScreen();
    // Lines sent to the screen channel start at the cursor, here row 5, and each new line moves
    // down one row.
    con.locate(5, 1);
    OpenOutput(ctx);
    ReportLine(ctx, "Payment   1");
    ReportLine(ctx, "Payment   2");
    EXPECT_EQ(con.rowText(5, 1, 11), "Payment   1");
    EXPECT_EQ(con.rowText(6, 1, 11), "Payment   2");
    CloseReport(ctx);
}

// ------------------------------------------------------------ memo

struct MemoCase {
    const char* name;
    std::vector<int> keys;  // after the Y to the memo question
    std::vector<std::string> written;
};

// Builds a flat key script. Plain text is typed one character at a time. An entry made by K, a
// 0x01 byte followed by digits, becomes that one key code, so Keys({"ab", K(5)}) gives 'a', 'b',
// 5.
std::vector<int> Keys(std::initializer_list<std::string> texts) {
    // Each text is typed; a text of the form "\x01<code>" is one key code.
    std::vector<int> out;
    for (const std::string& t : texts) {
        if (!t.empty() && t[0] == '\x01') {
            out.push_back(std::stoi(t.substr(1)));
            continue;
        }
        for (unsigned char c : t) out.push_back(c);
    }
    return out;
}
std::string K(int code) { return "\x01" + std::to_string(code); }

TEST_F(ReportTest, MemoEditingAndWriting) {
    const std::vector<MemoCase> cases = {
        {"lines 1 and 3",
         Keys({"First note", K(key::Enter), K(key::Enter), "  third line", K(key::Esc), "N"}),
         {"First note", "third line"}},
        {"up on line 1 goes to line 8",
         Keys({K(key::Up), "eighth", K(key::Up), "seventh", K(key::Esc), "N"}),
         {"seventh", "eighth"}},
        {"down on line 15 ends the editing",
         [] {
             std::vector<int> k(14, key::Down);
             for (int c : Keys({"last", K(key::Down), "N"})) k.push_back(c);
             return k;
         }(),
         {"last"}},
        {"enter on line 15 ends the editing too",
         [] {
             std::vector<int> k(14, key::Tab);
             for (int c : Keys({"end", K(key::Enter), "N"})) k.push_back(c);
             return k;
         }(),
         {"end"}},
        {"editing again keeps the lines",
         Keys({"abc", K(key::Esc), "Y", "X", K(key::Down), "two", K(key::Esc), "N"}),
         {"Xbc", "two"}},
        {"alt+r in a line restores it",
         Keys({"keep", K(key::Esc), "Y", "gone", K(key::AltR), K(key::Esc), "N"}),
         {"keep"}},
        {"all lines empty", Keys({K(key::Esc), "N"}), {}},
    };
    for (const MemoCase& c : cases) {
        openReport("memo.kes");
        ctx.output.memo = MemoState::NotAsked;
        ctx.output.lineCount = 40;
        hb.keys({'Y'});
        for (int k : c.keys) hb.keys({k});
        AskMemo(ctx);
        EXPECT_EQ(hb.pending(), 0u) << c.name;
        std::string expected = "\r\n";
        for (const std::string& line : c.written)
            expected += At(40 - static_cast<int>(line.size()) / 2 + 2, line);
        expected += "\r\n";
        EXPECT_EQ(closeAndRead("memo.kes"), expected) << c.name;
        EXPECT_EQ(ctx.output.memo, c.written.empty() ? MemoState::NotAsked : MemoState::Written)
            << c.name;
        EXPECT_EQ(ctx.output.lineCount, static_cast<int>(c.written.size()) + 1) << c.name;
        EXPECT_EQ(con.currentAttribute(), 14);
    }
}

TEST_F(ReportTest, MemoWithLinesOneAndThreeIsNotAskedTwice) {
    openReport("twice.kes");
    hb.keys({'y'});
    hb.type("Call the bank");
    hb.keys({key::Down, key::Down});
    hb.type("Sign by Friday");
    hb.keys({key::Esc, 'n'});
    ctx.output.reportMode = ReportMode::ShortQuestion;
    FinishReport(ctx);  // asks the memo
    EXPECT_EQ(ctx.output.memo, MemoState::Written);
    EXPECT_EQ(ctx.output.reportMode, ReportMode::DisclaimerAndMemo);
    FinishReport(ctx);  // the memo is done: no question, only the form feed
    const std::string file = closeAndRead("twice.kes");
    EXPECT_EQ(file, "\r\n" + At(36, "Call the bank") + At(35, "Sign by Friday") + "\r\n\f\f");
    EXPECT_EQ(hb.pending(), 0u);
}

TEST_F(ReportTest, MemoScreenLayout) {
    openReport("screen.kes");
    hb.pause();  // the memo question
    hb.keys({'Y'});
    hb.pause();  // line 1 open
    hb.type("Hello");
    hb.keys({key::Enter});
    hb.pause();  // line 2 open
    hb.keys({key::Esc});
    hb.pause();  // the edit question
    hb.keys({'N'});
    AskMemo(ctx);
    ASSERT_EQ(hb.frames.size(), 4u);

    const Frame& ask = hb.frames[0];
    const std::string q = "Do you want to attach a MEMO/NOTE (Y/N)?";
    EXPECT_EQ(FrameRow(ask, 23, 20, 19 + static_cast<int>(q.size())), q);
    EXPECT_EQ(FrameAttr(ask, 23, 20), 15);

    const Frame& open1 = hb.frames[1];
    for (const auto& [row, text] :
         {std::pair<int, std::string>{
              21, "Enter/Edit Information \xFE Alt+C to Clear \xFE Alt+R to Restore"},
          {23, "Use Cursor Keys to Move, <ESC> to Quit"}}) {
        const int col = 40 - static_cast<int>(text.size()) / 2;
        EXPECT_EQ(FrameRow(open1, row, col, col + static_cast<int>(text.size()) - 1), text);
        EXPECT_EQ(FrameAttr(open1, row, col), 15);
    }
    for (int line = 1; line <= 15; ++line) {
        const std::string number = (line < 10 ? " " : "") + std::to_string(line) + ") ";
        EXPECT_EQ(FrameRow(open1, line + 4, 6, 9), number) << line;
        EXPECT_EQ(FrameAttr(open1, line + 4, 6), 14) << line;
    }
    EXPECT_EQ(FrameAttr(open1, 5, 10), 112);  // line 1 being edited
    EXPECT_EQ(FrameAttr(open1, 5, 69), 112);  // 60 columns wide
    EXPECT_EQ(FrameAttr(open1, 5, 70), 14);

    // Line 1, once left, is shown centred; line 2 is being edited.
    const Frame& open2 = hb.frames[2];
    // On screen, a line that has been left is centred at column 40 - length / 2, so "Hello" starts
    // at 38. That is two columns left of where the file puts it.
    EXPECT_EQ(FrameRow(open2, 5),
              std::string(5, ' ') + " 1) " + std::string(28, ' ') + "Hello" + std::string(38, ' '));
    EXPECT_EQ(FrameAttr(open2, 5, 38), 14);
    EXPECT_EQ(FrameAttr(open2, 6, 10), 112);

    const Frame& edit = hb.frames[3];
    const std::string e = "Do you want to EDIT the above LINES (Y/N)?";
    EXPECT_EQ(FrameRow(edit, 23, 19, 18 + static_cast<int>(e.size())), e);
    EXPECT_EQ(FrameRow(edit, 21), std::string(80, ' '));
    EXPECT_EQ(FrameRow(edit, 6, 6, 9), " 2) ");
}

TEST_F(ReportTest, MemoLinesBreakPages) {
    // The expected file holds "a", "b" and "c", then a page start, then "d", another page start,
    // and the closing empty line. lineCount ends at 3.
    ctx.pageLength = 5;  // a new page once 3 lines are on it
    openReport("long.kes");
    hb.keys({'Y'});
    for (const char* t : {"a", "b", "c", "d"}) {
        hb.type(t);
        hb.keys({key::Enter});
    }
    hb.keys({key::Esc, 'N'});
    AskMemo(ctx);
    const std::string page = "\f\r\n\r\n";
    EXPECT_EQ(closeAndRead("long.kes"), "\r\n" + At(42, "a") + At(42, "b") + At(42, "c") + page +
                                            At(42, "d") + page + "\r\n");
    EXPECT_EQ(ctx.output.lineCount, 3);
}

TEST_F(ReportTest, MemoDeclinedWritesOnlyTheEmptyLine) {
    openReport("no.kes");
    ctx.output.lineCount = 20;
    // Any answer other than Y writes one empty line, leaves the memo NotAsked and sets lineCount
    // to 0.
    hb.keys({key::Enter});  // any answer but Y
    AskMemo(ctx);
    EXPECT_EQ(closeAndRead("no.kes"), "\r\n");
    EXPECT_EQ(ctx.output.lineCount, 0);
    EXPECT_EQ(ctx.output.memo, MemoState::NotAsked);
}

// ------------------------------------------------------------ path entry

TEST_F(ReportTest, PathModeChecksDriveAndDirectory) {
    fs::create_directory(dir.file("DOCS"));
    struct Case {
        std::string typed;
        std::string result;   // FileNameText afterwards
        std::string message;  // row 25 while the error is shown; empty: none
        int attr;
        int effect;
        int entryResult;
    };
    // An existing directory is found whatever case it is typed in, and a trailing backslash is
    // added if none was typed. A missing path shows a message in attribute 14, plays effect 10,
    // returns result 2 and falls back to the screen. A drive letter shows the drive message in
    // attribute 15, plays effect 7 and returns result 0.
    const std::vector<Case> cases = {
        // A path keeps the case it is typed in; it finds DOCS all the same.
        {typed("docs"), typed("docs") + "\\", "", 0, 0, 0},
        {typed("docs\\"), typed("docs\\"), "", 0, 0, 0},
        {typed("docs/"), typed("docs/"), "", 0, 0, 0},
        {"", "", "", 0, 0, 0},
        {typed("missing"), "", "Not valid Drive\\PATH   Press <Enter>", 14, 10, 2},
        {typed("missing\\deeper"), "", "Not valid Drive\\PATH   Press <Enter>", 14, 10, 2},
        {"c:\\data", "", "Error reading Drive C: \xFE Press <Enter> to continue", 15, 7, 0},
        {"a:", "", "Error reading Drive A: \xFE Press <Enter> to continue", 15, 7, 0},
    };
    for (const Case& c : cases) {
        ctx.output = OutputState{};
        // The target starts as the printer, so a fall back to the screen shows as a change.
        ctx.output.target = "LPT1:";
        hb.frames.clear();
        hb.sounds.clear();
        hb.type(c.typed);
        hb.keys({key::Enter});
        // Only error cases wait on a message, and those need the extra Enter after the pause.
        if (!c.message.empty()) {
            hb.pause();
            hb.keys({key::Enter});
        }
        const std::string got = AskFileName(ctx, "Path:", 25, FileNameMode::Path);
        EXPECT_EQ(got, c.result) << c.typed;
        EXPECT_EQ(ctx.output.fileNameText, c.result) << c.typed;
        EXPECT_EQ(ctx.entry.result, c.entryResult) << c.typed;
        EXPECT_EQ(hb.pending(), 0u) << c.typed;
        if (c.message.empty()) {
            EXPECT_TRUE(hb.sounds.empty()) << c.typed;
            EXPECT_EQ(ctx.output.target, "LPT1:");
            continue;
        }
        ASSERT_FALSE(hb.frames.empty());
        const Frame& f = hb.frames.back();
        const int col = 40 - static_cast<int>(c.message.size()) / 2;
        EXPECT_EQ(FrameRow(f, 25, col, col + static_cast<int>(c.message.size()) - 1), c.message)
            << c.typed;
        EXPECT_EQ(FrameAttr(f, 25, col), c.attr) << c.typed;
        EXPECT_EQ(CountEffect(hb, c.effect), 1) << c.typed;
        EXPECT_EQ(con.rowText(25), std::string(80, ' '));
        if (c.entryResult == 2) {
            EXPECT_EQ(ctx.output.target, "SCRN:") << c.typed;
        }
    }
}

TEST_F(ReportTest, PathModeWriteProtectedDirectory) {
    // Run as "nobody" when the tests run as root, whom no permission stops.
    fs::create_directory(dir.file("LOCKED"));
    ::chmod(dir.file("LOCKED").c_str(), 0);
    testsupport::LetOthersIn(dir.path());
    hb.type(typed("locked"));
    // The typed path and two Enters are queued before the child runs. The child reports each check
    // that failed, so an empty string means all of them held. Permissions are restored afterwards.
    hb.keys({key::Enter, key::Enter});
    const std::string failed = testsupport::InChild(
        [&] {
            std::string why;
            const std::string name = AskFileName(ctx, "Path:", 25, FileNameMode::Path);
            if (!name.empty()) why += "the path was taken: " + name + "; ";
            if (ctx.entry.result != 2) why += "result " + std::to_string(ctx.entry.result) + "; ";
            if (CountEffect(hb, 10) != 1) why += "sound effect 10 was not played once";
            return why;
        },
        true);
    ::chmod(dir.file("LOCKED").c_str(), 0700);
    EXPECT_EQ(failed, "");
}

TEST_F(ReportTest, ReportModeLeavesTheTextAlone) {
    hb.type("c:\\data\\report");
    hb.keys({key::Esc});
    // Report mode upper-cases the text but does not check the path, plays no sound, and leaves
    // Esc's result 2 for the caller.
    EXPECT_EQ(AskFileName(ctx, kReportFilePrompt, 25, FileNameMode::Report), "C:\\DATA\\REPORT");
    EXPECT_EQ(ctx.entry.result, 2);  // the exit key is left for the caller
    EXPECT_TRUE(hb.sounds.empty());
}

// ------------------------------------------------------------ names and messages

TEST(ReportMessages, DeviceErrorTexts) {
    // Codes 76 and 77 share one message, and codes outside the table give an empty text.
    const std::pair<int, const char*> cases[] = {{61, "Disk is Full"},
                                                 {68, "Device not available"},
                                                 {70, "Disk Write-Protected"},
                                                 {76, "Not valid Drive\\PATH"},
                                                 {77, "Not valid Drive\\PATH"},
                                                 {53, ""},
                                                 {0, ""}};
    for (const auto& [error, text] : cases) EXPECT_EQ(DeviceErrorMessage(error), text) << error;
}

}  // namespace
}  // namespace kestro
