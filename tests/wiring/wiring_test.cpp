// The menu table against the operations the folders register: every row a
// user can choose does something, and nothing is registered on a row that
// is not there.
#include "wiring/wiring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/context.h"
#include "shell/menu.h"
#include "support/app.h"

namespace kestro {
namespace {

std::string Name(const MenuItem& item) {
    return "menu " + std::to_string(static_cast<int>(item.menu)) + " row " +
           std::to_string(item.row);
}

struct Wiring : testsupport::AppTest {
    Wiring() { WireOperations(ctx); }
};

// Every item stands on a row of its menu that shows it: the table made from
// the registrations holds each item's text on the item's row.
TEST_F(Wiring, EveryItemStandsOnTheRowThatShowsIt) {
    const MenuTable table = BuildMenuTable(ctx.operations, true);
    const std::vector<MenuItem> rows = ctx.operations.rows();
    ASSERT_FALSE(rows.empty());
    for (const MenuItem& item : rows) {
        const Registration* r = ctx.operations.at(item.menu, item.row);
        ASSERT_NE(r, nullptr) << Name(item);
        EXPECT_EQ(table.at(item.row, static_cast<int>(item.menu)), r->text) << Name(item);
        EXPECT_EQ(table.disabled[item.row][static_cast<int>(item.menu)], 0) << Name(item);
    }
}

TEST_F(Wiring, HotKeyToolsAreWired) {
    EXPECT_TRUE(static_cast<bool>(ctx.calendarPopup));
    EXPECT_TRUE(static_cast<bool>(ctx.calcPopup));
}

// Items of an alphabetical menu take their rows from their texts; the
// others take the place they give, and no row is claimed twice.
TEST(Registry, RowsFollowTheTextsOrThePlacesGiven) {
    const auto nothing = [](AppContext&) {};
    Registry r;
    r.add({"zeta", Menu::Loan, "Zeta", nothing});
    r.add({"alpha", Menu::Loan, "alpha", nothing});
    r.add({"beta-two", Menu::Loan, "Beta (two)", nothing});
    r.add({"beta", Menu::Loan, "Beta", nothing});
    EXPECT_EQ(r.at(Menu::Loan, 1)->command, "alpha");
    EXPECT_EQ(r.at(Menu::Loan, 2)->command, "beta");
    EXPECT_EQ(r.at(Menu::Loan, 3)->command, "beta-two");
    EXPECT_EQ(r.at(Menu::Loan, 4)->command, "zeta");
    EXPECT_EQ(r.at(Menu::Loan, 5), nullptr);
    r.add({"second", Menu::Document, "Second", nothing, Use::Interactive, {}, 3});
    r.add({"first", Menu::Document, "First", nothing, Use::Interactive, {}, 1});
    EXPECT_EQ(r.at(Menu::Document, 1)->command, "first");
    EXPECT_EQ(r.at(Menu::Document, 2), nullptr);
    EXPECT_EQ(r.at(Menu::Document, 3)->command, "second");
    // A row taken, a place on an alphabetical menu or none on another, a
    // command named twice with two texts, an item without an operation.
    EXPECT_THROW(r.add({"other", Menu::Document, "Other", nothing, Use::Interactive, {}, 3}),
                 std::logic_error);
    EXPECT_THROW(r.add({"placed", Menu::Loan, "Placed", nothing, Use::Calculator, {}, 2}),
                 std::logic_error);
    EXPECT_THROW(r.add({"unplaced", Menu::Shell, "Unplaced", nothing}), std::logic_error);
    EXPECT_THROW(r.add({"zeta", Menu::Annuity, "Zeta renamed", nothing}), std::logic_error);
    EXPECT_THROW(r.add({"empty", Menu::Loan, "Empty", Operation{}}), std::logic_error);
    EXPECT_THROW(r.add({"nowhere", static_cast<Menu>(9), "Nowhere", nothing}), std::logic_error);
    // One command may stand on two menus under one text.
    r.add({"zeta", Menu::Annuity, "Zeta", nothing});
    EXPECT_EQ(r.at(Menu::Annuity, 1)->command, "zeta");
    // A menu holds fifteen items at most.
    for (int i = 0; i < 14; ++i)
        r.add({"item-" + std::to_string(i), Menu::Annuity, "Item " + std::to_string(i), nothing});
    EXPECT_THROW(r.add({"one-more", Menu::Annuity, "One more", nothing}), std::logic_error);
}

}  // namespace
}  // namespace kestro
