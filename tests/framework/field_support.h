// A console and context of their own for one case of a table-driven field test.
#pragma once

#include <vector>

#include "console/headless.h"
#include "framework/context.h"

namespace kestro::testsupport {

struct FreshConsole {
    HeadlessBackend hb;
    Console con{hb};
    AppContext ctx{con};
    // Scripts the keys in order.
    void script(const std::vector<int>& keys) {
        for (int k : keys) hb.keys({k});
    }
};

}  // namespace kestro::testsupport
