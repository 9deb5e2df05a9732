// The Text Editor item's work on one file: load it, edit it in a 22-line
// window and write it back, with a ".BAK" copy of the old text on request.
#pragma once

#include <cstddef>
#include <string>

#include "editor/editor.h"
#include "framework/context.h"

namespace kestro::editor {

inline constexpr const char* kTitle = "Text Editor (ASCII File)";
// (Short enough to leave the lock indicators on row 25 alone.)
inline constexpr const char* kTooLong = "File has over 400 lines - not edited";
// A file's lines may be longer than the 256 characters typing stops at (the
// editor shows and edits them as far as its last column reaches, and
// writes them back whole), but not longer than this: a line over it, like
// a 401st line, is found while the file is read, so a file of any size is
// turned down in bounded memory. 32,767 characters is the longest text the
// editor's strings ever held.
inline constexpr std::size_t kLongestLoadedLine = 32767;
inline constexpr const char* kLineTooLong = "Line over 32,767 characters - not edited";
// The question after a failed save, and the name asked for by its A.
inline constexpr const char* kNotSaved = "Not saved: Y Again  A Save As  N Edit  Q Drop";
inline constexpr const char* kSaveAsPrompt = "Save as:";

// The backup name of a file: its base name with ".BAK" in the same
// directory ("C:\DOCS\LETTER.TXT" gives "C:\DOCS\LETTER.BAK").
std::string BackupNameOf(const std::string& fileName);

// Loads, edits and saves one file (nothing when it does not exist). A file
// of more than 400 lines, or with a line over kLongestLoadedLine
// characters, is not edited: a message says why and the file is left alone. A failed save is
// reported and leaves the old file and any older backup as they were; the text stays in the editor,
// and the user saves again, saves under another name, goes back to editing or leaves the edits. The
// file is named as the user typed it, or shown under one name and opened by its own exact host path
// (a file chosen from the list).
void EditFile(AppContext& ctx, const std::string& fileName);
void EditFile(AppContext& ctx, const std::string& shownName, const FileName& file);

// The " Another (Y/N)? " question after each file; true for Y.
bool AskAnother(AppContext& ctx);

}  // namespace kestro::editor
