// The Business menu's screens: each calculator asks its questions, calls its
// arithmetic of business/formulas.h and writes its result lines.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "business/formulas.h"
#include "business/register.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/end_of_calculation.h"
#include "framework/number_field.h"
#include "framework/screen.h"
#include "framework/texts.h"
#include "invest/calculation_inputs.h"
#include "invest/questions.h"
#include "invest/result_lines.h"

namespace kestro::business {
namespace {

using invest::AskOwn;
using invest::RunCalculation;

constexpr int kText = 14;
constexpr int kBright = 15;
constexpr int kGrey = 7;
constexpr int kNumber = 112;

const std::string kMoney = kMoneyPicture;

std::string CalculationTitle(const AppContext& ctx) { return ctx.itemTitle + " Calculation"; }

// Writes pieces of one line one after another from (row, col), each in its
// own attribute.
void PrintPieces(Console& con, int row, int col,
                 std::initializer_list<std::pair<std::string, int>> pieces) {
    for (const auto& [text, attr] : pieces) {
        con.printAt(text, row, col, attr);
        col += static_cast<int>(text.size());
    }
}

// A field that opens showing `value`: Enter keeps it.
double AskPreset(AppContext& ctx, const std::string& prompt, double value, int width,
                 int decimals) {
    ctx.entry.preset = 1;
    ctx.entry.value = value;
    const double answer = AskOwn(ctx, prompt, false, width, decimals);
    ctx.entry.preset = 0;
    return answer;
}

// A refusal on row 25, left of where the field's F10 hint goes.
void Refuse(Console& con, const std::string& message) {
    ClearRow(con, 25);
    con.printAt(message, 25, 2, kNumber);
    SoundEffect(con, 2);
}

// ---- break-even point and discounted note ------------------------------------

void BreakEvenPointScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const float fixedCosts = ToSingle(AskOwn(c, "Enter annual fixed costs:", false, 8, -1));
        const float price = ToSingle(AskOwn(c, "Enter RETAIL price of unit:", true, 8, 0));
        const float variable = ToSingle(AskOwn(c, "Enter variable cost per unit:", true, 8, 0));
        const float profit = ToSingle(AskOwn(c, "Enter EXPECTED profit:", true, 8, -1));

        const auto result = BreakEvenPoint(fixedCosts, price, variable, profit);
        if (!result) {
            con.printAt("The RETAIL price must be above the variable cost per unit:", 15, 1, kText);
            con.printAt("no number of units sold will cover the fixed costs.", 16, 1, kText);
            return;
        }
        PrintPictureLine(con, "Break-Even Point is " + kMoney + " units", result->units, 15, 1);
        const int next =
            PrintPictureLine(con, kMoney + " units must be sold for", result->profitUnits, 17, 1);
        PrintPictureLine(con, "the desired profit of " + kMoney, profit, 17, next, kText, kNumber,
                         Precision::Single);
    });
}

void DiscountedNoteScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const float value = ToSingle(AskOwn(c, "Enter future value of the note:", false, 6, 0));
        const float rate = ToSingle(AskOwn(c, "Enter discount rate:", true, 2, 0));
        const int days = static_cast<int>(
            RoundHalfEven(AskOwn(c, "Enter number of days to maturity:", true, 4, -1)));

        const double discount = NoteDiscount(value, rate, days);
        con.printAt(PrintUsing("If a note for #########,.## is due in ### days at a rate of "
                               "##.##%, the",
                               {static_cast<double>(value), static_cast<double>(days),
                                static_cast<double>(rate)}),
                    16, 1, kGrey);
        PrintPieces(con, 18, 1,
                    {{"discount amount is ", kGrey},
                     {FormatUsing(kMoney, discount), kNumber},
                     {".  The purchase price is ", kGrey},
                     {FormatUsing(kMoney, static_cast<double>(value) - discount), kNumber}});
    });
}

// ---- earnings ---------------------------------------------------------------------

