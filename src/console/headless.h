// A console backend for tests: keys and mouse reports come from a script,
// the clock is fixed (and advances only when the script says so), sounds and
// printer jobs are recorded, and the screen is read from the console model.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace kestro {

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend();

    // --- script ---
    // Keys by code, in order.
    HeadlessBackend& keys(std::initializer_list<int> codes);
    // Each byte of text as one ordinary key.
    HeadlessBackend& type(const std::string& text);
    HeadlessBackend& mouse(int row, int col, bool left, bool right = false);
    // A pass of the polling loop with no input; the clock moves on by ms.
    HeadlessBackend& pause(int ms = 1000);
    // Sets the shift state that later readings report (Alt held, locks ...)
    // from this point of the script on.
    HeadlessBackend& shift(ShiftState state);
    std::size_t pending() const { return script_.size(); }
    // Forgets the rest of the script.
    void dropScript() { script_.clear(); }

    // --- settings ---
    Clock clock{1994, 6, 5, 9, 5, 0};
    int display = 7;
    bool mono = false;
    bool hasMouse = true;
    int startAttr = 7;
    bool printerOn = true;
    int printerError = 0;
    int osRelease = 600;  // what osVersion() answers (major x 100 + minor)
    // The command interpreter: its path and what a run of it returns.
    std::string shellPath = "/bin/sh";
    int shellStatus = 0;
    // The answers about the machine. The files a headless console opens
    // are real, so the unset path answers are the real host's (the test
    // program's path and directory, the real file system); everything else
    // is answered from these fields.
    std::optional<std::string> program;
    std::optional<std::string> directory;
    std::string user = "Headless User";  // the name for report footers
    long freeBytes = 500L << 10;
    std::map<std::string, int> directoryErrors;  // host path -> error number
    ProcessorInfo processor{"Headless test processor", 1, 1000, true};
    DeviceInfo devices{{4}, 1, 1, 2, false};  // a 1.44 MB diskette, a disk, LPT1, COM1-2
    MemoryInfo memory{64ULL << 20, 32ULL << 20};
    std::optional<FileSystemInfo> fileSystem;
    TerminalInfo terminal{"headless", 16, kRows, kCols};
    bool lockKeysReadable = false;

    // --- records ---
    std::vector<std::vector<Tone>> sounds;
    int bells = 0;
    std::vector<std::string> printerJobs;
    std::vector<std::string> commands;  // command-interpreter runs: type-ahead given
    int presents = 0;
    std::array<Cell, kRows * kCols> shown{};  // the cells last presented
    // What had been presented when each sound (or bell) started.
    std::vector<std::array<Cell, kRows * kCols>> shownAtSound;
    bool shutDown = false;
    int shutdownAttr = -1;

    // --- Display ---
    void present(const std::array<Cell, kRows * kCols>& cells, int cursorRow, int cursorCol,
                 bool cursorVisible, CursorShape shape) override;
    int displayType() override { return display; }
    bool monochromePort() override { return mono; }
    int startAttribute() override { return startAttr; }
    TerminalInfo terminalInfo() override { return terminal; }
    void shutdown(int startAttr) override;

    // --- Input ---
    InputEvent waitInput(int timeoutMs) override;
    void flushInput() override {}
    ShiftState shiftState() override { return shiftNow_; }
    bool locksReadable() override { return lockKeysReadable; }
    bool mouseAvailable() override { return hasMouse; }
    int mouseButtons() override { return 2; }
    void setMouseVisible(bool visible) override { mouseVisible = visible; }

    // --- Host ---
    Clock now() override { return clock; }
    void playTones(const std::vector<Tone>& tones) override;
    void bell() override;
    bool printerReady() override { return printerOn; }
    int printJob(const std::string& bytes) override;
    int runCommandInterpreter(const std::string& command, const std::string& typeAhead) override;
    std::string commandInterpreterPath() override { return shellPath; }
    int osVersion() override { return osRelease; }
    std::string programPath() override;
    std::string currentDirectory() override;
    long freeMemory() override;
    std::string userName() override;
    int directoryStatus(const std::string& path) override;
    ProcessorInfo processorInfo() override { return processor; }
    MemoryInfo memoryInfo() override { return memory; }
    FileSystemInfo fileSystemInfo(const std::string& dir) override;
    DeviceInfo deviceInfo() override { return devices; }

    bool mouseVisible = false;

  private:
    struct Step {
        InputEvent event;
        int pauseMs = 0;
        bool setsShift = false;
        ShiftState shift{};
    };
    void advanceClock(int ms);
    std::deque<Step> script_;
    ShiftState shiftNow_{};
    int msCarry_ = 0;
};

// Reads the screen of a console as UTF-8 text, for assertions and failure output.
std::string ScreenRowUtf8(const Console& console, int row, int from = 1, int to = kCols);
std::string ScreenDump(const Console& console);

}  // namespace kestro
