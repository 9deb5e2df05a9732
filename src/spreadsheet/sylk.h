// The SYLK (Symbolic Link) export of the amortization sheet: nine columns
// (No., Pmt Date and the money columns C to I) with live formulas in
// relative R1C1 references, so that a spreadsheet program recomputes the
// schedule from the payments and extra payments.
#pragma once

#include <string>
#include <vector>

#include "framework/context.h"
#include "spreadsheet/sheet.h"

namespace kestro::spreadsheet {

constexpr const char* kSylkFilePrompt = "Enter [d:\\PATH\\] FileName (8 chars max., no EXT):";

// What the export needs besides the sheet.
struct SylkTerms {
    double principal = 0;  // the balance the sheet was built from
    float annualRate = 0;  // percent, single precision
    int firstMonth = 1;
    int startYear = 0;
};

// The records of the file, one text line each, in order: the header, the
// column headings, the opening balance in row 2, one group per payment row
// and the closing records. Payment rows are exported from FirstDataRow on,
// down to the row that pays the loan off (included) or the last filled row;
// an empty row is never exported. yearCounter receives the year of the
// month after the last exported row.
std::vector<std::string> SylkRecords(const Sheet& sheet, const SylkTerms& terms, int& yearCounter);

// The file-name dialogue on row 24, the overwrite question and the writing
// of the records to name + ".SLK". A file that cannot be created or written
// is reported on row 25 and nothing more is written; an existing file is
// only replaced once the new one is complete. Returns true when the file was
// written (yearCounter is then updated as SylkRecords leaves it).
bool ExportSylk(AppContext& ctx, const Sheet& sheet, const SylkTerms& terms, int& yearCounter);

}  // namespace kestro::spreadsheet
