// The text console: one 25 x 80 model of code page 437 cells with attributes,
// the keyboard with its 15-key type-ahead, the mouse, channels to files, the
// printer and the screen, the clock and the speaker. Everything the program
// shows or reads goes through here; a Backend connects the model to the host
// (a real terminal, or a scripted headless one for tests).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/host_info.h"
#include "console/keys.h"

namespace kestro {

constexpr int kRows = 25;
constexpr int kCols = 80;

// Attribute 255 in print-at writes characters only.
constexpr int kKeepAttribute = 255;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

enum class CursorShape { Underline, Block };

// Saved screen rectangle: characters and attributes, row-major.
struct SavedRect {
    int top = 0, left = 0, bottom = 0, right = 0;
    std::vector<Cell> cells;
};

struct ShiftState {
    bool caps = false;
    bool num = false;
    bool insert = false;
    bool alt = false;
    // False where the terminal cannot tell whether Alt is held down; the
    // menu then treats Alt+letter as a highlight without the release choice.
    bool altKnown = false;
};

struct Tone {
    int frequency = 0;  // Hz
    int ticks = 0;      // clock ticks of about 55 ms
};

struct Clock {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
};

// A calendar date as the clock gives it.
struct Date {
    int year = 1980, month = 1, day = 1;
    bool operator==(const Date&) const = default;
};

enum class MouseButton { Left = 0, Right = 1 };

// One mouse report from the host: pointer cell (1-based) and buttons down.
struct MouseEvent {
    int row = 1, col = 1;
    bool left = false;
    bool right = false;
};

// What a backend hands the console: a key code, a mouse report, a resize or
// nothing within the timeout.
struct InputEvent {
    enum class Kind { None, Key, Mouse, Resize } kind = Kind::None;
    int key = 0;
    MouseEvent mouse{};
};

// Thrown by the headless backend when a test's script of keys has run out:
// the program would otherwise wait for a key forever.
class ScriptExhausted : public std::runtime_error {
  public:
    ScriptExhausted() : std::runtime_error("scripted input exhausted") {}
};

// The screen side of the host.
class Display {
  public:
    virtual ~Display() = default;
    // Bring the host display up to date with the model (only changed cells).
    virtual void present(const std::array<Cell, kRows * kCols>& cells, int cursorRow, int cursorCol,
                         bool cursorVisible, CursorShape shape) = 0;
    virtual int displayType() = 0;
    virtual bool monochromePort() = 0;
    // The attribute under the cursor when the program started.
    virtual int startAttribute() = 0;
    virtual TerminalInfo terminalInfo() = 0;
    // Leaves the full-screen mode for good (Quit); safe to call twice.
    virtual void shutdown(int startAttr) = 0;
};

// The keyboard and mouse side of the host.
class Input {
  public:
    virtual ~Input() = default;
    // Wait at most timeoutMs for input (0: do not wait).
    virtual InputEvent waitInput(int timeoutMs) = 0;
    // Drops keys the host has queued but not yet delivered.
    virtual void flushInput() = 0;
    virtual ShiftState shiftState() = 0;
    // True where the lock keys' states can be read (shiftState() then
    // changes without any input arriving, so waits are kept short).
    virtual bool locksReadable() = 0;
    virtual bool mouseAvailable() = 0;
    virtual int mouseButtons() = 0;
    virtual void setMouseVisible(bool visible) = 0;
};

// Everything else the program asks of the machine: clock, sound, printer,
// command interpreter and the facts of the system.
class Host {
  public:
    virtual ~Host() = default;
    virtual Clock now() = 0;
    // Plays one sound effect (a sequence of tones) and returns when done.
    virtual void playTones(const std::vector<Tone>& tones) = 0;
    virtual void bell() = 0;
    // Printer: readiness and one complete job (the bytes between open and close).
    virtual bool printerReady() = 0;
    virtual int printJob(const std::string& bytes) = 0;  // 0 or an error number
    // Leaves the full-screen mode, runs the command interpreter, comes back.
    virtual int runCommandInterpreter(const std::string& command, const std::string& typeAhead) = 0;
    // The program runCommandInterpreter starts, for messages.
    virtual std::string commandInterpreterPath() = 0;
    // Kernel release as major x 100 + minor.
    virtual int osVersion() = 0;
    virtual std::string programPath() = 0;
    virtual std::string currentDirectory() = 0;
    virtual long freeMemory() = 0;  // bytes
    virtual std::string userName() = 0;
    // 0 when the directory (a host path) exists and can be listed, else the
    // error number of the failure.
    virtual int directoryStatus(const std::string& path) = 0;
    virtual ProcessorInfo processorInfo() = 0;
    virtual MemoryInfo memoryInfo() = 0;
    virtual FileSystemInfo fileSystemInfo(const std::string& directory) = 0;
    virtual DeviceInfo deviceInfo() = 0;
};

// A complete host connection. Implementations: TerminalBackend (ncursesw)
// and HeadlessBackend (tests).
class Backend : public Display, public Input, public Host {};

// Error numbers that channel and file operations report (DOS numbering).
namespace err {
constexpr int kDiskFull = 61;
constexpr int kDeviceUnavailable = 68;
constexpr int kWriteProtected = 70;
constexpr int kPathNotFound = 76;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kFileAlreadyOpen = 55;
constexpr int kBadChannel = 52;
constexpr int kInputPastEnd = 62;
}  // namespace err

enum class ChannelMode { Input, Output, Append };

// What a channel writes to a file: the program's code page 437 text as
// UTF-8 (control characters, line ends and form feeds among them, kept as
// they are), or its bytes exactly as given.
enum class ChannelText { Utf8, Bytes };

// The kinds of line end a channel has read.
namespace lineend {
constexpr int kLf = 1;    // line feed alone
constexpr int kCrLf = 2;  // carriage return and line feed
constexpr int kCr = 4;    // carriage return alone
}  // namespace lineend

struct FileEntry {
    std::string name;      // file name only, as code page 437 text (what is shown)
    std::string hostPath;  // the file's exact path on the host (what is opened)
    std::uint8_t attributes = 0;
    std::uint64_t size = 0;
};
namespace fileattr {
constexpr std::uint8_t kReadOnly = 0x01;
constexpr std::uint8_t kHidden = 0x02;
constexpr std::uint8_t kSystem = 0x04;
constexpr std::uint8_t kArchive = 0x20;
}  // namespace fileattr

class Channels;  // files.h

// A file as the console's file operations take it: either a name typed by
// the user (code page 437 text with DOS spellings, resolved on the host as
// ResolvePath says), or the exact host path of a file a directory listing
// gave (FileEntry::hostPath), which is opened as it is: a name that cannot
// be shown in code page 437, or holds a "\", still opens that very file.
class FileName {
  public:
    FileName(const std::string& typed) : text_(typed) {}  // NOLINT: typed names convert
    FileName(const char* typed) : text_(typed) {}         // NOLINT
    static FileName Exact(const std::string& hostPath) {
        FileName f{hostPath};
        f.exact_ = true;
        return f;
    }
    const std::string& text() const { return text_; }
    bool exact() const { return exact_; }

