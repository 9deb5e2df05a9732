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
#include "framework/calculation_inputs.h"
#include "framework/end_of_calculation.h"
#include "framework/number_field.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "framework/texts.h"

namespace kestro::business {
namespace {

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
    const double answer = AskOwn(ctx, prompt, {.width = width, .decimals = decimals});
    ctx.entry.preset = 0;
    return answer;
}

// A refusal on row 25, left of where the field's F10 hint goes.
void Refuse(Console& con, const std::string& message) {
    ClearRow(con, 25);
    con.printAt(message, 25, 2, kResultNumber);
    SoundEffect(con, 2);
}

// ---- break-even point and discounted note ------------------------------------

const QuestionDeclaration kFixedCosts =
    Own("fixed_costs", "Enter annual fixed costs:", {.width = 8, .decimals = kNoDecimals});
const QuestionDeclaration kRetailPrice =
    Own("retail_price", "Enter RETAIL price of unit:", {.width = 8, .emptyLineFirst = true});
const QuestionDeclaration kVariableCost =
    Own("variable_cost", "Enter variable cost per unit:", {.width = 8, .emptyLineFirst = true});
const QuestionDeclaration kExpectedProfit =
    Own("profit",
        "Enter EXPECTED profit:", {.width = 8, .decimals = kNoDecimals, .emptyLineFirst = true});

void BreakEvenPointScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const float fixedCosts = ToSingle(AskOwn(c, kFixedCosts));
        const float price = ToSingle(AskOwn(c, kRetailPrice));
        const float variable = ToSingle(AskOwn(c, kVariableCost));
        const float profit = ToSingle(AskOwn(c, kExpectedProfit));

        const auto result = BreakEvenPoint(fixedCosts, price, variable, profit);
        if (!result) {
            con.printAt("The RETAIL price must be above the variable cost per unit:", 15, 1,
                        kResultText);
            con.printAt("no number of units sold will cover the fixed costs.", 16, 1, kResultText);
            return;
        }
        ResultLine(c, 15).put("Break-Even Point is " + kMoney + " units", result->units, 1,
                              "units");
        ResultLine sold(c, 17);
        sold.put(kMoney + " units must be sold for", result->profitUnits, 1, "profit_units");
        sold.put("the desired profit of " + kMoney, profit, sold.next(), "profit",
                 Precision::Single);
    });
}

const QuestionDeclaration kNoteValue =
    Own("future_value", "Enter future value of the note:", {.width = 6});
const QuestionDeclaration kDiscountRate =
    Own("discount_rate", "Enter discount rate:", {.width = 2, .emptyLineFirst = true});
const QuestionDeclaration kDaysToMaturity =
    Own("days", "Enter number of days to maturity:",
        {.width = 4, .decimals = kNoDecimals, .emptyLineFirst = true});

void DiscountedNoteScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const float value = ToSingle(AskOwn(c, kNoteValue));
        const float rate = ToSingle(AskOwn(c, kDiscountRate));
        const int days = static_cast<int>(RoundHalfEven(AskOwn(c, kDaysToMaturity)));

        const double discount = NoteDiscount(value, rate, days);
        con.printAt(PrintUsing("If a note for #########,.## is due in ### days at a rate of "
                               "##.##%, the",
                               {static_cast<double>(value), static_cast<double>(days),
                                static_cast<double>(rate)}),
                    16, 1, kNormal);
        PrintPieces(con, 18, 1,
                    {{"discount amount is ", kNormal},
                     {FormatUsing(kMoney, discount), kResultNumber},
                     {".  The purchase price is ", kNormal},
                     {FormatUsing(kMoney, static_cast<double>(value) - discount), kResultNumber}});
        Announce(
            c,
            {"discount amount is " + FormatUsing(kMoney, discount) + ".  The purchase price is " +
                 FormatUsing(kMoney, static_cast<double>(value) - discount),
             {{"discount", discount}, {"purchase_price", static_cast<double>(value) - discount}}});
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
            con.printAt(question, 5, 1, kResultText);
            con.printAt("1", 5, 19, kBrightWhite);
            con.printAt("2", 5, 39, kBrightWhite);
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
            return ToSingle(AskOwn(c, prompt, {.width = width, .decimals = decimals}));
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
        PrintPieces(
            con, 16, 1,
            {{"Wage per ", kNormal},
             {" Minute        Hour    Pay Period         Month          Year ", kResultNumber}});
        con.printAt(PrintUsing("###,###,###.##",
                               {e.perMinute, e.perHour, e.perPeriod, e.perMonth, e.perYear}),
                    18, 1, kResultText);
    });
}

