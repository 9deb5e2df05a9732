/*
 * Keeps the whole screen as an 80 × 25 array of character and attribute cells, which printing,
 * boxes, rectangles and scrolling change in memory, with the cursor kept apart. present() hands
 * cells and cursor to the backend only when they changed since the last time. Keys come from the
 * backend through pump() into a fifteen-key type-ahead queue that pollKey, peekKey and nextInput
 * read from. Mouse reports update a clamped position and press counts for each button. Clock,
 * paths, user name and host details are asked of the backend, with host UTF-8 text turned into
 * code page 437.
 */
#include "console/console.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "console/cp437.h"
#include "console/files.h"

namespace kestro {
namespace {

// Fifteen keys at most: takeEvent refuses a key beyond that with a bell, and pushKeys stops
// adding.
constexpr std::size_t kTypeAheadSize = 15;

// Rows and columns start at 1, so row 2, column 1 is cell 80. Out-of-range values are caught only
// by the assert.
int Index(int row, int col) {
    assert(row >= 1 && row <= kRows && col >= 1 && col <= kCols);
    return (row - 1) * kCols + (col - 1);
}

struct BoxChars {
    std::uint8_t tl, tr, bl, br, h, v;
};

// Styles 1 to 4 each pick a fixed set of six corner and edge characters. Any other style draws the
// whole box with the low byte of its own number as the one character.
BoxChars BoxStyle(int style) {
    switch (style) {
        case 1:
            return {218, 191, 192, 217, 196, 179};
        case 2:
            return {201, 187, 200, 188, 205, 186};
        case 3:
            return {213, 184, 212, 190, 205, 179};
        case 4:
            return {214, 183, 211, 189, 196, 186};
        default: {
            auto c = static_cast<std::uint8_t>(style);
            return {c, c, c, c, c, c};
        }
    }
}

}  // namespace

// Accepts "LPT1" with its letters in any case, with or without a trailing colon. The digit must be
// 1, so "lpt1:" matches and "LPT2" does not.
bool IsPrinterDevice(std::string_view name) {
    if (name.size() == 5 && name.back() == ':') name.remove_suffix(1);
    if (name.size() != 4) return false;
    return (name[0] | 0x20) == 'l' && (name[1] | 0x20) == 'p' && (name[2] | 0x20) == 't' &&
           name[3] == '1';
}

// A key is one byte, or a zero byte followed by a second byte that is kept as a multiple of 256.
// For example "\0H" gives 256 * 72 = 18432, and KeyTextOf(18432) gives "\0H" back.
int KeyCodeOf(const std::string& keyText) {
    if (keyText.empty()) return 0;
    auto first = static_cast<std::uint8_t>(keyText[0]);
    if (first != 0) return first;
    if (keyText.size() < 2) return 0;
    return 256 * static_cast<std::uint8_t>(keyText[1]);
}

std::string KeyTextOf(int keyCode) {
    if (keyCode <= 0) return {};
    if (keyCode < 256) return std::string(1, static_cast<char>(keyCode));
    return std::string{'\0', static_cast<char>(keyCode / 256)};
}

Console::Console(Backend& backend)
    : backend_(backend), channels_(std::make_unique<Channels>(*this)) {}

Console::~Console() = default;

// ---------------------------------------------------------------- screen

void Console::putChar(int row, int col, std::uint8_t ch, int attr) {
    Cell& c = cells_[Index(row, col)];
    c.ch = ch;
    // kKeepAttribute leaves the cell's colour as it was and changes only its character.
    if (attr != kKeepAttribute) c.attr = static_cast<std::uint8_t>(attr);
}

void Console::locate(std::optional<int> row, std::optional<int> col) {
    // Each coordinate is optional and clamped to the screen, so locate(std::nullopt, 99) moves
    // only the column, to 80.
    if (row) row_ = std::clamp(*row, 1, kRows);
    if (col) col_ = std::clamp(*col, 1, kCols);
}

void Console::showCursor(CursorShape shape) {
    cursorVisible_ = true;
    cursorShape_ = shape;
}

void Console::hideCursor() { cursorVisible_ = false; }

void Console::setTextMode() {
    // The model is always 80 x 25 colour text; the backend takes the
    // terminal into its full-screen mode when it is created.
    cursorShape_ = CursorShape::Underline;
}

// Puts the foreground's low four bits first, the background's low three bits times 16 after them,
// and adds 128 when bit 16 of fg is set. For example, setColour(20, 1) gives 4 + 16 + 128 = 148.
void Console::setColour(int fg, int bg) { attr_ = (fg & 15) + 16 * (bg & 7) + (fg & 16 ? 128 : 0); }

void Console::clearScreen() {
    // Four blank cells at a time from one 64-bit pattern made once: the
    // cell-by-cell loop compiled to a store-and-reload of its pattern on
    // every pass, and clearing was a fifth of a command-line run's time.
    static_assert(sizeof(Cell) == 2 && sizeof cells_ % 8 == 0);
    const Cell blank{' ', static_cast<std::uint8_t>(attr_)};
    const Cell four[4] = {blank, blank, blank, blank};
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, four, sizeof pattern);
    auto* bytes = reinterpret_cast<unsigned char*>(cells_.data());
    for (std::size_t at = 0; at < sizeof cells_; at += sizeof pattern)
        std::memcpy(bytes + at, &pattern, sizeof pattern);
    // The fill uses the current colour attr_, and the cursor goes home to row 1, column 1.
    row_ = 1;
    col_ = 1;
}

