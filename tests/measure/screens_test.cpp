// The measurement and everyday calculators run through their Miscellaneous
// menu rows on the headless console (5 June 1994): the keys are scripted and
// the prompts, result lines and their colours are read back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "framework/context.h"
#include "measure/register.h"
#include "support/app.h"

namespace kestro::measure {
namespace {

// The end question as it stands on row 25 from column 14 once a calculation has shown its figures.
constexpr const char* kFullQuestion = " Print screen (P) ■ ASCII File (A) ■ Another (Y/N)? ";

struct MeasureScreen : testsupport::AppTest {
    // Each test gets the measurement calculators registered and the short end question prepared
    // before it runs an item.
    MeasureScreen() {
        Register(ctx);
        ctx.output.reportMode =
            ReportMode::ShortQuestion;  // as the dispatcher prepares Miscellaneous items
    }

    // The tests expect true when the script ends by answering N to the end question and false when
    // the keys run out while the item still waits.
    bool run(int row, const std::string& item) { return runItem(Menu::Miscellaneous, row, item); }

    void expectRows(std::initializer_list<std::pair<int, std::string>> rows) {
        for (const auto& [r, text] : rows) EXPECT_EQ(rowTrimmed(r), text) << r << "\n" << dump();
    }
    // Offset and width place the number inside the text: in "Total is     87,120.00 square feet"
    // offset 9 skips "Total is " and width 13 covers "    87,120.00".
    void expectLine(int r, int col, const std::string& text, int offset, int width,
                    int numberAttr = testsupport::kResultNumber) {
        EXPECT_RESULT_LINE(*this, r, col, text, offset, width, testsupport::kResultText, numberAttr)
            << dump();
    }
    // The end question stands on row 25 while the script has run out.
    void expectEndQuestion() {
        EXPECT_EQ(rowFrom(25, 14, kFullQuestion), kFullQuestion) << dump();
        // Reaching the end question leaves the report mode at Memo, not the ShortQuestion the
        // constructor set.
        EXPECT_EQ(ctx.output.reportMode, ReportMode::Memo);
    }
};

// ---- the questions as declared ---------------------------------------------------

// Each calculator asks its declared questions by key, in their order and
// only when their conditions hold; a question asked again (another run, a
// birth date that cannot be counted) starts its round again.
TEST_F(MeasureScreen, TheQuestionsAskedAreTheDeclaredOnesInTheirOrder) {
    // In the circle case the Y asks for a second radius; in the age case 06/06/94 is after the
    // fixture's 5 June 1994, so the birth date is asked twice.
    struct Case {
        int row;
        const char* item;
        std::string keys;
        std::vector<std::string> asked;
    } cases[] = {
        {2, "Area (Square Feet) to Acreage", "Y100\rN", {"know_total", "square_feet"}},
        {3, "Area to Square Feet/Square Yard", "N10\r20\rN", {"know_total", "length", "width"}},
        {6,
         "Cubic Foot/Yard Estimation",
         "N10\r20\r.33\r\rN",
         {"know_total", "length", "width", "depth", "cost"}},
        {5, "Circle, Area & Circumference", "2\rY1\rN", {"radius", "radius"}},
        {8,
         "Fuel Consumption/Cost Estimation",
         "110\r1.259300\rN",
         {"unit", "quantity", "price", "miles"}},
        {8,
         "Fuel Consumption/Cost Estimation",
         "240\r.899\r\r500\rN",
         {"unit", "quantity", "price", "miles", "kilometers"}},
        {12,
         "Transfer Time, File (at Baud Rate)",
         "1000000\r5.25\rN",
         {"bytes", "baud_choice", "charge"}},
        {1, "Age Calculation", "060694091566N", {"birth_date", "birth_date"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + (" " + c.keys));
        type(c.keys);
        ASSERT_TRUE(run(c.row, c.item));
        // The trail lists question keys in the order they were asked, repeats included.
        EXPECT_EQ(ctx.trail.asked, c.asked);
    }
}

// ---- areas, volumes, circles ------------------------------------------------

TEST_F(MeasureScreen, AcreageFromTheTotalSquareFeet) {
    // Y answers that the total is known, so only the square feet are asked; 87120 / 43560 gives
    // the 2.00 acres.
    type("Y87120\r");
    ASSERT_FALSE(run(2, "Area (Square Feet) to Acreage"));
    expectTitle("Area (Square Feet) to Acreage Calculation");
    expectRows({{5, "Enter total square feet:   87120"}});
    expectLine(15, 3, "Total is     87,120.00 square feet", 9, 13);
    expectLine(15, 38, "or          2.00 acre(s)", 3, 13);
    expectLine(18, 3, "Square meters is      8,093.45", 17, 13);
    expectEndQuestion();
}

TEST_F(MeasureScreen, SquareYardsFromLengthAndWidthForAnyAnswerButYes) {
    for (const char* answer : {"N", "\r", "Q"}) {
        SCOPED_TRACE(answer);
        // type returns the fixture, so the answer, the two sizes and the final N queue up in
        // order.
        type(answer).type("10.5\r20\r").type("N");
        ASSERT_TRUE(run(3, "Area to Square Feet/Square Yard"));
        expectTitle("Area to Square Feet/Square Yard Calculation");
        expectRows({{5, "Enter length in feet:   10.50"}, {7, "Enter width in feet:    20"}});
        expectLine(15, 3, "Total is        210.00 square feet", 9, 13);
        expectLine(15, 38, "or         23.33 square yards", 3, 13);
        // 10.5 × 20 = 210 square feet and 210 / 9 = 23.33 square yards.
        expectLine(18, 3, "Square meters is         19.51", 17, 13);
    }
}

TEST_F(MeasureScreen, TheTotalSquareFeetTakeWholeNumbersOnly) {
    // The point is dropped, so 125 is taken, not 12.5.
    type("Y12.5\r");  // the point is not taken
    ASSERT_FALSE(run(2, "Area (Square Feet) to Acreage"));
    expectRows({{5, "Enter total square feet:   125"}});
}

TEST_F(MeasureScreen, CubicFeetAndYardsWithTheCostOnlyWhenGiven) {
    struct Case {
        const char* cost;
        std::string costLine;
    } cases[] = {
        {"50\r", "      Approximate cost is       61.11"},
        {"\r", ""},
        {"-5\r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        type("Y100\r.33\r").type(c.cost).type("N");
        ASSERT_TRUE(run(6, "Cubic Foot/Yard Estimation"));
        expectTitle("Cubic Foot/Yard Estimation");
        expectRows({{5, "Enter total square feet:   100"},
                    {7, "Enter depth in feet (4 inches = .33):   .33"}});
        // The cost prompt stands on row 9 whether or not a cost is given.
        EXPECT_EQ(rowFrom(9, 1, "Enter cost per cubic yard of fill (concrete, dirt, etc.):"),
                  "Enter cost per cubic yard of fill (concrete, dirt, etc.):");
        expectLine(17, 7, "Total cubic feet is       33.00", 20, 11);
        expectLine(17, 40, "or        1.22 cubic yards", 3, 11);
        expectLine(19, 7, "Total square meters is          9.29", 23, 13);
        // A blank or negative cost leaves row 21 empty, which matches a cost of 0 in the formula.
        EXPECT_EQ(rowTrimmed(21), c.costLine);
    }
}

TEST_F(MeasureScreen, CircleOfRadiusTwoAndItsSphere) {
    type("2\r");
    ASSERT_FALSE(run(5, "Circle, Area & Circumference"));
    expectTitle("Circle, Area & Circumference");
    expectRows({{5, "Enter the RADIUS of the circle:   2"}});
    expectLine(10, 6, "Circumference of the circle is            12.57", 31, 16);
    expectLine(12, 6, "Area of the circle is                     12.57", 31, 16);
    expectLine(14, 6, "Surface area of this sphere               50.27", 31, 16);
    expectLine(16, 6, "Volume of this sphere                     33.51", 31, 16);
    expectEndQuestion();
}

// The second run's answer replaces the first on row 5, and a radius of 1 gives an area of π, shown
// as 3.14.
TEST_F(MeasureScreen, AnotherRunAsksEveryQuestionAgain) {
    type("2\r").type("Y").type("1\r");
    ASSERT_FALSE(run(5, "Circle, Area & Circumference"));
    expectRows({{5, "Enter the RADIUS of the circle:   1"}});
    expectLine(12, 6, "Area of the circle is                      3.14", 31, 16);
}

TEST_F(MeasureScreen, EscInAFieldAbandonsTheCalculation) {
    // Y answers the first question, so the Esc lands in the square feet field.
    type("Y").keys({key::Esc});
    EXPECT_THROW(run(6, "Cubic Foot/Yard Estimation"), AbandonCalculation);
}

// ---- fuel ----------------------------------------------------------------------

TEST_F(MeasureScreen, FuelInGallonsByMilesAndInLitersByKilometers) {
    struct Case {
        std::string keys;
        std::vector<std::string> rows;
    } cases[] = {
        {"110\r1.259300\r",
         {"Calculation based on 1) Gallons 2) Liters    1",
          "Enter number of gallons consumed:   10", "Cost per gallon is:   1.259",
          "Enter miles driven (Zero (0) if using Kilometers):   300",
          "When     10.000 gallons are used (at  1.259)  the miles per gallon is 30.00 for",
          "a cost per mile of  0.042 with the cost per 10000 miles of    419.67",
          "The kilometers per gallon is  48.27 with a cost per kilometer of  0.026",
          "The cost for 10000 kilometers is    260.82"}},
        {"240\r.899\r\r500\r",
         {"Calculation based on 1) Gallons 2) Liters    2", "Enter number of liters consumed:   40",
          "Cost per liter is:   .899", "Enter miles driven (Zero (0) if using Kilometers):",
          "When     40.000 liters are used (at  0.899)  the miles per liter is  7.77 for",
          "a cost per mile of  0.116 with the cost per 10000 miles of  1,157.19",
          "The kilometers per liter is  12.50 with a cost per kilometer of  0.072",
          "The cost for 10000 kilometers is    719.20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        type(c.keys).type("N");
        ASSERT_TRUE(run(8, "Fuel Consumption/Cost Estimation"));
        expectTitle("Fuel Consumption/Cost Estimation");
        // Row 13 is left out of this list because only the kilometers route writes it; after the
        // loop it holds the second case.
        const int rows[] = {5, 7, 9, 11, 15, 17, 19, 21};
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(rowTrimmed(rows[i]), c.rows[i]) << rows[i] << "\n" << dump();
        // Columns 22 and 33 hold the choice digits 1 and 2 of "1) Gallons 2) Liters", which must
        // be drawn in attribute 15.
        EXPECT_EQ(attr(5, 22), 15);
        EXPECT_EQ(attr(5, 33), 15);
    }
    // Only the kilometers route asks for kilometers.
    EXPECT_EQ(rowTrimmed(13), "Enter kilometers driven:   500");
}

TEST_F(MeasureScreen, FuelLineColours) {
    type("110\r1.259300\r");
    ASSERT_FALSE(run(8, "Fuel Consumption/Cost Estimation"));
    // Offset 5 skips "When " and width 10 covers "    10.000"; with no N scripted, the run stops
    // at the end question.
    expectLine(15, 1, "When     10.000 gallons are used", 5, 10);
    expectLine(15, 34, "(at  1.259)", 4, 6);
    expectLine(15, 47, "the miles per gallon is 30.00 for", 24, 5);
    expectLine(19, 66, " 0.026", 0, 6);
}

TEST_F(MeasureScreen, AnyUnitChoiceButTwoMeansGallons) {
    for (const char* choice : {"1", "3", "9"}) {
        SCOPED_TRACE(choice);
        // Whatever the choice, the Esc comes at the quantity field, and its prompt on row 7 must
        // name gallons.
        type(choice).keys({key::Esc});
        EXPECT_THROW(run(8, "Fuel Consumption/Cost Estimation"), AbandonCalculation);
        EXPECT_EQ(rowFrom(7, 1, "Enter number of gallons consumed:"),
                  "Enter number of gallons consumed:");
    }
}

// ---- file transfer ---------------------------------------------------------------

TEST_F(MeasureScreen, TransferOfAMegabyteAt9600Baud) {
    struct Case {
        const char* charge;
        std::string costRow;
    } cases[] = {
        {".25\r", "     Estimated cost for this transfer is    4.34"},
        {"\r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        // The 5 chooses 9600 baud with no Enter, and the charge follows it.
        type("1000000\r5").type(c.charge).type("N");
        ASSERT_TRUE(run(12, "Transfer Time, File (at Baud Rate)"));
        expectTitle("Transfer Time, File (at Baud Rate)");
        expectRows({{5, "Enter size of file to transfer:   1000000"},
                    {8, "    1) 300    2)1200    3) 2400   4) 4800   5) 9600   6) 19200  7) 38400"},
                    {10, "Enter NUMBER for Modem Baud Rate:  5 is   9,600 Baud"},
                    {16, "     Transfer time is approximately  17.4 minutes"},
                    {18, c.costRow}});
        // The seven choice digits stand ten columns apart from column 5, each in attribute 15.
        for (int n = 1; n <= 7; ++n) EXPECT_EQ(attr(8, 5 + (n - 1) * 10), 15) << n;
        // Columns 36 to 52 cover "5 is   9,600 Baud", the choice and the rate it names.
        EXPECT_TRUE(attrsAre(10, 36, 52, 15));
        expectLine(16, 6, "Transfer time is approximately  17.4 minutes", 31, 5);
    }
}

TEST_F(MeasureScreen, TransferRateChoicesBeyondSevenGoBackToTheMenu) {
    for (const char* choice : {"8", "9"}) {
        SCOPED_TRACE(choice);
        type("1000\r").type(choice);
        EXPECT_THROW(run(12, "Transfer Time, File (at Baud Rate)"), AbandonCalculation);
        // The charge prompt and the end question never appear, so rows 12 and 25 stay blank.
        EXPECT_EQ(rowTrimmed(12), "");
        EXPECT_EQ(rowTrimmed(25), "");
    }
}

// ---- age -------------------------------------------------------------------------------

TEST_F(MeasureScreen, AgeOnTheFifthOfJune1994) {
    // On 5 June 1994, 10125 days are 10125 / 365.25 = 27.72 years, 243,000 hours and 14,580,000
    // minutes; row 8, where messages go, stays blank.
    type("091566").type("N");
    ASSERT_TRUE(run(1, "Age Calculation"));
    expectTitle("Age Calculation");
    expectRows(
        {{6, "    Enter date of birth (i.e., 091566) 09/15/66"},
         {8, ""},
         {10, "You are  27.72 yrs, or  10,125 days, or  243,000 hrs, or  14,580,000 min. old"}});
    // The days till the birthday are drawn in attribute 15, not the usual number colour.
    expectLine(13, 24, "102 days till your birthday", 0, 3, 15);
}

// Two-digit years of a birth date are the latest such years not after this
// one: on 13 December 2026, 05 is 2005 and 66 still 1966; a date that comes
// out past the last countable day is refused on row 25 and asked again.
TEST_F(MeasureScreen, BirthYearsAfter1999) {
    // The clock moves to 13 December 2026, so 66 still reads as 1966, 22004 days, which is 22004 /
    // 365.25 = 60.24 years.
    hb.clock = {2026, 12, 13, 10, 0, 0};
    struct Case {
        const char* typed;
        const char* age;
    } cases[] = {
        {"010505", "You are  21.94 yrs, or   8,012 days, or  192,288 hrs, or  11,537,280 min. old"},
        {"091566", "You are  60.24 yrs, or  22,004 days, or  528,096 hrs, or  31,685,760 min. old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.typed).type("N");
        ASSERT_TRUE(run(1, "Age Calculation"));
        expectRows({{10, c.age}});
    }
}

TEST_F(MeasureScreen, AgeOnTheBirthdayItself) {
    // 06/05/66 falls on the fixture's 5 June, so no days remain; with no N scripted, the run stops
    // at the end question.
    type("060566");
    ASSERT_FALSE(run(1, "Age Calculation"));
    expectLine(13, 24, "  0 days till your birthday", 0, 3, 15);
    expectEndQuestion();
}

TEST_F(MeasureScreen, ABlankOrLaterBirthDateIsAskedAgainWithAMessage) {
    struct Case {
        std::vector<int> keys;
        std::string message;
    } cases[] = {
        {{key::Up}, "Please enter your complete date of birth (month, day and year)"},
        {{key::Backspace}, "Please enter your complete date of birth (month, day and year)"},
        {testsupport::Typed("060694"),
         "The date of birth is later than today's date; please correct it"},
        {testsupport::Typed("123194"),
         "The date of birth is later than today's date; please correct it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        keys(c.keys);
        ASSERT_FALSE(run(1, "Age Calculation"));
        // The message is centred: the 62 characters of the first one get 40 − 31 − 1 = 8 leading
        // blanks.
        EXPECT_EQ(rowTrimmed(8), std::string(40 - c.message.size() / 2 - 1, ' ') + c.message);
        EXPECT_EQ(rowTrimmed(10), "") << "no figures";
        EXPECT_EQ(rowTrimmed(25), "") << "no end question";
        // A good date then clears the message and gives the figures.
        type("091566").type("N");
        ASSERT_TRUE(run(1, "Age Calculation"));
    }
}

TEST_F(MeasureScreen, AMessageGivesWayToTheFiguresOfAGoodDate) {
    type("060694");
    // Home goes back to the date field's start, so 091566 replaces the refused 060694.
    keys({key::Home}).type("091566");
    ASSERT_FALSE(run(1, "Age Calculation"));
    EXPECT_EQ(rowTrimmed(8), "");
    expectLine(13, 24, "102 days till your birthday", 0, 3, 15);
}

TEST_F(MeasureScreen, EnterTabOrEscInTheDateFieldGoBackToTheMenu) {
    for (int k : {key::Enter, key::Tab, key::Esc}) {
        SCOPED_TRACE(k);
        // After the partial 09, Enter, Tab and Esc each abandon the calculation instead of asking
        // for the date again.
        type("09").keys({k});
        EXPECT_THROW(run(1, "Age Calculation"), AbandonCalculation);
    }
}

}  // namespace
}  // namespace kestro::measure