// ---- internal rate of return ------------------------------------------------

const QuestionDeclaration kIrrInvestment =
    Own("initial_investment", "Enter amount of initial investment:", {.width = 8});
const QuestionDeclaration kCashFlowPeriods = [] {
    QuestionDeclaration q =
        Own("periods", "Enter NUMBER of cash flow periods:", {.width = 3, .decimals = kNoDecimals});
    q.bounded = true;
    q.lowest = 1;
    q.highest = kMostCashFlowPeriods;
    return q;
}();
// The period's number fills the prompt's picture.
const QuestionDeclaration kCashFlow = [] {
    QuestionDeclaration q =
        Own("amount", "Enter amount for period ### ", {.width = 8, .optional = true});
    q.bounded = true;
    q.lowest = -32768;
    q.highest = 32767;
    q.when = "for each period 1..periods";
    return q;
}();

constexpr int kFirstFlowRow = 12;
constexpr int kFlowsPerPage = 10;

void InternalRateScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const double investment = ToSingle(AskOwn(c, kIrrInvestment));
        con.print("");
        const int periodsRow = con.cursorRow();
        int periods = 0;
        for (;;) {
            con.locate(periodsRow, 1);
            const double typed = AskOwn(c, kCashFlowPeriods);
            periods = static_cast<int>(RoundHalfEven(typed));
            if (periods <= kMostCashFlowPeriods) break;
            Refuse(con, " At most 100 cash flow periods can be entered ");
            // The echo of the refused count (a blank and three digits) is
            // wider than the field that opens again over it.
            con.printAt(std::string(kCols, ' '), periodsRow, 1, kNormal);
        }
        ClearRow(con, 25);
        con.printAt("Enter additional investment as a NEGATIVE number,", 9, 1, kBrightWhite);
        con.printAt("and (Cash) return as a POSITIVE number", 10, 3, kBrightWhite);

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
                QuestionDeclaration question = kCashFlow;
                question.prompt = FormatUsing(kCashFlow.prompt, i);
                const double typed = AskOwn(c, question);
                if (const auto flow = CashFlowEntry(typed)) {
                    flows.push_back(*flow);
                    break;
                }
                con.printAt(std::string(30, ' '), row, 29, kNormal);
                Refuse(con, " An amount must lie between -32,768 and 32,767 ");
            }
            ClearRow(con, 25);
            ++onPage;
        }

        con.printAt(" Working... ", 23, 34, kResultNumber);
        const double rate = InternalRateOfReturn(investment, flows);
        ClearRow(con, 23);
        ResultLine(c, 23).put("Internal Rate of Return (IRR) is ###.####%", rate * 100, 20,
                              "irr_percent");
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
        const double cost = AskOwn(c, "Enter total cost of asset:", {.width = 7});
        t.principal = AskPreset(c, "Enter total loan principal:", cost, 8, 0);
        t.years = ToSingle(AskOwn(c, "Enter length of loan in years:", {.width = 2}));
        t.ratePercent =
            AskOwn(c, "Enter annual interest rate (e.g. 9.5% = 9.5):", {.width = 2, .decimals = 3});
        t.perYear = static_cast<int>(
            RoundHalfEven(AskPreset(c, "Enter number of payments per year:", 12, 2, -1)));
        PrintPictureLine(con, "Payments of " + kMoney + " are required to repay this loan",
                         PeriodicPayment(t), 10, 1);
        const int years = ComparedYears(t.years);
        con.locate(11, 1);
        t.salvage =
            AskOwn(c, FormatUsing("Enter the asset's Salvage Value (worth) in ## years:", years),
                   {.width = 7});
        t.taxPercent = AskOwn(c, "Enter the tax rate:", {.width = 2, .optional = true});
        t.monthlyLease = AskOwn(c, "Enter the monthly lease payment:", {.width = 7});

        LeaseBuyComparison comparison(t);
        con.printAt("Enter the amount of depreciation per year", kFirstYearRow, 1, kResultText);
        double depreciation = 0;
        int onPage = 0;
        for (int y = 1; y <= years; ++y) {
            if (onPage == kYearsPerPage) {
                ClearRowsFrom(con, kFirstYearRow);
                ClearRow(con, 25);
                onPage = 0;
            }
            const int row = kFirstYearRow + onPage;
            con.printAt(FormatUsing("Year ## :", y), row, kYearColumn, kResultText);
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
                         loan.toDouble(), row, 1, kBrightWhite, kResultNumber);
        PrintPictureLine(con, "The Net Present Value (cost) of the lease is " + kMoney, lease,
                         row + 1, 1, kBrightWhite, kResultNumber);
        const Advantage a = CompareLeaseBuy(loan.toDouble(), lease);
        PrintPictureLine(con, "The advantage of " + a.word + " is " + kMoney, a.difference, row + 3,
                         1, kResultText, kResultNumber);
    });
}