void Console::newline() {
    col_ = 1;
    // Below the last row the screen scrolls. The listener first gets the text of row 1 as it
    // leaves, then every row moves up one, and row 25 is blanked in the current colour.
    if (row_ < kRows) {
        ++row_;
        return;
    }
    if (listener_ != nullptr) listener_->scrolled(rowText(1));
    std::move(cells_.begin() + kCols, cells_.end(), cells_.begin());
    std::fill(cells_.end() - kCols, cells_.end(), Cell{' ', static_cast<std::uint8_t>(attr_)});
}

void Console::printContinued(const std::string& text) {
    for (char ch : text) {
        // The wrap is checked before each character, so nothing is put into a column past 80. The
        // last check moves the cursor down once a row is filled.
        if (col_ > kCols) newline();
        putChar(row_, col_, static_cast<std::uint8_t>(ch), attr_);
        ++col_;
    }
    if (col_ > kCols) newline();
}

void Console::print(const std::string& text) {
    const int startColumn = col_;
    printContinued(text);
    // A text whose last character went into column 80 has already moved the
    // cursor to the next line, wherever on its row it started.
    const auto reach = static_cast<std::size_t>(startColumn - 1) + text.size();
    // Starting at column 71 with a ten-character text, reach is 70 + 10 = 80, a multiple of 80.
    // printContinued has already moved down, so no second newline is added. An empty text always
    // gets its newline.
    if (!(text.size() > 0 && reach % kCols == 0)) newline();
}

void Console::tabTo(int column) {
    column = std::clamp(column, 1, kCols);
    // A column left of the cursor starts a new line first; the gap up to the column is then filled
    // with blanks in the current colour.
    if (col_ > column) newline();
    while (col_ < column) {
        putChar(row_, col_, ' ', attr_);
        ++col_;
    }
}

void Console::printAt(const std::string& text, int row, int col, int attr) {
    // An empty text writes nothing, so it is not held to a place on the
    // screen (a text after a figure that ends in column 80 may be empty).
    if (text.empty()) return;
    // A text longer than the rest of the row runs on into the next rows.
    // Blanks do so to clear rows; anything else running on is counted.
    const std::size_t room = static_cast<std::size_t>(kCols - col + 1);
    // An overrun is counted only when something other than a blank lies beyond the room: "AB" at
    // column 80 counts, "A  " does not.
    if (text.size() > room && text.find_first_not_of(' ', room) != std::string::npos)
        ++rowOverruns_;
    int index = Index(row, col);
    for (char ch : text) {
        // Writing stops after the last cell of row 25 instead of wrapping round to the top.
        if (index >= kRows * kCols) break;
        Cell& c = cells_[index++];
        c.ch = static_cast<std::uint8_t>(ch);
        if (attr != kKeepAttribute) c.attr = static_cast<std::uint8_t>(attr);
    }
}

void Console::drawBox(int top, int left, int bottom, int right, int style, int attr) {
    const BoxChars b = BoxStyle(style);
    // Edges are drawn first and corners last, so the corners overwrite the edge ends. A box only
    // two cells wide or tall has no edge between its corners.
    for (int c = left + 1; c < right; ++c) {
        putChar(top, c, b.h, attr);
        putChar(bottom, c, b.h, attr);
    }
    for (int r = top + 1; r < bottom; ++r) {
        putChar(r, left, b.v, attr);
        putChar(r, right, b.v, attr);
    }
    putChar(top, left, b.tl, attr);
    putChar(top, right, b.tr, attr);
    putChar(bottom, left, b.bl, attr);
    putChar(bottom, right, b.br, attr);
}

