// The menu bar on row 1 and its pull-down lists.
#pragma once

#include <array>
#include <string>

#include "console/console.h"
#include "framework/context.h"

namespace kestro {

constexpr int kMenus = 9;
constexpr int kMenuRows = 16;  // row 0: titles; rows 1-15: items

struct MenuTable {
    std::array<std::array<std::string, kMenus>, kMenuRows> text;  // MenuText[row][menu]
    std::array<std::array<int, kMenus>, kMenuRows> disabled{};    // MenuDisabled[row][menu]
    const std::string& at(int row, int menu) const { return text[row][menu]; }
};

// Fills the table afresh from the registered items: the titles, each
// item's text on its row, and the System menu's note on row 1.
MenuTable BuildMenuTable(const Registry& items, bool mousePresent);

// Column where title `menu` starts on the bar (the title cell starts one left of it).
int MenuTitleColumn(const MenuTable& table, int menu);

// Runs the menu until an item is chosen; menu and row are in/out, key gets
// the text of the last key read. Hot keys reach ctx's pop-up tools.
void PullDownMenu(AppContext& ctx, const MenuTable& table, int& menu, int& row, std::string& key);

}  // namespace kestro
