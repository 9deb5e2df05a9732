// The pop-up month calendar (F1): today's month in a small box, paged with
// PgUp and PgDn. Weekdays and month lengths come from a day-number formula
// worked in single precision; every year divisible by 4 is a leap year, which
// is right for 1901-2099.
#pragma once

#include "console/console.h"
#include "framework/context.h"

namespace kestro {

// The day number of the day before the 1st of month (1-12, or 13 for January
// of the following year) in year; the 1st is this + 1. Only differences and
// remainders of it mean anything.
float DayNumber(int month, int year);

// Where a month falls: firstWeekday is the column of the 1st, 1 (Monday) to
// 6 (Saturday), or 7 for a Sunday; days is the length of the month.
struct MonthLayout {
    int firstWeekday = 7;
    int days = 0;
};
MonthLayout CalendarMonthLayout(int month, int year);

// Draws month/year into the calendar box (rows 5-16, columns 26-49). day is
// set to today's day of the month when that month is the current one, else
// 0; it is the day shown highlighted.
void DrawCalendarMonth(Console& con, int month, int& day, int year);

// Opens the calendar on month/year, pages with PgUp and PgDn (changing month
// and year) and closes on any other key, restoring what the box covered.
void CalendarPopup(AppContext& ctx, int& month, int& day, int& year);

}  // namespace kestro
