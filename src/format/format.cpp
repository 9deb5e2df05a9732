#include "format/format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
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
// Decimal form of a value: its significant digits as one whole number and
// the power of ten of the first one (value = d0.d1d2... x 10^exponent).

struct DecimalForm {
    std::uint64_t digits = 0;  // `count` digits, the first one not zero (0 for zero)
    int count = 0;             // significant digits held (7 or 16; 1 for zero)
    int exponent = 0;
    bool negative = false;
    bool zero = false;
    bool finite = true;
    bool nan = false;
};

__extension__ typedef unsigned __int128 Wide;

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

// Powers of five and ten up to the largest below 2^128, with their bit lengths.
constexpr int kPow5Count = 56;
constexpr int kPow10WideCount = 39;

constexpr int BitLength(Wide v) {
    int bits = 0;
    for (; v != 0; v >>= 1) ++bits;
    return bits;
}

template <int N>
struct PowerTable {
    Wide value[N];
    int bits[N];
};

template <int N>
constexpr PowerTable<N> Powers(unsigned base) {
    PowerTable<N> t{};
    Wide v = 1;
    for (int i = 0; i < N; ++i) {
        t.value[i] = v;
        t.bits[i] = BitLength(v);
        v *= base;
    }
    return t;
}

constexpr PowerTable<kPow5Count> kPow5 = Powers<kPow5Count>(5);
constexpr PowerTable<kPow10WideCount> kPow10Wide = Powers<kPow10WideCount>(10);

int BitWidth(std::uint64_t v) { return static_cast<int>(std::bit_width(v)); }

int WideBitLength(Wide v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return BitWidth(static_cast<std::uint64_t>(v));
}

// 10^-20 to 10^38 as doubles, to guess a value's power of ten.
constexpr int kFirstPow10Double = -20;
constexpr int kPow10DoubleCount = 59;
constexpr std::array<double, kPow10DoubleCount> kPow10Double = [] {
    std::array<double, kPow10DoubleCount> t{};
    for (int i = 0; i < kPow10DoubleCount; ++i) {
        double v = 1;
        const int e = i + kFirstPow10Double;
        for (int j = 0; j < (e < 0 ? -e : e); ++j) v = e < 0 ? v / 10 : v * 10;
        t[static_cast<std::size_t>(i)] = v;
    }
    return t;
}();

enum class Scaled { Fits, TooLarge, NoRoom };

// m x 2^q x 10^k as a whole part below 2^64 and how the part dropped
// compares with one half (-1 below, 0 equal, +1 above), exactly. TooLarge
// when the whole part is 2^64 or more; NoRoom when 128 bits cannot hold the
// arithmetic.
Scaled ScaleByPowerOfTen(std::uint64_t m, int q, int k, std::uint64_t& whole, int& half) {
    if (k >= 0) {
        if (k >= kPow5Count || BitWidth(m) + kPow5.bits[k] > 128) return Scaled::NoRoom;
        // m x 5^k x 2^(q + k); up to 5^27 the power fits 64 bits and the
        // product is one multiplication.
        const Wide product = k <= 27 ? Wide{m} * static_cast<std::uint64_t>(kPow5.value[k])
                                     : Wide{m} * kPow5.value[k];
        const int t = q + k;
        if (t >= 0) {
            if (WideBitLength(product) + t > 64) return Scaled::TooLarge;
            whole = static_cast<std::uint64_t>(product << t);
            half = -1;
            return Scaled::Fits;
        }
        const int s = -t;
        if (s >= 128) return Scaled::NoRoom;
        const Wide w = product >> s;
        if ((w >> 64) != 0) return Scaled::TooLarge;
        whole = static_cast<std::uint64_t>(w);
        const Wide rest = product - (w << s);
        const Wide halfUnit = Wide{1} << (s - 1);
        half = rest < halfUnit ? -1 : rest == halfUnit ? 0 : 1;
        return Scaled::Fits;
    }
    // m x 2^q / 10^j
    const int j = -k;
    if (j >= kPow10WideCount) return Scaled::NoRoom;
    Wide numerator = m;
    Wide denominator = kPow10Wide.value[j];
    if (q >= 0) {
        if (BitWidth(m) + q > 128) return Scaled::NoRoom;
        numerator <<= q;
    } else {
        if (kPow10Wide.bits[j] - q > 127) return Scaled::NoRoom;
        denominator <<= -q;
    }
    Wide w;
    Wide rest;
    if ((numerator >> 64) == 0 && (denominator >> 64) == 0) {
        const auto n64 = static_cast<std::uint64_t>(numerator);
        const auto d64 = static_cast<std::uint64_t>(denominator);
        w = n64 / d64;
        rest = n64 % d64;
    } else {
        w = numerator / denominator;
        rest = numerator - w * denominator;
    }
    if ((w >> 64) != 0) return Scaled::TooLarge;
    whole = static_cast<std::uint64_t>(w);
    const Wide twice = rest << 1;  // the denominator is below 2^127
    half = twice < denominator ? -1 : twice == denominator ? 0 : 1;
    return Scaled::Fits;
}

