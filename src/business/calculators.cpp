// The Business menu's screens: each calculator asks its questions, calls its
// arithmetic of business/formulas.h and writes its result lines.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "business/formulas.h"
#include "business/register.h"
#include "format/figures.h"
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

// The money picture held as a std::string so it can be joined to other text with +. Several
// prompts and result lines splice it into their own wording.
const std::string kMoney = kMoneyPicture;

// Most Business screens use this title. EarningsScreen and LeaseBuyScreen pass the bare item title
// instead.
std::string CalculationTitle(const AppContext& ctx) { return ctx.itemTitle + " Calculation"; }

// Writes pieces of one line one after another from (row, col), each in its
// own attribute.
void PrintPieces(Console& con, int row, int col,
                 std::initializer_list<std::pair<std::string, int>> pieces) {
    // The column advances by each piece's byte length. For example, "Wage per " (9 characters) at
    // column 1 puts the next piece at column 10, so the pieces read as one unbroken line.
    for (const auto& [text, attr] : pieces) {
        con.printAt(text, row, col, attr);
        col += static_cast<int>(text.size());
    }
}

// A refusal on row 25, left of where the field's F10 hint goes.
void Refuse(Console& con, const std::string& message) {
    // The row is cleared first so that a shorter message leaves no tail of an earlier, longer one.
    ClearRow(con, 25);
    con.printAt(message, 25, 2, kResultNumber);
    SoundEffect(con, 2);
}

// A shared question's prompt and field asked as one of the calculator's
// own: without the empty line before it, and its answer kept by the
// calculator rather than among the shared inputs.
QuestionDeclaration OwnCopy(StandardQuestion which) {
    QuestionDeclaration q = StandardDeclaration(which);
    // Clearing `standard` is what keeps the answer with the calculator instead of among the shared
    // inputs.
    q.standard.reset();
    q.field.emptyLineFirst = false;
    return q;
}

// ---- break-even point and discounted note ------------------------------------

