#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter_item.h"
#include "currency/currency.h"
#include "currency/register.h"
#include "support/app.h"

namespace kestro {
namespace {

struct CurrencyScreen : testsupport::AppTest {
    std::string blanks(std::size_t n) { return std::string(n, ' '); }

    // Runs the converter of a Currency menu row with its menu text as title;
    // returns false when the script of keys ran out before it finished.
    bool Run(int menuRow) {
        ctx.itemTitle = std::string(CurrencyOfRow(menuRow).name) + " to U.S. Dollar";
        return run([menuRow](AppContext& c) { ConverterItem(c, menuRow); });
    }
};

// Rows 5 and 7 with the built-in rates, before any key: text in yellow,
// numbers black on grey, the edit question centred on row 12.
TEST_F(CurrencyScreen, RateLinesWithBuiltInRates) {
    struct Case {
        int menuRow;
        std::string row5;
        int number5;  // first column of the number on row 5
        std::string row7;
        int number7;
    } cases[] = {
        {7, "Italian Lira to US Dollar (on 05/06/94) =      0.0006260", 43,
         "US Dollar to Italian Lira =  1,597.50", 29},
        {1, "Australian Dollar to US Dollar (on 05/06/94) =      0.7160246", 48,
         "US Dollar to Australian Dollar =      1.40", 34},
        {3, "Canadian Dollar to US Dollar (on 05/06/94) =      0.7233796", 46,
         "US Dollar to Canadian Dollar =      1.38", 32},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Run(c.menuRow));
        const std::string name = CurrencyOfRow(c.menuRow).name;
        EXPECT_NE(row(2).find(name + " to U.S. Dollar"), std::string::npos) << c.menuRow;
        const int len5 = static_cast<int>(c.row5.size());
        const int len7 = static_cast<int>(c.row7.size());
        EXPECT_EQ(row(5), c.row5 + blanks(80 - c.row5.size())) << c.menuRow;
        EXPECT_TRUE(attrsAre(5, 1, c.number5 - 1, 14));
        EXPECT_TRUE(attrsAre(5, c.number5, len5, 112));
        EXPECT_EQ(len5 - c.number5 + 1, 14);  // the field "#####,.#######"
        EXPECT_EQ(row(7), c.row7 + blanks(80 - c.row7.size())) << c.menuRow;
        EXPECT_TRUE(attrsAre(7, 1, c.number7 - 1, 14));
        EXPECT_TRUE(attrsAre(7, c.number7, len7, 112));
        EXPECT_EQ(len7 - c.number7 + 1, 9);  // the field "#####,.##"

        const std::string question = "Do you want to edit EXCHANGE rate for " + name + " (Y/N)?";
        const int col = 40 - static_cast<int>(question.size()) / 2;
        EXPECT_EQ(row(12, col, col + static_cast<int>(question.size()) - 1), question);
        EXPECT_TRUE(attrsAre(12, col, col + static_cast<int>(question.size()) - 1, 15));
    }
}

// A complete conversion with the built-in rate in each direction.
TEST_F(CurrencyScreen, ConversionsWithBuiltInRates) {
    struct Case {
        int menuRow;
        char direction;
        std::string amount;
        std::string first;   // from column 1: the amount typed
        std::string second;  // from column first's picture length + 2
        int secondColumn;
    } cases[] = {
        {1, '1', "1000000", "US Dollar:   1,000,000.00 =", "  1,396,600.01 Australian Dollar", 29},
        {3, '2', "100", "Canadian Dollar:         100.00 =", "         72.34 US Dollars", 35},
        {2, '1', "1000000", "US Dollar:   1,000,000.00 =", "    670,899.9872208 British Pound", 29},
        {7, '2', "250", "Italian Lira:         250.0000000 =", "          0.16 US Dollars", 37},
    };
    for (const Case& c : cases) {
        hb.type(std::string("n") + c.direction + c.amount);
        hb.keys({key::Enter});
        hb.type("n");  // no other conversion
        ASSERT_TRUE(Run(c.menuRow)) << c.menuRow;
        EXPECT_EQ(hb.pending(), 0u);
        const int firstLen = static_cast<int>(c.first.size());
        const int secondLen = static_cast<int>(c.second.size());
        EXPECT_EQ(row(12, 1, firstLen), c.first) << c.menuRow;
        EXPECT_EQ(row(12, firstLen + 1, c.secondColumn - 1), " ") << c.menuRow;
        EXPECT_EQ(row(12, c.secondColumn, 80),
                  c.second + blanks(81 - c.secondColumn - c.second.size()))
            << c.menuRow;
        // The numbers are black on grey; the texts keep the cleared row's
        // light grey.
        const std::size_t colon = c.first.find(':');
        EXPECT_TRUE(attrsAre(12, 1, static_cast<int>(colon) + 2, 7));
        EXPECT_TRUE(attrsAre(12, static_cast<int>(colon) + 3, firstLen - 2, 112));
        EXPECT_TRUE(attrsAre(12, firstLen - 1, firstLen, 7));
        const int numberEnd =
            c.secondColumn + static_cast<int>(c.second.find(' ', c.second.find_first_not_of(' '))) -
            1;
        EXPECT_TRUE(attrsAre(12, c.secondColumn, numberEnd, 112));
        EXPECT_TRUE(attrsAre(12, numberEnd + 1, c.secondColumn + secondLen - 1, 7));
        // The end question cleared row 25.
        EXPECT_EQ(row(25, 1, 60), blanks(60));
    }
}

TEST_F(CurrencyScreen, EndQuestionOffersCopiesAndAnother) {
    hb.type("n1");
    hb.keys({key::Enter});  // no amount
    EXPECT_FALSE(Run(1));
    EXPECT_EQ(ctx.output.reportMode, ReportMode::Memo);
    const std::string q = " Print screen (P) ■ ASCII File (A) ■ Another (Y/N)? ";
    EXPECT_NE(row(25).find(q), std::string::npos);
}

// The amount and rate fields: optional, 9 (amount) or 7 (rate) integer
// positions, decimals by the currency.
TEST_F(CurrencyScreen, FieldsOpenWithTheCurrencyDecimals) {
    struct Case {
        int menuRow;
        std::string keys;
        std::string prompt;
        std::string field;
    } cases[] = {
        {8, "n2", "Enter Japanese Yen amount:", blanks(9) + ".0000000"},
        {1, "n2", "Enter Australian Dollar amount:", blanks(9) + ".00"},
        {8, "n1", "Enter U.S. Dollar amount:", blanks(9) + ".00"},
        {8, "y", "Enter NEW exchange rate for Japanese Yen:", blanks(7) + ".0000000"},
        {10, "y", "Enter NEW exchange rate for New Zealand Dollar:", blanks(7) + ".00"},
    };
    for (const Case& c : cases) {
        hb.type(c.keys);
        EXPECT_FALSE(Run(c.menuRow));
        const int plen = static_cast<int>(c.prompt.size());
        const int flen = static_cast<int>(c.field.size());
        EXPECT_EQ(row(12, 1, plen), c.prompt) << c.prompt;
        EXPECT_EQ(row(12, plen + 3, plen + 2 + flen), c.field) << c.prompt;
        EXPECT_TRUE(attrsAre(12, plen + 3, plen + 2 + flen, 112));
        EXPECT_NE(row(12).find("Optional"), std::string::npos) << c.prompt;
    }
}

TEST_F(CurrencyScreen, EditingLabelColour) {
    struct Case {
        bool mono;
        int attr;
    } cases[] = {{false, 30}, {true, 112}};
    for (const Case& c : cases) {
        hb.mono = c.mono;
        hb.type("y");
        EXPECT_FALSE(Run(8));
        const std::string label = " <-- Editing this Rate ";
        EXPECT_EQ(row(7, 52, 51 + static_cast<int>(label.size())), label);
        EXPECT_TRUE(attrsAre(7, 52, 51 + static_cast<int>(label.size()), c.attr));
        // The prompt is light grey on black.
        EXPECT_EQ(con.cellAttr(12, 1), 7);
    }
}

// Japanese Yen edited to 100: both rate lines show the new rate (the
// editing label goes with the redraw) and the edit question comes again.
TEST_F(CurrencyScreen, EditedRateIsShownAndAskedAgain) {
    hb.type("y100");
    hb.keys({key::Enter});
    EXPECT_FALSE(Run(8));
    EXPECT_EQ(row(5), "Japanese Yen to US Dollar (on 05/06/94) =      0.0100000" + blanks(24));
    EXPECT_TRUE(attrsAre(5, 43, 56, 112));
    EXPECT_EQ(row(7), "US Dollar to Japanese Yen =    100.00" + blanks(43));
    EXPECT_TRUE(attrsAre(7, 29, 37, 112));
    EXPECT_TRUE(attrsAre(7, 52, 80, 7));
    EXPECT_NE(row(12).find("Do you want to edit EXCHANGE rate for Japanese Yen (Y/N)?"),
              std::string::npos);
}

// Then N, direction 1 and 50 dollars at 100 yen to the dollar.
TEST_F(CurrencyScreen, EditedRateConvertsFiftyDollars) {
    hb.type("y100");
    hb.keys({key::Enter});
    hb.type("n150");
    hb.keys({key::Enter});
    hb.type("n");
    ASSERT_TRUE(Run(8));
    EXPECT_EQ(row(12), "US Dollar:          50.00 =       5,000.0000000 Japanese Yen" + blanks(20));
    EXPECT_TRUE(attrsAre(12, 29, 46, 112));
    EXPECT_EQ(row(5, 43, 56), "     0.0100000");
}

// Answering the rate field with nothing (0) removes the editing label and
// keeps the rate last shown: here the 100 typed before.
TEST_F(CurrencyScreen, EmptyRateFieldKeepsTheRateLastShown) {
    hb.type("y100");
    hb.keys({key::Enter});
    hb.type("y");
    hb.keys({key::Enter});
    EXPECT_FALSE(Run(8));  // waiting at the direction question
    EXPECT_EQ(row(7, 1, 37), "US Dollar to Japanese Yen =    100.00");
    EXPECT_EQ(row(7, 52, 78), blanks(27));
    EXPECT_TRUE(attrsAre(7, 52, 78, 0));

    testsupport::HeadlessApp other;
    other.ctx.itemTitle = "Japanese Yen to U.S. Dollar";
    other.type("y100").keys({key::Enter}).type("y").keys({key::Enter});
    other.type("150").keys({key::Enter}).type("n");
    ConverterItem(other.ctx, 8);
    EXPECT_EQ(other.row(12, 29, 60), "      5,000.0000000 Japanese Yen");
}

// The direction question: "Determine 1) US Dollar or" at column
// 40 - (12 + 50) / 2 = 9 for Japanese Yen, "2) Japanese Yen amount?" 26
// columns on, the cursor two columns after it.
TEST_F(CurrencyScreen, DirectionQuestionLayout) {
    hb.type("n");
    EXPECT_FALSE(Run(8));
    EXPECT_EQ(row(12),
              blanks(8) + "Determine 1) US Dollar or 2) Japanese Yen amount?" + blanks(23));
    EXPECT_TRUE(attrsAre(12, 9, 18, 14));
    EXPECT_EQ(con.cellAttr(12, 19), 112);
    EXPECT_TRUE(attrsAre(12, 20, 33, 14));
    EXPECT_EQ(con.cellAttr(12, 35), 112);
    EXPECT_TRUE(attrsAre(12, 36, 57, 14));
    EXPECT_EQ(con.cursorRow(), 12);
    EXPECT_EQ(con.cursorColumn(), 60);
    // Halves go to the even column: Australian Dollar, (17 + 50) / 2 = 33.5.
    hb.type("n");
    EXPECT_FALSE(Run(1));
    EXPECT_EQ(row(12, 6, 30), "Determine 1) US Dollar or");
    EXPECT_EQ(row(12, 32, 59), "2) Australian Dollar amount?");
}

// A key other than 1 or 2, or no positive amount, shows no conversion.
TEST_F(CurrencyScreen, NoConversionWithoutDirectionOrAmount) {
    struct Case {
        const char* what;
        std::vector<int> keys;
    } cases[] = {
        {"letter", {'x'}},
        {"digit 3", {'3'}},
        {"F1", {key::F1}},
        {"Enter", {key::Enter}},
        {"dollars left empty", {'1', key::Enter}},
        {"currency left empty", {'2', key::Enter}},
        {"negative dollars", {'1', '-', '5', key::Enter}},
    };
    for (const Case& c : cases) {
        hb.type("n");
        for (int k : c.keys) hb.keys({k});
        hb.type("n");
        ASSERT_TRUE(Run(6)) << c.what;
        EXPECT_EQ(hb.pending(), 0u) << c.what;
        EXPECT_EQ(row(12), blanks(80)) << c.what;
        EXPECT_EQ(row(13), blanks(80)) << c.what;
        EXPECT_EQ(row(5, 1, 14), "Israeli Shekel") << c.what;
    }
}

// Esc in any field abandons the converter.
TEST_F(CurrencyScreen, EscAbandons) {
    struct Case {
        const char* what;
        std::string before;
    } cases[] = {{"rate field", "y"}, {"dollar amount", "n1"}, {"currency amount", "n2"}};
    for (const Case& c : cases) {
        hb.type(c.before);
        hb.keys({key::Esc});
        ctx.itemTitle = "Mexican Peso to U.S. Dollar";
        EXPECT_THROW(ConverterItem(ctx, 9), AbandonCalculation) << c.what;
        EXPECT_EQ(hb.pending(), 0u) << c.what;
    }
}

// Another conversion after an edit starts again with the built-in rate.
TEST_F(CurrencyScreen, AnotherConversionRestoresTheBuiltInRate) {
    hb.type("y100");
    hb.keys({key::Enter});
    hb.type("n150");
    hb.keys({key::Enter});
    hb.type("y");  // another
    EXPECT_FALSE(Run(8));
    EXPECT_EQ(row(5, 43, 56), "     0.0097390");
    EXPECT_EQ(row(7, 1, 37), "US Dollar to Japanese Yen =    102.68");
    EXPECT_NE(row(12).find("Do you want to edit EXCHANGE rate for Japanese Yen (Y/N)?"),
              std::string::npos);
    EXPECT_EQ(row(12).find("5,000"), std::string::npos);
    EXPECT_NE(row(2).find("Japanese Yen to U.S. Dollar"), std::string::npos);
}

// From its menu item the converter asks through its registration's
// declaration: two edits of the rate, a conversion, and another each way.
TEST_F(CurrencyScreen, AsksThroughItsRegistrationFromTheMenu) {
    currency::Register(ctx);
    hb.type("y100");
    hb.keys({key::Enter});
    hb.type("y");
    hb.keys({key::Enter});  // no rate: the 100 stays
    hb.type("150");
    hb.keys({key::Enter});
    hb.type("y");  // another
    hb.type("n25000");
    hb.keys({key::Enter});
    hb.type("n");
    ASSERT_TRUE(runItem(Menu::Currency, 8, "Japanese Yen to U.S. Dollar"));
    EXPECT_EQ(hb.pending(), 0u);
    EXPECT_EQ(ctx.trail.calculator, ctx.operations.declaration(Menu::Currency, 8));
    EXPECT_EQ(ctx.trail.asked, (std::vector<std::string>{
                                   "edit_rate", "new_rate", "edit_rate", "new_rate", "direction",
                                   "dollars", "edit_rate", "direction", "currency_amount"}));
    EXPECT_EQ(row(12),
              "Japanese Yen:       5,000.0000000 =          48.69 US Dollars" + blanks(19));
}

// A key other than 1 or 2 leaves the direction unanswered, and another
// conversion asks from the edit question again.
TEST_F(CurrencyScreen, AnotherKeyLeavesTheDirectionUnanswered) {
    hb.type("nxyn1");
    hb.keys({key::Enter});
    hb.type("n");
    ASSERT_TRUE(Run(4));
    EXPECT_EQ(ctx.trail.asked,
              (std::vector<std::string>{"edit_rate", "edit_rate", "direction", "dollars"}));
}

TEST_F(CurrencyScreen, RowOutsideTheMenuDoesNothing) {
    for (int r : {0, 12}) {
        CurrencyConverter(ctx, r);
        EXPECT_EQ(row(2), blanks(80)) << r;
    }
}

}  // namespace
}  // namespace kestro
