#include "invest/result_lines.h"

#include <cmath>

#include "framework/screen.h"

namespace kestro::invest {

void DoublingTimeLine(Console& con, const std::string& line, double years, int row, int col) {
    if (std::isfinite(years)) {
        PrintPictureLine(con, line, years, row, col);
        return;
    }
    PrintPictureLine(con, line, 0, row, col);
    const auto fields = PictureFields(line);
    if (fields.empty()) return;
    const std::size_t width = fields.front().end - fields.front().start;
    std::string word = kNeverDoubles;
    if (word.size() < width) word.insert(0, width - word.size(), ' ');
    con.printAt(word, row, col + static_cast<int>(fields.front().start), kResultNumber);
}

}  // namespace kestro::invest
