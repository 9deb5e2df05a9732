// "kestro calc": the calculators as commands. A calculator runs exactly as
// on the screen, through a console without a terminal; its declared
// questions take their answers from the command line in the order they are
// asked, and the result lines it announces are printed as text, JSON or CSV.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/file_writer.h"
#include "framework/registry.h"
#include "shell/app.h"

namespace kestro::calc {

// A menu item that the command can run.
struct Calculator {
    std::string name;  // the command's name: declared, or for a tool from the item's text
    Menu menu = Menu::System;
    int row = 0;
    std::string menuTitle;     // as on the menu bar
    std::string item;          // as in the menu
    bool interactive = false;  // a tool worked key by key, not run here
    // What the calculator declares it asks and answers (empty for a tool).
    CalculatorDeclaration declaration;
};

// The menu items, "Menu: Item", that have no command: worked key by key,
// or declaring nothing a command could ask.
std::vector<std::string> ScreenOnlyItems(const Wiring& wire);

// A name made from a menu item's text (a tool's, or a mistyped name to
// compare): lower case, apostrophes
// dropped, every other run of characters that are not letters or digits
// one "-" ("Home Owner's Cost Estimation" -> "home-owners-cost-estimation").
std::string CommandName(const std::string& itemText);

// Every menu item with an operation of its own, in menu order; an item on
// two menus once. Items the shell runs itself (colours, the shell step,
// Quit) are not among them; interactive tools are, marked as such. With
// `only`, just the one of that name (none when no item has it).
std::vector<Calculator> Calculators(const Wiring& wire, const std::string* only = nullptr);

// Calculator names close to a mistyped one, best first.
std::vector<std::string> CloseNames(const std::vector<Calculator>& all, const std::string& typed);

// One question as it was asked and answered.
struct Question {
    std::string key;  // the declared question's key
    AnswerKind kind = AnswerKind::Number;
    double value = 0;    // a number's value as taken
    std::string prompt;  // UTF-8
    std::string typed;   // the answer as given
    std::string answer;  // as the field took it
    int width = 0;       // a number field's integer positions
    int decimals = 0;    // a number field's decimals
};

struct Outcome {
    int status = 0;     // 0 done; 2 an answer refused or missing; 1 the run failed
    std::string error;  // what went wrong, for the user
    std::vector<Question> questions;
    std::vector<std::string> lines;    // the result lines, UTF-8
    std::vector<ResultEvent> results;  // the same with their figures
    std::vector<std::string> screen;   // rows 1-25 when the last lines were taken
    std::string report;                // the report file's bytes, when asked for
};

struct RunOptions {
    bool report = false;  // also write the report A at the end question writes
    // Keep the screen at the end in Outcome::screen.
    bool keepScreen = false;
    // Keep each question's prompt in Outcome::questions (JSON shows them).
    bool prompts = true;
    // Called after a run that gave results, with the application as the
    // run left it (before the next run resets it).
    std::function<void(AppContext&)> after = {};
    // Answers the questions asked once the answers given are used up
    // (nullopt: none, the run ends as without it).
    std::function<std::optional<std::string>(const QuestionDeclaration&)> more = {};
};

// The application the calculators run in from the command line: made and
// wired once, then each run starts from a new calculation's state (the
// reset the main loop makes before each calculation).
class Session {
  public:
    explicit Session(const Wiring& wire);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Outcome run(const Calculator& calculator, const std::vector<std::string>& answers,
                const RunOptions& options = {});

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Runs one calculator with the answers given, in a session of its own.
Outcome Run(const Calculator& calculator, const std::vector<std::string>& answers,
            const Wiring& wire, const RunOptions& options = {});

// The command's options, each as its usage line shows it.
struct OptionLine {
    std::string name;      // "--report"
    std::string alias;     // "-h", or ""
    std::string argument;  // "FILE", or ""
    std::string help;
};
std::vector<OptionLine> OptionLines();
// The options' lines of a usage text, each after `indent`.
std::string OptionsHelp(const std::string& indent);

// A --report file written but not yet in place: it takes its name only
// once the results have reached standard output, so a run that fails after
// the report was written leaves no new report behind.
struct PendingReport {
    FileWriter writer;
    std::string name;     // as given on the command line
    std::string command;  // "kestro calc NAME", for the message
    std::string bytes;    // what is still to be written (to a device)
    // Puts the report in place: "" or the message saying why it could not be.
    std::string finish();
};

// Where the command's output goes as it is made: a batch writes each
// case's output as soon as it is done.
class Output {
  public:
    virtual ~Output() = default;
    virtual void out(std::string_view text) = 0;  // standard output
    virtual void err(std::string_view text) = 0;  // messages
    // What was written so far is to reach its reader now (a batch is
    // about to wait for more input).
    virtual void flush() {}
    // Standard output takes no more (closed, full): a batch stops.
    virtual bool closed() const { return false; }
    // A stop was asked for: a batch ends after the case under way.
    virtual bool stopAsked() const { return false; }
    // A descriptor that becomes readable when a stop is asked for (-1:
    // none), so that a batch waiting for input ends at once.
    virtual int stopDescriptor() const { return -1; }
    // A batch begins: from now on a stop waits for the case under way.
    virtual void startBatch() {}
};

// The command line after "calc": writes to output and returns the exit
// status (0 done, 2 bad input or usage, 1 a file could not be written),
// leaving a --report file to the caller's report.finish(), to be called
// once the output has been written (dropping report drops the file).
int Command(const std::vector<std::string>& args, Output& output, const Wiring& wire,
            PendingReport& report);
// The same, collecting the output in out and err; a --report file is put
// in place before it returns.
int Command(const std::vector<std::string>& args, std::string& out, std::string& err,
            const Wiring& wire);

}  // namespace kestro::calc
