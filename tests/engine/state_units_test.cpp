// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/state_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "csv_table.h"
#include "engine/number_text.h"

namespace kaldrix::engine {
namespace {

using testing::CsvTable;
using testing::LastDigitUnit;
constexpr UnitSystem SI = UnitSystem::Si;
constexpr double Atmosphere = 101325;

const StateProperty& Property(std::string_view name) {
    for (const StateProperty& p : StateProperties) {
        if (p.Name == name) return p;
    }
    throw std::runtime_error("no property " + std::string(name));
}

double Si(const MoistAirState& s, std::string_view name) {
    return ShownValue(Property(name), s, SI);
}

// Saturated air at 101.325 kPa in SI units against ASHRAE 2021 Table 2's SI columns (a newer
// real-gas model: about 0.1 % from -40 to 90 C, looser below): the humidity ratio, the volume,
// and the enthalpy and entropy with their SI zero (dry air at 0 C), which the I-P values put at
// 0 F; also the dry air's own enthalpy, 0 at 0 C. The vapour pressure of saturated air is
// x_w P = P W_s / (0.621945 + W_s) with the table's W_s (ASHRAE's ratio of molar masses).
TEST(StateUnits, SaturatedAirAgainstTheSiTable) {
    const CsvTable table("ashrae_table2.csv");
    int checked = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table.Text(i, "source_id") != "S1") continue;
        const double tC = table.Number(i, "t_C");
        const SolvedState solved = SolveMoistAir(PairInput::DbRh(tC * 1.8 + 32, 100), Atmosphere);
        ASSERT_TRUE(solved.State) << tC;
        const MoistAirState& s = *solved.State;
        const double loose = tC < -40 ? 3 : 1;
        const double ws = table.Number(i, "W_s_lbw_per_lbda");
        EXPECT_NEAR(Si(s, "DryBulb"), tC, 1e-9);
        EXPECT_NEAR(Si(s, "HumRatio"), ws, 1e-3 * loose * ws + 5e-8) << tC;
        EXPECT_NEAR(Si(s, "SatHumRatio"), ws, 1e-3 * loose * ws + 5e-8) << tC;
        EXPECT_NEAR(Si(s, "SpecVolume"), table.Number(i, "v_s_m3_per_kgda"), 1e-3 * loose + 5e-5)
            << tC;
        const double hs = table.Number(i, "h_s_kJ_per_kgda");
        EXPECT_NEAR(Si(s, "Enthalpy"), hs, 1e-3 * loose * std::fabs(hs) + 0.02) << tC;
        const double hda = table.Number(i, "h_da_kJ_per_kgda");
        EXPECT_NEAR(Si(s, "DryAirEnthalpy"), hda, 1e-3 * std::fabs(hda) + 0.002) << tC;
        const double ss = table.Number(i, "s_s_kJ_per_kgdaK");
        EXPECT_NEAR(Si(s, "Entropy"), ss, 2e-3 * loose * std::fabs(ss) + 1e-4) << tC;
        // W_s printed to 7 places: half of that moves p_w by up to 0.7 % at -60 C.
        const double printed = 0.5 * LastDigitUnit(table.Text(i, "W_s_lbw_per_lbda"));
        const double pw = Atmosphere * ws / (0.621945 + ws) / 1000;
        EXPECT_NEAR(Si(s, "VapourPressure"), pw,
                    1.5e-3 * loose * pw + Atmosphere * printed / 0.621945 / 1000)
            << tC;
        ++checked;
    }
    EXPECT_EQ(checked, 151);
}

