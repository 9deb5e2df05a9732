/*
 * Checks a WriteSite against a fixed list of file-system cases: files of other owners, files with
 * ACLs or hard links, symbolic links, device nodes, FIFOs, read-only and missing directories, a
 * full file system and a file-size limit. CheckWriteRules runs every case as the current user and,
 * under root, runs them again with each write made in a child as nobody. Each case prepares a
 * fresh directory and writes through Run::write. It then checks the reported error, the bytes on
 * disk, ownership, mode, inode and the exact names left behind. Run derives the expected bytes and
 * backup name from the site's hooks, and cases the host cannot prepare print a note and return.
 */
#include "support/write_rules.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "support/child.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"

namespace kestro::testsupport {
namespace {

constexpr uid_t kRoot = 0;

// lstat does not follow links, so a symbolic link is seen as one; a failure leaves st_mode at 0,
// which no S_IS test matches.
struct stat StatOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) st.st_mode = 0;
    return st;
}

std::optional<std::string> Attribute(const std::string& path, const char* name) {
    std::vector<char> value(4096);
    // Reads up to 4096 bytes; a missing attribute or any other failure gives nullopt, which
    // compares unequal to any value read.
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (n < 0) return std::nullopt;
    return std::string(value.data(), static_cast<std::size_t>(n));
}

// An access ACL in the kernel's form: owner rw, user 1234 r, group r,
// mask r, others nothing (mode 0640 with one more reader).
std::string SampleAcl() {
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    const Entry entries[] = {
        {0x01, 6, ~0u}, {0x02, 4, 1234}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
    std::string acl;
    // A 4-byte version, then 8 bytes per entry: 4 + 5 × 8 = 44 bytes in all.
    const std::uint32_t version = 2;
    acl.append(reinterpret_cast<const char*>(&version), sizeof version);
    // Fields are appended one by one with fixed sizes, so struct padding never enters the bytes,
    // which are in host byte order.
    for (const Entry& e : entries) {
        acl.append(reinterpret_cast<const char*>(&e.tag), 2);
        acl.append(reinterpret_cast<const char*>(&e.perm), 2);
        acl.append(reinterpret_cast<const char*>(&e.id), 4);
    }
    return acl;
}

// One run of the cases: the site, the user who writes, a fresh directory
// per case.
struct Run {
    // Held by reference, so the site must outlive the Run.
    const WriteSite& site;
    // When set, writes run in a child as kNobody, and prepared files and directories are chowned
    // to it.
    bool nobody;
    // CRLF line ends, so a site that changed line ends would fail the byte comparisons.
    const std::string bytes = "new text\r\nsecond line\r\n";
    const std::string old = "old\r\n";

    // Makes a file or directory the writing user's.
    void own(const std::string& path) const {
        // The chown result is ignored; without nobody, the files already belong to the writing
        // user.
        if (nobody) (void)!::chown(path.c_str(), kNobody, kNobody);
    }
    // A file of the old text, the writing user's.
    std::string oldFile(const std::string& path) const {
        WriteRaw(path, old);
        own(path);
        return path;
    }
    std::string write(const std::string& path, const std::string& what) const {
        if (!nobody) return site.write(path, what);
        // A failure to drop root or a death by signal comes back as non-empty text and fails the
        // empty-string checks.
        return InChild([&] { return site.write(path, what); }, true);
    }
    std::string written() const { return site.writes ? site.writes(bytes) : bytes; }
    std::string expected(const std::string& before) const {
        // An appending site must leave the old text followed by the written bytes; any other site
        // must leave only the written bytes.
        return site.appends ? before + written() : written();
    }
    // The backup the site keeps of a file it replaced, when it keeps one.
    std::string backupOf(const std::string& path) const {
        // No backup is expected for an empty path, an appending site or a site with no backupOf
        // hook.
        if (path.empty() || site.appends || !site.backupOf) return {};
        return site.backupOf(path);
    }
    // The names in dir: the ones given, and the backup of `replaced`.
    void expectNames(const std::string& dir, std::set<std::string> names,
                     const std::string& replaced = {}) const {
        if (const std::string b = backupOf(replaced); !b.empty()) {
            // Only the backup's last path component is added, since names are compared within dir.
            names.insert(b.substr(b.rfind('/') + 1));
            EXPECT_EQ(ReadRaw(b), old) << "the backup holds the old text";
        }
        // The set must match exactly, so a leftover temporary file fails the case.
        EXPECT_EQ(FileNames(dir), names);
    }
    void expectFailed(const std::string& reported, int e) const {
        EXPECT_TRUE(site.reports(reported, e))
            << "reported \"" << reported << "\", expected " << std::strerror(e);
    }
};

using Case = void (*)(const Run&);

// A fresh directory of a case, which the user who writes may write in.
struct Dir : TempDir {
    // The directory is opened for others to pass and owned by the writing user, so that user can
    // create files in it.
    explicit Dir(const Run& r) {
        LetOthersIn(path());
        r.own(path());
    }
};

void OtherOwner(const Run& r) {
    Dir dir(r);
    const std::string file = dir.file("f.txt");
    WriteRaw(file, r.old);
    // Root writes nobody's file; nobody writes root's through the group.
    const uid_t owner = r.nobody ? kRoot : kNobody;
    const mode_t mode = r.nobody ? 0660 : 0640;
    ASSERT_EQ(::chown(file.c_str(), owner, kNobody), 0);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    // The write must keep the owner, group and mode checked below, not give the file the writer's
    // own.
    EXPECT_EQ(r.write(file, r.bytes), "");
    EXPECT_EQ(ReadRaw(file), r.expected(r.old));
    const struct stat st = StatOf(file);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, mode);
    r.expectNames(dir.path(), {"f.txt"}, file);
}

