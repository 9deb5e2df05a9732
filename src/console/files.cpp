// Channels and file operations of the console on a Linux host.
//
// Files are written with plain write(2) calls and no buffering of our own,
// so a full disk or a failing device is reported by the write that hit it
// and a successful write really reached the kernel. Reading goes through a
// small buffer; a line ends at CR LF, LF or CR, and a Ctrl+Z as the very
// last byte of a file (the DOS end-of-file mark) is not part of the text.
#include "console/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "console/cp437.h"

namespace kestro {
namespace {

constexpr int kFirstChannel = 1;
constexpr int kLastChannel = 255;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr char kCtrlZ = '\x1a';

// An open directory stream, closed on every way out.
class DirStream {
  public:
    explicit DirStream(const std::string& path) : dir_(::opendir(path.c_str())) {}
    ~DirStream() {
        if (dir_ != nullptr) ::closedir(dir_);
    }
    DirStream(const DirStream&) = delete;
    DirStream& operator=(const DirStream&) = delete;
    explicit operator bool() const { return dir_ != nullptr; }
    const dirent* next() { return ::readdir(dir_); }

  private:
    DIR* dir_;
};

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(FoldCase(a[i]));
        const auto y = static_cast<unsigned char>(FoldCase(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // same letters: a fixed order all the same
}

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool NameExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of dir whose name equals name apart from letter case; the first
// in name order when several do.
std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name) {
    DirStream d(dir);
    if (!d) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* e = d.next()) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        if (!SameIgnoringCase(entry, name)) continue;
        if (!best || entry < *best) best = entry;
    }
    return best;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Directory part (empty for the current directory) and last component of a
// path already using "/".
std::pair<std::string, std::string> SplitLast(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {std::string{}, path};
    if (slash == 0) return {"/", path.substr(1)};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
}

bool IsScreenName(const std::string& name) { return SameIgnoringCase(name, "SCRN:"); }

// Writes all of bytes to fd; 0 or the error number of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ErrorNumberOf(errno);
        }
        if (n == 0) return err::kDiskFull;  // nothing taken: the device has no room
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// The error for a path that could not be opened because a name was missing:
// the file itself (53) when its directory exists, else the path (76).
int MissingNameError(const std::string& path) {
    const std::string dir = SplitLast(path).first;
    return IsDirectory(dir.empty() ? "." : dir) ? err::kFileNotFound : err::kPathNotFound;
}

}  // namespace

// ENOSPC and the quota and size limits are a full disk; permission and
// read-only file system errors are the write-protected disk; a missing or
// malformed path (including a directory where a file was named, a name too
// long or a loop of links) is the invalid path; everything else, including
// running out of file handles, is reported as the device not being available.
int ErrorNumberOf(int errnoValue) {
    switch (errnoValue) {
        case 0:
            return 0;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return err::kDiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
        case EBUSY:
        case ETXTBSY:
            return err::kWriteProtected;
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL:
            return err::kPathNotFound;
        case EIO:
        case ENXIO:
        case ENODEV:
        default:
            return err::kDeviceUnavailable;
    }
}

std::optional<std::string> ResolvePath(const std::string& typed) {
    if (HasDrive(typed)) return std::nullopt;
    // Names in the program are code page 437 text; the host's are UTF-8.
    std::string path = cp437::ToUtf8(typed);
    std::replace(path.begin(), path.end(), '\\', '/');
    // "~" and "~/..." are the home directory, as in the shell.
    if ((path == "~" || path.starts_with("~/")) && !HomeDirectory().empty())
        path = HomeDirectory() + path.substr(1);

    const bool absolute = !path.empty() && path.front() == '/';
    const bool trailingSlash = path.size() > 1 && path.back() == '/';
    std::string out = absolute ? "/" : "";
    bool searching = true;  // after a missing component nothing further can exist
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;
        std::string name = part;
        if (searching && part != "." && part != ".." && !NameExists(Join(out, part))) {
            if (auto found = FindIgnoringCase(out.empty() ? "." : out, part)) {
                name = *found;
            } else {
                searching = false;
            }
        }
        out = Join(out, name);
    }
    if (trailingSlash && !out.empty() && out.back() != '/') out += '/';
    return out;
}

std::optional<std::string> HostPathOf(const FileName& name) {
    std::optional<std::string> path =
        name.exact() ? std::optional<std::string>(name.text()) : ResolvePath(name.text());
    if (!path || path->empty()) return std::nullopt;
    return path;
}

