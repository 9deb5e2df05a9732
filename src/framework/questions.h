// The calculator flow every family shares: asking the standard questions
// (their answers go into the shared CalculationInputs in their stored
// precision), asking a calculator's own numbered questions with their field
// sizes, and running one calculation from its screen to its closing
// question.
#pragma once

#include <functional>
#include <string>

#include "framework/calculation_inputs.h"
#include "framework/context.h"
#include "framework/number_field.h"
#include "framework/screen.h"

namespace kestro {

// Asks a standard question and stores the answer in ctx.inputs: the rate
// (with its daily rate), the inflation rate, the years, the initial
// investment, the desired future value, the payment, the principal, the
// compounding periods or the payments/withdrawals per year. Returns the
// stored value. The number of annual deposits has no member of its own and
// is only returned. In pre-fill mode (entry.preset 2) the field opens with
// the member's previous value.
double AskInput(AppContext& ctx, StandardQuestion question);

// The declaration of a standard question (its key, prompt and field).
const QuestionDeclaration& StandardDeclaration(StandardQuestion question);

// A number question of a calculator's own.
QuestionDeclaration Own(std::string key, std::string prompt, const OwnField& field);
// A question answered with one key of `keys` (upper case); `byDefault` is
// what Enter or any other key counts as on the screen, when anything.
QuestionDeclaration Choice(std::string key, std::string prompt, std::string keys,
                           std::string byDefault = "N");

// Asks one of the calculator's own number questions: the prompt, then the
// field. Returns the answer as typed.
double AskOwn(AppContext& ctx, const QuestionDeclaration& q);
// The same for a question without a declaration: it can only be answered
// on the screen.
double AskOwn(AppContext& ctx, const std::string& prompt, const OwnField& field);

// The answer of a declared question from the answer source, checked as its
// field checks it; throws AnswerRefused for one it does not take. Only
// while ctx.answers is set. `shown` is what the field opens showing, when
// it does: an empty answer keeps it, as Enter does on the screen.
CheckedAnswer TakeAnswer(AppContext& ctx, const QuestionDeclaration& q,
                         const double* shown = nullptr);

// The declared question whose field is open, for as long as this lives:
// a field asked by its own code (not AskInput or AskOwn) takes its answer
// through it when the answers come from the command line.
class Asking {
  public:
    Asking(AppContext& ctx, const QuestionDeclaration& q) : ctx_(ctx) { ctx_.asking = &q; }
    ~Asking() { ctx_.asking = nullptr; }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

  private:
    AppContext& ctx_;
};

// The answer of a question that sends output to the printer (P) or a file
// (A), when the command line gave it: P is refused (printing belongs to the
// screen program); A writes to the report the command line names, which
// becomes ctx.output.target (refused when there is none; `what` names the
// file: "the schedule's file"). True when A was taken so; false on the
// screen and for every other answer.
bool TakeOutputAnswer(AppContext& ctx, const QuestionDeclaration& q, int answer,
                      const std::string& what);

// Refuses an answer the command line gave that only the screen program can
// act on (printing, for one): throws AnswerRefused.
[[noreturn]] void RefuseAnswer(const QuestionDeclaration& q, const std::string& given,
                               const std::string& why);

// The date field (DateField) for a declared date question.
void AskDate(AppContext& ctx, const QuestionDeclaration& q, std::string& date);

// Asks a choice question the caller has shown: on the screen the key
// question (AskKey), else the answer source's key. Returns the key code.
int AskChoice(AppContext& ctx, const QuestionDeclaration& q);

// After a message the calculation ends with instead of figures (drawn by
// the caller): off the screen, the message ends the run (EndedWithMessage).
void EndWithMessage(AppContext& ctx, const std::string& message);

// Announces a result line the caller has drawn itself.
void Announce(AppContext& ctx, ResultEvent event);

// One result line of the screen, drawn piece by piece at its columns in
// the result colours and announced to ctx.results, with the figures by
// name, when it goes out of scope: in the order the lines were begun,
// whatever order they go out of scope in.
class ResultLine {
  public:
    ResultLine(AppContext& ctx, int row, std::string table = {});
    ~ResultLine();
    ResultLine(const ResultLine&) = delete;
    ResultLine& operator=(const ResultLine&) = delete;
    // A piece: line with its one picture filled with value, at column col,
    // the figure named `name`. Returns the column after it (PrintPictureLine).
    ResultLine& put(const std::string& line, double value, int col, const char* name,
                    Precision precision = Precision::Double, int textAttr = kResultText,
                    int numberAttr = kResultNumber);
    // The column the last piece returned.
    int next() const { return next_; }

  private:
    AppContext& ctx_;
    int row_;
    int next_ = 1;
    std::string text_;
    ResultEvent event_;
    std::size_t place_ = 0;  // its place among the results announced
};

// One calculator from its screen to its closing question: the calculator
// screen with the title, the body (prompts, computation, results), then
// EndOfCalculation; the answer Y runs it again.
void RunCalculation(AppContext& ctx, const std::string& title,
                    const std::function<void(AppContext&)>& body);

}  // namespace kestro
