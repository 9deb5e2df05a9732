// Writing a schedule workbook: an .xlsx package replaces the target whole,
// a failure leaves the old file as it was, and no scratch file stays behind.
#include "workbook/workbook.h"

#include <gtest/gtest.h>

#include <string>

#include "amortize/schedule.h"
#include "support/loan_terms.h"
#include "support/raw_files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kestro::workbook {
namespace {

using testsupport::FileNames;
using testsupport::ReadRaw;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::WriteRaw;

// Tests that writing a schedule workbook yields a zip package holding the usual workbook parts,
// replaces any old file entirely, leaves the old file untouched when the write fails, and leaves
// no scratch file in the target directory or under TMPDIR. Written bundles one 30-year monthly
// loan with its schedule so each test can write the same workbook to a chosen path. Its members
// are initialised in declaration order, so terms and options must stay declared above schedule,
// which is built from them.
struct Written {
    LoanTerms terms = testsupport::MonthlyLoan(200000, 7.5, 30, 2025, 1);
    amortize::LoanOptions options;
    amortize::Schedule schedule = amortize::MonthlySchedule(terms, options);

    // Returns the writer's error text; an empty string means success, which is what the tests
    // compare against.
    std::string to(const std::string& path) const {
        return WriteScheduleWorkbook(path, terms, options, schedule);
    }
};

TEST(WriteScheduleWorkbook, WritesAnXlsxPackage) {
    TempDir dir;
    const std::string path = dir.file("loan.xlsx");
    EXPECT_EQ(Written().to(path), "");
    const std::string bytes = ReadRaw(path);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));  // a zip archive
    // The parts of a workbook with two sheets (names are stored plainly).
    for (const char* part : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml",
                             "xl/worksheets/sheet2.xml", "xl/styles.xml"})
        EXPECT_NE(bytes.find(part), std::string::npos) << part;
}

TEST(WriteScheduleWorkbook, ReplacesAnOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("loan.xlsx");
    // The filler is far larger than the workbook, so any tail of it left after writing would show
    // up as "xxxx" in the search below.
    WriteRaw(path, std::string(500000, 'x'));
    EXPECT_EQ(Written().to(path), "");
    const std::string bytes = ReadRaw(path);
    EXPECT_EQ(bytes.substr(0, 2), "PK");
    EXPECT_EQ(bytes.find("xxxx"), std::string::npos);
    // Only the target remains, so no scratch file was left beside it.
    EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"loan.xlsx"});
}

TEST(WriteScheduleWorkbook, AFailedWriteLeavesTheOldFileAndNoScratch) {
    TempDir dir;
    TempDir scratch;
    // Pointing TMPDIR at an empty directory lets the test see whether anything is left there.
    ScopedEnv tmp("TMPDIR", scratch.path());
    const std::string path = dir.file("loan.xlsx");
    WriteRaw(path, "the old workbook");
    std::string why;
    {
        // Files may not grow past 1,000 bytes: the workbook cannot be written.
        testsupport::FileSizeLimit limit(1000);
        // The size limit applies only inside this block, so the reads below are not limited.
        why = Written().to(path);
    }
    EXPECT_NE(why, "");
    EXPECT_EQ(ReadRaw(path), "the old workbook");
    EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"loan.xlsx"});
    EXPECT_TRUE(FileNames(scratch.path()).empty());
}

TEST(WriteScheduleWorkbook, LeavesNoScratchFile) {
    TempDir dir;
    TempDir scratch;
    ScopedEnv tmp("TMPDIR", scratch.path());
    EXPECT_EQ(Written().to(dir.file("loan.xlsx")), "");
    EXPECT_TRUE(FileNames(scratch.path()).empty());
}

TEST(WriteScheduleWorkbook, SaysWhyATargetCannotBeWritten) {
    TempDir dir;
    // The returned texts are the system's error messages for a missing parent directory and for a
    // directory used as the target.
    EXPECT_EQ(Written().to(dir.file("missing/loan.xlsx")), "No such file or directory");
    EXPECT_EQ(Written().to(dir.path()), "Is a directory");
    // Neither failed attempt creates anything, not even the missing subdirectory.
    EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{});
}

TEST(WriteScheduleWorkbook, AVariablePeriodSchedule) {
    TempDir dir;
    const LoanTerms t = testsupport::VariableLoan(10000, 10, 3, 26, 2025, 2);
    const std::string path = dir.file("weekly.xlsx");
    EXPECT_EQ(WriteScheduleWorkbook(path, t, {}, amortize::VariableSchedule(t)), "");
    EXPECT_EQ(ReadRaw(path).substr(0, 2), "PK");
}

}  // namespace
}  // namespace kestro::workbook
