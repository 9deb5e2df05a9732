/*
 * Builds a two-sheet workbook that recomputes a loan amortization schedule by formulas, so that
 * changing a term in the sheet changes every row. ScheduleWorkbook makes a ScheduleBook, whose
 * build writes the Schedule sheet first: the terms in labelled, named bands at the top, then the
 * headings, then one tableRow per laid-out row. It then writes the Years sheet, which sums the
 * Schedule sheet's columns through the absolute ranges of tableRange. Every formula cell also
 * carries the figure the computed Schedule gave it, and rows past its end carry empty text.
 * ScheduleTableLayout fixes the columns that both sheets' formulas share, and WholeOf, SingleOf
 * and DoubleOf make the spreadsheet round as the schedule rounds.
 */
#include "workbook/layout.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "format/numbers.h"

namespace kestro::workbook {
namespace {

using amortize::LoanOptions;
using amortize::Schedule;
using amortize::ScheduleRow;
using amortize::ScheduleYear;

// The sheet's name, also used as the prefix of the Years sheet's references into it, so both stay
// in step.
constexpr const char* kScheduleSheet = "Schedule";
constexpr const char* kYearsSheet = "Years";

// Zero-based column index to letters in base 26 with no zero digit: 0 gives "A", 25 gives "Z", and
// 26 runs c = 27, which gives 'A' and then c = 1, which gives another 'A', so "AA".
std::string ColumnName(int col) {
    std::string name;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    return name;
}

// Zero-based row and column to an A1 reference: Ref(11, 2) is "C12".
std::string Ref(int row, int col) { return ColumnName(col) + std::to_string(row + 1); }
// The same reference made absolute, as "$C$12", so a range built from two of them names fixed
// cells.
std::string AbsRef(int row, int col) {
    return "$" + ColumnName(col) + "$" + std::to_string(row + 1);
}

// A value of 0 or more rounded to a whole number, halves to the even one, as
// the schedule rounds its counts and its ten-thousandths: ROUND takes a half
// up, so an even number and a half comes down by one. (Not MOD(x,2), which
// LibreOffice refuses for a value just below an even number.)
std::string WholeOf(const std::string& x) {
    // x appears four times in the text, so it should be a cell or a short expression. For 2.5,
    // ROUND gives 3, and since the fraction is 0.5 and INT is 2 (even), one comes off: 2. For 3.5
    // INT is odd, so ROUND's 4 stands.
    return "(ROUND(" + x + ",0)-IF(AND(" + x + "-INT(" + x + ")=0.5,ISEVEN(INT(" + x + "))),1,0))";
}

// The value rounded to single precision's 24 significant bits, halves to
// the even neighbour: scaled by a power of two so that its 24 bits are the
// whole part, rounded, scaled back. A year's interest in single precision
// is a multiple of 1/64 or coarser from 131,072 on, so an interest of a
// quarter dollar makes a sum exactly halfway.
std::string SingleOf(const std::string& x) {
    // The scale brings the highest bit of |x| to 2^23. For x = 131072 + 1/128, LOG gives 17 and
    // the scale is 2^6 = 64, so the product is 8388608.5, which WholeOf takes to 8388608, and
    // dividing back gives 131072. The IF guards x = 0, where LOG has no value.
    const std::string scale = "2^(23-INT(LOG(ABS(" + x + "),2)))";
    return "IF(" + x + "=0,0,SIGN(" + x + ")*" + WholeOf("ABS(" + x + ")*" + scale) + "/" + scale +
           ")";
}

// The value rounded to double precision where the spreadsheet computes
// wider (64 significant bits): Veltkamp's split at 11 bits keeps the upper
// 53. x should be a cell or a short expression: it is written four times.
std::string DoubleOf(const std::string& x) {
    const std::string v = "(" + x + ")";
    // 2049 is 2^11 + 1. Where ExtendedPrecision is not 1, x passes through unchanged, so the
    // result is the same on both kinds of spreadsheet.
    return "IF(ExtendedPrecision=1," + v + "*2049-(" + v + "*2049-" + v + ")," + x + ")";
}

// A spreadsheet text literal, used here for the month abbreviations inside CHOOSE.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// to_chars in scientific form with no precision writes the shortest text that reads back as the
// same double, and the digits before 'e' are counted. "1e-01" (0.1) gives 1, and "1.23456e+02"
// gives 6; the sign and the point are not counted.
int SignificantDigits(double value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    int digits = 0;
    for (const char* p = buffer; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') ++digits;
    return digits;
}

// When the text does not parse, from_chars leaves value untouched, so the result is 0.
double ParsedNumber(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The rows of a schedule in order, each year's after the year before.
std::vector<const ScheduleRow*> Rows(const Schedule& s) {
    // Pointers into s.years' rows: they stay valid only while the schedule lives, which
    // ScheduleBook's references to it require anyway.
    std::vector<const ScheduleRow*> rows;
    for (const ScheduleYear& y : s.years)
        for (const ScheduleRow& r : y.rows) rows.push_back(&r);
    return rows;
}

// Fills one sheet cell by cell.
class SheetWriter {
  public:
    // Cells are only appended, in the order written. The fields go row, column, style, formula,
    // whether text, text, number and blank, as the writers below fill them.
    explicit SheetWriter(Sheet& sheet) : sheet_(sheet) {}

    void number(int row, int col, double value, Style style) {
        sheet_.cells.push_back({row, col, style, {}, false, {}, value, false});
    }
    void text(int row, int col, std::string value, Style style) {
        sheet_.cells.push_back({row, col, style, {}, true, std::move(value), 0, false});
    }
    void blank(int row, int col, Style style) {
        sheet_.cells.push_back({row, col, style, {}, false, {}, 0, true});
    }
    // cached is the number shown until the spreadsheet recalculates.
    void formula(int row, int col, std::string f, double cached, Style style) {
        sheet_.cells.push_back({row, col, style, std::move(f), false, {}, cached, false});
    }
    // The text cache is "" for rows past the schedule's end, so they look empty and COUNT skips
    // them.
    void formulaText(int row, int col, std::string f, std::string cached, Style style) {
        sheet_.cells.push_back({row, col, style, std::move(f), true, std::move(cached), 0, false});
    }
    // A number typed by the user, kept whole: a cell holds 16 significant
    // digits, so a longer number is written as a formula of its exact text.
    void exact(int row, int col, double value, Style style) {
        // 0.1 is one digit and is stored as a number. 0.1 + 0.2, whose shortest text is
        // 0.30000000000000004, needs 17 digits and becomes the formula "=0.30000000000000004".
        if (SignificantDigits(value) <= 16)
            number(row, col, value, style);
        else
            formula(row, col, "=" + ExactNumberText(value), value, style);
    }

  private:
    // Held by reference: the writer must not outlive the sheet it fills.
    Sheet& sheet_;
};

// One term of the loan in a band of the sheet's top: its label, and below
// it its cell, named.
struct Term {
    Term() = default;
    Term(std::string n, std::string l, int c, Style s)
        : name(std::move(n)), label(std::move(l)), col(c), style(s) {}

    // Becomes a workbook name for the value cell (sheet 0, the row below the label), which the
    // formulas use, so no two terms may share it.
    std::string name;
    std::string label;
    // The column within the band; the label goes in the band's first row and the value in the
    // second.
    int col = 0;
    Style style = Style::None;
    // What the cell holds: a constant, a formula with the schedule's figure,
    // a text, or nothing.
    enum class Kind { Number, Exact, Formula, FormulaText, Blank } kind = Kind::Blank;
    // The constant for Number and Exact; the cached result for Formula.
    double value = 0;
    std::string formula;
    // The cached text of a FormulaText term.
    std::string text;
};

// Keeps references to the terms, options and schedule, so it must not outlive them;
// ScheduleWorkbook uses it within a single expression.
class ScheduleBook {
  public:
    ScheduleBook(const LoanTerms& terms, const LoanOptions& options, const Schedule& schedule)
        : t_(terms),
          o_(options),
          s_(schedule),
          L_(ScheduleTableLayout(terms)),
          rows_(Rows(schedule)) {
        // The table holds every schedule row and at least payments + 1 rows, the same rule
        // RowsCover checks, so that a changed term can still run a full term plus a final row.
        // payments = 0 still gives 2 rows.
        L_.rows = std::max(static_cast<int>(rows_.size()), std::max(1, int{t_.payments}) + 1);
    }

    // The title is set before scheduleSheet, which writes it into the first cell. The two sheets
    // are sized once before their references are taken, so nothing moves them while they are
    // filled.
    Workbook build() {
        Workbook book;
        book.title = L_.variable ? "Variable loan payment amortization"
                                 : "Loan amortization with bonus and balloon options";
        book.sheets.resize(2);
        book.sheets[0].name = kScheduleSheet;
        book.sheets[1].name = kYearsSheet;
        scheduleSheet(book, book.sheets[0]);
        yearsSheet(book.sheets[1]);
        return book;
    }

  private:
    // True when the payment is the one the set-up would compute; PaymentEntered is then left blank
    // so the Payment formula computes it. The comparisons are exact equality of doubles.
    bool automaticPayment() const {
        if (L_.variable)
            return t_.payment == amortize::VariablePayment(t_.startingPrincipal, t_.annualRate,
                                                           t_.perYear, t_.payments);
        return t_.balance == t_.startingPrincipal &&
               t_.payment ==
                   amortize::AutomaticPayment(t_.startingPrincipal, t_.annualRate, t_.years);
    }

    static Term Constant(std::string name, std::string label, int col, Style style, double v) {
        Term term(std::move(name), std::move(label), col, style);
        term.kind = Term::Kind::Number;
        term.value = v;
        return term;
    }
    // Written through SheetWriter::exact, so a long number keeps all its digits.
    static Term Exact(std::string name, std::string label, int col, Style style, double v) {
        Term term = Constant(std::move(name), std::move(label), col, style, v);
        term.kind = Term::Kind::Exact;
        return term;
    }
    // An option: empty when 0.
    static Term Optional(std::string name, std::string label, int col, Style style, double v) {
        Term term = Constant(std::move(name), std::move(label), col, style, v);
        if (v == 0) term.kind = Term::Kind::Blank;
        return term;
    }
    static Term Computed(std::string name, std::string label, int col, Style style,
                         std::string formula, double cached) {
        Term term(std::move(name), std::move(label), col, style);
        term.kind = Term::Kind::Formula;
        term.formula = std::move(formula);
        term.value = cached;
        return term;
    }
    // A figure computed from the terms when the terms are as the set-up
    // makes them (the formula gives the schedule's own figure), else the
    // schedule's figure itself.
    static Term ComputedIf(bool same, std::string name, std::string label, int col, Style style,
                           std::string formula, double value) {
        // When the figure differs from what the formula would derive, it is written as a constant,
        // so the sheet still reproduces the schedule as given.
        if (same)
            return Computed(std::move(name), std::move(label), col, style, std::move(formula),
                            value);
        return Exact(std::move(name), std::move(label), col, style, value);
    }

    // The typed value of a term the schedule keeps in single precision.
    static double Typed(float value) { return ParsedNumber(TypedSingleText(value)); }

    // Each band takes two sheet rows from row 2. The variable loan has three bands (terms, derived
    // figures, summary), the fixed loan four (terms, options, derived figures, summary).
    // ScheduleTableLayout's heading rows 9 and 11 leave exactly one row below them for the
    // out-of-range note.
    std::vector<std::vector<Term>> bands() const {
        const bool automatic = automaticPayment();
        const std::string rate = L_.variable ? "PeriodRate" : "MonthlyRate";
        // The balance and the interest to date after the last row.
        double interestToDate = 0, remaining = t_.balance;
        // With no rows, the interest to date stays 0 and the remaining principal is the whole
        // balance.
        if (!rows_.empty()) {
            interestToDate = rows_.back()->interestToDate;
            remaining = rows_.back()->balance;
        }
        // A fixed loan counts 30 days a period, as its InterestPerDay formula does.
        const int days = L_.variable && t_.daysPerPeriod > 0 ? t_.daysPerPeriod : 30;
        // The level payment of the terms, as the set-up computes it when
        // the payment is left to it.
        const std::string level =
            L_.variable ? "Principal*AnnualRate/(100*PaymentsPerYear*(1-(1+AnnualRate/"
                          "(100*PaymentsPerYear))^(-PaymentsDue)))"
                        : "AnnualRate*Principal/(1200*(1-(1+AnnualRate/1200)^(-(12*TermKept))))";
        // The Payment formula takes PaymentEntered only when it holds a number, so a blank cell
        // selects the level payment.
        auto paymentEntered = [&](int col) {
            Term term = Exact("PaymentEntered", "Payment entered (empty: automatic)", col,
                              Style::InputMoney, t_.payment);
            if (automatic) term.kind = Term::Kind::Blank;
            return term;
        };
        // level is the annuity payment P·i / (1 − (1 + i)^−n), with i the annual rate over 100 per
        // payment period and n PaymentsDue or 12·TermKept.
        auto payment = [&](int col) {
            return Computed(
                "Payment", "Payment", col, Style::DerivedMoney,
                "=IF(ISNUMBER(PaymentEntered)," + DoubleOf("PaymentEntered") + "," + level + ")",
                t_.payment);
        };
        // Typed, because the schedule keeps the term in single precision.
        auto termYears = [&](int col) {
            return Constant("TermYears", "Term (years)", col, Style::InputNumber, Typed(t_.years));
        };
        // Rounds whatever term is typed as the schedule keeps it, so the payment count and the
        // level payment use the same term the schedule used.
        auto termKept = [&](int col) {
            return Computed("TermKept", "Term as kept (single precision)", col,
                            Style::DerivedNumber, "=" + SingleOf("TermYears"),
                            static_cast<double>(t_.years));
        };
        // The summary of the schedule, in the columns given.
        auto summary = [&](const std::vector<int>& cols) {
            // The same rule as the row count in the constructor: when a changed term needs more
            // rows than were laid out, the cell tells the user so.
            Term cover("RowsCover", "Rows cover the term", cols[1], Style::DerivedText);
            cover.kind = Term::Kind::FormulaText;
            cover.formula =
                "=IF(MAX(1,PaymentsDue)+1<=RowsLaidOut,\"yes\",\"no: write the workbook "
                "again\")";
            cover.text = "yes";
            // COUNT counts only numeric cells, and rows past the end hold "", so INDEX at that
            // count picks the last live row: with 361 live rows, the 361st.
            const std::string balances = tableRange(L_.balance);
            return std::vector<Term>{
                Constant("RowsLaidOut", "Rows laid out", cols[0], Style::DerivedWhole, L_.rows),
                cover,
                Computed("TotalInterest", "Total interest paid", cols[2], Style::DerivedMoney,
                         "=INDEX(" + tableRange(L_.interestToDate) + ",COUNT(" + balances + "))",
                         interestToDate),
                Computed("TotalPrincipal", "Total principal", cols[3], Style::DerivedMoney,
                         "=Principal", t_.balance),
                Computed("TotalRepaid", "Total amount repaid", cols[4], Style::DerivedMoney,
                         "=Principal-RemainingPrincipal+TotalInterest",
                         t_.balance - remaining + interestToDate),
                Computed("RemainingPrincipal", "Remaining principal", cols[5], Style::DerivedMoney,
                         "=INDEX(" + balances + ",COUNT(" + balances + "))", remaining),
                Computed("InterestPerDay", "Interest per day", cols[6], Style::DerivedMoney,
                         "=RemainingPrincipal*" + rate + "/" +
                             (L_.variable ? std::string("DaysPerPeriod") : std::string("30")),
                         remaining * t_.periodRate / days),
            };
        };

        // 1 where the spreadsheet computes wider than double precision.
        const Term extended = Computed("ExtendedPrecision", "Wider than double precision (1 = yes)",
                                       0, Style::DerivedWhole, "=IF((1+2^-60)-1>0,1,0)", 0);
        // Each same flag tests whether the schedule's figure equals what the matching formula
        // would derive from the terms; ComputedIf falls back to the constant when it does not.
        if (L_.variable) {
            const int m = t_.perYear;
            const bool sameDays = m > 0 && t_.daysPerPeriod == WholeNumber(365.0 / m);
            const bool sameDaily = t_.dailyRatePercent == t_.annualRate / 365;
            const bool sameRate = t_.periodRate == t_.daysPerPeriod * t_.dailyRatePercent / 100;
            // The variable loan's derived band puts the precision test in column 1.
            Term wider = extended;
            wider.col = 1;
            const bool sameCount = t_.payments == WholeNumber(static_cast<double>(m) * t_.years);
            // FirstPeriod is written as at least 1, as the first row's MAX(1,FirstPeriod) also
            // takes it.
            return {
                {
                    Constant("StartYear", "First payment year", 0, Style::InputWhole, t_.startYear),
                    Constant("FirstPeriod", "First period", 1, Style::InputWhole,
                             std::max(1, int{t_.firstMonth})),
                    Exact("Principal", "Principal", 2, Style::InputMoney, t_.balance),
                    Exact("AnnualRate", "Annual rate (%)", 3, Style::InputRate, t_.annualRate),
                    termYears(4),
                    Constant("PaymentsPerYear", "Payments per year", 5, Style::InputWhole, m),
                    paymentEntered(6),
                },
                {
                    ComputedIf(sameDays, "DaysPerPeriod", "Days per period", 0, Style::DerivedWhole,
                               "=" + WholeOf("365/PaymentsPerYear"), t_.daysPerPeriod),
                    wider,
                    payment(2),
                    ComputedIf(sameRate, "PeriodRate", "Period rate", 3, Style::DerivedRate,
                               "=" + DoubleOf(DoubleOf("DaysPerPeriod*DailyRate") + "/100"),
                               t_.periodRate),
                    termKept(4),
                    ComputedIf(sameCount, "PaymentsDue", "Number of payments", 5,
                               Style::DerivedWhole, "=" + WholeOf("PaymentsPerYear*TermKept"),
                               t_.payments),
                    ComputedIf(sameDaily, "DailyRate", "Daily rate (%)", 6, Style::DerivedRate,
                               "=" + DoubleOf(DoubleOf("AnnualRate") + "/365"),
                               t_.dailyRatePercent),
                },
                summary({0, 1, 2, 3, 4, 5, 6}),
            };
        }
        // Exact double comparison with the formula's AnnualRate/1200.
        const bool sameRate = t_.periodRate == t_.annualRate / 1200;
        const bool sameCount = t_.payments == WholeNumber(12.0 * t_.years);
        // The month whose abbreviation matches the option, or 0 when none does or the option is
        // empty. A 0 leaves BalloonMonth blank, and BalloonYear is blanked with it, so the balloon
        // test in tableRow never matches, since the period index runs from 1.
        int balloonMonth = 0;
        for (int k = 1; k <= 12; ++k)
            if (!o_.balloonMonth.empty() && MonthAbbreviation(k) == o_.balloonMonth)
                balloonMonth = k;
        return {
            {
                Constant("StartYear", "First payment year", 0, Style::InputWhole, t_.startYear),
                Constant("FirstMonth", "First payment month", 1, Style::InputWhole, t_.firstMonth),
                Exact("Principal", "Principal", 4, Style::InputMoney, t_.balance),
                Exact("AnnualRate", "Annual rate (%)", 5, Style::InputRate, t_.annualRate),
                termYears(6),
                paymentEntered(7),
            },
            {
                Optional("BonusMonth1", "Bonus month", 0, Style::InputWhole, o_.bonusMonth1),
                Optional("BonusMonth2", "Second bonus month", 1, Style::InputWhole, o_.bonusMonth2),
                Optional("BonusAmount", "Bonus amount", 4, Style::InputMoney, Typed(o_.bonus)),
                Optional("BalloonPayment", "Balloon at payment no.", 5, Style::InputWhole,
                         o_.balloonNumber),
                Optional("BalloonMonth", "Balloon month", 6, Style::InputWhole, balloonMonth),
                Optional("BalloonYear", "Balloon year", 7, Style::InputWhole,
                         balloonMonth == 0 ? 0 : o_.balloonYear),
            },
            {
                extended,
                payment(4),
                ComputedIf(sameRate, "MonthlyRate", "Monthly rate", 5, Style::DerivedRate,
                           "=" + DoubleOf(DoubleOf("AnnualRate") + "/1200"), t_.periodRate),
                termKept(6),
                ComputedIf(sameCount, "PaymentsDue", "Number of payments", 7, Style::DerivedWhole,
                           "=" + WholeOf("12*TermKept"), t_.payments),
                Computed("BonusKept", "Bonus as kept (single precision)", 8, Style::DerivedMoney,
                         "=" + SingleOf("BonusAmount"), static_cast<double>(o_.bonus)),
            },
            summary({0, 1, 4, 5, 6, 7, 8}),
        };
    }

    // A whole column of the table as an absolute range.
    std::string tableRange(int col) const {
        // In the fixed layout, with firstRow 12 and 361 rows, the balance column (8) gives
        // "$I$13:$I$373".
        return AbsRef(L_.firstRow, col) + ":" + AbsRef(L_.firstRow + L_.rows - 1, col);
    }

    // Columns before the payment are 8 wide. The helper columns from the period index on are
    // hidden but still computed, which is why ScheduleTableLayout must keep every helper after
    // periodIndex.
    void scheduleSheet(Workbook& book, Sheet& sheet) {
        SheetWriter w(sheet);
        sheet.widths.assign(static_cast<std::size_t>(L_.columns), 14);
        sheet.hidden.assign(static_cast<std::size_t>(L_.columns), false);
        const int moneyFrom = L_.payment;
        for (int c = 0; c < moneyFrom; ++c) sheet.widths[static_cast<std::size_t>(c)] = 8;
        for (int c = L_.periodIndex; c < L_.columns; ++c) {
            sheet.hidden[static_cast<std::size_t>(c)] = true;
            sheet.widths[static_cast<std::size_t>(c)] = 12;
        }

        w.text(0, 0, book.title, Style::Title);
        w.text(1, 0,
               "Shaded yellow: the loan's terms. Change one and the payment, every row and the "
               "year totals follow. Shaded grey: figures computed from them.",
               Style::Note);
        // Fixed loan: bands in rows 2-9, the note in row 10, headings in row 11. Variable loan:
        // bands in rows 2-7, the note in row 8, headings in row 9.
        int row = 2;
        for (const std::vector<Term>& band : bands()) {
            sheet.rowHeights.push_back({row, 36});
            for (const Term& term : band) {
                w.text(row, term.col, term.label, Style::Label);
                const int r = row + 1;
                switch (term.kind) {
                    case Term::Kind::Number:
                        w.number(r, term.col, term.value, term.style);
                        break;
                    case Term::Kind::Exact:
                        w.exact(r, term.col, term.value, term.style);
                        break;
                    case Term::Kind::Formula:
                        w.formula(r, term.col, term.formula, term.value, term.style);
                        break;
                    case Term::Kind::FormulaText:
                        w.formulaText(r, term.col, term.formula, term.text, term.style);
                        break;
                    case Term::Kind::Blank:
                        w.blank(r, term.col, term.style);
                        break;
                }
                // Sheet 0 and the value row r, so the name points at the value, not at the label.
                book.names.push_back({term.name, 0, r, term.col});
            }
            row += 2;
        }
        if (s_.outOfRange)
            w.text(row, 0,
                   "The schedule's figures grew too large to show: the program stopped it "
                   "before they did.",
                   Style::Note);

        // The table's headings.
        sheet.frozenRows = L_.firstRow;
        // Freezing up to firstRow keeps the terms and the headings in view while the table
        // scrolls.
        sheet.repeatedRow = L_.headingRow;
        sheet.rowHeights.push_back({L_.headingRow, 30});
        auto heading = [&](int col, const char* text) {
            // Writes nothing for a negative column index.
            if (col >= 0) w.text(L_.headingRow, col, text, Style::Heading);
        };
        heading(L_.number, L_.variable ? "Period" : "No.");
        heading(L_.month, "Month");
        heading(L_.year, "Year");
        heading(L_.bonus, "Bonus");
        heading(L_.payment, "Payment");
        heading(L_.principal, "Principal");
        heading(L_.interest, "Interest");
        heading(L_.interestToDate, "Interest to date");
        heading(L_.balance, "Balance");
        heading(L_.periodIndex, L_.variable ? "Period no." : "Month no.");
        heading(L_.state, "State after");
        heading(L_.count, "Payments so far");
        heading(L_.base, "Regular payment");
        heading(L_.paysOff, "Pays off");
        heading(L_.before, "Balance before");
        heading(L_.product, "Balance times rate");
        heading(L_.cents, "Interest in cents, untruncated");
        heading(L_.yearSum, "Year interest, sum");
        heading(L_.yearSingle, "Year interest, single");
        heading(L_.yearEnd, "Year interest at year end");
        heading(L_.tenThousandths, "Principal, ten-thousandths");

        // tableRow needs every row index below L_.rows, which figures() sizes to.
        for (int i = 0; i < L_.rows; ++i) tableRow(w, i);
    }

    // The figures of row i as the schedule computed them, or nothing past
    // its end.
    struct Figures {
        bool live = false;
        const ScheduleRow* row = nullptr;
        // 2 means nothing follows, the value for every row past the schedule's end.
        int state = 2;
        int count = 0;
        double base = 0;
        bool paysOff = false;
        double yearSum = 0;
        double yearSingle = 0;
        double yearEnd = 0;
    };

    // Replays what the table's helper columns compute, to give their cached values. A final row
    // does not raise the payment count, and the year's interest is a running single-precision sum
    // that starts again with each calendar year: interests 10.01 and 9.99 in one year give the sum
    // of 9.99 and 10.01 as a float.
    std::vector<Figures> figures() const {
        std::vector<Figures> f(static_cast<std::size_t>(L_.rows));
        double prevBalance = t_.balance;
        double prevSingle = 0;
        int count = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const ScheduleRow& r = *rows_[i];
            Figures& x = f[i];
            x.live = true;
            x.row = &r;
            if (!r.last) ++count;
            x.count = count;
            x.base = t_.payment + (r.bonus ? static_cast<double>(o_.bonus) : 0.0);
            x.paysOff = r.last || x.base - r.interest > prevBalance;
            // 2 on the schedule's last row, 1 when the next row is the final one, otherwise 0; the
            // same codes the state formula writes.
            x.state = i + 1 == rows_.size() ? 2 : rows_[i + 1]->last ? 1 : 0;
            const bool sameYear = i > 0 && rows_[i - 1]->year == r.year;
            x.yearSum = (sameYear ? prevSingle : 0.0) + r.interest;
            x.yearSingle = static_cast<double>(ToSingle(x.yearSum));
            prevSingle = x.yearSingle;
            prevBalance = r.balance;
        }
        // Only a year's last row keeps its year interest, so the Years sheet's SUMIF adds exactly
        // one figure per year.
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const bool yearEnds = i + 1 == rows_.size() || rows_[i + 1]->year != rows_[i]->year;
            f[i].yearEnd = yearEnds ? f[i].yearSingle : 0;
        }
        return f;
    }

    void tableRow(SheetWriter& w, int i) {
        // Computed once, on the first row, and reused for every later row.
        if (figures_.empty()) figures_ = figures();
        const Figures& x = figures_[static_cast<std::size_t>(i)];
        const ScheduleRow* r = x.row;  // null past the schedule's end
        const int R = L_.firstRow + i;
        // P is the previous row; ks is its state cell. Row 0 has none, so its formulas test
        // nothing.
        const int P = R - 1;
        const bool first = i == 0;
        auto at = [](int col, int row) { return Ref(row, col); };
        const std::string ks = first ? "" : at(L_.state, P);
        // A formula that gives nothing once the row before ended the schedule.
        auto live = [&](const std::string& rest) {
            return first ? "=" + rest : "=IF(" + ks + "=2,\"\"," + rest + ")";
        };
        // Whether this is the final row, which pays what is left.
        auto finalOr = [&](const std::string& lastOne, const std::string& otherwise) {
            return first ? otherwise : "IF(" + ks + "=1," + lastOne + "," + otherwise + ")";
        };
        auto num = [&](int col, const std::string& f, double cached, Style style) {
            if (x.live)
                w.formula(R, col, f, cached, style);
            else
                w.formulaText(R, col, f, "", style);
        };
        // A pointer to a member of ScheduleRow, read from this row, or 0 past the schedule's end.
        auto figure = [&](double ScheduleRow::*member) { return r ? r->*member : 0.0; };
        const std::string perYear = L_.variable ? "PaymentsPerYear" : "12";
        const std::string k = at(L_.periodIndex, R);
        const double period = r ? (L_.variable ? r->number : r->month) : 0;

        // The month (period) and year of the row; the final row keeps those
        // of the row before.
        if (first) {
            const std::string from = L_.variable ? "FirstPeriod" : "FirstMonth";
            const std::string start = L_.variable ? "MAX(1,FirstPeriod)" : "FirstMonth";
            num(L_.periodIndex, "=IF(" + from + ">" + perYear + ",1," + start + ")", period,
                Style::Helper);
            num(L_.year, "=IF(" + from + ">" + perYear + ",StartYear+1,StartYear)", r ? r->year : 0,
                Style::Whole);
        } else {
            // After the last period of a year (kp ≥ 12 for a fixed loan), the index returns to 1
            // and the year moves on by one.
            const std::string kp = at(L_.periodIndex, P);
            const std::string yp = at(L_.year, P);
            num(L_.periodIndex, live(finalOr(kp, "IF(" + kp + ">=" + perYear + ",1," + kp + "+1)")),
                period, Style::Helper);
            num(L_.year,
                live(finalOr(yp, "IF(" + kp + ">=" + perYear + "," + yp + "+1," + yp + ")")),
                r ? r->year : 0, Style::Whole);
        }
        // The payment's number, or the period's ("Last" on the final row).
        if (L_.variable) {
            // Shows the period index, or "Last" on the final row; a number cache only for a live
            // row that is not the final one.
            const std::string f = live(finalOr("\"Last\"", k));
            if (r && !r->last)
                w.formula(R, L_.number, f, r->number, Style::Centred);
            else
                w.formulaText(R, L_.number, f, r ? "Last" : "", Style::Centred);
        } else {
            // The payment number rises by one on every row, the final one included.
            num(L_.number, first ? "=1" : live(at(L_.number, P) + "+1"), r ? r->number : 0,
                Style::Centred);
        }
        // The final row keeps the count of the row before, as figures() leaves it unraised.
        num(L_.count, first ? "=1" : live(finalOr(at(L_.count, P), at(L_.count, P) + "+1")),
            x.count, Style::Helper);
        if (!L_.variable) {
            // CHOOSE picks the abbreviation by the period index: k = 3 gives the third.
            std::string months = "CHOOSE(" + k;
            for (int m = 1; m <= 12; ++m) months += "," + Quoted(MonthAbbreviation(m));
            months += ")";
            w.formulaText(R, L_.month, live(finalOr("\"Last\"", months)),
                          r ? (r->last ? "Last" : std::string(MonthAbbreviation(r->month))) : "",
                          Style::Centred);
            // "@" marks a bonus month. From the second row on, a bonus needs the previous state to
            // be 0, so the final row and the rows after the end never get one.
            const std::string bonus =
                "IF(OR(" + k + "=BonusMonth1," + k + "=BonusMonth2),\"@\",\"\")";
            w.formulaText(R, L_.bonus,
                          first ? "=" + bonus : "=IF(" + ks + "<>0,\"\"," + bonus + ")",
                          r && r->bonus ? "@" : "", Style::Centred);
        }

        // The interest on the balance before the row, truncated to the cent.
        // Every figure that the next ones are computed from is rounded to
        // double precision where the spreadsheet computes wider (DoubleOf),
        // so that a product landing on a whole cent is truncated as here.
        const std::string rate = L_.variable ? "PeriodRate" : "MonthlyRate";
        const std::string interest = at(L_.interest, R);
        // The balance before the row: the principal for the first, the previous row's balance
        // otherwise.
        const double before =
            r ? (first ? t_.balance : rows_[static_cast<std::size_t>(i - 1)]->balance) : 0;
        num(L_.before, first ? "=" + DoubleOf("Principal") : live(at(L_.balance, P)), before,
            Style::Helper);
        const std::string prevBalance = at(L_.before, R);
        // The interest truncated to the cent: a balance of 1234.56 at 0.00625 gives the product
        // 7.716, then 771.6 cents, INT 771, so 7.71.
        num(L_.product, live(DoubleOf(prevBalance + "*" + rate)), before * t_.periodRate,
            Style::Helper);
        num(L_.cents, live(DoubleOf(at(L_.product, R) + "*100")), before * t_.periodRate * 100,
            Style::Helper);
        num(L_.interest, live(DoubleOf("INT(" + at(L_.cents, R) + ")/100")),
            figure(&ScheduleRow::interest), Style::Money);
        // The row's regular payment (with the bonus in a bonus month), and
        // whether the row pays the balance off instead: the final row, or a
        // regular payment that would repay more than the balance.
        std::string base = "Payment";
        // A fixed loan's regular payment adds the bonus, as kept in single precision, in a bonus
        // month.
        if (!L_.variable) {
            num(L_.base,
                live("IF(" + at(L_.bonus, R) + "=\"@\"," + DoubleOf("Payment+BonusKept") +
                     ",Payment)"),
                x.base, Style::Helper);
            base = at(L_.base, R);
        }
        // repays is the principal a regular payment would repay; when it is more than the balance
        // before, the row pays the balance off instead.
        const std::string repays = DoubleOf(base + "-" + interest);
        const std::string over = repays + ">" + prevBalance;
        num(L_.paysOff, live("IF(" + (first ? over : "OR(" + ks + "=1," + over + ")") + ",1,0)"),
            x.paysOff ? 1 : 0, Style::Helper);
        const std::string paysOff = at(L_.paysOff, R) + "=1";
        // A row that pays off pays the balance plus its interest, and its principal is the whole
        // balance.
        num(L_.payment,
            live("IF(" + paysOff + "," + DoubleOf(prevBalance + "+" + interest) + "," + base + ")"),
            figure(&ScheduleRow::payment), Style::Money);
        num(L_.principal, live("IF(" + paysOff + "," + prevBalance + "," + repays + ")"),
            figure(&ScheduleRow::principal), Style::Money);
        num(L_.interestToDate,
            live(first ? interest : DoubleOf(at(L_.interestToDate, P) + "+" + interest)),
            figure(&ScheduleRow::interestToDate), Style::Money);
        // The final row leaves 0; other rows take this row's principal off the previous balance.
        num(L_.balance, live(finalOr("0", DoubleOf(prevBalance + "-" + at(L_.principal, R)))),
            figure(&ScheduleRow::balance), Style::Money);

        // What follows the row: 0 another row, 1 the final row, 2 nothing
        // (the balance paid off, a balloon, the end of the term).
        std::string ends = at(L_.paysOff, R) + "=1";
        if (!L_.variable)
            ends = "OR(" + ends + "," + at(L_.number, R) + "=BalloonPayment,AND(" + k +
                   "=BalloonMonth," + at(L_.year, R) + "=BalloonYear))";
        // 2 when this row ended the schedule; 1 when the balance is no more than Payment, so the
        // next row is the final one; 2 when the count has reached MAX(1,PaymentsDue); else 0.
        const std::string next = "IF(" + ends + ",2,IF(" + at(L_.balance, R) + "<=Payment,1,IF(" +
                                 at(L_.count, R) + ">=MAX(1,PaymentsDue),2,0)))";
        // Written with a number cache even past the end, where Figures keeps 2, so every later
        // row's test of ks sees 2 and stays empty.
        w.formula(R, L_.state, first ? "=" + next : "=IF(" + ks + ">=1,2," + next + ")", x.state,
                  Style::Helper);

        // The year's interest as the schedule sums it, in single precision,
        // and its value on the year's last row; the principal in
        // ten-thousandths. The years sheet adds these up.
        const std::string year = at(L_.year, R);
        // The running sum restarts when the year changes, and adds to the previous row's
        // single-precision sum, as figures() does.
        num(L_.yearSum,
            live(first ? interest
                       : DoubleOf("IF(" + year + "=" + at(L_.year, P) + "," + at(L_.yearSingle, P) +
                                  ",0)+" + interest)),
            x.yearSum, Style::Helper);
        num(L_.yearSingle, live(SingleOf(at(L_.yearSum, R))), x.yearSingle, Style::Helper);
        // On the table's last laid-out row, R + 1 is a cell below the table that is empty and so
        // differs from the year, and the row keeps its sum.
        num(L_.yearEnd,
            live("IF(" + at(L_.year, R + 1) + "<>" + year + "," + at(L_.yearSingle, R) + ",0)"),
            x.yearEnd, Style::Helper);
        const std::string principal = at(L_.principal, R);
        // The Years sheet divides the sum of these by 10000. A principal of 123.456789 gives
        // 1234567.89, whole 1234568, so 123.4568.
        num(L_.tenThousandths,
            live("SIGN(" + principal + ")*" + WholeOf(DoubleOf("ABS(" + principal + ")*10000"))),
            r ? RoundHalfEven(r->principal * 10000) : 0, Style::Helper);
    }

    // The calendar years the laid-out rows can reach.
    int yearsListed() const {
        // start is the first row's zero-based place in its year, and reach is the number of years
        // the laid-out rows touch. A fixed loan from month 1 with 361 rows gives (0 + 360) / 12 +
        // 1 = 31. The result is never fewer than the schedule's years.
        const int m = L_.variable ? std::max(1, int{t_.perYear}) : 12;
        const int first = L_.variable ? std::max(1, int{t_.firstMonth}) : t_.firstMonth;
        const int start = first > m ? m : std::max(0, first - 1);
        const int reach = (start + L_.rows - 1) / m + 1;
        return std::max(reach, static_cast<int>(s_.years.size()));
    }

    // Each year's row starts from StartYear and goes on by one while the year is no greater than
    // the table's largest year, else it is "", and a "" year gives "" totals. Cached figures come
    // from the schedule's years where it has them.
    void yearsSheet(Sheet& sheet) {
        SheetWriter w(sheet);
        sheet.widths = {8, 16, 16};
        sheet.hidden = {false, false, false};
        w.text(0, 0, "Year totals", Style::Title);
        w.text(1, 0,
               "Principal: the year's principal parts, each counted to the ten-thousandth. "
               "Interest: the year's running sum, kept in single precision as the schedule "
               "keeps it.",
               Style::Note);
        const int heading = 3;
        w.text(heading, 0, "Year", Style::Heading);
        w.text(heading, 1, "Principal", Style::Heading);
        w.text(heading, 2, "Interest", Style::Heading);
        sheet.frozenRows = heading + 1;
        sheet.repeatedRow = heading;
        const std::string sheetName = kScheduleSheet;
        const std::string years = sheetName + "!" + tableRange(L_.year);
        const std::string tenThousandths = sheetName + "!" + tableRange(L_.tenThousandths);
        const std::string yearEnd = sheetName + "!" + tableRange(L_.yearEnd);
        const int count = yearsListed();
        for (int i = 0; i < count; ++i) {
            const int R = heading + 1 + i;
            const bool known = i < static_cast<int>(s_.years.size());
            const ScheduleYear* y = known ? &s_.years[static_cast<std::size_t>(i)] : nullptr;
            const std::string year = Ref(R, 0);
            if (i == 0) {
                w.formula(R, 0, "=StartYear", t_.startYear, Style::Whole);
            } else {
                const std::string before = Ref(R - 1, 0);
                const std::string f = "=IF(" + before + "=\"\",\"\",IF(" + before + "+1<=MAX(" +
                                      years + ")," + before + "+1,\"\"))";
                if (known)
                    w.formula(R, 0, f, y->year, Style::Whole);
                else
                    w.formulaText(R, 0, f, "", Style::Whole);
            }
            const std::string principal = "=IF(" + year + "=\"\",\"\",SUMIF(" + years + "," + year +
                                          "," + tenThousandths + ")/10000)";
            const std::string interest =
                "=IF(" + year + "=\"\",\"\",SUMIF(" + years + "," + year + "," + yearEnd + "))";
            if (known) {
                w.formula(R, 1, principal, y->principal(), Style::Money);
                w.formula(R, 2, interest, static_cast<double>(y->interest), Style::Money);
            } else {
                w.formulaText(R, 1, principal, "", Style::Money);
                w.formulaText(R, 2, interest, "", Style::Money);
            }
        }
    }

    const LoanTerms& t_;
    const LoanOptions& o_;
    const Schedule& s_;
    // A copy of the layout whose rows the constructor widens to the schedule's length.
    TableLayout L_;
    std::vector<const ScheduleRow*> rows_;
    // Empty until the first tableRow fills it.
    std::vector<Figures> figures_;
};

}  // namespace

// Visible columns first and helpers from periodIndex on, since scheduleSheet hides from there. The
// fixed layout has 21 columns, with the balance at 8; the variable layout has 18, with the balance
// at 6. Columns a layout skips (month, bonus, base for the variable loan) are not assigned here.
TableLayout ScheduleTableLayout(const LoanTerms& terms) {
    TableLayout L;
    L.variable = terms.variant == LoanVariant::Variable;
    int c = 0;
    if (L.variable) {
        // Heading rows 9 and 11 follow the three and four bands that bands() returns, plus the
        // note row.
        L.headingRow = 9;
        L.number = c++;
        L.year = c++;
    } else {
        L.headingRow = 11;
        L.number = c++;
        L.month = c++;
        L.year = c++;
        L.bonus = c++;
    }
    L.firstRow = L.headingRow + 1;
    L.payment = c++;
    L.principal = c++;
    L.interest = c++;
    L.interestToDate = c++;
    L.balance = c++;
    L.periodIndex = c++;
    L.state = c++;
    L.count = c++;
    if (!L.variable) L.base = c++;
    L.paysOff = c++;
    L.before = c++;
    L.product = c++;
    L.cents = c++;
    L.yearSum = c++;
    L.yearSingle = c++;
    L.yearEnd = c++;
    L.tenThousandths = c++;
    L.columns = c;
    // The constructor of ScheduleBook widens this when the schedule has more rows.
    L.rows = std::max(1, int{terms.payments}) + 1;
    return L;
}

Workbook ScheduleWorkbook(const LoanTerms& terms, const LoanOptions& options,
                          const Schedule& schedule) {
    // The ScheduleBook exists only during build.
    return ScheduleBook(terms, options, schedule).build();
}

// The shortest text that reads back as the same double, so a formula of it keeps the number whole.
std::string ExactNumberText(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The shortest text that reads back as the same float: 0.1f gives "0.1".
std::string TypedSingleText(float value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace kestro::workbook
