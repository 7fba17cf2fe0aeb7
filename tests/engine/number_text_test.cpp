#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "engine/rounding.h"

namespace kaldrix::engine {
namespace {

struct FormatCase {
    double value;
    const char* text;
};

TEST(FormatNumber, GeneralShortForm) {
    const FormatCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {70.0, "70"},
        {58.5, "58.5"},
        {0.0078161, "0.0078161"},  // leading zero, all digits kept
        {-10.2, "-10.2"},
        {1234567.0, "1234567"},  // no exponent, no thousands separator
        {25.367, "25.367"},
        {49.9 - 0.1 - 0.1, "49.7"},  // binary noise beyond 15 digits does not show
        {20.0 + 0.1 + 0.1, "20.2"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {0.00001, "1e-05"},
        {-1e-20 * 0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumber, NonFiniteNeverReachesText) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "0");
}

struct ParseCase {
    const char* text;
    double value;
};

TEST(ParseLeadingNumber, LongestLeadingNumber) {
    const ParseCase cases[] = {
        {"72", 72},  {"72F", 72},    {"abc", 0},    {"", 0},    {"  -3.5x", -3.5}, {"\t12", 12},
        {"+4", 4},   {".5", 0.5},    {"-.5", -0.5}, {"5.", 5},  {"1e3", 1000},     {"1e", 1},
        {"1e+", 1},  {"2E-2", 0.02}, {"1,000", 1},  {"- 5", 0}, {"inf", 0},        {"nan", 0},
        {"0x1A", 0}, {"1e999", 0},   {"-", 0},      {".", 0},   {"12 34", 12},     {"-0", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text), c.value) << c.text;
    EXPECT_TRUE(HasLeadingNumber(" 7F"));
    EXPECT_FALSE(HasLeadingNumber("F7"));
}

TEST(ParseLeadingNumber, IgnoresTheProcessLocale) {
    // A comma-decimal locale must not change how "72.5" reads or how 0.5 is written.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no comma-decimal locale installed";
    }
    EXPECT_DOUBLE_EQ(ParseLeadingNumber("72.5"), 72.5);
    EXPECT_EQ(FormatNumber(0.5), "0.5");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(Rounding, HalfUpTowardsPlusInfinity) {
    EXPECT_DOUBLE_EQ(RoundTo(-10.25, 1), -10.2);
    EXPECT_DOUBLE_EQ(RoundTo(10.25, 1), 10.3);
    EXPECT_DOUBLE_EQ(RoundTo(0.25, 1), 0.3);
    EXPECT_DOUBLE_EQ(RoundTo(-0.25, 1), -0.2);
    EXPECT_DOUBLE_EQ(RoundTo(-2.5, 0), -2.0);  // std::round would give -3
    EXPECT_DOUBLE_EQ(RoundTo(0.0123456789, 7), 0.0123457);
    EXPECT_DOUBLE_EQ(Floor(-0.5), -1.0);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_DOUBLE_EQ(RoundHalfEven(3.5), 4.0);
}

}  // namespace
}  // namespace kaldrix::engine
