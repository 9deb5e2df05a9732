// The picture formatter lays each number into its field from the digits it
// works out once, in whole numbers. Here it is held, text for text, against
// the way the digits used to be had, kept below as the reference: to_chars'
// exponent form (7 or 16 significant digits, rounded from the binary value)
// read back as text, then rounded half away from zero to the field's
// decimals. Both roundings, ties included, must come out the same, in every
// picture the program's sources hold and in every field shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "format/format.h"
#include "format/numbers.h"

// The reference: the formatter as it was before it worked in whole numbers.
namespace kestro::reference {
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
    return reference::PrintUsing(picture, std::span<const double>(values.begin(), values.size()),
                                 p);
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
    const auto fields = reference::PictureFields(picture);
    std::string text;
    std::size_t index = 0;
    for (const auto& [value, precision] : values) {
        if (index >= fields.size()) break;
        const std::size_t from = index == 0 ? 0 : fields[index].start;
        const std::size_t to = index + 1 < fields.size() ? fields[index + 1].start : picture.size();
        text += reference::FormatUsing(picture.substr(from, to - from), value, precision);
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

}  // namespace kestro::reference

#if defined(__SANITIZE_ADDRESS__)
#define KESTRO_DIGITS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRO_DIGITS_SANITIZED 1
#endif
#endif

namespace kestro {
namespace {

// Under AddressSanitizer every comparison costs several times as much: the
// random runs are cut to a fifth there (the tie and edge cases are not).
#ifdef KESTRO_DIGITS_SANITIZED
constexpr std::uint64_t kScale = 5;
#else
constexpr std::uint64_t kScale = 1;
#endif

// Every string of the program's sources with a "#" in it, alone and joined
// with the literals that follow it: its pictures (and a few texts that only
// look like one, which give the formatter no field or a short one).
constexpr const char* kProgramPictures[] = {
    "  ###.## yrs",
    "  Length of Loan is ##.## years",
    "  Payments are due every ### days.",
    "  Principal Amount is ###,###.##",
    " ##  -  #,###,###.##   ##,###,###,###.##   ##,###,###,###.##",
    " ###",
    " ###      Last ",
    " ##########,.## * ##.## * ##.##% = #########,.## (Int.)  Total = ",
    " = #####,.##",
    " = #####,.#######",
    " persons/items.  Every ######,",
    " samples were entered with a MEAN (Average) of ######,.##",
    " video card w/ ###K memory",
    "#",
    "# Diskette drive(s)",
    "# Game port(s)",
    "# Hard disk drive(s)",
    "# Parallel port(s)",
    "# RS232 port(s)",
    "# is ######, Baud",
    "##",
    "## - ",
    "## years",
    "###",
    "### days till your birthday",
    "####",
    "#####",
    "######################.##",
    "###########.##",
    "##########,",
    "##########,.##",
    "##########,.## ",
    "##########,.#######",
    "##########.##",
    "#########,.##",
    "#########,.## annually.",
    "#########.##",
    "#########.####",
    "########,.##",
    "########,.###",
    "########,.###     ",
    "########,.###      ",
    "########.####",
    "#######,",
    "#######.##",
    "#######.###%",
    "######,",
    "#####,",
    "#####,.### BELOW the MEAN (Average)",
    "####K or more",
    "###,",
    "###,###,###.##",
    "###,###.##",
    "###.##",
    "###.###%",
    "###K RAM",
    "##%",
    "##,###,###,###.##",
    "##.#",
    "##.##",
    "##.## year(s).",
    "##.## years,",
    "##.###",
    "##.###%",
    "##.##%, the",
    "#) ",
    "#,###,###.##",
    "#.####%",
    "#.####% daily",
    "(## MB)",
    "(at ##.###)",
    ": ##########,.## =",
    "Annual Interest Rate is ##.###%",
    "Annual interest is #######,.##.  Mortgage reduction is #######,.##",
    "Approximate cost is #######,.##",
    "Area of the circle is          ############,.##",
    "Available clusters  ##########,",
    "Available space       ####, Meg",
    "Bytes per cluster   ##########,",
    "Bytes per sector    ##########,",
    "CPU is 80###",
    "CPU is 8088/80##",
    "Circumference of the circle is ############,.##",
    "Clusters in use     ##########,",
    "DOS Version #.#",
    "DOS Version #.##",
    "Daily Interest Rate is #.####%",
    "Daily interest is #.####%   Payment plus interest is",
    "Daily interest is #.####%.  Amount to pay off ",
    "Determine #) US Dollar or",
    "Disk space in use     ####, Meg",
    "Enter YEAR loan will begin (e.g. ####):",
    "Enter amount for period ### ",
    "Enter the asset's Salvage Value (worth) in ## years:",
    "Entry ###  ",
    "Estimated cost for this transfer is ###,.##",
    "Expanded Memory: #####,K",
    "First is ##",
    "If 'Y' is selected, Remaining principal ##########,.## will be new PRINCIPAL",
    "If a note for #########,.## is due in ### days at a rate of ",
    "If a note for #########,.## is due in ### days at a rate of ##.##%, the",
    "Interest due for ### days is",
    "Interest for #### days is",
    "Interest per day     ##########,.##",
    "Internal Rate of Return (IRR) is ###.####%",
    "It takes ### year(s) to totally reduce the initial",
    "Line: #####,",
    "Maximum early payoff savings: ########,.##",
    "Monthly payment is approximately ######,.##, ",
    "New monthly payment is ######,.##, or ",
    "Page ##",
    "Pmt#/Year      Payment   Principal    Interest       ITD       Balance",
    "Rate = (2 * # Payments per Year) - Interest / Principal * (Total Payments + 1)",
    "Remaining principal  ##########,.##",
    "Sectors per allocation unit  ##",
    "Sectors per cluster          ##",
    "Square meters is #########,.##",
    "Surface area of this sphere    ############,.##",
    "The HIGH is #####,.### to ",
    "The RANGE of data is ########,.### to ",
    "The STANDARD DEVIATION is #####,.### from the MEAN (Average)",
    "The cost for 10000 kilometers is ##,###.##",
    "The investment doubles every ##.## years",
    "This infaltion rate halves its value every ##.## years",
    "This investment will double every ##.## years",
    "Total (possible) tax deductions are approximately ######,.##.",
    "Total amount repaid  ##########,.##",
    "Total clusters      ##########,",
    "Total cubic feet is #######,.##",
    "Total disk space      ####, Meg",
    "Total interest paid  ##########,.##",
    "Total is #########,.## square feet",
    "Total principal      ##########,.##",
    "Total square meters is #########,.##",
    "Transfer time is approximately ###.# minutes",
    "Upper Memory: #####,K",
    "Volume of this sphere          ############,.##",
    "When #####,.###",
    "Year ## :",
    "You are ###.## yrs, or ######, days, or #######, hrs, or ##########, min. old",
    "a cost per mile of ##.###",
    "can be withdrawn ### times per year WITHOUT reducing the",
    "is ###.## with a cost per kilometer of",
    "is ##.## for",
    "on ## compounding period(s) per year.",
    "or #########,.##",
    "or #######,.## cubic yards",
    "w/ ####K or more memory",
    "w/ ###K memory",
    "with the cost per 10000 miles of #####,.##",
};

// The field shapes beyond the program's own: every count of decimals with
// one integer position, with as many as fit, with none, and grouped.
std::vector<std::string> ShapePictures() {
    std::vector<std::string> shapes = {"#", std::string(24, '#'), "#####,",
                                       "###,###,###,###,###,###,", "##."};
    for (int d = 1; d <= 23; ++d) {
        const std::string decimals(static_cast<std::size_t>(d), '#');
        if (d <= 22) shapes.push_back("#." + decimals);
        shapes.push_back(std::string(static_cast<std::size_t>(23 - d), '#') + "." + decimals);
        shapes.push_back("." + decimals);
        if (d <= 13) shapes.push_back("##,###,###." + decimals);
    }
    return shapes;
}

std::vector<std::string> AllPictures() {
    std::vector<std::string> pictures(std::begin(kProgramPictures), std::end(kProgramPictures));
    for (std::string& shape : ShapePictures()) pictures.push_back(std::move(shape));
    return pictures;
}

const char* Name(Precision p) { return p == Precision::Single ? "single" : "double"; }

std::string Exact(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%a (%.17g)", v, v);
    return text;
}

// Compares the formatter's texts with the reference's and counts them.
class Comparison {
  public:
    Comparison() : pictures_(AllPictures()) {
        for (const std::string& p : pictures_) {
            if (reference::PictureFields(p).size() > 1) multiField_.push_back(p);
        }
    }

