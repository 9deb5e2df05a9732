// Checks every month from 1901 to 2099 against the host's ncal: the weekday
// of the 1st and the number of days from the calendar's layout, and the
// drawn day grid row by row against ncal's weeks.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "support/app.h"

namespace kestro {
namespace {

std::string RightTrimmed(const std::string& s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// The output of a command, or nothing when it cannot be run.
std::string Output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}

// The week rows of the twelve months of a year as "ncal -h -b YEAR" lays
// them out: four bands of three months side by side, 22 columns each, every
// band a name line, the weekday line and up to six week lines.
std::array<std::vector<std::string>, 12> NcalYear(int year) {
    const std::string text = Output("LC_ALL=C ncal -h -b " + std::to_string(year) + " 2>/dev/null");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::array<std::vector<std::string>, 12> months;
    int band = 0;
    for (std::size_t i = 0; i < lines.size() && band < 4; ++i) {
        if (lines[i].rfind("Su Mo Tu We Th Fr Sa", 0) != 0) continue;
        for (std::size_t w = i + 1; w < lines.size() && w <= i + 6; ++w) {
            std::string line = lines[w];
            if (line.find_first_not_of(" 0123456789") != std::string::npos) break;
            line.resize(66, ' ');
            for (int c = 0; c < 3; ++c) {
                months[static_cast<std::size_t>(3 * band + c)].push_back(
                    RightTrimmed(line.substr(static_cast<std::size_t>(22 * c), 20)));
            }
        }
        ++band;
    }
    for (auto& weeks : months) {
        while (!weeks.empty() && weeks.back().empty()) weeks.pop_back();
    }
    return months;
}

TEST(CalendarAgainstNcal, EveryMonthFrom1901To2099) {
    if (std::system("command -v ncal >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ncal is not installed";
    }
    int checked = 0;
    for (int year = 1901; year <= 2099; ++year) {
        const auto months = NcalYear(year);
        for (int month = 1; month <= 12; ++month) {
            const auto& weeks = months[static_cast<std::size_t>(month - 1)];
            ASSERT_FALSE(weeks.empty()) << "no ncal output for " << month << "/" << year;
            // ncal: the 1st is in the first week line, under its weekday.
            const std::string& first = weeks.front();
            const auto one = first.find_first_not_of(' ');
            ASSERT_NE(one, std::string::npos);
            ASSERT_EQ(first.substr(one, 2), one + 1 < first.size() ? "1 " : "1")
                << month << "/" << year;
            const int column = static_cast<int>(one) / 3;  // 0 Sunday .. 6 Saturday
            const std::string& lastWeek = weeks.back();
            const int days = std::atoi(lastWeek.substr(lastWeek.size() - 2).c_str());

            const MonthLayout layout = CalendarMonthLayout(month, year);
            EXPECT_EQ(layout.firstWeekday % 7, column) << month << "/" << year;
            EXPECT_EQ(layout.days, days) << month << "/" << year;

            // The grid the calendar draws, digits under "Su" .. "Sa".
            testsupport::HeadlessApp app;
            int day = 0;
            DrawCalendarMonth(app.con, month, day, year);
            for (int w = 0; w < 6; ++w) {
                const std::string expected =
                    w < static_cast<int>(weeks.size()) ? weeks[static_cast<std::size_t>(w)] : "";
                EXPECT_EQ(RightTrimmed(app.con.rowText(10 + w, 28, 47)), expected)
                    << month << "/" << year << " week " << w + 1;
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 199 * 12);
    std::printf("checked %d months against ncal\n", checked);
}

}  // namespace
}  // namespace kestro
