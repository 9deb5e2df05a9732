/*
 * Derives test answers for one question from a calculator's declaration. Each question whose
 * condition tests q's key contributes values on both sides of that condition, in declaration
 * order, with duplicates kept.
 */
#include "support/declared_answers.h"

#include <cstdio>
#include <cstdlib>

namespace kestro::testsupport {
namespace {

std::string Number(double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 12 gives "12" and 1.5 gives
    // "1.5".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::vector<std::string> DecidingAnswers(const CalculatorDeclaration& calculator,
                                         const QuestionDeclaration& q) {
    std::vector<std::string> out;
    for (const QuestionDeclaration& later : calculator.questions) {
        const AskedWhen& w = later.when;
        if (w.key != q.key) continue;
        switch (w.test) {
            case AskedWhen::Test::Always:
                break;
            case AskedWhen::Test::Is:
            case AskedWhen::Test::IsNot:
                out.push_back(w.value);
                if (q.kind == AnswerKind::Number)
                    out.push_back(Number(std::strtod(w.value.c_str(), nullptr) + 1));
                break;
            case AskedWhen::Test::AtMost:
                out.insert(out.end(), {Number(w.high), Number(w.high + 1)});
                break;
            case AskedWhen::Test::Above:
                out.insert(out.end(), {Number(w.low), Number(w.low + 1)});
                break;
            case AskedWhen::Test::Between:
                // For example, "between 3 and 7" gives "3" and "8".
                out.insert(out.end(), {Number(w.low), Number(w.high + 1)});
                break;
        }
    }
    return out;
}

}  // namespace kestro::testsupport
