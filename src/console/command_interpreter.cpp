#include "console/command_interpreter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "console/file_writer.h"
#include "console/spawn_setup.h"

extern char** environ;

namespace kestro {

ShellKind ShellKindOf(std::string_view shellPath) {
    const std::size_t slash = shellPath.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? shellPath : shellPath.substr(slash + 1);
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

namespace {

// A character of the prompt as itself in the shell's prompt: quoted from
// its prompt escapes, parameter expansion and history numbers.
void AppendLiteral(std::string& out, char c, ShellKind kind) {
    switch (kind) {
        case ShellKind::Bash:
            if (c == '\\')
                out += "\\\\";
            else if (c == '$')
                out += "\\044";
            else if (c == '`')
                out += "\\140";
            else if (c == '!')
                out += "!!";
            else
                out += c;
            break;
        case ShellKind::Zsh:
            if (c == '%')
                out += "%%";
            else
                out += c;
            break;
        case ShellKind::Other:
            if (c == '\\' || c == '$' || c == '`') out += '\\';
            out += c;
            break;
    }
}

}  // namespace

std::string Ps1FromDosPrompt(std::string_view dos, ShellKind kind) {
    std::string out;
    const auto literal = [&](char c) { AppendLiteral(out, c, kind); };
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
            case 'G':
                literal('>');
                break;
            case 'L':
                literal('<');
                break;
            case 'B':
                literal('|');
                break;
            case 'Q':
                literal('=');
                break;
            case '$':
                literal('$');
                break;
            case '_':
                out += '\n';
                break;
            case 'N':
                literal('C');
                break;
            case 'D':
                if (kind == ShellKind::Bash)
                    out += "\\D{%a %m-%d-%Y}";
                else if (kind == ShellKind::Zsh)
                    out += "%D{%a %m-%d-%Y}";
                break;
            case 'T':
                if (kind == ShellKind::Bash)
                    out += "\\t";
                else if (kind == ShellKind::Zsh)
                    out += "%*";
                break;
            case 'E':
                out += '\033';
                break;
            case 'H':
                out += '\b';
                break;
            default:
                break;  // unknown codes show nothing
        }
    }
    return out;
}

namespace {

std::string SingleQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string TempDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != 0 ? tmp : "/tmp";
}

// A new file of its own in the temporary directory holding text; empty
// when it cannot be made.
std::string WriteTempFile(const std::string& text) {
    const std::string path = TempDirectory() + "/kestro-rc-XXXXXX";
    std::vector<char> name(path.begin(), path.end());
    name.push_back(0);
    const int fd = mkstemp(name.data());
    if (fd < 0) return {};
    close(fd);
    if (WriteWholeFile(name.data(), text) != 0) {
        unlink(name.data());
        return {};
    }
    return name.data();
}

// What a start-up file adds after the user's own ones: the prompt and the
// spellings of EXIT the note on the screen promises.
std::string PromptAndExit(const std::string& ps1) {
    return "PS1=" + SingleQuoted(ps1) + "\n" + ExitAliasCommand() + "\n";
}

// The start-up files of one shell run, removed when it is over.
struct StartupFiles {
    std::vector<std::string> files;
    std::string directory;
    ~StartupFiles() {
        for (const std::string& f : files) ::unlink(f.c_str());
        if (!directory.empty()) ::rmdir(directory.c_str());
    }
};

// zsh reads its start-up files from $ZDOTDIR: a directory of our own whose
// .zshenv and .zshrc read the user's ones (from the ZDOTDIR the user had,
// else $HOME) before setting the prompt.
bool PrepareZsh(const std::string& ps1, StartupFiles& startup, std::vector<std::string>& env) {
    std::string path = TempDirectory() + "/kestro-zsh-XXXXXX";
    std::vector<char> name(path.begin(), path.end());
    name.push_back(0);
    if (mkdtemp(name.data()) == nullptr) return false;
    startup.directory = name.data();
    const char* userDir = std::getenv("ZDOTDIR");
    const bool hadDir = userDir != nullptr && *userDir != 0;
    const std::string dir = hadDir ? SingleQuoted(userDir) : std::string("\"$HOME\"");
    const std::string ours = SingleQuoted(startup.directory);
    const std::string zshenv =
        "ZDOTDIR=" + dir +
        "\n[ -f \"$ZDOTDIR/.zshenv\" ] && . \"$ZDOTDIR/.zshenv\"\nZDOTDIR=" + ours + "\n";
    const std::string zshrc =
        (hadDir ? "ZDOTDIR=" + dir + "\n" : std::string("unset ZDOTDIR\n")) +
        "[ -f \"${ZDOTDIR:-$HOME}/.zshrc\" ] && . \"${ZDOTDIR:-$HOME}/.zshrc\"\n" +
        PromptAndExit(ps1);
    for (const auto& [file, text] :
         {std::pair{std::string("/.zshenv"), zshenv}, std::pair{std::string("/.zshrc"), zshrc}}) {
        const std::string full = startup.directory + file;
        startup.files.push_back(full);
        if (WriteWholeFile(full, text) != 0) return false;
    }
    env.push_back("ZDOTDIR=" + startup.directory);
    return true;
}

