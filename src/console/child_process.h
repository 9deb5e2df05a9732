// Short-lived helper programs (the print command, the sound server's
// player): started with their output thrown away, fed their input, and
// given a time limit, so a program that hangs cannot freeze the screen.
#pragma once

#include <string>
#include <vector>

namespace kestro::child {

// The program ran past its time limit and was killed.
constexpr int kTimedOut = -2;
// The program could not be started.
constexpr int kNotStarted = -1;

// Runs argv (argv[0] a path) in a process group of its own with standard
// input from input (or /dev/null when input is null) and standard output and
// error output thrown away. Waits at most limitMs for it to read its input
// and end; after that the whole group is killed. Returns its exit status, 128
// + the signal that ended it, kTimedOut or kNotStarted.
int Run(const std::vector<std::string>& argv, const std::string* input, int limitMs);

}  // namespace kestro::child