std::string SiblingPath(const std::string& hostPath, const std::string& name) {
    const std::string dir = SplitLast(hostPath).first;
    const std::string path = Join(dir, name);
    if (NameExists(path)) return path;
    if (auto found = FindIgnoringCase(dir.empty() ? "." : dir, name)) return Join(dir, *found);
    return path;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    // "NAME.*" also matches NAME without any extension, and "NAME." matches
    // only names without one, as DOS has it.
    if (pattern.size() >= 2 && pattern.ends_with(".*") && name.find('.') == std::string::npos)
        return WildcardMatch(pattern.substr(0, pattern.size() - 2), name);
    if (pattern.size() >= 2 && pattern.back() == '.' && pattern != ".." &&
        pattern[pattern.size() - 2] != '.' && name.find('.') == std::string::npos)
        return WildcardMatch(pattern.substr(0, pattern.size() - 1), name);

    std::size_t p = 0, n = 0;
    std::size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// ---------------------------------------------------------------- channels

struct Channels::Channel {
    enum class Kind { File, Printer, Screen };
    Kind kind = Kind::File;
    ChannelMode mode = ChannelMode::Output;
    int fd = -1;
    std::string job;  // printer: everything written since the open

    // Writing a file: a new file is written under a temporary name beside
    // it and renamed into place when it is closed complete; an appended
    // file is cut back to its old length when a write failed. Nothing
    // half-written stays behind.
    std::string path;       // the file as named
    std::string temporary;  // output: the name written to until the close
    // Output that cannot go through a new file (a file with several hard
    // links, an owner the user cannot give a new file, a directory that
    // takes no new file) is kept here and written over the old text in
    // place when the channel is closed, after any backup.
    bool inPlace = false;
    std::string pending;
    off_t appendStart = 0;  // append: the length before this channel
    int writeError = 0;     // the first failed write

    // Reading: buf[pos..] is data not yet returned; drained once the file
    // has given all it has.
    std::string buf;
    std::size_t pos = 0;
    bool drained = false;
    int readError = 0;

    ~Channel() {
        if (fd >= 0) ::close(fd);
        if (!temporary.empty()) ::unlink(temporary.c_str());
    }

    // Appends the next piece of the file to the unread bytes; at the end
    // (or on a read error) marks the channel drained instead.
    void readMore() {
        if (drained) return;
        buf.erase(0, pos);
        pos = 0;
        const std::size_t have = buf.size();
        buf.resize(have + kReadChunk);
        for (;;) {
            const ssize_t n = ::read(fd, buf.data() + have, kReadChunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) readError = ErrorNumberOf(errno);
            if (n <= 0) drained = true;
            buf.resize(have + static_cast<std::size_t>(n > 0 ? n : 0));
            return;
        }
    }

    // The next unread byte, or -1 at the end; does not consume it.
    int peek() {
        if (pos >= buf.size()) readMore();
        return pos < buf.size() ? static_cast<unsigned char>(buf[pos]) : -1;
    }

    bool atEnd() {
        const int c = peek();
        if (c < 0) return true;
        if (c != kCtrlZ) return false;
        // Only a Ctrl+Z that is the last byte of the file is the end mark.
        if (pos + 1 == buf.size()) readMore();
        return pos + 1 == buf.size();
    }

    // The next line; of a line longer than limit, only limit + 1 characters.
    std::string readLine(std::size_t limit) {
        std::string line;
        const std::size_t most = limit == std::string::npos ? limit : limit + 1;
        for (;;) {
            if (line.size() >= most) return line;
            if (atEnd()) return line;
            // Take the run of bytes up to a line end from the buffer at once.
            static const std::string stops{'\r', '\n', kCtrlZ};
            // (Searched no further than the line may reach, and the one byte
            // after it: a line end there is taken with the line.)
            const std::size_t room = std::min(buf.size() - pos, most - line.size());
            const std::size_t look = room < buf.size() - pos ? room + 1 : room;
            const std::size_t found = std::string_view(buf).substr(pos, look).find_first_of(stops);
            const std::size_t stop =
                found == std::string_view::npos ? std::string::npos : pos + found;
            const std::size_t upto = stop == std::string::npos ? pos + room : stop;
            line.append(buf, pos, upto - pos);
            pos = upto;
            if (stop == std::string::npos) continue;
            if (buf[pos] == kCtrlZ) {
                if (atEnd()) return line;
                line += buf[pos++];  // not the end mark: an ordinary character
                continue;
            }
            const char end = buf[pos++];
            if (end == '\r' && peek() == '\n') ++pos;
            return line;
        }
    }
};

// A write past the file-size limit (ulimit -f) would end the program with
// SIGXFSZ; ignored, the write fails with EFBIG instead, which is reported
// as a full disk and leaves no half-written file behind.
Channels::Channels(Console& console) : console_(console) { ::signal(SIGXFSZ, SIG_IGN); }

namespace {

// Gives a new file the old one's owner, group and mode; false when the
// user may not (another owner, a group the user is not in).
bool TakeOver(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) return false;
    // After the owner (a change of owner clears the set-id bits).
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A new file is written as a hidden temporary beside the one it replaces;
// replacing an existing file, it takes that file's owner, group and mode.
// Where that cannot be, the channel writes in place instead (inPlace).
int OpenTemporaryBeside(Channels::Channel& ch) {
    // Writing over a file the user may not write to stays refused, although
    // the directory would let the temporary replace it.
    if (::access(ch.path.c_str(), F_OK) == 0 && ::access(ch.path.c_str(), W_OK) != 0)
        return ErrorNumberOf(errno);
    struct stat old {};
    const bool replacing = ::stat(ch.path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // A second name of the file would keep the old text under a new file.
    if (replacing && old.st_nlink > 1) {
        ch.inPlace = true;
        return 0;
    }
    const auto slash = ch.path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : ch.path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? ch.path : ch.path.substr(slash + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = (slash == std::string::npos ? "" : dir) + "." + base + ".part" +
                                 std::to_string(::getpid()) + "-" + std::to_string(++counter);
        int fd;
        do {
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            if (replacing && !TakeOver(fd, old)) {
                ::close(fd);
                ::unlink(name.c_str());
                ch.inPlace = true;
                return 0;
            }
            ch.fd = fd;
            ch.temporary = name;
            return 0;
        }
        if (errno == EEXIST) continue;
        const int error = errno;
        // A directory that takes no new file: the file itself may still
        // be written (it was found writable above).
        if (replacing && (error == EACCES || error == EPERM)) {
            ch.inPlace = true;
            return 0;
        }
        return ErrorNumberOf(error);
    }
    return err::kWriteProtected;
}

// Reads a whole file into text; 0 or the error number.
int ReadWhole(int fd, std::string& text) {
    text.clear();
    char buf[16 * 1024];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrorNumberOf(errno);
        if (n == 0) return 0;
        text.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
}

// Writes bytes at offset 0 of fd; 0 or the error number.
int WriteFromStart(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrorNumberOf(errno);
        if (n == 0) return err::kDiskFull;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Puts new text over the old text of a file, keeping the file itself (its
// links, owner and mode). The old text is held meanwhile: when the new one
// cannot be written whole (a full disk, a size limit) it goes back, so a
// failure leaves the file as it was. 0 or the error number.
int WriteInPlace(const std::string& path, const std::string& text) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return ErrorNumberOf(errno);
    std::string old;
    int result = ReadWhole(fd, old);
    const bool haveOld = result == 0;
    if (result == 0) result = WriteFromStart(fd, text);
    if (result == 0) {
        while (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
            if (errno != EINTR) {
                result = ErrorNumberOf(errno);
                break;
            }
        }
    }
    if (result == 0 && ::fsync(fd) != 0 && errno != EINVAL) result = ErrorNumberOf(errno);
    if (result != 0 && haveOld) {
        // The old bytes go back over what was written; they fitted before.
        (void)WriteFromStart(fd, old);
        while (::ftruncate(fd, static_cast<off_t>(old.size())) != 0 && errno == EINTR) {
        }
    }
    if (::close(fd) != 0 && errno != EINTR && result == 0) result = ErrorNumberOf(errno);
    return result;
}

// Closes a file channel. A complete new file takes its name; after a failed
// write the temporary goes, or an appended file gets its old length back.
int FinishFile(Channels::Channel& ch) {
    if (ch.inPlace) {
        ch.inPlace = false;
        return WriteInPlace(ch.path, ch.pending);
    }
    int result = ch.writeError;
    struct stat st {};
    const bool regular = ::fstat(ch.fd, &st) == 0 && S_ISREG(st.st_mode);
    if (result != 0 && regular && ch.temporary.empty() && ch.mode == ChannelMode::Append) {
        while (::ftruncate(ch.fd, ch.appendStart) != 0 && errno == EINTR) {
        }
    }
    const int fd = ch.fd;
    ch.fd = -1;
    // No retry after EINTR: the descriptor is released either way.
    if (::close(fd) != 0 && errno != EINTR && result == 0) result = ErrorNumberOf(errno);
    if (ch.temporary.empty()) return result;
    if (result == 0 && ::rename(ch.temporary.c_str(), ch.path.c_str()) != 0)
        result = ErrorNumberOf(errno);
    if (result != 0) ::unlink(ch.temporary.c_str());
    ch.temporary.clear();
    return result;
}

}  // namespace

Channels::~Channels() { closeAll(); }

int Channels::freeChannel() const {
    for (int n = kFirstChannel; n <= kLastChannel; ++n)
        if (!open_.contains(n)) return n;
    return 0;  // all in use; opening channel 0 reports the bad channel number
}

bool Channels::isOpen(int channel) const { return open_.contains(channel); }

namespace {

// A new text for a regular file: written beside it and renamed over it
// when complete. A link to a file keeps being a link: the new text
// replaces the file it names.
int OpenReplacement(Channels::Channel& ch) {
    struct stat link {};
    if (::lstat(ch.path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = ::realpath(ch.path.c_str(), nullptr)) {
            ch.path = real;
            std::free(real);
        }
    }
    return OpenTemporaryBeside(ch);
}

// Opens `target` on the host for the channel's mode; `path` is the name
// the user gave, for the error of a missing file.
int OpenOnHost(Channels::Channel& ch, const std::string& target, const std::string& path) {
    int flags = O_CLOEXEC;
    switch (ch.mode) {
        case ChannelMode::Input:
            flags |= O_RDONLY;
            break;
        case ChannelMode::Output:
            flags |= O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case ChannelMode::Append:
            flags |= O_WRONLY | O_CREAT | O_APPEND;
            break;
    }
    int fd;
    do {
        fd = ::open(target.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT && ch.mode == ChannelMode::Input) return MissingNameError(path);
        return ErrorNumberOf(errno);
    }
    ch.fd = fd;
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    if (ch.mode == ChannelMode::Append && known && S_ISREG(st.st_mode)) ch.appendStart = st.st_size;
    // A directory opens for reading on the host but holds no text.
    if (ch.mode == ChannelMode::Input && known && S_ISDIR(st.st_mode)) return err::kFileNotFound;
    return 0;
}

}  // namespace

int Channels::open(const FileName& name, ChannelMode mode, int channel) {
    if (channel < kFirstChannel || channel > kLastChannel) return err::kBadChannel;
    if (open_.contains(channel)) return err::kFileAlreadyOpen;

    auto ch = std::make_unique<Channel>();
    ch->mode = mode;
    const std::string& typed = name.text();
    if (!name.exact() && (IsPrinterDevice(typed) || IsScreenName(typed))) {
        if (mode == ChannelMode::Input) return err::kBadFileMode;
        ch->kind = IsPrinterDevice(typed) ? Channel::Kind::Printer : Channel::Kind::Screen;
        open_[channel] = std::move(ch);
        return 0;
    }

    const std::optional<std::string> path = HostPathOf(name);
    if (!path) return err::kPathNotFound;
    ch->path = *path;
    struct stat existing {};
    const bool special = ::stat(path->c_str(), &existing) == 0 && !S_ISREG(existing.st_mode);
    int error = 0;
    if (mode == ChannelMode::Output && !special) {
        // Devices and pipes are written as they are: only a regular file can
        // be replaced by a complete new one.
        error = OpenReplacement(*ch);
    } else {
        // A report appended to a file that another channel is still writing
        // goes into that channel's new text, which becomes the file when it
        // is closed.
        std::string target = *path;
        if (mode == ChannelMode::Append) {
            for (const auto& [number, other] : open_) {
                if (other->path == *path && !other->temporary.empty()) target = other->temporary;
            }
        }
        error = OpenOnHost(*ch, target, *path);
    }
    if (error != 0) return error;
    open_[channel] = std::move(ch);
    return 0;
}

int Channels::write(int channel, const std::string& text) {
    const auto it = open_.find(channel);
    if (it == open_.end()) return err::kBadChannel;
    Channel& ch = *it->second;
    if (ch.mode == ChannelMode::Input) return err::kBadFileMode;
    switch (ch.kind) {
        case Channel::Kind::Printer:
            ch.job += text;
            return 0;
        case Channel::Kind::Screen: {
            // Each CR LF ends a screen line; what follows the last one stays
            // on the current line.
            std::size_t pos = 0;
            for (std::size_t end; (end = text.find("\r\n", pos)) != std::string::npos;
                 pos = end + 2)
                console_.print(text.substr(pos, end - pos));
            if (pos < text.size()) console_.printContinued(text.substr(pos));
            return 0;
        }
        case Channel::Kind::File:
            break;
    }
    if (ch.inPlace) {
        ch.pending += text;
        return 0;
    }
    const int result = WriteAll(ch.fd, text.data(), text.size());
    if (result != 0 && ch.writeError == 0) ch.writeError = result;
    return result;
}

int Channels::readLine(int channel, std::string& line, std::size_t limit) {
    line.clear();
    const auto it = open_.find(channel);
    if (it == open_.end()) return err::kBadChannel;
    Channel& ch = *it->second;
    if (ch.kind != Channel::Kind::File || ch.mode != ChannelMode::Input) return err::kBadFileMode;
    if (ch.atEnd()) return ch.readError != 0 ? ch.readError : err::kInputPastEnd;
    line = ch.readLine(limit);
    return ch.readError;
}

bool Channels::endOfFile(int channel) const {
    const auto it = open_.find(channel);
    if (it == open_.end()) return true;
    Channel& ch = *it->second;
    if (ch.kind != Channel::Kind::File || ch.mode != ChannelMode::Input) return true;
    return ch.atEnd();
}

int Channels::close(int channel) {
    const auto it = open_.find(channel);
    if (it == open_.end()) return 0;  // closing a channel that is not open does nothing
    std::unique_ptr<Channel> ch = std::move(it->second);
    open_.erase(it);
    int result = 0;
    if (ch->kind == Channel::Kind::Printer) {
        // An empty job would only waste paper (or fail with an empty input).
        // The job may take a while: the screen is shown as it is first.
        if (!ch->job.empty()) {
            console_.present();
            result = console_.host().printJob(ch->job);
        }
    } else if (ch->fd >= 0 || ch->inPlace) {
        result = FinishFile(*ch);
    }
    return result;
}

void Channels::closeAll() {
    while (!open_.empty()) close(open_.begin()->first);
}

// ---------------------------------------------------------------- console

int Console::freeChannel() const { return channels_->freeChannel(); }

int Console::openChannel(const FileName& name, ChannelMode mode, int channel) {
    return channels_->open(name, mode, channel);
}

int Console::writeLine(int channel, const std::string& text) {
    return channels_->write(channel, text + "\r\n");
}

int Console::writeContinued(int channel, const std::string& text) {
    return channels_->write(channel, text);
}

int Console::readLine(int channel, std::string& line) { return channels_->readLine(channel, line); }

int Console::readLine(int channel, std::string& line, std::size_t limit) {
    return channels_->readLine(channel, line, limit);
}

bool Console::endOfFile(int channel) const { return channels_->endOfFile(channel); }

int Console::closeChannel(int channel) { return channels_->close(channel); }

void Console::closeAllChannels() { channels_->closeAll(); }

bool Console::isOpen(int channel) const { return channels_->isOpen(channel); }

bool Console::printerReady() { return backend_.printerReady(); }

int Console::deleteFile(const std::string& name) {
    const std::optional<std::string> path = ResolvePath(name);
    if (!path || path->empty()) return err::kPathNotFound;
    struct stat st {};
    if (::lstat(path->c_str(), &st) != 0)
        return errno == ENOENT ? MissingNameError(*path) : ErrorNumberOf(errno);
    if (S_ISDIR(st.st_mode)) return err::kFileNotFound;  // only files are deleted
    if (::unlink(path->c_str()) != 0) return ErrorNumberOf(errno);
    return 0;
}

// The new name may be a bare name (kept in the old file's directory) or a
// path. An existing file of the new name is replaced, as the host does: the
// editor saves by writing a new file and renaming it over the old one.
int Console::renameFile(const std::string& from, const std::string& to) {
    const std::optional<std::string> source = ResolvePath(from);
    if (!source || source->empty()) return err::kPathNotFound;
    struct stat st {};
    if (::lstat(source->c_str(), &st) != 0)
        return errno == ENOENT ? MissingNameError(*source) : ErrorNumberOf(errno);
    if (S_ISDIR(st.st_mode)) return err::kFileNotFound;

    std::string typedTarget = to;
    std::replace(typedTarget.begin(), typedTarget.end(), '\\', '/');
    if (HasDrive(typedTarget)) return err::kPathNotFound;
    if (typedTarget.empty()) return err::kPathNotFound;
    std::optional<std::string> target;
    if (typedTarget.find('/') == std::string::npos) {
        // A bare name: matched like any other component, in the old file's directory.
        const std::string dir = SplitLast(*source).first;
        target = Join(dir, typedTarget);
        if (!NameExists(*target)) {
            if (auto found = FindIgnoringCase(dir.empty() ? "." : dir, typedTarget))
                target = Join(dir, *found);
        }
    } else {
        target = ResolvePath(typedTarget);
        if (!target || target->empty()) return err::kPathNotFound;
    }
    if (::rename(source->c_str(), target->c_str()) != 0) return ErrorNumberOf(errno);
    return 0;
}

std::vector<FileEntry> Console::listFiles(const std::string& pattern) {
    std::string typed = pattern;
    std::replace(typed.begin(), typed.end(), '\\', '/');
    auto [dirPart, namePattern] = SplitLast(typed);
    if (namePattern.empty()) namePattern = "*.*";  // "DOCS\" lists the whole directory
    if (HasDrive(typed)) return {};
    std::string dir = ".";
    if (!dirPart.empty()) {
        const std::optional<std::string> resolved = ResolvePath(dirPart);
        if (!resolved || resolved->empty()) return {};
        dir = *resolved;
    }

    std::vector<FileEntry> result;
    DirStream d(dir);
    if (!d) return result;
    while (const dirent* e = d.next()) {
        const std::string hostName = e->d_name;
        if (hostName == "." || hostName == "..") continue;
        // The program sees the name as code page 437 text.
        const std::string name = cp437::FromUtf8(hostName);
        if (!WildcardMatch(namePattern, name)) continue;
        const std::string full = Join(dir, hostName);
        struct stat st {};
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        FileEntry entry;
        entry.name = name;
        entry.hostPath = full;
        entry.size = static_cast<std::uint64_t>(st.st_size);
        entry.attributes = fileattr::kArchive;
        const bool noWriteBits = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
        if (noWriteBits || ::access(full.c_str(), W_OK) != 0)
            entry.attributes |= fileattr::kReadOnly;
        if (name.front() == '.') entry.attributes |= fileattr::kHidden;
        result.push_back(std::move(entry));
    }
    // Names that read the same in code page 437 keep the order of their
    // host names, so a list is the same every time.
    std::sort(result.begin(), result.end(), [](const FileEntry& a, const FileEntry& b) {
        if (a.name == b.name) return a.hostPath < b.hostPath;
        return LessIgnoringCase(a.name, b.name);
    });
    return result;
}

int Console::countMatchingFiles(const std::string& pattern) {
    return static_cast<int>(listFiles(pattern).size());
}

// ---------------------------------------------------------------- the text editor's files
//
// The editor loads a file of at most 400 lines and writes the edited text
// back. Its save never leaves the user without the old text: the new text
// is written complete under a temporary name first (an output channel does
// that), then the old file becomes the backup, then the new text takes the
// name. The backup is a second name for the old file (a hard link), or a
// copy where the file system has no links; an older backup is replaced by
// a rename, so it too stays until the new one is complete.

namespace {

// The status of a regular file named by a typed or exact path.
std::optional<struct stat> RegularFileStatus(const FileName& name) {
    const std::optional<std::string> path = HostPathOf(name);
    if (!path) return std::nullopt;
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st;
}

// Copies the bytes of one file into a new file; 0 or the error number.
int CopyInto(const std::string& from, const std::string& to) {
    int in;
    do {
        in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    } while (in < 0 && errno == EINTR);
    if (in < 0) return ErrorNumberOf(errno);
    // The copy is no more readable than the file it copies.
    struct stat st {};
    const mode_t mode = ::fstat(in, &st) == 0 ? (st.st_mode & 0777) : 0600;
    int out;
    do {
        out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    } while (out < 0 && errno == EINTR);
    if (out < 0) {
        const int error = ErrorNumberOf(errno);
        ::close(in);
        return error;
    }
    (void)::fchmod(out, mode);
    int result = 0;
    char buf[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = ErrorNumberOf(errno);
        if (n <= 0) break;
        result = WriteAll(out, buf, static_cast<std::size_t>(n));
        if (result != 0) break;
    }
    ::close(in);
    if (::close(out) != 0 && errno != EINTR && result == 0) result = ErrorNumberOf(errno);
    if (result != 0) ::unlink(to.c_str());
    return result;
}

// A name beside target for a file on its way to becoming target.
std::string TemporaryNameBeside(const std::string& target) {
    static unsigned counter = 0;
    const auto [dir, base] = SplitLast(target);
    return Join(
        dir, "." + base + ".part" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

// Makes the old file's text the backup: a link (or copy) under a temporary
// name, then renamed over any older backup. A file about to be written in
// place gets a copy: a link would be the same file. 0 or the error number.
int KeepAsBackup(const std::string& old, const std::string& backup, bool copy) {
    const std::string staged = TemporaryNameBeside(backup);
    if (copy || ::link(old.c_str(), staged.c_str()) != 0) {
        const int error = CopyInto(old, staged);
        if (error != 0) return error;
    }
    if (::rename(staged.c_str(), backup.c_str()) != 0) {
        const int error = ErrorNumberOf(errno);
        ::unlink(staged.c_str());
        return error;
    }
    return 0;
}

}  // namespace

int Channels::closeKeepingBackup(int channel, const std::string& backupPath) {
    const auto it = open_.find(channel);
    if (it == open_.end()) return 0;
    Channel& ch = *it->second;
    if (ch.kind == Channel::Kind::File && ch.inPlace) {
        std::unique_ptr<Channel> owned = std::move(it->second);
        open_.erase(it);
        owned->inPlace = false;
        // The old text is safe in the backup before the file is written over.
        if (backupPath.empty()) return err::kPathNotFound;
        const int error = KeepAsBackup(owned->path, backupPath, true);
        if (error != 0) return error;
        return WriteInPlace(owned->path, owned->pending);
    }
    if (ch.kind != Channel::Kind::File || ch.temporary.empty()) return close(channel);
    std::unique_ptr<Channel> owned = std::move(it->second);
    open_.erase(it);

    // Nowhere to keep the old text: the new one is not written either.
    int result = backupPath.empty() ? err::kPathNotFound : owned->writeError;
    const int fd = owned->fd;
    owned->fd = -1;
    if (::close(fd) != 0 && errno != EINTR && result == 0) result = ErrorNumberOf(errno);
    struct stat old {};
    if (result == 0 && ::lstat(owned->path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        result = KeepAsBackup(owned->path, backupPath, false);
    if (result == 0 && ::rename(owned->temporary.c_str(), owned->path.c_str()) != 0)
        result = ErrorNumberOf(errno);
    // The channel's clean-up removes the temporary when it did not become the file.
    if (result == 0) owned->temporary.clear();
    return result;
}

bool Console::fileExists(const FileName& name) { return RegularFileStatus(name).has_value(); }

std::optional<std::uint64_t> Console::fileSize(const FileName& name) {
    const auto st = RegularFileStatus(name);
    if (!st) return std::nullopt;
    return static_cast<std::uint64_t>(st->st_size);
}

int Console::closeChannelKeepingBackup(int channel, const FileName& backupName) {
    const std::optional<std::string> path = HostPathOf(backupName);
    return channels_->closeKeepingBackup(channel, path.value_or(std::string{}));
}

void Console::pause(int ms) {
    present();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// ---------------------------------------------------------------- block reading

BlockFile::~BlockFile() { close(); }

int BlockFile::open(const FileName& name) {
    close();
    error_ = 0;
    const std::optional<std::string> path = HostPathOf(name);
    if (!path) return err::kPathNotFound;
    int fd;
    do {
        fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == ENOENT ? MissingNameError(*path) : ErrorNumberOf(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return err::kFileNotFound;  // a directory or a device holds no text to view
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

void BlockFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

std::int64_t BlockFile::readAt(std::uint64_t offset, char* dest, std::size_t count) {
    if (fd_ < 0) {
        error_ = err::kBadChannel;
        return -1;
    }
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pread(fd_, dest + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = ErrorNumberOf(errno);
            return -1;
        }
        if (n == 0) break;  // the end of the file
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

const char* FindLastByte(const char* bytes, std::size_t n, char c) {
    return static_cast<const char*>(::memrchr(bytes, static_cast<unsigned char>(c), n));
}

}  // namespace kestro
