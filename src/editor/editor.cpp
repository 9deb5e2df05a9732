/*
 * Applies one key at a time to a fixed block of 400 lines and keeps the cursor, window position
 * and last-line count in step with the edit. ApplyKey builds a fresh KeyRun for each key; run
 * sends codes 1-255 to character handling and the rest to extended handling, then finish trims a
 * line the cursor has left and scrolls the window to the cursor. EditMemory carries between keys
 * which single line has been touched and so still keeps its trailing blanks, and whether Ctrl+P
 * asked for the next key to be typed literally. OpenState must run before the first key so
 * lastLine is known; MoveTo handles mouse clicks outside the key path.
 */
#include "editor/editor.h"

#include <algorithm>
#include <cstring>

#include "console/keys.h"
#include "framework/paging.h"

namespace kestro::editor {
namespace {

// Control codes of Ctrl+letter keys, which equal the letter's place in the alphabet (N is the
// 14th).
constexpr int kCtrlN = 14;
constexpr int kCtrlP = 16;
constexpr int kCtrlY = 25;

// Lines are numbered from 1; n must lie within the vector, as nothing is checked here.
std::string& LineAt(Lines& lines, int n) { return lines[static_cast<std::size_t>(n - 1)]; }
const std::string& LineAt(const Lines& lines, int n) {
    return lines[static_cast<std::size_t>(n - 1)];
}
int Length(const std::string& s) { return static_cast<int>(s.size()); }

// The NUL check is needed because strchr also matches the string's own terminator.
bool IsSeparator(char c) { return c != '\0' && std::strchr(kWordSeparators, c) != nullptr; }

// The character at a 1-based column; beyond the text counts as a blank.
char CharAt(const std::string& s, int column) {
    return column >= 1 && column <= Length(s) ? s[static_cast<std::size_t>(column - 1)] : ' ';
}

// An empty or all-blank line counts wholly as leading blanks: "   " gives 3, "  ab" gives 2.
int LeadingBlanks(const std::string& s) {
    const auto pos = s.find_first_not_of(' ');
    return pos == std::string::npos ? Length(s) : static_cast<int>(pos);
}

// Only lengthens; a longer string is left as it is.
void PadTo(std::string& s, int length) {
    if (Length(s) < length) s.append(static_cast<std::size_t>(length - Length(s)), ' ');
}

// The editor at work on one key.
class KeyRun {
  public:
    // Holds references to the caller's text and state; a new KeyRun is made for every key, so out_
    // always starts empty.
    KeyRun(Lines& lines, EditState& st, EditMemory& mem) : lines_(lines), st_(st), mem_(mem) {}

    KeyOutcome run(int key, int repeat) {
        if (key > 0 && key < 256) {
            character(key);
        } else {
            extended(key, repeat);
        }
        finish();
        return out_;
    }

  private:
    // Valid only while st_.line is 1-400; ScrollToCursor restores that at the end of each key.
    std::string& cur() { return LineAt(lines_, st_.line); }

    // A touched line keeps its trailing blanks only while the cursor is on it.
    void settle() {
        if (!mem_.lineTouched) return;
        if (mem_.touchedLine >= 1 && mem_.touchedLine <= kLineCount)
            TrimTrailingBlanks(LineAt(lines_, mem_.touchedLine));
        mem_.lineTouched = false;
    }

    // Settling the earlier line first means at most one line at a time keeps its trailing blanks.
    void touch() {
        if (mem_.lineTouched && mem_.touchedLine != st_.line) settle();
        mem_.lineTouched = true;
        mem_.touchedLine = st_.line;
        st_.changed = true;
        if (st_.line > st_.lastLine) st_.lastLine = st_.line;
    }

    // Removes line n; the lines below move up and line 400 becomes empty.
    void removeLine(int n) {
        lines_.erase(lines_.begin() + (n - 1));
        lines_.emplace_back();
        if (n <= st_.lastLine) --st_.lastLine;
    }

