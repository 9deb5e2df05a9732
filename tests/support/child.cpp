/*
 * Forks a child that runs what, dropping root first when asked, and returns what the child wrote
 * to a pipe, or why the child did not finish.
 */
#include "support/child.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestro::testsupport {

std::string InChild(const std::function<std::string()>& what, bool asNobody) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(fds[0]);
        std::string result;
        // The groups are dropped before the user id, since after setresuid the child may no longer
        // change them; a non-root caller keeps its user.
        if (asNobody && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            result = "cannot become nobody";
        if (result.empty()) result = what();
        (void)!::write(fds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only death by a signal overrides the text; the exit status is not examined.
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return text;
}

void LetOthersIn(const std::string& dir) { ::chmod(dir.c_str(), 0755); }

}  // namespace kestro::testsupport
