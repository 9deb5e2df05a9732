// The sheet's layout and its recalculation, without a screen.
#include "spreadsheet/sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "amortize/setup.h"
#include "sheet_support.h"
#include "spreadsheet/recalc.h"
#include "spreadsheet/sylk.h"

namespace kestro::spreadsheet {
namespace {

using testing::Recalculated;
using testing::Terms;

TEST(SheetLayout, TitleHeadingsPicturesAndWidths) {
    int year = 0;
    const AmortizationSheet s = BuildSheet(Terms(1000, 12, 12, 100, 1, 2025), year);
    struct Column {
        const char* heading;
        const char* picture;
        int width;
    };
    const Column want[] = {
        {"'No.", "###", 5},
        {"'Mon/Year", "###", 9},
        {"' Payment", "#######.##", 11},
        {"' Extra Pmt", "#######.##", 11},
        {"' Total Pmt", "#######.##", 11},
        {"' Principal", "#######.##", 11},
        {"' Interest", "#######.##", 11},
        {"' Total Int", "#######.##", 11},
        {"' Balance", "#######.##", 11},
        {"' Ann. Int", "#######.##", 11},
        {"'Ann. Prin", "#######.##", 11},
    };
    for (int c = 1; c <= kSheetColumns; ++c) {
        const Column& w = want[c - 1];
        EXPECT_EQ(s.sheet.at(3, c), w.heading) << c;
        EXPECT_EQ(s.columnFormat[static_cast<std::size_t>(c)], w.picture) << c;
        EXPECT_EQ(s.columnWidth[static_cast<std::size_t>(c)], w.width) << c;
        EXPECT_EQ(s.sheet.at(2, c), "") << c;
        EXPECT_EQ(s.sheet.at(4, c), "") << c;
        if (c > 1) {
            EXPECT_EQ(s.sheet.at(1, c), "") << c;
        }
    }
    EXPECT_EQ(s.sheet.at(1, 1), "'Loan Amortization Spread Sheet");
    EXPECT_EQ(s.sheet.at(1, 1).size(), 31u);
}

TEST(SheetLayout, OneYearLoanFromMarch) {
    const double payment = amortize::AutomaticPayment(5000, 9, 1);
    int year = 0;
    const AmortizationSheet s = BuildSheet(Terms(5000, 9, 12, payment, 3, 2025), year);
    EXPECT_EQ(s.sheet.rowCount(), 24);
    const char* months[] = {"Mar 2025", "Apr 2025", "May 2025", "Jun 2025", "Jul 2025", "Aug 2025",
                            "Sep 2025", "Oct 2025", "Nov 2025", "Dec 2025", "Jan 2026", "Feb 2026"};
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(s.sheet.at(4 + k, 2), std::string("'") + months[k - 1]) << k;
        EXPECT_EQ(s.sheet.at(4 + k, 1).size(), 4u) << k;
        EXPECT_EQ(std::stoi(s.sheet.at(4 + k, 1)), k);
    }
    EXPECT_EQ(s.sheet.at(5, 1), "   1");
    EXPECT_EQ(s.sheet.at(16, 1), "  12");
    for (int r = 17; r <= 24; ++r)
        for (int c = 1; c <= kSheetColumns; ++c) EXPECT_EQ(s.sheet.at(r, c), "") << r << "," << c;
    // Paid off in February 2026: the year counter moves on as if December had passed.
    EXPECT_EQ(year, 2027);
}

TEST(SheetLayout, ThirtyYearLoanIsCutAt192Months) {
    const double payment = amortize::AutomaticPayment(100000, 8, 30);
    Recalculated s(Terms(100000, 8, 192, payment, 1, 2025));
    EXPECT_EQ(s.s.sheet.rowCount(), 204);
    EXPECT_EQ(s.cell(203, 1), " 199");
    EXPECT_EQ(s.cell(203, 2), "'Jul 2041");
    EXPECT_GT(s.value(203, 9), 0);
    EXPECT_EQ(s.lastPaymentRow(), 203);
    for (int c = 1; c <= kSheetColumns; ++c) EXPECT_EQ(s.cell(204, c), "");
    // The year of the month after the last row.
    EXPECT_EQ(s.yearCounter, 2041);
    // Leaving the grid hands that balance back.
    double principal = 100000;
    HandBackBalance(s.w, principal);
    EXPECT_DOUBLE_EQ(principal, s.w.N);
    EXPECT_EQ(MoneyCell(principal), s.cell(203, 9));
}

TEST(SheetLayout, FirstMonthAboveTwelveCountsIntoTheNextYear) {
    int year = 0;
    const AmortizationSheet s = BuildSheet(Terms(1000, 12, 12, 100, 14, 2025), year);
    EXPECT_EQ(s.sheet.at(5, 2), "'Feb 2026");
}

TEST(CellValues, LeadingNumberOfTheText) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"", 0}, Case{"    536.82", 536.82}, Case{" 1000", 1000},
                          Case{"-25.5", -25.5}, Case{"'Jan 2025", 0}, Case{"12abc", 12},
                          Case{"1E3", 1000}, Case{"2D2", 200}, Case{"+.5", 0.5}, Case{"1E", 1}})
        EXPECT_DOUBLE_EQ(CellValue(c.text), c.value) << c.text;
}

