// What a run prints: its result lines as text, the whole run as JSON, a
// table's rows as CSV.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "shell/calc_parts.h"

namespace kestro::calc {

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
// reads back as the same number (the figures are as the screen shows them,
// so this is the screen's number); empty for a figure that is no number.
std::string PlainNumber(double value) {
    if (!std::isfinite(value)) return {};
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

namespace {

// Adds a name to a header: a name already in it is numbered (total_2), so
// that every column can be told apart.
void AddName(std::string& names, std::vector<std::string>& seen, const std::string& name) {
    std::string unique = name;
    for (int n = 2; std::find(seen.begin(), seen.end(), unique) != seen.end(); ++n)
        unique = name + "_" + std::to_string(n);
    seen.push_back(unique);
    names += (names.empty() ? "" : ",") + unique;
}

}  // namespace

std::vector<std::string> TableRows(const Calculator& c, const Outcome& outcome,
                                   std::string& names) {
    std::vector<std::string> rows;
    for (const ResultEvent& r : outcome.results) {
        if (r.table.empty() || r.table != c.declaration.table) continue;
        std::string values;
        if (rows.empty()) {
            std::vector<std::string> seen;
            for (const auto& figure : r.figures) AddName(names, seen, figure.first);
        }
        for (const auto& figure : r.figures)
            values += (values.empty() ? "" : ",") + PlainNumber(figure.second);
        rows.push_back(std::move(values));
    }
    return rows;
}

std::string TableCsv(const Calculator& c, const Outcome& outcome) {
    std::string names;
    const std::vector<std::string> rows = TableRows(c, outcome, names);
    if (rows.empty()) return {};
    std::string text = names + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

void SummaryLine(const Outcome& outcome, std::string& names, std::string& values) {
    std::vector<std::string> seen;
    for (const ResultEvent& r : outcome.results) {
        if (!r.table.empty()) continue;
        for (const auto& [name, value] : r.figures) {
            AddName(names, seen, name);
            values += (values.empty() ? "" : ",") + PlainNumber(value);
        }
    }
}

}  // namespace kestro::calc