const QuestionDeclaration& FixedCostsQuestion() {
    // Each question function builds its declaration once, in a function-local static, and hands
    // out a reference to it. Every call therefore sees the same object for the rest of the
    // program.
    static const QuestionDeclaration made =
        Own("fixed_costs", "Enter annual fixed costs:", {.width = 8, .decimals = kNoDecimals});
    return made;
}
const QuestionDeclaration& RetailPriceQuestion() {
    static const QuestionDeclaration made =
        Own("retail_price", "Enter RETAIL price of unit:", {.width = 8, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& VariableCostQuestion() {
    static const QuestionDeclaration made =
        Own("variable_cost", "Enter variable cost per unit:", {.width = 8, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& ExpectedProfitQuestion() {
    static const QuestionDeclaration made = Own(
        "profit",
        "Enter EXPECTED profit:", {.width = 8, .decimals = kNoDecimals, .emptyLineFirst = true});
    return made;
}

void BreakEvenPointScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        // The four answers are narrowed to float before the arithmetic, so the result is figured
        // from single-precision inputs.
        const float fixedCosts = ToSingle(Ask(c, "fixed_costs").value);
        const float price = ToSingle(Ask(c, "retail_price").value);
        const float variable = ToSingle(Ask(c, "variable_cost").value);
        const float profit = ToSingle(Ask(c, "profit").value);

        const auto result = BreakEvenPoint(fixedCosts, price, variable, profit);
        // An empty result means there is no break-even point. The reason goes on rows 15 and 16,
        // EndWithMessage ends the calculation with the same text as one sentence, and the return
        // skips the result lines.
        if (!result) {
            con.printAt("The RETAIL price must be above the variable cost per unit:", 15, 1,
                        kResultText);
            con.printAt("no number of units sold will cover the fixed costs.", 16, 1, kResultText);
            EndWithMessage(c,
                           "The RETAIL price must be above the variable cost per unit: no number "
                           "of units sold will cover the fixed costs.");
            return;
        }
        ResultLine(c, 15).put("Break-Even Point is " + kMoney + " units", result->units, 1,
                              "units");
        // The second piece starts at sold.next(), the column where the first piece ended, so both
        // pieces share row 17. The profit is the float answer, hence Precision::Single.
        ResultLine sold(c, 17);
        sold.put(kMoney + " units must be sold for", result->profitUnits, 1, "profit_units");
        sold.put("the desired profit of " + kMoney, profit, sold.next(), "profit",
                 Precision::Single);
    });
}

const QuestionDeclaration& NoteValueQuestion() {
    static const QuestionDeclaration made =
        Own("future_value", "Enter future value of the note:", {.width = 6});
    return made;
}
const QuestionDeclaration& DiscountRateQuestion() {
    static const QuestionDeclaration made =
        Own("discount_rate", "Enter discount rate:", {.width = 2, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& DaysToMaturityQuestion() {
    static const QuestionDeclaration made =
        Own("days", "Enter number of days to maturity:",
            {.width = 4, .decimals = kNoDecimals, .emptyLineFirst = true});
    return made;
}

void DiscountedNoteScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        const float value = ToSingle(Ask(c, "future_value").value);
        const float rate = ToSingle(Ask(c, "discount_rate").value);
        // The day count is rounded to a whole number before NoteDiscount sees it, and the same
        // whole number is echoed on row 16.
        const int days = static_cast<int>(RoundHalfEven(Ask(c, "days").value));

        const double discount = NoteDiscount(value, rate, days);
        // The three values fill the picture's three number groups in order: the note's value, the
        // days, then the rate.
        con.printAt(PrintUsing("If a note for #########,.## is due in ### days at a rate of "
                               "##.##%, the",
                               {static_cast<double>(value), static_cast<double>(days),
                                static_cast<double>(rate)}),
                    16, 1, kNormal);
        // The purchase price is the note's value less the discount. For example, a discount of 100
        // on a 5000 note would show a price of 4,900.00. Only the two figures take the
        // result-number attribute.
        PrintPieces(con, 18, 1,
                    {{"discount amount is ", kNormal},
                     {FormatUsing(kMoney, discount), kResultNumber},
                     {".  The purchase price is ", kNormal},
                     {FormatUsing(kMoney, static_cast<double>(value) - discount), kResultNumber}});
        // Announces the same sentence as row 18. Its two named figures go through the same money
        // picture as the screen, so the announced values match what is shown.
        Announce(
            c,
            {"discount amount is " + FormatUsing(kMoney, discount) + ".  The purchase price is " +
                 FormatUsing(kMoney, static_cast<double>(value) - discount),
             {{"discount", ShownValue(kMoney, discount)},
              {"purchase_price", ShownValue(kMoney, static_cast<double>(value) - discount)}}});
    });
}

// ---- earnings ---------------------------------------------------------------------

const QuestionDeclaration& BasedOnQuestion() {
    // The lambda runs once to fill the static. Bounding the answer to 1..2 lets the field refuse
    // any other choice.
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q =
            Own("based_on", "Earnings based on 1) Annual Salary or 2) Hourly Wage ",
                {.width = 1, .decimals = kNoDecimals});
        q.bounded = true;
        q.lowest = 1;
        q.highest = 2;
        return q;
    }();
    return made;
}

// A question of one of the two branches: asked when based_on is `choice`.
QuestionDeclaration Branch(const char* key, const char* prompt, int width, int decimals,
                           int choice) {
    QuestionDeclaration q = Own(key, prompt, {.width = width, .decimals = decimals});
    // The branch is chosen by comparing the based_on answer with the text "1" or "2", not with a
    // number.
    q.when = WhenIs("based_on", std::to_string(choice));
    return q;
}

// Each branch's questions in the order it asks them, on rows 8, 10 and 12.
const std::vector<QuestionDeclaration>& SalaryQuestions() {
    // The order is the order of FromSalary's arguments, since EarningsScreen passes answers[0..2]
    // positionally.
    static const std::vector<QuestionDeclaration> made = {
        Branch("salary", "Enter annual salary:", 7, kNoDecimals, 1),
        Branch("pay_periods", "Enter pay periods per year:", 3, kNoDecimals, 1),
        Branch("hours", "Enter hours (worked) per period:", 3, kNoDecimals, 1),
    };
    return made;
}
const std::vector<QuestionDeclaration>& WageQuestions() {
    static const std::vector<QuestionDeclaration> made = [] {
        // The salary's pay periods question, in a field of two digits.
        QuestionDeclaration periods = SalaryQuestions()[1];
        periods.key = "wage_pay_periods";
        periods.field.width = 2;
        periods.when = WhenIs("based_on", "2");
        // Pay periods comes last here because FromHourlyWage takes it as its third argument,
        // rounded to an int. The hourly rate keeps three decimals.
        return std::vector<QuestionDeclaration>{
            Branch("hourly_rate", "Enter hourly rate:", 3, 3, 2),
            Branch("wage_hours", "Enter hours per pay period:", 3, kTwoDecimals, 2),
            periods,
        };
    }();
    return made;
}

// Branch question i is asked on row 8 + 2i: rows 8, 10 and 12 for the three questions.
constexpr int kFirstBranchRow = 8;

void EarningsScreen(AppContext& ctx) {
    // The title is copied into a local that outlives the RunCalculation call. The lambda captures
    // it by reference to redraw the screen after an unusable choice.
    const std::string title = ctx.itemTitle;
    RunCalculation(ctx, title, [&title](AppContext& c) {
        Console& con = c.console;
        int choice = 0;
        for (;;) {
            // The question in the result colour, its two keys in bright white.
            const std::string question = Declared(c, "based_on").prompt;
            // The prompt is drawn here rather than by Ask, so its two keys can be recoloured. "1)"
            // sits at index 18 of the prompt, so find(key) + 1 gives column 19. Only the digit is
            // overprinted, and the ")" keeps the result colour.
            con.printAt(question, 5, 1, kResultText);
            for (const char* key : {"1)", "2)"})
                con.printAt(std::string(1, key[0]), 5, static_cast<int>(question.find(key)) + 1,
                            kBrightWhite);
            // The cursor is placed just past the drawn prompt, and Ask gets an empty prompt so the
            // field opens there.
            con.locate(5, static_cast<int>(question.size()) + 1);
            con.setColour(14, 0);
            choice = static_cast<int>(RoundHalfEven(Ask(c, "based_on", {.prompt = ""}).value));
            if (choice == 1 || choice == 2) break;
            // Any answer other than 1 or 2 redraws the calculator screen and asks again.
            CalculatorScreen(c, title);
        }
        const auto& questions = choice == 1 ? SalaryQuestions() : WageQuestions();
        // Both branches have exactly three questions, so three slots cover every index the loop
        // reaches.
        float answers[3] = {};
        for (std::size_t i = 0; i < questions.size(); ++i) {
            con.locate(kFirstBranchRow + 2 * static_cast<int>(i), 1);
            answers[i] = ToSingle(Ask(c, questions[i].key).value);
        }
        const Earnings e = choice == 1
                               ? FromSalary(answers[0], answers[1], answers[2])
                               : FromHourlyWage(answers[0], answers[1],
                                                static_cast<int>(RoundHalfEven(answers[2])));
        const std::string heading =
            " Minute        Hour    Pay Period         Month          Year ";
        PrintPieces(con, 16, 1, {{"Wage per ", kNormal}, {heading, kResultNumber}});
        // The names of the figures are the row above them: a line of its own.
        Announce(c, {"Wage per " + heading, {}, {}, 16});
        constexpr const char* kWagePicture = "###,###,###.##";
        // The five figures follow the heading's columns: minute, hour, pay period, month, year.
        const std::string wages =
            PrintUsing(kWagePicture, {e.perMinute, e.perHour, e.perPeriod, e.perMonth, e.perYear});
        con.printAt(wages, 18, 1, kResultText);
        Announce(c, {wages,
                     {{"per_minute", ShownValue(kWagePicture, e.perMinute)},
                      {"per_hour", ShownValue(kWagePicture, e.perHour)},
                      {"per_pay_period", ShownValue(kWagePicture, e.perPeriod)},
                      {"per_month", ShownValue(kWagePicture, e.perMonth)},
                      {"per_year", ShownValue(kWagePicture, e.perYear)}},
                     {},
                     18});
    });
}

// The list holds based_on followed by both branches, seven declarations in all. Each branch
// question is asked only under its own `when`. The sample answers "1", "52000", "26", "80"
// therefore walk the salary branch.
std::vector<QuestionDeclaration> EarningsQuestions() {
    std::vector<QuestionDeclaration> all = {BasedOnQuestion()};
    for (const auto* branch : {&SalaryQuestions(), &WageQuestions()})
        all.insert(all.end(), branch->begin(), branch->end());
    return all;
}

// ---- internal rate of return ------------------------------------------------

const QuestionDeclaration& IrrInvestmentQuestion() {
    // The screen asks this question by the key "initial_investment".
    static const QuestionDeclaration made = OwnCopy(StandardQuestion::InitialInvestment);
    return made;
}
const QuestionDeclaration& CashFlowPeriodsQuestion() {
    // The count is bounded to 1..kMostCashFlowPeriods. InternalRateScreen also loops on its own,
    // refusing counts above 100 and asking again on the same row.
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q = Own(
            "periods", "Enter NUMBER of cash flow periods:", {.width = 3, .decimals = kNoDecimals});
        q.bounded = true;
        q.lowest = 1;
        q.highest = kMostCashFlowPeriods;
        q.rounds = Rounds::Again;
        q.note = "on the screen, until the count is at most 100";
        return q;
    }();
    return made;
}
// The period's number fills the prompt's picture.
const QuestionDeclaration& CashFlowQuestion() {
    // The bounds are the range of std::int16_t, the element type InternalRateScreen stores. The
    // question is asked once per period, up to the "periods" answer.
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q =
            Own("amount", "Enter amount for period ### ", {.width = 8, .optional = true});
        q.bounded = true;
        q.lowest = -32768;
        q.highest = 32767;
        q.rounds = Rounds::EachUpTo;
        q.roundsKey = "periods";
        q.roundedWhole = true;  // CashFlowEntry
        return q;
    }();
    return made;
}

