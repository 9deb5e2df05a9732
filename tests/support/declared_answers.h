// Answers a test can give a declared question to reach every branch.
#pragma once

#include <string>
#include <vector>

#include "framework/declaration.h"

namespace kestro::testsupport {

// The answers to q that decide the conditions of the calculator's other
// questions, one way and the other (for "when days is 0 or below": 0 and
// 1; for "when kind is A": A, and for a number the one above it).
std::vector<std::string> DecidingAnswers(const CalculatorDeclaration& calculator,
                                         const QuestionDeclaration& q);

}  // namespace kestro::testsupport
