/*
 * Gathers facts about the running host from POSIX calls and Linux /proc and /sys files, then hands
 * the raw text or values to the matching Of/From functions, which build the console's info
 * structures. ReadWhole is the one file reader that the processor, memory and sysfs probes share;
 * an unreadable file gives empty text rather than an error. NowCache keeps the last second it
 * converted, so repeated reads skip localtime_r until the second changes.
 */
#include "console/host_probes.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "console/files.h"

namespace kestro::hostprobe {
namespace {

// The whole of a (small) file, or "" when it cannot be read.
std::string ReadWhole(const char* path) {
    std::string text;
    if (std::FILE* f = std::fopen(path, "rb")) {
        char block[4096];
        // Reading stops at the first zero-length read, whether from end of file or an error, so a
        // failed read keeps what came before it.
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) text.append(block, n);
        std::fclose(f);
    }
    return text;
}

}  // namespace

Clock Now() {
    // A fresh cache on each call, so every call pays for one localtime_r.
    NowCache once;
    return once.now();
}

Clock NowCache::now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // The calendar time of a second is worked out once (localtime_r reads
    // the time zone under a lock); within it only the milliseconds change.
    if (ts.tv_sec != second_ || !known_) {
        std::tm tm{};
        localtime_r(&ts.tv_sec, &tm);
        clock_ = Clock{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min,         tm.tm_sec,     0};
        second_ = ts.tv_sec;
        known_ = true;
    }
    Clock clock = clock_;
    // For example, tv_nsec 987654321 gives millisecond 987.
    clock.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return clock;
}

int OsVersion() {
    utsname u{};
    if (::uname(&u) != 0) return 0;
    return OsVersionOf(u.release);
}

std::string ProgramPath() {
    std::string path(256, '\0');
    for (;;) {
        // readlink writes no terminating NUL, and a result that fills the buffer may be cut short,
        // so the buffer doubles (256, 512, ...) until the length fits with room to spare.
        const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);  // it may have been cut short
    }
}

std::string CurrentDirectory() {
    std::string path(256, '\0');
    // Only ERANGE (buffer too small) is retried; any other failure falls back to "/".
    while (::getcwd(path.data(), path.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        path.resize(path.size() * 2);
    }
    // Trims the NUL padding left after the path.
    path.resize(std::strlen(path.c_str()));
    return path;
}

long FreeMemory() {
    const MemoryInfo m = Memory();
    // Zero means meminfo gave no figure; the sysconf fallback gives 0 when it fails too.
    if (m.availableBytes > 0) return static_cast<long>(m.availableBytes);
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? pages * size : 0;
}

std::string UserName() {
    const char* configured = std::getenv("KESTRO_USER");
    // With no passwd entry there is no full name, and the login comes from $USER.
    const passwd* pw = ::getpwuid(::getuid());
    const char* fullName = pw != nullptr ? pw->pw_gecos : nullptr;
    const char* login = pw != nullptr ? pw->pw_name : std::getenv("USER");
    return UserNameFrom(configured, fullName, login);
}

int DirectoryStatus(const std::string& path) {
    DIR* d = ::opendir(path.c_str());
    if (d == nullptr) return ErrorNumberOf(errno);
    ::closedir(d);
    return 0;
}

ProcessorInfo Processor() {
    ProcessorInfo info = ProcessorInfoOf(ReadWhole("/proc/cpuinfo"));
    // No processor counted from cpuinfo: the online count is used, and at least 1.
    if (info.count == 0) {
        const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
        info.count = online > 0 ? static_cast<int>(online) : 1;
    }
    return info;
}

MemoryInfo Memory() { return MemoryInfoOf(ReadWhole("/proc/meminfo")); }

FileSystemInfo FileSystem(const std::string& directory) {
    struct statvfs vfs {};
    if (::statvfs(directory.c_str(), &vfs) != 0) return {};
    FileSystemInfo info;
    info.known = true;
    // f_frsize is the unit f_blocks counts in; when it is 0, f_bsize is used. 1000 blocks of 4096
    // give 4096000 bytes.
    const std::uint64_t unit = vfs.f_frsize != 0 ? vfs.f_frsize : vfs.f_bsize;
    info.blockSize = vfs.f_bsize;
    info.totalBytes = static_cast<std::uint64_t>(vfs.f_blocks) * unit;
    info.freeBytes = static_cast<std::uint64_t>(vfs.f_bavail) * unit;
    // Used counts from f_bfree but free from f_bavail, so blocks kept for root belong to neither.
    info.usedBytes = static_cast<std::uint64_t>(vfs.f_blocks - vfs.f_bfree) * unit;
    return info;
}

namespace {

std::vector<std::string> Listing(const char* dir) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir), ::closedir);
    if (!d) return names;
    while (const dirent* entry = ::readdir(d.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return names;
}

// A number kept in a one-line sysfs file, or nothing when it cannot be read.
std::optional<int> SysfsNumber(const std::string& path) {
    const std::string text = ReadWhole(path.c_str());
    int value = 0;
    // An empty or non-numeric file fails the scan and gives nothing.
    if (std::sscanf(text.c_str(), "%d", &value) != 1) return std::nullopt;
    return value;
}

}  // namespace

DeviceInfo Devices() {
    const std::vector<std::string> names = Listing("/dev");
    std::map<std::string, int> serialTypes, disketteTypes;
    for (const std::string& name : names) {
        // rfind at position 0 tests the prefix; only devices whose sysfs number can be read enter
        // the maps.
        if (name.rfind("ttyS", 0) == 0) {
            if (auto t = SysfsNumber("/sys/class/tty/" + name + "/type")) serialTypes[name] = *t;
        } else if (name.rfind("fd", 0) == 0) {
            if (auto t = SysfsNumber("/sys/block/" + name + "/device/cmos"))
                disketteTypes[name] = *t;
        }
    }
    return DeviceInfoOf(names, Listing("/dev/input"), serialTypes, disketteTypes);
}

}  // namespace kestro::hostprobe

namespace kestro {
std::string UserNameOnHost() { return hostprobe::UserName(); }
}  // namespace kestro
