#include "engine/validators.h"

#include "engine/input_pair.h"
#include "engine/number_text.h"
#include "engine/solver.h"

namespace kaldrix::engine {

namespace {

constexpr const char* ZeroRhMessage = "Can not have negative or zero RH % ";
constexpr const char* RhAbove100Message = "Can not have RH > 100 % ";
constexpr const char* DewRangeMessage = "DewPoint value is out of program range ( -200 to 190 )";

bool ValidSlot(int slot) {
    return slot >= 0 && slot < StateCount;
}

// One solve into e.CurrentState. A failed solve writes nothing (the row and SolveResults stay
// as they were); the no-solution message is shown and PairError is set.
bool Solve(Engine& e, double dryBulb, double wetBulb, double dewPoint, double relHumidity,
           double humRatio, double enthalpy, int mode) {
    if (SolveState(e, dryBulb, wetBulb, dewPoint, relHumidity, humRatio, enthalpy, 0, mode) ==
        SolveStatus::Ok) {
        return true;
    }
    e.FailWithMessage(UnsolvableMessage);
    return false;
}

// The common start: the state becomes the engine's current slot and receives the CFM.
bool Start(Engine& e, int& state, double cfm) {
    if (!ValidSlot(state)) {
        e.PairError = 1;
        return false;
    }
    e.CurrentState = state;
    e.StateTable[state].Cfm = cfm;
    return true;
}

// Solves the probe pair (the given temperature at 0.1 % RH) into ScratchState and restores the
// state number. Returns false when even the probe has no solution.
bool Probe(Engine& e, int& state, double dryBulb, double wetBulb, int mode) {
    e.SavedState = state;
    state = ScratchState;
    e.CurrentState = ScratchState;
    const bool solved = Solve(e, dryBulb, wetBulb, 0, 0.1, 0, 0, mode);
    state = e.SavedState;
    e.CurrentState = e.SavedState;
    return solved;
}

PairOutcome Reject(Engine& e, int resultIndex) {
    e.FailWithMessage(NegativeRhMessage);
    e.SolveResults[resultIndex] += 0.05;
    return PairOutcome::Rejected;
}

PairOutcome RefuseRh(Engine& e, const char* message) {
    e.ShowMessage(message);
    e.RhError = 1;
    return PairOutcome::Refused;
}

PairOutcome SolvedOrNot(bool solved) {
    return solved ? PairOutcome::Solved : PairOutcome::Unsolvable;
}

}  // namespace

PairOutcome SolveFromDbRh(Engine& e, int& state, double db, double /*wb*/, double rh,
                          double /*dew*/, double cfm) {
    if (!Start(e, state, cfm)) return PairOutcome::BadSlot;
    if (rh <= 0) return RefuseRh(e, ZeroRhMessage);
    return SolvedOrNot(Solve(e, db, 0, 0, rh, 0, 0, 1));
}

PairOutcome SolveFromWbRh(Engine& e, int& state, double db, double wb, double rh, double dew,
                          double cfm) {
    if (!Start(e, state, cfm)) return PairOutcome::BadSlot;
    if (rh <= 0) return RefuseRh(e, ZeroRhMessage);
    return SolvedOrNot(Solve(e, db, wb, dew, rh, 1, 1, 4));
}

PairOutcome SolveFromDewRh(Engine& e, int& state, double db, double wb, double rh, double dew,
                           double cfm) {
    if (!Start(e, state, cfm)) return PairOutcome::BadSlot;
    if (rh <= 0) return RefuseRh(e, ZeroRhMessage);
    if (rh > 100) return RefuseRh(e, RhAbove100Message);
    if (dew < -200 || dew > 190) {
        // Flagged without a message box: the caller decides whether to show it.
        e.PendingMessage = DewRangeMessage;
        e.PairError = 1;
        return PairOutcome::Refused;
    }
    return SolvedOrNot(Solve(e, db, wb, dew, rh, 1, 1, 5));
}

PairOutcome SolveFromDbDew(Engine& e, int& state, double db, double wb, double rh, double dew,
                           double cfm) {
    if (!Start(e, state, cfm)) return PairOutcome::BadSlot;
    if (!Probe(e, state, db, 0, 1)) return PairOutcome::Unsolvable;
    if (dew >= e.StateTable[ScratchState].DewPoint) {
        return SolvedOrNot(Solve(e, db, wb, dew, rh, 1, 1, 3));
    }
    return Reject(e, 3);
}

PairOutcome SolveFromDbWb(Engine& e, int& state, double db, double wb, double rh, double dew,
                          double cfm) {
    if (!Start(e, state, cfm)) return PairOutcome::BadSlot;
    if (!Probe(e, state, db, 0, 1)) return PairOutcome::Unsolvable;
    // The margin of 0.1 keeps the wet bulb clear of the rounded 0.1 % wet bulb.
    if (wb - 0.1 >= e.StateTable[ScratchState].WetBulb) {
        return SolvedOrNot(Solve(e, db, wb, dew, rh, 1, 1, 2));
    }
    return Reject(e, 2);
}

PairOutcome SolveFromWbDew(Engine& e, int& state, double db, double wb, double rh, double dew,
                           double cfm) {
    if (!Start(e, state, cfm)) return PairOutcome::BadSlot;
    if (!Probe(e, state, 0, wb, 4)) return PairOutcome::Unsolvable;
    if (dew >= e.StateTable[ScratchState].DewPoint) {
        return SolvedOrNot(Solve(e, db, wb, dew, rh, 1, 1, 6));
    }
    return Reject(e, 3);
}

PairOutcome SolveFromPair(Engine& e, int pair, int& state, double db, double wb, double rh,
                          double dew, double cfm) {
    switch (pair) {
        case PairDbRh:
            return SolveFromDbRh(e, state, db, wb, rh, dew, cfm);
        case PairDbWb:
            return SolveFromDbWb(e, state, db, wb, rh, dew, cfm);
        case PairDbDew:
            return SolveFromDbDew(e, state, db, wb, rh, dew, cfm);
        case PairWbRh:
            return SolveFromWbRh(e, state, db, wb, rh, dew, cfm);
        case PairDewRh:
            return SolveFromDewRh(e, state, db, wb, rh, dew, cfm);
        case PairWbDew:
            return SolveFromWbDew(e, state, db, wb, rh, dew, cfm);
        default:
            e.PairError = 1;
            return PairOutcome::BadSlot;
    }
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

#define KALDRIX_TEXT_VALIDATOR(Name)                                                    \
    PairOutcome Name(Engine& e, int& state, std::string_view db, std::string_view wb,   \
                     std::string_view rh, std::string_view dew, std::string_view cfm) { \
        const Numbers n = Read(db, wb, rh, dew, cfm);                                   \
        return Name(e, state, n.db, n.wb, n.rh, n.dew, n.cfm);                          \
    }

KALDRIX_TEXT_VALIDATOR(SolveFromDbRh)
KALDRIX_TEXT_VALIDATOR(SolveFromDbWb)
KALDRIX_TEXT_VALIDATOR(SolveFromDbDew)
KALDRIX_TEXT_VALIDATOR(SolveFromWbRh)
KALDRIX_TEXT_VALIDATOR(SolveFromDewRh)
KALDRIX_TEXT_VALIDATOR(SolveFromWbDew)

#undef KALDRIX_TEXT_VALIDATOR

PairOutcome SolveFromPair(Engine& e, int pair, int& state, std::string_view db, std::string_view wb,
                          std::string_view rh, std::string_view dew, std::string_view cfm) {
    const Numbers n = Read(db, wb, rh, dew, cfm);
    return SolveFromPair(e, pair, state, n.db, n.wb, n.rh, n.dew, n.cfm);
}

}  // namespace kaldrix::engine
