#include "console/host_printer.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "console/child_process.h"
#include "console/console.h"
#include "console/file_writer.h"

namespace kestro {
namespace {

constexpr const char* kShell = "/bin/sh";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

std::string DefaultPrinterFile() {
    std::string data = Env("XDG_DATA_HOME");
    if (data.empty() || data.front() != '/') {  // relative values are ignored, as XDG says
        std::string home = Env("HOME");
        if (home.empty()) {
            if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
                home = pw->pw_dir;
        }
        data = home + "/.local/share";
    }
    return data + "/kestro/LPT1.PRN";
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CanCreateIn(const std::string& dir) {
    return IsDirectory(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// The directory a path names its last element in: "." for a bare name, "/"
// for one right below the root (and for the root itself).
std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    std::string parent = path.substr(0, slash);
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    return parent.empty() ? "/" : parent;
}

// Makes a directory and any missing ones above it (mkdir -p); 0 or the errno.
int MakeDirectories(const std::string& dir) {
    for (std::size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
        const std::string step = dir.substr(0, at);
        if (!step.empty() && ::mkdir(step.c_str(), 0777) != 0 && errno != EEXIST) return errno;
        if (at == std::string::npos) break;
    }
    return IsDirectory(dir) ? 0 : ENOTDIR;
}

// Whether jobs can be appended to the file. With createDirs, missing
// directories on the way count as makeable when the nearest existing one is
// writable.
bool FileReady(const std::string& path, bool createDirs) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != ENOENT) return false;
    std::string dir = ParentOf(path);
    if (!createDirs) return CanCreateIn(dir);
    struct stat st {};
    while (::stat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT) return false;
        const std::string up = ParentOf(dir);
        if (up == dir) return false;
        dir = up;
    }
    return CanCreateIn(dir);
}

int PrinterErrorOf(int errnoValue) {
    switch (errnoValue) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return err::kDiskFull;
        default:
            return err::kDeviceUnavailable;
    }
}

int AppendToFile(const std::string& path, bool createDirs, const std::string& bytes) {
    if (createDirs) {
        if (const int error = MakeDirectories(ParentOf(path)); error != 0)
            return PrinterErrorOf(error);
    }
    FileWriter writer;
    int error = writer.begin(path, WriteKind::Append);
    if (error == 0) error = writer.write(bytes);
    if (error == 0) error = writer.commit();
    return error == 0 ? 0 : PrinterErrorOf(error);
}

// The first word of a shell command with its quoting removed; nullopt when
// it is something only the shell can judge (an expansion, an assignment or
// no word at all because the command starts with a redirection or group).
std::optional<std::string> FirstWord(const std::string& command) {
    std::size_t i = command.find_first_not_of(" \t");
    if (i == std::string::npos) return std::nullopt;
    std::string word;
    char quote = 0;
    for (; i < command.size(); ++i) {
        const char c = command[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
            continue;
        }
        if (quote == '"') {
            if (c == '"') {
                quote = 0;
            } else if (c == '\\' && i + 1 < command.size()) {
                word += command[++i];
            } else {
                if (c == '$' || c == '`') return std::nullopt;
                word += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == ';' || c == '&' || c == '|' || c == '<' ||
            c == '>' || c == '(' || c == ')')
            break;
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\' && i + 1 < command.size()) {
            word += command[++i];
        } else {
            if (c == '$' || c == '`' || c == '=' || c == '*' || c == '?' || c == '[' || c == '~')
                return std::nullopt;
            word += c;
        }
    }
    if (word.empty()) return std::nullopt;
    return word;
}

bool CommandReady(const std::string& command, int limitMs) {
    if (::access(kShell, X_OK) != 0) return false;
    if (command.find_first_not_of(" \t") == std::string::npos) return false;
    const std::optional<std::string> word = FirstWord(command);
    if (!word) return true;  // the shell itself will make sense of it
    if (word->find('/') != std::string::npos) {
        struct stat st {};
        return ::stat(word->c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
               ::access(word->c_str(), X_OK) == 0;
    }
    // The shell knows best what it can run: programs on PATH, its own
    // built-in commands and keywords.
    return child::Run({kShell, "-c", "command -v \"$1\"", "sh", *word}, nullptr, limitMs) == 0;
}

// Pipes the job into the command; a command that has not taken the job and
// ended within the time limit is stopped and the job counts as failed.
int PipeJob(const std::string& command, const std::string& bytes, int limitMs) {
    return child::Run({kShell, "-c", command}, &bytes, limitMs) == 0 ? 0 : err::kDeviceUnavailable;
}

}  // namespace

std::string HostPrinter::destination() {
    const std::string value = Env("KESTRO_PRINTER");
    return value.empty() ? DefaultPrinterFile() : value;
}

bool HostPrinter::ready() {
    const std::string value = Env("KESTRO_PRINTER");
    if (value.empty()) return FileReady(DefaultPrinterFile(), true);
    if (value.front() == '|') return CommandReady(value.substr(1), timeLimitMs_);
    return FileReady(value, false);
}

int HostPrinter::printJob(const std::string& bytes) {
    const std::string value = Env("KESTRO_PRINTER");
    if (value.empty()) return AppendToFile(DefaultPrinterFile(), true, bytes);
    if (value.front() == '|') {
        if (value.find_first_not_of(" \t", 1) == std::string::npos) return err::kDeviceUnavailable;
        return PipeJob(value.substr(1), bytes, timeLimitMs_);
    }
    return AppendToFile(value, false, bytes);
}

}  // namespace kestro
