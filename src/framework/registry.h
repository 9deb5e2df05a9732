// The menus by name and the table of operations behind their rows. Each
// calculator folder puts its operations here through its one registration
// function; the dispatcher looks them up by menu and row.
#pragma once

#include <compare>
#include <functional>
#include <map>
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

struct MenuItem {
    Menu menu = Menu::System;
    int row = 0;
    auto operator<=>(const MenuItem&) const = default;
};

// How an operation is used. A calculator asks its questions and shows its
// results; an interactive tool (a viewer, an editor, a grid) is worked key
// by key and cannot be answered from a command line.
enum class Use { Calculator, Interactive };

class Registry {
  public:
    // Puts op behind a row. Throws std::logic_error for a row outside 1-15
    // or a row that already has an operation: two folders must never claim
    // one item.
    void add(Menu menu, int row, Operation op, Use use = Use::Calculator);
    // Puts a calculator behind a row with its declaration: its command
    // name, its questions and a sample run. The declaration is made when it
    // is first asked for: the screen program never asks, so declarations
    // cost nothing at start-up.
    using DeclarationSource = std::function<CalculatorDeclaration()>;
    void add(Menu menu, int row, Operation op, DeclarationSource declaration);
    void add(Menu menu, int row, Operation op, CalculatorDeclaration declaration);
    // The declaration of a row's calculator, or nullptr when it has none.
    const CalculatorDeclaration* declaration(Menu menu, int row) const;
    // The operation of a row, or nullptr.
    const Operation* find(Menu menu, int row) const;
    // How the operation of a row is used (a row without one: Calculator).
    Use use(Menu menu, int row) const;
    // Every row with an operation, in menu and row order.
    std::vector<MenuItem> rows() const;
    void clear() {
        slots_.clear();
        declarations_.clear();
    }

  private:
    // One slot for every row of every menu, made with the first row
    // registered and filled in place: no allocation for a row beyond its
    // operation's own.
    struct Slot {
        Operation op;
        DeclarationSource source;
        Use use = Use::Calculator;
    };
    static constexpr int kSlotCount = kMenuCount * kLastMenuRow;
    // The slot of a row, or nullptr outside the menus (and before the
    // first row is registered).
    Slot* slot(Menu menu, int row);
    const Slot* slot(Menu menu, int row) const;
    std::vector<Slot> slots_;
    mutable std::map<MenuItem, CalculatorDeclaration> declarations_;  // made so far
};

}  // namespace kestro
