// The cells of a schedule workbook: the terms in named cells, a payment row
// for every payment of the term and the final row, formulas that use only
// the names the workbook defines, and the schedule's own figures stored in
// the cells for a reader that does not recalculate.
#include "workbook/layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "amortize/schedule.h"
#include "format/format.h"
#include "format/numbers.h"
#include "support/loan_terms.h"

namespace kestro::workbook {
namespace {

using amortize::LoanOptions;
using amortize::Schedule;
using testsupport::MonthlyLoan;
using testsupport::VariableLoan;

// The cells of one sheet by position.
class Cells {
  public:
    explicit Cells(const Sheet& sheet) {
        for (const Cell& c : sheet.cells) at_[{c.row, c.col}] = &c;
    }
    const Cell* at(int row, int col) const {
        auto found = at_.find({row, col});
        return found == at_.end() ? nullptr : found->second;
    }
    const Cell& operator()(int row, int col) const {
        const Cell* c = at(row, col);
        if (c == nullptr)
            throw std::runtime_error("no cell at " + std::to_string(row) + "," +
                                     std::to_string(col));
        return *c;
    }

  private:
    std::map<std::pair<int, int>, const Cell*> at_;
};

const Cell& Named(const Workbook& book, const std::string& name) {
    for (const DefinedName& n : book.names)
        if (n.name == name) {
            for (const Cell& c : book.sheets[static_cast<std::size_t>(n.sheet)].cells)
                if (c.row == n.row && c.col == n.col) return c;
            throw std::runtime_error(name + " names an empty cell");
        }
    throw std::runtime_error("no name " + name);
}

std::string Cents(double v) { return TrimBlanks(FormatUsing("###########.##", v)); }

std::vector<amortize::ScheduleRow> Rows(const Schedule& s) {
    std::vector<amortize::ScheduleRow> rows;
    for (const auto& y : s.years) rows.insert(rows.end(), y.rows.begin(), y.rows.end());
    return rows;
}

// The worked loan: 10,000 at 10 % for 3 years from January 1994, the level
// payment 322.67.
LoanTerms Worked() { return MonthlyLoan(10000, 10, 3, 1994, 1); }

TEST(ScheduleWorkbook, TheTermsAreNamedCellsAtTheTop) {
    const LoanTerms t = Worked();
    const Workbook book = ScheduleWorkbook(t, {}, amortize::MonthlySchedule(t, {}));
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "Schedule");
    EXPECT_EQ(book.sheets[1].name, "Years");

