// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculator window's model (frmpsychro without its widgets): the six states and the scratch
// state 7 with their texts, colours and reports, the boxes of the process panels, and every
// command of the window. It runs with no widget; the view only shows it and forwards input.
//
// It is the processes' host: the process model it owns (Processes()) runs on its states through
// CalculateState / ClearState and the field accessors.
//
// Every state is the window's own: its inputs, the state solved from them with the engine's core
// (ValidatePair at the program's pressure) and its row, which the processes and the deltas read.
// Nothing of another window changes them. When the program's pressure changes, the calculated
// states are solved again from their inputs at the new pressure; a state without a solution
// there keeps its old one and says of which pressure it is (PressureCaption).

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

#include "calculator/calculator_context.h"
#include "calculator/deltas_opener.h"
#include "calculator/process_host.h"
#include "calculator/process_model.h"
#include "engine/moist_air.h"
#include "engine/state_table.h"
#include "graph/grid_imports.h"
#include "platform/program.h"

namespace kaldrix::calculator {

inline constexpr int FirstState = 1;
inline constexpr int LastState = 6;  // the visible states
// State 7 is the scratch state (engine::ScratchState): never shown; the processes' trial points.

// Captions of the input labels (the CFM caption follows LocalCfmMode).
inline const QString CaptionDb = QStringLiteral("D.B. F");
inline const QString CaptionWb = QStringLiteral("W.B. F");
inline const QString CaptionRh = QStringLiteral("R.H. %");
inline const QString CaptionDew = QStringLiteral("Dew  F");
inline const QString CaptionStandardCfm = QStringLiteral("SCFM");
inline const QString CaptionLocalCfm = QStringLiteral("CFM");
// The captions in a unit system: those above in I-P; in SI "D.B. C", "W.B. C", "R.H. %",
// "Dew  C", and "Sm3/h" or "m3/h" (standard or local air flow).
QString FieldCaption(Field f, engine::UnitSystem units, bool localCfm);
// The quantity of an input field (Temperature, Percent, AirFlow).
engine::Quantity FieldQuantity(Field f);

inline const QString CRLF = QStringLiteral("\r\n");
inline const QString ClipSeparator = QStringLiteral("     _____________________________________");

// The numbers a state was last solved from: its pair and the pair's values.
struct StateInputs {
    engine::InputKind pair = engine::InputKind::DbRh;
    double db = 0, wb = 0, rh = 0, dew = 0;
};

// One state of the window: what it shows, and what it holds.
struct StateRecord {
    QString name;
    // The fields' texts as the engine reads them, in I-P units (what the processes and the
    // examples read and write); in SI a field shows ShownFieldText.
    std::array<QString, FieldCount> fields;
    // A text the user typed in SI, and the I-P text it gave: shown while the field still holds
    // that I-P text (null where nothing was typed in SI).
    std::array<QString, FieldCount> typed;
    std::array<QString, FieldCount> typedInchPound;
    std::array<std::uint32_t, FieldCount> colours{ColourWhite, ColourWhite, ColourWhite,
                                                  ColourWhite, ColourWhite};
    QString report;
    // The pair it is solved from (none: chosen afresh from the filled fields at the next Calc).
    std::optional<engine::InputKind> pair;
    // A calculation ran since it was last cleared (StateCalculated).
    bool calculated = false;
    // The state its last calculation solved (at the pressure it was solved at), the inputs and
    // flow mode of that solve, and its row: the properties rounded as shown, the flows and loads
    // of its CFM. The row stays as it was when a calculation finds no state.
    std::optional<engine::MoistAirState> solved;
    StateInputs inputs;
    bool localCfm = false;
    engine::StateRow row;
    // Solved at an older pressure than the program's, at which it has no state.
    bool oldPressure = false;
};

// The text boxes of the process panels that the window's commands read or write.
enum class PanelBox {
    SourceState,  // "Source"
    ResultState,  // "Result"
    Outbox,       // destination of Copy and Move
    Count
};

// Control names the model asks the view to focus (with a state index where they have one).
inline const QString NameControl = QStringLiteral("psychname");

class CalculatorModel : public QObject, public ProcessHost {
    Q_OBJECT
  public:
    // Opening the window: empty states, no current state, the CFM caption by LocalCfmMode; the
    // window is the calculators' active one.
    CalculatorModel(Program& program, CalculatorContext& calculators, QObject* parent = nullptr);
    ~CalculatorModel() override;

