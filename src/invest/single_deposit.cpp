// Single-deposit growth: Earned Interest, Future Value (plain and
// annualized), Inflation Rate Projection, Present Value Required and
// Varying Rates.
#include <array>
#include <string>

#include "format/figures.h"
#include "framework/questions.h"
#include "framework/report.h"
#include "framework/screen.h"
#include "framework/texts.h"
#include "invest/annuity.h"
#include "invest/calculations.h"
#include "invest/result_lines.h"
#include "invest/tvm.h"

namespace kestro::invest {
namespace {

constexpr Precision kSingle = Precision::Single;
constexpr Precision kDouble = Precision::Double;

// A std::string copy of the money picture, so the result labels below can join it to literals with
// +.
const std::string kMoney = kMoneyPicture;

constexpr const char* kAnnualizedTitle = "Future Value of a Single Deposit (Annualized)";
constexpr const char* kPrintOutQuestion = "Do you want a print-out (P) \xFE ASCII File (A)?";
// Four fields: the investment, the years, the rate and the interest. The future value follows on
// the same line from a separate FormatUsing, in another colour.
constexpr const char* kSummaryPicture =
    " ##########,.## * ##.## * ##.##% = #########,.## (Int.)  Total = ";
constexpr const char* kTableHeading = "Yr       Annual Int      Cumulative Int       Current Total";
// One table row: the year, that year's interest, the interest so far and the balance.
constexpr const char* kYearPicture = " ##  -  #,###,###.##   ##,###,###,###.##   ##,###,###,###.##";

// The year-by-year table to the current output target. On the screen it
// starts again on row 8 whenever the rows run out; to the printer or a file
// it is one report with its title, footer and disclaimer.
void WriteAnnualizedReport(AppContext& ctx, float investment, double rate, int periods, float years,
                           double futureValue) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    // Decided before OpenOutput and used by every branch below, so the layout follows the target
    // set before this call.
    const bool toScreen = out.target == kScreenDevice;
    OpenOutput(ctx);
    if (toScreen) {
        // The screen keeps its top four rows, and the table starts below them.
        ClearRowsFrom(con, 5);
    } else {
        // Set before the first report line, as WriteStatement does for its reports.
        out.reportToDevice = 2;
        ReportLine(ctx, "");
        ReportLine(ctx, "");
        ReportLineAt(ctx, kAnnualizedTitle, PrintCentred(con, kAnnualizedTitle, 0, 0));
        ReportLine(ctx, "");
    }

    con.setColour(15, 0);
    const std::string summary = UsingEach(kSummaryPicture, {{investment, kSingle},
                                                            {years, kSingle},
                                                            {rate, kDouble},
                                                            {futureValue - investment, kDouble}});
    // ReportText leaves the line open, so the future value written next, in the entry colours,
    // ends the same report line; the announced text joins the two the same way.
    ReportText(ctx, summary);
    con.setColour(0, 7);
    ReportLine(ctx, FormatUsing(kMoney, futureValue));
    Announce(ctx, {summary + FormatUsing(kMoney, futureValue),
                   {{"initial_investment", ShownValue(kSummaryPicture, investment, kSingle)},
                    {"years", ShownValue("##.##", years, kSingle)},
                    {"annual_rate", ShownValue("##.##", rate)},
                    {"interest", ShownValue("#########,.##", futureValue - investment)},
                    {"future_value", ShownValue(kMoney, futureValue)}}});

    con.setColour(14, 0);
    ReportLine(ctx, "");
    // The heading starts at column 5 and the rows at column 4, so the leading space of the row
    // picture puts each year under Yr.
    ReportLineAt(ctx, kTableHeading, 5);
    if (!toScreen) ReportLine(ctx, "");

    int screenRows = 0;
    for (const AnnualizedYear& y : AnnualizedTable(investment, rate, periods, years)) {
        // Only on the screen: the 16th row counted waits for pageFilled and clears from row 8. The
        // count then restarts at 0 with that row still to print, so the rows above 8 stay while
        // the table pages.
        if (++screenRows == 16 && toScreen) {
            con.pageFilled();
            ClearRowsFrom(con, 8);
            screenRows = 0;
        }
        con.setColour(7, 0);
        const std::string row = UsingEach(kYearPicture, {{y.year, kDouble},
                                                         {y.yearInterest, kSingle},
                                                         {y.cumulativeInterest, kDouble},
                                                         {y.balance, kSingle}});
        // Printed from column 4; the three spaces on the announced text give it the same start.
        ReportLineAt(ctx, row, 4);
        Announce(ctx,
                 {"   " + row,
                  {{"year", ShownValue("##", y.year)},
                   {"interest", ShownValue("#,###,###.##", y.yearInterest, kSingle)},
                   {"cumulative_interest", ShownValue("##,###,###,###.##", y.cumulativeInterest)},
                   {"balance", ShownValue("##,###,###,###.##", y.balance, kSingle)}},
                  "years"});
    }