// ---- mean and standard deviation -------------------------------------------------

// The entry's number fills the prompt's picture.
const QuestionDeclaration kMeanEntry = [] {
    QuestionDeclaration q =
        Own("value", "Entry ###  ", {.width = 6, .decimals = 3, .optional = true});
    q.when = "for each value, until 0 or empty ends the list";
    return q;
}();

constexpr int kFirstEntryRow = 7;
constexpr int kEntriesPerPage = 15;

// Reads the list; false when it ended before its first value.
bool ReadList(AppContext& ctx, Statistics& stats) {
    Console& con = ctx.console;
    int onPage = 0;
    for (int entry = 1;; ++entry) {
        if (onPage == 0) {
            ClearRowsFrom(con, 5);
            con.printAt("Enter Zero (0) to QUIT", 5, 1, kResultText);
        }
        con.locate(kFirstEntryRow + onPage, 1);
        con.setColour(14, 0);
        QuestionDeclaration value = kMeanEntry;
        value.prompt = FormatUsing(kMeanEntry.prompt, entry);
        const double x = AskOwn(ctx, value);
        if (x == 0) return stats.count() > 0;
        stats.add(x);
        onPage = (onPage + 1) % kEntriesPerPage;
    }
}

void ShowStatistics(AppContext& ctx, const Statistics& s) {
    Console& con = ctx.console;
    ClearRowsFrom(con, 5);
    const double mean = s.mean();
    const double sd = s.standardDeviation();
    // Each piece at the column where the one before it ends.
    ResultLine(ctx, 7)
        .put("####", s.count(), 9, "count")
        .put(" samples were entered with a MEAN (Average) of ######,.##", mean, 13, "mean");
    ResultLine(ctx, 9).put("The STANDARD DEVIATION is #####,.### from the MEAN (Average)", sd, 9,
                           "standard_deviation");
    ResultLine(ctx, 11)
        .put("The HIGH is #####,.### to ", mean + sd, 9, "high")
        .put("#####,.### BELOW the MEAN (Average)", mean - sd, 35, "low");
    con.printAt("Less Std. Dev       Average/MEAN       Plus Std. Dev", 13, 13, kResultText);
    ResultLine(ctx, 14)
        .put("########,.###      ", mean - sd, 13, "mean_less_sd", Precision::Double, kBrightWhite,
             kBrightWhite)
        .put("########,.###     ", mean, 32, "mean", Precision::Double, kBrightWhite, kBrightWhite)
        .put("########,.###", mean + sd, 50, "mean_plus_sd", Precision::Double, kBrightWhite,
             kBrightWhite);
    ResultLine(ctx, 16)
        .put("The RANGE of data is ########,.### to ", s.lowest(), 13, "lowest")
        .put("########,.###", s.highest(), 51, "highest");
}