// Signals the program leaves to the shell while it runs: the shell's own
// Ctrl+C, Ctrl+\ and Ctrl+Z are not for the program waiting behind it.
class ShellSignalsIgnored {
  public:
    ShellSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (std::size_t i = 0; i < kCount; ++i) ::sigaction(kSignals[i], &ignore, &old_[i]);
    }
    ~ShellSignalsIgnored() {
        for (std::size_t i = 0; i < kCount; ++i) ::sigaction(kSignals[i], &old_[i], nullptr);
    }
    ShellSignalsIgnored(const ShellSignalsIgnored&) = delete;
    ShellSignalsIgnored& operator=(const ShellSignalsIgnored&) = delete;

  private:
    static constexpr std::size_t kCount = 3;
    static constexpr int kSignals[kCount] = {SIGINT, SIGQUIT, SIGTSTP};
    struct sigaction old_[kCount] = {};
};

}  // namespace

std::string ShellPath() {
    const char* shellEnv = std::getenv("SHELL");
    return shellEnv != nullptr && *shellEnv != 0 ? shellEnv : "/bin/sh";
}

std::vector<std::string> ExitSpellings() {
    std::vector<std::string> out;
    for (int mask = 0; mask < 16; ++mask) {
        std::string word = "exit";
        for (int i = 0; i < 4; ++i)
            if ((mask & (1 << i)) != 0) word[i] = static_cast<char>(word[i] - 'a' + 'A');
        if (word != "exit") out.push_back(word);
    }
    return out;
}

std::string ExitAliasCommand() {
    std::string out = "alias";
    for (const std::string& word : ExitSpellings()) out += " " + word + "=exit";
    return out;
}

namespace {

// Our environment for the shell: without the variables that set its
// prompt and its start-up files, which are ours to set, and with its prompt.
std::vector<std::string> ShellEnvironment(const std::string& ps1) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "PS1=", 4) != 0 && std::strncmp(*e, "ENV=", 4) != 0 &&
            std::strncmp(*e, "ZDOTDIR=", 8) != 0)
            env.emplace_back(*e);
    }
    env.push_back("PS1=" + ps1);
    return env;
}

// An interactive shell reads a start-up file of ours after the user's own:
// bash through --rcfile, zsh through ZDOTDIR, a POSIX sh through ENV.
void AddStartupFile(ShellKind kind, const std::string& ps1, std::vector<std::string>& args,
                    std::vector<std::string>& env, StartupFiles& startup) {
    const char* userEnv = std::getenv("ENV");
    const char* userZdotdir = std::getenv("ZDOTDIR");
    if (kind == ShellKind::Bash) {
        const std::string rc = WriteTempFile(
            "[ -f /etc/bash.bashrc ] && . /etc/bash.bashrc\n"
            "[ -f ~/.bashrc ] && . ~/.bashrc\n" +
            PromptAndExit(ps1));
        if (!rc.empty()) {
            startup.files.push_back(rc);
            args.push_back("--rcfile");
            args.push_back(rc);
        }
        args.push_back("-i");
    } else if (kind == ShellKind::Zsh) {
        if (!PrepareZsh(ps1, startup, env) && userZdotdir != nullptr)
            env.push_back(std::string("ZDOTDIR=") + userZdotdir);
    } else {
        std::string text;
        if (userEnv != nullptr && *userEnv != 0) {
            const std::string own = SingleQuoted(userEnv);
            text = "[ -r " + own + " ] && . " + own + "\n";
        }
        const std::string rc = WriteTempFile(text + PromptAndExit(ps1));
        if (!rc.empty()) {
            startup.files.push_back(rc);
            env.push_back("ENV=" + rc);
        } else if (userEnv != nullptr) {
            env.push_back(std::string("ENV=") + userEnv);
        }
    }
}

// A command for the shell to run: it reads the user's own start-up
// variables as they were.
void AddCommand(const std::string& command, std::vector<std::string>& args,
                std::vector<std::string>& env) {
    args.push_back("-c");
    args.push_back(command);
    if (const char* userEnv = std::getenv("ENV")) env.push_back(std::string("ENV=") + userEnv);
    if (const char* userZdotdir = std::getenv("ZDOTDIR"))
        env.push_back(std::string("ZDOTDIR=") + userZdotdir);
}

// Starts the shell in the terminal's foreground group and waits for it:
// its exit status, 128 plus the signal that ended it, or -1 when it could
// not be started.
int SpawnAndWait(const std::string& shell, std::vector<std::string>& args,
                 std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    ShellSignalsIgnored ignored;
    SpawnSetup setup;
    if (!setup.ok()) return -1;
    setup.defaultSignals(false);
    pid_t pid = -1;
    if (::posix_spawn(&pid, shell.c_str(), setup.actions(), setup.attr(), argv.data(),
                      envp.data()) != 0)
        return -1;
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
    return -1;
}

}  // namespace

int RunShell(const std::string& command, const std::string& typeAhead) {
    const std::string shell = ShellPath();
    const ShellKind kind = ShellKindOf(shell);

    std::string dosPrompt = PromptCommandOf(typeAhead);
    if (dosPrompt.empty()) dosPrompt = "KS} $P ";
    const std::string ps1 = Ps1FromDosPrompt(dosPrompt, kind);

    std::vector<std::string> args{shell};
    std::vector<std::string> env = ShellEnvironment(ps1);
    StartupFiles startup;  // removed when the shell is done
    if (command.empty())
        AddStartupFile(kind, ps1, args, env, startup);
    else
        AddCommand(command, args, env);
    return SpawnAndWait(shell, args, env);
}

}  // namespace kestro
