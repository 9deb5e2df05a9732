// The picture formatter: random pictures with random values, and pictures
// of one field whose text is read back and held against the value.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "format/format.h"
#include "support/harness.h"

using namespace kestro;

namespace {

// Five sources of values: any double, a moderate range, ldexp over exponents -1100 to 1100
// (reaching subnormals, zero and infinity), whole cents, and raw bytes that can spell NaN or
// infinity.
double DrawValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            return in.ConsumeFloatingPoint<double>();
        case 1:
            return in.ConsumeFloatingPointInRange(-1e6, 1e6);
        case 2:
            return std::ldexp(in.ConsumeFloatingPointInRange(-1.0, 1.0),
                              in.ConsumeIntegralInRange(-1100, 1100));
        case 3:
            return static_cast<double>(in.ConsumeIntegralInRange(-100000, 100000)) / 100;
        default: {
            double v;
            const auto bytes = in.ConsumeBytes<uint8_t>(sizeof v);
            std::vector<uint8_t> raw(sizeof v, 0);
            // When fewer than eight bytes remain, the rest of the double stays zero.
            std::copy(bytes.begin(), bytes.end(), raw.begin());
            __builtin_memcpy(&v, raw.data(), sizeof v);
            return v;
        }
    }
}

bool HasNonFiniteWords(const std::string& s) {
    for (const char* w : {"nan", "inf", "NaN", "Inf"}) {
        if (s.find(w) != std::string::npos) return true;
    }
    return false;
}

// A field of the given shape read back: blanks and grouping commas skipped.
double ReadBack(const std::string& text) {
    // The blanks of padding and the grouping commas are dropped, so strtod must consume every
    // character left.
    std::string digits;
    for (char c : text) {
        if (c != ' ' && c != ',') digits += c;
    }
    char* end = nullptr;
    const double v = std::strtod(digits.c_str(), &end);
    fuzz::Require(end != nullptr && *end == 0 && !digits.empty(),
                  "a field that fits holds a plain number");
    return v;
}

// At most 20 integer positions and 23 digits in all. With grouping, the last integer position
// becomes the comma: integer 3, decimals 2 gives "##,.##". A field with no digit positions is
// skipped.
void CheckOneField(FuzzedDataProvider& in) {
    const int integer = in.ConsumeIntegralInRange(0, 20);
    const bool point = in.ConsumeBool();
    const int decimals = point ? in.ConsumeIntegralInRange(0, 23 - integer) : 0;
    if (integer + (point ? 1 : 0) + decimals == 0 || (integer == 0 && decimals == 0)) return;
    std::string field;
    const bool grouping = integer > 1 && in.ConsumeBool();
    for (int i = 0; i < integer; ++i) field += (grouping && i == integer - 1) ? ',' : '#';
    if (point) field += '.' + std::string(static_cast<std::size_t>(decimals), '#');
    const Precision p = in.ConsumeBool() ? Precision::Single : Precision::Double;
    const double value = DrawValue(in);

    // The field is wrapped in literal angle brackets so its exact width can be cut out of the
    // result.
    const std::string text = FormatUsing("<" + field + ">", value, p);
    fuzz::Require(text.size() >= 2 && text.front() == '<' && text.back() == '>',
                  "the literals around a field are kept");
    const std::string shown = text.substr(1, text.size() - 2);
    if (!std::isfinite(value)) return;
    fuzz::Require(!HasNonFiniteWords(text), "a finite value shows as a number");
    // A leading '%' is the formatter's mark for a value too wide for the field, so no width or
    // value check applies.
    if (shown[0] == '%') return;  // too wide for the field: marked so
    fuzz::Require(shown.size() == field.size(), "a value that fits fills its field exactly");
    // In single precision the value is compared after rounding to float, as the formatter is given
    // it.
    const double stored =
        p == Precision::Single ? static_cast<double>(static_cast<float>(value)) : value;
    const double back = ReadBack(shown);
    // Rounded to the field's decimals, within the digits the precision keeps.
    const double unit = std::pow(10.0, -decimals);
    const double digitsKept = p == Precision::Single ? 1e-6 : 1e-15;
    const double slack = unit / 2 + std::fabs(stored) * digitsKept * 2 + 1e-300;
    fuzz::Require(std::fabs(back - stored) <= slack, "the field's number is the value rounded");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    CheckOneField(in);

    const std::string picture = in.ConsumeRandomLengthString(120);
    const Precision p = in.ConsumeBool() ? Precision::Single : Precision::Double;

    // Fields lie inside the picture, in order, none overlapping.
    std::size_t last = 0;
    // Each field must be non-empty, start at or after the previous field's end, and end within the
    // picture.
    for (const PictureField& f : PictureFields(picture)) {
        fuzz::Require(f.start >= last && f.start < f.end && f.end <= picture.size(),
                      "fields lie inside the picture in order");
        last = f.end;
    }

    const double one = DrawValue(in);
    (void)FormatUsing(picture, one, p);
    std::vector<double> values;
    while (values.size() < 8 && in.remaining_bytes() > 0) values.push_back(DrawValue(in));
    const std::string printed = PrintUsing(picture, values, p);
    if (PictureFields(picture).empty()) {
        // With no fields, PrintUsing must not repeat the picture for each value.
        fuzz::Require(printed == picture, "a picture without fields is written once as it is");
    }
    (void)UsingEach(picture, {{one, Precision::Single}, {one, Precision::Double}});

    const std::string plain = PlainNumberText(one, p);
    const std::string fixed = FixedNumberText(one, p);
    if (std::isfinite(one)) {
        fuzz::Require(!HasNonFiniteWords(plain) && !HasNonFiniteWords(fixed),
                      "plain number text of a finite value");
        // The first character is kept for the sign: a blank for non-negative, a minus otherwise.
        fuzz::Require(!plain.empty() && (plain[0] == ' ' || plain[0] == '-'),
                      "plain text starts with a blank or a minus");
    }
    return 0;
}
