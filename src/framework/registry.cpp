#include "framework/registry.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kestro {

Registry::Slot* Registry::slot(Menu menu, int row) {
    return const_cast<Slot*>(std::as_const(*this).slot(menu, row));
}

const Registry::Slot* Registry::slot(Menu menu, int row) const {
    const int m = static_cast<int>(menu);
    if (m < 0 || m >= kMenuCount || row < 1 || row > kLastMenuRow || slots_.empty()) return nullptr;
    return &slots_[static_cast<std::size_t>(m * kLastMenuRow + row - 1)];
}

void Registry::add(Menu menu, int row, Operation op, Use use) {
    const auto where = [&] {
        return "menu " + std::to_string(static_cast<int>(menu)) + " row " + std::to_string(row);
    };
    if (slots_.empty()) slots_.resize(kSlotCount);
    Slot* s = slot(menu, row);
    if (s == nullptr) throw std::logic_error("no such menu row: " + where());
    if (!op) throw std::logic_error("empty operation for " + where());
    if (s->op) throw std::logic_error("registered twice: " + where());
    s->op = std::move(op);
    s->use = use;
}

void Registry::add(Menu menu, int row, Operation op, DeclarationSource declaration) {
    add(menu, row, std::move(op), Use::Calculator);
    slot(menu, row)->source = std::move(declaration);
}

void Registry::add(Menu menu, int row, Operation op, CalculatorDeclaration declaration) {
    add(menu, row, std::move(op), DeclarationSource([d = std::move(declaration)] { return d; }));
}

const CalculatorDeclaration* Registry::declaration(Menu menu, int row) const {
    const MenuItem item{menu, row};
    if (const auto made = declarations_.find(item); made != declarations_.end())
        return &made->second;
    const Slot* s = slot(menu, row);
    if (s == nullptr || !s->source) return nullptr;
    return &declarations_.emplace(item, s->source()).first->second;
}

Use Registry::use(Menu menu, int row) const {
    const Slot* s = slot(menu, row);
    return s != nullptr ? s->use : Use::Calculator;
}

const Operation* Registry::find(Menu menu, int row) const {
    const Slot* s = slot(menu, row);
    return s != nullptr && s->op ? &s->op : nullptr;
}

std::vector<MenuItem> Registry::rows() const {
    std::vector<MenuItem> out;
    for (int m = 0; m < kMenuCount; ++m) {
        for (int row = 1; row <= kLastMenuRow; ++row) {
            if (find(static_cast<Menu>(m), row) != nullptr)
                out.push_back({static_cast<Menu>(m), row});
        }
    }
    return out;
}

}  // namespace kestro