// Flows are entered on rows 12 to 21, ten to a page.
constexpr int kFirstFlowRow = 12;
constexpr int kFlowsPerPage = 10;

void InternalRateScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        // The investment is narrowed to float and then held as a double, like the other
        // single-precision answers.
        const double investment = ToSingle(Ask(c, "initial_investment").value);
        // Printing an empty line moves the cursor down. That row is remembered so that every retry
        // of the period count is asked in the same place.
        con.print("");
        const int periodsRow = con.cursorRow();
        int periods = 0;
        for (;;) {
            con.locate(periodsRow, 1);
            periods = static_cast<int>(RoundHalfEven(Ask(c, "periods").value));
            if (periods <= kMostCashFlowPeriods) break;
            Refuse(con, " At most 100 cash flow periods can be entered ");
            // The echo of the refused count (a blank and three digits) is
            // wider than the field that opens again over it.
            con.printAt(std::string(kCols, ' '), periodsRow, 1, kNormal);
        }
        // Once a count is accepted, any refusal left on row 25 is removed.
        ClearRow(con, 25);
        con.printAt("Enter additional investment as a NEGATIVE number,", 9, 1, kBrightWhite);
        con.printAt("and (Cash) return as a POSITIVE number", 10, 3, kBrightWhite);

        std::vector<std::int16_t> flows;
        int onPage = 0;
        for (int i = 1; i <= periods; ++i) {
            // After ten entries the page is cleared from row 12 down and entry restarts at row 12.
            // For example, period 11 is asked on row 12.
            if (onPage == kFlowsPerPage) {
                ClearRowsFrom(con, kFirstFlowRow);
                onPage = 0;
            }
            const int row = kFirstFlowRow + onPage;
            for (;;) {
                con.locate(row, 1);
                con.setColour(14, 0);
                const double typed =
                    Ask(c, "amount", {.prompt = FormatUsing(Declared(c, "amount").prompt, i)})
                        .value;
                // When CashFlowEntry yields no value, the period is asked again on the same row
                // after the refusal.
                if (const auto flow = CashFlowEntry(typed)) {
                    flows.push_back(*flow);
                    break;
                }
                // The prompt "Enter amount for period ### " is 28 characters, so the refused
                // entry's echo starts at column 29 and is blanked there.
                con.printAt(std::string(30, ' '), row, 29, kNormal);
                Refuse(con, " An amount must lie between -32,768 and 32,767 ");
            }
            ClearRow(con, 25);
            ++onPage;
        }

        // The notice fills row 23 while InternalRateOfReturn runs. The row is then cleared and
        // reused for the result.
        con.printAt(" Working... ", 23, 34, kResultNumber);
        const double rate = InternalRateOfReturn(investment, flows);
        ClearRow(con, 23);
        // The rate is a fraction, shown multiplied by 100 as a percent.
        ResultLine(c, 23).put("Internal Rate of Return (IRR) is ###.####%", rate * 100, 20,
                              "irr_percent");
    });
}

