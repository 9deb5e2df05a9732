#include "framework/line_field.h"

#include <algorithm>

#include "console/keys.h"
#include "framework/key_source.h"

namespace kestro {
namespace {

bool NumericCharacter(int c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

// The exit code for a key that ends the field, or -1.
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
    if (code >= key::F1 && code <= key::F10 && code % 256 == 0)
        return linefield::FunctionKey((code - key::F1) / 256 + 1);
    return -1;
}

}  // namespace

int LineField(Console& con, std::string& text, int row, int col, bool numericOnly, bool upperCase,
              int editAttr, int finalAttr) {
    // The field never reaches past the right edge of the screen.
    const int width = std::clamp(static_cast<int>(text.size()), 0, std::max(0, kCols - col + 1));
    std::string field = text.substr(0, static_cast<std::size_t>(width));
    const std::string initial = field;
    bool insert = false;
    int pos = 0;  // cursor column within the field, 0-based

    const auto paint = [&] { con.printAt(field, row, col, editAttr); };
    const auto deleteAt = [&](int at) {
        field.erase(static_cast<std::size_t>(at), 1);
        field.push_back(' ');
        paint();
    };
    const auto lastColumn = [&] { return std::max(0, width - 1); };

    paint();
    con.announce(Prompt{PromptKind::Text, TrimBlanks(con.rowText(row, 1, std::max(1, col - 1))),
                        row, width, 0, false, TrimBlanks(field), col, width});
    int exitCode = -1;
    while (exitCode < 0) {
        con.locate(row, col + pos);
        con.showCursor(insert ? CursorShape::Block : CursorShape::Underline);
        const int code = KeyCodeOf(NextKey(con));
        exitCode = ExitCodeOf(code);
        if (exitCode >= 0) break;

        if (code >= 32 && code < 256 && code != 127) {
            int c = code;
            if (numericOnly && !NumericCharacter(c)) continue;
            if (upperCase && c >= 'a' && c <= 'z') c -= 32;
            if (width == 0) continue;
            if (insert) {
                field.insert(static_cast<std::size_t>(pos), 1, static_cast<char>(c));
                field.pop_back();
            } else {
                field[static_cast<std::size_t>(pos)] = static_cast<char>(c);
            }
            paint();
            if (pos < lastColumn()) ++pos;
            continue;
        }
        switch (code) {
            case key::Left:
                if (pos > 0) --pos;
                break;
            case key::Right:
                if (pos < lastColumn()) ++pos;
                break;
            case key::Home:
                pos = 0;
                break;
            case key::End: {
                const auto last = field.find_last_not_of(' ');
                if (last == std::string::npos)
                    pos = 0;
                else
                    pos = std::min(static_cast<int>(last) + 1, lastColumn());
                break;
            }
            case key::Backspace:
                if (pos > 0) {
                    --pos;
                    deleteAt(pos);
                }
                break;
            case key::Del:
                if (width > 0) deleteAt(pos);
                break;
            case key::Ins:
                insert = !insert;
                break;
            case key::AltC:
                field.assign(static_cast<std::size_t>(width), ' ');
                pos = 0;
                paint();
                break;
            case key::AltR:
                field = initial;
                paint();
                break;
            default:
                break;  // every other key is ignored
        }
    }

    text = width > 0 ? con.rowText(row, col, col + width - 1) : std::string{};
    if (exitCode == linefield::kEnter) con.accepted(TrimBlanks(text));
    con.printAt(text, row, col, finalAttr);
    con.hideCursor();
    return exitCode;
}

int EditLine(AppContext& ctx, std::string& text, int row, int col, int width, bool numericOnly,
             bool upperCase, int blankAttr) {
    Console& con = ctx.console;
    con.locate(row, col);
    if (col <= kCols)
        con.printAt(std::string(static_cast<std::size_t>(kCols - col + 1), ' '), row, col,
                    blankAttr);
    std::string field = TrimBlanks(text);
    field.resize(static_cast<std::size_t>(std::max(0, width)), ' ');
    ctx.entry.result = 0;
    const int exitCode = LineField(con, field, row, col, numericOnly, upperCase, 112, 14);
    text = TrimBlanks(field);
    ctx.entry.result = exitCode;
    return exitCode;
}

}  // namespace kestro