// The saturation pressure at the dry bulb against ASHRAE 2021 Table 3 (IAPWS, within about
// 0.05 %; to 1e-5 where the row is Hyland-Wexler's own), over ice below 0 C, over water above.
TEST(StateUnits, SaturationPressureAgainstPublishedTables) {
    const CsvTable table("psat.csv");
    int checked = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double tC = table.Number(i, "t_C");
        const std::string phase = table.Text(i, "phase");
        if ((phase == "ice") != (tC < 0)) continue;
        // A dry state at that dry bulb (its humidity ratio far below saturation everywhere).
        const SolvedState solved =
            SolveMoistAir(PairInput::DbHumRatio(tC * 1.8 + 32, 1e-6), Atmosphere);
        if (!solved.State) continue;
        const double expected = table.Number(i, "p_ws_Pa") / 1000;
        const bool own = table.Text(i, "formulation") == "Hyland-Wexler 1983";
        const std::string unit = table.Text(i, "unit_as_published");
        const double scale = unit == "kPa" ? 1 : (unit == "psia" ? PascalsPerPsi / 1000 : 1e-3);
        const double printed = 0.5 * LastDigitUnit(table.Text(i, "value_as_published")) * scale;
        EXPECT_NEAR(Si(*solved.State, "SatPressure"), expected,
                    (own ? 1e-5 : 1e-3) * expected + printed)
            << tC << " C " << table.Text(i, "reference");
        ++checked;
    }
    EXPECT_GT(checked, 190);
}

// 20 C, 50 % at sea level with 1000 m3/h of local air (588.58 CFM), in SI units, against ASHRAE
// Fundamentals ch. 1 by hand: p_ws(20 C) = 2.3392 kPa (Table 3), enhancement factor f = 1.0044,
// so x_w = 0.5 f p_ws / p = 0.011595 and p_w = 1.1748 kPa; W = 0.621945 x_w / (1 - x_w) =
// 0.0072963; h = 1.006 t + W (2501 + 1.86 t) = 38.64 kJ/kg; v = 0.287042 T (1 + 1.607858 W) /
// p = 0.84021 m3/kg; dry air 1000 / 0.84021 = 1190.2 kg/h, 19.84 kg/min; its heat content
// 38.64 x 1190.2 / 3.6 = 12775 W; W_s(20 C) = 0.014761 (Table 2); absolute humidity
// W / v = 8.684 g/m3. The ideal-gas relations hold to about 0.2 % here.
TEST(StateUnits, SiRowAgainstHandValues) {
    const SolvedState solved = SolveMoistAir(PairInput::DbRh(68, 50), Atmosphere);
    ASSERT_TRUE(solved.State);
    const double cfm = ToInchPound(Quantity::AirFlow, SI, 1000);
    const StateRow r = RowIn(SI, *solved.State, cfm, true);
    EXPECT_EQ(r.DryBulb, 20);
    EXPECT_EQ(r.RelHumidity, 50);
    EXPECT_EQ(r.Cfm, 1000);
    EXPECT_EQ(r.Cfh, 1000);
    const auto near = [](double value, double expected, double relative) {
        return std::fabs(value - expected) <= relative * std::fabs(expected);
    };
    EXPECT_PRED3(near, r.HumRatio, 0.0072963, 2e-3);
    EXPECT_PRED3(near, r.Grains, 7.2963, 2e-3);
    EXPECT_PRED3(near, r.Enthalpy, 38.64, 2e-3);
    EXPECT_PRED3(near, r.SpecVolume, 0.84021, 1e-3);
    EXPECT_PRED3(near, r.Density, 1 / 0.84021, 1e-3);
    EXPECT_PRED3(near, r.DryLbPerHour, 1190.2, 1e-3);
    EXPECT_PRED3(near, r.DryLbPerMin, 19.837, 1e-3);
    EXPECT_PRED3(near, r.MoistLbPerHour, 1190.2 * 1.0072963, 1e-3);
    EXPECT_PRED3(near, r.BtuPerHourRaw, 12775, 3e-3);
    EXPECT_PRED3(near, r.Tons, 12.775, 3e-3);  // kW
    EXPECT_PRED3(near, r.VapourPressure, 1.1748, 1e-3);
    EXPECT_PRED3(near, r.SatPressure, 2.3392, 5e-4);
    EXPECT_PRED3(near, r.SatHumRatio, 0.014761, 1e-3);
    EXPECT_PRED3(near, r.AbsHumidity, 8.684, 2e-3);
    EXPECT_PRED3(near, r.Cp, 1.006 + 1.86 * 0.0072963, 3e-3);  // kJ/(kg K) per kg dry air
    // sqrt(1.4 R T / M) with the mixture's 28.838 g/mol is 344.0 m/s; the formulation divides by
    // the dry air's mass per mole only (28.629 g/mol): x sqrt(28.838 / 28.629) = 345.2 m/s.
    EXPECT_PRED3(near, r.SoundSpeed, 345.2, 2e-3);
    // Each field rounded to its SI places: 4 for the volume, 3 for the enthalpy.
    EXPECT_EQ(r.SpecVolume, std::round(r.SpecVolume * 1e4) / 1e4);
    EXPECT_EQ(r.Enthalpy, std::round(r.Enthalpy * 1e3) / 1e3);
    // Standard air is 13.34 ft3/lb in either system: 0.83279 m3/kg, 1000 / 0.83279 kg/h.
    const StateRow standard = RowIn(SI, *solved.State, cfm, false);
    EXPECT_EQ(standard.FlowSpecVolume, 0.8328);
    EXPECT_EQ(standard.SpecVolume, r.SpecVolume);
    EXPECT_PRED3(near, standard.DryLbPerHour, 1000 / 0.832789, 1e-5);
}

