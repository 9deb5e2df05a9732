// What the desk calculator carries from one calculation to the next, and
// that its tape never shows a stale digit or writes outside its window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "desk_calculator/calc_popup.h"
#include "desk_calculator/calc_state.h"
#include "support/app.h"

namespace kestro {
namespace {

// The window of the menu's F10: rows 3-20, columns 10-31.
constexpr int T = 3;
constexpr int L = 10;
constexpr int kFirst = T + 2;
constexpr int kResult = T + 4;

void OpenCalculator(AppContext& ctx) { CalcPopup(ctx, T, L, 112); }

TEST(CarriedTotal, FitsTheFieldAndKeepsTheValue) {
    struct Case {
        double total;
        const char* text;
    } cases[] = {
        {42, "42"},
        {-16, "-16"},
        {1.0 / 3000, ".000333333333"},
        {2.0 / 3, ".666666666667"},
        {-1.0 / 3000, "-.00033333333"},
        {1e-20 / 3, "3.3333333E-21"},
        {99899998208.0, "99899998208"},
        {-99989999990001.0, "-9.998999999E13"},
        {0.009, "9D-03"},
    };
    for (const Case& c : cases) {
        const std::string text = CarriedTotalText(c.total);
        EXPECT_LE(text.size(), 13u) << c.total;
        if (std::string(c.text).size() <= 13) {
            EXPECT_EQ(text, c.text) << c.total;
        }
        // Read back, it is the total to the digits it shows.
        const double back = CalcValue(text);
        EXPECT_NEAR(back, c.total, std::fabs(c.total) * 1e-7) << text;
    }
}

TEST(CalculatorTape, TheCarriedTotalKeepsItsExponentAndScale) {
    testsupport::HeadlessApp app;
    app.type("1/3000=+1=");
    EXPECT_FALSE(app.run(OpenCalculator));
    EXPECT_EQ(app.con.rowText(kResult, L + 4, L + 17), "        1.0003") << app.dump();
    EXPECT_NEAR(CalcMemory(app.ctx).accumulator, 1.0 + 1.0 / 3000, 1e-11);
}

TEST(CalculatorTape, AShorterResultLeavesNothingOfALongerOne) {
    testsupport::HeadlessApp app;
    app.type("1-123456789=C1-12345678=");
    EXPECT_FALSE(app.run(OpenCalculator));
    // The window's inside runs to column L+20; the frame is at L+21.
    EXPECT_EQ(app.con.rowText(kResult, L + 3, L + 20), "=-12345677.0000   ") << app.dump();
}

TEST(CalculatorTape, NothingIsWrittenOutsideTheWindow) {
    testsupport::HeadlessApp app;
    app.con.fillRect(1, 1, 25, 80, 7);
    app.type("1-9999999999=*9999=");
    EXPECT_FALSE(app.run(OpenCalculator));
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            if (r >= T && r <= T + 17 && c >= L && c <= L + 21) continue;
            ASSERT_EQ(app.con.cellChar(r, c), ' ') << "row " << r << " col " << c << "\n"
                                                   << app.dump();
            ASSERT_EQ(app.con.cellAttr(r, c), 7) << "row " << r << " col " << c;
        }
    }
    // The entry line after the result holds the carried total and nothing
    // left over from the longer numbers written there before.
    EXPECT_EQ(app.con.rowText(kFirst, L + 1, L + 20), "    -9.999E13       ") << app.dump();
    // The right frame is intact on every row of the tape.
    for (int r = T + 1; r <= T + 4; ++r) EXPECT_EQ(app.row(r, L + 21, L + 21), "║") << r;
}

}  // namespace
}  // namespace kestro