void AclAndAttribute(const Run& r) {
    Dir dir(r);
    const std::string file = r.oldFile(dir.file("f.txt"));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string acl = SampleAcl();
    if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
        ::setxattr(file.c_str(), "user.kestro", "kept", 4, 0) != 0) {
        std::printf("[ note ] no ACL or user attribute here: %s\n", std::strerror(errno));
        // Hosts without ACL or user-attribute support skip the case rather than fail it.
        return;
    }
    // The ACL is compared with what the kernel returned before the write, not with SampleAcl's
    // bytes.
    const auto aclBefore = Attribute(file, "system.posix_acl_access");
    EXPECT_EQ(r.write(file, r.bytes), "");
    EXPECT_EQ(ReadRaw(file), r.expected(r.old));
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), aclBefore);
    EXPECT_EQ(Attribute(file, "user.kestro"), std::optional<std::string>("kept"));
    // The group gains no right: the mode's group bits are the ACL's mask.
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0640u);
    r.expectNames(dir.path(), {"f.txt"}, file);
}

void HardLink(const Run& r) {
    Dir dir(r);
    const std::string file = r.oldFile(dir.file("f.txt"));
    const std::string other = dir.file("other.txt");
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    // Both names must keep the same inode and both must show the new text, so the file is
    // rewritten in place, not replaced.
    const ino_t inode = StatOf(file).st_ino;
    EXPECT_EQ(r.write(file, r.bytes), "");
    EXPECT_EQ(ReadRaw(file), r.expected(r.old));
    EXPECT_EQ(ReadRaw(other), r.expected(r.old));
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(StatOf(other).st_ino, inode);
    r.expectNames(dir.path(), {"f.txt", "other.txt"}, file);
}

void LinkToFile(const Run& r) {
    Dir dir(r);
    const std::string real = r.oldFile(dir.file("real.txt"));
    const std::string link = dir.file("link.txt");
    ASSERT_EQ(::symlink("real.txt", link.c_str()), 0);
    EXPECT_EQ(r.write(link, r.bytes), "");
    // The link must stay a link to "real.txt", eight characters as readlink counts them, while the
    // target gets the text.
    EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    char target[64] = {};
    EXPECT_EQ(::readlink(link.c_str(), target, sizeof target - 1), 8);
    EXPECT_STREQ(target, "real.txt");
    EXPECT_EQ(ReadRaw(real), r.expected(r.old));
    r.expectNames(dir.path(), {"real.txt", "link.txt"}, link);
}

