/*
 * Drives the whole program on a headless console through the ShellRun fixture, feeding scripted
 * keys, shift states and mouse reports, then checks the text and colour attributes left on the
 * menu bar, the pull-down boxes, the date, clock and hot-key rows. Each menu item except the
 * shell's own records its (menu, row) pair in `chosen` instead of running, so a test sees which
 * item was chosen without running any tool. The script is consumed in order and run() returns when
 * it is used up or the program quits, so screen checks see the state after the last event. The two
 * MenuTable tests build the table straight from the wired registrations.
 */
#include "shell/menu.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace kestro::testing {
namespace {

using key::Down;
using key::End;
using key::Enter;
using key::Home;
using key::Left;
using key::Right;
using key::Up;

// With an empty script the first pass draws once and stops, so this is the screen before any key;
// the bar is padded to exactly 80 columns (75 characters of titles plus 5 blanks).
TEST_F(ShellRun, StartScreenShowsBarMenuZeroDateAndHotKeys) {
    run();
    EXPECT_EQ(row(1),
              " √  Annuity  Business  Currency  Document  Loan  Miscellaneous  Shell  Quit" +
                  std::string(5, ' '))
        << dump();
    // Menu 0 is open under its title with the disabled first row and the
    // colour item highlighted.
    EXPECT_EQ(row(2, 1, 35), "╒═════════════════════════════════╕");
    EXPECT_EQ(row(3, 1, 35), "│ Use Mouse/Cursor Keys to Select │");
    EXPECT_EQ(row(4, 1, 35), "│ Change Menu & Text Screen Color │");
    EXPECT_EQ(row(5, 1, 35), "└─────────────────────────────────┘");
    // The date line is centred in 80 columns: 30 blanks, the 19-character text, then 31 blanks.
    EXPECT_EQ(row(20), std::string(30, ' ') + "Sunday, Jun 5, 1994" + std::string(31, ' '));
    EXPECT_EQ(attr(20, 31), 15);
    // TrimBlanks drops the padding, so only the hot-key text is fixed here; the next line pins
    // where it starts.
    EXPECT_EQ(TrimBlanks(row(25, 1, 68)), "F1 - Calendar  ■  F10 - Calculator");
    EXPECT_EQ(row(25, 23, 23), "F");  // 34 characters: column 40 - 17
    // The clock takes 9 columns, 34 to 42, with one blank on each side of the time.
    EXPECT_EQ(row(24, 34, 42), " 9:05 am ");
    EXPECT_EQ(attr(24, 34), 112);

    EXPECT_EQ(attr(1, 10), 31);  // bar
    EXPECT_EQ(attr(1, 1), 9);    // title cell of menu 0 highlighted
    EXPECT_EQ(attr(1, 3), 9);
    EXPECT_EQ(attr(1, 4), 31);
    EXPECT_EQ(attr(2, 1), 16);   // frame
    EXPECT_EQ(attr(3, 2), 30);   // disabled item, from the blank before it
    EXPECT_EQ(attr(4, 2), 112);  // highlighted item
    EXPECT_EQ(attr(4, 34), 112);
    EXPECT_EQ(attr(4, 1), 16);
    EXPECT_EQ(attr(4, 35), 16);
    EXPECT_EQ(attr(3, 36), 8);  // shadow right
    EXPECT_EQ(attr(6, 3), 8);   // shadow below
    // The shadow below starts one column right of the box, so column 2 of row 6 keeps the plain
    // attribute 7.
    EXPECT_EQ(attr(6, 2), 7);
}

// A fresh ShellApp per argument keeps each run's screen apart; the switch counts as a substring of
// any argument in either case, so "x/bx" counts too.
TEST_F(ShellRun, MonochromeSwitchAnywhereInAnyCase) {
    for (const char* arg : {"/B", "/b", "x/bx"}) {
        ShellApp c;
        c.run({arg});
        EXPECT_EQ(c.attr(1, 10), 112) << arg;  // bar
        EXPECT_EQ(c.attr(1, 2), 15) << arg;    // title highlight 112 \ 16 + 8
        EXPECT_EQ(c.attr(2, 1), 112) << arg;   // frame
        EXPECT_EQ(c.attr(3, 2), 112) << arg;   // disabled
        EXPECT_EQ(c.attr(4, 2), 15) << arg;    // highlighted
    }
}

// Display code 1 is not one of the colour codes, so the monochrome attributes are used without any
// switch.
TEST_F(ShellRun, MonochromeDisplayWithoutSwitch) {
    hb.display = 1;
    run();
    EXPECT_EQ(attr(1, 10), 112);
    EXPECT_EQ(attr(4, 2), 15);
}

// The header loses "Mouse/" and is padded with blanks, so the box keeps the 35-column width set by
// its longest item.
TEST_F(ShellRun, WithoutMouseTheHeaderOmitsIt) {
    hb.hasMouse = false;
    run();
    EXPECT_EQ(row(3, 1, 35), "│ Use Cursor Keys to Select       │");
}

// Left from the first menu wraps to the last one; a title highlight starts one column left of its
// title column (72 for Quit gives 71, as 2 for menu 0 gives 1).
TEST_F(ShellRun, LeftFromMenuZeroOpensQuitAndRightWrapsBack) {
    hb.keys({Left});
    run();
    EXPECT_EQ(attr(1, 71), 9);
    // Placed at 77 - 11 = 66, since it would not fit under its title.
    EXPECT_EQ(row(3, 66, 80), "│ Exit Kestro │");
    EXPECT_EQ(attr(3, 67), 112);
    // Nothing left of the old box.
    EXPECT_EQ(row(3, 1, 35), std::string(35, ' '));

    // Right from Quit wraps to menu 0, which reopens on the colour item, and the Quit title goes
    // back to the bar attribute 31.
    ShellApp c;
    c.keys({Left, Right});
    c.run();
    EXPECT_EQ(c.row(4, 1, 35), "│ Change Menu & Text Screen Color │");
    EXPECT_EQ(c.attr(4, 2), 112);
    EXPECT_EQ(c.attr(1, 71), 31);
}

TEST_F(ShellRun, LoanMenuIsPlacedLeftOfItsTitleAndHasNoRightShadow) {
    hb.keys({Right, Right, Right, Right, Right});
    run();
    // Longest item 45 characters: L = 77 - 45 = 32, box to column 80.
    EXPECT_EQ(
        row(2, 32, 80), "╒" + std::string() + [] {
            std::string s;
            for (int i = 0; i < 47; ++i) s += "═";
            return s;
        }() + "╕");
    EXPECT_EQ(row(3, 32, 80), "│ Annual Percent Rate (APR) of a Loan           │");
    EXPECT_EQ(attr(3, 33), 112);
    EXPECT_EQ(attr(3, 79), 112);
    // Column 80 is the right frame, the last screen column, so there is no room for a right
    // shadow.
    EXPECT_EQ(attr(3, 80), 16);
    EXPECT_EQ(attr(16, 34), 8);  // the shadow below is there
    // The Loan title starts at column 44; the highlight covers one blank on each side of "Loan",
    // 43 to 48.
    EXPECT_EQ(attr(1, 43), 9);
    EXPECT_EQ(attr(1, 48), 9);
}

TEST_F(ShellRun, UpDownHomeEndSkipDisabledAndWrap) {
    // Menu 0: Up from the only selectable row wraps past the disabled row back to it.
    // Menu 0: every move lands on the only selectable row; Enter runs the colour setup.
    hb.keys({Up, Down, Home, End, Enter});
    // The colour item is the shell's own, so it runs for real instead of recording, and its prompt
    // is still on row 23 when the script runs out.
    run();
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(TrimBlanks(row(23)), "Use Arrow Keys to select color, Press <Enter> ■ <Esc> to Quit");
}

// Right opens menu 1 on row 1, and two Downs reach row 3.
TEST_F(ShellRun, ArrowsMoveAndEnterChooses) {
    hb.keys({Right, Down, Down, Enter});
    run();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(1, 3));
    // The next pass reopens on the menu and row chosen last.
    EXPECT_EQ(attr(5, 6), 112) << dump();
    // Screen row 5 is item 3, because item 1 sits on row 3 under the top border.
    EXPECT_EQ(row(5, 4, 41), "│ Estimated Income from an Investment ");
}