// ---- lease or buy -------------------------------------------------------------------

constexpr int kFirstYearRow = 14;
// Each year's prompt "Year ## :" is 9 characters wide, so its field opens at column 46 + 9 = 55.
constexpr int kYearColumn = 46;
// Six years fit per page, on rows 14 to 19.
constexpr int kYearsPerPage = 6;

const QuestionDeclaration& AssetCostQuestion() {
    static const QuestionDeclaration made = Own("cost", "Enter total cost of asset:", {.width = 7});
    return made;
}
const QuestionDeclaration& LeasePrincipalQuestion() {
    static const QuestionDeclaration made = [] {
        // An empty answer takes the asset's cost. LeaseBuyScreen opens the field showing that
        // cost.
        QuestionDeclaration q = OwnCopy(StandardQuestion::LoanPrincipal);
        q.emptyMeans = "the cost";
        return q;
    }();
    return made;
}
const QuestionDeclaration& LeaseYearsQuestion() {
    static const QuestionDeclaration made = OwnCopy(StandardQuestion::LoanYears);
    return made;
}
const QuestionDeclaration& LeaseRateQuestion() {
    static const QuestionDeclaration made = OwnCopy(StandardQuestion::AnnualRate);
    return made;
}
// Enter alone keeps the 12 the field opens with.
const QuestionDeclaration& LeasePerYearQuestion() {
    // The 12 comes from LeaseBuyScreen passing .shows = 12.
    static const QuestionDeclaration made = OwnCopy(StandardQuestion::PaymentsPerYear);
    return made;
}
// The compared years fill the prompt's picture.
const QuestionDeclaration& SalvageQuestion() {
    // LeaseBuyScreen fills the picture with ComparedYears of the entered term.
    static const QuestionDeclaration made =
        Own("salvage_value", "Enter the asset's Salvage Value (worth) in ## years:", {.width = 7});
    return made;
}
const QuestionDeclaration& TaxRateQuestion() {
    static const QuestionDeclaration made =
        Own("tax_rate", "Enter the tax rate:", {.width = 2, .optional = true});
    return made;
}
const QuestionDeclaration& MonthlyLeaseQuestion() {
    static const QuestionDeclaration made =
        Own("monthly_lease", "Enter the monthly lease payment:", {.width = 7});
    return made;
}
const QuestionDeclaration& DepreciationQuestion() {
    // LeaseBuyScreen opens each year's field with the previous answer, starting from 0, which is
    // what an empty answer keeps.
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q =
            Own("depreciation", "Year ## :", {.width = 7, .decimals = kNoDecimals});
        q.emptyMeans = "the year before's (0 for the first)";
        q.rounds = Rounds::EachUpTo;
        q.roundsKey = "years";
        q.note = "years rounded to a whole number";
        return q;
    }();
    return made;
}

