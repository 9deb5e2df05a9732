// The menu table against the operations the folders register: every row a
// user can choose does something, and nothing is registered on a row that
// is not there.
#include "wiring/wiring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/context.h"
#include "shell/app_internal.h"
#include "shell/menu.h"
#include "support/app.h"

namespace kestro {
namespace {

std::string Name(const MenuItem& item) {
    return "menu " + std::to_string(static_cast<int>(item.menu)) + " row " +
           std::to_string(item.row);
}

struct Wiring : testsupport::AppTest {
    // Menu 0 row 2 is filled in by the main loop, not by the table.
    MenuTable table = [] {
        MenuTable t = BuildMenuTable(true);
        t.text[2][0] = "Change Menu & Text Screen Color";
        return t;
    }();

    Wiring() { WireOperations(ctx); }

    bool selectable(const MenuItem& item) const {
        const int m = static_cast<int>(item.menu);
        const std::string& text = table.at(item.row, m);
        return !text.empty() && text != "-" && table.disabled[item.row][m] == 0;
    }
};

TEST_F(Wiring, EverySelectableRowIsBuiltInOrRegistered) {
    std::vector<std::string> unhandled;
    for (int m = 0; m < kMenuCount; ++m) {
        for (int r = 1; r <= kLastMenuRow; ++r) {
            const MenuItem item{static_cast<Menu>(m), r};
            if (!selectable(item)) continue;
            const bool handled =
                IsBuiltInItem(item.menu, r) || ctx.operations.find(item.menu, r) != nullptr;
            if (!handled) unhandled.push_back(Name(item) + " \"" + table.at(r, m) + "\"");
        }
    }
    EXPECT_TRUE(unhandled.empty()) << ::testing::PrintToString(unhandled);
}

TEST_F(Wiring, NothingIsRegisteredOnARowThatIsNotThereOrBuiltIn) {
    const std::vector<MenuItem> rows = ctx.operations.rows();
    ASSERT_FALSE(rows.empty());
    for (const MenuItem& item : rows) {
        EXPECT_TRUE(selectable(item)) << Name(item) << " has an operation but no selectable item";
        EXPECT_FALSE(IsBuiltInItem(item.menu, item.row))
            << Name(item) << " is run by the shell itself";
    }
}

TEST_F(Wiring, HotKeyToolsAreWired) {
    EXPECT_TRUE(static_cast<bool>(ctx.calendarPopup));
    EXPECT_TRUE(static_cast<bool>(ctx.calcPopup));
}

TEST(Registry, RefusesASecondClaimOnARowAndRowsOutsideTheMenus) {
    Registry r;
    r.add(Menu::Loan, 6, [](AppContext&) {});
    EXPECT_THROW(r.add(Menu::Loan, 6, [](AppContext&) {}), std::logic_error);
    EXPECT_THROW(r.add(Menu::Loan, 0, [](AppContext&) {}), std::logic_error);
    EXPECT_THROW(r.add(Menu::Loan, 16, [](AppContext&) {}), std::logic_error);
    EXPECT_THROW(r.add(static_cast<Menu>(9), 1, [](AppContext&) {}), std::logic_error);
    EXPECT_THROW(r.add(Menu::Loan, 7, Operation{}), std::logic_error);
    EXPECT_NE(r.find(Menu::Loan, 6), nullptr);
    EXPECT_EQ(r.find(Menu::Loan, 7), nullptr);
}

}  // namespace
}  // namespace kestro
