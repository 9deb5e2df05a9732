#include "filetools/register.h"

#include "filetools/file_list.h"

namespace kestro::filetools {

void Register(AppContext& ctx) {
    ctx.operations.add(Menu::Miscellaneous, 7,
                       [](AppContext& c) { ChooseFile(c, ChooseMode::Viewer); });
}

}  // namespace kestro::filetools
