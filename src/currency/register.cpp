#include "currency/register.h"

#include <string>

#include "currency/currency.h"

namespace kestro::currency {

void Register(AppContext& ctx) {
    // One converter behind all eleven items, told the currency by its
    // place in the table.
    const int count = static_cast<int>(CurrencyTable().size());
    for (int row = 1; row <= count; ++row) {
        const Currency& cur = CurrencyOfRow(row);
        ctx.operations.add(
            cur.command, Menu::Currency, cur.item,
            [row](AppContext& c) { CurrencyConverter(c, row); },
            [row] { return ConverterDeclaration(CurrencyOfRow(row)); });
    }
}

}  // namespace kestro::currency