// The n significant digits of a positive finite x, rounded correctly from
// its binary value (an exact half to the even digit, as to_chars rounds),
// worked out in whole numbers. False for the few magnitudes 128 bits cannot
// hold (below about 1E-17, beyond about 1E+38).
bool ExactDigits(double x, int n, DecimalForm& form) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int q = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        q = biased - 1075;
    }
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    q += zeros;
    // x lies in [2^e2, 2^(e2 + 1)); its power of ten is about e2 log10(2).
    const int e2 = q + BitWidth(m) - 1;
    int e = (e2 * 78913) >> 18;
    // It is one more when x reaches the next power of ten (the table's
    // powers below one are near enough: the loop below checks exactly).
    if (e >= kFirstPow10Double && e < kFirstPow10Double + kPow10DoubleCount - 1 &&
        x >= kPow10Double[static_cast<std::size_t>(e + 1 - kFirstPow10Double)]) {
        ++e;
    }
    const std::uint64_t low = kPow10[static_cast<std::size_t>(n - 1)];
    const std::uint64_t high = kPow10[static_cast<std::size_t>(n)];
    for (int tries = 0; tries < 4; ++tries) {
        std::uint64_t whole = 0;
        int half = 0;
        const Scaled scaled = ScaleByPowerOfTen(m, q, n - 1 - e, whole, half);
        if (scaled == Scaled::NoRoom) return false;
        if (scaled == Scaled::TooLarge || whole >= high) {
            ++e;
            continue;
        }
        if (whole < low) {
            --e;
            continue;
        }
        if (half > 0 || (half == 0 && (whole & 1) != 0)) ++whole;
        if (whole == high) {  // 9.99...95 and up: 10.00... is 1.000... one power higher
            whole = low;
            ++e;
        }
        form.digits = whole;
        form.count = n;
        form.exponent = e;
        return true;
    }
    return false;
}

bool InFloatRange(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

// The same digits from to_chars' exponent form, for the magnitudes
// ExactDigits leaves: "d.ddddddde+XX", n digits.
void ScientificDigits(double x, Precision p, int n, DecimalForm& form) {
    char text[48];
    std::to_chars_result r;
    if (p == Precision::Single && InFloatRange(x)) {
        r = std::to_chars(text, text + sizeof text, static_cast<float>(x),
                          std::chars_format::scientific, n - 1);
    } else {
        r = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, n - 1);
    }
    std::uint64_t digits = 0;
    const char* c = text;
    for (; c < r.ptr && *c != 'e'; ++c) {
        if (*c != '.') digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    ++c;  // 'e'
    const bool negativeExponent = *c == '-';
    int e = 0;
    for (++c; c < r.ptr; ++c) e = e * 10 + (*c - '0');
    form.digits = digits;
    form.count = n;
    form.exponent = negativeExponent ? -e : e;
}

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
        return form;
    }
    // A single-precision value within the float range is a float held in
    // a double: the same binary value, so the same digits.
    const int n = SignificantDigits(p);
    const double x = std::fabs(v);
    if (!ExactDigits(x, n, form)) ScientificDigits(x, p, n, form);
    return form;
}

// The digits of a decimal form as characters, `form.count` of them.
void DigitChars(const DecimalForm& form, char* out) {
    std::uint64_t d = form.digits;
    for (int i = form.count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + d % 10);
        d /= 10;
    }
}