  private:
    std::string text_;
    bool exact_ = false;
};

// What kind of answer the program waits for, told to a prompt listener.
enum class PromptKind {
    Number,  // a numeric field
    Date,    // a date field
    Text,    // a one-line text field
    Key,     // a one-key question (Y/N and the like)
    More,    // the pause between two pages of a table (N stops it)
    End,     // the question that ends a calculation
};

// A question as it opens: its kind, its prompt text (code page 437) and the
// shape of its field.
struct Prompt {
    PromptKind kind = PromptKind::Number;
    std::string text;
    int row = 0;
    int width = 0;     // integer positions of a numeric field; cells of a text field
    int decimals = 0;  // decimals of a numeric field
    bool optional = false;
    std::string shown;  // what the field opens with
    int col = 0;        // where the field starts on the row
    int cells = 0;      // how many cells it takes
};

// Told about every question the program asks and every answer a field
// takes. The program runs the same with or without one; a listener lets a
// caller that answers by script know which question its keys go to.
class PromptListener {
  public:
    virtual ~PromptListener() = default;
    virtual void asked(const Prompt& prompt) = 0;
    // The field took an answer; shown is the answer as the field shows it.
    virtual void accepted(const std::string& shown) = 0;
    // The field turned the answer down and asks again.
    virtual void refused(const std::string& why) = 0;
    // Text printed past the bottom row scrolled the screen: topRow (code
    // page 437) is leaving it.
    virtual void scrolled(const std::string& topRow) { (void)topRow; }
    // A full page of a table stands on the screen and is about to give way
    // to the next one without a pause.
    virtual void pageFilled() {}
};

// The console: the one model of the 25 x 80 screen and everything else the
// program asks of the host, in three groups:
//   - the screen: sequential printing at the cursor, direct writes into
//     cells, rectangles, saving and restoring, reading cells back;
//   - the keyboard and mouse: keys, the type-ahead, lock states, idling
//     until input, the mouse driver's calls, and the prompt listener that
//     is told of questions and answers;
//   - the host: report channels and files, the printer, the clock, sounds,
//     the command interpreter and the system probes.
class Console {
  public:
    explicit Console(Backend& backend);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // --- screen, sequential ---
    void locate(std::optional<int> row, std::optional<int> col);
    int cursorRow() const { return row_; }
    int cursorColumn() const { return col_; }
    void showCursor(CursorShape shape = CursorShape::Underline);
    void hideCursor();
    bool cursorVisible() const { return cursorVisible_; }
    CursorShape cursorShape() const { return cursorShape_; }
    void setTextMode();
    void setColour(int fg, int bg);
    int currentAttribute() const { return attr_; }
    void clearScreen();
    void print(const std::string& text);
    void printContinued(const std::string& text);
    void tabTo(int column);

