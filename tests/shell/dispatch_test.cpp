/*
 * Tests for the Kestro shell. Most tests script keystrokes through the fixture's `hb`, run the
 * shell or one routine, and then check the screen cells, the captured type-ahead commands or the
 * context. They cover four areas: how menu rows reach their operations and what `Dispatch` sets up
 * before each one, shelling out to a prompt, finding the document beside the program, and the
 * colour chart and how a chosen colour becomes the menu colours.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "amortize/loan_terms.h"
#include "shell/colour.h"
#include "shell_fixture.h"

namespace kestro::testing {
namespace {

using key::Down;
using key::End;
using key::Enter;
using key::Esc;
using key::Home;
using key::Left;
using key::PgDn;
using key::PgUp;
using key::Right;
using key::Up;

TEST_F(ShellRun, AnnuityRowEightAndLoanRowFourShowTheirOwnTitles) {
    std::vector<std::string> titles;
    // Right then End, followed by seven Ups, lands on Annuity row 8, so two different key paths
    // reach rows wired to the same command.
    hb.keys({Right, End, Up, Up, Up, Up, Up, Up, Up, Enter});              // Annuity row 8
    hb.keys({Right, Right, Right, Right, Home, Down, Down, Down, Enter});  // Loan row 4
    runWith([&](AppContext& wired) {
        // Only the command under test gets a recording operation; every other row gets an empty
        // `Operation`, so nothing else adds to `titles`.
        WireReplacing(wired, [&](const MenuItem&, const Registration& r) {
            return r.command == "interest-paid-interest-earned"
                       ? Operation([&](AppContext& c) { titles.push_back(c.itemTitle); })
                       : Operation{};
        });
    });
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Interest Paid & Interest Earned");
    EXPECT_EQ(titles[1], "Interest Paid & Interest Earned");
}

TEST_F(ShellRun, MenuPreparationsBeforeTheOperation) {
    ReportMode mode = ReportMode::DisclaimerAndMemo;
    LoanVariant variant = LoanVariant::Variable;
    ctx.operations.add({"age-calculation", Menu::Miscellaneous, "Age Calculation",
                        [&](AppContext& c) { mode = c.output.reportMode; }});
    ctx.operations.add({"loan-payment", Menu::Loan, "Loan Payment",
                        [&](AppContext& c) { variant = LoanTermsOf(c).variant; }});
    // Spreadsheet is set first so the check below shows that dispatching menu 5 row 1 overwrites
    // the variant before the operation reads it.
    LoanTermsOf(ctx).variant = LoanVariant::Spreadsheet;
    EXPECT_EQ(Dispatch(ctx, 6, 1), PassResult::Continue);
    EXPECT_EQ(mode, ReportMode::ShortQuestion);
    EXPECT_EQ(Dispatch(ctx, 5, 1), PassResult::Continue);
    EXPECT_EQ(variant, LoanVariant::BalloonMonthly);
    // A row that no menu has does nothing.
    EXPECT_EQ(Dispatch(ctx, 2, 14), PassResult::Continue);
}

TEST_F(ShellRun, ShellPromptGoesThroughTheTypeAhead) {
    hb.keys({Left, Left, Enter});
    run();
    ASSERT_EQ(hb.commands.size(), 1u);
    // The shell step leaves exactly one type-ahead command: the prompt text with its trailing
    // carriage return.
    EXPECT_EQ(hb.commands[0], "|prompt KS} $P \r");
    // Back at a fresh main screen with the Shell menu open.
    EXPECT_EQ(attr(1, 64), 9);
    EXPECT_EQ(TrimBlanks(row(20)), "Sunday, Jun 5, 1994");
}

TEST_F(ShellRun, ShellNeedsDosThree) {
    // The oldest system the step runs on: the note, then the shell.
    hb.osRelease = 300;
    ShellToPrompt(ctx);
    EXPECT_EQ(row(1, 1, 31), "Type 'EXIT' to return to Kestro");
    EXPECT_EQ(con.cursorRow(), 2);
}

TEST_F(ShellRun, DocumentNameBesideTheProgram) {
    // The test program has no document beside it.
    EXPECT_EQ(FindDocumentName(con), "Kestro");
    // The candidate is derived the way the lookup expects: "/d/kestro.test" becomes
    // "/d/kestro.doc", and a name with no dot, "/d/kestro", also becomes "/d/kestro.doc".
    const std::string exe = con.programPath();
    // Only the program's own file name is cut at its first full stop.
    const auto slash = exe.find_last_of('/');
    // The search starts after the last slash, so a dot in a directory name never cuts the path.
    const auto dot = exe.find('.', slash == std::string::npos ? 0 : slash + 1);
    const std::string candidate =
        (dot == std::string::npos ? exe + "." : exe.substr(0, dot + 1)) + "doc";
    { std::ofstream(candidate) << "guide\r\n"; }
    const std::string found = FindDocumentName(con);
    // The file is removed before the expectations run, so later tests again find no document.
    std::filesystem::remove(candidate);
    EXPECT_NE(found, "Kestro");
    // The returned name ends in upper-case "DOC", even though the file was written as lower-case
    // "doc".
    EXPECT_EQ(found.substr(found.size() - 3), "DOC");
}

struct ColourCase {
    int chosen;
    int text, bar, disabled, selected, title;
};

TEST_F(ShellRun, ColourChoicesDeriveTheMenuColours) {
    const ColourCase cases[] = {
        {79, 79, 79, 12, 4, 12},
        {15, 15, 15, 8, 112, 8},
        {31, 31, 31, 9, 112, 9},
    };
    for (const ColourCase& c : cases) {
        const MenuColours m = DerivedMenuColours(ColourSet(), c.chosen);
        EXPECT_EQ(m.bar, c.bar) << c.chosen;
        // The bar, frame and item colours all equal the chosen colour; only disabled, selected and
        // title are computed from it.
        EXPECT_EQ(m.frame, c.bar) << c.chosen;
        EXPECT_EQ(m.item, c.bar) << c.chosen;
        EXPECT_EQ(m.disabled, c.disabled) << c.chosen;
        EXPECT_EQ(m.selected, c.selected) << c.chosen;
        EXPECT_EQ(m.titleHighlight(), c.title) << c.chosen;
    }
}

TEST_F(ShellRun, ColourChooserKeys) {
    struct Case {
        int start;
        int key;
        int expected;
    } cases[] = {
        {127, Right, 0}, {0, Left, 127}, {5, Left, 116}, {0, Up, 127},    {127, Down, 0},
        {20, Up, 19},    {15, Down, 16}, {20, Left, 4},  {20, Right, 36}, {115, Right, 4},
        {40, Home, 0},   {40, End, 127}, {40, PgUp, 32}, {40, PgDn, 47},  {40, 'x', 40},
    };
    for (const Case& c : cases) {
        // A fresh app for each case keeps the scripted keys from leaking between cases.
        ShellApp app;
        app.keys({c.key, Enter});
        int attr = c.start, status = -1;
        app.con.locate(2, 20);
        ColourChooser(app.con, attr, 15, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(attr, c.expected) << c.start << " key " << c.key;
    }
}

TEST_F(ShellRun, ColourChartLayoutAndMarker) {
    hb.keys({Down});
    int attr = 31, status = 0;
    con.locate(2, 20);
    // The script holds only Down, so the chooser throws when it asks for more keys, leaving the
    // chart on screen to be inspected.
    EXPECT_THROW(ColourChooser(con, attr, 15, status), ScriptExhausted);
    EXPECT_EQ(row(2, 20, 20), "╔");
    EXPECT_EQ(row(2, 53, 53), "╗");
    EXPECT_EQ(row(19, 20, 20), "╚");
    EXPECT_EQ(row(3, 20, 24), "║  0▒");
    EXPECT_EQ(con.cellAttr(3, 23), 0);  // 0 in its own colours
    EXPECT_EQ(row(3, 49, 53), "112▒║");
    EXPECT_EQ(con.cellAttr(3, 50), 112);
    // 31 (background 1, foreground 15) stands in column 2, row 18; the marker moved to 32.
    EXPECT_EQ(row(18, 25, 28), " 31▒");
    EXPECT_EQ(con.cellAttr(18, 27), 31);
    EXPECT_EQ(con.cellAttr(18, 28), 15);
    EXPECT_EQ(row(3, 29, 32), " 32◄");
    // The marked value is drawn with 128 added, and the arrow takes attribute 112.
    EXPECT_EQ(con.cellAttr(3, 31), 32 + 128);
    EXPECT_EQ(con.cellAttr(3, 32), 112);
}

TEST_F(ShellRun, ColourSetupFromTheMenuRecoloursIt) {
    // Menu 0 row 2, chart starts at 31; Right x3 gives 79 (white on red).
    hb.keys({Enter, Right, Right, Right, Enter});
    run();
    EXPECT_EQ(attr(1, 10), 79);  // bar
    EXPECT_EQ(attr(1, 2), 12);   // title highlight
    EXPECT_EQ(attr(2, 1), 79);   // frame
    EXPECT_EQ(attr(3, 2), 12);   // disabled
    EXPECT_EQ(attr(4, 2), 4);    // highlighted item, menu 0 reopened
}

TEST_F(ShellRun, ColourSetupEscAndBlack) {
    {
        ShellApp app;
        app.ctx.menuColours = ColourSet();
        app.ctx.textColour = 31;
        app.keys({Esc});
        // Esc keeps 31, and the menu colours come out as `DerivedMenuColours` gives for 31.
        ColourSetup(app.ctx);
        EXPECT_EQ(app.ctx.textColour, 31);
        EXPECT_EQ(app.ctx.menuColours.bar, 31);
        EXPECT_EQ(app.ctx.menuColours.frame, 31);
        EXPECT_EQ(app.ctx.menuColours.disabled, 9);
        EXPECT_EQ(app.ctx.menuColours.selected, 112);
    }
    {
        ShellApp app;
        app.ctx.menuColours = ColourSet();
        app.keys({Home, Enter});
        ColourSetup(app.ctx);
        // Choosing 0 with Home does not store 0: the text colour becomes 14, the bar stays 31 and
        // the frame becomes 16.
        EXPECT_EQ(app.ctx.textColour, 14);
        EXPECT_EQ(app.ctx.menuColours.bar, 31);
        EXPECT_EQ(app.ctx.menuColours.frame, 16);
    }
}

TEST_F(ShellRun, MonochromeRefusesColourSetup) {
    hb.mono = true;
    ctx.menuColours = MonochromeSet();
    hb.keys({'z', 'n'});
    ColourSetup(ctx);
    EXPECT_EQ(TrimBlanks(row(12)), "You have a MONOCHROME video card; you can not change colors!");
    EXPECT_EQ(attr(12, 10), 14);
    EXPECT_EQ(ctx.textColour, 14);
    EXPECT_EQ(ctx.menuColours.bar, 112);
    // Both scripted keys are consumed, even though the refusal changes no colour.
    EXPECT_EQ(hb.pending(), 0u);
}

}  // namespace
}  // namespace kestro::testing
