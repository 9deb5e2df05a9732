// The command interpreter of the shell step: $SHELL (or /bin/sh) run in the
// normal terminal with a prompt that says where the user is ("KS} " and the
// current directory) and how to come back. The terminal backend leaves its
// full-screen mode around the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestro {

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

// The ways of writing "exit" with capitals (EXIT, Exit, eXit ...), which end
// the interactive shell as "exit" does, and the alias command that makes
// them do so in bash, zsh and a POSIX sh.
std::vector<std::string> ExitSpellings();
std::string ExitAliasCommand();

// The command interpreter: $SHELL, or /bin/sh when it is unset or empty.
std::string ShellPath();

// Runs the command (the interactive shell when empty) with the prompt of
// the type-ahead's PROMPT command (by default "KS} $P ") and waits for it.
// Returns its exit status, 128 + the signal that ended it, or -1 when it
// could not be started.
int RunShell(const std::string& command, const std::string& typeAhead);

}  // namespace kestro
