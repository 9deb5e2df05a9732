#include "shell/calc_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "console/command_files.h"
#include "console/command_line_backend.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "format/numbers.h"
#include "framework/context.h"
#include "framework/number_field.h"
#include "framework/report.h"
#include "shell/app_internal.h"
#include "shell/menu.h"

namespace kestro::calc {
namespace {

std::string RightTrimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string ScreenLine(const Console& con, int row) {
    return RightTrimmed(ScreenRowUtf8(con, row));
}

}  // namespace

std::string CommandName(const std::string& itemText) {
    std::string name;
    bool gap = false;
    for (unsigned char c : itemText) {
        if (c == '\'') continue;
        if (std::isalnum(c)) {
            if (gap && !name.empty()) name += '-';
            gap = false;
            name += static_cast<char>(std::tolower(c));
        } else {
            gap = true;
        }
    }
    return name;
}

namespace {

// Calls visit(ctx, menu, row, menu title, item text) for every menu row that
// runs an operation, built-in items aside, in menu order, until it returns
// false.
void ForEachOperationRow(const Wiring& wire,
                         const std::function<bool(AppContext&, Menu, int, const std::string&,
                                                  const std::string&)>& visit) {
    HeadlessBackend backend;
    Console con(backend);
    AppContext ctx(con);
    if (wire) wire(ctx);
    const MenuTable table = BuildMenuTable(ctx.operations, false);
    for (const MenuItem& item : ctx.operations.rows()) {
        const Registration* r = ctx.operations.at(item.menu, item.row);
        // The shell's own items (colours, the shell step, leaving) are no
        // commands.
        if (r->use == Use::Leave || r->command == "change-menu-text-screen-color" ||
            r->command == "shell-to-dos-prompt")
            continue;
        if (!visit(ctx, item.menu, item.row, table.at(0, static_cast<int>(item.menu)), r->text))
            return;
    }
}

}  // namespace

std::vector<Calculator> Calculators(const Wiring& wire, const std::string* only) {
    std::vector<Calculator> all;
    ForEachOperationRow(wire, [&](AppContext& ctx, Menu menu, int row, const std::string& title,
                                  const std::string& text) {
        // A calculator is named by its declaration; a tool worked key by key
        // has none, and is named after its menu text only to be told apart.
        // An item on two menus is one calculator, named once.
        const CalculatorDeclaration* declaration = ctx.operations.declaration(menu, row);
        const bool interactive = ctx.operations.use(menu, row) == Use::Interactive;
        if (declaration == nullptr && !interactive) return true;
        const std::string name = declaration != nullptr ? declaration->command : CommandName(text);
        if (only != nullptr && name != *only) return true;
        if (std::any_of(all.begin(), all.end(),
                        [&](const Calculator& c) { return c.name == name; }))
            return true;
        all.push_back({name, menu, row, title, text, interactive,
                       declaration != nullptr ? *declaration : CalculatorDeclaration{}});
        return only == nullptr;
    });
    return all;
}

std::vector<std::string> ScreenOnlyItems(const Wiring& wire) {
    std::vector<std::string> items;
    ForEachOperationRow(wire, [&](AppContext& ctx, Menu menu, int row, const std::string& title,
                                  const std::string& text) {
        if (ctx.operations.declaration(menu, row) != nullptr) return true;
        const std::string item = title + ": " + text;
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
        return true;
    });
    return items;
}

std::vector<std::string> CloseNames(const std::vector<Calculator>& all, const std::string& typed) {
    // Edit distance, and any name that contains what was typed.
    const auto distance = [](const std::string& a, const std::string& b) {
        std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
        for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            cur[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j)
                cur[j] = std::min(
                    {prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            std::swap(prev, cur);
        }
        return prev[b.size()];
    };
    const std::string wanted = CommandName(typed);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const Calculator& c : all) {
        const std::size_t d = distance(wanted, c.name);
        const bool contains = !wanted.empty() && c.name.find(wanted) != std::string::npos;
        if (contains || d <= std::max<std::size_t>(3, wanted.size() / 3))
            scored.push_back({contains ? 0 : d, c.name});
    }
    std::sort(scored.begin(), scored.end());
    std::vector<std::string> names;
    for (const auto& s : scored)
        if (names.size() < 5) names.push_back(s.second);
    return names;
}

namespace {

// No answer is left for a declared question.
struct NoAnswer {
    std::string key;
    std::string prompt;
};

std::string Utf8Trimmed(const std::string& cp437) { return RightTrimmed(cp437::ToUtf8(cp437)); }

// The command line's answers to the declared questions, in order, and the
// record of what each question took.
class ListedAnswers : public AnswerSource, public ResultSink {
  public:
    ListedAnswers(const std::vector<std::string>& answers, Outcome& outcome, std::string report)
        : answers_(answers), outcome_(outcome), report_(std::move(report)) {}