    ~Comparison() {
        std::cout << "[ compared ] " << values_ << " values, " << texts_ << " texts, "
                  << mismatches_ << " different\n";
    }

    const std::vector<std::string>& pictures() const { return pictures_; }
    std::uint64_t values() const { return values_; }
    std::uint64_t mismatches() const { return mismatches_; }

    // One value in both precisions: in the next picture in turn, as plain
    // and fixed text, and now and then appended, in several fields at once
    // and piece by piece.
    void value(double v) { value(v, v); }

    // The same with the value the single-precision texts are given (a
    // float read from the same decimal text, say).
    void value(double v, double single) {
        ++values_;
        for (const Precision p : {Precision::Single, Precision::Double}) {
            const double x = p == Precision::Single ? single : v;
            const std::string& picture = pictures_[turn_++ % pictures_.size()];
            same("FormatUsing", picture, x, p, FormatUsing(picture, x, p),
                 reference::FormatUsing(picture, x, p));
            same("PlainNumberText", "", x, p, PlainNumberText(x, p),
                 reference::PlainNumberText(x, p));
            same("FixedNumberText", "", x, p, FixedNumberText(x, p),
                 reference::FixedNumberText(x, p));
        }
        if (values_ % 8 == 0) together(v, single);
        previous_[values_ % 3] = v;
    }

