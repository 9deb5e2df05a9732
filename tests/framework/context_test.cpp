// The context's reset: what ResetCalculatorInputs puts back and what it
// keeps, the families' own records included.
#include "framework/context.h"

#include <gtest/gtest.h>

#include "support/app.h"

namespace kestro {
namespace {

struct PassRecord {
    static constexpr Lifetime kLifetime = Lifetime::Pass;
    int value = 1;
};
struct RunRecord {
    static constexpr Lifetime kLifetime = Lifetime::Run;
    int value = 1;
};

TEST(ContextTest, ResetPutsBackPassRecordsAndKeepsRunRecords) {
    testsupport::HeadlessApp app;
    AppContext& ctx = app.ctx;
    FamilyState<PassRecord>(ctx).value = 5;
    FamilyState<RunRecord>(ctx).value = 6;
    ctx.inputs.principal = 1000;
    ctx.entry.width = 8;
    ctx.lastMenu = 3;

    ResetCalculatorInputs(ctx);

    EXPECT_EQ(FamilyState<PassRecord>(ctx).value, 1);
    EXPECT_EQ(FamilyState<RunRecord>(ctx).value, 6);
    EXPECT_EQ(ctx.inputs.principal, 0);
    EXPECT_EQ(ctx.entry.width, 0);
    EXPECT_EQ(ctx.lastMenu, 3);  // the menu position survives a pass
}

TEST(ContextTest, EachRecordTypeIsOneRecordForTheWholeContext) {
    testsupport::HeadlessApp app;
    PassRecord& first = FamilyState<PassRecord>(app.ctx);
    first.value = 9;
    EXPECT_EQ(&FamilyState<PassRecord>(app.ctx), &first);
    EXPECT_EQ(FamilyState<PassRecord>(app.ctx).value, 9);
    testsupport::HeadlessApp other;
    EXPECT_EQ(FamilyState<PassRecord>(other.ctx).value, 1);  // contexts share nothing
}

}  // namespace
}  // namespace kestro
