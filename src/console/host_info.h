// What the program can learn about the machine it runs on: plain values the
// backend fills in from the host (or a test sets), for the system
// information screens, the report footer and the path checks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kestro {

// The processor as /proc/cpuinfo describes it.
struct ProcessorInfo {
    std::string model;  // "model name", or empty when the host does not say
    int count = 0;      // processors the host lists
    int mhz = 0;        // 0 when not known
    bool fpu = false;   // the floating-point unit is listed ("fpu: yes", or "fp" features)
};

// Main memory as /proc/meminfo gives it.
struct MemoryInfo {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

// The file system holding a directory.
struct FileSystemInfo {
    bool known = false;  // false when the directory could not be asked
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;  // free for an ordinary user
    std::uint64_t blockSize = 0;
    // What the file system counts as used, as df shows it: blocks held back
    // for root or by a quota are neither free for the user nor used.
    std::uint64_t usedBytes = 0;
};

// The drives and ports the host lists under /dev.
struct DeviceInfo {
    std::vector<int> diskettes;  // one entry per floppy drive: its CMOS type (0 unknown)
    int hardDisks = 0;           // whole disks (sd, hd, vd, xvd, nvme, mmcblk)
    int parallelPorts = 0;       // lp / parport
    int serialPorts = 0;         // ttyS with a UART behind it, ttyUSB, ttyACM
    bool gamePort = false;       // a joystick device
};

// Counts the devices in a /dev listing; serialTypes gives the UART type of
// each ttyS name that has one on record (0: no UART), diskette types the
// CMOS type of each fd name.
DeviceInfo DeviceInfoOf(const std::vector<std::string>& devNames,
                        const std::vector<std::string>& inputNames,
                        const std::map<std::string, int>& serialTypes,
                        const std::map<std::string, int>& disketteTypes);

// The terminal the screen is shown on.
struct TerminalInfo {
    std::string name;  // $TERM
    int colours = 0;   // 0 on a monochrome terminal
    int rows = 0, cols = 0;
};

// The pointing device.
struct MouseInfo {
    bool present = false;
    int buttons = 0;
};

// The user's name for the report footer: the configured one (KESTRO_USER)
// when it is not blank, else the account's full name up to its first comma,
// else the login name; surrounding blanks removed.
std::string UserNameFrom(const char* configured, const char* fullName, const char* login);

// The same rule applied to the host's account and environment, for code
// that has no console at hand; everything else asks Console::userName().
std::string UserNameOnHost();

// Kernel release text ("6.1.0-18-amd64") as major x 100 + minor; 0 when it
// does not start with a number.
int OsVersionOf(const std::string& release);

// The fields of /proc/cpuinfo and /proc/meminfo texts.
ProcessorInfo ProcessorInfoOf(const std::string& cpuinfo);
MemoryInfo MemoryInfoOf(const std::string& meminfo);

}  // namespace kestro
