// Amounts with all sixteen digits the field holds keep every one of them on
// their way from the field to the conversion line.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "converter_item.h"
#include "currency/currency.h"
#include "support/app.h"

namespace kestro {
namespace {

// Converts an amount in direction 2 (the currency to dollars). A field
// filled to its last digit ends by itself; the Enter after it then answers
// the closing question.
bool Convert(testsupport::HeadlessApp& app, int menuRow, const std::string& amount) {
    app.type("n2" + amount).keys({key::Enter}).type("n");
    app.ctx.itemTitle = std::string(CurrencyOfRow(menuRow).name) + " to U.S. Dollar";
    return app.run([menuRow](AppContext& c) { ConverterItem(c, menuRow); });
}

TEST(SixteenDigits, TheLastTypedDigitIsKept) {
    struct Case {
        int menuRow;
        const char* typed;
        const char* shown;
    } cases[] = {
        {8, "987654321.1234567", "Japanese Yen: 987,654,321.1234567 ="},
        {7, "999999999.9999999", "Italian Lira: 999,999,999.9999999 ="},
        {7, "123456789.0000001", "Italian Lira: 123,456,789.0000001 ="},
        {9, "900719925.4740993", "Mexican Peso: 900,719,925.4740993 ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::HeadlessApp app;
        ASSERT_TRUE(Convert(app, c.menuRow, c.typed));
        EXPECT_EQ(app.rowFrom(12, 1, c.shown), c.shown) << app.dump();
    }
}

}  // namespace
}  // namespace kestro
