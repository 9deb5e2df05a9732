/*
 * Runs the pop-up desk calculator. CalcPopup builds a Calculator, which saves the screen area and
 * cursor, draws the window and keypad, then reads one entry at a time through CalcEntryField until
 * Esc or Q. Each entry is parsed by CalcValue and folded into the total kept in the context's
 * CalcAccumulator, which outlives the window. A non-zero total is turned back into the next
 * entry's pre-fill by CarriedTotalText. The entry row alternates between two tape positions,
 * tracked by entryLine and cycle. close puts back exactly what open saved, so open must run first.
 */
#include "desk_calculator/calc_popup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "desk_calculator/calc_state.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/edit_models.h"
#include "framework/key_source.h"
#include "framework/screen.h"

namespace kestro {

namespace {

// Width of the entry field: pre-fills are cut or padded to it, and carried totals are shortened
// until they fit.
constexpr int kFieldWidth = 13;

const char* const kTitle = "\xB5  Kes Calc  \xC6";           // ╡  Kes Calc  ╞
const char* const kQuitHint = "\xB5    ESC = Quit    \xC6";  // ╡    ESC = Quit    ╞
const char* const kQuestion = "\xB5(A)nother / (Q)uit\xC6";  // ╡(A)nother / (Q)uit╞
const char kInfinity = '\xEC';                               // ∞

// The keypad picture, rows top+5 .. top+15 from column left+2.
const char* const kKeypad[] = {
    "             \xC9\xCD\xCD\xCD\xBB",
    "             \xBA C \xBA",
    "\xC9\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xBB\xCC\xCD\xCD\xCD\xB9",
    "\xBA 7 \xBA 8 \xBA 9 \xBA\xBA / \xBA",
    "\xCC\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xB9\xCC\xCD\xCD\xCD\xB9",
    "\xBA 4 \xBA 5 \xBA 6 \xBA\xBA * \xBA",
    "\xCC\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xB9\xCC\xCD\xCD\xCD\xB9",
    "\xBA 1 \xBA 2 \xBA 3 \xBA\xBA - \xBA",
    "\xCC\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xB9\xCC\xCD\xCD\xCD\xB9",
    "\xBA 0 \xBA   \xBA . \xBA\xBA + \xBA",
    "\xC8\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xBC\xC8\xCD\xCD\xCD\xBC",
};

// Waits for a key without spinning; letters come back upper-cased.
int ReadKey(Console& con) {
    int code = KeyCodeOf(NextKey(con));
    // Subtracting 32 upper-cases ASCII letters ('q' 113 becomes 'Q' 81), so the A/Q answers and
    // the C clear key work in either case.
    if (code >= 'a' && code <= 'z') code -= 32;
    return code;
}

// Keys that end an entry map to calcop codes; 0 means the key is handed to the field for editing.
int OperatorCode(int keyCode) {
    switch (keyCode) {
        case '+':
            return calcop::kAdd;
        case '-':
            return calcop::kSubtract;
        case '*':
            return calcop::kMultiply;
        case '/':
            return calcop::kDivide;
        case '=':
            return calcop::kEquals;
        case key::Enter:
            return calcop::kEnter;
        case key::Esc:
            return calcop::kEsc;
        default:
            return 0;
    }
}

// Turns an ending key's code into the operator kept in pendingOp; Enter, and any code not listed,
// become '='.
char OperatorChar(int code) {
    switch (code) {
        case calcop::kAdd:
            return '+';
        case calcop::kSubtract:
            return '-';
        case calcop::kMultiply:
            return '*';
        case calcop::kDivide:
            return '/';
        default:
            return '=';
    }
}

class Calculator {
  public:
    Calculator(AppContext& ctx, int top, int left, int attr)
        : con_(ctx.console), m_(CalcMemory(ctx)), top_(top), left_(left), attr_(attr) {}

