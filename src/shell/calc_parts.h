// The pieces of "kestro calc" shared by its files: the option table and
// parser (calc_options.cpp), the output formats (calc_formats.cpp) and the
// catalogue's listing (calc_catalogue.cpp).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "amortize/schedule.h"
#include "shell/calc_command.h"

namespace kestro::calc {

// A word of the command line as a message shows it: control characters
// written as \xHH (an escape sequence must not reach the terminal), and no
// more than 40 characters of it.
std::string Shown(const std::string& word);

// A text with the blanks at its end removed.
std::string RightTrimmed(std::string text);

// ---- options ------------------------------------------------------------------

// The command's options, as parsed.
struct Options {
    bool json = false;
    bool csv = false;
    bool help = false;
    bool chart = false;
    std::optional<std::string> report;
    std::optional<std::string> svg;
    std::optional<std::string> xlsx;
    std::optional<std::string> batch;
    std::vector<std::string> words;  // the name and the answers
};

// Parses the words after "calc" by the option table. Returns "" or what is
// wrong with them.
std::string ParseOptions(const std::vector<std::string>& args, Options& o);

// The usage text: the forms of the command, then the option table.
const std::string& UsageText();

// ---- formats ------------------------------------------------------------------

// The name JSON gives a kind of answer.
const char* KindName(AnswerKind kind);
// A figure as CSV shows it: the shortest text without an exponent that
// reads back as the same number; empty for a figure that is no number.
std::string PlainNumber(double value);
// A run as one JSON document; `report` is the report's text when it goes
// into the output.
nlohmann::json AsJson(const Calculator& c, const Outcome& outcome, const std::string* report);
// The figures of each row of the calculator's table as a CSV line; the
// rows' names are added to `names` (a name that comes twice is numbered).
std::vector<std::string> TableRows(const Calculator& c, const Outcome& outcome, std::string& names);
// The rows of the calculator's table as CSV, after a header of their names.
std::string TableCsv(const Calculator& c, const Outcome& outcome);
// The figures of a run's lines that are no rows of a table, added to one
// CSV line (`values`), and their names to its header (`names`); a name
// that comes twice is numbered.
void SummaryLine(const Outcome& outcome, std::string& names, std::string& values);

// ---- charts -------------------------------------------------------------------

// Writes the --svg picture and the --xlsx workbook of the schedule and adds
// the --chart text to `text`: "" or what could not be written.
std::string DrawSchedule(const amortize::ScheduleMade& made, const Options& o, std::string& text);

// ---- catalogue ----------------------------------------------------------------

// One calculator's block of the listing: its name, menu and item, its
// questions with what each takes, and an example.
std::string Listing(const Calculator& c);
// The blocks of every calculator that takes answers.
std::string ListText(const std::vector<Calculator>& all);

}  // namespace kestro::calc
