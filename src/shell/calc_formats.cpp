// What a run prints: its result lines as text, the whole run as JSON, a
// table's rows as CSV.
#include <charconv>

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

// The figures of a run as one CSV line, and their names as its header.
void FigureLine(const Outcome& outcome, std::string& names, std::string& values) {
    for (const ResultEvent& r : outcome.results)
        for (const auto& [name, value] : r.figures) {
            names += (names.empty() ? "" : ",") + name;
            values += (values.empty() ? "" : ",") + PlainNumber(value);
        }
}

}  // namespace kestro::calc
