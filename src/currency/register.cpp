#include "currency/register.h"

#include <string>

#include "currency/currency.h"

namespace kestro::currency {

void Register(AppContext& ctx) {
    // The command names of the rows, in table order; scripts use them.
    static const char* const kCommands[] = {
        "australian-dollar-to-u-s-dollar", "british-u-k-pound-to-u-s-dollar",
        "canadian-dollar-to-u-s-dollar",   "french-franc-to-u-s-dollar",
        "german-mark-to-u-s-dollar",       "israeli-shekel-to-u-s-dollar",
        "italian-lira-to-u-s-dollar",      "japanese-yen-to-u-s-dollar",
        "mexican-peso-to-u-s-dollar",      "new-zealand-dollar-to-u-s-dollar",
        "spanish-peseta-to-u-s-dollar",
    };
    // One converter behind all eleven rows, told the currency by its row.
    const int rows = static_cast<int>(CurrencyTable().size());
    for (int row = 1; row <= rows; ++row) {
        ctx.operations.add(
            Menu::Currency, row, [row](AppContext& c) { CurrencyConverter(c, row); },
            [row] {
                const Currency& cur = CurrencyOfRow(row);
                return CalculatorDeclaration{
                    kCommands[row - 1],
                    {EditRateQuestion(cur), NewRateQuestion(cur), DirectionQuestion(cur),
                     DollarAmountQuestion(), CurrencyAmountQuestion(cur)},
                    {"N", "1", "250"}};
            });
    }
}

}  // namespace kestro::currency