    std::string next(const QuestionDeclaration& q) override {
        if (next_ >= answers_.size()) throw NoAnswer{q.key, Utf8Trimmed(q.prompt)};
        Question asked;
        asked.key = q.key;
        asked.kind = q.kind;
        asked.prompt = TrimBlanks(Utf8Trimmed(q.prompt));
        asked.typed = answers_[next_];
        asked.width = q.field.width;
        asked.decimals = q.kind == AnswerKind::Number ? q.decimalCount() : 0;
        outcome_.questions.push_back(asked);
        return answers_[next_++];
    }

    void taken(const QuestionDeclaration& q, const std::string&, double value,
               const std::string& text) override {
        Question& asked = outcome_.questions.back();
        asked.value = value;
        asked.answer = q.kind == AnswerKind::Date
                           ? text.substr(0, 2) + "/" + text.substr(2, 2) + "/" + text.substr(4)
                           : text;
    }

    std::string reportPath() const override {
        reportAsked_ = !report_.empty();
        return report_;
    }
    // Whether the calculation asked where its report goes.
    bool reportAsked() const { return reportAsked_; }

    void add(ResultEvent event) override {
        event.text = Utf8Trimmed(event.text);
        outcome_.lines.push_back(event.text);
        outcome_.results.push_back(std::move(event));
    }

    std::size_t used() const { return next_; }

