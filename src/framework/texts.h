// Texts that recur in the result lines of many calculators.
#pragma once

namespace kestro {

// Money amounts in result lines.
inline constexpr const char* kMoneyPicture = "########,.##";
// Rates in result lines.
inline constexpr const char* kRatePicture = "###.###%";
// Follows every doubling-time figure.
inline constexpr const char* kRuleOf72 = " (Rule of 72's)";

}  // namespace kestro
