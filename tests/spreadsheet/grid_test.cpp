// The grid window WKS on a headless screen, run from the Loan menu item:
// the window, its keys, cell entry and editing, go-to and recalculation.
#include "spreadsheet/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amortize/loan_terms.h"
#include "console/keys.h"
#include "format/numbers.h"
#include "spreadsheet/register.h"
#include "support/app.h"

namespace kestro::spreadsheet {
namespace {

using testsupport::HeadlessApp;

constexpr const char* kTitle = "Spread Sheet Loan Amortization";
constexpr int kSheet = 112;  // A
constexpr int kCursor = 15;  // C
constexpr int kHeading = 14;

// The application with the spreadsheet registered; keys and type chain
// on it so that a script reads in order.
struct GridApp : HeadlessApp {
    GridApp() { Register(ctx); }
    GridApp& keys(std::initializer_list<int> codes) {
        HeadlessApp::keys(codes);
        return *this;
    }
    GridApp& keys(const std::vector<int>& codes) {
        HeadlessApp::keys(codes);
        return *this;
    }
    GridApp& type(const std::string& text) {
        HeadlessApp::type(text);
        return *this;
    }

    // The set-up answers, then N to the change question.
    GridApp& loan(const std::string& principal, const std::string& rate, const std::string& years,
                  const std::string& month, const std::string& payment) {
        type(principal).keys({key::Enter});
        type(rate).keys({key::Enter});
        type(years).keys({key::Enter});
        type("2025");
        type(month).keys({key::Enter});
        type(payment).keys({key::Enter});
        keys({'N'});
        return *this;
    }
    // 1000 at 12 % for a year from January 2025, 100 a month: paid off
    // with payment 11 in row 15; RowCount 24.
    GridApp& smallLoan() { return loan("1000", "12", "1", "1", "100"); }
    // 10,000 at 10 % for two years from January 2025 with the automatic
    // payment (461.45): the last payment in row 28.
    GridApp& twoYearLoan() { return loan("10000", "10", "2", "1", ""); }
    // Runs the menu item; the script ends with the grid waiting for a key.
    void start() { EXPECT_FALSE(runItem(Menu::Loan, 11, kTitle)) << dump(); }
    // The go-to dialogue with a typed address.
    GridApp& goTo(const std::string& address) {
        keys({key::F5, key::AltC});
        type(address).keys({key::Enter});
        return *this;
    }
    std::string cellLine() const { return TrimBlanks(row(2, 2, 79)); }
    // The text of a screen row inside the window (78 characters).
    std::string inside(int r) const { return row(r, 2, 79); }
};

struct GridTest : ::testing::Test, GridApp {};

// Where a column's cells start on the screen: the window's left border is
// column 1, cells start at column 6 for the first visible column.
constexpr int kPos[] = {0, 1, 6, 15, 26, 37, 48, 59, 70, 81, 92, 103};
int ScreenColumn(int column, int firstColumn) { return 6 + kPos[column] - kPos[firstColumn]; }

TEST_F(GridTest, FirstView) {
    smallLoan();
    start();
    // Border, mode box with READY.
    EXPECT_EQ(row(1, 1, 1), "┌");
    EXPECT_EQ(row(1, 80, 80), "┐");
    EXPECT_EQ(row(23, 1, 1), "└");
    EXPECT_EQ(row(23, 80, 80), "┘");
    EXPECT_EQ(row(1, 73, 79), "╡READY╞");
    EXPECT_TRUE(attrsAre(1, 1, 73, kSheet));
    EXPECT_TRUE(attrsAre(1, 74, 78, kHeading));
    // The cell line in C, with the cursor cell's address and raw text.
    EXPECT_EQ(cellLine(), "A1 'Loan Amortization Spread Sheet");
    EXPECT_TRUE(attrsAre(2, 2, 79, kCursor));
    // Column letters A to G in the middle of their columns, in 14.
    EXPECT_EQ(row(3, 8, 8), "A");
    EXPECT_EQ(row(3, 15, 15), "B");
    EXPECT_EQ(row(3, 25, 25), "C");
    EXPECT_EQ(row(3, 69, 69), "G");
    EXPECT_EQ(TrimBlanks(row(3, 2, 79)),
              "A      B         C          D          E          F          G");
    EXPECT_TRUE(attrsAre(3, 2, 79, kHeading));
    // Row numbers in the margin in 14, the title spilling over B1 and C1 into D1.
    EXPECT_EQ(row(4, 2, 5), "1   ");
    EXPECT_EQ(rowFrom(4, 6, "Loan Amortization Spread Sheet "), "Loan Amortization Spread Sheet ");
    EXPECT_GT(6 + 30 - 1, ScreenColumn(4, 1));  // it reaches D
    EXPECT_TRUE(attrsAre(4, 2, 5, kHeading));
    EXPECT_TRUE(attrsAre(22, 2, 5, kHeading));
    EXPECT_TRUE(attrsAre(4, 6, 10, kCursor));  // the highlighted A1
    EXPECT_TRUE(attrsAre(4, 11, 79, kSheet));
    EXPECT_TRUE(attrsAre(5, 6, 79, kSheet));
    // Headings (row 3) and the first payment (row 5).
    EXPECT_EQ(rowFrom(6, ScreenColumn(1, 1), "No."), "No.");
    EXPECT_EQ(rowFrom(6, ScreenColumn(2, 1), "Mon/Year"), "Mon/Year");
    EXPECT_EQ(rowFrom(6, ScreenColumn(3, 1), " Payment"), " Payment");
    EXPECT_EQ(rowFrom(6, ScreenColumn(7, 1), " Interest"), " Interest");
    EXPECT_EQ(row(8, 2, 3), "5 ");
    EXPECT_EQ(rowFrom(8, 7, "  1 Jan 2025"), "  1 Jan 2025");
    EXPECT_EQ(rowFrom(8, ScreenColumn(3, 1), "    100.00 "), "    100.00 ");
    EXPECT_EQ(rowFrom(8, ScreenColumn(4, 1), "           "), "           ");
    EXPECT_EQ(rowFrom(8, ScreenColumn(6, 1), "     90.00      10.00 "), "     90.00      10.00 ");
    // Nineteen sheet rows, the last on screen row 22.
    EXPECT_EQ(row(22, 2, 4), "19 ");
    // Status lines.
    expectTextAt(24, 2, "<Esc> - Quit ■ HOME - First Row ■ END - Last Row", kHeading);
    expectTextAt(24, 65, "Memory: 500", 15);
    expectTextAt(25, 2, "F2 - Edit Cell ■ F5 - Go To Cell ■ F7 - Create SLK file ■ F9 - ReCalc",
                 kHeading);
}

TEST_F(GridTest, TabAndShiftTabPageThroughTheColumns) {
    smallLoan().keys({key::Tab});
    start();
    EXPECT_EQ(TrimBlanks(row(3, 2, 79)),
              "F          G          H          I          J          K");
    EXPECT_EQ(cellLine(), "F1");
    EXPECT_TRUE(attrsAre(4, 6, 16, kCursor));
    EXPECT_TRUE(attrsAre(4, 17, 79, kSheet));
    EXPECT_EQ(rowFrom(8, ScreenColumn(6, 6), "     90.00      10.00      10.00     910.00 "),
              "     90.00      10.00      10.00     910.00 ");

    GridApp again;
    again.smallLoan().keys({key::Tab, key::Tab});
    again.start();
    EXPECT_EQ(TrimBlanks(again.row(3, 2, 79)),
              "F          G          H          I          J          K");

    GridApp back;
    back.smallLoan().keys({key::Tab, key::ShiftTab});
    back.start();
    EXPECT_EQ(TrimBlanks(back.row(3, 2, 79)),
              "A      B         C          D          E          F          G");
    EXPECT_EQ(back.cellLine(), "A1 'Loan Amortization Spread Sheet");
    EXPECT_EQ(back.row(4, 6, 35), "Loan Amortization Spread Sheet");
    EXPECT_TRUE(back.attrsAre(4, 6, 10, kCursor));
}

TEST_F(GridTest, RightMovesTheViewSoTheCursorColumnFits) {
    smallLoan().keys(
        {key::Right, key::Right, key::Right, key::Right, key::Right, key::Right, key::Right});
    start();
    EXPECT_EQ(cellLine(), "H1");
    // The heading line runs on past the last column that fits (I shows).
    EXPECT_EQ(TrimBlanks(row(3, 2, 79)),
              "C          D          E          F          G          H          I");
    EXPECT_EQ(rowFrom(4, ScreenColumn(9, 3), "  "), "  ");
    EXPECT_TRUE(attrsAre(4, ScreenColumn(8, 3), ScreenColumn(8, 3) + 10, kCursor));
    EXPECT_TRUE(attrsAre(4, 6, ScreenColumn(8, 3) - 1, kSheet));
    // Left back to C keeps the view; one more shows B first.
    GridApp left;
    left.smallLoan().keys(std::vector<int>(7, key::Right)).keys(std::vector<int>(6, key::Left));
    left.start();
    EXPECT_EQ(left.cellLine().substr(0, 2), "B1");
    EXPECT_EQ(TrimBlanks(left.row(3, 2, 79)).substr(0, 1), "B");
}

TEST_F(GridTest, GoToAddresses) {
    struct Case {
        const char* address;
        const char* cell;
        int screenRow;     // where the cursor's row shows
        int screenColumn;  // and its cell
    };
    for (const Case& c :
         {Case{"a1", "A1", 4, 6}, Case{"c15", "C15", 18, 20}, Case{"AB12", "A12", 15, 6},
          Case{"D24", "D24", 22, 31}, Case{" i7 ", "I7", 10, 39}}) {
        GridApp t;
        t.smallLoan().goTo(c.address);
        t.start();
        EXPECT_EQ(t.row(2, 2, 1 + static_cast<int>(std::string(c.cell).size())), c.cell)
            << c.address;
        EXPECT_TRUE(t.attrsAre(c.screenRow, c.screenColumn, c.screenColumn + 4, kCursor))
            << c.address << "\n"
            << t.dump();
        EXPECT_EQ(t.hb.bells, 0) << c.address;
    }
}

TEST_F(GridTest, GoToRowBelowTheViewMovesIt) {
    smallLoan().goTo("C24");
    start();
    // RowCount 24: the view shows rows 6 to 24.
    EXPECT_EQ(row(4, 2, 3), "6 ");
    EXPECT_EQ(row(22, 2, 4), "24 ");
    EXPECT_TRUE(attrsAre(22, 20, 30, kCursor));
}

TEST_F(GridTest, IllegalAddresses) {
    for (const char* address : {"B0", "L5", "5", "AB", "C25"}) {
        GridApp t;
        t.smallLoan().goTo(address);
        t.start();  // waits at the message
        EXPECT_EQ(t.row(2, 2, 59), kIllegalAddress) << address;
        EXPECT_EQ(t.hb.bells, 1) << address;
    }
    // Esc gives up and the cursor stays; another key asks again.
    GridApp giveUp;
    giveUp.smallLoan().keys({key::Down}).goTo("L5").keys({key::Esc});
    giveUp.start();
    EXPECT_EQ(giveUp.cellLine(), "A2");
    EXPECT_EQ(giveUp.row(1, 74, 78), "READY");

    GridApp again;
    again.smallLoan().keys({key::Down}).goTo("L5").keys({'x'});
    again.start();  // waits in the field, which holds the cursor cell again
    EXPECT_EQ(again.row(2, 2, 27), "Enter address to go to:A2 ");
    GridApp moved;
    moved.smallLoan().goTo("L5").keys({'x', key::AltC}).type("b3").keys({key::Enter});
    moved.start();
    EXPECT_EQ(moved.cellLine(), "B3 'Mon/Year");
}

TEST_F(GridTest, ScrollingPagingHomeAndEnd) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* cell;
        const char* topRow;  // the row number on the first sheet row of the window
    };
    using namespace key;
    const std::vector<Case> cases = {
        {"down to the last visible row", std::vector<int>(18, Down), "A19", "1 "},
        {"down past it scrolls", std::vector<int>(19, Down), "A20", "2 "},
        {"down stops at RowCount", std::vector<int>(30, Down), "A24", "6 "},
        {"up at row 1", {Up}, "A1", "1 "},
        {"left at column 1", {Left}, "A1", "1 "},
        {"pgdn near the end", {Down, PgDn}, "A7", "6 "},
        {"pgdn then pgup", {Down, PgDn, PgUp}, "A2", "1 "},
        {"end", {End}, "A24", "6 "},
        {"end then home", {Right, End, Home}, "A1", "1 "},
        {"enter is ignored", {Enter}, "A1", "1 "},
        {"up scrolls back",
         {End, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up},
         "A5",
         "5 "},
    };
    for (const Case& c : cases) {
        GridApp t;
        t.smallLoan().keys(c.keys);
        t.start();
        EXPECT_EQ(t.row(2, 2, 1 + static_cast<int>(std::string(c.cell).size())), c.cell) << c.name;
        EXPECT_EQ(t.inside(4).substr(0, 2), c.topRow) << c.name;
    }
}

