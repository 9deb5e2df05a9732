#include "spreadsheet/register.h"

#include "spreadsheet/driver.h"

namespace kestro::spreadsheet {

void Register(AppContext& ctx) {
    ctx.operations.add(Menu::Loan, 11, SpreadSheetAmortization, Use::Interactive);
}

}  // namespace kestro::spreadsheet
