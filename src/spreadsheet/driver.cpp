/*
 * Runs the spreadsheet amortization. It asks the loan terms, builds the amortization sheet and
 * gives it to the grid call until the user quits. It can then write a SYLK file, and it offers
 * another calculation seeded from the last one. WorkWithSheet opens the grid and closes it later
 * through the same call with gridMode changed. The lambda shares its local variables by reference,
 * so whatever a grid call leaves in month, annualRate, principal or columnCount is seen by the
 * questions that follow.
 */
#include "spreadsheet/driver.h"

#include "amortize/loan_terms.h"
#include "amortize/setup.h"
#include "framework/calculation_inputs.h"
#include "framework/end_of_calculation.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "spreadsheet/grid.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/sylk.h"

namespace kestro::spreadsheet {
namespace {

constexpr int kViewWidth = 78;
constexpr int kViewHeight = 21;
constexpr const char* kQuitQuestion = "Quit? (Y/N)";
constexpr const char* kCreateQuestion = "CREATE a Symbolic Link (SLK) File (Y/N)?";

// What the next calculation starts from when the user asks for another.
struct NextDefaults {
    // The values handed back to SpreadSheetAmortization for the next set-up, where startYear comes
    // from the year counter that BuildSheet fills.
    double principal = 0;
    double annualRate = 0;
    double payment = 0;
    int startYear = 0;
};

// One calculation from the built sheet to the closing question's defaults.
NextDefaults WorkWithSheet(AppContext& ctx) {
    Console& con = ctx.console;
    const LoanTerms& terms = LoanTermsOf(ctx);

    ClearRow(con, 25);
    PrintCentred(con, "Working...", 25, kResultText);
    con.present();
    int yearCounter = 0;
    AmortizationSheet s = BuildSheet(terms, yearCounter);

    // The grid works on a float copy of the rate. The SYLK export uses that copy, not the rate in
    // terms.
    float annualRate = terms.rateSingle;
    int month = terms.firstMonth;
    int year = terms.startYear;
    NormaliseMonth(month, year);
    const double payment = terms.payment;
    double principal = terms.startingPrincipal;
    int gridMode = gridmode::kOpen;
    int columnCount = kSheetColumns;
    int rowCount = s.sheet.rowCount();
    GridState grid;
    const auto callGrid = [&] {
        WKS(ctx, grid, s.sheet, s.columnFormat, s.columnWidth, kViewWidth, kViewHeight, gridMode,
            annualRate, columnCount, month, payment, principal, rowCount);
    };

    for (;;) {
        con.locate(1, 1);
        // Each grid call in the loop starts again from the starting principal.
        principal = terms.startingPrincipal;
        callGrid();
        // When the grid leaves columnCount nonzero, the user is asked to quit. Any answer other
        // than Y opens the grid again.
        if (columnCount != 0) {
            ClearRow(con, 25);
            PrintCentred(con, kQuitQuestion, 25, kResultText);
            if (AskKey(con) != 'Y') continue;
            gridMode = gridmode::kClose;
            callGrid();
            break;
        }
        gridMode = gridmode::kClose;
        callGrid();
        columnCount = 9;
        ClearRow(con, 24);  // the status line under the question
        PrintCentred(con, kCreateQuestion, 24, kBrightWhite);
        const int answer = AskKey(con);
        ClearRow(con, 24);
        if (answer == 'Y') {
            // The export takes the rate and the month as the grid calls left them.
            SylkTerms exportTerms{terms.startingPrincipal, annualRate, month, year};
            ExportSylk(ctx, s.sheet, exportTerms, yearCounter);
        }
        break;
    }
    // The principal is returned as the last grid call left it, and the rate as it stands in the
    // context, not the float copy.
    return NextDefaults{principal, terms.annualRate, payment, yearCounter};
}

}  // namespace

// The loan's terms and the change question, no bonus or balloon: the grid
// takes extra payments itself. Another calculation asks from the principal
// again.
CalculatorDeclaration SpreadSheetQuestions() {
    CalculatorDeclaration d{amortize::LoanTermsQuestions(LoanVariant::Spreadsheet), {}};
    d.questions.push_back(amortize::ChangeQuestion());
    return d;
}

void SpreadSheetAmortization(AppContext& ctx) {
    for (;;) {
        LoanTermsOf(ctx).variant = LoanVariant::Spreadsheet;
        // The terms are asked again for as long as the change question asks for changes.
        do {
            amortize::AskLoanTerms(ctx);
        } while (amortize::AskChange(ctx));
        const NextDefaults next = WorkWithSheet(ctx);
        // Any answer other than Y ends the calculator.
        if (EndOfCalculation(ctx) != 'Y') return;
        // Only the values below carry over into the next set-up.
        ResetCalculatorInputs(ctx);
        LoanTermsOf(ctx).balance = next.principal;
        ctx.inputs.annualRate = next.annualRate;
        LoanTermsOf(ctx).payment = next.payment;
        // The year is narrowed to 16 bits to fit the field that remembers it.
        LoanTermsOf(ctx).rememberedYear = static_cast<std::int16_t>(next.startYear);
        StartPrefill(ctx);
    }
}

}  // namespace kestro::spreadsheet