TEST(Recalculation, InterestIsTruncatedToTheCent) {
    EXPECT_DOUBLE_EQ(MonthlyInterest(950, 7.5f), 5.93);
    EXPECT_DOUBLE_EQ(MonthlyInterest(1000, 12), 10.00);
    EXPECT_DOUBLE_EQ(MonthlyInterest(910, 12), 9.10);
}

TEST(Recalculation, FirstRowsOfAThousandAtTwelvePercent) {
    Recalculated s(Terms(1000, 12, 12, 100, 1, 2025));
    EXPECT_EQ(s.cell(5, 3), "    100.00");
    EXPECT_EQ(s.cell(5, 4), "");
    EXPECT_EQ(s.cell(5, 5), "    100.00");
    EXPECT_EQ(s.cell(5, 6), "     90.00");
    EXPECT_EQ(s.cell(5, 7), "     10.00");
    EXPECT_EQ(s.cell(5, 8), "     10.00");
    EXPECT_EQ(s.cell(5, 9), "    910.00");
    EXPECT_EQ(s.cell(6, 7), "      9.10");
    EXPECT_EQ(s.cell(6, 8), "     19.10");
}

TEST(Recalculation, RowsHoldTogether) {
    // Every row: total = payment + extra, principal = total - interest,
    // balance = previous balance - principal, total interest runs on; the
    // principal parts add up to the loan. (A payment in whole cents: the
    // cells hold values rounded to the cent.)
    const double payment = 498.00;
    Recalculated s(Terms(25000, 7.25, 60, payment, 7, 2024));
    double previous = 25000;
    double interest = 0;
    double principalPaid = 0;
    const int last = s.lastPaymentRow();
    for (int r = FirstDataRow; r <= last; ++r) {
        const double total = s.value(r, 5);
        EXPECT_NEAR(total, s.value(r, 3) + s.value(r, 4), 0.005) << r;
        EXPECT_NEAR(s.value(r, 6), total - s.value(r, 7), 0.005) << r;
        EXPECT_NEAR(s.value(r, 9), previous - s.value(r, 6), 0.005) << r;
        EXPECT_DOUBLE_EQ(s.value(r, 7), MonthlyInterest(previous, s.in.annualRate)) << r;
        interest += s.value(r, 7);
        EXPECT_NEAR(s.value(r, 8), interest, 0.005) << r;
        principalPaid += s.value(r, 6);
        previous = s.value(r, 9);
    }
    EXPECT_EQ(s.value(last, 9), 0);
    EXPECT_NEAR(principalPaid, 25000, 0.005);
    // The final payment is the balance before it plus its interest.
    EXPECT_NEAR(s.value(last, 3), s.value(last - 1, 9) + s.value(last, 7), 0.005);
    EXPECT_LT(s.value(last, 3), payment);
}

