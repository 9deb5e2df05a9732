#include "invest/result_lines.h"

#include <cmath>
#include <vector>

#include "framework/end_of_calculation.h"
#include "framework/screen.h"

namespace kestro::invest {
namespace {

bool FieldStartsAt(std::string_view picture, std::size_t i) {
    return picture[i] == '#' ||
           (picture[i] == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
}

// One past the last character of the field that starts at `start`.
std::size_t FieldEnd(std::string_view picture, std::size_t start) {
    std::size_t i = start;
    while (i < picture.size() && (picture[i] == '#' || picture[i] == ',')) ++i;
    if (i < picture.size() && picture[i] == '.') {
        ++i;
        while (i < picture.size() && picture[i] == '#') ++i;
    }
    return i;
}

// Where each field of the picture starts.
std::vector<std::size_t> FieldStarts(std::string_view picture) {
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < picture.size()) {
        if (FieldStartsAt(picture, i)) {
            starts.push_back(i);
            i = FieldEnd(picture, i);
        } else {
            ++i;
        }
    }
    return starts;
}

}  // namespace

void DoublingTimeLine(Console& con, const std::string& line, double years, int row, int col) {
    if (std::isfinite(years)) {
        PrintPictureLine(con, line, years, row, col);
        return;
    }
    PrintPictureLine(con, line, 0, row, col);
    const auto starts = FieldStarts(line);
    if (starts.empty()) return;
    const std::size_t width = FieldEnd(line, starts.front()) - starts.front();
    std::string word = kNeverDoubles;
    if (word.size() < width) word.insert(0, width - word.size(), ' ');
    con.printAt(word, row, col + static_cast<int>(starts.front()), 112);
}

std::string UsingEach(std::string_view picture,
                      std::initializer_list<std::pair<double, Precision>> values) {
    const auto starts = FieldStarts(picture);
    std::string text;
    std::size_t index = 0;
    for (const auto& [value, precision] : values) {
        if (index >= starts.size()) break;
        const std::size_t from = index == 0 ? 0 : starts[index];
        const std::size_t to = index + 1 < starts.size() ? starts[index + 1] : picture.size();
        text += FormatUsing(picture.substr(from, to - from), value, precision);
        ++index;
    }
    return text;
}

void RunCalculation(AppContext& ctx, const std::string& title,
                    const std::function<void(AppContext&)>& body) {
    do {
        CalculatorScreen(ctx, title);
        body(ctx);
    } while (EndOfCalculation(ctx) == 'Y');
}

}  // namespace kestro::invest
