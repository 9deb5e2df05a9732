// The name on report footers: KESTRO_USER, else the account's full name,
// else the login name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/host_info.h"
#include "support/scoped_env.h"

namespace kestro {
namespace {

TEST(HostUserName, ChoiceOfName) {
    struct Case {
        const char* configured;
        const char* fullName;
        const char* login;
        const char* expected;
    };
    // Blank or all-comma answers fall through to the next source, each source is trimmed, a full
    // name is cut at its first comma, and with nothing at all the name is empty.
    const Case cases[] = {
        {"  Ann Lee  ", "Someone Else", "ann", "Ann Lee"},
        {nullptr, "Ann Lee,Room 4,555-1234,", "ann", "Ann Lee"},
        {"   ", " Ann Lee ", "ann", "Ann Lee"},
        {nullptr, ",,,", "ann", "ann"},
        {nullptr, "", " ann ", "ann"},
        {nullptr, nullptr, "ann", "ann"},
        {nullptr, nullptr, nullptr, ""},
    };
    // A null source is printed as "-" in the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(UserNameFrom(c.configured, c.fullName, c.login), c.expected)
            << (c.configured ? c.configured : "-") << "|" << (c.fullName ? c.fullName : "-");
}

TEST(HostUserName, EnvironmentComesFirst) {
    {
        testsupport::ScopedEnv user("KESTRO_USER", " Chris Doe ");
        EXPECT_EQ(UserNameOnHost(), "Chris Doe");
    }
    testsupport::ScopedEnv none("KESTRO_USER", std::nullopt);
    // Without the variable the name comes from the host's account, so only its presence is
    // checked.
    EXPECT_FALSE(UserNameOnHost().empty());
}

}  // namespace
}  // namespace kestro