// Right, End and Down wrap from row 15 to row 1, so Enter gives (1, 1); the next pass reopens
// there, three Rights reach menu 4, and Home then Up wraps to its last row, 3.
TEST_F(ShellRun, WrapsFromLastItemToFirst) {
    hb.keys({Right, End, Down, Enter, Right, Right, Right, Home, Up, Enter});
    run();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0], std::make_pair(1, 1));
    EXPECT_EQ(chosen[1], std::make_pair(4, 3));
}

// "a" moves to the next item starting with A after the current one, ignoring case: row 1 to 2; the
// next pass reopens on 2, two As reach 4 and the unmatched q changes nothing; from 4 no later item
// starts with A, so the search wraps to row 1.
TEST_F(ShellRun, FirstLetterSearchWrapsAndIgnoresUnknownLetters) {
    // Miscellaneous: Age, Area.., Area.., ASCII, Circle ...
    hb.keys({Left, Left, Left});  // Quit, Shell, Miscellaneous
    hb.type("a");
    hb.keys({Enter});
    hb.type("AAq");
    hb.keys({Enter});
    hb.type("a");
    hb.keys({Enter});
    run();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0], std::make_pair(6, 2));
    EXPECT_EQ(chosen[1], std::make_pair(6, 4));
    EXPECT_EQ(chosen[2], std::make_pair(6, 1));
}

