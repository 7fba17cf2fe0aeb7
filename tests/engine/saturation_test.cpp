// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/saturation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "csv_table.h"
#include "engine/units.h"

namespace kaldrix::engine {
namespace {

using testing::CsvTable;
using testing::LastDigitUnit;

constexpr double Atmosphere = 101325.0;

TEST(SaturationPressure, BranchPointAndRoomTemperature) {
    // Liquid branch from 273.15 K on (Hyland-Wexler liquid value 611.213 Pa); the ice branch
    // just below: the ice value at 273.15 (611.153 Pa) less 0.001 K of its ~50.3 Pa/K slope.
    EXPECT_NEAR(SaturationPressure(273.15), 611.213, 0.002);
    EXPECT_NEAR(SaturationPressure(273.149), 611.153 - 0.0503, 0.002);
    EXPECT_NEAR(SaturationPressure(293.15), 2338.8, 0.05);
}

TEST(SaturationPressure, PublishedTables) {
    const CsvTable table("psat.csv");
    ASSERT_GT(table.size(), 200u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double T = table.Number(i, "T_K");
        const std::string phase = table.Text(i, "phase");
        if (phase == "ice" && T >= 273.15) continue;  // the liquid branch holds from 273.15 K
        if (phase == "liquid" && T < 273.15) continue;
        const double expected = table.Number(i, "p_ws_Pa");
        // Half a unit of the last digit as published, in pascals.
        const std::string unit = table.Text(i, "unit_as_published");
        const double scale = unit == "kPa" ? 1000 : (unit == "psia" ? PascalsPerPsi : 1);
        const double printed = 0.5 * LastDigitUnit(table.Text(i, "value_as_published")) * scale;
        // Hyland-Wexler rows to their printed digits; the newer IAPWS tables within about 0.05 %.
        const bool sameFormulation = table.Text(i, "formulation") == "Hyland-Wexler 1983";
        const double relative = sameFormulation ? 1e-5 : 1e-3;
        EXPECT_NEAR(SaturationPressure(T), expected, relative * expected + printed)
            << "T = " << T << " K, " << table.Text(i, "reference");
    }
}

TEST(SaturationPressure, SlopeIsTheDerivative) {
    for (const double T : {173.15, 250.0, 273.0, 273.3, 293.15, 350.0, 420.0}) {
        const double h = 1e-4;
        const double numeric = (SaturationPressure(T + h) - SaturationPressure(T - h)) / (2 * h);
        EXPECT_NEAR(SaturationPressureSlope(T) / numeric, 1.0, 1e-7) << T;
        EXPECT_DOUBLE_EQ(SaturationPressureSlope(T, SaturationPressure(T)),
                         SaturationPressureSlope(T));
    }
}

TEST(VirialCoefficients, HylandWexlerTables) {
    const CsvTable table("hw83_virial.csv");
    ASSERT_EQ(table.size(), 40u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string quantity = table.Text(i, "quantity");
        const double T = table.Number(i, "T_K");
        const VirialCoefficients c = VirialCoefficientsAt(T);
        const VirialTerm* term = nullptr;
        if (quantity.rfind("Baa", 0) == 0 || quantity == "dBaa_dT") term = &c.Baa;
        if (quantity == "Baw" || quantity == "dBaw_dT") term = &c.Baw;
        if (quantity == "Caaa" || quantity == "dCaaa_dT") term = &c.Caaa;
        if (quantity == "Caaw" || quantity == "dCaaw_dT") term = &c.Caaw;
        if (quantity == "Caww" || quantity == "dCaww_dT") term = &c.Caww;
        ASSERT_NE(term, nullptr) << quantity;
        const bool slope = quantity[0] == 'd';
        const double value = slope ? term->slope : term->value;
        const std::string printed = table.Text(i, "value");
        // The paper prints some of its own fits' values to rounder figures than it shows.
        const double expected = table.Number(i, "value");
        const double tolerance = std::max(LastDigitUnit(printed), 5e-4 * std::fabs(expected));
        EXPECT_NEAR(value, expected, tolerance) << quantity << " at " << T;
    }
}

TEST(VirialCoefficients, DerivativesMatchTheValues) {
    // Central differences of the values; C_www is left out: the derivatives of its formula are
    // not the exact ones and are kept as Hyland and Wexler (1983) give them.
    for (const double T : {180.0, 250.0, 293.15, 360.0, 450.0}) {
        const double h = 1e-3;
        const VirialCoefficients lo = VirialCoefficientsAt(T - h);
        const VirialCoefficients mid = VirialCoefficientsAt(T);
        const VirialCoefficients hi = VirialCoefficientsAt(T + h);
        const VirialTerm VirialCoefficients::*members[] = {
            &VirialCoefficients::Baa,  &VirialCoefficients::Baw,  &VirialCoefficients::Bww,
            &VirialCoefficients::Caaa, &VirialCoefficients::Caaw, &VirialCoefficients::Caww};
        for (const auto m : members) {
            const double slope = ((hi.*m).value - (lo.*m).value) / (2 * h);
            const double curvature = ((hi.*m).slope - (lo.*m).slope) / (2 * h);
            EXPECT_NEAR((mid.*m).slope, slope, 1e-6 * std::fabs(slope) + 1e-9) << T;
            EXPECT_NEAR((mid.*m).curvature, curvature, 1e-5 * std::fabs(curvature) + 1e-9) << T;
        }
        // Hyland and Wexler's dC_www/dT has 2 C_www / T where the exact derivative of
        // C_www = R^2 T^2 c + B_ww^2 has 2 (C_www - B_ww^2) / T: it exceeds it by 2 B_ww^2 / T.
        const double cSlope = (hi.Cwww.value - lo.Cwww.value) / (2 * h);
        const double excess = 2 * mid.Bww.value * mid.Bww.value / T;
        EXPECT_NEAR(mid.Cwww.slope, cSlope + excess, 1e-6 * std::fabs(cSlope + excess)) << T;
    }
}

// Derivatives added later to coefficients evaluated without them are the ones evaluated at once,
// to the last bit, and coefficients asked for fewer derivatives leave the others 0.
TEST(VirialCoefficients, DerivativesAddedLaterAreTheSame) {
    for (const double T : {180.0, 273.15, 293.15, 450.0}) {
        const VirialCoefficients both = VirialCoefficientsAt(T, VirialDerivatives::Both);
        VirialCoefficients later = VirialCoefficientsAt(T, VirialDerivatives::None);
        EXPECT_EQ(later.Baa.slope, 0);
        EXPECT_EQ(later.Cwww.curvature, 0);
        AddVirialDerivatives(T, VirialDerivatives::First, later);
        EXPECT_EQ(later.Caww.curvature, 0);
        EXPECT_EQ(later.Bww.slope, both.Bww.slope);
        AddVirialDerivatives(T, VirialDerivatives::Both, later);
        EXPECT_EQ(std::memcmp(&later, &both, sizeof later), 0) << T;
        SaturationState filled;
        filled.coefficients = both;  // filled again below, from nothing
        FillSaturationState(Atmosphere, T, VirialDerivatives::None, filled);
        const SaturationState s = SaturationAt(Atmosphere, T, VirialDerivatives::None);
        EXPECT_EQ(std::memcmp(&filled, &s, sizeof s), 0) << T;
    }
}

TEST(VirialCoefficients, MixtureRulesReduceToThePureCoefficients) {
    const VirialCoefficients c = VirialCoefficientsAt(293.15);
    EXPECT_DOUBLE_EQ(MixtureB(c, 1).value, c.Baa.value);
    EXPECT_DOUBLE_EQ(MixtureB(c, 0).curvature, c.Bww.curvature);
    EXPECT_DOUBLE_EQ(MixtureC(c, 1).slope, c.Caaa.slope);
    EXPECT_DOUBLE_EQ(MixtureC(c, 0).value, c.Cwww.value);
    // Half and half: B = (Baa + 2 Baw + Bww) / 4.
    EXPECT_NEAR(MixtureB(c, 0.5).value, (c.Baa.value + 2 * c.Baw.value + c.Bww.value) / 4, 1e-9);
}

TEST(CubicRoot, ThreeRealRootsByIndexAndOneRealRootWhateverTheIndex) {
    // (x - 1)(x - 2)(x - 3)
    EXPECT_NEAR(CubicRoot(-6, 11, -6, 0), 1.0, 1e-12);
    EXPECT_NEAR(CubicRoot(-6, 11, -6, 1), 2.0, 1e-12);
    EXPECT_NEAR(CubicRoot(-6, 11, -6, 2), 3.0, 1e-12);
    // (x - 2)(x^2 + 1) and (x + 5)(x^2 + x + 7): one real root each.
    for (const int k : {0, 1, 2}) {
        EXPECT_NEAR(CubicRoot(-2, 1, -2, k), 2.0, 1e-12) << k;
        EXPECT_NEAR(CubicRoot(6, 12, 35, k), -5.0, 1e-12) << k;
    }
}

TEST(QuadraticRoot, SmallerAndLarger) {
    // 2 (y - 1)(y - 2) and -(y + 3)(y - 4)
    EXPECT_NEAR(QuadraticRoot(2, -6, 4, 0), 1.0, 1e-12);
    EXPECT_NEAR(QuadraticRoot(2, -6, 4, 2), 2.0, 1e-12);
    EXPECT_NEAR(QuadraticRoot(-1, 1, 12, 0), -3.0, 1e-12);
    EXPECT_NEAR(QuadraticRoot(-1, 1, 12, 2), 4.0, 1e-12);
}

TEST(MolarVolume, RoomTemperatureDryAir) {
    const double ideal = GasConstant * 293.15 / Atmosphere;
    EXPECT_NEAR(ideal, 24055, 0.5);
    const double v = MoistAirMolarVolume(Atmosphere, 293.15, 1.0);
    EXPECT_NEAR(v, 24046, 0.5);
    EXPECT_LT(v, ideal);
    EXPECT_DOUBLE_EQ(DryAirMolarVolume(Atmosphere, 293.15), v);
    // The root satisfies P v / (R T) = 1 + B / v + C / v^2.
    const VirialCoefficients c = VirialCoefficientsAt(293.15);
    EXPECT_NEAR(v / ideal, 1 + c.Baa.value / v + c.Caaa.value / (v * v), 1e-12);
}

TEST(MolarVolume, HylandWexlerDryAir) {
    const CsvTable table("hw83_dry_air.csv");
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double T = table.Number(i, "T_K");
        const double P = table.Number(i, "P_MPa") * 1e6;
        const double v = DryAirMolarVolume(P, T) / MolarMassAir * 1e-3;  // m3/kg
        const std::string printed = table.Text(i, "v_m3_per_kg");
        EXPECT_NEAR(v, table.Number(i, "v_m3_per_kg"), LastDigitUnit(printed))
            << T << " K, " << P << " Pa";
    }
}

TEST(CondensedPhase, HylandWexlerVolumes) {
    const CsvTable table("hw83_water_saturation.csv");
    int checked = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string quantity = table.Text(i, "quantity");
        if (quantity != "v_ice_sat" && quantity != "v_liquid_sat") continue;
        const double T = table.Number(i, "T_K");
        // The ice formula holds up to 273.15 K; the table's ice point row is 273.16 K.
        const double Tused = quantity == "v_ice_sat" ? std::min(T, 273.15) : T;
        const double v = CondensedMolarVolume(Tused) / MolarMassWater * 1e-3;  // m3/kg
        EXPECT_NEAR(v / table.Number(i, "value"), 1.0, 3e-4) << quantity << " at " << T;
        ++checked;
    }
    EXPECT_EQ(checked, 8);
}

