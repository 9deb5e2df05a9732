// A headless application for screen tests: a scripted console, the context
// the calculators share, and ways to read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "console/headless.h"
#include "framework/context.h"

namespace kestro::testsupport {

inline constexpr int kResultText = 14;     // yellow result texts
inline constexpr int kResultNumber = 112;  // black on grey numbers

struct HeadlessApp {
    HeadlessBackend hb;
    Console con{hb};
    AppContext ctx{con};

    // What the main loop sets on every pass before an operation runs
    // (the fixed headless date: Sunday, 5 June 1994).
    HeadlessApp();

    HeadlessApp& keys(std::initializer_list<int> codes) {
        hb.keys(codes);
        return *this;
    }
    HeadlessApp& type(const std::string& text) {
        hb.type(text);
        return *this;
    }

    // Runs fn against the context; false when the script of keys ran out
    // while the program still waited for one.
    bool run(const std::function<void(AppContext&)>& fn);
    // Runs the operation registered for a menu row, titled `title`.
    bool runItem(Menu menu, int row, const std::string& title);

    // Screen text as UTF-8: a row, a part of it, or the row with the
    // blanks at its end removed.
    std::string row(int r, int from = 1, int to = kCols) const;
    std::string rowFrom(int r, int from, const std::string& expected) const;
    std::string rowTrimmed(int r) const;
    int attr(int r, int c) const { return con.cellAttr(r, c); }
    std::string dump() const;
};

// A test fixture around a HeadlessApp.
struct AppTest : ::testing::Test, HeadlessApp {};

// The text of a result line at (row, col) in kResultText, with its number
// part (numberWidth cells from numberOffset into the text) in kResultNumber.
::testing::AssertionResult ResultLineIs(const Console& con, int row, int col,
                                        const std::string& text, int numberOffset, int numberWidth,
                                        int textAttr = kResultText, int numberAttr = kResultNumber);
#define EXPECT_RESULT_LINE(app, row, col, text, offset, width, ...)                           \
    EXPECT_TRUE(::kestro::testsupport::ResultLineIs((app).con, row, col, text, offset, width, \
                                                    ##__VA_ARGS__))

}  // namespace kestro::testsupport
