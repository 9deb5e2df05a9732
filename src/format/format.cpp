#include "format/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "format/numbers.h"

namespace kestro {
namespace {

constexpr int kMaxPositions = 24;
constexpr std::size_t kNoField = std::string_view::npos;

// Largest text one field can produce: "%", sign, 24 digits with grouping
// commas and point, or the exponent form. Comfortably rounded up.
constexpr std::size_t kFieldBufferSize = 80;

int SignificantDigits(Precision p) { return p == Precision::Single ? 7 : 16; }

char ExponentLetter(Precision p) { return p == Precision::Single ? 'E' : 'D'; }

// ---------------------------------------------------------------------------
// Decimal form of a value: its significant digits, most significant first,
// and the power of ten of the first one (value = d0.d1d2... x 10^exponent).

struct DecimalForm {
    char digits[20];
    int count = 0;  // significant digits held (7 or 16)
    int exponent = 0;
    bool negative = false;
    bool zero = false;
    bool finite = true;
    bool nan = false;
};

// Reads to_chars' scientific text "d.ddddde+XX" (digits are at most 17)
// into the digits, skipping the point, and the exponent.
void ReadScientific(const char* text, const char* end, DecimalForm& form) {
    form.count = 0;
    const char* c = text;
    while (c < end && *c != 'e') {
        if (*c != '.') form.digits[form.count++] = *c;
        ++c;
    }
    ++c;  // 'e'
    const bool negativeExponent = *c == '-';
    ++c;
    int e = 0;
    std::from_chars(c, end, e);
    form.exponent = negativeExponent ? -e : e;
}

bool InFloatRange(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

DecimalForm ToDecimal(double value, Precision p) {
    DecimalForm form;
    // A single-precision figure beyond the float range (a running sum that
    // grew past 3.4E+38) keeps its size: its seven digits come from the
    // double that holds it.
    const double v = p == Precision::Single ? SingleSignificand(value) : value;
    form.negative = std::signbit(v);
    if (!std::isfinite(v)) {
        form.finite = false;
        form.nan = std::isnan(v);
        return form;
    }
    if (v == 0.0) {
        form.zero = true;
        form.negative = false;
        form.count = 1;
        form.digits[0] = '0';
        return form;
    }

    const int n = SignificantDigits(p);
    char text[48];
    std::to_chars_result r;
    if (p == Precision::Single && InFloatRange(v)) {
        r = std::to_chars(text, text + sizeof text, std::fabs(static_cast<float>(v)),
                          std::chars_format::scientific, n - 1);
    } else {
        r = std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific,
                          n - 1);
    }
    ReadScientific(text, r.ptr, form);
    return form;
}

// The shortest decimal form that reads back as the value, when it has at
// most the precision's significant digits; otherwise the value rounded to
// that many digits (no shorter text gives it back).
DecimalForm ShortestDecimal(double value, Precision p) {
    DecimalForm form = ToDecimal(value, p);
    if (!form.finite || form.zero) return form;
    char text[48];
    std::to_chars_result r;
    const double v = p == Precision::Single ? SingleSignificand(value) : value;
    if (p == Precision::Single && InFloatRange(v)) {
        r = std::to_chars(text, text + sizeof text, std::fabs(static_cast<float>(v)),
                          std::chars_format::scientific);
    } else {
        r = std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific);
    }
    DecimalForm shortest = form;
    ReadScientific(text, r.ptr, shortest);
    return shortest.count > SignificantDigits(p) ? form : shortest;
}

// Rounds digits[0..count) to `keep` digits (keep >= 1), halves going away
// from zero, writing them to `out`. Digits beyond `count` are zeros. Returns
// true when the rounding carried into a new leading digit ("999" -> "1000"
// kept as "100" with the exponent one higher).
bool RoundDigits(const DecimalForm& form, int keep, char* out) {
    for (int i = 0; i < keep; ++i) out[i] = i < form.count ? form.digits[i] : '0';
    if (keep >= form.count || form.digits[keep] < '5') return false;
    for (int i = keep - 1; i >= 0; --i) {
        if (out[i] != '9') {
            ++out[i];
            return false;
        }
        out[i] = '0';
    }
    out[0] = '1';  // all nines: 10^k, the trailing digits are already zeros
    return true;
}

// Writes "E+05" style exponents: letter, sign, at least two digits.
char* WriteExponent(char* out, char letter, int exponent) {
    *out++ = letter;
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + 4, magnitude).ptr;
}