// Neither key closes or moves the menu, so Enter still chooses menu 1, row 1.
TEST_F(ShellRun, EscAndMinusDoNothing) {
    hb.keys({Right, key::Esc});
    hb.type("-");
    hb.keys({Enter});
    run();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(1, 1));
}

// Row 7 is item 5; column 33 is inside the box that starts at 32.
TEST_F(ShellRun, AltLetterWithoutAltStateHighlightsOnly) {
    hb.keys({Right, Right, Right, Right, Right, key::Alt('L')});
    run();
    EXPECT_TRUE(chosen.empty());
    // Loan: Loan Amortization (row 5) is the first L after row 1.
    EXPECT_EQ(attr(7, 33), 112) << dump();
}

// Both states set altKnown, so the menu can see Alt go up after Alt+L and chooses the item the
// letter found instead of only highlighting it.
TEST_F(ShellRun, AltReleaseChoosesWhereAltCanBeSeen) {
    ShiftState altDown{};
    altDown.alt = true;
    altDown.altKnown = true;
    ShiftState altUp{};
    altUp.altKnown = true;
    hb.keys({Right, Right, Right, Right, Right});
    hb.shift(altDown).keys({key::Alt('L')}).shift(altUp).pause(10);
    run();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(5, 5));
}

// Quitting fills the whole screen with blanks in the starting attribute, 31 here, and leaves a
// visible cursor at row 23, column 1.
TEST_F(ShellRun, QuitRestoresStartColoursAndEnds) {
    hb.startAttr = 31;
    hb.keys({Left, Enter});
    run();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(hb.shutDown);
    EXPECT_EQ(con.cursorRow(), 23);
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_TRUE(con.cursorVisible());
    for (int r : {1, 12, 25}) {
        EXPECT_EQ(row(r), std::string(80, ' '));
        EXPECT_EQ(attr(r, 40), 31);
    }
}

