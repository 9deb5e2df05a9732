// kestro: the calculator suite on a Linux terminal.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_files.h"
#include "console/console.h"
#include "console/signals.h"
#include "console/terminal.h"
#include "shell/app.h"
#include "shell/calc_command.h"
#include "wiring/wiring.h"

namespace {

// The program's usage; the options of kestro calc come from its table.
std::string HelpText() {
    return "Usage: kestro [/B] [--help] [--version]\n"
           "       kestro calc [NAME [OPTIONS] [--] ANSWER...]\n"
           "       kestro calc NAME [--json | --csv] --batch FILE\n"
           "\n"
           "A full-screen suite of financial and everyday calculators for an 80 x 25\n"
           "terminal, with a file viewer, a text editor, a calendar (F1) and a desk\n"
           "calculator (F10), all behind one menu bar.\n"
           "\n"
           "  /B           use the monochrome colour set (any case, anywhere in the line)\n"
           "  --help       show this text and exit\n"
           "  --version    show the version and exit\n"
           "  calc         run a calculator from the command line (kestro calc --help):\n" +
           kestro::calc::OptionsHelp("    ") +
           "\n"
           "Environment: KESTRO_PRINTER, KESTRO_USER, KESTRO_SOUND=off, KESTRO_MOUSE=off,\n"
           "NO_COLOR, SHELL. See man kestro.\n";
}

// Prints text on standard output; 0, or 1 with a message when it could
// not be written (closed, full).
int PrintAndExit(const std::string& text) {
    const std::string failed = kestro::WriteStandardOutput(text);
    if (failed.empty()) return 0;
    std::fprintf(stderr, "kestro: standard output could not be written: %s\n", failed.c_str());
    return 1;
}

// The output of kestro calc: standard output in blocks (flushed whenever
// a batch waits for input), messages at once after what came before them.
class StreamedOutput : public kestro::calc::Output {
  public:
    void out(std::string_view text) override { stdout_.write(text); }
    void err(std::string_view text) override {
        stdout_.flush();
        kestro::WriteStandardError(text);
    }
    void flush() override { stdout_.flush(); }
    bool closed() const override { return !stdout_.failure().empty(); }
    bool stopAsked() const override { return kestro::signals::StopRequested() != 0; }
    int stopDescriptor() const override { return kestro::signals::StopDescriptor(); }
    void startBatch() override { kestro::signals::StopBetweenCases(); }
    const std::string& failure() const { return stdout_.failure(); }

  private:
    kestro::StandardOutput stdout_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "calc") {
        // The calculators as commands: no terminal is touched.
        // A signal that ends it leaves no half-written report behind.
        kestro::signals::InstallForCommand();
        StreamedOutput output;
        int rc = 1;
        kestro::calc::PendingReport report;
        try {
            rc = kestro::calc::Command({args.begin() + 1, args.end()}, output,
                                       kestro::WireOperations, report);
        } catch (const std::exception& e) {
            output.err(std::string("kestro calc: ") + e.what() + "\n");
        }
        output.flush();
        // A batch stopped by a signal ends by it, once what it did is out.
        kestro::signals::EndByStopSignal();
        if (!output.failure().empty()) {
            // The results did not get out: the report is not put in place either.
            std::fprintf(stderr, "kestro calc: standard output could not be written: %s\n",
                         output.failure().c_str());
            return 1;
        }
        if (const std::string notWritten = report.finish(); !notWritten.empty()) {
            std::fprintf(stderr, "%s\n", notWritten.c_str());
            return 1;
        }
        return rc;
    }
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return PrintAndExit(HelpText());
        if (a == "--version") return PrintAndExit(std::string("kestro ") + KESTRO_VERSION + "\n");
        if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "kestro: unknown option %s (try --help)\n", a.c_str());
            return 2;
        }
    }
    std::unique_ptr<kestro::TerminalBackend> backend;
    try {
        backend = std::make_unique<kestro::TerminalBackend>();
        kestro::Console console(*backend);
        const int rc = kestro::RunKestro(console, args, kestro::WireOperations);
        backend->shutdown(7);
        return rc;
    } catch (const std::exception& e) {
        if (backend) backend->shutdown(7);
        std::fprintf(stderr, "kestro: %s\n", e.what());
        return 1;
    }
}
