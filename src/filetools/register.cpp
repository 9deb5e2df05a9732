#include "filetools/register.h"

#include "filetools/ascii_chart.h"
#include "filetools/document.h"
#include "filetools/file_list.h"

namespace kestro::filetools {

void Register(AppContext& ctx) {
    ctx.operations.add(Menu::Miscellaneous, 7,
                       [](AppContext& c) { ChooseFile(c, ChooseMode::Viewer); });
    ctx.operations.add(Menu::Miscellaneous, 4, AsciiChartItem);
    ctx.operations.add(Menu::Document, 2, ReadDocument);
    ctx.operations.add(Menu::Document, 3, PrintDocument);
}

}  // namespace kestro::filetools
