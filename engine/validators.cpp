// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/validators.h"

#include "engine/input_pair.h"
#include "engine/number_text.h"
#include "engine/rounding.h"
#include "engine/worksheet.h"

namespace kaldrix::engine {

namespace {

PairVerdict Verdict(PairOutcome kind, MessageId message) {
    return {kind, message, false, std::nullopt, false};
}

// The outcome of the pair's own solve.
PairVerdict SolvedOrNot(std::optional<MoistAirState> state) {
    if (!state) return Verdict(PairOutcome::Unsolvable, MessageId::Unsolvable);
    return {PairOutcome::Solved, MessageId::None, false, state, false};
}

// The field of the probe state that a rejected pair failed against.
enum class Raised { WetBulb, DewPoint };

PairVerdict Reject(MoistAirState probe, Raised field) {
    (field == Raised::WetBulb ? probe.WetBulb : probe.DewPoint) += 0.05;
    return {PairOutcome::Rejected, MessageId::NegativeRh, false, probe, true};
}

// A verdict after the probe, which may have had no state.
PairVerdict Probed(PairVerdict verdict, const std::optional<MoistAirState>& probe) {
    verdict.ProbeSolved = probe.has_value();
    return verdict;
}

// Where the 0.1 % state's wet bulb is its root over ice (at or below 32 F) and the wet bulb typed
// is one over liquid water (from 32 to about 34 F both roots can be a state's), the two are not on
// one scale: the liquid root of air drier than the 0.1 % state, or of no air at all (below the
// liquid root of dry air), lies above the probe's ice root. The typed wet bulb passes where the
// state it names exists and its own wet bulb, the ice root, is not below the probe's.
bool LiquidWetBulbPasses(const MoistAirState& probe, double db, double wb) {
    if (wb <= 32 || probe.WetBulb > 32) return true;
    const auto own = SolveMoistAir(PairInput::DbWb(db, wb), probe.Pressure).State;
    return own && own->WetBulb >= probe.WetBulb;
}

// A pair's own RH that proves it passes the probe's test (ProbeWhere::NearTheEdge).
constexpr double ProvedRelHumidity = 0.105;

// A probed pair: the probe (the state at 0.1 % RH) and the pair's test against it, then the
// pair; near the edge only, when `screen`, the pair first.
template <class Solve, class Passes>
PairVerdict ProbedPair(const PairInput& own, const PairInput& probeInput, Raised field,
                       const Passes& passes, bool screen, Solve& solve) {
    std::optional<std::optional<MoistAirState>> state;
    if (screen) {
        state = solve(own, false);
        if (*state && (*state)->RelHumidity >= ProvedRelHumidity) return SolvedOrNot(*state);
    }
    const auto probe = solve(probeInput, true);
    if (!probe || passes(*probe)) {
        if (!state) state = solve(own, false);
        return Probed(SolvedOrNot(*state), probe);
    }
    return Reject(*probe, field);
}

// The validators once for both ways of solving: solve(input, probe) gives the state of a pair,
// or nothing; probe is true for the 0.1 % RH state a pair is compared with.
template <class Solve>
PairVerdict Validate(InputKind pair, double db, double wb, double rh, double dew, Solve&& solve,
                     bool screen = false) {
    switch (pair) {
        case InputKind::DbRh:
            if (rh <= 0) return Verdict(PairOutcome::Refused, MessageId::ValidatorRhNotAboveZero);
            return SolvedOrNot(solve(PairInput::DbRh(db, rh), false));
        case InputKind::WbRh:
            if (rh <= 0) return Verdict(PairOutcome::Refused, MessageId::ValidatorRhNotAboveZero);
            return SolvedOrNot(solve(PairInput::WbRh(wb, rh), false));
        case InputKind::DewRh:
            if (rh <= 0) return Verdict(PairOutcome::Refused, MessageId::ValidatorRhNotAboveZero);
            if (rh > 100) return Verdict(PairOutcome::Refused, MessageId::ValidatorRhAbove100);
            if (dew < -200 || dew > 190) {
                return {PairOutcome::Refused, MessageId::DewPointOutOfProgramRange, true,
                        std::nullopt, false};
            }
            return SolvedOrNot(solve(PairInput::DewRh(dew, rh), false));
        // The probed pairs compare with the state at 0.1 % RH. Where that state does not exist
        // (a wet bulb whose 0.1 % dry bulb lies far above the boiling point), the pair itself
        // decides: its solve checks the state against itself.
        case InputKind::DbDew:
            return ProbedPair(
                PairInput::DbDew(db, dew), PairInput::DbRh(db, 0.1), Raised::DewPoint,
                [dew](const MoistAirState& p) { return dew >= RoundTo(p.DewPoint, 1); }, screen,
                solve);
        case InputKind::DbWb:
            // Only a wet bulb below that of the 0.1 % state is refused. The wet bulb of the whole
            // range of RH spans less than a degree in very cold air (0.7 F at -30 F), so a margin
            // beyond that would refuse real states.
            return ProbedPair(
                PairInput::DbWb(db, wb), PairInput::DbRh(db, 0.1), Raised::WetBulb,
                [db, wb](const MoistAirState& p) {
                    return wb >= p.WetBulb && LiquidWetBulbPasses(p, db, wb);
                },
                screen, solve);
        case InputKind::WbDew:
            return ProbedPair(
                PairInput::WbDew(wb, dew), PairInput::WbRh(wb, 0.1), Raised::DewPoint,
                [dew](const MoistAirState& p) { return dew >= RoundTo(p.DewPoint, 1); }, screen,
                solve);
        case InputKind::EnthalpyHumRatio:
        case InputKind::DbHumRatio:
            break;
    }
    return Verdict(PairOutcome::BadSlot, MessageId::None);
}

// On the worksheet: the probe goes into ScratchState (the state number is kept in SavedState
// meanwhile), the pair into the slot; each solve is stored as SolveState stores it.
PairVerdict ValidateOnWorksheet(Worksheet& e, InputKind pair, int& state, double db, double wb,
                                double rh, double dew, double cfm) {
    if (state < 0 || state >= StateCount) {
        e.PairError = 1;
        return Verdict(PairOutcome::BadSlot, MessageId::None);
    }
    e.CurrentState = state;
    e.StateTable[state].Cfm = cfm;
    const auto solve = [&e, &state](const PairInput& input,
                                    bool probe) -> std::optional<MoistAirState> {
        if (probe) {
            e.SavedState = state;
            state = ScratchState;
            e.CurrentState = ScratchState;
        }
        std::optional<MoistAirState> solved = SolveMoistAir(input, e.BarometricPressure).State;
        if (solved && !StoreSolvedState(e, *solved)) solved.reset();
        if (probe) {
            state = e.SavedState;
            e.CurrentState = e.SavedState;
        }
        return solved;
    };
    const PairVerdict verdict = Validate(pair, db, wb, rh, dew, solve);
    RecordVerdict(e, verdict);
    return verdict;
}

}  // namespace

void RecordVerdict(Worksheet& e, const PairVerdict& verdict) {
    switch (verdict.Kind) {
        case PairOutcome::Solved:
        case PairOutcome::BadSlot:
            break;
        case PairOutcome::Refused:
            if (verdict.Silent) {
                e.Fail(verdict.Message);
            } else {
                e.RhError = 1;
            }
            break;
        case PairOutcome::Rejected:
            e.SolveResults = SolveResultsOf(*verdict.State, e.LocalCfmMode != 0);
            [[fallthrough]];
        case PairOutcome::Unsolvable:
            e.Fail(verdict.Message);
            break;
    }
}

PairVerdict ValidatePair(InputKind pair, double db, double wb, double rh, double dew,
                         double pressure, ProbeWhere probe) {
    return Validate(
        pair, db, wb, rh, dew,
        [pressure](const PairInput& input, bool) { return SolveMoistAir(input, pressure).State; },
        probe == ProbeWhere::NearTheEdge);
}

PairVerdict SolveFromDbRh(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                          double cfm) {
    return ValidateOnWorksheet(e, InputKind::DbRh, state, db, wb, rh, dew, cfm);
}

PairVerdict SolveFromDbWb(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                          double cfm) {
    return ValidateOnWorksheet(e, InputKind::DbWb, state, db, wb, rh, dew, cfm);
}

PairVerdict SolveFromDbDew(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                           double cfm) {
    return ValidateOnWorksheet(e, InputKind::DbDew, state, db, wb, rh, dew, cfm);
}

PairVerdict SolveFromWbRh(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                          double cfm) {
    return ValidateOnWorksheet(e, InputKind::WbRh, state, db, wb, rh, dew, cfm);
}

PairVerdict SolveFromDewRh(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                           double cfm) {
    return ValidateOnWorksheet(e, InputKind::DewRh, state, db, wb, rh, dew, cfm);
}

PairVerdict SolveFromWbDew(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                           double cfm) {
    return ValidateOnWorksheet(e, InputKind::WbDew, state, db, wb, rh, dew, cfm);
}

PairVerdict SolveFromPair(Worksheet& e, InputKind pair, int& state, double db, double wb, double rh,
                          double dew, double cfm) {
    if (PairFields(pair) == 0) {
        e.PairError = 1;
        return Verdict(PairOutcome::BadSlot, MessageId::None);
    }
    return ValidateOnWorksheet(e, pair, state, db, wb, rh, dew, cfm);
}

namespace {

struct Numbers {
    double db, wb, rh, dew, cfm;
};

Numbers Read(std::string_view db, std::string_view wb, std::string_view rh, std::string_view dew,
             std::string_view cfm) {
    return {ParseLeadingNumber(db), ParseLeadingNumber(wb), ParseLeadingNumber(rh),
            ParseLeadingNumber(dew), ParseLeadingNumber(cfm)};
}

}  // namespace

#define KALDRIX_TEXT_VALIDATOR(Name)                                                     \
    PairVerdict Name(Worksheet& e, int& state, std::string_view db, std::string_view wb, \
                     std::string_view rh, std::string_view dew, std::string_view cfm) {  \
        const Numbers n = Read(db, wb, rh, dew, cfm);                                    \
        return Name(e, state, n.db, n.wb, n.rh, n.dew, n.cfm);                           \
    }

KALDRIX_TEXT_VALIDATOR(SolveFromDbRh)
KALDRIX_TEXT_VALIDATOR(SolveFromDbWb)
KALDRIX_TEXT_VALIDATOR(SolveFromDbDew)
KALDRIX_TEXT_VALIDATOR(SolveFromWbRh)
KALDRIX_TEXT_VALIDATOR(SolveFromDewRh)
KALDRIX_TEXT_VALIDATOR(SolveFromWbDew)

#undef KALDRIX_TEXT_VALIDATOR

PairVerdict SolveFromPair(Worksheet& e, InputKind pair, int& state, std::string_view db,
                          std::string_view wb, std::string_view rh, std::string_view dew,
                          std::string_view cfm) {
    const Numbers n = Read(db, wb, rh, dew, cfm);
    return SolveFromPair(e, pair, state, n.db, n.wb, n.rh, n.dew, n.cfm);
}

}  // namespace kaldrix::engine
