// The console backend for a real terminal: the screen model is shown with
// ncursesw at the top-left corner, keys come through the one translation
// table of keymap.h, the mouse through the terminal's mouse reporting, sound
// through sound.h, the printer through the host printer and the shell step
// through command_interpreter.h. signals.h restores the terminal on every
// way out, including signals and crashes.
#pragma once

#include <memory>
#include <string>

#include "console/command_interpreter.h"
#include "console/console.h"

namespace kestro {

class TerminalBackend final : public Backend {
  public:
    // Takes over the terminal on standard input and output; throws
    // std::runtime_error when they are not a terminal or it cannot be used.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Display
    void present(const std::array<Cell, kRows * kCols>& cells, int cursorRow, int cursorCol,
                 bool cursorVisible, CursorShape shape) override;
    int displayType() override;
    bool monochromePort() override;
    int startAttribute() override;
    TerminalInfo terminalInfo() override;
    void shutdown(int startAttr) override;

    // Input
    InputEvent waitInput(int timeoutMs) override;
    void flushInput() override;
    ShiftState shiftState() override;
    bool locksReadable() override;
    bool mouseAvailable() override;
    int mouseButtons() override;
    void setMouseVisible(bool visible) override;

    // Host
    Clock now() override;
    void playTones(const std::vector<Tone>& tones) override;
    void bell() override;
    bool printerReady() override;
    int printJob(const std::string& bytes) override;
    int runCommandInterpreter(const std::string& command, const std::string& typeAhead) override;
    std::string commandInterpreterPath() override;
    int osVersion() override;
    std::string programPath() override;
    std::string currentDirectory() override;
    long freeMemory() override;
    std::string userName() override;
    int directoryStatus(const std::string& path) override;
    ProcessorInfo processorInfo() override;
    MemoryInfo memoryInfo() override;
    FileSystemInfo fileSystemInfo(const std::string& directory) override;
    DeviceInfo deviceInfo() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kestro
