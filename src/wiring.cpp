#include "wiring.h"

#include "CALC2/calc_popup.h"
#include "calendar/calendar.h"
#include "currency/currency.h"
#include "invest/annuity.h"

namespace kestro {

void WireOperations(AppContext& ctx) {
    // The calculators, tools and pop-ups register here as they are built.
    // Annuity menu: rows 1-7 and 9-15 (row 8 is a loan calculator).
    invest::WireAnnuityMenu(ctx);
    // Currency menu: one converter, told the currency by its row.
    for (int row = 1; row <= 11; ++row)
        ctx.operations[{3, row}] = [row](AppContext& c) { CurrencyConverter(c, row); };
    ctx.calendarPopup = [](AppContext& c, int month, int day, int year) {
        CalendarPopup(c, month, day, year);
    };
    ctx.calcPopup = CalcPopup;
}

}  // namespace kestro
