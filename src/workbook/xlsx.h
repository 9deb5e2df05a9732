// Writes a workbook's cells to an .xlsx file with libxlsxwriter.
#pragma once

#include <string>

#include "workbook/layout.h"

namespace kestro::workbook {

// Writes the workbook to the file at path (which libxlsxwriter creates or
// truncates). Returns "" or why it failed.
std::string WriteXlsx(const Workbook& book, const std::string& path);

}  // namespace kestro::workbook