TEST_F(GridTest, PgDnOnAShortSheetKeepsTheFirstRow) {
    loan("1000", "12", ".5", "1", "200").keys({key::PgDn});
    start();
    EXPECT_EQ(LoanTermsOf(ctx).payments, 6);
    EXPECT_EQ(inside(4).substr(0, 2), "1 ");
    EXPECT_EQ(cellLine().substr(0, 2), "A1");
    // Rows past RowCount (18) stay blank.
    EXPECT_EQ(inside(22), std::string(78, ' '));
}

TEST_F(GridTest, ExtraPaymentInD10BeforeAndAfterF9) {
    // Sheet row r shows on screen row r + 3 while row 1 is the first.
    GridApp before;
    before.twoYearLoan().goTo("D10");
    before.start();
    const std::string row10 = before.inside(13);
    const std::string row11 = before.inside(14);
    EXPECT_EQ(row10.substr(0, 17), "10     6 Jun 2025");
    EXPECT_EQ(before.inside(22).substr(18, 10), "    461.45");

    GridApp typing;
    typing.twoYearLoan().goTo("D10").type("1000");
    typing.start();  // in the field
    EXPECT_EQ(typing.row(1, 74, 78), "VALUE");
    EXPECT_EQ(typing.row(2, 2, 10), "D10 1000 ");

    twoYearLoan().goTo("D10").type("1000").keys({key::Enter});
    start();
    // The cell line shows the cell as the row computation wrote it back.
    EXPECT_EQ(cellLine(), "D10    1000.00");
    // Total and principal up by 1000, the balance down by 1000; the rows
    // below keep their values until F9.
    const auto money = [&](const std::string& line, int column) {
        return CellValue(line.substr(static_cast<std::size_t>(ScreenColumn(column, 1) - 2), 11));
    };
    const std::string changed = inside(13);
    EXPECT_EQ(changed.substr(0, 17), row10.substr(0, 17));
    EXPECT_NEAR(money(changed, 4), 1000, 0.001);
    EXPECT_NEAR(money(changed, 5), money(row10, 5) + 1000, 0.001);
    EXPECT_NEAR(money(changed, 6), money(row10, 6) + 1000, 0.001);
    EXPECT_NEAR(money(changed, 7), money(row10, 7), 0.001);
    EXPECT_EQ(inside(14), row11);
    expectTextAt(25, 72, " Re-Calc ", 112);

    // F9: the schedule ends earlier; the rows after it are empty from C on.
    // End shows the last rows: sheet rows 18 to 36 on screen rows 4 to 22.
    const auto lastFilledRow = [](const GridApp& a) {
        int last = 0;
        for (int r = 4; r <= 22; ++r)
            if (a.inside(r).substr(18, 10) != std::string(10, ' ')) last = r - 4 + 18;
        return last;
    };
    GridApp end;
    end.twoYearLoan().keys({key::End});
    end.start();
    EXPECT_EQ(lastFilledRow(end), 28);

    GridApp f9;
    f9.twoYearLoan().goTo("D10").type("1000").keys({key::Enter, key::F9, key::End});
    f9.start();
    EXPECT_EQ(f9.row(25, 72, 80), "         ");
    const int last = lastFilledRow(f9);
    EXPECT_LT(last, 28);
    EXPECT_GT(last, 20);
    for (int r = last + 1; r <= 28; ++r) {
        const std::string line = f9.inside(r - 18 + 4);
        EXPECT_EQ(line.substr(0, 2), std::to_string(r));
        EXPECT_NE(line.substr(9, 8), std::string(8, ' ')) << r;  // the labels stay
        EXPECT_EQ(line.substr(18), std::string(60, ' ')) << r;
    }
}

