// Report file names with wildcards are refused where they are typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/keys.h"
#include "framework/report.h"
#include "report_support.h"

namespace kestro::testsupport {
namespace {

struct ReportName : ReportFixture {
    // Whether a frame shown while the keys were read had this text on row 25.
    bool shownOnRow25(const std::string& text) const {
        for (const Frame& f : hb.frames)
            if (FrameRow(f, 25).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ReportName, WildcardsAreRefusedWithThePathMessageAndAskedAgain) {
    // An existing report the wildcard would match: no append question about it.
    std::ofstream(hostFile("old.kes"), std::ios::binary) << "old\r\n";
    for (const char* wild : {"*", "O?D", "R*PORT.KES"}) {
        SCOPED_TRACE(wild);
        hb.frames.clear();
        hb.type(typed(wild)).keys({key::Enter});
        hb.pause().keys({key::Enter});  // after the message
        hb.pause().type(typed("good")).keys({key::Enter});
        ChooseReportFile(ctx);
        EXPECT_TRUE(shownOnRow25("Not valid Drive\\PATH   Press <Enter>"));
        EXPECT_FALSE(shownOnRow25("APPEND"));
        EXPECT_EQ(ctx.output.target, Upper(typed("good.kes")));
        EXPECT_EQ(ctx.output.appendNext, 0);
        EXPECT_EQ(hb.pending(), 0u);
        ctx.output.fileNameText.clear();
    }
    // Nothing was created under a literal wildcard name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find_first_of("*?"), std::string::npos)
            << entry.path();
}

}  // namespace
}  // namespace kestro::testsupport
