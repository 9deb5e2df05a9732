#include "shell/calc_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "console/answering.h"
#include "console/command_files.h"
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

// Ends a run from inside the calculator: the answers ran out, one was
// refused, or the end question was reached.
struct Stop {};

constexpr int kFirstResultRow = 4;  // below a calculator screen's title frame
constexpr int kLastResultRow = 24;  // row 25 holds the questions
// The title frame's edges (code page 437 box corners and sides).
const std::string kFrameLeft = "\xDA\xB3\xC0";
const std::string kFrameRight = "\xBF\xB3\xD9";
// The end question of a schedule, which stands above row 25.
constexpr const char* kAnotherQuestion = "Another (Y/N)?";
// Waits without a question to answer (pages, pauses) before a run is
// taken to be going round in circles.
constexpr int kMostWaits = 2000;
// Pauses in a row without a question (pages of a table, notices).
constexpr int kMostPauses = 50;
// A listing follows a calculator that asks on and on no further than this.
constexpr std::size_t kMostProbedQuestions = 40;

const char* KindName(PromptKind kind) {
    switch (kind) {
        case PromptKind::Number:
            return "number";
        case PromptKind::Date:
            return "date";
        case PromptKind::Text:
            return "text";
        case PromptKind::Key:
            return "key";
        case PromptKind::More:
            return "more";
        case PromptKind::End:
            return "end";
    }
    return "";
}

std::string RightTrimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string ScreenLine(const Console& con, int row) {
    return RightTrimmed(ScreenRowUtf8(con, row));
}

// What a number answer must look like before it is typed: an optional
// minus, digits, an optional point and decimals. Empty when it fits the
// field, else why not.
std::string CheckNumber(const std::string& answer, const Prompt& field) {
    std::size_t i = answer[0] == '-' ? 1 : 0;
    const std::size_t point = answer.find('.');
    const std::string whole = answer.substr(i, point == std::string::npos ? point : point - i);
    const std::string part = point == std::string::npos ? "" : answer.substr(point + 1);
    const auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    if (!digits(whole) || !digits(part) || whole.size() + part.size() == 0)
        return "\"" + answer + "\" is not a number";
    if (static_cast<int>(whole.size() + i) > field.width)
        return "too many digits: the field takes " + std::to_string(field.width) +
               " positions before the point";
    if (static_cast<int>(part.size()) > field.decimals)
        return field.decimals == 0
                   ? "the field takes whole numbers only"
                   : "too many decimals: the field takes " + std::to_string(field.decimals);
    return {};
}

// Answers a calculator's questions from a list, as a user types them.
class Answerer : public PromptListener {
  public:
    Answerer(AnsweringBackend& backend, Console& con, const std::string& title,
             const std::vector<std::string>& answers, const RunOptions& options,
             std::string reportName)
        : backend_(backend),
          con_(con),
          title_(cp437::ToUtf8(title)),
          answers_(answers),
          options_(options),
          reportName_(std::move(reportName)) {}

    Outcome outcome;
    // How many of the answers were asked for.
    std::size_t used() const { return next_; }
    bool reportWritten = false;

    void asked(const Prompt& prompt) override {
        if (reporting_) {
            askedWhileReporting(prompt);
            return;
        }
        if (prompt.kind == PromptKind::End) {
            capturePage();
            if (!options_.report) throw Stop{};
            if (ScreenLine(con_, 25).find("ASCII File (A)") == std::string::npos)
                fail(2, "this calculator writes no report at its end question");
            reporting_ = true;
            expect(prompt, "A");
            return;
        }
        if (prompt.kind == PromptKind::More) {
            // A table goes on page by page to its end.
            capturePage();
            expect(prompt, "Y");
            return;
        }
        Question q;
        q.kind = prompt.kind;
        q.prompt = promptText(prompt);
        q.width = prompt.width;
        q.decimals = prompt.decimals;
        if (options_.probe) {
            if (outcome.questions.size() >= kMostProbedQuestions) throw Stop{};
            q.typed = sampleAnswer(prompt);
        } else if (next_ < answers_.size()) {
            q.typed = answers_[next_++];
        } else {
            outcome.questions.push_back(q);
            fail(2, "missing answer " + std::to_string(outcome.questions.size()) + ": \"" +
                        q.prompt + "\"");
        }
        outcome.questions.push_back(q);
        if (prompt.row > 0) {
            // Where the question stands: its prompt and its field.
            const std::string text = TrimBlanks(prompt.text);
            const std::string row = con_.rowText(prompt.row);
            const std::size_t at = text.empty() ? std::string::npos : row.find(text);
            const int from = at == std::string::npos ? prompt.col : static_cast<int>(at) + 1;
            // An accepted number is echoed with a blank before it, one cell
            // further than the field.
            const int to = prompt.col + prompt.cells - 1 + (prompt.kind == PromptKind::Number);
            asked_.push_back({prompt.row, from, to, text});
        }
        expect(prompt, q.typed);
        counted_ = true;
    }