  private:
    const std::vector<std::string>& answers_;
    Outcome& outcome_;
    std::string report_;
    std::size_t next_ = 0;
    mutable bool reportAsked_ = false;
};

// A word of the command line as a message shows it: control characters
// written as \xHH (an escape sequence must not reach the terminal), and no
// more than 40 characters of it.
std::string Shown(const std::string& word) {
    constexpr std::size_t kMost = 40;
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto b = static_cast<unsigned char>(word[i]);
        // A UTF-8 continuation byte is part of the character before it.
        if ((b & 0xC0) != 0x80 && ++count > kMost) return out + "...";
        if (b < 0x20 || b == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += word[i];
        }
    }
    return out;
}

// Why the report of a run could not be written, in the host's words.
std::string ReportFailure(const Console& con) {
    const int why = con.lastHostError();
    return "the report could not be written" + (why != 0 ? ": " + SystemReason(why) : "");
}

Outcome Failed(Outcome outcome, int status, std::string why) {
    outcome.status = status;
    outcome.error = std::move(why);
    return outcome;
}

// A declared calculator run with the answers given: every question takes
// its answer through its declaration, every result line is collected as it
// is announced.
Outcome RunDeclared(const Calculator& calculator, const std::vector<std::string>& answers,
                    const Wiring& wire, const RunOptions& options) {
    Outcome outcome;
    std::optional<ScratchFile> report;
    if (options.report) {
        report.emplace();
        if (report->path().empty())
            return Failed(outcome, 1, "no room for the report: " + report->reason());
    }
    CommandLineBackend backend;
    Console con(backend);
    AppContext ctx(con);
    if (wire) wire(ctx);
    if (report) con.treatAsScratch(report->path());
    ListedAnswers listed(answers, outcome, report ? report->path() : "");
    ctx.answers = &listed;
    ctx.results = &listed;
    const auto numberOf = [&] { return std::to_string(outcome.questions.size()); };
    try {
        StartUp(ctx, {});
        PreparePass(ctx);
        con.setColour(7, 0);
        con.clearScreen();
        ctx.itemTitle = calculator.item;
        ctx.entry.decimals = 0;
        Dispatch(ctx, static_cast<int>(calculator.menu), calculator.row);
    } catch (const AnswerRefused& r) {
        return Failed(outcome, 2,
                      "answer " + numberOf() + " (\"" + Shown(r.given) + "\") to " + r.key + " \"" +
                          TrimBlanks(Utf8Trimmed(r.prompt)) + "\" was refused: " + r.why);
    } catch (const NoAnswer& q) {
        return Failed(outcome, 2,
                      "no answer given to question " +
                          std::to_string(outcome.questions.size() + 1) + ", " + q.key + " \"" +
                          TrimBlanks(q.prompt) + "\" (kestro calc " + calculator.name +
                          " --help lists the questions)");
    } catch (const ReportError&) {
        return Failed(outcome, 1, ReportFailure(con));
    } catch (const ScriptExhausted&) {
        // A report that failed waits for a key to go on, which nobody presses here.
        if (con.lastHostError() == 0) throw;
        return Failed(outcome, 1, ReportFailure(con));
    } catch (const AbandonCalculation&) {
        return Failed(outcome, 2, "the calculation was abandoned");
    } catch (const EndedWithMessage& m) {
        return Failed(outcome, 2, "no results: " + Utf8Trimmed(m.message));
    }
    if (options.keepScreen)
        for (int row = 1; row <= kRows; ++row) outcome.screen.push_back(ScreenLine(con, row));
    if (listed.used() < answers.size()) {
        const std::size_t left = answers.size() - listed.used();
        return Failed(outcome, 2,
                      std::to_string(left) + " answer" + (left == 1 ? "" : "s") +
                          " left over after the last question, from \"" +
                          Shown(answers[listed.used()]) + "\" on");
    }
    if (outcome.results.empty())
        return Failed(outcome, 2, "the calculation gave no results for these answers");
    if (report && !listed.reportAsked())
        return Failed(outcome, 2,
                      "these answers write no report: " + calculator.name +
                          " gives no copy of its results for them");
    if (report && !report->read(outcome.report))
        return Failed(outcome, 1, "the report could not be read back: " + report->reason());
    return outcome;
}

}  // namespace

Outcome Run(const Calculator& calculator, const std::vector<std::string>& answers,
            const Wiring& wire, const RunOptions& options) {
    return RunDeclared(calculator, answers, wire, options);
}

