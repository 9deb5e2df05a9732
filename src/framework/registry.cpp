/*
 * Holds the menu items by menu, checking each one as it is added and keeping each menu's list
 * sorted. On alphabetical menus a row number is a 1-based position in text order; on the others it
 * is the item's fixed place. Calculator declarations are built on first request, stamped with the
 * item's command and cached by menu and row. The cache is cleared on every add, because rows can
 * shift.
 */
#include "framework/registry.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

namespace kestro {
namespace {

// The cast to unsigned char keeps tolower defined for characters with the high bit set.
std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Items on these menus take their row from their text and must have place 0.
bool IsAlphabetical(Menu menu) {
    switch (menu) {
        case Menu::Annuity:
        case Menu::Business:
        case Menu::Currency:
        case Menu::Loan:
        case Menu::Miscellaneous:
            return true;
        default:
            return false;
    }
}

void Registry::add(Registration item) {
    const std::string what = "the item \"" + item.text + "\" (" + item.command + ")";
    // The checks run in order, and any failure throws logic_error naming the item; nothing is
    // added until all have passed.
    if (item.command.empty() || item.text.empty() || !item.run)
        throw std::logic_error(what + " needs a command, a text and an operation");
    const int m = static_cast<int>(item.menu);
    if (m < 0 || m >= kMenuCount) throw std::logic_error(what + " is on no menu");
    if (IsAlphabetical(item.menu) != (item.place == 0))
        throw std::logic_error(what + (item.place == 0 ? " needs its place on its menu"
                                                       : " takes its place from its text"));
    // The same command may appear again only with the same text.
    for (const auto& [menu, list] : items_)
        for (const Registration& other : list)
            if (other.command == item.command && other.text != item.text)
                throw std::logic_error(what + ": the command is registered already as \"" +
                                       other.text + "\"");
    std::vector<Registration>& list = items_[item.menu];
    // Only fixed places can clash, since every item on an alphabetical menu has place 0.
    if (item.place != 0 && std::any_of(list.begin(), list.end(), [&](const Registration& r) {
            return r.place == item.place;
        }))
        throw std::logic_error(what + ": its row is taken");
    // A menu holding kLastMenuRow items is full, and no place may lie past that row.
    if (static_cast<int>(list.size()) >= kLastMenuRow || item.place > kLastMenuRow)
        throw std::logic_error(what + ": the menu has no room for it");
    // Items sort by place, then by case-insensitive text. upper_bound puts an item after any equal
    // ones, so ties keep the order they were added in.
    const auto before = [](const Registration& a, const Registration& b) {
        if (a.place != b.place) return a.place < b.place;
        return Lower(a.text) < Lower(b.text);
    };
    list.insert(std::upper_bound(list.begin(), list.end(), item, before), std::move(item));
    // Clearing the cache destroys its declarations, so pointers returned by declaration do not
    // outlive an add.
    declarations_.clear();
}

const Registration* Registry::at(Menu menu, int row) const {
    const auto found = items_.find(menu);
    // Rows start at 1; row 0 or below, or a menu with no items, finds nothing.
    if (found == items_.end() || row < 1) return nullptr;
    const std::vector<Registration>& list = found->second;
    if (IsAlphabetical(menu))
        return row <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(row - 1)]
                                                    : nullptr;
    for (const Registration& r : list)
        if (r.place == row) return &r;
    return nullptr;
}

// The cache is filled from a const method. The copied command is what breach messages name.
const CalculatorDeclaration* Registry::declaration(Menu menu, int row) const {
    const MenuItem item{menu, row};
    if (const auto made = declarations_.find(item); made != declarations_.end())
        return &made->second;
    const Registration* r = at(menu, row);
    if (r == nullptr || !r->declaration) return nullptr;
    CalculatorDeclaration made = r->declaration();
    made.command = r->command;
    return &declarations_.emplace(item, std::move(made)).first->second;
}

Use Registry::use(Menu menu, int row) const {
    const Registration* r = at(menu, row);
    // A row with no item counts as a calculator.
    return r != nullptr ? r->use : Use::Calculator;
}

const Operation* Registry::find(Menu menu, int row) const {
    const Registration* r = at(menu, row);
    return r != nullptr ? &r->run : nullptr;
}

std::vector<MenuItem> Registry::rows() const {
    std::vector<MenuItem> out;
    for (const auto& [menu, list] : items_)
        for (std::size_t i = 0; i < list.size(); ++i)
            out.push_back({menu, list[i].place != 0 ? list[i].place : static_cast<int>(i) + 1});
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kestro
