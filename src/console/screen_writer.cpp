#include "console/screen_writer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// A blank that an erase in its background colour leaves looking the same:
// not in reverse video (which shows the foreground there) nor blinking
// (which some terminals show as a bright background).
bool Erasable(const Glyph& g) { return g.ch == U' ' && !g.style.reverse && !g.style.blink; }

std::size_t At(int r, int c) { return static_cast<std::size_t>((r - 1) * kCols + (c - 1)); }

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

bool FrameWriter::alike(const Glyph& a, const Glyph& b) const {
    if (a == b) return true;
    return erases_.any() && Erasable(a) && Erasable(b) && a.style.bg == b.style.bg;
}

bool FrameWriter::fits(const std::optional<Style>& style, const Glyph& g) const {
    return style && alike(Glyph{g.ch, *style}, g);
}

bool FrameWriter::unchanged(std::size_t i, const Cell& next, const Glyph& g,
                            const Looks& looks) const {
    if (known_ == Known::Written) return shown_[i] == next || alike(looks.of(shown_[i]), g);
    if (known_ == Known::Blank) return alike(g, Glyph{U' ', blank_});
    return false;
}

void FrameWriter::put(const Glyph& g, std::string& out) {
    if (!fits(style_, g)) {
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

void FrameWriter::reach(const Cells& next, const Looks& looks, int r, int c, std::string& out) {
    if (row_ == r && col_ == c) return;  // the cursor is there already
    const std::string move = CursorMove(row_, col_, r, c);
    if (row_ == r && col_ < c && c - col_ <= kLongestRewrite) {
        // Writing the cells in between again may be shorter.
        std::size_t again = 0;
        std::optional<Style> style = style_;
        for (int k = col_; k < c && again < move.size(); ++k) {
            const Glyph between = looks.of(next[At(r, k)]);
            if (!fits(style, between)) {
                again += StyleChange(style, between.style).size();
                style = between.style;
            }
            again += Utf8Length(between.ch);
        }
        if (again < move.size()) {
            for (int k = col_; k < c; ++k) put(looks.of(next[At(r, k)]), out);
            return;
        }
    }
    out += move;
    row_ = r;
    col_ = c;
}

namespace {

// A way of writing a row is a series of steps, each from the cursor's place
// and the colours set, which are the state between two steps.
struct Step {
    enum class Kind { Write, EraseChars, EraseToLineEnd };
    Kind kind = Kind::Write;
    int col = 0;    // where the step starts (the cursor is moved there)
    int count = 0;  // EraseChars: the cells
    Style style;    // the colours set for it
};

struct State {
    int row = 0, col = 0;  // the cursor; 0 when its place is unknown
    std::optional<Style> style;
    bool operator==(const State&) const = default;
};

// A state reached, with its cost and the last step of the way to it (an
// index into the steps taken, -1 for none).
struct Reached {
    State state;
    std::size_t cost = 0;
    int step = -1;
};

// The longest cursor move there is (CSI 25;80 H): a state costing that much
// more than another with the same colours can do nothing the other cannot.
constexpr std::size_t kLongestMove = 8;
// And the longest colour change, for states with other colours.
constexpr std::size_t kLongestStyleChange = 20;
// States kept at a column at most, the cheapest.
constexpr std::size_t kMostStates = 48;

void Keep(std::vector<Reached>& at, const Reached& r) {
    for (Reached& other : at) {
        if (other.state == r.state) {
            if (r.cost < other.cost) other = r;
            return;
        }
    }
    at.push_back(r);
}

// Drops the states another one beats by more than a move (and a colour
// change), and the costliest beyond kMostStates.
void Prune(std::vector<Reached>& at) {
    if (at.size() < 2) return;
    std::size_t best = at.front().cost;
    for (const Reached& r : at) best = std::min(best, r.cost);
    std::vector<Reached> kept;
    for (const Reached& r : at) {
        if (r.cost >= best + kLongestMove + kLongestStyleChange) continue;
        bool beaten = false;
        for (const Reached& other : at)
            if (other.state.style == r.state.style && other.cost + kLongestMove <= r.cost)
                beaten = true;
        if (!beaten) kept.push_back(r);
    }
    if (kept.size() > kMostStates) {
        std::nth_element(kept.begin(), kept.begin() + kMostStates, kept.end(),
                         [](const Reached& a, const Reached& b) { return a.cost < b.cost; });
        kept.resize(kMostStates);
    }
    at = std::move(kept);
}

// A style as a number, for looking up what was worked out for it.
std::uint32_t Key(const std::optional<Style>& s) {
    if (!s) return 0;
    const auto colour = [](short c) { return static_cast<std::uint32_t>(c + 1) & 0x1FF; };
    return 1u | colour(s->fg) << 1 | colour(s->bg) << 10 | (s->bold ? 1u << 19 : 0) |
           (s->blink ? 1u << 20 : 0) | (s->reverse ? 1u << 21 : 0);
}

// The colours `from` with the background bg, neither reversed nor blinking:
// a blank written or erased in them shows as a blank of that background.
Style WithBackground(const Style& from, short bg) {
    Style s = from;
    s.bg = bg;
    s.reverse = false;
    s.blink = false;
    return s;
}

}  // namespace

struct FrameWriter::Sizes {
    std::unordered_map<std::uint64_t, std::size_t> styleChanges, moves;

    std::size_t styleChange(const std::optional<Style>& from, const Style& to) {
        if (SameStyle(from, to)) return 0;
        const std::uint64_t key = std::uint64_t{Key(from)} << 32 | Key(to);
        const auto [it, added] = styleChanges.try_emplace(key, 0);
        if (added) it->second = StyleChange(from, to).size();
        return it->second;
    }
    std::size_t move(int fromRow, int fromCol, int toRow, int toCol) {
        const auto key =
            static_cast<std::uint64_t>(((fromRow * 128 + fromCol) * 128 + toRow) * 128 + toCol);
        const auto [it, added] = moves.try_emplace(key, 0);
        if (added) it->second = CursorMove(fromRow, fromCol, toRow, toCol).size();
        return it->second;
    }
};

void FrameWriter::writeRow(const Cells& next, const Looks& looks, int r, Sizes& sizes,
                           std::string& out) {
    std::array<Glyph, kCols + 2> g{};
    std::array<bool, kCols + 2> changed{};
    int last = 0;  // the last changed cell
    for (int c = 1; c <= kCols; ++c) {
        const std::size_t i = At(r, c);
        g[c] = looks.of(next[i]);
        changed[c] = !unchanged(i, next[i], g[c], looks);
        if (changed[c]) last = c;
    }
    if (last == 0) return;
    // From each column: the run of blanks of its background (an erase
    // leaves them), the first changed cell from there.
    std::array<int, kCols + 2> blanks{}, nextChanged{};
    nextChanged[kCols + 1] = kCols + 1;
    for (int c = kCols; c >= 1; --c) {
        const bool erasable = Erasable(g[c]);
        blanks[c] = !erasable ? 0
                    : c < kCols && Erasable(g[c + 1]) && g[c + 1].style.bg == g[c].style.bg
                        ? blanks[c + 1] + 1
                        : 1;
        nextChanged[c] = changed[c] ? c : nextChanged[c + 1];
    }
    // The last changed cell of [c, c + n).
    const auto lastChanged = [&](int c, int n) {
        for (int k = c + n - 1; k >= c; --k)
            if (changed[k]) return k;
        return 0;
    };
    // Where the cursor is after writing column c.
    const auto after = [r](int c) { return c >= kCols ? State{0, 0, {}} : State{r, c + 1, {}}; };

    std::vector<Step> steps;
    std::vector<int> parent;  // of each step: the step before it, or -1
    steps.reserve(4096);
    parent.reserve(4096);
    std::array<std::vector<Reached>, kCols + 2> at;
    at[1].push_back({State{row_, col_, style_}, 0, -1});
    const auto take = [&](int to, State state, const std::optional<Style>& style, std::size_t cost,
                          const Reached& from, const Step& step) {
        state.style = style;
        steps.push_back(step);
        parent.push_back(from.step);
        Keep(at[static_cast<std::size_t>(to)],
             Reached{state, cost, static_cast<int>(steps.size()) - 1});
    };
    for (int c = 1; c <= kCols; ++c) {
        std::vector<Reached>& here = at[static_cast<std::size_t>(c)];
        if (here.empty()) continue;
        if (c > last) {
            for (const Reached& r0 : here) Keep(at[kCols + 1], r0);
            continue;
        }
        Prune(here);
        if (!changed[c])
            for (const Reached& r0 : here) Keep(at[static_cast<std::size_t>(c) + 1], r0);
        // A step starts here only where it brings a changed cell up to date:
        // at a changed cell, a few cells before one (written again), or at
        // the start of a run of blanks that reaches one (erased).
        const int target = nextChanged[c];
        const bool starts = changed[c] || target - c <= kLongestRewrite || c + blanks[c] > target;
        if (!starts) continue;
        const Glyph& cell = g[c];
        for (const Reached& from : here) {
            const std::size_t move = sizes.move(from.state.row, from.state.col, r, c);
            // Write the cell in colours that show it as it is to look: its
            // own, those set if they do, or for a blank those set with its
            // background.
            std::array<Style, 2> styles{cell.style, cell.style};
            std::size_t options = 1;
            if (fits(from.state.style, cell)) {
                styles[0] = *from.state.style;
            } else if (Erasable(cell) && from.state.style) {
                styles[1] = WithBackground(*from.state.style, cell.style.bg);
                options = 2;
            }
            for (std::size_t o = 0; o < options; ++o) {
                const Style& style = styles[o];
                const std::size_t written = from.cost + move +
                                            sizes.styleChange(from.state.style, style) +
                                            Utf8Length(cell.ch);
                take(c + 1, after(c), style, written, from, {Step::Kind::Write, c, 0, style});
            }
            // Erase the blanks from here: the cursor stays.
            if (blanks[c] > 0) {
                Style style = cell.style;
                if (fits(from.state.style, cell)) {
                    style = *from.state.style;
                } else if (from.state.style) {
                    const Style kept = WithBackground(*from.state.style, cell.style.bg);
                    if (sizes.styleChange(from.state.style, kept) <
                        sizes.styleChange(from.state.style, style))
                        style = kept;
                }
                const std::size_t start =
                    from.cost + move + sizes.styleChange(from.state.style, style);
                const State stays{r, c, {}};
                const int upto = lastChanged(c, blanks[c]);
                if (erases_.chars && upto >= c) {
                    const int n = upto - c + 1;
                    take(c + n, stays, style, start + Csi(n, 'X').size(), from,
                         {Step::Kind::EraseChars, c, n, style});
                }
                if (erases_.toLineEnd && c + blanks[c] > kCols)
                    take(kCols + 1, stays, style, start + Csi(1, 'K').size(), from,
                         {Step::Kind::EraseToLineEnd, c, 0, style});
            }
        }
    }
    // The way to take: the cheapest, counting the move on to the next row
    // that changes.
    int nextRow = 0, nextCol = 0;
    for (int row = r + 1; row <= kRows && nextRow == 0; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            const std::size_t i = At(row, col);
            if (!unchanged(i, next[i], looks.of(next[i]), looks)) {
                nextRow = row;
                nextCol = col;
                break;
            }
        }
    }
    const std::vector<Reached>& ends = at[kCols + 1];
    const Reached* best = nullptr;
    std::size_t least = 0;
    for (const Reached& e : ends) {
        const std::size_t onward =
            nextRow == 0 ? 0 : sizes.move(e.state.row, e.state.col, nextRow, nextCol);
        if (best == nullptr || e.cost + onward < least) {
            best = &e;
            least = e.cost + onward;
        }
    }
    std::vector<int> way;
    for (int s = best->step; s >= 0; s = parent[static_cast<std::size_t>(s)]) way.push_back(s);
    for (auto it = way.rbegin(); it != way.rend(); ++it) {
        const Step& step = steps[static_cast<std::size_t>(*it)];
        out += CursorMove(row_, col_, r, step.col);
        row_ = r;
        col_ = step.col;
        if (!SameStyle(style_, step.style)) {
            out += StyleChange(style_, step.style);
            style_ = step.style;
        }
        switch (step.kind) {
            case Step::Kind::Write: {
                AppendUtf8(out, g[step.col].ch);
                const State then = after(step.col);
                row_ = then.row;
                col_ = then.col;
                break;
            }
            case Step::Kind::EraseChars:
                out += Csi(step.count, 'X');
                break;
            case Step::Kind::EraseToLineEnd:
                out += Csi(1, 'K');
                break;
        }
    }
}

void FrameWriter::write(const Cells& next, const Looks& looks, std::string& out) {
    Sizes sizes;
    for (int r = 1; r <= kRows; ++r) {
        if (erases_.any()) {
            writeRow(next, looks, r, sizes, out);
            continue;
        }
        for (int c = 1; c <= kCols; ++c) {
            const std::size_t i = At(r, c);
            const Glyph g = looks.of(next[i]);
            if (unchanged(i, next[i], g, looks)) continue;
            reach(next, looks, r, c, out);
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
