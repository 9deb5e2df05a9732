#include "console/screen_writer.h"

#include <string_view>

namespace kestro::screenout {
namespace {

constexpr std::string_view kCsi = "\033[";
// Unchanged cells are written again instead of being moved over only for
// short gaps; longer ones are always cheaper to move over.
constexpr int kLongestRewrite = 8;

std::string Csi(int n, char final) {
    std::string s(kCsi);
    if (n != 1) s += std::to_string(n);
    s += final;
    return s;
}

void AddParam(std::string& params, int p) {
    if (!params.empty()) params += ';';
    params += std::to_string(p);
}

int ForegroundParam(short fg) { return fg < 0 ? 39 : fg < 8 ? 30 + fg : 90 + (fg - 8); }
int BackgroundParam(short bg) { return bg < 0 ? 49 : bg < 8 ? 40 + bg : 100 + (bg - 8); }

// The parameters that set `to` after a reset.
std::string FromReset(const Style& to) {
    std::string p = "0";
    if (to.bold) AddParam(p, 1);
    if (to.blink) AddParam(p, 5);
    if (to.reverse) AddParam(p, 7);
    if (to.fg >= 0) AddParam(p, ForegroundParam(to.fg));
    if (to.bg >= 0) AddParam(p, BackgroundParam(to.bg));
    return p;
}

}  // namespace

std::string StyleChange(const std::optional<Style>& from, const Style& to) {
    if (from && *from == to) return {};
    std::string params = FromReset(to);
    if (from) {
        // Only what differs, when that is shorter than starting afresh.
        std::string diff;
        if (from->bold != to.bold) AddParam(diff, to.bold ? 1 : 22);
        if (from->blink != to.blink) AddParam(diff, to.blink ? 5 : 25);
        if (from->reverse != to.reverse) AddParam(diff, to.reverse ? 7 : 27);
        if (from->fg != to.fg) AddParam(diff, ForegroundParam(to.fg));
        if (from->bg != to.bg) AddParam(diff, BackgroundParam(to.bg));
        if (diff.size() < params.size()) params = diff;
    }
    if (params == "0") params.clear();  // ESC [ m is a reset too
    return std::string(kCsi) + params + "m";
}

std::string CursorMove(int fromRow, int fromCol, int toRow, int toCol) {
    if (fromRow > 0 && fromCol > 0 && fromRow == toRow && fromCol == toCol) return {};
    std::string best(kCsi);
    if (toRow != 1 || toCol != 1) best += std::to_string(toRow);
    if (toCol != 1) best += ";" + std::to_string(toCol);
    best += 'H';
    if (fromRow <= 0 || fromCol <= 0) return best;
    const auto consider = [&best](const std::string& s) {
        if (s.size() < best.size()) best = s;
    };
    const auto across = [](int from, int to) -> std::string {
        if (to == from) return {};
        if (to == from - 1) return "\b";
        return to > from ? Csi(to - from, 'C') : Csi(from - to, 'D');
    };
    const std::string down = toRow == fromRow  ? std::string()
                             : toRow > fromRow ? Csi(toRow - fromRow, 'B')
                                               : Csi(fromRow - toRow, 'A');
    consider(down + across(fromCol, toCol));
    consider("\r" + down + across(1, toCol));
    consider(down + Csi(toCol, 'G'));
    return best;
}

namespace {

// Appends the UTF-8 bytes of a character (in one append: this runs for
// every cell of a frame).
void AppendUtf8(std::string& s, char32_t ch) {
    const auto c = static_cast<std::uint32_t>(ch);
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
        return;
    }
    char bytes[4];
    std::size_t n = 0;
    if (c < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xF0 | (c >> 18));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    s.append(bytes, n);
}

std::size_t Utf8Length(char32_t ch) {
    const auto c = static_cast<std::uint32_t>(ch);
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

bool SameStyle(const std::optional<Style>& from, const Style& to) { return from && *from == to; }

}  // namespace

std::string Utf8(char32_t ch) {
    std::string s;
    AppendUtf8(s, ch);
    return s;
}

void FrameWriter::invalidate() {
    known_ = Known::Nothing;
    row_ = col_ = 0;
    style_.reset();
}

void FrameWriter::cleared() {
    known_ = Known::Blank;
    blank_ = Style{};
    row_ = col_ = 0;
    style_ = Style{};
}

void FrameWriter::clearTo(const std::string& clear, const Style& blank, std::string& out) {
    if (!SameStyle(style_, blank)) out += StyleChange(style_, blank);
    out += clear;
    known_ = Known::Blank;
    blank_ = blank;
    row_ = col_ = 0;
    style_ = blank;
}

void FrameWriter::put(const Glyph& g, std::string& out) {
    if (!SameStyle(style_, g.style)) {
        out += StyleChange(style_, g.style);
        style_ = g.style;
    }
    AppendUtf8(out, g.ch);
    // After the last column the cursor waits to wrap; its place counts as
    // unknown, so the next move is an absolute one.
    if (col_ >= kCols) {
        row_ = col_ = 0;
    } else {
        ++col_;
    }
}

void FrameWriter::write(const Cells& next, const Looks& looks, std::string& out) {
    const auto at = [](int r, int c) {
        return static_cast<std::size_t>((r - 1) * kCols + (c - 1));
    };
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            const std::size_t i = at(r, c);
            const Glyph g = looks.of(next[i]);
            if (known_ == Known::Written && (shown_[i] == next[i] || looks.of(shown_[i]) == g))
                continue;
            if (known_ == Known::Blank && g == Glyph{U' ', blank_}) continue;
            if (row_ == r && col_ == c) {  // the cursor is there already
                put(g, out);
                continue;
            }
            std::string move = CursorMove(row_, col_, r, c);
            if (row_ == r && col_ < c && c - col_ <= kLongestRewrite) {
                // Writing the cells in between again may be shorter.
                std::size_t again = 0;
                std::optional<Style> style = style_;
                for (int k = col_; k < c && again < move.size(); ++k) {
                    const Glyph between = looks.of(next[at(r, k)]);
                    if (!SameStyle(style, between.style))
                        again += StyleChange(style, between.style).size();
                    again += Utf8Length(between.ch);
                    style = between.style;
                }
                if (again < move.size()) {
                    for (int k = col_; k < c; ++k) put(looks.of(next[at(r, k)]), out);
                    move.clear();
                }
            }
            if (!move.empty()) {
                out += move;
                row_ = r;
                col_ = c;
            }
            put(g, out);
        }
    }
    shown_ = next;
    known_ = Known::Written;
}

void FrameWriter::placeCursor(int row, int col, std::string& out) {
    out += CursorMove(row_, col_, row, col);
    row_ = row;
    col_ = col;
}

void FrameWriter::resetStyle(std::string& out) {
    if (style_ && *style_ == Style{}) return;
    out += StyleChange(std::nullopt, Style{});
    style_ = Style{};
}

}  // namespace kestro::screenout