    void accepted(const std::string& shown) override {
        if (phase_ == Phase::None) return;
        if (counted_) outcome.questions.back().answer = cp437::ToUtf8(shown);
        phase_ = Phase::None;
    }

    void refused(const std::string& why) override { refuse(why); }

    // The program waits for a key and none is queued.
    void wait() {
        if (++waits_ > kMostWaits) fail(1, "the calculator did not come to an end");
        switch (phase_) {
            case Phase::Asked:
                typeAnswer();
                return;
            case Phase::Typed:
                if (field_.kind == PromptKind::Date) refuse("not a valid date");
                backend_.keys({key::Enter});
                phase_ = Phase::Sent;
                return;
            case Phase::Sent:
                refuse(field_.kind == PromptKind::Key || field_.kind == PromptKind::End
                           ? "not one of the keys the question takes"
                           : "the field did not take it");
                return;
            case Phase::None:
                // A pause without a question: the screen so far is part of
                // the result; any key goes on. A tool that only ever waits
                // for keys is not a calculator.
                if (++unasked_ > kMostPauses)
                    fail(1, "the calculator waits for keys without asking a question");
                capturePage();
                backend_.keys({key::Enter});
                return;
        }
    }

    // The screen at the end, for a run that finished without an end question.
    void finish() { capturePage(); }

  private:
    enum class Phase { None, Asked, Typed, Sent };

    [[noreturn]] void fail(int status, const std::string& why) {
        outcome.status = status;
        outcome.error = why;
        throw Stop{};
    }

    [[noreturn]] void refuse(const std::string& why) {
        std::string where = "the answer";
        if (counted_ && !outcome.questions.empty()) {
            const Question& q = outcome.questions.back();
            where = "answer " + std::to_string(outcome.questions.size()) + " (\"" + q.typed +
                    "\") to \"" + q.prompt + "\"";
        }
        fail(2, where + " was refused: " + why);
    }

    void expect(const Prompt& prompt, const std::string& typed) {
        unasked_ = 0;
        field_ = prompt;
        typed_ = typed;
        phase_ = Phase::Asked;
        counted_ = false;
    }

    // The keys of the answer. Every field is cleared first, as a user
    // would clear a pre-filled one, so that what is typed is what counts.
    void typeAnswer() {
        const std::string answer = TrimBlanks(typed_);
        phase_ = Phase::Typed;
        if (answer.empty()) {
            backend_.keys({key::Enter});
            phase_ = Phase::Sent;
            return;
        }
        switch (field_.kind) {
            case PromptKind::Number: {
                const std::string why = CheckNumber(answer, field_);
                if (!why.empty()) refuse(why);
                backend_.keys({key::AltC});
                backend_.type(answer);
                return;
            }
            case PromptKind::Date: {
                std::string digits;
                for (char c : answer)
                    if (c != '/' && c != '-') digits += c;
                if (digits.size() != 6 ||
                    !std::all_of(digits.begin(), digits.end(),
                                 [](unsigned char c) { return std::isdigit(c); }))
                    refuse("a date is typed as MM/DD/YY");
                backend_.keys({key::AltC});
                backend_.type(digits);
                return;
            }
            case PromptKind::Text: {
                // A character the screen cannot hold would be typed as "?":
                // in a file name, a wildcard that names no one file.
                const std::optional<std::string> exact = cp437::FromUtf8Exactly(answer);
                if (!exact) refuse("a character outside code page 437 cannot be typed");
                const std::string& text = *exact;
                if (static_cast<int>(text.size()) > field_.width)
                    refuse("too long: the field takes " + std::to_string(field_.width) +
                           " characters");
                backend_.keys({key::AltC});
                backend_.type(text);
                return;
            }
            case PromptKind::Key:
            case PromptKind::More:
            case PromptKind::End:
                if (answer.size() != 1) refuse("the question takes one key");
                backend_.type(answer);
                phase_ = Phase::Sent;
                return;
        }
    }

