/*
 * Checks command-line answers against a question's declaration and puts questions into words for
 * the listing. CheckAnswer trims the text and hands it, by kind, to a number, date or choice
 * check. Each check returns a CheckedAnswer whose why is set only on refusal. An empty answer is
 * rechecked as the question's byDefault, or taken as empty when the field is optional. NumberRange
 * and Describe build the phrases that refusals and DescribeAnswer share. The When* helpers store
 * AtMost's limit in high and Above's in low, and Describe reads them back from there.
 */
#include "framework/declaration.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "framework/date_field.h"

namespace kestro {
namespace {

// True for an empty string too, so a caller that needs at least one digit must test the length
// itself, as CheckNumber does.
bool AllDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Strips blanks at both ends only; an all-blank string becomes empty, which the checks treat as no
// answer.
std::string Trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A refusal keeps value 0 and text empty, with only why set.
CheckedAnswer Refused(std::string why) {
    CheckedAnswer a;
    a.why = std::move(why);
    return a;
}

// A count with its noun, e.g. (1, "digit", "digits") gives "1 digit" and (8, ...) gives "8
// digits".
std::string Digits(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Up to ten significant digits with trailing zeros dropped, so 9.5 prints as "9.5".
std::string PlainNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The number range of a field, for refusals and the listing.
std::string NumberRange(const QuestionDeclaration& q) {
    // For width 8 with kTwoDecimals, unbounded and not optional, this reads "up to 8 digits and 2
    // decimals, greater than 0".
    const int decimals = q.decimalCount();
    std::string range = "up to " + Digits(q.field.width, "digit", "digits");
    range += decimals == 0 ? ", whole" : " and " + Digits(decimals, "decimal", "decimals");
    if (q.roundedWhole && decimals != 0) range += ", rounded to a whole number";
    if (q.bounded)
        range += ", from " + PlainNumber(q.lowest) + " to " + PlainNumber(q.highest);
    else
        range += q.field.optional ? ", may be 0 or negative" : ", greater than 0";
    return range;
}

CheckedAnswer CheckNumber(const QuestionDeclaration& q, const std::string& given) {
    if (given.empty()) {
        // An empty answer is checked as if the default had been typed, so the default meets the
        // same refusals and cap.
        if (!q.byDefault.empty()) return CheckNumber(q, q.byDefault);
        if (q.field.optional) return {};
        return Refused("an answer is needed (" + NumberRange(q) + ")");
    }
    const std::size_t sign = given[0] == '-' ? 1 : 0;
    // Splits at an optional leading minus and the first point: "-12.50" gives whole "12" and part
    // "50". A second point lands in part and fails the digit test.
    const std::size_t point = given.find('.');
    const std::string whole =
        given.substr(sign, point == std::string::npos ? std::string::npos : point - sign);
    const std::string part = point == std::string::npos ? "" : given.substr(point + 1);
    // Either part may be empty on its own (".5", "7."), but not both, which refuses "-" and ".".
    if (!AllDigits(whole) || !AllDigits(part) || whole.size() + part.size() == 0)
        return Refused("not a number (" + NumberRange(q) + ")");
    // The minus takes an integer position: with width 3, "-12" fits and "-123" is refused. Width 0
    // still allows one position.
    if (static_cast<int>(whole.size() + sign) > std::max(q.field.width, 1))
        return Refused("too many digits (" + NumberRange(q) + ")");
    if (static_cast<int>(part.size()) > q.decimalCount())
        return Refused("too many decimals (" + NumberRange(q) + ")");
    CheckedAnswer a;
    a.value = std::strtod(given.c_str(), nullptr);
    // Zero and negatives pass only in optional fields. The cap below comes after the range check,
    // so a value above most is cut to most, not refused.
    if (a.value <= 0 && !q.field.optional)
        return Refused("must be greater than 0 (" + NumberRange(q) + ")");
    if (q.bounded && (a.value < q.lowest || a.value > q.highest))
        return Refused("out of range (" + NumberRange(q) + ")");
    if (q.most > 0 && a.value > q.most) a.value = q.most;
    return a;
}

int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule. Within 1901-2069 it agrees with DateToDayCount's every-fourth-year rule,
    // because the only century year there, 2000, is a leap year either way. month must already be
    // 1-12, since it indexes the table.
    if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) return 29;
    return kDays[month - 1];
}

// The separators at positions 3 and 6 must match, so "01/02-03" is refused. Refusals come in the
// order year, month, day, last countable date, so "13/01/1850" is refused for its year.
CheckedAnswer CheckDate(const QuestionDeclaration& q, const std::string& given, int thisYear) {
    const char* form = "MM/DD/YY, MM-DD-YY, MM/DD/YYYY or MM-DD-YYYY";
    if (given.empty()) {
        // An empty optional date is six blanks, the field's empty value.
        if (q.field.optional) return {0, "      ", ""};
        return Refused(std::string("an answer is needed (a date: ") + form + ")");
    }
    const bool shape = (given.size() == 8 || given.size() == 10) && given[2] == given[5] &&
                       (given[2] == '/' || given[2] == '-');
    const std::string mm = given.substr(0, 2);
    const std::string dd = shape ? given.substr(3, 2) : "";
    const std::string yy = shape ? given.substr(6) : "";
    if (!shape || !AllDigits(mm) || !AllDigits(dd) || !AllDigits(yy))
        return Refused(std::string("not a date (") + form + ")");
    const int month = std::atoi(mm.c_str());
    const int day = std::atoi(dd.c_str());
    int year = std::atoi(yy.c_str());
    // A two-digit year gets its century by the question's YearRule, reckoned from thisYear.
    if (yy.size() == 2) year = FullYear(year, q.years, thisYear);
    if (year < kFirstYear || year > kLastYear)
        return Refused("year out of range (" + std::to_string(kFirstYear) + "-" +
                       std::to_string(kLastYear) + ")");
    if (month < 1 || month > 12) return Refused("no such month (01-12)");
    // "02/29/2023" fails here (28 days); "02/29/2024" passes.
    if (day < 1 || day > DaysInMonth(month, year)) return Refused("no such day in that month");
    CheckedAnswer a;
    // The text kept is eight characters, MMDDYYYY: "12/31/2000" gives "12312000". PastLastDate
    // tests this form.
    a.text = mm + dd + std::to_string(year);
    if (PastLastDate(a.text)) return Refused(kPastLastDate);
    return a;
}

// Case is ignored: with keys "YN", "y" gives value 89 (the code of 'Y') and text "Y", while "yes"
// is refused for its length.
CheckedAnswer CheckChoice(const QuestionDeclaration& q, const std::string& given) {
    if (given.empty()) {
        if (!q.byDefault.empty()) return CheckChoice(q, q.byDefault);
        return Refused("an answer is needed (one of " + q.keys + ")");
    }
    const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(given[0])));
    if (given.size() != 1 || q.keys.find(key) == std::string::npos)
        return Refused("not one of the keys " + q.keys);
    return {static_cast<double>(key), std::string(1, key), ""};
}

}  // namespace

