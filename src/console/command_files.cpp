/*
 * Wraps the POSIX file calls used by the command-line calculators. It makes a scratch file with
 * mkstemps and removes it when its object goes, reads a file or standard input whole or line by
 * line, and writes to standard output in blocks or at once. It writes to standard error at once
 * and checks whether standard output is a terminal. Every failure is turned into strerror text by
 * SystemReason, so callers report a reason rather than an errno value.
 */
#include "console/command_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kestro {
namespace {

// Writes all of bytes to fd; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
    // Short writes are normal on pipes and terminals, so the loop resumes at done until every byte
    // is out; EINTR restarts the same write instead of failing.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

// The text is copied into a std::string at once, since strerror's buffer may be reused by a later
// call.
std::string SystemReason(int errnoValue) { return std::strerror(errnoValue); }

ScratchFile::ScratchFile() {
    std::string dir = "/tmp";
    // Only an absolute TMPDIR is taken; an unset or relative one falls back to /tmp. Trailing
    // slashes are then trimmed, so TMPDIR=/var/tmp/ gives /var/tmp/kestro-XXXXXX.KES.
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && tmp[0] == '/') dir = tmp;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // Named as a report file the end question writes is named, with its
    // extension, which decides how the report ends.
    std::string name = dir + "/kestro-XXXXXX.KES";
    // The 4 tells mkstemps that the last four characters (".KES") are a suffix, so only the six
    // X's before them are replaced; the file is created exclusively and returned open.
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) {
        reason_ = SystemReason(errno);
        return;
    }
    ::close(fd);
    // path_ is set only on success, so the destructor unlinks nothing when creation failed.
    path_ = name;
}

ScratchFile::~ScratchFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

bool ScratchFile::read(std::string& bytes) {
    // The file is opened anew by its path, so this reads whatever has been written there since the
    // constructor closed its own descriptor.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason_ = SystemReason(errno);
        return false;
    }
    bytes.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // On a read error the bytes read so far are kept and the reason recorded; both end of file
        // (0) and an error end the loop.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) reason_ = SystemReason(errno);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return reason_.empty();
}

std::string ReadInput(const std::string& path, std::string& bytes) {
    const bool standardInput = path == "-";
    // Standard input is used as it is and never closed. A named file is opened with O_CLOEXEC, so
    // a spawned program does not inherit it.
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SystemReason(errno);
    bytes.clear();
    char buffer[8192];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (!standardInput) ::close(fd);
    // Returns "" on success. On a read error it returns the reason, and the bytes read before the
    // error stay in bytes.
    return error == 0 ? std::string{} : SystemReason(error);
}

std::string WriteStandardOutput(const std::string& bytes) {
    // The stdio buffer of stdout is flushed first, so text already printed through stdio comes out
    // before these bytes, which go straight to the descriptor.
    if (std::fflush(stdout) != 0) return SystemReason(errno);
    const int error = WriteAll(STDOUT_FILENO, bytes);
    return error == 0 ? std::string{} : SystemReason(error);
}

// Both blocks are 64 KiB. InputLines starts its buffer at this size, and StandardOutput collects
// this much before writing.
constexpr std::size_t kInputBlock = 64 * 1024;
constexpr std::size_t kOutputBlock = 64 * 1024;

// An open failure leaves the object already ended with failure() set, so the first next() returns
// false without reading.
InputLines::InputLines(const std::string& path) : buffer_(kInputBlock) {
    if (path == "-") {
        fd_ = STDIN_FILENO;
        return;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        failure_ = SystemReason(errno);
        ended_ = true;
        return;
    }
    own_ = true;
}

InputLines::~InputLines() {
    if (own_) ::close(fd_);
}

bool InputLines::next(std::string_view& line, const std::function<void()>& beforeWait, int stop) {
    for (;;) {
        // One pass over the bytes not yet looked at.
        const char* from = buffer_.data() + begin_ + scanned_;
        const auto* newline =
            static_cast<const char*>(std::memchr(from, '\n', end_ - begin_ - scanned_));
        if (newline != nullptr) {
            // The view points into buffer_, so it is valid only until the next call, which may
            // move or grow the buffer.
            const auto length = static_cast<std::size_t>(newline - (buffer_.data() + begin_));
            line = std::string_view(buffer_.data() + begin_, length);
            // The +1 steps over the newline itself: for "ab\ncd", begin_ goes from 0 to 3 and line
            // is "ab".
            begin_ += length + 1;
            scanned_ = 0;
            return true;
        }
        scanned_ = end_ - begin_;
        // After end of input, a remainder without a newline is handed on once, and every later
        // call returns false.
        if (ended_) {
            if (begin_ == end_) return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);  // no "\n" at the end
            begin_ = end_;
            scanned_ = 0;
            return true;
        }
        // Room for more: the part line moves to the front, and a line longer
        // than the buffer makes it grow.
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        // The buffer is doubled only when it is full from its very front, that is when a single
        // line is longer than the buffer: 64 KiB becomes 128 KiB, and so on.
        if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
        if (beforeWait) beforeWait();
        if (stop >= 0) {
            // The input and the stop together: a stop that comes just
            // before the wait still ends it.
            pollfd both[2] = {{fd_, POLLIN, 0}, {stop, POLLIN, 0}};
            // An EINTR from poll is not a failure. The revents then stay 0 from their
            // initializers, and the loop comes round again.
            if (::poll(both, 2, -1) < 0 && errno != EINTR) {
                failure_ = SystemReason(errno);
                ended_ = true;
                return false;
            }
            // The stop is checked before the input, so a stop still wins when input is ready at
            // the same moment.
            if ((both[1].revents & POLLIN) != 0) {
                interrupted_ = true;
                return false;
            }
            if (both[0].revents == 0) continue;  // a signal that asked for no stop
        }
        const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure_ = SystemReason(errno);
            ended_ = true;
            return false;
        }
        // A read of 0 is end of input. The loop comes round once more to hand on any last line
        // that has no newline.
        if (n == 0) ended_ = true;
        end_ += static_cast<std::size_t>(n);
    }
}

void StandardOutput::write(std::string_view bytes) {
    // After a failure every write is dropped, so the output stops at the first error instead of
    // leaving gaps further on.
    if (!failure_.empty()) return;
    held_.append(bytes);
    // Bytes are written only once 64 KiB has collected; the caller must call flush() at the end,
    // as nothing else writes what is held.
    if (held_.size() >= kOutputBlock) flush();
}

void StandardOutput::flush() {
    if (held_.empty() || !failure_.empty()) return;
    const int error = WriteAll(STDOUT_FILENO, held_);
    // held_ is cleared even on failure, so bytes that failed are not written again.
    held_.clear();
    if (error != 0) failure_ = SystemReason(error);
}

// A failed write to standard error is ignored, since there is nowhere left to report it.
void WriteStandardError(std::string_view bytes) { (void)WriteAll(STDERR_FILENO, bytes); }

OutputTerminal StandardOutputTerminal() {
    OutputTerminal t;
    // When standard output is no terminal, columns stays 0 and colour stays false.
    if (::isatty(STDOUT_FILENO) == 0) return t;
    winsize size{};
    t.columns =
        ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
    const char* noColour = std::getenv("NO_COLOR");
    // NO_COLOR set to any non-empty text turns colour off; unset or empty leaves it on.
    t.colour = noColour == nullptr || noColour[0] == 0;
    return t;
}

}  // namespace kestro