    // The report of the end question: A, the file's name, no memo.
    void askedWhileReporting(const Prompt& prompt) {
        switch (prompt.kind) {
            case PromptKind::End:
                reportWritten = true;
                throw Stop{};
            case PromptKind::Text:
                expect(prompt, reportName_);
                return;
            default:
                expect(prompt, "N");
                return;
        }
    }

    std::string promptText(const Prompt& prompt) const {
        if (prompt.kind != PromptKind::Key) return TrimBlanks(cp437::ToUtf8(prompt.text));
        // A key question is the lowest text on the screen; when that is no
        // question, the block of rows above it is a menu of keys.
        int last = kRows;
        while (last >= kFirstResultRow && TrimBlanks(ScreenLine(con_, last)).empty()) --last;
        if (last < kFirstResultRow) return {};
        const std::string line = TrimBlanks(ScreenLine(con_, last));
        if (line.find('?') != std::string::npos) return line;
        int first = last;
        while (first > kFirstResultRow && !TrimBlanks(ScreenLine(con_, first - 1)).empty()) --first;
        std::string joined;
        for (int row = first; row <= last; ++row)
            joined += (joined.empty() ? "" : " / ") + TrimBlanks(ScreenLine(con_, row));
        return joined;
    }

    // The answer a listing gives: the field's own value when it has one,
    // else a small sample; N to a question of keys.
    static std::string sampleAnswer(const Prompt& prompt) {
        switch (prompt.kind) {
            case PromptKind::Number: {
                // An optional field (the end of a list of entries) is left
                // empty.
                const std::string shown = TrimBlanks(prompt.shown);
                if (prompt.optional || (!shown.empty() && FieldTextValue(shown) != 0)) return "";
                return "1";
            }
            case PromptKind::Date:
                return "01/01/95";
            case PromptKind::Text:
                return "";
            default:
                return "N";
        }
    }

    // Adds the screen's result lines: rows 4-24 (1-24 on a page without
    // the title frame) without the questions' prompts and fields, and
    // without the rows taken already and still standing where they were
    // (a page's headings, a screen taken before a pause).
    void capturePage() {
        std::array<std::string, kRows + 1> page{};
        const bool framed = ScreenLine(con_, 2).find(title_) != std::string::npos;
        for (int row = framed ? kFirstResultRow : 1; row <= kLastResultRow; ++row) {
            const std::string line = resultLine(con_.rowText(row), row);
            if (line.empty()) continue;
            page[static_cast<std::size_t>(row)] = line;
            if (taken_[static_cast<std::size_t>(row)] != line) outcome.lines.push_back(line);
        }
        taken_ = page;
        outcome.screen.clear();
        for (int row = 1; row <= kRows; ++row) outcome.screen.push_back(ScreenLine(con_, row));
    }

    // A page of a table that is replaced without a pause.
    void pageFilled() override { capturePage(); }

    // A row leaving the screen at the top: a result line unless it was
    // taken already, or is the title frame or a question.
    void scrolled(const std::string& topRow) override {
        const bool frame = !topRow.empty() &&
                           kFrameLeft.find(topRow.front()) != std::string::npos &&
                           kFrameRight.find(TrimBlanks(topRow).back()) != std::string::npos;
        const std::string line = frame ? std::string{} : resultLine(topRow, 1);
        if (!line.empty() && taken_[1] != line) outcome.lines.push_back(line);
        // Everything moves up a row.
        std::move(taken_.begin() + 2, taken_.end(), taken_.begin() + 1);
        taken_.back().clear();
        for (AskedAt& q : asked_) --q.row;
        std::erase_if(asked_, [](const AskedAt& q) { return q.row < 1; });
    }

