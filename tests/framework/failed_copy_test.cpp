// A copy that cannot be printed or written leaves the results on the
// screen, and the next copy holds the results, not the memo screen.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "framework/end_of_calculation.h"
#include "framework/screen.h"
#include "report_support.h"

namespace kestro::testsupport {
namespace {

struct FailedCopy : ReportFixture {
    void resultScreen() {
        CalculatorScreen(ctx, "Loan Payment");
        PrintPictureLine(con, "Monthly payment:      ########,.##", 1051.07, 8, 1);
    }
};

TEST_F(FailedCopy, APrintJobThatFailsAfterTheMemoQuestionKeepsTheResults) {
    hb.printerError = err::kDiskFull;
    resultScreen();
    ctx.output.reportMode = ReportMode::DisclaimerAndMemo;
    // Print; no memo (its question clears the screen); Enter after "Disk is
    // Full"; a file copy; no other calculation. Each key waits a moment, so
    // the screen of every question is kept.
    hb.keys({'p'}).pause().keys({'n'}).pause().keys({key::Enter}).pause();
    hb.keys({'a'}).type(typed("copy")).keys({key::Enter}).pause().keys({'n'});
    EXPECT_EQ(EndOfCalculation(ctx), 'N');
    EXPECT_EQ(hb.pending(), 0u);
    EXPECT_TRUE(hb.printerJobs.empty());
    // The message, then the question again over the results.
    bool messageShown = false, askedOverResults = false;
    for (const Frame& f : hb.frames) {
        messageShown = messageShown || FrameRow(f, 25).find("Disk is Full") != std::string::npos;
        askedOverResults =
            askedOverResults ||
            (messageShown && FrameRow(f, 25).find("Another (Y/N)?") != std::string::npos &&
             FrameRow(f, 8, 1, 16) == "Monthly payment:");
    }
    EXPECT_TRUE(messageShown);
    EXPECT_TRUE(askedOverResults);
    const std::string file = ReadRaw(hostFile("copy.kes"));
    EXPECT_NE(file.find("Monthly payment:          1,051.07"), std::string::npos) << file;
    EXPECT_EQ(file.find("MEMO/NOTE"), std::string::npos);
}

TEST_F(FailedCopy, AFileThatCannotBeWrittenKeepsTheResultsOnTheScreen) {
    resultScreen();
    ctx.output.reportMode = ReportMode::DisclaimerAndMemo;
    ctx.output.target = "SCRN:";
    hb.keys({'a'}).type("/NO-SUCH-DIR-KS/COPY").keys({key::Enter});
    hb.keys({key::Enter});  // after the path message
    EXPECT_FALSE([&] {
        try {
            EndOfCalculation(ctx);
        } catch (const ScriptExhausted&) {
            return false;
        }
        return true;
    }());
    EXPECT_EQ(con.rowText(8, 1, 34), "Monthly payment:          1,051.07");
    EXPECT_NE(con.rowText(2).find("Loan Payment"), std::string::npos);
}

}  // namespace
}  // namespace kestro::testsupport