TEST_F(ShellRun, CapsAndNumIndicators) {
    ShiftState on{};
    on.caps = true;
    on.num = true;
    hb.shift(on).pause(10).shift(ShiftState{}).pause(10);
    // Read the screen after the first pause: run until exhausted, then check the last state.
    run();
    // Once the shift state is back to all off, the indicator area, columns 69 to 79, is blank in
    // attribute 7.
    EXPECT_EQ(row(25, 69, 79), std::string(11, ' '));
    EXPECT_EQ(attr(25, 69), 7);

    ShellApp c;
    c.hb.shift(on).pause(10);
    c.run();
    // The 11-column area holds CAP and NUM with the gap at column 74 in plain 7 and each word in
    // 112.
    EXPECT_EQ(c.row(25, 69, 79), " CAP   NUM ");
    EXPECT_EQ(c.attr(25, 69), 112);
    EXPECT_EQ(c.attr(25, 79), 112);
    EXPECT_EQ(c.attr(25, 74), 7);
}

// Column 26 lies inside the Currency title (columns 24 to 31), so press and release there open
// menu 3 with its first item highlighted on row 3.
TEST_F(ShellRun, MouseClickTitleThenReleaseHighlightsThenClickChooses) {
    hb.mouse(1, 26, true).mouse(1, 26, false);
    run();
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(attr(1, 23), 9);
    EXPECT_EQ(attr(3, 24), 112) << dump();  // Australian Dollar highlighted after release

    ShellApp c;
    // Row 5 is the third item, so the second click chooses (3, 3).
    c.hb.mouse(1, 26, true).mouse(1, 26, false).mouse(5, 30, true).mouse(5, 30, false);
    c.run();
    ASSERT_EQ(c.chosen.size(), 1u);
    EXPECT_EQ(c.chosen[0], std::make_pair(3, 3));
}

// With only the press, the first item of the Currency box is not yet in the highlight attribute
// 112.
TEST_F(ShellRun, MousePressOnTitleShowsNoHighlightUntilRelease) {
    hb.mouse(1, 26, true);
    run();
    EXPECT_EQ(attr(3, 25), 31) << dump();
}

// A right-button press and release, then a left click where no box stands, choose nothing and
// leave menu 0 open.
TEST_F(ShellRun, RightButtonAndClicksOutsideLeaveMenuUnchanged) {
    hb.mouse(12, 60, false, true)
        .mouse(12, 60, false, false)
        .mouse(15, 70, true)
        .mouse(15, 70, false);
    run();
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(quit);
    EXPECT_EQ(attr(1, 2), 9);  // menu 0 still open
}