    if (!toScreen) {
        // A report ends with its footer, disclaimer and close, in that order; the screen gets none
        // of them.
        WriteReportFooter(ctx);
        WriteDisclaimer(ctx);
        CloseReport(ctx);
        out.reportMode =
            ReportMode::OwnReport;  // the report is written: the closing question offers no copy
    }
}

// The annualized variant's table; above 15 years the user may send it to
// the printer or a file instead of the screen.
void WriteAnnualizedTable(AppContext& ctx, float investment, double rate, int periods, float years,
                          double futureValue) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    con.setColour(7, 0);
    // Only more than 15 years asks, matching the print_out question's WhenAbove("years", 15);
    // otherwise the target stays as it was.
    if (years > 15) {
        const QuestionDeclaration& printOut = Declared(ctx, "print_out");
        PrintCentred(con, printOut.prompt, 16, kBrightWhite);
        // The answer arrives as a character code in value and is compared with 'P' and 'A' below.
        const int answer = static_cast<int>(Ask(ctx, "print_out").value);
        out.printerTries = 0;
        // When TakeOutputAnswer has handled the answer, neither chooser runs. Any key other than P
        // or A leaves the target unchanged.
        const bool taken = TakeOutputAnswer(ctx, printOut, answer, "the table's file");
        if (!taken && answer == 'P') ChoosePrinter(ctx);
        if (!taken && answer == 'A') ChooseReportFile(ctx);
    }
    try {
        // A second ReportError, from the run after the reset, is not caught here and leaves the
        // function.
        WriteAnnualizedReport(ctx, investment, rate, periods, years, futureValue);
    } catch (const ReportError&) {
        // The failure has been shown and the target is the screen again: the
        // table is not lost, it goes to the screen as a copy that failed does.
        out.reportToDevice = 0;
        WriteAnnualizedReport(ctx, investment, rate, periods, years, futureValue);
    }
}

}  // namespace

const QuestionDeclaration& PrintOutQuestion() {
    // Built once on first call; the PAN choices and the over-15-years condition match
    // WriteAnnualizedTable.
    static const QuestionDeclaration q = [] {
        QuestionDeclaration p = Choice("print_out", kPrintOutQuestion, "PAN");
        p.when = WhenAbove("years", 15);
        p.note =
            "A writes the table to the --report file, N (any other key on the screen) shows it";
        return p;
    }();
    return q;
}

void SingleDepositGrowth(AppContext& ctx, SingleDepositKind kind) {
    // Only Earned Interest adds " Calculation" to the menu title.
    const std::string title =
        kind == SingleDepositKind::EarnedInterest ? ctx.itemTitle + " Calculation" : ctx.itemTitle;
    RunCalculation(ctx, title, [kind](AppContext& c) {
        // in refers to c.inputs, so its fields are read only after the four questions below.
        const CalculationInputs& in = c.inputs;
        Ask(c, "initial_investment");
        Ask(c, "annual_rate");
        Ask(c, "years");
        Ask(c, "compounding_periods");

        // Example: 1000 at 8 % compounded 4 times a year for 2 years is 1000 x 1.02^8 ≈ 1171.66,
        // so the interest is 171.66; the doubling line then shows 72 / 8 = 9 years.
        const double fv = FutureValue(in.initialInvestment, in.annualRate, in.periods, in.years);
        if (kind == SingleDepositKind::Annualized) {
            WriteAnnualizedTable(c, in.initialInvestment, in.annualRate, in.periods, in.years, fv);
            return;
        }
        // The results go on rows 16, 18 and 20. Each put places a picture at its column and names
        // the figure it announces.
        ResultLine(c, 16)
            .put("An investment of " + kMoney, in.initialInvestment, 1, "initial_investment",
                 kSingle)
            .put("will accumulate " + kMoney + " in interest", fv - in.initialInvestment, 31,
                 "interest");
        ResultLine(c, 18)
            .put("for a total of " + kMoney + " in ", fv, 1, "future_value")
            .put("##.## year(s).", in.years, 33, "years", kSingle);
        // A zero rate reaches DoublingTimeLine as infinity and is shown as kNeverDoubles.
        DoublingTimeLine(c,
                         std::string("This investment will double every ##.## years") + kRuleOf72,
                         DoublingTime(in.annualRate), 20, 1);
    });
}

