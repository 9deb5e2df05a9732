#include "console/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>

#include "console/file_writer.h"

namespace kestro::signals {
namespace {

termios gSavedModes{};
volatile sig_atomic_t gHaveSavedModes = 0;
volatile sig_atomic_t gScreenActive = 0;
volatile sig_atomic_t gResumed = 0;
volatile sig_atomic_t gStopRequested = 0;
int gStopPipe[2] = {-1, -1};
int gWakePipe[2] = {-1, -1};
char gExtraReset[64] = {};
volatile sig_atomic_t gExtraResetLength = 0;
char gLeave[64] = {};
volatile sig_atomic_t gLeaveLength = 0;

constexpr char kResetSequence[] =
    "\033[?1049l\033[?1000l\033[?1002l\033[?1003l\033[?1006l\033[?1l\033>\033[0m\033[?25h";

// Every signal whose default action ends the program, apart from SIGXFSZ
// (ignored by the channels: a write past the file-size limit fails
// instead) and SIGPROF (a profiler's clock). SIGTRAP is the debugger's.
constexpr int kTerminatingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGUSR1,
                                       SIGUSR2, SIGALRM, SIGVTALRM, SIGPIPE};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,
                                 SIGABRT, SIGQUIT, SIGXCPU, SIGSYS};

// The handlers found when the program started, per signal number: called
// after the terminal is restored, so a library that watches for crashes
// still gets to see them.
struct sigaction gPrevious[NSIG] = {};

void WriteAll(int fd, const char* p, ssize_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= n;
    }
}

// Ends the process by sig the way it would have ended without us: the
// earlier handler when there was one, else the default action.
void EndBySignal(int sig) {
    const struct sigaction& prev = gPrevious[sig];
    const bool custom = (prev.sa_flags & SA_SIGINFO) != 0
                            ? prev.sa_sigaction != nullptr
                            : prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN;
    if (custom) {
        ::sigaction(sig, &prev, nullptr);
    } else {
        ::signal(sig, SIG_DFL);
    }
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    // A crash signal raised by the hardware comes back when the handler
    // returns; one sent from outside and handled by the earlier handler
    // without ending the process ends it here.
    if (!custom) ::_exit(128 + sig);
}

extern "C" void OnFatalSignal(int sig) {
    EmergencyRestore();
    RemoveUnfinishedFiles();
    EndBySignal(sig);
}

// A stop asked for while a command works through its input: the first one
// is noted and the command ends once the case under way is written out; a
// second one ends the program at once.
extern "C" void OnStopRequest(int sig) {
    if (gStopRequested != 0) OnFatalSignal(sig);
    gStopRequested = sig;
    // Wakes a wait for input that began just before the signal came.
    const char byte = 1;
    WriteAll(gStopPipe[1], &byte, 1);
}

extern "C" void OnSuspend(int) {
    const int savedErrno = errno;
    const bool wasActive = gScreenActive != 0;
    EmergencyRestore();
    struct sigaction dfl {
    }, ours{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGTSTP, &dfl, &ours);
    sigset_t only, previous;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &only, &previous);
    ::raise(SIGTSTP);  // stops here until continued
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
    if (wasActive) {
        gResumed = 1;
        const char byte = 1;
        WriteAll(gWakePipe[1], &byte, 1);
    }
    errno = savedErrno;
}

void OnTerminate() {
    EmergencyRestore();
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "kestro: unexpected error: %s\n", ex.what());
        } catch (...) {
            std::fprintf(stderr, "kestro: unexpected error\n");
        }
    }
    std::abort();
}

// Handlers run on a stack of their own, so a stack overflow can still
// restore the terminal.
void InstallAlternateStack() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::size_t size = SIGSTKSZ > 64 * 1024 ? SIGSTKSZ : 64 * 1024;
    static char* memory = new char[size];
    stack_t ss{};
    ss.ss_sp = memory;
    ss.ss_size = size;
    ss.ss_flags = 0;
    ::sigaltstack(&ss, nullptr);
}

bool WasIgnored(int sig) {
    struct sigaction old {};
    return ::sigaction(sig, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 &&
           old.sa_handler == SIG_IGN;
}

// Installs handler for sig, keeping the handler found before it in
// gPrevious; with keepPrevious false (a handler of ours replaced by
// another of ours) the one kept from before stays.
void Handle(int sig, void (*handler)(int), int flags, bool keepPrevious = true) {
    if (WasIgnored(sig)) return;  // nohup, a background job: stays ignored
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    for (int s : kTerminatingSignals) sigaddset(&sa.sa_mask, s);
    sigaddset(&sa.sa_mask, SIGTSTP);
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    ::sigaction(sig, &sa, keepPrevious ? &gPrevious[sig] : nullptr);
}

}  // namespace

void SaveTerminalModes() {
    if (::tcgetattr(STDIN_FILENO, &gSavedModes) == 0) gHaveSavedModes = 1;
}

void SetScreenActive(bool active) { gScreenActive = active ? 1 : 0; }

void EmergencyRestore() {
    if (!gScreenActive) return;
    gScreenActive = 0;
    if (gHaveSavedModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
    WriteAll(STDOUT_FILENO, kResetSequence, static_cast<ssize_t>(sizeof kResetSequence - 1));
    WriteAll(STDOUT_FILENO, gExtraReset, gExtraResetLength);
    WriteAll(STDOUT_FILENO, gLeave, gLeaveLength);
}

namespace {

// Copies a sequence into a fixed buffer a handler can read at any moment.
void Keep(const char* sequence, char (&buffer)[64], volatile sig_atomic_t& length) {
    length = 0;
    std::size_t n = 0;
    while (sequence[n] != 0 && n + 1 < sizeof buffer) {
        buffer[n] = sequence[n];
        ++n;
    }
    buffer[n] = 0;
    length = static_cast<sig_atomic_t>(n);
}

}  // namespace

void SetLeaveSequence(const char* sequence) { Keep(sequence, gLeave, gLeaveLength); }

void SetExtraReset(const char* sequence) { Keep(sequence, gExtraReset, gExtraResetLength); }

void Install() {
    if (gWakePipe[0] < 0 && ::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gWakePipe[0] = gWakePipe[1] = -1;
    }
    InstallAlternateStack();
    for (int sig : kTerminatingSignals) Handle(sig, OnFatalSignal, SA_ONSTACK);
    for (int sig : kCrashSignals) Handle(sig, OnFatalSignal, SA_ONSTACK | SA_NODEFER);
    Handle(SIGTSTP, OnSuspend, SA_ONSTACK | SA_RESTART);
    std::set_terminate(OnTerminate);
}

void InstallForCommand() {
    for (int sig : kTerminatingSignals) Handle(sig, OnFatalSignal, 0);
}

int WakeDescriptor() { return gWakePipe[0]; }

bool TakeResumption() {
    if (!gResumed) return false;
    gResumed = 0;
    char buffer[16];
    while (gWakePipe[0] >= 0 && ::read(gWakePipe[0], buffer, sizeof buffer) > 0) {
    }
    return true;
}

void StopBetweenCases() {
    // Without SA_RESTART: a read waiting for input returns, so the stop is
    // seen at once.
    if (gStopPipe[0] < 0 && ::pipe2(gStopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gStopPipe[0] = gStopPipe[1] = -1;
    }
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) Handle(sig, OnStopRequest, 0, false);
}

int StopDescriptor() { return gStopPipe[0]; }

int StopRequested() { return gStopRequested; }

void EndByStopSignal() {
    if (gStopRequested != 0) OnFatalSignal(gStopRequested);
}

}  // namespace kestro::signals