    // A row's text as a result line, UTF-8: the cells of the questions
    // still standing on it blanked, the end question dropped. Empty when
    // nothing is left.
    std::string resultLine(std::string cells, int row) const {
        for (const AskedAt& q : asked_) {
            // Only while the question is still there: a later screen may
            // have put something else on its row.
            if (q.row != row || q.from < 1 || q.from > kCols) continue;
            const auto from = static_cast<std::size_t>(q.from - 1);
            if (cells.compare(from, q.prompt.size(), q.prompt) != 0) continue;
            const auto to = std::min<std::size_t>(static_cast<std::size_t>(q.to), cells.size());
            if (to > from) cells.replace(from, to - from, to - from, ' ');
        }
        const std::string line = RightTrimmed(cp437::ToUtf8(cells));
        const std::string trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed == kAnotherQuestion) return {};
        return line;
    }

    // A question's place on the screen: its row, and the columns from the
    // start of its prompt to the end of its field.
    struct AskedAt {
        int row;
        int from;
        int to;
        std::string prompt;  // as on the screen
    };

    AnsweringBackend& backend_;
    Console& con_;
    std::string title_;
    const std::vector<std::string>& answers_;
    RunOptions options_;
    std::string reportName_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::None;
    Prompt field_;
    std::string typed_;
    bool counted_ = false;  // the open question is one of outcome.questions
    bool reporting_ = false;
    int waits_ = 0;
    int unasked_ = 0;  // pauses since the last question
    std::vector<AskedAt> asked_;
    // The result lines taken from each row, as they still stand there.
    std::array<std::string, kRows + 1> taken_{};
};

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

std::vector<Calculator> Calculators(const Wiring& wire) {
    HeadlessBackend backend;
    Console con(backend);
    AppContext ctx(con);
    if (wire) wire(ctx);
    const MenuTable table = BuildMenuTable(false);
    std::vector<Calculator> all;
    for (int m = 0; m < kMenus; ++m) {
        const Menu menu = static_cast<Menu>(m);
        for (int row = 1; row < kMenuRows; ++row) {
            const std::string& text = table.at(row, m);
            if (text.empty() || text == "-" || IsBuiltInItem(menu, row)) continue;
            if (ctx.operations.find(menu, row) == nullptr) continue;
            // An item on two menus is one calculator, named once.
            const CalculatorDeclaration* declaration = ctx.operations.declaration(menu, row);
            const std::string name =
                declaration != nullptr ? declaration->command : CommandName(text);
            if (std::any_of(all.begin(), all.end(),
                            [&](const Calculator& c) { return c.name == name; }))
                continue;
            all.push_back({name, menu, row, table.at(0, m), text,
                           ctx.operations.use(menu, row) == Use::Interactive,
                           declaration != nullptr
                               ? std::optional<CalculatorDeclaration>(*declaration)
                               : std::nullopt});
        }
    }
    return all;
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
        asked.declaredKind = q.kind;
        asked.prompt = TrimBlanks(Utf8Trimmed(q.prompt));
        asked.typed = answers_[next_];
        asked.kind = q.kind == AnswerKind::Number ? PromptKind::Number
                     : q.kind == AnswerKind::Date ? PromptKind::Date
                                                  : PromptKind::Key;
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
                           ? text.substr(0, 2) + "/" + text.substr(2, 2) + "/" + text.substr(4, 2)
                           : text;
    }

    std::string reportPath() const override { return report_; }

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
};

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
    HeadlessBackend backend;
    Console con(backend);
    AppContext ctx(con);
    if (wire) wire(ctx);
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
                      "answer " + numberOf() + " (\"" + r.given + "\") to " + r.key + " \"" +
                          TrimBlanks(Utf8Trimmed(r.prompt)) + "\" was refused: " + r.why);
    } catch (const NoAnswer& q) {
        return Failed(outcome, 2,
                      "no answer given to question " +
                          std::to_string(outcome.questions.size() + 1) + ", " + q.key + " \"" +
                          TrimBlanks(q.prompt) + "\" (kestro calc " + calculator.name +
                          " --help lists the questions)");
    } catch (const ReportError&) {
        return Failed(outcome, 1, "the report could not be written");
    } catch (const AbandonCalculation&) {
        return Failed(outcome, 2, "the calculation was abandoned");
    }
    if (options.keepScreen)
        for (int row = 1; row <= kRows; ++row) outcome.screen.push_back(ScreenLine(con, row));
    if (listed.used() < answers.size()) {
        const std::size_t left = answers.size() - listed.used();
        return Failed(outcome, 2,
                      std::to_string(left) + " answer" + (left == 1 ? "" : "s") +
                          " left over after the last question, from \"" + answers[listed.used()] +
                          "\" on");
    }
    if (outcome.results.empty())
        return Failed(outcome, 2, "the calculation gave no results for these answers");
    if (report && !report->read(outcome.report))
        return Failed(outcome, 1, "the report could not be read back: " + report->reason());
    return outcome;
}

}  // namespace

