// Puts the file tools into the application: the file viewer, the ASCII
// chart and the two documentation items. Called once at start-up by the
// wiring.
#pragma once

#include "framework/context.h"

namespace kestro::filetools {
void Register(AppContext& ctx);
}
