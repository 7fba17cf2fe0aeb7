// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/calculator_model.h"

#include <cmath>
#include <string>

#include "calculator/deltas_opener.h"
#include "calculator/field_text.h"
#include "engine/input_pair.h"
#include "engine/report.h"
#include "engine/rounding.h"
#include "engine/state_row.h"
#include "engine/state_units.h"
#include "engine/validators.h"
#include "graph/grid_imports.h"
#include "platform/texts/window_texts.h"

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

// A state number box turned into a last-used state number: only whole numbers that name a table
// row; anything else means "no state".
int StateNumberFromBox(const QString& text) {
    const std::optional<int> n = StateNumberFromText(text);
    if (!n || *n < 0 || *n >= engine::StateCount) return 0;
    return *n;
}

}  // namespace

CalculatorModel::CalculatorModel(Program& program, CalculatorContext& calculators, QObject* parent)
    : QObject(parent), program_(program), calculators_(calculators) {
    cfmCaption_ = program_.settings.LocalCfmMode() == 1 ? CaptionLocalCfm : CaptionStandardCfm;
    pressure_ = program_.settings.BarometricPressure();
    units_ = Units();
    calculators_.Opened(*this);
    connect(&program_.settings, &platform::Settings::changed, this,
            &CalculatorModel::FollowPressure);
    connect(&program_.settings, &platform::Settings::changed, this, &CalculatorModel::FollowUnits);
}

QString FieldCaption(Field f, engine::UnitSystem units, bool localCfm) {
    const bool si = units == engine::UnitSystem::Si;
    switch (f) {
        case Field::Db:
            return si ? QStringLiteral("D.B. C") : CaptionDb;
        case Field::Wb:
            return si ? QStringLiteral("W.B. C") : CaptionWb;
        case Field::Rh:
            return CaptionRh;
        case Field::Dew:
            return si ? QStringLiteral("Dew  C") : CaptionDew;
        case Field::Cfm:
            if (si) return localCfm ? QStringLiteral("m3/h") : QStringLiteral("Sm3/h");
            return localCfm ? CaptionLocalCfm : CaptionStandardCfm;
        case Field::Name:
            break;
    }
    return {};
}

engine::Quantity FieldQuantity(Field f) {
    switch (f) {
        case Field::Rh:
            return engine::Quantity::Percent;
        case Field::Cfm:
            return engine::Quantity::AirFlow;
        default:
            return engine::Quantity::Temperature;
    }
}

QString CalculatorModel::Caption(Field f) const {
    return f == Field::Cfm ? CfmCaption() : FieldCaption(f, Units(), false);
}

void CalculatorModel::FollowUnits() {
    if (Units() == units_) return;
    units_ = Units();
    for (int n = FirstState; n <= LastState; ++n) emit stateChanged(n);
    emit cfmCaptionChanged();
}

CalculatorModel::~CalculatorModel() {
    calculators_.Closed(*this);
}

// ---- The calculators' context ----

void CalculatorContext::Opened(CalculatorModel& calculator) {
    Activated(calculator);
}

void CalculatorContext::Activated(CalculatorModel& calculator) {
    std::erase(open_, &calculator);
    open_.push_back(&calculator);
}

void CalculatorContext::Closed(CalculatorModel& calculator) {
    std::erase(open_, &calculator);
}

const CalculatorModel* CalculatorContext::ActiveLast() const {
    return open_.empty() ? nullptr : open_.back();
}

