// The read-only file viewer: a window onto a text file of any size, moved
// line by line or page by page, with tabs expanded and a horizontal offset.
// The file is read through one 32 KB buffer of two 16 KB halves; moving past
// either end of the buffer shifts it by one half, so no file is read whole.
//
// What a key costs does not depend on how long the lines are: the browser
// keeps the starts of the lines from the window's top on, the number and
// place of the last line once it is known, and the long stretches of the
// file already searched and found to hold no line feed, so the end of a long
// line is searched for once and never again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/files.h"
#include "framework/context.h"

namespace kestro::filetools {

inline constexpr std::size_t kHalfBuffer = 16 * 1024;
inline constexpr std::size_t kBufferSize = 2 * kHalfBuffer;

// The screen rectangle the browser shows the file in (1-based, inclusive).
struct BrowserWindow {
    int top = 2;
    int left = 1;
    int bottom = 24;
    int right = 80;
};

// The scrolling engine. A line is the text up to a line feed; the line feed
// that ends the file does not start another line. A carriage return ends the
// visible part of a line; a tab moves on to the next multiple of the tab
// width; every other byte shows as its code page 437 character.
class FileBrowser {
  public:
    FileBrowser(Console& con, int attr, BrowserWindow window = {}, int tabWidth = 8);

    // Opens the file (a name as typed, or an exact host path); 0 or the
    // error number.
    int open(const FileName& name);
    void close();

    // Draws the window from the top line.
    void draw();
    // Applies a key the browser knows (cursor keys, Home, End, PgUp, PgDn,
    // the keypad's centre, minus and plus) and redraws; false for any other
    // key, which is left to the caller.
    bool handle(int keyCode);

    void lineDown();
    void lineUp();
    void pageDown();
    void pageUp();
    void home();
    void end();

    // The number of the line at the top of the window (1 for the first).
    std::uint64_t topLine() const { return topLine_; }
    // Columns skipped at the left.
    int offset() const { return offset_; }
    void setOffset(int columns) { offset_ = columns < 0 ? 0 : columns; }
    int height() const { return window_.bottom - window_.top + 1; }

    // How the buffer was filled so far: shifts by one half, and whole reads
    // of the buffer at a new place.
    int shifts() const { return shifts_; }
    int loads() const { return loads_; }
    // The first file offset the buffer holds, and how many bytes.
    std::uint64_t bufferStart() const { return bufStart_; }
    std::size_t bufferLength() const { return bufLen_; }
    // Bytes read from the file since it was opened.
    std::uint64_t bytesRead() const { return bytesRead_; }

  private:
    // A stretch [from, to) of the file without a line feed.
    struct Span {
        std::uint64_t from;
        std::uint64_t to;
    };

    bool ensure(std::uint64_t pos);
    bool reach(std::uint64_t pos, bool forward, bool far);
    void load(std::uint64_t pos);
    std::int64_t read(std::uint64_t offset, char* dest, std::size_t count);
    void remember(std::uint64_t from, std::uint64_t to);
    const Span* spanHolding(std::uint64_t pos) const;
    void fillRows(std::size_t count);
    void noteLastLine(std::uint64_t start, std::uint64_t number);
    int byteAt(std::uint64_t pos);
    std::optional<std::uint64_t> findForward(std::uint64_t from);
    std::optional<std::uint64_t> findBackward(std::uint64_t from);
    std::optional<std::uint64_t> nextLine(std::uint64_t start);
    std::uint64_t previousLine(std::uint64_t start);
    std::uint64_t lastLineStart();
    std::uint64_t countLineFeeds(std::uint64_t from, std::uint64_t to);
    std::uint64_t lineNumberAt(std::uint64_t start);
    std::string cells(std::uint64_t start);

    Console& con_;
    int attr_;
    BrowserWindow window_;
    int tabWidth_;
    int offset_ = 0;
    std::uint64_t top_ = 0;      // file offset of the top line
    std::uint64_t topLine_ = 1;  // its number
    BlockFile file_;
    std::uint64_t size_ = 0;
    std::unique_ptr<char[]> buf_;
    std::uint64_t bufStart_ = 0;
    std::size_t bufLen_ = 0;
    int shifts_ = 0;
    int loads_ = 0;
    std::uint64_t bytesRead_ = 0;
    // The starts of the lines from the top line on (rows_[0] is top_, when
    // rows_ is not empty); lastInRows_ when rows_.back() is the last line.
    std::vector<std::uint64_t> rows_;
    bool lastInRows_ = false;
    // The last line's start and number, once known.
    std::optional<std::uint64_t> lastStart_;
    std::uint64_t lastNumber_ = 0;
    // Long stretches already searched that hold no line feed, newest last.
    std::vector<Span> spans_;
};

// Counts the line feeds of n bytes.
std::uint64_t CountLineFeeds(const char* bytes, std::size_t n);

// Shows a file read-only on the whole screen until Esc: a name as typed,
// or a file shown under a name and opened by its own (exact) name.
void ViewFile(AppContext& ctx, const std::string& name);
void ViewFile(AppContext& ctx, const std::string& shownName, const FileName& file);

}  // namespace kestro::filetools