    void run() {
        open();
        startCalculation();
        for (;;) {
            // When the total is 0 the previous pre-fill is left as it was; CalcEntryField shows a
            // pre-fill only on the first display line.
            if (m_.accumulator != 0) {
                m_.entryText = CarriedTotalText(m_.accumulator);
            }
            // Cleared before each entry so the division mark shows only for the division just
            // made.
            m_.divideByZero = false;
            std::string buffer;
            int keyOut = 0;
            // The field covers 13 of the line's columns: what a longer
            // number left in the others goes first.
            printTape("", m_.entryLine, left_ + 4);
            // firstRow is top+2, so an entry on any lower row starts empty.
            CalcEntryField(con_, m_.entryText, m_.entryLine, left_ + 5, buffer, keyOut, 14,
                           top_ + 2);
            if (!afterEntry(buffer, keyOut)) break;
        }
        close();
    }

  private:
    void open() {
        // Cursor position, visibility and shape plus the covered screen area are saved so close
        // can restore them.
        savedRow_ = con_.cursorRow();
        savedCol_ = con_.cursorColumn();
        savedVisible_ = con_.cursorVisible();
        savedShape_ = con_.cursorShape();
        saved_ = con_.saveRect(top_, left_, top_ + 17, left_ + 21);
        con_.fillRect(top_, left_, top_ + 17, left_ + 21, attr_);
        con_.drawBox(top_, left_, top_ + 17, left_ + 21, 2, attr_);
        con_.printAt(kTitle, top_, left_ + 4, attr_);
        int row = top_ + 5;
        for (const char* line : kKeypad) con_.printAt(line, row++, left_ + 2, attr_);
        con_.printAt(kQuitHint, top_ + 17, left_ + 1, attr_);
    }

    // The accumulator is not reset here, so a new calculation can start from the carried total.
    void startCalculation() {
        m_.operand = 0;
        m_.entryLine = top_ + 2;
        m_.cycle = 0;
    }

    void close() {
        con_.restoreRect(saved_);
        // The calculator takes keys only: a click made on it reaches
        // nothing after it.
        con_.discardMouseClicks();
        con_.locate(savedRow_, savedCol_);
        if (savedVisible_) {
            con_.showCursor(savedShape_);
        } else {
            con_.hideCursor();
            // Keep the shape the caller had for when it shows the cursor again.
            con_.showCursor(savedShape_);
            con_.hideCursor();
        }
    }

    // Handles one accepted entry; false when the calculator closes.
    bool afterEntry(const std::string& buffer, int keyOut) {
        // The operand is parsed before the Esc check, so even the entry that closes the window is
        // stored in the run-long record.
        m_.operand = CalcValue(buffer);
        const std::string trimmed = TrimBlanks(buffer);
        const auto dot = trimmed.find('.');
        // A 1-based position: "12.5" has its point at index 2, which gives 3; no point gives 0.
        m_.decimalPosition = dot == std::string::npos ? 0 : static_cast<int>(dot) + 1;
        if (keyOut == calcop::kEsc) return false;

        const char current = OperatorChar(keyOut);
        // A position of 8 or more means at least seven characters before the point. The mask with
        // two decimals and more integer places is then used; "1234567.5" gives 8.
        const bool wide = m_.decimalPosition >= 8;
        printTape(FormatUsing(wide ? "##########.##" : "########.####", m_.operand), m_.entryLine,
                  left_ + 5);
        con_.paintRect(m_.entryLine, left_ + 3, m_.entryLine, left_ + 19, attr_);

        // On the first line the entry becomes the total, with no operator applied. Trace:
        // entryLine top+2 is set to top+1, showTotal writes on top+2, and advance moves the next
        // entry to top+3 with cycle 1. The second entry is applied and its total goes on top+4.
        // advance then reaches cycle 2 and returns to top+2, where the carried total is offered.
        if (m_.entryLine == top_ + 2) {
            m_.accumulator = m_.operand;
            m_.operand = 0;
            m_.pendingOp = current;
            m_.entryLine = top_ + 1;
            showTotal();
            advance(current);
            return true;
        }

        // '=' or ' ' as the pending operator leaves the total unchanged.
        switch (m_.pendingOp) {
            case '+':
                m_.accumulator += m_.operand;
                break;
            case '-':
                m_.accumulator -= m_.operand;
                break;
            case '*':
                m_.accumulator *= m_.operand;
                break;
            case '/':
                if (m_.operand != 0) {
                    m_.accumulator /= m_.operand;
                } else {
                    // Division by zero zeroes the total and raises the flag, so showTotal prints
                    // the infinity mark instead of a number.
                    m_.accumulator = 0;
                    m_.divideByZero = true;
                }
                break;
            default:
                break;
        }
        showTotal();
        // The calculation ends when the operator waiting for this entry was '=' or when this entry
        // ended with Enter. In either case the A/Q question is asked.
        if (m_.pendingOp == '=' || keyOut == calcop::kEnter) return another();
        advance(current);
        return true;
    }

