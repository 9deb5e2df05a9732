// The items the shell runs itself: the colour set-up (on the System and
// Document menus), the shell step and leaving the program.
#pragma once

#include "framework/context.h"

namespace kestro::shell {
void Register(AppContext& ctx);
}
