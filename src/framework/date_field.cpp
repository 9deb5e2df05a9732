/*
 * Handles dates as text: it picks a century for a two-digit year, converts between the
 * six-character field form and MMDDYYYY, and checks a date against the range the day count can
 * hold. DateField edits a date key by key through DateEdit, or takes it from the answer source
 * when one is set. DateToDayCount turns a date text into a signed 16-bit day count, with the first
 * day of 1980 as day 1.
 */
#include "framework/date_field.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

#include "format/numbers.h"
#include "framework/edit_models.h"
#include "framework/key_source.h"
#include "framework/questions.h"
#include "framework/screen.h"

namespace kestro {

namespace {

constexpr int kFieldLength = 8;
constexpr int kErrorSound = 5;

}  // namespace

int FullYear(int twoDigitYear, YearRule rule, int thisYear) {
    // The start of this year's century: 2024 gives 2000. With the Birth rule, a year later than
    // this one moves back a century, so 30 gives 1930 in 2024.
    const int century = thisYear - thisYear % 100;
    if (rule == YearRule::Birth) {
        const int year = century + twoDigitYear;
        return year <= thisYear ? year : year - 100;
    }
    // Otherwise the nearest of the three centuries wins. A tie keeps the earlier year because the
    // comparison is strict: in 2024, 74 gives 1974 (both candidates are 50 away), 73 gives 2073,
    // and 75 gives 1975.
    int best = century + twoDigitYear - 100;
    for (int year : {century + twoDigitYear, century + twoDigitYear + 100})
        if (std::abs(year - thisYear) < std::abs(best - thisYear)) best = year;
    return best;
}

std::string WithCentury(const std::string& date, YearRule rule, int thisYear) {
    if (date.size() != 6 || date.find(' ') != std::string::npos) return date;
    const int yy = (date[4] - '0') * 10 + (date[5] - '0');
    // Only a six-character text with no blank is widened: "031585" becomes "03151985" under the
    // Birth rule in 2024.
    return date.substr(0, 4) + std::to_string(FullYear(yy, rule, thisYear));
}

std::string FieldDate(const std::string& date) {
    // MMDDYYYY drops the century digits: "03151985" gives "031585".
    if (date.size() == 8) return date.substr(0, 4) + date.substr(6, 2);
    return date;
}

// Putting the year text ahead of the month and day gives YYYYMMDD. The limit is the last date
// whose day count is 32767.
bool PastLastDate(const std::string& date) {
    if (date.size() != 8) return false;
    // YYYYMMDD compares as text.
    return date.substr(4) + date.substr(0, 4) > "20690916";
}

bool OutsideCountedDates(const std::string& date) {
    if (date.size() != 8) return false;
    return date.substr(4) < std::to_string(kFirstYear) || PastLastDate(date);
}

void DateField(AppContext& ctx, std::string& date, const QuestionDeclaration* q) {
    Console& con = ctx.console;
    const int row = con.cursorRow();
    const int col = con.cursorColumn();
    DateEdit field(FieldDate(date));

    const auto draw = [&] {
        con.setColour(0, 7);
        con.locate(row, col);
        con.printContinued(field.text());
        con.locate(row, col);
        ctx.entry.result = 0;
    };

    // No keys are read here; the drawn field only shows the answer taken.
    if (ctx.answers != nullptr) {
        // Answered off the screen: the declared question checks the date.
        if (q == nullptr) throw std::logic_error("a date question without a declaration");
        date = TakeAnswer(ctx, *q).text;
        field = DateEdit(FieldDate(date));
        draw();
        con.setColour(7, 0);
        return;
    }
    draw();
    // The prompt's label is the trimmed text on the row to the left of the field.
    con.announce(Prompt{PromptKind::Date, TrimBlanks(con.rowText(row, 1, std::max(1, col - 1))),
                        row, kFieldLength, 0, false, field.text(), col, kFieldLength});
    for (;;) {
        con.showCursor();
        // The field's cursor is 1-based.
        con.locate(row, col + field.cursor() - 1);
        const EditOutcome outcome = field.key(KeyCodeOf(NextKey(con, {.lockIndicators = true})));
        // A redraw also sets entry.result back to 0, so the loop keeps going.
        if (outcome == EditOutcome::Redraw) {
            draw();
            continue;
        }
        con.printAt(field.text(), row, col, con.currentAttribute());
        if (outcome == EditOutcome::Refused) SoundEffect(con, kErrorSound);
        ctx.entry.result = field.result();
        if (outcome == EditOutcome::Accepted || outcome == EditOutcome::Left) break;
    }

    // The field's date is taken whatever ended the edit, an accepted field or a key that leaves
    // it.
    date = field.date();
    if (ctx.entry.result != 1) con.accepted(field.text());
    con.setColour(7, 0);
    con.hideCursor();
}

namespace {

// Reads the digits of a date text one at a time, skipping one "/" or "-" and
// then one "." before each digit. Other characters are read as digits too
// (their code less 48), as the counting has always done.
class DigitReader {
  public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit DigitReader(const std::string& text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    // False when the text has ended before the digit.
    bool next(int& digit) {
        if (!atEnd() && (text_[pos_] == '/' || text_[pos_] == '-')) ++pos_;
        if (!atEnd() && text_[pos_] == '.') ++pos_;
        if (atEnd()) return false;
        digit = static_cast<unsigned char>(text_[pos_++]) - 48;
        return true;
    }

  private:
    const std::string& text_;
    std::size_t pos_ = 0;
};

// Days before each month in a common year; the leap day is added separately.
constexpr std::array<int, 12> kDaysBeforeMonth{0,   31,  59,  90,  120, 151,
                                               181, 212, 243, 273, 304, 334};

}  // namespace

std::int16_t DateToDayCount(const std::string& text) {
    DigitReader reader(text);
    int d1 = 0, d2 = 0;

    // The month's two digits must both be followed by more text. Separators are skipped, so
    // "03/15/85" and "03-15-1985" read alike.
    if (!reader.next(d1) || reader.atEnd() || !reader.next(d2) || reader.atEnd())
        return kInvalidDayCount;
    const int month = 10 * d1 + d2;
    if (month < 1 || month > 12) return kInvalidDayCount;

    if (!reader.next(d1) || reader.atEnd() || !reader.next(d2)) return kInvalidDayCount;
    const int day = 10 * d1 + d2;
    if (day > 31) return kInvalidDayCount;

    if (!reader.next(d1) || !reader.next(d2)) return kInvalidDayCount;
    int year = 0;
    // Two year digits at the end are read as 19yy. With four digits, any characters after them are
    // ignored.
    if (reader.atEnd()) {
        year = 1900 + 10 * d1 + d2;
    } else {
        int d3 = 0, d4 = 0;
        if (!reader.next(d3) || !reader.next(d4)) return kInvalidDayCount;
        year = 1000 * d1 + 100 * d2 + 10 * d3 + d4;
        if (year < 1900) return kInvalidDayCount;
    }

    const int h = year - 1900;
    // Leap days between 1980 and the year: negative before 1980.
    const int leapDays = h >= 80 ? (h - 77) / 4 : (h - 80) / 4;
    int count =
        (h - 80) * 365 + leapDays + kDaysBeforeMonth[static_cast<std::size_t>(month) - 1] + day;
    // In a year with h divisible by 4, dates after February take the leap day: 1 March 1980 is 59
    // + 1 + 1 = 61.
    if (h % 4 == 0 && month > 2) ++count;
    // The count is a 16-bit number; dates past 16 September 2069 have none.
    if (count < -32767 || count > 32767) return kInvalidDayCount;
    return static_cast<std::int16_t>(count);
}

}  // namespace kestro
