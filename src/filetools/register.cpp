/*
 * Adds four operations, all marked Use::Interactive, to the context's registry: the file viewer
 * and the ASCII chart under the Miscellaneous menu, and reading or printing the document under the
 * Document menu.
 */
#include "filetools/register.h"

#include "filetools/ascii_chart.h"
#include "filetools/document.h"
#include "filetools/file_list.h"

namespace kestro::filetools {

void Register(AppContext& ctx) {
    // Tools used on the screen, not calculators a command line can answer.
    Registry& ops = ctx.operations;
    // The lambda drops ChooseFile's result, which viewer mode leaves empty.
    ops.add({"file-viewing-utility", Menu::Miscellaneous, "File Viewing Utility",
             [](AppContext& c) { ChooseFile(c, ChooseMode::Viewer); }, Use::Interactive});
    ops.add({"ascii-chart", Menu::Miscellaneous, "ASCII Chart", AsciiChartItem, Use::Interactive});
    ops.add({"read-kestro-document",
             Menu::Document,
             "Read Kestro Document",
             ReadDocument,
             Use::Interactive,
             {},
             2});
    ops.add({"print-kestro-document-lpt1",
             Menu::Document,
             "Print Kestro Document [LPT1:]",
             PrintDocument,
             Use::Interactive,
             {},
             3});
}

}  // namespace kestro::filetools