void EarningsScreen(AppContext& ctx) {
    const std::string title = ctx.itemTitle;
    RunCalculation(ctx, title, [&title](AppContext& c) {
        Console& con = c.console;
        int choice = 0;
        for (;;) {
            const std::string question = "Earnings based on  ) Annual Salary or  ) Hourly Wage ";
            con.printAt(question, 5, 1, kText);
            con.printAt("1", 5, 19, kBright);
            con.printAt("2", 5, 39, kBright);
            con.locate(5, static_cast<int>(question.size()) + 1);
            con.setColour(14, 0);
            c.entry.width = 1;
            c.entry.decimals = -1;
            AskNumber(c);
            choice = static_cast<int>(RoundHalfEven(c.entry.value));
            if (choice == 1 || choice == 2) break;
            CalculatorScreen(c, title);
        }
        auto ask = [&](int row, const std::string& prompt, int width, int decimals) {
            con.locate(row, 1);
            return ToSingle(AskOwn(c, prompt, false, width, decimals));
        };
        Earnings e;
        if (choice == 1) {
            const float salary = ask(8, "Enter annual salary:", 7, -1);
            const float periods = ask(10, "Enter pay periods per year:", 3, -1);
            const float hours = ask(12, "Enter hours (worked) per period:", 3, -1);
            e = FromSalary(salary, periods, hours);
        } else {
            const float wage = ask(8, "Enter hourly rate:", 3, 3);
            const float hours = ask(10, "Enter hours per pay period:", 3, 0);
            const int periods =
                static_cast<int>(RoundHalfEven(ask(12, "Enter pay periods per year:", 2, -1)));
            e = FromHourlyWage(wage, hours, periods);
        }
        PrintPieces(con, 16, 1,
                    {{"Wage per ", kGrey},
                     {" Minute        Hour    Pay Period         Month          Year ", kNumber}});
        con.printAt(PrintUsing("###,###,###.##",
                               {e.perMinute, e.perHour, e.perPeriod, e.perMonth, e.perYear}),
                    18, 1, kText);
    });
}

// ---- internal rate of return ------------------------------------------------

constexpr int kFirstFlowRow = 12;
constexpr int kFlowsPerPage = 10;

void InternalRateScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const double investment =
            ToSingle(AskOwn(c, "Enter amount of initial investment:", false, 8, 0));
        con.print("");
        const int periodsRow = con.cursorRow();
        int periods = 0;
        for (;;) {
            con.locate(periodsRow, 1);
            const double typed = AskOwn(c, "Enter NUMBER of cash flow periods:", false, 3, -1);
            periods = static_cast<int>(RoundHalfEven(typed));
            if (periods <= kMostCashFlowPeriods) break;
            Refuse(con, " At most 100 cash flow periods can be entered ");
            // The echo of the refused count (a blank and three digits) is
            // wider than the field that opens again over it.
            con.printAt(std::string(kCols, ' '), periodsRow, 1, kGrey);
        }
        ClearRow(con, 25);
        con.printAt("Enter additional investment as a NEGATIVE number,", 9, 1, kBright);
        con.printAt("and (Cash) return as a POSITIVE number", 10, 3, kBright);

        std::vector<std::int16_t> flows;
        int onPage = 0;
        for (int i = 1; i <= periods; ++i) {
            if (onPage == kFlowsPerPage) {
                ClearRowsFrom(con, kFirstFlowRow);
                onPage = 0;
            }
            const int row = kFirstFlowRow + onPage;
            for (;;) {
                con.locate(row, 1);
                con.setColour(14, 0);
                const double typed =
                    AskOwn(c, FormatUsing("Enter amount for period ### ", i), false, 8, 0, true);
                if (const auto flow = CashFlowEntry(typed)) {
                    flows.push_back(*flow);
                    break;
                }
                con.printAt(std::string(30, ' '), row, 29, kGrey);
                Refuse(con, " An amount must lie between -32,768 and 32,767 ");
            }
            ClearRow(con, 25);
            ++onPage;
        }

        con.printAt(" Working... ", 23, 34, kNumber);
        const double rate = InternalRateOfReturn(investment, flows);
        ClearRow(con, 23);
        PrintPictureLine(con, "Internal Rate of Return (IRR) is ###.####%", rate * 100, 23, 20);
    });
}

