#pragma once

// What the processes need of the calculator window they run in: its state records (states 1 to 6
// and the scratch state 7) and its own Calc, Clear and local-CFM carry. The processes never
// solve a calculator state around CalculateState.

#include <QString>

namespace kaldrix {
struct Program;
}

namespace kaldrix::calculator {

struct CalculatorContext;

enum class StateField { Name, Db, Wb, Rh, Dew, Cfm };

// Field background colours; the colour is data that Copy and Move read.
inline constexpr int FieldGreen = 65280;
inline constexpr int FieldWhite = 16777215;

class ProcessHost {
  public:
    virtual ~ProcessHost() = default;

    virtual Program& ProgramContext() = 0;
    // What the program's calculator windows share.
    virtual CalculatorContext& Calculators() = 0;

    // The texts of state n (1 to 7).
    virtual QString Text(int n, StateField field) const = 0;
    virtual void SetText(int n, StateField field, const QString& text) = 0;
    virtual void SetColour(int n, StateField field, int colour) = 0;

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