void MeanAndDeviationScreen(AppContext& ctx) {
    const std::string title = CalculationTitle(ctx);
    do {
        CalculatorScreen(ctx, title);
        Statistics stats;
        if (!ReadList(ctx, stats)) return;
        ShowStatistics(ctx, stats);
    } while (EndOfCalculation(ctx) == 'Y');
}

// ---- population sample size ---------------------------------------------------------

const QuestionDeclaration kPopulation = [] {
    QuestionDeclaration q =
        Own("population",
            "Enter the size of the population to sample:", {.width = 7, .decimals = kNoDecimals});
    // A population of 125 or less gives no sample size.
    q.bounded = true;
    q.lowest = 126;
    q.highest = 9999999;
    return q;
}();

void SampleSizeScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        con.printAt("Note:  A population must be greater than 125 for a Scientific Systematic", 6,
                    4, kBrightWhite);
        con.printAt("Survey to be statistically accurate.", 7, 11, kBrightWhite);
        con.locate(10, 10);
        con.setColour(14, 0);
        const auto population = static_cast<std::int32_t>(RoundHalfEven(AskOwn(c, kPopulation)));
        if (population <= 125) return;

        const int sample = SampleSize(population);
        const int every = population / sample;
        PrintCentred(con, "Confidence level is set at 95%", 13, kResultText);
        PrintPieces(con, 16, 1,
                    {{"Population sample needed for survey is ", kNormal},
                     {FormatUsing("#####", sample), kResultNumber},
                     {FormatUsing(" persons/items.  Every ######,", every), kNormal}});
        Announce(
            c, {"Population sample needed for survey is " + FormatUsing("#####", sample) +
                    FormatUsing(" persons/items.  Every ######,", every),
                {{"sample", static_cast<double>(sample)}, {"every", static_cast<double>(every)}}});
        con.printAt("persons on a list, or items in a batch must be surveyed to have the proper",
                    18, 1, kNormal);
        std::string series = "1 ";
        for (int i = 1; i <= 4; ++i) series += PlainNumberText(i * every + 1) + " ";
        PrintPieces(con, 20, 1, {{"sampling, i.e. ", kNormal}, {series + " etc.", kBrightWhite}});
    });
}

}  // namespace

void Register(AppContext& ctx) {
    ctx.operations.add(Menu::Business, 1, BreakEvenPointScreen,
                       {"break-even-point",
                        {kFixedCosts, kRetailPrice, kVariableCost, kExpectedProfit},
                        {"10000", "25", "10", "5000"}});
    ctx.operations.add(Menu::Business, 2, DiscountedNoteScreen,
                       {"discounted-paper-note",
                        {kNoteValue, kDiscountRate, kDaysToMaturity},
                        {"5000", "8", "90"}});
    ctx.operations.add(Menu::Business, 3, EarningsScreen);
    ctx.operations.add(Menu::Business, 4, InternalRateScreen,
                       {"internal-rate-of-return-irr",
                        {kIrrInvestment, kCashFlowPeriods, kCashFlow},
                        {"10000", "3", "4000", "4000", "4000"}});
    ctx.operations.add(Menu::Business, 5, LeaseBuyScreen);
    ctx.operations.add(Menu::Business, 6, MeanAndDeviationScreen,
                       {"mean-average-standard-deviation", {kMeanEntry}, {"1", "2", "3", "4", ""}});
    ctx.operations.add(Menu::Business, 7, SampleSizeScreen,
                       {"population-sample-size", {kPopulation}, {"5000"}});
}

}  // namespace kestro::business
