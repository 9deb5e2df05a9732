#include "framework/screen.h"

#include <algorithm>
#include <array>

#include "format/numbers.h"
#include "framework/key_source.h"
#include "framework/status.h"
#include "framework/texts.h"

namespace kestro {

void CalculatorScreen(AppContext& ctx, const std::string& title) {
    Console& con = ctx.console;
    con.setColour(7, 0);
    con.clearScreen();
    PrintCentred(con, title, 2, kBrightWhite);
    con.drawBox(1, 1, 3, 79, 1, 14);
    con.locate(5, 1);
    con.setColour(14, 0);
    ctx.entry.decimals = 0;
}

// A text as wide as the screen or wider starts at column 1 and is cut at
// the row's end: it never runs into the row before or after it.
int PrintCentred(Console& con, const std::string& text, int row, int attr) {
    const int col = std::max(1, CentredColumn(static_cast<int>(text.size())));
    if (row != 0)
        con.printAt(text.substr(0, static_cast<std::size_t>(kCols - col + 1)), row, col,
                    attr == 0 ? kKeepAttribute : attr);
    return col;
}

void ClearRow(Console& con, int row) {
    if (row == 0) row = 25;
    con.printAt(std::string(kCols, ' '), row, 1, kNormal);
    con.locate(row, 1);
}

void ClearRowsFrom(Console& con, int row) {
    con.locate(row, 1);
    if (row < kRows)
        con.printAt(std::string(static_cast<std::size_t>(kCols * (25 - row)), ' '), row, 1,
                    kNormal);
}

void LowerArea(Console& con) {
    con.locate(16, 1);
    con.setColour(7, 0);
}

int AskKey(Console& con, PromptKind kind) {
    con.hideCursor();
    con.announce(Prompt{kind, "", 0, 1, 0, false, ""});
    for (;;) {
        const std::string k = NextKey(con, {.lockIndicators = true});
        int code = 0;
        if (k.size() == 1) code = static_cast<unsigned char>(k[0]);
        if (k.size() == 2) code = -static_cast<unsigned char>(k[1]);
        if (code > 96) code -= 32;
        switch (code) {
            case 13:
            case 65:
            case 68:
            case 78:
            case 80:
            case 81:
            case 89:
                con.accepted(code == 13 ? "" : std::string(1, static_cast<char>(code)));
                return code;
            default:
                break;
        }
    }
}

namespace {

// Start and length of the first numeric field of a picture.
std::pair<std::size_t, std::size_t> FirstField(const std::string& pic) {
    std::size_t start = std::string::npos;
    for (std::size_t i = 0; i < pic.size(); ++i) {
        if (pic[i] == '#' || (pic[i] == '.' && i + 1 < pic.size() && pic[i + 1] == '#')) {
            start = i;
            break;
        }
    }
    if (start == std::string::npos) return {pic.size(), 0};
    std::size_t i = start;
    while (i < pic.size() && (pic[i] == '#' || pic[i] == ',')) ++i;
    if (i < pic.size() && pic[i] == '.') {
        ++i;
        while (i < pic.size() && pic[i] == '#') ++i;
    }
    return {start, i - start};
}

// A result line that grew past the place its picture gives it (a figure
// in its overflow form, or a line pushed right by one): the next line
// written on its row inside or just after that stretch starts after it,
// one blank on, instead of writing over its end. Lines of one row are
// written left to right, so the last one of each row is all the console
// keeps; it counts only while the screen still shows it.
using GrownLine = Console::GrownText;

bool StillShown(const Console& con, int row, const GrownLine& g) {
    if (g.text.empty()) return false;
    for (int c = g.start; c <= g.end; ++c)
        if (con.cellChar(row, c) !=
            static_cast<unsigned char>(g.text[static_cast<std::size_t>(c - g.start)]))
            return false;
    return true;
}

}  // namespace

int PrintPictureLine(Console& con, const std::string& line, double value, int row, int col,
                     int textAttr, int numberAttr, Precision precision) {
    int startedAt = col;
    return PrintPictureLine(con, line, value, row, col, textAttr, numberAttr, precision, startedAt);
}

int PrintPictureLine(Console& con, const std::string& line, double value, int row, int col,
                     int textAttr, int numberAttr, Precision precision, int& startedAt) {
    if (textAttr == 0) textAttr = kKeepAttribute;
    if (numberAttr == 0) numberAttr = 15;
    const auto [start, length] = FirstField(line);
    const std::string prefix = line.substr(0, start);
    const std::string number =
        length ? FormatUsing(line.substr(start, length), value, precision) : "";
    const std::string suffix = line.substr(start + length);
    int from = col;
    if (row >= 1 && row <= kRows) {
        const GrownLine& g = con.grownText(row);
        if (col > g.start && col <= g.end + 1 && StillShown(con, row, g)) from = g.end + 2;
    }
    startedAt = from;
    // The three parts follow one another as one long text would: a part
    // that would start beyond column 80 (after a figure in its overflow
    // form) starts on the next row, and nothing is written past row 25.
    int r = row;
    int c = from;
    auto put = [&](const std::string& text, int attr) {
        while (c > kCols) {
            c -= kCols;
            ++r;
        }
        if (!text.empty() && r <= kRows) con.printAt(text, r, c, attr);
        c += static_cast<int>(text.size());
    };
    put(prefix, textAttr);
    put(number, numberAttr);
    put(suffix, textAttr);
    if (row >= 1 && row <= kRows) {
        GrownLine& g = con.grownText(row);
        const std::string written = prefix + number + suffix;
        const int end = from + static_cast<int>(written.size()) - 1;
        const bool grown = number.size() > length || from != col;
        if (grown && end <= kCols && !written.empty())
            g = GrownLine{from, end, written};
        else if (!g.text.empty() && from <= g.end && end >= g.start)
            g = GrownLine{};  // written over
    }
    return static_cast<int>(line.size()) + 2;
}

void ShowEntryValue(AppContext& ctx) {
    Console& con = ctx.console;
    con.setColour(0, 7);
    con.printContinued(FormatUsing(kMoneyPicture, ctx.entry.value));
    con.setColour(7, 0);
    ctx.entry.value = 0;
}

std::string MonthName(AppContext& ctx, int& month) {
    while (month > 12) month -= 12;
    ctx.sharedMonth = month;
    std::string name(MonthAbbreviation(month));
    month = 0;
    return name;
}

std::vector<Tone> EffectTones(int n) {
    std::vector<Tone> t;
    auto each = [&t](std::initializer_list<int> freqs, int ticks) {
        for (int f : freqs) t.push_back({f, ticks});
    };
    switch (n) {
        case 1:
            each({100}, 5);
            break;
        case 2:
            each({200}, 5);
            break;
        case 3:
            each({400}, 5);
            break;
        case 4:
            each({800}, 5);
            break;
        case 5:
            each({1600}, 5);
            break;
        case 6:
            each({659, 523, 659, 523}, 1);
            break;
        case 7:
            for (int f = 300; f <= 750; f += 50) t.push_back({f, 1});
            break;
        case 8:
            for (int f = 1000; f <= 1700; f += 100) t.push_back({f, 1});
            break;
        case 9:
            each({200, 400, 800, 1600, 3200, 6400}, 1);
            break;
        case 10:
            each({220, 330, 440, 660, 880, 1319, 1760}, 1);
            break;
        default:
            break;
    }
    return t;
}

void SoundEffect(Console& con, int n) {
    const std::vector<Tone> tones = EffectTones(n);
    if (!tones.empty()) con.playTones(tones);
}

}  // namespace kestro
