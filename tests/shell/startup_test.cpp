/*
 * Checks the start-up helpers one by one, the date and weekday texts, the 12-hour clock text, the
 * /B switch search and the colour display codes, then single passes of the main loop on the
 * ShellRun fixture. The pass tests call StartUp and MainLoopPass directly on the fixture's context
 * to see which shared values a pass resets before an item runs, which survive, and what the
 * hot-key pop-ups receive. The last test drives the whole program through runWith to count how
 * often the wiring runs.
 */
#include <gtest/gtest.h>

#include "framework/status.h"
#include "shell_fixture.h"

namespace kestro::testing {
namespace {

// The cases include a leap day in a century year, a year end and single-digit days, checking both
// the month abbreviation and the weekday name.
TEST(DateTexts, MonthDayYearAndWeekday) {
    struct Case {
        Date today;
        const char* longDate;
        const char* weekday;
    } cases[] = {
        {{1994, 6, 5}, "Jun 5, 1994", "Sunday"},    {{1999, 12, 31}, "Dec 31, 1999", "Friday"},
        {{2000, 2, 29}, "Feb 29, 2000", "Tuesday"}, {{2025, 9, 10}, "Sep 10, 2025", "Wednesday"},
        {{2026, 1, 1}, "Jan 1, 2026", "Thursday"},  {{2026, 3, 7}, "Mar 7, 2026", "Saturday"},
        {{2026, 3, 9}, "Mar 9, 2026", "Monday"},
    };
    for (const Case& c : cases) {
        auto [longDate, weekday] = DateTexts(c.today);
        EXPECT_EQ(longDate, c.longDate) << c.longDate;
        EXPECT_EQ(weekday, c.weekday) << c.longDate;
    }
}

// Hour 0 shows as 12 am and hour 12 as 12 pm, hours 13 to 23 lose 12, seconds are dropped, and one
// blank pads each side: "00:07:59" gives " 12:07 am ".
TEST(ClockText, TwelveHourClock) {
    struct Case {
        const char* time;
        const char* text;
    } cases[] = {
        {"12:30:00", " 12:30 pm "}, {"00:07:59", " 12:07 am "}, {"13:05:00", " 1:05 pm "},
        {"09:05:10", " 9:05 am "},  {"11:59:59", " 11:59 am "}, {"23:00:00", " 11:00 pm "},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockText(c.time), c.text) << c.time;
}

// The switch is found inside any argument in either case, even "x/bar"; a bare B, another switch
// or no argument at all do not count.
TEST(StartUpSwitch, SlashBAnywhere) {
    EXPECT_TRUE(WantsMonochrome({"/B"}));
    EXPECT_TRUE(WantsMonochrome({"foo", "/b"}));
    EXPECT_TRUE(WantsMonochrome({"x/bar"}));
    EXPECT_FALSE(WantsMonochrome({"/C", "B"}));
    EXPECT_FALSE(WantsMonochrome({}));
}

TEST(StartUpDisplay, ColourCodes) {
    // Only codes 3, 5, 6, 7, 8, 9 and 11 of the range 1 to 11 count as colour displays.
    for (int code = 1; code <= 11; ++code) {
        const bool colour = code == 3 || code == 5 || code == 6 || code == 7 || code == 8 ||
                            code == 9 || code == 11;
        EXPECT_EQ(IsColourDisplay(code), colour) << code;
    }
}

TEST_F(ShellRun, EveryPassResetsSharedValuesAndKeepsSurvivors) {
    // StartUp alone sets the page length to 62 and the text colour to 0, before any pass.
    StartUp(ctx, {});
    EXPECT_EQ(ctx.pageLength, 62);
    EXPECT_EQ(ctx.textColour, 0);
    ctx.entry.value = 5;
    ctx.output.target = "LPT1:";
    ctx.output.lineCount = 9;
    ctx.pageLength = 40;
    ctx.lastMenu = 5;
    ctx.lastRow = 6;
    ASSERT_EQ(con.openChannel("SCRN:", ChannelMode::Output, 3), 0);
    // The pass reopens on the remembered menu 5, row 6, so Enter chooses Loan Payment.
    hb.keys({key::Enter});
    std::pair<int, int> ran{};
    WireReplacing(ctx, [&](const MenuItem&, const Registration& r) {
        if (r.command != "loan-payment") return Operation{};
        // Inside the item the entry, the output target and line count and open channel 3 are
        // reset, while the page length survives and the pass has set text colour 31; the throw
        // checks that an abandoned calculation still lets the pass return Continue.
        return Operation([&](AppContext& c) {
            ran = {5, 6};
            EXPECT_EQ(c.itemTitle, "Loan Payment");
            EXPECT_EQ(c.entry.value, 0);
            EXPECT_EQ(c.output.target, "SCRN:");
            EXPECT_EQ(c.output.lineCount, 0);
            EXPECT_FALSE(c.console.isOpen(3));
            EXPECT_EQ(c.pageLength, 40);
            EXPECT_EQ(c.textColour, 31);
            c.entry.value = 7;
            throw AbandonCalculation{};
        });
    });
    EXPECT_EQ(MainLoopPass(ctx), PassResult::Continue);
    EXPECT_EQ(ran, std::make_pair(5, 6));
    EXPECT_EQ(ctx.lastMenu, 5);
    EXPECT_EQ(ctx.lastRow, 6);
    // The next pass opens the Loan menu on Loan Payment and has reset the entry.
    testsupport::RunScripted([&] { MainLoopPass(ctx); });
    EXPECT_EQ(ctx.entry.value, 0);
    EXPECT_EQ(row(8, 33, 46), " Loan Payment ");
    EXPECT_EQ(con.cellAttr(8, 34), 112);
}

// On a monochrome port each pass forces the text colour to 14, whatever an earlier item left in
// it.
TEST_F(ShellRun, MonochromePortForcesTextColourEveryPass) {
    hb.mono = true;
    StartUp(ctx, {});
    ctx.textColour = 79;
    testsupport::RunScripted([&] { MainLoopPass(ctx); });
    EXPECT_EQ(ctx.textColour, 14);
}

// F1 passes the clock's month, day and year to the calendar pop-up, and F10 calls the calculator
// with 3, 10 and 112; the cursor the calendar showed is hidden again afterwards, and row 24 shows
// the clock's 13:05 as " 1:05 pm ".
TEST_F(ShellRun, HotKeysReachThePopUps) {
    int calendarCalls = 0, calcCalls = 0;
    std::tuple<int, int, int> calendarArgs{}, calcArgs{};
    hb.clock = Clock{2026, 12, 12, 13, 5, 0};
    hb.keys({key::F1, key::F10});
    runWith([&](AppContext& wired) {
        wired.calendarPopup = [&](AppContext& c, int m, int d, int y) {
            ++calendarCalls;
            calendarArgs = {m, d, y};
            c.console.showCursor();
        };
        wired.calcPopup = [&](AppContext&, int t, int l, int a) {
            ++calcCalls;
            calcArgs = {t, l, a};
        };
    });
    EXPECT_EQ(calendarCalls, 1);
    EXPECT_EQ(calendarArgs, std::make_tuple(12, 12, 2026));
    EXPECT_EQ(calcCalls, 1);
    EXPECT_EQ(calcArgs, std::make_tuple(3, 10, 112));
    EXPECT_FALSE(con.cursorVisible());
    EXPECT_EQ(row(24, 34, 42), " 1:05 pm ");
}

// The menus are made from the registered items, so the items are wired
// before the first menu is drawn, and only once however many passes follow.
TEST_F(ShellRun, WiringRunsOnceBeforeTheFirstMenu) {
    int wirings = 0;
    const Wiring record = recording();
    const Wiring wire = [&](AppContext& wired) {
        ++wirings;
        record(wired);
    };
    // Right, Down and Enter choose Annuity row 2; the next pass reopens there, so the second Enter
    // chooses it again with no new wiring.
    hb.keys({key::Right, key::Down, key::Enter, key::Enter});  // Annuity row 2, twice
    runWith(wire);
    EXPECT_EQ(wirings, 1);
    EXPECT_NE(row(1).find("Annuity  Business"), std::string::npos) << dump();
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}}));
}

}  // namespace
}  // namespace kestro::testing
