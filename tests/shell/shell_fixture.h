#pragma once

#include <gtest/gtest.h>

#include <functional>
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
#include "wiring/wiring.h"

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

    // The menus as the program registers them, every item but the shell's
    // own (the colour set-up, the shell step, leaving) only recording
    // itself in `chosen`.
    void run(const std::vector<std::string>& args = {}) { runWith(recording(), args); }
    // That wiring: the items record themselves in `chosen`.
    Wiring recording() {
        return [this](AppContext& c) {
            WireReplacing(c, [this](const MenuItem& item, const Registration& r) {
                const int m = static_cast<int>(item.menu);
                const int row = item.row;
                const bool shellsOwn = r.use == Use::Shell || r.use == Use::Leave;
                return shellsOwn ? Operation{} : Operation([this, m, row](AppContext&) {
                    chosen.push_back({m, row});
                });
            });
        };
    }
    // The program's registrations, each item's operation replaced by what
    // `replace` gives for it (its own when that is empty).
    static void WireReplacing(
        AppContext& c,
        const std::function<Operation(const MenuItem&, const Registration&)>& replace) {
        WireOperations(c);
        std::vector<std::pair<MenuItem, Registration>> items;
        for (const MenuItem& item : c.operations.rows())
            items.push_back({item, *c.operations.at(item.menu, item.row)});
        c.operations.clear();
        for (auto& [item, r] : items) {
            if (Operation op = replace(item, r)) r.run = std::move(op);
            c.operations.add(std::move(r));
        }
    }
    // The operations are the ones `wire` registers (none without it).
    void runWith(const Wiring& wire, const std::vector<std::string>& args = {}) {
        quit = testsupport::RunScripted([&] { RunKestro(con, args, wire); });
    }
};

struct ShellRun : ::testing::Test, ShellApp {};

}  // namespace kestro::testing
