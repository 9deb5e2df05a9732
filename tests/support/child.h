// Runs a piece of a test in a child process, as the unprivileged user
// "nobody" when the tests run as root: root writes into any directory and
// any file, so a permission is only seen by another user. CI runs the tests
// as root; a developer's run is an ordinary user, where the child keeps the
// user it has.
#pragma once

#include <functional>
#include <string>

namespace kestro::testsupport {

// The user id the child takes when the tests run as root.
inline constexpr unsigned kNobody = 65534;

// Runs what in a child; what returns "" when all went well, else what went
// wrong. The result: that text, or why the child did not finish. With
// asNobody the child drops root first (a failure to do so is the result).
std::string InChild(const std::function<std::string()>& what, bool asNobody);

// Lets other users into a test's own directory (made private by mkdtemp):
// read and search, no write. The directories above it must let them pass,
// as the temporary directory does.
void LetOthersIn(const std::string& dir);

}  // namespace kestro::testsupport
