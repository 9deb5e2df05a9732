// A print-out or report file of the annualized table that cannot be written
// leaves the table on the screen instead of dropping it.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "invest/annuity.h"
#include "invest/register.h"
#include "support/app.h"

namespace kestro::invest {
namespace {

constexpr const char* kTitle = "Future Value of a Single Deposit (Annualized)";
// A report file in a directory no machine has (short enough for the field).
constexpr const char* kMissing = "/NO-SUCH-DIR-KS/TABLE";
constexpr const char* kHeading = "    Yr       Annual Int      Cumulative Int       Current Total";

struct AnnualizedFallback : testsupport::AppTest {
    AnnualizedFallback() { Register(ctx); }
    bool run20Years(const std::string& answerAndAfter) {
        type("1000\r10\r20\r1\r").type(answerAndAfter);
        return runItem(Menu::Annuity, 5, kTitle);
    }
    // The screen shows the table's last page: years 16 to 20 under the heading.
    void expectTableOnTheScreen() {
        EXPECT_EQ(rowTrimmed(7), kHeading) << dump();
        EXPECT_EQ(row(8, 1, 8), "    16  ");
        EXPECT_EQ(row(12, 1, 8), "    20  ");
        EXPECT_TRUE(rowTrimmed(12).ends_with("        6,727.50")) << rowTrimmed(12);
    }
};

TEST_F(AnnualizedFallback, AReportFileInAMissingDirectory) {
    // A, a file in a directory that does not exist, Enter after the message,
    // then N at the closing question.
    ASSERT_TRUE(run20Years(std::string("A") + kMissing + "\r" + "\r" + "N"));
    expectTableOnTheScreen();
    EXPECT_EQ(hb.pending(), 0u);
}

TEST_F(AnnualizedFallback, APrintJobTheHostRefuses) {
    hb.printerError = 68;
    // P, no memo, Enter after "Device not available", N at the closing question.
    ASSERT_TRUE(run20Years("PN\rN"));
    expectTableOnTheScreen();
    EXPECT_TRUE(hb.printerJobs.empty());
    EXPECT_EQ(hb.pending(), 0u);
}

TEST_F(AnnualizedFallback, TheClosingQuestionStillOffersACopyAfterTheFallback) {
    ASSERT_FALSE(run20Years(std::string("A") + kMissing + "\r" + "\r"));
    EXPECT_NE(
        row(25).find("Print screen (P) \xE2\x96\xA0 ASCII File (A) \xE2\x96\xA0 Another (Y/N)?"),
        std::string::npos)
        << dump();
}

}  // namespace
}  // namespace kestro::invest
