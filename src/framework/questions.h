// The calculator flow every family shares: asking a calculator's questions
// through its declaration (a standard question's answer goes into the
// shared CalculationInputs in its stored precision; its own questions open
// their declared fields), checking each against the declaration as it is
// asked, and running one calculation from its screen to its closing
// question.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/calculation_inputs.h"
#include "framework/context.h"
#include "framework/number_field.h"
#include "framework/screen.h"

namespace kestro {

// How a field was left.
enum class FieldOutcome {
    Accepted,   // an answer was taken
    Back,       // back to the question before (Backspace or Up in a date)
    Abandoned,  // left at once (Enter, Tab or Esc in an empty date)
};

// What a question was answered.
struct Answer {
    // A number as the calculator keeps it (a standard question's in its
    // stored precision), a choice's key code.
    double value = 0;
    std::string text;  // a date: MMDDYYYY with its century (blanks for none); a choice: its key
    FieldOutcome outcome = FieldOutcome::Accepted;
};

// How a question is put, beside its declaration.
struct AskOptions {
    // The field opens showing this figure, and Enter alone keeps it.
    std::optional<double> shows = {};
    // In pre-fill mode the field opens showing this earlier answer (a
    // standard question's default is the member of ctx.inputs it fills).
    std::optional<double> previous = {};
    // Printed instead of the declared prompt ("" prints none). A choice's
    // prompt is never printed here: each screen shows its key questions
    // where it wants them.
    std::optional<std::string> prompt = {};
    // A standard question's answer also goes into ctx.inputs.
    bool keepInInputs = true;
    // What a date field opens showing (MMDDYY or MMDDYYYY; blank for none).
    std::string date = {};
    // A choice whose key the screen read itself (a question that takes any
    // key and echoes none): the key code it read. Off the screen the answer
    // source answers as always.
    std::optional<int> keyRead = {};
};

// Asks the question `key` of the calculator under way (ctx.trail), as its
// declaration says: a number's prompt and field, a standard question's
// field (its answer stored in ctx.inputs), a date field, a choice's key.
// Off the screen the answer source answers it. Fails loudly (throws
// DeclarationBreach, naming the calculator and the question) when the
// declaration does not list the key, when the question comes out of its
// declared order, when its condition does not hold, or when a question
// the declaration asks at this point was skipped.
Answer Ask(AppContext& ctx, const std::string& key, const AskOptions& options = {});

// The declared question `key` of the calculator under way (for a screen
// that shows a choice's prompt itself). Fails as Ask does when there is
// none.
const QuestionDeclaration& Declared(const AppContext& ctx, const std::string& key);

// A calculator asked a question other than as its declaration says.
struct DeclarationBreach : std::logic_error {
    using std::logic_error::logic_error;
};

// Starts the trail of a calculation of `calculator` (nullptr: an item that
// declares nothing, which may not ask), as an item starts: its number
// fields from the two-decimal setting.
void BeginTrail(AppContext& ctx, const CalculatorDeclaration* calculator);

// Pre-fill mode: every question opens showing its previous answer, until
// it ends (the "change the above" answer Y turns it on).
void StartPrefill(AppContext& ctx);
void EndPrefill(AppContext& ctx);
bool Prefilling(const AppContext& ctx);

// The declaration of a standard question (its key, prompt and field).
const QuestionDeclaration& StandardDeclaration(StandardQuestion question);

// A number question of a calculator's own.
QuestionDeclaration Own(std::string key, std::string prompt, const OwnField& field);
// A question answered with one key of `keys` (upper case); `byDefault` is
// what Enter or any other key counts as on the screen, when anything.
QuestionDeclaration Choice(std::string key, std::string prompt, std::string keys,
                           std::string byDefault = "N");

// The answer of a declared question from the answer source, checked as its
// field checks it; throws AnswerRefused for one it does not take. Only
// while ctx.answers is set. `shown` is what the field opens showing, when
// it does: an empty answer keeps it, as Enter does on the screen.
CheckedAnswer TakeAnswer(AppContext& ctx, const QuestionDeclaration& q,
                         const double* shown = nullptr);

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
