// A loan's amortization schedule as a spreadsheet workbook (.xlsx) that
// recomputes itself: the loan's terms in named cells at the top of the
// sheet "Schedule", every payment row below them as live formulas of the
// terms and the row before (the payment, the interest truncated to the
// cent, the principal, the interest to date, the balance), and the sheet
// "Years" with each calendar year's principal and interest summed from the
// schedule. Changing the principal, the rate, the term, the start or the
// options in a spreadsheet program recomputes the payment, every row and
// the year totals exactly as this program computes them; the cells also
// hold this program's figures, so a reader that does not recalculate shows
// them as they are.
#pragma once

#include <string>

#include "amortize/loan_terms.h"
#include "amortize/schedule.h"
#include "amortize/setup.h"

namespace kestro::workbook {

// Writes the workbook of a schedule to path: the monthly schedule with its
// bonus and balloon options, or the variable-period schedule when
// terms.variant is LoanVariant::Variable (options are then not used).
// `schedule` is MonthlySchedule(terms, options) or VariableSchedule(terms).
// The file is replaced as a whole (FileWriter's rules: never left half
// written). Returns "" or why it could not be written.
std::string WriteScheduleWorkbook(const std::string& path, const LoanTerms& terms,
                                  const amortize::LoanOptions& options,
                                  const amortize::Schedule& schedule);

}  // namespace kestro::workbook
