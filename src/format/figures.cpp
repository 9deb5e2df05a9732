#include "format/figures.h"

#include <charconv>
#include <limits>

namespace kestro {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with a power of ten ("1234", exponent 3 for 1.234E+03) written as
// a plain decimal.
std::string PlainFromScientific(bool negative, const std::string& digits, int pointAfter) {
    std::string text = negative ? "-" : "";
    if (pointAfter <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-pointAfter), '0');
        text += digits;
    } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
        text += digits;
        text.append(static_cast<std::size_t>(pointAfter) - digits.size(), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(pointAfter));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(pointAfter));
    }
    // A number of zeros after the point says nothing more.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

}  // namespace

std::string ShownDigits(std::string_view picture, double value, Precision p) {
    const std::vector<PictureField> fields = PictureFields(picture);
    if (fields.empty()) return {};
    const PictureField& field = fields.front();
    const std::string text =
        FormatUsing(picture.substr(field.start, field.end - field.start), value, p);
    // The field's text: blanks or "%" before, then "-", digits with commas,
    // ".", digits, and in exponent form "E+nn" or "D+nn".
    bool negative = false;
    std::string digits;
    int pointAfter = -1;  // digits before the point
    int exponent = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            negative = true;
        } else if (IsDigit(c)) {
            digits += c;
        } else if (c == '.') {
            pointAfter = static_cast<int>(digits.size());
        } else if (c == 'E' || c == 'D') {
            std::from_chars(text.data() + i + (text[i + 1] == '+' ? 2 : 1),
                            text.data() + text.size(), exponent);
            break;
        } else if (c != ' ' && c != ',' && c != '%') {
            return {};  // INF, NAN
        }
    }
    if (digits.empty()) return {};
    if (pointAfter < 0) pointAfter = static_cast<int>(digits.size());
    // Leading zeros go ("0.50" keeps its one zero through the point rule).
    std::size_t lead = 0;
    while (lead + 1 < digits.size() && digits[lead] == '0' && static_cast<int>(lead) < pointAfter) {
        ++lead;
    }
    digits.erase(0, lead);
    pointAfter -= static_cast<int>(lead);
    return PlainFromScientific(negative, digits, pointAfter + exponent);
}

double ShownValue(std::string_view picture, double value, Precision p) {
    const std::string digits = ShownDigits(picture, value, p);
    double shown = std::numeric_limits<double>::quiet_NaN();
    if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), shown);
    return shown;
}

}  // namespace kestro
