// The date entry field (MM/DD/YY, the slashes fixed in the field) and the
// day count that the daily-interest and age calculators subtract.
#pragma once

#include <cstdint>
#include <string>

#include "framework/context.h"

namespace kestro {

// Marks a text DateToDayCount cannot count.
inline constexpr std::int16_t kInvalidDayCount = -32768;

// The years a date may have: the 16-bit day count ends on 16 September
// 2069.
inline constexpr int kFirstYear = 1901;
inline constexpr int kLastYear = 2069;
inline constexpr const char* kPastLastDate = "after 09/16/2069, the last date that can be counted";

// The four-digit year of a two-digit year as of thisYear (YearRule).
int FullYear(int twoDigitYear, YearRule rule, int thisYear);
// A date value with its year in four digits (MMDDYYYY): a six-character
// value of the field (MMDDYY) gets its century by the rule; anything else
// (a value that has its century, six blanks) stays as it is.
std::string WithCentury(const std::string& date, YearRule rule, int thisYear);
// The six characters of a date value the field shows (MMDDYY).
std::string FieldDate(const std::string& date);
// Whether a date value with its century is past the last countable day.
bool PastLastDate(const std::string& date);
// Whether it is before the first year or past the last countable day.
bool OutsideCountedDates(const std::string& date);
inline constexpr const char* kCountedDates = "Dates run from 01/01/1901 to 09/16/2069";

// Shows and edits an eight-character date field at the cursor, where the
// caller's prompt (printed with print-continued) ends. date is six characters
// (two-digit month, day and year) or six blanks; anything else opens as six
// blanks. Only digits and blanks can be typed; the cursor skips the slashes.
// Completing the last character, Right at the end, Backspace/Left at the start
// and Up check the ranges (month 01-12, day 01-31, year above 00, compared as
// two-character texts, so a blank sorts below "0"); a wrong part beeps (sound
// effect 5) and gets the cursor. A blank field always passes.
// entry.result: 0 completed, 1 back to the previous field (Backspace or Left
// at the start, Up), 2 left at once with Enter, Tab or Esc (not checked).
// On return date holds the six characters, or six blanks when fewer than six
// remain once blanks at both ends are removed.
// Answered off the screen (ctx.answers set), the date is q's answer from
// the answer source instead; q is required then.
void DateField(AppContext& ctx, std::string& date, const QuestionDeclaration* q = nullptr);

// The number of days from 31 December 1979 to the date in text (1 January
// 1980 is 1). Accepts "MM/DD/YYYY", "MM-DD-YYYY" (today()), "MMDDYYYY",
// "MMDDYY" and "MM/DD/YY" (years 19YY: give a two-digit year its century
// first, WithCentury). Every year divisible by 4 counts as a leap year
// and the day is not checked against the month, so 29 February of a common
// year is 1 March. Returns kInvalidDayCount for an empty or cut-off text, a
// month outside 1-12, a day above 31, a year before 1900, and for dates after
// 16 September 2069 (32767), the last day a 16-bit count can hold.
std::int16_t DateToDayCount(const std::string& text);

}  // namespace kestro
