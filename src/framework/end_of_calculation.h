// The question most calculations end with: print a copy of the result
// screen, write it to an ASCII report file, or run the calculation again.
#pragma once

#include "framework/context.h"

namespace kestro {

// Asks " Print screen (P) ■ ASCII File (A) ■ Another (Y/N)? " on row 25
// until the answer is neither P nor A; every P or A writes a copy of the
// screen with its footer (and, as ReportMode asks, the disclaimer, the memo
// and the closing form feed) to the printer or a report file. Afterwards the
// calculator inputs are reset unless EntryPreset is 2. Returns the answer's
// key code; the calculator runs again when it is 'Y'.
int EndOfCalculation(AppContext& ctx);

// Redraws the title frame of the calculator screen in ASCII ("*", "-",
// "|") and writes two empty lines and screen rows 1-24 (columns 1-79,
// trailing blanks removed) to the report channel.
void WriteScreenCopy(AppContext& ctx);

}  // namespace kestro
