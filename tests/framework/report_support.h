// Helpers the report and end-of-calculation tests share.
#pragma once

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/headless.h"

namespace kestro::testsupport {

using Frame = std::array<Cell, kRows * kCols>;

// Keeps a copy of the screen every time the program waits for a key, so a
// test can see what a question looked like while it was asked.
struct SnapshotBackend : HeadlessBackend {
    std::vector<Frame> frames;
    void present(const Frame& cells, int cursorRow, int cursorCol, bool cursorVisible,
                 CursorShape shape) override {
        frames.push_back(cells);
        HeadlessBackend::present(cells, cursorRow, cursorCol, cursorVisible, shape);
    }
};

inline std::string FrameRow(const Frame& f, int row, int from = 1, int to = kCols) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(f[(row - 1) * kCols + (c - 1)].ch);
    return s;
}
inline int FrameAttr(const Frame& f, int row, int col) { return f[(row - 1) * kCols + (col - 1)].attr; }

inline std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kestro::testsupport
