// The file viewer over random files: the window is moved with random keys
// and every row it shows is held against the file's lines as read here.
#include "filetools/viewer.h"

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/harness.h"

using namespace kestro;

namespace {

// The file's lines: the text up to each line feed; the line feed that ends
// the file does not start another line.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

// How a line shows from a column offset in a window `width` wide: a
// carriage return ends what is visible, a tab moves on to the next stop.
std::string Shown(const std::string& line, int offset, int width, int tab) {
    std::string out;
    for (char c : line) {
        if (c == '\r') break;
        if (c == '\t') {
            out.resize(
                (out.size() / static_cast<std::size_t>(tab) + 1) * static_cast<std::size_t>(tab),
                ' ');
        } else {
            out.push_back(c);
        }
        if (out.size() >= static_cast<std::size_t>(offset + width)) break;
    }
    out.resize(static_cast<std::size_t>(offset + width), ' ');
    return out.substr(static_cast<std::size_t>(offset));
}

int DrawViewerKey(FuzzedDataProvider& in) {
    static constexpr int kKeys[] = {key::Up,   key::Down, key::PgUp, key::PgDn,
                                    key::Home, key::End,  key::Left, key::Right};
    if (in.ConsumeIntegralInRange(0, 7) == 0) return fuzz::DrawKey(in);
    return in.PickValueInArray(kKeys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool wholeScreen = in.ConsumeIntegralInRange(0, 3) == 0;
    filetools::BrowserWindow w;
    w.top = in.ConsumeIntegralInRange(1, 25);
    w.bottom = in.ConsumeIntegralInRange(w.top, 25);
    w.left = in.ConsumeIntegralInRange(1, 80);
    w.right = in.ConsumeIntegralInRange(w.left, 80);
    const int tab = in.ConsumeIntegralInRange(1, 12);
    std::vector<int> keys;
    const std::size_t keyCount = in.ConsumeIntegralInRange<std::size_t>(0, 60);
    for (std::size_t i = 0; i < keyCount; ++i) keys.push_back(DrawViewerKey(in));
    // The file: the rest of the input, repeated so the buffer halves are
    // crossed too.
    const int repeats = in.ConsumeBool() ? 1 : in.ConsumeIntegralInRange(1, 200);
    const std::string unit = in.ConsumeRemainingBytesAsString();
    std::string bytes;
    for (int i = 0; i < repeats; ++i) bytes += unit;
    const std::string path = fuzz::WriteScratch("VIEW.TXT", bytes);

    fuzz::FuzzApp app;
    if (wholeScreen) {
        for (int k : keys) app.hb.keys({k});
        app.hb.keys({key::Esc});
        fuzz::Require(app.run([&] { filetools::ViewFile(app.ctx, path); }),
                      "Esc leaves the viewer");
        return 0;
    }

    // Marks outside the window show whether anything was drawn there.
    app.con.fillRect(1, 1, 25, 80, 0x4E);
    for (int r = 1; r <= kRows; ++r) app.con.printAt(std::string(kCols, '~'), r, 1, 0x4E);
    filetools::FileBrowser browser(app.con, 0x17, w, tab);
    fuzz::Require(browser.open(path) == 0, "the file opens");
    browser.draw();
    const std::vector<std::string> lines = Lines(bytes);
    const int width = w.right - w.left + 1;
    for (int k : keys) {
        (void)browser.handle(k);
        const std::uint64_t top = browser.topLine();
        if (!(top >= 1 && (lines.empty() ? top == 1 : top <= lines.size()))) {
            fuzz::Require(false, "the top line is a line of the file: line " + std::to_string(top) +
                                     " of " + std::to_string(lines.size()) + " after key " +
                                     std::to_string(k) + ", window rows " + std::to_string(w.top) +
                                     "-" + std::to_string(w.bottom));
        }
        for (int r = w.top; r <= w.bottom; ++r) {
            const std::uint64_t n = top + static_cast<std::uint64_t>(r - w.top);
            const std::string want = n <= lines.size()
                                         ? Shown(lines[n - 1], browser.offset(), width, tab)
                                         : std::string(static_cast<std::size_t>(width), ' ');
            if (app.con.rowText(r, w.left, w.right) != want) {
                fuzz::Require(false,
                              "the window shows the file's lines\n" + fuzz::ScreenText(app.con));
            }
        }
    }
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            const bool inside = r >= w.top && r <= w.bottom && c >= w.left && c <= w.right;
            if (!inside) {
                fuzz::Require(app.con.cellChar(r, c) == '~' && app.con.cellAttr(r, c) == 0x4E,
                              "nothing is drawn outside the window");
            }
        }
    }
    return 0;
}
