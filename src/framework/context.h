// The application context: every record the calculators share, owned in one
// place and handed to the code that needs it. What survives from one pass of
// the main loop to the next is listed in ResetCalculatorInputs.
//
// Records that belong to one family of calculators (the loan terms, the desk
// calculator's accumulator) are that family's own: the context holds them in
// `families` (framework/family_state.h) without knowing their types.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "framework/calculation_inputs.h"
#include "framework/declaration.h"
#include "framework/family_state.h"
#include "framework/registry.h"

namespace kestro {

struct CalculationInputs;  // framework/calculation_inputs.h
struct LoanTerms;          // amortize/loan_terms.h
struct CalcAccumulator;    // desk_calculator/calc_state.h

// Colours handed to the menu engine.
struct MenuColours {
    int displayType = 7;
    int bar = 31;
    int frame = 16;
    int item = 31;
    int disabled = 30;
    int selected = 112;
    bool mousePresent = false;

    // The highlighted title on the menu bar.
    int titleHighlight() const { return bar / 16 + 8; }
};

inline MenuColours ColourSet() { return MenuColours{7, 31, 16, 31, 30, 112, false}; }
inline MenuColours MonochromeSet() { return MenuColours{7, 112, 112, 112, 112, 15, false}; }

// Thrown when the user abandons a calculation with Esc; the main loop
// catches it and starts its next pass.
struct AbandonCalculation {};

// What a number field opens showing (EntryPreset).
enum class Preset : int {
    Empty = 0,       // nothing: it opens empty
    ShowsValue = 1,  // entry.value, for this question
    Prefill = 2,     // pre-fill mode: every question its previous answer
};

// Entry settings of the numeric field, set by the framework's asking calls
// before each question.
struct EntrySettings {
    double value = 0;               // EntryValue
    int width = 0;                  // EntryWidth
    int decimals = 0;               // EntryDecimals: 0 two decimals, -1 none, n n decimals
    int optional = 0;               // EntryOptional
    Preset preset = Preset::Empty;  // EntryPreset
    int result = 0;                 // EntryResult
};

// How a calculator's report ends, and so what the closing question offers.
enum class ReportMode : int {
    DisclaimerAndMemo = 0,  // the disclaimer, then the memo question
    Memo = 2,               // the memo question, no disclaimer
    ShortQuestion = 4,      // as Memo; the closing question offers no "Another"
    OwnReport = 9,          // the calculator wrote its own report: no screen copy offered
};

// Whether the memo of a report is still to be asked (MemoDone).
enum class MemoState : int {
    NotAsked = 0,  // the end of the report asks for it
    Skipped = 2,   // a report that ends without one
    Written = 9,   // its lines are in the report
};

// Where reports go and how far the current one has got.
struct OutputState {
    std::string target = "SCRN:";  // OutputTarget
    int channel = 0;               // OutputChannel
    ReportMode reportMode = ReportMode::DisclaimerAndMemo;
    int reportToDevice = 0;                // ReportToDevice
    int lineCount = 0;                     // LineCount
    MemoState memo = MemoState::NotAsked;  // MemoDone
    int printerTries = 0;                  // PrinterTries
    std::string fileNameText;              // FileNameText
    int appendNext = 0;                    // AppendNext: 2 opens the next report in append mode
};

struct AppContext {
    explicit AppContext(Console& c) : console(c) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Console& console;

    // Survive from pass to pass.
    MenuColours menuColours;
    int textColour = 0;      // TextColour
    int startAttribute = 7;  // StartAttribute
    int lastMenu = 0;        // last menu position
    int lastRow = 0;
    int pageLength = 0;       // PageLength
    bool monochrome = false;  // the monochrome colour set is in use
    // The file tools: the last path typed at the file question, and the
    // directory the documentation file was found in after asking for it.
    std::string lastFilePath;
    std::string documentDirectory;

    // Set every pass.
    std::string itemTitle;     // ItemTitle
    std::string longDate;      // LongDate
    std::string weekdayName;   // WeekdayName
    std::string documentName;  // DocumentName

    // Shared by the calculators; reset every pass.
    EntrySettings entry;
    OutputState output;
    int sharedMonth = 0;       // the month MonthName last reduced
    CalculationInputs inputs;  // the answers to the standard questions

    // Answers and results off the screen (the command line): when `answers`
    // is set the declared questions take their answers from it instead of
    // the keyboard; `results` receives every result line announced.
    AnswerSource* answers = nullptr;
    ResultSink* results = nullptr;
    // The calculator under way and the questions it has asked.
    AskTrail trail;

    // Pop-up tools reached by hot keys (F1 calendar, F10 calculator).
    std::function<void(AppContext&, int month, int day, int year)> calendarPopup;
    std::function<void(AppContext&, int top, int left, int attr)> calcPopup;

    // What puts the operations and the pop-ups in place, while it has not
    // run yet: the screen program has it run when they are first needed (a
    // menu item chosen, a hot key), not before its first screen.
    std::function<void(AppContext&)> pendingWiring;

    // The families' own records (the loan terms, the pop-up calculator's
    // running total), each reset or kept as its type says.
    FamilyStates families;

    // The operations behind the menu items.
    Registry operations;
};

// Closes every report channel and puts every value the calculators share
// back to its start, the families' pass records included; the records that
// survive a pass are left alone.
void ResetCalculatorInputs(AppContext& ctx);

// Runs the pending wiring, once; nothing when there is none.
void WirePending(AppContext& ctx);

// A family's record of type T in the context (see FamilyStates).
template <class T>
T& FamilyState(AppContext& ctx) {
    return ctx.families.get<T>();
}

}  // namespace kestro