void LeaseBuyScreen(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        LeaseBuyTerms t;
        const double cost = Ask(c, "cost").value;
        // The principal field opens showing the cost, so Enter alone borrows the whole cost.
        t.principal = Ask(c, "principal", {.shows = cost}).value;
        t.years = ToSingle(Ask(c, "years").value);
        t.ratePercent = Ask(c, "annual_rate").value;
        t.perYear =
            static_cast<int>(RoundHalfEven(Ask(c, "payments_per_year", {.shows = 12}).value));
        // The periodic payment is shown on row 10 as soon as the loan terms are in, before the
        // salvage and lease questions.
        ResultLine(c, 10).put("Payments of " + kMoney + " are required to repay this loan",
                              PeriodicPayment(t), 1, "payment");
        // This count sizes three things: the salvage prompt, the number of depreciation years
        // asked, and the year loanValue is figured for.
        const int years = ComparedYears(t.years);
        con.locate(11, 1);
        t.salvage = Ask(c, "salvage_value",
                        {.prompt = FormatUsing(Declared(c, "salvage_value").prompt, years)})
                        .value;
        t.taxPercent = Ask(c, "tax_rate").value;
        t.monthlyLease = Ask(c, "monthly_lease").value;

        // The comparison is built only once every term is in, then fed one year's depreciation at
        // a time.
        LeaseBuyComparison comparison(t);
        con.printAt("Enter the amount of depreciation per year", kFirstYearRow, 1, kResultText);
        double depreciation = 0;
        int onPage = 0;
        for (int y = 1; y <= years; ++y) {
            // A full page of six years is cleared from row 14 down, along with row 25, and entry
            // restarts at row 14.
            if (onPage == kYearsPerPage) {
                ClearRowsFrom(con, kFirstYearRow);
                ClearRow(con, 25);
                onPage = 0;
            }
            const int row = kFirstYearRow + onPage;
            con.printAt(FormatUsing(Declared(c, "depreciation").prompt, y), row, kYearColumn,
                        kResultText);
            con.locate(row, kYearColumn + 9);
            con.setColour(14, 0);
            // Ask gets an empty prompt because the year's prompt was already drawn at column 46.
            // The field opens with the previous year's depreciation.
            depreciation = Ask(c, "depreciation", {.shows = depreciation, .prompt = ""}).value;
            comparison.addYear(y, depreciation);
            ++onPage;
        }

        // The results start one row below wherever the last answer left the cursor.
        const int row = con.cursorRow() + 1;
        const Money loan = comparison.loanValue(years);
        const double lease = comparison.leaseValue();
        ResultLine(c, row).put("The Net Present Value (cost) of the loan is  " + kMoney,
                               loan.toDouble(), 1, "loan_cost", Precision::Double, kBrightWhite,
                               kResultNumber);
        ResultLine(c, row + 1)
            .put("The Net Present Value (cost) of the lease is " + kMoney, lease, 1, "lease_cost",
                 Precision::Double, kBrightWhite, kResultNumber);
        // CompareLeaseBuy supplies both the word naming the cheaper choice and the difference that
        // is shown.
        const Advantage a = CompareLeaseBuy(loan.toDouble(), lease);
        ResultLine(c, row + 3)
            .put("The advantage of " + a.word + " is " + kMoney, a.difference, 1, "advantage",
                 Precision::Double, kResultText, kResultNumber);
    });
}

