// The numeric entry field every calculator asks its numbers with, the
// AskNumber wrapper around it (hint line, refusal of non-positive answers,
// echo of the accepted value) and the standard questions many calculators
// share.
//
// The field is a reverse-video box of EntryWidth integer positions and a
// number of decimals. Digits push in from the right while the field is in
// entry mode (calculator style) and overwrite once the cursor has been moved
// or the integer part is full (edit mode). Alt+C clears it, Esc abandons the
// calculation, F10 opens the pop-up calculator over it.
#pragma once

#include <string>

#include "framework/context.h"

namespace kestro {

// Shown on row 23 while a numeric field waits.
inline constexpr const char* kEntryHint = " Press Alt+C to clear value \xFE <ESC> to Quit ";

// Asks for one number at the cursor, which stands right after the prompt the
// caller has just printed with print-continued. The field goes two columns
// after the cursor. Reads and resets the entry settings of the context:
//   entry.width     integer positions (0 counts as 1);
//   entry.decimals  0 for two decimals, -1 for an integer field, n for n;
//                   set back to 0 afterwards;
//   entry.optional  > 0 accepts any value, including 0 and negative ones, and
//                   shows "Optional"; set back to 0 afterwards;
//   entry.preset    0: the field opens empty; otherwise it opens showing
//                   entry.value (pre-fill mode is 2). Not changed here.
// A required answer must be greater than 0: the field reopens at the same
// place until it is. The accepted value is left in entry.value and echoed in
// bright white at the field position (0 is not echoed); the cursor goes to
// column 1 of the next row in yellow on black and the type-ahead is dropped.
// Esc throws AbandonCalculation, which the main loop catches.
// Answered off the screen (ctx.answers set), the number is q's answer from
// the answer source instead; q is required then.
void AskNumber(AppContext& ctx, const QuestionDeclaration* q = nullptr);

// The field itself at the cursor position: entry.width integer positions and
// entry.decimals decimals (the actual count here, as AskNumber hands it on:
// 0 means an integer field). value is shown when the field opens and receives
// what was typed. Sets entry.result: 0 accepted (Enter, Tab, or the field
// filled up to its end), 2 left with Esc.
void NumberField(AppContext& ctx, double& value);

// The text the field shows for value: the integer part (cut towards zero)
// right-aligned in width positions, with "-" before it for a negative value,
// then "." and the decimals rounded to the count shown.
std::string FieldText(double value, int width, int decimals);
// The numeric value of a field text: blanks are ignored and a leading "-"
// makes it negative.
double FieldTextValue(const std::string& text);
// How an accepted value is echoed: its plain number text; with two decimals a
// single decimal digit gets a "0" after it (12.5 shows as " 12.50").
std::string EchoText(double value, int decimals);

// Puts entry.preset back when a question ends, also when it is abandoned.
class PresetKept {
  public:
    explicit PresetKept(EntrySettings& entry) : entry_(entry), saved_(entry.preset) {}
    ~PresetKept() { entry_.preset = saved_; }
    PresetKept(const PresetKept&) = delete;
    PresetKept& operator=(const PresetKept&) = delete;

  private:
    EntrySettings& entry_;
    Preset saved_;
};

// How a standard question's answer is kept by the calculators.
enum class StoredAs {
    Double,   // as typed, double precision
    AsTyped,  // left in entry.value for the caller, unchanged
    Whole,    // rounded to an integer, halves to even
    Periods,  // at most 365, then rounded to an integer
    Single,   // single precision
};

struct StandardQuestionInfo {
    StandardQuestion question;
    const char* prompt;
    bool endsLineFirst;  // an empty line is printed before the prompt
    int width;           // entry.width
    int decimals;        // entry.decimals setting (0 two, -1 none, n)
    StoredAs storedAs;
    double opensWith;  // the value the field opens preset to, 0 for none
};

const StandardQuestionInfo& StandardQuestionDetails(StandardQuestion q);

// Prints the question (after ending the current line where the table says
// so), asks it with AskNumber and returns the answer as the calculators store
// it: single-precision answers already passed through float, whole numbers
// already rounded (halves to even), compounding periods capped at 365 (the
// field echo then shows 365). entry.value keeps the answer as typed. Esc
// throws AbandonCalculation like AskNumber.
//
// The payments-per-year field opens showing 12, so Enter alone keeps 12; in
// pre-fill mode (entry.preset set) it shows the caller's entry.value instead
// when that is not 0.
//
// The caller of the annual interest rate question stores the daily rate
// along with the rate: DailyRate(rate).
double AskStandard(AppContext& ctx, StandardQuestion q,
                   const QuestionDeclaration* declared = nullptr);

// The daily rate that goes with an annual rate in percent: a fraction per day.
constexpr double DailyRate(double annualRatePercent) { return annualRatePercent / 36500; }

}  // namespace kestro
