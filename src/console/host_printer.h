// The printer ("LPT1:") on the host. KESTRO_PRINTER says where print jobs
// go: a value starting with "|" pipes each job to that shell command (for
// example "|lp -d office"), any other value names a file that jobs are
// appended to. Unset or empty: LPT1.PRN in $XDG_DATA_HOME/kestro (by default
// ~/.local/share/kestro), its directories created when a job is printed.
// The variable is read on every call, so a change takes effect at once.
#pragma once

#include <string>

namespace kestro {

class HostPrinter {
  public:
    // How long a print command may take over one job (or the readiness
    // test) before it is stopped.
    static constexpr int kDefaultTimeLimitMs = 10000;
    explicit HostPrinter(int timeLimitMs = kDefaultTimeLimitMs) : timeLimitMs_(timeLimitMs) {}

    // Ready when the command can be started (its first word is a program on
    // PATH, a path to a program or something the shell runs itself), or
    // when the file can be opened for appending (or created in a directory
    // that exists or can be made, for the default file).
    bool ready();
    // Sends one whole job: 0, or an error number: 61 when the printer file's
    // disk is full, 68 for every other failure, including a command that
    // cannot be run, ends with a non-zero status or runs past the time limit.
    int printJob(const std::string& bytes);

    // Where jobs go now, as KESTRO_PRINTER would spell it ("|command" or a
    // file path), for messages.
    static std::string destination();

  private:
    int timeLimitMs_;
};

}  // namespace kestro
