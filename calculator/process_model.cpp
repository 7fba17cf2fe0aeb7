// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/process_model.h"

#include <cmath>
#include <string>

#include "calculator/calculator_context.h"
#include "calculator/process_arithmetic.h"
#include "engine/processes.h"
#include "engine/rounding.h"
#include "engine/validators.h"
#include "engine/worksheet.h"
#include "graph/grid_imports.h"
#include "platform/program.h"

namespace kaldrix::calculator {

using engine::Floor;
using engine::RoundTo;
using F = Field;

namespace {

const QString Crlf = QStringLiteral("\r\n");
const QString BlankLine = QStringLiteral("\r\n\r\n");
constexpr int Scratch = engine::ScratchState;
constexpr int SearchPassLimit = 20;
constexpr int TableStepLimit = 2000;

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
    return QStringLiteral("  This process will calculate the room specific heat ratio. ") +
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
               "grid in the DezuvudAzadu mode, ") +
           QStringLiteral("where you can then print them, export them, show a line graph, etc.") +
           BlankLine +
           QStringLiteral(
               "    In other words, it builds a table of every state on the Room "
               "Sensible Heat Ratio ( or 'protractor' ) line, ") +
           QStringLiteral("with full psych calcs, including balance CFM, for each one.") +
           BlankLine +
           QStringLiteral(
               "   The 'normal' dezuvudazadu button will export only the 2 points, "
               "room and coil, with calculated CFM.");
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

QString TableStepsMessage() {
    return QStringLiteral("Error - failed to resolve in 2000 steps ( 1 ). ") + Crlf + Crlf +
           QStringLiteral(
               "This usually means your 'lowest DB to try' is beyond range, either high "
               "or low, ") +
           QStringLiteral(
               "and would result in a state point that is off the chart, either beyond "
               "100% RH, or below 1% RH.") +
           Crlf + Crlf +
           QStringLiteral(
               "Try again with a 'lowest DB to try' that is closer to your input state "
               "DB.");
}

ProcessModel::ProcessModel(ProcessHost& host) : host_(host) {}

engine::Engine& ProcessModel::Engine() {
    return host_.ProgramContext().engine;
}

double ProcessModel::Number(int n, Field f) const {
    return FieldNumber(host_.FieldText(n, f));
}

void ProcessModel::Message(const QString& text) {
    host_.ProgramContext().Messages().Information(text);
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
// Room load

std::optional<double> ProcessModel::ShrOfTrial(int source) {
    engine::Engine& e = Engine();
    e.CurrentState = Scratch;
    const engine::PairVerdict verdict = engine::SolveFromDbRh(
        e, e.CurrentState, Text(Scratch, F::Db).toStdString(), Text(Scratch, F::Wb).toStdString(),
        Text(Scratch, F::Rh).toStdString(), Text(Scratch, F::Dew).toStdString(),
        Text(Scratch, F::Cfm).toStdString());
    if (!verdict.Silent) host_.ProgramContext().ShowMessage(verdict.Message);
    // A trial that was not solved has no ratio: row 7 still holds an older point.
    if (verdict.Kind != engine::PairOutcome::Solved) return std::nullopt;
    const LoadSplit split = SplitOfProcess(e.StateTable[source], e.StateTable[Scratch],
                                           Number(source, F::Db), Number(Scratch, F::Db));
    return TrialShrOf(split);
}

// Runs the search case chosen from the two ends of the line at the low-limit dry bulb. False when
// a search ran out of passes (its message has been shown).
bool ProcessModel::SearchCaseRun(int source, double lowLimit) {
    const double room = roomShr_;
    Set(Scratch, F::Db, NumberText(lowLimit));
    Set(Scratch, F::Rh, QStringLiteral("100"));
    Set(Scratch, F::Cfm, NumberText(ProvisionalCfm));
    const auto shr100 = ShrOfTrial(source);
    Set(Scratch, F::Rh, QStringLiteral("0.1"));
    const auto shr1 = ShrOfTrial(source);

    const QString humidityStop =
        QStringLiteral(" 'Attainable at this RH' loop count > 20.  Failed to resolve.");
    const QString dryBulbStop =
        QStringLiteral(" 'Must raise DB' loop count > 20.  Failed to resolve.");

    const SearchCase searchCase = ChooseSearchCase(shr100, shr1, room);
    switch (searchCase) {
        case SearchCase::None:
            return true;
        case SearchCase::Flag3:
            Message(QStringLiteral("Flag 3 error in command 6, ZizidorIvur processes"));
            return true;
        case SearchCase::At100:
            Set(Scratch, F::Rh, QStringLiteral("100"));
            ShrOfTrial(source);
            return true;
        case SearchCase::At01:
            Set(Scratch, F::Rh, QStringLiteral("0.1"));
            ShrOfTrial(source);
            return true;
        case SearchCase::HumiditySearch: {
            double rh = 100;
            Bracket bracket{0.1, 100};
            for (;;) {
                if (++loopCount_ > SearchPassLimit) {
                    Message(humidityStop);
                    return false;
                }
                Set(Scratch, F::Rh, NumberText(rh));
                const auto trial = ShrOfTrial(source);
                if (Equal(trial, room)) return true;
                if (Above(trial, room)) {
                    rh = bracket.Lower(rh);
                } else if (Below(trial, room)) {
                    rh = bracket.Raise(rh);
                }
            }
        }
        case SearchCase::DryBulbSearchAt20:
        case SearchCase::DryBulbSearchAt100: {
            const bool saturated = searchCase == SearchCase::DryBulbSearchAt100;
            Bracket bracket{lowLimit - 20, lowLimit - 20 + 100};
            double db = bracket.lo;
            Set(Scratch, F::Wb, QString());
            for (;;) {
                if (++loopCount_ > SearchPassLimit) {
                    Message(dryBulbStop);
                    return false;
                }
                Set(Scratch, F::Db, NumberText(db));
                Set(Scratch, F::Rh, saturated ? QStringLiteral("100") : QStringLiteral("20"));
                auto trial = ShrOfTrial(source);
                const engine::Engine& e = Engine();
                if (saturated && trial &&
                    e.StateTable[Scratch].Grains > e.StateTable[source].Grains)
                    trial = 1.0;
                if (Equal(trial, room)) return true;
                // At 20 % a ratio below the room's needs a lower dry bulb; at saturation, above.
                const bool lower = saturated ? Above(trial, room) : Below(trial, room);
                const bool raise = saturated ? Below(trial, room) : Above(trial, room);
                if (lower) {
                    db = bracket.Lower(db);
                } else if (raise) {
                    db = bracket.Raise(db);
                }
            }
        }
    }
    return true;
}

bool ProcessModel::RoomLoad() {
    const platform::BusyScope busy(busy_);
    const double sensible = FieldNumber(panels.sensiblebtu);
    const double latent = FieldNumber(panels.latentbtu);
    if (sensible <= 0) {
        Message(QStringLiteral("must have a sensible load entry."));
        return false;
    }
    if (latent <= 0) {
        Message(QStringLiteral("must have a latent load entry."));
        return false;
    }
    const auto sourceNumber = StateNumberFromText(host_.SourceStateText());
    if (!IsCalculatorState(sourceNumber)) {
        Message(QStringLiteral(" Must have Source state from 1 to 6"));
        return false;
    }
    const auto resultNumber = StateNumberFromText(host_.ResultStateText());
    if (!IsCalculatorState(resultNumber)) {
        Message(QStringLiteral(" Must have result state from 1 to 6"));
        return false;
    }
    const int s = *sourceNumber;
    const int r = *resultNumber;

    loopCount_ = 0;
    roomShr_ = RoomShrOf(sensible, latent).value_or(0);
    panels.roomshr = NumberText(roomShr_);
    PanelsChanged();

    Set(s, F::Cfm, NumberText(ProvisionalCfm));
    host_.CalculateState(s);
    if (Number(s, F::Rh) == 0) {
        Message(QStringLiteral("Must have data in source state"));
        return false;
    }

    if (!SearchCaseRun(s, FieldNumber(panels.lowlimitdb))) return false;

    const auto cfm = SupplyCfm(sensible, Number(s, F::Db), Number(Scratch, F::Db));
    if (!cfm) {
        // The flow formula divides by the difference of the two dry bulbs.
        Message(QStringLiteral(" Supply and room dry bulb can not be equal. "));
        return false;
    }
    Set(r, F::Db, Text(Scratch, F::Db));
    Set(r, F::Rh, Text(Scratch, F::Rh));
    Set(r, F::Wb, QString());
    const QString flow = NumberText(Floor(*cfm));
    Set(s, F::Cfm, flow);
    Set(r, F::Cfm, flow);
    if (Text(s, F::Name).isEmpty()) Set(s, F::Name, QStringLiteral("Room Condition Point"));
    Set(r, F::Name, QStringLiteral("Supply Air  Point"));
    host_.ForgetInputPair(r);
    host_.CalculateState(r);
    host_.CalculateState(s);
    return true;
}

std::optional<QString> ProcessModel::BuildRshrTable() {
    const bool supplyFound = RoomLoad();

    const double sensible = FieldNumber(panels.sensiblebtu);
    if (sensible < 1) {
        Message(QStringLiteral(" Must have sensible btu entry"));
        return std::nullopt;
    }
    if (FieldNumber(panels.latentbtu) < 1) {
        Message(QStringLiteral(" Must have latent btu entry"));
        return std::nullopt;
    }
    if (FieldNumber(panels.lowlimitdb) < 1) {
        Message(QStringLiteral(" Hey, give me a break !  Raise that 'Lowest DB to try' entry !  "));
        return std::nullopt;
    }
    const auto sourceNumber = StateNumberFromText(host_.SourceStateText());
    if (!IsCalculatorState(sourceNumber)) {
        Message(QStringLiteral(" Must have Source state from 1 to 6"));
        return std::nullopt;
    }
    const auto resultNumber = StateNumberFromText(host_.ResultStateText());
    if (!IsCalculatorState(resultNumber)) {
        Message(QStringLiteral(" Must have result state from 1 to 6"));
        return std::nullopt;
    }
    // The room load said why it found no supply point; there is no line to walk from.
    if (!supplyFound) return std::nullopt;
    const int s = *sourceNumber;
    const int r = *resultNumber;

    const platform::BusyScope busy(busy_);
    engine::Engine& e = Engine();
    // The walk moves a point of its own along the line, solved in the scratch row: the result
    // state keeps the supply point the room load found (fields, report and row agree), and the
    // room's row stays the room. The scratch row carries the load-matching flow like the supply
    // point's row, and the ratio is that of the segment from the supply point to the trial point.
    const double roomDryBulb = Number(s, F::Db);
    QString dryBulb = Text(r, F::Db);
    QString relHumidity = Text(r, F::Rh);
    QString cfm = Text(r, F::Cfm);
    QString table = RshrTableLine(dryBulb, relHumidity, cfm);
    e.StateTable[Scratch].Cfm = e.StateTable[r].Cfm;
    const int current = e.CurrentState;
    const int passes = TableWalkPasses(FieldNumber(dryBulb), roomDryBulb - 1);
    int steps = 0;
    for (int pass = 0; pass < passes; ++pass) {
        std::optional<double> trial = 0.0;
        dryBulb = NumberText(FieldNumber(dryBulb) + 0.1);
        while (!(trial && *trial >= roomShr_)) {
            relHumidity = NumberText(FieldNumber(relHumidity) - 0.1);
            double rh = FieldNumber(relHumidity);
            double humRatio = 0;
            double enthalpy = 0;
            e.CurrentState = Scratch;
            const engine::SolveStatus solved = engine::SolveState(
                e, FieldNumber(dryBulb), 0, 0, rh, humRatio, enthalpy, 0, engine::ModeDbRh);
            e.CurrentState = current;
            // No ratio from the row of an earlier point.
            if (solved != engine::SolveStatus::Ok) {
                e.Fail(engine::MessageId::Unsolvable);
                host_.ProgramContext().ShowMessage(engine::MessageId::Unsolvable);
                return std::nullopt;
            }
            trial = TrialShrOf(SplitOfProcess(e.StateTable[Scratch], e.StateTable[r], roomDryBulb,
                                              FieldNumber(dryBulb)));
            if (++steps > TableStepLimit) {
                Message(TableStepsMessage());
                return std::nullopt;
            }
        }
        if (const auto flow = SupplyCfm(sensible, roomDryBulb, FieldNumber(dryBulb)))
            cfm = NumberText(Floor(*flow));
        table += RshrTableLine(dryBulb, relHumidity, cfm);
    }
    // The table always replaces the clipboard: the grid imports it from there.
    host_.ProgramContext().Clipboard().SetText(table);
    if (graph::GridImports* grid = host_.Calculators().grid) grid->OpenWithTable(table);
    return table;
}

// ---------------------------------------------------------------------------------------------
// Mixing

bool ProcessModel::Combine() {
    Program& program = host_.ProgramContext();
    engine::Engine& e = program.engine;
    std::array<double, 6> box{};
    for (int k = 1; k <= 5; ++k) {
        box[k] = FieldNumber(panels.S[k]);
        panels.S[k] = NumberText(box[k]);
    }
    PanelsChanged();
    if (box[1] < 1 || box[2] < 1) {
        Message(QStringLiteral("  must have an input state in the first and second boxes "));
        return false;
    }
    // Only whole state numbers 0 to 6 pass: a box of 0.5 must not reach a state that does
    // not exist.
    std::array<int, 6> sk{};
    for (int k = 1; k <= 5; ++k) {
        const auto n = StateNumberFromText(panels.S[k]);
        if (!n || *n < 0 || *n > 6) {
            Message(QStringLiteral("State numbers must be between 1 and 6"));
            return false;
        }
        sk[k] = *n;
    }
    const int s1 = sk[1];
    const int s2 = sk[2];
    if (Number(s1, F::Cfm) == 0) {
        Message(QStringLiteral("Must have a CFM entry for the source states."));
        return false;
    }
    if (Number(s2, F::Cfm) == 0) {
        Message(QStringLiteral("Must have a CFM entry for the source state."));
        return false;
    }
    const double resultValue = FieldNumber(host_.ResultStateText());
    for (int k = 1; k <= 5; ++k) {
        // Boxes 3 to 5 holding 0 take no part, so they cannot equal the result.
        if (sk[k] >= 1 && sk[k] == resultValue) {
            Message(QStringLiteral("  Can not combine a state with itself - state # ") +
                    NumberText(sk[k]));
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
            host_.CalculateState(sk[k]);
            if (e.PairError == 1) sourceFailed = true;
        }
    }

    e.CurrentState = r;
    Set(r, F::Cfm, NumberText(Number(s1, F::Cfm) + Number(s2, F::Cfm)));
    if (sourceFailed || e.PairError == 1) return false;
    const engine::ProcessOutcome mixed =
        engine::MixAirStreams(e, Number(s1, F::Db), Number(s1, F::Wb), Number(s1, F::Cfm), 0,
                              Number(s2, F::Db), Number(s2, F::Rh), Number(s2, F::Cfm), 0);
    if (!Ran(mixed)) return false;
    if (Text(s1, F::Name).isEmpty()) Set(s1, F::Name, QStringLiteral("State ") + NumberText(s1));
    if (Text(s2, F::Name).isEmpty()) Set(s2, F::Name, QStringLiteral("State ") + NumberText(s2));
    Set(r, F::Name,
        Text(s1, F::Name).left(20) + QStringLiteral(" + ") + Text(s2, F::Name).left(20));
    SetSolvedFields(r, *mixed.State, false);
    if (e.LocalCfmMode == 1) {
        const double v1 = e.StateTable[s1].FlowSpecVolumeRaw;
        const double v2 = e.StateTable[s2].FlowSpecVolumeRaw;
        const double vr = e.StateTable[r].FlowSpecVolumeRaw;
        const auto q1 = Quotient(v1, vr);
        const auto q2 = Quotient(v2, vr);
        const auto a = q1 ? Quotient(Number(s1, F::Cfm), *q1) : std::nullopt;
        const auto b = q2 ? Quotient(Number(s2, F::Cfm), *q2) : std::nullopt;
        // A row with no volume leaves the summed flow as it is.
        if (a && b) Set(r, F::Cfm, NumberText(Floor(*a + *b + 0.5)));
        host_.CalculateState(r);
    }

    for (int k = 3; k <= 5; ++k) {
        if (sk[k] <= 0) continue;
        Set(Scratch, F::Db, Text(r, F::Db));
        Set(Scratch, F::Wb, Text(r, F::Wb));
        Set(Scratch, F::Cfm, Text(r, F::Cfm));
        if (e.PairError == 1) return false;
        const int add = sk[k];
        const engine::ProcessOutcome added = engine::MixAirStreams(
            e, Number(Scratch, F::Db), Number(Scratch, F::Wb), Number(Scratch, F::Cfm), 0,
            Number(add, F::Db), Number(add, F::Rh), Number(add, F::Cfm), 0);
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
// System load

void ProcessModel::SystemLoad() {
    const platform::BusyScope busy(busy_);
    SystemLoadSteps();
    emit processesButtonFocusRequested();
}

void ProcessModel::SystemLoadSteps() {
    Program& program = host_.ProgramContext();
    engine::Engine& e = program.engine;
    const auto copyNumeric = [this](int n, const QString& from, Field to) {
        if (!from.isEmpty()) Set(n, to, NumberText(FieldNumber(from)));
    };

    host_.ClearState(1);
    Set(1, F::Name, QStringLiteral("Room air"));
    copyNumeric(1, panels.Roomdb, F::Db);
    copyNumeric(1, panels.roomwb, F::Wb);
    copyNumeric(1, panels.roomrh, F::Rh);
    copyNumeric(1, panels.roomdew, F::Dew);
    Set(1, F::Cfm, NumberText(ProvisionalCfm));
    host_.CalculateState(1);

    host_.ClearState(2);
    Set(2, F::Name, QStringLiteral("Outside Air"));
    copyNumeric(2, panels.oadb, F::Db);
    copyNumeric(2, panels.oawb, F::Wb);
    copyNumeric(2, panels.oarh, F::Rh);
    copyNumeric(2, panels.oadew, F::Dew);
    if (FieldNumber(panels.oacfm) > 0) {
        Set(2, F::Cfm, panels.oacfm);
    } else {
        Message(QStringLiteral("Must have CFM for Outside Air"));
        return;
    }
    host_.CalculateState(2);

    if (FieldNumber(panels.syssense) <= 0) {
        Message(QStringLiteral("must have a sensible load entry."));
        return;
    }
    if (FieldNumber(panels.syslatent) <= 0) {
        Message(QStringLiteral("must have a latent load entry."));
        return;
    }

    panels.sensiblebtu = panels.syssense;
    panels.latentbtu = panels.syslatent;
    host_.SetSourceStateText(QStringLiteral("1"));
    host_.SetResultStateText(QStringLiteral("4"));
    // The user's own low limit comes back on every way out from here on.
    struct RestoreLowLimit {
        ProcessModel& model;
        QString text;
        ~RestoreLowLimit() {
            model.panels.lowlimitdb = text;
            model.PanelsChanged();
        }
    } restore{*this, panels.lowlimitdb};
    panels.lowlimitdb = NumberText(Number(1, F::Db) - FieldNumber(panels.airdelta));
    PanelsChanged();
    RoomLoad();
    const double roomShr = roomShr_;
    Set(4, F::Name, QStringLiteral("Supply Air"));

    panels.S[1] = QStringLiteral("1");
    panels.S[2] = QStringLiteral("2");
    host_.SetResultStateText(QStringLiteral("3"));
    Set(1, F::Cfm, NumberText(Number(1, F::Cfm) - FieldNumber(panels.oacfm)));
    PanelsChanged();
    Combine();
    Set(3, F::Name, QStringLiteral("Mixed Air to coil"));

    const engine::StateRow& mixed = e.StateTable[3];
    const engine::StateRow& supply = e.StateTable[4];
    if (supply.Tons == 0 && RoundTo(mixed.Tons, 0) != 0) {
        Message(QStringLiteral("Not enough input data."));
        return;
    }

    const LoadSplit coil = SplitOfProcess(mixed, supply, Number(3, F::Db), Number(4, F::Db));
    SystemSummary summary;
    summary.totalTons = coil.totalTons;
    summary.sensibleTons = coil.sensibleTons;
    summary.latentTons = coil.latentTons;
    summary.roomShr = roomShr;
    summary.mixedCfm = Number(3, F::Cfm);
    summary.outdoorCfm = Number(2, F::Cfm);
    panels.resultsVisible = false;
    panels.results = SystemSummaryText(summary);
    PanelsChanged();

    const double coilSensible =
        SensibleHeatFactor * Number(3, F::Cfm) * (Number(3, F::Db) - Number(4, F::Db));
    const double coilTotal = TotalHeatFactor * Number(3, F::Cfm) *
                             (e.StateTable[3].EnthalpyRaw - e.StateTable[4].EnthalpyRaw);
    const double coilLatent = coilTotal - coilSensible;
    host_.ClearState(5);

    panels.sensiblebtu = NumberText(Floor(coilSensible));
    panels.latentbtu = NumberText(Floor(coilLatent));
    host_.SetSourceStateText(QStringLiteral("3"));
    host_.SetResultStateText(QStringLiteral("5"));
    panels.lowlimitdb = restore.text;
    PanelsChanged();
    RoomLoad();

    Set(5, F::Name, QStringLiteral("Apparatus Dew Point"));
    Set(3, F::Cfm, Text(4, F::Cfm));
    Set(5, F::Cfm, Text(4, F::Cfm));

    panels.results += BypassText(Number(4, F::Db), Number(5, F::Db), Number(3, F::Db),
                                 NumberText(Number(5, F::Db)), coilSensible, coil.latentTons);
    panels.resultsVisible = true;
    PanelsChanged();

    // A local counter: CurrentState is the engine's row number, not a loop variable.
    for (int n = 1; n <= 5; ++n) {
        const double rh = Number(n, F::Rh);
        if (Number(n, F::Db) + rh > 0 && rh > 0) host_.CalculateState(n);
    }
    e.CurrentState = 6;

    host_.SetSourceStateText(QStringLiteral("1"));
    host_.SetResultStateText(QStringLiteral("6"));
    panels.S[1].clear();
    panels.S[2].clear();
    panels.sensiblebtu = panels.syssense;
    panels.latentbtu = panels.syslatent;
    panels.roomshr.clear();
    PanelsChanged();
}

// ---------------------------------------------------------------------------------------------
// Add heat or water, target

std::optional<ProcessModel::ProcessSource> ProcessModel::PrepareProcessSource() {
    engine::Engine& e = Engine();
    e.PairError = 0;
    const double sourceValue = FieldNumber(host_.SourceStateText());
    const double resultValue = FieldNumber(host_.ResultStateText());
    const auto source = StateNumberFromText(host_.SourceStateText());
    const auto result = StateNumberFromText(host_.ResultStateText());
    if (host_.SourceStateText().isEmpty() || host_.ResultStateText().isEmpty() || sourceValue < 1 ||
        resultValue < 1) {
        Message(QStringLiteral("Need source and result state numbers."));
        e.PairError = 1;
    }
    // A number that is not whole names no state: it fails the range test as well.
    const bool inRange = IsCalculatorState(source) && IsCalculatorState(result);
    if (sourceValue > 6 || resultValue > 6 || (sourceValue >= 1 && resultValue >= 1 && !inRange)) {
        Message(QStringLiteral(" Source and Result must be from 1 to 6."));
        e.PairError = 1;
    }
    if (inRange && Number(*source, F::Cfm) == 0) {
        Message(QStringLiteral("Must have a CFM entry for the source state."));
        e.PairError = 1;
    }
    if (e.PairError == 1) return std::nullopt;
    const int s = *source;
    host_.CalculateState(s);
    if (e.PairError == 1) return std::nullopt;
    if (!e.StateTable[s].EverSolved || Text(s, F::Cfm).isEmpty()) return std::nullopt;
    ProcessSource p;
    p.source = s;
    p.result = *result;
    p.dryAirFlow = e.StateTable[s].FlowDensity * Number(s, F::Cfm);
    e.CurrentState = p.result;
    return p;
}

void ProcessModel::FinishProcessResult(const ProcessSource& p, const engine::MoistAirState& out,
                                       Field empty1, Field empty2, const QString& name) {
    engine::Engine& e = Engine();
    const int r = p.result;
    Set(r, F::Cfm, NumberText(Number(p.source, F::Cfm)));
    SetSolvedFields(r, out, true);
    Set(r, F::Name, name);
    Set(r, empty1, QString());
    Set(r, empty2, QString());
    host_.ForgetInputPair(r);
    host_.CalculateState(r);
    if (e.LocalCfmMode == 1) {
        host_.LocalCfmCarry(p.source, r);
        host_.CalculateState(r);
    }
}

void ProcessModel::AddHeatOrWater() {
    const auto prepared = PrepareProcessSource();
    if (!prepared) return;
    const ProcessSource& p = *prepared;
    engine::Engine& e = Engine();
    const double amount = FieldNumber(panels.HWamount);
    const QString prefix =
        QStringLiteral("State # ") + NumberText(p.source) + QStringLiteral(" + ");
    switch (panels.addOption) {
        case AddOption::Btuh:
        case AddOption::Kwh: {
            const double heat = panels.addOption == AddOption::Kwh ? amount * KwToBtuh : amount;
            const engine::ProcessOutcome heated = engine::AddHeat(
                e, Number(p.source, F::Db), Number(p.source, F::Rh), p.dryAirFlow, 0, heat);
            if (!Ran(heated)) return;
            FinishProcessResult(p, *heated.State, F::Wb, F::Rh,
                                prefix + NumberText(RoundTo(heat, 1)) + QStringLiteral(" BTUH "));
            return;
        }
        case AddOption::Water: {
            const engine::ProcessOutcome watered =
                engine::AddWaterToAir(e, Number(p.source, F::Db), Number(p.source, F::Wb),
                                      p.dryAirFlow, amount, FieldNumber(panels.AddWaterTemp));
            if (!Ran(watered)) return;
            FinishProcessResult(
                p, *watered.State, F::Wb, F::Rh,
                prefix + NumberText(RoundTo(amount, 1)) + QStringLiteral(" Lbs of H2O"));
            return;
        }
        case AddOption::None:
            // Nothing is added; only the local-CFM carry runs.
            if (e.LocalCfmMode == 1) {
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
    engine::Engine& e = Engine();
    const double target = FieldNumber(panels.TargetData);
    const double waterTemperature = FieldNumber(panels.AddWaterTemp);
    const int s = p.source;
    engine::ProcessOutcome done;
    Field empty1 = F::Dew;
    QString unit;
    AddOption selectAfter = AddOption::Water;
    switch (panels.targetOption) {
        case TargetOption::DewPoint:
            done = engine::HumidifyToDewPoint(e, Number(s, F::Db), Number(s, F::Wb), target,
                                              waterTemperature, 0, p.dryAirFlow);
            empty1 = F::Wb;
            unit = QStringLiteral(" Lbs of H2O");
            break;
        case TargetOption::WetBulb:
            done = engine::HumidifyToWetBulb(e, Number(s, F::Db), Number(s, F::Wb), target,
                                             waterTemperature, 0, p.dryAirFlow);
            unit = QStringLiteral(" Lbs of H2O");
            break;
        case TargetOption::DryBulb:
            done =
                engine::HeatToDryBulb(e, Number(s, F::Db), Number(s, F::Rh), target, p.dryAirFlow);
            unit = QStringLiteral(" BTUH ");
            selectAfter = AddOption::Btuh;
            break;
        case TargetOption::None:
            if (e.LocalCfmMode == 1) {
                host_.LocalCfmCarry(p.source, p.result);
                host_.CalculateState(p.result);
            }
            return;
    }
    if (!Ran(done)) return;
    const double amount = done.Amount;
    // The amount box shows the full figure; the name shows it rounded.
    panels.HWamount = NumberText(amount);
    panels.addOption = selectAfter;
    PanelsChanged();
    FinishProcessResult(p, *done.State, empty1, F::Rh,
                        QStringLiteral("State # ") + NumberText(s) + QStringLiteral(" + ") +
                            NumberText(RoundTo(amount, 1)) + unit);
}

}  // namespace kaldrix::calculator
