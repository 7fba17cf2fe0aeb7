// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kaldrix::engine {
namespace {

using Q = Quantity;
constexpr UnitSystem IP = UnitSystem::InchPound;
constexpr UnitSystem SI = UnitSystem::Si;

// One value of each quantity in I-P units and the SI value it is, worked out by hand from the
// units' definitions (NIST SP 811): ft = 0.3048 m, lb = 0.45359237 kg, grain = 64.79891 mg,
// psi = lbf/in2 = 6894.757 Pa, and the thermochemical BTU of the formulation, 4.184 J/(g K) per
// BTU/(lb F), so 1 BTU/lb = 2.324444 J/g and 1 BTU = 1054.350264 J.
struct HandValue {
    Quantity q;
    double ip;
    double si;
};
const HandValue HandValues[] = {
    {Q::Temperature, 68, 20},
    {Q::Temperature, -40, -40},
    {Q::Temperature, 32, 0},
    {Q::TemperatureDifference, 18, 10},
    {Q::Percent, 50, 50},
    {Q::Fraction, 0.25, 0.25},
    {Q::VapourPressure, 1, 6.894757293},       // kPa
    {Q::BarometricPressure, 29.921, 101.325},  // the altitude list's sea level, kPa
    {Q::Elevation, 5280, 1609.344},            // a mile
    {Q::HumRatio, 0.0123, 0.0123},             // lb/lb is kg/kg
    {Q::MoistureContent, 70, 10},              // 70 gr/lb = 0.01 lb/lb = 10 g/kg
    {Q::SpecVolume, 13.34, 0.832788994},       // 13.34 x 0.028316846592 / 0.45359237
    {Q::Density, 0.075, 1.201384753},          // lb/ft3 to kg/m3
    {Q::Enthalpy, 7.6921, 0},                  // the I-P datum offset is the SI zero
    {Q::Enthalpy, 17.6921, 23.24444444},       // 10 BTU/lb above it
    {Q::EnthalpyDifference, 1, 2.324444444},   // kJ/kg
    {Q::Entropy, 0.016177, 0},                 // the same for entropy
    {Q::Entropy, 1.016177, 4.184},             // 1 BTU/(lb F) above it, kJ/(kg K)
    {Q::SpecificHeat, 0.24, 1.00416},          // kJ/(kg K)
    {Q::SoundSpeed, 1000, 304.8},              // m/s
    {Q::AbsoluteHumidity, 1, 2.288351911},     // 64.79891 mg / 0.028316846592 m3
    {Q::AirFlow, 1000, 1699.010796},           // CFM to m3/h
    {Q::AirFlowPerHour, 60000, 1699.010796},   // ft3/h to m3/h
    {Q::DryAirFlow, 1, 27.2155422},            // lb/min to kg/h
    {Q::MassPerMinute, 1, 0.45359237},         // lb/min to kg/min
    {Q::MassPerHour, 1, 0.45359237},           // lb/h to kg/h
    {Q::LiquidFlow, 1, 3.785411784},           // US gal/h (231 in3) to L/h
    {Q::HeatFlow, 12000, 3514.500882},         // BTU/h to W (3516.85 W with 1055.056 J)
    {Q::HeatPerMinute, 1, 0.01757250441},      // BTU/min to kW
    {Q::Load, 1, 3.514500882},                 // a ton to kW
    {Q::HeatPerVolume, 1, 37.2340282},         // BTU/ft3 to kJ/m3
    {Q::MassPerHeat, 1, 0.430210325},          // lb/BTU to kg/kJ
    {Q::VolumePerHeat, 1, 0.02685715321},      // ft3/BTU to m3/kJ
    {Q::MolarEnthalpy, 45000, 45000},          // J/mol in both
};

TEST(Units, HandValuesOfEveryQuantity) {
    bool seen[QuantityCount] = {};
    for (const HandValue& v : HandValues) {
        const double tolerance = 2e-9 * std::max(1.0, std::fabs(v.si));
        EXPECT_NEAR(Convert(v.q, IP, SI, v.ip), v.si, tolerance) << UnitOf(v.q, SI).Symbol;
        EXPECT_NEAR(Convert(v.q, SI, IP, v.si), v.ip, 2e-9 * std::max(1.0, std::fabs(v.ip)))
            << UnitOf(v.q, IP).Symbol;
        seen[static_cast<int>(v.q)] = true;
    }
    for (int q = 0; q < QuantityCount; ++q) EXPECT_TRUE(seen[q]) << "quantity " << q;
}

// I-P to SI and back, and SI to I-P and back, for every quantity: no value drifts beyond the
// last bits of a double.
TEST(Units, RoundTripsOfEveryQuantity) {
    for (int i = 0; i < QuantityCount; ++i) {
        const auto q = static_cast<Quantity>(i);
        for (const double x : {-148.0, -40.0, 0.0, 0.0078161, 1.0, 68.0, 25.367, 1e5}) {
            const double tolerance = 1e-13 * std::max(1.0, std::fabs(x));
            EXPECT_NEAR(Convert(q, SI, IP, Convert(q, IP, SI, x)), x, tolerance)
                << UnitOf(q, IP).Symbol << " " << x;
            EXPECT_NEAR(Convert(q, IP, SI, Convert(q, SI, IP, x)), x, tolerance)
                << UnitOf(q, SI).Symbol << " " << x;
        }
        EXPECT_EQ(Convert(q, SI, SI, 12.5), 12.5);
    }
}

TEST(Units, SystemNames) {
    EXPECT_EQ(UnitSystemName(IP), "I-P");
    EXPECT_EQ(UnitSystemName(SI), "SI");
    const struct {
        const char* text;
        std::optional<UnitSystem> system;
    } cases[] = {{"I-P", IP},
                 {"ip", IP},
                 {"IP", IP},
                 {"SI", SI},
                 {"si", SI},
                 {"", std::nullopt},
                 {"metric", std::nullopt},
                 {"s", std::nullopt},
                 {"si ", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(UnitSystemNamed(c.text), c.system) << c.text;
}

}  // namespace
}  // namespace kaldrix::engine
