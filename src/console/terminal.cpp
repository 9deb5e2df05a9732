#include "console/terminal.h"

#include <dlfcn.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

// ncursesw, wide-character interface (after the system headers: it defines
// a few short macro names).
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "console/cp437.h"
#include "console/cursor_style.h"
#include "console/host_printer.h"
#include "console/host_probes.h"
#include "console/keymap.h"
#include "console/linux_console.h"
#include "console/palette.h"
#include "console/screen_writer.h"
#include "console/signals.h"
#include "console/sound.h"

namespace kestro {
namespace {

bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, value) == 0;
}

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != 0;
}

bool CapabilityPresent(const char* name) {
    const char* s = tigetstr(name);
    return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s != 0;
}

std::string Capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

// A capability string without its delays ("$<5>"), which only slow
// terminals needed.
std::string WithoutPadding(std::string s) {
    for (std::size_t at; (at = s.find("$<")) != std::string::npos;) {
        const std::size_t end = s.find('>', at);
        if (end == std::string::npos) break;
        s.erase(at, end + 1 - at);
    }
    return s;
}

// A stand-in for terminals without a Unicode locale: plain ASCII.
wchar_t AsciiStandIn(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<wchar_t>(c);
    switch (c) {
        case 0x2500:
        case 0x2550:
            return L'-';
        case 0x2502:
        case 0x2551:
            return L'|';
        default:
            break;
    }
    if (c >= 0x2500 && c <= 0x257F) return L'+';
    if (c >= 0x2580 && c <= 0x259F) return L'#';
    if (c == 0x25A0) return L'*';
    return L'?';
}

// The text of a parameterised capability for the given parameters.
std::string Filled(const std::string& capability, int p1, int p2 = 0) {
    if (capability.empty()) return {};
    const char* s = tiparm(capability.c_str(), p1, p2);
    return s != nullptr ? WithoutPadding(s) : std::string();
}

constexpr const char kEnlarge[] = "Please enlarge the terminal to at least 80 x 25";

constexpr mmask_t kMouseEvents =
    BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED | REPORT_MOUSE_POSITION;

// The keyboard in raw mode, except that Ctrl+Z still suspends the program
// (Ctrl+C and Ctrl+\ stay keys of their own).
void KeepSuspendKey() {
    termios t{};
    if (tcgetattr(STDIN_FILENO, &t) != 0) return;
    t.c_lflag |= ISIG;
    t.c_cc[VINTR] = _POSIX_VDISABLE;
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    t.c_cc[VSUSP] = 032;  // Ctrl+Z
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

}  // namespace

struct TerminalBackend::Impl {
    SCREEN* screen = nullptr;
    bool active = false;
    bool utf8 = true;

    palette::Capability colourCaps{};

    // What the terminal shows: the last model presented and whether the
    // terminal still holds it (false after a resize or a return from the
    // command interpreter, when everything is drawn again).
    std::array<Cell, kRows * kCols> model{};
    int modelCursorRow = 1, modelCursorCol = 1;
    bool modelCursorVisible = true;
    CursorShape modelShape = CursorShape::Underline;
    bool haveModel = false;

    std::array<Cell, kRows * kCols> shown{};
    bool shownValid = false;
    // The clear that goes in front of the next frame (the first one's).
    std::string clearFirst;
    bool enlargeShown = false;
    int enlargeRows = 0, enlargeCols = 0;
    int cursorMode = -1;  // last curs_set value
    // The cursor's shape where the terminal can change it: the shape last
    // sent, and the one to send after the next update.
    cursorstyle::Support cursorStyle;
    std::optional<CursorShape> shapeSent;
    std::string shapePending;

    // Input.
    struct Pending {
        bool function;
        int code;
    };
    std::deque<Pending> pending;
    std::deque<InputEvent> queued;  // mouse reports (and resizes) not handed over yet
    keymap::KeyAssembler keys;
    bool mouse = false;
    bool mouseButtonMotion = false;
    bool motionPending = false;  // motion reports still to be asked for
    bool left = false, right = false;
    int emptyReads = 0;  // input reported waiting that gave nothing

    bool linuxConsole = false;
    SoundPlayer sound{false};
    HostPrinter printer;