// Figures of 10,000,000 or more do not fit the cells' picture: the cells
// show the overflow form, but every computation goes on with the figures
// themselves. Rows hold together all the way down, an entry in a row
// recomputes it from the balance above, and the SYLK export writes every
// row with its figures in full.
TEST(Recalculation, FiguresWiderThanTheirCellsAreKept) {
    struct Case {
        double principal;
        double rate;
        int payments;
    } cases[] = {{99999999.99, 12, 12}, {9999999.99, 12, 192}, {50000000, 7.5, 60}};
    for (const Case& c : cases) {
        const double payment = amortize::AutomaticPayment(c.principal, c.rate, c.payments / 12.0);
        const LoanTerms t = Terms(c.principal, c.rate, c.payments, payment, 1, 2025);
        Recalculated s(t);
        const Sheet& sheet = s.s.sheet;
        const int last = s.lastPaymentRow();
        EXPECT_EQ(last, FirstDataRow + c.payments - 1) << c.principal;
        double previous = c.principal;
        double totalInterest = 0;
        bool overflowShown = false;
        for (int r = FirstDataRow; r <= last; ++r) {
            EXPECT_DOUBLE_EQ(sheet.value(r, 7), MonthlyInterest(previous, s.in.annualRate))
                << c.principal << " row " << r;
            totalInterest += sheet.value(r, 7);
            EXPECT_NEAR(sheet.value(r, 8), totalInterest, 1e-6) << c.principal << " row " << r;
            EXPECT_DOUBLE_EQ(sheet.value(r, 9), previous - sheet.value(r, 6))
                << c.principal << " row " << r;
            if (r < last) {
                EXPECT_GT(sheet.value(r, 9), 0) << c.principal << " row " << r;
            }
            if (sheet.at(r, 9).find('%') != std::string::npos ||
                sheet.at(r, 8).find('%') != std::string::npos)
                overflowShown = true;
            previous = sheet.value(r, 9);
        }
        EXPECT_TRUE(overflowShown) << c.principal;
        EXPECT_EQ(sheet.value(last, 9), 0) << c.principal;

        // An extra payment of 100 in D7, recomputed alone from the balance above.
        s.cell(7, 4) = " 100";
        const double above = sheet.value(6, 9);
        RecomputeRow(s.w, s.s.sheet, 7, s.in);
        const double interest = MonthlyInterest(above, s.in.annualRate);
        EXPECT_DOUBLE_EQ(sheet.value(7, 7), interest) << c.principal;
        EXPECT_DOUBLE_EQ(sheet.value(7, 9), above - (payment + 100 - interest)) << c.principal;
        EXPECT_GT(sheet.value(7, 9), 0) << c.principal;

        // The export: every payment row, and no value in its overflow form.
        FullRecalculation(s.w, s.s.sheet, s.in);
        int year = 0;
        const std::vector<std::string> records =
            SylkRecords(sheet, SylkTerms{c.principal, t.rateSingle, 1, 2025}, year);
        EXPECT_EQ(records.size(), 32u + 19u * static_cast<std::size_t>(c.payments) + 2u)
            << c.principal;
        for (const std::string& r : records)
            EXPECT_EQ(r.find("K%"), std::string::npos) << c.principal << ": " << r;
    }
}

