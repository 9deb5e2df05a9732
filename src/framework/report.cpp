#include "framework/report.h"

#include <array>

#include "format/format.h"
#include "framework/line_field.h"
#include "framework/screen.h"

#ifndef KESTRO_VERSION
#define KESTRO_VERSION "0"
#endif

namespace kestro {
namespace {

constexpr char kFormFeed = '\f';

// The last component of a typed path ("\" and "/" both separate).
std::string LastComponent(const std::string& path) {
    const auto sep = path.find_last_of("\\/");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Gives the report up after a failed channel operation: shows why, closes
// the channel, puts output back on the screen and stops the writing.
[[noreturn]] void ReportFailed(AppContext& ctx, int error) {
    Console& con = ctx.console;
    std::string message = DeviceErrorMessage(error);
    if (message.empty()) message = DeviceErrorMessage(err::kDeviceUnavailable);
    if (ctx.output.channel != 0) (void)con.closeChannel(ctx.output.channel);  // already failing
    ctx.output.channel = 0;
    ctx.output.target = kScreenDevice;
    ctx.output.reportToDevice = 0;
    ctx.output.appendNext = 0;
    ShowDeviceError(con, message);
    ReportError e;
    e.error = error;
    throw e;
}

// The three lines that name the program in every report footer.
std::array<std::string, 3> ProductLines() {
    return {std::string("Kestro ") + KESTRO_VERSION, "Financial and everyday calculators",
            "for the text screen"};
}

// The host has no drive letters, so making one current never succeeds.
bool DriveBecomesCurrent(char /*drive*/) { return false; }

}  // namespace

std::string DeviceErrorMessage(int error) {
    switch (error) {
        case err::kDiskFull:
            return "Disk is Full";
        case err::kDeviceUnavailable:
            return "Device not available";
        case err::kWriteProtected:
            return "Disk Write-Protected";
        case err::kPathNotFound:
        case 77:
            return "Not valid Drive\\PATH";
        default:
            return {};
    }
}

void ShowDeviceError(Console& con, const std::string& message) {
    ClearRow(con, 25);
    PrintCentred(con, message + "   Press <Enter>", 25, kResultText);
    SoundEffect(con, 10);
    AskKey(con);
    ClearRow(con, 25);
}

void ChoosePrinter(AppContext& ctx) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    for (;;) {
        ++out.printerTries;
        out.target = kPrinterDevice;
        // On a PC a blank and then a backspace go to the printer and its
        // status is read after each; the host printer is asked twice.
        if (con.printerReady() && con.printerReady()) return;
        con.printAt("Turn Printer ON! (Press <Enter>)", 25, 23, kBrightWhite);
        SoundEffect(con, 9);
        AskKey(con);
        ClearRow(con, 25);
        if (out.printerTries >= 3) {
            out.target = kScreenDevice;
            out.reportToDevice = 0;
            return;
        }
    }
}

void ChooseReportFile(AppContext& ctx) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    for (;;) {
        out.appendNext = 0;
        const std::string text = AskFileName(ctx, kReportFilePrompt, 25, FileNameMode::Report);
        ClearRow(con, 25);
        if (text.empty()) {
            out.target = kScreenDevice;
            out.reportToDevice = 0;
            return;
        }
        // Wildcards name no one file: the append question would be about
        // whatever they match, and the file would be created under the
        // literal name. Refused here with the path message.
        if (text.find_first_of("*?") != std::string::npos) {
            ShowDeviceError(con, DeviceErrorMessage(err::kPathNotFound));
            out.fileNameText.clear();
            continue;
        }
        // A dot in the file name itself keeps the name as typed; dots in
        // the directories before it do not count.
        const std::string name =
            LastComponent(text).find('.') != std::string::npos ? text : text + ".KES";
        if (con.countMatchingFiles(name) == 0) {
            out.target = name;
            return;
        }
        PrintCentred(con, "Do you want to APPEND to existing " + name + " (Y/N)?", 25,
                     kBrightWhite);
        const int answer = AskKey(con);
        ClearRow(con, 25);
        if (answer == 'Y') {
            out.appendNext = 2;
            out.target = name;
            return;
        }
    }
}