    // On a terminal that speaks ANSI (as nearly all do), the program writes
    // the changed cells itself, with the shortest moves and colour changes;
    // ncurses keeps the keyboard, the mouse, the cursor's visibility and
    // the clearing of the whole screen. Elsewhere ncurses draws everything.
    bool direct = false;
    screenout::FrameWriter writer;
    // How the character and attribute bytes look, worked out the first time
    // each is on the screen.
    screenout::Looks looks;
    std::array<bool, 256> charResolved{};
    std::array<bool, 256> attrResolved{};

    void start();
    bool chooseCharacterType();
    void openScreen();
    void initColours();
    void initPairs();
    void resolveLooks();
    void resolveAttr(std::uint8_t attr);
    bool speaksAnsi() const;
    void emit(const std::string& bytes);
    void handBack();
    void enableMouse();
    void update();
    void stopMotionReports();
    void resetCursorShape();
    void drawCell(int index, const Cell& cell);
    void draw();
    void drawDirect();
    // Shows the cursor as `mode` (0 hidden, 1 line, 2 block) says and
    // sends its shape when that changed.
    void applyCursor(int mode);
    void showEnlarge(int rows, int cols);
    bool tooSmall(int& rows, int& cols) const;
    bool readUnit(int timeoutMs, Pending& out);
    void collectMouse();
    void resized();
    void leaveProgramMode();
    void enterProgramMode();
};

// Only the character type comes from the user's locale: it is all the
// screen needs (UTF-8 or not, character widths), numbers keep their "."
// whatever the locale, and the other categories are not read at start.
// Returns whether the characters are UTF-8.
bool TerminalBackend::Impl::chooseCharacterType() {
    std::setlocale(LC_CTYPE, "");
    auto isUtf8 = [] {
        const char* cs = nl_langinfo(CODESET);
        return cs != nullptr && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
    };
    if (!isUtf8()) {
        // Terminals are Unicode nowadays even where the locale says "C":
        // prefer a UTF-8 character type so the PC glyphs can be shown.
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "en_US.UTF-8");
    }
    return isUtf8();
}

// Takes the terminal over through ncurses. A terminal that cannot place the
// cursor (dumb) would get the screen as scrolling lines: it is refused like
// an unknown type, once ncurses has read its description (and before
// anything is drawn).
void TerminalBackend::Impl::openScreen() {
    // The handlers go in first, so ncurses keeps its own out of the way, and
    // the screen counts as taken over before the terminal is touched.
    signals::Install();
    signals::SetScreenActive(true);
    screen = newterm(nullptr, stdout, stdin);
    if (screen != nullptr) set_term(screen);
    if (screen == nullptr || !CapabilityPresent("cup")) {
        if (screen != nullptr) {
            endwin();
            delscreen(screen);
            screen = nullptr;
        }
        signals::SetScreenActive(false);
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot use the terminal type \"") +
                                 (term != nullptr ? term : "") + "\" (is TERM set correctly?)");
    }
    active = true;

    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    set_escdelay(25);
    meta(stdscr, TRUE);
    KeepSuspendKey();
    def_prog_mode();
}

