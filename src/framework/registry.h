// The menus by name and the items behind their rows. Each calculator and
// tool registers once, with its command name, its menu and its menu text;
// the menus, the dispatcher and the command line's catalogue are all built
// from the registrations.
#pragma once

#include <compare>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/declaration.h"

namespace kestro {

struct AppContext;
using Operation = std::function<void(AppContext&)>;

// The menus of the menu bar, left to right.
enum class Menu : int {
    System = 0,  // "√"
    Annuity = 1,
    Business = 2,
    Currency = 3,
    Document = 4,
    Loan = 5,
    Miscellaneous = 6,
    Shell = 7,
    Quit = 8,
};
inline constexpr int kMenuCount = 9;
// Rows 1-15 hold a menu's items; row 0 is its title.
inline constexpr int kLastMenuRow = 15;

// The menus whose items stand in the alphabetical order of their texts;
// the others (System, Document, Shell, Quit) place each item by its
// registration's `place`.
bool IsAlphabetical(Menu menu);

struct MenuItem {
    Menu menu = Menu::System;
    int row = 0;
    auto operator<=>(const MenuItem&) const = default;
};

// How an item is used. A calculator asks its questions and shows its
// results; an interactive tool (a viewer, an editor, a grid) is worked key
// by key and cannot be answered from a command line; the shell's own items
// (the colour set-up, the shell step) are no commands at all; the item that
// leaves the program ends the main loop after it runs.
enum class Use { Calculator, Interactive, Shell, Leave };

// Makes a calculator's declaration when it is first asked for: the screen
// program asks only for the calculator it runs.
using DeclarationSource = std::function<CalculatorDeclaration()>;

struct Registration {
    // The name on the command line and in scripts. It never changes, even
    // when the menu text is mended.
    std::string command;
    Menu menu = Menu::System;
    std::string text;  // as the menu shows it (code page 437)
    Operation run;
    Use use = Use::Calculator;
    DeclarationSource declaration = {};  // what it asks and answers
    // The row on a menu that is not alphabetical; 0 on the others.
    int place = 0;
};

class Registry {
  public:
    // Adds an item. Throws std::logic_error for an item without a command,
    // text or operation, a place given on an alphabetical menu or missing
    // on another, a row that already has an item or a menu that would
    // grow past row 15, and a command registered again with another text.
    void add(Registration item);
    // A calculator on an alphabetical menu.
    void add(std::string command, Menu menu, std::string text, Operation run,
             DeclarationSource declaration) {
        add(Registration{std::move(command), menu, std::move(text), std::move(run), Use::Calculator,
                         std::move(declaration), 0});
    }
    // The item on a row, or nullptr.
    const Registration* at(Menu menu, int row) const;
    // The declaration of a row's item (its command filled in), or nullptr
    // when it has none.
    const CalculatorDeclaration* declaration(Menu menu, int row) const;
    // The operation of a row, or nullptr.
    const Operation* find(Menu menu, int row) const;
    // How the item of a row is used (a row without one: Calculator).
    Use use(Menu menu, int row) const;
    // Every row with an item, in menu and row order.
    std::vector<MenuItem> rows() const;
    void clear() {
        items_.clear();
        declarations_.clear();
    }

  private:
    // Each menu's items in row order.
    std::map<Menu, std::vector<Registration>> items_;
    mutable std::map<MenuItem, CalculatorDeclaration> declarations_;  // made so far
};

}  // namespace kestro
