#include "console/terminal.h"

#include "console/cp437.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
// After <sys/wait.h>: the kernel headers bring their own copy of its names.
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <vector>

// ncursesw, wide-character interface (after the system headers: it defines
// a few short macro names).
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "console/cp437.h"
#include "console/host_printer.h"
#include "console/keymap.h"

extern char** environ;

namespace kestro {
namespace {

// ------------------------------------------------------------ emergency exit
//
// Signal handlers may run at any moment, so they restore the terminal with
// async-signal-safe calls only: the terminal modes saved at start-up and the
// escape sequences that leave the alternate screen, stop mouse reporting,
// reset the colours and show the cursor.

termios gSavedModes{};
volatile sig_atomic_t gHaveSavedModes = 0;
volatile sig_atomic_t gCursesActive = 0;

constexpr char kResetSequence[] =
    "\033[?1049l\033[?1000l\033[?1002l\033[?1003l\033[?1006l\033[?1l\033>\033[0m\033[?25h";

void EmergencyRestore() {
    if (!gCursesActive) return;
    gCursesActive = 0;
    if (gHaveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
    ssize_t left = static_cast<ssize_t>(sizeof kResetSequence - 1);
    const char* p = kResetSequence;
    while (left > 0) {
        const ssize_t n = write(STDOUT_FILENO, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= n;
    }
}

// SIGINT, SIGTERM, SIGHUP: restore and end with the usual status.
extern "C" void OnTerminatingSignal(int sig) {
    EmergencyRestore();
    _exit(128 + sig);
}

// A crash: restore, then let the default action take place (core dump).
// The handler is installed with SA_RESETHAND | SA_NODEFER.
extern "C" void OnCrashSignal(int sig) {
    EmergencyRestore();
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnTerminate() {
    EmergencyRestore();
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "kestro: unexpected error: %s\n", ex.what());
        } catch (...) {
            std::fprintf(stderr, "kestro: unexpected error\n");
        }
    }
    std::abort();
}

constexpr int kTerminatingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

// Which of the terminating signals were ignored when the program started
// (nohup, a background job): they stay ignored.
bool gIgnoredAtStart[std::size(kTerminatingSignals)] = {};

void NoteIgnoredSignals() {
    for (std::size_t i = 0; i < std::size(kTerminatingSignals); ++i) {
        struct sigaction old {};
        sigaction(kTerminatingSignals[i], nullptr, &old);
        gIgnoredAtStart[i] = old.sa_handler == SIG_IGN;
    }
}

void InstallHandlers() {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnTerminatingSignal;
    for (int sig : kTerminatingSignals) {
        sigaddset(&sa.sa_mask, sig);
    }
    for (std::size_t i = 0; i < std::size(kTerminatingSignals); ++i) {
        if (!gIgnoredAtStart[i]) sigaction(kTerminatingSignals[i], &sa, nullptr);
    }

    struct sigaction crash {};
    sigemptyset(&crash.sa_mask);
    crash.sa_handler = OnCrashSignal;
    crash.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : kCrashSignals) sigaction(sig, &crash, nullptr);

