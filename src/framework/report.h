// Report output: where results go (the screen "SCRN:", the printer "LPT1:"
// or an ASCII report file), how that target is chosen and opened, and the
// pieces every report shares: the dated footer, the disclaimer, the memo and
// the form feeds between and after pages.
//
// Report files and printer jobs are code page 437 lines ended by CR LF. A
// line that should start at column c (the "tab-to" of a report) is written
// with c - 1 leading blanks.
//
// Write errors. Every write to a report goes through ReportLine/ReportText
// (and OpenOutput/CloseReport), which check the result of the channel
// operation. On a failure (directory missing, write-protected, disk full,
// printer job refused) the report is given up at once: the error is shown
// on row 25 with one of the four path messages ("Disk is Full", "Device not
// available", "Disk Write-Protected", "Not valid Drive\PATH") followed by
// "   Press <Enter>", the channel is closed, output falls back to "SCRN:",
// and ReportError is thrown so that nothing more is written to the report.
// EndOfCalculation catches it and asks its question again. ReportError is an
// AbandonCalculation, so a calculator that writes its own table and lets it
// pass simply returns to the main menu, with the message already shown.
#pragma once

#include <string>

#include "framework/context.h"

namespace kestro {

// A report could not be written; the failure has been shown to the user and
// the output target is the screen again.
struct ReportError : AbandonCalculation {
    int error = 0;  // the error number of the failing operation
};

constexpr const char* kScreenDevice = "SCRN:";
constexpr const char* kPrinterDevice = "LPT1:";
constexpr const char* kReportFilePrompt = "Enter [d:\\PATH\\] FileName (8 chars.):";

// The message for a device or path error number: 61, 68, 70, 76/77 have
// their texts, every other number gives an empty text.
std::string DeviceErrorMessage(int error);
// Shows a device or path error on row 25 in yellow with sound effect 10 and
// waits for the key question.
void ShowDeviceError(Console& con, const std::string& message);

// Sets OutputTarget to "LPT1:" when the printer is ready. Each failed try
// shows "Turn Printer ON! (Press <Enter>)" and waits; after the third the
// target is the screen again.
void ChoosePrinter(AppContext& ctx);
// The report file question with its append rule; leaves "SCRN:" for an
// empty name. A name with "*" or "?" is refused with the path message and
// asked for again. ".KES" is added when the file name itself (the part after the
// last "\" or "/") has no ".", so a dotted directory does not count.
void ChooseReportFile(AppContext& ctx);
// Opens OutputTarget on a new channel (append mode when AppendNext asks for
// it, which it then clears). Throws ReportError when it cannot be opened.
void OpenOutput(AppContext& ctx);
// Closes the report's channel, which sends a printer job to the printer.
// Throws ReportError when the job or the file could not be completed.
void CloseReport(AppContext& ctx);

// One line (CR LF added) or text without a line end, to the report channel.
void ReportLine(AppContext& ctx, const std::string& text);
void ReportText(AppContext& ctx, const std::string& text);
// A line of screen cells: every code is written as the symbol the screen
// shows for it, codes below 32 too (not as the control codes they are).
void ReportGlyphLine(AppContext& ctx, const std::string& cells);
// A line whose text starts at column col (col - 1 blanks before it).
void ReportLineAt(AppContext& ctx, const std::string& text, int col);

// The nine footer lines: date, product, "Prepared by: " + the console's user name.
void WriteReportFooter(AppContext& ctx);
// The five disclaimer lines, then FinishReport.
void WriteDisclaimer(AppContext& ctx);
// The memo question (once per report) and the closing form feed.
void FinishReport(AppContext& ctx);
// A form feed, the "Working" notice on screen and two empty lines.
void NewReportPage(AppContext& ctx);
// The memo question and the memo screen; writes the memo to the report.
void AskMemo(AppContext& ctx);

enum class FileNameMode { Report, Path };
// The file-name and path entry line: the prompt at row, column 1 and a
// 28-character field after it that opens with FileNameText, upper-casing
// what is typed in report mode (a path keeps its case).
// The result becomes FileNameText and is returned. In path mode a missing
// "\" is added at the end, a drive letter is refused and the directory is
// checked; a path error empties the text and sets ctx.entry.result to 2.
// When `left` is given it receives the key that ended the field
// (linefield::kEnter, kEsc, ...); a path error counts as Esc.
std::string AskFileName(AppContext& ctx, const std::string& prompt, int row, FileNameMode mode,
                        int* left = nullptr);

}  // namespace kestro
