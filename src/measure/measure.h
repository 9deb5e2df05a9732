// The measurement and everyday calculators of the Miscellaneous menu, in two
// groups: areas, volumes and circles; fuel, file transfer and age.
#pragma once

#include "framework/context.h"

namespace kestro::measure {

// Miscellaneous rows 2, 3, 5 and 6: acreage, square yards, circle, cubic
// feet and yards.
void RegisterAreaCalculators(AppContext& ctx);
// Miscellaneous rows 1, 8 and 12: age, fuel, file transfer time.
void RegisterEverydayCalculators(AppContext& ctx);

}  // namespace kestro::measure