    std::set_terminate(OnTerminate);
}

// ------------------------------------------------------------ small helpers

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

bool IsExecutableOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // An empty entry in PATH stands for the current directory.
        const std::string full =
            (end == start ? std::string(".") : dirs.substr(start, end - start)) + "/" + program;
        if (access(full.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

void SleepMs(long ms) {
    if (ms <= 0) return;
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// DOS colour numbers to ANSI ones.
constexpr short kAnsiOfDos[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// A stand-in for terminals without a Unicode locale: plain ASCII.
wchar_t AsciiStandIn(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<wchar_t>(c);
    switch (c) {
        case 0x2500: case 0x2550: return L'-';
        case 0x2502: case 0x2551: return L'|';
        default: break;
    }
    if (c >= 0x2500 && c <= 0x257F) return L'+';
    if (c >= 0x2580 && c <= 0x259F) return L'#';
    if (c == 0x25A0) return L'*';
    return L'?';
}

constexpr const char kEnlarge[] = "Please enlarge the terminal to at least 80 x 25";

}  // namespace

// ------------------------------------------------------------ the backend

struct TerminalBackend::Impl {
    SCREEN* screen = nullptr;
    bool active = false;
    bool utf8 = true;

    // Colours.
    bool mono = false;
    bool colours16 = false;
    bool hasBlink = false;
    int pairLimit = 0;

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
    bool enlargeShown = false;
    int enlargeRows = 0, enlargeCols = 0;
    int cursorMode = -1;  // last curs_set value

    // Input.
    struct Pending {
        bool function;
        int code;
    };
    std::deque<Pending> pending;
    std::deque<InputEvent> queued;  // mouse reports (and resizes) not handed over yet
    bool mouse = false;
    bool mouseButtonMotion = false;
    bool motionPending = false;  // motion reports still to be asked for
    bool left = false, right = false;
    int earlyReturns = 0;  // reads that ended early with nothing read

    // Linux console.
    bool linuxConsole = false;
    bool consoleTone = false;

    // Sound server, looked for once.
    int soundServer = -1;  // -1 not yet known, 0 none, 1 present

    HostPrinter printer;

    void start();
    void initColours();
    void enableMouse();
    void update();
    void stopMotionReports();
    attr_t AttributesFor(std::uint8_t attr, short& pair, bool& blank) const;
    void drawCell(int index, const Cell& cell);
    void draw();
    void showEnlarge(int rows, int cols);
    bool tooSmall(int& rows, int& cols) const;
    bool next(int timeoutMs, Pending& out);
    bool inputEnded(bool returnedEarly);
    void collectMouse();
    void resized();
    bool soundServerAnswers();
    bool playThroughServer(const std::vector<Tone>& tones);
};

void TerminalBackend::Impl::start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        throw std::runtime_error(
            "kestro is a full-screen program: standard input and output must be a terminal");
    }
    if (tcgetattr(STDIN_FILENO, &gSavedModes) == 0) gHaveSavedModes = 1;

    std::setlocale(LC_ALL, "");
    auto isUtf8 = [] {
        const char* cs = nl_langinfo(CODESET);
        return cs != nullptr && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
    };
    if (!isUtf8()) {
        // Terminals are Unicode nowadays even where the locale says "C":
        // prefer a UTF-8 character type so the PC glyphs can be shown.
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "en_US.UTF-8");
    }
    utf8 = isUtf8();

    NoteIgnoredSignals();
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot use the terminal type \"") +
                                 (term != nullptr ? term : "") + "\" (is TERM set correctly?)");
    }
    set_term(screen);
    active = true;
    gCursesActive = 1;
    InstallHandlers();

    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    set_escdelay(25);
    meta(stdscr, TRUE);

    hasBlink = CapabilityPresent("blink");
    initColours();

    char flags = 0;
    linuxConsole = ioctl(STDIN_FILENO, KDGKBLED, &flags) == 0;
    consoleTone = linuxConsole && ioctl(STDIN_FILENO, KIOCSOUND, 0) == 0;

    if (!EnvIs("KESTRO_MOUSE", "off")) enableMouse();
}

void TerminalBackend::Impl::initColours() {
    mono = !has_colors() || EnvSet("NO_COLOR");
    if (mono) return;
    if (start_color() != OK) {
        mono = true;
        return;
    }
    colours16 = COLORS >= 16 && COLOR_PAIRS > 128;
    if (colours16) {
        pairLimit = 129;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg) {
                const short f = static_cast<short>(kAnsiOfDos[fg & 7] + (fg & 8));
                init_pair(static_cast<short>(1 + fg + 16 * bg), f, kAnsiOfDos[bg]);
            }
    } else {
        pairLimit = std::min(COLOR_PAIRS, 65);
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 8; ++fg) {
                const int pair = 1 + fg + 8 * bg;
                if (pair < pairLimit) init_pair(static_cast<short>(pair), kAnsiOfDos[fg], kAnsiOfDos[bg]);
            }
    }
}

void TerminalBackend::Impl::enableMouse() {
    mouseinterval(0);
    const mmask_t want = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                         REPORT_MOUSE_POSITION;
    mouse = mousemask(want, nullptr) != 0;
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
}

void TerminalBackend::Impl::stopMotionReports() {
    if (!mouseButtonMotion) return;
    std::fputs("\033[?1002l", stdout);
    std::fflush(stdout);
    motionPending = false;
}