void InflationRateProjection(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        Ask(c, "initial_investment");
        Ask(c, "inflation_rate");
        Ask(c, "years");

        const double fv = InflatedValue(in.initialInvestment, in.inflationRate, in.years);
        ResultLine(c, 16)
            .put("An present value of " + kMoney, in.initialInvestment, 1, "present_value", kSingle)
            .put("will 'inflate' by " + kMoney + " for a", fv - in.initialInvestment, 34,
                 "inflation");
        ResultLine(c, 18)
            .put("future value of " + kMoney + " in ", fv, 1, "future_value")
            .put("##.## year(s).", in.years, 34, "years", kSingle);
        // The doubling time of the inflation rate is read as the years to halve; a zero rate shows
        // kNeverDoubles.
        DoublingTimeLine(c, "This infaltion rate halves its value every ##.## years",
                         DoublingTime(in.inflationRate), 20, 1);
    });
}

void PresentValueRequired(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        const CalculationInputs& in = c.inputs;
        Ask(c, "future_value");
        Ask(c, "annual_rate");
        Ask(c, "years");
        Ask(c, "compounding_periods");

        // Example: 1000 wanted at 6 % compounded monthly over 1 year gives 1000 x 1.005^-12 ≈
        // 941.91 now and 58.09 of interest.
        const double pv = PresentValue(in.futureValue, in.annualRate, in.periods, in.years);
        ResultLine(c, 16).put(
            kMoney + " must be invested " + c.longDate + " to yield a future value of", pv, 1,
            "present_value");
        ResultLine(c, 18)
            .put(kMoney, in.futureValue, 1, "future_value", kSingle)
            .put(" Total interest is " + kMoney, in.futureValue - pv, 14, "total_interest");
    });
}

const QuestionDeclaration& VarianceQuestion() {
    // Built once: a two-wide entry with an empty line before the prompt.
    static const QuestionDeclaration q =
        Own("variance", "Enter amount of interest rate variance (i.e. .5, 1, 2):",
            {.width = 2, .emptyLineFirst = true});
    return q;
}

void VaryingRatesSingleDeposit(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const CalculationInputs& in = c.inputs;
        Ask(c, "initial_investment");
        Ask(c, "annual_rate");
        Ask(c, "years");
        Ask(c, "compounding_periods");
        // The variance is the one answer not read back from c.inputs; it is taken from the Ask
        // result as a single.
        const float variance = ToSingle(Ask(c, "variance").value);

        const VaryingRates table =
            VaryingRatesTable(in.initialInvestment, in.annualRate, in.periods, in.years, variance);
        // A table flagged varianceTooGreat shows the notice on row 18 and ends the calculation
        // with nothing else printed.
        if (table.varianceTooGreat) {
            con.printAt(" Variance too great! ", 18, 29, kResultNumber);
            EndWithMessage(c, "Variance too great!");
            return;
        }

        // Each label, then the next print zone (column 15) and the five values;
        // a result line with the five figures, `name`_1 to `name`_5.
        const auto row = [&con, &c](const char* label, const char* picture,
                                    const std::array<double, 5>& figures, Precision precision,
                                    int valueColour, const char* name) {
            const std::string values = PrintUsing(
                picture, {figures[0], figures[1], figures[2], figures[3], figures[4]}, precision);
            con.setColour(7, 0);
            con.printContinued(label);
            con.tabTo(15);
            // The colour code holds a foreground in its low four bits and a background above them:
            // 112 gives 0 and 7, and 7 gives 7 and 0.
            con.setColour(valueColour & 15, valueColour >> 4);
            con.print(values);
            con.setColour(7, 0);
            ResultEvent line;
            line.text = label;
            // Padding the label to 14 characters puts the values at column 15 in the announced
            // text, as tabTo(15) does on the screen. Every label used here is at most 13 long, so
            // nothing is cut.
            line.text.resize(14, ' ');
            line.text += values;
            // Five figures numbered from one, e.g. rate_1 to rate_5.
            for (std::size_t j = 0; j < figures.size(); ++j)
                line.figures.emplace_back(std::string(name) + "_" + std::to_string(j + 1),
                                          ShownValue(picture, figures[j], precision));
            Announce(c, std::move(line));
        };
        const double p = in.initialInvestment;
        std::array<double, 5> totals{}, doubling{};
        // Each total adds that column's interest to the same principal, and each doubling time
        // comes from that column's rate.
        for (int j = 0; j < 5; ++j) {
            totals[j] = p + table.interests[j];
            doubling[j] = DoublingTime(table.rates[j]);
        }

        con.locate(15, 1);
        const std::array<double, 5> investment{p, p, p, p, p};
        row("Interest Rate", "#######.###%", table.rates, kDouble, 112, "rate");
        con.print("");
        row("Investment", "#########.##", investment, kSingle, 7, "investment");
        row("Interest", "#########.##", table.interests, kDouble, 7, "interest");
        con.print("");
        row("Total Amount", "#########.##", totals, kDouble, 112, "total");
        con.print("");
        row("Double every", "  ###.## yrs", doubling, kDouble, 7, "doubling_years");
        con.print(kRuleOf72);
    });
}

}  // namespace kestro::invest