Outcome Run(const Calculator& calculator, const std::vector<std::string>& answers,
            const Wiring& wire, const RunOptions& options) {
    if (calculator.declaration && !options.probe)
        return RunDeclared(calculator, answers, wire, options);
    AnsweringBackend backend;
    Console con(backend);
    AppContext ctx(con);
    if (wire) wire(ctx);
    std::string scratch;
    if (options.report) {
        scratch = backend.scratchDirectory();
        if (scratch.empty()) {
            Outcome failed;
            failed.status = 1;
            failed.error = "no room for the report in the temporary directory";
            return failed;
        }
    }
    // The name typed into the report's file-name field (28 characters).
    Answerer answerer(backend, con, calculator.item, answers, options,
                      scratch.empty() ? "" : scratch + "/R");
    con.setPromptListener(&answerer);
    backend.onWait = [&answerer] { answerer.wait(); };
    try {
        StartUp(ctx, {});
        PreparePass(ctx);
        RunItem(ctx, calculator.item, static_cast<int>(calculator.menu), calculator.row);
        answerer.finish();
    } catch (const Stop&) {
    } catch (const ScriptExhausted&) {
        answerer.outcome.status = 1;
        answerer.outcome.error = "the calculator waited for input it could not be given";
    }
    con.setPromptListener(nullptr);
    backend.onWait = nullptr;
    con.closeAllChannels();
    Outcome outcome = answerer.outcome;
    if (outcome.status == 0 && !options.probe && answerer.used() < answers.size()) {
        // More answers than questions: the answers are not what the user
        // meant them for.
        const std::size_t left = answers.size() - answerer.used();
        outcome.status = 2;
        outcome.error = std::to_string(left) + " answer" + (left == 1 ? "" : "s") +
                        " left over after the last question, from \"" + answers[answerer.used()] +
                        "\" on";
        return outcome;
    }
    if (outcome.status == 0 && options.report) {
        if (!answerer.reportWritten) {
            outcome.status = 1;
            outcome.error = "the report was not written";
        } else if (!backend.readScratchFile("R.KES", outcome.report)) {
            outcome.status = 1;
            outcome.error = "the report could not be read back";
        }
    }
    return outcome;
}

