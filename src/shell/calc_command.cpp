#include "shell/calc_command.h"

#include <algorithm>
#include <string>

#include "console/command_files.h"
#include "format/numbers.h"
#include "shell/calc_parts.h"

namespace kestro::calc {
namespace {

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
        err += "kestro calc: " + wrong + "\n" + UsageText();
        return 2;
    }
    if (o.words.empty()) {
        if (o.help) {
            out += UsageText();
            return 0;
        }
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
        err += std::string("kestro calc: --json and --csv exclude each other\n") + UsageText();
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
                   "\n" + UsageText();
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
