// Files of the command-line calculators: a scratch file the report is
// written to and read back from, input read whole, and writes to standard
// output that say why they failed.
// Failures carry the system's reason (strerror).
#pragma once

#include <string>

namespace kestro {

// The system's text for an errno value ("No such file or directory").
std::string SystemReason(int errnoValue);

// A new empty file of its own in the temporary directory, removed with the
// object. path() is empty and reason() says why when none could be made.
class ScratchFile {
  public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    // The file's bytes; false (and reason() set) when it cannot be read.
    bool read(std::string& bytes);

  private:
    std::string path_;
    std::string reason_;
};

// Reads a whole file, or standard input for "-". Returns "" or the reason.
std::string ReadInput(const std::string& path, std::string& bytes);

// Writes bytes to standard output and flushes it. Returns "" or the reason.
std::string WriteStandardOutput(const std::string& bytes);

}  // namespace kestro