// The I-P row is the worksheet's, and the SI solve results are the I-P ones converted.
TEST(StateUnits, InchPoundRowAndSolveResults) {
    const MoistAirState s = *SolveMoistAir(PairInput::DbRh(70, 50), Atmosphere).State;
    const StateRow ip = RowIn(UnitSystem::InchPound, s, 1000, false);
    EXPECT_EQ(ip.DryBulb, 70);
    EXPECT_EQ(ip.Cfm, 1000);
    EXPECT_EQ(ip.FlowSpecVolume, 13.34);
    const auto results = SolveResultsIn(SI, s, false);
    EXPECT_NEAR(results[1], (70 - 32) / 1.8, 1e-12);
    EXPECT_NEAR(results[10], (s.Enthalpy - 7.6921) * 2.32444444444444, 1e-12);
    EXPECT_NEAR(results[9], 13.34 * 0.028316846592 / 0.45359237, 1e-9);
    EXPECT_EQ(results[4], s.RelHumidity);
}

// A text typed in SI as the engine reads it: its leading number in I-P (20 C is 68 F, "abc" reads
// 0 C, 32 F; 1000 m3/h is 588.5778 CFM); empty stays missing, and I-P texts stay as typed.
TEST(StateUnits, FieldTextInInchPound) {
    EXPECT_EQ(FieldTextInInchPound("20", Quantity::Temperature, SI), "68");
    EXPECT_EQ(FieldTextInInchPound("-40C", Quantity::Temperature, SI), "-40");
    EXPECT_EQ(FieldTextInInchPound("abc", Quantity::Temperature, SI), "32");
    EXPECT_EQ(FieldTextInInchPound("", Quantity::Temperature, SI), "");
    EXPECT_EQ(FieldTextInInchPound("50", Quantity::Percent, SI), "50");
    EXPECT_NEAR(ParseLeadingNumber(FieldTextInInchPound("1000", Quantity::AirFlow, SI)), 588.57778,
                1e-5);
    EXPECT_EQ(FieldTextInInchPound("72F", Quantity::Temperature, UnitSystem::InchPound), "72F");
}

// An I-P text as SI shows it: converted, rounded to its own places or at least the ones asked
// ((70 - 32) / 1.8 = 21.11; 1000 CFM = 1699.01 m3/h; 58.45 F = 14.69 C).
TEST(StateUnits, ShownFieldText) {
    EXPECT_EQ(ShownFieldText("70", Quantity::Temperature, SI, 1), "21.1");
    EXPECT_EQ(ShownFieldText("68", Quantity::Temperature, SI, 1), "20");
    EXPECT_EQ(ShownFieldText("58.45", Quantity::Temperature, SI, 1), "14.69");
    EXPECT_EQ(ShownFieldText("1000", Quantity::AirFlow, SI, 0), "1699");
    // 588.5779643 CFM (1000 m3/h as I-P holds it) shows two places at most: 1000.00.
    EXPECT_EQ(ShownFieldText("588.5779643", Quantity::AirFlow, SI, 0), "1000");
    EXPECT_EQ(ShownFieldText("", Quantity::Temperature, SI, 1), "");
    EXPECT_EQ(ShownFieldText("abc", Quantity::Temperature, SI, 1), "abc");
    EXPECT_EQ(ShownFieldText("70", Quantity::Temperature, UnitSystem::InchPound, 1), "70");
}

}  // namespace
}  // namespace kaldrix::engine