    // One value in every picture, both precisions.
    void everywhere(double v) { everywhere(v, v); }

    void everywhere(double v, double single) {
        ++values_;
        for (const Precision p : {Precision::Single, Precision::Double}) {
            const double x = p == Precision::Single ? single : v;
            for (const std::string& picture : pictures_) {
                same("FormatUsing", picture, x, p, FormatUsing(picture, x, p),
                     reference::FormatUsing(picture, x, p));
            }
            same("PlainNumberText", "", x, p, PlainNumberText(x, p),
                 reference::PlainNumberText(x, p));
            same("FixedNumberText", "", x, p, FixedNumberText(x, p),
                 reference::FixedNumberText(x, p));
        }
        together(v, single);
    }

  private:
    void together(double v, double single) {
        const std::string& picture = pictures_[turn_ % pictures_.size()];
        std::string appended = "> ";
        AppendUsing(appended, picture, v, Precision::Double);
        AppendUsing(appended, picture, single, Precision::Single);
        same("AppendUsing", picture, v, Precision::Double, appended,
             "> " + reference::FormatUsing(picture, v, Precision::Double) +
                 reference::FormatUsing(picture, single, Precision::Single));

        const std::string& several = multiField_[turn_ % multiField_.size()];
        const double a = previous_[0];
        const double b = previous_[1];
        for (const Precision p : {Precision::Single, Precision::Double}) {
            same("PrintUsing", several, v, p, PrintUsing(several, {v, a, b, single}, p),
                 reference::PrintUsing(several, {v, a, b, single}, p));
        }
        same("UsingEach", several, v, Precision::Double,
             UsingEach(
                 several,
                 {{v, Precision::Double}, {single, Precision::Single}, {a, Precision::Double}}),
             reference::UsingEach(
                 several,
                 {{v, Precision::Double}, {single, Precision::Single}, {a, Precision::Double}}));
    }

    void same(const char* what, const std::string& picture, double v, Precision p,
              const std::string& text, const std::string& expected) {
        ++texts_;
        if (text == expected) return;
        if (++mismatches_ <= 20) {
            ADD_FAILURE() << what << " \"" << picture << "\" " << Exact(v) << " " << Name(p)
                          << ": \"" << text << "\", was \"" << expected << "\"";
        }
    }

