/*
 * Writes a rule-of-72 result line. A finite time goes through ResultLine; an infinite one is
 * printed by hand, with kNeverDoubles in the first picture field, both on the screen and in the
 * announced text.
 */
#include "invest/result_lines.h"

#include <cmath>

#include "framework/questions.h"
#include "framework/screen.h"

namespace kestro::invest {

void DoublingTimeLine(AppContext& ctx, const std::string& line, double years, int row, int col) {
    Console& con = ctx.console;
    if (std::isfinite(years)) {
        ResultLine(ctx, row).put(line, years, col, "doubling_years");
        return;
    }
    PrintPictureLine(con, line, 0, row, col);
    const auto fields = PictureFields(line);
    if (fields.empty()) return;
    const std::size_t width = fields.front().end - fields.front().start;
    std::string word = kNeverDoubles;
    // Left padding right-aligns the word. A field narrower than the word takes it whole.
    if (word.size() < width) word.insert(0, width - word.size(), ' ');
    con.printAt(word, row, col + static_cast<int>(fields.front().start), kResultNumber);
    std::string text = FormatUsing(line, 0);
    text.replace(fields.front().start, width, word);
    Announce(ctx, {std::string(static_cast<std::size_t>(col - 1), ' ') + text, {}});
}

}  // namespace kestro::invest
