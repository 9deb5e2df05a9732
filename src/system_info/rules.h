// How the answers of the machine probes become the texts and picture lines
// of the system information screen. Plain functions of plain values, so the
// screen's rules can be checked with any answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/host_info.h"

namespace kestro::system_info {

// One picture line: a text with one numeric field, its value, where it
// stands and the attribute of its number (the text keeps the screen's).
struct PictureLine {
    std::string picture;
    double value = 0;
    int row = 0, col = 0;
    int numberAttr = 15;
    std::string name = {};  // the figure's name off the screen
};

// The model byte's text after "PC": FC "-AT", FD "-Jr", FE "-XT", FF
// nothing, anything else " compatible".
std::string ModelText(int modelByte);
// No model byte can be read on this host: a value that names no model.
inline constexpr int kHostModelByte = 0;

// The processor number of the flags tests: 86, 286, 386 or 486. Every
// processor the host can run on passes the alignment-check test: 486.
int ProcessorNumber(const ProcessorInfo& processor);
// "CPU is 80###" for numbers above 100, "CPU is 8088/80##" for 86.
std::string CpuPicture(int processorNumber);

// Memory in kilobytes: conventional (at most 640), extended (above 1 MB,
// never cut to the 16 bits of the original register pair) and expanded
// (0 when no expanded-memory manager answers).
struct MemoryFigures {
    double conventionalK = 0;
    double extendedK = 0;
    bool expanded = false;
    double expandedK = 0;
};
MemoryFigures MemoryFiguresOf(const MemoryInfo& memory);
// The memory lines from row 12: "###K RAM", then (processor above 186 and
// extended memory above 0) "Upper Memory: #####,K" with "(## MB)", then
// "Expanded Memory: #####,K" when expanded memory is present. "(## MB)"
// stands at column 28, or one blank after an upper-memory figure that its
// overflow form has carried past column 27.
std::vector<PictureLine> MemoryLines(int processorNumber, const MemoryFigures& memory);

// Diskette type names: 1 "360KB 5.25", 2 "1.2MB 5.25", 3 "720KB 3.5",
// 4 "1.44MB 3.5", 5 "2.88MB 3.5", any other "Unknown"; an inch mark
// follows the name when the type is above 0.
std::string DisketteName(int type);
// " A: = 1.44MB 3.5\" " for drive index 0 of type 4.
std::string DisketteLine(int index, int type);

// Display-type names (1 "Monochrome" ... 11 "IBM 8514/A", "Not standard").
std::string VideoName(int displayType);
// Video memory in kilobytes from the BIOS video byte (bits 5-6).
int VideoMemoryK(int biosVideoByte);
// The host has no BIOS video byte: bits 5-6 set, the 256K of a VGA.
inline constexpr int kHostVideoByte = 0x60;
// Row 21: a picture line for types 4-10, else (picture empty) the plain
// text in `text`.
struct VideoLine {
    std::string picture;  // name + " video card w/ ###K memory" or "####K or more"
    double value = 0;
    std::string text;  // name + " video card" for the other types
};
VideoLine VideoLineFor(int displayType, int biosVideoByte);

// "DOS Version #.##" when version / 100 has a shortest text longer than
// three characters, else "DOS Version #.#"; the value is version / 100.
std::string DosVersionPicture(int versionTimes100);

// A path in at most `room` characters: whole when it fits, otherwise its
// end with "..." in front (the end names the directory best). A character
// of several bytes is not cut.
std::string ShortenedPath(const std::string& path, std::size_t room);

// The current disk in the terms of the DOS free-space service.
struct DiskFigures {
    std::uint64_t sectorsPerCluster = 0;
    std::uint64_t bytesPerSector = 0;
    std::uint64_t totalClusters = 0;
    std::uint64_t availableClusters = 0;  // what the user can still write
    // What the file system counts as used. Clusters held back for root or
    // by a quota are neither in use nor available, so in use and available
    // need not add up to the total.
    std::uint64_t usedClusters = 0;

    std::uint64_t bytesPerCluster() const { return bytesPerSector * sectorsPerCluster; }
    std::uint64_t totalBytes() const { return bytesPerCluster() * totalClusters; }
    std::uint64_t freeBytes() const { return bytesPerCluster() * availableClusters; }
    std::uint64_t usedBytes() const { return bytesPerCluster() * usedClusters; }
};
// A file system's blocks as clusters of 512-byte sectors (a block size that
// is not a multiple of 512 is one sector of its own size); zeros when the
// file system could not be asked.
DiskFigures DiskFiguresOf(const FileSystemInfo& fs);
// Row 4's title: the hard disk's above 2,900,000 bytes, else the
// diskette's.
std::string DiskTitle(std::uint64_t totalBytes);
// The ten picture lines of the disk block at column 46.
std::vector<PictureLine> DiskLines(const DiskFigures& disk);

}  // namespace kestro::system_info
