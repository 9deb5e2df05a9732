#include "framework/end_of_calculation.h"

#include <cstdint>
#include <string>

#include "framework/context.h"
#include "framework/report.h"
#include "framework/screen.h"

namespace kestro {
namespace {

// One copy of the screen as the report of the current target.
void WriteCopyReport(AppContext& ctx) {
    OutputState& out = ctx.output;
    OpenOutput(ctx);
    WriteScreenCopy(ctx);
    WriteReportFooter(ctx);
    if (out.reportMode == ReportMode::DisclaimerAndMemo) {
        WriteDisclaimer(ctx);
    } else if (out.reportMode == ReportMode::Memo || out.reportMode == ReportMode::ShortQuestion) {
        FinishReport(ctx);
    }
    if (IsPrinterDevice(out.target) &&
        (out.reportMode == ReportMode::ShortQuestion || out.reportMode == ReportMode::OwnReport))
        ReportText(ctx, "\f");
    // Each copy is closed when it is complete, so that a printer job goes out
    // (and a failure to print it shows) before the question comes back.
    CloseReport(ctx);
}

}  // namespace

void WriteScreenCopy(AppContext& ctx) {
    Console& con = ctx.console;
    const std::string dashes(77, '-');
    con.printAt(dashes, 1, 2, kNormal);
    con.printAt(dashes, 3, 2, kNormal);
    for (int row : {1, 3}) {
        con.printAt("*", row, 1, kNormal);
        con.printAt("*", row, 79, kNormal);
    }
    con.printAt("|", 2, 1, kNormal);
    con.printAt("|", 2, 79, kNormal);

    ReportLine(ctx, "");
    ReportLine(ctx, "");
    for (int row = 1; row <= 24; ++row) {
        std::string cells = con.rowText(row, 1, 79);
        cells.erase(cells.find_last_not_of(' ') + 1);
        // Codes 0 to 31 show on the screen as symbols (the ASCII chart has
        // them all); in a report or print job the same bytes are control
        // codes a printer obeys, so they are written as those symbols.
        ReportGlyphLine(ctx, cells);
    }
}

int EndOfCalculation(AppContext& ctx) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    int answer = 0;
    if (ctx.answers != nullptr) {
        // Answered off the screen: the report, when one is wanted, is
        // written as A writes it, and the calculation is not run again.
        // A calculator that wrote its own report has no copy to give.
        const std::string path =
            out.reportMode == ReportMode::OwnReport ? "" : ctx.answers->reportPath();
        if (!path.empty()) {
            out.target = path;
            WriteCopyReport(ctx);
        }
        ResetCalculatorInputs(ctx);
        return 'N';
    }
    for (;;) {
        ClearRow(con, 25);
        std::string question = " Another (Y/N)? ";
        if (out.reportMode != ReportMode::OwnReport) {
            question = " Print screen (P) \xFE ASCII File (A) \xFE" + question;
            if (out.reportMode == ReportMode::ShortQuestion) question.resize(35);
        }
        PrintCentred(con, question, 25, kResultNumber);
        answer = AskKey(con, PromptKind::End);
        ClearRow(con, 25);
        out.printerTries = 0;
        if (answer != 'P' && answer != 'A') break;

        // The memo question clears the screen before a job is sent: keep
        // the results, so that a copy that fails leaves them on the screen
        // for the next try.
        const SavedRect results = con.saveRect(1, 1, kRows, kCols);
        try {
            if (answer == 'P')
                ChoosePrinter(ctx);
            else
                ChooseReportFile(ctx);
            if (out.target == "SCRN:")
                out.reportToDevice = 0;
            else
                WriteCopyReport(ctx);
        } catch (const ReportError&) {
            // Already shown; output is back on the screen, and so are the results.
            con.restoreRect(results);
        }
        out.reportMode = ReportMode::OwnReport;
    }
    ClearRow(con, 25);
    con.setColour(7, 0);
    if (ctx.entry.preset != Preset::Prefill) ResetCalculatorInputs(ctx);
    return answer;
}

}  // namespace kestro