// A device node of the test's own, with the numbers of a system device.
bool MakeNode(const std::string& path, unsigned major, unsigned minor) {
    // chmod follows mknod because the umask may have cleared bits of 0666; the same goes for the
    // FIFO below.
    if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(major, minor)) == 0 &&
        ::chmod(path.c_str(), 0666) == 0)
        return true;
    std::printf("[ note ] no device node here: %s\n", std::strerror(errno));
    return false;
}

void ExpectNode(const std::string& path, unsigned major, unsigned minor) {
    const struct stat st = StatOf(path);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << path << " is no longer a device";
    EXPECT_EQ(st.st_rdev, ::makedev(major, minor));
}

void LinkToNullDevice(const Run& r) {
    Dir dir(r);
    const std::string node = dir.file("null");
    const std::string link = dir.file("link.txt");
    if (!MakeNode(node, 1, 3)) return;
    ASSERT_EQ(::symlink("null", link.c_str()), 0);
    EXPECT_EQ(r.write(link, r.bytes), "");
    EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    ExpectNode(node, 1, 3);
    // No replaced file is passed, so no backup may appear beside the node or the link.
    r.expectNames(dir.path(), {"null", "link.txt"});
}

void FifoBeingRead(const Run& r) {
    Dir dir(r);
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(fifo.c_str(), 0666), 0);
    std::string got;
    bool ended = false;
    std::thread reader([&] {
        // O_NONBLOCK lets open return before any writer arrives; poll waits 100 ms per try, and
        // only idle tries count, up to 100.
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        // Until the writer has come and gone (or 10 s have passed).
        for (int waited = 0; waited < 100;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) == 0) {
                ++waited;
                continue;
            }
            char buf[4096];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) got.append(buf, static_cast<std::size_t>(n));
            // A read of no bytes together with POLLHUP means the writer has closed its end.
            if (n == 0 && (p.revents & POLLHUP) != 0) {
                ended = true;
                break;
            }
        }
        ::close(fd);
    });
    // The write runs on this thread while the reader drains the FIFO; join then waits for the
    // reader to stop.
    const std::string reported = r.write(fifo, r.bytes);
    reader.join();
    EXPECT_EQ(reported, "");
    EXPECT_TRUE(ended) << "the writer never closed the FIFO";
    // Every byte must reach the reader exactly once, and the FIFO must stay a FIFO.
    EXPECT_EQ(got, r.written());
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
    r.expectNames(dir.path(), {"fifo"});
}

void FullDevice(const Run& r) {
    Dir dir(r);
    const std::string node = dir.file("full");
    if (!MakeNode(node, 1, 7)) return;
    // The device must report ENOSPC, stay the same device node and leave no backup or temporary
    // file.
    r.expectFailed(r.write(node, r.bytes), ENOSPC);
    ExpectNode(node, 1, 7);
    r.expectNames(dir.path(), {"full"});
}

void ReadOnlyDirectory(const Run& r) {
    // A plain TempDir is used, since the locked subdirectory, not the test's own directory, is
    // made read-only after the old file is in it.
    TempDir dir;
    LetOthersIn(dir.path());
    const std::string locked = dir.file("locked");
    ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
    r.own(locked);
    const std::string file = r.oldFile(locked + "/f.txt");
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const std::string reported = r.write(file, r.bytes);
    // Root writes any directory; for others no backup can be made there,
    // and a save that cannot keep the old text does not write the new one.
    if (r.nobody && !r.backupOf(file).empty()) {
        r.expectFailed(reported, EACCES);
        EXPECT_EQ(ReadRaw(file), r.old);
        r.expectNames(locked, {"f.txt"});
    } else {
        EXPECT_EQ(reported, "");
        EXPECT_EQ(ReadRaw(file), r.expected(r.old));
        // Root gets a backup where the site keeps one; as nobody, this branch is taken only when
        // no backup is kept, so none is expected.
        r.expectNames(locked, {"f.txt"}, r.nobody ? std::string{} : file);
    }
    ::chmod(locked.c_str(), 0755);
}

