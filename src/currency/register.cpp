#include "currency/register.h"

#include "currency/currency.h"

namespace kestro::currency {

void Register(AppContext& ctx) {
    // One converter behind all eleven rows, told the currency by its row.
    const int rows = static_cast<int>(CurrencyTable().size());
    for (int row = 1; row <= rows; ++row)
        ctx.operations.add(Menu::Currency, row,
                           [row](AppContext& c) { CurrencyConverter(c, row); });
}

}  // namespace kestro::currency