TEST(Recalculation, ExtraPaymentInD10BeforeAndAfterTheFullRecalculation) {
    const double payment = amortize::AutomaticPayment(10000, 10, 2);
    Recalculated s(Terms(10000, 10, 24, payment, 1, 2025));
    const Sheet before = s.s.sheet;
    const int lastBefore = s.lastPaymentRow();
    s.cell(10, 4) = " 1000";
    RecomputeRow(s.w, s.s.sheet, 10, s.in);
    EXPECT_EQ(s.cell(10, 4), "   1000.00");
    EXPECT_NEAR(s.value(10, 5), CellValue(before.at(10, 5)) + 1000, 0.005);
    EXPECT_NEAR(s.value(10, 6), CellValue(before.at(10, 6)) + 1000, 0.005);
    EXPECT_NEAR(s.value(10, 9), CellValue(before.at(10, 9)) - 1000, 0.005);
    for (int r = 11; r <= s.s.sheet.rowCount(); ++r)
        for (int c = 1; c <= kSheetColumns; ++c)
            EXPECT_EQ(s.cell(r, c), before.at(r, c)) << r << "," << c;
    // The single row hands back its own new balance.
    double principal = 10000;
    HandBackBalance(s.w, principal);
    EXPECT_NEAR(principal, s.value(10, 9), 0.005);

    FullRecalculation(s.w, s.s.sheet, s.in);
    const int lastAfter = s.lastPaymentRow();
    EXPECT_LT(lastAfter, lastBefore);
    EXPECT_EQ(s.value(lastAfter, 9), 0);
    for (int r = lastAfter + 1; r <= s.s.sheet.rowCount(); ++r)
        for (int c = 3; c <= kSheetColumns; ++c) EXPECT_EQ(s.cell(r, c), "") << r << "," << c;
    // The labels stay.
    for (int r = lastAfter + 1; r <= lastBefore; ++r) {
        EXPECT_EQ(s.cell(r, 1), before.at(r, 1));
        EXPECT_EQ(s.cell(r, 2), before.at(r, 2));
    }
    // A paid-off schedule hands nothing back.
    principal = 10000;
    HandBackBalance(s.w, principal);
    EXPECT_EQ(principal, 10000);
}

TEST(Recalculation, ExtraPaymentInTheFinalRow) {
    // 1000 at 12 % with 100 a month: row 15 is the final payment.
    Recalculated plain(Terms(1000, 12, 12, 100, 1, 2025));
    const int last = plain.lastPaymentRow();
    const double balance = plain.value(last - 1, 9);
    const double interest = MonthlyInterest(balance, 12);
    ASSERT_LT(balance + interest, 100);
    ASSERT_GT(balance + interest, 50);

    // Without an extra payment the payment shrinks to balance + interest.
    EXPECT_NEAR(plain.value(last, 3), balance + interest, 0.005);
    EXPECT_EQ(plain.cell(last, 4), "");

    struct Case {
        const char* extra;
        double payment;
        double extraAfter;
    };
    // An extra payment that the balance still needs: the payment stays and
    // the extra is cut; one larger than the payment's principal part covers
    // (the balance needs less than the payment itself): the payment shrinks
    // and the extra goes.
    const double needed = balance - (100 - interest);
    for (const Case& c : {Case{" 30", 100, needed}, Case{" 5000", 100, needed}}) {
        if (needed <= 0) break;
        Recalculated s(Terms(1000, 12, 12, 100, 1, 2025));
        s.cell(last, 4) = c.extra;
        FullRecalculation(s.w, s.s.sheet, s.in);
        EXPECT_NEAR(s.value(last, 3), c.payment, 0.005) << c.extra;
        EXPECT_NEAR(s.value(last, 4), c.extraAfter, 0.005) << c.extra;
        EXPECT_NEAR(s.value(last, 5), balance + interest, 0.005) << c.extra;
        EXPECT_EQ(s.value(last, 9), 0) << c.extra;
    }
}

TEST(Recalculation, ExtraPaymentLargerThanTheBalanceNeeds) {
    // The payment alone pays the final row off: the extra is dropped and the
    // payment becomes the balance plus interest, never a negative extra.
    Recalculated s(Terms(1000, 12, 12, 100, 1, 2025));
    const int last = s.lastPaymentRow();
    const double balance = s.value(last - 1, 9);
    const double interest = MonthlyInterest(balance, 12);
    ASSERT_LE(balance, 100 - interest);
    s.cell(last, 4) = " 40";
    FullRecalculation(s.w, s.s.sheet, s.in);
    EXPECT_EQ(s.cell(last, 4), "");
    EXPECT_NEAR(s.value(last, 3), balance + interest, 0.005);
    EXPECT_NEAR(s.value(last, 5), balance + interest, 0.005);
    EXPECT_NEAR(s.value(last, 6), balance, 0.005);
    EXPECT_EQ(s.value(last, 9), 0);
}

