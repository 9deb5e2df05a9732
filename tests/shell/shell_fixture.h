#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/headless.h"
#include "console/keys.h"
#include "shell/app.h"
#include "shell/app_internal.h"

namespace kestro::testing {

// Runs the program on a headless console until its script of keys runs out
// (or it quits), then lets the test read the screen.
struct ShellRun : ::testing::Test {
    HeadlessBackend hb;
    Console con{hb};
    bool quit = false;
    std::vector<std::pair<int, int>> chosen;

    void run(const std::vector<std::string>& args = {}) {
        try {
            RunKestro(con, args, [this](AppContext& ctx) {
                for (int m = 0; m < 8; ++m)
                    for (int r = 1; r <= kLastMenuRow; ++r)
                        ctx.operations.add(static_cast<Menu>(m), r, [this, m, r](AppContext&) { chosen.push_back({m, r}); });
            });
            quit = true;
        } catch (const ScriptExhausted&) {
        }
    }
    std::string row(int r, int from = 1, int to = kCols) const { return ScreenRowUtf8(con, r, from, to); }
    int attr(int r, int c) const { return con.cellAttr(r, c); }
    std::string dump() const { return ScreenDump(con); }
};

inline std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace kestro::testing
