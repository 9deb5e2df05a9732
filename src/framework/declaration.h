// What a calculator asks and what it answers, as data. A calculator declares
// its questions once (key, prompt, field, range, default, when it is asked);
// the same declaration opens the screen field and checks an answer given on
// the command line. Its results are announced line by line, with the text
// the screen shows and the figures as numbers; the screen draws them, the
// command line collects them.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

// The decimal settings of a number field (entry.decimals).
inline constexpr int kTwoDecimals = 0;
inline constexpr int kNoDecimals = -1;

// The screen shape of a number question: `width` integer positions, the
// decimal setting (kTwoDecimals, kNoDecimals or n decimals), whether Enter
// alone is taken as 0 (and 0 and negative answers with it), and whether an
// empty line is printed before the prompt.
struct OwnField {
    int width = 0;
    int decimals = kTwoDecimals;
    bool optional = false;
    bool emptyLineFirst = false;
};

enum class AnswerKind { Number, Date, Choice };

// The questions many calculators share, with fixed texts and field sizes
// (framework/number_field.h holds their table).
enum class StandardQuestion {
    AnnualRate,          // "Enter annual interest rate (e.g. 9.5% = 9.5):"
    InflationRate,       // "Enter annual inflation rate (e.g. 3.5% = 3.5):"
    AnnualDeposits,      // "Enter number of annual deposits:"
    AnnualWithdrawals,   // "Enter number of annual withdrawals:"
    CompoundingPeriods,  // "Enter compounding periods per year:"
    DesiredFutureValue,  // "Enter desired future value:"
    InitialInvestment,   // "Enter amount of initial investment:"
    LoanYears,           // "Enter length of loan in years:"
    PaymentsPerYear,     // "Enter number of payments per year:"
    PaymentAmount,       // "Enter amount of payment:"
    LoanPrincipal,       // "Enter total loan principal:"
    InvestmentYears,     // "Enter length (years) of investment:"
};

// When a question is asked: always, or when the latest answer to an
// earlier question passes a test. A question whose earlier answer was not
// given (its own condition failed) is not asked either.
struct AskedWhen {
    enum class Test { Always, Is, IsNot, AtMost, Above, Between };
    Test test = Test::Always;
    std::string key;    // the earlier question
    std::string value;  // Is, IsNot: the key, date or number it is compared with
    double low = 0;     // AtMost: the highest; Above: the bound; Between: low..high
    double high = 0;
};
AskedWhen WhenIs(std::string key, std::string value);
AskedWhen WhenIsNot(std::string key, std::string value);
AskedWhen WhenAtMost(std::string key, double highest);
AskedWhen WhenAbove(std::string key, double bound);
AskedWhen WhenBetween(std::string key, double low, double high);
// "when days is 0 or below"; "" for Always.
std::string Describe(const AskedWhen& when);

// How often a question is asked once its condition holds: once, once for
// each of 1..n (n an earlier answer), or again and again until an answer
// of its round ends the rounds.
enum class Rounds { Once, EachUpTo, Again };

// One question of a calculator.
// How a date question reads a two-digit year: a birth date's is the latest
// such year not after this year (66 is 1966, 05 is 2005); any other date's
// is the one nearest this year (94 is 1994, 27 is 2027; of two as near, the
// earlier).
enum class YearRule { Nearest, Birth };

struct QuestionDeclaration {
    std::string key;     // stable name on the command line and in JSON
    std::string prompt;  // as on the screen (code page 437)
    AnswerKind kind = AnswerKind::Number;
    OwnField field;         // a number's field; a date's `optional` allows it empty
    std::string keys;       // a choice: the keys it takes, upper case ("YN", "12")
    std::string byDefault;  // what an empty answer gives; "" for nothing
    // A field that opens showing an earlier figure keeps it on an empty
    // answer; this says what that figure is ("the total cost"), or what an
    // empty answer means otherwise ("this year").
    std::string emptyMeans;
    double most = 0;       // a number above it is taken as it (0: no such cap)
    bool bounded = false;  // a number outside lowest..highest is refused
    // The calculator computes with the answer rounded to a whole number
    // (halves to the even neighbour), though its field takes decimals.
    bool roundedWhole = false;
    double lowest = 0;
    double highest = 0;
    AskedWhen when;                // when it is asked
    Rounds rounds = Rounds::Once;  // how often
    std::string roundsKey;         // EachUpTo: the answer that counts the rounds
    // A question after which the calculator may go back to an earlier one
    // and ask from there again (a "change the above?" question): its key.
    std::string backTo;
    std::optional<StandardQuestion> standard;  // one of the shared questions
    std::string note;                          // what the listing adds about an answer's meaning
    YearRule years = YearRule::Nearest;        // a date's two-digit year
    // The decimals the field takes (2, 0 or n).
    int decimalCount() const {
        return field.decimals == kTwoDecimals  ? 2
               : field.decimals == kNoDecimals ? 0
                                               : field.decimals;
    }
};

