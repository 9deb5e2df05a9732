#include "filetools/viewer.h"

#include <algorithm>
#include <cstring>

#include "console/keys.h"
#include "format/format.h"
#include "framework/report.h"
#include "framework/screen.h"

namespace kestro::filetools {
namespace {

constexpr char kLineFeed = '\n';
constexpr int kCarriageReturn = '\r';
constexpr int kTab = '\t';

// Keys of the keypad that the browser takes and does nothing with.
constexpr int kKeypadCentre = key::Ext(76);
constexpr int kKeypadMinus = key::Ext(74);
constexpr int kKeypadPlus = key::Ext(78);

constexpr const char* kViewerHint = "Use Cursor Keys, HOME, END, PgUp, PgDn - <Esc> to Quit";

std::uint64_t AlignDown(std::uint64_t pos) { return pos - pos % kHalfBuffer; }

}  // namespace

// Counted in 32 one-byte lanes, flushed before a lane can overflow: the
// compiler turns the inner loop into vector compares, so counting runs at
// the speed the bytes arrive from memory.
std::uint64_t CountLineFeeds(const char* bytes, std::size_t n) {
    constexpr std::size_t kLanes = 32;
    constexpr std::size_t kRounds = 255;
    std::uint64_t total = 0;
    while (n >= kLanes) {
        std::uint8_t lane[kLanes] = {};
        const std::size_t rounds = std::min(n / kLanes, kRounds);
        for (std::size_t r = 0; r < rounds; ++r, bytes += kLanes)
            for (std::size_t k = 0; k < kLanes; ++k)
                lane[k] = static_cast<std::uint8_t>(lane[k] + (bytes[k] == kLineFeed ? 1 : 0));
        n -= rounds * kLanes;
        for (std::uint8_t c : lane) total += c;
    }
    return total + static_cast<std::uint64_t>(std::count(bytes, bytes + n, kLineFeed));
}

FileBrowser::FileBrowser(Console& con, int attr, BrowserWindow window, int tabWidth)
    : con_(con), attr_(attr), window_(window), tabWidth_(tabWidth > 0 ? tabWidth : 8) {}

int FileBrowser::open(const std::string& name) {
    close();
    const int rc = file_.open(name);
    if (rc != 0) return rc;
    size_ = file_.size();
    buf_ = std::make_unique<char[]>(kBufferSize);
    return 0;
}

void FileBrowser::close() {
    file_.close();
    buf_.reset();
    size_ = 0;
    bufStart_ = 0;
    bufLen_ = 0;
    top_ = 0;
    topLine_ = 1;
}

// Reads the whole buffer at the half boundary at or before pos.
void FileBrowser::load(std::uint64_t pos) {
    bufStart_ = AlignDown(pos);
    const std::int64_t n = file_.readAt(bufStart_, buf_.get(), kBufferSize);
    bufLen_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    ++loads_;
}

// Makes pos one of the bytes in the buffer. A position just past either end
// shifts the buffer by one half; any other position is read afresh. A file
// that has become shorter since it was opened (or cannot be read any more)
// ends where its bytes end.
bool FileBrowser::ensure(std::uint64_t pos) {
    if (!buf_ || pos >= size_) return false;
    if (pos >= bufStart_ && pos < bufStart_ + bufLen_) return true;
    const std::uint64_t end = bufStart_ + bufLen_;
    if (bufLen_ == kBufferSize && pos >= end && pos < end + kHalfBuffer) {
        std::memmove(buf_.get(), buf_.get() + kHalfBuffer, kHalfBuffer);
        bufStart_ += kHalfBuffer;
        const std::int64_t n = file_.readAt(end, buf_.get() + kHalfBuffer, kHalfBuffer);
        bufLen_ = kHalfBuffer + (n > 0 ? static_cast<std::size_t>(n) : 0);
        ++shifts_;
    } else if (bufLen_ > 0 && bufStart_ >= kHalfBuffer && pos < bufStart_ &&
               pos >= bufStart_ - kHalfBuffer) {
        const std::size_t keep = std::min(bufLen_, kHalfBuffer);
        std::memmove(buf_.get() + kHalfBuffer, buf_.get(), keep);
        bufStart_ -= kHalfBuffer;
        const std::int64_t n = file_.readAt(bufStart_, buf_.get(), kHalfBuffer);
        // The lower half comes before bytes already read, so it is whole
        // unless the file could not be read.
        bufLen_ = n == static_cast<std::int64_t>(kHalfBuffer)
                      ? kHalfBuffer + keep
                      : static_cast<std::size_t>(std::max<std::int64_t>(n, 0));
        ++shifts_;
    } else {
        load(pos);
    }
    if (pos >= bufStart_ + bufLen_) {
        size_ = std::min(size_, bufStart_ + bufLen_);
        return false;
    }
    return true;
}

int FileBrowser::byteAt(std::uint64_t pos) {
    if (!ensure(pos)) return -1;
    return static_cast<unsigned char>(buf_[pos - bufStart_]);
}

// The first line feed at or after from.
std::optional<std::uint64_t> FileBrowser::findForward(std::uint64_t from) {
    std::uint64_t pos = from;
    while (ensure(pos)) {
        const char* base = buf_.get();
        const std::size_t at = pos - bufStart_;
        const void* hit = std::memchr(base + at, kLineFeed, bufLen_ - at);
        if (hit != nullptr)
            return bufStart_ + static_cast<std::size_t>(static_cast<const char*>(hit) - base);
        pos = bufStart_ + bufLen_;
    }
    return std::nullopt;
}

// The last line feed at or before from.
std::optional<std::uint64_t> FileBrowser::findBackward(std::uint64_t from) {
    std::uint64_t pos = from;
    for (;;) {
        if (!ensure(pos)) return std::nullopt;
        const char* base = buf_.get();
        for (std::size_t i = pos - bufStart_ + 1; i-- > 0;)
            if (base[i] == kLineFeed) return bufStart_ + i;
        if (bufStart_ == 0) return std::nullopt;
        pos = bufStart_ - 1;
    }
}

std::optional<std::uint64_t> FileBrowser::nextLine(std::uint64_t start) {
    const auto feed = findForward(start);
    if (!feed || *feed + 1 >= size_) return std::nullopt;
    return *feed + 1;
}

std::uint64_t FileBrowser::previousLine(std::uint64_t start) {
    if (start < 2) return 0;
    const auto feed = findBackward(start - 2);  // start - 1 ends the line before
    return feed ? *feed + 1 : 0;
}

std::uint64_t FileBrowser::lastLineStart() {
    if (size_ == 0) return 0;
    std::uint64_t end = size_;
    if (byteAt(size_ - 1) == kLineFeed) --end;
    if (end == 0) return 0;
    const auto feed = findBackward(end - 1);
    return feed ? *feed + 1 : 0;
}

// Line feeds in [from, to), read through the whole buffer at a time.
std::uint64_t FileBrowser::countLineFeeds(std::uint64_t from, std::uint64_t to) {
    std::uint64_t count = 0;
    std::uint64_t pos = from;
    while (pos < to) {
        if (!(pos >= bufStart_ && pos < bufStart_ + bufLen_)) {
            load(pos);
            if (pos >= bufStart_ + bufLen_) break;  // the file ends early
        }
        const std::uint64_t stop = std::min(to, bufStart_ + bufLen_);
        count += CountLineFeeds(buf_.get() + (pos - bufStart_), stop - pos);
        pos = stop;
    }
    return count;
}

std::uint64_t FileBrowser::lineNumberAt(std::uint64_t start) {
    if (start >= top_) return topLine_ + countLineFeeds(top_, start);
    return topLine_ - countLineFeeds(start, top_);
}

// The window's cells of the line that starts at start.
std::string FileBrowser::cells(std::uint64_t start) {
    const std::size_t width = static_cast<std::size_t>(window_.right - window_.left + 1);
    const std::size_t need = static_cast<std::size_t>(offset_) + width;
    std::string line;
    line.reserve(need);
    for (std::uint64_t pos = start; line.size() < need; ++pos) {
        const int b = byteAt(pos);
        if (b < 0 || b == kLineFeed || b == kCarriageReturn) break;
        if (b == kTab) {
            const std::size_t tab = static_cast<std::size_t>(tabWidth_);
            line.resize(std::min((line.size() / tab + 1) * tab, need), ' ');
        } else {
            line.push_back(static_cast<char>(b));
        }
    }
    line.resize(need, ' ');
    return line.substr(static_cast<std::size_t>(offset_));
}

void FileBrowser::draw() {
    const int width = window_.right - window_.left + 1;
    // An empty file has no line to show; after the last line the rows are blank.
    bool more = size_ > 0;
    std::uint64_t line = top_;
    for (int row = window_.top; row <= window_.bottom; ++row) {
        if (more) {
            con_.printAt(cells(line), row, window_.left, attr_);
            const auto next = nextLine(line);
            more = next.has_value();
            if (more) line = *next;
        } else {
            con_.printAt(std::string(static_cast<std::size_t>(width), ' '), row, window_.left,
                         attr_);
        }
    }
}

void FileBrowser::lineDown() {
    if (const auto next = nextLine(top_)) {
        top_ = *next;
        ++topLine_;
    }
}

void FileBrowser::lineUp() {
    if (top_ == 0) return;
    top_ = previousLine(top_);
    --topLine_;
}

void FileBrowser::pageUp() {
    for (int i = 0; i < height() && top_ > 0; ++i) lineUp();
}

// One window on, unless that would leave the end of the file above the
// window's last row: then as End.
void FileBrowser::pageDown() {
    std::uint64_t pos = top_;
    std::uint64_t newTop = top_;
    const int page = height();
    // Lines End shows after its top line; none in a window of one row.
    const int room = std::max(height() - 2, 0);
    for (int i = 0; i < page + room; ++i) {
        const auto next = nextLine(pos);
        if (!next) {
            end();
            return;
        }
        pos = *next;
        if (i == page - 1) newTop = pos;
    }
    top_ = newTop;
    topLine_ += static_cast<std::uint64_t>(page);
}

void FileBrowser::home() {
    top_ = 0;
    topLine_ = 1;
}

// The last line goes to the window's second-to-last row; the line number is
// counted from the line at the top now.
void FileBrowser::end() {
    std::uint64_t start = lastLineStart();
    for (int i = 0; i < height() - 2 && start > 0; ++i) start = previousLine(start);
    topLine_ = lineNumberAt(start);
    top_ = start;
}

bool FileBrowser::handle(int keyCode) {
    switch (keyCode) {
        case key::Up:
            lineUp();
            break;
        case key::Down:
            lineDown();
            break;
        case key::PgUp:
            pageUp();
            break;
        case key::PgDn:
            pageDown();
            break;
        case key::Home:
            home();
            break;
        case key::End:
            end();
            break;
        case key::Left:
            setOffset(offset_ - 1);
            break;
        case key::Right:
            setOffset(offset_ + 1);
            break;
        case kKeypadCentre:
        case kKeypadMinus:
        case kKeypadPlus:
            break;
        default:
            return false;
    }
    draw();
    return true;
}

namespace {

// "Line: #####," at row 1, column 68; a number too wide for the picture ends
// at column 80 instead of running on into the next row.
void ShowLineNumber(Console& con, std::uint64_t line) {
    const std::string text = FormatUsing("Line: #####,", static_cast<double>(line));
    const int col = std::min(68, kCols + 1 - static_cast<int>(text.size()));
    con.printAt(std::string(static_cast<std::size_t>(kCols - 64 + 1), ' '), 1, 64, kResultNumber);
    con.printAt(text.substr(0, static_cast<std::size_t>(kCols - 64 + 1)), 1, std::max(col, 64),
                112);
}

// "File name: " and the name, cut at its start when it would reach the
// line number.
std::string NameText(const std::string& name) {
    constexpr std::size_t kRoom = 61;  // columns 2-62
    const std::string text = "File name: " + name;
    if (text.size() <= kRoom) return text;
    return "File name: ..." + name.substr(name.size() - (kRoom - 14));
}

}  // namespace

void ViewFile(AppContext& ctx, const std::string& name) {
    Console& con = ctx.console;
    const int attr = con.monochromePort() ? 14 : ctx.textColour;
    FileBrowser browser(con, attr);
    const int rc = browser.open(name);
    if (rc != 0) {
        std::string message = DeviceErrorMessage(rc);
        if (message.empty()) message = "File not found";
        ShowDeviceError(con, message);
        return;
    }
    con.hideCursor();
    const std::string blanks(kCols, ' ');
    con.printAt(blanks, 1, 1, kResultNumber);
    con.printAt(blanks, 25, 1, kResultNumber);
    PrintCentred(con, kViewerHint, 25, kResultNumber);
    con.printAt(NameText(name), 1, 2, kResultNumber);
    browser.draw();
    for (;;) {
        ShowLineNumber(con, browser.topLine());
        const int k = KeyCodeOf(con.waitKey());
        if (browser.handle(k)) continue;
        if (k == key::Esc) break;
        if (k == key::Tab) {
            browser.setOffset(browser.offset() + 8);
            browser.draw();
        } else if (k == key::ShiftTab) {
            browser.setOffset(browser.offset() - 8);
            browser.draw();
        }
    }
    browser.close();
}

}  // namespace kestro::filetools
