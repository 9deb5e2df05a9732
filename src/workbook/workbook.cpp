#include "workbook/workbook.h"

#include "console/command_files.h"
#include "console/file_writer.h"
#include "workbook/layout.h"
#include "workbook/xlsx.h"

namespace kestro::workbook {

std::string WriteScheduleWorkbook(const std::string& path, const LoanTerms& terms,
                                  const amortize::LoanOptions& options,
                                  const amortize::Schedule& schedule) {
    const Workbook book = ScheduleWorkbook(terms, options, schedule);
    // libxlsxwriter writes only to a file of a name: a scratch file of our
    // own, whose bytes then replace the target in one step.
    ScratchFile scratch;
    if (scratch.path().empty()) return "no scratch file for the workbook: " + scratch.reason();
    if (std::string why = WriteXlsx(book, scratch.path()); !why.empty()) return why;
    std::string bytes;
    if (!scratch.read(bytes)) return "the workbook could not be read back: " + scratch.reason();
    if (const int error = WriteWholeFile(path, bytes); error != 0) return SystemReason(error);
    return {};
}

}  // namespace kestro::workbook
