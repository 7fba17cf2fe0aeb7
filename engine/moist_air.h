// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine's core: moist-air states as values. SolveMoistAir reads nothing but its arguments
// and writes nothing but its result, so any number of threads may solve at once, and a caller
// that needs no worksheet (a batch of grid rows, the tables of a chart, a benchmark) solves
// without one. The worksheet (Worksheet, SolveState, SolveResults) is an adapter on top of it.

#include <optional>

namespace kaldrix::engine {

// The barometric pressures the solver is tested over, Pa: from below the lowest item of the
// altitude list (60,000 ft, 7,246 Pa) to about two atmospheres. A solve at any other pressure
// finds no state.
inline constexpr double LowestPressure = 5000;
inline constexpr double HighestPressure = 200000;

// The input pairs a state is solved from. The numbers are the worksheet's solve modes
// (SolveState's mode); ModeNumber and InputKindOfMode convert, and nothing else reads them.
enum class InputKind {
    DbRh = 1,
    DbWb = 2,
    DbDew = 3,
    WbRh = 4,
    DewRh = 5,
    WbDew = 6,
    EnthalpyHumRatio = 7,
    DbHumRatio = 9,
};

// A kind's solve mode, and the kind of a solve mode (none for 8, or a number outside 1 to 9).
constexpr int ModeNumber(InputKind kind) {
    return static_cast<int>(kind);
}
constexpr std::optional<InputKind> InputKindOfMode(int mode) {
    switch (mode) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 9:
            return static_cast<InputKind>(mode);
        default:
            return std::nullopt;
    }
}

// One input pair. Only the fields of its kind are read: temperatures in F, relative humidity in
// per cent, humidity ratio in lb water per lb dry air, MolarEnthalpy in J per mole of moist air
// (the engine's internal enthalpy; EnglishEnthalpy and MolarEnthalpyFromEnglish of units.h
// convert). For EnthalpyHumRatio, DryBulb is where the search for the dry bulb starts. Build
// one with the named constructors below.
struct PairInput {
    InputKind Kind = InputKind::DbRh;
    double DryBulb = 0;
    double WetBulb = 0;
    double DewPoint = 0;
    double RelHumidity = 0;
    double HumRatio = 0;
    double MolarEnthalpy = 0;

    static PairInput DbRh(double dryBulb, double relHumidity) {
        return {.Kind = InputKind::DbRh, .DryBulb = dryBulb, .RelHumidity = relHumidity};
    }
    static PairInput DbWb(double dryBulb, double wetBulb) {
        return {.Kind = InputKind::DbWb, .DryBulb = dryBulb, .WetBulb = wetBulb};
    }
    static PairInput DbDew(double dryBulb, double dewPoint) {
        return {.Kind = InputKind::DbDew, .DryBulb = dryBulb, .DewPoint = dewPoint};
    }
    static PairInput WbRh(double wetBulb, double relHumidity) {
        return {.Kind = InputKind::WbRh, .WetBulb = wetBulb, .RelHumidity = relHumidity};
    }
    static PairInput DewRh(double dewPoint, double relHumidity) {
        return {.Kind = InputKind::DewRh, .DewPoint = dewPoint, .RelHumidity = relHumidity};
    }
    static PairInput WbDew(double wetBulb, double dewPoint) {
        return {.Kind = InputKind::WbDew, .WetBulb = wetBulb, .DewPoint = dewPoint};
    }
    static PairInput DbHumRatio(double dryBulb, double humRatio) {
        return {.Kind = InputKind::DbHumRatio, .DryBulb = dryBulb, .HumRatio = humRatio};
    }
    static PairInput MolarEnthalpyHumRatio(double molarEnthalpy, double humRatio,
                                           double startDryBulb) {
        return {.Kind = InputKind::EnthalpyHumRatio,
                .DryBulb = startDryBulb,
                .HumRatio = humRatio,
                .MolarEnthalpy = molarEnthalpy};
    }
    // Enthalpy in BTU per lb dry air as the program shows it.
    static PairInput EnthalpyHumRatio(double enthalpy, double humRatio, double startDryBulb);
};

