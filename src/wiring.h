// Connects the operations of every library to the menu items and hot keys.
#pragma once

#include "shell/context.h"

namespace kestro {
void WireOperations(AppContext& ctx);
}
