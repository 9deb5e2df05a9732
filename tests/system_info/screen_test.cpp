// The System Information Summary on the headless console, with fixed
// answers for every probe: every text, picture line, rule and colour.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "framework/context.h"
#include "support/app.h"
#include "system_info/register.h"

namespace kestro::system_info {
namespace {

// The title must be centred: its 26 characters start 13 columns left of column 40 on row 2.
constexpr const char* kTitle = "System Information Summary";

// Every probe answer is fixed here, so the expected screen below can follow from them.
struct SysInfoScreen : testsupport::AppTest {
    SysInfoScreen() {
        Register(ctx);
        ctx.output.reportMode =
            ReportMode::ShortQuestion;  // as the dispatcher prepares Miscellaneous items
        hb.directory = "/home/ann/reports";
        hb.processor = ProcessorInfo{"Test CPU", 4, 3000, true};
        hb.memory = MemoryInfo{1024ULL << 20, 512ULL << 20};
        // Diskette types 4 and 1 become A: 1.44MB and B: 360KB; then come 1 hard disk, 1 parallel
        // port, 2 serial ports and a game port.
        hb.devices = DeviceInfo{{4, 1}, 1, 1, 2, true};
        hb.hasMouse = true;
        hb.display = 7;
        hb.osRelease = 622;
        // 40 MiB in 4096-byte blocks is 10,240 clusters: 7,680 in use (30 MiB) and 2,560 available
        // (10 MiB).
        hb.fileSystem = FileSystemInfo{true, 40ULL << 20, 10ULL << 20, 4096, 30ULL << 20};
    }
    // run() returns false while the item still waits at its print-or-save question, and true once
    // it has returned.
    bool run() { return runItem(Menu::Miscellaneous, 10, kTitle); }
    // A picture line: the text in the screen's grey, the number in numberAttr.
    void expectLine(int r, int c, const std::string& text, int offset, int width,
                    int numberAttr = 15) {
        // The whole text is checked in attribute 7, except the width characters from offset, which
        // must be in numberAttr.
        EXPECT_RESULT_LINE(*this, r, c, text, offset, width, 7, numberAttr) << dump();
    }
};

TEST_F(SysInfoScreen, ShowsEveryLineAndAsksToPrintOrSave) {
    EXPECT_FALSE(run());  // waits at the question: the screen as it is shown
    EXPECT_EQ(rowFrom(2, 40 - 13, kTitle), kTitle);
    expectTextAt(5, 4, "Drive & Directory is", 7);
    expectTextAt(6, 5, "/home/ann/reports", 15);
    expectTextAt(8, 4, "System date is", 7);
    expectTextAt(8, 19, "Sunday, Jun 5, 1994", 15);
    expectTextAt(10, 4, "Computer is a", 7);
    expectTextAt(10, 18, "PC compatible", 15);
    expectTextAt(10, 31, " with:", 7);
    expectLine(11, 5, "CPU is 80486", 9, 3);
    expectLine(12, 5, "640K RAM", 0, 3);
    // Today's memory in the overflow form of its picture, never cut short.
    expectLine(13, 5, "Upper Memory: %1,047,552K", 14, 10);
    expectLine(13, 31, "(%1048 MB)", 1, 5);
    expectTextAt(15, 5, "Math Coprocessor Installed", 7);
    expectLine(16, 5, "2 Diskette drive(s)", 0, 1);
    expectTextAt(16, 30, "Diskette(s)", 15);
    expectTextAt(17, 26, " A: = 1.44MB 3.5\" ", 112);
    expectTextAt(18, 26, " B: = 360KB 5.25\" ", 112);
    expectLine(17, 5, "1 Hard disk drive(s)", 0, 1);
    expectLine(18, 5, "1 Parallel port(s)", 0, 1);
    expectLine(19, 5, "2 RS232 port(s)", 0, 1);
    expectTextAt(19, 21, "Mouse Driver Present", 14);
    expectLine(20, 5, "1 Game port(s)", 0, 1);
    expectLine(21, 5, "VGA video card w/  256K or more memory", 18, 4);
    expectLine(22, 5, "DOS Version 6.22", 12, 4);
    // 40 MiB is over 2,900,000 bytes, so the panel is titled for a hard disk.
    expectTextAt(4, 54, " Hard Disk Specs ", 112);
    expectLine(6, 46, "Sectors per allocation unit   8", 29, 2, 14);
    expectLine(8, 46, "Bytes per sector            512", 20, 11, 14);
    expectLine(9, 46, "Sectors per cluster           8", 29, 2);
    expectLine(11, 46, "Bytes per cluster         4,096", 20, 11);
    expectLine(13, 46, "Total clusters           10,240", 20, 11, 14);
    expectLine(14, 46, "Clusters in use           7,680", 20, 11);
    expectLine(16, 46, "Available clusters        2,560", 20, 11);
    expectLine(18, 46, "Total disk space         40 Meg", 22, 5, 14);
    expectLine(19, 46, "Disk space in use        30 Meg", 22, 5);
    expectLine(21, 46, "Available space          10 Meg", 22, 5);
    expectTextAt(10, 66, "-----------", 7);
    expectTextAt(15, 66, "-----------", 7);
    expectTextAt(20, 70, "-------", 7);
    // The question bar spans columns 23 to 57 of row 25 in attribute 112, with blanks right after
    // it.
    EXPECT_EQ(rowFrom(25, 23, " Print screen (P) ■ ASCII File (A) "),
              " Print screen (P) ■ ASCII File (A) ");
    EXPECT_TRUE(attrsAre(25, 23, 57, 112));
    EXPECT_EQ(rowFrom(25, 58, "  "), "  ");
}

// The start-up directory has columns 5 to 45 of row 6 before the disk
// figures begin: a longer one is shown by its end, "..." in front, and
// nothing of it stands after the figures.
TEST(SysInfoDirectory, ALongDirectoryIsShortenedToItsRoom) {
    // At 38 characters, this tail plus "..." fills 41 columns.
    const std::string tail = "/projects/kestro/reports/2025/december";  // 38 characters
    struct Case {
        std::string directory;
        std::string shown;
    } cases[] = {
        {"/home/ann", "/home/ann"},
        {"/abc" + tail.substr(1), "/abc" + tail.substr(1)},  // 41 characters: just fits
        {"/abc" + tail, "..." + tail},                       // 42 characters
        {"/home/ann/a/very/long/path/indeed/that/goes/on/and/on" + tail, "..." + tail},
    };
    for (const Case& c : cases) {
        testsupport::HeadlessApp app;
        Register(app.ctx);
        app.ctx.output.reportMode = ReportMode::ShortQuestion;
        app.hb.directory = c.directory;
        app.hb.fileSystem = FileSystemInfo{true, 40ULL << 20, 10ULL << 20, 4096, 30ULL << 20};
        app.runItem(Menu::Miscellaneous, 10, kTitle);
        // Room for the directory is 41 columns (5 to 45); shorter text is padded so that any
        // leftover characters would show up.
        const std::string padded = c.shown + std::string(41 - c.shown.size(), ' ');
        EXPECT_EQ(app.rowFrom(6, 5, padded), padded) << c.directory;
        const std::string figure = "Sectors per allocation unit   8";
        EXPECT_EQ(app.rowFrom(6, 46, figure), figure) << c.directory;
        // The sector figure ends at column 46 + 31 − 1 = 76, so nothing may stand past it on row
        // 6.
        EXPECT_EQ(app.rowTrimmed(6).size(), 76u) << app.dump();
    }
}

// 512K gives no upper-memory line, so row 13 stays blank. 2,900,000 bytes is titled as a diskette,
// and 'N' answers the question so the run returns.
TEST_F(SysInfoScreen, WithoutMouseGamePortOrCoprocessorOnASmallDisk) {
    hb.hasMouse = false;
    hb.processor.fpu = false;
    hb.devices = DeviceInfo{{}, 0, 0, 0, false};
    hb.display = 1;
    hb.fileSystem = FileSystemInfo{true, 2'900'000, 0, 512, 2'900'000};
    hb.memory = MemoryInfo{512ULL << 10, 0};
    keys({'N'});
    EXPECT_TRUE(run());
    expectTextAt(15, 5, "No Math Coprocessor Installed", 7);
    EXPECT_EQ(rowFrom(13, 1, std::string(40, ' ')), std::string(40, ' ')) << dump();
    EXPECT_EQ(rowFrom(19, 5, "0 RS232 port(s)     "), "0 RS232 port(s)     ");
    EXPECT_EQ(rowTrimmed(20).find("Game"), std::string::npos);
    // With no diskettes, no drive names appear beside the diskette line.
    EXPECT_EQ(rowFrom(17, 26, "      "), "      ");
    expectTextAt(21, 6, "Monochrome video card", 7);
    expectTextAt(4, 54, " Diskette Specs ", 112);
    expectLine(12, 5, "512K RAM", 0, 3);
}

TEST_F(SysInfoScreen, PrintsTheScreenThenReturns) {
    // The first 'N' declines the memo and the second declines printing again, so exactly one
    // printer job results.
    keys({'P', 'N', 'N'});  // print, no memo, not again
    EXPECT_TRUE(run());
    ASSERT_EQ(hb.printerJobs.size(), 1u);
    EXPECT_NE(hb.printerJobs[0].find("Drive & Directory is"), std::string::npos);
    EXPECT_NE(hb.printerJobs[0].find("DOS Version 6.22"), std::string::npos);
}

}  // namespace
}  // namespace kestro::system_info
