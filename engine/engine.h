#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "state_table.h"

namespace kaldrix::engine {

// The engine's shared state: one object, owned by the caller (the program context,
// or a test), passed to every engine operation. No globals.
struct Engine {
    std::array<StateRow, StateCount> StateTable{};
    std::array<double, 13> SolveResults{};  // indices 1 to 12 are used
    int CurrentState = 0;
    double BarometricPressure = 101325.0;
    int LocalCfmMode = 0;  // 1: flows are local (actual) CFM; 0: standard CFM
    long long SolveCount = 0;

    // Flags and pending message of the pair validators.
    int PairError = 0;
    int RhError = 0;
    std::string PendingMessage;
    int SavedState = 0;

    // Where the validators' messages go: the desktop program shows a modal box,
    // tests record them. Unset: messages are dropped.
    std::function<void(const std::string&)> Notify;

    void ShowMessage(const std::string& text) const {
        if (Notify) Notify(text);
    }

    // A pair or process that fails with a message: PairError set, the message kept as
    // PendingMessage and shown.
    void FailWithMessage(std::string_view message) {
        PairError = 1;
        PendingMessage = message;
        ShowMessage(PendingMessage);
    }
};

}  // namespace kaldrix::engine
