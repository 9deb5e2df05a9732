// Start-up and the main loop of the program.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "framework/context.h"

namespace kestro {

// Runs the program on a console until the user quits; args is the command
// tail (the "/B" switch is looked for in it). Returns the exit status.
// wire fills in the operations and pop-up tools of the context.
using Wiring = std::function<void(AppContext&)>;
int RunKestro(Console& console, const std::vector<std::string>& args, const Wiring& wire = {});

}  // namespace kestro