void TerminalBackend::Impl::start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        throw std::runtime_error(
            "kestro is a full-screen program: standard input and output must be a terminal");
    }
    signals::SaveTerminalModes();
    utf8 = chooseCharacterType();
    openScreen();

    const char* term = std::getenv("TERM");
    cursorStyle =
        cursorstyle::SupportOf(term != nullptr ? term : "", Capability("Ss"), Capability("Se"));
    if (cursorStyle.usable()) signals::SetExtraReset(cursorStyle.reset.c_str());
    // Without an alternate screen the program's screen stays after it: a
    // signal's way out leaves the cursor at the start of the last row, as a
    // normal end does (the row is cleared for what the shell writes next).
    if (!CapabilityPresent("smcup")) signals::SetLeaveSequence("\033[999;1H\033[K");

    colourCaps.blink = CapabilityPresent("blink");
    initColours();
    direct = speaksAnsi();
    if (!direct) initPairs();
    // Blanks go as erases where the terminal erases in the colours set and
    // its erases are the ANSI ones.
    if (direct && tigetflag("bce") == 1) {
        screenout::Erases erases;
        erases.chars = Filled(Capability("ech"), 12) == "\033[12X";
        erases.toLineEnd = WithoutPadding(Capability("el")) == "\033[K";
        writer.setErases(erases);
    }

    linuxConsole = linuxconsole::Detect();
    sound = SoundPlayer(linuxConsole && linuxconsole::ToneAvailable());

    if (!EnvIs("KESTRO_MOUSE", "off")) enableMouse();

    if (direct) {
        // The cursor is hidden while the first frame is drawn (a frame that
        // has one shows it after it). Hiding it sends what ncurses has kept
        // back (the keypad mode, the mouse set-up). ncurses is then told
        // that its blank screen needs no clear and nothing of stdscr is to
        // be drawn, so no key read refreshes anything; the clear goes in
        // front of the first frame. ncurses' own first refresh would do the
        // same by comparing every cell of its copies of the screen.
        leaveok(stdscr, TRUE);
        clearFirst = Capability("clear");
        if (!clearFirst.empty() && curs_set(0) != ERR) {
            cursorMode = 0;
            clearok(curscr, FALSE);
            untouchwin(stdscr);
        } else {
            // Without a cursor to hide, or a clear of its own, the terminal
            // is cleared by ncurses' first refresh.
            clearFirst.clear();
            wnoutrefresh(stdscr);
            doupdate();
        }
        writer.cleared();
        shownValid = true;
    }
}

void TerminalBackend::Impl::initColours() {
    colourCaps.colours = 0;
    colourCaps.pairs = 0;
    if (!has_colors() || EnvSet("NO_COLOR") || start_color() != OK) return;
    colourCaps.colours = COLORS;
    colourCaps.pairs = COLOR_PAIRS;
}

// The colour pairs ncurses draws with, when it draws the frames.
void TerminalBackend::Impl::initPairs() {
    if (colourCaps.colours == 0) return;
    const palette::Layout layout = palette::LayoutOf(colourCaps);
    // Pair 0 is the terminal's own colours, so the end of every update
    // needs only a short return to them; a terminal one pair short of the
    // 8 x 8 needs it for white on black, which ncurses then paints as such.
    const palette::PairColours zero = palette::ColoursOfPair(layout, 0);
    assume_default_colors(zero.fg, zero.bg);
    const int count = palette::PairCount(layout, colourCaps);
    for (int pair = 1; pair <= count; ++pair) {
        const palette::PairColours c = palette::ColoursOfPair(layout, pair);
        init_pair(static_cast<short>(pair), c.fg, c.bg);
    }
}

// What every character byte and attribute byte look like, worked out once.
void TerminalBackend::Impl::resolveLooks() {
    // The normal text colours (attribute 7) as well: the first clear uses
    // them.
    resolveAttr(7);
    for (const Cell& cell : model) {
        if (!charResolved[cell.ch]) {
            const char32_t glyph = cp437::ToUnicode(cell.ch);
            looks.glyph[cell.ch] = utf8 && wcwidth(static_cast<wchar_t>(glyph)) == 1
                                       ? glyph
                                       : static_cast<char32_t>(AsciiStandIn(glyph));
            charResolved[cell.ch] = true;
        }
        resolveAttr(cell.attr);
    }
}

void TerminalBackend::Impl::resolveAttr(std::uint8_t attr) {
    if (attrResolved[attr]) return;
    const palette::Look look = palette::LookOf(attr, colourCaps);
    screenout::Style& style = looks.style[attr];
    // Pair 0 of a terminal one pair short is white on black, painted as
    // such: the terminal's own colours may be anything (dark on light).
    const palette::PairColours c = palette::ColoursOf(attr, colourCaps);
    style.fg = c.fg;
    style.bg = c.bg;
    style.bold = look.bold;
    style.blink = look.blink;
    style.reverse = look.reverse;
    looks.blank[attr] = look.blank;
    attrResolved[attr] = true;
}

