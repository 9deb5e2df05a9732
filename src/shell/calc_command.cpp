/*
 * Runs the kestro calc command line: options are parsed and checked against the named calculator,
 * then either one set of answers is run and printed as lines, JSON or CSV, optionally with a drawn
 * schedule and a report file, or a batch file is run line by line. Command with an Output builds
 * its messages in two strings that a local guard hands to the output when it returns, while Batch
 * writes to the output as each line finishes. A report going to a file is begun inside Produce and
 * held in a PendingReport, which the caller finishes only after the results are out.
 */
#include "shell/calc_command.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/command_files.h"
#include "format/numbers.h"
#include "shell/calc_parts.h"

namespace kestro::calc {
namespace {

// One CSV line's fields: commas separate them, a field in double quotes may
// hold commas and doubled quotes.
std::vector<std::string> CsvFields(std::string_view line) {
    // The list starts with one empty field, so an empty line gives one empty field and a trailing
    // comma an empty last one; e.g. a,"b,""c""" gives a and b,"c". A quote anywhere outside quotes
    // starts a quoted stretch.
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

// Runs one set of answers for the command: the output text, or the error.
struct Produced {
    int status = 0;
    std::string text;
    std::string error;
};

Produced Produce(const Calculator& c, const std::vector<std::string>& answers, const Options& o,
                 const Wiring& wire, PendingReport* pending) {
    Produced p;
    // A report named "-" goes to standard output with the results instead of to a file.
    const bool reportHere = o.report && *o.report == "-";
    amortize::ScheduleMade made;
    RunOptions options{.report = o.report.has_value()};
    if (o.chart || o.svg || o.xlsx)
        options.after = [&made](AppContext& ctx) {
            made = FamilyState<amortize::ScheduleMade>(ctx);
        };
    const Outcome outcome = Run(c, answers, wire, options);
    if (outcome.status != 0) {
        p.status = outcome.status;
        p.error = outcome.error;
        return p;
    }
    if (outcome.lines.empty()) {
        // An answer set that runs but prints nothing is treated like refused answers, status 2.
        p.status = 2;
        p.error = "the calculation gave no results for these answers";
        return p;
    }
    if (o.json) {
        const nlohmann::json run = AsJson(c, outcome, reportHere ? &outcome.report : nullptr);
        p.text = run.dump(2) + "\n";
    } else if (o.csv) {
        p.text = TableCsv(c, outcome);
        if (reportHere) p.text += outcome.report;  // after the table, as after the lines
    } else {
        for (const std::string& line : outcome.lines) p.text += line + "\n";
        if (reportHere) p.text += outcome.report;
    }
    if (o.chart || o.svg || o.xlsx) {
        const std::string failed =
            made.made ? DrawSchedule(made, o, p.text) : "these answers wrote no schedule to draw";
        if (!failed.empty()) {
            // A missing schedule is the answers' fault, status 2; a picture or workbook that could
            // not be written is status 1.
            p.status = made.made ? 1 : 2;
            p.error = failed;
            return p;
        }
    }
    if (o.report && !reportHere && pending != nullptr) {
        // Written now, so that a full disk is found before any result is
        // printed; in place only once the results are out (finish()).
        pending->name = Shown(*o.report);
        pending->command = "kestro calc " + c.name;
        int error = pending->writer.begin(*o.report, WriteKind::Replace);
        // When the writer writes through, the report is kept in bytes for finish() to write after
        // the results; otherwise it goes into the writer now.
        if (error == 0 && pending->writer.writesThrough())
            pending->bytes = outcome.report;  // a device: after the results, with them
        else if (error == 0)
            error = pending->writer.write(outcome.report);
        if (error != 0) {
            // The writer is abandoned and the failure is reported here as status 1.
            pending->writer.abandon();
            p.status = 1;
            p.error =
                "the report " + Shown(*o.report) + " could not be written: " + SystemReason(error);
        }
    }
    return p;
}

// A message about one line of a batch.
std::string LineMessage(const Calculator& c, std::size_t line, const std::string& what) {
    return "kestro calc " + c.name + ": line " + std::to_string(line) + ": " + what + "\n";
}

// One set of answers per line of the input, each case's output written as
// soon as it is done: with --json a document per line (a refused line's
// document says why), with --csv the rows of the calculator's table, else
// a CSV line of its figures (a table's rows left out). A header line comes
// first and again whenever the figures' names change.
int Batch(const Calculator& c, const Options& o, Output& output, const Wiring& wire) {
    InputLines input(*o.batch);
    // An input that has already failed is reported before the batch starts, status 1.
    if (!input.failure().empty()) {
        output.err("kestro calc: " + Shown(*o.batch) + ": " + input.failure() + "\n");
        return 1;
    }
    output.startBatch();
    Session session(wire);
    int status = 0;
    std::string header;
    std::size_t lineNumber = 0;
    std::string_view line;
    std::string names;
    std::string values;
    // While the input waits for more lines, what has been written so far is flushed, so piped
    // results are not held back.
    const auto waiting = [&output] { output.flush(); };
    // The loop also ends when the output is closed or a stop is asked for.
    while (!output.closed() && !output.stopAsked() &&
           input.next(line, waiting, output.stopDescriptor())) {
        // Blank lines still count, so line numbers match the file.
        ++lineNumber;
        // A spreadsheet's UTF-8 files start with a byte-order mark.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (TrimBlanks(line).empty()) continue;
        // One session serves every line; with --json the prompts are asked for in the outcome too.
        const Outcome outcome = session.run(c, CsvFields(line), RunOptions{.prompts = o.json});
        if (outcome.status != 0) {
            output.err(LineMessage(c, lineNumber, outcome.error));
            // A refused line does not stop the batch; the status becomes 2 and the next line is
            // read.
            status = std::max(status, 2);
            if (o.json) {
                const nlohmann::json refused = {{"line", lineNumber}, {"error", outcome.error}};
                output.out(refused.dump() + "\n");
            }
            continue;
        }
        if (o.json) {
            nlohmann::json run = AsJson(c, outcome, nullptr);
            run["line"] = lineNumber;
            output.out(run.dump() + "\n");
            continue;
        }
        // Names restart at "line" for each case; the calls below append the figures' names, so a
        // changed set prints a new header.
        names = "line";
        const std::string number = std::to_string(lineNumber);
        if (o.csv) {
            const std::vector<std::string> rows = TableRows(c, outcome, names);
            // A case with no rows prints neither header nor rows and leaves the last header in
            // place.
            if (names != header && !rows.empty()) output.out(names + "\n");
            if (!rows.empty()) header = names;
            for (const std::string& row : rows) output.out(number + "," + row + "\n");
            continue;
        }
        values = number;
        SummaryLine(outcome, names, values);
        if (names != header) output.out(names + "\n");
        header = names;
        output.out(values + "\n");
    }
    if (!input.failure().empty()) {
        // A read failure part way through overrides the status with 1 and names the last line
        // read.
        output.err("kestro calc: " + Shown(*o.batch) + ": reading stopped after line " +
                   std::to_string(lineNumber) + ": " + input.failure() + "\n");
        return 1;
    }
    return status;
}

// Collects the output in two texts.
class Collected : public Output {
  public:
    Collected(std::string& out, std::string& err) : out_(out), err_(err) {}
    // Text is appended to the caller's strings, which must outlive this object.
    void out(std::string_view text) override { out_.append(text); }
    void err(std::string_view text) override { err_.append(text); }

  private:
    std::string& out_;
    std::string& err_;
};

}  // namespace

std::string PendingReport::finish() {
    // An inactive writer means no report file is pending.
    if (!writer.active()) return {};
    // Bytes held for a device are written now, after the results; then the file is committed and
    // the writer abandoned either way.
    int error = bytes.empty() ? 0 : writer.write(bytes);
    if (error == 0) error = writer.commit();
    writer.abandon();
    if (error == 0) return {};
    return command + ": the report " + name + " could not be written: " + SystemReason(error);
}

int Command(const std::vector<std::string>& args, std::string& out, std::string& err,
            const Wiring& wire) {
    PendingReport report;
    Collected output(out, err);
    const int status = Command(args, output, wire, report);
    // The report is finished only after the command's output is collected; its failure turns even
    // a success into status 1.
    const std::string failed = report.finish();
    if (failed.empty()) return status;
    err += failed + "\n";
    return 1;
}

int Command(const std::vector<std::string>& args, Output& output, const Wiring& wire,
            PendingReport& report) {
    std::string out;
    std::string err;
    // What a command other than a batch says, all at once at the end.
    struct Said {
        Output& output;
        std::string& out;
        std::string& err;
        // The destructor runs on every return, so each message built below reaches the output once
        // the command is decided.
        ~Said() {
            if (!out.empty()) output.out(out);
            if (!err.empty()) output.err(err);
        }
    } said{output, out, err};
    Options o;
    const std::string wrong = ParseOptions(args, o);
    if (!wrong.empty()) {
        err += "kestro calc: " + wrong + "\n" + UsageText();
        return 2;
    }
    if (o.words.empty()) {
        if (o.help) {
            out += UsageText();
            return 0;
        }
        // Output options without a name are refused rather than ignored, status 2.
        if (o.json || o.csv || o.report || o.batch) {
            err += std::string("kestro calc: the options need a calculator's name\n") + UsageText();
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
    // An empty search means the name is wrong; every calculator is then fetched to suggest close
    // names.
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
    // --help after a valid name lists that calculator before any option conflicts are checked.
    if (o.help) {
        out += Listing(*found);
        return 0;
    }
    if (o.csv && found->declaration.table.empty()) {
        err += "kestro calc: " + found->name + " has no table to give as CSV\n";
        return 2;
    }
    if (o.json && o.csv) {
        err += std::string("kestro calc: --json and --csv exclude each other\n") + UsageText();
        return 2;
    }
    const bool drawn = o.chart || o.svg || o.xlsx;
    if (drawn && !found->declaration.charted) {
        err += "kestro calc: " + found->name +
               " writes no schedule to draw (kestro calc lists the calculators that do)\n";
        return 2;
    }
    if (o.chart && (o.json || o.csv)) {
        err += "kestro calc: --chart draws after the result lines, without --json or --csv\n";
        return 2;
    }
    if (o.batch) {
        if (!answers.empty() || o.report || drawn) {
            std::vector<std::string> given;
            if (!answers.empty()) given.push_back("answers on the command line");
            if (o.report) given.push_back("--report");
            if (o.chart) given.push_back("--chart");
            if (o.svg) given.push_back("--svg");
            if (o.xlsx) given.push_back("--xlsx");
            std::string what;
            // e.g. answers, --report and --svg together are named as "answers on the command line,
            // --report and --svg".
            for (std::size_t i = 0; i < given.size(); ++i)
                what += (i == 0 ? "" : i + 1 == given.size() ? " and " : ", ") + given[i];
            err += "kestro calc: --batch takes its answers from the file alone, without " + what +
                   "\n" + UsageText();
            return 2;
        }
        // Batch writes straight to the output, leaving the collected strings empty.
        return Batch(*found, o, output, wire);
    }
    // Only a single run can leave a report pending in report.
    const Produced p = Produce(*found, answers, o, wire, &report);
    if (p.status != 0) {
        err += "kestro calc " + found->name + ": " + p.error + "\n";
        return p.status;
    }
    out += p.text;
    return 0;
}

}  // namespace kestro::calc
