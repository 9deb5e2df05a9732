#include "editor/editing_run.h"

#include <optional>
#include <vector>

#include "console/cp437.h"
#include "console/files.h"
#include "editor/window.h"
#include "format/format.h"
#include "framework/key_source.h"
#include "framework/report.h"
#include "framework/screen.h"

namespace kestro::editor {
namespace {

constexpr char kEsc = 27;

// A file name in at most width characters: a longer one keeps its end
// (the part that tells files apart) after "...".
std::string Fitted(const std::string& name, std::size_t width) {
    if (name.size() <= width) return name;
    return "..." + name.substr(name.size() - (width - 3));
}

// The widest text centred on row 25 that ends before the lock indicators
// (columns 69-80).
constexpr std::size_t kQuestionWidth = 58;

// A message carrying a file name, centred on a row: the name is shortened
// so that the words around it stay on the screen (on row 25, clear of the
// lock indicators).
void CentredWithName(Console& con, const std::string& before, const std::string& name,
                     const std::string& after, int row, int attr) {
    const std::size_t width = row == 25 ? kQuestionWidth : static_cast<std::size_t>(kCols);
    const std::size_t room = width - before.size() - after.size();
    PrintCentred(con, before + Fitted(name, room) + after, row, attr);
}

void ShowError(Console& con, int error) {
    std::string message = DeviceErrorMessage(error);
    if (message.empty()) message = DeviceErrorMessage(err::kDeviceUnavailable);
    ShowDeviceError(con, message);
}

enum class Loaded { Ok, TooLong, Failed };

// How a file is kept on disk, so that a save changes only what was edited:
// its text as UTF-8 or its bytes as they are, and its line ends.
struct FileForm {
    bool bytes = false;  // edited and saved byte for byte
    bool crlf = false;   // lines end in CR LF (else LF alone)
};

// The most bytes a line of kLongestLoadedLine characters takes as UTF-8:
// every code page 437 character is at most three bytes there.
constexpr std::size_t kLongestLoadedBytes = 3 * kLongestLoadedLine;

// Takes the lines read as the file's text: decoded when the whole file is
// UTF-8 of code page 437 characters, else its bytes as they are.
void Decode(Lines& lines, int count, FileForm& form) {
    std::vector<std::string> decoded;
    for (int n = 0; n < count; ++n) {
        std::optional<std::string> text = cp437::TextFromUtf8(lines[static_cast<std::size_t>(n)]);
        if (!text) {
            form.bytes = true;
            return;
        }
        decoded.push_back(std::move(*text));
    }
    for (int n = 0; n < count; ++n)
        lines[static_cast<std::size_t>(n)] = std::move(decoded[static_cast<std::size_t>(n)]);
}

// Reads the file's lines into lines 1, 2, ...; a file of more lines than
// the editor holds, or with a longer line than it loads, is not taken (and
// is read no further than that).
Loaded LoadLines(Console& con, const std::string& fileName, const FileName& file, Lines& lines,
                 FileForm& form) {
    CentredWithName(con, "Loading ", fileName, " file", 3, kResultText);
    const int channel = con.freeChannel();
    int error = con.openChannel(file, ChannelMode::Input, channel);
    int count = 0;
    const auto tooLong = [&](const char* message) {
        (void)con.closeChannel(channel);  // only read
        ShowDeviceError(con, message);
        return Loaded::TooLong;
    };
    while (error == 0 && !con.endOfFile(channel)) {
        if (count == kLineCount) return tooLong(kTooLong);
        std::string& line = lines[static_cast<std::size_t>(count)];
        error = con.readLine(channel, line, kLongestLoadedBytes);
        if (error != 0) break;
        if (line.size() > kLongestLoadedBytes) return tooLong(kLineTooLong);
        ++count;
        if (count % 10 == 0)
            con.printAt("Reading lines: " + FormatUsing("###", count), 5, 31, kBrightWhite);
    }
    const int ends = error == 0 ? con.lineEndsRead(channel) : 0;
    (void)con.closeChannel(channel);  // only read
    if (error != 0) {
        ShowError(con, error);
        return Loaded::Failed;
    }
    // A file with a carriage return at any line end is written with CR LF;
    // one with line feeds alone (or no line end at all) keeps them.
    form.crlf = (ends & (lineend::kCrLf | lineend::kCr)) != 0;
    Decode(lines, count, form);
    // The limit counts characters: a byte each in a file kept byte for byte.
    for (int n = 0; n < count; ++n)
        if (lines[static_cast<std::size_t>(n)].size() > kLongestLoadedLine)
            return tooLong(kLineTooLong);
    return Loaded::Ok;
}

void DrawFrame(Console& con, const std::string& fileName) {
    con.fillRect(1, 1, 1, kCols, kResultNumber);
    con.fillRect(24, 1, 25, kCols, kResultNumber);
    con.printAt(("File: " + fileName).substr(0, 54), 1, 2, kResultNumber);
    con.printAt("ESC - Quit", 24, 2, kResultNumber);
    con.printAt("Ctrl+PgUp - First Line", 24, 15, kResultNumber);
    con.printAt("F5 - Insert Line", 24, 41, kResultNumber);
    con.printAt("F10 - Print", 25, 2, kResultNumber);
    con.printAt("Ctrl+PgDn - Last Line", 25, 15, kResultNumber);
    con.printAt("F8 - Delete Line", 25, 41, kResultNumber);
    con.printAt("Ctrl+P - Imbed Char", 25, 61, kResultNumber);
    con.locate(2, 1);
}

// The name part of a path ("\" and "/" both separate).
std::size_t NameStart(const std::string& path) {
    const auto sep = path.find_last_of("\\/:");
    return sep == std::string::npos ? 0 : sep + 1;
}

// The name part of a file's path: on the host only "/" separates.
std::string NameOf(const FileName& file) {
    const std::string& path = file.text();
    if (!file.exact()) return path.substr(NameStart(path));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The base name of a file name: up to its last full stop (a name that
// starts with its only full stop is all base).
std::string BaseOf(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The backup of a file: its base name with ".BAK" in its directory; for a
// file chosen from the list, beside that very file.
FileName BackupFileOf(const FileName& file) {
    if (!file.exact()) return FileName(BackupNameOf(file.text()));
    return FileName::Exact(SiblingPath(file.text(), BaseOf(NameOf(file)) + ".BAK"));
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

// Writes lines 1 to the last line through a new file that replaces the old
// one only when complete; with a backup name the old text is kept there.
// The file keeps its form: UTF-8 or bytes, CR LF or LF line ends.
bool Save(Console& con, const FileName& file, const Lines& lines, int lastLine,
          const std::optional<FileName>& backup, const FileForm& form) {
    const int channel = con.freeChannel();
    int error = con.openChannel(file, ChannelMode::Output, channel);
    if (error != 0) {
        ShowError(con, error);
        return false;
    }
    con.setChannelText(channel, form.bytes ? ChannelText::Bytes : ChannelText::Utf8);
    const std::string end = form.crlf ? "\r\n" : "\n";
    for (int n = 1; n <= lastLine && error == 0; ++n) {
        error = con.writeContinued(channel, lines[static_cast<std::size_t>(n - 1)] + end);
        con.printAt("Writing Lines:" + FormatUsing("#####,", n), 25, 5, kBrightWhite);
    }
    // A failed write is reported again by the close, which drops the new text.
    const int closed =
        backup ? con.closeChannelKeepingBackup(channel, *backup) : con.closeChannel(channel);
    if (error == 0) error = closed;
    if (error != 0) ShowError(con, error);
    return error == 0;
}

// The backup question for a file about to be saved (none for an empty or
// missing file, or one named like its own backup) and the save.
bool SaveWithBackupQuestion(Console& con, const std::string& fileName, const FileName& file,
                            const Lines& lines, int lastLine, const FileForm& form) {
    std::optional<FileName> backup;
    const std::optional<std::uint64_t> onDisk = con.fileSize(file);
    const std::string shownBackup = BackupNameOf(fileName);
    const std::string backupName = shownBackup.substr(NameStart(shownBackup));
    // A file named like its own backup cannot keep its old text there.
    const bool ownBackup = SameName(BaseOf(NameOf(file)) + ".BAK", NameOf(file));
    if (onDisk && *onDisk > 0 && !ownBackup) {
        ClearRow(con, 25);
        CentredWithName(con, "Create ", backupName, " (Y/N)?", 25, kResultText);
        if (AskKey(con) == 'Y') backup = BackupFileOf(file);
    }
    return Save(con, file, lines, lastLine, backup, form);
}

enum class AfterFailure { Retry, Edit, Drop };

// After a failed save the text is still here: the user saves again (Y),
// under another name (A, which becomes the edited file), goes back to
// editing (N, Enter) or leaves the edits (Q).
AfterFailure AskAfterFailedSave(AppContext& ctx, std::string& fileName, FileName& file) {
    Console& con = ctx.console;
    for (;;) {
        ClearRow(con, 25);
        PrintCentred(con, kNotSaved, 25, kBrightWhite);
        const int answer = AskKey(con);
        ClearRow(con, 25);
        if (answer == 'Y') return AfterFailure::Retry;
        if (answer == 'Q') return AfterFailure::Drop;
        if (answer != 'A') return AfterFailure::Edit;
        ctx.output.fileNameText.clear();
        const std::string name = AskFileName(ctx, kSaveAsPrompt, 25, FileNameMode::Report);
        ClearRow(con, 25);
        if (name.empty()) continue;
        if (name.find_first_of("*?") != std::string::npos) {
            ShowDeviceError(con, DeviceErrorMessage(err::kPathNotFound));
            continue;
        }
        if (con.countMatchingFiles(name) > 0) {
            CentredWithName(con, "Replace ", name, " (Y/N)?", 25, kResultText);
            if (AskKey(con) != 'Y') continue;
        }
        fileName = name;
        file = FileName(name);
        return AfterFailure::Retry;
    }
}

}  // namespace

std::string BackupNameOf(const std::string& fileName) {
    const std::size_t start = NameStart(fileName);
    return fileName.substr(0, start) + BaseOf(fileName.substr(start)) + ".BAK";
}

void EditFile(AppContext& ctx, const std::string& fileName) {
    EditFile(ctx, fileName, FileName(fileName));
}

void EditFile(AppContext& ctx, const std::string& shownName, const FileName& chosenFile) {
    Console& con = ctx.console;
    std::string fileName = shownName;
    FileName file = chosenFile;
    if (!con.fileExists(file)) return;
    Lines lines = NewLines();
    FileForm form;  // an empty file is written as a new one: UTF-8, line feeds
    const std::optional<std::uint64_t> size = con.fileSize(file);
    if (size && *size > 0 && LoadLines(con, fileName, file, lines, form) != Loaded::Ok) return;

    DrawFrame(con, fileName);
    if (con.mouseReset() != 0) con.mouseShow();

    EditState st;
    st.textAttr = ctx.textColour == 0 ? 31 : ctx.textColour;
    QEDITS editor(con);
    int action = kOpen;
    bool editing = true;
    while (editing) {
        std::string key = editor(lines, {}, action, st);
        for (;;) {
            // A click in the window wakes the wait as a key does.
            if (key.empty()) key = NextKey(con, {.wakeEnds = true});
            if (key == std::string(1, kEsc)) break;
            key = editor(lines, key, action, st);
        }
        editing = false;
        // Esc saves; a failed save keeps the text for another try.
        bool saved = !st.changed;
        while (!saved) {
            saved = SaveWithBackupQuestion(con, fileName, file, lines, st.lastLine, form);
            if (saved) break;
            const AfterFailure next = AskAfterFailedSave(ctx, fileName, file);
            if (next == AfterFailure::Drop) break;
            if (next == AfterFailure::Edit) {
                // The editor opens again over the frame, where the text was.
                action = kClose;
                (void)editor(lines, {}, action, st);
                DrawFrame(con, fileName);
                action = kOpen;
                editing = true;
                break;
            }
        }
    }

    action = kClose;
    (void)editor(lines, {}, action, st);
    con.mouseHide();
}

bool AskAnother(AppContext& ctx) {
    Console& con = ctx.console;
    con.setColour(7, 0);
    con.clearScreen();
    PrintCentred(con, " Another (Y/N)? ", 5, kResultText);
    return AskKey(con) == 'Y';
}

}  // namespace kestro::editor