    // Inserts text as line n; the lines below move down. Only called when
    // line 400 is empty, so nothing is pushed out.
    void insertLine(int n, std::string text) {
        lines_.pop_back();
        lines_.insert(lines_.begin() + (n - 1), std::move(text));
        // Inside the text the last line moves down by one; inserted below it, the new line becomes
        // the last only if it has text.
        if (n <= st_.lastLine) {
            ++st_.lastLine;
        } else if (!LineAt(lines_, n).empty()) {
            st_.lastLine = n;
        }
    }

    void character(int key) {
        // Once Ctrl+P has been pressed, even a control code is typed; the flag stays set until a
        // character is typed.
        if (mem_.literalNext) {
            typeChar(static_cast<char>(key));
            return;
        }
        if (key >= 32) {
            typeChar(static_cast<char>(key));
            return;
        }
        switch (key) {
            case kCtrlP:
                mem_.literalNext = true;
                break;
            case key::Backspace:
                backspace();
                break;
            case key::Enter:
                enter();
                break;
            case key::Tab:
                tab();
                break;
            case kCtrlY:
                deleteLine();
                break;
            case kCtrlN:
                insertEmptyLine();
                break;
            default:
                break;  // other control keys are ignored
        }
    }

    void typeChar(char c) {
        mem_.literalNext = false;
        std::string& s = cur();
        // Lines loaded longer than 256 characters take no more typing at all.
        if (Length(s) >= kMaxLineLength || st_.column >= kLastColumn) return;
        touch();
        // Typing to the right of the text first fills the gap with blanks: "ab" at column 5
        // becomes "ab  x" and the cursor goes to 6.
        PadTo(s, st_.column - 1);
        const auto at = static_cast<std::size_t>(st_.column - 1);
        if (st_.insert || at >= s.size()) {
            s.insert(at, 1, c);
        } else {
            s[at] = c;
        }
        ++st_.column;
        out_.redrawLine = true;
    }

    void backspace() {
        if (st_.column > 1) {
            --st_.column;
            std::string& s = cur();
            const int col = st_.column;
            // Insert mode deletes the character; overwrite mode blanks it, except at the line's
            // last character, which is removed.
            if (col > Length(s)) return;  // beyond the text: the cursor only moves
            if (st_.insert) {
                s.erase(static_cast<std::size_t>(col - 1), 1);
                st_.changed = true;
            } else {
                touch();
                if (col == Length(s)) {
                    s.pop_back();
                } else {
                    s[static_cast<std::size_t>(col - 1)] = ' ';
                }
            }
            st_.changed = true;
            out_.redrawLine = true;
            return;
        }
        if (st_.line == 1) return;
        // Column 1: the line joins the end of the one above.
        settle();
        std::string& prev = LineAt(lines_, st_.line - 1);
        const int gap = GapAfter(prev);
        // The cursor lands where the joined text starts: "End." (4 characters, gap 2) gives column
        // 7.
        const int joinColumn = Length(prev) + gap + 1;
        prev.append(static_cast<std::size_t>(gap), ' ');
        prev += cur();
        removeLine(st_.line);
        --st_.line;
        st_.column = std::min(joinColumn, kLastColumn);
        if (st_.line > st_.lastLine && !prev.empty()) st_.lastLine = st_.line;
        st_.changed = true;
        out_.redrawWindow = true;
    }

    void enter() {
        if (st_.line >= kLineCount) return;
        const int indent = LeadingBlanks(cur());
        if (st_.insert && st_.lastLine < kLineCount) {
            settle();
            std::string& s = cur();
            const auto at = std::min(static_cast<std::size_t>(st_.column - 1), s.size());
            std::string right = s.substr(at);
            s.erase(at);
            TrimTrailingBlanks(s);
            TrimTrailingBlanks(right);
            // The new line takes the old line's indent, but never more than the text left of the
            // cursor: "   foo bar" split at column 8 leaves "   foo" and gives "   bar".
            const int lead = std::min(indent, st_.column - 1);
            insertLine(st_.line + 1, std::string(static_cast<std::size_t>(lead), ' ') + right);
            if (st_.line > st_.lastLine && !cur().empty()) st_.lastLine = st_.line;
            st_.changed = true;
            out_.redrawWindow = true;
        }
        // Computed after the split, so a line left empty with no indent keeps the cursor's column.
        const bool carriesIndent = !cur().empty() || indent > 0;
        ++st_.line;
        if (carriesIndent) st_.column = indent + 1;
    }