void OpenOutput(AppContext& ctx) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    const ChannelMode mode = out.appendNext != 0 ? ChannelMode::Append : ChannelMode::Output;
    out.appendNext = 0;
    // A report still open from an earlier question is complete: close it
    // first (a printer job goes out now) rather than keep two open at once.
    if (out.channel != 0 && con.isOpen(out.channel)) CloseReport(ctx);
    const int channel = con.freeChannel();
    const int rc = con.openChannel(out.target, mode, channel);
    if (rc != 0) ReportFailed(ctx, rc);
    out.channel = channel;
}

void CloseReport(AppContext& ctx) {
    OutputState& out = ctx.output;
    if (out.channel == 0) return;
    const int rc = ctx.console.closeChannel(out.channel);
    out.channel = 0;
    if (rc != 0) ReportFailed(ctx, rc);
}

void ReportLine(AppContext& ctx, const std::string& text) {
    const int rc = ctx.console.writeLine(ctx.output.channel, text);
    if (rc != 0) ReportFailed(ctx, rc);
}

void ReportGlyphLine(AppContext& ctx, const std::string& cells) {
    const int rc = ctx.console.writeGlyphLine(ctx.output.channel, cells);
    if (rc != 0) ReportFailed(ctx, rc);
}

void ReportText(AppContext& ctx, const std::string& text) {
    const int rc = ctx.console.writeContinued(ctx.output.channel, text);
    if (rc != 0) ReportFailed(ctx, rc);
}

void ReportLineAt(AppContext& ctx, const std::string& text, int col) {
    ReportLine(ctx, std::string(static_cast<std::size_t>(std::max(0, col - 1)), ' ') + text);
}

void WriteReportFooter(AppContext& ctx) {
    OutputState& out = ctx.output;
    if (out.lineCount == ctx.pageLength - 9) NewReportPage(ctx);
    const auto centred = [&ctx](const std::string& text) {
        ReportLineAt(ctx, text, PrintCentred(ctx.console, text, 0, 0));
    };
    const auto product = ProductLines();
    ReportLine(ctx, "");
    centred(ctx.weekdayName + ", " + ctx.longDate);
    ReportLine(ctx, "");
    for (const std::string& line : product) centred(line);
    ReportLine(ctx, "");
    centred("Prepared by: " + ctx.console.userName());
    ReportLine(ctx, "");
    out.lineCount += 9;
}

void WriteDisclaimer(AppContext& ctx) {
    if (ctx.output.lineCount >= ctx.pageLength - 6) NewReportPage(ctx);
    ReportLine(ctx, "");
    ReportLineAt(ctx, "Disclaimer:  This is only an estimate!  Financial institutions use", 7);
    ReportLineAt(ctx, "various rounding factors.  This calculation does NOT", 20);
    ReportLineAt(ctx, "include fees, nor other charges.  The actual amount may", 20);
    ReportLineAt(ctx, "vary.  Use this as a guideline only!", 20);
    FinishReport(ctx);
}

void FinishReport(AppContext& ctx) {
    OutputState& out = ctx.output;
    if (out.target == kScreenDevice) {
        out.reportToDevice = 0;
        return;
    }
    if (out.memo == MemoState::NotAsked) AskMemo(ctx);
    if (IsPrinterDevice(out.target) || out.target.find('.') != std::string::npos) {
        ReportText(ctx, std::string(1, kFormFeed));
        out.reportMode = ReportMode::DisclaimerAndMemo;
    }
}

void NewReportPage(AppContext& ctx) {
    Console& con = ctx.console;
    ReportText(ctx, std::string(1, kFormFeed));
    con.clearScreen();
    con.printAt(" Working, please wait... ", 8, 27, kResultNumber);
    ReportLine(ctx, "");
    ReportLine(ctx, "");
    ctx.output.lineCount = 2;
}