void Directory(const Run& r) {
    Dir dir(r);
    const std::string sub = dir.file("sub");
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    r.own(sub);
    r.expectFailed(r.write(sub, r.bytes), EISDIR);
    EXPECT_TRUE(S_ISDIR(StatOf(sub).st_mode));
    // Nothing may be created inside the directory or beside it.
    EXPECT_TRUE(FileNames(sub).empty());
    r.expectNames(dir.path(), {"sub"});
}

void MissingDirectory(const Run& r) {
    Dir dir(r);
    r.expectFailed(r.write(dir.file("nodir/new.txt"), r.bytes), ENOENT);
    EXPECT_TRUE(FileNames(dir.path()).empty());
}

void FullFileSystem(const Run& r) {
    if (::geteuid() != 0) return;  // only root mounts
    TempDir dir;
    LetOthersIn(dir.path());
    const std::string small = dir.file("small");
    ASSERT_EQ(::mkdir(small.c_str(), 0755), 0);
    // A 64 KiB tmpfs gives a file system that fills quickly.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
        std::printf("[ note ] no tmpfs can be mounted here: %s\n", std::strerror(errno));
        return;
    }
    r.own(small);
    const std::string file = r.oldFile(small + "/f.txt");
    // Every page taken, but for the one the old text is on.
    const int filler = ::open((small + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(filler, 0);
    const std::string page(4096, 'f');
    // Writes until the first failure, which leaves the small file system full.
    while (::write(filler, page.data(), page.size()) > 0) {
    }
    ::close(filler);
    const std::string big(256 * 1024, 'x');
    // 256 KiB cannot fit, so ENOSPC must be reported, with the old text kept and no leftover file.
    r.expectFailed(r.write(file, big), ENOSPC);
    EXPECT_EQ(ReadRaw(file), r.old);
    EXPECT_EQ(FileNames(small), (std::set<std::string>{"f.txt", "filler"}));
    ::umount2(small.c_str(), MNT_DETACH);
}

void SizeLimit(const Run& r) {
    Dir dir(r);
    const std::string file = r.oldFile(dir.file("f.txt"));
    const std::string big(4096, 'x');
    // The limit is set inside the child only, so the test process itself is never limited.
    const std::string reported = InChild(
        [&] {
            ::signal(SIGXFSZ, SIG_DFL);  // as a program started from a shell has it
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 16;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const std::string got = r.site.write(file, big);
            // A successful write returns "written", so expectFailed fails. With SIGXFSZ at its
            // default, a site that does not handle it ends the child, which InChild reports as a
            // signal.
            return got.empty() ? std::string("written") : got;
        },
        r.nobody);
    r.expectFailed(reported, EFBIG);
    EXPECT_EQ(ReadRaw(file), r.old);
    r.expectNames(dir.path(), {"f.txt"});
}

}  // namespace

void CheckWriteRules(const WriteSite& site) {
    const struct {
        const char* name;
        Case run;
    } cases[] = {
        {"a file of another owner, mode 0640", OtherOwner},
        {"a file with an ACL and a user attribute", AclAndAttribute},
        {"a file with a second hard link", HardLink},
        {"a symbolic link to a file", LinkToFile},
        {"a symbolic link to a null device", LinkToNullDevice},
        {"a FIFO being read", FifoBeingRead},
        {"a full device", FullDevice},
        {"a writable file in a read-only directory", ReadOnlyDirectory},
        {"a directory", Directory},
        {"a missing directory", MissingDirectory},
        {"a full file system", FullFileSystem},
        {"a file-size limit", SizeLimit},
    };
    const bool root = ::geteuid() == 0;
    // Each case runs first as the current user, then in a second pass as nobody.
    for (const bool nobody : {false, true}) {
        if (nobody && !root) continue;  // only root can be somebody else
        for (const auto& c : cases) {
            // Making device nodes and files of other owners takes root.
            if (!root && (c.run == OtherOwner || c.run == LinkToNullDevice || c.run == FullDevice))
                continue;
            // The trace names the site, the case and the user in every failure from the case.
            SCOPED_TRACE(std::string(site.name) + ": " + c.name + (nobody ? ", as nobody" : ""));
            // A fresh Run is made for each case, and it lives only for the call.
            c.run(Run{site, nobody});
        }
    }
}

}  // namespace kestro::testsupport