// A calculator as a command: its questions in the order they are asked
// (branches and repeats marked by `when` and `rounds`), answers for a
// sample run, and the name of its table when its results are rows of one.
// `command` is its registration's name, filled in by the registry.
struct CalculatorDeclaration {
    std::vector<QuestionDeclaration> questions;
    std::vector<std::string> sample;
    std::string table = {};
    std::string command = {};
    // Its results are a loan's schedule over time, which a chart and a
    // workbook can show (kestro calc --chart, --svg, --xlsx).
    bool charted = false;
    // The question of a key; nullptr when none has it.
    const QuestionDeclaration* find(const std::string& key) const;
};

// The questions of the calculation under way: which calculator asks, what
// it has asked so far and the latest answer to each. The asking calls
// check every question against it (framework/questions.h).
struct AskTrail {
    const CalculatorDeclaration* calculator = nullptr;
    std::optional<std::size_t> last;  // the index of the question asked last
    struct Given {
        double value = 0;  // a number's value, a choice's key code
        std::string text;  // a choice's key, a date's MMDDYYYY
    };
    std::map<std::string, Given> answers;
    std::vector<std::string> asked;  // every key asked, in order
};

// One result line: the text as the screen shows it and its figures by name.
// A line that is a row of a table names the table.
struct ResultEvent {
    std::string text;
    std::vector<std::pair<std::string, double>> figures;
    std::string table = {};
    int row = 0;  // the screen row it was drawn on (0: not known)
};

// Where results go besides the screen. A line still being put together
// holds its place: lines announced after it wait until it is done, so
// that add() sees the lines in the order they were begun, which is their
// order on the screen.
class ResultSink {
  public:
    virtual ~ResultSink() = default;
    virtual void add(ResultEvent event) = 0;

    // A place for a line begun now; release() fills it (or gives it up
    // when the line has no figures).
    std::size_t hold();
    void release(std::size_t place, std::optional<ResultEvent> event);
    // A finished line, after any held before it.
    void announce(ResultEvent event);

  private:
    void passOn();
    struct Waiting {
        bool held;
        std::optional<ResultEvent> event;
    };
    std::deque<Waiting> waiting_;
    std::size_t first_ = 0;  // the place number of waiting_.front()
};

// Answers given other than by typing into the screen fields.
class AnswerSource {
  public:
    virtual ~AnswerSource() = default;
    // The answer to q as given. Throws to end the run when there is none.
    virtual std::string next(const QuestionDeclaration& q) = 0;
    // The answer as the calculator took it (its value as a number, or the
    // date or key as text), for the record.
    virtual void taken(const QuestionDeclaration& q, const std::string& given, double value,
                       const std::string& text) = 0;
    // Where the report written at the end question goes; empty for none.
    virtual std::string reportPath() const = 0;
};

// An answer the question does not take: thrown by the asking calls when an
// answer source gave it.
// A calculation answered off the screen that ends with a message of the
// screen instead of figures ("Payment amount is less than the required
// payment!"): the message is what the run answers.
struct EndedWithMessage {
    std::string message;
};

struct AnswerRefused {
    std::string key;
    std::string prompt;
    std::string given;
    std::string why;
};

// What an answer to q is once checked as its field checks it: the number
// (an empty optional answer is 0; a capped one is cut to the cap), or for a
// date its six characters MMDDYY, for a choice its key. `why` is set and the
// rest empty when the answer is refused.
struct CheckedAnswer {
    double value = 0;
    std::string text;
    std::string why;
};
// thisYear reads a date's two-digit year (YearRule).
CheckedAnswer CheckAnswer(const QuestionDeclaration& q, const std::string& given, int thisYear);

// The question's kind, range and default in a few words, as the listing
// shows them ("number, up to 8 digits and 2 decimals, greater than 0").
std::string DescribeAnswer(const QuestionDeclaration& q);

}  // namespace kestro