std::optional<graph::ImportedStates> CalculatorContext::ActiveCalculatorStates() const {
    const CalculatorModel* calculator = ActiveLast();
    if (!calculator) return std::nullopt;
    return calculator->CalculatedStates();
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

QString CalculatorModel::ShownFieldText(int n, Field f) const {
    if (f == Field::Name) return Name(n);
    if (Units() == engine::UnitSystem::InchPound || !IsState(n)) return FieldText(n, f);
    const StateRecord& s = states_[n];
    const int i = Index(f);
    if (!s.typed[i].isNull() && s.typedInchPound[i] == s.fields[i]) return s.typed[i];
    // A field that shows the solved state shows its value in SI, rounded as the fields are.
    if (s.solved && f != Field::Cfm) {
        const double solved = f == Field::Db   ? s.solved->DryBulb
                              : f == Field::Wb ? s.solved->WetBulb
                              : f == Field::Rh ? s.solved->RelHumidity
                                               : s.solved->DewPoint;
        if (s.fields[i] == NumberText(engine::RoundTo(solved, 1))) {
            return NumberText(
                engine::RoundTo(engine::FromInchPound(FieldQuantity(f), Units(), solved), 1));
        }
    }
    return QString::fromStdString(engine::ShownFieldText(
        s.fields[i].toStdString(), FieldQuantity(f), Units(), f == Field::Cfm ? 0 : 1));
}

void CalculatorModel::TypeFieldText(int n, Field f, const QString& text) {
    if (f == Field::Name || Units() == engine::UnitSystem::InchPound || !IsState(n)) {
        SetFieldText(n, f, text);
        return;
    }
    StateRecord& s = states_[n];
    const int i = Index(f);
    s.typed[i] = text;
    s.typedInchPound[i] = QString::fromStdString(
        engine::FieldTextInInchPound(text.toStdString(), FieldQuantity(f), Units()));
    s.fields[i] = s.typedInchPound[i];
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
    const StateRecord& s = State(n);
    if (Units() == engine::UnitSystem::InchPound || !s.solved || s.report.isEmpty()) {
        return s.report;
    }
    const engine::StateRow row = engine::RowIn(Units(), *s.solved, s.row.Cfm, s.localCfm);
    return QString::fromStdString(engine::BuildPropertyReport(row, row.FlowSpecVolumeRaw, Units()));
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

bool CalculatorModel::CalculateState(int n) {
    if (!IsState(n)) return false;
    Activate();
    lastUsedState_ = n;
    emit focusRequested(NameControl, n);

    StateRecord& s = Record(n);
    auto text = [&s](Field f) { return s.fields[Index(f)].toStdString(); };
    auto value = [&s](Field f) { return FieldNumber(s.fields[Index(f)]); };
    // The report describes the state the fields show: it goes with the fields being
    // recalculated, and only a successful solve writes a new one.
    s.report.clear();
    failed_ = true;

    // A pair, once chosen, stays with the state until it is cleared.
    if (!s.pair) {
        s.pair = engine::ChooseInputPairFromFields(text(Field::Db), text(Field::Wb),
                                                   text(Field::Rh), text(Field::Dew));
    }
    if (!s.pair) {
        s.calculated = true;
        s.solved.reset();
        emit stateChanged(n);
        program_.ShowMessage(engine::MessageId::NoInput, n);
        return false;
    }

    const engine::InputKind pair = *s.pair;
    // The pair's two fields become plain numbers before they are checked (a text typed in SI
    // too, as it is shown).
    const auto normalise = [&s](int f) {
        const bool typed = !s.typed[f].isNull() && s.typedInchPound[f] == s.fields[f];
        s.fields[f] = QString::fromStdString(engine::NormaliseField(s.fields[f].toStdString()));
        if (typed) {
            s.typed[f] = QString::fromStdString(engine::NormaliseField(s.typed[f].toStdString()));
            s.typedInchPound[f] = s.fields[f];
        }
    };
    const unsigned pairFields = engine::PairFields(pair);
    for (int f = 0; f < FieldCount; ++f) {
        if (pairFields & FieldBits[f]) normalise(f);
    }
    if (const engine::MessageId failed = engine::CheckInputPair(
            pair, value(Field::Db), value(Field::Wb), value(Field::Rh), value(Field::Dew));
        failed != engine::MessageId::None) {
        emit stateChanged(n);
        program_.ShowMessage(failed);
        return false;
    }

    // The validator reads all five fields as numbers, and so they are shown afterwards.
    for (int f = 0; f < FieldCount; ++f) normalise(f);
    const StateInputs inputs{pair, value(Field::Db), value(Field::Wb), value(Field::Rh),
                             value(Field::Dew)};
    const engine::Conditions conditions = Conditions();
    s.row.Cfm = value(Field::Cfm);
    engine::PairVerdict verdict = engine::ValidatePair(pair, inputs.db, inputs.wb, inputs.rh,
                                                       inputs.dew, conditions.Pressure);
    engine::StateRow row = s.row;
    if (verdict.Kind == engine::PairOutcome::Solved) {
        ++program_.SolveCount;
        row = engine::SolvedRow(*verdict.State, s.row, conditions.LocalCfm);
        // A flow too large for the state gives a row it can not hold: no state.
        if (!engine::RowIsFinite(row)) {
            verdict = {engine::PairOutcome::Unsolvable, engine::MessageId::Unsolvable, false, {}};
        }
    }
    if (!verdict.Silent) program_.ShowMessage(verdict.Message);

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
    if (verdict.Kind == engine::PairOutcome::Solved) {
        s.solved = *verdict.State;
        s.inputs = inputs;
        s.localCfm = conditions.LocalCfm;
        s.row = row;
        s.oldPressure = false;
        s.report = ReportOf(s);
        failed_ = false;
    } else {
        s.solved.reset();
    }
    s.calculated = true;
    emit stateChanged(n);
    return !failed_;
}

QString CalculatorModel::ReportOf(const StateRecord& s) const {
    if (!s.solved) return {};
    return QString::fromStdString(engine::BuildPropertyReport(
        s.row, engine::FlowSpecVolume(*s.solved, s.localCfm), engine::UnitSystem::InchPound));
}

void CalculatorModel::ResetRowLoads(int n) {
    engine::StateRow& row = Record(n).row;
    row.Tons = 0;
    row.TonsEmpty = true;
    row.DryLbPerMin = 0;
    row.Grains = 0;
    row.DryLbPerHour = 0;
    row.BtuPerHourRaw = 0;
}

void CalculatorModel::ForgetInputPair(int n) {
    if (!IsState(n)) return;
    Record(n).pair.reset();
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
    ResetRowLoads(n);
    s.solved.reset();
    s.oldPressure = false;
    s.calculated = false;
    emit stateChanged(n);
}

void CalculatorModel::CloseWindow() {
    for (int n = FirstState; n <= LastState; ++n) {
        StateRecord& s = Record(n);
        s.pair.reset();
        s.name.clear();
        for (QString& field : s.fields) field.clear();
        s.report.clear();
        s.colours.fill(ColourWhite);
        ResetRowLoads(n);
        s.solved.reset();
        emit stateChanged(n);
    }
    lastUsedState_ = 0;
    calculators_.Closed(*this);
}

void CalculatorModel::Activate() {
    calculators_.Activated(*this);
}

// ---- What the window holds ----

const engine::StateRow& CalculatorModel::Row(int n) const {
    static const engine::StateRow empty;
    return IsState(n) ? states_[n].row : empty;
}

const std::optional<engine::MoistAirState>& CalculatorModel::Solved(int n) const {
    static const std::optional<engine::MoistAirState> none;
    return IsState(n) ? states_[n].solved : none;
}

bool CalculatorModel::Calculated(int n) const {
    return IsState(n) && states_[n].calculated;
}

void CalculatorModel::ClearCalculatedMark(int n) {
    if (IsState(n)) Record(n).calculated = false;
}

void CalculatorModel::SetLastUsedState(int n) {
    lastUsedState_ = n >= 0 && n < engine::StateCount ? n : 0;
}

QString CalculatorModel::PressureCaption(int n) const {
    const std::optional<engine::MoistAirState>& solved = Solved(n);
    if (!solved) return {};
    const double program = program_.settings.BarometricPressure();
    return QString::fromStdString(
        solved->Pressure != program
            ? platform::OtherPressureText(solved->Pressure, program, State(n).oldPressure, Units())
            : platform::PressureText(solved->Pressure, Units()));
}

engine::Conditions CalculatorModel::Conditions() const {
    return {program_.settings.BarometricPressure(), program_.settings.LocalCfmMode() == 1};
}

bool CalculatorModel::StoreTrial(int n, const engine::MoistAirState& state, double cfm) {
    if (!IsState(n)) return false;
    StateRecord& s = Record(n);
    engine::StateRow before = s.row;
    before.Cfm = cfm;
    const engine::StateRow row = engine::SolvedRow(state, before, Conditions().LocalCfm);
    if (!engine::RowIsFinite(row)) return false;
    ++program_.SolveCount;
    s.row = row;
    return true;
}

void CalculatorModel::FollowPressure() {
    const double pressure = program_.settings.BarometricPressure();
    if (pressure == pressure_) return;
    pressure_ = pressure;
    // A worked example sets the pressure for the states it calculates next (the effects of
    // altitude): its states stay at their own pressures, each panel naming its own.
    if (calculators_.ExampleRunning()) {
        for (int n = FirstState; n <= LastState; ++n) {
            if (Record(n).solved) emit stateChanged(n);
        }
        return;
    }
    // Each calculated state again from the inputs it was solved from, at the new pressure and
    // in the flow mode it was solved in; the fields, the row and the report follow. A state
    // without a solution there keeps its old one, and its panel says of which pressure it is.
    for (int n = FirstState; n <= LastState; ++n) {
        StateRecord& s = Record(n);
        if (!s.solved) continue;
        const StateInputs& in = s.inputs;
        const engine::PairVerdict verdict =
            engine::ValidatePair(in.pair, in.db, in.wb, in.rh, in.dew, pressure);
        engine::StateRow row = s.row;
        if (verdict.Kind == engine::PairOutcome::Solved) {
            row = engine::SolvedRow(*verdict.State, s.row, s.localCfm);
        }
        if (verdict.Kind != engine::PairOutcome::Solved || !engine::RowIsFinite(row)) {
            s.oldPressure = true;
            emit stateChanged(n);
            continue;
        }
        ++program_.SolveCount;
        s.solved = *verdict.State;
        s.row = row;
        s.oldPressure = false;
        const auto put = [&s](Field f, double value) {
            s.fields[Index(f)] = NumberText(engine::RoundTo(value, 1));
        };
        put(Field::Db, s.solved->DryBulb);
        put(Field::Wb, s.solved->WetBulb);
        put(Field::Dew, s.solved->DewPoint);
        put(Field::Rh, s.solved->RelHumidity);
        s.report = ReportOf(s);
        emit stateChanged(n);
    }
}

graph::ImportedStates CalculatorModel::CalculatedStates() const {
    graph::ImportedStates states;
    for (int n = FirstState; n <= LastState; ++n) {
        const StateRecord& s = State(n);
        if (!s.calculated || !s.solved) break;
        // States of another pressure than the first one's do not go into one grid.
        if (!states.empty() && s.solved->Pressure != states.front().state.Pressure) break;
        engine::PairInput input{.Kind = s.inputs.pair,
                                .DryBulb = s.inputs.db,
                                .WetBulb = s.inputs.wb,
                                .DewPoint = s.inputs.dew,
                                .RelHumidity = s.inputs.rh};
        states.push_back({*s.solved, input, s.row.Cfm, s.localCfm});
    }
    return states;
}

DeltaStates CalculatorModel::StatesForDeltas() const {
    DeltaStates d;
    d.pressure = program_.settings.BarometricPressure();
    for (int n = FirstState; n <= LastState; ++n) {
        const StateRecord& s = State(n);
        // A state without data compares as a cleared one: no flow, its tons empty.
        if (s.solved) {
            d.rows[static_cast<std::size_t>(n)] = s.row;
            d.pressure = s.solved->Pressure;
        }
        if (s.calculated) d.highestCalculated = n;
    }
    d.selected = lastUsedState_ >= FirstState && lastUsedState_ <= LastState ? lastUsedState_ : 0;
    return d;
}

// ---- CFM labels ----

void CalculatorModel::RefreshCfmLabels() {
    const QString caption =
        program_.settings.LocalCfmMode() == 1 ? CaptionLocalCfm : CaptionStandardCfm;
    if (caption == cfmCaption_) return;
    cfmCaption_ = caption;
    emit cfmCaptionChanged();
}

// ---- Local CFM ----

void CalculatorModel::LocalCfmCarry(int source, int result) {
    if (!IsState(source) || !IsState(result)) return;
    const double vSource = Row(source).FlowSpecVolumeRaw;
    const double vResult = Row(result).FlowSpecVolumeRaw;
    if (vSource == 0 || vResult == 0) return;
    const double cfm = std::floor(FieldValue(source, Field::Cfm) / (vSource / vResult) + 0.5);
    if (!std::isfinite(cfm)) return;
    SetFieldValue(result, Field::Cfm, cfm);
}

void CalculatorModel::LocalCfmProcess() {
    program_.settings.SetLocalCfmMode(1);
    // Box texts that name no state have no data to carry.
    const std::optional<int> s = StateNumberFromText(BoxText(PanelBox::SourceState));
    const std::optional<int> r = StateNumberFromText(BoxText(PanelBox::ResultState));
    const bool sourceValid = s && *s >= FirstState && *s <= LastState;
    const bool resultValid = r && *r >= FirstState && *r <= LastState;
    if (sourceValid) CalculateState(*s);
    if (resultValid) CalculateState(*r);
    if (!sourceValid || Row(*s).FlowSpecVolumeRaw == 0) {
        program_.ShowMessage(platform::WindowMessage::MustHaveSourceStateData);
    } else if (!resultValid || Row(*r).FlowSpecVolumeRaw == 0) {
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
    const auto line = [this, n](const QString& caption, const char* separator, Field f) {
        return caption + QLatin1String(separator) + QLatin1Char('\t') + ShownFieldText(n, f) + CRLF;
    };
    QString t;
    t += QStringLiteral("Calculation results from KALDRIX") + CRLF;
    t += CRLF;
    t += QStringLiteral("# ") + NumberText(n) + QStringLiteral("  ") + s.name + CRLF;
    t += CRLF;
    t += line(Caption(Field::Db), "   =        ", Field::Db);
    t += line(Caption(Field::Wb), "   =        ", Field::Wb);
    t += line(Caption(Field::Rh), "   =        ", Field::Rh);
    t += line(Caption(Field::Dew), "  =        ", Field::Dew);
    // The flow's caption is one character wider in SI ("Sm3/h").
    t += line(CfmCaption(), Units() == engine::UnitSystem::Si ? " =        " : "  =        ",
              Field::Cfm);
    t += CRLF;
    t += Report(n) + CRLF;
    return t;
}

void CalculatorModel::ClipState(int n) {
    if (n < FirstState || n > LastState) return;
    lastUsedState_ = n;
    program_.PutOnClipboard(StateBlock(n));
}

void CalculatorModel::ClipPair(int first) {
    if (first < FirstState || first + 1 > LastState) return;
    QString t;
    lastUsedState_ = first;
    t += StateBlock(first) + CRLF + ClipSeparator + CRLF + CRLF;
    lastUsedState_ = first + 1;
    t += StateBlock(first + 1) + CRLF + ClipSeparator + CRLF;
    program_.PutOnClipboard(t);
}

void CalculatorModel::ClipAll() {
    QString t;
    for (int n = FirstState; n < LastState; ++n) {
        lastUsedState_ = n;
        t += StateBlock(n) + CRLF + ClipSeparator + CRLF + CRLF;
    }
    lastUsedState_ = LastState;
    t += StateBlock(LastState) + CRLF + ClipSeparator + CRLF;
    program_.PutOnClipboard(t);
}

void CalculatorModel::ClipTicked() {
    const int saved = lastUsedState_;
    QString t;
    for (int n = FirstState; n <= LastState; ++n) {
        if (!ticked_[n]) continue;
        lastUsedState_ = n;
        t += StateBlock(n) + CRLF + ClipSeparator + CRLF + CRLF;
    }
    lastUsedState_ = saved;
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
    if (lastUsedState_ == 0 || lastUsedState_ == 6) lastUsedState_ = 1;
    boxes_[Index(PanelBox::SourceState)] = NumberText(lastUsedState_);
    boxes_[Index(PanelBox::ResultState)] = NumberText(lastUsedState_ + 1);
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
    lastUsedState_ = d;
    UntickAll();
    return true;
}

void CalculatorModel::CopyState() {
    CopyOrMove(false);
}

void CalculatorModel::MoveState() {
    CopyOrMove(true);
    lastUsedState_ = StateNumberFromBox(BoxText(PanelBox::ResultState));
}

// ---- Grid and deltas ----

void CalculatorModel::CalculateStatesWithDryBulb() {
    for (int n = FirstState; n <= LastState; ++n) {
        if (!FieldText(n, Field::Db).isEmpty()) CalculateState(n);
    }
}

void CalculatorModel::GridButton() {
    if (!program_.FreeResourcesAllow(20)) return;
    Activate();
    CalculateStatesWithDryBulb();
    // The new grid takes this window's states, and no other's.
    if (calculators_.grid) calculators_.grid->OpenWithCalculatorStates(CalculatedStates());
}

void CalculatorModel::DeltasButton() {
    if (!program_.FreeResourcesAllow(13)) return;
    Activate();
    CalculateStatesWithDryBulb();
    // The loop counted through the states: none is the current one afterwards.
    lastUsedState_ = engine::ScratchState;
    if (calculators_.deltas) calculators_.deltas->ShowDeltas(StatesForDeltas());
}

}  // namespace kaldrix::calculator
