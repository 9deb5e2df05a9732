// The options of "kestro calc", one definition each: the parser, the usage
// text and `kestro --help` read this table, and tests hold the manual page
// and the bash completion to it.
#include <algorithm>
#include <cctype>

#include "shell/calc_parts.h"

namespace kestro::calc {
namespace {

enum class Takes { Nothing, File };

struct OptionDefinition {
    const char* name;   // "--json"
    const char* alias;  // "-h", or nullptr
    Takes takes;
    const char* missing;  // what a missing file name means ("standard output")
    const char* help;     // one line of the usage text
    bool Options::*flag;  // set by an option that takes nothing
    std::optional<std::string> Options::*file;  // set by one that takes a file
};

constexpr OptionDefinition kOptions[] = {
    {"--json", nullptr, Takes::Nothing, nullptr, "print the questions, answers and results as JSON",
     &Options::json, nullptr},
    {"--csv", nullptr, Takes::Nothing, nullptr, "print the rows of the calculator's table as CSV",
     &Options::csv, nullptr},
    {"--report", nullptr, Takes::File, "standard output",
     "also write the calculation's report (- to put it in the output)", nullptr, &Options::report},
    {"--chart", nullptr, Takes::Nothing, nullptr,
     "draw a schedule's balance and yearly payments after the results", &Options::chart, nullptr},
    {"--svg", nullptr, Takes::File, nullptr, "write that chart as an SVG picture to FILE", nullptr,
     &Options::svg},
    {"--xlsx", nullptr, Takes::File, nullptr,
     "write the schedule as a workbook with live formulas to FILE", nullptr, &Options::xlsx},
    {"--batch", nullptr, Takes::File, "standard input",
     "one set of answers per CSV line of FILE (- for standard input)", nullptr, &Options::batch},
    {"--help", "-h", Takes::Nothing, nullptr, "list the calculator's questions (or this text)",
     &Options::help, nullptr},
};

// A word that reads as a negative number: an answer, not an option.
bool NegativeNumber(const std::string& word) {
    return word.size() > 1 && word[0] == '-' &&
           (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
}

}  // namespace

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

std::vector<OptionLine> OptionLines() {
    std::vector<OptionLine> lines;
    for (const OptionDefinition& o : kOptions)
        lines.push_back({o.name, o.alias != nullptr ? o.alias : "",
                         o.takes == Takes::File ? "FILE" : "", o.help});
    return lines;
}

std::string OptionsHelp(const std::string& indent) {
    std::string text;
    for (const OptionLine& o : OptionLines()) {
        std::string head = o.name + (o.argument.empty() ? "" : " " + o.argument);
        head.resize(std::max<std::size_t>(head.size() + 2, 15), ' ');
        text += indent + head + o.help + "\n";
    }
    text +=
        indent + "--             the words that follow are answers, even if they start with -\n";
    return text;
}

const std::string& UsageText() {
    static const std::string text =
        "Usage: kestro calc                      list the calculators and their questions\n"
        "       kestro calc NAME --help          list one calculator's questions\n"
        "       kestro calc NAME [OPTIONS] [--] ANSWER...\n"
        "       kestro calc NAME [--json | --csv] --batch FILE\n"
        "Options:\n" +
        OptionsHelp("  ");
    return text;
}

// Options may stand anywhere among the words, before the answers, among
// them or after them; a word that reads as a negative number is an answer.
// "--" ends the options: what follows is all answers.
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
    std::vector<std::string> unexpected;
    bool answersOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!answersOnly && a == "--") {
            answersOnly = true;
            continue;
        }
        if (answersOnly || a.size() < 2 || a[0] != '-' || NegativeNumber(a)) {
            o.words.push_back(a);
            continue;
        }
        const OptionDefinition* found = nullptr;
        std::optional<std::string> value;
        for (const OptionDefinition& d : kOptions) {
            const std::string name = d.name;
            if (a == name || (d.alias != nullptr && a == d.alias)) {
                found = &d;
            } else if (d.takes == Takes::File && a.size() > name.size() &&
                       a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
                found = &d;
                value = a.substr(name.size() + 1);
            }
            if (found != nullptr) break;
        }
        if (found == nullptr) {
            unexpected.push_back(a);  // --reports, --batchfile ...
            continue;
        }
        if (found->takes == Takes::Nothing) {
            o.*(found->flag) = true;
            continue;
        }
        if (!value && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
            value = args[++i];  // "-" too: standard output or input
        const std::string name = found->name;
        if (!value || value->empty())
            return name + " needs a file name" +
                   (found->missing != nullptr ? std::string(" (- for ") + found->missing + ")"
                                              : "");
        if (found->missing == nullptr && *value == "-")
            return name + " writes a file: give its name (- is none here)";
        std::optional<std::string>& target = o.*(found->file);
        if (target) return name + " is given more than once";
        target = std::move(value);
    }
    if (unexpected.empty()) return {};
    std::string what = unexpected.size() == 1 ? "unknown option" : "unknown options";
    for (const std::string& u : unexpected) what += " " + Shown(u);
    return what;
}

}  // namespace kestro::calc
