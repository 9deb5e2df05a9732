// The user guide shipped as doc/KESTRO.DOC: plain text a terminal and a
// printer show as it stands, and a sentence or two on every menu item.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editing_run.h"
#include "editor/editor.h"
#include "format/format.h"
#include "shell/menu.h"
#include "support/app.h"
#include "wiring/wiring.h"

namespace kestro {
namespace {

std::string Guide() {
    std::ifstream in(KESTRO_GUIDE, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GuideTest, PlainTextOfAtMostSeventyEightColumns) {
    const std::string guide = Guide();
    ASSERT_GT(guide.size(), 1000u);
    std::istringstream lines(guide);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        EXPECT_LE(line.size(), 78u) << "line " << number;
        for (char c : line) {
            const auto b = static_cast<unsigned char>(c);
            EXPECT_TRUE(b >= 32 && b < 127) << "line " << number << " has byte " << int{b};
        }
    }
}

// The guide's words with every run of blanks and line ends made one blank,
// so a phrase is found wherever the lines wrap.
std::string Words(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

TEST(GuideTest, TheEditorIsDescribedAsItWorks) {
    const std::string guide = Guide();
    const std::string words = Words(guide);
    const std::vector<std::string> facts = {
        // The limits, and what happens to a file over them.
        "holds " + std::to_string(editor::kLineCount) + " lines",
        "typing stops at " + std::to_string(editor::kMaxLineLength) + " characters a line",
        "more than " + std::to_string(editor::kLineCount) + " lines",
        "line of more than " + FormatUsing("##,###", editor::kLongestLoadedLine) +
            " characters, is not opened",
        // Saving: always on Esc, the file kept as it was (UTF-8 or bytes,
        // its line ends), the shared backup, the file's permissions and
        // links kept.
        "always saves a changed text (there is no leaving without saving)",
        "saved as UTF-8, any other file",
        "edited and saved byte for byte",
        "in line feeds alone keeps them, any other gets CR LF",
        "limits count characters",
        "NOTES.TXT and NOTES.DOC share NOTES.BAK",
        "keeps its permissions, owner, group, ACL and extended attributes",
        "other names stays one file",
        // Paths: the exact spelling first.
        "by its exact spelling first; when there is none, by the same name in any case",
    };
    for (const std::string& fact : facts) EXPECT_NE(words.find(fact), std::string::npos) << fact;
    // The failed save's question, as the screen shows it.
    EXPECT_NE(guide.find(std::string("  ") + editor::kNotSaved + "\n"), std::string::npos);
}

TEST(GuideTest, TheDeskCalculatorClosesAsItDoes) {
    const std::string words = Words(Guide());
    // Esc while a number is typed closes it; Q only at its end question.
    EXPECT_EQ(words.find("Esc or Q closes"), std::string::npos);
    EXPECT_NE(words.find("Esc while a number is typed closes it, and so does Q at its "
                         "\"(A)nother / (Q)uit\" question"),
              std::string::npos);
}

TEST(GuideTest, EveryMenuItemIsDescribed) {
    const std::string guide = Guide();
    testsupport::HeadlessApp app;
    WireOperations(app.ctx);
    const MenuTable table = BuildMenuTable(app.ctx.operations, false);
    for (int m = 1; m < kMenuCount; ++m) {
        EXPECT_NE(guide.find(table.at(0, m)), std::string::npos) << table.at(0, m);
        for (int r = 1; r <= kLastMenuRow; ++r) {
            const std::string& item = table.at(r, m);
            if (item.empty() || item == "-") continue;
            // The currencies are described together.
            if (m == static_cast<int>(Menu::Currency)) continue;
            EXPECT_NE(guide.find("  " + item + "\n"), std::string::npos) << item;
        }
    }
    for (const char* setting : {"KESTRO_PRINTER", "KESTRO_USER", "KESTRO_SOUND=off",
                                "KESTRO_MOUSE=off", "NO_COLOR", "/B", "F1", "F10"})
        EXPECT_NE(guide.find(setting), std::string::npos) << setting;
}

}  // namespace
}  // namespace kestro