// ---------------------------------------------------------------------------
// Pictures.

struct Field {
    std::size_t begin = 0;  // first character of the field in the picture
    std::size_t end = 0;    // one past its last character
    int integerPositions = 0;
    int decimals = 0;
    bool point = false;
    bool grouping = false;

    int Width() const { return integerPositions + (point ? 1 : 0) + decimals; }
};

bool FieldStartsAt(std::string_view picture, std::size_t i) {
    return picture[i] == '#' ||
           (picture[i] == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
}

std::size_t FindField(std::string_view picture, std::size_t from) {
    for (std::size_t i = from; i < picture.size(); ++i) {
        if (FieldStartsAt(picture, i)) return i;
    }
    return kNoField;
}

// Reads the field that starts at `start` (FieldStartsAt must hold there).
// Once a field has its 24 positions it ends; whatever follows is scanned
// as ordinary picture text.
Field ParseField(std::string_view picture, std::size_t start) {
    Field field;
    field.begin = start;
    std::size_t i = start;
    const std::size_t n = picture.size();
    int positions = 0;
    while (i < n && positions < kMaxPositions && (picture[i] == '#' || picture[i] == ',')) {
        if (picture[i] == ',') field.grouping = true;
        ++field.integerPositions;
        ++positions;
        ++i;
    }
    if (i < n && positions < kMaxPositions && picture[i] == '.') {
        field.point = true;
        ++positions;
        ++i;
        while (i < n && positions < kMaxPositions && picture[i] == '#') {
            ++field.decimals;
            ++positions;
            ++i;
        }
    }
    field.end = i;
    return field;
}

// Text for a value that cannot be shown as a number at all.
std::size_t FormatNotFinite(const DecimalForm& form, char* out) {
    char* o = out;
    *o++ = '%';
    if (form.nan) {
        *o++ = 'N';
        *o++ = 'A';
        *o++ = 'N';
    } else {
        if (form.negative) *o++ = '-';
        *o++ = 'I';
        *o++ = 'N';
        *o++ = 'F';
    }
    return static_cast<std::size_t>(o - out);
}

// Exponent form after "%" for a value far too wide for its field: the first
// integer position holds the sign, the others the leading digits of the
// mantissa, then the point and the decimals, then the exponent.
std::size_t FormatExponent(const Field& field, const DecimalForm& form, Precision p, char* out) {
    int leading = std::max(field.integerPositions - 1, 0);
    if (leading + field.decimals == 0) leading = 1;
    const int keep = leading + field.decimals;

    char mantissa[kMaxPositions + 2];
    int exponent = form.exponent;
    if (RoundDigits(form, keep, mantissa)) ++exponent;

    char* o = out;
    *o++ = '%';
    *o++ = form.negative ? '-' : ' ';
    o = std::copy(mantissa, mantissa + leading, o);
    if (field.decimals > 0) {
        *o++ = '.';
        o = std::copy(mantissa + leading, mantissa + keep, o);
    }
    o = WriteExponent(o, ExponentLetter(p), exponent - leading + 1);
    return static_cast<std::size_t>(o - out);
}

// Fills one field with a value; returns the length of the text in `out`.
std::size_t FormatField(const Field& field, double value, Precision p, char* out) {
    const DecimalForm form = ToDecimal(value, p);
    if (!form.finite) return FormatNotFinite(form, out);

    const int width = field.Width();
    const int decimals = field.decimals;

    // Far more integer digits than any field can hold: exponent form.
    constexpr int kMaxIntegerDigits = kMaxPositions + 6;
    if (!form.zero && form.exponent >= kMaxIntegerDigits) {
        return FormatExponent(field, form, p, out);
    }

    // The value times 10^decimals, rounded to a whole number: its digits.
    char scaled[kMaxIntegerDigits + kMaxPositions + 4];
    int scaledCount = 0;
    if (!form.zero) {
        const int keep = form.exponent + decimals + 1;  // digits at or above 10^-decimals
        if (keep == 0 && form.digits[0] >= '5') {
            scaled[0] = '1';
            scaledCount = 1;
        } else if (keep > 0) {
            scaledCount = keep;
            if (RoundDigits(form, keep, scaled)) scaled[scaledCount++] = '0';
        }
    }

    // A value that rounds to zero is shown without a sign.
    const bool negative = form.negative && scaledCount > 0;
    const int integerDigits = std::max(scaledCount - decimals, 0);
    const int signRoom = field.integerPositions - (negative ? 1 : 0);
    const bool leadingZero = integerDigits == 0 && (signRoom >= 1 || !field.point);
    const int shownDigits = integerDigits + (leadingZero ? 1 : 0);
    const int commas = field.grouping && shownDigits > 3 ? (shownDigits - 1) / 3 : 0;
    const int length = (negative ? 1 : 0) + shownDigits + commas + (field.point ? 1 : 0) + decimals;

    if (length - width > 4) return FormatExponent(field, form, p, out);

    char* o = out;
    if (length > width) {
        *o++ = '%';
    } else {
        o = std::fill_n(o, width - length, ' ');
    }
    if (negative) *o++ = '-';
    if (leadingZero) {
        *o++ = '0';
    } else {
        for (int i = 0; i < integerDigits; ++i) {
            if (commas > 0 && i > 0 && (integerDigits - i) % 3 == 0) *o++ = ',';
            *o++ = scaled[i];
        }
    }
    if (field.point) {
        *o++ = '.';
        // Decimals: the last `decimals` scaled digits, zero-filled on the left.
        const int missing = std::max(decimals - scaledCount, 0);
        o = std::fill_n(o, missing, '0');
        const int from = std::max(scaledCount - decimals, 0);
        o = std::copy(scaled + from, scaled + scaledCount, o);
    }
    return static_cast<std::size_t>(o - out);
}

void AppendField(std::string& out, const Field& field, double value, Precision p) {
    char text[kFieldBufferSize];
    out.append(text, FormatField(field, value, p, text));
}

}  // namespace