TEST(CondensedPhase, HenryTermIsZeroBelowFreezing) {
    EXPECT_EQ(HenryTerm(273.149, Atmosphere), 0.0);
    EXPECT_EQ(HenryTerm(200.0, Atmosphere), 0.0);
    const double beta = HenryTerm(293.15, Atmosphere);
    EXPECT_GT(beta, 0.0);
    // Inversely proportional to the pressure.
    EXPECT_NEAR(HenryTerm(293.15, 2 * Atmosphere), beta / 2, 1e-15 * beta);
}

TEST(EnhancementFactor, AtOneAtmosphere) {
    EXPECT_NEAR(EnhancementFactor(Atmosphere, 293.15), 1.00408, 5e-6);
    EXPECT_NEAR(EnhancementFactor(Atmosphere, 273.15), 1.00401, 5e-6);
    EXPECT_NEAR(EnhancementFactor(Atmosphere, 253.15), 1.00438, 5e-6);
}

TEST(EnhancementFactor, HylandWexlerTables) {
    const CsvTable table("enhancement_factor.csv");
    ASSERT_EQ(table.size(), 24u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double T = table.Number(i, "T_K");
        const double P = table.Number(i, "P_MPa") * 1e6;
        // f - 1 grows nearly in proportion to the pressure: at 0.1 MPa the table's own
        // tolerance, above it also f - 1 to 1 %.
        const double expected = table.Number(i, "f");
        const double tolerance =
            P <= 1e5 ? table.Number(i, "test_tolerance")
                     : std::max(table.Number(i, "test_tolerance"), 0.01 * (expected - 1));
        EXPECT_NEAR(EnhancementFactor(P, T), expected, tolerance) << T << " K, " << P << " Pa";
    }
}

