// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/altitude.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/moist_air.h"
#include "engine/number_text.h"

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

// The altitude list is the standard atmosphere within 0.1 % (or its printed digits) up to 30,000 ft
// (its 4,000 ft item, 25.82 inHg, is the farthest: 25.84; most items agree to their printed
// digits).
TEST(StandardAtmosphere, GivesTheAltitudeList) {
    const double feet[] = {-1000, -500, 0,    500,  1000,  2000,  3000,  4000, 5000,
                           6000,  7000, 8000, 9000, 10000, 15000, 20000, 30000};
    for (std::size_t i = 0; i < std::size(feet); ++i) {
        const double inHg = StandardAtmospherePressure(feet[i] * 0.3048) / 3386.417566258;
        const double listed = AltitudeList[i].InchesOfMercury;
        // 8.9 inHg at 30,000 ft is printed to one place: half of it.
        const std::string printed = FormatNumber(listed);
        const double halfDigit = 0.5 * std::pow(10.0, -int(printed.size() - printed.find('.') - 1));
        EXPECT_NEAR(inHg, listed, std::max(1e-3 * listed, halfDigit)) << AltitudeList[i].Text;
    }
}

// Hand values: ASHRAE Fundamentals ch. 1 eq. 3, p = 101.325 (1 - 2.25577e-5 Z)^5.2559 kPa, in
// the troposphere (1600 m: 83.5235 kPa; a mile, 1609.344 m: 83.4275 kPa), and the US Standard
// Atmosphere 1976's table above it (11 km 22632.1 Pa, 15 km 12044.6 Pa, 20 km 5474.9 Pa).
TEST(StandardAtmosphere, HandValuesAndTheirInverse) {
    const struct {
        double metres;
        double pascals;
        double tolerance;
    } cases[] = {{-1000, 113929.0, 2},   {0, 101325, 1e-9},     {1600, 83523.5, 1},
                 {1609.344, 83427.5, 1}, {11000, 22632.1, 0.1}, {15000, 12044.6, 0.1},
                 {20000, 5474.9, 0.1}};
    for (const auto& c : cases) {
        const double p = StandardAtmospherePressure(c.metres);
        EXPECT_NEAR(p, c.pascals, c.tolerance) << c.metres;
        EXPECT_NEAR(StandardAtmosphereElevation(p), c.metres, 1e-6) << c.metres;
    }
    EXPECT_NEAR(StandardAtmospherePressure(LowestElevation()), HighestPressure, 1e-6);
    EXPECT_NEAR(StandardAtmospherePressure(HighestElevation()), LowestPressure, 1e-6);
    EXPECT_LT(LowestElevation(), -6000);
    EXPECT_GT(HighestElevation(), 20000);
}

TEST(ReadTypedPressure, ElevationsAndPressuresWithTheirUnits) {
    using S = TypedPressure::Status;
    const struct {
        const char* text;
        S status;
        bool elevation;
        double pascals;
    } cases[] = {
        {"1600m", S::Ok, true, 83523.5},
        {" 1600 M ", S::Ok, true, 83523.5},
        {"5280 ft", S::Ok, true, 83427.5},
        {"5,280ft", S::Ok, true, 83427.5},
        {"-500 ft", S::Ok, true, 103169.2},  // the list's "-500 ft" is 30.47 inHg = 103184 Pa
        {"29.921 inHg", S::Ok, false, 101325},
        {"14.696 psia", S::Ok, false, 101325.353},  // 14.696 x 6894.757
        {"14.696 PSI", S::Ok, false, 101325.353},
        {"101.325 kPa", S::Ok, false, 101325},
        {"84000 Pa", S::Ok, false, 84000},
        {"", S::NoNumber, false, 0},
        {"ft", S::NoNumber, false, 0},
        {"1e999 m", S::NoNumber, false, 0},
        {"1600", S::NoUnit, false, 0},
        {"1600 km", S::UnknownUnit, false, 0},
        {"1000 mbar", S::UnknownUnit, false, 0},
        {"1,600 m x", S::NoNumber, false, 0},
        {"25000 m", S::OutOfRange, true, 2511.0},  // US Standard Atmosphere 1976
        {"-7000 m", S::OutOfRange, true, 218963},
        {"4 kPa", S::OutOfRange, false, 4000},
        {"201 kPa", S::OutOfRange, false, 201000},
    };
    for (const auto& c : cases) {
        const TypedPressure typed = ReadTypedPressure(c.text);
        EXPECT_EQ(typed.Result, c.status) << c.text;
        EXPECT_EQ(typed.Elevation, c.elevation) << c.text;
        if (c.status == S::Ok) {
            EXPECT_NEAR(typed.Pressure, c.pascals, 1) << c.text;
        } else if (c.status == S::OutOfRange) {
            EXPECT_NEAR(typed.Pressure, c.pascals, 0.01 * c.pascals) << c.text;
        }
    }
    EXPECT_NEAR(ReadTypedPressure("5280 ft").Metres, 1609.344, 1e-9);
}

}  // namespace
}  // namespace kaldrix::engine