    Program& program() const { return program_; }
    ProcessModel& Processes() { return processes_; }

    // ---- States 1 to 7 (other numbers are ignored or read as empty) ----
    static bool IsState(int n) { return n >= FirstState && n <= engine::ScratchState; }
    const StateRecord& State(int n) const;
    // Field::Name is the state's name (no colour, no number).
    QString FieldText(int n, Field f) const override;
    void SetFieldText(int n, Field f, const QString& text) override;
    // What a field shows and what the user types into it, in the program's unit system: in I-P
    // the field's text; in SI the text typed (read as the engine reads it, in I-P: a state typed
    // in SI is the state typed in I-P), the solved value in SI rounded to 0.1, or the field's
    // number converted. Switching the units changes what is shown, no number.
    QString ShownFieldText(int n, Field f) const;
    void TypeFieldText(int n, Field f, const QString& text);
    engine::UnitSystem Units() const { return program_.settings->Units; }
    // The caption of a field in the program's units.
    QString Caption(Field f) const;
    double FieldValue(int n, Field f) const;  // leading-number read of the field
    void SetFieldValue(int n, Field f, double x);
    std::uint32_t FieldColour(int n, Field f) const;
    void SetFieldColour(int n, Field f, std::uint32_t colour) override;
    QString Name(int n) const;
    void SetName(int n, const QString& name);
    // The report in the program's units (the I-P report is the one a calculation wrote).
    QString Report(int n) const;
    void SetReport(int n, const QString& report);

    // The state's row (its properties as shown, its flows and loads) and the state it was last
    // solved to (none until a calculation solves it).
    const engine::StateRow& Row(int n) const override;
    const std::optional<engine::MoistAirState>& Solved(int n) const;
    // StateCalculated: a calculation ran since the state was cleared. The worked examples' "clear
    // states" takes it back.
    bool Calculated(int n) const;
    void ClearCalculatedMark(int n);
    // The barometric pressure the state was solved at, as its panel names it (empty while it
    // has none).
    QString PressureCaption(int n) const;
    // The state of the window's last Calc, Clip, Copy or Move (0: none; 7 after the deltas'
    // Calc of every state). An example may set it.
    int LastUsedState() const { return lastUsedState_; }
    void SetLastUsedState(int n) override;

    // The Calc button of state n: pair choice, range checks, validator, colours, fields written
    // back rounded to 0.1, report. False when it failed (a message said why).
    bool CalculateState(int n) override;
    bool LastCalculationFailed() const { return failed_; }
    // The Clear button of state n.
    void ClearState(int n) override;
    // The state's remembered pair is forgotten: its next calculation chooses it afresh from the
    // filled fields.
    void ForgetInputPair(int n) override;
    // Closing the window: states 1 to 6 emptied; the window is no longer a calculator others
    // import from.
    void CloseWindow();
    // The window became the active calculator (its view was activated, or a command ran).
    void Activate();

    // The states other windows take, by value: the leading calculated states 1 upward that
    // have a solution, all of one pressure (the grid's import); states 1 to 6 as the deltas
    // compare them.
    graph::ImportedStates CalculatedStates() const;
    DeltaStates StatesForDeltas() const;

    // ---- CFM labels ----
    QString CfmCaption() const {
        return FieldCaption(Field::Cfm, Units(), cfmCaption_ == CaptionLocalCfm);
    }
    // The pointer moved over the canvas or one of the listed controls.
    void RefreshCfmLabels();

