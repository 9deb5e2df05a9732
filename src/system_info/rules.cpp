/*
 * Turns the host probe results into the texts, pictures and figures that the System Information
 * Summary prints. Memory and disk figures are first reduced to plain structs, and then turned into
 * PictureLine lists of picture, value, screen row and column, number attribute and result name.
 * The summary screen prints each line and announces it as a result. The other helpers choose a
 * picture or a name from a code, so the screen code only places them.
 */
#include "system_info/rules.h"

#include <algorithm>

#include "format/format.h"
#include "format/numbers.h"

namespace kestro::system_info {

// The suffix is printed right after "PC". Code 0xFF gives no suffix, and any code not listed gives
// " compatible".
std::string ModelText(int modelByte) {
    switch (modelByte) {
        case 0xFC:
            return "-AT";
        case 0xFD:
            return "-Jr";
        case 0xFE:
            return "-XT";
        case 0xFF:
            return "";
        default:
            return " compatible";
    }
}

int ProcessorNumber(const ProcessorInfo& /*processor*/) { return 486; }

// A number above 100 fills the three digits after "80", so 486 shows as "CPU is 80486".
std::string CpuPicture(int processorNumber) {
    return processorNumber > 100 ? "CPU is 80###" : "CPU is 8088/80##";
}

// Bytes are cut to whole kilobytes first. Conventional memory is capped at 640K, and only the part
// above 1024K counts as extended: 8192K gives 640 and 7168. Anything up to 1024K gives no extended
// memory.
MemoryFigures MemoryFiguresOf(const MemoryInfo& memory) {
    MemoryFigures m;
    const double totalK = static_cast<double>(memory.totalBytes / 1024);
    m.conventionalK = std::min(totalK, 640.0);
    m.extendedK = std::max(totalK - 1024.0, 0.0);
    return m;
}

// The upper-memory lines appear only for a processor number above 186 with some extended memory,
// and the expanded line then moves down from row 13 to 14.
std::vector<PictureLine> MemoryLines(int processorNumber, const MemoryFigures& memory) {
    std::vector<PictureLine> lines;
    lines.push_back({"###K RAM", memory.conventionalK, 12, 5, 15, "ram_k"});
    int row = 13;
    if (processorNumber > 186 && memory.extendedK > 0) {
        const PictureLine upper{"Upper Memory: #####,K", memory.extendedK, 13, 5, 15,
                                "upper_memory_k"};
        lines.push_back(upper);
        // A figure in its overflow form can reach past column 27: the
        // megabytes then follow it after one blank instead of covering it.
        const int end =
            upper.col + static_cast<int>(FormatUsing(upper.picture, upper.value).size());
        // The megabytes are kilobytes × 0.001, so 7168K shows as 7 MB. A figure that fits the
        // picture ends the text at column 26, which leaves the megabytes at column 28.
        lines.push_back({"(## MB)", memory.extendedK * 0.001, 13, std::max(28, end + 1), 15,
                         "upper_memory_mb"});
        row = 14;
    }
    if (memory.expanded)
        lines.push_back(
            {"Expanded Memory: #####,K", memory.expandedK, row, 5, 15, "expanded_memory_k"});
    return lines;
}

// Types 1 to 5 name a drive size. Every positive type, including one not listed, gets a closing
// inch mark, while zero or a negative type gives plain "Unknown".
std::string DisketteName(int type) {
    std::string name;
    switch (type) {
        case 1:
            name = "360KB 5.25";
            break;
        case 2:
            name = "1.2MB 5.25";
            break;
        case 3:
            name = "720KB 3.5";
            break;
        case 4:
            name = "1.44MB 3.5";
            break;
        case 5:
            name = "2.88MB 3.5";
            break;
        default:
            name = "Unknown";
            break;
    }
    if (type > 0) name += '"';
    return name;
}

// Index 0 is drive A, so type 4 gives ` A: = 1.44MB 3.5" ` with the blanks kept around it.
std::string DisketteLine(int index, int type) {
    return std::string(" ") + static_cast<char>('A' + index) + ": = " + DisketteName(type) + " ";
}

std::string VideoName(int displayType) {
    switch (displayType) {
        case 1:
            return "Monochrome";
        case 2:
            return "Hercules";
        case 3:
            return "CGA";
        case 4:
        case 5:
        case 10:
            return "EGA";
        case 6:
        case 7:
            return "VGA";
        case 8:
        case 9:
            return "MCGA";
        case 11:
            return "IBM 8514/A";
        default:
            return "Not standard";
    }
}

// Bits 5 and 6 give 0 to 3 steps of 64K above 64K, so 64, 128, 192 or 256K.
int VideoMemoryK(int biosVideoByte) { return ((biosVideoByte & 0x60) / 32) * 64 + 64; }

// Only types 4 to 10 carry a memory figure. Since 256K is the only amount above 250, it alone
// takes the "or more" wording. Other types leave the picture empty, which the caller tests.
VideoLine VideoLineFor(int displayType, int biosVideoByte) {
    const std::string name = VideoName(displayType);
    VideoLine line;
    if (displayType >= 4 && displayType <= 10) {
        const int memoryK = VideoMemoryK(biosVideoByte);
        line.picture =
            name + " video card " + (memoryK > 250 ? "w/ ####K or more memory" : "w/ ###K memory");
        line.value = memoryK;
    } else {
        line.text = name + " video card";
    }
    return line;
}

// The two-decimal picture is chosen only when the plain text needs more than three characters:
// 6.22 gives "#.##", while 6 and 5.1 give "#.#".
std::string DosVersionPicture(int versionTimes100) {
    const std::string text = TrimBlanks(PlainNumberText(versionTimes100 / 100.0));
    return text.size() > 3 ? "DOS Version #.##" : "DOS Version #.#";
}

// The tail of the path is kept after "...". With 50 characters and room for 41, the last 38 are
// kept. The start is moved past UTF-8 continuation bytes so a character is never split, which can
// leave the result shorter than room. A room of three or less gives dots only.
std::string ShortenedPath(const std::string& path, std::size_t room) {
    if (path.size() <= room) return path;
    if (room <= 3) return std::string(room, '.');
    std::size_t from = path.size() - (room - 3);
    while (from < path.size() && (static_cast<unsigned char>(path[from]) & 0xC0) == 0x80) ++from;
    return "..." + path.substr(from);
}

DiskFigures DiskFiguresOf(const FileSystemInfo& fs) {
    DiskFigures d;
    // An unknown file system or a zero block size leaves every figure at its default, which also
    // avoids dividing by zero below.
    if (!fs.known || fs.blockSize == 0) return d;
    constexpr std::uint64_t kSector = 512;
    // A block that is a multiple of 512 is split into 512-byte sectors, so 4096 gives 8 sectors.
    // Any other block size counts as a single sector of its own size.
    if (fs.blockSize % kSector == 0) {
        d.bytesPerSector = kSector;
        d.sectorsPerCluster = fs.blockSize / kSector;
    } else {
        d.bytesPerSector = fs.blockSize;
        d.sectorsPerCluster = 1;
    }
    d.totalClusters = fs.totalBytes / fs.blockSize;
    // Free clusters are capped by the total, and used clusters by whatever remains, so used plus
    // available never exceeds the total.
    d.availableClusters = std::min(fs.freeBytes / fs.blockSize, d.totalClusters);
    d.usedClusters = std::min(fs.usedBytes / fs.blockSize, d.totalClusters - d.availableClusters);
    return d;
}

// Any size above 2,900,000 bytes is titled a hard disk.
std::string DiskTitle(std::uint64_t totalBytes) {
    return std::string(totalBytes > 2'900'000 ? " Hard Disk" : " Diskette") + " Specs ";
}

namespace {
double Megabytes(std::uint64_t bytes) {
    // The divisor is 1,048,576, so these are binary megabytes, rounded half to even.
    return RoundHalfEven(static_cast<double>(bytes) / 1'048'576.0);
}
}  // namespace

// Every line sits at column 46 on rows 6 to 21, with number attributes 14 and 15 alternating by
// group. The sectors-per-cluster figure appears twice, on rows 6 and 9.
std::vector<PictureLine> DiskLines(const DiskFigures& disk) {
    const auto n = [](std::uint64_t v) { return static_cast<double>(v); };
    return {
        {"Sectors per allocation unit  ##", n(disk.sectorsPerCluster), 6, 46, 14,
         "sectors_per_allocation_unit"},
        {"Bytes per sector    ##########,", n(disk.bytesPerSector), 8, 46, 14, "bytes_per_sector"},
        {"Sectors per cluster          ##", n(disk.sectorsPerCluster), 9, 46, 15,
         "sectors_per_cluster"},
        {"Bytes per cluster   ##########,", n(disk.bytesPerCluster()), 11, 46, 15,
         "bytes_per_cluster"},
        {"Total clusters      ##########,", n(disk.totalClusters), 13, 46, 14, "total_clusters"},
        {"Clusters in use     ##########,", n(disk.usedClusters), 14, 46, 15, "clusters_in_use"},
        {"Available clusters  ##########,", n(disk.availableClusters), 16, 46, 15,
         "available_clusters"},
        {"Total disk space      ####, Meg", Megabytes(disk.totalBytes()), 18, 46, 14,
         "total_disk_mb"},
        {"Disk space in use     ####, Meg", Megabytes(disk.usedBytes()), 19, 46, 15,
         "disk_in_use_mb"},
        {"Available space       ####, Meg", Megabytes(disk.freeBytes()), 21, 46, 15,
         "available_disk_mb"},
    };
}

}  // namespace kestro::system_info