    // --- screen, direct ---
    void printAt(const std::string& text, int row, int col, int attr);
    void drawBox(int top, int left, int bottom, int right, int style, int attr);
    void fillRect(int top, int left, int bottom, int right, int attr);
    void paintRect(int top, int left, int bottom, int right, int attr);
    enum class Direction { Up, Down, Left, Right };
    void scrollRect(int top, int left, int bottom, int right, Direction dir, int count,
                    int fillAttr);
    SavedRect saveRect(int top, int left, int bottom, int right) const;
    void restoreRect(const SavedRect& saved);
    std::uint8_t cellChar(int row, int col) const;
    std::uint8_t cellAttr(int row, int col) const;
    // A text that grew past the place it was given on a row (a figure in its
    // overflow form), kept one per row so that the next text written there
    // can follow it instead of covering its end (the screen helpers' use).
    struct GrownText {
        int start = 0;  // first and last column written
        int end = 0;
        std::string text;
    };
    GrownText& grownText(int row) { return grownTexts_[static_cast<std::size_t>(row)]; }
    // The characters of one row, columns from..to, as code page 437 bytes.
    std::string rowText(int row, int from = 1, int to = kCols) const;

    // --- keyboard ---
    std::string pollKey();
    // The next input: a key typed ahead is returned at once; otherwise the
    // screen is shown and the console sleeps until input arrives or the
    // clock's next change (idle). Returns the key, or "" when the input was
    // not a key (a mouse report, a resize) or none came.
    std::string nextInput();
    int peekKey();
    void flushKeys();
    void pushKeys(const std::string& text);
    ShiftState shiftState();
    // Polling readers call this when no key was waiting: it shows the screen
    // and sleeps until input arrives or the timeout passes, so an idle
    // program uses next to no processor time. By default the wait lasts
    // until the clock shows the next minute (one second at most where the
    // lock keys can be read); a timeout given shortens it.
    static constexpr int kUntilClockChanges = -1;
    void idle(int timeoutMs = kUntilClockChanges);
    // Show the model on the host now; nothing is sent when no cell and
    // nothing about the cursor changed since the last time.
    void present();
    // How long idle() waits without a timeout of its own, in ms.
    int idleWait();

