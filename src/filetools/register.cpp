#include "filetools/register.h"

#include "filetools/ascii_chart.h"
#include "filetools/document.h"
#include "filetools/file_list.h"

namespace kestro::filetools {

void Register(AppContext& ctx) {
    // Tools used on the screen, not calculators a command line can answer.
    ctx.operations.add(
        Menu::Miscellaneous, 7, [](AppContext& c) { ChooseFile(c, ChooseMode::Viewer); },
        Use::Interactive);
    ctx.operations.add(Menu::Miscellaneous, 4, AsciiChartItem, Use::Interactive);
    ctx.operations.add(Menu::Document, 2, ReadDocument, Use::Interactive);
    ctx.operations.add(Menu::Document, 3, PrintDocument, Use::Interactive);
}

}  // namespace kestro::filetools
