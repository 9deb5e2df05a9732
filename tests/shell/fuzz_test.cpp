// Random keys and mouse reports through the main loop: the menus must never
// crash, hang or trip the sanitizers, whatever is typed.
#include <gtest/gtest.h>

#include <random>

#include "shell_fixture.h"

namespace kestro::testing {
namespace {

TEST(MenuFuzz, HundredThousandRandomKeys) {
    const int keys[] = {key::Up,       key::Down,     key::Left,     key::Right,
                        key::Home,     key::End,      key::PgUp,     key::PgDn,
                        key::Esc,      key::Enter,    key::Tab,      key::Backspace,
                        key::F1,       key::F10,      key::Ins,      key::Del,
                        key::AltC,     key::Alt('L'), key::Alt('Q'), key::AltDigit('3'),
                        key::CtrlPgUp, '-',           'a',           'q',
                        'Z',           '1',           ' ',           0xFE};
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(keys)) + 3);
    std::uniform_int_distribution<int> rowDist(1, 25), colDist(1, 80), coin(0, 1);

    ShellApp app;
    ShiftState altDown{};
    altDown.alt = altDown.altKnown = true;
    ShiftState altUp{};
    altUp.altKnown = true;
    constexpr int kEvents = 100000;
    for (int i = 0; i < kEvents; ++i) {
        const int p = pick(rng);
        if (p < static_cast<int>(std::size(keys))) {
            app.hb.keys({keys[p]});
        } else if (p == static_cast<int>(std::size(keys))) {
            app.hb.shift(coin(rng) ? altDown : altUp);
        } else if (p == static_cast<int>(std::size(keys)) + 1) {
            app.hb.pause(500);
        } else {
            app.hb.mouse(rowDist(rng), colDist(rng), coin(rng) != 0, coin(rng) && coin(rng));
        }
    }
    int runs = 0, passes = 0;
    for (;;) {
        ++runs;
        app.chosen.clear();
        app.runWith(app.recording());
        passes += static_cast<int>(app.chosen.size());
        if (!app.quit) break;
        // Quit was chosen: start again until the script is used up.
        ASSERT_LT(runs, kEvents);
    }
    EXPECT_EQ(app.hb.pending(), 0u);
    EXPECT_GT(passes, 0);
    EXPECT_GT(runs, 1);
    // The screen still shows the menu bar.
    EXPECT_EQ(app.row(1, 5, 11), "Annuity");
}

}  // namespace
}  // namespace kestro::testing