// Curses attributes and colour pair of a PC attribute byte. blank is set
// when the text could not be seen on the PC either (same colour on same
// colour) and the terminal cannot show it that way.
attr_t TerminalBackend::Impl::AttributesFor(std::uint8_t attr, short& pair, bool& blank) const {
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 7;
    const bool blink = (attr & 128) != 0;
    attr_t a = A_NORMAL;
    blank = false;
    pair = 0;
    if (blink) a |= hasBlink ? A_BLINK : A_BOLD;
    if (mono) {
        // Light grey (or any colour under dark text) is the reverse video of
        // a monochrome screen; bright foregrounds are the intense ones.
        if (bg == 7 || (bg != 0 && (fg & 7) == 0)) a |= A_REVERSE;
        if (fg >= 8) a |= A_BOLD;
        if ((fg & 7) == bg && fg < 8) blank = true;
        return a;
    }
    if (colours16) {
        pair = static_cast<short>(1 + fg + 16 * bg);
        return a;
    }
    if (fg >= 8) a |= A_BOLD;
    int p = 1 + (fg & 7) + 8 * bg;
    if (p >= pairLimit) {
        // Only light grey on light grey falls outside a 64-pair terminal.
        p = 1 + 0 + 8 * bg;
        blank = true;
    }
    pair = static_cast<short>(p);
    return a;
}

void TerminalBackend::Impl::drawCell(int index, const Cell& cell) {
    short pair = 0;
    bool blank = false;
    const attr_t a = AttributesFor(cell.attr, pair, blank);
    const char32_t glyph = blank ? U' ' : cp437::ToUnicode(cell.ch);
    wchar_t text[2] = {static_cast<wchar_t>(glyph), 0};
    if (!utf8 || wcwidth(text[0]) != 1) text[0] = AsciiStandIn(glyph);
    cchar_t cc{};
    setcchar(&cc, text, a, pair, nullptr);
    // The bottom-right cell cannot move the cursor on; ncurses still puts it.
    mvwadd_wch(stdscr, index / kCols, index % kCols, &cc);
}

bool TerminalBackend::Impl::tooSmall(int& rows, int& cols) const {
    getmaxyx(stdscr, rows, cols);
    return rows < kRows || cols < kCols;
}

void TerminalBackend::Impl::showEnlarge(int rows, int cols) {
    if (enlargeShown && rows == enlargeRows && cols == enlargeCols) return;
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

    const int mode = modelCursorVisible ? (modelShape == CursorShape::Block ? 2 : 1) : 0;
    if (mode != cursorMode) {
        curs_set(mode);
        cursorMode = mode;
    }
    if (modelCursorVisible) {
        leaveok(stdscr, FALSE);
        wmove(stdscr, std::clamp(modelCursorRow, 1, kRows) - 1, std::clamp(modelCursorCol, 1, kCols) - 1);
    } else {
        leaveok(stdscr, TRUE);
    }
    update();
}

// The next unit of input: a character or a function key. Keys put back
// after an ESC that did not start a combination come first.
bool TerminalBackend::Impl::next(int timeoutMs, Pending& out) {
    if (!pending.empty()) {
        out = pending.front();
        pending.pop_front();
        return true;
    }
    wtimeout(stdscr, timeoutMs < 0 ? -1 : timeoutMs);
    wint_t ch = 0;
    const auto started = std::chrono::steady_clock::now();
    const int rc = wget_wch(stdscr, &ch);
    if (rc == ERR) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count();
        if (inputEnded(timeoutMs > 20 && waited < timeoutMs / 2)) {
            throw std::runtime_error("the terminal has gone away (end of input)");
        }
        return false;
    }
    earlyReturns = 0;
    out = Pending{rc == KEY_CODE_YES, static_cast<int>(ch)};
    return true;
}

// After a read that gave nothing: true when the terminal has hung up.
// A read that ends early with input still reported waiting is an end of
// file as well once it keeps happening.
bool TerminalBackend::Impl::inputEnded(bool returnedEarly) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 0) < 0) return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    if (returnedEarly && (p.revents & POLLIN)) return ++earlyReturns >= 3;
    earlyReturns = 0;
    return false;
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

bool TerminalBackend::Impl::soundServerAnswers() {
    if (soundServer < 0) {
        bool server = EnvSet("PULSE_SERVER");
        if (!server) {
            const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            struct stat st {};
            if (runtime != nullptr && *runtime != 0) {
                const std::string socket = std::string(runtime) + "/pulse/native";
                server = stat(socket.c_str(), &st) == 0;
            }
        }
        if (!server && IsExecutableOnPath("pactl")) {
            server = std::system("pactl info </dev/null >/dev/null 2>&1") == 0;
        }
        soundServer = server && IsExecutableOnPath("pacat") ? 1 : 0;
    }
    return soundServer == 1;
}