    // ---- Local CFM ----
    // The "Calculate" of the local-CFM process (localcalc).
    void LocalCfmProcess();
    // Result CFM field from the source CFM scaled by the two rows' flow specific volumes. Leaves
    // the field as it is when either volume is 0 or the result is not finite.
    void LocalCfmCarry(int source, int result) override;

    // ---- Clipboard texts ----
    QString StateBlock(int n) const;
    void ClipState(int n);     // a state's Clip button (and Shift then its digit)
    void ClipPair(int first);  // "Clip 1 + 2" (1), "Clip 3 + 4" (3), "Clip 5 + 6" (5)
    void ClipAll();            // "Clip All"
    void ClipTicked();         // the check-box panel's "Clip"

    // ---- Process panels and the check-box panel ----
    QString BoxText(PanelBox box) const;
    void SetBoxText(PanelBox box, const QString& text);
    bool Ticked(int box) const;  // statecheck 0 ("All") to 6
    void SetTicked(int box, bool ticked);
    bool ProcessesShown() const { return processesShown_; }
    QString OptionsCaption() const;
    void ToggleProcesses();  // the "Processes" / "Processes off" button
    // The process frames shown and "Processes off" on the button, the boxes left as they are
    // (the worked examples' system-load panel).
    void ShowProcesses();
    void ClearTicked();  // "Clear" (Command1)
    void CalcTicked();   // "Calc" (Command2)
    void CopyState();    // "<  Copy" (copystate)
    void MoveState();    // "<  Move" (movestate)

    // ---- Windows opened with the states ----
    // The receivers the calculators share (CalculatorContext): while one is not registered, its
    // button is disabled.
    bool GridAttached() const { return calculators_.grid != nullptr; }
    bool DeltasAttached() const { return calculators_.deltas != nullptr; }
    void GridButton();    // "Grid & Graph" (GGMode): resource tests, Calc, a new grid importing
    void DeltasButton();  // "Deltas" (ProcessDelta): resource tests, Calc, the modal window

    // A help text in a plain message box with the program's title (the panels' " ?" labels).
    void Message(const QString& text) const;

    // ---- The processes' view of the window ----
    Program& ProgramContext() override { return program_; }
    CalculatorContext& Calculators() override { return calculators_; }
    engine::Conditions Conditions() const override;
    bool StoreTrial(int n, const engine::MoistAirState& state, double cfm) override;
    QString SourceStateText() const override { return BoxText(PanelBox::SourceState); }
    void SetSourceStateText(const QString& text) override;
    QString ResultStateText() const override { return BoxText(PanelBox::ResultState); }
    void SetResultStateText(const QString& text) override;

  signals:
    void stateChanged(int n);
    void panelChanged();
    void cfmCaptionChanged();
    void focusRequested(const QString& control, int index);

  private:
    StateRecord& Record(int n);
    void CalculateStatesWithDryBulb();
    void UntickAll();
    bool CopyOrMove(bool move);
    void ResetRowLoads(int n);
    QString ReportOf(const StateRecord& s) const;
    // The program's pressure changed: the calculated states solved again from their inputs.
    void FollowPressure();
    // The program's unit system changed: every state shown again in it (nothing is solved).
    void FollowUnits();

    Program& program_;
    CalculatorContext& calculators_;
    std::array<StateRecord, engine::ScratchState + 1> states_{};  // index 0 unused
    int lastUsedState_ = 0;
    bool failed_ = false;
    double pressure_ = 0;  // the program's pressure the states were last solved at or followed
    engine::UnitSystem units_ = engine::UnitSystem::InchPound;  // the units last shown
    std::array<QString, static_cast<int>(PanelBox::Count)> boxes_{};
    std::array<bool, 7> ticked_{};
    bool processesShown_ = false;
    QString cfmCaption_;
    ProcessModel processes_{*this};
};

}  // namespace kaldrix::calculator
