/*
 * Works out a home owner's cost statement: the monthly mortgage payment, the first year's interest
 * and principal reduction, and the benefits from value growth, tax deductions and equity.
 * AskQuestions asks each question and shows intermediate figures from MonthlyPayment, PaymentUsed
 * and FirstYearOfLoan; EstimateHomeCost repeats those steps on the answers to fill a HomeCost.
 * HomeCostStatement turns that into one ordered list of lines. WriteStatement sends the list to
 * the screen, a printer or a file chosen in ShowStatement, which runs it again once after a
 * ReportError. Question declarations are function-local statics built once.
 */
#include "loan/home_cost.h"

#include <cmath>

#include "format/figures.h"
#include "format/numbers.h"
#include "framework/calculation_inputs.h"
#include "framework/questions.h"
#include "framework/report.h"
#include "framework/screen.h"
#include "framework/texts.h"

#ifndef KESTRO_VERSION
// Builds without KESTRO_VERSION get "0", the last word of StatementTitle.
#define KESTRO_VERSION "0"
#endif

namespace kestro::loan {
namespace {

constexpr Precision kSingle = Precision::Single;
constexpr Precision kDouble = Precision::Double;

constexpr const char* kValuePrompt = "Enter the value of the home you are buying/building:";
constexpr const char* kMorePrompt = "Do you want your payment to be more (Y/N)? ";
constexpr const char* kDesiredPrompt = "Enter the desired monthly payment:";
constexpr const char* kTaxesPrompt = "Enter estimated annual property taxes:";
constexpr const char* kBracketPrompt = "Enter estimated income tax bracket:";
constexpr const char* kRisePrompt =
    "Enter the percent this property value will increase next year:";
constexpr const char* kOutputQuestion = "Do you want a P)rint-Out \xFE A)SCII File (P/A)?";
constexpr const char* kDisclaimer = " Disclaimer:  This is only an estimate! ";

constexpr const char* kMoney = "###,###.##";
constexpr const char* kLargeMoney = "#,###,###.##";

// Built once on first use. The answer may be left empty and then stands for 0, which
// EstimateHomeCost replaces with the principal.
const QuestionDeclaration& HomeValueQuestion() {
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q = Own("home_value", kValuePrompt, {.width = 7, .optional = true});
        q.emptyMeans = "0, the principal";
        return q;
    }();
    return made;
}
// Y opens the desired-payment question; AskQuestions compares the answer text with "Y".
const QuestionDeclaration& MoreQuestion() {
    static const QuestionDeclaration made = Choice("more", kMorePrompt, "YN");
    return made;
}
// Asked only after Y. PaymentUsed keeps the computed payment when the desired one is not larger,
// so such an answer has no effect.
const QuestionDeclaration& DesiredQuestion() {
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q =
            Own("desired_payment", kDesiredPrompt, {.width = 6, .optional = true});
        q.when = WhenIs("more", "Y");
        q.note = "a payment below the loan's own is not taken";
        return q;
    }();
    return made;
}
// Taxes, bracket and rise take whole numbers and are optional. A zero answer drops their lines
// from the statement.
const QuestionDeclaration& TaxesQuestion() {
    static const QuestionDeclaration made = Own(
        "property_taxes", kTaxesPrompt, {.width = 6, .decimals = kNoDecimals, .optional = true});
    return made;
}
const QuestionDeclaration& BracketQuestion() {
    static const QuestionDeclaration made =
        Own("tax_bracket", kBracketPrompt, {.width = 2, .decimals = kNoDecimals, .optional = true});
    return made;
}
const QuestionDeclaration& RiseQuestion() {
    static const QuestionDeclaration made =
        Own("value_increase", kRisePrompt, {.width = 2, .decimals = kNoDecimals, .optional = true});
    return made;
}
// When TakeOutputAnswer does not take the answer, ShowStatement acts on P and A, and any other key
// puts the statement on the screen.
const QuestionDeclaration& OutputQuestion() {
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q = Choice("output", kOutputQuestion, "PAN");
        q.note =
            "A writes the statement to the --report file, N (any other key on the screen) shows it";
        return q;
    }();
    return made;
}

// Where a text of this length starts when it is centred on the screen.
int CentredColumn(const std::string& text) { return 40 - static_cast<int>(text.size()) / 2; }