    void tab() {
        const int width = st_.tabWidth;
        // The next stop after the cursor: width 5 sends columns 1-5 to 6 and column 6 to 11. The
        // cap of 255 minus the width can lie left of the cursor and move it back.
        const int stop =
            std::min(((st_.column + width - 1) / width) * width + 1, kLastRightColumn - width);
        std::string& s = cur();
        const int blanks = stop - st_.column;
        // Blanks are inserted only in insert mode with text beyond the cursor, and only if the
        // line stays within 256 characters.
        if (st_.insert && Length(s) > st_.column && blanks > 0 &&
            Length(s) + blanks <= kMaxLineLength) {
            touch();
            s.insert(static_cast<std::size_t>(st_.column - 1), static_cast<std::size_t>(blanks),
                     ' ');
            out_.redrawLine = true;
        }
        st_.column = std::max(stop, 1);
        // Right of the window: it moves on by one tab width (then as far as
        // needed to show the cursor).
        if (st_.column > st_.firstColumn + st_.width - 1) st_.firstColumn += width;
    }

    void backTab() {
        const int width = st_.tabWidth;
        // The previous stop: width 5 sends column 7 to 6 and column 6 to 1; columns 1 and 2 give
        // 1.
        const int stop = std::max(1, ((st_.column - 2) / width) * width + 1);
        std::string& s = cur();
        // In insert mode with text at the cursor, every character between the stop and the cursor
        // is erased, blanks or not.
        if (st_.insert && Length(s) >= st_.column && stop < st_.column) {
            touch();
            s.erase(static_cast<std::size_t>(stop - 1),
                    static_cast<std::size_t>(st_.column - stop));
            out_.redrawLine = true;
        }
        st_.column = stop;
    }

    void deleteLine() {
        // Lines below the text are already empty, so there is nothing to delete.
        if (st_.line > st_.lastLine) return;
        settle();
        out_.deletedLine = st_.line;
        removeLine(st_.line);
        st_.changed = true;
        out_.redrawWindow = true;
    }

    // An empty line at the cursor; the cursor line and all below move down.
    // Refused when line 400 holds text, which it would push out.
    bool insertEmptyLine() {
        if (st_.lastLine >= kLineCount) {
            out_.refusal = kAllLinesInUse;
            return false;
        }
        settle();
        insertLine(st_.line, {});
        // An empty line inserted below the text still raises lastLine to the cursor line.
        if (st_.line > st_.lastLine) st_.lastLine = st_.line;
        st_.changed = true;
        out_.redrawWindow = true;
        return true;
    }

    void wordLeft() {
        // From column 1 the cursor goes to the last character of the line above, then on to that
        // line's word start.
        if (st_.column == 1 && st_.line > 1) {
            --st_.line;
            st_.column = std::max(Length(cur()), 1);
        }
        const std::string& s = cur();
        int p = std::min(st_.column, Length(s) + 1);
        // Steps back over separators to the start of the previous word: in "foo bar", column 6
        // gives 5 and column 5 gives 1.
        do {
            if (p > 1) --p;
            while (p > 1 && IsSeparator(CharAt(s, p))) --p;
            while (p > 1 && !IsSeparator(CharAt(s, p - 1))) --p;
        } while (p > 1 && IsSeparator(CharAt(s, p)));
        st_.column = p;
    }

    void wordRight() {
        const std::string& s = cur();
        int p = st_.column;
        // Past the text the cursor goes to the next line's first non-separator, or column 1 if it
        // has none; on the last line of text it stays.
        if (p > Length(s)) {
            // At the end of the line: on to the first word of the next one.
            if (st_.line >= st_.lastLine || st_.line >= kLineCount) return;
            ++st_.line;
            const std::string& next = cur();
            p = 1;
            while (p <= Length(next) && IsSeparator(CharAt(next, p))) ++p;
            if (p > Length(next)) p = 1;
            st_.column = p;
            return;
        }
        while (p <= Length(s) && !IsSeparator(CharAt(s, p))) ++p;
        while (p <= Length(s) && IsSeparator(CharAt(s, p))) ++p;
        st_.column = std::min(p, kLastColumn);
    }

