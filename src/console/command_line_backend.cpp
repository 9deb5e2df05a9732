/*
 * Hands the clock, the user name and free memory to the host probes, the clock through the
 * NowCache member, while the constructor marks the console as having no mouse.
 */
#include "console/command_line_backend.h"

#include "console/host_probes.h"

namespace kestro {

CommandLineBackend::CommandLineBackend() { hasMouse = false; }

Clock CommandLineBackend::now() { return clock_.now(); }

std::string CommandLineBackend::userName() { return hostprobe::UserName(); }

long CommandLineBackend::freeMemory() { return hostprobe::FreeMemory(); }

}  // namespace kestro