// A statement line being put together: each piece starts at its column (the
// tab-to of the statement), or right after the previous one.
class LineBuilder {
  public:
    // Pads with spaces to col - 1 characters, so the text starts at column col, counting from 1. A
    // line already that long gets the text straight after, with no gap. Example: at(6, "x") on an
    // empty line gives five spaces, then x.
    LineBuilder& at(int col, const std::string& text) {
        if (text_.size() < static_cast<std::size_t>(col - 1)) text_.resize(col - 1, ' ');
        text_ += text;
        return *this;
    }
    LineBuilder& then(const std::string& text) {
        text_ += text;
        return *this;
    }
    std::string text() const { return text_; }

  private:
    std::string text_;
};

// The number of a statement line, at its column.
std::string Money(double value, Precision p = kDouble) { return FormatUsing(kMoney, value, p); }

}  // namespace

// The home value comes first and the output choice last, in the order AskQuestions and
// ShowStatement ask them.
std::vector<QuestionDeclaration> HomeOwnersCostQuestions() {
    return {HomeValueQuestion(),
            StandardDeclaration(StandardQuestion::LoanPrincipal),
            StandardDeclaration(StandardQuestion::AnnualRate),
            StandardDeclaration(StandardQuestion::LoanYears),
            MoreQuestion(),
            DesiredQuestion(),
            TaxesQuestion(),
            BracketQuestion(),
            RiseQuestion(),
            OutputQuestion()};
}

// LevelPayment's formula with 12 payments a year. Example: 100000 at 6 % over 30 years is 600000 /
// (1200 x (1 - 1.005^-360)) ≈ 599.55.
double MonthlyPayment(double principal, double ratePercent, double years) {
    return principal * ratePercent / (1200 * (1 - std::pow(1 + ratePercent / 1200, -(12 * years))));
}

float PaymentUsed(double computed, double desired) {
    // The larger payment wins, so a desired payment not above the computed one leaves the computed
    // one. The result is rounded to single.
    return ToSingle(desired > computed ? desired : computed);
}

FirstYear FirstYearOfLoan(double principal, double ratePercent, float payment) {
    FirstYear year;
    double balance = principal;
    // Twelve months: each month's interest is R/1200 of the balance, and the rest of the payment
    // lowers the balance. Example: 100000 at 6 % paying 599.55 gives 500.00 of interest and 99.55
    // of reduction in month one.
    for (int month = 1; month <= 12; ++month) {
        const double interest = balance * ratePercent / 1200;
        const double principalPart = payment - interest;
        // Both sums are rounded to single after every month, while the balance stays double.
        year.interest = ToSingle(year.interest + interest);
        year.reduction = ToSingle(year.reduction + principalPart);
        balance -= principalPart;
    }
    return year;
}

HomeCost EstimateHomeCost(const HomeCostAnswers& a) {
    HomeCost c;
    c.principal = a.principal;
    // A value of 0 falls back to the principal, so the value rise is then figured on the loan.
    c.value = a.value == 0 ? ToSingle(a.principal) : a.value;
    c.rate = a.rate;
    c.years = a.years;
    c.computedPayment = MonthlyPayment(a.principal, a.rate, a.years);
    // The same payment rule the question screen used, so the statement's first-year figures match
    // the preview.
    c.payment = PaymentUsed(c.computedPayment, a.desiredPayment);
    const FirstYear year = FirstYearOfLoan(a.principal, a.rate, c.payment);
    c.yearInterest = year.interest;
    c.reduction = year.reduction;
    c.taxes = a.taxes;
    // Zero when there are no taxes, which drops the payment-with-taxes line.
    c.withTaxes = a.taxes > 0 ? a.taxes / 12.0 + c.payment : 0;
    // The deductions are the first year's interest plus the taxes, and the tax saving is the
    // bracket percentage of them. Example: 5975 of interest and 1200 of taxes at a bracket of 28
    // save 2009.
    c.deductions = static_cast<double>(c.yearInterest) + a.taxes;
    c.bracket = a.bracket;
    c.taxSaving = a.bracket > 0 ? a.bracket / 100.0 * c.deductions : 0;
    c.rise = a.rise;
    // A rise of 3 on a value of 120000 gives 3600 a year, shown as 300 a month.
    c.valueRise = a.rise * static_cast<double>(c.value) / 100;
    // The annual benefit. The statement shows it, its twelfth, and the payment minus that twelfth
    // as the monthly cost.
    c.totalBenefit = static_cast<double>(c.reduction) + c.valueRise + c.taxSaving;
    return c;
}