void Console::fillRect(int top, int left, int bottom, int right, int attr) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            cells_[Index(r, c)] = Cell{' ', static_cast<std::uint8_t>(attr)};
}

void Console::paintRect(int top, int left, int bottom, int right, int attr) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            cells_[Index(r, c)].attr = static_cast<std::uint8_t>(attr);
}

void Console::scrollRect(int top, int left, int bottom, int right, Direction dir, int count,
                         int fillAttr) {
    // The rectangle is copied first, so each cell reads the old contents in whatever direction it
    // moves. A count as large as the height or width blanks the whole rectangle.
    const SavedRect before = saveRect(top, left, bottom, right);
    const int height = bottom - top + 1;
    const int width = right - left + 1;
    int dr = 0, dc = 0;
    switch (dir) {
        case Direction::Up:
            dr = -count;
            break;
        case Direction::Down:
            dr = count;
            break;
        case Direction::Left:
            dc = -count;
            break;
        case Direction::Right:
            dc = count;
            break;
    }
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            // Each cell takes the one count places back against the direction: scrolling up by 1
            // fills row r from old row r + 1. Cells with no source in the rectangle get blanks in
            // fillAttr.
            const int sr = r - dr, sc = c - dc;
            Cell& dst = cells_[Index(top + r, left + c)];
            if (sr >= 0 && sr < height && sc >= 0 && sc < width) {
                dst = before.cells[sr * width + sc];
            } else {
                dst = Cell{' ', static_cast<std::uint8_t>(fillAttr)};
            }
        }
    }
}

SavedRect Console::saveRect(int top, int left, int bottom, int right) const {
    SavedRect s{top, left, bottom, right, {}};
    s.cells.reserve(static_cast<std::size_t>((bottom - top + 1) * (right - left + 1)));
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) s.cells.push_back(cells_[Index(r, c)]);
    return s;
}

void Console::restoreRect(const SavedRect& saved) {
    std::size_t i = 0;
    // at() throws if the saved cells are fewer than the rectangle holds, instead of reading past
    // them.
    for (int r = saved.top; r <= saved.bottom; ++r)
        for (int c = saved.left; c <= saved.right; ++c) cells_[Index(r, c)] = saved.cells.at(i++);
}

std::uint8_t Console::cellChar(int row, int col) const { return cells_[Index(row, col)].ch; }
std::uint8_t Console::cellAttr(int row, int col) const { return cells_[Index(row, col)].attr; }

std::string Console::rowText(int row, int from, int to) const {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(cellChar(row, c));
    return s;
}

void Console::present() {
    // Nothing reaches the backend when cells, cursor position, visibility and shape all match what
    // was last presented; the first call always presents.
    if (presentedOnce_ && presentedCells_ == cells_ && presentedRow_ == row_ &&
        presentedCol_ == col_ && presentedVisible_ == cursorVisible_ &&
        presentedShape_ == cursorShape_)
        return;
    backend_.present(cells_, row_, col_, cursorVisible_, cursorShape_);
    presentedCells_ = cells_;
    presentedRow_ = row_;
    presentedCol_ = col_;
    presentedVisible_ = cursorVisible_;
    presentedShape_ = cursorShape_;
    presentedOnce_ = true;
}

// ---------------------------------------------------------------- keyboard

void Console::takeEvent(const InputEvent& ev) {
    switch (ev.kind) {
        case InputEvent::Kind::None:
            break;
        case InputEvent::Kind::Key:
            // Ins flips the console's own insert flag even when the key itself no longer fits in
            // the type-ahead.
            if (ev.key == key::Ins) insert_ = !insert_;
            if (typeAhead_.size() < kTypeAheadSize) {
                typeAhead_.push_back(ev.key);
            } else {
                bell();  // a full type-ahead buffer beeps, as the keyboard does
            }
            break;
        case InputEvent::Kind::Mouse: {
            const MouseEvent& m = ev.mouse;
            // The position is clamped to the limits set by mouseLimits before anything stores it.
            const int row = std::clamp(m.row, mouseTop_, mouseBottom_);
            const int col = std::clamp(m.col, mouseLeft_, mouseRight_);
            // A press is counted only when a button goes from up to down, and it records where
            // this happened; a button held down over many reports counts once.
            if (m.left && !mouse_.left) presses_[0] = {presses_[0].count + 1, row, col};
            if (m.right && !mouse_.right) presses_[1] = {presses_[1].count + 1, row, col};
            mouse_ = {row, col, m.left, m.right};
            break;
        }
        case InputEvent::Kind::Resize:
            break;
    }
}

