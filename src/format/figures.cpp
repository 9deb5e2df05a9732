#include "format/figures.h"

#include <charconv>
#include <limits>

namespace kestro {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first numeric field of a picture, as the formatter reads it: from a
// "#" (or a "." before a "#"), the run of "#" and ",", a point and its
// "#"s, at most 24 positions.
std::string_view FirstField(std::string_view picture) {
    std::size_t start = 0;
    while (start < picture.size() &&
           !(picture[start] == '#' ||
             (picture[start] == '.' && start + 1 < picture.size() && picture[start + 1] == '#')))
        ++start;
    if (start == picture.size()) return {};
    constexpr int kMaxPositions = 24;
    std::size_t i = start;
    int positions = 0;
    while (i < picture.size() && positions < kMaxPositions &&
           (picture[i] == '#' || picture[i] == ','))
        ++i, ++positions;
    if (i < picture.size() && positions < kMaxPositions && picture[i] == '.') {
        ++i, ++positions;
        while (i < picture.size() && positions < kMaxPositions && picture[i] == '#')
            ++i, ++positions;
    }
    return picture.substr(start, i - start);
}

}  // namespace

std::string ShownDigits(std::string_view picture, double value, Precision p) {
    const std::string_view field = FirstField(picture);
    if (field.empty()) return {};
    const std::string text = FormatUsing(field, value, p);
    // The field's text: blanks or "%" before, then "-", digits with commas,
    // ".", digits, and in exponent form "E+nn" or "D+nn".
    bool negative = false;
    char digits[64];
    int count = 0;
    int pointAfter = -1;  // digits before the point
    int exponent = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            negative = true;
        } else if (IsDigit(c)) {
            if (count == 0 && c == '0') {
                // A leading zero says nothing ("0.50", "%0.5").
                if (pointAfter >= 0) digits[count++] = c;
                continue;
            }
            if (count < static_cast<int>(sizeof digits)) digits[count++] = c;
        } else if (c == '.') {
            pointAfter = count;
        } else if (c == 'E' || c == 'D') {
            std::from_chars(text.data() + i + (text[i + 1] == '+' ? 2 : 1),
                            text.data() + text.size(), exponent);
            break;
        } else if (c != ' ' && c != ',' && c != '%') {
            return {};  // INF, NAN
        }
    }
    if (pointAfter < 0) pointAfter = count;
    // The decimal point moves by the exponent.
    int point = pointAfter + exponent;
    // Zeros after the point say nothing more.
    while (count > point && count > 0 && digits[count - 1] == '0') --count;
    std::string plain;
    if (count == 0) return "0";
    if (negative) plain += '-';
    if (point <= 0) {
        plain += "0.";
        plain.append(static_cast<std::size_t>(-point), '0');
        plain.append(digits, static_cast<std::size_t>(count));
    } else if (point >= count) {
        plain.append(digits, static_cast<std::size_t>(count));
        plain.append(static_cast<std::size_t>(point - count), '0');
    } else {
        plain.append(digits, static_cast<std::size_t>(point));
        plain += '.';
        plain.append(digits + point, static_cast<std::size_t>(count - point));
    }
    return plain;
}

double ShownValue(std::string_view picture, double value, Precision p) {
    const std::string digits = ShownDigits(picture, value, p);
    double shown = std::numeric_limits<double>::quiet_NaN();
    if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), shown);
    return shown;
}

}  // namespace kestro
