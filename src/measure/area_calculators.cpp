// The area, volume and circle calculators of the Miscellaneous menu: Area
// (Square Feet) to Acreage, Area to Square Feet/Square Yard, Cubic Foot/Yard
// Estimation and Circle, Area & Circumference. The first three start from
// the same question for a floor area, typed as a total or as length by width.
#include <string>
#include <vector>

#include "format/format.h"
#include "format/numbers.h"
#include "framework/questions.h"
#include "framework/screen.h"
#include "measure/formulas.h"
#include "measure/measure.h"

namespace kestro::measure {
namespace {

// The end question of these calculators offers another run as well.

const QuestionDeclaration& KnowTotalQuestion() {
    // Built once, on the first call, and returned by reference; the question lists copy it from
    // there.
    static const QuestionDeclaration made =
        Choice("know_total", "Do you know the total square feet (Y/N)?", "YN");
    return made;
}
const QuestionDeclaration& TotalSquareFeetQuestion() {
    static const QuestionDeclaration made = [] {
        // Whole square feet only, asked just when know_total is Y.
        QuestionDeclaration q =
            Own("square_feet", "Enter total square feet:", {.width = 6, .decimals = kNoDecimals});
        q.when = WhenIs("know_total", "Y");
        return q;
    }();
    return made;
}
const QuestionDeclaration& LengthQuestion() {
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q = Own("length", "Enter length in feet:", {.width = 6});
        // Any answer to know_total other than Y asks for length and width, which matches the else
        // branch of AskSquareFeet.
        q.when = WhenIsNot("know_total", "Y");
        return q;
    }();
    return made;
}
const QuestionDeclaration& WidthQuestion() {
    static const QuestionDeclaration made = [] {
        QuestionDeclaration q =
            Own("width", "Enter width in feet: ", {.width = 6, .emptyLineFirst = true});
        q.when = WhenIsNot("know_total", "Y");
        return q;
    }();
    return made;
}
const QuestionDeclaration& DepthQuestion() {
    // Depth is in feet to three decimals, so 4 inches is typed as .33.
    static const QuestionDeclaration made =
        Own("depth", "Enter depth in feet (4 inches = .33):",
            {.width = 1, .decimals = 3, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& FillCostQuestion() {
    // Optional; the cost line is shown only when the cost is above zero.
    static const QuestionDeclaration made =
        Own("cost", "Enter cost per cubic yard of fill (concrete, dirt, etc.):",
            {.width = 3, .optional = true, .emptyLineFirst = true});
    return made;
}
const QuestionDeclaration& RadiusQuestion() {
    // The radius is given to three decimals.
    static const QuestionDeclaration made =
        Own("radius", "Enter the RADIUS of the circle:", {.width = 5, .decimals = 3});
    return made;
}

// The floor area in square feet: the total, or length by width, as the user
// says. Starts the calculator screen with the caller's title.
double AskSquareFeet(AppContext& ctx, const std::string& title) {
    Console& con = ctx.console;
    CalculatorScreen(ctx, title);
    con.print(Declared(ctx, "know_total").prompt);
    const Answer known = Ask(ctx, "know_total");
    ClearRow(con, 5);
    double squareFeet = 0;
    // Only an exact Y gives the total; with N the area is length × width, so 30 × 12.5 gives 375
    // square feet.
    if (known.text == "Y") {
        squareFeet = Ask(ctx, "square_feet").value;
    } else {
        const double length = Ask(ctx, "length").value;
        const double width = Ask(ctx, "width").value;
        squareFeet = length * width;
    }
    ctx.output.reportMode = ReportMode::Memo;
    return squareFeet;
}

// The area in square feet, in the unit of the calculator and in square meters.
void ShowAreaConversion(AppContext& ctx, double squareFeet, double divisor,
                        const std::string& unit) {
    // The converted figure is the square feet over the calculator's divisor. The unit text is
    // appended after the picture, so its leading space separates the two.
    ResultLine(ctx, 15)
        .put("Total is #########,.## square feet", squareFeet, 3, "square_feet")
        .put("or #########,.##" + unit, squareFeet / divisor, 38, "area");
    ResultLine(ctx, 18).put("Square meters is #########,.##", SquareMeters(squareFeet), 3,
                            "square_meters");
}

void AreaCalculator(AppContext& ctx, double divisor, const std::string& unit) {
    // The title gets " Calculation" added and is used both for the run and for the screen that
    // AskSquareFeet starts.
    const std::string title = ctx.itemTitle + " Calculation";
    RunCalculation(ctx, title, [&](AppContext& c) {
        ShowAreaConversion(c, AskSquareFeet(c, title), divisor, unit);
    });
}

// The two area calculators differ only in divisor and unit word.
void AcreageCalculator(AppContext& ctx) { AreaCalculator(ctx, kSquareFeetPerAcre, " acre(s)"); }

void SquareYardCalculator(AppContext& ctx) {
    AreaCalculator(ctx, kSquareFeetPerSquareYard, " square yards");
}

void CubicCalculator(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        const double squareFeet = AskSquareFeet(c, c.itemTitle);
        // Depth and cost are narrowed to single precision before the volume is worked out.
        const float depth = ToSingle(Ask(c, "depth").value);
        const float cost = ToSingle(Ask(c, "cost").value);

        const Volume v = FillVolume(squareFeet, depth, cost);
        ResultLine(c, 17)
            .put("Total cubic feet is #######,.##", v.cubicFeet, 7, "cubic_feet")
            .put("or #######,.## cubic yards", v.cubicYards, 40, "cubic_yards");
        // Square meters come from the area alone, not from the depth.
        ResultLine(c, 19).put("Total square meters is #########,.##", SquareMeters(squareFeet), 7,
                              "square_meters");
        // A cost of zero or less leaves the cost line out.
        if (cost > 0) ResultLine(c, 21).put("Approximate cost is #######,.##", v.cost, 7, "cost");
    });
}

void CircleCalculator(AppContext& ctx) {
    RunCalculation(ctx, ctx.itemTitle, [](AppContext& c) {
        // One answer, the radius, gives all four figures on rows 10 to 16.
        const Circle circle = CircleOfRadius(Ask(c, "radius").value);
        ResultLine(c, 10).put("Circumference of the circle is ############,.##",
                              circle.circumference, 6, "circumference");
        ResultLine(c, 12).put("Area of the circle is          ############,.##", circle.area, 6,
                              "area");
        ResultLine(c, 14).put("Surface area of this sphere    ############,.##",
                              circle.sphereSurface, 6, "sphere_surface");
        ResultLine(c, 16).put("Volume of this sphere          ############,.##",
                              circle.sphereVolume, 6, "sphere_volume");
        // Unlike the area calculators, which set this in AskSquareFeet, the circle sets the memo
        // report mode after its results.
        c.output.reportMode = ReportMode::Memo;
    });
}

}  // namespace

// The questions of an area, and of a volume (an area and a depth).
std::vector<QuestionDeclaration> AreaQuestions() {
    // The default answers are matched to this order, and a question whose condition fails takes
    // none: "Y", "43560" answers know_total and square_feet and skips length and width.
    return {KnowTotalQuestion(), TotalSquareFeetQuestion(), LengthQuestion(), WidthQuestion()};
}
std::vector<QuestionDeclaration> VolumeQuestions() {
    std::vector<QuestionDeclaration> volume = AreaQuestions();
    volume.push_back(DepthQuestion());
    volume.push_back(FillCostQuestion());
    return volume;
}

void RegisterAreaCalculators(AppContext& ctx) {
    // Each add gives a key, a menu, a title, the function to run and a lambda that builds its
    // questions and default answers.
    Registry& ops = ctx.operations;
    ops.add("area-square-feet-to-acreage", Menu::Miscellaneous, "Area (Square Feet) to Acreage",
            AcreageCalculator, [] {
                // 43560 square feet, typed as a total.
                return CalculatorDeclaration{AreaQuestions(), {"Y", "43560"}};
            });
    ops.add("area-to-square-feet-square-yard", Menu::Miscellaneous,
            "Area to Square Feet/Square Yard", SquareYardCalculator, [] {
                // Length and width, 30 by 12.5, so square_feet is skipped.
                return CalculatorDeclaration{AreaQuestions(), {"N", "30", "12.5"}};
            });
    ops.add("circle-area-circumference", Menu::Miscellaneous, "Circle, Area & Circumference",
            CircleCalculator, [] {
                return CalculatorDeclaration{{RadiusQuestion()}, {"2.5"}};
            });
    ops.add("cubic-foot-yard-estimation", Menu::Miscellaneous, "Cubic Foot/Yard Estimation",
            CubicCalculator, [] {
                // The answers are N, then 20 by 10 for an area of 200 square feet, with
                // square_feet skipped; then a depth of .33 and a cost of 95 per cubic yard.
                return CalculatorDeclaration{VolumeQuestions(), {"N", "20", "10", ".33", "95"}};
            });
}

}  // namespace kestro::measure