void Console::pump(int timeoutMs) {
    pumped_ = false;
    // While keys are waiting nothing is asked of the backend, and pumped_ stays false.
    if (!typeAhead_.empty()) return;
    const InputEvent ev = backend_.waitInput(timeoutMs);
    // pumped_ is set for any event that arrives, including a mouse report or a resize that adds no
    // key.
    pumped_ = ev.kind != InputEvent::Kind::None;
    takeEvent(ev);
}

int Console::idleWait() {
    // The clock on the screen shows minutes: nothing changes before the next
    // one unless input arrives (a few ms late rather than early).
    const Clock c = backend_.now();
    // Waits until just after the next whole minute. At 12:30:45.300 that is 14 * 1000 + 700 + 5 =
    // 14705 ms.
    const int toNextMinute =
        (59 - std::clamp(c.second, 0, 59)) * 1000 + (1000 - std::clamp(c.millisecond, 0, 999)) + 5;
    // While locksReadable() holds, the wait is cut to at most one second.
    return backend_.locksReadable() ? std::min(toNextMinute, 1000) : toNextMinute;
}

void Console::idle(int timeoutMs) {
    if (!typeAhead_.empty()) return;
    present();
    // A given timeout is capped at the wait to the next minute, while kUntilClockChanges waits
    // that whole time.
    pump(timeoutMs == kUntilClockChanges ? idleWait() : std::min(timeoutMs, idleWait()));
}

std::string Console::pollKey() {
    pump(0);
    if (typeAhead_.empty()) return {};
    const int code = typeAhead_.front();
    typeAhead_.pop_front();
    return KeyTextOf(code);
}

std::string Console::nextInput() {
    std::string k = pollKey();
    // A mouse report or a resize taken while looking is news for the reader.
    if (!k.empty() || pumped_) return k;
    // Only when nothing at all arrived does it present the screen and wait, then look again. The
    // second look may still give an empty text.
    idle();
    return pollKey();
}

int Console::peekKey() {
    pump(0);
    if (typeAhead_.empty()) return 0;
    const int code = typeAhead_.front();
    // An extended key is returned negated: the code 18432 (second byte 72) peeks as -72, while a
    // plain key peeks as its byte.
    return code < 256 ? code : -(code / 256);
}

void Console::flushKeys() {
    typeAhead_.clear();
    // This drops both the keys queued here and any input the backend still holds.
    backend_.flushInput();
}

void Console::pushKeys(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        int code = static_cast<std::uint8_t>(text[i]);
        // A zero byte joins the byte after it into one extended code, as KeyCodeOf does; a zero at
        // the very end stays a code of 0.
        if (code == 0 && i + 1 < text.size()) code = 256 * static_cast<std::uint8_t>(text[++i]);
        // Keys after the fifteenth are dropped silently, without the bell that takeEvent gives.
        if (typeAhead_.size() >= kTypeAheadSize) break;
        typeAhead_.push_back(code);
    }
}

ShiftState Console::shiftState() {
    ShiftState s = backend_.shiftState();
    // The console's own Ins flag counts as insert on even when the backend does not report it. Alt
    // is reported only when the backend knows its state.
    s.insert = s.insert || insert_;
    if (!s.altKnown) s.alt = false;
    return s;
}

// ---------------------------------------------------------------- mouse

int Console::mouseReset() {
    // Resets the position and press counts, and sets the limits to the whole screen; returns 2
    // when a mouse is there and 0 when not.
    mousePresent_ = backend_.mouseAvailable();
    mouse_ = {};
    presses_[0] = presses_[1] = {};
    mouseTop_ = 1;
    mouseLeft_ = 1;
    mouseBottom_ = kRows;
    mouseRight_ = kCols;
    return mousePresent_ ? 2 : 0;
}

void Console::mouseShow() {
    if (!mousePresent_) return;
    mouseVisible_ = true;
    backend_.setMouseVisible(true);
}

void Console::mouseHide() {
    if (!mousePresent_) return;
    mouseVisible_ = false;
    backend_.setMouseVisible(false);
}

Console::MouseStatus Console::mouseState() { return mousePresent_ ? mouse_ : MouseStatus{}; }

