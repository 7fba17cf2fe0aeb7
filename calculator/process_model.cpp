// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/process_model.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <QRegularExpression>

#include "calculator/calculator_context.h"
#include "calculator/process_arithmetic.h"
#include "engine/processes.h"
#include "engine/rounding.h"
#include "engine/state_units.h"
#include "engine/validators.h"
#include "graph/grid_imports.h"
#include "platform/program.h"
#include "platform/texts/window_names.h"

namespace kaldrix::calculator {

using engine::Floor;
using engine::RoundTo;
using F = Field;

namespace {

const QString BlankLine = QStringLiteral("\r\n\r\n");
constexpr int Scratch = engine::ScratchState;

bool IsCalculatorState(std::optional<int> n) {
    return n && *n >= 1 && *n <= 6;
}

}  // namespace

QString SystemLoadHelpText() {
    const QString paragraphs[] = {
        QStringLiteral("Enter any two factors for the desired room condition."),
        QStringLiteral("Enter any two factors for the anticipated outdoor air condition."),
        QStringLiteral("Enter outdoor air quantity, and the air-side split."),
        QStringLiteral("Enter the sensible and latent loads ( sorry, KALDRIX does not calculate "
                       "them for you, you must use other methods for that part."),
        QStringLiteral("Click 'calculate' to process."),
        QStringLiteral("Note that as you try different splits, your supply conditions and CFM "
                       "will change, but your load in Tons stays the same.") +
            QStringLiteral("  Your load has not changed, only what you're doing to balance it."),
    };
    QString text;
    for (const QString& p : paragraphs) {
        if (!text.isEmpty()) text += BlankLine;
        text += QStringLiteral("\t") + p;
    }
    return text;
}

QString RoomLoadHelpText() {
    return QStringLiteral("  This process will calculate the room sensible heat ratio. ") +
           BlankLine +
           QStringLiteral(
               "   Using any 2 input factors in your source state, and the loads you "
               "input,") +
           QStringLiteral(
               " it will calculate the input state, and the point at which your "
               "specified lowest DB will match that load,") +
           QStringLiteral(" and the CFM to do it.") + BlankLine +
           QStringLiteral("   If you select 'Build Table of RSHR line', it will ") +
           QStringLiteral(
               "calculate the load balance point for every .1 degree F between your "
               "ADP and your room point, ") +
           QStringLiteral(
               "calculating the load-matching CFM for each, and load them into the "
               "grid of a ") +
           QString::fromUtf8(platform::GridGraphName) + QStringLiteral(" window, ") +
           QStringLiteral("where you can then print them, export them, show a line graph, etc.") +
           BlankLine +
           QStringLiteral(
               "    In other words, it builds a table of every state on the Room "
               "Sensible Heat Ratio ( or 'protractor' ) line, ") +
           QStringLiteral("with full psych calcs, including balance CFM, for each one.") +
           BlankLine + QStringLiteral("   The calculator's '") +
           QString::fromUtf8(platform::GridGraphName) +
           QStringLiteral(
               "' button will export only the 2 points, room and coil, with "
               "calculated CFM.");
}

QString MixingHelpText() {
    return QStringLiteral(
        "  Specify which states to add, and the combined result will be entered "
        "in the result state you have specified.");
}

QString AddHeatOrWaterHelpText() {
    return QStringLiteral(
               "  This option allows you to specify a quantity of heat ( in BTUH or KWH "
               ") or water to add to the source state.") +
           QStringLiteral(" The result will be placed in the result state.") + BlankLine +
           QStringLiteral(
               "  The water may be in liquid or steam state, and the effect on both "
               "latent and sensible will be calculated.");
}

QString TargetHelpText() {
    return QStringLiteral(
               "  In this process, you first enter any 2 factors and CFM for a source "
               "state, then specify a target parameter for the result state.") +
           BlankLine +
           QStringLiteral(
               "  The heat or water (at the temperature specified above ) used will be "
               "displayed, along with the result state. ");
}

QString HelpTextIn(const QString& inchPound, engine::UnitSystem units) {
    if (units == engine::UnitSystem::InchPound) return inchPound;
    // The words of the panels' SI captions; the table's walk steps 0.1 F, 1/18 K.
    static const std::pair<QRegularExpression, QString> words[] = {
        {QRegularExpression(QStringLiteral("\\.1 degree F\\b")), QStringLiteral(".0556 K")},
        {QRegularExpression(QStringLiteral("\\b(CFM|cfm)\\b")), QStringLiteral("m3/h")},
        {QRegularExpression(QStringLiteral("\\bBTUH\\b")), QStringLiteral("W")},
        {QRegularExpression(QStringLiteral("\\bKWH\\b")), QStringLiteral("kW")},
        {QRegularExpression(QStringLiteral("\\bTons\\b")), QStringLiteral("kW")},
    };
    QString text = inchPound;
    for (const auto& [word, si] : words) text.replace(word, si);
    return text;
}

ProcessModel::ProcessModel(ProcessHost& host) : host_(host) {}

double ProcessModel::Number(int n, Field f) const {
    return FieldNumber(host_.FieldText(n, f));
}

void ProcessModel::Message(platform::WindowMessage message) {
    host_.ProgramContext().ShowMessage(message);
}

void ProcessModel::SetSolvedFields(int n, const engine::MoistAirState& s, bool rounded) {
    const auto text = [rounded](double x) { return NumberText(rounded ? RoundTo(x, 1) : x); };
    Set(n, F::Db, text(s.DryBulb));
    Set(n, F::Wb, text(s.WetBulb));
    Set(n, F::Dew, text(s.DewPoint));
    Set(n, F::Rh, text(s.RelHumidity));
}

bool ProcessModel::Ran(const engine::ProcessOutcome& outcome) {
    if (outcome.State) return true;
    host_.ProgramContext().ShowMessage(outcome.Message);
    return false;
}

void ProcessModel::PanelsChanged() {
    emit panelsChanged();
}

// ---------------------------------------------------------------------------------------------
// The boxes in the program's units

engine::UnitSystem ProcessModel::Units() const {
    return host_.ProgramContext().settings->Units;
}

std::optional<ProcessModel::BoxUnit> ProcessModel::UnitOfBox(QString ProcessPanels::*box) const {
    using Q = engine::Quantity;
    using P = ProcessPanels;
    if (box == &P::addAmount) {
        switch (panels.addOption) {
            case AddOption::Btuh:
                return BoxUnit{Q::HeatFlow, 0};
            case AddOption::Water:
                return BoxUnit{Q::MassPerHour, 1};
            default:
                return std::nullopt;  // kW in both
        }
    }
    for (auto temperature : {&P::lowestDryBulb, &P::waterTemperature, &P::targetValue,
                             &P::roomDryBulb, &P::roomWetBulb, &P::roomDewPoint, &P::outdoorDryBulb,
                             &P::outdoorWetBulb, &P::outdoorDewPoint}) {
        if (box == temperature) return BoxUnit{Q::Temperature, 1};
    }
    for (auto heat : {&P::roomSensible, &P::roomLatent, &P::systemSensible, &P::systemLatent}) {
        if (box == heat) return BoxUnit{Q::HeatFlow, 0};
    }
    if (box == &P::outdoorCfm) return BoxUnit{Q::AirFlow, 0};
    if (box == &P::supplyAirDelta) return BoxUnit{Q::TemperatureDifference, 1};
    return std::nullopt;
}

QString ProcessModel::ShownBox(QString ProcessPanels::*box) const {
    const QString& text = panels.*box;
    if (Units() == engine::UnitSystem::InchPound) return text;
    if (box == &ProcessPanels::systemResults) {
        return summary_ && summary_->inchPoundText == text ? summary_->Text(Units()) : text;
    }
    const auto unit = UnitOfBox(box);
    if (!unit) return text;
    for (const TypedBox& t : typed_) {
        if (t.box == box && t.inchPound == text) return t.typed;
    }
    return QString::fromStdString(
        engine::ShownFieldText(text.toStdString(), unit->quantity, Units(), unit->places));
}

void ProcessModel::TypeBox(QString ProcessPanels::*box, const QString& text) {
    const auto unit = UnitOfBox(box);
    std::erase_if(typed_, [box](const TypedBox& t) { return t.box == box; });
    if (Units() == engine::UnitSystem::InchPound || !unit) {
        panels.*box = text;
        return;
    }
    panels.*box = QString::fromStdString(
        engine::FieldTextInInchPound(text.toStdString(), unit->quantity, Units()));
    typed_.push_back({box, text, panels.*box});
}

void ProcessModel::ChooseAddOption(AddOption option) {
    if (panels.addOption == option) return;
    // What the user sees in the box is what they meant in the new option's unit.
    const QString shown = ShownBox(&ProcessPanels::addAmount);
    const bool typedInSi = std::any_of(typed_.begin(), typed_.end(), [this](const TypedBox& t) {
        return t.box == &ProcessPanels::addAmount && t.inchPound == panels.addAmount;
    });
    panels.addOption = option;
    if (typedInSi) TypeBox(&ProcessPanels::addAmount, shown);
}

QString ProcessModel::UnitCaption(const QString& inchPound) const {
    if (Units() == engine::UnitSystem::InchPound) return inchPound;
    static const std::pair<const char*, const char*> captions[] = {
        {"BTUH", "W"},
        {"KWH", "kW"},
        {"Lbs of H2O @", "kg/h of H2O @"},
        {"F", "C"},
        {"Sensible load BTUH", "Sensible load W"},
        {"Latent load BTUH", "Latent load W"},
        {"OA CFM", "OA m3/h"},
        {"RA to SA delta T", "RA to SA delta T (K)"},
    };
    for (const auto& [ip, si] : captions) {
        if (inchPound == QLatin1String(ip)) return QString::fromLatin1(si);
    }
    return inchPound;
}

QString ProcessModel::SummaryFigures::Text(engine::UnitSystem units) const {
    QString text = SystemSummaryText(summary, units);
    if (bypass) {
        text += BypassText(supplyDryBulb, adpDryBulb, mixedDryBulb, adpDryBulbText, coilSensible,
                           latentTons, units);
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Mixing

bool ProcessModel::Combine() {
    const engine::Conditions conditions = host_.Conditions();
    std::array<double, 6> box{};
    for (int k = 1; k <= 5; ++k) {
        box[k] = FieldNumber(panels.mixStates[k]);
        panels.mixStates[k] = NumberText(box[k]);
    }
    PanelsChanged();
    if (box[1] < 1 || box[2] < 1) {
        Message(platform::WindowMessage::MixNeedsTwoStates);
        return false;
    }
    // Only whole state numbers 0 to 6 pass: a box of 0.5 must not reach a state that does
    // not exist.
    std::array<int, 6> sk{};
    for (int k = 1; k <= 5; ++k) {
        const auto n = StateNumberFromText(panels.mixStates[k]);
        if (!n || *n < 0 || *n > 6) {
            Message(platform::WindowMessage::MixStatesFrom1To6);
            return false;
        }
        sk[k] = *n;
    }
    const int s1 = sk[1];
    const int s2 = sk[2];
    if (Number(s1, F::Cfm) == 0) {
        Message(platform::WindowMessage::MixNeedsCfmOfSources);
        return false;
    }
    if (Number(s2, F::Cfm) == 0) {
        Message(platform::WindowMessage::NeedsCfmOfSource);
        return false;
    }
    // The mixing refuses a negative flow (it would put the result beyond the streams): refused
    // here, before any state is calculated or written, so that the window stays as it was.
    for (int k = 1; k <= 5; ++k) {
        if (sk[k] >= 1 && Number(sk[k], F::Cfm) < 0) {
            host_.ProgramContext().ShowMessage(engine::MessageId::NegativeMixedFlow);
            return false;
        }
    }
    const double resultValue = FieldNumber(host_.ResultStateText());
    for (int k = 1; k <= 5; ++k) {
        // Boxes 3 to 5 holding 0 take no part, so they cannot equal the result.
        if (sk[k] >= 1 && sk[k] == resultValue) {
            host_.ProgramContext().ShowMessage(platform::WindowMessage::MixStateWithItself, sk[k]);
            return false;
        }
    }
    host_.SetResultStateText(NumberText(resultValue));
    const auto resultNumber = StateNumberFromText(host_.ResultStateText());
    if (!IsCalculatorState(resultNumber)) return false;
    const int r = *resultNumber;

    // Every source must calculate: a failed first source must not be mixed with stale numbers.
    bool sourceFailed = false;
    for (int k = 1; k <= 5; ++k) {
        if (sk[k] >= 1 && sk[k] <= 6) {
            if (!host_.CalculateState(sk[k])) sourceFailed = true;
        }
    }

    Set(r, F::Cfm, NumberText(Number(s1, F::Cfm) + Number(s2, F::Cfm)));
    if (sourceFailed) return false;
    const engine::ProcessOutcome mixed =
        engine::MixAirStreams(conditions, Number(s1, F::Db), Number(s1, F::Wb), Number(s1, F::Cfm),
                              Number(s2, F::Db), Number(s2, F::Rh), Number(s2, F::Cfm));
    if (!Ran(mixed)) return false;
    if (Text(s1, F::Name).isEmpty()) Set(s1, F::Name, QStringLiteral("State ") + NumberText(s1));
    if (Text(s2, F::Name).isEmpty()) Set(s2, F::Name, QStringLiteral("State ") + NumberText(s2));
    Set(r, F::Name,
        Text(s1, F::Name).left(20) + QStringLiteral(" + ") + Text(s2, F::Name).left(20));
    SetSolvedFields(r, *mixed.State, false);
    bool failed = false;
    if (conditions.LocalCfm) {
        const double v1 = host_.Row(s1).FlowSpecVolumeRaw;
        const double v2 = host_.Row(s2).FlowSpecVolumeRaw;
        const double vr = engine::FlowSpecVolume(*mixed.State, true);
        const auto q1 = Quotient(v1, vr);
        const auto q2 = Quotient(v2, vr);
        const auto a = q1 ? Quotient(Number(s1, F::Cfm), *q1) : std::nullopt;
        const auto b = q2 ? Quotient(Number(s2, F::Cfm), *q2) : std::nullopt;
        // A row with no volume leaves the summed flow as it is.
        if (a && b) Set(r, F::Cfm, NumberText(Floor(*a + *b + 0.5)));
        failed = !host_.CalculateState(r);
    }

    for (int k = 3; k <= 5; ++k) {
        if (sk[k] <= 0) continue;
        Set(Scratch, F::Db, Text(r, F::Db));
        Set(Scratch, F::Wb, Text(r, F::Wb));
        Set(Scratch, F::Cfm, Text(r, F::Cfm));
        if (failed) return false;
        const int add = sk[k];
        const engine::ProcessOutcome added = engine::MixAirStreams(
            conditions, Number(Scratch, F::Db), Number(Scratch, F::Wb), Number(Scratch, F::Cfm),
            Number(add, F::Db), Number(add, F::Rh), Number(add, F::Cfm));
        if (!Ran(added)) return false;
        if (Text(r, F::Name).isEmpty()) Set(r, F::Name, QStringLiteral("State ") + NumberText(r));
        if (Text(add, F::Name).isEmpty())
            Set(add, F::Name, QStringLiteral("State ") + NumberText(add));
        Set(r, F::Name,
            Text(r, F::Name).left(20) + QStringLiteral(" + ") + Text(add, F::Name).left(20));
        SetSolvedFields(r, *added.State, false);
        Set(r, F::Cfm, NumberText(Number(Scratch, F::Cfm) + Number(add, F::Cfm)));
    }

    for (F f : {F::Db, F::Wb, F::Dew, F::Rh}) Set(r, f, NumberText(RoundTo(Number(r, f), 1)));
    host_.SetFieldColour(r, F::Db, ColourGreen);
    host_.SetFieldColour(r, F::Rh, ColourGreen);
    host_.SetFieldColour(r, F::Wb, ColourWhite);
    host_.SetFieldColour(r, F::Dew, ColourWhite);
    host_.SetFieldColour(r, F::Cfm, ColourWhite);
    host_.CalculateState(r);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Add heat or water, target

QString ProcessModel::AmountText(double inchPound, engine::Quantity quantity) const {
    const bool heat = quantity == engine::Quantity::HeatFlow;
    if (Units() == engine::UnitSystem::InchPound) {
        return NumberText(RoundTo(inchPound, 1)) +
               (heat ? QStringLiteral(" BTUH ") : QStringLiteral(" Lbs of H2O"));
    }
    return NumberText(RoundTo(engine::FromInchPound(quantity, Units(), inchPound), 1)) +
           (heat ? QStringLiteral(" W ") : QStringLiteral(" kg/h of H2O"));
}

std::optional<ProcessModel::ProcessSource> ProcessModel::PrepareProcessSource() {
    bool refused = false;
    const double sourceValue = FieldNumber(host_.SourceStateText());
    const double resultValue = FieldNumber(host_.ResultStateText());
    const auto source = StateNumberFromText(host_.SourceStateText());
    const auto result = StateNumberFromText(host_.ResultStateText());
    if (host_.SourceStateText().isEmpty() || host_.ResultStateText().isEmpty() || sourceValue < 1 ||
        resultValue < 1) {
        Message(platform::WindowMessage::NeedSourceAndResult);
        refused = true;
    }
    // A number that is not whole names no state: it fails the range test as well.
    const bool inRange = IsCalculatorState(source) && IsCalculatorState(result);
    if (sourceValue > 6 || resultValue > 6 || (sourceValue >= 1 && resultValue >= 1 && !inRange)) {
        Message(platform::WindowMessage::SourceAndResultFrom1To6);
        refused = true;
    }
    if (inRange && Number(*source, F::Cfm) == 0) {
        Message(platform::WindowMessage::NeedsCfmOfSource);
        refused = true;
    }
    if (refused) return std::nullopt;
    const int s = *source;
    if (!host_.CalculateState(s)) return std::nullopt;
    if (!host_.Row(s).EverSolved || Text(s, F::Cfm).isEmpty()) return std::nullopt;
    ProcessSource p;
    p.source = s;
    p.result = *result;
    p.dryAirFlow = host_.Row(s).FlowDensity * Number(s, F::Cfm);
    return p;
}

void ProcessModel::FinishProcessResult(const ProcessSource& p, const engine::MoistAirState& out,
                                       Field empty1, Field empty2, const QString& name) {
    const int r = p.result;
    Set(r, F::Cfm, NumberText(Number(p.source, F::Cfm)));
    SetSolvedFields(r, out, true);
    Set(r, F::Name, name);
    Set(r, empty1, QString());
    Set(r, empty2, QString());
    host_.ForgetInputPair(r);
    host_.CalculateState(r);
    if (host_.Conditions().LocalCfm) {
        host_.LocalCfmCarry(p.source, r);
        host_.CalculateState(r);
    }
}

void ProcessModel::AddHeatOrWater() {
    const auto prepared = PrepareProcessSource();
    if (!prepared) return;
    const ProcessSource& p = *prepared;
    const engine::Conditions conditions = host_.Conditions();
    const double amount = FieldNumber(panels.addAmount);
    const QString prefix =
        QStringLiteral("State # ") + NumberText(p.source) + QStringLiteral(" + ");
    switch (panels.addOption) {
        case AddOption::Btuh:
        case AddOption::Kwh: {
            // kW in SI through the units module (10 kW is the 10000 W of the W option); the I-P
            // window keeps its own factor.
            const bool si = Units() == engine::UnitSystem::Si;
            const double heat =
                panels.addOption != AddOption::Kwh ? amount
                : si ? engine::ToInchPound(engine::Quantity::HeatFlow, Units(), amount * 1000)
                     : amount * KwToBtuh;
            const engine::ProcessOutcome heated = engine::AddHeat(
                conditions, Number(p.source, F::Db), Number(p.source, F::Rh), p.dryAirFlow, heat);
            if (!Ran(heated)) return;
            FinishProcessResult(p, *heated.State, F::Wb, F::Rh,
                                prefix + AmountText(heat, engine::Quantity::HeatFlow));
            return;
        }
        case AddOption::Water: {
            const engine::ProcessOutcome watered =
                engine::AddWaterToAir(conditions, Number(p.source, F::Db), Number(p.source, F::Wb),
                                      p.dryAirFlow, amount, FieldNumber(panels.waterTemperature));
            if (!Ran(watered)) return;
            FinishProcessResult(p, *watered.State, F::Wb, F::Rh,
                                prefix + AmountText(amount, engine::Quantity::MassPerHour));
            return;
        }
        case AddOption::None:
            // Nothing is added; only the local-CFM carry runs.
            if (conditions.LocalCfm) {
                host_.LocalCfmCarry(p.source, p.result);
                host_.CalculateState(p.result);
            }
            return;
    }
}

void ProcessModel::CalculateToTarget() {
    const auto prepared = PrepareProcessSource();
    if (!prepared) return;
    const ProcessSource& p = *prepared;
    const engine::Conditions conditions = host_.Conditions();
    const double target = FieldNumber(panels.targetValue);
    const double waterTemperature = FieldNumber(panels.waterTemperature);
    const int s = p.source;
    engine::ProcessOutcome done;
    Field empty1 = F::Dew;
    engine::Quantity amountQuantity = engine::Quantity::MassPerHour;
    AddOption selectAfter = AddOption::Water;
    switch (panels.targetOption) {
        case TargetOption::DewPoint:
            done = engine::HumidifyToDewPoint(conditions, Number(s, F::Db), Number(s, F::Wb),
                                              target, waterTemperature, p.dryAirFlow);
            empty1 = F::Wb;
            break;
        case TargetOption::WetBulb:
            done = engine::HumidifyToWetBulb(conditions, Number(s, F::Db), Number(s, F::Wb), target,
                                             waterTemperature, p.dryAirFlow);
            break;
        case TargetOption::DryBulb:
            done = engine::HeatToDryBulb(conditions, Number(s, F::Db), Number(s, F::Rh), target,
                                         p.dryAirFlow);
            amountQuantity = engine::Quantity::HeatFlow;
            selectAfter = AddOption::Btuh;
            break;
        case TargetOption::None:
            if (conditions.LocalCfm) {
                host_.LocalCfmCarry(p.source, p.result);
                host_.CalculateState(p.result);
            }
            return;
    }
    if (!Ran(done)) return;
    const double amount = done.Amount;
    // The amount box shows the full figure; the name shows it rounded.
    panels.addAmount = NumberText(amount);
    panels.addOption = selectAfter;
    PanelsChanged();
    FinishProcessResult(p, *done.State, empty1, F::Rh,
                        QStringLiteral("State # ") + NumberText(s) + QStringLiteral(" + ") +
                            AmountText(amount, amountQuantity));
}

}  // namespace kaldrix::calculator
