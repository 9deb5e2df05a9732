// Files of the command-line calculators: a scratch file the report is
// written to and read back from, input read whole or line by line, and
// writes to standard output that say why they failed.
// Failures carry the system's reason (strerror).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The lines of a file, or of standard input for "-", read as they come:
// a line is handed on as soon as its end has arrived, and only one buffer
// of input is held whatever the size of the input.
class InputLines {
  public:
    explicit InputLines(const std::string& path);
    ~InputLines();
    InputLines(const InputLines&) = delete;
    InputLines& operator=(const InputLines&) = delete;

    // The next line, without its "\n" (a "\r" before it stays); the last
    // line may lack the "\n". False at the end of the input, when it could
    // not be read (failure() says why) or when a signal asked the program
    // to stop while it waited (`stop`, a descriptor that becomes readable
    // then, or -1: interrupted()). `beforeWait` runs whenever no whole
    // line is held and more input must be waited for.
    bool next(std::string_view& line, const std::function<void()>& beforeWait, int stop = -1);

    const std::string& failure() const { return failure_; }
    bool interrupted() const { return interrupted_; }

  private:
    int fd_ = -1;
    bool own_ = false;
    bool ended_ = false;
    bool interrupted_ = false;
    std::string failure_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;    // the first byte not yet handed on
    std::size_t end_ = 0;      // one past the last byte read
    std::size_t scanned_ = 0;  // bytes from begin_ known to hold no line end
};

// Standard output written in blocks: what write() collects goes out on
// flush(), or at once when a block is full. Once a write has failed
// (closed, full), the rest is dropped and failure() says why.
class StandardOutput {
  public:
    void write(std::string_view bytes);
    void flush();
    const std::string& failure() const { return failure_; }

  private:
    std::string held_;
    std::string failure_;
};

// Writes bytes to standard error at once (messages are not held back).
void WriteStandardError(std::string_view bytes);

// Standard output as a terminal: its width in columns (0 when it is no
// terminal) and whether colours are wanted there (a terminal, and NO_COLOR
// not set to a text).
struct OutputTerminal {
    int columns = 0;
    bool colour = false;
};
OutputTerminal StandardOutputTerminal();

}  // namespace kestro
