/*
 * Each script builder (keys, type, mouse, pause, shift) appends steps to one queue and returns the
 * backend so calls chain. waitInput takes exactly one step per call: a shift step changes the
 * state shiftState() reports, a pause moves the fixed clock and gives an empty event, and anything
 * else is handed out as input. present keeps a copy of the last cells, and playTones and bell
 * snapshot that copy, so a test can check what was on screen when each sound began. Host questions
 * are answered from the public fields; unset optional ones fall back to probes of the real host.
 */
#include "console/headless.h"

#include <cstdio>

#include "console/cp437.h"
#include "console/host_probes.h"

namespace kestro {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend& HeadlessBackend::keys(std::initializer_list<int> codes) {
    for (int c : codes) {
        Step s;
        s.event.kind = InputEvent::Kind::Key;
        s.event.key = c;
        script_.push_back(s);
    }
    return *this;
}

HeadlessBackend& HeadlessBackend::type(const std::string& text) {
    for (char ch : text) {
        Step s;
        s.event.kind = InputEvent::Kind::Key;
        // Casting through unsigned char keeps bytes above 127 as codes 128 to 255 rather than
        // negative keys.
        s.event.key = static_cast<unsigned char>(ch);
        script_.push_back(s);
    }
    return *this;
}

HeadlessBackend& HeadlessBackend::mouse(int row, int col, bool left, bool right) {
    Step s;
    s.event.kind = InputEvent::Kind::Mouse;
    s.event.mouse = MouseEvent{row, col, left, right};
    script_.push_back(s);
    return *this;
}

HeadlessBackend& HeadlessBackend::pause(int ms) {
    Step s;
    s.pauseMs = ms;
    script_.push_back(s);
    return *this;
}

HeadlessBackend& HeadlessBackend::shift(ShiftState state) {
    Step s;
    s.setsShift = true;
    s.shift = state;
    script_.push_back(s);
    return *this;
}

void HeadlessBackend::present(const std::array<Cell, kRows * kCols>& cells, int, int, bool,
                              CursorShape) {
    ++presents;
    shown = cells;
}

void HeadlessBackend::playTones(const std::vector<Tone>& tones) {
    shownAtSound.push_back(shown);
    sounds.push_back(tones);
}

void HeadlessBackend::bell() {
    shownAtSound.push_back(shown);
    ++bells;
}

std::string HeadlessBackend::programPath() { return program ? *program : hostprobe::ProgramPath(); }

std::string HeadlessBackend::currentDirectory() {
    return directory ? *directory : hostprobe::CurrentDirectory();
}

long HeadlessBackend::freeMemory() { return freeBytes; }

std::string HeadlessBackend::userName() { return user; }

int HeadlessBackend::directoryStatus(const std::string& path) {
    const auto it = directoryErrors.find(path);
    return it != directoryErrors.end() ? it->second : hostprobe::DirectoryStatus(path);
}

FileSystemInfo HeadlessBackend::fileSystemInfo(const std::string& dir) {
    return fileSystem ? *fileSystem : hostprobe::FileSystem(dir);
}

// msCarry_ keeps the part below a whole second across calls, so two pauses of 600 ms advance the
// clock one second and leave 200 ms carried; each full second ripples into minutes and hours.
void HeadlessBackend::advanceClock(int ms) {
    msCarry_ += ms;
    while (msCarry_ >= 1000) {
        msCarry_ -= 1000;
        if (++clock.second < 60) continue;
        clock.second = 0;
        if (++clock.minute < 60) continue;
        clock.minute = 0;
        if (++clock.hour < 24) continue;
        clock.hour = 0;  // the date stays: tests that need midnight set it themselves
    }
}

InputEvent HeadlessBackend::waitInput(int timeoutMs) {
    // A shift step is checked before the empty test, so it takes a pass of its own even as the
    // last step.
    if (!script_.empty() && script_.front().setsShift) {
        // A change of the shift keys is a pass of its own with no key.
        shiftNow_ = script_.front().shift;
        script_.pop_front();
        return {};
    }
    if (script_.empty()) {
        // A zero timeout is a poll and gets an empty event; any blocking wait on an empty script
        // throws ScriptExhausted, so a test that runs out of input fails instead of hanging.
        if (timeoutMs == 0) return {};
        throw ScriptExhausted();
    }
    Step s = script_.front();
    script_.pop_front();
    if (s.pauseMs > 0) {
        advanceClock(s.pauseMs);
        return {};
    }
    return s.event;
}

int HeadlessBackend::printJob(const std::string& bytes) {
    // A nonzero printerError fails every job with that number and records nothing.
    if (printerError != 0) return printerError;
    printerJobs.push_back(bytes);
    return 0;
}

int HeadlessBackend::runCommandInterpreter(const std::string& command,
                                           const std::string& typeAhead) {
    // Each run is recorded as command and type-ahead joined by "|".
    commands.push_back(command + "|" + typeAhead);
    return shellStatus;
}

void HeadlessBackend::shutdown(int attr) {
    shutDown = true;
    shutdownAttr = attr;
}

std::string ScreenRowUtf8(const Console& console, int row, int from, int to) {
    return cp437::ToUtf8(console.rowText(row, from, to));
}

// Each row is prefixed by its number, two wide, and bracketed by bars, e.g. " 3|...|".
std::string ScreenDump(const Console& console) {
    std::string out;
    for (int r = 1; r <= kRows; ++r) {
        char num[8];
        std::snprintf(num, sizeof num, "%2d|", r);
        out += num;
        out += ScreenRowUtf8(console, r);
        out += "|\n";
    }
    return out;
}

}  // namespace kestro