    void showTotal() {
        const int row = m_.entryLine + 1;
        // The result row of the first line gets a blank; any later result row gets "=".
        con_.printAt(row == top_ + 2 ? " " : "=", row, left_ + 3, attr_);
        // A total above the limit shows fourteen '%' signs with sound effect 9 and no number.
        if (m_.accumulator > kCalcResultLimit) {
            SoundEffect(con_, 9);
            printTape(std::string(14, '%'), row, left_ + 4);
            return;
        }
        if (m_.divideByZero) {
            // Thirteen blanks push the infinity mark to the last of the fourteen columns from
            // left+4.
            printTape(std::string(13, ' ') + kInfinity, row, left_ + 4);
        } else {
            const bool wide = m_.decimalPosition >= 8;
            printTape(FormatUsing(wide ? "###########.##" : "#########.####", m_.accumulator), row,
                      left_ + 4);
        }
        // Painting starts at left+2 so that the "=" mark at left+3 is included.
        con_.paintRect(row, left_ + 2, row, left_ + 19, attr_);
    }

    // Writes a number of the tape from col on: the rest of the line inside
    // the frame is blanked first, so a shorter number leaves nothing of a
    // longer one, and a number too wide for the window is cut at the frame.
    void printTape(const std::string& text, int row, int col) {
        // The window spans left..left+21, so its inner columns end at left+20. From column left+5,
        // 16 columns are blanked and the text is cut to 16 characters.
        const int lastInside = left_ + 20;
        if (col > lastInside) return;
        con_.printAt(std::string(static_cast<std::size_t>(lastInside - col + 1), ' '), row, col,
                     attr_);
        con_.printAt(text.substr(0, static_cast<std::size_t>(lastInside - col + 1)), row, col,
                     attr_);
    }

    // Moves the next entry two rows down and shows the pending operator at top+3. After two
    // entries it returns to the first line.
    void advance(char current) {
        m_.entryLine += 2;
        m_.pendingOp = current;
        m_.cycle += 1;
        con_.printAt(std::string(1, m_.pendingOp), top_ + 3, left_ + 3, attr_);
        if (m_.cycle == 2) {
            m_.cycle = 0;
            m_.entryLine = top_ + 2;
        }
    }

    // "(A)nother / (Q)uit": true for another calculation, false to close.
    bool another() {
        // Keys other than A and Q are ignored until one of them arrives.
        con_.hideCursor();
        con_.printAt(kQuestion, top_ + 17, left_ + 1, attr_);
        for (;;) {
            const int k = ReadKey(con_);
            if (k == 'A') {
                // Only the tape rows are cleared; the total stays in the accumulator and becomes
                // the next pre-fill.
                con_.fillRect(top_ + 1, left_ + 1, top_ + 4, left_ + 20, attr_);
                con_.printAt(kQuitHint, top_ + 17, left_ + 1, attr_);
                startCalculation();
                return true;
            }
            if (k == 'Q') return false;
        }
    }

