#include "filetools/viewer.h"

#include <algorithm>
#include <cstring>

#include "console/keys.h"
#include "format/format.h"
#include "framework/key_source.h"
#include "framework/paging.h"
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

int FileBrowser::open(const FileName& name) {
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
    bytesRead_ = 0;
    rows_.clear();
    lastInRows_ = false;
    lastStart_.reset();
    lastNumber_ = 0;
    spans_.clear();
}

std::int64_t FileBrowser::read(std::uint64_t offset, char* dest, std::size_t count) {
    const std::int64_t n = file_.readAt(offset, dest, count);
    if (n > 0) bytesRead_ += static_cast<std::uint64_t>(n);
    return n;
}

// Reads the whole buffer at the half boundary at or before pos.
void FileBrowser::load(std::uint64_t pos) {
    bufStart_ = AlignDown(pos);
    const std::int64_t n = read(bufStart_, buf_.get(), kBufferSize);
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
        const std::int64_t n = read(end, buf_.get() + kHalfBuffer, kHalfBuffer);
        bufLen_ = kHalfBuffer + (n > 0 ? static_cast<std::size_t>(n) : 0);
        ++shifts_;
    } else if (bufLen_ > 0 && bufStart_ >= kHalfBuffer && pos < bufStart_ &&
               pos >= bufStart_ - kHalfBuffer) {
        const std::size_t keep = std::min(bufLen_, kHalfBuffer);
        std::memmove(buf_.get() + kHalfBuffer, buf_.get(), keep);
        bufStart_ -= kHalfBuffer;
        const std::int64_t n = read(bufStart_, buf_.get(), kHalfBuffer);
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

// As ensure, for a search that has already gone a long way: shifting by
// halves would copy every half once more, so the search reads the whole
// buffer afresh instead, placed so that it goes on in the search's
// direction (pos in the lower half going forward, in the upper going back).
bool FileBrowser::reach(std::uint64_t pos, bool forward, bool far) {
    if (!far) return ensure(pos);
    if (!buf_ || pos >= size_) return false;
    if (pos >= bufStart_ && pos < bufStart_ + bufLen_) return true;
    const std::uint64_t aligned = AlignDown(pos);
    load(forward || aligned < kHalfBuffer ? aligned : aligned - kHalfBuffer);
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

// Only stretches longer than the buffer are worth remembering: anything
// shorter is searched again in less time than the list takes to look up.
void FileBrowser::remember(std::uint64_t from, std::uint64_t to) {
    constexpr std::size_t kMaxSpans = 64;
    if (to <= from || to - from < kBufferSize) return;
    Span merged{from, to};
    std::erase_if(spans_, [&](const Span& s) {
        if (s.to < merged.from || s.from > merged.to) return false;
        merged.from = std::min(merged.from, s.from);
        merged.to = std::max(merged.to, s.to);
        return true;
    });
    spans_.push_back(merged);
    if (spans_.size() > kMaxSpans) spans_.erase(spans_.begin());
}

const FileBrowser::Span* FileBrowser::spanHolding(std::uint64_t pos) const {
    for (const Span& s : spans_)
        if (pos >= s.from && pos < s.to) return &s;
    return nullptr;
}

// The first line feed at or after from.
std::optional<std::uint64_t> FileBrowser::findForward(std::uint64_t from) {
    std::uint64_t pos = from;
    std::optional<std::uint64_t> feed;
    for (;;) {
        if (const Span* s = spanHolding(pos)) pos = s->to;
        if (!reach(pos, true, pos - from > kBufferSize)) break;
        const char* base = buf_.get();
        const std::size_t at = pos - bufStart_;
        const void* hit = std::memchr(base + at, kLineFeed, bufLen_ - at);
        if (hit != nullptr) {
            feed = bufStart_ + static_cast<std::size_t>(static_cast<const char*>(hit) - base);
            break;
        }
        pos = bufStart_ + bufLen_;
    }
    remember(from, feed ? *feed : std::min(pos, size_));
    return feed;
}

// The last line feed at or before from.
std::optional<std::uint64_t> FileBrowser::findBackward(std::uint64_t from) {
    std::uint64_t pos = from;
    std::uint64_t low = from + 1;  // [low, from] holds no line feed
    std::optional<std::uint64_t> feed;
    for (;;) {
        if (const Span* s = spanHolding(pos)) {
            low = s->from;
            if (low == 0) break;
            pos = low - 1;
        }
        if (!reach(pos, false, from - pos > kBufferSize)) break;
        const char* base = buf_.get();
        const char* hit = FindLastByte(base, pos - bufStart_ + 1, kLineFeed);
        if (hit != nullptr) {
            feed = bufStart_ + static_cast<std::size_t>(hit - base);
            low = *feed + 1;
            break;
        }
        low = bufStart_;
        if (bufStart_ == 0) break;
        pos = bufStart_ - 1;
    }
    remember(low, from + 1);
    return feed;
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
    if (lastStart_) return *lastStart_;
    if (size_ == 0) return 0;
    std::uint64_t end = size_;
    if (byteAt(size_ - 1) == kLineFeed) --end;
    if (end == 0) return 0;
    const auto feed = findBackward(end - 1);
    return feed ? *feed + 1 : 0;
}

// Line feeds in [from, to), read through the whole buffer at a time;
// stretches known to hold none are not read.
std::uint64_t FileBrowser::countLineFeeds(std::uint64_t from, std::uint64_t to) {
    std::uint64_t count = 0;
    std::uint64_t pos = from;
    while (pos < to) {
        if (const Span* s = spanHolding(pos)) {
            pos = s->to;
            continue;
        }
        if (!(pos >= bufStart_ && pos < bufStart_ + bufLen_)) {
            load(pos);
            if (pos >= bufStart_ + bufLen_) break;  // the file ends early
        }
        std::uint64_t stop = std::min(to, bufStart_ + bufLen_);
        for (const Span& s : spans_)
            if (s.from > pos && s.from < stop) stop = s.from;
        count += CountLineFeeds(buf_.get() + (pos - bufStart_), stop - pos);
        pos = stop;
    }
    return count;
}

std::uint64_t FileBrowser::lineNumberAt(std::uint64_t start) {
    if (start >= top_) return topLine_ + countLineFeeds(top_, start);
    return topLine_ - countLineFeeds(start, top_);
}

void FileBrowser::noteLastLine(std::uint64_t start, std::uint64_t number) {
    lastStart_ = start;
    lastNumber_ = number;
}

// Makes rows_ hold the starts of count lines from the top (fewer when the
// file ends first), searching only for the lines not known yet.
void FileBrowser::fillRows(std::size_t count) {
    if (rows_.empty()) {
        rows_.push_back(top_);
        lastInRows_ = false;
    }
    while (rows_.size() < count && !lastInRows_) {
        if (const auto next = nextLine(rows_.back())) {
            rows_.push_back(*next);
        } else {
            lastInRows_ = true;
            noteLastLine(rows_.back(), topLine_ + rows_.size() - 1);
        }
    }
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
    std::size_t shown = 0;
    if (size_ > 0) {
        fillRows(static_cast<std::size_t>(height()));
        shown = rows_.size();
    }
    for (int row = window_.top; row <= window_.bottom; ++row) {
        const auto i = static_cast<std::size_t>(row - window_.top);
        if (i < shown)
            con_.printAt(cells(rows_[i]), row, window_.left, attr_);
        else
            con_.printAt(std::string(static_cast<std::size_t>(width), ' '), row, window_.left,
                         attr_);
    }
}

void FileBrowser::lineDown() {
    fillRows(2);
    if (rows_.size() < 2) return;
    rows_.erase(rows_.begin());
    top_ = rows_.front();
    ++topLine_;
}

void FileBrowser::lineUp() {
    if (top_ == 0) return;
    top_ = previousLine(top_);
    --topLine_;
    // The lines below stay known, as many as a page down needs.
    const std::size_t keep = static_cast<std::size_t>(2 * height());
    rows_.insert(rows_.begin(), top_);
    if (rows_.size() > keep) {
        rows_.resize(keep);
        lastInRows_ = false;
    }
}

void FileBrowser::pageUp() {
    for (int i = 0; i < height() && top_ > 0; ++i) lineUp();
}

// One window on, unless that would leave the end of the file above the
// window's last row: then as End.
void FileBrowser::pageDown() {
    const auto page = static_cast<std::size_t>(height());
    // Lines End shows after its top line; none in a window of one row.
    const auto room = static_cast<std::size_t>(std::max(height() - 2, 0));
    fillRows(page + room + 1);
    if (rows_.size() < page + room + 1) {
        end();
        return;
    }
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(page));
    top_ = rows_.front();
    topLine_ += page;
}

void FileBrowser::home() {
    top_ = 0;
    topLine_ = 1;
    rows_.clear();
}

// The last line goes to the window's second-to-last row. Its number is
// counted once, from the line at the top then, and kept.
void FileBrowser::end() {
    std::vector<std::uint64_t> starts{lastLineStart()};
    for (int i = 0; i < height() - 2 && starts.back() > 0; ++i)
        starts.push_back(previousLine(starts.back()));
    const std::uint64_t newTop = starts.back();
    const std::uint64_t above = starts.size() - 1;  // lines from the top to the last
    if (lastStart_) {
        topLine_ = lastNumber_ - above;
    } else {
        topLine_ = lineNumberAt(newTop);
        noteLastLine(starts.front(), topLine_ + above);
    }
    top_ = newTop;
    rows_.assign(starts.rbegin(), starts.rend());
    lastInRows_ = true;
}

bool FileBrowser::handle(int keyCode) {
    const PagingMoves pages{.home = [this] { home(); },
                            .end = [this] { end(); },
                            .pageUp = [this] { pageUp(); },
                            .pageDown = [this] { pageDown(); }};
    if (!PagingKey(keyCode, pages)) {
        switch (keyCode) {
            case key::Up:
                lineUp();
                break;
            case key::Down:
                lineDown();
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

void ViewFile(AppContext& ctx, const std::string& name) { ViewFile(ctx, name, FileName(name)); }

void ViewFile(AppContext& ctx, const std::string& name, const FileName& file) {
    Console& con = ctx.console;
    const int attr = con.monochromePort() ? 14 : ctx.textColour;
    FileBrowser browser(con, attr);
    const int rc = browser.open(file);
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
        const int k = KeyCodeOf(NextKey(con));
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