TEST(EnhancementFactor, IsTheFixedPointOfTheSaturationComposition) {
    const SaturationState s = SaturationAt(Atmosphere, 293.15);
    EXPECT_DOUBLE_EQ(s.f, EnhancementFactor(Atmosphere, 293.15));
    EXPECT_DOUBLE_EQ(s.xas, 1 - s.f * s.pws / Atmosphere);
    EXPECT_DOUBLE_EQ(s.Ws, HumRatioFromMoleFrac(s.xas));
    EXPECT_DOUBLE_EQ(SaturationHumRatio(Atmosphere, 293.15), s.Ws);
}

TEST(SaturationComposition, PublishedSaturationHumidityRatios) {
    // Newer real-gas tables: within 0.1 % from -40 to 90 C, looser at the cold end.
    const CsvTable table("ashrae_table2.csv");
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double tC = table.Number(i, "t_C");
        const double T = tC + 273.15;
        const double expected = table.Number(i, "W_s_lbw_per_lbda");
        const double printedUnit = LastDigitUnit(table.Text(i, "W_s_lbw_per_lbda"));
        const double tolerance = (tC < -40 ? 3e-3 : 1e-3) * expected + printedUnit;
        EXPECT_NEAR(SaturationHumRatio(Atmosphere, T), expected, tolerance) << tC << " C";
    }
}

}  // namespace
}  // namespace kaldrix::engine
