// The cells of a schedule workbook before any file is written: every cell's
// constant or formula, the figure the schedule computed for it (the value a
// spreadsheet shows before it recalculates), its style, and the sheets'
// columns, frozen rows and defined names. Pure: xlsx.cpp writes it out.
//
// The schedule sheet recomputes the whole schedule from the loan's terms
// with the schedule's own arithmetic: the interest of a row is the previous
// balance times the period rate, truncated to the cent; the payment is the
// level payment of the terms (not rounded); the term, the bonus and each
// year's running interest are held in single precision, and each year's
// principal is counted in ten-thousandths, as the schedule holds them.
//
// A spreadsheet program that computes wider than double precision (Gnumeric
// uses 80-bit numbers) would truncate a product that lands on a whole cent
// differently from this program, whose product is rounded to double first:
// the cell ExtendedPrecision finds out, and the period rate and the interest
// product are then rounded to double precision in the sheet as well. In a
// program that computes in double precision those roundings do nothing.
#pragma once

#include <string>
#include <vector>

#include "amortize/loan_terms.h"
#include "amortize/schedule.h"
#include "amortize/setup.h"

namespace kestro::workbook {

enum class Style {
    None,
    Title,
    Note,
    Label,       // the name above a term's cell
    Heading,     // a column heading of a table
    InputMoney,  // a term the user may change
    InputRate,
    InputNumber,
    InputWhole,
    DerivedMoney,  // a figure computed from the terms
    DerivedRate,
    DerivedNumber,
    DerivedWhole,
    DerivedText,
    Money,  // a figure of the schedule
    Whole,
    Text,
    Centred,
    Helper,  // a working column, hidden
};

struct Cell {
    int row = 0;  // from 0
    int col = 0;  // from 0
    Style style = Style::None;
    std::string formula;  // "=..."; empty for a constant
    bool isText = false;  // a text (constant or result), else a number
    std::string text;     // the text, or the text result the schedule gives
    double number = 0;    // the number, or the number result the schedule gives
    bool blank = false;   // an empty cell with its style only
};

struct Sheet {
    std::string name;
    std::vector<Cell> cells;
    std::vector<double> widths;                      // each column's width in characters
    std::vector<bool> hidden;                        // each column's
    std::vector<std::pair<int, double>> rowHeights;  // row, height in points
    int frozenRows = 0;
    int repeatedRow = -1;  // printed at the top of every page (-1: none)
};

// A workbook-wide name for one cell of a sheet.
struct DefinedName {
    std::string name;
    int sheet = 0;
    int row = 0;
    int col = 0;
};

struct Workbook {
    std::string title;
    std::vector<Sheet> sheets;
    std::vector<DefinedName> names;
};

// Where a schedule workbook keeps its table: the heading row, the first
// payment row, the number of payment rows laid out and the columns the
// figures are in, for the monthly or the variable-period layout.
struct TableLayout {
    bool variable = false;
    int headingRow = 0;
    int firstRow = 0;
    int rows = 0;  // payment rows laid out: enough for the whole term and its final row
    int number = 0, month = -1, year = 0, bonus = -1, payment = 0, principal = 0, interest = 0,
        interestToDate = 0, balance = 0;
    int periodIndex = 0, state = 0, count = 0, base = -1, paysOff = 0, before = 0, product = 0,
        cents = 0, yearSum = 0, yearSingle = 0, yearEnd = 0, tenThousandths = 0;
    int columns = 0;  // all of them, the hidden working columns included
};

// The workbook of a schedule: its monthly layout with the bonus and balloon
// options, or the variable-period one when terms.variant is Variable
// (the options are then not used).
Workbook ScheduleWorkbook(const LoanTerms& terms, const amortize::LoanOptions& options,
                          const amortize::Schedule& schedule);

// The table layout ScheduleWorkbook uses for these terms.
TableLayout ScheduleTableLayout(const LoanTerms& terms);

// The number as a spreadsheet cell keeps it with its full precision: the
// shortest decimal text that reads back as the same double.
std::string ExactNumberText(double value);
// The shortest decimal text that reads back as the same float: what the
// user typed for a value the schedule keeps in single precision.
std::string TypedSingleText(float value);

}  // namespace kestro::workbook
