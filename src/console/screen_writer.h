// The bytes that bring an ANSI terminal from the frame it shows to the next
// one: only the cells that changed, each reached by the shortest cursor move
// (or by writing again the few unchanged cells in between, when that is
// shorter), with the shortest colour change (SGR) between neighbouring
// cells. Pure: the terminal backend hands it the cells as the terminal is to
// show them and writes out what it returns; tests read the bytes.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "console/console.h"

namespace kestro::screenout {

// A cell's colours and renditions as SGR sets them: ANSI colour numbers
// (8-15 the bright foregrounds), -1 for the terminal's own colour.
struct Style {
    short fg = -1;
    short bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Style&) const = default;
};

// One cell as the terminal shows it: a character of one column and its style.
struct Glyph {
    char32_t ch = U' ';
    Style style;
    bool operator==(const Glyph&) const = default;
};

// How the terminal shows each character byte and each attribute byte,
// worked out once for the terminal's abilities.
struct Looks {
    std::array<char32_t, 256> glyph{};
    std::array<Style, 256> style{};
    std::array<bool, 256> blank{};  // the attribute's text cannot be seen
    Glyph of(const Cell& cell) const {
        return {blank[cell.attr] ? U' ' : glyph[cell.ch], style[cell.attr]};
    }
};

using Cells = std::array<Cell, kRows * kCols>;

// The shortest SGR sequence that turns style `from` into `to` (empty when
// they are the same); an unknown `from` starts from a reset.
std::string StyleChange(const std::optional<Style>& from, const Style& to);

// The shortest move of the cursor from (fromRow, fromCol) to (toRow, toCol),
// 1-based, with CUP, CHA, CUU/CUD/CUF/CUB, carriage return and backspace. A
// fromRow of 0 is an unknown place: only an absolute move gets there.
std::string CursorMove(int fromRow, int fromCol, int toRow, int toCol);

// The UTF-8 bytes of a character.
std::string Utf8(char32_t ch);

class FrameWriter {
  public:
    // The terminal's contents, cursor and colours are unknown: the next
    // frame writes every cell.
    void invalidate();
    // The terminal has just been cleared to blanks in its own colours and
    // left in them; the cursor's place is unknown.
    void cleared();
    // Appends `clear` (the terminal's clear of the whole screen) in the
    // colours of `blank`, on a terminal whose clear fills the screen with
    // the colours set (back colour erase): the blanks of that style are then
    // on the screen already, and the next frame writes none of them.
    void clearTo(const std::string& clear, const Style& blank, std::string& out);
    // Appends to out what turns the frame shown into next, shown with looks.
    void write(const Cells& next, const Looks& looks, std::string& out);
    // Appends the move of the cursor to (row, col).
    void placeCursor(int row, int col, std::string& out);
    // Appends a return to the terminal's own colours and renditions, unless
    // they are known to be set already.
    void resetStyle(std::string& out);

  private:
    void put(const Glyph& g, std::string& out);

    // What the terminal shows: nothing known, blanks in its own colours
    // (after a clear), or the cells last written.
    enum class Known { Nothing, Blank, Written };
    Cells shown_{};
    Known known_ = Known::Nothing;
    Style blank_;  // the colours of the blanks a clear left
    int row_ = 0;  // the cursor; 0 when its place is unknown
    int col_ = 0;
    std::optional<Style> style_;  // the colours set; unknown when empty
};

}  // namespace kestro::screenout