TEST_F(GridTest, LetterOnAPictureColumnOpensAValueEntryThatRefusesIt) {
    GridApp typing;
    typing.smallLoan().type("x");
    typing.start();
    EXPECT_EQ(typing.row(1, 74, 78), "VALUE");
    EXPECT_EQ(typing.row(2, 2, 10), "A1       ");

    smallLoan().type("x").keys({key::Enter});
    start();
    EXPECT_EQ(cellLine(), "A1");
    EXPECT_EQ(row(4, 2, 40), "1" + std::string(38, ' '));
    expectTextAt(25, 72, " Re-Calc ", 112);
}

TEST_F(GridTest, ZeroEmptiesAnExtraPaymentAndUpDownEndTheEntry) {
    twoYearLoan().goTo("D10").type("500").keys({key::Down});
    type("0").keys({key::Up});
    start();
    EXPECT_EQ(cellLine(), "D10     500.00");
    GridApp zero;
    zero.twoYearLoan().goTo("D10").type("500").keys({key::Enter});
    zero.type("0").keys({key::Enter});
    zero.start();
    EXPECT_EQ(zero.cellLine(), "D10");
}

TEST_F(GridTest, EditKeepsLabelsAndRereadsNumbers) {
    // F2 Enter on the heading 'No. keeps it; F2 Enter on the yearly total in
    // J15 (not a column the row computation writes) stores its number.
    GridApp editing;
    editing.smallLoan().goTo("A3").keys({key::F2});
    editing.start();
    EXPECT_EQ(editing.row(1, 74, 78), "EDIT ");
    EXPECT_EQ(editing.row(2, 2, 10), "A3 'No.  ");

    smallLoan().goTo("A3").keys({key::F2, key::Enter});
    start();
    EXPECT_EQ(cellLine(), "A3 'No.");

    GridApp j;
    j.smallLoan().goTo("J15").keys({key::F2, key::Enter});
    j.start();
    const std::string line = j.row(2, 2, 79);
    EXPECT_EQ(line.substr(0, 5), "J15  ");  // a blank, then the number
    EXPECT_NE(line.substr(5, 1), " ");
    EXPECT_GT(CellValue(line.substr(4)), 0);

    GridApp label;
    label.smallLoan().goTo("D2").keys({key::F2});
    label.type("note").keys({key::Enter});
    label.start();
    EXPECT_EQ(label.cellLine(), "D2 'note");
    EXPECT_EQ(label.rowFrom(5, ScreenColumn(4, 1), "note"), "note");
}

