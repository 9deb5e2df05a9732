#include "framework/registry.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kestro {

void Registry::add(Menu menu, int row, Operation op, Use use) {
    const int m = static_cast<int>(menu);
    const std::string where = "menu " + std::to_string(m) + " row " + std::to_string(row);
    if (m < 0 || m >= kMenuCount || row < 1 || row > kLastMenuRow)
        throw std::logic_error("no such menu row: " + where);
    if (!op) throw std::logic_error("empty operation for " + where);
    if (!table_.emplace(MenuItem{menu, row}, std::move(op)).second)
        throw std::logic_error("registered twice: " + where);
    if (use == Use::Interactive) interactive_.insert(MenuItem{menu, row});
}

void Registry::add(Menu menu, int row, Operation op, DeclarationSource declaration) {
    add(menu, row, std::move(op), Use::Calculator);
    sources_.emplace(MenuItem{menu, row}, std::move(declaration));
}

void Registry::add(Menu menu, int row, Operation op, CalculatorDeclaration declaration) {
    add(menu, row, std::move(op), DeclarationSource([d = std::move(declaration)] { return d; }));
}

const CalculatorDeclaration* Registry::declaration(Menu menu, int row) const {
    const MenuItem item{menu, row};
    if (const auto made = declarations_.find(item); made != declarations_.end())
        return &made->second;
    const auto source = sources_.find(item);
    if (source == sources_.end()) return nullptr;
    return &declarations_.emplace(item, source->second()).first->second;
}

Use Registry::use(Menu menu, int row) const {
    return interactive_.count(MenuItem{menu, row}) != 0 ? Use::Interactive : Use::Calculator;
}

const Operation* Registry::find(Menu menu, int row) const {
    const auto it = table_.find(MenuItem{menu, row});
    return it == table_.end() ? nullptr : &it->second;
}

std::vector<MenuItem> Registry::rows() const {
    std::vector<MenuItem> out;
    out.reserve(table_.size());
    for (const auto& entry : table_) out.push_back(entry.first);
    return out;
}

}  // namespace kestro
