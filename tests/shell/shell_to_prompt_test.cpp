// The shell step on a headless console: the note on how to come back
// stands alone at the top of a cleared screen when the command interpreter
// takes over, and a command interpreter that cannot be started is reported
// on the program's screen until a key is pressed.
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "console/headless.h"
#include "console/keys.h"
#include "framework/context.h"
#include "shell/app_internal.h"

namespace kestro {
namespace {

// Row r of what the host was last shown, as UTF-8 text.
std::string ShownRow(const HeadlessBackend& hb, int r) {
    std::string text;
    for (int c = 0; c < kCols; ++c) text += static_cast<char>(hb.shown[(r - 1) * kCols + c].ch);
    return cp437::ToUtf8(text);
}

const std::string kNote = "Type 'EXIT' to return to Kestro";

TEST(ShellToPrompt, NoteAtTheTopOfAClearedScreen) {
    HeadlessBackend hb;
    Console con{hb};
    con.clearScreen();
    con.printAt("A menu left on the screen", 10, 5, 0x1F);
    con.printAt(std::string(kCols, '='), 25, 1, 0x70);
    con.locate(12, 30);
    AppContext ctx(con);
    ShellToPrompt(ctx);
    ASSERT_EQ(hb.commands.size(), 1u);
    // The host had the note at row 1, column 1 and nothing else.
    EXPECT_EQ(ShownRow(hb, 1), kNote + std::string(kCols - kNote.size(), ' '));
    for (int r = 2; r <= kRows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(ShownRow(hb, r), std::string(kCols, ' '));
    }
    EXPECT_EQ(ScreenRowUtf8(con, 1, 1, static_cast<int>(kNote.size())), kNote);
    EXPECT_EQ(con.cursorRow(), 2);
}

TEST(ShellToPrompt, ACommandInterpreterThatCannotStartIsReported) {
    HeadlessBackend hb;
    hb.shellPath = "/nonexistent";
    hb.shellStatus = Console::kNotStarted;
    hb.keys({key::Enter});
    Console con{hb};
    con.clearScreen();
    AppContext ctx(con);
    ShellToPrompt(ctx);
    ASSERT_EQ(hb.commands.size(), 1u);
    // Shown while the key was awaited, and the key was taken.
    EXPECT_NE(ShownRow(hb, 25).find("Cannot start /nonexistent   Press <Enter>"), std::string::npos)
        << ShownRow(hb, 25);
    EXPECT_EQ(hb.pending(), 0u);
}

TEST(ShellToPrompt, AShellThatRanWaitsForNothing) {
    HeadlessBackend hb;
    hb.shellStatus = 1;  // the last command the user gave failed
    hb.keys({key::Enter});
    Console con{hb};
    con.clearScreen();
    AppContext ctx(con);
    ShellToPrompt(ctx);
    EXPECT_EQ(hb.pending(), 1u);
    EXPECT_EQ(ShownRow(hb, 25), std::string(kCols, ' '));
}

}  // namespace
}  // namespace kestro
