#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/headless.h"
#include "console/keys.h"
#include "format/numbers.h"
#include "shell/app.h"
#include "shell/app_internal.h"
#include "support/app.h"

namespace kestro::testing {

// The program on a headless console: runs until its script of keys runs out
// (or it quits), then lets the test read the screen. The context is for the
// tests that drive one pass or one tool of the shell themselves.
struct ShellApp : testsupport::HeadlessApp {
    bool quit = false;
    std::vector<std::pair<int, int>> chosen;

    // The shell works out the date texts and the page length itself, so
    // they start out empty here, as in a context the shell has not seen.
    ShellApp() {
        ctx.longDate.clear();
        ctx.weekdayName.clear();
        ctx.pageLength = 0;
    }

    // Every menu item only records itself in `chosen`.
    void run(const std::vector<std::string>& args = {}) {
        runWith(
            [this](AppContext& c) {
                for (int m = 0; m < 8; ++m)
                    for (int r = 1; r <= kLastMenuRow; ++r)
                        c.operations.add(static_cast<Menu>(m), r, [this, m, r](AppContext&) {
                            chosen.push_back({m, r});
                        });
            },
            args);
    }
    // The operations are the ones `wire` registers (none without it).
    void runWith(const Wiring& wire, const std::vector<std::string>& args = {}) {
        quit = testsupport::RunScripted([&] { RunKestro(con, args, wire); });
    }
};

struct ShellRun : ::testing::Test, ShellApp {};

}  // namespace kestro::testing
