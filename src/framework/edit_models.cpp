/*
 * Key-by-key editing models for three screen fields: a number field, a one-line text field and an
 * MM/DD/YY date field. Each keeps its own text and cursor. key(code) answers with an EditOutcome:
 * keep editing, redraw, or end as Accepted, Left or Refused. Drawing and reading keys happen in
 * the caller. NumberEdit and DateEdit count cursor positions from 1, LineEdit from 0. LineEdit and
 * DateEdit keep their text at a fixed width: edits overwrite, shift within the width or pad with
 * blanks.
 */
#include "framework/edit_models.h"

#include <algorithm>
#include <cmath>

#include "console/keys.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/line_field.h"
#include "framework/number_field.h"

namespace kestro {

// ---- the number field --------------------------------------------------------

NumberEdit::NumberEdit(double value, int width, int decimals)
    : width_(std::max(1, width)), decimals_(std::max(0, decimals)) {
    // Width and decimals are already clamped here: at least one integer position, and a decimal
    // count (not the kTwoDecimals code) of at least 0.
    open(value);
}

// A value below 1 in size opens in entry mode with the cursor on the last integer position, so
// typed digits fill in from the right. Any larger value opens in edit mode, where typing
// overwrites.
void NumberEdit::open(double value) {
    text_ = FieldText(value, width_, decimals_);
    if (std::fabs(value) < 1) {
        entryMode_ = true;
        index_ = width_;
    } else {
        // Edit mode, the cursor on the first digit of the integer part.
        entryMode_ = false;
        const int digits = static_cast<int>(PlainNumberText(std::trunc(value)).size());
        index_ = std::max(1, width_ - digits + 2);
    }
    skipPoint();
}

// The point is never a cursor stop; landing on it moves one further.
void NumberEdit::skipPoint() {
    if (!done() && at(index_) == '.') ++index_;
}

double NumberEdit::value() const { return FieldTextValue(text_); }

// Writes at the 1-based index_. In entry mode with width 4, "   5" followed by 2 gives "  52".
// Once the leftmost integer position holds a character, entry mode ends and the cursor moves on.
void NumberEdit::put(char c) {
    if (entryMode_) {
        // Calculator style: the integer part moves left and the new
        // character comes in at its last position.
        std::rotate(text_.begin(), text_.begin() + 1, text_.begin() + width_);
        text_[static_cast<std::size_t>(width_) - 1] = c;
        if (text_[0] != ' ') {
            entryMode_ = false;  // the integer part is full
            ++index_;
        }
    } else {
        text_[static_cast<std::size_t>(index_) - 1] = c;
        ++index_;
    }
}

EditOutcome NumberEdit::key(int code) {
    EditOutcome outcome = EditOutcome::Editing;
    if (code >= 32 && code < 256) {
        const char c = static_cast<char>(code);
        if (c == '-') {
            // A minus sign only starts a number: at the first position, or
            // where a blank will stand left of it. In entry mode that is
            // the last integer position, which moves left under it.
            bool accepted = index_ == 1;
            // Away from position 1, a minus is taken only when the text has none yet. At position
            // 1 it is taken even then.
            if (!accepted && text_.find('-') == std::string::npos)
                accepted = (entryMode_ ? at(index_) : at(index_ - 1)) == ' ';
            if (accepted) put(c);
        } else if (c == '.') {
            // From the last integer position, two steps pass the point to the first decimal.
            // Outside entry mode, or with no decimals, the point is ignored.
            if (decimals_ > 0 && entryMode_) {
                index_ += 2;  // over the point to the first decimal
                entryMode_ = false;
            }
        } else if (c == ' ') {
            entryMode_ = false;
            // A blank is written only at position 1 or right after a blank, so blanks can only
            // extend a run from the left edge, never enter the middle of the number.
            if (index_ == 1 || at(index_ - 1) == ' ') {
                text_[static_cast<std::size_t>(index_) - 1] = ' ';
                ++index_;
            }
        } else if (c >= '0' && c <= '9') {
            put(c);
        }
    } else {
        switch (code) {
            case key::Backspace:
            case key::Left:
                entryMode_ = false;
                // The cursor does not move left while it sits on a blank. It steps back over the
                // point, onto the last integer position.
                if (at(index_) != ' ' && index_ > 1) {
                    --index_;
                    if (at(index_) == '.') --index_;
                }
                break;
            case key::Right:
                entryMode_ = false;
                // Right may pass the last position, which ends the field as Accepted below.
                ++index_;
                break;
            case key::Tab:
            case key::Enter:
                // A cursor past the end marks the field done.
                index_ = length() + 1;
                return EditOutcome::Accepted;
            case key::Esc:
                index_ = length() + 1;
                return EditOutcome::Left;
            case key::AltC:
                // Alt+C reopens the field as 0, back in entry mode; the caller redraws.
                open(0);
                return EditOutcome::Redraw;
            default:
                break;
        }
    }
    if (done()) return EditOutcome::Accepted;  // typed or moved past the end
    skipPoint();
    return outcome;
}

// ---- the one-line text field --------------------------------------------------

namespace {

// Characters a numeric-only line takes: digits, signs, the point and an exponent letter. Their
// order is not checked.
bool NumericCharacter(int c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

// The exit code for a key that ends the line field, or -1.
int ExitCodeOf(int code) {
    switch (code) {
        case key::Enter:
            return linefield::kEnter;
        case key::Up:
            return linefield::kUp;
        case key::Esc:
            return linefield::kEsc;
        case key::Down:
            return linefield::kDown;
        case key::Tab:
            return linefield::kTab;
        default:
            break;
    }
    // A code in F1..F10 that is a multiple of 256 maps to (code - F1) / 256 + 1, so F1 is 1 and F1
    // + 256 is 2.
    if (code >= key::F1 && code <= key::F10 && code % 256 == 0)
        return linefield::FunctionKey((code - key::F1) / 256 + 1);
    return -1;
}

}  // namespace

LineEdit::LineEdit(std::string text, bool numericOnly, bool upperCase)
    : LineEdit(std::move(text), LineRules{.numericOnly = numericOnly, .upperCase = upperCase}) {}

// The width is the starting text's length and stays fixed; the starting text is kept for Alt+R.
LineEdit::LineEdit(std::string text, const LineRules& rules)
    : text_(std::move(text)),
      initial_(text_),
      rules_(rules),
      width_(static_cast<int>(text_.size())) {}

// 0 for a zero-width field, so the cursor stays at 0.
int LineEdit::lastColumn() const { return std::max(0, width_ - 1); }

// Pads with a blank at the end to keep the width.
void LineEdit::deleteAt(int at) {
    text_.erase(static_cast<std::size_t>(at), 1);
    text_.push_back(' ');
}

EditOutcome LineEdit::key(int code) {
    // A configured clear key replaces Alt+C. Clearing blanks the whole width and homes the cursor;
    // in calculator mode it also turns insert off.
    const int clearKey = rules_.clearKey != 0 ? rules_.clearKey : key::AltC;
    if (code == clearKey) {
        text_.assign(static_cast<std::size_t>(width_), ' ');
        pos_ = 0;
        if (rules_.calculator) insert_ = false;
        return EditOutcome::Editing;
    }
    // In calculator mode no key is turned into an exit here.
    if (!rules_.calculator) {
        exitCode_ = ExitCodeOf(code);
        if (exitCode_ >= 0) return code == key::Enter ? EditOutcome::Accepted : EditOutcome::Left;
    }

    // Filters run in order: numeric-only, then calculator mode's digits and point only, then
    // upper-casing.
    if (code >= 32 && code < 256 && code != 127) {
        int c = code;
        if (rules_.numericOnly && !NumericCharacter(c)) return EditOutcome::Editing;
        if (rules_.calculator && !((c >= '0' && c <= '9') || c == '.')) return EditOutcome::Editing;
        if (rules_.upperCase && c >= 'a' && c <= 'z') c -= 32;
        if (width_ == 0) return EditOutcome::Editing;
        // Insert shifts the rest right and drops the last character, even a non-blank one, to keep
        // the width.
        if (insert_) {
            text_.insert(static_cast<std::size_t>(pos_), 1, static_cast<char>(c));
            text_.pop_back();
        } else {
            text_[static_cast<std::size_t>(pos_)] = static_cast<char>(c);
        }
        // At the last column the cursor stays, so further typing overwrites that column.
        if (pos_ < lastColumn()) ++pos_;
        return EditOutcome::Editing;
    }
    switch (code) {
        case key::Left:
            if (pos_ > 0) --pos_;
            break;
        case key::Right:
            if (pos_ < lastColumn()) ++pos_;
            break;
        case key::Home:
            pos_ = 0;
            break;
        case key::End: {
            // End goes just past the last non-blank character, or to the last column when the text
            // fills the width. An all-blank text sends it to 0.
            const auto last = text_.find_last_not_of(' ');
            pos_ =
                last == std::string::npos ? 0 : std::min(static_cast<int>(last) + 1, lastColumn());
            break;
        }
        case key::Backspace:
            if (pos_ == 0) break;
            if (!rules_.calculator) {
                // Outside calculator mode, Backspace deletes the character left of the cursor and
                // shifts the rest left.
                deleteAt(--pos_);
            } else {
                // Calculator mode blanks without shifting. At a last column that holds a
                // character, it blanks that character and stays; otherwise it steps left and
                // blanks. With width 5, "12345" at column 4 becomes "1234 " at 4, then "123  " at
                // 3.
                if (pos_ < lastColumn() || text_[static_cast<std::size_t>(pos_)] == ' ') --pos_;
                text_[static_cast<std::size_t>(pos_)] = ' ';
            }
            break;
        case key::Del:
            if (width_ > 0) deleteAt(pos_);
            break;
        case key::Ins:
            insert_ = !insert_;
            break;
        case key::AltR:
            // Alt+R restores the opening text, except in calculator mode.
            if (!rules_.calculator) text_ = initial_;
            break;
        default:
            break;  // every other key is ignored
    }
    return EditOutcome::Editing;
}

// ---- the date field -----------------------------------------------------------

namespace {

// MM/DD/YY; positions count from 1, with the slashes at 3 and 6.
constexpr int kDateLength = 8;

bool IsSlashPosition(int position) { return position == 3 || position == 6; }

// The first wrong part of a field text (its position 1, 4 or 7), or 0.
int FirstDateError(const std::string& text) {
    // An untouched, all-blank field passes.
    if (text == "  /  /  ") return 0;
    // Parts are compared as two-character texts, and a blank sorts below "0". Month " 5" is below
    // "00" and is refused. The year test refuses only texts below "00", such as "0 " or " 9".
    const std::string month = text.substr(0, 2);
    const std::string day = text.substr(3, 2);
    const std::string year = text.substr(6, 2);
    if (month <= "00" || month >= "13") return 1;
    if (day <= "00" || day >= "32") return 4;
    // 00 is a year like any other (2000 or 1900, by the question's rule);
    // a year that starts with a blank is not.
    if (year < "00") return 7;
    return 0;
}

}  // namespace

DateEdit::DateEdit(const std::string& date) { open(date); }

void DateEdit::open(const std::string& date) {
    // Any value that is not six characters opens blank.
    const std::string d = date.size() == 6 ? date : std::string(6, ' ');
    text_ = d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2);
    position_ = 1;
    result_ = 0;
}

// The six characters without slashes. A blank at either end turns the value into six blanks:
// "12312 " gives six blanks, while a blank inside, as in "12 125", is kept.
std::string DateEdit::date() const {
    const std::string value = text_.substr(0, 2) + text_.substr(3, 2) + text_.substr(6, 2);
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return std::string(6, ' ');
    const std::size_t last = value.find_last_not_of(' ');
    return last - first + 1 < 6 ? std::string(6, ' ') : value;
}

// Checks the field as the cursor leaves it. A pass ends as Left when leaving backwards (result_ 1)
// and as Accepted otherwise. A failure puts the cursor on the first wrong part, clears result_ and
// refuses, so editing goes on.
EditOutcome DateEdit::leave() {
    const int error = FirstDateError(text_);
    if (error == 0) return result_ == 1 ? EditOutcome::Left : EditOutcome::Accepted;
    position_ = error;
    result_ = 0;
    return EditOutcome::Refused;
}

EditOutcome DateEdit::key(int code) {
    if (code == ' ' || (code >= '0' && code <= '9')) {
        // Typing overwrites and never erases. The cursor steps over a slash, and typing the eighth
        // character checks the field.
        text_[static_cast<std::size_t>(position_) - 1] = static_cast<char>(code);
        ++position_;
        if (IsSlashPosition(position_)) ++position_;
        return position_ > kDateLength ? leave() : EditOutcome::Editing;
    }
    switch (code) {
        case key::Backspace:
        case key::Left:
            // At position 1, Backspace or Left leaves backwards, but only if the field passes the
            // check; elsewhere Backspace moves without clearing.
            if (position_ == 1) {
                result_ = 1;
                return leave();
            }
            --position_;
            if (IsSlashPosition(position_)) --position_;
            break;
        case key::Up:
            result_ = 1;
            return leave();
        case key::Right:
            // Right on the last position checks the field and leaves.
            if (position_ == kDateLength) return leave();
            ++position_;
            if (IsSlashPosition(position_)) ++position_;
            break;
        case key::Tab:
        case key::Enter:
        case key::Esc:
            // These leave at once, without the check, as result_ 2.
            result_ = 2;
            return EditOutcome::Left;
        case key::AltC:
            // Alt+C blanks the field and puts the cursor back at position 1.
            open("");
            return EditOutcome::Redraw;
        default:
            break;
    }
    return EditOutcome::Editing;
}

}  // namespace kestro
