#include "console/command_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kestro {
namespace {

// Writes all of bytes to fd; 0 or the errno of the failure.
int WriteAll(int fd, const std::string& bytes) {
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

std::string SystemReason(int errnoValue) { return std::strerror(errnoValue); }

ScratchFile::ScratchFile() {
    std::string dir = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && tmp[0] == '/') dir = tmp;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // Named as a report file the end question writes is named, with its
    // extension, which decides how the report ends.
    std::string name = dir + "/kestro-XXXXXX.KES";
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) {
        reason_ = SystemReason(errno);
        return;
    }
    ::close(fd);
    path_ = name;
}

ScratchFile::~ScratchFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

bool ScratchFile::read(std::string& bytes) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason_ = SystemReason(errno);
        return false;
    }
    bytes.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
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
    return error == 0 ? std::string{} : SystemReason(error);
}

std::string WriteStandardOutput(const std::string& bytes) {
    if (std::fflush(stdout) != 0) return SystemReason(errno);
    const int error = WriteAll(STDOUT_FILENO, bytes);
    return error == 0 ? std::string{} : SystemReason(error);
}

}  // namespace kestro