    Console& con_;
    // A reference into the context's run-long record, so every change made here outlives this
    // object.
    CalcAccumulator& m_;
    const int top_, left_, attr_;
    SavedRect saved_;
    int savedRow_ = 1, savedCol_ = 1;
    bool savedVisible_ = true;
    CursorShape savedShape_ = CursorShape::Underline;
};

}  // namespace

std::string CarriedTotalText(double total) {
    std::string text = TrimBlanks(PlainNumberText(total));
    // Example 1/3000: at 15 digits %G gives "0.000333333333333333". Dropping the leading 0 leaves
    // 19 characters. Each lower precision is tried, and 9 digits gives ".000333333333", 13
    // characters, which is returned.
    if (static_cast<int>(text.size()) <= kFieldWidth) return text;
    // Too long for the field: the most significant digits that fit, in the
    // field's own style (no 0 before the point, E for an exponent).
    for (int digits = 15; digits >= 1; --digits) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.*G", digits, total);
        text = buffer;
        if (text.rfind("0.", 0) == 0) text.erase(0, 1);
        if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
        // "E+05" and "E-05" need neither the plus sign nor the leading zero.
        const auto e = text.find('E');
        if (e != std::string::npos) {
            std::string exponent = text.substr(e + 1);
            // %G always writes a sign after E, so the first character is '+' or '-'. "E+05"
            // becomes "E5" and "E-05" becomes "E-5".
            const bool negative = exponent[0] == '-';
            exponent.erase(0, 1);
            while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
            text = text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
        }
        if (static_cast<int>(text.size()) <= kFieldWidth) return text;
    }
    // Reached only when not even one significant digit fits; the last text is then cut to the
    // field width.
    return text.substr(0, kFieldWidth);
}

double CalcValue(const std::string& text) {
    std::string s;
    for (char c : text) {
        // Blanks are removed before parsing, so "1 2" reads as 12.
        if (c != ' ' && c != '\t') s += c;
    }
    std::string number;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            number += s[i++];
            digits = true;
        }
    }
    // Text with no digits at all, such as "." or "-", is worth 0.
    if (!digits) return 0;
    // A D exponent is rewritten as E for strtod. An exponent with no digits is dropped, so "5E"
    // reads as 5.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "E";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exponent += s[j++];
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

void CalcEntryField(Console& con, std::string& text, int row, int column, std::string& buffer,
                    int& keyOut, int fieldAttr, int firstRow) {
    // Entries below the first display line start empty, so the carried total is offered only on
    // the first line.
    if (row > firstRow) text.clear();
    std::string prefill = text.substr(0, kFieldWidth);
    prefill.resize(kFieldWidth, ' ');
    // The line field's model with the calculator's rules (LineRules says
    // where they differ): C clears, and an operator, not the field, ends
    // the entry.
    LineEdit field(prefill, LineRules{.calculator = true, .clearKey = 'C'});
    con.printAt(field.text(), row, column, fieldAttr);

    for (;;) {
        buffer = field.text();
        con.locate(row, column + field.cursor());
        // The cursor shape shows the mode: a block while inserting, an underline while
        // overwriting.
        con.showCursor(field.insert() ? CursorShape::Block : CursorShape::Underline);
        const int k = ReadKey(con);
        if (const int op = OperatorCode(k); op != 0) {
            keyOut = op;
            // An entry over the limit is refused; the operator key is ignored and editing goes on.
            if (CalcValue(buffer) > kCalcEntryLimit) {
                SoundEffect(con, 7);
                continue;
            }
            return;
        }
        if (k == 'C') text.clear();  // nothing is offered again on the first line
        field.key(k);
        con.printAt(field.text(), row, column, fieldAttr);
    }
}

// A new Calculator is built for each pop-up; only CalcMemory's record carries over between calls.
void CalcPopup(AppContext& ctx, int top, int left, int attr) {
    Calculator(ctx, top, left, attr).run();
}

}  // namespace kestro
