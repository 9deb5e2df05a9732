/*
 * Runs another program with a time limit and returns its exit status. Run spawns it with stdout
 * and stderr sent to /dev/null, and stdin from a pipe or from /dev/null. Feed writes the given
 * input through the non-blocking pipe until the deadline. Run then checks for the exit every 10
 * ms, and when the deadline passes it kills the child and reaps it. Descriptor closes each pipe
 * end it holds on every return path.
 */
#include "console/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "console/spawn_setup.h"

extern char** environ;

namespace kestro::child {
namespace {

using Clock = std::chrono::steady_clock;

// Owns one file descriptor and closes it on reset or destruction; -1 means it holds none.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

// Whole milliseconds to the deadline, rounded up: a wait never ends before it.
int MsLeft(Clock::time_point deadline) {
    // Rounding up means that 0.3 ms left becomes 1, not 0. Otherwise poll would return at once
    // while time remained, and that would be read as the time being up.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Follows the shell's convention: the exit code, or 128 plus the signal number for a killed child
// (SIGKILL, 9, gives 137), and 128 for any other status.
int StatusOf(int wstatus) {
    if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
    return 128;
}

// Writes the input until it is taken, the reader goes away or time is up.
// SIGPIPE from a reader that stopped reading is held back in this thread and
// taken off again, so it cannot end the program.
void Feed(int fd, const std::string& bytes, Clock::time_point deadline) {
    sigset_t pipeSignal, previous, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigemptyset(&pending);
    ::sigpending(&pending);
    // A SIGPIPE that was pending before this call is left for the old mask to deliver; only the
    // ones these writes raise are taken off below.
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, MsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        // Zero means the deadline passed and a negative result is some other poll error; either
        // way the rest of the input is abandoned.
        if (ready <= 0) break;  // time is up
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // the reader stopped reading; its status decides
        data += n;
        left -= static_cast<std::size_t>(n);
    }

    if (!alreadyPending) {
        const timespec noWait{0, 0};
        // With a zero timeout, this takes off every SIGPIPE the writes raised before the old mask
        // comes back, so none is delivered afterwards.
        while (::sigtimedwait(&pipeSignal, nullptr, &noWait) == SIGPIPE) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

int Run(const std::vector<std::string>& args, const std::string* input, int limitMs) {
    if (args.empty()) return kNotStarted;
    // One deadline covers both the feeding of the input and the wait for the exit.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);

    int fds[2] = {-1, -1};
    // O_CLOEXEC keeps the parent's pipe ends out of the child; the duplicate made on stdin does
    // not carry the flag, so the child still reads it.
    if (input != nullptr && ::pipe2(fds, O_CLOEXEC) != 0) return kNotStarted;
    Descriptor readEnd(fds[0]), writeEnd(fds[1]);

    SpawnSetup setup;
    if (!setup.ok()) return kNotStarted;
    if (input != nullptr) {
        ::posix_spawn_file_actions_adddup2(setup.actions(), readEnd.get(), STDIN_FILENO);
    } else {
        ::posix_spawn_file_actions_addopen(setup.actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    ::posix_spawn_file_actions_addopen(setup.actions(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(setup.actions(), STDOUT_FILENO, STDERR_FILENO);
    setup.defaultSignals(true);

    // posix_spawn needs writable char pointers, so the arguments are copied; argv[0] is used as
    // the path, without a PATH search.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], setup.actions(), setup.attr(), argv.data(), environ) != 0) {
        return kNotStarted;
    }
    // With the parent's read end closed, a child that exits makes the writes fail instead of
    // waiting for a reader that will never come.
    readEnd.reset();
    if (input != nullptr) {
        ::fcntl(writeEnd.get(), F_SETFL, ::fcntl(writeEnd.get(), F_GETFL) | O_NONBLOCK);
        Feed(writeEnd.get(), *input, deadline);
        // Closing the write end gives the child end-of-file on its stdin.
        writeEnd.reset();
    }

    int wstatus = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) return StatusOf(wstatus);
        // Any error other than an interrupt, such as ECHILD, means the child can no longer be
        // waited for.
        if (done < 0 && errno != EINTR) return kNotStarted;
        if (MsLeft(deadline) == 0) break;
        timespec step{0, 10 * 1000 * 1000};
        ::nanosleep(&step, nullptr);
    }
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    // Reaps the killed child so it does not stay behind as a zombie.
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    return kTimedOut;
}

}  // namespace kestro::child
