/*
 * Keeps the amortization sheet as a row-major grid of cell texts, plus a parallel record per cell
 * of the money figure last stored there. Money is written through setMoney, which keeps the exact
 * double beside its laid-out text. value() returns that double only while the text is unchanged,
 * and otherwise parses the text with CellValue. BuildSheet fills the title, headings, column
 * pictures and widths, then walks the level payment month by month to label each payment row.
 * MonthlyInterest and NormaliseMonth are the shared arithmetic that the export repeats.
 */
#include "spreadsheet/sheet.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "format/format.h"
#include "format/numbers.h"

namespace kestro::spreadsheet {
namespace {

// One entry per sheet column: the heading text, the number picture and the display width that
// BuildSheet copies into the column arrays.
struct ColumnLayout {
    const char* heading;
    const char* picture;
    int width;
};

// Every heading begins with an apostrophe, so CellValue stops at the first character and a heading
// cell reads as 0.
constexpr std::array<ColumnLayout, kSheetColumns> kColumns = {{
    {"'No.", "###", 5},
    {"'Mon/Year", "###", 9},
    {"' Payment", kMoneyCellPicture, 11},
    {"' Extra Pmt", kMoneyCellPicture, 11},
    {"' Total Pmt", kMoneyCellPicture, 11},
    {"' Principal", kMoneyCellPicture, 11},
    {"' Interest", kMoneyCellPicture, 11},
    {"' Total Int", kMoneyCellPicture, 11},
    {"' Balance", kMoneyCellPicture, 11},
    {"' Ann. Int", kMoneyCellPicture, 11},
    {"'Ann. Prin", kMoneyCellPicture, 11},
}};

constexpr int kHeadingRow = 3;

// The leading apostrophe keeps the label from reading as a number, and the year is laid out with a
// four-character picture.
std::string MonthLabel(int month, int year) {
    return "'" + std::string(MonthAbbreviation(month)) + " " + FormatUsing("####", year);
}

}  // namespace

// Both vectors hold rowCount × 11 entries in the same order, so one index addresses a cell's text
// and its figure alike.
Sheet::Sheet(int rowCount)
    : rows_(rowCount),
      cells_(static_cast<std::size_t>(rowCount) * kSheetColumns),
      figures_(cells_.size()) {}

// Row-major with 1-based arguments: row 5, column 3 gives 4 × 11 + 2 = 46. Any row or column
// outside the sheet throws, including every cell of a default-constructed Sheet.
std::size_t Sheet::index(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > kSheetColumns)
        throw std::out_of_range("no such cell");
    return static_cast<std::size_t>(row - 1) * kSheetColumns + static_cast<std::size_t>(col - 1);
}

std::string& Sheet::at(int row, int col) { return cells_.at(index(row, col)); }

const std::string& Sheet::at(int row, int col) const { return cells_.at(index(row, col)); }

// Resetting the figure as well keeps holdsFigure false afterwards. When from is greater than to,
// nothing changes.
void Sheet::clearCells(int row, int from, int to) {
    for (int c = from; c <= to; ++c) {
        at(row, c).clear();
        figures_[index(row, c)] = Figure{};
    }
}

// The figure keeps a copy of the text. A later edit to the cell then no longer matches it, and the
// stored double is dropped.
void Sheet::setMoney(int row, int col, double value) {
    const std::size_t i = index(row, col);
    cells_[i] = MoneyCell(value);
    figures_[i] = Figure{true, value, cells_[i]};
}

// Retyping the very text that setMoney stored makes the figure count again.
bool Sheet::holdsFigure(int row, int col) const {
    const std::size_t i = index(row, col);
    return figures_[i].set && figures_[i].text == cells_[i];
}

double Sheet::value(int row, int col) const {
    if (holdsFigure(row, col)) return figures_[index(row, col)].value;
    return CellValue(at(row, col));
}

// For example, " 1,234.5" reads as 1, because the comma ends the number. "-12.5D3" becomes
// "-12.5E3", which is -12500. A sign counts only at the start or right after the exponent letter.
double CellValue(std::string_view text) {
    std::string number;
    bool digits = false;
    bool point = false;
    bool exponent = false;
    for (char c : text) {
        if (c == ' ') continue;
        const char last = number.empty() ? '\0' : number.back();
        if ((c == '+' || c == '-') && (number.empty() || last == 'E')) {
            number += c;
        } else if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point && !exponent) {
            number += c;
            point = true;
        } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && digits && !exponent) {
            number += 'E';
            exponent = true;
        } else {
            break;  // the number ends here
        }
    }
    // A sign or a point with no digit, such as "+" or ".", also gives 0.
    if (!digits) return 0;
    // An exponent without digits after it counts for nothing.
    while (!number.empty() &&
           (number.back() == 'E' || number.back() == '+' || number.back() == '-'))
        number.pop_back();
    const double v = std::strtod(number.c_str(), nullptr);
    // An exponent too large for a double, as in "1E999", gives 0 rather than infinity.
    return std::isfinite(v) ? v : 0;
}

std::string MoneyCell(double value) { return FormatUsing(kMoneyCellPicture, value); }

// For a balance of 10000 at 8.1f, m is 0.006750000318. 10000 × m × 100 = 6750.0003, which floors
// to 6750, so the interest is 67.50. A negative balance is floored toward minus infinity.
double MonthlyInterest(double balance, float annualRate) {
    const double m = static_cast<double>(annualRate) / 1200;
    return std::floor(balance * m * 100) / 100;
}

// For example, month 14 becomes month 2 of the next year. A month of zero or below becomes 1 with
// the year unchanged.
void NormaliseMonth(int& month, int& year) {
    while (month > 12) {
        month -= 12;
        ++year;
    }
    if (month < 1) month = 1;
}

// Data rows run from row 5 to rowCount − 1, which leaves payments + 7 rows and keeps the last row
// empty. Index 0 of the column arrays stays unused.
AmortizationSheet BuildSheet(const LoanTerms& terms, int& yearCounter) {
    const int rowCount = terms.payments + 12;
    AmortizationSheet s{Sheet(rowCount), {}, {}};
    for (int c = 1; c <= kSheetColumns; ++c) {
        const ColumnLayout& layout = kColumns[static_cast<std::size_t>(c - 1)];
        s.columnFormat[static_cast<std::size_t>(c)] = layout.picture;
        s.columnWidth[static_cast<std::size_t>(c)] = layout.width;
        s.sheet.at(kHeadingRow, c) = layout.heading;
    }
    s.sheet.at(1, 1) = kSheetTitle;

    int month = terms.firstMonth;
    int year = terms.startYear;
    NormaliseMonth(month, year);
    double balance = terms.startingPrincipal;
    for (int r = FirstDataRow; r <= rowCount - 1; ++r) {
        const int k = r - FirstDataRow + 1;
        // Each row is labelled before the payoff test, so the payoff row carries a number and
        // month too.
        s.sheet.at(r, 1) = " " + FormatUsing("###", k);
        s.sheet.at(r, 2) = MonthLabel(month, year);
        // The balance as the recalculation leaves it for a row without an
        // extra payment: the last payment is the balance plus its interest.
        const double interest = MonthlyInterest(balance, terms.rateSingle);
        if (balance <= terms.payment) {
            yearCounter = year + 1;
            return s;
        }
        // When the payment is below the interest, the balance grows, and the walk runs until the
        // rows are exhausted.
        balance -= terms.payment - interest;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    yearCounter = year;
    return s;
}

}  // namespace kestro::spreadsheet
