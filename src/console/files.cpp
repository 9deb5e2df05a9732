// Channels and file operations of the console on a Linux host.
//
// Files are written through the one writer (file_writer.h), as UTF-8 text
// unless a channel is told to write its bytes as they are. Reading goes
// through a small buffer; a line ends at CR LF, LF or CR, and a Ctrl+Z as the very
// last byte of a file (the DOS end-of-file mark) is not part of the text.
#include "console/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "console/cp437.h"
#include "console/file_writer.h"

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

bool IsLineStop(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }

// Where the first byte of bytes[0..n) that can end a line (CR, LF or the
// Ctrl+Z mark) is, or n when none does. One pass over the bytes, eight at a
// time: a word xor-ed with one of the three values has a zero byte exactly
// where the word holds that value, and a word without any is passed over
// whole; only the word that holds one is looked at byte by byte.
std::size_t FindLineStop(const char* bytes, std::size_t n) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    // The high bit of some byte set exactly when some byte of v is zero.
    const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    constexpr std::uint64_t kCrs = kOnes * static_cast<unsigned char>('\r');
    constexpr std::uint64_t kLfs = kOnes * static_cast<unsigned char>('\n');
    constexpr std::uint64_t kMarks = kOnes * static_cast<unsigned char>(kCtrlZ);
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= n; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if ((zeroBytes(word ^ kCrs) | zeroBytes(word ^ kLfs) | zeroBytes(word ^ kMarks)) != 0)
            break;
    }
    for (; i < n; ++i)
        if (IsLineStop(bytes[i])) return i;
    return n;
}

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
    ChannelText text = ChannelText::Utf8;
    int fd = -1;      // reading
    std::string job;  // printer: everything written since the open

    // Writing a file goes through the one writer: a new file replaces the
    // old one only when closed complete, an append is cut back when a write
    // failed. Nothing half-written stays behind.
    std::string path;  // the file as named
    FileWriter writer;

    // Reading: buf[pos..] is data not yet returned; drained once the file
    // has given all it has.
    std::string buf;
    std::size_t pos = 0;
    bool drained = false;
    int readError = 0;

    int lineEnds = 0;  // reading: the kinds of line end met (lineend bits)

    ~Channel() {
        if (fd >= 0) ::close(fd);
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
            // (Searched no further than the line may reach, and the one byte
            // after it: a line end there is taken with the line.)
            const std::size_t room = std::min(buf.size() - pos, most - line.size());
            const std::size_t look = room < buf.size() - pos ? room + 1 : room;
            const std::size_t found = FindLineStop(buf.data() + pos, look);
            const std::size_t stop = found == look ? std::string::npos : pos + found;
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
            if (end == '\r' && peek() == '\n') {
                ++pos;
                lineEnds |= lineend::kCrLf;
            } else {
                lineEnds |= end == '\r' ? lineend::kCr : lineend::kLf;
            }
            return line;
        }
    }
};

Channels::Channels(Console& console) : console_(console) {}

Channels::~Channels() { closeAll(); }

int Channels::freeChannel() const {
    for (int n = kFirstChannel; n <= kLastChannel; ++n)
        if (!open_.contains(n)) return n;
    return 0;  // all in use; opening channel 0 reports the bad channel number
}

bool Channels::isOpen(int channel) const { return open_.contains(channel); }

