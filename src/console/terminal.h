// The console backend for a real terminal: the screen model is shown with
// ncursesw at the top-left corner, keys come through the one translation
// table of keymap.h, the mouse through the terminal's mouse reporting, sound
// through the console tone ioctl, a sound server or the bell, and the printer
// through the host printer. The terminal is restored on every way out,
// including signals and crashes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/console.h"

namespace kestro {

class TerminalBackend : public Backend {
public:
    // Takes over the terminal on standard input and output; throws
    // std::runtime_error when they are not a terminal or it cannot be used.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(const std::array<Cell, kRows * kCols>& cells, int cursorRow, int cursorCol,
                 bool cursorVisible, CursorShape shape) override;
    InputEvent waitInput(int timeoutMs) override;
    void flushInput() override;
    ShiftState shiftState() override;
    bool mouseAvailable() override;
    void setMouseVisible(bool visible) override;
    Clock now() override;
    void playTones(const std::vector<Tone>& tones) override;
    void bell() override;
    int displayType() override;
    bool monochromePort() override;
    int startAttribute() override;
    bool printerReady() override;
    int printJob(const std::string& bytes) override;
    int runCommandInterpreter(const std::string& command, const std::string& typeAhead) override;
    void shutdown(int startAttr) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// --- the command interpreter's prompt ---

enum class ShellKind { Bash, Zsh, Other };

// Which prompt language the shell at this path speaks (by its file name).
ShellKind ShellKindOf(std::string_view shellPath);

// The prompt text of a PROMPT command waiting in the type-ahead
// ("prompt KS} $P \r" gives "KS} $P "); empty when the type-ahead holds none.
std::string PromptCommandOf(std::string_view typeAhead);

// A DOS prompt text ($P path, $G ">", $L "<", $B "|", $Q "=", $$ "$",
// $_ new line, $N drive, $D date, $T time, $E escape, $H backspace) as the
// value of PS1 for the given shell.
std::string Ps1FromDosPrompt(std::string_view dosPrompt, ShellKind kind);

}  // namespace kestro