// ---- mean and standard deviation -------------------------------------------------

// The entry's number fills the prompt's picture.
const QuestionDeclaration& MeanEntryQuestion() {
    // The entry's prompt picture is filled with a running count. Three decimals are allowed, and
    // the answer is optional.
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q =
            Own("value", "Entry ###  ", {.width = 6, .decimals = 3, .optional = true});
        q.rounds = Rounds::Again;
        q.note = "one value a round, until 0 or empty ends the list";
        return q;
    }();
    return made;
}

// Entries are asked on rows 7 to 21, fifteen to a page.
constexpr int kFirstEntryRow = 7;
constexpr int kEntriesPerPage = 15;

// Reads the list; false when it ended before its first value.
bool ReadList(AppContext& ctx, Statistics& stats) {
    Console& con = ctx.console;
    int onPage = 0;
    // The entry number keeps counting across pages, while onPage wraps to 0 after 15 entries.
    // Entry 16 is then asked on row 7 of a freshly cleared page that shows the quit hint again.
    for (int entry = 1;; ++entry) {
        if (onPage == 0) {
            ClearRowsFrom(con, 5);
            con.printAt("Enter Zero (0) to QUIT", 5, 1, kResultText);
        }
        con.locate(kFirstEntryRow + onPage, 1);
        con.setColour(14, 0);
        const double x =
            Ask(ctx, "value", {.prompt = FormatUsing(Declared(ctx, "value").prompt, entry)}).value;
        // A zero answer ends the list and is not added. A list ended at its first entry returns
        // false, and the screen ends without results.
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
        .put("########,.###     ", mean, 32, "mean_3_decimals", Precision::Double, kBrightWhite,
             kBrightWhite)
        .put("########,.###", mean + sd, 50, "mean_plus_sd", Precision::Double, kBrightWhite,
             kBrightWhite);
    ResultLine(ctx, 16)
        .put("The RANGE of data is ########,.### to ", s.lowest(), 13, "lowest")
        .put("########,.###", s.highest(), 51, "highest");
}

// This screen runs its own loop instead of RunCalculation. An empty list returns at once without
// the end-of-calculation question, and a 'Y' answer starts a fresh list on a redrawn screen.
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

const QuestionDeclaration& PopulationQuestion() {
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q = Own("population", "Enter the size of the population to sample:",
                                    {.width = 7, .decimals = kNoDecimals});
        // A population of 125 or less gives no sample size.
        q.bounded = true;
        // The lower bound 126 matches the guard in SampleSizeScreen, which returns for 125 or
        // less.
        q.lowest = 126;
        q.highest = 9999999;
        return q;
    }();
    return made;
}

