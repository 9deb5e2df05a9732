// The entry fields as editing models: each holds its text, its cursor and
// its modes, and says what a key does to them, with no screen in it. The
// fields (NumberField, LineField, DateField) are thin views that draw a
// model and feed it keys; the tests give a model keys and read its state.
#pragma once

#include <string>

namespace kestro {

// What a key did to a field.
enum class EditOutcome {
    Editing,   // the field goes on
    Redraw,    // the field goes on, drawn afresh (cleared or restored)
    Accepted,  // the field ends with its answer
    Left,      // the field ends by a key that leaves it (see each model)
    Refused,   // a key that would leave was refused: the cursor is on the fault
};

// The number field: `width` integer positions and `decimals` decimals.
// While in entry mode (a field opened on a value below 1) digits push in
// from the right, calculator style; once the integer part is full or the
// cursor is moved, they overwrite. The cursor never rests on the point.
class NumberEdit {
  public:
    NumberEdit(double value, int width, int decimals);

    // Enter, Tab or typing past the end accept; Esc leaves (Left); Alt+C
    // clears the field (Redraw).
    EditOutcome key(int code);

    const std::string& text() const { return text_; }
    int cursor() const { return index_; }  // 1-based; past the end once done
    bool entryMode() const { return entryMode_; }
    bool done() const { return index_ > length(); }
    double value() const;

  private:
    void open(double value);
    void put(char c);
    void skipPoint();
    char at(int i) const { return text_[static_cast<std::size_t>(i) - 1]; }
    int length() const { return static_cast<int>(text_.size()); }

    int width_;
    int decimals_;
    std::string text_;
    int index_ = 1;
    bool entryMode_ = true;
};

// The rules of a one-line field. The line field's are the defaults; the
// desk calculator's entry field shares the model and differs where its
// members below say.
struct LineRules {
    bool numericOnly = false;  // only "+", "-", ".", digits, "E" and "e" are typed
    bool upperCase = false;    // a-z are written as A-Z
    // The calculator's field: only digits and the point are typed; Backspace
    // blanks the character before the cursor (on the last column, the one
    // under it when it is not blank) instead of closing up; `clearKey`
    // clears and also ends insert mode; no key ends the field (its caller
    // ends it on an operator); Alt+R restores nothing.
    bool calculator = false;
    int clearKey = 0;  // the key that clears the field; 0 for Alt+C
};

// The one-line text field: a fixed width of cells, overwrite or insert
// (Ins), Backspace and Del close up, Alt+C clears and Alt+R restores what
// the field opened with. Enter, Esc, Up, Down, Tab and F1-F10 end it (Left
// with exitCode() the key's linefield code).
class LineEdit {
  public:
    LineEdit(std::string text, bool numericOnly, bool upperCase);
    LineEdit(std::string text, const LineRules& rules);

    EditOutcome key(int code);

    const std::string& text() const { return text_; }
    int cursor() const { return pos_; }  // 0-based column in the field
    bool insert() const { return insert_; }
    int exitCode() const { return exitCode_; }

  private:
    void deleteAt(int at);
    int lastColumn() const;

    std::string text_;
    std::string initial_;
    LineRules rules_;
    int width_;
    int pos_ = 0;
    bool insert_ = false;
    int exitCode_ = -1;
};

// The date field "MM/DD/YY": digits and blanks overwrite, the cursor
// steps over the slashes. Leaving checks the date (an empty field passes):
// a wrong month, day or year is Refused with the cursor on it. result() is
// the entry result: 0 accepted, 1 left backwards (Backspace or Left at the
// start, Up), 2 left with Tab, Enter or Esc.
class DateEdit {
  public:
    explicit DateEdit(const std::string& date);  // six characters MMDDYY

    EditOutcome key(int code);

    const std::string& text() const { return text_; }
    int cursor() const { return position_; }  // 1-based
    int result() const { return result_; }
    // The date as six characters, or six blanks when fewer than six remain
    // once the blanks at both ends are removed.
    std::string date() const;

  private:
    void open(const std::string& date);
    // Accepted when the date passes, else Refused with the cursor moved.
    EditOutcome leave();

    std::string text_;
    int position_ = 1;
    int result_ = 0;
};

}  // namespace kestro
