// The rules that turn the machine's answers into the summary's texts and
// picture lines, checked with fixed answers.
#include "system_info/rules.h"

#include <gtest/gtest.h>

#include "format/format.h"
#include "format/numbers.h"

namespace kestro::system_info {
namespace {

std::string Filled(const PictureLine& line) { return FormatUsing(line.picture, line.value); }

// For these versions the picture keeps one decimal when the last digit is zero (330, 500, 610) and
// two otherwise (622, 601, 618), so 6.10 shows as "6.1" while 6.01 keeps its zero.
TEST(SysInfoRules, DosVersionPictures) {
    EXPECT_EQ(DosVersionPicture(330), "DOS Version #.#");
    EXPECT_EQ(FormatUsing(DosVersionPicture(330), 3.30), "DOS Version 3.3");
    EXPECT_EQ(FormatUsing(DosVersionPicture(500), 5.00), "DOS Version 5.0");
    EXPECT_EQ(DosVersionPicture(622), "DOS Version #.##");
    EXPECT_EQ(FormatUsing(DosVersionPicture(622), 6.22), "DOS Version 6.22");
    // A kernel release 6.18 and 6.1.
    EXPECT_EQ(FormatUsing(DosVersionPicture(618), 6.18), "DOS Version 6.18");
    EXPECT_EQ(FormatUsing(DosVersionPicture(601), 6.01), "DOS Version 6.01");
    EXPECT_EQ(FormatUsing(DosVersionPicture(610), 6.10), "DOS Version 6.1");
}

// The processor number goes through the same picture whether it comes from a fixed value (86, 286)
// or from ProcessorNumber on a present-day processor's answers, which this test pins to show as
// 80486.
TEST(SysInfoRules, ProcessorLine) {
    EXPECT_EQ(FormatUsing(CpuPicture(286), 286), "CPU is 80286");
    EXPECT_EQ(FormatUsing(CpuPicture(86), 86), "CPU is 8088/8086");
    const int cpu = ProcessorNumber(ProcessorInfo{"Intel(R) Xeon(R) Processor", 2, 2000, true});
    EXPECT_EQ(FormatUsing(CpuPicture(cpu), cpu), "CPU is 80486");
}

// Memory figures are given in K: 640 conventional, 384 above it, no expanded memory; 384K is below
// a whole megabyte, so its megabyte figure shows as 0.
TEST(SysInfoRules, MemoryLinesOfA286) {
    const auto lines = MemoryLines(286, MemoryFigures{640, 384, false, 0});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Filled(lines[0]), "640K RAM");
    EXPECT_EQ(lines[0].row, 12);
    EXPECT_EQ(Filled(lines[1]), "Upper Memory:    384K");
    EXPECT_EQ(lines[1].row, 13);
    EXPECT_EQ(lines[1].col, 5);
    EXPECT_EQ(Filled(lines[2]), "( 0 MB)");
    EXPECT_EQ(lines[2].row, 13);
    EXPECT_EQ(lines[2].col, 28);
}

// An 8086 gets no upper-memory line, so the expanded-memory line moves up to row 13; on a 386 the
// upper-memory line and its megabytes take row 13, which pushes expanded memory to row 14.
TEST(SysInfoRules, ExpandedMemoryTakesTheNextFreeRow) {
    auto lines = MemoryLines(86, MemoryFigures{640, 384, true, 1024});
    ASSERT_EQ(lines.size(), 2u);  // no extended memory on an 8086
    EXPECT_EQ(Filled(lines[1]), "Expanded Memory:  1,024K");
    EXPECT_EQ(lines[1].row, 13);
    lines = MemoryLines(386, MemoryFigures{640, 3072, true, 1024});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].row, 14);
    EXPECT_EQ(Filled(lines[1]), "Upper Memory:  3,072K");
    EXPECT_EQ(Filled(lines[2]), "( 3 MB)");
}

// 16 GiB gives 16 × 1024 × 1024 K in all, less the first 1024K, so 16,776,192K above the first
// megabyte. That is wider than the picture, so it prints in the '%' overflow form with every digit
// kept. Its megabytes show as 16776 here, the K figure over 1000 with the rest dropped, as 3,072K
// gives 3 in the test above.
TEST(SysInfoRules, TodaysMemoryIsShownWholeThroughTheOverflowForm) {
    const MemoryFigures m = MemoryFiguresOf(MemoryInfo{16ULL << 30, 8ULL << 30});
    EXPECT_EQ(m.conventionalK, 640);
    EXPECT_EQ(m.extendedK, 16.0 * 1024 * 1024 - 1024);
    const auto lines = MemoryLines(486, m);
    EXPECT_EQ(Filled(lines[1]), "Upper Memory: %16,776,192K");
    EXPECT_EQ(Filled(lines[2]), "(%16776 MB)");
    // The megabytes move right of a figure that has grown past column 27.
    EXPECT_EQ(lines[2].col, 32);
    // Less than 1 MB: no extended-memory line.
    EXPECT_EQ(MemoryLines(486, MemoryFiguresOf(MemoryInfo{512ULL << 10, 0})).size(), 1u);
}

