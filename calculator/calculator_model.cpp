// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/calculator_model.h"

#include <cmath>
#include <string>

#include "calculator/deltas_opener.h"
#include "calculator/field_text.h"
#include "engine/input_pair.h"
#include "engine/report.h"
#include "engine/rounding.h"
#include "engine/validators.h"
#include "graph/grid_imports.h"

namespace kaldrix::calculator {

namespace {

constexpr int Index(Field f) {
    return static_cast<int>(f);
}
constexpr int Index(PanelBox b) {
    return static_cast<int>(b);
}

// The engine's input-field bits in the order of Field.
constexpr unsigned FieldBits[FieldCount] = {engine::FieldDb, engine::FieldWb, engine::FieldRh,
                                            engine::FieldDew, engine::FieldCfm};

const StateRecord& EmptyRecord() {
    static const StateRecord empty;
    return empty;
}

// A state number box turned into a CurrentState value: only whole numbers that name a table
// row; anything else means "no state".
int CurrentStateFromBox(const QString& text) {
    const std::optional<int> n = StateNumberFromText(text);
    if (!n || *n < 0 || *n >= engine::StateCount) return 0;
    return *n;
}

}  // namespace

CalculatorModel::CalculatorModel(Program& program, CalculatorContext& calculators, QObject* parent)
    : QObject(parent), program_(program), calculators_(calculators) {
    for (int n = FirstState; n <= LastState; ++n) calculators_.InputPair[n] = 0;
    Engine().CurrentState = 0;
    cfmCaption_ = Engine().LocalCfmMode == 1 ? CaptionLocalCfm : CaptionStandardCfm;
}

// ---- State records ----

StateRecord& CalculatorModel::Record(int n) {
    return states_[n];
}

const StateRecord& CalculatorModel::State(int n) const {
    return IsState(n) ? states_[n] : EmptyRecord();
}

QString CalculatorModel::FieldText(int n, Field f) const {
    if (f == Field::Name) return Name(n);
    return State(n).fields[Index(f)];
}

void CalculatorModel::SetFieldText(int n, Field f, const QString& text) {
    if (f == Field::Name) {
        SetName(n, text);
        return;
    }
    if (!IsState(n) || states_[n].fields[Index(f)] == text) return;
    states_[n].fields[Index(f)] = text;
    emit stateChanged(n);
}

double CalculatorModel::FieldValue(int n, Field f) const {
    return FieldNumber(FieldText(n, f));
}

void CalculatorModel::SetFieldValue(int n, Field f, double x) {
    if (!std::isfinite(x)) return;  // a field never shows a non-finite number
    SetFieldText(n, f, NumberText(x));
}

std::uint32_t CalculatorModel::FieldColour(int n, Field f) const {
    if (f == Field::Name) return ColourWhite;
    return State(n).colours[Index(f)];
}

void CalculatorModel::SetFieldColour(int n, Field f, std::uint32_t colour) {
    if (f == Field::Name || !IsState(n) || states_[n].colours[Index(f)] == colour) return;
    states_[n].colours[Index(f)] = colour;
    emit stateChanged(n);
}

QString CalculatorModel::Name(int n) const {
    return State(n).name;
}

void CalculatorModel::SetName(int n, const QString& name) {
    if (!IsState(n) || states_[n].name == name) return;
    states_[n].name = name;
    emit stateChanged(n);
}

QString CalculatorModel::Report(int n) const {
    return State(n).report;
}

void CalculatorModel::SetReport(int n, const QString& report) {
    if (!IsState(n) || states_[n].report == report) return;
    states_[n].report = report;
    emit stateChanged(n);
}

void CalculatorModel::Message(const QString& text) const {
    if (program_.services.messages) program_.Messages().Information(text);
}

// ---- The processes' view ----

void CalculatorModel::SetSourceStateText(const QString& text) {
    SetBoxText(PanelBox::SourceState, text);
}

void CalculatorModel::SetResultStateText(const QString& text) {
    SetBoxText(PanelBox::ResultState, text);
}

// ---- Calc and Clear ----

void CalculatorModel::CalculateState(int n) {
    if (!IsState(n)) return;
    engine::Engine& e = Engine();
    e.CurrentState = n;
    emit focusRequested(NameControl, n);

    StateRecord& s = Record(n);
    auto text = [&s](Field f) { return s.fields[Index(f)].toStdString(); };
    auto value = [&s](Field f) { return FieldNumber(s.fields[Index(f)]); };
    // The report describes the state the fields show: it goes with the fields being
    // recalculated, and only a successful solve writes a new one.
    s.report.clear();

    // A pair, once chosen, stays with the state until it is cleared. It is this window's own:
    // the shared InputPair of the state number is reset or rewritten by other windows (opening a
    // calculator resets it for every window, the grid writes its own), and a state solved again
    // from another pair would change the numbers the user typed. The shared value is kept up to
    // date for the other windows.
    int pair = ownPairs_[n];
    if (pair < engine::PairDbRh || pair > engine::PairWbDew) {
        pair = engine::ChooseInputPairFromFields(text(Field::Db), text(Field::Wb), text(Field::Rh),
                                                 text(Field::Dew));
    }
    calculators_.InputPair[n] = pair;
    ownPairs_[n] = pair;

    e.PairError = 0;
    e.PendingMessage = engine::MessageId::None;

    if (pair == engine::PairNone) {
        e.PairError = 1;
        calculators_.StateCalculated[n] = 1;
        emit stateChanged(n);
        program_.ShowMessage(engine::MessageId::NoInput, n);
        return;
    }

    // The pair's two fields become plain numbers before they are checked.
    const unsigned pairFields = engine::PairFields(pair);
    for (int f = 0; f < FieldCount; ++f) {
        if (pairFields & FieldBits[f]) {
            s.fields[f] = QString::fromStdString(engine::NormaliseField(s.fields[f].toStdString()));
        }
    }
    if (const engine::MessageId failed = engine::CheckInputPair(
            pair, value(Field::Db), value(Field::Wb), value(Field::Rh), value(Field::Dew));
        failed != engine::MessageId::None) {
        e.Fail(failed);
        emit stateChanged(n);
        program_.ShowMessage(failed);
        return;
    }

    // The validator reads all five fields as numbers, and so they are shown afterwards.
    for (QString& field : s.fields) {
        field = QString::fromStdString(engine::NormaliseField(field.toStdString()));
    }
    const engine::PairVerdict verdict =
        engine::SolveFromPair(e, pair, e.CurrentState, text(Field::Db), text(Field::Wb),
                              text(Field::Rh), text(Field::Dew), text(Field::Cfm));
    if (!verdict.Silent) program_.ShowMessage(verdict.Message);
    e.CurrentState = n;

    for (int f = 0; f < FieldCount; ++f) {
        s.colours[f] = (pairFields & FieldBits[f]) ? ColourGreen : ColourWhite;
    }

    // The fields show the state solved, or the one a rejection suggests; a verdict without a state
    // leaves them as typed.
    if (verdict.State) {
        const auto put = [&s](Field f, double value) {
            const double x = engine::RoundTo(value, 1);
            if (std::isfinite(x)) s.fields[Index(f)] = NumberText(x);
        };
        put(Field::Db, verdict.State->DryBulb);
        put(Field::Wb, verdict.State->WetBulb);
        put(Field::Dew, verdict.State->DewPoint);
        put(Field::Rh, verdict.State->RelHumidity);
    }
    if (verdict.Kind == engine::PairOutcome::Solved && e.PairError != 1) {
        s.report = QString::fromStdString(engine::BuildPropertyReport(e));
    }
    calculators_.StateCalculated[n] = 1;
    emit stateChanged(n);
}

void CalculatorModel::ResetSharedRow(int n) {
    engine::StateRow& row = Engine().StateTable[n];
    row.Tons = 0;
    row.TonsEmpty = true;
    row.DryLbPerMin = 0;
    row.Grains = 0;
    row.DryLbPerHour = 0;
    row.BtuPerHourRaw = 0;
}

void CalculatorModel::ForgetInputPair(int n) {
    if (!IsState(n)) return;
    calculators_.InputPair[n] = 0;
    ownPairs_[n] = 0;
}

void CalculatorModel::ClearState(int n) {
    if (!IsState(n)) return;
    ForgetInputPair(n);
    emit focusRequested(NameControl, n);
    StateRecord& s = Record(n);
    s.name.clear();
    for (QString& field : s.fields) field.clear();
    s.report.clear();
    s.colours.fill(ColourWhite);
    ResetSharedRow(n);
    calculators_.StateCalculated[n] = 0;
    emit stateChanged(n);
}

void CalculatorModel::CloseWindow() {
    for (int n = FirstState; n <= LastState; ++n) {
        ownPairs_[n] = 0;
        StateRecord& s = Record(n);
        s.name.clear();
        for (QString& field : s.fields) field.clear();
        s.report.clear();
        s.colours.fill(ColourWhite);
        ResetSharedRow(n);
        emit stateChanged(n);
    }
    Engine().CurrentState = 0;
}

// ---- CFM labels ----

void CalculatorModel::RefreshCfmLabels() {
    const QString caption = Engine().LocalCfmMode == 1 ? CaptionLocalCfm : CaptionStandardCfm;
    if (caption == cfmCaption_) return;
    cfmCaption_ = caption;
    emit cfmCaptionChanged();
}

// ---- Local CFM ----

void CalculatorModel::LocalCfmCarry(int source, int result) {
    if (!IsState(source) || !IsState(result)) return;
    const double vSource = Engine().StateTable[source].FlowSpecVolumeRaw;
    const double vResult = Engine().StateTable[result].FlowSpecVolumeRaw;
    if (vSource == 0 || vResult == 0) return;
    const double cfm = std::floor(FieldValue(source, Field::Cfm) / (vSource / vResult) + 0.5);
    if (!std::isfinite(cfm)) return;
    SetFieldValue(result, Field::Cfm, cfm);
}

void CalculatorModel::LocalCfmProcess() {
    engine::Engine& e = Engine();
    program_.settings.SetLocalCfmMode(1);
    // Box texts that name no state have no data to carry.
    const std::optional<int> s = StateNumberFromText(BoxText(PanelBox::SourceState));
    const std::optional<int> r = StateNumberFromText(BoxText(PanelBox::ResultState));
    const bool sourceValid = s && *s >= FirstState && *s <= LastState;
    const bool resultValid = r && *r >= FirstState && *r <= LastState;
    if (sourceValid) CalculateState(*s);
    if (resultValid) CalculateState(*r);
    if (!sourceValid || e.StateTable[*s].FlowSpecVolumeRaw == 0) {
        program_.ShowMessage(platform::WindowMessage::MustHaveSourceStateData);
    } else if (!resultValid || e.StateTable[*r].FlowSpecVolumeRaw == 0) {
        program_.ShowMessage(platform::WindowMessage::MustHaveResultStateData);
    } else {
        LocalCfmCarry(*s, *r);
        CalculateState(*r);
    }
    program_.settings.SetLocalCfmMode(0);
}

// ---- Clipboard texts ----

QString CalculatorModel::StateBlock(int n) const {
    const StateRecord& s = State(n);
    const auto line = [&s](const QString& caption, const char* separator, Field f) {
        return caption + QLatin1String(separator) + QLatin1Char('\t') + s.fields[Index(f)] + CRLF;
    };
    QString t;
    t += QStringLiteral("Calculation results from KALDRIX") + CRLF;
    t += CRLF;
    t += QStringLiteral("# ") + NumberText(n) + QStringLiteral("  ") + s.name + CRLF;
    t += CRLF;
    t += line(CaptionDb, "   =        ", Field::Db);
    t += line(CaptionWb, "   =        ", Field::Wb);
    t += line(CaptionRh, "   =        ", Field::Rh);
    t += line(CaptionDew, "  =        ", Field::Dew);
    t += line(cfmCaption_, "  =        ", Field::Cfm);
    t += CRLF;
    t += s.report + CRLF;
    return t;
}

void CalculatorModel::ClipState(int n) {
    if (n < FirstState || n > LastState) return;
    Engine().CurrentState = n;
    program_.PutOnClipboard(StateBlock(n));
}

void CalculatorModel::ClipPair(int first) {
    if (first < FirstState || first + 1 > LastState) return;
    QString t;
    Engine().CurrentState = first;
    t += StateBlock(first) + CRLF + ClipSeparator + CRLF + CRLF;
    Engine().CurrentState = first + 1;
    t += StateBlock(first + 1) + CRLF + ClipSeparator + CRLF;
    program_.PutOnClipboard(t);
}

void CalculatorModel::ClipAll() {
    QString t;
    for (int n = FirstState; n < LastState; ++n) {
        Engine().CurrentState = n;
        t += StateBlock(n) + CRLF + ClipSeparator + CRLF + CRLF;
    }
    Engine().CurrentState = LastState;
    t += StateBlock(LastState) + CRLF + ClipSeparator + CRLF;
    program_.PutOnClipboard(t);
}

void CalculatorModel::ClipTicked() {
    const int saved = Engine().CurrentState;
    QString t;
    for (int n = FirstState; n <= LastState; ++n) {
        if (!ticked_[n]) continue;
        Engine().CurrentState = n;
        t += StateBlock(n) + CRLF + ClipSeparator + CRLF + CRLF;
    }
    Engine().CurrentState = saved;
    program_.PutOnClipboard(t);
}

// ---- Panels ----

QString CalculatorModel::BoxText(PanelBox box) const {
    return box == PanelBox::Count ? QString() : boxes_[Index(box)];
}

void CalculatorModel::SetBoxText(PanelBox box, const QString& text) {
    if (box == PanelBox::Count || boxes_[Index(box)] == text) return;
    boxes_[Index(box)] = text;
    emit panelChanged();
}

bool CalculatorModel::Ticked(int box) const {
    return box >= 0 && box <= LastState && ticked_[box];
}

void CalculatorModel::SetTicked(int box, bool ticked) {
    if (box < 0 || box > LastState || ticked_[box] == ticked) return;
    ticked_[box] = ticked;
    emit panelChanged();
}

void CalculatorModel::UntickAll() {
    ticked_.fill(false);
    emit panelChanged();
}

QString CalculatorModel::OptionsCaption() const {
    return processesShown_ ? QStringLiteral("Processes off") : QStringLiteral("Processes");
}

void CalculatorModel::ToggleProcesses() {
    engine::Engine& e = Engine();
    if (e.CurrentState == 0 || e.CurrentState == 6) e.CurrentState = 1;
    boxes_[Index(PanelBox::SourceState)] = NumberText(e.CurrentState);
    boxes_[Index(PanelBox::ResultState)] = NumberText(e.CurrentState + 1);
    processesShown_ = !processesShown_;
    emit panelChanged();
}

void CalculatorModel::ShowProcesses() {
    if (processesShown_) return;
    processesShown_ = true;
    emit panelChanged();
}

void CalculatorModel::ClearTicked() {
    // "All" clears every state once, with the room-load and system boxes.
    for (int n = FirstState; n <= LastState; ++n) {
        if (ticked_[0] || ticked_[n]) ClearState(n);
    }
    if (ticked_[0]) {
        ProcessPanels& panels = processes_.panels;
        panels.roomSensible.clear();
        panels.roomLatent.clear();
        panels.systemResults.clear();
        processes_.PanelsChanged();
    }
    UntickAll();
}

void CalculatorModel::CalcTicked() {
    for (int n = FirstState; n <= LastState; ++n) {
        if (ticked_[0] || ticked_[n]) CalculateState(n);
    }
    UntickAll();
}

bool CalculatorModel::CopyOrMove(bool move) {
    int count = 0;
    int source = 0;
    for (int n = FirstState; n <= LastState; ++n) {
        if (ticked_[n]) {
            ++count;
            source = n;
        }
    }
    const std::optional<int> destination = StateNumberFromText(BoxText(PanelBox::Outbox));
    if (count > 1) {
        program_.ShowMessage(platform::WindowMessage::OnlyOneBoxChecked);
        return false;
    }
    if (count == 0) {
        program_.ShowMessage(platform::WindowMessage::OneBoxMustBeChecked);
        return false;
    }
    if (!destination || *destination < FirstState || *destination > LastState) {
        program_.ShowMessage(platform::WindowMessage::DestinationFrom1To6);
        return false;
    }
    const int d = *destination;
    CalculateState(source);
    // The inputs are the green fields; the flow always goes along.
    const StateRecord from = State(source);
    for (Field f : {Field::Db, Field::Wb, Field::Dew, Field::Rh}) {
        if (from.colours[Index(f)] == ColourGreen) SetFieldText(d, f, from.fields[Index(f)]);
    }
    SetFieldText(d, Field::Cfm, from.fields[Index(Field::Cfm)]);
    if (move) ClearState(source);
    CalculateState(d);
    Engine().CurrentState = d;
    UntickAll();
    return true;
}

void CalculatorModel::CopyState() {
    CopyOrMove(false);
}

void CalculatorModel::MoveState() {
    CopyOrMove(true);
    Engine().CurrentState = CurrentStateFromBox(BoxText(PanelBox::ResultState));
}

// ---- Grid and deltas ----

void CalculatorModel::CalculateStatesWithDryBulb() {
    for (int n = FirstState; n <= LastState; ++n) {
        if (!FieldText(n, Field::Db).isEmpty()) CalculateState(n);
    }
}

void CalculatorModel::GridButton() {
    if (!program_.FreeResourcesAllow(20)) return;
    CalculateStatesWithDryBulb();
    if (calculators_.grid) calculators_.grid->OpenWithCalculatorStates();
}

void CalculatorModel::DeltasButton() {
    if (!program_.FreeResourcesAllow(13)) return;
    CalculateStatesWithDryBulb();
    // The loop counted with CurrentState.
    Engine().CurrentState = engine::ScratchState;
    int highest = 0;
    for (int n = FirstState; n <= LastState; ++n) {
        if (calculators_.StateCalculated[n] == 1) highest = n;
    }
    if (calculators_.deltas) calculators_.deltas->ShowDeltas(highest);
}

}  // namespace kaldrix::calculator