TEST(StoredEntries, WhatACellReceives) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"   ", ""}, Case{"1000", " 1000"}, Case{" 536.82 ", " 536.82"},
          Case{"0", ""}, Case{"-0", ""}, Case{"-25", "-25"}, Case{"12abc", " 12"},
          Case{".5", " .5"}, Case{"'No.", "'No."}, Case{"^mid", "^mid"}, Case{"\"right", "\"right"},
          Case{"`right", "`right"}, Case{"note", "'note"}})
        EXPECT_EQ(StoredEntry(c.typed), c.stored) << c.typed;
}

TEST(Addresses, ReadTheGridsWay) {
    struct Case {
        const char* typed;
        bool valid;
        int row;
        int column;
    };
    for (const Case& c :
         {Case{"a1", true, 1, 1}, Case{"AB12", true, 12, 1}, Case{"K24", true, 24, 11},
          Case{"c 7", true, 7, 3}, Case{"C7.6", true, 8, 3}, Case{"B0", false, 0, 0},
          Case{"L5", false, 0, 0}, Case{"5", false, 0, 0}, Case{"AB", false, 0, 0},
          Case{"A25", false, 0, 0}, Case{"", false, 0, 0}, Case{"A-3", false, 0, 0}}) {
        int row = 0;
        int column = 0;
        EXPECT_EQ(ReadAddress(c.typed, 24, row, column), c.valid) << c.typed;
        if (c.valid) {
            EXPECT_EQ(row, c.row) << c.typed;
            EXPECT_EQ(column, c.column) << c.typed;
        }
    }
}

