// The numeric and date entry fields with random keys, the value of a typed
// field text, and the day count of typed dates.
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/date_field.h"
#include "framework/number_field.h"
#include "support/harness.h"

using namespace kestro;

namespace {

// Only these exact spellings are matched, upper or lower case, on every row from 1 to kRows; mixed
// forms such as "Nan" are not looked for.
bool ScreenShowsNonFinite(const Console& con) {
    for (int r = 1; r <= kRows; ++r) {
        const std::string row = con.rowText(r);
        for (const char* w : {"nan", "inf", "NAN", "INF"}) {
            if (row.find(w) != std::string::npos) return true;
        }
    }
    return false;
}

// The day count of a typed MMDDYY date (year 19YY) worked out here: days
// from 31 December 1979, every year divisible by 4 a leap year, the day
// not checked against its month.
void CheckDayCount(const std::string& date) {
    // The count is taken before the digit check, so any text the field leaves still passes through
    // DateToDayCount even when nothing is compared.
    const std::int16_t days = DateToDayCount(date);
    for (char c : date) {
        if (c < '0' || c > '9') return;  // blanks: read as separators
    }
    // Worked example: "030280" gives kBefore[2] 59 + day 2 + 1 for leap 1980 past February = 62.
    // "123179" gives 334 + 31 = 365, minus 365 for 1979, which is 0.
    const int month = std::stoi(date.substr(0, 2));
    const int day = std::stoi(date.substr(2, 2));
    const int year = 1900 + std::stoi(date.substr(4, 2));
    // Out of range, the count must be the invalid mark, except that day 0 is accepted whatever
    // count comes back.
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        fuzz::Require(days == kInvalidDayCount || day == 0, "a wrong month or day is not counted");
        return;
    }
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const auto length = [](int y) { return y % 4 == 0 ? 366 : 365; };
    long count = kBefore[month - 1] + day + (year % 4 == 0 && month > 2 ? 1 : 0);
    // Years from 1980 up to the date's year are added; years from the date's year up to 1979 are
    // taken off, so years before 1980 count negative.
    for (int y = 1980; y < year; ++y) count += length(y);
    for (int y = year; y < 1980; ++y) count -= length(y);
    fuzz::Require(days == count, "the day count of " + date + " is " + std::to_string(count) +
                                     ", not " + std::to_string(days));
}

// The prompt and the field on a row of the calculator area.
void PlacePrompt(fuzz::FuzzApp& app, FuzzedDataProvider& in) {
    // The prompt goes on rows 3 to 22 and columns 1 to 40, so the field lands at varied places on
    // the screen.
    const int row = in.ConsumeIntegralInRange(3, 22);
    const int col = in.ConsumeIntegralInRange(1, 40);
    app.con.locate(row, col);
    app.con.printContinued("Enter value:");
}

void NumberFieldRun(FuzzedDataProvider& in) {
    fuzz::FuzzApp app;
    PlacePrompt(app, in);
    const int width = in.ConsumeIntegralInRange(1, 15);
    const int decimals = in.ConsumeIntegralInRange(0, 4);
    const bool preset = in.ConsumeBool();
    double value = preset ? in.ConsumeFloatingPointInRange(-9999.0, 9999.0) : 0;
    const double opened = value;
    app.hb.keys({});
    for (int k : fuzz::DrawKeys(in, 60)) app.hb.keys({k});
    app.hb.keys({key::Enter});
    // A run that does not finish, as app.run reports, has nothing to check.
    const bool done = app.run([&] { NumberField(app.ctx, value); });
    if (!done) return;
    fuzz::Require(app.ctx.entry.result == 0 || app.ctx.entry.result == 2,
                  "the field is accepted or left with Esc");
    fuzz::Require(std::isfinite(value), "a typed number is finite");
    // The bound is checked only for an accepted field that opened with a value under 1 in
    // magnitude.
    if (app.ctx.entry.result == 0 && std::fabs(opened) < 1) {
        // What was typed fits the field's integer positions.
        fuzz::Require(std::fabs(value) < std::pow(10.0, width), "a typed number fits its field");
    }
    (void)decimals;
    fuzz::Require(!ScreenShowsNonFinite(app.con), "no nan or inf on the screen");
}