Console::MousePresses Console::mousePresses(MouseButton button) {
    if (!mousePresent_) return {};
    // Returns the count and the place of the last press, then clears the count but keeps the
    // place.
    MousePresses& p = presses_[static_cast<int>(button)];
    MousePresses result = p;
    p.count = 0;
    return result;
}

void Console::discardMouseClicks() {
    presses_[0].count = 0;
    presses_[1].count = 0;
}

void Console::mouseLimits(int top, int left, int bottom, int right) {
    mouseTop_ = top;
    mouseLeft_ = left;
    mouseBottom_ = bottom;
    mouseRight_ = right;
}

// ---------------------------------------------------------------- system

std::string Console::today() {
    const Clock c = backend_.now();
    char buf[16];
    // Month, day and year are cut to 2, 2 and 4 digits, so the text always fits its buffer as
    // MM-DD-YYYY.
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", c.month % 100, c.day % 100, c.year % 10000);
    return buf;
}

Date Console::date() {
    const Clock c = backend_.now();
    return Date{c.year, c.month, c.day};
}

std::string Console::currentTime() {
    const Clock c = backend_.now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", c.hour % 100, c.minute % 100, c.second % 100);
    return buf;
}

int Console::runCommandInterpreter(const std::string& command) {
    std::string pending;
    // Keys still waiting are handed to the interpreter as text and cleared here, so they are not
    // read again after it returns; the screen is presented first.
    for (int code : typeAhead_) pending += KeyTextOf(code);
    typeAhead_.clear();
    present();
    const int rc = backend_.runCommandInterpreter(command, pending);
    return rc;
}

std::string Console::commandInterpreterPath() { return backend_.commandInterpreterPath(); }

int Console::osVersion() { return backend_.osVersion(); }

// Host paths are UTF-8; the program's texts are code page 437.
std::string Console::programPath() { return cp437::FromUtf8(backend_.programPath()); }

std::string Console::currentDirectory(char /*drive*/) {
    // An empty directory from the backend shows as "/", and the drive argument is not used.
    const std::string dir = cp437::FromUtf8(backend_.currentDirectory());
    return dir.empty() ? std::string{"/"} : dir;
}

// A single tone goes through playTones, which presents the screen before sounding.
void Console::sound(int frequency, int ticks) { playTones({Tone{frequency, ticks}}); }

void Console::playTones(const std::vector<Tone>& tones) {
    present();
    backend_.playTones(tones);
}

void Console::bell() {
    present();
    backend_.bell();
}

long Console::freeMemory() { return backend_.freeMemory(); }

int Console::displayType() { return backend_.displayType(); }

bool Console::monochromePort() { return backend_.monochromePort(); }

int Console::startAttribute() { return backend_.startAttribute(); }

void Console::shutdown(int startAttr) {
    present();
    backend_.shutdown(startAttr);
}

// The host gives the name in UTF-8; reports and the screen hold code page
// 437, one byte a letter, so that the name is centred by its characters.
std::string Console::userName() { return cp437::FromUtf8(backend_.userName()); }

namespace {
// A typed directory as a host path ("" for the current directory).
std::optional<std::string> HostDirectory(const std::string& typed) {
    // ResolvePath gives no value for a directory it cannot map, which callers turn into
    // kPathNotFound or an empty FileSystemInfo. An empty result means the current directory and
    // becomes ".".
    std::optional<std::string> dir = ResolvePath(typed);
    if (dir && dir->empty()) *dir = ".";
    return dir;
}
}  // namespace

int Console::directoryStatus(const std::string& typedDir) {
    const std::optional<std::string> dir = HostDirectory(typedDir);
    if (!dir) return err::kPathNotFound;
    return backend_.directoryStatus(*dir);
}

ProcessorInfo Console::processorInfo() { return backend_.processorInfo(); }

MemoryInfo Console::memoryInfo() { return backend_.memoryInfo(); }

FileSystemInfo Console::fileSystemInfo(const std::string& typedDir) {
    const std::optional<std::string> dir = HostDirectory(typedDir);
    if (!dir) return {};
    return backend_.fileSystemInfo(*dir);
}

TerminalInfo Console::terminalInfo() { return backend_.terminalInfo(); }

DeviceInfo Console::deviceInfo() { return backend_.deviceInfo(); }

MouseInfo Console::mouseInfo() {
    const bool present = backend_.mouseAvailable();
    // The button count is asked of the backend only when a mouse is there; otherwise it is 0.
    return MouseInfo{present, present ? backend_.mouseButtons() : 0};
}

}  // namespace kestro
