#include "engine/altitude.h"

#include <gtest/gtest.h>

namespace kaldrix::engine {
namespace {

TEST(AltitudeList, EveryItemGivesItsTabulatedPressure) {
    // The pascal column of the preferences' altitude table.
    const double pascals[] = {105046, 103184, 101325, 99492, 97732, 94210, 90823,
                              87437,  84321,  81206,  78192, 75246, 72435, 69692,
                              57196,  46597,  30139,  18828, 11649, 7246};
    ASSERT_EQ(AltitudeList.size(), std::size(pascals));
    for (std::size_t i = 0; i < AltitudeList.size(); ++i) {
        EXPECT_EQ(PressureFromInchesOfMercury(AltitudeList[i].InchesOfMercury), pascals[i])
            << AltitudeList[i].Text;
        EXPECT_EQ(AltitudePressure(AltitudeList[i].Text), pascals[i]);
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