std::string FormatUsing(std::string_view picture, double value, Precision p) {
    const std::size_t first = FindField(picture, 0);
    if (first == kNoField) return std::string(picture);

    const Field field = ParseField(picture, first);
    char text[kFieldBufferSize];
    const std::size_t length = FormatField(field, value, p, text);
    std::size_t next = FindField(picture, field.end);
    if (next == kNoField) next = picture.size();

    const std::string_view before = picture.substr(0, first);
    const std::string_view after = picture.substr(field.end, next - field.end);
    const std::size_t total = before.size() + length + after.size();

    // The usual short picture is put together on the stack and copied once.
    char line[256];
    if (total <= sizeof line) {
        char* o = std::copy(before.begin(), before.end(), line);
        o = std::copy(text, text + length, o);
        std::copy(after.begin(), after.end(), o);
        return std::string(line, total);
    }
    std::string out;
    out.reserve(total);
    out.append(before);
    out.append(text, length);
    out.append(after);
    return out;
}

std::string PrintUsing(std::string_view picture, std::span<const double> values, Precision p) {
    const std::size_t first = FindField(picture, 0);
    if (first == kNoField) return std::string(picture);

    std::string out;
    out.reserve(picture.size() + values.size() * 8);
    out.append(picture.substr(0, first));
    std::size_t at = first;
    for (const double value : values) {
        if (at == kNoField) {  // end of the picture with values left: start it again
            out.append(picture.substr(0, first));
            at = first;
        }
        const Field field = ParseField(picture, at);
        AppendField(out, field, value, p);
        at = FindField(picture, field.end);
        const std::size_t literalEnd = at == kNoField ? picture.size() : at;
        out.append(picture.substr(field.end, literalEnd - field.end));
    }
    return out;
}

