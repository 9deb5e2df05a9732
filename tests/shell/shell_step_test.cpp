// The shell step runs the command interpreter only on a system new enough
// for it (version 3.00 on): the headless host says which version it is.
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "console/headless.h"
#include "framework/context.h"
#include "shell/app_internal.h"

namespace kestro {
namespace {

TEST(ShellStep, NeedsVersionThree) {
    const struct {
        int version;
        bool runs;
    } cases[] = {{299, false}, {300, true}, {600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        HeadlessBackend hb;
        hb.osRelease = c.version;
        Console con{hb};
        con.clearScreen();
        AppContext ctx(con);
        ShellToPrompt(ctx);
        if (c.runs) {
            ASSERT_EQ(hb.commands.size(), 1u);
            EXPECT_EQ(hb.commands[0], "|prompt KS} $P \r");
            EXPECT_EQ(ScreenRowUtf8(con, 1, 1, 31), "Type 'EXIT' to return to Kestro");
            // The note was on the host's screen before the shell took over.
            EXPECT_EQ(cp437::ToUtf8(std::string(1, static_cast<char>(hb.shown[0].ch))), "T");
        } else {
            EXPECT_TRUE(hb.commands.empty());
            EXPECT_EQ(ScreenRowUtf8(con, 1), std::string(kCols, ' '));
            EXPECT_EQ(con.cursorRow(), 1);
        }
    }
}

}  // namespace
}  // namespace kestro
