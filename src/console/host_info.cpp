/*
 * Pure parsers that turn host texts into the plain structs: the user name from three candidates, a
 * kernel release string, /proc/cpuinfo and /proc/meminfo texts, and /dev and input device name
 * lists. None of them reads the host itself, so tests can feed them fixed texts; the helpers in
 * the anonymous namespaces split lines, split "key: value" fields and match device name patterns.
 */
#include "console/host_info.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kestro {
namespace {

// A text of blanks only gives an empty string; otherwise the span from the first to the last
// non-blank is kept.
std::string TrimmedBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "key<tabs> : value" lines of /proc/cpuinfo; false for other lines.
bool SplitField(const std::string& line, std::string& key, std::string& value) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) return false;
    key = TrimmedBlanks(line.substr(0, colon));
    value = TrimmedBlanks(line.substr(colon + 1));
    return true;
}

// The lines of a text, without their line feeds (a last line may lack one).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // "a\nb" gives "a" and "b", "a\n" gives only "a", "\n\n" gives two empty lines, and an empty
    // text gives none.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

// A blank configured name counts as absent; a full name "Ann Lee,Room 4" gives "Ann Lee"; with all
// three null the result is empty.
std::string UserNameFrom(const char* configured, const char* fullName, const char* login) {
    if (configured != nullptr) {
        const std::string name = TrimmedBlanks(configured);
        if (!name.empty()) return name;
    }
    if (fullName != nullptr) {
        std::string name = fullName;
        const auto comma = name.find(',');
        if (comma != std::string::npos) name.erase(comma);
        name = TrimmedBlanks(name);
        if (!name.empty()) return name;
    }
    return login != nullptr ? TrimmedBlanks(login) : std::string{};
}

int OsVersionOf(const std::string& release) {
    int major = 0, minor = 0;
    // Fewer than one number read, or a negative major, gives 0.
    if (std::sscanf(release.c_str(), "%d.%d", &major, &minor) < 1 || major < 0) return 0;
    // "6.1.0-18-amd64" gives 601; "5" leaves minor 0 and gives 500; a minor outside 0 to 99, such
    // as "4.120", is capped, giving 499.
    return major * 100 + (minor >= 0 && minor < 100 ? minor : 99);
}

ProcessorInfo ProcessorInfoOf(const std::string& cpuinfo) {
    ProcessorInfo info;
    std::string key, value;
    for (const std::string& line : Lines(cpuinfo)) {
        if (!SplitField(line, key, value)) continue;
        // The first "model name" and the first nonzero "cpu MHz" are kept; fpu is set once any
        // line shows one.
        if (key == "processor") {
            ++info.count;
        } else if (key == "model name" && info.model.empty()) {
            info.model = value;
        } else if (key == "fpu") {
            info.fpu = info.fpu || value == "yes";
        } else if (key == "Features") {
            // Padding with blanks makes " fp " match only the whole feature word, not a part of
            // another.
            const std::string features = " " + value + " ";
            info.fpu = info.fpu || features.find(" fp ") != std::string::npos ||
                       features.find(" vfp ") != std::string::npos;
        } else if (key == "cpu MHz" && info.mhz == 0) {
            // Rounds to the nearest MHz: "2399.998" gives 2400.
            info.mhz = static_cast<int>(std::strtod(value.c_str(), nullptr) + 0.5);
        }
    }
    return info;
}

MemoryInfo MemoryInfoOf(const std::string& meminfo) {
    MemoryInfo info;
    bool haveAvailable = false;
    unsigned long long freeKb = 0;
    for (const std::string& line : Lines(meminfo)) {
        // "Key:   value kB": the key is the first word, the value the second.
        char key[64];
        unsigned long long value = 0;
        // The key keeps its colon, and lines without a number after the key are skipped; values
        // are in kB, hence the factor 1024.
        if (std::sscanf(line.c_str(), "%63s %llu", key, &value) != 2) continue;
        if (std::strcmp(key, "MemTotal:") == 0) info.totalBytes = value * 1024;
        if (std::strcmp(key, "MemAvailable:") == 0) {
            info.availableBytes = value * 1024;
            haveAvailable = true;
        }
        if (std::strcmp(key, "MemFree:") == 0) freeKb = value;
    }
    // Kernels before 3.14 do not estimate what is available.
    if (!haveAvailable) info.availableBytes = freeKb * 1024;
    return info;
}

namespace {

// name is prefix followed by one or more characters of `tail` and nothing else.
bool NameIs(const std::string& name, const std::string& prefix, const char* tail) {
    // At least one tail character is required: "sd" is false, "sda" true, "sda1" false because '1'
    // is not a letter.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    return name.find_first_not_of(tail, prefix.size()) == std::string::npos;
}

constexpr const char* kDigits = "0123456789";
constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz";

bool WholeDisk(const std::string& name) {
    for (const char* p : {"sd", "hd", "vd", "xvd"})
        if (NameIs(name, p, kLetters)) return true;
    // nvme0n1 and mmcblk0, not their partitions (nvme0n1p2, mmcblk0p1).
    if (name.rfind("nvme", 0) == 0) {
        // "nvme0n1" splits at the 'n' found from index 4 into "nvme0" and "n1", both valid;
        // "nvme0n1p2" fails on "n1p2", and "nvme0" has no 'n' after the prefix.
        const std::size_t n = name.find('n', 4);
        return n != std::string::npos && NameIs(name.substr(0, n), "nvme", kDigits) &&
               NameIs(name.substr(n), "n", kDigits);
    }
    return NameIs(name, "mmcblk", kDigits);
}

}  // namespace

DeviceInfo DeviceInfoOf(const std::vector<std::string>& devNames,
                        const std::vector<std::string>& inputNames,
                        const std::map<std::string, int>& serialTypes,
                        const std::map<std::string, int>& disketteTypes) {
    DeviceInfo info;
    std::vector<std::string> names = devNames;
    // Sorting by name fixes the order of the diskette entries (fd0 before fd1) whatever order the
    // listing came in.
    std::sort(names.begin(), names.end());
    int lp = 0, parport = 0;
    for (const std::string& name : names) {
        if (NameIs(name, "fd", kDigits)) {
            const auto it = disketteTypes.find(name);
            info.diskettes.push_back(it == disketteTypes.end() ? 0 : it->second);
        } else if (WholeDisk(name)) {
            ++info.hardDisks;
        } else if (NameIs(name, "lp", kDigits)) {
            ++lp;
        } else if (NameIs(name, "parport", kDigits)) {
            ++parport;
        } else if (NameIs(name, "ttyS", kDigits)) {
            const auto it = serialTypes.find(name);
            // A ttyS with no record counts as a port; only a recorded type 0 excludes it.
            if (it == serialTypes.end() || it->second != 0) ++info.serialPorts;
        } else if (NameIs(name, "ttyUSB", kDigits) || NameIs(name, "ttyACM", kDigits)) {
            ++info.serialPorts;
        }
    }
    // The larger count is taken instead of the sum, so a port listed as both lp0 and parport0
    // counts once.
    info.parallelPorts = std::max(lp, parport);
    // Any "js" name with a number among the input devices marks the game port present.
    for (const std::string& name : inputNames)
        if (NameIs(name, "js", kDigits)) info.gamePort = true;
    return info;
}

}  // namespace kestro
