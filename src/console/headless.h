// A console backend for tests: keys and mouse reports come from a script,
// the clock is fixed (and advances only when the script says so), sounds and
// printer jobs are recorded, and the screen is read from the console model.
#pragma once

#include <deque>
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

    // --- settings ---
    Clock clock{1994, 6, 5, 9, 5, 0};
    int display = 7;
    bool mono = false;
    bool hasMouse = true;
    int startAttr = 7;
    bool printerOn = true;
    int printerError = 0;
    int osRelease = 600;

    // --- records ---
    std::vector<std::vector<Tone>> sounds;
    int bells = 0;
    std::vector<std::string> printerJobs;
    std::vector<std::string> commands;  // command-interpreter runs: type-ahead given
    int presents = 0;
    bool shutDown = false;
    int shutdownAttr = -1;

    // --- Backend ---
    void present(const std::array<Cell, kRows * kCols>& cells, int cursorRow, int cursorCol,
                 bool cursorVisible, CursorShape shape) override;
    InputEvent waitInput(int timeoutMs) override;
    void flushInput() override {}
    ShiftState shiftState() override { return shiftNow_; }
    bool mouseAvailable() override { return hasMouse; }
    void setMouseVisible(bool visible) override { mouseVisible = visible; }
    Clock now() override { return clock; }
    void playTones(const std::vector<Tone>& tones) override { sounds.push_back(tones); }
    void bell() override { ++bells; }
    int displayType() override { return display; }
    bool monochromePort() override { return mono; }
    int startAttribute() override { return startAttr; }
    bool printerReady() override { return printerOn; }
    int printJob(const std::string& bytes) override;
    int runCommandInterpreter(const std::string& command, const std::string& typeAhead) override;
    void shutdown(int startAttr) override;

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