namespace {

const char* KindName(AnswerKind kind) {
    switch (kind) {
        case AnswerKind::Number:
            return "number";
        case AnswerKind::Date:
            return "date";
        case AnswerKind::Choice:
            return "key";
    }
    return "";
}

// A figure as CSV shows it: the shortest text without an exponent that
// reads back as the same number.
std::string PlainNumber(double value) {
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

nlohmann::json AsJson(const Calculator& c, const Outcome& outcome, const std::string* report) {
    nlohmann::json questions = nlohmann::json::array();
    for (const Question& q : outcome.questions) {
        nlohmann::json item = {
            {"question", q.prompt}, {"given", q.typed}, {"key", q.key}, {"kind", KindName(q.kind)}};
        if (q.kind == AnswerKind::Number)
            item["value"] = q.value;
        else
            item["value"] = q.answer;
        questions.push_back(item);
    }
    nlohmann::json results = nlohmann::json::array();
    for (const ResultEvent& r : outcome.results) {
        nlohmann::json figures = nlohmann::json::object();
        for (const auto& [name, value] : r.figures) figures[name] = value;
        nlohmann::json item = {{"text", r.text}, {"figures", figures}};
        if (!r.table.empty()) item["table"] = r.table;
        results.push_back(item);
    }
    nlohmann::json run = {{"calculator", c.name},
                          {"menu", c.menuTitle},
                          {"item", c.item},
                          {"questions", questions},
                          {"results", results}};
    if (report != nullptr) run["report"] = *report;
    return run;
}

// The figures of the rows of the calculator's table, one CSV line each,
// after a header of their names.
std::string TableCsv(const Calculator& c, const Outcome& outcome) {
    std::string text;
    bool header = false;
    for (const ResultEvent& r : outcome.results) {
        if (r.table.empty() || r.table != c.declaration.table) continue;
        std::string names;
        std::string values;
        for (const auto& [name, value] : r.figures) {
            names += (names.empty() ? "" : ",") + name;
            values += (values.empty() ? "" : ",") + PlainNumber(value);
        }
        if (!header) text += names + "\n";
        header = true;
        text += values + "\n";
    }
    return text;
}

const char* kUsage =
    "Usage: kestro calc                      list the calculators and their questions\n"
    "       kestro calc NAME --help          list one calculator's questions\n"
    "       kestro calc NAME [OPTIONS] [--] ANSWER...\n"
    "       kestro calc NAME [--json] --batch FILE\n"
    "Options: --json         print the questions, answers and results as JSON\n"
    "         --csv          print the rows of the calculator's table as CSV\n"
    "         --report FILE  also write the calculation's report (- to put it in the output)\n"
    "         --batch FILE   one set of answers per CSV line of FILE (- for standard input)\n";

std::string Listing(const Calculator& c) {
    std::string text = c.name + "  (" + c.menuTitle + ": " + c.item + ")\n";
    if (!c.declaration.table.empty())
        text += "    --csv gives the rows of its " + c.declaration.table + "\n";
    int n = 0;
    for (const QuestionDeclaration& q : c.declaration.questions) {
        text += "    " + std::to_string(++n) + ". " + q.key + ": " +
                TrimBlanks(cp437::ToUtf8(q.prompt)) + "\n";
        text += "       " + DescribeAnswer(q) + "\n";
    }
    std::string sample;
    for (const std::string& a : c.declaration.sample)
        sample += " " + (a.empty() || a.find(' ') != std::string::npos ? "\"" + a + "\"" : a);
    text += "    e.g. kestro calc " + c.name + sample + "\n";
    return text;
}

std::string ListText(const std::vector<Calculator>& all) {
    std::string text;
    for (const Calculator& c : all)
        if (!c.interactive) text += Listing(c);
    return text;
}

// One CSV line's fields: commas separate them, a field in double quotes may
// hold commas and doubled quotes.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The command's options, as parsed.
struct Options {
    bool json = false;
    bool csv = false;
    bool help = false;
    std::optional<std::string> report;
    std::optional<std::string> batch;
    std::vector<std::string> words;  // the name and the answers
};

// Parses the words after "calc". Returns "" or what is wrong with them.
// Options may stand anywhere among the words; "--" ends them, and so does
// the first word that reads as a negative number (answers may be negative):
// what follows is all answers.
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
    std::vector<std::string> unexpected;
    bool answersOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool number = a.size() > 1 && a[0] == '-' &&
                            (std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.');
        if (!answersOnly && (number || a == "--")) {
            answersOnly = true;
            if (a == "--") continue;
        }
        if (answersOnly || a.size() < 2 || a[0] != '-') {
            o.words.push_back(a);
        } else if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--csv") {
            o.csv = true;
        } else if (a.rfind("--report", 0) == 0 || a.rfind("--batch", 0) == 0) {
            const bool report = a.rfind("--report", 0) == 0;
            const std::string name = report ? "--report" : "--batch";
            std::optional<std::string>& target = report ? o.report : o.batch;
            std::optional<std::string> value;
            if (a.size() > name.size() && a[name.size()] == '=') {
                value = a.substr(name.size() + 1);
            } else if (a.size() > name.size()) {
                unexpected.push_back(a);  // --reports, --batchfile ...
                continue;
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                value = args[++i];  // "-" too: standard output or input
            }
            if (!value || value->empty())
                return name + (report ? " needs a file name (- for standard output)"
                                      : " needs a file name (- for standard input)");
            if (target) return name + " is given more than once";
            target = std::move(value);
        } else {
            unexpected.push_back(a);
        }
    }
    if (unexpected.empty()) return {};
    std::string what = unexpected.size() == 1 ? "unknown option" : "unknown options";
    for (const std::string& u : unexpected) what += " " + Shown(u);
    return what;
}

