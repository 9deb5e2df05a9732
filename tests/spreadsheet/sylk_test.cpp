// The SYLK records of the sheet and the export's file-name dialogue.
#include "spreadsheet/sylk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "amortize/setup.h"
#include "console/keys.h"
#include "format/format.h"
#include "sheet_support.h"
#include "support/app.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"

namespace kestro::spreadsheet {
namespace {

using testsupport::ReadRaw;

using testing::Recalculated;
using testing::Terms;
using testsupport::HeadlessApp;
using testsupport::TempDir;

SylkTerms ExportTerms(const LoanTerms& t) {
    return SylkTerms{t.startingPrincipal, t.rateSingle, t.firstMonth, t.startYear};
}

std::vector<std::string> Records(const LoanTerms& t, Recalculated& s, int& year) {
    return SylkRecords(s.s.sheet, ExportTerms(t), year);
}

std::string Joined(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& r : records) text += r + "\r\n";
    return text;
}

TEST(SylkRecords, HeaderHeadingsOpeningBalanceAndTheFirstRow) {
    const LoanTerms t = Terms(1000, 12, 12, 100, 11, 2025);
    Recalculated s(t);
    int year = 0;
    const std::vector<std::string> r = Records(t, s, year);
    const std::vector<std::string> want = {
        "ID;PNP",
        "F;DG0G10",
        "F;W1 1 5",
        "F;W2 2 9",
        "F;W3 3 11",
        "F;W4 4 11",
        "F;W5 5 11",
        "F;W6 6 11",
        "F;W7 7 11",
        "F;W8 8 11",
        "F;W9 9 11",
        "B;Y24;X8",
        "C;Y1;X1;K\"No.\"",
        "F;FD0C",
        "C;X2;K\"Pmt Date\"",
        "F;FD0C",
        "C;X3;K\"Payment\"",
        "F;FD0C",
        "C;X4;K\"Extra Pmt\"",
        "F;FD0C",
        "C;X5;K\"Total Pmt\"",
        "F;FD0C",
        "C;X6;K\"Principal\"",
        "F;FD0C",
        "C;X7;K\"Interest\"",
        "F;FD0C",
        "C;X8;K\"Total Int\"",
        "F;FD0C",
        "C;X9;K\"Loan Bal\"",
        "F;FF2D",
        "C;Y2;X9;K1000",
        "F;FF2D",
        "F;FI0C;Y3;X1",
        "C;Y3;X1;K1",
        "F;FF2C;X2",
        "C;X2;K\"Nov 2025\"",
        "F;FF2D",
        "F;FF2D",
        "C;X3;N;K100.00",
        "F;FF2D",
        "C;X4;N;K",
        "F;FF2D",
        "C;X5;N;K100.00;ESUM(RC[-2]:RC[-1])",
        "F;FF2D",
        "C;X6;N;K90.00;ESUM(RC[-1]-RC[+1])",
        "F;FF2D",
        "C;X7;N;K10.00;EINT(R[-1]C[+2]*(12/1200)*100)/100",
        "F;FF2D",
        "C;X8;N;K10.00;ESUM(RC[-1]+R[-1]C)",
        "F;FF2D",
        "C;X9;N;K910.00;ESUM(R[-1]C-RC[-3])",
    };
    ASSERT_GE(r.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(r[i], want[i]) << i;
    EXPECT_EQ(r[r.size() - 2], "W;N1;A1 1");
    EXPECT_EQ(r.back(), "E");
}

TEST(SylkRecords, EveryPaymentRowUpToTheFinalOneAndNoEmptyRow) {
    // 1000 at 12 % with 100 a month is paid off with payment 11, inside a
    // sheet of 12 payment rows: the final row (balance 0.00) is exported,
    // the empty rows after it are not.
    const LoanTerms t = Terms(1000, 12, 12, 100, 11, 2025);
    Recalculated s(t);
    const int last = s.lastPaymentRow();
    ASSERT_EQ(last, 15);
    ASSERT_EQ(s.cell(last, 9), "      0.00");
    int year = 0;
    const std::vector<std::string> r = Records(t, s, year);
    // 32 header records, 19 per row, 2 closing.
    ASSERT_EQ(r.size(), 32u + 19u * 11u + 2u);
    const char* months[] = {"Nov 2025", "Dec 2025", "Jan 2026", "Feb 2026", "Mar 2026", "Apr 2026",
                            "May 2026", "Jun 2026", "Jul 2026", "Aug 2026", "Sep 2026"};
    for (int k = 1; k <= 11; ++k) {
        const std::size_t g = 32u + 19u * static_cast<std::size_t>(k - 1);
        const int row = FirstDataRow + k - 1;
        const std::string y = std::to_string(k + 2);
        EXPECT_EQ(r[g], "F;FI0C;Y" + y + ";X1");
        EXPECT_EQ(r[g + 1], "C;Y" + y + ";X1;K" + std::to_string(k));
        EXPECT_EQ(r[g + 3], std::string("C;X2;K\"") + months[k - 1] + "\"");
        // The payment reads back as exactly the figure the sheet computed
        // with (the final one is not a whole number of cents).
        ASSERT_EQ(r[g + 6].rfind("C;X3;N;K", 0), 0u) << r[g + 6];
        EXPECT_EQ(CellValue(r[g + 6].substr(8)), s.s.sheet.value(row, 3)) << r[g + 6];
        EXPECT_EQ(r[g + 18], "C;X9;N;K" + TrimBlanks(s.cell(row, 9)) + ";ESUM(R[-1]C-RC[-3])");
    }
    EXPECT_EQ(r[32 + 19 * 10 + 18], "C;X9;N;K0.00;ESUM(R[-1]C-RC[-3])");
    // The month after the last exported row (Sep 2026) is in 2026.
    EXPECT_EQ(year, 2026);
}

TEST(SylkRecords, ThirtyYearLoanExportsEveryRowOfTheSheet) {
    const double payment = amortize::AutomaticPayment(100000, 9, 30);
    const LoanTerms t = Terms(100000, 9, 192, payment, 1, 2025);
    Recalculated s(t);
    int year = 0;
    const std::vector<std::string> r = Records(t, s, year);
    EXPECT_EQ(r[11], "B;Y204;X8");
    ASSERT_EQ(r.size(), 32u + 19u * 199u + 2u);
    const std::size_t lastGroup = 32u + 19u * 198u;
    EXPECT_EQ(r[lastGroup], "F;FI0C;Y201;X1");
    EXPECT_EQ(r[lastGroup + 1], "C;Y201;X1;K199");
    for (std::size_t g = 32; g < r.size() - 2; g += 19) {
        const std::string& balance = r[g + 18];
        EXPECT_GT(CellValue(balance.substr(balance.find(";K") + 2)), 0) << balance;
    }
    // Interest expression with the rate without decimals.
    EXPECT_EQ(r[32 + 14],
              "C;X7;N;K" + TrimBlanks(s.cell(5, 7)) + ";EINT(R[-1]C[+2]*(9/1200)*100)/100");
}

// The rate is written as the sheet computes with it: the single-precision
// rate widened to double, so 8.1 has all the digits of 8.1f.
TEST(SylkRecords, RateAndPrincipalTexts) {
    struct Case {
        double principal;
        double rate;
        const char* principalText;
        const char* rateText;
    };
    for (const Case& c :
         {Case{1000, 8.1, "1000", "8.100000381469727"}, Case{12345.67, 7.25, "12345.67", "7.25"},
          Case{250000, 12.5, "250000", "12.5"}, Case{999.5, 0.5, "999.5", ".5"}}) {
        const LoanTerms t = Terms(c.principal, c.rate, 12, c.principal / 10, 1, 2025);
        Recalculated s(t);
        int year = 0;
        const std::vector<std::string> r = Records(t, s, year);
        EXPECT_EQ(r[30], std::string("C;Y2;X9;K") + c.principalText);
        EXPECT_EQ(r[32 + 14], "C;X7;N;K" + TrimBlanks(s.cell(5, 7)) + ";EINT(R[-1]C[+2]*(" +
                                  c.rateText + "/1200)*100)/100");
    }
}

TEST(SylkRecords, ExtraPaymentValuesAndTheOpeningPrincipal) {
    const LoanTerms t = Terms(10000, 10, 24, 461.45, 1, 2025);
    Recalculated s(t);
    s.cell(10, 4) = " 1000";
    FullRecalculation(s.w, s.s.sheet, s.in);
    int year = 0;
    const std::vector<std::string> r = Records(t, s, year);
    const std::size_t g = 32u + 19u * 5u;  // sheet row 10
    EXPECT_EQ(r[g + 8], "C;X4;N;K1000.00");
    EXPECT_EQ(r[g - 19 + 8], "C;X4;N;K");
    EXPECT_EQ(r[30], "C;Y2;X9;K10000");
}

// A payment below the first month's interest lets the balance grow without
// end: 99,999,999.99 at 99.999 % paid 0.01 a month for 99 years ends near
// 1E+49, far past what even the export's 22-digit money picture holds.
// Every number cell still holds a number: the figure to the cent while
// the wide picture holds it, then the figure itself, every digit of the
// double (in exponent form where that is shorter).
TEST(SylkRecords, HugeFiguresAreExportedAsNumbers) {
    const LoanTerms t = Terms(99999999.99, 99.999, 1188, 0.01, 1, 2025);
    Recalculated s(t);
    int year = 0;
    const std::vector<std::string> r = Records(t, s, year);
    // Every row of the sheet but its last, which stays empty.
    const int rows = s.s.sheet.rowCount() - FirstDataRow;
    ASSERT_EQ(r.size(), 32u + 19u * static_cast<std::size_t>(rows) + 2u);

    // Every K of a number cell ("C;X<c>;N;K<value>[;E<expression>]").
    std::size_t wide = 0, beyond = 0;
    for (std::size_t g = 32; g + 2 < r.size(); g += 19) {
        const int row = FirstDataRow + static_cast<int>((g - 32) / 19);
        for (int c = 3; c <= 9; ++c) {
            const std::string& record = r[g + 6 + 2 * static_cast<std::size_t>(c - 3)];
            const std::string head = "C;X" + std::to_string(c) + ";N;K";
            ASSERT_EQ(record.rfind(head, 0), 0u) << record;
            const std::size_t end = record.find(";E");
            const std::string k = record.substr(head.size(), end - head.size());
            if (k.empty()) continue;  // no extra payment
            char* stop = nullptr;
            const double v = std::strtod(k.c_str(), &stop);
            ASSERT_TRUE(*stop == 0 && std::isfinite(v)) << record;
            const double figure = s.s.sheet.value(row, c);
            const std::string full = TrimBlanks(FormatUsing("######################.##", figure));
            if (c >= 5 && full[0] == '%') {
                // Too wide for 22 digits: the figure itself, to the last bit.
                EXPECT_EQ(v, figure) << record;
                ++beyond;
            } else if (c >= 5 && s.cell(row, c)[0] == '%') {
                EXPECT_EQ(k, full);
                ++wide;
            }
        }
    }
    EXPECT_GT(wide, 0u);
    EXPECT_GT(beyond, 0u);
    // The last balance, written out.
    const double last = s.s.sheet.value(FirstDataRow + rows - 1, 9);
    ASSERT_GT(last, 1e45);
    const std::string& balance = r[r.size() - 3];
    const std::string tail = ";ESUM(R[-1]C-RC[-3])";
    ASSERT_TRUE(balance.starts_with("C;X9;N;K") && balance.ends_with(tail)) << balance;
    EXPECT_EQ(std::strtod(balance.substr(8, balance.size() - 8 - tail.size()).c_str(), nullptr),
              last)
        << balance;
}

// A negative extra payment lowers its row's total once and is written back
// empty; the file still carries it, so that the row recomputes as it stands.
TEST(SylkRecords, ANegativeExtraPaymentIsExportedWithItsRow) {
    const LoanTerms t = Terms(10000, 10, 24, 461.45, 1, 2025);
    Recalculated s(t);
    s.cell(10, 4) = " -100";
    FullRecalculation(s.w, s.s.sheet, s.in);
    ASSERT_EQ(s.cell(10, 4), "");
    int year = 0;
    const std::vector<std::string> r = Records(t, s, year);
    const std::size_t g = 32u + 19u * 5u;  // sheet row 10
    ASSERT_EQ(r[g + 8].rfind("C;X4;N;K", 0), 0u) << r[g + 8];
    const double extra = CellValue(r[g + 8].substr(8));
    EXPECT_NEAR(extra, -100, 1e-9) << r[g + 8];
    EXPECT_EQ(s.s.sheet.value(10, 3) + extra, s.s.sheet.value(10, 5));
    EXPECT_EQ(r[g - 19 + 8], "C;X4;N;K");
}

// The export dialogue on a headless screen.
struct ExportTest : ::testing::Test {
    TempDir dir{"/tmp/wk"};
    LoanTerms terms = Terms(1000, 12, 12, 100, 11, 2025);
    Recalculated sheet{terms};
    HeadlessApp app;
    int year = 1999;
    bool written = false;

    std::string upper(std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return s;
    }
    bool run() {
        return app.run([&](AppContext& ctx) {
            written = ExportSylk(ctx, sheet.s.sheet, ExportTerms(terms), year);
        });
    }
    std::string expected() {
        int y = 0;
        return Joined(SylkRecords(sheet.s.sheet, ExportTerms(terms), y));
    }
};

TEST_F(ExportTest, WritesTheRecordsToTheNamedFile) {
    app.type(dir.path() + "/loan").keys({key::Enter});
    ASSERT_TRUE(run());
    EXPECT_TRUE(written);
    const std::string file = dir.file("LOAN.SLK");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ReadRaw(file), expected());
    EXPECT_EQ(year, 2026);
    EXPECT_EQ(app.ctx.output.fileNameText, upper(dir.path() + "/loan"));
    EXPECT_EQ(app.rowTrimmed(24), "");
}

TEST_F(ExportTest, PromptAndFieldOnRow24) {
    app.ctx.output.fileNameText = "LAST";
    EXPECT_FALSE(run());  // waits in the field
    app.expectTextAt(24, 1, "Enter [d:\\PATH\\] FileName (8 chars max., no EXT):", 15);
    EXPECT_EQ(app.rowFrom(24, 51, "LAST"), "LAST");
    EXPECT_EQ(app.attr(24, 51), 112);
    EXPECT_EQ(app.attr(24, 78), 112);
}

TEST_F(ExportTest, AnExtensionTypedStillGetsSlk) {
    app.type(dir.path() + "/loan.txt").keys({key::Enter});
    ASSERT_TRUE(run());
    EXPECT_TRUE(std::filesystem::exists(dir.file("LOAN.TXT.SLK")));
}

TEST_F(ExportTest, EmptyNameWritesNothing) {
    app.keys({key::AltC, key::Enter});
    ASSERT_TRUE(run());
    EXPECT_FALSE(written);
    EXPECT_EQ(year, 1999);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ExportTest, OverwriteQuestion) {
    struct Case {
        int answer;
        bool replaced;
    };
    for (const Case& c : {Case{'N', false}, Case{key::Enter, false}, Case{'y', true}}) {
        const std::string file = dir.file("OLD.SLK");
        {
            std::ofstream old(file, std::ios::binary | std::ios::trunc);
            old << "old contents";
        }
        const auto exportTo = [&](HeadlessApp& a) {
            return a.run([&](AppContext& ctx) {
                written = ExportSylk(ctx, sheet.s.sheet, ExportTerms(terms), year);
            });
        };
        HeadlessApp asking;
        asking.type(dir.path() + "/old").keys({key::Enter});
        EXPECT_FALSE(exportTo(asking));  // waits for the answer
        const std::string question = "DELETE " + upper(dir.path()) + "/OLD.SLK (Y/N)?";
        asking.expectTextAt(24, 40 - static_cast<int>(question.size()) / 2, question, 15);

        HeadlessApp a;
        a.type(dir.path() + "/old").keys({key::Enter, c.answer});
        ASSERT_TRUE(exportTo(a));
        EXPECT_EQ(written, c.replaced) << c.answer;
        if (c.replaced) {
            EXPECT_EQ(ReadRaw(file), expected()) << c.answer;
        } else {
            EXPECT_EQ(ReadRaw(file), "old contents") << c.answer;
        }
        EXPECT_EQ(a.rowTrimmed(24), "") << c.answer;
    }
}

TEST_F(ExportTest, FileThatCannotBeCreatedIsReported) {
    {
        std::ofstream plain(dir.file("PLAIN"));
        plain << "x";
    }
    struct Case {
        std::string name;
        const char* message;
    };
    const std::vector<Case> cases = {
        {dir.path() + "/nodir/loan", "Not valid Drive\\PATH   Press <Enter>"},
        {dir.path() + "/plain/loan", "Not valid Drive\\PATH   Press <Enter>"},
        {"/sys/loan", "Disk Write-Protected   Press <Enter>"},
        {dir.path() + "/lo*n", "Not valid Drive\\PATH   Press <Enter>"},
    };
    for (const Case& c : cases) {
        bool ok = true;
        const auto exportTo = [&](HeadlessApp& a) {
            return a.run([&](AppContext& ctx) {
                ok = ExportSylk(ctx, sheet.s.sheet, ExportTerms(terms), year);
            });
        };
        HeadlessApp asking;
        asking.type(c.name).keys({key::Enter});
        EXPECT_FALSE(exportTo(asking)) << c.name;  // waits at the message
        const std::string message = c.message;
        asking.expectTextAt(25, 40 - static_cast<int>(message.size()) / 2, message, 14);

        HeadlessApp a;
        a.type(c.name).keys({key::Enter, key::Enter});
        EXPECT_TRUE(exportTo(a)) << c.name;
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(a.rowTrimmed(25), "") << c.name;
    }
    EXPECT_EQ(year, 1999);
    // Nothing but the plain file is left behind, not even a temporary.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(std::filesystem::exists("/sys/LOAN.SLK"));
}

}  // namespace
}  // namespace kestro::spreadsheet
