// The user guide: found beside the program (or where the user says it is),
// shown in the file viewer, or printed with page footers and page numbers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/context.h"

namespace kestro::filetools {

inline constexpr const char* kDocumentBase = "Kestro";
inline constexpr const char* kDocumentExtension = ".DOC";

// The document beside a program: its path up to and including the first
// "." of the program's file name followed by "DOC" (a file name without any
// "." gets ".DOC"; full stops in the directories above do not count); empty
// for an empty path. C:\APPS\KESTRO.EXE gives C:\APPS\KESTRO.DOC.
std::string DocumentBesideProgram(const std::string& programPath);

// The places the document is looked for before the user is asked, in order:
// beside the program, then the user guide of an installed program (in the
// documentation directory, share/doc/kestro beside the program's bin/).
std::vector<std::string> DocumentPlaces(const std::string& programPath);
// The first of those places where the document is, or empty.
std::string FoundDocument(Console& con);

// Looks in the places above, then in the document directory of this run;
// while the document is not there, asks for the directory it is in. Empty
// when the user gives up.
std::optional<std::string> FindDocument(AppContext& ctx);

// "Read Kestro Document": the document in the file viewer.
void ReadDocument(AppContext& ctx);
// "Print Kestro Document [LPT1:]": the document on the printer, 54 lines to
// a page, with a footer and a page heading between pages.
void PrintDocument(AppContext& ctx);

// The two texts the printed document's footers show.
std::string DocumentTitle();
std::string DocumentCredit();

}  // namespace kestro::filetools
