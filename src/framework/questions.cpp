/*
 * Puts each question of a calculation through its calculator's declaration. Enter checks the
 * question's place and condition against ctx.trail. A number, date or choice reader then asks it
 * on the screen or takes it from ctx.answers, and Ask records the answer on the trail so later
 * conditions can test it. Standard questions pre-fill from ctx.inputs and store back into it in
 * the precision the calculators keep. ResultLine takes a place in the ResultSink when it is built
 * and gives it back when it is destroyed, so result events pass on in the order the lines were
 * begun. RunCalculation repeats screen, body and closing question while the answer is Y.
 */
#include "framework/questions.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "format/figures.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/date_field.h"
#include "framework/end_of_calculation.h"
#include "framework/screen.h"

namespace kestro {
namespace {

// The member a standard question fills, as a double for pre-fill mode.
double PreviousAnswer(const CalculationInputs& in, StandardQuestion question) {
    // AnnualDeposits has no member to pre-fill from and yields 0, though AskNumberQuestion never
    // calls this for it.
    switch (question) {
        case StandardQuestion::AnnualRate:
            return in.annualRate;
        case StandardQuestion::InflationRate:
            return in.inflationRate;
        case StandardQuestion::AnnualWithdrawals:
        case StandardQuestion::PaymentsPerYear:
            return in.perYear;
        case StandardQuestion::CompoundingPeriods:
            return in.periods;
        case StandardQuestion::DesiredFutureValue:
            return in.futureValue;
        case StandardQuestion::InitialInvestment:
            return in.initialInvestment;
        case StandardQuestion::LoanYears:
        case StandardQuestion::InvestmentYears:
            return in.years;
        case StandardQuestion::PaymentAmount:
            return in.payment;
        case StandardQuestion::LoanPrincipal:
            return in.principal;
        case StandardQuestion::AnnualDeposits:
            break;
    }
    return 0;
}

// An answer to a standard question kept in ctx.inputs as the calculators
// keep it; the answer as kept.
double Store(CalculationInputs& in, StandardQuestion question, double answer) {
    // The returned value is read back from the member just set, so the caller's Answer carries
    // exactly what ctx.inputs holds after WholeNumber or ToSingle has converted it.
    switch (question) {
        case StandardQuestion::AnnualRate:
            // The daily rate is derived in the same step, so the two rates always match for
            // whatever annual rate was last stored.
            in.annualRate = answer;
            in.dailyRate = DailyRate(answer);
            return in.annualRate;
        case StandardQuestion::InflationRate:
            return in.inflationRate = answer;
        case StandardQuestion::AnnualWithdrawals:
        case StandardQuestion::PaymentsPerYear:
            return in.perYear = WholeNumber(answer);
        case StandardQuestion::CompoundingPeriods:
            return in.periods = WholeNumber(answer);
        case StandardQuestion::DesiredFutureValue:
            return in.futureValue = ToSingle(answer);
        case StandardQuestion::InitialInvestment:
            return in.initialInvestment = ToSingle(answer);
        case StandardQuestion::LoanYears:
        case StandardQuestion::InvestmentYears:
            return in.years = ToSingle(answer);
        case StandardQuestion::PaymentAmount:
            return in.payment = answer;
        case StandardQuestion::LoanPrincipal:
            return in.principal = answer;
        case StandardQuestion::AnnualDeposits:
            break;
    }
    // AnnualDeposits is stored nowhere here; its answer comes back unchanged.
    return answer;
}

// The calculator's command names the culprit; without a calculator, or with an empty command, the
// message falls back to a generic description.
[[noreturn]] void Breach(const AppContext& ctx, const std::string& key, const std::string& why) {
    const std::string who =
        ctx.trail.calculator != nullptr && !ctx.trail.calculator->command.empty()
            ? ctx.trail.calculator->command
            : std::string("an item that declares no questions");
    throw DeclarationBreach("precondition failed: " + who + " asks \"" + key + "\": " + why);
}

// Whether the condition holds for the answers given so far. A condition on
// a question that has no answer (it was not asked) does not hold.
bool Holds(const AskTrail& trail, const AskedWhen& when) {
    // Always is decided before any lookup, so an unconditional question holds even before anything
    // has been answered.
    if (when.test == AskedWhen::Test::Always) return true;
    const auto given = trail.answers.find(when.key);
    if (given == trail.answers.end()) return false;
    // A date or choice answer is compared as text; a number, or a key the declaration cannot find,
    // is compared as a number.
    const QuestionDeclaration* earlier = trail.calculator->find(when.key);
    const bool asText = earlier != nullptr && earlier->kind != AnswerKind::Number;
    const double value = given->second.value;
    switch (when.test) {
        case AskedWhen::Test::Always:
            return true;
        case AskedWhen::Test::Is:
        case AskedWhen::Test::IsNot: {
            // The condition's value is parsed with strtod, so text that is not a number compares
            // as 0.
            const bool same = asText ? given->second.text == when.value
                                     : value == std::strtod(when.value.c_str(), nullptr);
            // For example, a condition Is "12" against an answer of 12 gives same true and holds;
            // IsNot with the same numbers does not hold.
            return same == (when.test == AskedWhen::Test::Is);
        }
        // AtMost and Between include their bounds, while Above excludes its low bound.
        case AskedWhen::Test::AtMost:
            return value <= when.high;
        case AskedWhen::Test::Above:
            return value > when.low;
        case AskedWhen::Test::Between:
            return value >= when.low && value <= when.high;
    }
    return false;
}

// An empty description reads as "always" in breach messages.
std::string Condition(const AskedWhen& when) {
    const std::string text = Describe(when);
    return text.empty() ? "always" : text;
}

// Checks that `key` may be asked now and puts it on the trail.
const QuestionDeclaration& Enter(AppContext& ctx, const std::string& key) {
    // The check runs on the calculator's declared order. Going back to a question erases every
    // answer from that question on, so conditions in the new round see only answers given again.
    AskTrail& trail = ctx.trail;
    if (trail.calculator == nullptr) Breach(ctx, key, "it has no declaration to ask it by");
    const std::vector<QuestionDeclaration>& listed = trail.calculator->questions;
    // The question's position in the declaration is what all the order checks compare against.
    std::size_t at = 0;
    while (at < listed.size() && listed[at].key != key) ++at;
    if (at == listed.size()) Breach(ctx, key, "its declaration does not list it");
    const QuestionDeclaration& q = listed[at];
    // The same question or an earlier one than the last counts as going back.
    if (trail.last && at <= *trail.last) {
        // Back to an earlier question: the first (another calculation), one
        // that comes round again, or the one the last question goes back to.
        const QuestionDeclaration& last = listed[*trail.last];
        // Going back is allowed to the first question (a new calculation), to a question whose
        // rounds is not Once, or to the question that the last question's backTo names.
        if (at != 0 && q.rounds == Rounds::Once && last.backTo != key)
            Breach(ctx, key, "it comes after \"" + last.key + "\", out of its declared order");
        // A new round: the answers from here on are given again.
        for (std::size_t k = at; k < listed.size(); ++k) trail.answers.erase(listed[k].key);
    } else {
        // Going forward, each Once question between the last one and this one whose condition
        // holds must already have been asked. For example, with last 1 and at 4, questions 2 and 3
        // are checked.
        for (std::size_t k = trail.last ? *trail.last + 1 : 0; k < at; ++k)
            if (listed[k].rounds == Rounds::Once && Holds(trail, listed[k].when))
                Breach(ctx, key,
                       "it skips \"" + listed[k].key + "\", which is asked " +
                           Condition(listed[k].when));
    }
    // The question's own condition is tested only after the order checks, against the answers left
    // on the trail.
    if (!Holds(trail, q.when))
        Breach(ctx, key,
               "it is declared to be asked " + Condition(q.when) + ", which does not hold");
    // trail.last moves only once every check has passed, and asked keeps the keys in the order
    // they were put.
    trail.last = at;
    trail.asked.push_back(key);
    return q;
}

Answer AskNumberQuestion(AppContext& ctx, const QuestionDeclaration& q, const AskOptions& o) {
    EntrySettings& entry = ctx.entry;
    const PresetKept kept(entry);
    // A shown figure wins over pre-fill mode and sets the ShowsValue preset.
    if (o.shows) {
        entry.value = *o.shows;
        entry.preset = Preset::ShowsValue;
    } else if (entry.preset == Preset::Prefill) {
        if (o.previous)
            entry.value = *o.previous;
        else if (q.standard && *q.standard != StandardQuestion::AnnualDeposits)
            entry.value = PreviousAnswer(ctx.inputs, *q.standard);
    }
    Answer a;
    // Standard questions are asked by AskStandard with their standard settings, not through the
    // field settings below; the answer is stored only when keepInInputs is set.
    if (q.standard) {
        a.value = AskStandard(ctx, *q.standard, &q);
        if (o.keepInInputs) a.value = Store(ctx.inputs, *q.standard, a.value);
        return a;
    }
    Console& con = ctx.console;
    // The field's width, decimals and optional flag are copied into the shared entry settings,
    // which AskNumber reads.
    if (q.field.emptyLineFirst) con.print("");
    con.printContinued(o.prompt ? *o.prompt : q.prompt);
    entry.width = q.field.width;
    entry.decimals = q.field.decimals;
    entry.optional = q.field.optional ? 1 : 0;
    // A prompt with its figure filled in is the one the record shows.
    QuestionDeclaration filled;
    // A copy is made only for a non-empty prompt override, so AskNumber records the prompt
    // actually shown. Otherwise filled keeps its default empty key and the declaration itself is
    // passed.
    if (o.prompt && !o.prompt->empty()) {
        filled = q;
        filled.prompt = *o.prompt;
    }
    AskNumber(ctx, filled.key.empty() ? &q : &filled);
    // AskNumber leaves its result in entry.value.
    a.value = entry.value;
    return a;
}

Answer AskDateQuestion(AppContext& ctx, const QuestionDeclaration& q, const AskOptions& o) {
    Console& con = ctx.console;
    con.printContinued(o.prompt ? *o.prompt : q.prompt);
    // The field's position is kept so the cursor can return there after a date is refused.
    const int row = con.cursorRow();
    const int col = con.cursorColumn();
    Answer a;
    a.text = o.date;
    for (;;) {
        DateField(ctx, a.text, &q);
        // entry.result 1 means Back and 2 means Abandoned; any other value counts as Accepted.
        a.outcome = ctx.entry.result == 1   ? FieldOutcome::Back
                    : ctx.entry.result == 2 ? FieldOutcome::Abandoned
                                            : FieldOutcome::Accepted;
        // An answer given off the screen has its century already.
        if (ctx.answers != nullptr || a.outcome == FieldOutcome::Abandoned) return a;
        // The century is filled in from q.years and the console's current year, for Back as well
        // as Accepted.
        a.text = WithCentury(a.text, q.years, con.date().year);
        // An accepted date clears row 25, where an earlier refusal message may still stand.
        if (!OutsideCountedDates(a.text)) {
            ClearRow(con, 25);
            return a;
        }
        // A refused date shows the message on row 25 with a sound, then reopens the field at the
        // same place, starting from the date with its century.
        PrintCentred(con, kCountedDates, 25, kBrightWhite);
        SoundEffect(con, 5);
        con.locate(row, col);
    }
}

Answer AskChoiceQuestion(AppContext& ctx, const QuestionDeclaration& q, const AskOptions& o) {
    Answer a;
    // Off the screen the answer source answers; otherwise a key the screen already read is used
    // before reading a new one.
    if (ctx.answers != nullptr)
        a.value = TakeAnswer(ctx, q).value;
    else
        a.value = o.keyRead ? *o.keyRead : AskKey(ctx.console);
    // Only codes 1 to 127 found exactly in q.keys are kept. Zero, negative or extended codes, and
    // keys not listed (a lower-case letter when keys holds only capitals), become byDefault, while
    // value keeps the raw code.
    const auto code = static_cast<int>(a.value);
    // Any other key counts as the default, as the screens take it.
    if (code > 0 && code < 128 && q.keys.find(static_cast<char>(code)) != std::string::npos)
        a.text = std::string(1, static_cast<char>(code));
    else
        a.text = q.byDefault;
    return a;
}

}  // namespace

// Must come before any Ask, since Enter breaches while ctx.trail names no calculator.
void BeginTrail(AppContext& ctx, const CalculatorDeclaration* calculator) {
    // An item's fields start from the two-decimal setting.
    ctx.entry.decimals = 0;
    // Replacing the trail drops earlier answers, asked keys and the last position.
    ctx.trail = AskTrail{};
    ctx.trail.calculator = calculator;
}

// Unlike Ask, it does no order or condition check and leaves the trail unchanged.
const QuestionDeclaration& Declared(const AppContext& ctx, const std::string& key) {
    const QuestionDeclaration* q =
        ctx.trail.calculator != nullptr ? ctx.trail.calculator->find(key) : nullptr;
    if (q == nullptr) Breach(ctx, key, "its declaration does not list it");
    return *q;
}

Answer Ask(AppContext& ctx, const std::string& key, const AskOptions& options) {
    // Enter runs first, so a breach is thrown before anything is printed or read.
    const QuestionDeclaration& q = Enter(ctx, key);
    Answer a;
    switch (q.kind) {
        case AnswerKind::Number:
            a = AskNumberQuestion(ctx, q, options);
            break;
        case AnswerKind::Date:
            a = AskDateQuestion(ctx, q, options);
            break;
        case AnswerKind::Choice:
            a = AskChoiceQuestion(ctx, q, options);
            break;
    }
    // The answer is recorded whatever its outcome, and Holds reads these entries for later
    // conditions.
    ctx.trail.answers[key] = {a.value, a.text};
    return a;
}

void StartPrefill(AppContext& ctx) { ctx.entry.preset = Preset::Prefill; }
void EndPrefill(AppContext& ctx) { ctx.entry.preset = Preset::Empty; }
bool Prefilling(const AppContext& ctx) { return ctx.entry.preset == Preset::Prefill; }

// The table is built once on the first call and indexed by the enum's integer value, so the list
// below must stay in the enum's order; an index past its end throws from at.
const QuestionDeclaration& StandardDeclaration(StandardQuestion question) {
    // The keys stay as they are: scripts and JSON readers use them.
    static const std::vector<QuestionDeclaration> declarations = [] {
        // Two standard questions share the key "years".
        const std::pair<StandardQuestion, const char*> keys[] = {
            {StandardQuestion::AnnualRate, "annual_rate"},
            {StandardQuestion::InflationRate, "inflation_rate"},
            {StandardQuestion::AnnualDeposits, "annual_deposits"},
            {StandardQuestion::AnnualWithdrawals, "annual_withdrawals"},
            {StandardQuestion::CompoundingPeriods, "compounding_periods"},
            {StandardQuestion::DesiredFutureValue, "future_value"},
            {StandardQuestion::InitialInvestment, "initial_investment"},
            {StandardQuestion::LoanYears, "years"},
            {StandardQuestion::PaymentsPerYear, "payments_per_year"},
            {StandardQuestion::PaymentAmount, "payment"},
            {StandardQuestion::LoanPrincipal, "principal"},
            {StandardQuestion::InvestmentYears, "years"},
        };
        std::vector<QuestionDeclaration> all;
        for (const auto& [which, key] : keys) {
            const StandardQuestionInfo& info = StandardQuestionDetails(which);
            QuestionDeclaration q = Own(key, info.prompt,
                                        {.width = info.width,
                                         .decimals = info.decimals,
                                         .emptyLineFirst = info.endsLineFirst});
            q.standard = which;
            // A standard question that opens with a figure takes it as its default, as integer
            // text.
            if (info.opensWith != 0) q.byDefault = std::to_string(static_cast<int>(info.opensWith));
            // A field stored as periods is capped at 365.
            if (info.storedAs == StoredAs::Periods) q.most = 365;
            all.push_back(q);
        }
        return all;
    }();
    return declarations.at(static_cast<std::size_t>(question));
}

QuestionDeclaration Own(std::string key, std::string prompt, const OwnField& field) {
    QuestionDeclaration q;
    q.key = std::move(key);
    q.prompt = std::move(prompt);
    q.field = field;
    return q;
}

QuestionDeclaration Choice(std::string key, std::string prompt, std::string keys,
                           std::string byDefault) {
    QuestionDeclaration q;
    q.key = std::move(key);
    q.prompt = std::move(prompt);
    q.kind = AnswerKind::Choice;
    q.keys = std::move(keys);
    q.byDefault = std::move(byDefault);
    return q;
}

// ctx.answers must be set, since it is used without a check.
CheckedAnswer TakeAnswer(AppContext& ctx, const QuestionDeclaration& q, const double* shown) {
    const std::string given = ctx.answers->next(q);
    CheckedAnswer checked;
    // An empty or all-blank answer keeps the shown figure only when the question has no default of
    // its own.
    if (shown != nullptr && q.byDefault.empty() &&
        given.find_first_not_of(' ') == std::string::npos) {
        // Enter on a field that shows a figure: the figure, which the
        // field then checks as it checks any answer.
        checked.value = *shown;
        // A kept figure of 0 or less is refused unless the field is optional.
        if (checked.value <= 0 && !q.field.optional)
            checked.why = "an answer is needed (the field opens with nothing above 0)";
    } else {
        // Every other answer is checked as its field would check it, with the console's current
        // year.
        checked = CheckAnswer(q, given, ctx.console.date().year);
    }
    // A refused answer throws before the answer source is told, so only accepted answers are
    // recorded as taken.
    if (!checked.why.empty()) throw AnswerRefused{q.key, q.prompt, given, checked.why};
    ctx.answers->taken(q, given, checked.value, checked.text);
    return checked;
}

void RefuseAnswer(const QuestionDeclaration& q, const std::string& given, const std::string& why) {
    throw AnswerRefused{q.key, q.prompt, given, why};
}

bool TakeOutputAnswer(AppContext& ctx, const QuestionDeclaration& q, int answer,
                      const std::string& what) {
    // On the screen nothing is taken here, and the caller handles the key itself.
    if (ctx.answers == nullptr) return false;
    // P is refused, any answer other than A returns false, and A needs a report path from the
    // answer source.
    if (answer == 'P')
        RefuseAnswer(q, "P", "printing belongs to the screen program (start kestro to print)");
    if (answer != 'A') return false;
    ctx.output.target = ctx.answers->reportPath();
    if (ctx.output.target.empty())
        RefuseAnswer(q, "A", what + " is the report: give --report FILE");
    return true;
}

// Each place is first_ plus its index in waiting_. For example, with first_ 3 and two entries
// waiting, a new hold returns 3 + 3 - 1 = 5.
std::size_t ResultSink::hold() {
    waiting_.push_back({true, std::nullopt});
    return first_ + waiting_.size() - 1;
}

// Filling a held place may free the places behind it, so passOn runs again.
void ResultSink::release(std::size_t place, std::optional<ResultEvent> event) {
    Waiting& w = waiting_.at(place - first_);
    w.held = false;
    w.event = std::move(event);
    passOn();
}

// An announced event passes on at once only when no held place is ahead of it.
void ResultSink::announce(ResultEvent event) {
    waiting_.push_back({false, std::move(event)});
    passOn();
}

// Events leave strictly from the front and stop at the first held place. For example, if place 5
// is held and 6 is released, 6 waits until 5 is released. An empty release just advances first_.
void ResultSink::passOn() {
    while (!waiting_.empty() && !waiting_.front().held) {
        std::optional<ResultEvent> event = std::move(waiting_.front().event);
        waiting_.pop_front();
        ++first_;
        if (event) add(std::move(*event));
    }
}

// On the screen it returns and the caller carries on.
void EndWithMessage(AppContext& ctx, const std::string& message) {
    if (ctx.answers != nullptr) throw EndedWithMessage{message};
}

void Announce(AppContext& ctx, ResultEvent event) {
    if (ctx.results != nullptr) ctx.results->announce(std::move(event));
}

ResultLine::ResultLine(AppContext& ctx, int row, std::string table) : ctx_(ctx), row_(row) {
    event_.table = std::move(table);
    event_.row = row;
    // A place is held only when something collects results, and the destructor checks the same.
    if (ctx_.results != nullptr) place_ = ctx_.results->hold();
}

// A line with no figures still releases its place, as an empty event, so later lines are not kept
// waiting.
ResultLine::~ResultLine() {
    if (ctx_.results == nullptr) return;
    std::optional<ResultEvent> event;
    if (!event_.figures.empty()) {
        // The text is taken at the end, after every piece has been put.
        event_.text = text_;
        event = std::move(event_);
    }
    ctx_.results->release(place_, std::move(event));
}

ResultLine& ResultLine::put(const std::string& line, double value, int col, const char* name,
                            Precision precision, int textAttr, int numberAttr) {
    // PrintPictureLine sets startedAt to the column the piece was actually written at.
    int startedAt = col;
    next_ = PrintPictureLine(ctx_.console, line, value, row_, col, textAttr, numberAttr, precision,
                             startedAt);
    if (ctx_.results != nullptr) {
        // The text as the row shows it: each piece at the column it was
        // written at (after a figure that grew past its place, one blank on).
        const auto at = static_cast<std::size_t>(startedAt - 1);
        if (text_.size() < at) text_.resize(at, ' ');
        text_.replace(at, std::string::npos, FormatUsing(line, value, precision));
        event_.figures.emplace_back(name, ShownValue(line, value, precision));
    }
    return *this;
}

// The screen is redrawn and the body rerun each time EndOfCalculation answers Y; any other answer
// ends it.
void RunCalculation(AppContext& ctx, const std::string& title,
                    const std::function<void(AppContext&)>& body) {
    do {
        CalculatorScreen(ctx, title);
        body(ctx);
    } while (EndOfCalculation(ctx) == 'Y');
}

}  // namespace kestro