// DisketteLine turns the drive index into its letter (0 is A, 1 is B) and sets the name between
// single blanks.
TEST(SysInfoRules, DisketteNames) {
    EXPECT_EQ(DisketteName(1), "360KB 5.25\"");
    EXPECT_EQ(DisketteName(2), "1.2MB 5.25\"");
    EXPECT_EQ(DisketteName(3), "720KB 3.5\"");
    EXPECT_EQ(DisketteName(4), "1.44MB 3.5\"");
    EXPECT_EQ(DisketteName(5), "2.88MB 3.5\"");
    EXPECT_EQ(DisketteName(0), "Unknown");
    EXPECT_EQ(DisketteName(9), "Unknown\"");
    EXPECT_EQ(DisketteLine(0, 4), " A: = 1.44MB 3.5\" ");
    EXPECT_EQ(DisketteLine(1, 1), " B: = 360KB 5.25\" ");
}

// Up to 2,900,000 bytes in all counts as a diskette; a single byte more makes it a hard disk.
TEST(SysInfoRules, DiskTitle) {
    EXPECT_EQ(DiskTitle(2'000'000), " Diskette Specs ");
    EXPECT_EQ(DiskTitle(2'900'000), " Diskette Specs ");
    EXPECT_EQ(DiskTitle(2'900'001), " Hard Disk Specs ");
    EXPECT_EQ(DiskTitle(40ULL << 20), " Hard Disk Specs ");
}

// A monochrome card gets no picture, only a fixed text, so the caller must check picture.empty()
// before it fills the line.
TEST(SysInfoRules, ModelAndVideo) {
    EXPECT_EQ(ModelText(0xFC), "-AT");
    EXPECT_EQ(ModelText(0xFF), "");
    EXPECT_EQ(ModelText(kHostModelByte), " compatible");
    EXPECT_EQ(VideoName(1), "Monochrome");
    EXPECT_EQ(VideoName(11), "IBM 8514/A");
    EXPECT_EQ(VideoName(12), "Not standard");
    VideoLine v = VideoLineFor(7, kHostVideoByte);
    EXPECT_EQ(FormatUsing(v.picture, v.value), "VGA video card w/  256K or more memory");
    v = VideoLineFor(4, 0x20);
    EXPECT_EQ(FormatUsing(v.picture, v.value), "EGA video card w/ 128K memory");
    v = VideoLineFor(1, kHostVideoByte);
    EXPECT_TRUE(v.picture.empty());
    EXPECT_EQ(v.text, "Monochrome video card");
}

// One 4096-byte block counts as one cluster of 8 sectors of 512 bytes. In use is 66,053,021 −
// 20,698,975 = 45,354,046 clusters. Total megabytes are 66,053,021 / 256 ≈ 258,019.6, shown as
// 258,020 in overflow form; available is 20,698,975 / 256 ≈ 80,855.4, shown as 80,855.
TEST(SysInfoRules, DiskFiguresOfAFileSystem) {
    const DiskFigures d = DiskFiguresOf(FileSystemInfo{true, 4096ULL * 66053021, 4096ULL * 20698975,
                                                       4096, 4096ULL * (66053021 - 20698975)});
    EXPECT_EQ(d.sectorsPerCluster, 8u);
    EXPECT_EQ(d.bytesPerSector, 512u);
    EXPECT_EQ(d.totalClusters, 66053021u);
    EXPECT_EQ(d.availableClusters, 20698975u);
    const auto lines = DiskLines(d);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(Filled(lines[0]), "Sectors per allocation unit   8");
    EXPECT_EQ(Filled(lines[3]), "Bytes per cluster         4,096");
    EXPECT_EQ(Filled(lines[4]), "Total clusters       66,053,021");
    EXPECT_EQ(Filled(lines[5]), "Clusters in use      45,354,046");
    EXPECT_EQ(Filled(lines[7]), "Total disk space      %258,020 Meg");
    EXPECT_EQ(Filled(lines[9]), "Available space       %80,855 Meg");
    EXPECT_EQ(lines[7].numberAttr, 14);
    EXPECT_EQ(lines[9].numberAttr, 15);
    // An unknown disk gives zeros.
    EXPECT_EQ(DiskFiguresOf(FileSystemInfo{}).totalBytes(), 0u);
}

