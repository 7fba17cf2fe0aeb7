// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/altitude.h"

#include <gtest/gtest.h>

namespace kaldrix::engine {
namespace {

TEST(AltitudeList, EveryItemGivesItsTabulatedPressure) {
    // The preferences' altitude table: each item's text with its blanks, and its pascals.
    const struct {
        const char* text;
        double pascals;
    } table[] = {
        {"-1,000 ft ", 105046}, {"  -500 ft ", 103184}, {"sea level ", 101325},
        {"   500 ft ", 99492},  {" 1,000 ft ", 97732},  {" 2,000 ft ", 94210},
        {" 3,000 ft ", 90823},  {" 4,000 ft ", 87437},  {" 5,000 ft ", 84321},
        {" 6,000 ft ", 81206},  {" 7,000 ft ", 78192},  {" 8,000 ft ", 75246},
        {" 9,000 ft ", 72435},  {"10,000 ft ", 69692},  {"15,000 ft ", 57196},
        {"20,000 ft ", 46597},  {"30,000 ft ", 30139},  {"40,000 ft ", 18828},
        {"50,000 ft ", 11649},  {"60,000 ft ", 7246},
    };
    ASSERT_EQ(AltitudeList.size(), std::size(table));
    for (std::size_t i = 0; i < AltitudeList.size(); ++i) {
        EXPECT_EQ(AltitudeList[i].Text, table[i].text) << i;
        EXPECT_EQ(PressureFromInchesOfMercury(AltitudeList[i].InchesOfMercury), table[i].pascals)
            << table[i].text;
        EXPECT_EQ(AltitudePressure(table[i].text), table[i].pascals);
    }
}

TEST(AltitudePressure, TrimmedMatch) {
    EXPECT_EQ(AltitudePressure("1,000 ft"), 97732);
    EXPECT_EQ(AltitudePressure("  sea level"), 101325);
    EXPECT_EQ(AltitudePressure("-500 ft"), 103184);
    EXPECT_FALSE(AltitudePressure("1000 ft").has_value());
    EXPECT_FALSE(AltitudePressure("").has_value());
    EXPECT_FALSE(AltitudePressure("Sea Level").has_value());
}

}  // namespace
}  // namespace kaldrix::engine
