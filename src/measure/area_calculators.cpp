// The area, volume and circle calculators of the Miscellaneous menu: Area
// (Square Feet) to Acreage, Area to Square Feet/Square Yard, Cubic Foot/Yard
// Estimation and Circle, Area & Circumference. The first three start from
// the same question for a floor area, typed as a total or as length by width.
#include <string>

#include "format/format.h"
#include "format/numbers.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "measure/formulas.h"
#include "measure/measure.h"

namespace kestro::measure {
namespace {

// The end question of these calculators offers another run as well.

// The floor area in square feet: the total, or length by width, as the user
// says. Starts the calculator screen with the caller's title.
double AskSquareFeet(AppContext& ctx, const std::string& title) {
    Console& con = ctx.console;
    CalculatorScreen(ctx, title);
    con.print("Do you know the total square feet (Y/N)?");
    const int answer = AskKey(con);
    ClearRow(con, 5);
    double squareFeet = 0;
    if (answer == 'Y') {
        squareFeet = AskOwn(ctx, "Enter total square feet:", {.width = 6, .decimals = kNoDecimals});
    } else {
        const double length = AskOwn(ctx, "Enter length in feet:", {.width = 6});
        const double width =
            AskOwn(ctx, "Enter width in feet: ", {.width = 6, .emptyLineFirst = true});
        squareFeet = length * width;
    }
    ctx.output.reportMode = ReportMode::Memo;
    return squareFeet;
}

// The area in square feet, in the unit of the calculator and in square meters.
void ShowAreaConversion(Console& con, double squareFeet, double divisor, const std::string& unit) {
    PrintPictureLine(con, "Total is #########,.## square feet", squareFeet, 15, 3);
    PrintPictureLine(con, "or #########,.##" + unit, squareFeet / divisor, 15, 38);
    PrintPictureLine(con, "Square meters is #########,.##", SquareMeters(squareFeet), 18, 3);
}

void AreaCalculator(AppContext& ctx, double divisor, const std::string& unit) {
    const std::string title = ctx.itemTitle + " Calculation";
    RunCalculation(ctx, title, [&](AppContext& c) {
        ShowAreaConversion(c.console, AskSquareFeet(c, title), divisor, unit);
    });
}

void AcreageCalculator(AppContext& ctx) { AreaCalculator(ctx, kSquareFeetPerAcre, " acre(s)"); }

void SquareYardCalculator(AppContext& ctx) {
    AreaCalculator(ctx, kSquareFeetPerSquareYard, " square yards");
}

void CubicCalculator(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const double squareFeet = AskSquareFeet(c, c.itemTitle);
        const float depth = ToSingle(AskOwn(c, "Enter depth in feet (4 inches = .33):",
                                            {.width = 1, .decimals = 3, .emptyLineFirst = true}));
        const float cost =
            ToSingle(AskOwn(c, "Enter cost per cubic yard of fill (concrete, dirt, etc.):",
                            {.width = 3, .optional = true, .emptyLineFirst = true}));

        const Volume v = FillVolume(squareFeet, depth, cost);
        PrintPictureLine(con, "Total cubic feet is #######,.##", v.cubicFeet, 17, 7);
        PrintPictureLine(con, "or #######,.## cubic yards", v.cubicYards, 17, 40);
        PrintPictureLine(con, "Total square meters is #########,.##", SquareMeters(squareFeet), 19,
                         7);
        if (cost > 0) PrintPictureLine(con, "Approximate cost is #######,.##", v.cost, 21, 7);
    });
}

void CircleCalculator(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        Console& con = c.console;
        const Circle circle = CircleOfRadius(
            AskOwn(c, "Enter the RADIUS of the circle:", {.width = 5, .decimals = 3}));
        PrintPictureLine(con, "Circumference of the circle is ############,.##",
                         circle.circumference, 10, 6);
        PrintPictureLine(con, "Area of the circle is          ############,.##", circle.area, 12,
                         6);
        PrintPictureLine(con, "Surface area of this sphere    ############,.##",
                         circle.sphereSurface, 14, 6);
        PrintPictureLine(con, "Volume of this sphere          ############,.##",
                         circle.sphereVolume, 16, 6);
        c.output.reportMode = ReportMode::Memo;
    });
}

}  // namespace

void RegisterAreaCalculators(AppContext& ctx) {
    Registry& ops = ctx.operations;
    ops.add(Menu::Miscellaneous, 2, AcreageCalculator);
    ops.add(Menu::Miscellaneous, 3, SquareYardCalculator);
    ops.add(Menu::Miscellaneous, 5, CircleCalculator);
    ops.add(Menu::Miscellaneous, 6, CubicCalculator);
}

}  // namespace kestro::measure
