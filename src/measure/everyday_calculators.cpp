// The everyday calculators of the Miscellaneous menu: Fuel
// Consumption/Cost Estimation, Transfer Time, File (at Baud Rate) and Age
// Calculation.
#include <cstdint>
#include <optional>
#include <string>

#include "format/figures.h"
#include "format/format.h"
#include "format/numbers.h"
#include "framework/date_field.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "measure/formulas.h"
#include "measure/measure.h"

namespace kestro::measure {
namespace {

// Short names for the precision passed with each figure: Single for values narrowed with ToSingle,
// Double for the others.
constexpr Precision kSingle = Precision::Single;
constexpr Precision kDouble = Precision::Double;

// ---- fuel ----------------------------------------------------------------------

struct FuelUnit {
    // A unit's words carry a space on each side so they splice between prompt and result pieces,
    // as in "Enter number of" + " liters " + "consumed:".
    const char* plural;
    const char* singular;
};
constexpr FuelUnit kGallons{" gallons ", " gallon "};
constexpr FuelUnit kLiters{" liters ", " liter "};

const QuestionDeclaration& FuelUnitQuestion() {
    // Only 2 picks liters; any other whole number gives gallons.
    static const QuestionDeclaration made = Own("unit", "Calculation based on 1) Gallons 2) Liters",
                                                {.width = 1, .decimals = kNoDecimals});
    return made;
}
// The unit's word fills the prompts as the unit chosen says.
const QuestionDeclaration& FuelQuantityQuestion() {
    // The prompt names gallons here; the calculator passes its own prompt with the chosen unit's
    // word.
    static const QuestionDeclaration made = Own(
        "quantity",
        "Enter number of gallons consumed:", {.width = 3, .decimals = 3, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& FuelPriceQuestion() {
    static const QuestionDeclaration made =
        Own("price", "Cost per gallon is:", {.width = 3, .decimals = 3, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& MilesQuestion() {
    // Optional; an answer of zero or less leads to the kilometers question.
    static const QuestionDeclaration made =
        Own("miles", "Enter miles driven (Zero (0) if using Kilometers):",
            {.width = 5, .decimals = 1, .optional = true, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& KilometersQuestion() {
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q =
            Own("kilometers",
                "Enter kilometers driven:", {.width = 6, .decimals = 1, .emptyLineFirst = true});
        // Asked only when miles is at most 0, the same choice the calculator makes with !(miles >
        // 0).
        q.when = WhenAtMost("miles", 0);
        return q;
    }();
    return made;
}

// The unit prompt is printed by hand so its digits can be highlighted, and the later prompts are
// replaced to name the chosen unit.
void FuelCalculator(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        // The prompt with its two choice digits picked out, then the field.
        con.printContinued(Declared(c, "unit").prompt + " ");
        // If the prompt starts at column 1, "1" sits at column 22, after the 21 characters of
        // "Calculation based on ", and "2" sits eleven columns later at 33; both are redrawn in
        // bright white.
        con.printAt("1", 5, 22, kBrightWhite);
        con.printAt("2", 5, 33, kBrightWhite);
        // The prompt is empty because it is already on screen.
        const double chosen = Ask(c, "unit", {.prompt = ""}).value;
        // The choice is rounded to a whole number first, so 2 means liters and 1 or anything else
        // means gallons.
        const FuelUnit unit = WholeNumber(chosen) == 2 ? kLiters : kGallons;
        const std::string plural = unit.plural;
        const std::string singular = unit.singular;

        const float quantity = ToSingle(
            Ask(c, "quantity", {.prompt = "Enter number of" + plural + "consumed:"}).value);
        const float price =
            ToSingle(Ask(c, "price", {.prompt = "Cost per" + singular + "is:"}).value);
        const float miles = ToSingle(Ask(c, "miles").value);
        float kilometers = 0;
        // Kilometers are asked only when no positive mileage was given; otherwise they stay 0 for
        // FuelConsumption.
        if (!(miles > 0)) kilometers = ToSingle(Ask(c, "kilometers").value);

        const FuelUse f = FuelConsumption(quantity, price, miles, kilometers);
        ResultLine used(c, 15);
        used.put("When #####,.###" + plural + "are used", quantity, 1, "quantity", kSingle);
        // next() gives the column after the last piece. "(at ##.###)" is 11 characters wide, so
        // atCol + 13 leaves two blanks before the miles per unit.
        const int atCol = used.next();
        used.put("(at ##.###)", price, atCol, "price", kSingle);
        used.put("the miles per" + singular + "is ##.## for", f.milesPerUnit, atCol + 13,
                 "miles_per_unit", kSingle);
        ResultLine(c, 17)
            .put("a cost per mile of ##.###", f.costPerMile, 1, "cost_per_mile", kSingle)
            .put("with the cost per 10000 miles of #####,.##", f.costPer10000Miles, 27,
                 "cost_per_10000_miles");
        ResultLine km(c, 19);
        km.put("The kilometers per" + singular + "is ###.## with a cost per kilometer of",
               f.kilometersPerUnit, 1, "kilometers_per_unit", kSingle);
        // The cost per kilometer continues straight after the sentence on the same row.
        km.put("##.###", f.costPerKilometer, km.next(), "cost_per_kilometer", kSingle);
        ResultLine(c, 21).put("The cost for 10000 kilometers is ##,###.##",
                              f.costPer10000Kilometers, 1, "cost_per_10000_kilometers");
        c.output.reportMode = ReportMode::Memo;
    });
}

// ---- file transfer ---------------------------------------------------------------

const QuestionDeclaration& FileSizeQuestion() {
    // The file size is a whole number of bytes, up to nine digits.
    static const QuestionDeclaration made =
        Own("bytes", "Enter size of file to transfer:", {.width = 9, .decimals = kNoDecimals});
    return made;
}
const QuestionDeclaration& BaudChoiceQuestion() {
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q =
            Own("baud_choice",
                "Enter NUMBER for Modem Baud Rate:", {.width = 1, .decimals = kNoDecimals});
        // The declared bounds are 1 to 7, one for each rate in the list the calculator prints.
        q.bounded = true;
        q.lowest = 1;
        q.highest = 7;
        return q;
    }();
    return made;
}
const QuestionDeclaration& ChargeQuestion() {
    // Optional; the cost line is shown only for a charge above zero.
    static const QuestionDeclaration made =
        Own("charge", "Enter (phone) charge per minute:",
            {.width = 2, .decimals = 3, .optional = true, .emptyLineFirst = true});
    return made;
}

void TransferTimeCalculator(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        // Rounded half to even before narrowing to 32 bits.
        const auto bytes = static_cast<std::int32_t>(RoundHalfEven(Ask(c, "bytes").value));

        con.locate(8, 5);
        // Each ")" follows a blank at columns 5, 15, ... 65, and the loop fills that blank with
        // the choice digit: n = 3 lands at 5 + 2 × 10 = 25, before the 2400.
        con.print(" ) 300     )1200     ) 2400    ) 4800    ) 9600    ) 19200   ) 38400");
        for (int n = 1; n <= 7; ++n)
            con.printAt(std::to_string(n), 8, 5 + (n - 1) * 10, kBrightWhite);

        // The prompt is shown here: the rate takes the place of the field.
        const std::string& baudPrompt = Declared(c, "baud_choice").prompt;
        con.print("");
        con.printContinued(baudPrompt);
        // The field starts two columns past the prompt's end; the position is kept so the rate can
        // overwrite the echoed choice.
        const int fieldRow = con.cursorRow();
        const int fieldCol = con.cursorColumn() + 2;
        const int choice = WholeNumber(Ask(c, "baud_choice", {.prompt = ""}).value);
        const std::optional<std::int32_t> cps = CharactersPerSecond(choice);
        if (!cps) throw AbandonCalculation{};  // 8 or 9: no such rate, back to the menu

        // The rate replaces the echo of the choice.
        con.setColour(kBrightWhite, 0);
        con.locate(fieldRow, fieldCol);
        // The baud shown is the characters per second times ten, next to the choice digit.
        const std::string rate =
            PrintUsing("# is ######, Baud", {static_cast<double>(choice), *cps * 10.0});
        con.print(rate);
        con.setColour(14, 0);
        // The record gets the prompt and the rate as one line, the way it reads on screen, with
        // both numbers as figures.
        Announce(c, {baudPrompt + "  " + rate,
                     {{"baud_choice", ShownValue("#", choice)},
                      {"baud", ShownValue("######,", *cps * 10.0)}}});

        const double charge = Ask(c, "charge").value;
        LowerArea(con);

        // The minutes come from the rounded byte count and the characters per second, and the cost
        // is those minutes times the charge.
        const double minutes = TransferMinutes(bytes, *cps);
        ResultLine(c, 16).put("Transfer time is approximately ###.# minutes", minutes, 6,
                              "minutes");
        if (charge > 0)
            ResultLine(c, 18).put("Estimated cost for this transfer is ###,.##", minutes * charge,
                                  6, "cost");
        c.output.reportMode = ReportMode::Memo;
    });
}

// ---- age -------------------------------------------------------------------------------

constexpr const char* kBirthPrompt = "Enter date of birth (i.e., 091566) ";
const QuestionDeclaration& BirthDateQuestion() {
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q = Own("birth_date", kBirthPrompt, {});
        // A date answer under the birth-year rule; the note text describes the two ways a bad date
        // is handled.
        q.kind = AnswerKind::Date;
        q.years = YearRule::Birth;
        // Asked again, showing what was typed, until it can be counted.
        q.rounds = Rounds::Again;
        q.note =
            "on the screen until it is a complete date not after today; on the command line "
            "such a date is refused";
        return q;
    }();
    return made;
}
// Problem messages go on this row, two rows under the date field on row 6.
constexpr int kMessageRow = 8;

// Why a birth date cannot be counted, shown under the date field.
std::string ProblemText(AgeProblem problem) {
    switch (problem) {
        case AgeProblem::NoDate:
            return "Please enter your complete date of birth (month, day and year)";
        case AgeProblem::AfterToday:
            return "The date of birth is later than today's date; please correct it";
        // No problem has no text; the empty string is never shown, since the loop returns before
        // printing and refuses only on a problem.
        case AgeProblem::None:
            break;
    }
    return "";
}

// The birth date, asked until it can be counted. Enter, Tab or Esc in the
// field leave the calculation.
std::string AskBirthDate(AppContext& ctx) {
    Console& con = ctx.console;
    std::string date;
    // Each round passes what was typed last, so the field reopens with it for correcting.
    for (;;) {
        con.locate(6, 5);
        con.setColour(14, 0);
        // A date that could not be counted is shown again for correcting.
        const Answer birth = Ask(ctx, "birth_date", {.date = date});
        if (birth.outcome == FieldOutcome::Abandoned) throw AbandonCalculation{};
        date = birth.text;
        // The date is checked against the console's today. When ctx.answers is set, the answers
        // come from off the screen, so a bad date is refused instead of asked again.
        const AgeProblem problem = CheckBirthDate(date, con.today());
        // Given off the screen, a date that cannot be counted is refused
        // rather than asked for again.
        if (problem != AgeProblem::None && ctx.answers != nullptr)
            throw AnswerRefused{BirthDateQuestion().key, kBirthPrompt, BirthText(date),
                                ProblemText(problem)};
        // The row is cleared each round, so an old message goes once the date is accepted or a new
        // one replaces it.
        ClearRow(con, kMessageRow);
        if (problem == AgeProblem::None) return date;
        PrintCentred(con, ProblemText(problem), kMessageRow, kBrightWhite);
        SoundEffect(con, 5);
    }
}

void AgeCalculator(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const std::string date = AskBirthDate(c);
        const Age age = AgeOn(date, con.today());

        con.locate(10, 1);
        con.setColour(14, 0);
        // Four pictures share one line; years use single precision, while days, hours and minutes
        // use double.
        const std::string old = UsingEach(
            "You are ###.## yrs, or ######, days, or #######, hrs, or ##########, min. old",
            {{age.years, kSingle},
             {age.days, kDouble},
             {age.hours, kDouble},
             {age.minutes, kDouble}});
        con.print(old);
        // The record repeats the line with each figure under its own key.
        Announce(c, {old,
                     {{"years", ShownValue("###.##", age.years, kSingle)},
                      {"days", ShownValue("######,", age.days)},
                      {"hours", ShownValue("#######,", age.hours)},
                      {"minutes", ShownValue("##########,", age.minutes)}}});
        ResultLine(c, 13).put("### days till your birthday", age.daysTillBirthday, 24,
                              "days_till_birthday", kDouble, kResultText, kBrightWhite);
        c.output.reportMode = ReportMode::Memo;
    });
}

}  // namespace

void RegisterEverydayCalculators(AppContext& ctx) {
    // Each calculator is added with a key, its menu and title, the function to run and a lambda
    // that builds its questions and default answers.
    Registry& ops = ctx.operations;
    ops.add("age-calculation", Menu::Miscellaneous, "Age Calculation", AgeCalculator, [] {
        // A birth date typed with slashes, as the default answer.
        return CalculatorDeclaration{{BirthDateQuestion()}, {"07/04/76"}};
    });
    ops.add("fuel-consumption-cost-estimation", Menu::Miscellaneous,
            "Fuel Consumption/Cost Estimation", FuelCalculator, [] {
                // Twelve gallons at 3.5 over 300 miles. With miles above 0 the kilometers question
                // takes no answer, so four answers fill five questions.
                return CalculatorDeclaration{
                    {FuelUnitQuestion(), FuelQuantityQuestion(), FuelPriceQuestion(),
                     MilesQuestion(), KilometersQuestion()},
                    {"1", "12", "3.5", "300"}};
            });
    ops.add("transfer-time-file-at-baud-rate", Menu::Miscellaneous,
            "Transfer Time, File (at Baud Rate)", TransferTimeCalculator, [] {
                // A million bytes at choice 5 (9600 on the printed list) and a charge of .25 per
                // minute.
                return CalculatorDeclaration{
                    {FileSizeQuestion(), BaudChoiceQuestion(), ChargeQuestion()},
                    {"1000000", "5", ".25"}};
            });
}

}  // namespace kestro::measure