    EXPECT_EQ(Named(book, "Principal").number, 10000);
    EXPECT_TRUE(Named(book, "Principal").formula.empty());
    EXPECT_EQ(Named(book, "AnnualRate").number, 10);
    EXPECT_EQ(Named(book, "TermYears").number, 3);
    EXPECT_EQ(Named(book, "StartYear").number, 1994);
    EXPECT_EQ(Named(book, "FirstMonth").number, 1);
    // The payment was left to the set-up: its cell is empty and the payment
    // is the level payment of the terms, a formula, not rounded.
    EXPECT_TRUE(Named(book, "PaymentEntered").blank);
    const Cell& payment = Named(book, "Payment");
    EXPECT_NE(payment.formula.find("AnnualRate*Principal/(1200*(1-(1+AnnualRate/1200)^"
                                   "(-(12*TermKept))))"),
              std::string::npos)
        << payment.formula;
    EXPECT_EQ(payment.number, t.payment);
    EXPECT_EQ(Cents(payment.number), "322.67");
    EXPECT_EQ(Named(book, "PaymentsDue").number, 36);
    EXPECT_EQ(Named(book, "MonthlyRate").number, 10.0 / 1200);
    // Every term sits above the table, whose heading row is frozen.
    const TableLayout L = ScheduleTableLayout(t);
    for (const DefinedName& n : book.names) EXPECT_LT(n.row, L.headingRow) << n.name;
    EXPECT_EQ(book.sheets[0].frozenRows, L.firstRow);
}

TEST(ScheduleWorkbook, EveryRowHoldsTheSchedulesFiguresAndItsFormulas) {
    const LoanTerms t = Worked();
    const Schedule s = amortize::MonthlySchedule(t, {});
    const Workbook book = ScheduleWorkbook(t, {}, s);
    const TableLayout L = ScheduleTableLayout(t);
    const Cells cells(book.sheets[0]);
    const std::vector<amortize::ScheduleRow> rows = Rows(s);
    ASSERT_EQ(rows.size(), 36u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int R = L.firstRow + static_cast<int>(i);
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(cells(R, L.number).number, rows[i].number);
        EXPECT_EQ(cells(R, L.year).number, rows[i].year);
        EXPECT_EQ(cells(R, L.payment).number, rows[i].payment);
        EXPECT_EQ(cells(R, L.principal).number, rows[i].principal);
        EXPECT_EQ(cells(R, L.interest).number, rows[i].interest);
        EXPECT_EQ(cells(R, L.interestToDate).number, rows[i].interestToDate);
        EXPECT_EQ(cells(R, L.balance).number, rows[i].balance);
        for (int c : {L.payment, L.principal, L.interest, L.interestToDate, L.balance})
            EXPECT_FALSE(cells(R, c).formula.empty());
    }
    // Row 1: 322.67, 239.34, 83.33, 83.33, 9,760.66; the interest is the
    // balance before the row times the monthly rate, truncated to the cent.
    const int first = L.firstRow;
    EXPECT_EQ(Cents(cells(first, L.interest).number), "83.33");
    EXPECT_EQ(Cents(cells(first, L.balance).number), "9760.66");
    // (Row 2 takes row 1's balance, and multiplies it by the rate.)
    auto ref = [](int col, int row) {
        return std::string(1, static_cast<char>('A' + col)) + std::to_string(row + 1);
    };
    EXPECT_NE(cells(first + 1, L.before).formula.find(ref(L.balance, first)), std::string::npos)
        << cells(first + 1, L.before).formula;
    EXPECT_NE(cells(first + 1, L.product).formula.find(ref(L.before, first + 1) + "*MonthlyRate"),
              std::string::npos)
        << cells(first + 1, L.product).formula;
    EXPECT_NE(cells(first + 1, L.interest).formula.find("INT(" + ref(L.cents, first + 1) + ")/100"),
              std::string::npos)
        << cells(first + 1, L.interest).formula;
    EXPECT_EQ(cells(first, L.month).text, "Jan");
    // The final row: "Last", 322.46, 319.80, 2.66, 1,615.98, 0.00.
    const int last = L.firstRow + 35;
    EXPECT_EQ(cells(last, L.month).text, "Last");
    EXPECT_EQ(cells(last, L.number).number, 36);
    EXPECT_EQ(Cents(cells(last, L.payment).number), "322.46");
    EXPECT_EQ(Cents(cells(last, L.interestToDate).number), "1615.98");
    EXPECT_EQ(cells(last, L.state).number, 2);
    EXPECT_EQ(cells(last - 1, L.state).number, 1);
    // One more row is laid out (a term can end with its final row after the
    // N-th payment); it shows nothing.
    EXPECT_EQ(L.rows, 37);
    const int spare = L.firstRow + 36;
    for (int c : {L.number, L.payment, L.balance}) {
        EXPECT_TRUE(cells(spare, c).isText);
        EXPECT_EQ(cells(spare, c).text, "");
    }
    EXPECT_EQ(cells.at(spare + 1, L.balance), nullptr);
    // The summary.
    EXPECT_EQ(Cents(Named(book, "TotalInterest").number), "1615.98");
    EXPECT_EQ(Named(book, "RemainingPrincipal").number, 0);
    EXPECT_EQ(Named(book, "RowsCover").text, "yes");
}

TEST(ScheduleWorkbook, TheYearsSheetSumsTheScheduleAsTheScheduleDoes) {
    const LoanTerms t = MonthlyLoan(250000, 6.375, 15, 2025, 4);
    const Schedule s = amortize::MonthlySchedule(t, {});
    const Workbook book = ScheduleWorkbook(t, {}, s);
    const Cells cells(book.sheets[1]);
    ASSERT_EQ(s.years.size(), 16u);
    for (std::size_t i = 0; i < s.years.size(); ++i) {
        const int R = 4 + static_cast<int>(i);
        EXPECT_EQ(cells(R, 0).number, s.years[i].year);
        EXPECT_EQ(cells(R, 1).number, s.years[i].principal());
        EXPECT_EQ(cells(R, 2).number, static_cast<double>(s.years[i].interest));
        EXPECT_NE(cells(R, 1).formula.find("SUMIF(Schedule!"), std::string::npos);
        EXPECT_NE(cells(R, 2).formula.find("SUMIF(Schedule!"), std::string::npos);
    }
    // The year's interest is the schedule's single-precision running sum,
    // which is not the sum of the rows' interest.
    const std::vector<amortize::ScheduleRow> rows = Rows(s);
    int differing = 0;
    for (const auto& y : s.years) {
        double exact = 0;
        for (const auto& r : y.rows) exact += r.interest;
        if (exact != static_cast<double>(y.interest)) ++differing;
    }
    EXPECT_GT(differing, 0);
}

TEST(ScheduleWorkbook, FormulasUseOnlyTheNamesTheWorkbookDefines) {
    LoanOptions o;
    o.bonusMonth1 = 6;
    o.bonusMonth2 = 12;
    o.bonus = 1000;
    o.balloonMonth = "Jun";
    o.balloonYear = 2030;
    const LoanTerms monthly = MonthlyLoan(180000, 5.25, 20, 2025, 3);
    const LoanTerms variable = VariableLoan(10000, 10, 3, 26, 2025, 2);
    for (const Workbook& book :
         {ScheduleWorkbook(monthly, o, amortize::MonthlySchedule(monthly, o)),
          ScheduleWorkbook(variable, {}, amortize::VariableSchedule(variable))}) {
        std::set<std::string> names;
        for (const DefinedName& n : book.names) EXPECT_TRUE(names.insert(n.name).second) << n.name;
        const std::regex word("[A-Za-z_][A-Za-z0-9_]*");
        const std::regex cellRef("^\\$?[A-Z]{1,3}\\$?[0-9]+$");
        int formulas = 0;
        for (const Sheet& sheet : book.sheets)
            for (const Cell& c : sheet.cells) {
                if (c.formula.empty()) continue;
                ++formulas;
                // The words outside quoted texts: functions, cells, names.
                const std::string code =
                    std::regex_replace(c.formula, std::regex("\"[^\"]*\""), "\"\"");
                for (auto it = std::sregex_iterator(code.begin(), code.end(), word);
                     it != std::sregex_iterator(); ++it) {
                    const std::string w = it->str();
                    const std::size_t end = static_cast<std::size_t>(it->position() + it->length());
                    if (end < code.size() && code[end] == '(') continue;  // a function
                    if (end < code.size() && code[end] == '!') continue;  // a sheet
                    if (std::regex_match(w, cellRef)) continue;
                    const std::size_t start = static_cast<std::size_t>(it->position());
                    if (start > 0 && (code[start - 1] == '$' || std::isdigit(code[start - 1])))
                        continue;  // part of a reference or a number
                    EXPECT_TRUE(names.count(w)) << w << " in " << c.formula;
                }
            }
        EXPECT_GT(formulas, 1000);
    }
}

TEST(ScheduleWorkbook, TermsKeptInSinglePrecisionAreShownAsTyped) {
    // 2.3 years is kept as the float nearest 2.3; the cell shows 2.3 and
    // the term the schedule uses is that float, computed in the sheet.
    LoanOptions o;
    o.bonusMonth1 = 3;
    o.bonus = ToSingle(1234.56);
    const LoanTerms t = MonthlyLoan(50000, 7.125, 2.3, 2025, 1);
    const Workbook book = ScheduleWorkbook(t, o, amortize::MonthlySchedule(t, o));
    EXPECT_EQ(Named(book, "TermYears").number, 2.3);
    EXPECT_EQ(Named(book, "TermKept").number, static_cast<double>(ToSingle(2.3)));
    EXPECT_NE(Named(book, "TermKept").formula.find("TermYears"), std::string::npos);
    EXPECT_EQ(Named(book, "BonusAmount").number, 1234.56);
    EXPECT_EQ(Named(book, "BonusKept").number, static_cast<double>(ToSingle(1234.56)));
    EXPECT_EQ(Named(book, "PaymentsDue").number, 28);  // 27.6 rounded
    EXPECT_EQ(TypedSingleText(ToSingle(2.3)), "2.3");
    EXPECT_EQ(TypedSingleText(ToSingle(1234.56)), "1234.56");
}

TEST(ScheduleWorkbook, OptionsGoIntoTheirCellsAndMarkTheirRows) {
    LoanOptions o;
    o.bonusMonth1 = 6;
    o.bonus = 1000;
    o.balloonMonth = "Dec";
    o.balloonYear = 1995;
    const LoanTerms t = Worked();
    const Schedule s = amortize::MonthlySchedule(t, o);
    const Workbook book = ScheduleWorkbook(t, o, s);
    EXPECT_EQ(Named(book, "BonusMonth1").number, 6);
    EXPECT_TRUE(Named(book, "BonusMonth2").blank);
    EXPECT_EQ(Named(book, "BonusAmount").number, 1000);
    EXPECT_EQ(Named(book, "BalloonMonth").number, 12);
    EXPECT_EQ(Named(book, "BalloonYear").number, 1995);
    EXPECT_TRUE(Named(book, "BalloonPayment").blank);
    const TableLayout L = ScheduleTableLayout(t);
    const Cells cells(book.sheets[0]);
    const std::vector<amortize::ScheduleRow> rows = Rows(s);
    ASSERT_EQ(rows.size(), 24u);  // the balloon in December 1995
    EXPECT_EQ(cells(L.firstRow + 5, L.bonus).text, "@");
    EXPECT_EQ(Cents(cells(L.firstRow + 5, L.payment).number), "1322.67");
    EXPECT_EQ(cells(L.firstRow + 4, L.bonus).text, "");
    EXPECT_EQ(cells(L.firstRow + 23, L.state).number, 2);
    EXPECT_EQ(Named(book, "RemainingPrincipal").number, rows.back().balance);
    EXPECT_GT(rows.back().balance, 0);
    // The rows still cover the whole term, should the balloon be moved.
    EXPECT_EQ(L.rows, 37);
}

TEST(ScheduleWorkbook, AVariablePeriodLoan) {
    // 10,000 at 10 % for 3 years paid 26 times a year from February: 14 days
    // a period, the first period index 3, 78 payments of 148.64.
    const LoanTerms t = VariableLoan(10000, 10, 3, 26, 2025, 2);
    const Schedule s = amortize::VariableSchedule(t);
    const Workbook book = ScheduleWorkbook(t, {}, s);
    EXPECT_EQ(Named(book, "PaymentsPerYear").number, 26);
    EXPECT_EQ(Named(book, "DaysPerPeriod").number, 14);
    EXPECT_NE(Named(book, "DaysPerPeriod").formula.find("365/PaymentsPerYear"), std::string::npos);
    EXPECT_EQ(Named(book, "PeriodRate").number, t.periodRate);
    EXPECT_EQ(Named(book, "FirstPeriod").number, 3);
    EXPECT_EQ(Named(book, "PaymentsDue").number, 78);
    EXPECT_EQ(Cents(Named(book, "Payment").number), "148.64");
    const TableLayout L = ScheduleTableLayout(t);
    EXPECT_TRUE(L.variable);
    EXPECT_EQ(L.month, -1);
    EXPECT_EQ(L.bonus, -1);
    EXPECT_EQ(L.rows, 79);
    const Cells cells(book.sheets[0]);
    const std::vector<amortize::ScheduleRow> rows = Rows(s);
    EXPECT_EQ(cells(L.firstRow, L.number).number, 3);
    const int last = L.firstRow + static_cast<int>(rows.size()) - 1;
    EXPECT_TRUE(rows.back().last);
    EXPECT_EQ(cells(last, L.number).text, "Last");
    EXPECT_EQ(cells(last, L.interestToDate).number, rows.back().interestToDate);
    EXPECT_NE(Named(book, "InterestPerDay").formula.find("DaysPerPeriod"), std::string::npos);
}

TEST(ScheduleWorkbook, FiguresNotComputedFromTheTermsAreKeptAsTheScheduleHasThem) {
    // A payment count that is not 12 x the term (the spreadsheet's cap at
    // 192) and a typed payment: constants, not formulas.
    LoanTerms t = MonthlyLoan(100000, 7.25, 30, 2025, 1, 682.18);
    t.payments = 192;
    const Workbook book = ScheduleWorkbook(t, {}, amortize::MonthlySchedule(t, {}));
    EXPECT_TRUE(Named(book, "PaymentsDue").formula.empty());
    EXPECT_EQ(Named(book, "PaymentsDue").number, 192);
    EXPECT_EQ(Named(book, "PaymentEntered").number, 682.18);
    EXPECT_EQ(ScheduleTableLayout(t).rows, 193);
}

TEST(ScheduleWorkbook, AScheduleThatRanOutOfRangeSaysSo) {
    // A payment far below the interest on a balance near the largest amount
    // a schedule holds: the schedule stops where its figures would pass it.
    const LoanTerms t = MonthlyLoan(8e14, 30, 2, 2025, 1, 1);
    const Schedule s = amortize::MonthlySchedule(t, {});
    ASSERT_TRUE(s.outOfRange);
    ASSERT_EQ(Rows(s).size(), 4u);
    const Workbook book = ScheduleWorkbook(t, {}, s);
    bool said = false;
    for (const Cell& c : book.sheets[0].cells)
        said = said || c.text.find("grew too large") != std::string::npos;
    EXPECT_TRUE(said);
    const TableLayout L = ScheduleTableLayout(t);
    const Cells cells(book.sheets[0]);
    const std::size_t rows = Rows(s).size();
    EXPECT_EQ(cells(L.firstRow + static_cast<int>(rows) - 1, L.balance).number,
              Rows(s).back().balance);
    EXPECT_EQ(cells(L.firstRow + static_cast<int>(rows), L.balance).text, "");
    // A schedule that could not book a single row still makes a workbook.
    const LoanTerms none = MonthlyLoan(8.9e14, 30, 2, 2025, 1, 1);
    const Schedule empty = amortize::MonthlySchedule(none, {});
    ASSERT_TRUE(Rows(empty).empty());
    const Workbook book2 = ScheduleWorkbook(none, {}, empty);
    EXPECT_EQ(Cells(book2.sheets[0])(L.firstRow, L.balance).text, "");
    EXPECT_EQ(Named(book2, "RemainingPrincipal").number, 8.9e14);
}

TEST(ScheduleWorkbook, NumbersKeepEveryDigit) {
    EXPECT_EQ(ExactNumberText(0.1), "0.1");
    EXPECT_EQ(ExactNumberText(10.0 / 1200), "0.008333333333333333");
    // A principal of 17 significant digits (a balance carried over) is
    // written as a formula of its exact text, since a cell keeps 16.
    LoanTerms t = Worked();
    t.balance = t.startingPrincipal = std::nextafter(10000.0, 20000.0);
    ASSERT_EQ(ExactNumberText(t.balance), "10000.000000000002");
    const Workbook book = ScheduleWorkbook(t, {}, amortize::MonthlySchedule(t, {}));
    const Cell& principal = Named(book, "Principal");
    EXPECT_EQ(principal.formula, "=" + ExactNumberText(t.balance));
    EXPECT_EQ(std::stod(principal.formula.substr(1)), t.balance);
}

}  // namespace
}  // namespace kestro::workbook
