// The arithmetic of the amortization sheet. The sheet has no formulas of its
// own: every payment row is produced by one fixed row computation. A full
// recalculation walks all payment rows (with the yearly totals, and empties
// the rows after the payoff); after an entry only the cursor row is
// recomputed. On leaving, the grid hands back the last balance it computed.
#pragma once

#include "spreadsheet/sheet.h"

namespace kestro::spreadsheet {

// The working values the grid keeps between computations.
struct RecalcState {
    double B = 0;   // balance before the current row
    double X = 0;   // extra payment of the current row
    double T = 0;   // total payment of the current row
    double I = 0;   // interest of the current row
    double Q = 0;   // principal part of the current row
    double TI = 0;  // interest up to the current row
    double N = 0;   // balance after the last row computed
    double AI = 0;  // interest since the last year-end row
    double AP = 0;  // principal since the last year-end row
    double P = 0;   // the payment of the current row
    int month = 0;  // month counter of the full recalculation
};

// What the grid was entered with.
struct RecalcInputs {
    float annualRate = 0;     // R, percent
    double entryPayment = 0;  // the payment the grid was given
    int entryMonth = 1;       // the first payment month
    double principal = 0;     // the opening balance
    int columnCount = kSheetColumns;
};

// The row computation for sheet row r: the extra payment from column D, the
// interest on B truncated to the cent, the final payment when B does not
// exceed the total, the principal part, the interest to date (Total Int of
// the row above plus this interest) and the new balance N.
void ComputeRow(RecalcState& w, const Sheet& sheet, int r, float annualRate);
// Writes the computed values into row r (columns C to I) and starts the next
// row from the new balance.
void WriteRow(RecalcState& w, Sheet& sheet, int r);

// Every payment row from FirstDataRow down to the payoff (or the last row
// that can hold a payment), with the yearly interest and principal in J and
// K of each December row and of the final row; the rows after the payoff
// are emptied from column C on.
void FullRecalculation(RecalcState& w, Sheet& sheet, const RecalcInputs& in);

// Only row r, from the balance of the row above (or the opening balance in
// the first payment row); nothing happens above the first payment row.
void RecomputeRow(RecalcState& w, Sheet& sheet, int r, const RecalcInputs& in);

// On leaving the grid: a positive last balance replaces the principal.
void HandBackBalance(const RecalcState& w, double& principal);

}  // namespace kestro::spreadsheet
