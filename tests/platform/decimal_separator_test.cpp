#include "platform/decimal_separator.h"

#include "support/locale.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace strahlen {
namespace {

// The one reader of the three programs: the C library's view of the
// environment, "." for a locale that is set but not installed.
TEST(SystemDecimalSeparator, FollowsTheInstalledLocaleOfTheEnvironment) {
    const struct {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* separator;
    } cases[] = {
        {"C", nullptr, nullptr, "."},
        {nullptr, nullptr, nullptr, "."},
        {"xx_NOWHERE.UTF-8", nullptr, nullptr, "."},
        {"de_DE.UTF-8", nullptr, nullptr, ","},
        {nullptr, "de_DE.UTF-8", "C", ","},
        {nullptr, nullptr, "de_DE.UTF-8", ","},
        {"C", "de_DE.UTF-8", "de_DE.UTF-8", "."}, // LC_ALL comes first
    };
    const bool german = testing::localeInstalled("de_DE.UTF-8");
    if (!german)
        std::cout << "[   NOTE   ] de_DE.UTF-8 is not installed: the comma rows are left out\n";
    for (const auto& c : cases) {
        if (std::string(c.separator) == "," && !german)
            continue;
        const testing::EnvironmentScope all("LC_ALL", c.lcAll);
        const testing::EnvironmentScope numeric("LC_NUMERIC", c.lcNumeric);
        const testing::EnvironmentScope lang("LANG", c.lang);
        EXPECT_EQ(systemDecimalSeparator(), c.separator)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "")
            << " LC_NUMERIC=" << (c.lcNumeric ? c.lcNumeric : "")
            << " LANG=" << (c.lang ? c.lang : "");
    }
}

} // namespace
} // namespace strahlen