namespace {

// Opens a file for reading; `path` is the name the user gave, for the
// error of a missing file.
int OpenForReading(Channels::Channel& ch, const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == ENOENT ? MissingNameError(path) : ErrorNumberOf(errno);
    ch.fd = fd;
    // A directory opens for reading on the host but holds no text.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return err::kFileNotFound;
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
    if (mode == ChannelMode::Input) {
        if (const int error = OpenForReading(*ch, *path); error != 0) return error;
        open_[channel] = std::move(ch);
        return 0;
    }
    // A report appended to a file that another channel is still writing
    // goes into that channel's new text, which becomes the file when it is
    // closed.
    std::string target = *path;
    if (mode == ChannelMode::Append) {
        for (const auto& [number, other] : open_) {
            const std::string staging = other->writer.stagingPath();
            if (other->path == *path && !staging.empty()) target = staging;
        }
    }
    const bool scratch = std::find(scratch_.begin(), scratch_.end(), *path) != scratch_.end();
    const int error = ch->writer.begin(
        target, mode == ChannelMode::Append ? WriteKind::Append : WriteKind::Replace,
        scratch ? Durability::Scratch : Durability::Synced);
    if (error != 0) return Failed(error);
    open_[channel] = std::move(ch);
    return 0;
}

void Channels::setText(int channel, ChannelText text) {
    const auto it = open_.find(channel);
    if (it != open_.end()) it->second->text = text;
}

int Channels::lineEnds(int channel) const {
    const auto it = open_.find(channel);
    return it == open_.end() ? 0 : it->second->lineEnds;
}

namespace {

// Text as UTF-8: every code as its symbol (a line of screen cells), or
// control codes kept as they are.
std::string Utf8Of(const std::string& text, Channels::Glyphs glyphs) {
    return glyphs == Channels::Glyphs::All ? cp437::ToUtf8(text) : cp437::TextToUtf8(text);
}

}  // namespace

int Channels::Failed(int errnoValue) {
    lastHostError_ = errnoValue;
    return ErrorNumberOf(errnoValue);
}

int Channels::write(int channel, const std::string& text, Glyphs glyphs) {
    const auto it = open_.find(channel);
    if (it == open_.end()) return err::kBadChannel;
    Channel& ch = *it->second;
    if (ch.mode == ChannelMode::Input) return err::kBadFileMode;
    // A line of screen cells ends as every written line does.
    const char* lineEnd = glyphs == Glyphs::All ? "\r\n" : "";
    switch (ch.kind) {
        case Channel::Kind::Printer:
            ch.job += Utf8Of(text, glyphs) + lineEnd;
            return 0;
        case Channel::Kind::Screen: {
            // Each CR LF ends a screen line; what follows the last one stays
            // on the current line.
            if (glyphs == Glyphs::All) {
                console_.print(text);
                return 0;
            }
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
    const int error =
        ch.writer.write((ch.text == ChannelText::Utf8 ? Utf8Of(text, glyphs) : text) + lineEnd);
    return error != 0 ? Failed(error) : 0;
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
    } else if (ch->writer.active()) {
        if (const int error = ch->writer.commit(); error != 0) result = Failed(error);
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

int Console::writeGlyphLine(int channel, const std::string& cells) {
    return channels_->write(channel, cells, Channels::Glyphs::All);
}

int Console::readLine(int channel, std::string& line) { return channels_->readLine(channel, line); }

int Console::readLine(int channel, std::string& line, std::size_t limit) {
    return channels_->readLine(channel, line, limit);
}

bool Console::endOfFile(int channel) const { return channels_->endOfFile(channel); }

void Console::setChannelText(int channel, ChannelText text) { channels_->setText(channel, text); }

void Console::treatAsScratch(const std::string& hostPath) { channels_->addScratch(hostPath); }

int Console::lineEndsRead(int channel) const { return channels_->lineEnds(channel); }

int Console::lastHostError() const { return channels_->lastHostError(); }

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
    return ErrorNumberOf(MoveFile(*source, *target));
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
// back. Its save never leaves the user without the old text: the writer
// completes the new text first, then keeps the old file as the backup, then
// lets the new text take the name (file_writer.h).

namespace {

// The status of a regular file named by a typed or exact path.
std::optional<struct stat> RegularFileStatus(const FileName& name) {
    const std::optional<std::string> path = HostPathOf(name);
    if (!path) return std::nullopt;
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st;
}

}  // namespace

int Channels::closeKeepingBackup(int channel, const std::string& backupPath) {
    const auto it = open_.find(channel);
    if (it == open_.end()) return 0;
    if (it->second->kind != Channel::Kind::File || !it->second->writer.active())
        return close(channel);
    std::unique_ptr<Channel> ch = std::move(it->second);
    open_.erase(it);
    // Nowhere to keep the old text: the new one is not written either.
    if (backupPath.empty()) return err::kPathNotFound;
    const int error = ch->writer.commit(backupPath);
    return error != 0 ? Failed(error) : 0;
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
