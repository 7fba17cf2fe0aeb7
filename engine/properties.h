// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Caloric and acoustic properties of a moist-air state of known temperature T (K), molar volume
// v (cm3/mol, from MoistAirMolarVolume) and dry-air mole fraction xa. Internal units: J/mol,
// J/(mol K), m/s. The English-unit forms with their reference offsets are in units.h.

#include "engine/saturation.h"

namespace kaldrix::engine {

// Molar enthalpy of moist air, J/mol of mixture.
double MoistAirEnthalpy(double T, double v, double xa);
double MoistAirEnthalpy(double T, double v, double xa, const VirialCoefficients& c);

// Pure dry air at its own molar volume va (DryAirMolarVolume at P, T), J/mol.
double DryAirEnthalpy(double T, double va);
double DryAirEnthalpy(double T, double va, const VirialCoefficients& c);

// Condensed water, J/mol of water: liquid above 273.15 K, ice at or below.
double CondensedWaterEnthalpy(double T);
double CondensedWaterEnthalpy(double T, double pws);  // with p_ws(T) already known

// Saturated water vapour, J/mol of water.
double SaturatedVapourEnthalpy(double T);

// Molar entropy of moist air at the barometric pressure P, J/(mol K). Needs xa < 1: a state
// with no water vapour has no entropy value (the result is not finite).
double MoistAirEntropy(double P, double T, double v, double xa);
double MoistAirEntropy(double P, double T, double v, double xa, const VirialCoefficients& c);

// Isochoric and isobaric molar heat capacity, J/(mol K), and the velocity of sound, m/s.
double IsochoricHeatCapacity(double T, double v, double xa);
double IsochoricHeatCapacity(double T, double v, double xa, const VirialCoefficients& c);
double IsobaricHeatCapacity(double T, double v, double xa, double cv);
double IsobaricHeatCapacity(double T, double v, double xa, double cv, const VirialCoefficients& c);
double SoundVelocity(double T, double v, double xa, double cv);
double SoundVelocity(double T, double v, double xa, double cv, const VirialCoefficients& c);

}  // namespace kaldrix::engine
