#include "spreadsheet/recalc.h"

namespace kestro::spreadsheet {

void ComputeRow(RecalcState& w, const Sheet& sheet, int r, float annualRate) {
    w.X = sheet.value(r, 4);
    w.T = w.P + w.X;
    w.I = MonthlyInterest(w.B, annualRate);
    if (w.B <= w.T) {
        // The final payment: the balance and its interest.
        w.Q = w.B;
        if (w.X > 0 && w.B - (w.P - w.I) > 0) {
            // The payment stays; the extra payment is cut to what is left.
            w.Q = w.P - w.I;
            w.X = w.B - w.Q;
        } else {
            // The payment alone covers it (a negative or unneeded extra
            // payment counts for nothing here): it becomes the balance plus
            // the interest.
            w.X = 0;
            w.P = w.I + w.Q;
        }
        w.T = w.P + w.X;
        w.B = 0;
        w.N = 0;
    }
    w.Q = w.T - w.I;
    w.TI = (r > FirstDataRow ? sheet.value(r - 1, 8) : 0) + w.I;
    if (w.B > 0) w.N = w.B - w.Q;
}

void WriteRow(RecalcState& w, Sheet& sheet, int r) {
    sheet.setMoney(r, 3, w.P);
    if (w.X > 0)
        sheet.setMoney(r, 4, w.X);
    else
        sheet.clearCells(r, 4, 4);
    sheet.setMoney(r, 5, w.T);
    sheet.setMoney(r, 6, w.Q);
    sheet.setMoney(r, 7, w.I);
    sheet.setMoney(r, 8, w.TI);
    sheet.setMoney(r, 9, w.N);
    w.X = 0;
    w.I = 0;
    w.B = w.N;
}

void FullRecalculation(RecalcState& w, Sheet& sheet, const RecalcInputs& in) {
    const int rowCount = sheet.rowCount();
    const int lastColumn = in.columnCount < 3 ? kSheetColumns : in.columnCount;
    w.AI = 0;
    w.AP = 0;
    w.month = in.entryMonth;
    w.P = in.entryPayment;
    w.B = in.principal;
    for (int r = FirstDataRow; r <= rowCount - 1; ++r) {
        ComputeRow(w, sheet, r, in.annualRate);
        w.AI += w.I;
        WriteRow(w, sheet, r);
        ++w.month;
        w.AP += w.Q;
        const bool paidOff = w.B == 0;
        if (paidOff) w.month = 13;
        if (w.month > 12) {
            w.month = 1;
            sheet.setMoney(r, 10, w.AI);
            sheet.setMoney(r, 11, w.AP);
            w.AI = 0;
            w.AP = 0;
        } else {
            // Only year-end rows and the final row carry yearly totals; a row
            // that was the final one before an earlier extra payment was
            // taken out loses its totals here.
            sheet.clearCells(r, 10, 11);
        }
        if (paidOff) {
            for (int after = r + 1; after <= rowCount; ++after)
                sheet.clearCells(after, 3, lastColumn);
            break;
        }
    }
    w.P = in.entryPayment;
}

void RecomputeRow(RecalcState& w, Sheet& sheet, int r, const RecalcInputs& in) {
    w.B = in.principal;
    w.P = in.entryPayment;
    if (r < FirstDataRow || r > sheet.rowCount()) return;
    if (r > FirstDataRow) w.B = sheet.value(r - 1, 9);
    ComputeRow(w, sheet, r, in.annualRate);
    WriteRow(w, sheet, r);
}

void HandBackBalance(const RecalcState& w, double& principal) {
    if (w.N > 0) principal = w.N;
}

}  // namespace kestro::spreadsheet
