// A headless application for screen tests: a scripted console, the context
// the calculators share, and ways to read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/headless.h"
#include "framework/context.h"

namespace kestro::testsupport {

inline constexpr int kResultText = 14;     // yellow result texts
inline constexpr int kResultNumber = 112;  // black on grey numbers

// Runs fn; false when the script of keys ran out while the program still
// waited for one (the screen is then left as it was at that moment).
bool RunScripted(const std::function<void()>& fn);

// What the main loop sets on every pass before an operation runs (the fixed
// headless date: Sunday, 5 June 1994).
void SetMainLoopDefaults(AppContext& ctx);
// Runs the operation registered for a menu row, titled `title` (the item
// with that text on the menu, wherever the folders registered put it);
// false when the script ran out.
bool RunMenuItem(AppContext& ctx, Menu menu, int row, const std::string& title);

// The key codes of typing `text`, then the keys `then`: a script for a
// table of cases.
std::vector<int> Typed(const std::string& text, const std::vector<int>& then = {});

// Screen text as UTF-8: the cells from `from` as wide as `expected` (never
// past column 80, so an expected text longer than the row compares unequal
// rather than reading outside the screen), or a whole row with the blanks
// at its end removed.
std::string RowFrom(const Console& con, int r, int from, const std::string& expected);
std::string RowTrimmed(const Console& con, int r);
// Every cell of row r from `from` to `to` has attribute `want`; the first
// one that has not is named, and a range past column 80 fails as such.
::testing::AssertionResult CellsHaveAttr(const Console& con, int r, int from, int to, int want);
// `text` at (r, col), every cell of it in attribute `want`.
::testing::AssertionResult TextIs(const Console& con, int r, int col, const std::string& text,
                                  int want);
// The calculator screen's title: centred on row 2 (from column 40 - length / 2)
// in bright white.
::testing::AssertionResult TitleIs(const Console& con, const std::string& title);

// The application on any headless backend; tests that record more of what
// the host is shown derive their backend from HeadlessBackend.
template <class Backend>
struct HeadlessAppOn {
    Backend hb;
    Console con{hb};
    AppContext ctx{con};

    HeadlessAppOn() { SetMainLoopDefaults(ctx); }

    HeadlessAppOn& keys(std::initializer_list<int> codes) {
        hb.keys(codes);
        return *this;
    }
    // Keys by code, in order, from a table of cases.
    HeadlessAppOn& keys(const std::vector<int>& codes) {
        for (int code : codes) hb.keys({code});
        return *this;
    }
    HeadlessAppOn& type(const std::string& text) {
        hb.type(text);
        return *this;
    }

    // Runs fn against the context; false when the script of keys ran out
    // while the program still waited for one.
    bool run(const std::function<void(AppContext&)>& fn) {
        return RunScripted([&] { fn(ctx); });
    }
    // Runs the operation registered for a menu row, titled `title`.
    bool runItem(Menu menu, int row, const std::string& title) {
        return RunMenuItem(ctx, menu, row, title);
    }

    // Screen text as UTF-8: a row, a part of it, or the row with the
    // blanks at its end removed.
    std::string row(int r, int from = 1, int to = kCols) const {
        return ScreenRowUtf8(con, r, from, to);
    }
    std::string rowFrom(int r, int from, const std::string& expected) const {
        return RowFrom(con, r, from, expected);
    }
    std::string rowTrimmed(int r) const { return RowTrimmed(con, r); }
    int attr(int r, int c) const { return con.cellAttr(r, c); }
    // Every cell of row r from `from` to `to` has attribute `want`.
    ::testing::AssertionResult attrsAre(int r, int from, int to, int want) const {
        return CellsHaveAttr(con, r, from, to, want);
    }
    std::string dump() const { return ScreenDump(con); }
    void expectTextAt(int r, int col, const std::string& text, int want) const {
        EXPECT_TRUE(TextIs(con, r, col, text, want)) << dump();
    }
    void expectTitle(const std::string& title) const { EXPECT_TRUE(TitleIs(con, title)) << dump(); }
};

using HeadlessApp = HeadlessAppOn<HeadlessBackend>;

// A test fixture around a HeadlessApp (or one on a backend of the test's own).
template <class Backend = HeadlessBackend>
struct AppTestOn : ::testing::Test, HeadlessAppOn<Backend> {};
using AppTest = AppTestOn<>;

// The text of a result line at (row, col) in kResultText, with its number
// part (numberWidth cells from numberOffset into the text) in kResultNumber.
::testing::AssertionResult ResultLineIs(const Console& con, int row, int col,
                                        const std::string& text, int numberOffset, int numberWidth,
                                        int textAttr = kResultText, int numberAttr = kResultNumber);
#define EXPECT_RESULT_LINE(app, row, col, text, offset, width, ...)                           \
    EXPECT_TRUE(::kestro::testsupport::ResultLineIs((app).con, row, col, text, offset, width, \
                                                    ##__VA_ARGS__))

}  // namespace kestro::testsupport