// Runs one set of answers for the command: the output text, or the error.
struct Produced {
    int status = 0;
    std::string text;
    std::string error;
};

Produced Produce(const Calculator& c, const std::vector<std::string>& answers, const Options& o,
                 const Wiring& wire, bool oneLine, PendingReport* pending) {
    Produced p;
    const bool reportHere = o.report && *o.report == "-";
    const Outcome outcome = Run(c, answers, wire, RunOptions{o.report.has_value(), false});
    if (outcome.status != 0) {
        p.status = outcome.status;
        p.error = outcome.error;
        return p;
    }
    if (outcome.lines.empty()) {
        p.status = 2;
        p.error = "the calculation gave no results for these answers";
        return p;
    }
    if (o.json) {
        const nlohmann::json run = AsJson(c, outcome, reportHere ? &outcome.report : nullptr);
        p.text = (oneLine ? run.dump() : run.dump(2)) + "\n";
    } else if (o.csv) {
        p.text = TableCsv(c, outcome);
        if (reportHere) p.text += outcome.report;  // after the table, as after the lines
    } else {
        for (const std::string& line : outcome.lines) p.text += line + "\n";
        if (reportHere) p.text += outcome.report;
    }
    if (o.report && !reportHere && pending != nullptr) {
        // Written now, so that a full disk is found before any result is
        // printed; in place only once the results are out (finish()).
        pending->name = Shown(*o.report);
        pending->command = "kestro calc " + c.name;
        int error = pending->writer.begin(*o.report, WriteKind::Replace);
        if (error == 0 && pending->writer.writesThrough())
            pending->bytes = outcome.report;  // a device: after the results, with them
        else if (error == 0)
            error = pending->writer.write(outcome.report);
        if (error != 0) {
            pending->writer.abandon();
            p.status = 1;
            p.error =
                "the report " + Shown(*o.report) + " could not be written: " + SystemReason(error);
        }
    }
    return p;
}

// The figures of a run as one CSV line, and their names as its header.
void FigureLine(const Outcome& outcome, std::string& names, std::string& values) {
    for (const ResultEvent& r : outcome.results)
        for (const auto& [name, value] : r.figures) {
            names += (names.empty() ? "" : ",") + name;
            values += (values.empty() ? "" : ",") + PlainNumber(value);
        }
}

int Batch(const Calculator& c, const Options& o, std::string& out, std::string& err,
          const Wiring& wire) {
    std::string input;
    const std::string why = ReadInput(*o.batch, input);
    if (!why.empty()) {
        err += "kestro calc: " + *o.batch + ": " + why + "\n";
        return 1;
    }
    int status = 0;
    std::string header;
    std::size_t lineNumber = 0;
    std::size_t from = 0;
    while (from < input.size()) {
        std::size_t end = input.find('\n', from);
        if (end == std::string::npos) end = input.size();
        std::string line = input.substr(from, end - from);
        from = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (TrimBlanks(line).empty()) continue;
        const std::vector<std::string> answers = CsvFields(line);
        if (o.json) {
            const Produced p = Produce(c, answers, o, wire, true, nullptr);
            if (p.status != 0) {
                err += "kestro calc " + c.name + ": line " + std::to_string(lineNumber) + ": " +
                       p.error + "\n";
                status = std::max(status, 2);
                continue;
            }
            out += p.text;
            continue;
        }
        const Outcome outcome = Run(c, answers, wire, RunOptions{});
        if (outcome.status != 0) {
            err += "kestro calc " + c.name + ": line " + std::to_string(lineNumber) + ": " +
                   outcome.error + "\n";
            status = std::max(status, 2);
            continue;
        }
        std::string names = "line";
        std::string values = std::to_string(lineNumber);
        FigureLine(outcome, names, values);
        // A new header whenever a line's figures differ from the last one's.
        if (names != header) out += names + "\n";
        header = names;
        out += values + "\n";
    }
    return status;
}

}  // namespace