// ---- lease or buy -------------------------------------------------------------------

constexpr int kFirstYearRow = 14;
constexpr int kYearColumn = 46;
constexpr int kYearsPerPage = 6;

void LeaseBuyScreen(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        LeaseBuyTerms t;
        const double cost = AskOwn(c, "Enter total cost of asset:", false, 7, 0);
        t.principal = AskPreset(c, "Enter total loan principal:", cost, 8, 0);
        t.years = ToSingle(AskOwn(c, "Enter length of loan in years:", false, 2, 0));
        t.ratePercent = AskOwn(c, "Enter annual interest rate (e.g. 9.5% = 9.5):", false, 2, 3);
        t.perYear = static_cast<int>(
            RoundHalfEven(AskPreset(c, "Enter number of payments per year:", 12, 2, -1)));
        PrintPictureLine(con, "Payments of " + kMoney + " are required to repay this loan",
                         PeriodicPayment(t), 10, 1);
        const int years = ComparedYears(t.years);
        con.locate(11, 1);
        t.salvage =
            AskOwn(c, FormatUsing("Enter the asset's Salvage Value (worth) in ## years:", years),
                   false, 7, 0);
        t.taxPercent = AskOwn(c, "Enter the tax rate:", false, 2, 0, true);
        t.monthlyLease = AskOwn(c, "Enter the monthly lease payment:", false, 7, 0);

        LeaseBuyComparison comparison(t);
        con.printAt("Enter the amount of depreciation per year", kFirstYearRow, 1, kText);
        double depreciation = 0;
        int onPage = 0;
        for (int y = 1; y <= years; ++y) {
            if (onPage == kYearsPerPage) {
                ClearRowsFrom(con, kFirstYearRow);
                ClearRow(con, 25);
                onPage = 0;
            }
            const int row = kFirstYearRow + onPage;
            con.printAt(FormatUsing("Year ## :", y), row, kYearColumn, kText);
            con.locate(row, kYearColumn + 9);
            con.setColour(14, 0);
            depreciation = AskPreset(c, "", depreciation, 7, -1);
            comparison.addYear(y, depreciation);
            ++onPage;
        }

        const int row = con.cursorRow() + 1;
        const Money loan = comparison.loanValue(years);
        const double lease = comparison.leaseValue();
        PrintPictureLine(con, "The Net Present Value (cost) of the loan is  " + kMoney,
                         loan.toDouble(), row, 1, kBright, kNumber);
        PrintPictureLine(con, "The Net Present Value (cost) of the lease is " + kMoney, lease,
                         row + 1, 1, kBright, kNumber);
        const Advantage a = CompareLeaseBuy(loan.toDouble(), lease);
        PrintPictureLine(con, "The advantage of " + a.word + " is " + kMoney, a.difference, row + 3,
                         1, kText, kNumber);
    });
}

// ---- mean and standard deviation -------------------------------------------------

constexpr int kFirstEntryRow = 7;
constexpr int kEntriesPerPage = 15;

// Reads the list; false when it ended before its first value.
bool ReadList(AppContext& ctx, Statistics& stats) {
    Console& con = ctx.console;
    int onPage = 0;
    for (int entry = 1;; ++entry) {
        if (onPage == 0) {
            ClearRowsFrom(con, 5);
            con.printAt("Enter Zero (0) to QUIT", 5, 1, kText);
        }
        con.locate(kFirstEntryRow + onPage, 1);
        con.setColour(14, 0);
        const double x = AskOwn(ctx, FormatUsing("Entry ###  ", entry), false, 6, 3, true);
        if (x == 0) return stats.count() > 0;
        stats.add(x);
        onPage = (onPage + 1) % kEntriesPerPage;
    }
}

