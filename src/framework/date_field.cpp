#include "framework/date_field.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

#include "format/numbers.h"
#include "framework/key_source.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "framework/status.h"

namespace kestro {

namespace {

constexpr int kFieldLength = 8;
constexpr int kPastEnd = kFieldLength + 1;
constexpr int kErrorSound = 5;

bool IsSlashPosition(int position) { return position == 3 || position == 6; }

// Keeps the date value when six characters remain once the blanks at both
// ends are removed; otherwise there is no date.
std::string DateValueOf(const std::string& fieldText) {
    const std::string value =
        fieldText.substr(0, 2) + fieldText.substr(3, 2) + fieldText.substr(6, 2);
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return std::string(6, ' ');
    const std::size_t last = value.find_last_not_of(' ');
    return last - first + 1 < 6 ? std::string(6, ' ') : value;
}

// The first wrong part of a field text (its position 1, 4 or 7), or 0.
int FirstDateError(const std::string& fieldText) {
    if (fieldText == "  /  /  ") return 0;
    const std::string month = fieldText.substr(0, 2);
    const std::string day = fieldText.substr(3, 2);
    const std::string year = fieldText.substr(6, 2);
    if (month <= "00" || month >= "13") return 1;
    if (day <= "00" || day >= "32") return 4;
    if (year <= "00") return 7;
    return 0;
}

}  // namespace

void DateField(AppContext& ctx, std::string& date) {
    Console& con = ctx.console;
    const int row = con.cursorRow();
    const int col = con.cursorColumn();

    std::string text;
    int position = 1;

    auto draw = [&] {
        if (date.size() != 6) date = std::string(6, ' ');
        text = date.substr(0, 2) + "/" + date.substr(2, 2) + "/" + date.substr(4, 2);
        con.setColour(0, 7);
        con.locate(row, col);
        con.printContinued(text);
        con.locate(row, col);
        ctx.entry.result = 0;
        position = 1;
    };
    // True when the field may be left; otherwise the cursor is on the wrong part.
    auto validate = [&] {
        const int error = FirstDateError(text);
        if (error == 0) return true;
        con.locate(row, col);
        con.locate(row, col + error - 1);
        position = error;
        SoundEffect(con, kErrorSound);
        ctx.entry.result = 0;
        return false;
    };

    if (ctx.answers != nullptr) {
        // Answered off the screen: the declared question checks the date.
        if (ctx.asking == nullptr) throw std::logic_error("a date question without a declaration");
        date = TakeAnswer(ctx, *ctx.asking).text;
        draw();
        con.setColour(7, 0);
        return;
    }
    draw();
    con.announce(Prompt{PromptKind::Date, TrimBlanks(con.rowText(row, 1, std::max(1, col - 1))),
                        row, kFieldLength, 0, false, text, col, kFieldLength});
    for (;;) {
        con.showCursor();
        if (position == kPastEnd && validate()) break;
        con.locate(row, col + position - 1);

        const std::string keyText = NextKey(con, {.lockIndicators = true});
        const int code = KeyCodeOf(keyText);
        if (code == ' ' || (code >= '0' && code <= '9')) {
            const char c = static_cast<char>(code);
            text[static_cast<std::size_t>(position) - 1] = c;
            con.printAt(std::string(1, c), row, col + position - 1, con.currentAttribute());
            ++position;
            if (IsSlashPosition(position)) ++position;
            continue;
        }
        bool leave = false;
        switch (code) {
            case key::Backspace:
            case key::Left:
                if (position == 1) {
                    ctx.entry.result = 1;
                    leave = validate();
                } else {
                    --position;
                    if (IsSlashPosition(position)) --position;
                }
                break;
            case key::Up:
                ctx.entry.result = 1;
                leave = validate();
                break;
            case key::Right:
                if (position == kFieldLength) {
                    leave = validate();
                } else {
                    ++position;
                    if (IsSlashPosition(position)) ++position;
                }
                break;
            case key::Tab:
            case key::Enter:
            case key::Esc:
                ctx.entry.result = 2;
                leave = true;
                break;
            case key::AltC:
                date.clear();
                draw();
                break;
            default:
                break;
        }
        if (leave) break;
    }

    date = DateValueOf(text);
    if (ctx.entry.result != 1) con.accepted(text);
    con.setColour(7, 0);
    con.hideCursor();
}

namespace {

// Reads the digits of a date text one at a time, skipping one "/" or "-" and
// then one "." before each digit. Other characters are read as digits too
// (their code less 48), as the counting has always done.
class DigitReader {
  public:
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

constexpr std::array<int, 12> kDaysBeforeMonth{0,   31,  59,  90,  120, 151,
                                               181, 212, 243, 273, 304, 334};

}  // namespace

std::int16_t DateToDayCount(const std::string& text) {
    DigitReader reader(text);
    int d1 = 0, d2 = 0;

    if (!reader.next(d1) || reader.atEnd() || !reader.next(d2) || reader.atEnd())
        return kInvalidDayCount;
    const int month = 10 * d1 + d2;
    if (month < 1 || month > 12) return kInvalidDayCount;

    if (!reader.next(d1) || reader.atEnd() || !reader.next(d2)) return kInvalidDayCount;
    const int day = 10 * d1 + d2;
    if (day > 31) return kInvalidDayCount;

    if (!reader.next(d1) || !reader.next(d2)) return kInvalidDayCount;
    int year = 0;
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
    if (h % 4 == 0 && month > 2) ++count;
    // The count is a 16-bit number; dates past 16 September 2069 have none.
    if (count < -32767 || count > 32767) return kInvalidDayCount;
    return static_cast<std::int16_t>(count);
}

}  // namespace kestro
