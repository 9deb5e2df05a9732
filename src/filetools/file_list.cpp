/*
 * Asks for a directory, lists its files sorted by name and lets the user move a highlight over
 * them; the chosen file is then viewed or handed back. ChooseFile drives the sequence: AskFileName
 * for the path, listFiles on "*.*" in it, a stable sort, then FileList. FileList draws the frame
 * once and redraws a page through DrawPage after every key until a non-cursor key ends it. The
 * 1-based index it returns picks the same FileEntry that was listed, so the file opened is the one
 * whose name was highlighted.
 */
#include "filetools/file_list.h"

#include <algorithm>

#include "console/keys.h"
#include "filetools/viewer.h"
#include "format/numbers.h"
#include "framework/key_source.h"
#include "framework/line_field.h"
#include "framework/report.h"
#include "framework/screen.h"

namespace kestro::filetools {
namespace {

// Five columns 14 apart start at 8, 22, 36, 50 and 64; the last 12-character slot ends at column
// 75, inside the box's fill up to 76.
constexpr int kSlot = 12;
constexpr int kRowsPerColumn = 7;
constexpr int kColumns = 5;
constexpr int kPage = kRowsPerColumn * kColumns;  // 35 names
constexpr int kFirstListRow = 10;
constexpr int kFirstListCol = 8;
constexpr int kColumnStep = 14;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void DrawFrame(Console& con, int count, const ListColours& colours) {
    con.printAt(std::to_string(count) + " file(s) found", 7, 7, colours.text);
    con.printAt("Filename : ", 19, 7, colours.text);
    con.printAt("Use cursor keys to select file then press <ENTER>", 24, 5, colours.text);
    con.drawBox(9, 6, 17, 77, 1, colours.box);
    con.fillRect(10, 7, 16, 76, colours.box);
}

// Slots run down each column first: slot k=9 lands at row 10 + 9 % 7 = 12, column 8 + 14 * 1 = 22.
// Requires 1 <= selected <= names.size(), since the name beside "Filename : " is read without a
// check.
void DrawPage(Console& con, const std::vector<std::string>& names, int first, int selected,
              const ListColours& colours) {
    const int count = static_cast<int>(names.size());
    for (int k = 0; k < kPage; ++k) {
        const int index = first + k;
        const int row = kFirstListRow + k % kRowsPerColumn;
        const int col = kFirstListCol + kColumnStep * (k / kRowsPerColumn);
        // Indexes past the last name print blanks, so a short last page wipes names left from a
        // fuller page.
        const std::string text = index <= count
                                     ? NameSlot(names[static_cast<std::size_t>(index - 1)])
                                     : std::string(kSlot, ' ');
        con.printAt(text, row, col, index == selected ? colours.selected : colours.names);
    }
    con.printAt(NameSlot(names[static_cast<std::size_t>(selected - 1)]), 19, 18, colours.text);
}

}  // namespace

std::string NameSlot(const std::string& name) {
    std::string slot = name.substr(0, kSlot);
    slot.resize(kSlot, ' ');
    return slot;
}

std::string FullName(const std::string& path, const std::string& name) {
    if (path.empty()) return name;
    // The path as typed: its case picks the directory where several
    // differ in case only.
    const std::string& dir = path;
    // A path already ending in a separator gets none added: "C:\" and "A.TXT" give "C:\A.TXT".
    return IsSeparator(dir.back()) ? dir + name : dir + "\\" + name;
}

ListChoice FileList(Console& con, const std::vector<std::string>& names,
                    const ListColours& colours) {
    const int count = static_cast<int>(names.size());
    DrawFrame(con, count, colours);
    con.hideCursor();
    // Both selected and first are 1-based indexes into names.
    int selected = 1;
    int first = 1;
    for (;;) {
        DrawPage(con, names, first, selected, colours);
        const int k = KeyCodeOf(NextKey(con));
        switch (k) {
            case key::Down:
                // Down and Right stop at the last name and Up at the first; no key wraps.
                selected = std::min(selected + 1, count);
                break;
            case key::Up:
                selected = std::max(selected - 1, 1);
                break;
            case key::Right:
                selected = std::min(selected + kRowsPerColumn, count);
                break;
            case key::Left:
                // Left from the first column goes to the first name and back to the first page.
                if (selected <= kRowsPerColumn) {
                    selected = 1;
                    first = 1;
                } else {
                    selected -= kRowsPerColumn;
                }
                break;
            default:
                // Every other key, Enter and Esc included, ends the list; the caller decides what
                // it meant.
                return {k, selected};
        }
        // The page follows the selection one column at a time.
        if (selected >= first + kPage) first += kRowsPerColumn;
        if (selected < first) first = std::max(first - kRowsPerColumn, 1);
    }
}

ChosenFile ChooseFile(AppContext& ctx, ChooseMode mode) {
    Console& con = ctx.console;
    const bool viewer = mode == ChooseMode::Viewer;
    for (;;) {
        ResetCalculatorInputs(ctx);
        CalculatorScreen(ctx, viewer ? "File Viewing Utility" : "Text Editor (ASCII File)");

        // AskFileName puts the output back on the screen only after a path
        // error; the target is cleared first so that such an error can be
        // told from Esc, which also leaves exit code 2.
        ctx.output.fileNameText = ctx.lastFilePath;
        ctx.output.target.clear();
        int left = linefield::kEnter;
        const std::string typed = AskFileName(ctx, kPathPrompt, 5, FileNameMode::Path, &left);
        const bool pathError = ctx.output.target == kScreenDevice;
        ctx.output.target = kScreenDevice;
        if (pathError) return {};  // the message has been shown: the tool is given up
        // In editor mode Esc does not end here; the typed text is still listed.
        if (left == linefield::kEsc && viewer) return {};

        std::string path = TrimBlanks(typed);
        // The final separator goes, unless the path is the root alone.
        if (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
        // An empty answer keeps the remembered path for the next question.
        if (!path.empty()) ctx.lastFilePath = path;
        const std::string pattern = path.empty() ? "*.*" : FullName(path, "*.*");

        con.printAt(" - <Esc> to Quit", 24, 55, kResultText);
        std::vector<FileEntry> entries = con.listFiles(pattern);
        // Returning here also keeps FileList from being called without a name, which DrawPage
        // needs.
        if (entries.empty()) {
            con.setColour(7, 0);
            con.clearScreen();
            PrintCentred(
                con, " No files available in " + (path.empty() ? "current directory" : path) + " ",
                5, kResultNumber);
            AskKey(con);
            return {};
        }
        // Ascending byte order of the names shown; each keeps its own file.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
        std::vector<std::string> names;
        for (const FileEntry& e : entries) names.push_back(e.name);

        const ListChoice choice = FileList(con, names, ListColours{});
        ChosenFile chosen;
        // A key other than Enter leaves chosen empty, so the viewer shows nothing and the editor
        // gets none.
        if (choice.key == key::Enter) {
            const FileEntry& e = entries[static_cast<std::size_t>(choice.index - 1)];
            chosen.name = FullName(path, e.name);
            chosen.file = FileName::Exact(e.hostPath);
        }
        if (viewer && !chosen.empty()) ViewFile(ctx, chosen.name, chosen.file);

        con.setColour(7, 0);
        con.clearScreen();
        if (!viewer) return chosen;
        PrintCentred(con, " Another (Y/N)? ", 5, kResultText);
        // Any answer other than 'Y', as AskKey returns it, ends the loop.
        if (AskKey(con) != 'Y') return {};
    }
}

}  // namespace kestro::filetools
