// The schedule report both amortization schedules write through: the output
// menu (report file, screen or printer), the header with the loan's terms,
// the fixed-column rows, the year-to-date totals, page breaks for the
// printer and files, a year at a time on the screen, and the summary.
#pragma once

#include <string>
#include <vector>

#include "amortize/schedule.h"
#include "framework/context.h"
#include "framework/declaration.h"

namespace kestro::amortize {

enum class ScheduleKind { Monthly, Variable };

// The first line of the summary of a schedule whose balance ran away until
// its figures could no longer be held (Schedule::outOfRange).
inline constexpr const char* kScheduleOutOfRange =
    "The figures have grown too large to show: the schedule ends here.";

// The output menu. Sets OutputTarget (and PageLength for the printer and
// files) and returns true when the schedule is to be written; false for Q
// or an empty file name (back to the menu bar). yearsToPrint is the number
// of calendar years the printer gets, 0 for the screen and files.
bool ChooseScheduleOutput(AppContext& ctx, int& yearsToPrint);

// The output menu's key (output), the years the printer gets
// (years_to_print) and the lines per page of the printer or a file
// (lines_per_page), as the command line lists and answers them.
const std::vector<QuestionDeclaration>& OutputQuestions();

// The years printed on the printer for an answer to "How many years to
// print": the answer rounded, the whole term for 0 or more than the term,
// one year more when the schedule starts after the first month (period).
int YearsToPrint(double answer, float termYears, int firstMonth);

// Where the schedule stopped: the last row written (the user may stop it
// on the screen, the printer after its years) and the figures after it.
struct ScheduleOutcome {
    bool anyRow = false;
    ScheduleRow lastRow;
    double interestToDate = 0;
    double balance = 0;  // the remaining principal
    int answer = 0;      // the key that answered " Another (Y/N)? "
};

// Opens the output target and writes the schedule to it: the header, the
// years (each with its totals), then the summary, the disclaimer and the
// question " Another (Y/N)? ". A report that cannot be written is given up
// with its message and the schedule is shown on the screen instead.
ScheduleOutcome WriteScheduleReport(AppContext& ctx, ScheduleKind kind, const Schedule& schedule,
                                    int yearsToPrint);

// The texts of one row as the report writes it (without the line end).
std::string RowText(ScheduleKind kind, const ScheduleRow& row);
// The year-to-date line.
std::string YearTotalsText(ScheduleKind kind, const ScheduleYear& year);

}  // namespace kestro::amortize