    std::vector<std::string> pictures_;
    std::vector<std::string> multiField_;
    std::uint64_t turn_ = 0;
    std::uint64_t values_ = 0;
    std::uint64_t texts_ = 0;
    std::uint64_t mismatches_ = 0;
    double previous_[3] = {1, -2.5, 1234.5};
};

double FromText(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

double FloatFromText(const std::string& text) {
    float v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return static_cast<double>(v);
}

// A random whole number of `count` digits, the first not zero.
std::string RandomDigits(std::mt19937_64& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        const auto d = static_cast<char>('0' + random() % 10);
        digits += i == 0 && d == '0' ? '1' : d;
    }
    return digits;
}

double Negated(std::mt19937_64& random, double v) { return (random() & 1) != 0 ? -v : v; }

// Magnitudes from 1E-30 to 1E+40: binary values with a random significand,
// and short and long decimal texts read in (amounts as typed or computed).
TEST(DigitsEqual, RandomMagnitudes) {
    Comparison compare;
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> exponent(-30, 40);
    std::uniform_real_distribution<double> significand(1.0, 10.0);
    std::uniform_int_distribution<int> digitCount(1, 17);
    const std::uint64_t count = 4'000'000 / kScale;
    for (std::uint64_t i = 0; i < count; ++i) {
        const int e = exponent(random);
        if (i % 2 == 0) {
            compare.value(Negated(random, significand(random) * std::pow(10.0, e)));
        } else {
            const std::string text =
                RandomDigits(random, digitCount(random)) + "e" + std::to_string(e - 8);
            compare.value(Negated(random, FromText(text)), Negated(random, FloatFromText(text)));
        }
    }
    EXPECT_EQ(compare.mismatches(), 0u);
    EXPECT_EQ(compare.values(), count);
}

// Values a few units of the last binary place either side of a decimal
// that ends in 5: at every scale, with up to 20 integer digits.
TEST(DigitsEqual, RandomValuesNearTies) {
    Comparison compare;
    std::mt19937_64 random(1994);
    std::uniform_int_distribution<int> integerDigits(0, 20);
    std::uniform_int_distribution<int> decimals(0, 24);
    std::uniform_int_distribution<int> steps(-3, 3);
    const std::uint64_t count = 2'000'000 / kScale;
    for (std::uint64_t i = 0; i < count; ++i) {
        const int whole = integerDigits(random);
        const int d = decimals(random);
        std::string text = whole == 0 ? "0" : RandomDigits(random, whole);
        text += "." + (d == 0 ? std::string() : RandomDigits(random, d)) + "5";
        double v = FromText(text);
        auto single = static_cast<float>(FloatFromText(text));
        for (int s = steps(random); s != 0; s += s > 0 ? -1 : 1) {
            v = std::nextafter(v, s > 0 ? INFINITY : 0.0);
            single = std::nextafter(single, s > 0 ? INFINITY : 0.0f);
        }
        const bool negative = (random() & 1) != 0;
        compare.value(negative ? -v : v, negative ? -single : single);
    }
    EXPECT_EQ(compare.mismatches(), 0u);
}

// Whole numbers: counts and years, cents, and beyond 2^53 where not every
// whole number has a binary value.
TEST(DigitsEqual, RandomWholeNumbers) {
    Comparison compare;
    std::mt19937_64 random(360);
    std::uniform_int_distribution<int> digitCount(1, 22);
    const std::uint64_t count = 1'000'000 / kScale;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string text = RandomDigits(random, digitCount(random));
        const double v = FromText(text);
        compare.value(Negated(random, i % 4 == 0 ? v / 100 : v), FloatFromText(text));
    }
    EXPECT_EQ(compare.mismatches(), 0u);
}

// Any binary value at all: random bit patterns of doubles (denormals, NaNs
// and infinities among them), and of floats for single precision.
TEST(DigitsEqual, RandomBitPatterns) {
    Comparison compare;
    std::mt19937_64 random(7);
    const std::uint64_t count = 3'000'000 / kScale;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto bits = random();
        const double v = std::bit_cast<double>(bits);
        const auto single =
            static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        if (i % 3 == 0) {
            compare.value(single);
        } else {
            compare.value(v, single);
        }
    }
    EXPECT_EQ(compare.mismatches(), 0u);
}

// Every tie a field can meet, in every picture: for each count of decimals
// from 0 to 24, a decimal with one more place ending in 5 (x.5, x.x5 ...)
// for every number of significant digits up to 17, so the integer part
// ranges from none (leading zeros after the point) to 16 digits; and the
// binary values just either side of it.
TEST(DigitsEqual, TiesAtEveryScale) {
    Comparison compare;
    std::mt19937_64 random(25);
    for (int decimals = 0; decimals <= 24; ++decimals) {
        for (int significant = 1; significant <= 17; ++significant) {
            for (int draw = 0; draw < 3; ++draw) {
                std::string digits = significant == 1 ? "" : RandomDigits(random, significant - 1);
                const std::string text = digits + "5e-" + std::to_string(decimals + 1);
                const double v = Negated(random, FromText(text));
                const double single = FloatFromText(text) * (std::signbit(v) ? -1 : 1);
                compare.everywhere(v, single);
                compare.everywhere(std::nextafter(v, 0.0), std::nextafter(single, 0.0));
                compare.everywhere(std::nextafter(v, v * 2), std::nextafter(single, single * 2));
            }
        }
    }
    EXPECT_EQ(compare.mismatches(), 0u);
}

// Ties the significant-digit rounding itself meets, where the binary value
// is exactly halfway (to the even digit there, as to_chars rounds): halves
// and quarters of whole numbers with one digit more than the precision
// keeps, in both precisions.
TEST(DigitsEqual, ExactHalvesAtTheLastSignificantDigit) {
    Comparison compare;
    std::mt19937_64 random(52);
    for (int i = 0; i < 4000; ++i) {
        // 16 integer digits and .5 (below 2^52), 15 and .25 or .75.
        const auto whole16 =
            static_cast<double>(1'000'000'000'000'000 + random() % 3'000'000'000'000'000);
        const auto whole15 =
            static_cast<double>(100'000'000'000'000 + random() % 900'000'000'000'000);
        compare.value(Negated(random, whole16 + 0.5));
        compare.value(Negated(random, whole15 + ((random() & 1) != 0 ? 0.25 : 0.75)));
        // 7 integer digits and .5 (below 2^23), 6 and .25 or .75, as floats.
        const auto single7 = static_cast<double>(1'000'000 + random() % 7'000'000) + 0.5;
        const auto single6 = static_cast<double>(100'000 + random() % 900'000) + 0.25;
        compare.everywhere(Negated(random, single7));
        compare.value(Negated(random, single6));
        // Exact halves scaled down by powers of two: the tie moves to the
        // decimals.
        compare.value(std::ldexp(whole16 + 0.5, -static_cast<int>(random() % 40)));
        compare.value(std::ldexp(single7, -static_cast<int>(random() % 20)));
    }
    EXPECT_EQ(compare.mismatches(), 0u);
}

// Zero of both signs, NaN, the infinities, and the edges of the float and
// double ranges (beyond the float range in single precision too), in
// every picture.
TEST(DigitsEqual, EdgeValues) {
    Comparison compare;
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    const double edges[] = {
        0.0,
        -0.0,
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        INFINITY,
        -INFINITY,
        kFloatMax,
        -kFloatMax,
        std::nextafter(kFloatMax, INFINITY),
        std::nextafter(kFloatMax, 0.0),
        static_cast<double>(std::nextafter(std::numeric_limits<float>::max(), 0.0f)),
        kFloatMax * (1 + 0x1p-25),  // rounds to 2^128 in single precision
        kFloatMax * (1 + 0x1p-24),
        0x1p128,
        -0x1p128,
        3.4028235e38,
        3.4028237e38,
        3.5e38,
        1e39,
        -4.5e39,
        1.234567891e45,
        1e300,
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        static_cast<double>(std::numeric_limits<float>::min()),
        static_cast<double>(std::numeric_limits<float>::denorm_min()),
        static_cast<double>(std::nextafter(std::numeric_limits<float>::min(), 0.0f)),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        1e-30,
        1e-17,
        9.999999999999999e-18,
        1e16,
        9999999999999999.0,
        9999999.5,
        99999995.0,
        0x1p53,
        0x1p53 + 2,
        0x1p64,
        0x1p127,
        1e38,
        9.9999999e37,
        0.5,
        -0.5,
        0.05,
        0.005,
        1.005,
        2.345,
        9.995,
        99.995,
        999.995,
        0.995,
        0.125,
        -2.5,
        static_cast<double>(2.345f),
        static_cast<double>(0.1f),
        0.1 + 0.2,
        1398.4290171055532,
        303434.449999,
    };
    for (const double v : edges) compare.everywhere(v);
    // Powers of ten and their neighbours, across the whole double range.
    for (int e = -330; e <= 308; ++e) {
        const double p = FromText("1e" + std::to_string(e));
        compare.everywhere(p);
        compare.value(std::nextafter(p, 0.0));
        compare.value(std::nextafter(p, INFINITY));
        compare.value(-5 * p);
    }
    EXPECT_EQ(compare.mismatches(), 0u);
}

}  // namespace
}  // namespace kestro