    // --- keyboard: the mouse ---
    int mouseReset();
    void mouseShow();
    void mouseHide();
    struct MouseStatus {
        int row = 1, col = 1;
        bool left = false, right = false;
    };
    MouseStatus mouseState();
    struct MousePresses {
        int count = 0;
        int row = 1, col = 1;
    };
    MousePresses mousePresses(MouseButton button);
    void mouseLimits(int top, int left, int bottom, int right);
    // Forgets the button presses counted so far. A tool that did not use a
    // click made while it was open calls this, so the click does not reach
    // whatever waits for keys after it.
    void discardMouseClicks();

    // --- keyboard: the prompts asked and answered ---
    // The listener is told of questions and answers; none by default.
    void setPromptListener(PromptListener* listener) { listener_ = listener; }
    void announce(const Prompt& prompt) {
        if (listener_ != nullptr) listener_->asked(prompt);
    }
    void accepted(const std::string& shown) {
        if (listener_ != nullptr) listener_->accepted(shown);
    }
    void refused(const std::string& why) {
        if (listener_ != nullptr) listener_->refused(why);
    }
    void pageFilled() {
        if (listener_ != nullptr) listener_->pageFilled();
    }

    // --- host: channels and files (files.cpp) ---
    int freeChannel() const;
    [[nodiscard]] int openChannel(const FileName& name, ChannelMode mode, int channel);
    // A file at this exact host path is scratch, read back and removed at
    // once: written as any other, but never synced to disk.
    void treatAsScratch(const std::string& hostPath);
    // How an output channel writes its text (UTF-8 unless told otherwise).
    void setChannelText(int channel, ChannelText text);
    [[nodiscard]] int writeLine(int channel, const std::string& text);
    [[nodiscard]] int writeContinued(int channel, const std::string& text);
    // A line of screen cells and CR LF: each code, those below 32 included,
    // is written as the symbol the screen shows for it.
    [[nodiscard]] int writeGlyphLine(int channel, const std::string& cells);
    [[nodiscard]] int readLine(int channel, std::string& line);
    // The same, taking at most limit + 1 characters of the line: a line
    // longer than limit gives that many, and the rest of it stays unread
    // (the next read goes on with it). A file is read in bounded memory
    // however long its lines are.
    [[nodiscard]] int readLine(int channel, std::string& line, std::size_t limit);
    bool endOfFile(int channel) const;
    // The kinds of line end read so far from an input channel (lineend bits).
    int lineEndsRead(int channel) const;
    // The host's own reason (an errno value) for the last channel operation
    // that failed; 0 before any.
    int lastHostError() const;
    // Closes a channel: a printer job is sent, a new file takes its name.
    // Returns the error of the close, or of an earlier write to the channel
    // that failed (its file is then not left half-written).
    [[nodiscard]] int closeChannel(int channel);
    void closeAllChannels();
    bool isOpen(int channel) const;
    bool printerReady();
    [[nodiscard]] int deleteFile(const std::string& name);
    [[nodiscard]] int renameFile(const std::string& from, const std::string& to);
    std::vector<FileEntry> listFiles(const std::string& pattern);
    int countMatchingFiles(const std::string& pattern);

    // --- host: files the text editor loads and saves (files.cpp) ---
    // True when the name is an existing regular file.
    bool fileExists(const FileName& name);
    // The size of an existing regular file; nothing for anything else.
    std::optional<std::uint64_t> fileSize(const FileName& name);
    // Closes an output channel to a file whose old text is to be kept under
    // backupName (a typed path). Only once
    // the new text is complete does the old file become the backup
    // (replacing an older one) and the new text take the file's name. On
    // any failure the file and an older backup stay as they were, and the
    // error is returned. For a new file there is nothing to keep.
    [[nodiscard]] int closeChannelKeepingBackup(int channel, const FileName& backupName);
    // Shows the screen and waits ms milliseconds (a pause of one or more
    // clock ticks); keys typed meanwhile stay in the type-ahead.
    void pause(int ms);

