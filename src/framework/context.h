// The application context: every record the calculators share, owned in one
// place and handed to the code that needs it. What survives from one pass of
// the main loop to the next is listed in ResetCalculatorInputs.
//
// Records that belong to one family of calculators (the standard questions'
// answers, the loan terms, the desk calculator's accumulator) are only
// declared here and held by pointer, so a change to one of them rebuilds
// that family and not every file that sees the context.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/console.h"
#include "framework/registry.h"

namespace kestro {

struct CalculationInputs;  // invest/calculation_inputs.h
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

// Entry settings of the numeric field, set by the caller before each question.
struct EntrySettings {
    double value = 0;  // EntryValue
    int width = 0;     // EntryWidth
    int decimals = 0;  // EntryDecimals: 0 two decimals, -1 none, n n decimals
    int optional = 0;  // EntryOptional
    int preset = 0;    // EntryPreset (2: pre-fill mode)
    int result = 0;    // EntryResult
};

// Where reports go and how far the current one has got.
struct OutputState {
    std::string target = "SCRN:";  // OutputTarget
    int channel = 0;               // OutputChannel
    int reportMode = 0;            // ReportMode
    int reportToDevice = 0;        // ReportToDevice
    int lineCount = 0;             // LineCount
    int memoDone = 0;              // MemoDone
    int printerTries = 0;          // PrinterTries
    std::string fileNameText;      // FileNameText
    int appendNext = 0;            // AppendNext: 2 opens the next report in append mode
};

struct AppContext {
    explicit AppContext(Console& c);
    ~AppContext();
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
    int sharedMonth = 0;                        // the month MonthName last reduced
    std::unique_ptr<CalculationInputs> inputs;  // the answers to the standard questions
    std::unique_ptr<LoanTerms> loan;            // the loan set-up and schedule kind

    // Pop-up tools reached by hot keys (F1 calendar, F10 calculator).
    std::function<void(AppContext&, int month, int day, int year)> calendarPopup;
    std::function<void(AppContext&, int top, int left, int attr)> calcPopup;
    // The pop-up calculator's running total and last entry: kept for the
    // whole run, never reset by ResetCalculatorInputs.
    std::unique_ptr<CalcAccumulator> calcMemory;

    // The operations behind the menu items.
    Registry operations;
};

// Closes every report channel and puts every value the calculators share
// back to its start; the records that survive a pass are left alone.
void ResetCalculatorInputs(AppContext& ctx);

}  // namespace kestro
