// Connects the operations of every calculator folder to the menu items and
// hot keys: each folder's registration function runs once.
#pragma once

#include "framework/context.h"

namespace kestro {
void WireOperations(AppContext& ctx);
}