// Linear scan; when two questions share a key, the first declared wins.
const QuestionDeclaration* CalculatorDeclaration::find(const std::string& key) const {
    for (const QuestionDeclaration& q : questions)
        if (q.key == key) return &q;
    return nullptr;
}

AskedWhen WhenIs(std::string key, std::string value) {
    return {AskedWhen::Test::Is, std::move(key), std::move(value)};
}
AskedWhen WhenIsNot(std::string key, std::string value) {
    return {AskedWhen::Test::IsNot, std::move(key), std::move(value)};
}
AskedWhen WhenAtMost(std::string key, double highest) {
    return {AskedWhen::Test::AtMost, std::move(key), {}, 0, highest};
}
AskedWhen WhenAbove(std::string key, double bound) {
    return {AskedWhen::Test::Above, std::move(key), {}, bound};
}
AskedWhen WhenBetween(std::string key, double low, double high) {
    return {AskedWhen::Test::Between, std::move(key), {}, low, high};
}

// WhenBetween("days", 1, 30) reads "when days is 1-30"; WhenAbove("days", 0) reads "when days is
// above 0".
std::string Describe(const AskedWhen& when) {
    const std::string is = "when " + when.key + " is ";
    switch (when.test) {
        case AskedWhen::Test::Always:
            return {};
        case AskedWhen::Test::Is:
            return is + when.value;
        case AskedWhen::Test::IsNot:
            return is + "not " + when.value;
        case AskedWhen::Test::AtMost:
            return is + PlainNumber(when.high) + " or below";
        case AskedWhen::Test::Above:
            return is + "above " + PlainNumber(when.low);
        case AskedWhen::Test::Between:
            return is + PlainNumber(when.low) + "-" + PlainNumber(when.high);
    }
    return {};
}

CheckedAnswer CheckAnswer(const QuestionDeclaration& q, const std::string& given, int thisYear) {
    // All-blank input becomes empty here and so takes the default or optional path.
    const std::string answer = Trimmed(given);
    switch (q.kind) {
        case AnswerKind::Number:
            return CheckNumber(q, answer);
        case AnswerKind::Date:
            return CheckDate(q, answer, thisYear);
        case AnswerKind::Choice:
            return CheckChoice(q, answer);
    }
    // Reached only for a kind value outside the enumerators.
    return Refused("unknown question");
}

// Pieces are joined in a fixed order: kind and range, cap, empty meaning, default, condition,
// rounds, note. The condition and the rounds share one "; asked" clause, e.g. "; asked when n is
// above 0, once for each of 1..n".
std::string DescribeAnswer(const QuestionDeclaration& q) {
    std::string text;
    switch (q.kind) {
        case AnswerKind::Number:
            text = "number, " + NumberRange(q);
            // The cap is printed truncated to a whole number.
            if (q.most > 0)
                text += ", above " + std::to_string(static_cast<int>(q.most)) + " taken as " +
                        std::to_string(static_cast<int>(q.most));
            // emptyMeans wins; the generic "empty for 0" is added only for an optional field with
            // no default.
            if (!q.emptyMeans.empty())
                text += ", empty for " + q.emptyMeans;
            else if (q.field.optional && q.byDefault.empty())
                text += ", empty for 0";
            break;
        case AnswerKind::Date:
            text = std::string("date, MM/DD/YY or MM/DD/YYYY (- also), 01/01/1901-09/16/2069, ") +
                   (q.years == YearRule::Birth ? "a YY year the latest one not after this year"
                                               : "a YY year the one nearest this year");
            break;
        case AnswerKind::Choice: {
            text = "key, one of ";
            for (std::size_t i = 0; i < q.keys.size(); ++i)
                text += (i == 0 ? "" : "/") + std::string(1, q.keys[i]);
            break;
        }
    }
    if (!q.byDefault.empty()) text += ", default " + q.byDefault;
    const std::string when = Describe(q.when);
    if (!when.empty()) text += "; asked " + when;
    if (q.rounds == Rounds::EachUpTo)
        text +=
            (when.empty() ? "; asked" : ",") + std::string(" once for each of 1..") + q.roundsKey;
    if (q.rounds == Rounds::Again)
        text += (when.empty() ? "; asked" : ",") + std::string(" again and again");
    if (!q.note.empty()) text += "; " + q.note;
    return text;
}

}  // namespace kestro