// Whether the terminal's sequences for what the frames use are the ANSI
// ones the frame writer sends, and writing the last column does not scroll.
bool TerminalBackend::Impl::speaksAnsi() const {
    if (Filled(Capability("cup"), 2, 4) != "\033[3;5H") return false;
    if (tigetflag("am") == 1 && tigetflag("xenl") != 1) return false;
    // What the frames can ask for in each colour layout (see palette.h):
    // bold for bright colours on eight, and for the blink bit where the
    // terminal cannot blink; reverse video on a monochrome screen.
    const palette::Layout layout = palette::LayoutOf(colourCaps);
    const bool colours = layout != palette::Layout::Mono;
    const bool bright = layout == palette::Layout::Sixteen;
    const bool bold = layout != palette::Layout::Sixteen || !colourCaps.blink;
    const bool blink = colourCaps.blink;
    const bool reverse = layout == palette::Layout::Mono;
    const std::string setaf = Capability("setaf"), setab = Capability("setab");
    if (colours && (Filled(setaf, 1) != "\033[31m" || Filled(setab, 1) != "\033[41m")) return false;
    if (bright && Filled(setaf, 9) != "\033[91m") return false;
    if (bold && WithoutPadding(Capability("bold")) != "\033[1m") return false;
    if (blink && WithoutPadding(Capability("blink")) != "\033[5m") return false;
    if (reverse && WithoutPadding(Capability("rev")) != "\033[7m") return false;
    return true;
}

void TerminalBackend::Impl::emit(const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t rest = bytes.size();
    while (rest > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, rest);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
}

// Before ncurses writes again (a clear, the way out): the colours it
// believes are set, the terminal's own.
void TerminalBackend::Impl::handBack() {
    if (!direct) return;
    std::string out;
    writer.resetStyle(out);
    emit(out);
    writer.invalidate();
}

// On a terminal of type linux, ncurses drives the mouse through libgpm: it
// loads the library when mouse reporting is asked for and unloads it again
// when no gpm server answers. What libgpm allocated meanwhile (the
// console's name) is then referenced by nothing, and the leak checker
// reports it at exit from a module that is no longer there. Kept loaded,
// the library's own data still holds it, as while a gpm server answers.
namespace {
void KeepMouseLibraryLoaded() {
    const char* term = std::getenv("TERM");
    if (term == nullptr || std::strncmp(term, "linux", 5) != 0) return;
    (void)::dlopen("libgpm.so.2", RTLD_LAZY | RTLD_NODELETE);  // never closed
}
}  // namespace

void TerminalBackend::Impl::enableMouse() {
    KeepMouseLibraryLoaded();
    mouseinterval(0);
    mouse = mousemask(kMouseEvents, nullptr) != 0;
    if (!mouse) return;
    // ncurses asks xterm-like terminals for presses and releases only; ask for
    // motion while a button is down as well.
    const std::string kmous = Capability("kmous");
    mouseButtonMotion = kmous.rfind("\033[", 0) == 0;
    motionPending = mouseButtonMotion;
}

// Sends what the screen needs. The request for motion reports goes after
// ncurses' own mouse set-up, which it sends from its output buffer.
void TerminalBackend::Impl::update() {
    wnoutrefresh(stdscr);
    doupdate();
    if (motionPending) {
        std::fputs("\033[?1002h", stdout);
        std::fflush(stdout);
        motionPending = false;
    }
    if (!shapePending.empty()) {
        std::fputs(shapePending.c_str(), stdout);
        std::fflush(stdout);
        shapePending.clear();
    }
}

// The terminal's own cursor shape back, on every way out of the full screen.
void TerminalBackend::Impl::resetCursorShape() {
    shapePending.clear();
    if (!shapeSent) return;
    shapeSent.reset();
    std::fputs(cursorStyle.reset.c_str(), stdout);
    std::fflush(stdout);
}

void TerminalBackend::Impl::stopMotionReports() {
    if (!mouseButtonMotion) return;
    std::fputs("\033[?1002l", stdout);
    std::fflush(stdout);
    motionPending = false;
}

