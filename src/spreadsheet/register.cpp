/*
 * Registers the spreadsheet loan amortization under the Loan menu as an interactive operation,
 * pairing SpreadSheetAmortization with SpreadSheetQuestions.
 */
#include "spreadsheet/register.h"

#include "spreadsheet/driver.h"

namespace kestro::spreadsheet {

void Register(AppContext& ctx) {
    ctx.operations.add({"spread-sheet-loan-amortization", Menu::Loan,
                        "Spread Sheet Loan Amortization", SpreadSheetAmortization, Use::Interactive,
                        SpreadSheetQuestions});
}

}  // namespace kestro::spreadsheet