    // --- host: clock, sound, command interpreter, system probes ---
    std::string today();        // "MM-DD-YYYY"
    Date date();                // today as numbers
    std::string currentTime();  // "HH:MM:SS"
    // The command interpreter's exit status, or kNotStarted.
    static constexpr int kNotStarted = -1;
    int runCommandInterpreter(const std::string& command);
    std::string commandInterpreterPath();
    int osVersion();
    std::string programPath();
    std::string currentDirectory(char drive = 0);
    // Sounds show the screen first: they hold the program until they end.
    void sound(int frequency, int ticks);
    void playTones(const std::vector<Tone>& tones);
    void bell();
    long freeMemory();
    int displayType();
    bool monochromePort();
    int startAttribute();
    // Leaves the full-screen mode for good, with the screen shown last.
    void shutdown(int startAttr);
    // The user's name (KESTRO_USER, the full name or the login) as code page 437.
    std::string userName();
    // The path check of the file tools: 0 when the typed directory exists
    // and can be listed, else the error number of the failure.
    int directoryStatus(const std::string& typedDir);
    ProcessorInfo processorInfo();
    MemoryInfo memoryInfo();
    FileSystemInfo fileSystemInfo(const std::string& typedDir);
    TerminalInfo terminalInfo();
    MouseInfo mouseInfo();
    DeviceInfo deviceInfo();
    // The host connection, for the console's own parts (channels, printer).
    Host& host() { return backend_; }

    // How many direct writes ran past the end of their row with more than
    // blanks. Such a text runs on into the next rows, as on the PC's screen;
    // blanks do so to clear rows, but no screen of the program is laid out
    // with text running on, so a count above 0 shows a line too long for
    // its place.
    int rowOverruns() const { return rowOverruns_; }

  private:
    void putChar(int row, int col, std::uint8_t ch, int attr);
    void newline();
    void pump(int timeoutMs);
    bool pumped_ = false;  // the last pump took an input of any kind
    void takeEvent(const InputEvent& ev);

    Backend& backend_;
    std::array<Cell, kRows * kCols> cells_{};
    int row_ = 1, col_ = 1;
    int attr_ = 7;
    bool cursorVisible_ = true;
    CursorShape cursorShape_ = CursorShape::Underline;

    std::array<GrownText, kRows + 1> grownTexts_{};
    std::deque<int> typeAhead_;
    bool insert_ = false;

    bool mousePresent_ = false;
    bool mouseVisible_ = false;
    MouseStatus mouse_{};
    MousePresses presses_[2]{};
    int mouseTop_ = 1, mouseLeft_ = 1, mouseBottom_ = kRows, mouseRight_ = kCols;

    int rowOverruns_ = 0;
    std::unique_ptr<Channels> channels_;
    PromptListener* listener_ = nullptr;

    // What the backend was last given, so an unchanged screen is not sent.
    std::array<Cell, kRows * kCols> presentedCells_{};
    int presentedRow_ = 0, presentedCol_ = 0;
    bool presentedVisible_ = false;
    CursorShape presentedShape_ = CursorShape::Underline;
    bool presentedOnce_ = false;
};

// True for the printer's device name, "LPT1:" (or "LPT1"), in any case.
bool IsPrinterDevice(std::string_view name);

// Turns a key text of poll-key into a key code: the character code, or
// 256 x scan code for an extended key (NUL followed by the scan code).
int KeyCodeOf(const std::string& keyText);
// The inverse: the key text for a key code.
std::string KeyTextOf(int keyCode);

}  // namespace kestro
