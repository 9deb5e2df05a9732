// Every place of the console that writes a file follows the writer's rules
// (support/write_rules.h): the writer itself, a report or screen copy
// channel, the spreadsheet export's channel of bytes, the editor's save
// with its backup, and the printer file.
#include "support/write_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "console/file_writer.h"
#include "console/files.h"
#include "console/headless.h"
#include "console/host_printer.h"
#include "support/scoped_env.h"

namespace kestro {
namespace {

using testsupport::CheckWriteRules;
using testsupport::WriteSite;

bool SameErrorNumber(const std::string& reported, int e) {
    return reported == std::to_string(ErrorNumberOf(e));
}

// Through an output channel, as reports, screen copies and the spreadsheet
// export write; with a backup name, as the editor saves.
std::string ThroughChannel(const std::string& path, const std::string& bytes, ChannelText text,
                           const std::string& backup) {
    HeadlessBackend backend;
    Console con(backend);
    int error = con.openChannel(FileName::Exact(path), ChannelMode::Output, 1);
    if (error != 0) return std::to_string(error);
    con.setChannelText(1, text);
    error = con.writeContinued(1, bytes);
    const int closed = backup.empty() ? con.closeChannel(1)
                                      : con.closeChannelKeepingBackup(1, FileName::Exact(backup));
    if (error == 0) error = closed;
    return error == 0 ? "" : std::to_string(error);
}

std::string BackupNameOf(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    return (dot != std::string::npos && dot > slash ? path.substr(0, dot) : path) + ".BAK";
}

TEST(WriteRules, TheWriter) {
    CheckWriteRules(
        {"the writer",
         [](const std::string& path, const std::string& bytes) {
             const int e = WriteWholeFile(path, bytes);
             return e == 0 ? std::string{} : std::string(std::strerror(e));
         },
         [](const std::string& reported, int e) { return reported == std::strerror(e); }});
}

TEST(WriteRules, AReportOrScreenCopy) {
    CheckWriteRules({"a report",
                     [](const std::string& path, const std::string& bytes) {
                         return ThroughChannel(path, bytes, ChannelText::Utf8, {});
                     },
                     SameErrorNumber});
}

TEST(WriteRules, TheSpreadsheetExport) {
    CheckWriteRules({"a SYLK file",
                     [](const std::string& path, const std::string& bytes) {
                         return ThroughChannel(path, bytes, ChannelText::Bytes, {});
                     },
                     SameErrorNumber});
}

TEST(WriteRules, TheEditorsSaveWithItsBackup) {
    WriteSite site{"the editor's save",
                   [](const std::string& path, const std::string& bytes) {
                       return ThroughChannel(path, bytes, ChannelText::Bytes, BackupNameOf(path));
                   },
                   SameErrorNumber};
    site.backupOf = BackupNameOf;
    CheckWriteRules(site);
}

TEST(WriteRules, ThePrinterFile) {
    WriteSite site{"the printer file",
                   [](const std::string& path, const std::string& bytes) {
                       testsupport::ScopedEnv printer("KESTRO_PRINTER", path);
                       HostPrinter host;
                       const int error = host.printJob(bytes);
                       return error == 0 ? std::string{} : std::to_string(error);
                   },
                   [](const std::string& reported, int e) {
                       // The printer's own messages: a full disk, or the
                       // device not available.
                       const bool full = e == ENOSPC || e == EFBIG;
                       return reported ==
                              std::to_string(full ? err::kDiskFull : err::kDeviceUnavailable);
                   }};
    site.appends = true;
    CheckWriteRules(site);
}

}  // namespace
}  // namespace kestro