void TerminalBackend::Impl::drawCell(int index, const Cell& cell) {
    const palette::Look look = palette::LookOf(cell.attr, colourCaps);
    attr_t a = A_NORMAL;
    if (look.bold) a |= A_BOLD;
    if (look.blink) a |= A_BLINK;
    if (look.reverse) a |= A_REVERSE;
    const char32_t glyph = look.blank ? U' ' : cp437::ToUnicode(cell.ch);
    wchar_t text[2] = {static_cast<wchar_t>(glyph), 0};
    if (!utf8 || wcwidth(text[0]) != 1) text[0] = AsciiStandIn(glyph);
    cchar_t cc{};
    setcchar(&cc, text, a, look.pair, nullptr);
    // The bottom-right cell cannot move the cursor on; ncurses still puts it.
    mvwadd_wch(stdscr, index / kCols, index % kCols, &cc);
}

bool TerminalBackend::Impl::tooSmall(int& rows, int& cols) const {
    getmaxyx(stdscr, rows, cols);
    return rows < kRows || cols < kCols;
}

void TerminalBackend::Impl::showEnlarge(int rows, int cols) {
    if (enlargeShown && rows == enlargeRows && cols == enlargeCols) return;
    if (direct) {
        // ncurses does not know what the frames put on the terminal.
        handBack();
        clearok(curscr, TRUE);
    }
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    mvwaddnstr(stdscr, 0, 0, kEnlarge, cols);
    leaveok(stdscr, TRUE);
    if (cursorMode != 0) {
        curs_set(0);
        cursorMode = 0;
    }
    update();
    enlargeShown = true;
    enlargeRows = rows;
    enlargeCols = cols;
    shownValid = false;
}

void TerminalBackend::Impl::draw() {
    if (!haveModel) return;
    int rows = 0, cols = 0;
    if (tooSmall(rows, cols)) {
        showEnlarge(rows, cols);
        return;
    }
    if (direct) {
        drawDirect();
        return;
    }
    if (!shownValid) {
        // Everything again: the terminal's contents are unknown.
        werase(stdscr);
        enlargeShown = false;
    }
    for (int i = 0; i < kRows * kCols; ++i) {
        if (shownValid && shown[i] == model[i]) continue;
        drawCell(i, model[i]);
    }
    shown = model;
    shownValid = true;

    applyCursor(modelCursorVisible ? (modelShape == CursorShape::Block ? 2 : 1) : 0);
    if (modelCursorVisible) {
        leaveok(stdscr, FALSE);
        wmove(stdscr, std::clamp(modelCursorRow, 1, kRows) - 1,
              std::clamp(modelCursorCol, 1, kCols) - 1);
    } else {
        leaveok(stdscr, TRUE);
    }
    update();
}

void TerminalBackend::Impl::applyCursor(int mode) {
    if (mode != cursorMode) {
        curs_set(mode);
        cursorMode = mode;
    }
    // Insert and overwrite look different only where the shape can be set:
    // it is sent when it changes.
    if (modelCursorVisible && cursorStyle.usable() && shapeSent != modelShape) {
        shapePending = cursorstyle::SequenceFor(cursorStyle, modelShape);
        shapeSent = modelShape;
    }
}

// The frame through the frame writer. A terminal whose contents are
// unknown is cleared by ncurses first (which also sends what it has kept
// back, the mouse set-up); after that only changed cells are sent.
void TerminalBackend::Impl::drawDirect() {
    if (!shownValid) {
        clearFirst.clear();
        handBack();
        werase(stdscr);
        clearok(curscr, TRUE);
        leaveok(stdscr, TRUE);
        wnoutrefresh(stdscr);
        doupdate();
        writer.cleared();
        enlargeShown = false;
    }
    const int mode = modelCursorVisible ? (modelShape == CursorShape::Block ? 2 : 1) : 0;
    // A cursor about to be hidden goes before the drawing, one to be shown
    // after it, so it is never seen running along the changes.
    if (mode == 0 && cursorMode != 0) {
        curs_set(0);
        cursorMode = 0;
    }
    std::string out;
    out.reserve(4096);
    resolveLooks();
    if (!clearFirst.empty()) {
        // Where the clear fills the screen with the colours set, it clears
        // to the normal text colours, the blank screen's own (unless they
        // are reverse video, which a clear does not show).
        const screenout::Style& normal = looks.style[7];
        const bool inColour = tigetflag("bce") == 1 && !normal.reverse && !normal.blink;
        writer.clearTo(clearFirst, inColour ? normal : screenout::Style{}, out);
        clearFirst.clear();
    }
    writer.write(model, looks, out);
    if (modelCursorVisible)
        writer.placeCursor(std::clamp(modelCursorRow, 1, kRows),
                           std::clamp(modelCursorCol, 1, kCols), out);
    // ncurses has sent its own mouse set-up by now (at the start, or in
    // the clear above): the request for motion reports goes with the frame.
    if (motionPending) {
        out += "\033[?1002h";
        motionPending = false;
    }
    emit(out);
    shownValid = true;
    applyCursor(mode);
    if (!shapePending.empty()) {
        emit(shapePending);
        shapePending.clear();
    }
}