void AskMemo(AppContext& ctx) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    ReportLine(ctx, "");
    out.lineCount = 0;
    con.clearScreen();
    PrintCentred(con, "Do you want to attach a MEMO/NOTE (Y/N)?", 23, kBrightWhite);
    // A report written for the command line has no memo.
    if (ctx.answers != nullptr || AskKey(con) != 'Y') return;

    constexpr int kLines = 15;
    std::array<std::string, kLines + 1> memo{};  // lines 1..15
    int answer = 0;
    do {
        con.clearScreen();
        PrintCentred(con, "Enter/Edit Information \xFE Alt+C to Clear \xFE Alt+R to Restore", 21,
                     15);
        PrintCentred(con, "Use Cursor Keys to Move, <ESC> to Quit", 23, kBrightWhite);
        for (int i = 1; i <= kLines; ++i)
            con.printAt(FormatUsing("##", i) + ") " + memo[i], i + 4, 6, kResultText);

        int line = 1;
        for (;;) {
            const int row = line + 4;
            const int exitCode = EditLine(ctx, memo[line], row, 10, 60, false, false, 14);
            con.printAt(std::string(kCols - 10 + 1, ' '), row, 10, kResultText);
            PrintCentred(con, memo[line], row, kResultText);
            if (exitCode == linefield::kEsc) break;
            if (exitCode == linefield::kUp) {
                // Up on the first of the 15 lines goes to line 8, not 15: the
                // memo screen has always done so; not a slip to be mended.
                line = line == 1 ? 8 : line - 1;
            } else if (++line > kLines) {
                break;
            }
        }

        ClearRowsFrom(con, 21);
        PrintCentred(con, "Do you want to EDIT the above LINES (Y/N)?", 23, kBrightWhite);
        answer = AskKey(con);
    } while (answer == 'Y');

    for (int i = 1; i <= kLines; ++i) {
        const std::string text = TrimBlanks(memo[i]);
        if (text.empty()) continue;
        ReportLineAt(ctx, text, PrintCentred(con, text, 0, 0) + 2);
        ++out.lineCount;
        if (out.lineCount >= ctx.pageLength - 2) NewReportPage(ctx);
        out.memo = MemoState::Written;
    }
    ReportLine(ctx, "");
    ++out.lineCount;
    con.setColour(14, 0);
}

std::string AskFileName(AppContext& ctx, const std::string& prompt, int row, FileNameMode mode,
                        int* left) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    con.printAt(prompt, row, 1, kBrightWhite);
    std::string text = out.fileNameText;
    // A path keeps the case it is typed in: on the host "docs" and "DOCS"
    // are different directories, and the exact spelling is matched first.
    const bool upperCase = mode == FileNameMode::Report;
    const int exitCode =
        EditLine(ctx, text, row, static_cast<int>(prompt.size()) + 2, 28, false, upperCase, 15);
    if (left != nullptr) *left = exitCode;
    out.fileNameText = TrimBlanks(text);
    if (mode == FileNameMode::Report) return out.fileNameText;

    text = out.fileNameText;
    if (!text.empty() && text.back() != ':' && text.back() != '\\' && text.back() != '/')
        text += '\\';
    if (text.size() >= 2 && text[1] == ':') {
        char drive = text[0];
        if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 32);
        if (!DriveBecomesCurrent(drive)) {
            ClearRow(con, 25);
            PrintCentred(
                con,
                "Error reading Drive " + std::string(1, drive) + ": \xFE Press <Enter> to continue",
                25, 15);
            SoundEffect(con, 7);
            AskKey(con);
            ClearRow(con, 25);
            text.clear();
        }
    }
    if (text.find_first_of("\\/") != std::string::npos) {
        const int error = con.directoryStatus(text);
        const std::string message = DeviceErrorMessage(error);
        if (!message.empty()) {
            ShowDeviceError(con, message);
            out.target = kScreenDevice;
            text.clear();
            ctx.entry.result = 2;
            if (left != nullptr) *left = linefield::kEsc;
        }
    }
    out.fileNameText = TrimBlanks(text);
    return out.fileNameText;
}

}  // namespace kestro