// A solved state of moist air at one pressure, every property at full precision in English
// units (what the program shows is these values rounded; see SolvedRow of state_row.h).
struct MoistAirState {
    double Pressure = 0;      // Pa
    double DryBulb = 0;       // F
    double WetBulb = 0;       // F (thermodynamic, over ice below 32 F)
    double DewPoint = 0;      // F (frost point below 32 F)
    double RelHumidity = 0;   // per cent
    double MoleFracAir = 0;   // mole fraction of dry air, 0 to 1
    double HumRatio = 0;      // lb water per lb dry air
    double SpecHumidity = 0;  // lb water per lb moist air
    // Humidity ratio over the saturation humidity ratio at the dry bulb, 0 to 1; 0 where
    // SaturationExists is false.
    double DegSaturation = 0;
    double SpecVolume = 0;      // ft3 per lb dry air
    double Density = 0;         // lb dry air per ft3 (1 / SpecVolume)
    double Enthalpy = 0;        // BTU per lb dry air (dry air at 0 F is 0)
    double DryAirEnthalpy = 0;  // BTU per lb of the dry air alone at this dry bulb and pressure
    double Entropy = 0;         // BTU per lb dry air per F
    double Grains = 0;          // grains of water per lb dry air (7000 x HumRatio)
    double Cv = 0;              // BTU per lb dry air per F, at constant volume
    double Cp = 0;              // BTU per lb dry air per F, at constant pressure
    double SoundSpeed = 0;      // ft/s
    double MolarEnthalpy = 0;   // J per mole of moist air, the engine's own enthalpy
    double VapourPressure = 0;  // Pa, partial pressure of the water vapour, (1 - x_a) x Pressure
    // Pa, saturation pressure of pure water at the dry bulb (over ice below 32 F); without the
    // enhancement factor, so VapourPressure / SatPressure is a little above RH / 100.
    double SatPressure = 0;
    // lb water per lb dry air, saturated air at the dry bulb and pressure; 0 where saturated air
    // can not exist there (a dry bulb above the boiling point at this pressure).
    double SatHumRatio = 0;
    double AbsHumidity = 0;  // grains of water per ft3 of moist air (Grains / SpecVolume)
    // Saturated air exists at the dry bulb: false above the boiling point at this pressure, where
    // the degree of saturation and the saturation humidity ratio have no value.
    bool SaturationExists = true;
    // A wet bulb given over liquid water (F) where the state also has one over ice, between
    // about 32 and 34 F: WetBulb is then the ice root, the state's wet bulb from any other pair.
    std::optional<double> LiquidWetBulb{};
};

// Why a pair has no state.
enum class NoStateReason {
    None,          // it has one
    Pressure,      // the pressure is outside LowestPressure to HighestPressure
    UnknownInput,  // not one of the input kinds
    NoRoot,        // a search found no temperature or composition that fits the pair
    // The solution contradicts itself: relative humidity above 100 %, a wet bulb above the dry
    // bulb or below the dew point, no saturated air at the wet bulb or the dew point, a dry bulb
    // outside -148 to 392 F (the formulation's range), heat capacities that are not positive.
    Contradictory,
    NotFinite,  // a property is not a number (input outside every function's domain)
};

// The state of a pair, or the reason it has none.
struct SolvedState {
    std::optional<MoistAirState> State;
    NoStateReason Reason = NoStateReason::None;
};

// Solves the complete state of a pair at a barometric pressure in Pa. Always returns; every
// loop inside is bounded. A NaN or infinite input gives no state.
SolvedState SolveMoistAir(const PairInput& input, double pressure);

// Where a calculation with air flows runs: the barometric pressure, and whether flows are given
// as local (actual) CFM or as standard CFM of air at 13.34 ft3/lb.
struct Conditions {
    double Pressure = 101325;
    bool LocalCfm = false;
};

// The volume per lb of dry air that converts an air flow of the state to a mass flow: its own
// specific volume for local CFM, the standard 13.34 ft3/lb otherwise.
double FlowSpecVolume(const MoistAirState& state, bool localCfm);

}  // namespace kaldrix::engine