bool TerminalBackend::Impl::playThroughServer(const std::vector<Tone>& tones) {
    constexpr int kRate = 22050;
    constexpr std::int16_t kLevel = 6000;
    std::vector<std::int16_t> samples;
    for (const Tone& t : tones) {
        const long count = static_cast<long>(t.ticks) * 55 * kRate / 1000;
        const bool audible = t.frequency >= 20 && t.frequency < kRate / 2;
        for (long i = 0; i < count; ++i) {
            std::int16_t s = 0;
            if (audible) {
                // Square wave: the first half of each period high.
                const long phase = (i * 2L * t.frequency / kRate) % 2;
                s = phase == 0 ? kLevel : static_cast<std::int16_t>(-kLevel);
            }
            samples.push_back(s);
        }
    }
    if (samples.empty()) return true;

    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &old);
    FILE* out = popen(
        "pacat --raw --format=s16le --rate=22050 --channels=1 </dev/null >/dev/null 2>&1", "w");
    bool ok = false;
    if (out != nullptr) {
        const std::size_t written = std::fwrite(samples.data(), sizeof samples[0], samples.size(), out);
        const int status = pclose(out);
        ok = written == samples.size() && status == 0;
    }
    sigaction(SIGPIPE, &old, nullptr);
    return ok;
}

// ------------------------------------------------------------ Backend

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

InputEvent TerminalBackend::waitInput(int timeoutMs) {
    Impl& m = *impl_;
    if (!m.active) return {};
    if (!m.queued.empty()) {
        InputEvent ev = m.queued.front();
        m.queued.pop_front();
        return ev;
    }
    Impl::Pending in{};
    if (!m.next(timeoutMs, in)) return {};

    InputEvent ev;
    if (in.function) {
        if (in.code == KEY_RESIZE) {
            m.resized();
            ev.kind = InputEvent::Kind::Resize;
            return ev;
        }
        if (in.code == KEY_MOUSE) {
            m.collectMouse();
            if (m.queued.empty()) return {};
            ev = m.queued.front();
            m.queued.pop_front();
            return ev;
        }
        const char* name = keyname(in.code);
        ev.key = keymap::Translate({true, 0, name != nullptr ? name : ""});
    } else if (in.code == 27) {
        Impl::Pending after{};
        if (!m.next(0, after)) {
            ev.key = key::Esc;
        } else if (!after.function && keymap::StartsSequence(after.code)) {
            // A control sequence the terminal description does not name.
            std::string seq(1, static_cast<char>(after.code));
            std::vector<Impl::Pending> taken{after};
            bool complete = false;
            Impl::Pending c{};
            while (seq.size() < 16 && m.next(25, c)) {
                taken.push_back(c);
                if (c.function || c.code < 0x20 || c.code > 0x7E) break;
                const bool ends = keymap::EndsSequence(seq, c.code);
                seq += static_cast<char>(c.code);
                if (ends) {
                    complete = true;
                    break;
                }
            }
            if (complete) {
                ev.key = keymap::TranslateSequence(seq);
            } else {
                // ESC and what followed were separate keys after all.
                for (auto it = taken.rbegin(); it != taken.rend(); ++it) m.pending.push_front(*it);
                ev.key = key::Esc;
            }
        } else {
            const char* name = after.function ? keyname(after.code) : nullptr;
            ev.key = keymap::TranslateAfterEscape({after.function, after.code, name != nullptr ? name : ""});
            if (ev.key == 0) {
                m.pending.push_front(after);
                ev.key = key::Esc;
            }
        }
    } else {
        ev.key = keymap::Translate({false, in.code, {}});
    }
    if (ev.key != 0) ev.kind = InputEvent::Kind::Key;
    return ev;
}

// Drops the keys that have arrived but not yet been read. Mouse reports and
// resizes are kept: losing a button release would leave the button down.
void TerminalBackend::flushInput() {
    Impl& m = *impl_;
    m.pending.clear();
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
    ShiftState s;
    if (!impl_->linuxConsole) return s;
    char flags = 0;
    if (ioctl(STDIN_FILENO, KDGKBLED, &flags) == 0) {
        s.caps = (flags & K_CAPSLOCK) != 0;
        s.num = (flags & K_NUMLOCK) != 0;
    }
    char shift = 6;  // TIOCLINUX subcode: the shift state
    if (ioctl(STDIN_FILENO, TIOCLINUX, &shift) == 0) {
        s.alt = (shift & (1 << KG_ALT)) != 0;
        s.altKnown = true;
    }
    return s;
}