std::string PrintUsing(std::string_view picture, std::initializer_list<double> values,
                       Precision p) {
    return PrintUsing(picture, std::span<const double>(values.begin(), values.size()), p);
}

std::vector<PictureField> PictureFields(std::string_view picture) {
    std::vector<PictureField> fields;
    for (std::size_t at = FindField(picture, 0); at != kNoField;) {
        const Field field = ParseField(picture, at);
        fields.push_back({field.begin, field.end});
        at = FindField(picture, field.end);
    }
    return fields;
}

std::string UsingEach(std::string_view picture,
                      std::initializer_list<std::pair<double, Precision>> values) {
    const auto fields = PictureFields(picture);
    std::string text;
    std::size_t index = 0;
    for (const auto& [value, precision] : values) {
        if (index >= fields.size()) break;
        const std::size_t from = index == 0 ? 0 : fields[index].start;
        const std::size_t to = index + 1 < fields.size() ? fields[index + 1].start : picture.size();
        text += FormatUsing(picture.substr(from, to - from), value, precision);
        ++index;
    }
    return text;
}

namespace {

std::string PlainText(double value, Precision p, bool fixedOnly) {
    // A whole number below a million (a count, a year, a row's number) in
    // either precision: its digits at once, as the general way below gives
    // them.
    if (std::fabs(value) < 1e6 && value == std::trunc(value)) {
        if (value == 0) return " 0";
        char whole[8];
        whole[0] = value < 0 ? '-' : ' ';
        const auto r =
            std::to_chars(whole + 1, whole + sizeof whole, static_cast<long>(std::fabs(value)));
        return std::string(whole, r.ptr);
    }
    const DecimalForm form = ShortestDecimal(value, p);
    char text[48];
    char* o = text;
    // Zero and NaN carry no sign.
    *o++ = form.negative && !form.zero && !form.nan ? '-' : ' ';

    if (!form.finite) {
        const char* word = form.nan ? "NAN" : "INF";
        o = std::copy(word, word + 3, o);
        return std::string(text, static_cast<std::size_t>(o - text));
    }
    if (form.zero) {
        *o++ = '0';
        return std::string(text, static_cast<std::size_t>(o - text));
    }

    int count = form.count;
    while (count > 1 && form.digits[count - 1] == '0') --count;
    const char* digits = form.digits;
    const int e = form.exponent;
    const int n = SignificantDigits(p);

    // The fixed-only form still takes an exponent below 10^-n, which no
    // field's decimals reach, so the text stays within its buffer.
    if (fixedOnly ? e >= -n && e < n : e >= -2 && e < n) {
        if (e >= 0) {
            const int integerDigits = e + 1;
            for (int i = 0; i < integerDigits; ++i) *o++ = i < count ? digits[i] : '0';
            if (count > integerDigits) {
                *o++ = '.';
                o = std::copy(digits + integerDigits, digits + count, o);
            }
        } else {
            *o++ = '.';
            o = std::fill_n(o, -e - 1, '0');
            o = std::copy(digits, digits + count, o);
        }
    } else {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            o = std::copy(digits + 1, digits + count, o);
        }
        o = WriteExponent(o, ExponentLetter(p), e);
    }
    return std::string(text, static_cast<std::size_t>(o - text));
}

}  // namespace

std::string PlainNumberText(double value, Precision p) { return PlainText(value, p, false); }

std::string FixedNumberText(double value, Precision p) { return PlainText(value, p, true); }

}  // namespace kestro