// The menus as designed, every row in its order: built from the items the
// folders register, they must come out exactly so.
TEST(MenuTable, TheRegisteredItemsMakeTheDesignedMenus) {
    // Item r of menu m must equal designed[m][r - 1]; rows past a menu's list, up to kMenuRows -
    // 1, must be empty.
    const std::vector<std::vector<std::string>> designed = {
        {"Use Cursor Keys to Select", "Change Menu & Text Screen Color"},
        {"Earned Interest from an Investment", "Effective Interest Rate of an Investment",
         "Estimated Income from an Investment", "Future Value of a Single Deposit",
         "Future Value of a Single Deposit (Annualized)", "Future Value of Regular Deposits",
         "Inflation Rate Projection", "Interest Paid & Interest Earned", "Investment Interest Rate",
         "Present Value Required for a Future Value", "Rate Of Return from an Investment (ROI)",
         "Regular Deposits Required for a Future Value", "Regular Withdrawals from an Investment",
         "Total Depletion of an Investment", "Varying Rates - FV of a Single Deposit"},
        {"Break Even Point", "Discounted Paper (Note)", "Earnings/Wage Calculation",
         "Internal Rate of Return (IRR)", "Lease/Buy Decision",
         "Mean (Average) & Standard Deviation", "Population Sample Size"},
        {"Australian Dollar to U.S. Dollar", "British (U.K.) Pound to U.S. Dollar",
         "Canadian Dollar to U.S. Dollar", "French Franc to U.S. Dollar",
         "German Mark to U.S. Dollar", "Israeli Shekel to U.S. Dollar",
         "Italian Lira to U.S. Dollar", "Japanese Yen to U.S. Dollar",
         "Mexican Peso to U.S. Dollar", "New Zealand Dollar to U.S. Dollar",
         "Spanish Peseta to U.S. Dollar"},
        {"Change Menu & Text Screen Color", "Read Kestro Document",
         "Print Kestro Document [LPT1:]"},
        {"Annual Percent Rate (APR) of a Loan", "Daily Interest on Loan Principal",
         "Final Loan Payment", "Interest Paid & Interest Earned",
         "Loan Amortization (w/ Balloon Option)", "Loan Payment", "Loan Principal",
         "Loan Repayment Period w/Total Interest Repaid", "Lump Sum Loan Payment",
         "Remaining Loan Balance", "Spread Sheet Loan Amortization",
         "Variable Loan Payment Amortization"},
        {"Age Calculation", "Area (Square Feet) to Acreage", "Area to Square Feet/Square Yard",
         "ASCII Chart", "Circle, Area & Circumference", "Cubic Foot/Yard Estimation",
         "File Viewing Utility", "Fuel Consumption/Cost Estimation", "Home Owner's Cost Estimation",
         "System Information Summary", "Text Editor (ASCII File)",
         "Transfer Time, File (at Baud Rate)"},
        {"Shell to DOS Prompt"},
        {"Exit Kestro"},
    };
    testsupport::HeadlessApp app;
    WireOperations(app.ctx);
    // Passing false builds the table as for a console without a mouse, so menu 0's header reads
    // "Use Cursor Keys to Select".
    const MenuTable t = BuildMenuTable(app.ctx.operations, false);
    for (int m = 0; m < kMenus; ++m)
        for (int r = 1; r < kMenuRows; ++r) {
            const auto& items = designed[static_cast<std::size_t>(m)];
            const std::string want =
                r <= static_cast<int>(items.size()) ? items[static_cast<std::size_t>(r - 1)] : "";
            EXPECT_EQ(t.at(r, m), want) << "menu " << m << " row " << r;
        }
}

TEST(MenuTable, TextsAndTitleColumns) {
    testsupport::HeadlessApp app;
    WireOperations(app.ctx);
    const MenuTable t = BuildMenuTable(app.ctx.operations, true);
    // Each value is the bar column where that menu's title starts, one per menu in order, e.g.
    // Annuity at 5 and Business at 14.
    const int expected[] = {2, 5, 14, 24, 34, 44, 50, 65, 72};
    for (int m = 0; m < kMenus; ++m) EXPECT_EQ(MenuTitleColumn(t, m), expected[m]) << m;
    EXPECT_EQ(t.at(8, 1), "Interest Paid & Interest Earned");
    EXPECT_EQ(t.at(3, 2), "Earnings/Wage Calculation");
    EXPECT_EQ(t.at(15, 1), "Varying Rates - FV of a Single Deposit");
    EXPECT_EQ(t.at(12, 6), "Transfer Time, File (at Baud Rate)");
    EXPECT_EQ(t.at(13, 6), "");
    // disabled is indexed row first, then menu, as at(r, m) is, so this flags the header row of
    // menu 0.
    EXPECT_EQ(t.disabled[1][0], 1);
    EXPECT_EQ(t.at(1, 0), "Use Mouse/Cursor Keys to Select");
    EXPECT_EQ(BuildMenuTable(app.ctx.operations, false).at(1, 0), "Use Cursor Keys to Select");
}

}  // namespace
}  // namespace kestro::testing

namespace kestro::testing {
namespace {

TEST_F(ShellRun, ClickArrivingWithItsReleaseStillChooses) {
    // Press and release on the Currency title, then on its third item, each
    // pair delivered before the menu looks at the mouse.
    hb.mouse(1, 26, true).mouse(1, 26, false).pause(1);
    hb.mouse(5, 30, true).mouse(5, 30, false);
    run();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(3, 3));
}

}  // namespace
}  // namespace kestro::testing