bool TerminalBackend::mouseAvailable() { return impl_->mouse; }

void TerminalBackend::setMouseVisible(bool) {
    // The terminal draws its own pointer.
}

Clock TerminalBackend::now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Clock{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void TerminalBackend::playTones(const std::vector<Tone>& tones) {
    Impl& m = *impl_;
    if (EnvIs("KESTRO_SOUND", "off") || tones.empty()) return;
    if (m.consoleTone) {
        for (const Tone& t : tones) {
            const int divisor = t.frequency > 18 ? 1193180 / t.frequency : 0;
            ioctl(STDIN_FILENO, KIOCSOUND, divisor);
            SleepMs(static_cast<long>(t.ticks) * 55);
        }
        ioctl(STDIN_FILENO, KIOCSOUND, 0);
        return;
    }
    if (m.soundServerAnswers() && m.playThroughServer(tones)) return;
    bell();
}

void TerminalBackend::bell() {
    if (impl_->active) beep();
}

int TerminalBackend::displayType() { return impl_->mono ? 1 : 7; }

bool TerminalBackend::monochromePort() { return impl_->mono; }

int TerminalBackend::startAttribute() { return 7; }

bool TerminalBackend::printerReady() { return impl_->printer.ready(); }

int TerminalBackend::printJob(const std::string& bytes) { return impl_->printer.printJob(bytes); }

// ------------------------------------------------------------ the shell

ShellKind ShellKindOf(std::string_view shellPath) {
    const std::size_t slash = shellPath.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? shellPath : shellPath.substr(slash + 1);
    if (name == "bash") return ShellKind::Bash;
    if (name == "zsh") return ShellKind::Zsh;
    return ShellKind::Other;
}

std::string PromptCommandOf(std::string_view typeAhead) {
    constexpr std::string_view kCommand = "prompt";
    if (typeAhead.size() < kCommand.size()) return {};
    for (std::size_t i = 0; i < kCommand.size(); ++i) {
        const char c = typeAhead[i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kCommand[i]) return {};
    }
    std::string_view rest = typeAhead.substr(kCommand.size());
    if (rest.empty() || (rest[0] != ' ' && rest[0] != '\t')) return {};
    rest.remove_prefix(1);
    const std::size_t end = rest.find_first_of("\r\n");
    return std::string(rest.substr(0, end));
}

std::string Ps1FromDosPrompt(std::string_view dos, ShellKind kind) {
    std::string out;
    auto literal = [&](char c) {
        switch (kind) {
            case ShellKind::Bash:
                // Prompt escapes, parameter expansion and history numbers.
                if (c == '\\') out += "\\\\";
                else if (c == '$') out += "\\044";
                else if (c == '`') out += "\\140";
                else if (c == '!') out += "!!";
                else out += c;
                break;
            case ShellKind::Zsh:
                if (c == '%') out += "%%";
                else out += c;
                break;
            case ShellKind::Other:
                if (c == '\\' || c == '$' || c == '`') out += '\\';
                out += c;
                break;
        }
    };
    for (std::size_t i = 0; i < dos.size(); ++i) {
        const char c = dos[i];
        if (c != '$' || i + 1 == dos.size()) {
            literal(c);
            continue;
        }
        const char code = dos[++i];
        switch (code >= 'a' && code <= 'z' ? static_cast<char>(code - 'a' + 'A') : code) {
            case 'P':
                out += kind == ShellKind::Bash ? "\\w" : kind == ShellKind::Zsh ? "%~" : "${PWD}";
                break;
            case 'G': literal('>'); break;
            case 'L': literal('<'); break;
            case 'B': literal('|'); break;
            case 'Q': literal('='); break;
            case '$': literal('$'); break;
            case '_': out += '\n'; break;
            case 'N': literal('C'); break;
            case 'D':
                if (kind == ShellKind::Bash) out += "\\D{%a %m-%d-%Y}";
                else if (kind == ShellKind::Zsh) out += "%D{%a %m-%d-%Y}";
                break;
            case 'T':
                if (kind == ShellKind::Bash) out += "\\t";
                else if (kind == ShellKind::Zsh) out += "%*";
                break;
            case 'E': out += '\033'; break;
            case 'H': out += '\b'; break;
            default: break;  // unknown codes show nothing
        }
    }
    return out;
}

namespace {

std::string SingleQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// A bash start-up file that reads the usual ones and then sets the prompt.
std::string WriteBashRc(const std::string& ps1) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/kestro-rc-XXXXXX";
    std::vector<char> name(path.begin(), path.end());
    name.push_back(0);
    const int fd = mkstemp(name.data());
    if (fd < 0) return {};
    const std::string text =
        "[ -f /etc/bash.bashrc ] && . /etc/bash.bashrc\n"
        "[ -f ~/.bashrc ] && . ~/.bashrc\n"
        "PS1=" + SingleQuoted(ps1) + "\n";
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!ok) {
        unlink(name.data());
        return {};
    }
    return name.data();
}

}  // namespace