// The next unit of input: a character or a function key, waiting at most
// timeoutMs (-1: as long as it takes). Units put back come first. The wait
// itself is a poll of the terminal and of the wake-up of a resumption, so a
// continued program redraws at once; a signal (a resize) ends it early.
bool TerminalBackend::Impl::readUnit(int timeoutMs, Pending& out) {
    if (!pending.empty()) {
        out = pending.front();
        pending.pop_front();
        return true;
    }
    wtimeout(stdscr, 0);
    wint_t ch = 0;
    int rc = wget_wch(stdscr, &ch);
    if (rc == ERR && timeoutMs != 0) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals::WakeDescriptor(), POLLIN, 0}};
        const int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeoutMs < 0 ? -1 : timeoutMs);
        if (n > 0 && fds[0].revents != 0) {
            rc = wget_wch(stdscr, &ch);
            if (rc == ERR) {
                // Input reported waiting that gives nothing, or a hang-up:
                // the terminal has gone away.
                if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || ++emptyReads >= 3) {
                    throw std::runtime_error("the terminal has gone away (end of input)");
                }
            }
        } else if (n < 0 && errno == EINTR) {
            rc = wget_wch(stdscr, &ch);  // a resize is handed over now
        }
    }
    if (rc == ERR) return false;
    emptyReads = 0;
    out = Pending{rc == KEY_CODE_YES, static_cast<int>(ch)};
    return true;
}

// Mouse reports. ncurses hands over every report that had arrived by the
// time it saw the first one under a single KEY_MOUSE, and getmouse() gives
// them newest first: take them all and queue them oldest first, so a quick
// click (press and release in one read) is still a press and a release.
void TerminalBackend::Impl::collectMouse() {
    std::vector<MEVENT> run;
    MEVENT me{};
    while (run.size() < 32 && getmouse(&me) == OK) run.push_back(me);
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
        const mmask_t b = it->bstate;
        auto report = [&] {
            InputEvent ev;
            ev.kind = InputEvent::Kind::Mouse;
            ev.mouse.row = std::clamp(it->y + 1, 1, kRows);
            ev.mouse.col = std::clamp(it->x + 1, 1, kCols);
            ev.mouse.left = left;
            ev.mouse.right = right;
            queued.push_back(ev);
        };
        const bool press1 = (b & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0;
        const bool release1 = (b & (BUTTON1_RELEASED | BUTTON1_CLICKED)) != 0;
        const bool press3 = (b & (BUTTON3_PRESSED | BUTTON3_CLICKED)) != 0;
        const bool release3 = (b & (BUTTON3_RELEASED | BUTTON3_CLICKED)) != 0;
        if ((press1 && release1) || (press3 && release3)) {
            // One report standing for a whole click: the press, then the release.
            if (press1) left = true;
            if (press3) right = true;
            report();
            if (release1) left = false;
            if (release3) right = false;
            report();
            continue;
        }
        if (press1) left = true;
        if (release1) left = false;
        if (press3) right = true;
        if (release3) right = false;
        report();
    }
}

void TerminalBackend::Impl::resized() {
    shownValid = false;
    enlargeShown = false;
    clearok(curscr, TRUE);
    draw();
}

// Out of the full-screen mode, for the command interpreter.
void TerminalBackend::Impl::leaveProgramMode() {
    handBack();
    stopMotionReports();
    resetCursorShape();
    def_prog_mode();
    endwin();
    signals::SetScreenActive(false);
}

