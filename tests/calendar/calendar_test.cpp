#include "calendar/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless.h"
#include "console/keys.h"
#include "support/app.h"

namespace kestro {
namespace {

// The calendar box: rows 5-16, columns 26-49; the day grid from row 10,
// column 27, each day a blank and two digits.
struct CalendarApp : testsupport::HeadlessApp {  // today is 5 June 1994
    // Opens the calendar on month/year; true when it closed, false when it
    // was still showing a month as the script ran out.
    bool Open(int month, int year) {
        m = month;
        y = year;
        d = 0;
        return run([this](AppContext& c) { CalendarPopup(c, m, d, y); });
    }
    std::string Row(int r, int from = 26, int to = 49) const { return row(r, from, to); }
    // The digits of the grid row under "Su" .. "Sa" (columns 28-47).
    std::string Week(int r) const { return con.rowText(r, 28, 47); }
    std::string Header() const {
        std::string h = con.rowText(6, 34, 48);
        return h.substr(0, h.find_last_not_of(' ') + 1);
    }
    int m = 0, d = 0, y = 0;
};

struct Calendar : ::testing::Test, CalendarApp {};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(DayNumber, FollowsTheFormulaInSinglePrecision) {
    // The day before 1 January 2000: INT(1999 x 365.25) - 693975 + INT(14 x 30.6).
    EXPECT_EQ(DayNumber(1, 2000), 36587.0f);
    // March: the year itself with MM = 4.
    EXPECT_EQ(DayNumber(3, 2000), 730500.0f - 693975.0f + 122.0f);
    // Month 13 is January of the next year.
    EXPECT_EQ(DayNumber(13, 1994), DayNumber(1, 1995));
    // Always a whole number of days.
    for (int year : {1901, 1950, 1994, 2000, 2099}) {
        for (int month = 1; month <= 12; ++month) {
            const float n = DayNumber(month, year);
            EXPECT_EQ(n, static_cast<float>(static_cast<long>(n))) << month << "/" << year;
        }
    }
}

TEST(DayNumber, MonthLengthsWithEveryFourthYearALeapYear) {
    struct Case {
        int month, year, days;
    };
    const Case cases[] = {
        {2, 2000, 29}, {2, 1999, 28}, {2, 1996, 29}, {2, 1900, 29},  // 1900 as the formula has it
        {2, 1901, 28}, {2, 2096, 29}, {1, 1994, 31}, {4, 1994, 30},  {6, 1994, 30},
        {7, 1994, 31}, {8, 1994, 31}, {9, 1994, 30}, {11, 1994, 30}, {12, 1994, 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarMonthLayout(c.month, c.year).days, c.days) << c.month << "/" << c.year;
        EXPECT_EQ(DayNumber(c.month + 1, c.year) - DayNumber(c.month, c.year),
                  static_cast<float>(c.days));
    }
}

TEST(DayNumber, WeekdayOfTheFirst) {
    struct Case {
        int month, year, weekday;  // 1 Monday .. 6 Saturday, 7 Sunday
    };
    const Case cases[] = {
        {1, 2000, 6}, {6, 1994, 3}, {1, 1995, 7}, {12, 1994, 4}, {9, 1901, 7}, {3, 1901, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarMonthLayout(c.month, c.year).firstWeekday, c.weekday)
            << c.month << "/" << c.year;
    }
}

TEST_F(Calendar, DrawsTheBoxHeaderAndJanuary2000) {
    EXPECT_FALSE(Open(1, 2000));
    EXPECT_EQ(Row(5), "╓" + Repeat("─", 22) + "╖") << dump();
    EXPECT_EQ(Row(6), "║       Jan 2000       ║");
    EXPECT_EQ(Row(7), "╠" + Repeat("═", 22) + "╣");
    EXPECT_EQ(Row(8), "║ Su Mo Tu We Th Fr Sa ║");
    EXPECT_EQ(Row(9), "╠" + Repeat("═", 22) + "╣");
    EXPECT_EQ(Row(16), "╙─ PgUp " + Repeat("─", 8) + " PgDn ─╜");
    // The 1st is a Saturday: 18 blanks, then the 1st under "Sa".
    EXPECT_EQ(Row(10), "║" + std::string(19, ' ') + " 1 ║");
    EXPECT_EQ(Row(11), "║  2  3  4  5  6  7  8 ║");
    EXPECT_EQ(Row(14), "║ 23 24 25 26 27 28 29 ║");
    EXPECT_EQ(Row(15), "║ 30 31                ║");
    for (int r = 5; r <= 16; ++r) {
        for (int c = 26; c <= 49; ++c) ASSERT_EQ(con.cellAttr(r, c), 112) << r << "," << c;
    }
    EXPECT_EQ(Row(17), std::string(24, ' '));
    EXPECT_EQ(d, 0);
}

TEST_F(Calendar, MonthsOfTheEdgeCases) {
    struct Case {
        int month, year;
        const char* header;
        std::vector<std::string> weeks;  // grid rows 10.. as columns 28-47
    };
    const Case cases[] = {
        {2,
         2000,
         "Feb 2000",
         {"       1  2  3  4  5", " 6  7  8  9 10 11 12", "13 14 15 16 17 18 19",
          "20 21 22 23 24 25 26", "27 28 29", ""}},
        {2,
         1999,
         "Feb 1999",
         {"    1  2  3  4  5  6", " 7  8  9 10 11 12 13", "14 15 16 17 18 19 20",
          "21 22 23 24 25 26 27", "28", ""}},
        // 1900 counts as a leap year here, so its February gets a 29th and
        // starts a day early (the real 1 February 1900 was a Thursday).
        {2,
         1900,
         "Feb 1900",
         {"          1  2  3  4", " 5  6  7  8  9 10 11", "12 13 14 15 16 17 18",
          "19 20 21 22 23 24 25", "26 27 28 29", ""}},
        {3,
         1994,
         "Mar 1994",
         {"       1  2  3  4  5", " 6  7  8  9 10 11 12", "13 14 15 16 17 18 19",
          "20 21 22 23 24 25 26", "27 28 29 30 31", ""}},
        // The 1st on a Sunday: no leading blanks.
        {1,
         1995,
         "Jan 1995",
         {" 1  2  3  4  5  6  7", " 8  9 10 11 12 13 14", "15 16 17 18 19 20 21",
          "22 23 24 25 26 27 28", "29 30 31", ""}},
    };
    for (const auto& c : cases) {
        CalendarApp k;
        int day = 0;
        DrawCalendarMonth(k.con, c.month, day, c.year);
        EXPECT_EQ(k.Header(), c.header);
        for (std::size_t w = 0; w < c.weeks.size(); ++w) {
            std::string week = k.Week(10 + static_cast<int>(w));
            week = week.substr(0, week.find_last_not_of(' ') + 1);
            EXPECT_EQ(week, c.weeks[w]) << c.header << " week " << w + 1;
        }
    }
}

TEST_F(Calendar, YearsAreWrittenWithoutLeadingBlanks) {
    const std::pair<int, const char*> cases[] = {
        {1994, "Mar 1994"}, {5, "Mar 5"}, {0, "Mar 0"}, {-44, "Mar -44"}, {12345, "Mar 12345"},
    };
    for (const auto& [year, header] : cases) {
        int day = 0;
        DrawCalendarMonth(con, 3, day, year);
        EXPECT_EQ(Header(), header);
    }
}

TEST_F(Calendar, TodayIsHighlightedOnlyInItsOwnMonth) {
    EXPECT_FALSE(Open(6, 1994));
    EXPECT_EQ(Header(), "Jun 1994");
    EXPECT_EQ(d, 5);
    // 1 June 1994 is a Wednesday; the 5th is the Sunday of the next row.
    EXPECT_EQ(Week(11).substr(0, 2), " 5");
    EXPECT_EQ(con.cellAttr(11, 28), 15);
    EXPECT_EQ(con.cellAttr(11, 29), 15);
    EXPECT_EQ(con.cellAttr(11, 27), 112);
    EXPECT_EQ(con.cellAttr(11, 30), 112);
    EXPECT_EQ(con.cellAttr(11, 31), 112);

    // Another month: nothing highlighted; back again: highlighted again.
    hb.keys({key::PgDn});
    EXPECT_FALSE(Open(6, 1994));
    EXPECT_EQ(Header(), "Jul 1994");
    EXPECT_EQ(d, 0);
    for (int r = 10; r <= 15; ++r)
        for (int c = 27; c <= 48; ++c) ASSERT_EQ(con.cellAttr(r, c), 112) << r << "," << c;
    hb.keys({key::PgDn, key::PgUp});
    EXPECT_FALSE(Open(6, 1994));
    EXPECT_EQ(Header(), "Jun 1994");
    EXPECT_EQ(con.cellAttr(11, 28), 15);
    EXPECT_EQ(d, 5);
    // The same month of another year is not today's.
    hb.keys({key::PgDn});
    EXPECT_FALSE(Open(5, 1993));
    EXPECT_EQ(Header(), "Jun 1993");
    EXPECT_EQ(d, 0);
    EXPECT_EQ(con.cellAttr(11, 28), 112);
}

TEST_F(Calendar, TodayComesFromTheClock) {
    hb.clock = Clock{2000, 1, 31, 12, 0, 0};
    EXPECT_FALSE(Open(1, 2000));
    EXPECT_EQ(d, 31);
    EXPECT_EQ(con.cellAttr(15, 31), 15);  // the 31st on the sixth row
    EXPECT_EQ(con.cellAttr(15, 32), 15);
    EXPECT_EQ(con.cellAttr(15, 28), 112);
}

TEST_F(Calendar, PagingAcrossTheYear) {
    struct Case {
        int month, year;
        std::vector<int> keys;
        const char* header;
        int endMonth, endYear;
    };
    const Case cases[] = {
        {12, 1994, {key::PgDn}, "Jan 1995", 1, 1995},
        {1, 1995, {key::PgUp}, "Dec 1994", 12, 1994},
        {6,
         1994,
         {key::PgUp, key::PgUp, key::PgUp, key::PgUp, key::PgUp, key::PgUp},
         "Dec 1993",
         12,
         1993},
        {11, 1999, {key::PgDn, key::PgDn, key::PgDn}, "Feb 2000", 2, 2000},
        {3, 2000, {key::PgDn, key::PgUp, key::PgUp}, "Feb 2000", 2, 2000},
    };
    for (const auto& c : cases) {
        for (int k : c.keys) hb.keys({k});
        EXPECT_FALSE(Open(c.month, c.year));
        EXPECT_EQ(Header(), c.header);
        EXPECT_EQ(m, c.endMonth);
        EXPECT_EQ(y, c.endYear);
    }
}

TEST_F(Calendar, SixRowMonthToFiveRowMonthLeavesNoDays) {
    hb.keys({key::PgDn});
    EXPECT_FALSE(Open(1, 2000));
    EXPECT_EQ(Header(), "Feb 2000");
    EXPECT_EQ(Row(15), "║                      ║") << dump();
    EXPECT_EQ(Row(14), "║ 27 28 29             ║");
}

TEST_F(Calendar, AnyOtherKeyClosesAndRestoresTheScreen) {
    const int closers[] = {key::Esc, key::Enter, 'x',     ' ',           key::F1,
                           key::F10, key::Home,  key::Up, key::CtrlPgDn, key::CtrlPgUp};
    for (int closer : closers) {
        testsupport::HeadlessApp k;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c)
                k.con.printAt(std::string(1, static_cast<char>(40 + (r * 5 + c) % 180)), r, c,
                              (r * 11 + c * 7) % 256);
        k.con.locate(20, 60);
        k.con.showCursor(CursorShape::Block);
        const SavedRect before = k.con.saveRect(1, 1, kRows, kCols);
        k.keys({key::PgDn, key::PgUp, key::PgDn, closer, 'z'});
        int month = 6, day = 5, year = 1994;
        CalendarPopup(k.ctx, month, day, year);
        EXPECT_EQ(k.hb.pending(), 1u) << closer;  // closed at once: 'z' is left
        EXPECT_EQ(month, 7) << closer;
        EXPECT_EQ(day, 0) << closer;
        EXPECT_EQ(k.con.saveRect(1, 1, kRows, kCols).cells, before.cells) << closer;
        EXPECT_EQ(k.con.cursorRow(), 20);
        EXPECT_EQ(k.con.cursorColumn(), 60);
        EXPECT_TRUE(k.con.cursorVisible());
        EXPECT_EQ(k.con.cursorShape(), CursorShape::Block);
    }
}

}  // namespace
}  // namespace kestro
