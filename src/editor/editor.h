// The text editor's model: the 400 lines being edited, the edit state the
// caller keeps between calls, and what every key does to them. Nothing here
// draws; the window (window.h) shows the result of each key.
#pragma once

#include <string>
#include <vector>

namespace kestro::editor {

inline constexpr int kLineCount = 400;      // lines 1-400
inline constexpr int kMaxLineLength = 256;  // typing stops there
inline constexpr int kLastColumn = 256;     // the cursor never goes further right
inline constexpr int kLastRightColumn = 255;

// Lines 1-400 of the text; line n is element n - 1. Lines loaded from a file
// may be longer than 256 characters.
using Lines = std::vector<std::string>;
// 400 empty lines.
Lines NewLines();

struct EditState {
    int height = 22;     // window rows
    int width = 80;      // window columns
    int wrapMargin = 0;  // 0: no automatic wrapping
    int tabWidth = 5;
    int textAttr = 7;  // TextColour
    int top = 2;       // the window's top row on the screen
    int left = 1;      // and its left column
    int firstLine = 1;
    int firstColumn = 1;
    int line = 1;
    int column = 1;
    bool insert = true;
    bool changed = false;
    int lastLine = 0;  // the highest line holding text (0: none)
    int printer = 1;   // LPT1:
};

// The editor's own memory between keys.
struct EditMemory {
    bool lineTouched = false;  // typing, Del or overwrite Backspace changed a line
    int touchedLine = 0;       // which one
    bool literalNext = false;  // Ctrl+P: the next key is a character
};

// What the window has to do after a key, besides placing the cursor and
// scrolling to it.
struct KeyOutcome {
    bool redrawLine = false;    // the cursor line changed
    bool redrawWindow = false;  // several lines changed
    int deletedLine = 0;        // Ctrl+Y removed this line (its row flashes first)
    bool print = false;         // F10
    bool modeChanged = false;   // Ins
    std::string refusal;        // a key refused with this message
};

// Words are separated by these characters.
inline constexpr const char* kWordSeparators = " ^*()[]-=+,.<>/\\";

// The number of blanks that follow a line's text when more is added: two
// after ".", "!" or "?", none after a blank or for an empty line, else one.
int GapAfter(const std::string& text);
// The highest line that holds text, 0 when none does.
int FindLastLine(const Lines& lines);
void TrimTrailingBlanks(std::string& text);

// Brings the state into range when the editor opens: positions at least 1,
// the tab width at least 1, the cursor within the text's bounds, the
// window over the cursor; insert mode on; the last line found.
void OpenState(const Lines& lines, EditState& st);

// Carries out one key (a key code: the character code, or 256 x scan code)
// on the text. repeat is 2 for Up, Down, Left and Right when the same key
// was already waiting and has been taken as well. Afterwards the window's
// first line and column keep the cursor in view, and a touched line the
// cursor has left loses its trailing blanks.
KeyOutcome ApplyKey(Lines& lines, EditState& st, EditMemory& mem, int key, int repeat = 1);

// Moves the cursor to a line and column (a mouse click), within bounds.
void MoveTo(Lines& lines, EditState& st, EditMemory& mem, int line, int column);

// The message of an insert refused because all lines are in use.
inline constexpr const char* kAllLinesInUse = " All 400 lines in use - line not inserted ";

}  // namespace kestro::editor
