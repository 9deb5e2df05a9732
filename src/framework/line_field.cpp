/*
 * LineField draws a LineEdit model on one screen row and feeds it keys from NextKey until the
 * model reports Accepted or Left, redrawing the text after each other key; it then reads the
 * field's cells back from the screen and shows them in the final attribute. EditLine prepares the
 * row and text for it and keeps the exit code in ctx.entry.result.
 */
#include "framework/line_field.h"

#include <algorithm>

#include "console/keys.h"
#include "framework/edit_models.h"
#include "framework/key_source.h"

namespace kestro {
int LineField(Console& con, std::string& text, int row, int col, bool numericOnly, bool upperCase,
              int editAttr, int finalAttr) {
    // The field never reaches past the right edge of the screen.
    const int width = std::clamp(static_cast<int>(text.size()), 0, std::max(0, kCols - col + 1));
    // The model gets only as many characters as fit on the screen; a longer text is cut to that
    // width.
    LineEdit field(text.substr(0, static_cast<std::size_t>(width)), numericOnly, upperCase);

    con.printAt(field.text(), row, col, editAttr);
    con.announce(Prompt{PromptKind::Text, TrimBlanks(con.rowText(row, 1, std::max(1, col - 1))),
                        row, width, 0, false, TrimBlanks(field.text()), col, width});
    for (;;) {
        // The model's cursor is 0-based, so adding it to col gives the screen column of the cell
        // it stands on.
        con.locate(row, col + field.cursor());
        con.showCursor(field.insert() ? CursorShape::Block : CursorShape::Underline);
        const EditOutcome outcome = field.key(KeyCodeOf(NextKey(con)));
        if (outcome == EditOutcome::Accepted || outcome == EditOutcome::Left) break;
        con.printAt(field.text(), row, col, editAttr);
    }

    // The answer is taken from the screen cells rather than the model; with width 0 there are no
    // cells to read, so the text comes back empty.
    text = width > 0 ? con.rowText(row, col, col + width - 1) : std::string{};
    // Only a field ended with Enter reports its trimmed text as accepted.
    if (field.exitCode() == linefield::kEnter) con.accepted(TrimBlanks(text));
    con.printAt(text, row, col, finalAttr);
    con.hideCursor();
    return field.exitCode();
}

int EditLine(AppContext& ctx, std::string& text, int row, int col, int width, bool numericOnly,
             bool upperCase, int blankAttr) {
    Console& con = ctx.console;
    con.locate(row, col);
    if (col <= kCols)
        con.printAt(std::string(static_cast<std::size_t>(kCols - col + 1), ' '), row, col,
                    blankAttr);
    std::string field = TrimBlanks(text);
    // The trimmed text is padded with blanks or cut to width, because LineField takes its field
    // width from the text's length.
    field.resize(static_cast<std::size_t>(std::max(0, width)), ' ');
    ctx.entry.result = 0;
    const int exitCode = LineField(con, field, row, col, numericOnly, upperCase, 112, 14);
    text = TrimBlanks(field);
    ctx.entry.result = exitCode;
    return exitCode;
}

}  // namespace kestro
