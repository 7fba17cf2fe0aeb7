// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the processes need of the calculator window they run in: its state records (states 1 to 6
// and the scratch state 7) and its own Calc, Clear and local-CFM carry. The processes never
// solve a calculator state around CalculateState.

#include <QString>

#include <cstdint>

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

    // The calculator's Calc and Clear of state n (1 to 7).
    virtual void CalculateState(int n) = 0;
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