// Blocks the file system holds back (for root, or by a quota) count as
// neither available nor in use, as df shows them: in use is what the file
// system counts as used, available what the user can still write.
TEST(SysInfoRules, ReservedBlocksCountAsNeitherInUseNorAvailable) {
    // Each case gives counts of blocks; the expected texts are the in-use clusters and the
    // megabytes in use and available. In the first case 26,214,400 − 2,621,440 = 23,592,960
    // clusters are in use, and 23,592,960 × 4096 bytes is 92,160 Meg; the 1,310,720 reserved
    // blocks count in neither figure.
    struct Case {
        std::uint64_t blocks, freeBlocks, availableBlocks, blockSize;
        const char* inUseClusters;
        const char* inUseMeg;
        const char* availableMeg;
    } cases[] = {
        // 5 % reserved: 100 GiB with 10 GiB free, of which 5 GiB for the user.
        {26214400, 2621440, 1310720, 4096, "23,592,960", "%92,160", "5,120"},
        // Nothing reserved.
        {1000, 400, 400, 512, "       600", "0", "0"},
        // A quota: no block free for the user.
        {2048, 1024, 0, 1048576, "     1,024", "1,024", "0"},
    };
    // freeBytes holds only what the user may still write, and usedBytes holds all blocks less the
    // free ones, so reserved blocks fall between the two.
    for (const Case& c : cases) {
        FileSystemInfo fs;
        fs.known = true;
        fs.blockSize = c.blockSize;
        fs.totalBytes = c.blocks * c.blockSize;
        fs.freeBytes = c.availableBlocks * c.blockSize;
        fs.usedBytes = (c.blocks - c.freeBlocks) * c.blockSize;
        const DiskFigures d = DiskFiguresOf(fs);
        const auto lines = DiskLines(d);
        ASSERT_EQ(lines.size(), 10u);
        // Cutting at 20 characters (22 for the megabyte lines) leaves only the number. Available
        // clusters are checked against the available blocks in the line's own picture, since a
        // cluster is one block here.
        EXPECT_EQ(TrimBlanks(Filled(lines[5]).substr(20)), TrimBlanks(c.inUseClusters)) << c.blocks;
        EXPECT_EQ(TrimBlanks(Filled(lines[6]).substr(20)),
                  TrimBlanks(FormatUsing("##########,", static_cast<double>(c.availableBlocks))))
            << c.blocks;
        // In the second case 600 blocks of 512 bytes make 307,200 bytes, which shows as 0 Meg.
        EXPECT_EQ(TrimBlanks(Filled(lines[8]).substr(22)), std::string(c.inUseMeg) + " Meg")
            << c.blocks;
        EXPECT_EQ(TrimBlanks(Filled(lines[9]).substr(22)), std::string(c.availableMeg) + " Meg")
            << c.blocks;
    }
}

// Here fd0 and fd1 give two diskettes, typed 4 from the map and 0 where the map has no entry. vda,
// sda and nvme0n1 count as hard disks, while partitions, zram0 and loop0 do not. lp0 is the single
// parallel port, and js0 in the second list sets the game port.
TEST(SysInfoRules, DevicesFromADevListing) {
    const DeviceInfo d =
        DeviceInfoOf({"fd", "fd0", "fd1", "vda", "vda1", "sda", "nvme0n1", "nvme0n1p1", "zram0",
                      "ttyS0", "ttyS1", "ttyUSB0", "lp0", "parport0", "loop0", "tty1"},
                     {"event0", "js0"}, {{"ttyS0", 4}, {"ttyS1", 0}}, {{"fd0", 4}});
    EXPECT_EQ(d.diskettes, (std::vector<int>{4, 0}));
    EXPECT_EQ(d.hardDisks, 3);
    EXPECT_EQ(d.parallelPorts, 1);
    EXPECT_EQ(d.serialPorts, 2);
    EXPECT_TRUE(d.gamePort);
}

}  // namespace
}  // namespace kestro::system_info

namespace kestro::system_info {
namespace {

// An explicit fpu line decides; without one, a Features line naming vfp or fp marks a coprocessor,
// and text with neither means none.
TEST(SysInfoRules, CoprocessorFromCpuinfo) {
    EXPECT_TRUE(ProcessorInfoOf("processor\t: 0\nfpu\t\t: yes\n").fpu);
    EXPECT_FALSE(ProcessorInfoOf("processor\t: 0\nfpu\t\t: no\n").fpu);
    EXPECT_TRUE(ProcessorInfoOf("processor\t: 0\nFeatures\t: half thumb fastmult vfp edsp\n").fpu);
    EXPECT_TRUE(ProcessorInfoOf("processor\t: 0\nFeatures\t: fp asimd evtstrm\n").fpu);
    EXPECT_FALSE(ProcessorInfoOf("processor\t: 0\n").fpu);
}

}  // namespace
}  // namespace kestro::system_info
