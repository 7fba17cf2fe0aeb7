// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "csv_table.h"
#include "engine/units.h"
#include "engine/worksheet.h"

namespace kaldrix::engine {
namespace {

using testing::CsvTable;

constexpr double Atmosphere = 101325.0;

struct PropertyCase {
    double dryBulb, relHumidity;
    double enthalpy, specVolume, entropy, cv, cp, ratio, sound;
};

TEST(Properties, TableOfSolvedStates) {
    const PropertyCase cases[] = {
        {70, 50, 25.367, 13.516, 0.05167, 0.1742, 0.2437, 1.399, 1134},
        {0, 50, 0.418, 11.586, 0.00099, 0.1714, 0.2401, 1.401, 1050},
        {150, 20, 73.769, 16.194, 0.13995, 0.1836, 0.2559, 1.394, 1239},
    };
    for (const auto& c : cases) {
        Worksheet e;
        e.LocalCfmMode = 1;
        e.CurrentState = 1;
        double rh = c.relHumidity, w = 0, h = 0;
        ASSERT_EQ(SolveState(e, c.dryBulb, 0, 0, rh, w, h, ModeNumber(InputKind::DbRh)),
                  SolveStatus::Ok);
        const StateRow& r = e.StateTable[1];
        EXPECT_DOUBLE_EQ(r.Enthalpy, c.enthalpy) << c.dryBulb;
        EXPECT_DOUBLE_EQ(r.SpecVolume, c.specVolume) << c.dryBulb;
        EXPECT_DOUBLE_EQ(r.Entropy, c.entropy) << c.dryBulb;
        EXPECT_DOUBLE_EQ(r.Cv, c.cv) << c.dryBulb;
        EXPECT_DOUBLE_EQ(r.Cp, c.cp) << c.dryBulb;
        EXPECT_NEAR(r.Cp / r.Cv, c.ratio, 0.0005) << c.dryBulb;
        EXPECT_DOUBLE_EQ(r.SoundSpeed, c.sound) << c.dryBulb;
    }
}

TEST(Properties, DryAirEnthalpyIsZeroAtZeroFahrenheit) {
    const auto english = [](double t) {
        const double T = FahrenheitToKelvin(t);
        return EnglishDryAirEnthalpy(DryAirEnthalpy(T, DryAirMolarVolume(Atmosphere, T)));
    };
    EXPECT_NEAR(english(0), 0.000, 0.0005);
    EXPECT_NEAR(english(32), 7.692, 0.0005);
}

TEST(Properties, CondensedWaterSwitchesFromIceToLiquidAboveFreezing) {
    EXPECT_NEAR(CondensedWaterEnthalpy(273.15), -6007, 1);
    EXPECT_NEAR(CondensedWaterEnthalpy(273.15 + 1e-9), 0, 1);
    // About the latent heat of fusion apart (333.4 J/g).
    EXPECT_NEAR(
        (CondensedWaterEnthalpy(273.15 + 1e-9) - CondensedWaterEnthalpy(273.15)) / MolarMassWater,
        333.4, 0.5);
}

TEST(Properties, HylandWexlerSaturatedWaterAndVapour) {
    const CsvTable table("hw83_water_saturation.csv");
    int checked = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string quantity = table.Text(i, "quantity");
        const double T = table.Number(i, "T_K");
        const double expected = table.Number(i, "value");  // kJ/kg
        double value;
        if (quantity == "h_ice_sat") {
            value = CondensedWaterEnthalpy(T) / MolarMassWater;
        } else if (quantity == "h_liquid_sat") {
            value = CondensedWaterEnthalpy(T) / MolarMassWater;
        } else if (quantity == "h_vapor_sat") {
            value = SaturatedVapourEnthalpy(T) / MolarMassWater;
        } else {
            continue;
        }
        // The table's ice-point value at 273.15 K is printed as -333.409 but its own check
        // uses -333.429: allow the difference. The vapour formula drifts to 2e-4 at 200 C.
        const double tolerance = quantity == "h_vapor_sat" ? 2.5e-4 * expected : 0.03;
        EXPECT_NEAR(value, expected, tolerance) << quantity << " at " << T;
        ++checked;
    }
    EXPECT_EQ(checked, 15);
}

TEST(Properties, PublishedSaturatedAndDryAir) {
    // Newer real-gas tables (SI columns, dry air zero at 0 C): about 0.1 % from -40 to 90 C.
    const CsvTable table("ashrae_table2.csv");
    int checked = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double tC = table.Number(i, "t_C");
        const double T = tC + 273.15;
        const SaturationState s = SaturationAt(Atmosphere, T);
        const double v = MoistAirMolarVolume(Atmosphere, T, s.xas, s.coefficients);
        const double m = s.xas * MolarMassAir;
        const double loose = tC < -40 ? 3 : 1;
        if (table.Has(i, "v_s_m3_per_kgda")) {
            EXPECT_NEAR(v / m * 1e-3, table.Number(i, "v_s_m3_per_kgda"), 1e-3 * loose + 5e-5)
                << tC << " C";
        }
        if (table.Has(i, "h_s_kJ_per_kgda")) {
            const double expected = table.Number(i, "h_s_kJ_per_kgda");
            EXPECT_NEAR(MoistAirEnthalpy(T, v, s.xas) / m, expected,
                        1e-3 * loose * std::fabs(expected) + 0.1)
                << tC << " C";
            ++checked;
        }
        if (table.Has(i, "h_da_kJ_per_kgda")) {
            const double expected = table.Number(i, "h_da_kJ_per_kgda");
            const double ha = DryAirEnthalpy(T, DryAirMolarVolume(Atmosphere, T)) / MolarMassAir;
            EXPECT_NEAR(ha, expected, 1e-3 * std::fabs(expected) + 0.05) << tC << " C";
        }
        if (table.Has(i, "v_da_m3_per_kgda")) {
            const double va = DryAirMolarVolume(Atmosphere, T) / MolarMassAir * 1e-3;
            EXPECT_NEAR(va, table.Number(i, "v_da_m3_per_kgda"), 1e-3 * va) << tC << " C";
        }
    }
    EXPECT_GT(checked, 150);
}

