// The Text Editor (ASCII File) item of the Miscellaneous menu: a file is
// chosen from a directory list, edited and saved, and another one offered.
#include "editor/register.h"

#include <string>

#include "editor/editing_run.h"
#include "filetools/file_list.h"

namespace kestro::editor {
namespace {

void TextEditor(AppContext& ctx) {
    do {
        const filetools::ChosenFile chosen =
            filetools::ChooseFile(ctx, filetools::ChooseMode::Editor);
        if (!chosen.empty()) EditFile(ctx, chosen.name, chosen.file);
    } while (AskAnother(ctx));
}

}  // namespace

void Register(AppContext& ctx) {
    ctx.operations.add({"text-editor-ascii-file", Menu::Miscellaneous, "Text Editor (ASCII File)",
                        TextEditor, Use::Interactive});
}

}  // namespace kestro::editor
