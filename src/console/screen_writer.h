// The bytes that bring an ANSI terminal from the frame it shows to the next
// one: only the cells that changed, each reached by the shortest cursor move
// (or by writing again the few unchanged cells in between, when that is
// shorter), with the shortest colour change (SGR) between neighbouring
// cells. On a terminal that erases in the colours set (back colour erase),
// each row that changes goes the cheapest way found with erases of
// characters (ECH) or of the rest of the row (EL) for runs of blanks as
// well. Pure: the terminal backend
// hands it the cells as the terminal is to show them and writes out what it
// returns; tests read the bytes.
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

// The erases a terminal has that leave blanks in the background colour set
// (back colour erase): ECH (CSI n X) and EL (CSI K).
struct Erases {
    bool chars = false;      // ECH: n characters from the cursor
    bool toLineEnd = false;  // EL: from the cursor to the end of the row
    bool any() const { return chars || toLineEnd; }
};

class FrameWriter {
  public:
    // The erases the frames may use; none at first. With any, a blank counts
    // as the same as another blank of its background (an erased cell has no
    // foreground of its own, and a blank shows none), and each row that
    // changes is written the cheapest way found with the erases (a shortest
    // path over its columns). Without, the bytes are those of the cells.
    void setErases(const Erases& erases) { erases_ = erases; }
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
    // Whether the terminal shows a and b alike.
    bool alike(const Glyph& a, const Glyph& b) const;
    // Whether writing g in the colours `style` shows it as it is to look.
    bool fits(const std::optional<Style>& style, const Glyph& g) const;
    // Whether the cell at index i shows already what next (looking g) is to.
    bool unchanged(std::size_t i, const Cell& next, const Glyph& g, const Looks& looks) const;
    // Moves the cursor to (r, c), or writes the cells before it again when
    // that is shorter.
    void reach(const Cells& next, const Looks& looks, int r, int c, std::string& out);
    // The sizes of colour changes and cursor moves, worked out once a frame.
    struct Sizes;
    // Row r of next, on a terminal with an erase: the cheapest way found.
    void writeRow(const Cells& next, const Looks& looks, int r, Sizes& sizes, std::string& out);

    // What the terminal shows: nothing known, blanks in its own colours
    // (after a clear), or the cells last written.
    enum class Known { Nothing, Blank, Written };
    Cells shown_{};
    Known known_ = Known::Nothing;
    Style blank_;  // the colours of the blanks a clear left
    int row_ = 0;  // the cursor; 0 when its place is unknown
    int col_ = 0;
    std::optional<Style> style_;  // the colours set; unknown when empty
    Erases erases_;
};

}  // namespace kestro::screenout
