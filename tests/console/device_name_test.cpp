// The printer's device name is recognised the same way by the channels and
// by the report code that decides on form feeds.
#include <gtest/gtest.h>

#include "console/console.h"

namespace kestro {
namespace {

TEST(DeviceName, OnlyLpt1IsThePrinter) {
    const std::pair<const char*, bool> cases[] = {
        {"LPT1:", true},  {"lpt1:", true},       {"Lpt1", true},        {"LPT1", true},
        {"LPT2:", false}, {"LPTEST.KES", false}, {"LPT", false},        {"SCRN:", false},
        {"", false},      {"LPT1:X", false},     {"/tmp/LPT1:", false}, {"LPT1::", false},
    };
    for (const auto& [name, printer] : cases) EXPECT_EQ(IsPrinterDevice(name), printer) << name;
}

}  // namespace
}  // namespace kestro