TEST(Properties, HylandWexlerSaturatedMoistAirAtPressure) {
    const CsvTable table("hw83_saturated_moist_air.csv");
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double T = table.Number(i, "T_K");
        const double P = table.Number(i, "P_MPa") * 1e6;
        const SaturationState s = SaturationAt(P, T);
        const double v = MoistAirMolarVolume(P, T, s.xas, s.coefficients);
        const double m = s.xas * MolarMassAir;
        if (table.Has(i, "v_m3_per_kgda")) {
            const double expected = table.Number(i, "v_m3_per_kgda");
            EXPECT_NEAR(v / m * 1e-3 / expected, 1.0, 2e-3) << T << " K, " << P << " Pa";
        }
        const double expected = table.Number(i, "h_kJ_per_kgda");
        EXPECT_NEAR(MoistAirEnthalpy(T, v, s.xas) / m, expected, 2e-3 * std::fabs(expected) + 0.1)
            << T << " K, " << P << " Pa";
    }
}

TEST(Properties, HeatCapacitiesAreTheSlopesOfEnthalpyAndEntropy) {
    // Along an isobar dh = T ds exactly, and both are Cp dT (the dP/dT of the Cp formula leaves out
    // the slopes of B and C, which is worth up to 0.25 % at these states).
    const double xa = 0.99;
    for (const double T : {250.0, 293.15, 330.0}) {
        const double d = 1e-3;
        const auto v = [&](double t) { return MoistAirMolarVolume(Atmosphere, t, xa); };
        const double dh =
            (MoistAirEnthalpy(T + d, v(T + d), xa) - MoistAirEnthalpy(T - d, v(T - d), xa)) /
            (2 * d);
        const double ds = (MoistAirEntropy(Atmosphere, T + d, v(T + d), xa) -
                           MoistAirEntropy(Atmosphere, T - d, v(T - d), xa)) /
                          (2 * d);
        const double cv = IsochoricHeatCapacity(T, v(T), xa);
        const double cp = IsobaricHeatCapacity(T, v(T), xa, cv);
        EXPECT_NEAR(dh / (T * ds), 1.0, 1e-5) << T;
        EXPECT_NEAR(cp / dh, 1.0, 2.5e-3) << T;
        EXPECT_NEAR(cp - cv, 8.31441, 0.05) << T;  // nearly ideal: Cp - Cv = R
    }
}

TEST(Properties, SoundSpeedOfNearlyIdealDryAir) {
    // At low pressure c = sqrt(gamma R T / M): about 343 m/s at 20 C.
    const double P = 1000;
    const double T = 293.15;
    const double v = MoistAirMolarVolume(P, T, 1.0);
    const double cv = IsochoricHeatCapacity(T, v, 1.0);
    const double cp = IsobaricHeatCapacity(T, v, 1.0, cv);
    const double ideal = std::sqrt(cp / cv * 8.31441 * T / (MolarMassAir * 1e-3));
    EXPECT_NEAR(SoundVelocity(T, v, 1.0, cv) / ideal, 1.0, 1e-4);
    EXPECT_NEAR(ideal, 343.2, 0.5);
}

TEST(Properties, EntropyNeedsWaterVapour) {
    const double v = MoistAirMolarVolume(Atmosphere, 293.15, 1.0);
    EXPECT_FALSE(std::isfinite(MoistAirEntropy(Atmosphere, 293.15, v, 1.0)));
}

}  // namespace
}  // namespace kaldrix::engine
