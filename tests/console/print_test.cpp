// print moves to the start of the next line once, also when the text ended
// in the last column.
#include <gtest/gtest.h>

#include <string>

#include "console/headless.h"

namespace kestro {
namespace {

TEST(Print, CursorAfterPrintByStartColumnAndLength) {
    struct Case {
        int startColumn;
        int length;
        int row;  // where the cursor is after print, starting on row 5
        int column;
    } cases[] = {
        {1, 0, 6, 1},   {1, 10, 6, 1},   {1, 79, 6, 1}, {1, 80, 6, 1}, {1, 81, 7, 1},
        {1, 160, 7, 1}, {5, 76, 6, 1},   {5, 75, 6, 1}, {5, 77, 7, 1}, {5, 156, 7, 1},
        {41, 40, 6, 1}, {41, 120, 7, 1}, {80, 1, 6, 1}, {80, 2, 7, 1}, {80, 0, 6, 1},
    };
    for (const Case& c : cases) {
        HeadlessBackend hb;
        Console con{hb};
        con.locate(5, c.startColumn);
        con.print(std::string(static_cast<std::size_t>(c.length), 'x'));
        EXPECT_EQ(con.cursorRow(), c.row) << c.startColumn << "+" << c.length;
        EXPECT_EQ(con.cursorColumn(), c.column) << c.startColumn << "+" << c.length;
    }
}

TEST(Print, ATextEndingInColumnEightyOnTheLastRowScrollsOnce) {
    HeadlessBackend hb;
    Console con{hb};
    con.printAt("top", 1, 1, 7);
    con.printAt("second", 2, 1, 7);
    con.locate(25, 5);
    con.print(std::string(76, 'x'));
    // One scroll: the first row is gone, the second row is now the first.
    EXPECT_EQ(con.rowText(1, 1, 6), "second");
    EXPECT_EQ(con.rowText(24, 5, 80), std::string(76, 'x'));
    EXPECT_EQ(con.cursorRow(), 25);
    EXPECT_EQ(con.cursorColumn(), 1);
}

}  // namespace
}  // namespace kestro
