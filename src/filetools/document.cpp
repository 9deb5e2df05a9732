#include "filetools/document.h"

#include "filetools/viewer.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/line_field.h"
#include "framework/report.h"
#include "framework/screen.h"

#ifndef KESTRO_VERSION
#define KESTRO_VERSION "0"
#endif
// Where an installed program's documentation directory is, from its bin/.
#ifndef KESTRO_DOC_FROM_BIN
#define KESTRO_DOC_FROM_BIN "../share/doc/kestro"
#endif

namespace kestro::filetools {
namespace {

constexpr int kFirstLineOnPage = 3;  // after the two empty lines of a page's top
constexpr int kLastLineOnPage = 56;  // so 54 lines of the document on every page

bool Exists(Console& con, const std::string& name) {
    return !name.empty() && con.countMatchingFiles(name) > 0;
}

// A line centred as the footers are: from column 42 - length \ 2.
void FooterLine(AppContext& ctx, const std::string& text) {
    ReportLineAt(ctx, text, 42 - static_cast<int>(text.size()) / 2);
}

}  // namespace

std::string DocumentTitle() { return std::string("Kestro ") + KESTRO_VERSION; }
std::string DocumentCredit() { return "- Financial and Everyday Calculators"; }

std::string DocumentBesideProgram(const std::string& programPath) {
    if (programPath.empty()) return "";
    // Only the program's own file name counts: a clone in ~/src/kestro-0.1
    // keeps its guide beside the program all the same.
    const auto slash = programPath.find_last_of("\\/");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = programPath.find('.', nameStart);
    return (dot == std::string::npos ? programPath + "." : programPath.substr(0, dot + 1)) + "DOC";
}

std::vector<std::string> DocumentPlaces(const std::string& programPath) {
    std::vector<std::string> places;
    if (std::string beside = DocumentBesideProgram(programPath); !beside.empty())
        places.push_back(beside);
    if (const auto slash = programPath.rfind('/'); slash != std::string::npos)
        places.push_back(programPath.substr(0, slash + 1) + KESTRO_DOC_FROM_BIN + "/" +
                         kDocumentBase + kDocumentExtension);
    return places;
}

std::string FoundDocument(Console& con) {
    for (const std::string& place : DocumentPlaces(con.programPath()))
        if (Exists(con, place)) return place;
    return {};
}

std::optional<std::string> FindDocument(AppContext& ctx) {
    Console& con = ctx.console;
    if (std::string found = FoundDocument(con); !found.empty()) return found;
    for (;;) {
        const std::string name =
            ctx.documentDirectory + std::string(kDocumentBase) + kDocumentExtension;
        if (Exists(con, name)) return name;
        con.setColour(7, 0);
        con.clearScreen();
        con.printAt("Can't locate", 5, 1, kResultText);
        con.printAt(UpperCase(name), 5, 15, kBrightWhite);
        int left = linefield::kEnter;
        const std::string typed = AskFileName(
            ctx, "Type PATH of Kestro Document (<Enter> to Quit):", 7, FileNameMode::Path, &left);
        // Enter alone, Esc or a path that cannot be listed: given up.
        if (typed.empty() || left == linefield::kEsc) return std::nullopt;
        ctx.documentDirectory = typed;  // ends in "\": AskFileName adds it
    }
}

void ReadDocument(AppContext& ctx) {
    if (const auto document = FindDocument(ctx)) {
        ctx.documentName = *document;
        ViewFile(ctx, *document);
    }
}

void PrintDocument(AppContext& ctx) {
    Console& con = ctx.console;
    ctx.output.printerTries = 0;
    ChoosePrinter(ctx);
    ClearRow(con, 23);
    if (!IsPrinterDevice(ctx.output.target)) return;
    const auto document = FindDocument(ctx);
    if (!document) return;
    ctx.documentName = *document;

    const int input = con.freeChannel();
    if (const int rc = con.openChannel(*document, ChannelMode::Input, input); rc != 0) {
        std::string message = DeviceErrorMessage(rc);
        ShowDeviceError(con, message.empty() ? "Can't read " + *document : message);
        return;
    }
    ctx.output.target = kPrinterDevice;
    OpenOutput(ctx);
    con.setColour(7, 0);
    con.clearScreen();
    PrintCentred(con, "Printing " + *document + " please wait...", 7, kBrightWhite);

    int page = 1;
    int linesOnPage = kFirstLineOnPage;
    std::uint32_t printed = 0;
    int readError = 0;
    ReportLine(ctx, "");
    ReportLine(ctx, "");
    while (!con.endOfFile(input)) {
        std::string line;
        readError = con.readLine(input, line);
        if (readError != 0) break;
        ++linesOnPage;
        ReportLine(ctx, line);  // as it stands: the printer lays out its tabs
        if (linesOnPage > kLastLineOnPage) {
            ReportLine(ctx, "");
            FooterLine(ctx, "** " + DocumentTitle() + " Documentation " + DocumentCredit() + " **");
            ReportText(ctx, "\f");
            ++page;
            ReportLine(ctx, "");
            ReportLineAt(ctx, FormatUsing("Page ##", page), 72);
            ReportLine(ctx, "");
            linesOnPage = kFirstLineOnPage;
        }
        ++printed;
        PrintPictureLine(con, "Line: #####,", printed, 10, 34);
    }
    ReportLine(ctx, "");
    FooterLine(ctx, DocumentTitle() + " Documentation " + DocumentCredit());
    ReportText(ctx, "\f");
    (void)con.closeChannel(input);
    CloseReport(ctx);
    // A document that could not be read to its end is not a complete printout.
    if (readError != 0) {
        const std::string message = DeviceErrorMessage(readError);
        ShowDeviceError(con, message.empty() ? "Can't read " + *document : message);
    }
}

}  // namespace kestro::filetools
