// The user guide shipped as doc/KESTRO.DOC: plain text a terminal and a
// printer show as it stands, and a sentence or two on every menu item.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "shell/menu.h"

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

TEST(GuideTest, EveryMenuItemIsDescribed) {
    const std::string guide = Guide();
    const MenuTable table = BuildMenuTable(false);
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
