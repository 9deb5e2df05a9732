// One calculator run with answers given: the application made as the
// screen program makes it, on a console without a terminal; its declared
// questions take their answers in order, its result lines are collected.
#include <memory>
#include <optional>

#include "console/command_files.h"
#include "console/command_line_backend.h"
#include "console/cp437.h"
#include "format/numbers.h"
#include "framework/context.h"
#include "framework/report.h"
#include "shell/app_internal.h"
#include "shell/calc_parts.h"

namespace kestro::calc {

std::string RightTrimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

namespace {

std::string ScreenLine(const Console& con, int row) {
    return RightTrimmed(ScreenRowUtf8(con, row));
}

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
    ListedAnswers(const std::vector<std::string>& answers, Outcome& outcome, std::string report,
                  const RunOptions& options)
        : answers_(answers), outcome_(outcome), report_(std::move(report)), options_(options) {}

    std::string next(const QuestionDeclaration& q) override {
        if (next_ >= answers_.size() && options_.more) {
            if (std::optional<std::string> more = options_.more(q)) {
                answers_.push_back(std::move(*more));
            }
        }
        if (next_ >= answers_.size()) throw NoAnswer{q.key, Utf8Trimmed(q.prompt)};
        Question asked;
        asked.key = q.key;
        asked.kind = q.kind;
        if (options_.prompts) asked.prompt = TrimBlanks(Utf8Trimmed(q.prompt));
        asked.typed = answers_[next_];
        asked.width = q.field.width;
        asked.decimals = q.kind == AnswerKind::Number ? q.decimalCount() : 0;
        outcome_.questions.push_back(asked);
        return answers_[next_++];
    }

    void taken(const QuestionDeclaration& q, const std::string&, double value,
               const std::string& text) override {
        Question& asked = outcome_.questions.back();
        // The value the calculator computes with.
        asked.value = q.roundedWhole ? RoundHalfEven(value) : value;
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
    std::vector<std::string> answers_;
    Outcome& outcome_;
    std::string report_;
    const RunOptions& options_;
    std::size_t next_ = 0;
    mutable bool reportAsked_ = false;
};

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

}  // namespace

// The application as the screen program makes it, on a console without a
// terminal: made once, the calculators run in it one after another.
struct Session::Parts {
    explicit Parts(const Wiring& wire) : con(backend), ctx(con) {
        if (wire) wire(ctx);
        StartUp(ctx, {});
    }
    CommandLineBackend backend;
    Console con;
    AppContext ctx;
};

Session::Session(const Wiring& wire) : parts_(std::make_unique<Parts>(wire)) {}

Session::~Session() = default;

// A declared calculator run with the answers given: every question takes
// its answer through its declaration, every result line is collected as it
// is announced. The application starts each run as the main loop starts a
// new calculation: values reset, screen cleared.
Outcome Session::run(const Calculator& calculator, const std::vector<std::string>& answers,
                     const RunOptions& options) {
    Outcome outcome;
    std::optional<ScratchFile> report;
    if (options.report) {
        report.emplace();
        if (report->path().empty())
            return Failed(outcome, 1, "no room for the report: " + report->reason());
    }
    Console& con = parts_->con;
    AppContext& ctx = parts_->ctx;
    if (report) con.treatAsScratch(report->path());
    ListedAnswers listed(answers, outcome, report ? report->path() : "", options);
    // The answers and results of this run only, whichever way it ends.
    struct Attached {
        AppContext& ctx;
        ~Attached() {
            ctx.answers = nullptr;
            ctx.results = nullptr;
        }
    } attached{ctx};
    ctx.answers = &listed;
    ctx.results = &listed;
    const auto numberOf = [&] { return std::to_string(outcome.questions.size()); };
    try {
        PreparePass(ctx);
        con.setColour(7, 0);
        con.clearScreen();
        ctx.itemTitle = calculator.item;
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
    if (options.after) options.after(ctx);
    return outcome;
}

Outcome Run(const Calculator& calculator, const std::vector<std::string>& answers,
            const Wiring& wire, const RunOptions& options) {
    return Session(wire).run(calculator, answers, options);
}

}  // namespace kestro::calc
