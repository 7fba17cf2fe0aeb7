// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The text as std::to_chars writes it with 15 significant digits (how FormatNumber wrote it
// before its quicker form), over every kind of value: rounded values as the rows hold them,
// whole numbers, powers of ten at the ends of the fixed notation, long fractions, random bit
// patterns over the whole range, subnormals.
TEST(FormatNumber, SameTextAsFifteenDigitsOfToChars) {
    const auto reference = [](double x) {
        char buffer[64];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15).ptr;
        const std::string text(buffer, end);
        return text == "-0" ? std::string("0") : text;
    };
    std::vector<double> values = {std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  999999999999999.0,
                                  1e15,
                                  999999999999999.9,
                                  0.0001,
                                  0.00009999999999999999,
                                  9.999999999999999e-5,
                                  0.1 + 0.2};
    for (int e = -320; e <= 308; ++e) {
        values.push_back(std::pow(10.0, e));
        values.push_back(-3.0 * std::pow(10.0, e));
    }
    std::mt19937_64 random(14);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        values.push_back(x);
        const double scale = std::pow(10.0, static_cast<int>(random() % 9));
        const double rounded = RoundTo(static_cast<double>(random() % 100000000) / scale, 7);
        values.push_back(random() % 2 ? rounded : -rounded);
        values.push_back(static_cast<double>(random() % 4000000000000000ULL));
        values.push_back(
            std::ldexp(static_cast<double>(random() >> 11), -60 + int(random() % 120)));
    }
    int differing = 0;
    for (const double x : values) {
        if (!std::isfinite(x)) continue;  // "0", tested below
        if (FormatNumber(x) != reference(x) && ++differing < 10) {
            ADD_FAILURE() << FormatNumber(x) << " for " << reference(x);
        }
    }
    EXPECT_EQ(differing, 0);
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
        {"72", 72},   {"72F", 72},    {"abc", 0},    {"", 0},       {"  -3.5x", -3.5}, {"\t12", 12},
        {"+4", 4},    {".5", 0.5},    {"-.5", -0.5}, {"5.", 5},     {"1e3", 1000},     {"1e", 1},
        {"1e+", 1},   {"2E-2", 0.02}, {"- 5", 0},    {"inf", 0},    {"nan", 0},        {"0x1A", 0},
        {"1e999", 0}, {"-", 0},       {".", 0},      {"12 34", 12}, {"-0", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text), c.value) << c.text;
    EXPECT_TRUE(HasLeadingNumber(" 7F"));
    EXPECT_FALSE(HasLeadingNumber("F7"));
}

TEST(ParseLeadingNumber, CommaThousandsSeparatorsInGroupsOfThree) {
    const ParseCase cases[] = {
        {"1,000", 1000},
        {"12,500.5", 12500.5},
        {"1,000,000", 1000000},
        {"-1,000", -1000},
        {"+999,999", 999999},
        {" 4,545 CFM", 4545},
        {"1,000e3", 1e6},
        {"1,000F", 1000},
        // A comma that does not start a group of exactly three ends the number there.
        {"1,5", 1},
        {"1,00", 1},
        {",5", 0},
        {"1,0000", 1},
        {"1,000,00", 1000},
        {"1,000,", 1000},
        {"1,", 1},
        {"1,,000", 1},
        {"1000,000", 1000},  // a first group of four digits is no grouped number
        {"0,500", 0},        // nor one that starts with 0: a decimal comma, not 500
        {"1.000,5", 1},
        {".5,000", 0.5},
        // The other rules are unchanged.
        {"72F", 72},
        {"abc", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text), c.value) << c.text;
    EXPECT_TRUE(HasLeadingNumber("1,000"));
    EXPECT_FALSE(HasLeadingNumber(",000"));
}

TEST(ParseWholeNumber, TheWholeTextIsOneNumber) {
    const ParseCase numbers[] = {
        {"72", 72},    {" 1,000 ", 1000}, {"12,500.5", 12500.5},
        {"-.5", -0.5}, {"5.", 5},         {"2E-2", 0.02},
    };
    for (const auto& c : numbers) {
        ASSERT_TRUE(ParseWholeNumber(c.text).has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*ParseWholeNumber(c.text), c.value) << c.text;
    }
    for (const char* text : {"", " ", "72F", "abc", "1,5", "1,00", ",5", "1e", "nan", "inf",
                             "1e309", "0x1A", "12 34", "50,5"}) {
        EXPECT_FALSE(ParseWholeNumber(text).has_value()) << text;
    }
}

// The largest double is 1.7976931348623157e308 and the smallest 4.9e-324: beyond the one a
// number is too large, below the other it is merely 0.
TEST(LeadingNumberTooLarge, BeyondTheLargestDoubleEitherWay) {
    for (const char* text : {"1e309", "-1e309", " 2e400F", "1.8e308", "17976931348623159e292",
                             "0.0001e313", "1e99999999999999999999", "1,000e306", "1e309x"}) {
        EXPECT_TRUE(LeadingNumberTooLarge(text)) << text;
        EXPECT_EQ(ParseLeadingNumber(text), 0) << text;
    }
    for (const char* text : {"1e308", "-1.7976931348623157e308", "1e-400", "-1e-99999", "0e999",
                             "0.000e400", "1e", "abc", ""}) {
        EXPECT_FALSE(LeadingNumberTooLarge(text)) << text;
    }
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
