#include "editor/window.h"

#include <algorithm>

#include "console/keys.h"
#include "format/format.h"
#include "framework/key_source.h"
#include "framework/report.h"
#include "framework/screen.h"

namespace kestro::editor {
namespace {

constexpr int kInsRow = 24;
constexpr int kInsColumn = 75;
constexpr int kMessageRow = 1;
constexpr int kMessageColumn = 23;
constexpr int kTickMs = 55;
constexpr int kPrinterAttempts = 3;
// The printer takes 80 characters a line; a longer text line goes on in
// the next printed line.
constexpr std::size_t kPrinterWidth = 80;

// The keys that move twice when the same key is already waiting.
bool Repeats(int code) {
    return code == key::Up || code == key::Down || code == key::Left || code == key::Right;
}

}  // namespace

std::string QEDITS::operator()(Lines& lines, const std::string& key, int& action, EditState& st) {
    if (lines.size() != static_cast<std::size_t>(kLineCount)) lines.resize(kLineCount);
    if (action == kOpen) {
        saved_ = con_.saveRect(1, 1, kRows, kCols);
        memory_ = EditMemory{};
        st.top = con_.cursorRow();
        st.left = con_.cursorColumn();
        st.height = std::clamp(st.height, 1, kRows - st.top + 1);
        st.width = std::clamp(st.width, 1, kCols - st.left + 1);
        st.line = std::max(st.line, 1);
        st.column = std::max(st.column, 1);
        OpenState(lines, st);
        showMode(st);
        draw(lines, st);
        showStatus(st);
        placeCursor(st);
        action = kEdit;
        return {};
    }
    if (action == kClose) {
        con_.restoreRect(saved_);
        con_.showCursor(CursorShape::Underline);
        return {};
    }

    if (!key.empty()) {
        const int code = KeyCodeOf(key);
        int repeat = 1;
        if (Repeats(code) && con_.peekKey() == -(code / 256)) {
            (void)TypedKey(con_);
            repeat = 2;
        }
        const KeyOutcome out = ApplyKey(lines, st, memory_, code, repeat);
        if (out.deletedLine != 0) {
            // The deleted line's row lights up for a moment before it goes.
            const int row = st.top + out.deletedLine - st.firstLine;
            if (row >= st.top && row < st.top + st.height)
                con_.paintRect(row, st.left, row, st.left + st.width - 1, kStatusAttr);
            con_.pause(kTickMs);
        }
        if (out.modeChanged) showMode(st);
        if (!out.refusal.empty()) refuse(out.refusal);
        if (out.print) print(lines, st);
    }
    const Console::MousePresses click = con_.mousePresses(MouseButton::Left);
    if (click.count > 0 && click.row >= st.top && click.row < st.top + st.height &&
        click.col >= st.left && click.col < st.left + st.width) {
        MoveTo(lines, st, memory_, st.firstLine + click.row - st.top,
               st.firstColumn + click.col - st.left);
    }
    draw(lines, st);
    showStatus(st);
    placeCursor(st);
    return TypedKey(con_);
}

// Each window row shows its line from the first visible column, cut or
// padded to the window's width; control characters show as their symbols.
void QEDITS::draw(const Lines& lines, const EditState& st) {
    for (int r = 0; r < st.height; ++r) {
        const int n = st.firstLine + r;
        std::string text;
        if (n <= kLineCount) {
            const std::string& line = lines[static_cast<std::size_t>(n - 1)];
            const auto from = static_cast<std::size_t>(st.firstColumn - 1);
            if (from < line.size()) text = line.substr(from, static_cast<std::size_t>(st.width));
        }
        text.resize(static_cast<std::size_t>(st.width), ' ');
        con_.printAt(text, st.top + r, st.left, st.textAttr);
    }
}

void QEDITS::showStatus(const EditState& st) {
    con_.printAt("Line:" + FormatUsing("###,", st.line) + " of" + FormatUsing("###,", st.lastLine),
                 1, 57, kStatusAttr);
    // Columns 1-99 show in two places ("C: 5"), 100-256 in three, which
    // just reach the row's end; the blank after a short number clears the
    // third digit of a wider one shown before it.
    const std::string number =
        st.column < 100 ? FormatUsing("##", st.column) : std::to_string(st.column);
    std::string column = "C:" + number;
    column.resize(static_cast<std::size_t>(kCols - 75), ' ');
    con_.printAt(column, 1, 76, kStatusAttr);
}

void QEDITS::showMode(const EditState& st) {
    con_.printAt(st.insert ? "INS" : "   ", kInsRow, kInsColumn, kStatusAttr);
}

void QEDITS::placeCursor(const EditState& st) {
    con_.locate(st.top + st.line - st.firstLine, st.left + st.column - st.firstColumn);
    con_.showCursor(st.insert ? CursorShape::Block : CursorShape::Underline);
}

// A refused key: the reason on row 1 with a sound until a key is pressed.
void QEDITS::refuse(const std::string& message) {
    const SavedRect row = con_.saveRect(kMessageRow, 1, kMessageRow, kCols);
    con_.printAt(message.substr(0, kCols - kMessageColumn + 1), kMessageRow, kMessageColumn,
                 kMessageAttr);
    SoundEffect(con_, 10);
    (void)NextKey(con_);
    con_.restoreRect(row);
}

void QEDITS::print(const Lines& lines, const EditState& st) {
    const SavedRect row = con_.saveRect(kMessageRow, 1, kMessageRow, kCols);
    bool ready = false;
    for (int attempt = 1; attempt <= kPrinterAttempts && !ready; ++attempt) {
        // A blank and then a backspace must each be taken by the printer.
        ready = con_.printerReady() && con_.printerReady();
        if (ready) break;
        con_.printAt(kTurnPrinterOn + PlainNumberText(attempt), kMessageRow, kMessageColumn,
                     kMessageAttr);
        (void)NextKey(con_);
    }
    if (!ready) {
        con_.restoreRect(row);
        return;
    }
    const int channel = con_.freeChannel();
    int error = con_.openChannel(kPrinterDevice, ChannelMode::Output, channel);
    for (int n = 1; n <= st.lastLine && error == 0; ++n) {
        const std::string& text = lines[static_cast<std::size_t>(n - 1)];
        std::size_t from = 0;
        do {
            error = con_.writeLine(channel, text.substr(from, kPrinterWidth));
            from += kPrinterWidth;
        } while (error == 0 && from < text.size());
        if (n % 10 == 0 || n == st.lastLine)
            con_.printAt(" Writing Lines:" + FormatUsing("###", n) + " ", kMessageRow,
                         kMessageColumn, kMessageAttr);
    }
    const int closed = con_.closeChannel(channel);
    if (error == 0) error = closed;
    con_.restoreRect(row);
    if (error != 0) {
        std::string message = DeviceErrorMessage(error);
        if (message.empty()) message = DeviceErrorMessage(err::kDeviceUnavailable);
        refuse(" " + message + " ");
    }
}

}  // namespace kestro::editor