int TerminalBackend::runCommandInterpreter(const std::string& command, const std::string& typeAhead) {
    Impl& m = *impl_;
    const char* shellEnv = std::getenv("SHELL");
    const std::string shell = shellEnv != nullptr && *shellEnv != 0 ? shellEnv : "/bin/sh";
    const ShellKind kind = ShellKindOf(shell);

    std::string dosPrompt = PromptCommandOf(typeAhead);
    if (dosPrompt.empty()) dosPrompt = "KS} $P ";
    const std::string ps1 = Ps1FromDosPrompt(dosPrompt, kind);

    std::vector<std::string> args{shell};
    std::string rcFile;
    if (!command.empty()) {
        args.push_back("-c");
        args.push_back(command);
    } else if (kind == ShellKind::Bash) {
        rcFile = WriteBashRc(ps1);
        if (!rcFile.empty()) {
            args.push_back("--rcfile");
            args.push_back(rcFile);
        }
        args.push_back("-i");
    }
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "PS1=", 4) != 0) env.emplace_back(*e);
    }
    env.push_back("PS1=" + ps1);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Leave the full-screen mode for the shell.
    if (m.active) {
        m.stopMotionReports();
        def_prog_mode();
        endwin();
        gCursesActive = 0;
    }
    // What the program wrote above the cursor (the note on how to come back)
    // stays in view on the normal screen above the shell's prompt.
    if (m.haveModel) {
        std::string lines;
        for (int r = 1; r < m.modelCursorRow; ++r) {
            std::string text;
            for (int c = 1; c <= kCols; ++c) text += static_cast<char>(m.model[(r - 1) * kCols + c - 1].ch);
            text.erase(text.find_last_not_of(' ') + 1);
            lines += cp437::ToUtf8(text) + "\n";
        }
        std::fputs(lines.c_str(), stdout);
    }
    std::fflush(stdout);

    struct sigaction ignore {}, oldInt {}, oldQuit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    int status = -1;
    const pid_t pid = fork();
    if (pid == 0) {
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH, SIGPIPE,
                        SIGCHLD, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            signal(sig, SIG_DFL);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(shell.c_str(), argv.data(), envp.data());
        const char msg[] = "kestro: cannot start the command interpreter\n";
        ssize_t ignored = write(STDERR_FILENO, msg, sizeof msg - 1);
        (void)ignored;
        _exit(127);
    }
    if (pid > 0) {
        int wstatus = 0;
        while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(wstatus)) status = WEXITSTATUS(wstatus);
        else if (WIFSIGNALED(wstatus)) status = 128 + WTERMSIG(wstatus);
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    if (!rcFile.empty()) unlink(rcFile.c_str());

    // Back to the full-screen mode, everything drawn again.
    if (m.active) {
        reset_prog_mode();
        gCursesActive = 1;
        if (m.mouse) {
            const mmask_t want = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED |
                                 BUTTON3_RELEASED | REPORT_MOUSE_POSITION;
            mousemask(want, nullptr);
            m.motionPending = m.mouseButtonMotion;
        }
        m.left = m.right = false;
        m.pending.clear();
        m.queued.clear();
        m.cursorMode = -1;
        m.shownValid = false;
        m.enlargeShown = false;
        clearok(curscr, TRUE);
        m.draw();
    }
    return status;
}

void TerminalBackend::shutdown(int /*startAttr*/) {
    Impl& m = *impl_;
    if (!m.active) return;
    if (m.consoleTone) ioctl(STDIN_FILENO, KIOCSOUND, 0);
    if (m.mouse) {
        m.stopMotionReports();
        mousemask(0, nullptr);
    }
    curs_set(1);
    wattrset(stdscr, A_NORMAL);
    endwin();
    std::fflush(stdout);
    m.active = false;
    gCursesActive = 0;
}

}  // namespace kestro
