// What reaches the host's display: only changed screens, and always the
// latest screen before the program blocks on a sound.
#include <gtest/gtest.h>

#include "console/headless.h"

namespace kestro {
namespace {

// present reaches the backend only when the screen or the cursor differs from what was last shown;
// the first call counts even on a blank screen.
TEST(Presenting, UnchangedScreenDoesNotReachTheBackend) {
    HeadlessBackend hb;
    Console con{hb};
    con.present();
    EXPECT_EQ(hb.presents, 1);
    con.present();
    EXPECT_EQ(hb.presents, 1);
    con.printAt("x", 3, 4, 7);
    con.present();
    EXPECT_EQ(hb.presents, 2);
    con.printAt("x", 3, 4, 7);  // the same again: nothing changed
    con.present();
    EXPECT_EQ(hb.presents, 2);
    con.locate(5, 6);  // the cursor counts as well
    con.present();
    EXPECT_EQ(hb.presents, 3);
    con.hideCursor();
    con.present();
    EXPECT_EQ(hb.presents, 4);
}

// Sound and bell each take a snapshot of the screen first. Cell index is (row - 1) * kCols +
// (column - 1), so row 25 is 24 * kCols, and "Second", printed after the sound, appears only in
// the bell's snapshot. The bell adds no entry to sounds.
TEST(Presenting, ScreenIsShownBeforeASoundOrBell) {
    HeadlessBackend hb;
    Console con{hb};
    con.printAt("Disk is Full", 25, 1, 14);
    con.sound(440, 2);
    con.printAt("Second", 24, 1, 7);
    con.bell();
    ASSERT_EQ(hb.shownAtSound.size(), 2u);
    EXPECT_EQ(hb.shownAtSound[0][24 * kCols].ch, 'D');
    EXPECT_EQ(hb.shownAtSound[0][23 * kCols].ch, ' ');
    EXPECT_EQ(hb.shownAtSound[1][23 * kCols].ch, 'S');
    ASSERT_EQ(hb.sounds.size(), 1u);
    EXPECT_EQ(hb.sounds[0][0].frequency, 440);
}

// The wait lasts until the next minute plus 5 ms: at 30.500 s that is 29500 + 5 = 29505. With
// readable lock keys it is at most 1000 ms, so at 59.900 s it is 100 + 5 = 105.
TEST(Presenting, IdleWaitsForTheNextMinute) {
    const struct {
        int second, millisecond;
        bool locks;
        int expectedMs;
    } cases[] = {
        {0, 0, false, 60005},  {30, 500, false, 29505}, {59, 999, false, 6},
        {30, 500, true, 1000}, {59, 900, true, 105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second * 1000 + c.millisecond);
        HeadlessBackend hb;
        hb.clock.second = c.second;
        hb.clock.millisecond = c.millisecond;
        hb.lockKeysReadable = c.locks;
        Console con{hb};
        EXPECT_EQ(con.idleWait(), c.expectedMs);
    }
}

TEST(Presenting, HostAnswersComeFromTheBackend) {
    HeadlessBackend hb;
    hb.osRelease = 512;
    hb.user = "Pat Example";
    hb.program = "/opt/kestro/bin/kestro";
    hb.directory = "/srv/books";
    hb.freeBytes = 123456;
    Console con{hb};
    EXPECT_EQ(con.osVersion(), 512);
    EXPECT_EQ(con.userName(), "Pat Example");
    EXPECT_EQ(con.programPath(), "/opt/kestro/bin/kestro");
    EXPECT_EQ(con.currentDirectory(), "/srv/books");
    EXPECT_EQ(con.freeMemory(), 123456);
    EXPECT_EQ(con.processorInfo().model, "Headless test processor");
    EXPECT_EQ(con.terminalInfo().cols, kCols);
    EXPECT_EQ(con.mouseInfo().buttons, 2);
    // The backend is asked again on each call, so changing hasMouse after the console was built
    // still shows.
    hb.hasMouse = false;
    EXPECT_FALSE(con.mouseInfo().present);
    EXPECT_EQ(con.directoryStatus("C:\\DOS"), err::kPathNotFound);  // no drive letters
}

}  // namespace
}  // namespace kestro