std::string PendingReport::finish() {
    if (!writer.active()) return {};
    int error = bytes.empty() ? 0 : writer.write(bytes);
    if (error == 0) error = writer.commit();
    writer.abandon();
    if (error == 0) return {};
    return command + ": the report " + name + " could not be written: " + SystemReason(error);
}

int Command(const std::vector<std::string>& args, std::string& out, std::string& err,
            const Wiring& wire) {
    PendingReport report;
    const int status = Command(args, out, err, wire, report);
    const std::string failed = report.finish();
    if (failed.empty()) return status;
    err += failed + "\n";
    return 1;
}

int Command(const std::vector<std::string>& args, std::string& out, std::string& err,
            const Wiring& wire, PendingReport& report) {
    Options o;
    const std::string wrong = ParseOptions(args, o);
    if (!wrong.empty()) {
        err += "kestro calc: " + wrong + "\n" + kUsage;
        return 2;
    }
    if (o.words.empty()) {
        if (o.help) {
            out += kUsage;
            return 0;
        }
        if (o.json || o.csv || o.report || o.batch) {
            err += std::string("kestro calc: the options need a calculator's name\n") + kUsage;
            return 2;
        }
        out += ListText(Calculators(wire));
        // Dates, and what has no command.
        out += "\nDates are MM/DD/YY or MM/DD/YYYY (- also), from 01/01/1901 to 09/16/2069.\n";
        const std::vector<std::string> screenOnly = ScreenOnlyItems(wire);
        if (!screenOnly.empty()) {
            out += "Screen only (start kestro to use them):\n";
            for (const std::string& item : screenOnly) out += "    " + item + "\n";
        }
        return 0;
    }
    const std::string name = o.words.front();
    // The calculator named, found without copying every other one's
    // declaration; all of them only when the name is wrong.
    std::vector<Calculator> all = Calculators(wire, &name);
    if (all.empty()) all = Calculators(wire);
    const std::vector<std::string> answers(o.words.begin() + 1, o.words.end());
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Calculator& c) { return c.name == name; });
    if (found == all.end()) {
        err += "kestro calc: no calculator named \"" + Shown(name) + "\"";
        const std::vector<std::string> close = CloseNames(all, name);
        if (!close.empty()) {
            err += "; did you mean:\n";
            for (const std::string& c : close) err += "  " + c + "\n";
        } else {
            err += " (kestro calc lists them)\n";
        }
        return 2;
    }
    if (found->interactive) {
        err += "kestro calc: " + found->name + " (" + found->menuTitle + ": " + found->item +
               ") is worked key by key on the screen; start kestro to use it\n";
        return 2;
    }
    if (o.help) {
        out += Listing(*found);
        return 0;
    }
    if (o.csv && found->declaration.table.empty()) {
        err += "kestro calc: " + found->name + " has no table to give as CSV\n";
        return 2;
    }
    if (o.json && o.csv) {
        err += std::string("kestro calc: --json and --csv exclude each other\n") + kUsage;
        return 2;
    }
    if (o.batch) {
        if (!answers.empty() || o.report || o.csv) {
            std::vector<std::string> given;
            if (!answers.empty()) given.push_back("answers on the command line");
            if (o.report) given.push_back("--report");
            if (o.csv) given.push_back("--csv");
            std::string what;
            for (std::size_t i = 0; i < given.size(); ++i)
                what += (i == 0 ? "" : i + 1 == given.size() ? " and " : ", ") + given[i];
            err += "kestro calc: --batch takes its answers from the file alone, without " + what +
                   "\n" + kUsage;
            return 2;
        }
        return Batch(*found, o, out, err, wire);
    }
    const Produced p = Produce(*found, answers, o, wire, false, &report);
    if (p.status != 0) {
        err += "kestro calc " + found->name + ": " + p.error + "\n";
        return p.status;
    }
    out += p.text;
    return 0;
}

}  // namespace kestro::calc