void SampleSizeScreen(AppContext& ctx) {
    RunCalculation(ctx, CalculationTitle(ctx), [](AppContext& c) {
        Console& con = c.console;
        con.printAt("Note:  A population must be greater than 125 for a Scientific Systematic", 6,
                    4, kBrightWhite);
        con.printAt("Survey to be statistically accurate.", 7, 11, kBrightWhite);
        con.locate(10, 10);
        con.setColour(14, 0);
        const auto population =
            static_cast<std::int32_t>(RoundHalfEven(Ask(c, "population").value));
        // Returning here keeps SampleSize and the division below from ever seeing a population of
        // 125 or less.
        if (population <= 125) return;

        const int sample = SampleSize(population);
        // This is integer division, the step between surveyed items. For example, a population of
        // 5000 with a sample of 357 gives every 14th item.
        const int every = population / sample;
        PrintCentred(con, "Confidence level is set at 95%", 13, kResultText);
        PrintPieces(con, 16, 1,
                    {{"Population sample needed for survey is ", kNormal},
                     {FormatUsing("#####", sample), kResultNumber},
                     {FormatUsing(" persons/items.  Every ######,", every), kNormal}});
        Announce(c, {"Population sample needed for survey is " + FormatUsing("#####", sample) +
                         FormatUsing(" persons/items.  Every ######,", every),
                     {{"sample", ShownValue("#####", sample)},
                      {"every", ShownValue("######,", every)}}});
        con.printAt("persons on a list, or items in a batch must be surveyed to have the proper",
                    18, 1, kNormal);
        std::string series = "1 ";
        // The series is 1 and then every + 1, 2 x every + 1, and so on. With every = 14 it reads
        // "1 15 29 43 57".
        for (int i = 1; i <= 4; ++i) series += PlainNumberText(i * every + 1) + " ";
        PrintPieces(con, 20, 1, {{"sampling, i.e. ", kNormal}, {series + " etc.", kBrightWhite}});
    });
}

}  // namespace

