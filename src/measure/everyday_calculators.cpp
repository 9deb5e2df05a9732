// The everyday calculators of the Miscellaneous menu: Fuel
// Consumption/Cost Estimation, Transfer Time, File (at Baud Rate) and Age
// Calculation.
#include <cstdint>
#include <optional>
#include <string>

#include "format/format.h"
#include "format/numbers.h"
#include "framework/date_field.h"
#include "framework/number_field.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "measure/formulas.h"
#include "measure/measure.h"

namespace kestro::measure {
namespace {

constexpr Precision kSingle = Precision::Single;
constexpr Precision kDouble = Precision::Double;

// ---- fuel ----------------------------------------------------------------------

struct FuelUnit {
    const char* plural;
    const char* singular;
};
constexpr FuelUnit kGallons{" gallons ", " gallon "};
constexpr FuelUnit kLiters{" liters ", " liter "};

void FuelCalculator(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        con.printContinued("Calculation based on 1) Gallons 2) Liters ");
        con.printAt("1", 5, 22, kBrightWhite);
        con.printAt("2", 5, 33, kBrightWhite);
        c.entry.width = 1;
        c.entry.decimals = kNoDecimals;
        AskNumber(c);
        const FuelUnit unit = WholeNumber(c.entry.value) == 2 ? kLiters : kGallons;
        const std::string plural = unit.plural;
        const std::string singular = unit.singular;

        const float quantity =
            ToSingle(AskOwn(c, "Enter number of" + plural + "consumed:",
                            {.width = 3, .decimals = 3, .emptyLineFirst = true}));
        const float price = ToSingle(AskOwn(
            c, "Cost per" + singular + "is:", {.width = 3, .decimals = 3, .emptyLineFirst = true}));
        const float miles =
            ToSingle(AskOwn(c, "Enter miles driven (Zero (0) if using Kilometers):",
                            {.width = 5, .decimals = 1, .optional = true, .emptyLineFirst = true}));
        float kilometers = 0;
        if (!(miles > 0))
            kilometers = ToSingle(AskOwn(c, "Enter kilometers driven:",
                                         {.width = 6, .decimals = 1, .emptyLineFirst = true}));

        const FuelUse f = FuelConsumption(quantity, price, miles, kilometers);
        const int atCol = PrintPictureLine(con, "When #####,.###" + plural + "are used", quantity,
                                           15, 1, kSingle);
        PrintPictureLine(con, "(at ##.###)", price, 15, atCol, kSingle);
        PrintPictureLine(con, "the miles per" + singular + "is ##.## for", f.milesPerUnit, 15,
                         atCol + 13, kSingle);
        PrintPictureLine(con, "a cost per mile of ##.###", f.costPerMile, 17, 1, kSingle);
        PrintPictureLine(con, "with the cost per 10000 miles of #####,.##",
                         f.costPerMile * 10000.0f, 17, 27, kSingle);
        const int kmCol = PrintPictureLine(
            con, "The kilometers per" + singular + "is ###.## with a cost per kilometer of",
            f.kilometersPerUnit, 19, 1, kSingle);
        PrintPictureLine(con, "##.###", f.costPerKilometer, 19, kmCol, kSingle);
        PrintPictureLine(con, "The cost for 10000 kilometers is ##,###.##",
                         f.costPerKilometer * 10000.0f, 21, 1, kSingle);
        c.output.reportMode = ReportMode::Memo;
    });
}

// ---- file transfer ---------------------------------------------------------------

void TransferTimeCalculator(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const auto bytes = static_cast<std::int32_t>(RoundHalfEven(
            AskOwn(c, "Enter size of file to transfer:", {.width = 9, .decimals = kNoDecimals})));

        con.locate(8, 5);
        con.print(" ) 300     )1200     ) 2400    ) 4800    ) 9600    ) 19200   ) 38400");
        for (int n = 1; n <= 7; ++n)
            con.printAt(std::to_string(n), 8, 5 + (n - 1) * 10, kBrightWhite);

        con.print("");
        con.printContinued("Enter NUMBER for Modem Baud Rate:");
        const int fieldRow = con.cursorRow();
        const int fieldCol = con.cursorColumn() + 2;
        c.entry.width = 1;
        c.entry.decimals = kNoDecimals;
        AskNumber(c);
        const int choice = WholeNumber(c.entry.value);
        const std::optional<std::int32_t> cps = CharactersPerSecond(choice);
        if (!cps) throw AbandonCalculation{};  // 8 or 9: no such rate, back to the menu

        // The rate replaces the echo of the choice.
        con.setColour(kBrightWhite, 0);
        con.locate(fieldRow, fieldCol);
        con.print(PrintUsing("# is ######, Baud", {static_cast<double>(choice), *cps * 10.0}));
        con.setColour(14, 0);

        const double charge =
            AskOwn(c, "Enter (phone) charge per minute:",
                   {.width = 2, .decimals = 3, .optional = true, .emptyLineFirst = true});
        LowerArea(con);

        const double minutes = TransferMinutes(bytes, *cps);
        PrintPictureLine(con, "Transfer time is approximately ###.# minutes", minutes, 16, 6);
        if (charge > 0)
            PrintPictureLine(con, "Estimated cost for this transfer is ###,.##", minutes * charge,
                             18, 6);
        c.output.reportMode = ReportMode::Memo;
    });
}

// ---- age -------------------------------------------------------------------------------

constexpr const char* kBirthPrompt = "Enter date of birth (i.e., 091566) ";
constexpr int kMessageRow = 8;

// Why a birth date cannot be counted, shown under the date field.
std::string ProblemText(AgeProblem problem) {
    switch (problem) {
        case AgeProblem::NoDate:
            return "Please enter your complete date of birth (month, day and year)";
        case AgeProblem::AfterToday:
            return "The date of birth is later than today's date; please correct it";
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
    for (;;) {
        con.locate(6, 5);
        con.setColour(14, 0);
        con.printContinued(kBirthPrompt);
        DateField(ctx, date);
        if (ctx.entry.result == 2) throw AbandonCalculation{};
        const AgeProblem problem = CheckBirthDate(date, con.today());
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
        con.print(UsingEach(
            "You are ###.## yrs, or ######, days, or #######, hrs, or ##########, min. old",
            {{age.years, kSingle},
             {age.days, kDouble},
             {age.hours, kDouble},
             {age.minutes, kDouble}}));
        PrintPictureLine(con, "### days till your birthday", age.daysTillBirthday, 13, 24,
                         kResultText, kBrightWhite);
        c.output.reportMode = ReportMode::Memo;
    });
}

}  // namespace

void RegisterEverydayCalculators(AppContext& ctx) {
    Registry& ops = ctx.operations;
    ops.add(Menu::Miscellaneous, 1, AgeCalculator);
    ops.add(Menu::Miscellaneous, 8, FuelCalculator);
    ops.add(Menu::Miscellaneous, 12, TransferTimeCalculator);
}

}  // namespace kestro::measure
