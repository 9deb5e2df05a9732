// What the fuzz targets share: a headless console whose keyboard plays the
// keys a target drew from its input, a private scratch directory for files,
// and a check that ends the run with a message when an invariant breaks.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless.h"
#include "framework/context.h"

namespace kestro::fuzz {

// A headless application: scripted keys, the fixed test clock.
struct FuzzApp {
    HeadlessBackend hb;
    Console con{hb};
    AppContext ctx{con};
    FuzzApp();
    // Runs fn; false when the keys ran out while the program still waited
    // for one. Esc leaving a calculation counts as an ordinary end.
    bool run(const std::function<void()>& fn);
};

// A key as a user might press it in a field or a window: digits and the
// signs of numbers most often, then editing and cursor keys, Enter, Tab,
// Esc, Alt+C, other letters and now and then any character or extended key.
int DrawKey(FuzzedDataProvider& in);
// Up to `most` keys drawn so.
std::vector<int> DrawKeys(FuzzedDataProvider& in, std::size_t most);

// Stops the run with the message when ok is false: the fuzzer keeps the
// input that did it.
void Require(bool ok, std::string_view what);

// A directory of this process's own, made once under $TMPDIR (or /tmp) and
// removed when the process ends.
const std::string& ScratchDir();
// Writes bytes to a file of the scratch directory and returns its path.
std::string WriteScratch(const std::string& name, std::string_view bytes);
std::string ReadWhole(const std::string& path);

// Every cell of the screen as text, one row a line, for failure messages.
std::string ScreenText(const Console& con);

}  // namespace kestro::fuzz