// Rounds digits[0..count) to `keep` digits (keep >= 1), halves going away
// from zero, writing them to `out`. Digits beyond `count` are zeros. Returns
// true when the rounding carried into a new leading digit ("999" -> "1000"
// kept as "100" with the exponent one higher).
bool RoundDigits(const char* digits, int count, int keep, char* out) {
    for (int i = 0; i < keep; ++i) out[i] = i < count ? digits[i] : '0';
    if (keep >= count || digits[keep] < '5') return false;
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

// v / 10^r for r from 1 to 15: each a division by a constant, which the
// compiler turns into a multiplication.
std::uint64_t DividePow10(std::uint64_t v, int r) {
    switch (r) {
        case 1:
            return v / kPow10[1];
        case 2:
            return v / kPow10[2];
        case 3:
            return v / kPow10[3];
        case 4:
            return v / kPow10[4];
        case 5:
            return v / kPow10[5];
        case 6:
            return v / kPow10[6];
        case 7:
            return v / kPow10[7];
        case 8:
            return v / kPow10[8];
        case 9:
            return v / kPow10[9];
        case 10:
            return v / kPow10[10];
        case 11:
            return v / kPow10[11];
        case 12:
            return v / kPow10[12];
        case 13:
            return v / kPow10[13];
        case 14:
            return v / kPow10[14];
        case 15:
            return v / kPow10[15];
        default:
            return v / kPow10[static_cast<std::size_t>(r)];
    }
}

// The value times 10^decimals rounded half away from zero on its decimal
// form, to a whole number: writes its digits to `out` and returns how many
// (none when it rounds to zero). `out` takes exponent + decimals + 2 digits.
int ScaledDigits(const DecimalForm& form, int decimals, char* out) {
    if (form.zero) return 0;
    const int keep = form.exponent + decimals + 1;  // digits at or above 10^-decimals
    if (keep <= 0) {
        // Only 10^-decimals itself is within reach: from a first digit of 5 up.
        if (keep == 0 && form.digits >= 5 * kPow10[static_cast<std::size_t>(form.count - 1)]) {
            out[0] = '1';
            return 1;
        }
        return 0;
    }
    if (keep >= form.count) {
        char* o = std::to_chars(out, out + form.count, form.digits).ptr;
        std::fill_n(o, keep - form.count, '0');
        return keep;
    }
    const int dropped = form.count - keep;
    const std::uint64_t unit = kPow10[static_cast<std::size_t>(dropped)];
    std::uint64_t whole = DividePow10(form.digits, dropped);
    if (form.digits - whole * unit >= unit / 2) ++whole;  // carries to 10^keep at most
    return static_cast<int>(std::to_chars(out, out + keep + 1, whole).ptr - out);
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

    char digits[20];
    DigitChars(form, digits);
    char mantissa[kMaxPositions + 2];
    int exponent = form.exponent;
    if (RoundDigits(digits, form.count, keep, mantissa)) ++exponent;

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
    const int scaledCount = ScaledDigits(form, decimals, scaled);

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
        if (commas == 0) {
            o = std::copy(scaled, scaled + integerDigits, o);
        } else {
            for (int i = 0; i < integerDigits; ++i) {
                if (i > 0 && (integerDigits - i) % 3 == 0) *o++ = ',';
                *o++ = scaled[i];
            }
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

void AppendUsing(std::string& out, std::string_view picture, double value, Precision p) {
    const std::size_t first = FindField(picture, 0);
    if (first == kNoField) {
        out.append(picture);
        return;
    }
    const Field field = ParseField(picture, first);
    char text[kFieldBufferSize];
    const std::size_t length = FormatField(field, value, p, text);
    std::size_t next = FindField(picture, field.end);
    if (next == kNoField) next = picture.size();
    out.append(picture.substr(0, first));
    out.append(text, length);
    out.append(picture.substr(field.end, next - field.end));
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
    // Piece by piece: the first from the picture's start, each other from
    // its field, each up to the next field or the end.
    std::string text;
    text.reserve(picture.size() + 8 * values.size());
    std::size_t at = FindField(picture, 0);
    bool firstPiece = true;
    for (const auto& [value, precision] : values) {
        if (at == kNoField) break;
        const Field field = ParseField(picture, at);
        const std::size_t next = FindField(picture, field.end);
        const std::size_t from = firstPiece ? 0 : at;
        const std::size_t to = next == kNoField ? picture.size() : next;
        char number[kFieldBufferSize];
        text.append(picture.substr(from, at - from));
        text.append(number, FormatField(field, value, precision, number));
        text.append(picture.substr(field.end, to - field.end));
        at = next;
        firstPiece = false;
    }
    return text;
}

namespace {

// A value's digits for its plain text, as characters.
struct PlainDigits {
    char digits[20];
    int count = 0;
    int exponent = 0;
    bool negative = false;
    bool zero = false;
    bool finite = true;
    bool nan = false;
};

// The shortest decimal form that reads back as the value, when it has at
// most the precision's significant digits; otherwise the value rounded to
// that many digits (no shorter text gives it back).
PlainDigits ShortestDecimal(double value, Precision p) {
    const DecimalForm form = ToDecimal(value, p);
    PlainDigits plain;
    plain.negative = form.negative;
    plain.zero = form.zero;
    plain.finite = form.finite;
    plain.nan = form.nan;
    plain.count = form.count;
    plain.exponent = form.exponent;
    if (!form.finite) return plain;
    DigitChars(form, plain.digits);
    if (form.zero) return plain;

    // to_chars' shortest exponent form "d.dddde+XX" (at most 17 digits).
    char text[48];
    std::to_chars_result r;
    const double v = std::fabs(p == Precision::Single ? SingleSignificand(value) : value);
    if (p == Precision::Single && InFloatRange(v)) {
        r = std::to_chars(text, text + sizeof text, static_cast<float>(v),
                          std::chars_format::scientific);
    } else {
        r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
    }
    const char* const e = std::find(text, r.ptr, 'e');
    const int shortestCount = static_cast<int>(e - text) - (e - text > 1 ? 1 : 0);
    if (shortestCount > form.count) return plain;
    char* o = plain.digits;
    for (const char* c = text; c < e; ++c) {
        if (*c != '.') *o++ = *c;
    }
    plain.count = shortestCount;
    int exponent = 0;
    std::from_chars(e + 2, r.ptr, exponent);
    plain.exponent = e[1] == '-' ? -exponent : exponent;
    return plain;
}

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
    const PlainDigits form = ShortestDecimal(value, p);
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