// Back into the full-screen mode with everything drawn again. The screen
// counts as taken over before the terminal is, so a signal on the way in
// still restores it.
void TerminalBackend::Impl::enterProgramMode() {
    signals::SetScreenActive(true);
    reset_prog_mode();
    if (mouse) {
        mousemask(kMouseEvents, nullptr);
        motionPending = mouseButtonMotion;
    }
    left = right = false;
    pending.clear();
    queued.clear();
    keys.clear();
    cursorMode = -1;
    shapeSent.reset();
    shownValid = false;
    enlargeShown = false;
    clearok(curscr, TRUE);
    draw();
}

// ------------------------------------------------------------ Display

TerminalBackend::TerminalBackend() : impl_(std::make_unique<Impl>()) { impl_->start(); }

TerminalBackend::~TerminalBackend() {
    shutdown(7);
    if (impl_->screen != nullptr) {
        delscreen(impl_->screen);
        impl_->screen = nullptr;
    }
}

void TerminalBackend::present(const std::array<Cell, kRows * kCols>& cells, int cursorRow,
                              int cursorCol, bool cursorVisible, CursorShape shape) {
    Impl& m = *impl_;
    m.model = cells;
    m.modelCursorRow = cursorRow;
    m.modelCursorCol = cursorCol;
    m.modelCursorVisible = cursorVisible;
    m.modelShape = shape;
    m.haveModel = true;
    if (m.active) m.draw();
}

int TerminalBackend::displayType() { return impl_->colourCaps.colours == 0 ? 1 : 7; }

bool TerminalBackend::monochromePort() { return impl_->colourCaps.colours == 0; }

int TerminalBackend::startAttribute() { return 7; }

TerminalInfo TerminalBackend::terminalInfo() {
    TerminalInfo info;
    const char* term = std::getenv("TERM");
    info.name = term != nullptr ? term : "";
    info.colours = impl_->colourCaps.colours;
    if (impl_->active) getmaxyx(stdscr, info.rows, info.cols);
    return info;
}

void TerminalBackend::shutdown(int /*startAttr*/) {
    Impl& m = *impl_;
    if (!m.active) return;
    m.sound.silence();
    if (m.mouse) {
        m.stopMotionReports();
        mousemask(0, nullptr);
    }
    m.handBack();
    m.resetCursorShape();
    curs_set(1);
    wattrset(stdscr, A_NORMAL);
    endwin();
    std::fflush(stdout);
    m.active = false;
    signals::SetScreenActive(false);
}

// ------------------------------------------------------------ Input

InputEvent TerminalBackend::waitInput(int timeoutMs) {
    Impl& m = *impl_;
    if (!m.active) return {};
    InputEvent ev;
    // Continued after a suspension: the terminal is ours again, and the
    // console hears of it as of a resize (everything is drawn again).
    const auto resume = [&m, &ev] {
        endwin();
        m.enterProgramMode();
        ev.kind = InputEvent::Kind::Resize;
        return ev;
    };
    for (bool first = true;; first = false) {
        if (signals::TakeResumption()) return resume();
        if (m.keys.ready()) {
            ev.kind = InputEvent::Kind::Key;
            ev.key = m.keys.take();
            return ev;
        }
        if (!m.queued.empty()) {
            ev = m.queued.front();
            m.queued.pop_front();
            return ev;
        }
        // A unit that made no key ends the wait unless part of one is held.
        if (!first && !m.keys.holding()) return {};
        Impl::Pending in{};
        if (!m.readUnit(m.keys.holding() ? m.keys.wait() : timeoutMs, in)) {
            if (!m.keys.holding()) {
                if (signals::TakeResumption()) return resume();
                return {};
            }
            m.keys.pause();
            continue;
        }
        if (in.function && (in.code == KEY_RESIZE || in.code == KEY_MOUSE)) {
            m.keys.pause();  // what was held counts as it stands
            if (in.code == KEY_RESIZE) {
                m.resized();
                InputEvent resize;
                resize.kind = InputEvent::Kind::Resize;
                m.queued.push_back(resize);
            } else {
                m.collectMouse();
            }
            first = true;  // the queue has what is to be handed over
            continue;
        }
        const char* name = in.function ? keyname(in.code) : nullptr;
        m.keys.feed({in.function, in.code, name != nullptr ? name : ""});
    }
}

