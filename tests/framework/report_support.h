// Helpers the report and end-of-calculation tests share.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/headless.h"
#include "framework/screen.h"
#include "support/app.h"
#include "support/raw_files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kestro::testsupport {

using Frame = std::array<Cell, kRows * kCols>;

// Keeps a copy of the screen every time the program waits for a key, so a
// test can see what a question looked like while it was asked.
struct SnapshotBackend : HeadlessBackend {
    std::vector<Frame> frames;
    // The program waits for input with a timeout only when no key is ready;
    // what the host shows then is what the user sees while asked.
    InputEvent waitInput(int timeoutMs) override {
        if (timeoutMs > 0) frames.push_back(shown);
        return HeadlessBackend::waitInput(timeoutMs);
    }
};

inline std::string FrameRow(const Frame& f, int row, int from = 1, int to = kCols) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(f[(row - 1) * kCols + (c - 1)].ch);
    return s;
}
inline int FrameAttr(const Frame& f, int row, int col) {
    return f[(row - 1) * kCols + (col - 1)].attr;
}

// Whether a sound the program played is sound effect `effect`.
inline bool IsEffect(const std::vector<Tone>& tones, int effect) {
    const std::vector<Tone> want = EffectTones(effect);
    if (tones.size() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (tones[i].frequency != want[i].frequency || tones[i].ticks != want[i].ticks)
            return false;
    return true;
}
// How many times the program played sound effect `effect`.
inline int CountEffect(const HeadlessBackend& hb, int effect) {
    int n = 0;
    for (const auto& s : hb.sounds)
        if (IsEffect(s, effect)) ++n;
    return n;
}

inline std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

// A console with screen snapshots, a fresh directory for report files (its
// name has no "." in it, and typed with a file name it fits the 28 cells of
// the name field) and a fixed user name for the footer.
struct ReportFixture : AppTestOn<SnapshotBackend> {
    TempDir dir{"/tmp/kr"};

    ReportFixture() { hb.user = "Pat Example"; }

    // What the user types for a file in the directory (the field upper-cases it).
    std::string typed(const std::string& name) const { return dir.file(name); }
    // The host file a typed name ends up as.
    std::string hostFile(const std::string& name) const { return dir.file(Upper(name)); }

    // The report channels are closed before the directory goes.
    void TearDown() override { con.closeAllChannels(); }
};

}  // namespace kestro::testsupport
