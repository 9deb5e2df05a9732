// Clicks made while a pop-up tool is open belong to nothing after it, and
// keys typed while the menu waits for the right button are not lost.
#include <gtest/gtest.h>

#include <string>

#include "framework/key_source.h"
#include "shell_fixture.h"

namespace kestro::testing {
namespace {

using key::Right;

// A pop-up that, like the real ones, reads keys until Esc and hands
// nothing back; mouse reports arrive while it waits.
void KeysOnlyPopup(AppContext& c) {
    while (KeyCodeOf(NextKey(c.console)) != key::Esc) {
    }
}

TEST_F(ShellRun, AClickMadeInAPopUpDoesNotChooseAnItemAfterIt) {
    for (int hotKey : {key::F10, key::F1}) {
        SCOPED_TRACE(hotKey);
        ShellApp app;
        // The Currency menu open; a pop-up; a click on the menu's third item
        // (under the pop-up window or not); Esc closes the pop-up.
        app.hb.keys({Right, Right, Right, hotKey});
        app.hb.mouse(5, 40, true).mouse(5, 40, false);
        app.hb.keys({key::Esc});
        app.runWith([&](AppContext& wired) {
            app.recording()(wired);
            wired.calcPopup = [](AppContext& c, int, int, int) { KeysOnlyPopup(c); };
            wired.calendarPopup = [](AppContext& c, int, int, int) { KeysOnlyPopup(c); };
        });
        EXPECT_TRUE(app.chosen.empty());
        EXPECT_FALSE(app.quit);
    }
}

TEST_F(ShellRun, TheSameClickWithoutAPopUpChooses) {
    // The click of the test above does choose when no pop-up takes it.
    hb.keys({Right, Right, Right});
    hb.mouse(5, 40, true).mouse(5, 40, false);
    run();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(3, 3));
}

TEST_F(ShellRun, KeysTypedWhileTheRightButtonIsHeldAreKept) {
    // The right button goes down and its release never arrives; two Right
    // presses still move from the first menu to the Business menu.
    hb.mouse(12, 60, false, true);
    hb.keys({Right, Right});
    run();
    EXPECT_TRUE(chosen.empty());
    EXPECT_NE(row(3).find("Break Even Point"), std::string::npos) << dump();
}

}  // namespace
}  // namespace kestro::testing

namespace kestro::testing {
namespace {

TEST_F(ShellRun, AClickOnTheColourChartDoesNotReachTheMenuAfterIt) {
    // Enter on "Change Menu & Text Screen Color" opens the chart; a click
    // where that item stands, then Esc leaves the chart.
    hb.keys({key::Enter});
    hb.mouse(4, 20, true).mouse(4, 20, false);
    hb.keys({key::Esc});
    run();
    EXPECT_EQ(row(23).find("Use Arrow Keys to select color"), std::string::npos) << dump();
    EXPECT_NE(row(1).find("Annuity"), std::string::npos);
}

}  // namespace
}  // namespace kestro::testing
