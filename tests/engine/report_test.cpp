// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/report.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/number_text.h"
#include "engine/state_units.h"
#include "engine/validators.h"
#include "engine/worksheet.h"

namespace kaldrix::engine {
namespace {

// A row filled by hand (values as a solve would round them), so the layout is checked on its
// own. The expected text is written out from the report's line list.
Worksheet HandFilledEngine() {
    Worksheet e;
    e.CurrentState = 3;
    StateRow& r = e.StateTable[3];
    r.SpecVolume = 13.5;
    r.Density = 0.07394;
    r.Enthalpy = 25.367;
    r.Entropy = 0.05391;
    r.HumRatio = 0.0078161;
    r.Grains = 54.7;
    r.SpecHumidity = 0.0078;
    r.DegSaturation = 49.75;
    r.MoleFracAir = 98.76;
    r.Cv = 0.1737;
    r.Cp = 0.2448;
    r.Cfm = 1000;
    r.DryLbPerMin = 74.96;
    r.DryLbPerHour = 4497.6;
    r.SoundSpeed = 1131;
    r.VapourPressure = 0.18238;
    r.SatPressure = 0.36328;
    r.SatHumRatio = 0.0158311;
    r.AbsHumidity = 4.05;
    r.DewPoint = 50.5;
    e.SolveResults[9] = 13.34;
    return e;
}

TEST(BuildPropertyReport, ByteForByte) {
    const Worksheet e = HandFilledEngine();
    // Moist-air flows by hand: 1000 x 1.0078161 / 13.34 = 75.548... -> 75.55 and
    // 60000 x 1.0078161 / 13.34 = 4532.905... -> 4532.91. Ratio 0.2448 / 0.1737 = 1.4093 -> 1.409.
    const std::string expected =
        "Specific Volume = \r\n\t13.5   Ft^3/lb dry air\r\n"
        "Density = \r\n\t0.07394   Lb dry air/Ft ^3  \r\n"
        "Enthalpy = \r\n\t25.367   BTU/Lb dry air \r\n"
        "Entropy = \r\n\t0.05391   BTU/Lb dry air/F\r\n\r\n"
        "_______Humidity values________\r\n\r\n"
        "Humidity Ratio = \r\n       0.0078161   Lb H2O/lb dry air\r\n"
        "Grains = \r\n\t54.7   / Lb dry air\r\n"
        "Specific Humidity = \r\n\t0.0078 LbH2O/Lb moist air\r\n"
        "Degree of Saturation = \r\n\t49.75   (saturation = 100)\r\n"
        "Mole Fraction of dry air =  \r\n\t98.76\r\n"
        "\r\n_____Specific Heat Values_____\r\n\r\n"
        "Isochoric Specific Heat - Cv\r\n\t0.1737   BTU / LB / F\r\n"
        "Isobaric Specific Heat - Cp\r\n\t0.2448   BTU / LB / F\r\n"
        "Spec Heat ratio \t1.409\r\n"
        "\r\n______Mass Flow, Sound_____\r\n"
        "LB / Minute dry air= \r\n\t74.96\r\n"
        "LB / Minute moist air = \r\n\t75.55\r\n"
        "LB / Hour dry air= \r\n\t4497.6\r\n"
        "LB / Hour moist air = \r\n\t4532.91\r\n"
        "Velocity of Sound =\r\n\t1131\r\n"
        "\r\n_____Vapor and Saturation_____\r\n"
        "Vapor Pressure = \r\n\t0.18238   psia\r\n"
        "Saturation Pressure at D.B. = \r\n\t0.36328   psia\r\n"
        "Sat. Humidity Ratio at D.B. = \r\n\t0.0158311   Lb H2O/lb dry air\r\n"
        "Absolute Humidity = \r\n\t4.05   Grains/Ft^3 moist air\r\n"
        "Dew Point = \r\n\t50.5   F\r\n";
    EXPECT_EQ(BuildPropertyReport(e), expected);
}

// Below freezing the dew point is the frost point, and says so; above the boiling point there is
// no saturation humidity ratio at the dry bulb.
TEST(BuildPropertyReport, FrostPointAndNoSaturation) {
    const struct {
        double dewPoint;
        bool saturationExists;
        const char* expectedEnd;
    } cases[] = {
        {32, true, "Dew Point = \r\n\t32   F\r\n"},
        {31.9, true, "Frost Point = \r\n\t31.9   F (over ice)\r\n"},
        {-40, true, "Frost Point = \r\n\t-40   F (over ice)\r\n"},
        {120, false, "Dew Point = \r\n\t120   F\r\n"},
    };
    for (const auto& c : cases) {
        Worksheet e = HandFilledEngine();
        e.StateTable[3].DewPoint = c.dewPoint;
        e.StateTable[3].SaturationExists = c.saturationExists;
        const std::string text = BuildPropertyReport(e);
        EXPECT_EQ(text.substr(text.size() - std::string(c.expectedEnd).size()), c.expectedEnd);
        EXPECT_EQ(text.find("Sat. Humidity Ratio at D.B. = \r\n\tnot applicable above the "
                            "boiling point\r\n") != std::string::npos,
                  !c.saturationExists)
            << c.dewPoint;
    }
}

TEST(BuildPropertyReport, RatioLineOnlyWhenCvPositive) {
    Worksheet e = HandFilledEngine();
    e.StateTable[3].Cv = 0;
    const std::string text = BuildPropertyReport(e);
    EXPECT_EQ(text.find("Spec Heat ratio"), std::string::npos);
    EXPECT_NE(text.find("Isobaric Specific Heat - Cp\r\n\t0.2448   BTU / LB / F\r\n\r\n______Mass"),
              std::string::npos);
}

TEST(BuildPropertyReport, MoistFlowsUseTheLastSolvesFlowVolume) {
    Worksheet e = HandFilledEngine();
    e.SolveResults[9] = 13.5;  // a local-CFM solve: 1000 x 1.0078161 / 13.5 = 74.653... -> 74.65
    const std::string text = BuildPropertyReport(e);
    EXPECT_NE(text.find("LB / Minute moist air = \r\n\t74.65\r\n"), std::string::npos);
    EXPECT_NE(text.find("LB / Hour moist air = \r\n\t4479.18\r\n"),
              std::string::npos);  // 4479.182...
}

TEST(BuildPropertyReport, NoSolveYetGivesZerosNotNonFiniteText) {
    Worksheet e;
    e.CurrentState = 1;
    e.StateTable[1].Cfm = 1000;
    const std::string text = BuildPropertyReport(e);
    EXPECT_NE(text.find("LB / Minute moist air = \r\n\t0\r\n"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    e.CurrentState = 12;
    EXPECT_EQ(BuildPropertyReport(e), "");
}

// 70 F, 50 %, 1000 CFM at sea level, local flows, solved through its validator. Each value was
// checked by hand: v = 53.35 x 529.67 x (1 + 1.6078 W) / 2116.2 = 13.52 ideal, a little less
// real; h and W from the solver's state table; grains 7000 W = 54.71; W / W_s(70 F) =
// 0.0078161 / 0.015832 = 49.37 %; x_a = 1 / (1 + 1.6078 W) = 98.76 %; Cp about
// 0.2403 + 0.445 W = 0.2438; Cv = Cp - R (1 + 1.6 W) = 0.174; dry air 1000 / 13.516 = 73.98 lb/min,
// moist air x 1.0078161 = 74.56; sound 1130 ft/s for moist air, x sqrt(28.83 / 28.60) because
// the mass per mole counts the dry air only. Vapour pressure x_w P with x_w = W / (W + 0.621981)
// = 0.012410: 1257.5 Pa = 0.18238 psia; the saturation pressure at 70 F, 2504.7 Pa = 0.36328 psia
// (IAPWS-97: 2505.1 Pa); W_s(70 F) = 0.015831; absolute humidity 54.713 / 13.516 = 4.05 gr/ft3.
const char* const Report70F50 =
    "Specific Volume = \r\n\t13.516   Ft^3/lb dry air\r\n"
    "Density = \r\n\t0.07398   Lb dry air/Ft ^3  \r\n"
    "Enthalpy = \r\n\t25.367   BTU/Lb dry air \r\n"
    "Entropy = \r\n\t0.05167   BTU/Lb dry air/F\r\n\r\n"
    "_______Humidity values________\r\n\r\n"
    "Humidity Ratio = \r\n       0.0078161   Lb H2O/lb dry air\r\n"
    "Grains = \r\n\t54.7   / Lb dry air\r\n"
    "Specific Humidity = \r\n\t0.0078 LbH2O/Lb moist air\r\n"
    "Degree of Saturation = \r\n\t49.37   (saturation = 100)\r\n"
    "Mole Fraction of dry air =  \r\n\t98.76\r\n"
    "\r\n_____Specific Heat Values_____\r\n\r\n"
    "Isochoric Specific Heat - Cv\r\n\t0.1742   BTU / LB / F\r\n"
    "Isobaric Specific Heat - Cp\r\n\t0.2437   BTU / LB / F\r\n"
    "Spec Heat ratio \t1.399\r\n"
    "\r\n______Mass Flow, Sound_____\r\n"
    "LB / Minute dry air= \r\n\t73.98\r\n"
    "LB / Minute moist air = \r\n\t74.56\r\n"
    "LB / Hour dry air= \r\n\t4438.8\r\n"
    "LB / Hour moist air = \r\n\t4473.73\r\n"
    "Velocity of Sound =\r\n\t1134\r\n"
    "\r\n_____Vapor and Saturation_____\r\n"
    "Vapor Pressure = \r\n\t0.18238   psia\r\n"
    "Saturation Pressure at D.B. = \r\n\t0.36328   psia\r\n"
    "Sat. Humidity Ratio at D.B. = \r\n\t0.0158311   Lb H2O/lb dry air\r\n"
    "Absolute Humidity = \r\n\t4.05   Grains/Ft^3 moist air\r\n"
    "Dew Point = \r\n\t50.5   F\r\n";

TEST(BuildPropertyReport, SolvedOrdinaryState) {
    Worksheet e;
    e.LocalCfmMode = 1;
    e.CurrentState = 2;
    ASSERT_EQ(SolveFromDbRh(e, e.CurrentState, "70", "", "50", "", "1000").Kind,
              PairOutcome::Solved);
    EXPECT_EQ(BuildPropertyReport(e), Report70F50);
}

TEST(BuildPropertyReport, StandardCfmShowsActualVolumeAndFlowsAt1334) {
    Worksheet e;
    e.LocalCfmMode = 0;
    e.CurrentState = 2;
    ASSERT_EQ(SolveFromDbRh(e, e.CurrentState, "70", "", "50", "", "1000").Kind,
              PairOutcome::Solved);
    const std::string text = BuildPropertyReport(e);
    // The first two lines keep the state's own volume and density.
    EXPECT_EQ(text.substr(0, 80), std::string("Specific Volume = \r\n\t13.516   Ft^3/lb dry air\r\n"
                                              "Density = \r\n\t0.07398   Lb dry air/Ft ^3  \r\n")
                                      .substr(0, 80));
    // Flows at 13.34 ft3/lb: 1000 / 13.34 = 74.96; x 60 = 4497.6; moist 1000 x 1.0078161 /
    // 13.34 = 75.548 -> 75.55 and 60000 x 1.0078161 / 13.34 = 4532.906 -> 4532.91.
    const std::string flows =
        "LB / Minute dry air= \r\n\t74.96\r\n"
        "LB / Minute moist air = \r\n\t75.55\r\n"
        "LB / Hour dry air= \r\n\t4497.6\r\n"
        "LB / Hour moist air = \r\n\t4532.91\r\n";
    EXPECT_NE(text.find(flows), std::string::npos) << text;
}

// At 30000 Pa water boils at 156 F: at 170 F saturated air does not exist and the degree of
// saturation has no value (it came out as -43 %); at 150 F it has one.
TEST(BuildPropertyReport, DegreeOfSaturationAboveTheBoilingPointIsNotApplicable) {
    Worksheet e;
    e.BarometricPressure = 30000;
    e.CurrentState = 1;
    ASSERT_EQ(SolveFromDbRh(e, e.CurrentState, "170", "", "10", "", "0").Kind, PairOutcome::Solved);
    EXPECT_FALSE(e.StateTable[1].SaturationExists);
    const std::string line =
        "Degree of Saturation = \r\n\tnot applicable above the boiling point\r\n";
    EXPECT_NE(BuildPropertyReport(e).find(line), std::string::npos) << BuildPropertyReport(e);

    ASSERT_EQ(SolveFromDbRh(e, e.CurrentState, "150", "", "10", "", "0").Kind, PairOutcome::Solved);
    EXPECT_TRUE(e.StateTable[1].SaturationExists);
    EXPECT_GT(e.StateTable[1].DegSaturation, 0);
    EXPECT_NE(BuildPropertyReport(e).find("   (saturation = 100)"), std::string::npos);
}

// 40 F with a wet bulb of 32.5 F over liquid water: the state's wet bulb is its ice root, 31.94 F
// (IAPWS, data/iapws_liquid_wet_bulb.csv), and the report's last line says what was typed.
TEST(BuildPropertyReport, ATypedLiquidWetBulbIsNoted) {
    Worksheet e;
    e.CurrentState = 1;
    ASSERT_EQ(SolveFromDbWb(e, e.CurrentState, "40", "32.5", "", "", "0").Kind,
              PairOutcome::Solved);
    EXPECT_NEAR(e.SolveResults[2], 31.94, 0.02);
    const std::string note =
        "Frost Point = \r\n\t20.3   F (over ice)\r\n"
        "Note: W.B. typed, 32.5 F, is over water\r\n";
    const std::string text = BuildPropertyReport(e);
    ASSERT_GE(text.size(), note.size());
    EXPECT_EQ(text.substr(text.size() - note.size()), note);

    ASSERT_EQ(SolveFromDbWb(e, e.CurrentState, "40", "33", "", "", "0").Kind, PairOutcome::Solved);
    EXPECT_EQ(BuildPropertyReport(e).find("Note:"), std::string::npos);
}

// The report in SI units, from the SI row of 20 C / 50 % at sea level with 1000 m3/h of local air
// (hand values of ASHRAE Fundamentals ch. 1: v 0.8402 m3/kg, h 38.64 kJ/kg, W 0.0072963; dry air
// 1000 / 0.8402 = 1190.2 kg/h, 19.84 kg/min): SI labels, and no I-P unit anywhere; below 0 C its
// dew point is a frost point.
TEST(BuildPropertyReport, InSiUnits) {
    const MoistAirState s = *SolveMoistAir(PairInput::DbRh(68, 50), 101325).State;
    const double cfm = ToInchPound(Quantity::AirFlow, UnitSystem::Si, 1000);
    const StateRow row = RowIn(UnitSystem::Si, s, cfm, true);
    const std::string text = BuildPropertyReport(row, row.FlowSpecVolumeRaw, UnitSystem::Si);
    EXPECT_EQ(text.rfind("Specific Volume = \r\n\t0.8399   m^3/kg dry air\r\n", 0), 0u) << text;
    const auto lineAfter = [&](const std::string& label) {
        const std::size_t at = text.find(label + "\r\n");
        EXPECT_NE(at, std::string::npos) << label;
        const std::size_t start = text.find_first_not_of(" \t", at + label.size() + 2);
        return ParseLeadingNumber(text.substr(start, text.find("\r\n", start) - start));
    };
    EXPECT_NEAR(lineAfter("Enthalpy = "), 38.64, 0.08);
    EXPECT_NEAR(lineAfter("Humidity Ratio = "), 0.0072963, 1.5e-5);
    EXPECT_NEAR(lineAfter("Moisture = "), 7.2963, 0.015);
    EXPECT_NEAR(lineAfter("kg / Hour dry air= "), 1190.2, 1.2);
    EXPECT_NEAR(lineAfter("kg / Minute dry air= "), 19.84, 0.02);
    EXPECT_NEAR(lineAfter("kg / Hour moist air = "), 1190.2 * 1.0072963, 1.2);
    EXPECT_NEAR(lineAfter("Vapor Pressure = "), 1.1748, 0.002);
    EXPECT_NE(text.find("   kJ/kg dry air \r\n"), std::string::npos);
    EXPECT_NE(text.find("Dew Point = \r\n\t9.3   C\r\n"), std::string::npos);
    for (const char* inchPound : {"Ft", "Lb", "LB", "BTU", "Grains", "psia", " F\r\n", "/F"}) {
        EXPECT_EQ(text.find(inchPound), std::string::npos) << inchPound;
    }
    StateRow cold = row;
    cold.DewPoint = -5;
    const std::string frost = BuildPropertyReport(cold, row.FlowSpecVolumeRaw, UnitSystem::Si);
    EXPECT_NE(frost.find("Frost Point = \r\n\t-5   C (over ice)\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kaldrix::engine