TEST(RowTexts, CellsByPrefixAndPicture) {
    Sheet sheet(6);
    ColumnFormat formats{};
    ColumnWidth widths{};
    for (int c = 1; c <= kSheetColumns; ++c) {
        formats[static_cast<std::size_t>(c)] = c <= 2 ? "###" : "#######.##";
        widths[static_cast<std::size_t>(c)] = c == 1 ? 5 : c == 2 ? 9 : 11;
    }
    formats[11] = "";  // one column without a picture
    std::array<int, kSheetColumns + 2> pos{};
    ColumnPositions(widths, pos);
    EXPECT_EQ(pos[1], 1);
    EXPECT_EQ(pos[2], 6);
    EXPECT_EQ(pos[3], 15);
    EXPECT_EQ(pos[11], 103);
    sheet.at(2, 3) = "^mid";
    sheet.at(2, 4) = "\"right";
    sheet.at(2, 5) = " 123456789";  // too wide for the picture
    sheet.at(2, 6) = "    536.82";
    int next = 0;
    const std::string text = RowText(sheet, formats, widths, pos, 2, 1, 78, next);
    EXPECT_EQ(next, 8);
    EXPECT_EQ(text.substr(0, 1), "2");
    EXPECT_EQ(text.substr(18, 11), "   mid     ");
    EXPECT_EQ(text.substr(29, 11), "     right ");
    EXPECT_EQ(text.substr(40, 11), "********** ");
    EXPECT_EQ(text.substr(51, 11), "    536.82 ");
    // A column without a picture: right-aligned one short of its end, or
    // asterisks when too wide.
    sheet.at(3, 11) = "  abc";
    sheet.at(4, 11) = "abcdefghijk";
    const std::string k3 = RowText(sheet, formats, widths, pos, 3, 6, 78, next);
    EXPECT_EQ(next, 12);
    EXPECT_EQ(k3.substr(59, 11), "       abc ");
    const std::string k4 = RowText(sheet, formats, widths, pos, 4, 6, 78, next);
    EXPECT_EQ(k4.substr(59, 11), "********** ");
    EXPECT_EQ(HeadingLine(widths, pos).size(), 121u);
    // A money figure too wide for its cell shows as too wide, not as the
    // value of its overflow text (which would read as 0.00).
    sheet.setMoney(5, 6, 92115121.11);
    sheet.setMoney(5, 7, 536.82);
    const std::string wide = RowText(sheet, formats, widths, pos, 5, 1, 78, next);
    EXPECT_EQ(wide.substr(51, 11), "********** ");
    EXPECT_EQ(wide.substr(62, 11), "    536.82 ");
}

}  // namespace
}  // namespace kestro::spreadsheet

