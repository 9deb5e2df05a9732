// Loans for the sheet tests: terms as the set-up leaves them, and a sheet
// built and recalculated from them.
#pragma once

#include <cstdint>
#include <string>

#include "amortize/loan_terms.h"
#include "format/numbers.h"
#include "spreadsheet/recalc.h"
#include "spreadsheet/sheet.h"

namespace kestro::spreadsheet::testing {

inline LoanTerms Terms(double principal, double rate, int payments, double payment, int month,
                       int year) {
    LoanTerms t;
    t.variant = LoanVariant::Spreadsheet;
    t.balance = principal;
    t.startingPrincipal = principal;
    t.annualRate = rate;
    t.rateSingle = ToSingle(rate);
    t.payments = static_cast<std::int16_t>(payments);
    t.years = static_cast<float>(payments) / 12;
    t.payment = payment;
    t.firstMonth = static_cast<std::int16_t>(month);
    t.startYear = static_cast<std::int16_t>(year);
    return t;
}

// A sheet built from the terms with the state of a grid that has just been
// entered (one full recalculation).
struct Recalculated {
    int yearCounter = 0;  // set by the build, so declared before the sheet
    AmortizationSheet s;
    RecalcState w;
    RecalcInputs in;

    explicit Recalculated(const LoanTerms& t) : s(BuildSheet(t, yearCounter)) {
        in.annualRate = t.rateSingle;
        in.entryPayment = t.payment;
        in.entryMonth = t.firstMonth;
        in.principal = t.startingPrincipal;
        FullRecalculation(w, s.sheet, in);
    }
    std::string& cell(int r, int c) { return s.sheet.at(r, c); }
    double value(int r, int c) const { return CellValue(s.sheet.at(r, c)); }
    // The last row with a Payment value.
    int lastPaymentRow() const {
        int last = 0;
        for (int r = FirstDataRow; r <= s.sheet.rowCount(); ++r)
            if (!s.sheet.at(r, 3).empty()) last = r;
        return last;
    }
};

}  // namespace kestro::spreadsheet::testing