std::string StatementTitle() {
    return std::string("Kestro Home Owner's Cost") + " Calculation" + " " + KESTRO_VERSION;
}

// The statement is one list of its lines in their order, kept together so
// that it reads as the printed statement does.
std::vector<StatementLine> HomeCostStatement(const HomeCost& c) {
    std::vector<StatementLine> lines;
    using Figures = std::vector<std::pair<std::string, double>>;
    // Each line keeps its text, its colour, whether only reports carry it, and the figures
    // announced with it.
    const auto add = [&lines](const std::string& text, int colour, bool reportOnly = false,
                              Figures figures = {}) {
        lines.push_back({text, colour, reportOnly, std::move(figures)});
    };
    // The label goes at column 6 and its number at col, or right after the label if the label
    // already reaches col.
    const auto item = [](const std::string& label, int col, const std::string& number) {
        return LineBuilder().at(6, label).at(col, number).text();
    };

    const std::string title = StatementTitle();
    add(LineBuilder().at(CentredColumn(title), title).text(), 7);
    add("", 7);
    // Report-only lines, such as this blank one, are left out on the screen by WriteStatement.
    add("", 7, true);

    add(LineBuilder()
            .at(6, "Property value is ")
            .then(FormatUsing(kLargeMoney, c.value, kSingle))
            .text(),
        15, false, {{"home_value", ShownValue(kLargeMoney, c.value, kSingle)}});
    add(LineBuilder()
            .at(6, "Interest rate is ")
            .then(FormatUsing("##.###%", c.rate))
            .then(" for a loan of ")
            .then(FormatUsing(kLargeMoney, c.principal))
            .then(" for ")
            .then(FormatUsing("## years", c.years, kSingle))
            .text(),
        15, false,
        {{"annual_rate", ShownValue("##.###", c.rate)},
         {"principal", ShownValue(kLargeMoney, c.principal)},
         {"years", ShownValue("##", c.years, kSingle)}});

    add("", 14);
    add("", 14, true);
    add(item("Monthly payment", 58, Money(c.payment, kSingle)), 14, false,
        {{"monthly_payment", ShownValue(kMoney, c.payment, kSingle)}});
    // Conditional lines are added only when their figure is above zero, so the screen and the
    // report close up alike.
    if (c.withTaxes > 0)
        add(item("Monthly payment w/ property taxes", 58, Money(c.withTaxes)), 14, false,
            {{"monthly_payment_with_taxes", ShownValue(kMoney, c.withTaxes)}});
    add("", 14);

    if (c.taxes > 0)
        add(item("Annual property taxes are", 48, Money(c.taxes, kSingle)), 7, false,
            {{"property_taxes", ShownValue(kMoney, c.taxes, kSingle)}});
    if (c.bracket > 0)
        add(item("Income tax bracket is", 55, FormatUsing("##%", c.bracket)), 7, false,
            {{"tax_bracket", ShownValue("##", c.bracket)}});
    add(LineBuilder().at(6, "Monthly benefits:").text(), 15);
    if (c.valueRise > 0)
        add(item("Estimated increase in property value is", 48, Money(c.valueRise / 12)), 7, false,
            {{"monthly_value_increase", ShownValue(kMoney, c.valueRise / 12)}});
    if (c.taxSaving > 0)
        add(item("Estimated benefit of tax deductions is", 48, Money(c.taxSaving / 12)), 7, false,
            {{"monthly_tax_benefit", ShownValue(kMoney, c.taxSaving / 12)}});
    // The reduction is kept single; a twelfth of it is a 64-bit quotient.
    add(item("Estimated equity of property is", 48, Money(c.reduction / 12.0)), 7, false,
        {{"monthly_equity", ShownValue(kMoney, c.reduction / 12.0)}});
    add("", 7);

    add(item("Estimated average monthly benefit is", 58, Money(c.totalBenefit / 12)), 14, false,
        {{"monthly_benefit", ShownValue(kMoney, c.totalBenefit / 12)}});
    // The monthly cost is the payment less a twelfth of the annual benefit; it comes out negative
    // when the benefits exceed the payment.
    add(item("Estimated average monthly cost is", 58, Money(c.payment - c.totalBenefit / 12)), 14,
        false, {{"monthly_cost", ShownValue(kMoney, c.payment - c.totalBenefit / 12)}});
    add(item("Estimated annual benefit is", 58, Money(c.totalBenefit)), 14, false,
        {{"annual_benefit", ShownValue(kMoney, c.totalBenefit)}});
    add("", 14);
    add(item("The total mortgage is", 56, FormatUsing(kLargeMoney, c.principal)), 14, false,
        {{"mortgage", ShownValue(kLargeMoney, c.principal)}});
    add(item("Mortgage principal reduction is approximately ", 58, Money(c.reduction, kSingle)), 14,
        false, {{"principal_reduction", ShownValue(kMoney, c.reduction, kSingle)}});
    // After one year the mortgage is the principal less the summed first-year reduction.
    add(item("Remaining mortgage after one year is", 56,
             FormatUsing(kLargeMoney, c.principal - c.reduction)),
        14, false, {{"remaining_mortgage", ShownValue(kLargeMoney, c.principal - c.reduction)}});
    add("", 14, true);
    add(LineBuilder().at(CentredColumn(kDisclaimer), kDisclaimer).text(), 14);

    // The explanatory note goes only to printed or filed statements.
    add("", 14, true);
    add(LineBuilder().at(13, "NOTE:  The ESTIMATED MONTHLY BENEFIT is based on:").text(), 14, true);
    add("", 14, true);
    add(LineBuilder().at(20, "1) Increase in property value,").text(), 14, true);
    add(LineBuilder().at(20, "2) Plus, total MORTGAGE REDUCTION,").text(), 14, true);
    add(LineBuilder().at(20, "3) Plus, a percentage of estimated tax savings").text(), 14, true);
    return lines;
}

