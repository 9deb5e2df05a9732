// The echo of an accepted value is the value as typed: the shortest text
// that gives it back, in the fixed form even for small values.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "framework/number_field.h"
#include "support/app.h"

namespace kestro {
namespace {

TEST(Echo, TypedValuesComeBackAsTyped) {
    struct Case {
        int decimals;  // the field's setting: 0 two decimals, n n decimals
        const char* typed;
        const char* echo;
    } cases[] = {
        {3, "8.2", " 8.2"},       {3, "9.95", " 9.95"},   {3, "99.99", " 99.99"},
        {3, ".070", " .07"},      {3, ".001", " .001"},   {7, ".0000001", " .0000001"},
        {0, "12.5", " 12.50"},    {0, "1250", " 1250"},   {3, "7.125", " 7.125"},
        {7, "1.3966", " 1.3966"}, {3, "100.1", " 100.1"}, {0, "0.01", " .01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::HeadlessApp app;
        app.ctx.entry.width = 5;
        app.ctx.entry.decimals = c.decimals;
        app.type(c.typed).keys({key::Enter});
        app.con.locate(5, 10);
        ASSERT_TRUE(app.run([](AppContext& asked) { AskNumber(asked); }));
        // The echo stands where the field was, two columns after the cursor.
        EXPECT_EQ(app.rowFrom(5, 12, c.echo), c.echo) << app.dump();
        EXPECT_EQ(app.attr(5, 12 + static_cast<int>(std::string(c.echo).size()) - 1), 15);
    }
}

TEST(Echo, EchoTextTable) {
    EXPECT_EQ(EchoText(8.2, 2), " 8.20");
    EXPECT_EQ(EchoText(0.001, 3), " .001");
    EXPECT_EQ(EchoText(0.5, 2), " .50");
    EXPECT_EQ(EchoText(1597.5, 2), " 1597.50");
    EXPECT_EQ(EchoText(9.95, 3), " 9.95");
}

}  // namespace
}  // namespace kestro
