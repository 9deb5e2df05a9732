// The application context: every record the calculators share, owned in one
// place and handed to the code that needs it. What survives from one pass of
// the main loop to the next is listed in ResetCalculatorInputs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "CALC2/calc_state.h"
#include "console/console.h"
#include "invest/calculation_inputs.h"

namespace kestro {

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
    double value = 0;   // EntryValue
    int width = 0;      // EntryWidth
    int decimals = 0;   // EntryDecimals: 0 two decimals, -1 none, n n decimals
    int optional = 0;   // EntryOptional
    int preset = 0;     // EntryPreset (2: pre-fill mode)
    int result = 0;     // EntryResult
};

// Where reports go and how far the current one has got.
struct OutputState {
    std::string target = "SCRN:";  // OutputTarget
    int channel = 0;                // OutputChannel
    int reportMode = 0;             // ReportMode
    int reportToDevice = 0;         // ReportToDevice
    int lineCount = 0;              // LineCount
    int memoDone = 0;               // MemoDone
    int printerTries = 0;           // PrinterTries
    std::string fileNameText;       // FileNameText
    int appendNext = 0;             // AppendNext: 2 opens the next report in append mode
};

// The loan set-up variant and the schedule kind, one shared marker: the
// Loan menu resets it to the balloon variant with the monthly schedule.
enum class LoanVariant { BalloonMonthly, Spreadsheet, Variable };

struct AppContext;
using Operation = std::function<void(AppContext&)>;

struct AppContext {
    explicit AppContext(Console& c) : console(c) {}

    Console& console;

    // Survive from pass to pass.
    MenuColours menuColours;
    int textColour = 0;       // TextColour
    int startAttribute = 7;   // StartAttribute
    int lastMenu = 0;         // last menu position
    int lastRow = 0;
    int pageLength = 0;       // PageLength
    bool monochrome = false;  // the monochrome colour set is in use

    // Set every pass.
    std::string itemTitle;    // ItemTitle
    std::string longDate;     // LongDate
    std::string weekdayName;  // WeekdayName
    std::string moneyPicture;
    std::string percentPicture;
    std::string anotherQuestion;
    std::string screenDevice;
    std::string ruleOf72;
    std::string documentName;  // DocumentName

    // Shared by the calculators; reset every pass.
    EntrySettings entry;
    OutputState output;
    int sharedMonth = 0;  // the month MonthName last reduced
    CalculationInputs inputs;  // the answers to the standard questions
    LoanVariant loanVariant = LoanVariant::BalloonMonthly;

    // Pop-up tools reached by hot keys (F1 calendar, F10 calculator).
    std::function<void(AppContext&, int month, int day, int year)> calendarPopup;
    std::function<void(AppContext&, int top, int left, int attr)> calcPopup;
    // The pop-up calculator's running total and last entry: kept for the
    // whole run, never reset by ResetCalculatorInputs.
    CalcAccumulator calcMemory;

    // The operations behind the menu items, by (menu, row).
    std::map<std::pair<int, int>, Operation> operations;
};

// Closes every report channel and puts every value the calculators share
// back to its start; the records that survive a pass are left alone.
inline void ResetCalculatorInputs(AppContext& ctx) {
    ctx.console.closeAllChannels();
    ctx.entry = EntrySettings{};
    ctx.output = OutputState{};
    ctx.sharedMonth = 0;
    ctx.inputs = CalculationInputs{};
    ctx.documentName.clear();
}

}  // namespace kestro
