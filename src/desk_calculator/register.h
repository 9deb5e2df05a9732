// Puts this folder's operations into the application: its menu rows or
// hot-key tools. Called once at start-up by the wiring.
#pragma once

#include "framework/context.h"

namespace kestro::desk_calculator {
void Register(AppContext& ctx);
}