namespace {

// An amount at the cursor in the entry field's colours (black on light
// grey), as the field echoes a figure.
void ShowAmount(Console& con, double amount) {
    con.setColour(0, 7);
    con.printContinued(FormatUsing(kMoneyPicture, amount));
    con.setColour(7, 0);
}

// The questions with their intermediate results; returns the answers.
HomeCostAnswers AskQuestions(AppContext& ctx) {
    Console& con = ctx.console;
    const CalculationInputs& in = ctx.inputs;
    HomeCostAnswers a;

    con.locate(4, 1);
    a.value = ToSingle(Ask(ctx, "home_value").value);
    // Without a value the prompt goes and the next ones move up a row.
    if (a.value == 0) ClearRow(con, 4);
    a.principal = Ask(ctx, "principal").value;
    a.rate = Ask(ctx, "annual_rate").value;
    // The years are read back from in.years after the question, rather than from the Ask result.
    Ask(ctx, "years");
    a.years = in.years;

    const double computed = MonthlyPayment(a.principal, a.rate, a.years);
    // The preview shows the payment as a single, while computed stays double for PaymentUsed.
    float payment = ToSingle(computed);
    // The payment is kept single; twelve payments are a product not kept,
    // 64-bit, shown as such.
    const auto paymentLine = [&con, &payment](const char* before, const char* after) {
        con.setColour(7, 0);
        con.print(PrintUsing(before, {payment}, kSingle) +
                  PrintUsing(after, {12.0 * static_cast<double>(payment)}));
    };
    // Example: a payment of 599.55 shows 7194.60 annually, twelve times the single payment.
    paymentLine("Monthly payment is approximately ######,.##, ", "#########,.## annually.");

    con.setColour(14, 0);
    con.print("");
    // The row is remembered so that the "more" prompt, and then the desired-payment prompt, can be
    // wiped from it.
    const int questionRow = con.cursorRow();
    con.printContinued(Declared(ctx, "more").prompt);
    const bool more = Ask(ctx, "more").text == "Y";
    ClearRow(con, questionRow);
    if (more) {
        a.desiredPayment = ToSingle(Ask(ctx, "desired_payment").value);
        payment = PaymentUsed(computed, a.desiredPayment);
        ClearRow(con, questionRow);
        paymentLine("New monthly payment is ######,.##, or ", "#########,.## annually.");
    }

    // The first year uses the payment in force: the desired one if it was larger.
    const FirstYear year = FirstYearOfLoan(a.principal, a.rate, payment);
    con.setColour(7, 0);
    con.print(PrintUsing("Annual interest is #######,.##.  Mortgage reduction is #######,.##",
                         {year.interest, year.reduction}, kSingle));
    con.print("");

    con.setColour(14, 0);
    a.taxes = ToSingle(Ask(ctx, "property_taxes").value);
    if (a.taxes > 0) {
        con.setColour(7, 0);
        con.printContinued("Monthly payment w/taxes is approximately ");
        ShowAmount(con, a.taxes / 12.0 + payment);
    }
    con.print("");
    con.print("");

    // The same sum EstimateHomeCost makes; the preview prints it after the bracket has been asked.
    const double deductions = static_cast<double>(year.interest) + a.taxes;
    con.setColour(14, 0);
    a.bracket = WholeNumber(Ask(ctx, "tax_bracket").value);
    con.setColour(7, 0);
    con.print(
        FormatUsing("Total (possible) tax deductions are approximately ######,.##.", deductions));
    con.print("");

    con.setColour(14, 0);
    a.rise = WholeNumber(Ask(ctx, "value_increase").value);
    // The computed payment is not returned; EstimateHomeCost works it out again from the same
    // answers.
    return a;
}

// The statement to the current output target: from the top of a cleared
// screen, or to the printer or a file after two empty lines and with its
// report-only lines and the closing form feed.
void WriteStatement(AppContext& ctx, const HomeCost& cost) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    const bool toScreen = out.target == kScreenDevice;
    // OpenOutput runs with OwnReport set; only the screen then switches to DisclaimerAndMemo.
    out.reportMode = ReportMode::OwnReport;
    OpenOutput(ctx);
    if (toScreen) {
        out.reportMode =
            ReportMode::DisclaimerAndMemo;  // the closing question offers the screen copy
        con.setColour(7, 0);
        con.clearScreen();
        con.locate(1, 1);
    } else {
        out.reportToDevice = 2;
        ReportLine(ctx, "");
        ReportLine(ctx, "");
    }
    for (const StatementLine& line : HomeCostStatement(cost)) {
        // Lines with figures are announced on every target, before the screen skips report-only
        // lines; report-only lines are never announced.
        if (!line.reportOnly && !line.figures.empty()) Announce(ctx, {line.text, line.figures});
        if (toScreen && line.reportOnly) continue;
        con.setColour(line.colour, 0);
        ReportLine(ctx, line.text);
    }
    con.setColour(7, 0);
    if (!toScreen) {
        // A form feed ends the printed statement before the report closes.
        ReportText(ctx, "\f");
        CloseReport(ctx);
    }
}

