/*
 * Backs the headless test application with functions that run code against a script of keys, run a
 * registered menu operation the way the dispatcher does, and read the screen back. RunScripted
 * turns a ScriptExhausted exception into false. RunMenuItem finds the operation, starts its
 * question trail and runs it through RunScripted. The screen checks turn UTF-8 text into CP437
 * cell counts, compare the text before the attributes, and name the first mismatch in a gtest
 * failure message.
 */
#include "support/app.h"

#include <algorithm>

#include "console/cp437.h"
#include "framework/questions.h"

namespace kestro::testsupport {

// Only ScriptExhausted is caught; any other exception from fn reaches the test.
bool RunScripted(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ScriptExhausted&) {
        return false;
    }
    return true;
}

void SetMainLoopDefaults(AppContext& ctx) {
    ctx.longDate = "Jun 5, 1994";
    ctx.weekdayName = "Sunday";
    ctx.pageLength = 62;
}

bool RunMenuItem(AppContext& ctx, Menu menu, int row, const std::string& title) {
    // A test program registers only some folders, so an item of an
    // alphabetical menu is found by its text where it has one: its row is
    // the program's, not the test's.
    for (const MenuItem& item : ctx.operations.rows())
        if (item.menu == menu && ctx.operations.at(menu, item.row)->text == title) row = item.row;
    // When no item on the menu has the title, row stays as passed; when several do, the last one
    // in rows() order is taken.
    const Operation* op = ctx.operations.find(menu, row);
    // A missing operation fails the test and returns false, the same result as a script that ran
    // out.
    if (op == nullptr) {
        ADD_FAILURE() << "nothing registered on menu " << static_cast<int>(menu) << " row " << row;
        return false;
    }
    ctx.itemTitle = title;
    // As the dispatcher does: the questions are checked against the
    // item's declaration.
    BeginTrail(ctx, ctx.operations.declaration(menu, row));
    return RunScripted([&] { (*op)(ctx); });
}

std::vector<int> Typed(const std::string& text, const std::vector<int>& then) {
    // One code per char of text, in order, then the codes of then; Typed("12", {k}) gives '1',
    // '2', k.
    std::vector<int> codes(text.begin(), text.end());
    codes.insert(codes.end(), then.begin(), then.end());
    return codes;
}

std::string RowFrom(const Console& con, int r, int from, const std::string& expected) {
    const int cells = static_cast<int>(cp437::FromUtf8(expected).size());
    // Width is the CP437 cell count, not the UTF-8 byte count. For example, from 75 with a 10-cell
    // text reads columns 75 to 80, six cells, so the comparison fails.
    return ScreenRowUtf8(con, r, from, std::min(from + cells - 1, kCols));
}

std::string RowTrimmed(const Console& con, int r) {
    std::string s = ScreenRowUtf8(con, r);
    // On an all-blank row find_last_not_of gives npos, npos + 1 wraps to 0, and the result is
    // empty.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

::testing::AssertionResult CellsHaveAttr(const Console& con, int r, int from, int to, int want) {
    if (to > kCols)
        return ::testing::AssertionFailure()
               << "row " << r << " cols " << from << "-" << to << " run past column " << kCols;
    for (int c = from; c <= to; ++c) {
        if (con.cellAttr(r, c) != want)
            return ::testing::AssertionFailure() << "row " << r << " col " << c << " has attribute "
                                                 << con.cellAttr(r, c) << ", expected " << want;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TextIs(const Console& con, int r, int col, const std::string& text,
                                  int want) {
    // The attributes are checked only once the text matches, so a wrong text is never reported as
    // wrong colours.
    const std::string shown = RowFrom(con, r, col, text);
    if (shown != text)
        return ::testing::AssertionFailure() << "row " << r << " col " << col << " shows \""
                                             << shown << "\", expected \"" << text << "\"";
    const int cells = static_cast<int>(cp437::FromUtf8(text).size());
    return CellsHaveAttr(con, r, col, col + cells - 1, want);
}

::testing::AssertionResult TitleIs(const Console& con, const std::string& title) {
    const int cells = static_cast<int>(cp437::FromUtf8(title).size());
    // For example, an 11-cell title: 11 / 2 = 5, so it must start at column 35 and end at 45, in
    // attribute 15.
    return TextIs(con, 2, 40 - cells / 2, title, 15);
}

::testing::AssertionResult ResultLineIs(const Console& con, int row, int col,
                                        const std::string& text, int numberOffset, int numberWidth,
                                        int textAttr, int numberAttr) {
    const std::string bytes = cp437::FromUtf8(text);
    const int last = col + static_cast<int>(bytes.size()) - 1;
    if (last > kCols)
        return ::testing::AssertionFailure() << "\"" << text << "\" runs past column 80";
    const std::string shown = ScreenRowUtf8(con, row, col, last);
    if (shown != text)
        return ::testing::AssertionFailure() << "row " << row << " col " << col << " shows \""
                                             << shown << "\", expected \"" << text << "\"\n"
                                             << ScreenDump(con);
    for (int i = 0; i < static_cast<int>(bytes.size()); ++i) {
        // Offsets count cells into text: with offset 7 and width 5, cells 7 to 11 need numberAttr
        // and all the others need textAttr.
        const bool inNumber = i >= numberOffset && i < numberOffset + numberWidth;
        const int want = inNumber ? numberAttr : textAttr;
        const int got = con.cellAttr(row, col + i);
        if (got != want)
            return ::testing::AssertionFailure()
                   << "row " << row << " column " << col + i << " of \"" << text
                   << "\" has attribute " << got << ", expected " << want;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kestro::testsupport
