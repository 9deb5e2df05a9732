// The text editor's load, edit and save of random files.
//
// A file the editor saves is written as its lines, each ended by the
// file's own line end: LF alone when no line of it ended in a carriage
// return, else CR LF. Its text is written as it was read (UTF-8 back as
// UTF-8, anything else byte for byte), so for any file the saved bytes are
// what the loader read, put back into that form: every line end becomes
// the file's line end, a last line without a line end gets one, a Ctrl+Z
// that is the file's last byte (the DOS end mark) is dropped, and empty
// lines after the last line with text are not written. That is what
// is checked here, byte for byte, for a save forced without changing the
// text (an empty line inserted and deleted again). Leaving without a change
// must not write the file at all.
#include <filesystem>
#include <string>
#include <vector>

#include "console/keys.h"
#include "editor/editing_run.h"
#include "support/harness.h"

using namespace kestro;

namespace {

constexpr char kCtrlZ = 0x1A;

// The lines as the editor's loader reads them.
std::vector<std::string> LoadedLines(std::string bytes) {
    if (!bytes.empty() && bytes.back() == kCtrlZ) bytes.pop_back();
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t stop = bytes.find_first_of("\r\n", pos);
        if (stop == std::string::npos) {
            lines.push_back(bytes.substr(pos));
            break;
        }
        lines.push_back(bytes.substr(pos, stop - pos));
        pos = stop + 1;
        if (bytes[stop] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    return lines;
}

// The line end a file is saved with: CR LF when a carriage return ended any
// of its lines (every CR does, alone or before a LF), else LF.
std::string LineEndOf(std::string bytes) {
    if (!bytes.empty() && bytes.back() == kCtrlZ) bytes.pop_back();
    return bytes.find('\r') != std::string::npos ? "\r\n" : "\n";
}

std::string SavedForm(const std::vector<std::string>& lines, const std::string& end) {
    std::size_t last = lines.size();
    while (last > 0 && lines[last - 1].empty()) --last;
    std::string out;
    for (std::size_t i = 0; i < last; ++i) out += lines[i] + end;
    return out;
}

// Nothing but the edited file (and a backup when one was asked for) is
// left in the directory: no temporary of an interrupted save.
void RequireOnlyFile(const std::string& dir, const std::string& name, bool backupAllowed) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string found = entry.path().filename();
        fuzz::Require(found == name || (backupAllowed && found == "EDIT.BAK"),
                      "no temporary file is left behind");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int mode = in.ConsumeIntegralInRange(0, 2);
    std::vector<int> keys;
    if (mode == 2) keys = fuzz::DrawKeys(in, in.ConsumeIntegralInRange<std::size_t>(0, 80));
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const std::string name = "EDIT.TXT";
    const std::string path = fuzz::WriteScratch(name, bytes);
    const std::vector<std::string> lines = LoadedLines(bytes);
    const bool tooLong = lines.size() > 400;
    // Inserting and deleting a line undoes itself only while the editor has
    // room for the inserted line (a full editor refuses F5, and F8 then
    // deletes a line of the file): near the limit the change is not made.
    const bool full = lines.size() >= 399;

    fuzz::FuzzApp app;
    if (mode == 0 || tooLong || (mode == 1 && full)) {
        // Leaving at once: the file is not written.
        app.hb.keys({key::Esc, key::Enter, 'N'});
    } else if (mode == 1) {
        // A change undone: the save writes the text as it was loaded.
        app.hb.keys({key::F5, key::F8, key::Esc, 'N'});
    } else {
        for (int k : keys) app.hb.keys({k});
        app.hb.keys({key::Esc, 'N', 'Q'});
    }
    (void)app.run([&] { editor::EditFile(app.ctx, path); });
    const std::string after = fuzz::ReadWhole(path);
    RequireOnlyFile(fuzz::ScratchDir(), name, mode == 2);

    if (mode == 0 || tooLong || (mode == 1 && full)) {
        fuzz::Require(after == bytes, "a file left unedited is not rewritten");
    } else if (mode == 1) {
        fuzz::Require(after == SavedForm(lines, LineEndOf(bytes)),
                      "the saved text is the text loaded");
    } else {
        // Whatever was edited, the file is lines ended by its line end.
        const std::string end = LineEndOf(bytes);
        fuzz::Require(
            after == bytes || after.empty() ||
                (after.size() >= end.size() && after.substr(after.size() - end.size()) == end),
            "a saved file ends its last line");
        fuzz::Require(LoadedLines(after).size() <= 400, "a saved file fits the editor");
    }
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::ScratchDir()))
        std::filesystem::remove(entry.path());
    return 0;
}