// Asks where the statement goes and writes it there. A printer job or a
// file that cannot be written leaves the statement on the screen instead.
void ShowStatement(AppContext& ctx, const HomeCost& cost) {
    Console& con = ctx.console;
    OutputState& out = ctx.output;
    con.setColour(7, 0);
    con.clearScreen();
    const QuestionDeclaration& output = Declared(ctx, "output");
    PrintCentred(con, output.prompt, 4, kBrightWhite);
    const int answer = static_cast<int>(Ask(ctx, "output").value);
    out.printerTries = 0;
    if (TakeOutputAnswer(ctx, output, answer, "the statement's file")) {
        // The statement goes to the report the command line names.
    } else if (answer == 'P') {
        ChoosePrinter(ctx);
        // The notice shows only when the chosen target is a printer, not when ChoosePrinter left
        // it elsewhere.
        if (IsPrinterDevice(out.target)) con.printAt(" Printing... ", 10, 32, kResultNumber);
    } else if (answer == 'A') {
        ChooseReportFile(ctx);
    } else {
        // Unlike the annualized table, any unrecognised key here sets the target back to the
        // screen.
        out.target = kScreenDevice;
    }
    try {
        WriteStatement(ctx, cost);
    } catch (const ReportError&) {
        // Already shown, and the target is the screen again.
        out.reportToDevice = 0;
        WriteStatement(ctx, cost);
    }
}

}  // namespace

void HomeOwnersCost(AppContext& ctx) {
    // All the questions come first, then the estimate, then the output choice and the statement.
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        const HomeCost cost = EstimateHomeCost(AskQuestions(c));
        ShowStatement(c, cost);
    });
}

}  // namespace kestro::loan
