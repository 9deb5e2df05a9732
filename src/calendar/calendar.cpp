/*
 * Draws the pop-up month calendar and runs its key loop. CalendarPopup saves the area the box
 * covers. It redraws the month through DrawCalendarMonth after each PgUp or PgDn, changing the
 * month and year arguments in place. The days are laid out from the weekday and length
 * CalendarMonthLayout gives. Any other key restores the saved area.
 */
#include "calendar/calendar.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "format/numbers.h"
#include "framework/key_source.h"

namespace kestro {

namespace {

constexpr int kTop = 5;
constexpr int kLeft = 26;
constexpr int kBottom = kTop + 11;
constexpr int kRight = kLeft + 23;
constexpr int kAttr = 112;
constexpr int kHighlight = 15;
constexpr int kGridRow = 10;
constexpr int kGridColumn = 27;

}  // namespace

float DayNumber(int month, int year) {
    int yy = year;
    int mm = month + 1;
    // January and February count as months 13 and 14 of the year before, so a leap day falls at
    // the end of the counted year.
    if (month <= 2) {
        yy = year - 1;
        mm = month + 13;
    }
    const float years = std::floor(static_cast<float>(yy) * 365.25f);
    const float months = std::floor(static_cast<float>(mm) * 30.6f);
    return static_cast<float>(static_cast<double>(years) - 693975.0 + static_cast<double>(months));
}

MonthLayout CalendarMonthLayout(int month, int year) {
    const float n = DayNumber(month, year);
    // n − 7·floor(n/7) is n modulo 7 even for a negative n, so the column is 1 to 7.
    const float w = n - 7.0f * std::floor(n / 7.0f) + 1.0f;
    // month + 1 for every month; 13 after December is January of the next
    // year to the day-number formula.
    const int next =
        month - 12 * static_cast<int>(std::floor(static_cast<float>(month) / 12.1f)) + 1;
    // January's length: next is 2, both months use year − 1, and floor(15 × 30.6) − floor(14 ×
    // 30.6) = 459 − 428 = 31.
    const float days = DayNumber(next, year) - n;
    return MonthLayout{static_cast<int>(w), static_cast<int>(std::nearbyint(days))};
}

void DrawCalendarMonth(Console& con, int month, int& day, int year) {
    const Date today = con.date();
    const bool current = month == today.month && year == today.year;
    day = current ? today.day : 0;

    con.fillRect(kTop, kLeft, kBottom, kRight, kAttr);
    con.drawBox(kTop, kLeft, kBottom, kRight, 4, kAttr);
    const std::string rule = "\xCC" + std::string(22, '\xCD') + "\xB9";  // ╠══…══╣
    con.printAt(rule, 7, kLeft, kAttr);
    con.printAt(rule, 9, kLeft, kAttr);
    con.printAt(" PgUp ", kBottom, kLeft + 2, kAttr);
    con.printAt(" PgDn ", kBottom, kRight - 7, kAttr);

    con.printAt(std::string(MonthAbbreviation(month)) + " " + std::to_string(year), 6, 34, kAttr);
    con.printAt("Su Mo Tu We Th Fr Sa", 8, 28, kAttr);

    const MonthLayout layout = CalendarMonthLayout(month, year);
    int w = layout.firstWeekday;
    int row = kGridRow;
    int col = kGridColumn;
    // A Sunday start needs no leading blanks; each weekday before the 1st takes three columns.
    if (w != 7) {
        con.printAt(std::string(static_cast<std::size_t>(3 * w), ' '), row, col, kAttr);
        col += 3 * w;
    }
    for (int d = 1; d <= layout.days; ++d) {
        con.printAt(" ", row, col, kAttr);
        ++col;
        const std::string number = std::to_string(d);
        con.printAt(number.size() < 2 ? " " + number : number, row, col,
                    d == day ? kHighlight : kAttr);
        col += 2;
        ++w;
        // w reaches a multiple of 7 after each Saturday, so the Sunday that follows starts a new
        // row.
        if (w % 7 == 0) {
            ++row;
            col = kGridColumn;
        }
    }
}

void CalendarPopup(AppContext& ctx, int& month, int& day, int& year) {
    Console& con = ctx.console;
    const SavedRect saved = con.saveRect(kTop, kLeft, kBottom, kRight);
    con.fillRect(kTop, kLeft, kBottom, kRight, kAttr);
    for (;;) {
        DrawCalendarMonth(con, month, day, year);
        const int k = KeyCodeOf(NextKey(con));
        if (k == key::PgUp) {
            // Paging wraps the month through 12 and 1, moving the year with it.
            if (--month == 0) {
                month = 12;
                --year;
            }
        } else if (k == key::PgDn) {
            if (++month == 13) {
                month = 1;
                ++year;
            }
        } else {
            break;
        }
    }
    con.restoreRect(saved);
    // The calendar takes keys only: a click made on it reaches nothing after it.
    con.discardMouseClicks();
}

}  // namespace kestro
