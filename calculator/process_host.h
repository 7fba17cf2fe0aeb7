// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the processes need of the calculator window they run in: its state records (states 1 to 6
// and the scratch state 7) with their rows, the conditions it solves at, and its own Calc,
// Clear and local-CFM carry. The processes never solve a calculator state around CalculateState;
// their trial points go into the scratch state with StoreTrial.

#include <QString>

#include <cstdint>

#include "engine/moist_air.h"
#include "engine/state_table.h"

namespace kaldrix {
struct Program;
}

namespace kaldrix::calculator {

struct CalculatorContext;

// The texts of a state: its five input fields in their panel order (FieldCount of them, Db to
// Cfm) and its name.
enum class Field { Db = 0, Wb, Rh, Dew, Cfm, Name };
inline constexpr int FieldCount = 5;

// Field background colours as colour values (red + 256 green + 65536 blue); the colour is data
// that Copy and Move read: green marks the fields a state was solved from.
inline constexpr std::uint32_t ColourGreen = 65280;
inline constexpr std::uint32_t ColourWhite = 16777215;

class ProcessHost {
  public:
    virtual ~ProcessHost() = default;

    virtual Program& ProgramContext() = 0;
    // What the program's calculator windows share.
    virtual CalculatorContext& Calculators() = 0;

    // The texts of state n (1 to 7) and the colours of its input fields (a name has none).
    virtual QString FieldText(int n, Field field) const = 0;
    virtual void SetFieldText(int n, Field field, const QString& text) = 0;
    virtual void SetFieldColour(int n, Field field, std::uint32_t colour) = 0;

    // State n's row: its properties as shown, its flows and loads (1 to 7).
    virtual const engine::StateRow& Row(int n) const = 0;
    // The pressure and the flow mode the window's states are solved at.
    virtual engine::Conditions Conditions() const = 0;
    // A trial point of a process solved into state n's row (the scratch state), with the flows
    // of `cfm`; the state's fields stay as they are. False, and nothing stored, when the row
    // can not hold the state (a flow too large for it).
    virtual bool StoreTrial(int n, const engine::MoistAirState& state, double cfm) = 0;

    // The window's current state (the "Processes" button proposes it as the source).
    virtual void SetLastUsedState(int n) = 0;

    // The calculator's Calc and Clear of state n (1 to 7). False when the Calc failed (a
    // message said why).
    virtual bool CalculateState(int n) = 0;
    virtual void ClearState(int n) = 0;
    // Forgets the state's remembered input pair (InputPair = 0): its next calculation chooses
    // the pair afresh from the fields that are filled.
    virtual void ForgetInputPair(int n) = 0;
    // Result CFM from the source CFM by the ratio of the actual specific volumes.
    virtual void LocalCfmCarry(int source, int result) = 0;

    // The "Source" and "Result" state boxes of the process panel.
    virtual QString SourceStateText() const = 0;
    virtual void SetSourceStateText(const QString& text) = 0;
    virtual QString ResultStateText() const = 0;
    virtual void SetResultStateText(const QString& text) = 0;
};

}  // namespace kaldrix::calculator