TEST(Recalculation, NegativeExtraPaymentCountsOnce) {
    Recalculated s(Terms(10000, 10, 24, 500, 1, 2025));
    const double total = s.value(8, 5);
    s.cell(8, 4) = "-100";
    RecomputeRow(s.w, s.s.sheet, 8, s.in);
    EXPECT_NEAR(s.value(8, 5), total - 100, 0.005);
    EXPECT_EQ(s.cell(8, 4), "");
    FullRecalculation(s.w, s.s.sheet, s.in);
    EXPECT_NEAR(s.value(8, 5), total, 0.005);
}

TEST(Recalculation, OctoberStartYearlyTotals) {
    Recalculated s(Terms(3000, 9, 24, 137.05, 10, 2025));
    const int last = s.lastPaymentRow();
    double interest = 0;
    double principal = 0;
    int yearEnds = 0;
    for (int r = FirstDataRow; r <= s.s.sheet.rowCount(); ++r) {
        interest += s.value(r, 7);
        principal += s.value(r, 6);
        const bool december = s.cell(r, 2).rfind("'Dec", 0) == 0;
        if (r <= last && (december || r == last)) {
            ++yearEnds;
            EXPECT_NEAR(s.value(r, 10), interest, 0.005) << r;
            EXPECT_NEAR(s.value(r, 11), principal, 0.005) << r;
            interest = 0;
            principal = 0;
        } else {
            EXPECT_EQ(s.cell(r, 10), "") << r;
            EXPECT_EQ(s.cell(r, 11), "") << r;
        }
    }
    // Dec 2025 (October to December), Dec 2026 and the final row in Sep 2027.
    EXPECT_EQ(yearEnds, 3);
    EXPECT_EQ(s.cell(7, 2), "'Dec 2025");
    EXPECT_NEAR(s.value(7, 10), s.value(5, 7) + s.value(6, 7) + s.value(7, 7), 0.005);
    EXPECT_EQ(last, 28);
    EXPECT_EQ(s.cell(last, 2), "'Sep 2027");
}

TEST(Recalculation, AFinalRowMovedLaterLosesItsTotals) {
    Recalculated s(Terms(3000, 9, 24, 150, 1, 2025));
    const int last = s.lastPaymentRow();
    s.cell(8, 4) = " 500";
    FullRecalculation(s.w, s.s.sheet, s.in);
    const int earlier = s.lastPaymentRow();
    ASSERT_LT(earlier, last);
    EXPECT_NE(s.cell(earlier, 10), "");
    s.cell(8, 4) = "";
    FullRecalculation(s.w, s.s.sheet, s.in);
    EXPECT_EQ(s.lastPaymentRow(), last);
    if (s.cell(earlier, 2).rfind("'Dec", 0) != 0) {
        EXPECT_EQ(s.cell(earlier, 10), "");
        EXPECT_EQ(s.cell(earlier, 11), "");
    }
}

TEST(Recalculation, RowsAboveThePaymentsAreNotComputed) {
    Recalculated s(Terms(1000, 12, 12, 100, 1, 2025));
    const Sheet before = s.s.sheet;
    s.cell(2, 4) = " 50";
    RecomputeRow(s.w, s.s.sheet, 2, s.in);
    for (int r = 1; r <= before.rowCount(); ++r)
        for (int c = 1; c <= kSheetColumns; ++c)
            if (!(r == 2 && c == 4)) {
                EXPECT_EQ(s.cell(r, c), before.at(r, c)) << r << "," << c;
            }
}

}  // namespace
}  // namespace kestro::spreadsheet
