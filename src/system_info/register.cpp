// The System Information Summary of the Miscellaneous menu: one screen
// describing this machine, answered by the console's host probes, that can
// then be printed or saved as an ASCII report.
#include "system_info/register.h"

#include <string>

#include "format/figures.h"
#include "format/format.h"
#include "framework/end_of_calculation.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "system_info/rules.h"

namespace kestro::system_info {
namespace {

// A picture line's fixed text is printed with this attribute, while its figure uses the line's own
// number attribute.
constexpr int kScreenAttr = 0;  // picture texts keep the screen's attribute
constexpr int kPathWidth = 41;  // row 6 from column 5 to the disk figures at column 46

// A picture line on the screen, and as a result with its figure.
void Print(AppContext& ctx, const PictureLine& line) {
    // The picture is drawn on screen, then announced as a result whose text is the filled picture
    // and whose single named value is the figure as shown.
    PrintPictureLine(ctx.console, line.picture, line.value, line.row, line.col, kScreenAttr,
                     line.numberAttr);
    Announce(ctx, {FormatUsing(line.picture, line.value),
                   {{line.name, ShownValue(line.picture, line.value)}}});
}

// A shorthand for lines whose figure is always shown in bright white.
void Print(AppContext& ctx, const std::string& picture, double value, int row, int col,
           const char* name) {
    Print(ctx, PictureLine{picture, value, row, col, kBrightWhite, name});
}

// A line of text on the screen that is also a result.
void Say(AppContext& ctx, const std::string& text, int row, int col, int attr,
         const std::string& label = {}) {
    ctx.console.printAt(text, row, col, attr);
    // The label appears only in the announced result. The screen shows the bare text, since the
    // caller prints the label separately.
    Announce(ctx, {label + text, {}});
}

void ShowSummary(AppContext& ctx) {
    Console& con = ctx.console;
    CalculatorScreen(ctx, ctx.itemTitle);

    con.printAt("Drive & Directory is", 5, 4, kNormal);
    // Paths longer than 41 characters are shortened so they do not run into the disk figures at
    // column 46.
    Say(ctx, ShortenedPath(con.currentDirectory(), kPathWidth), 6, 5, kBrightWhite,
        "Drive & Directory is ");
    con.printAt("System date is", 8, 4, kNormal);
    Say(ctx, ctx.weekdayName + ", " + ctx.longDate, 8, 19, kBrightWhite, "System date is ");

    const std::string model = ModelText(kHostModelByte);
    con.printAt("Computer is a", 10, 4, kNormal);
    Say(ctx, "PC" + model, 10, 18, kBrightWhite, "Computer is a ");
    // "PC" occupies columns 18 and 19 and the model text starts at 20, so " with:" lands right
    // after it whatever the model's length.
    con.printAt(" with:", 10, 20 + static_cast<int>(model.size()), kNormal);

    const ProcessorInfo processor = con.processorInfo();
    const int cpu = ProcessorNumber(processor);
    Print(ctx, CpuPicture(cpu), cpu, 11, 5, "cpu");
    // Depending on the processor number and the memory found, this prints one to four lines on
    // rows 12 to 14.
    for (const PictureLine& line : MemoryLines(cpu, MemoryFiguresOf(con.memoryInfo())))
        Print(ctx, line);

    Say(ctx, processor.fpu ? "Math Coprocessor Installed" : "No Math Coprocessor Installed", 15, 5,
        kNormal);

    const DeviceInfo devices = con.deviceInfo();
    const int diskettes = static_cast<int>(devices.diskettes.size());
    Print(ctx, "# Diskette drive(s)", diskettes, 16, 5, "diskette_drives");
    con.printAt("Diskette(s)", 16, 30, kBrightWhite);
    // One line per drive, from row 17 down at column 26, lettered from A.
    for (int i = 0; i < diskettes; ++i)
        Say(ctx, DisketteLine(i, devices.diskettes[static_cast<std::size_t>(i)]), 17 + i, 26,
            kResultNumber);
    // Sets the colour back to normal after the diskette lines.
    con.setColour(kNormal, 0);

    Print(ctx, "# Hard disk drive(s)", devices.hardDisks, 17, 5, "hard_disk_drives");
    Print(ctx, "# Parallel port(s)", devices.parallelPorts, 18, 5, "parallel_ports");
    Print(ctx, "# RS232 port(s)", devices.serialPorts, 19, 5, "serial_ports");
    const MouseInfo mouse = con.mouseInfo();
    // A driver reporting no buttons does not count as a mouse.
    if (mouse.present && mouse.buttons > 0) Say(ctx, "Mouse Driver Present", 19, 21, kResultText);
    // A game port is always reported as one port.
    if (devices.gamePort) Print(ctx, "# Game port(s)", 1, 20, 5, "game_ports");

    const VideoLine video = VideoLineFor(con.displayType(), kHostVideoByte);
    // Display types that carry a memory figure print a picture. All others print plain text one
    // column further right.
    if (!video.picture.empty())
        Print(ctx, video.picture, video.value, 21, 5, "video");
    else
        Say(ctx, video.text, 21, 6, kNormal);

    const int version = con.osVersion();
    // The version comes in hundredths: 622 is shown as 6.22 with the two-decimal picture.
    Print(ctx, DosVersionPicture(version), version / 100.0, 22, 5, "os_version");

    const DiskFigures disk = DiskFiguresOf(con.fileSystemInfo(""));
    // The title's wording, hard disk or diskette, depends on the total size alone.
    Say(ctx, DiskTitle(disk.totalBytes()), 4, 54, kResultNumber);
    for (const PictureLine& line : DiskLines(disk)) Print(ctx, line);
    // These dashed rules separate groups of the disk figures in the right-hand column.
    con.printAt(std::string(11, '-'), 10, 66, kNormal);
    con.printAt(std::string(11, '-'), 15, 66, kNormal);
    con.printAt(std::string(7, '-'), 20, 70, kNormal);

    // The short question form is chosen before EndOfCalculation offers printing or saving the
    // announced results.
    ctx.output.reportMode = ReportMode::ShortQuestion;
    EndOfCalculation(ctx);
}

}  // namespace

void Register(AppContext& ctx) {
    ctx.operations.add("system-information-summary", Menu::Miscellaneous,
                       "System Information Summary", ShowSummary, [] {
                           // The summary asks no questions, so its declaration is empty.
                           return CalculatorDeclaration{{}, {}};
                       });
}

}  // namespace kestro::system_info