void ShowStatistics(Console& con, const Statistics& s) {
    ClearRowsFrom(con, 5);
    const double mean = s.mean();
    const double sd = s.standardDeviation();
    PrintPieces(con, 7, 9,
                {{FormatUsing("####", s.count()), kNumber},
                 {" samples were entered with a MEAN (Average) of ", kText},
                 {FormatUsing("######,.##", mean), kNumber}});
    PrintPieces(con, 9, 9,
                {{"The STANDARD DEVIATION is ", kText},
                 {FormatUsing("#####,.###", sd), kNumber},
                 {" from the MEAN (Average)", kText}});
    PrintPieces(con, 11, 9,
                {{"The HIGH is ", kText},
                 {FormatUsing("#####,.###", mean + sd), kNumber},
                 {" to ", kText},
                 {FormatUsing("#####,.###", mean - sd), kNumber},
                 {" BELOW the MEAN (Average)", kText}});
    con.printAt("Less Std. Dev       Average/MEAN       Plus Std. Dev", 13, 13, kText);
    con.printAt(PrintUsing("########,.###      ########,.###     ########,.###",
                           {mean - sd, mean, mean + sd}),
                14, 13, kBright);
    PrintPieces(con, 16, 13,
                {{"The RANGE of data is ", kText},
                 {FormatUsing("########,.###", s.lowest()), kNumber},
                 {" to ", kText},
                 {FormatUsing("########,.###", s.highest()), kNumber}});
}

void MeanAndDeviationScreen(AppContext& ctx) {
    const std::string title = CalculationTitle(ctx);
    do {
        CalculatorScreen(ctx, title);
        Statistics stats;
        if (!ReadList(ctx, stats)) return;
        ShowStatistics(ctx.console, stats);
    } while (EndOfCalculation(ctx) == 'Y');
}

// ---- population sample size ---------------------------------------------------------

void SampleSizeScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        con.printAt("Note:  A population must be greater than 125 for a Scientific Systematic", 6,
                    4, kBright);
        con.printAt("Survey to be statistically accurate.", 7, 11, kBright);
        con.locate(10, 10);
        con.setColour(14, 0);
        const auto population = static_cast<std::int32_t>(
            RoundHalfEven(AskOwn(c, "Enter the size of the population to sample:", false, 7, -1)));
        if (population <= 125) return;

        const int sample = SampleSize(population);
        const int every = population / sample;
        PrintCentred(con, "Confidence level is set at 95%", 13, kText);
        PrintPieces(con, 16, 1,
                    {{"Population sample needed for survey is ", kGrey},
                     {FormatUsing("#####", sample), kNumber},
                     {FormatUsing(" persons/items.  Every ######,", every), kGrey}});
        con.printAt("persons on a list, or items in a batch must be surveyed to have the proper",
                    18, 1, kGrey);
        std::string series = "1 ";
        for (int i = 1; i <= 4; ++i) series += PlainNumberText(i * every + 1) + " ";
        PrintPieces(con, 20, 1, {{"sampling, i.e. ", kGrey}, {series + " etc.", kBright}});
    });
}

}  // namespace

void Register(AppContext& ctx) {
    ctx.operations.add(Menu::Business, 1, BreakEvenPointScreen);
    ctx.operations.add(Menu::Business, 2, DiscountedNoteScreen);
    ctx.operations.add(Menu::Business, 3, EarningsScreen);
    ctx.operations.add(Menu::Business, 4, InternalRateScreen);
    ctx.operations.add(Menu::Business, 5, LeaseBuyScreen);
    ctx.operations.add(Menu::Business, 6, MeanAndDeviationScreen);
    ctx.operations.add(Menu::Business, 7, SampleSizeScreen);
}

}  // namespace kestro::business