// Drops the keys that have arrived but not yet been read. Mouse reports and
// resizes are kept: losing a button release would leave the button down.
void TerminalBackend::flushInput() {
    Impl& m = *impl_;
    m.pending.clear();
    m.keys.clear();
    if (!m.active) return;
    wtimeout(stdscr, 0);
    wint_t ch = 0;
    for (int rc; (rc = wget_wch(stdscr, &ch)) != ERR;) {
        if (rc != KEY_CODE_YES) continue;
        if (ch == KEY_MOUSE) {
            m.collectMouse();
        } else if (ch == KEY_RESIZE) {
            m.resized();
            InputEvent ev;
            ev.kind = InputEvent::Kind::Resize;
            m.queued.push_back(ev);
        }
    }
}

ShiftState TerminalBackend::shiftState() {
    return impl_->linuxConsole ? linuxconsole::ReadShiftState() : ShiftState{};
}

bool TerminalBackend::locksReadable() { return impl_->linuxConsole; }

bool TerminalBackend::mouseAvailable() { return impl_->mouse; }

int TerminalBackend::mouseButtons() { return impl_->mouse ? 2 : 0; }

void TerminalBackend::setMouseVisible(bool) {
    // The terminal draws its own pointer.
}

// ------------------------------------------------------------ Host

Clock TerminalBackend::now() { return hostprobe::Now(); }

void TerminalBackend::playTones(const std::vector<Tone>& tones) {
    if (EnvIs("KESTRO_SOUND", "off") || tones.empty()) return;
    if (!impl_->sound.play(tones)) bell();
}

void TerminalBackend::bell() {
    if (impl_->active) beep();
}

bool TerminalBackend::printerReady() { return impl_->printer.ready(); }

int TerminalBackend::printJob(const std::string& bytes) { return impl_->printer.printJob(bytes); }

int TerminalBackend::runCommandInterpreter(const std::string& command,
                                           const std::string& typeAhead) {
    Impl& m = *impl_;
    if (m.active) m.leaveProgramMode();
    // What the program wrote above the cursor (the note on how to come back)
    // stays in view on the cleared normal screen above the shell's prompt.
    if (m.haveModel) {
        std::fputs(WithoutPadding(Capability("clear")).c_str(), stdout);
        std::string lines;
        for (int r = 1; r < m.modelCursorRow; ++r) {
            std::string text;
            for (int c = 1; c <= kCols; ++c)
                text += static_cast<char>(m.model[(r - 1) * kCols + c - 1].ch);
            text.erase(text.find_last_not_of(' ') + 1);
            lines += cp437::ToUtf8(text) + "\n";
        }
        std::fputs(lines.c_str(), stdout);
    }
    std::fflush(stdout);
    const int status = RunShell(command, typeAhead);
    if (m.active) m.enterProgramMode();
    return status;
}

std::string TerminalBackend::commandInterpreterPath() { return ShellPath(); }

int TerminalBackend::osVersion() { return hostprobe::OsVersion(); }

std::string TerminalBackend::programPath() { return hostprobe::ProgramPath(); }

std::string TerminalBackend::currentDirectory() { return hostprobe::CurrentDirectory(); }

long TerminalBackend::freeMemory() { return hostprobe::FreeMemory(); }

std::string TerminalBackend::userName() { return hostprobe::UserName(); }

int TerminalBackend::directoryStatus(const std::string& path) {
    return hostprobe::DirectoryStatus(path);
}

ProcessorInfo TerminalBackend::processorInfo() { return hostprobe::Processor(); }

MemoryInfo TerminalBackend::memoryInfo() { return hostprobe::Memory(); }

DeviceInfo TerminalBackend::deviceInfo() { return hostprobe::Devices(); }

FileSystemInfo TerminalBackend::fileSystemInfo(const std::string& directory) {
    return hostprobe::FileSystem(directory);
}

}  // namespace kestro
