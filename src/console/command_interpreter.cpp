#include "console/command_interpreter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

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

std::string Ps1FromDosPrompt(std::string_view dos, ShellKind kind) {
    std::string out;
    auto literal = [&](char c) {
        switch (kind) {
            case ShellKind::Bash:
                // Prompt escapes, parameter expansion and history numbers.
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

// A bash start-up file that reads the usual ones and then sets the prompt.
std::string WriteBashRc(const std::string& ps1) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path =
        std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/kestro-rc-XXXXXX";
    std::vector<char> name(path.begin(), path.end());
    name.push_back(0);
    const int fd = mkstemp(name.data());
    if (fd < 0) return {};
    const std::string text =
        "[ -f /etc/bash.bashrc ] && . /etc/bash.bashrc\n"
        "[ -f ~/.bashrc ] && . ~/.bashrc\n"
        "PS1=" +
        SingleQuoted(ps1) + "\n";
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!ok) {
        unlink(name.data());
        return {};
    }
    return name.data();
}

// posix_spawn's file actions and attributes, released on every way out.
class SpawnSetup {
  public:
    SpawnSetup() {
        actionsOk_ = ::posix_spawn_file_actions_init(&actions_) == 0;
        attrOk_ = ::posix_spawnattr_init(&attr_) == 0;
    }
    ~SpawnSetup() {
        if (actionsOk_) ::posix_spawn_file_actions_destroy(&actions_);
        if (attrOk_) ::posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    bool ok() const { return actionsOk_ && attrOk_; }
    posix_spawn_file_actions_t* actions() { return &actions_; }
    posix_spawnattr_t* attr() { return &attr_; }

  private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attr_{};
    bool actionsOk_ = false, attrOk_ = false;
};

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

int RunShell(const std::string& command, const std::string& typeAhead) {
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

    int status = -1;
    {
        ShellSignalsIgnored ignored;
        SpawnSetup setup;
        if (setup.ok()) {
            // The shell starts with every signal at its default action and
            // nothing blocked, whatever the program had arranged.
            sigset_t defaults, none;
            sigfillset(&defaults);
            sigemptyset(&none);
            ::posix_spawnattr_setsigdefault(setup.attr(), &defaults);
            ::posix_spawnattr_setsigmask(setup.attr(), &none);
            ::posix_spawnattr_setflags(
                setup.attr(), static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
            pid_t pid = -1;
            if (::posix_spawn(&pid, shell.c_str(), setup.actions(), setup.attr(), argv.data(),
                              envp.data()) == 0) {
                int wstatus = 0;
                while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
                }
                if (WIFEXITED(wstatus))
                    status = WEXITSTATUS(wstatus);
                else if (WIFSIGNALED(wstatus))
                    status = 128 + WTERMSIG(wstatus);
            } else {
                const char msg[] = "kestro: cannot start the command interpreter\n";
                const ssize_t ignoredBytes = ::write(STDERR_FILENO, msg, sizeof msg - 1);
                (void)ignoredBytes;
            }
        }
    }
    if (!rcFile.empty()) ::unlink(rcFile.c_str());
    return status;
}

}  // namespace kestro