    void home() {
        const std::string& s = cur();
        const int blanks = LeadingBlanks(s);
        // A blank or empty line has no first character, so column 1 serves.
        const int first = blanks < Length(s) ? blanks + 1 : 1;
        // Alternates between the first character and column 1: on "   x" the first press goes to
        // column 4, the next to column 1.
        st_.column = st_.column == first ? 1 : first;
    }

    void end() {
        const std::string& s = cur();
        // The cursor goes to where added text would start: "Done." gives column 8, an empty line
        // column 1.
        st_.column = std::min(Length(s) + GapAfter(s) + 1, kLastColumn);
    }

    void pageUp() {
        if (st_.firstLine <= 1) return;
        // Window and cursor move together, so the cursor keeps its row: with firstLine 10 both
        // move up 9.
        const int by = std::min(st_.height, st_.firstLine - 1);
        st_.firstLine -= by;
        st_.line -= by;
    }

    void pageDown() {
        int by = st_.height;
        if (st_.firstLine > kLineCount - 2 * st_.height)
            by = kLineCount - st_.height + 1 - st_.firstLine;
        st_.firstLine += by;
        st_.line = std::clamp(st_.line + by, 1, kLineCount);
    }

    void lastLineOfText() {
        if (st_.lastLine < 1 || st_.firstLine > kLineCount - st_.height) return;
        st_.line = st_.lastLine;
        st_.column = std::min(Length(cur()) + 1, kLastColumn);
        // The window moves only if the line is out of view, and then puts it on the bottom row.
        if (st_.line < st_.firstLine || st_.line > st_.firstLine + st_.height - 1)
            st_.firstLine = std::max(1, st_.line - st_.height + 1);
    }

    void del() {
        std::string& s = cur();
        if (st_.column <= Length(s)) {
            touch();
            s.erase(static_cast<std::size_t>(st_.column - 1), 1);
            out_.redrawLine = true;
            return;
        }
        // Beyond the end: the next line's text comes up to the cursor. Past
        // the last line of text there is nothing to bring up.
        if (st_.line >= st_.lastLine || st_.line >= kLineCount) return;
        touch();
        std::string& line = cur();
        // Beyond the end, the gap is padded and the next line is joined without its indent: "ab"
        // at column 5 with "   cd" below gives "ab  cd".
        PadTo(line, st_.column - 1);
        const std::string& next = LineAt(lines_, st_.line + 1);
        line += next.substr(static_cast<std::size_t>(LeadingBlanks(next)));
        removeLine(st_.line + 1);
        out_.redrawWindow = true;
    }

    void extended(int key, int repeat) {
        // When PagingKey reports the key as handled, it may have called one of these four moves,
        // and the switch below is skipped.
        if (PagingKey(key, {.home = [this] { home(); },
                            .end = [this] { end(); },
                            .pageUp = [this] { pageUp(); },
                            .pageDown = [this] { pageDown(); }}))
            return;
        switch (key) {
            case key::F5:
                insertEmptyLine();
                break;
            case key::F8:
                deleteLine();
                break;
            case key::F10:
                out_.print = true;
                break;
            case key::Up:
                // repeat is 2 when a second identical key was taken, so one call moves two lines
                // or columns.
                st_.line = std::max(1, st_.line - repeat);
                break;
            case key::Down:
                st_.line = std::min(kLineCount, st_.line + repeat);
                break;
            case key::Left:
                st_.column = std::max(1, st_.column - repeat);
                break;
            case key::Right:
                // Right stops at column 255 and does nothing from 256.
                if (st_.column < kLastColumn)
                    st_.column = std::min(kLastRightColumn, st_.column + repeat);
                break;
            case key::CtrlLeft:
                wordLeft();
                break;
            case key::CtrlRight:
                wordRight();
                break;
            case key::CtrlHome:
                // Ctrl+Home and Ctrl+End go to the window's top and bottom rows, keeping the
                // column.
                st_.line = st_.firstLine;
                break;
            case key::CtrlEnd:
                st_.line = std::min(kLineCount, st_.firstLine + st_.height - 1);
                break;
            case key::CtrlPgUp:
                st_.line = st_.column = st_.firstLine = st_.firstColumn = 1;
                break;
            case key::CtrlPgDn:
                lastLineOfText();
                break;
            case key::Ins:
                st_.insert = !st_.insert;
                out_.modeChanged = true;
                break;
            case key::Del:
                del();
                break;
            case key::ShiftTab:
                backTab();
                break;
            default:
                break;
        }
    }

