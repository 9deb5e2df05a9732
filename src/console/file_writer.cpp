#include "console/file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace kestro {
namespace {

// ------------------------------------------------------------ unfinished files
//
// The temporaries being written, kept where a signal handler can reach them
// without allocating: a fixed table of paths, a slot marked used only once
// its path is complete.
constexpr int kSlots = 16;
constexpr std::size_t kSlotPath = PATH_MAX;
char gUnfinished[kSlots][kSlotPath];
volatile sig_atomic_t gUsed[kSlots] = {};

int RememberUnfinished(const std::string& path) {
    if (path.size() >= kSlotPath) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (gUsed[i] != 0) continue;
        std::memcpy(gUnfinished[i], path.c_str(), path.size() + 1);
        gUsed[i] = 1;
        return i;
    }
    return -1;  // table full: only a signal would leave this one behind
}

void ForgetUnfinished(int slot) {
    if (slot >= 0) gUsed[slot] = 0;
}

// ------------------------------------------------------------ host steps

int Retried(int (*call)(int), int fd) {
    for (;;) {
        if (call(fd) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

int OpenRetried(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all of bytes at the descriptor's position; 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;  // nothing taken: the device has no room
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes bytes at offset 0; 0 or the errno.
int WriteFromStart(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int ReadWhole(int fd, std::string& text) {
    text.clear();
    char buf[16 * 1024];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        text.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
}

int TruncateTo(int fd, off_t length) {
    for (;;) {
        if (::ftruncate(fd, length) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

// Data reach the disk; a descriptor that cannot be synced (a pipe, some
// devices) has nothing to wait for.
int Sync(int fd) {
    const int error = Retried(::fsync, fd);
    return error == EINVAL ? 0 : error;
}

// Closes a descriptor once; an error of the close is the write's error
// (some file systems report a failed write only there).
int CloseChecked(int& fd) {
    const int f = fd;
    fd = -1;
    if (::close(f) != 0 && errno != EINTR) return errno;
    return 0;
}

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A rename is on disk once its directory is. Best effort: the rename has
// happened, and some file systems cannot sync a directory.
void SyncDirectory(const std::string& path) {
    const int fd = OpenRetried(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)Retried(::fsync, fd);
    ::close(fd);
}

// The path a write reaches: symbolic links followed to the name they end
// at, which need not exist yet (a link to a file still to be made).
int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(target.c_str(), buf.data(), buf.size());
        if (n < 0) return errno;
        const std::string link(buf.data(), static_cast<std::size_t>(n));
        if (!link.empty() && link.front() == '/') {
            target = link;
        } else {
            const auto slash = target.rfind('/');
            target = slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
        }
    }
    return ELOOP;
}

// A name beside path for a file on its way to becoming path.
std::string NameBeside(const std::string& path) {
    static unsigned counter = 0;
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + base + ".part" + std::to_string(::getpid()) + "-" +
           std::to_string(++counter);
}

// A new file of its own beside path (O_EXCL); the descriptor, or -1 with
// errno set.
int CreateBeside(const std::string& path, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NameBeside(path);
        const int fd = OpenRetried(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The names of a file's extended attributes; nothing when it has none or
// the file system keeps none.
bool AttributeNames(const std::string& path, int fd, std::vector<std::string>& names) {
    names.clear();
    std::vector<char> list;
    for (;;) {
        const ssize_t size =
            fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(path.c_str(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        if (size == 0) return true;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, list.data(), list.size())
                                    : ::listxattr(path.c_str(), list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
        if (got < 0) return false;
        list.resize(static_cast<std::size_t>(got));
        break;
    }
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t length = ::strnlen(list.data() + at, list.size() - at);
        if (length > 0) names.emplace_back(list.data() + at, length);
        at += length + 1;
    }
    return true;
}

// Gives the new file at fd every extended attribute of the old file (its
// ACL among them) and none other (a directory's default ACL gives a new
// file one). False when that cannot be done.
bool CopyAttributes(const std::string& oldPath, int fd) {
    std::vector<std::string> wanted;
    std::vector<std::string> present;
    if (!AttributeNames(oldPath, -1, wanted) || !AttributeNames({}, fd, present)) return false;
    for (const std::string& name : present) {
        bool keep = false;
        for (const std::string& w : wanted) keep = keep || w == name;
        if (!keep && ::fremovexattr(fd, name.c_str()) != 0) return false;
    }
    std::vector<char> value;
    for (const std::string& name : wanted) {
        ssize_t size;
        for (;;) {
            size = ::getxattr(oldPath.c_str(), name.c_str(), nullptr, 0);
            if (size < 0) return false;
            value.resize(static_cast<std::size_t>(size));
            size = ::getxattr(oldPath.c_str(), name.c_str(), value.data(), value.size());
            if (size >= 0 || errno != ERANGE) break;
        }
        if (size < 0) return false;
        if (::fsetxattr(fd, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0)
            return false;
    }
    return true;
}

// Makes the new file at fd the old one in all but its bytes: owner, group,
// mode and extended attributes. False when the user may not (another
// owner, a group the user is not in, an attribute only the system sets).
bool TakeOver(int fd, const std::string& oldPath, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) return false;
    if (!CopyAttributes(oldPath, fd)) return false;
    // Last: a change of owner clears the set-id bits, and the mode sets the
    // ACL's mask as the old file had it.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Copies the old file into a new file of its own beside backup, synced, no
// more open than the old file: the file's group and mode where the user can
// give them, else the mode without rights for group and others. 0 or errno.
int CopyForBackup(const std::string& from, const std::string& to) {
    const int in = OpenRetried(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int out = OpenRetried(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    const bool sameGroup = ::fchown(out, static_cast<uid_t>(-1), st.st_gid) == 0;
    int result =
        ::fchmod(out, sameGroup ? (st.st_mode & 0777) : (st.st_mode & 0700)) == 0 ? 0 : errno;
    char buf[16 * 1024];
    while (result == 0) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = errno;
        if (n <= 0) break;
        result = WriteAll(out, std::string_view(buf, static_cast<std::size_t>(n)));
    }
    ::close(in);
    if (result == 0) result = Sync(out);
    const int closed = CloseChecked(out);
    if (result == 0) result = closed;
    if (result != 0) ::unlink(to.c_str());
    return result;
}

// Keeps the old file's bytes under backup: a second name of the same file
// where that can be (copy false), else a synced copy; put in place by a
// rename over any older backup, so that one too stays until the new one is
// complete. 0 or the errno.
int KeepAsBackup(const std::string& old, const std::string& backup, bool copy) {
    std::string staged = NameBeside(backup);
    if (copy || ::link(old.c_str(), staged.c_str()) != 0) {
        if (const int error = CopyForBackup(old, staged); error != 0) return error;
    }
    if (::rename(staged.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        ::unlink(staged.c_str());
        return error;
    }
    SyncDirectory(backup);
    return 0;
}

// Puts new bytes over the old bytes of a file, keeping the file itself
// (its links, owner, mode and attributes). The old bytes are held
// meanwhile and go back when the new ones cannot be written whole. 0 or
// the errno.
int WriteInPlace(const std::string& path, const std::string& bytes) {
    int fd = OpenRetried(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno;
    std::string old;
    int result = ReadWhole(fd, old);
    const bool haveOld = result == 0;
    if (result == 0) result = WriteFromStart(fd, bytes);
    if (result == 0) result = TruncateTo(fd, static_cast<off_t>(bytes.size()));
    if (result == 0) result = Sync(fd);
    if (result != 0 && haveOld) {
        // The old bytes fitted before: they go back over what was written.
        (void)WriteFromStart(fd, old);
        (void)TruncateTo(fd, static_cast<off_t>(old.size()));
        (void)Sync(fd);
    }
    const int closed = CloseChecked(fd);
    return result != 0 ? result : closed;
}

// A write past the file-size limit (ulimit -f) would end the program with
// SIGXFSZ; ignored, the write fails with EFBIG and is reported. Set at
// every write: one call beside the opening, syncing and renaming of a file.
void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace

FileWriter::~FileWriter() { abandon(); }

std::string FileWriter::stagingPath() const {
    if (how_ == How::Temporary) return temporary_;
    if (how_ == How::Append) return target_;
    return {};
}

int FileWriter::begin(const std::string& path, WriteKind kind, Durability durability) {
    abandon();
    sync_ = durability == Durability::Synced;
    IgnoreFileSizeSignal();
    if (path.empty()) return ENOENT;
    if (const int error = FollowLinks(path, target_); error != 0) return error;
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return errno;
    if (exists && S_ISDIR(old.st_mode)) return EISDIR;

    if (exists && !S_ISREG(old.st_mode)) {
        // A device, FIFO or socket is written into, never replaced.
        fd_ = OpenRetried(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC |
                                               (kind == WriteKind::Append ? O_APPEND : 0));
        if (fd_ < 0) return errno;
        how_ = How::Device;
        return 0;
    }
    if (exists && kind == WriteKind::Append) {
        fd_ = OpenRetried(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd_ < 0) return errno;
        struct stat st {};
        appendStart_ = ::fstat(fd_, &st) == 0 ? st.st_size : 0;
        how_ = How::Append;
        return 0;
    }
    // Writing over a file the user may not write stays refused, although
    // the directory would let a new file take its name.
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    // A second name of the file would keep the old bytes under a new file.
    if (exists && old.st_nlink > 1) {
        how_ = How::InPlace;
        return 0;
    }
    // A new file gets the mode the umask gives; a replacement starts
    // private and takes the old file's mode once it has its owner.
    fd_ = CreateBeside(target_, exists ? 0600 : 0666, temporary_);
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        // A directory that takes no new file: the file itself is writable.
        if (exists && (error == EACCES || error == EPERM || error == EROFS)) {
            how_ = How::InPlace;
            return 0;
        }
        return error;
    }
    slot_ = RememberUnfinished(temporary_);
    how_ = How::Temporary;
    if (exists && !TakeOver(fd_, target_, old)) {
        finishTemporary();
        how_ = How::InPlace;
    }
    return 0;
}

int FileWriter::write(std::string_view bytes) {
    if (how_ == How::Idle) return EBADF;
    if (error_ != 0) return error_;
    if (how_ == How::InPlace)
        pending_.append(bytes);
    else
        error_ = WriteAll(fd_, bytes);
    return error_;
}

void FileWriter::finishTemporary() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    ForgetUnfinished(slot_);
    slot_ = -1;
}

int FileWriter::commitTemporary(const std::string& backupPath) {
    int result = error_;
    if (result == 0 && sync_) result = Sync(fd_);
    const int closed = CloseChecked(fd_);
    if (result == 0) result = closed;
    struct stat old {};
    if (result == 0 && !backupPath.empty() && ::lstat(target_.c_str(), &old) == 0 &&
        S_ISREG(old.st_mode))
        result = KeepAsBackup(target_, backupPath, false);
    if (result == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) result = errno;
    if (result == 0) {
        temporary_.clear();  // it is the file now
        if (sync_) SyncDirectory(target_);
    }
    finishTemporary();
    return result;
}

int FileWriter::commit(const std::string& backupPath) {
    int result = error_;
    switch (how_) {
        case How::Idle:
            return EBADF;
        case How::Temporary:
            result = commitTemporary(backupPath);
            break;
        case How::InPlace:
            // The old bytes are safe in the backup before they are written over.
            if (result == 0 && !backupPath.empty())
                result = KeepAsBackup(target_, backupPath, true);
            if (result == 0) result = WriteInPlace(target_, pending_);
            break;
        case How::Device: {
            const int closed = CloseChecked(fd_);
            if (result == 0) result = closed;
            break;
        }
        case How::Append: {
            if (result == 0 && sync_) result = Sync(fd_);
            if (result != 0) (void)TruncateTo(fd_, static_cast<off_t>(appendStart_));
            const int closed = CloseChecked(fd_);
            if (result == 0) result = closed;
            break;
        }
    }
    how_ = How::Idle;
    pending_.clear();
    error_ = 0;
    return result;
}

void FileWriter::abandon() {
    if (how_ == How::Append && fd_ >= 0) (void)TruncateTo(fd_, static_cast<off_t>(appendStart_));
    finishTemporary();
    how_ = How::Idle;
    pending_.clear();
    error_ = 0;
}

int WriteWholeFile(const std::string& path, std::string_view bytes) {
    FileWriter writer;
    if (const int error = writer.begin(path, WriteKind::Replace); error != 0) return error;
    (void)writer.write(bytes);  // a failure is reported again by the commit
    return writer.commit();
}

int MoveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return errno;
    SyncDirectory(to);
    return 0;
}

void RemoveUnfinishedFiles() {
    for (int i = 0; i < kSlots; ++i)
        if (gUsed[i] != 0) ::unlink(gUnfinished[i]);
}

}  // namespace kestro
