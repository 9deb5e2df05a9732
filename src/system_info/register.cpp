// The System Information Summary of the Miscellaneous menu: one screen
// describing this machine, answered by the console's host probes, that can
// then be printed or saved as an ASCII report.
#include "system_info/register.h"

#include <string>

#include "framework/end_of_calculation.h"
#include "framework/screen.h"
#include "system_info/rules.h"

namespace kestro::system_info {
namespace {

constexpr int kScreenAttr = 0;  // picture texts keep the screen's attribute
constexpr int kPathWidth = 41;  // row 6 from column 5 to the disk figures at column 46

void Print(Console& con, const PictureLine& line) {
    PrintPictureLine(con, line.picture, line.value, line.row, line.col, kScreenAttr,
                     line.numberAttr);
}

void Print(Console& con, const std::string& picture, double value, int row, int col) {
    Print(con, PictureLine{picture, value, row, col, kBrightWhite});
}

void ShowSummary(AppContext& ctx) {
    Console& con = ctx.console;
    CalculatorScreen(ctx, ctx.itemTitle);

    con.printAt("Drive & Directory is", 5, 4, kNormal);
    con.printAt(ShortenedPath(con.currentDirectory(), kPathWidth), 6, 5, kBrightWhite);
    con.printAt("System date is", 8, 4, kNormal);
    con.printAt(ctx.weekdayName + ", " + ctx.longDate, 8, 19, kBrightWhite);

    const std::string model = ModelText(kHostModelByte);
    con.printAt("Computer is a", 10, 4, kNormal);
    con.printAt("PC" + model, 10, 18, kBrightWhite);
    con.printAt(" with:", 10, 20 + static_cast<int>(model.size()), kNormal);

    const ProcessorInfo processor = con.processorInfo();
    const int cpu = ProcessorNumber(processor);
    Print(con, CpuPicture(cpu), cpu, 11, 5);
    for (const PictureLine& line : MemoryLines(cpu, MemoryFiguresOf(con.memoryInfo())))
        Print(con, line);

    con.printAt(processor.fpu ? "Math Coprocessor Installed" : "No Math Coprocessor Installed", 15,
                5, kNormal);

    const DeviceInfo devices = con.deviceInfo();
    const int diskettes = static_cast<int>(devices.diskettes.size());
    Print(con, "# Diskette drive(s)", diskettes, 16, 5);
    con.printAt("Diskette(s)", 16, 30, kBrightWhite);
    for (int i = 0; i < diskettes; ++i)
        con.printAt(DisketteLine(i, devices.diskettes[static_cast<std::size_t>(i)]), 17 + i, 26,
                    kResultNumber);
    con.setColour(kNormal, 0);

    Print(con, "# Hard disk drive(s)", devices.hardDisks, 17, 5);
    Print(con, "# Parallel port(s)", devices.parallelPorts, 18, 5);
    Print(con, "# RS232 port(s)", devices.serialPorts, 19, 5);
    const MouseInfo mouse = con.mouseInfo();
    if (mouse.present && mouse.buttons > 0)
        con.printAt("Mouse Driver Present", 19, 21, kResultText);
    if (devices.gamePort) Print(con, "# Game port(s)", 1, 20, 5);

    const VideoLine video = VideoLineFor(con.displayType(), kHostVideoByte);
    if (!video.picture.empty())
        Print(con, video.picture, video.value, 21, 5);
    else
        con.printAt(video.text, 21, 6, kNormal);

    const int version = con.osVersion();
    Print(con, DosVersionPicture(version), version / 100.0, 22, 5);

    const DiskFigures disk = DiskFiguresOf(con.fileSystemInfo(""));
    con.printAt(DiskTitle(disk.totalBytes()), 4, 54, kResultNumber);
    for (const PictureLine& line : DiskLines(disk)) Print(con, line);
    con.printAt(std::string(11, '-'), 10, 66, kNormal);
    con.printAt(std::string(11, '-'), 15, 66, kNormal);
    con.printAt(std::string(7, '-'), 20, 70, kNormal);

    ctx.output.reportMode = ReportMode::ShortQuestion;
    EndOfCalculation(ctx);
}

}  // namespace

void Register(AppContext& ctx) { ctx.operations.add(Menu::Miscellaneous, 10, ShowSummary); }

}  // namespace kestro::system_info