    void finish() {
        // The line's row is not the cursor row, so a change made by trimming needs the whole
        // window redrawn; the copy shows whether anything changed.
        if (mem_.lineTouched && st_.line != mem_.touchedLine) {
            const std::string before = LineAt(lines_, mem_.touchedLine);
            settle();
            if (before != LineAt(lines_, mem_.touchedLine)) out_.redrawWindow = true;
        }
        ScrollToCursor(st_);
    }

  public:
    static void ScrollToCursor(EditState& st) {
        st.line = std::clamp(st.line, 1, kLineCount);
        st.column = std::clamp(st.column, 1, kLastColumn);
        if (st.line < st.firstLine) st.firstLine = st.line;
        if (st.line > st.firstLine + st.height - 1) st.firstLine = st.line - st.height + 1;
        if (st.column < st.firstColumn) st.firstColumn = st.column;
        if (st.column > st.firstColumn + st.width - 1) st.firstColumn = st.column - st.width + 1;
        st.firstLine = std::clamp(st.firstLine, 1, kLineCount - st.height + 1);
        st.firstColumn = std::max(st.firstColumn, 1);
    }

  private:
    Lines& lines_;
    EditState& st_;
    EditMemory& mem_;
    KeyOutcome out_;
};

}  // namespace

Lines NewLines() { return Lines(static_cast<std::size_t>(kLineCount)); }

int GapAfter(const std::string& text) {
    if (text.empty()) return 0;
    switch (text.back()) {
        case '.':
        case '!':
        case '?':
            return 2;
        case ' ':
            return 0;
        default:
            return 1;
    }
}

int FindLastLine(const Lines& lines) {
    // Lines past 400 are not searched.
    for (int n = std::min(kLineCount, static_cast<int>(lines.size())); n >= 1; --n)
        if (!LineAt(lines, n).empty()) return n;
    return 0;
}

void TrimTrailingBlanks(std::string& text) {
    const auto end = text.find_last_not_of(' ');
    // An all-blank line becomes empty; only spaces count as blanks.
    text.erase(end == std::string::npos ? 0 : end + 1);
}

void OpenState(const Lines& lines, EditState& st) {
    // line and column are not raised here; ScrollToCursor clamps them into range.
    st.tabWidth = std::max(st.tabWidth, 1);
    st.firstLine = std::max(st.firstLine, 1);
    st.firstColumn = std::max(st.firstColumn, 1);
    st.insert = true;
    st.lastLine = FindLastLine(lines);
    KeyRun::ScrollToCursor(st);
}

KeyOutcome ApplyKey(Lines& lines, EditState& st, EditMemory& mem, int key, int repeat) {
    // Keeps exactly 400 lines so every 1-based line index stays valid; repeat below 1 counts as 1.
    if (lines.size() != static_cast<std::size_t>(kLineCount)) lines.resize(kLineCount);
    return KeyRun(lines, st, mem).run(key, std::max(repeat, 1));
}

void MoveTo(Lines& lines, EditState& st, EditMemory& mem, int line, int column) {
    st.line = line;
    st.column = column;
    // A click gives no KeyOutcome, so the touched line is trimmed here rather than in finish.
    if (mem.lineTouched && st.line != mem.touchedLine) {
        // The click leaves the touched line: it loses its trailing blanks.
        TrimTrailingBlanks(LineAt(lines, mem.touchedLine));
        mem.lineTouched = false;
    }
    KeyRun::ScrollToCursor(st);
}

}  // namespace kestro::editor