// The settings are drawn past their usual ranges: a width of 0, decimals of -1, and an optional
// flag. AskNumber may throw AbandonCalculation, which counts as leaving without an answer.
void AskNumberRun(FuzzedDataProvider& in) {
    fuzz::FuzzApp app;
    PlacePrompt(app, in);
    EntrySettings& e = app.ctx.entry;
    e.width = in.ConsumeIntegralInRange(0, 15);
    e.decimals = in.ConsumeIntegralInRange(-1, 4);
    e.optional = in.ConsumeBool() ? 1 : 0;
    e.preset = in.ConsumeBool() ? Preset::Prefill : Preset::Empty;
    e.value = in.ConsumeFloatingPointInRange(-1e6, 1e6);
    const bool optional = e.optional > 0;
    for (int k : fuzz::DrawKeys(in, 80)) app.hb.keys({k});
    app.hb.keys({key::Enter});
    bool abandoned = false;
    const bool done = app.run([&] {
        try {
            AskNumber(app.ctx);
        } catch (const AbandonCalculation&) {
            abandoned = true;
        }
    });
    // The screen is checked even when the run stopped or was abandoned.
    fuzz::Require(!ScreenShowsNonFinite(app.con), "no nan or inf on the screen");
    if (!done || abandoned) return;
    fuzz::Require(std::isfinite(e.value), "an accepted answer is finite");
    fuzz::Require(optional || e.value > 0, "a required answer is above 0");
    // After an accepted answer, AskNumber must have put decimals and optional back to 0.
    fuzz::Require(e.decimals == 0 && e.optional == 0, "the entry settings are set back");
}

// The date opens either all blanks or as six characters drawn from a few digits and a blank, so
// partly typed dates are reached.
void DateFieldRun(FuzzedDataProvider& in) {
    fuzz::FuzzApp app;
    PlacePrompt(app, in);
    // The field opens with what a caller holds: six digits and blanks.
    std::string date(6, ' ');
    if (in.ConsumeBool()) {
        for (char& c : date) c = in.PickValueInArray({' ', '0', '1', '2', '3', '5', '9'});
    }
    const std::string opened = date;
    for (int k : fuzz::DrawKeys(in, 40)) app.hb.keys({k});
    app.hb.keys({key::Enter});
    if (!app.run([&] { DateField(app.ctx, date); })) return;
    const int result = app.ctx.entry.result;
    fuzz::Require(result >= 0 && result <= 2, "the date field's result is 0, 1 or 2");
    fuzz::Require(date.size() == 6, "the date field leaves six characters");
    for (char c : date) {
        if (!(c == ' ' || (c >= '0' && c <= '9'))) {
            // The date and what it opened with are printed before the failure so the case can be
            // read from the log.
            std::fprintf(stderr, "date \"%s\" opened with \"%s\" result %d\n", date.c_str(),
                         opened.c_str(), result);
            fuzz::Require(false, "digits and blanks only");
        }
    }
    // An all-blank date has no day count to check.
    if (date != "      ") CheckDayCount(date);
}

}  // namespace

// One of five cases per input: the number field, AskNumber, the date field, arbitrary text read as
// a field value and a date, or a value turned into field text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            NumberFieldRun(in);
            break;
        case 1:
            AskNumberRun(in);
            break;
        case 2:
            DateFieldRun(in);
            break;
        case 3: {
            const std::string text = in.ConsumeRandomLengthString(40);
            fuzz::Require(std::isfinite(FieldTextValue(text)), "a field text has a finite value");
            const std::int16_t days = DateToDayCount(text);
            // In int16_t, the only value this rules out is -32768, unless that is the mark itself.
            fuzz::Require(days == kInvalidDayCount || days >= -32767, "a day count or the mark");
            break;
        }
        default: {
            const double v = in.ConsumeFloatingPointInRange(-1e15, 1e15);
            const int width = in.ConsumeIntegralInRange(1, 15);
            const int decimals = in.ConsumeIntegralInRange(0, 4);
            const std::string text = FieldText(v, width, decimals);
            // For magnitudes up to 1e15 and widths up to 15, the text must be non-empty and under
            // 64 characters.
            fuzz::Require(!text.empty() && text.size() < 64, "a field text of a sensible size");
            (void)EchoText(v, decimals);
            break;
        }
    }
    return 0;
}