// Each operation is registered with its key, the Business menu, its title, its screen and a
// builder for its declaration. The builder gives the questions and sample answers in asking order.
// Lease/buy's eleven answers leave the principal and payments per year empty, taking the cost and
// 12. Its last three answers are the depreciation for each of the three years.
void Register(AppContext& ctx) {
    ctx.operations.add(
        "break-even-point", Menu::Business, "Break Even Point", BreakEvenPointScreen, [] {
            return CalculatorDeclaration{{FixedCostsQuestion(), RetailPriceQuestion(),
                                          VariableCostQuestion(), ExpectedProfitQuestion()},
                                         {"10000", "25", "10", "5000"}};
        });
    ctx.operations.add(
        "discounted-paper-note", Menu::Business, "Discounted Paper (Note)", DiscountedNoteScreen,
        [] {
            return CalculatorDeclaration{
                {NoteValueQuestion(), DiscountRateQuestion(), DaysToMaturityQuestion()},
                {"5000", "8", "90"}};
        });
    ctx.operations.add(
        "earnings-wage-calculation", Menu::Business, "Earnings/Wage Calculation", EarningsScreen,
        [] {
            return CalculatorDeclaration{EarningsQuestions(), {"1", "52000", "26", "80"}};
        });
    ctx.operations.add(
        "internal-rate-of-return-irr", Menu::Business, "Internal Rate of Return (IRR)",
        InternalRateScreen, [] {
            return CalculatorDeclaration{
                {IrrInvestmentQuestion(), CashFlowPeriodsQuestion(), CashFlowQuestion()},
                {"10000", "3", "4000", "4000", "4000"}};
        });
    ctx.operations.add(
        "lease-buy-decision", Menu::Business, "Lease/Buy Decision", LeaseBuyScreen, [] {
            return CalculatorDeclaration{
                {AssetCostQuestion(), LeasePrincipalQuestion(), LeaseYearsQuestion(),
                 LeaseRateQuestion(), LeasePerYearQuestion(), SalvageQuestion(), TaxRateQuestion(),
                 MonthlyLeaseQuestion(), DepreciationQuestion()},
                {"20000", "", "3", "8", "", "5000", "30", "450", "5000", "5000", "5000"}};
        });
    ctx.operations.add(
        "mean-average-standard-deviation", Menu::Business, "Mean (Average) & Standard Deviation",
        MeanAndDeviationScreen, [] {
            // The empty fifth answer ends the list after four values.
            return CalculatorDeclaration{{MeanEntryQuestion()}, {"1", "2", "3", "4", ""}};
        });
    ctx.operations.add("population-sample-size", Menu::Business, "Population Sample Size",
                       SampleSizeScreen, [] {
                           return CalculatorDeclaration{{PopulationQuestion()}, {"5000"}};
                       });
}

}  // namespace kestro::business