namespace kestro::spreadsheet {
namespace {

TEST(GridColours, MonochromeSwapsSheetAndCursorColours) {
    struct Case {
        bool monochrome;
        int sheet;
        int cursor;
    };
    for (const Case& c : {Case{false, 112, 15}, Case{true, 15, 112}}) {
        GridApp app;
        app.ctx.monochrome = c.monochrome;
        app.smallLoan().keys({key::Down, key::Right});
        app.start();
        EXPECT_TRUE(app.attrsAre(1, 1, 73, c.sheet)) << c.monochrome;
        EXPECT_TRUE(app.attrsAre(2, 2, 79, c.cursor)) << c.monochrome;
        EXPECT_TRUE(app.attrsAre(5, 11, 19, c.cursor)) << c.monochrome;  // B2
        EXPECT_TRUE(app.attrsAre(5, 6, 10, c.sheet)) << c.monochrome;
        EXPECT_TRUE(app.attrsAre(4, 6, 10, c.sheet)) << c.monochrome;  // A1 no longer marked
        EXPECT_TRUE(app.attrsAre(3, 2, 79, 14)) << c.monochrome;
    }
}

TEST(GridPaging, PgUpAndPgDnOnALongSheet) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int top;   // the row number shown first
        int cell;  // the cursor row
    };
    using namespace key;
    const std::vector<Case> cases = {
        {"pgdn", {Down, Down, PgDn}, 20, 22},
        {"pgdn twice", {PgDn, PgDn}, 39, 39},
        // From row 20 a page up would pass row 1: the view goes to row 1.
        {"pgdn then pgup", {PgDn, PgUp}, 1, 1},
        {"three pgdn, one pgup", {PgDn, PgDn, PgDn, PgUp}, 39, 39},
        // End: rows 186 to 204, the cursor on 204; PgUp goes back a page.
        {"end then pgup", {End, PgUp}, 167, 185},
    };
    for (const Case& c : cases) {
        GridApp app;
        app.loan("100000", "9", "30", "1", "").keys(c.keys);
        app.start();
        EXPECT_EQ(app.row(4, 2, 2 + static_cast<int>(std::to_string(c.top).size())),
                  std::to_string(c.top) + " ")
            << c.name;
        EXPECT_EQ(app.cellLine().substr(0, 1 + std::to_string(c.cell).size()),
                  "A" + std::to_string(c.cell))
            << c.name;
    }
}

}  // namespace
}  // namespace kestro::spreadsheet