namespace {

const char* DeclaredKindName(AnswerKind kind) {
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
        nlohmann::json item = {{"question", q.prompt}, {"given", q.typed}};
        if (q.key.empty()) {
            item["key"] = nullptr;
            item["kind"] = KindName(q.kind);
            item["value"] = q.answer;
        } else {
            item["key"] = q.key;
            item["kind"] = DeclaredKindName(q.declaredKind);
            if (q.declaredKind == AnswerKind::Number)
                item["value"] = q.value;
            else
                item["value"] = q.answer;
        }
        questions.push_back(item);
    }
    nlohmann::json results = nlohmann::json::array();
    if (c.declaration) {
        for (const ResultEvent& r : outcome.results) {
            nlohmann::json figures = nlohmann::json::object();
            for (const auto& [name, value] : r.figures) figures[name] = value;
            nlohmann::json item = {{"text", r.text}, {"figures", figures}};
            if (!r.table.empty()) item["table"] = r.table;
            results.push_back(item);
        }
    } else {
        for (const std::string& line : outcome.lines)
            results.push_back({{"text", line}, {"figures", nlohmann::json::object()}});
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
        if (r.table.empty() || r.table != c.declaration->table) continue;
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
    "       kestro calc NAME [OPTIONS] --batch FILE\n"
    "Options: --json         print the questions, answers and results as JSON\n"
    "         --csv          print the rows of the calculator's table as CSV\n"
    "         --report FILE  also write the calculation's report (- to put it in the output)\n"
    "         --batch FILE   one set of answers per CSV line of FILE (- for standard input)\n";

std::string Listing(const Calculator& c) {
    std::string text = c.name + "  (" + c.menuTitle + ": " + c.item + ")\n";
    int n = 0;
    for (const QuestionDeclaration& q : c.declaration->questions) {
        text += "    " + std::to_string(++n) + ". " + q.key + ": " +
                TrimBlanks(cp437::ToUtf8(q.prompt)) + "\n";
        text += "       " + DescribeAnswer(q) + "\n";
    }
    std::string sample;
    for (const std::string& a : c.declaration->sample)
        sample += " " + (a.empty() || a.find(' ') != std::string::npos ? "\"" + a + "\"" : a);
    text += "    e.g. kestro calc " + c.name + sample + "\n";
    return text;
}

std::string ListText(const std::vector<Calculator>& all, const Wiring& wire) {
    std::string text;
    for (const Calculator& c : all) {
        if (c.interactive) continue;
        if (c.declaration) {
            text += Listing(c);
            continue;
        }
        const Outcome probe = Run(c, {}, wire, RunOptions{false, true});
        if (probe.questions.empty()) continue;  // a tool that takes no answers
        text += c.name + "  (" + c.menuTitle + ": " + c.item + ")\n";
        int n = 0;
        for (const Question& q : probe.questions)
            text += "    " + std::to_string(++n) + ". " + q.prompt + "\n";
    }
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
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
    CLI::App app{"kestro calc", "kestro calc"};
    app.set_help_flag();
    app.add_flag("-h,--help", o.help);
    app.add_flag("--json", o.json);
    app.add_flag("--csv", o.csv);
    std::string report;
    std::string batch;
    CLI::Option* reportOption = app.add_option("--report", report);
    CLI::Option* batchOption = app.add_option("--batch", batch);
    app.add_option("words", o.words);
    // Answers may be negative numbers: a word that reads as a number is
    // never an option.
    std::vector<std::string> reversed;
    bool answersOnly = false;
    for (const std::string& a : args) {
        const bool number = a.size() > 1 && a[0] == '-' &&
                            (std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.');
        if (!answersOnly && number) {
            reversed.push_back("--");
            answersOnly = true;
        }
        if (a == "--") answersOnly = true;
        reversed.push_back(a);
    }
    std::reverse(reversed.begin(), reversed.end());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        return e.what();
    }
    if (reportOption->count() > 0) o.report = report;
    if (batchOption->count() > 0) o.batch = batch;
    return {};
}

// Runs one set of answers for the command: the output text, or the error.
struct Produced {
    int status = 0;
    std::string text;
    std::string error;
};

Produced Produce(const Calculator& c, const std::vector<std::string>& answers, const Options& o,
                 const Wiring& wire, bool oneLine) {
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
    } else {
        for (const std::string& line : outcome.lines) p.text += line + "\n";
        if (reportHere) p.text += outcome.report;
    }
    if (o.report && !reportHere) {
        const std::string why = ReplaceFile(*o.report, outcome.report);
        if (!why.empty()) {
            p.status = 1;
            p.error = "the report " + *o.report + " could not be written: " + why;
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
            const Produced p = Produce(c, answers, o, wire, true);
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

int Command(const std::vector<std::string>& args, std::string& out, std::string& err,
            const Wiring& wire) {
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
        out += ListText(Calculators(wire), wire);
        return 0;
    }
    const std::vector<Calculator> all = Calculators(wire);
    const std::string name = o.words.front();
    const std::vector<std::string> answers(o.words.begin() + 1, o.words.end());
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Calculator& c) { return c.name == name; });
    if (found == all.end()) {
        err += "kestro calc: no calculator named \"" + name + "\"";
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
        out += found->declaration ? Listing(*found) : ListText({*found}, wire);
        return 0;
    }
    if (o.csv && (!found->declaration || found->declaration->table.empty())) {
        err += "kestro calc: " + found->name + " has no table to give as CSV\n";
        return 2;
    }
    if (o.json && o.csv) {
        err += std::string("kestro calc: --json and --csv exclude each other\n") + kUsage;
        return 2;
    }
    if (o.batch) {
        if (!answers.empty() || o.report || o.csv) {
            err += std::string(
                       "kestro calc: --batch takes its answers from the file alone, "
                       "without --report or --csv\n") +
                   kUsage;
            return 2;
        }
        if (!found->declaration) {
            err += "kestro calc: " + found->name + " cannot run in a batch yet\n";
            return 2;
        }
        return Batch(*found, o, out, err, wire);
    }
    const Produced p = Produce(*found, answers, o, wire, false);
    if (p.status != 0) {
        err += "kestro calc " + found->name + ": " + p.error + "\n";
        return p.status;
    }
    out += p.text;
    return 0;
}

}  // namespace kestro::calc
