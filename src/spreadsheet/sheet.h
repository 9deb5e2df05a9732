// The amortization sheet: cell texts in eleven columns, a picture and a
// display width per column, and the row count. The driver builds it from the
// loan terms, the grid shows and edits it, the recalculation fills its money
// columns and the SYLK writer exports it.
//
// Layout: A1 holds the title label, row 3 the column headings, row 4 stays
// empty and payment k stands in row 4 + k. Column A holds the payment
// number, B the month and year, C to I the payment, extra payment, total
// payment, principal, interest, total interest and balance, J and K the
// yearly interest and principal totals. The last row stays empty.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "amortize/loan_terms.h"

namespace kestro::spreadsheet {

constexpr int kSheetColumns = 11;
constexpr int FirstDataRow = 5;
// Money cells hold their value laid out with this picture (ten characters).
constexpr const char* kMoneyCellPicture = "#######.##";
constexpr const char* kSheetTitle = "'Loan Amortization Spread Sheet";

// Cell texts, rows 1 to RowCount and columns 1 to 11, every cell empty at first.
class Sheet {
  public:
    Sheet() = default;
    explicit Sheet(int rowCount);
    int rowCount() const { return rows_; }
    std::string& at(int row, int col);
    const std::string& at(int row, int col) const;
    // Empties columns from..to of a row.
    void clearCells(int row, int from, int to);

    // Stores a money figure: the cell shows it laid out with "#######.##"
    // (the overflow form when it needs more room), and its value stays the
    // figure itself, never what is read back from that text.
    void setMoney(int row, int col, double value);
    // The cell's value: the figure stored with setMoney while the cell still
    // shows the text it was stored with; otherwise (an entry typed or edited
    // into the cell) the numeric value of its text.
    double value(int row, int col) const;
    // Whether value() is a figure stored with setMoney.
    bool holdsFigure(int row, int col) const;

  private:
    struct Figure {
        bool set = false;
        double value = 0;
        std::string text;  // what the cell showed when the figure was stored
    };
    std::size_t index(int row, int col) const;
    int rows_ = 0;
    std::vector<std::string> cells_;
    std::vector<Figure> figures_;
};

// Per column 1 to 11 (index 0 unused): the picture numbers are shown with
// and the display width.
using ColumnFormat = std::array<std::string, kSheetColumns + 1>;
using ColumnWidth = std::array<int, kSheetColumns + 1>;

// The three arrays as the driver owns them.
struct AmortizationSheet {
    Sheet sheet;
    ColumnFormat columnFormat{};
    ColumnWidth columnWidth{};
};

// The numeric value of a cell text: blanks are skipped and the leading
// number is read (sign, digits, one point, an E or D exponent); 0 when the
// text holds none (an empty cell, a label).
double CellValue(std::string_view text);
// A money value as the sheet stores it: laid out with "#######.##".
std::string MoneyCell(double value);

// The interest of one month on a balance: the whole cents not above
// balance x rate / 1200 (truncated, never rounded up).
double MonthlyInterest(double balance, float annualRate);

// The first payment month and year brought into 1-12: a month above 12
// counts on into the following years.
void NormaliseMonth(int& month, int& year);

// Builds the sheet for the loan terms: title, headings, pictures, widths,
// and the payment number and month label of every payment row down to the
// row that pays the loan off (when the level payment pays it off inside the
// sheet) or to the last row that can hold a payment. RowCount is the number
// of payments + 12. yearCounter receives the year after the walk: the year
// of the month after the last labelled row, or the year after the payoff
// year when the loan is paid off.
AmortizationSheet BuildSheet(const LoanTerms& terms, int& yearCounter);

}  // namespace kestro::spreadsheet
