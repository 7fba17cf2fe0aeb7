// SPDX-License-Identifier: GPL-3.0-or-later
// The room load process: the supply state on the room's sensible-heat-ratio line from the loads,
// found by the search cases at the low-limit dry bulb, and the table of that line.
#include <cmath>

#include "calculator/calculator_context.h"
#include "calculator/process_arithmetic.h"
#include "calculator/process_model.h"
#include "engine/input_pair.h"
#include "engine/rounding.h"
#include "engine/state_row.h"
#include "engine/state_units.h"
#include "engine/validators.h"
#include "graph/grid_imports.h"
#include "platform/program.h"

namespace kaldrix::calculator {

using engine::Floor;
using F = Field;

namespace {

constexpr int Scratch = engine::ScratchState;
constexpr int SearchPassLimit = 20;
constexpr int TableStepLimit = 2000;

bool IsCalculatorState(std::optional<int> n) {
    return n && *n >= 1 && *n <= 6;
}

}  // namespace

std::optional<double> ProcessModel::ShrOfTrial(int source) {
    // The trial point of the scratch state's dry bulb and RH, validated as a Calc of DB+RH does.
    const engine::PairVerdict verdict = engine::ValidatePair(
        engine::InputKind::DbRh, Number(Scratch, F::Db), Number(Scratch, F::Wb),
        Number(Scratch, F::Rh), Number(Scratch, F::Dew), host_.Conditions().Pressure);
    if (!verdict.Silent) host_.ProgramContext().ShowMessage(verdict.Message);
    // A trial that was not solved has no ratio: the scratch row still holds an older point.
    if (verdict.Kind != engine::PairOutcome::Solved) return std::nullopt;
    if (!host_.StoreTrial(Scratch, *verdict.State, Number(Scratch, F::Cfm))) {
        host_.ProgramContext().ShowMessage(engine::MessageId::Unsolvable);
        return std::nullopt;
    }
    const LoadSplit split = SplitOfProcess(host_.Row(source), host_.Row(Scratch),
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

    const SearchCase searchCase = ChooseSearchCase(shr100, shr1, room);
    switch (searchCase) {
        case SearchCase::None:
            return true;
        case SearchCase::Flag3:
            Message(platform::WindowMessage::RoomLoadFlag3);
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
                    Message(platform::WindowMessage::HumiditySearchStopped);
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
                    Message(platform::WindowMessage::DryBulbSearchStopped);
                    return false;
                }
                Set(Scratch, F::Db, NumberText(db));
                Set(Scratch, F::Rh, saturated ? QStringLiteral("100") : QStringLiteral("20"));
                auto trial = ShrOfTrial(source);
                if (saturated && trial && host_.Row(Scratch).Grains > host_.Row(source).Grains)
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
    const double sensible = FieldNumber(panels.roomSensible);
    const double latent = FieldNumber(panels.roomLatent);
    if (sensible <= 0) {
        Message(platform::WindowMessage::MustHaveSensibleLoad);
        return false;
    }
    if (latent <= 0) {
        Message(platform::WindowMessage::MustHaveLatentLoad);
        return false;
    }
    const auto sourceNumber = StateNumberFromText(host_.SourceStateText());
    if (!IsCalculatorState(sourceNumber)) {
        Message(platform::WindowMessage::SourceFrom1To6);
        return false;
    }
    const auto resultNumber = StateNumberFromText(host_.ResultStateText());
    if (!IsCalculatorState(resultNumber)) {
        Message(platform::WindowMessage::ResultFrom1To6);
        return false;
    }
    const int s = *sourceNumber;
    const int r = *resultNumber;

    loopCount_ = 0;
    roomShr_ = RoomShrOf(sensible, latent).value_or(0);
    panels.roomShr = NumberText(roomShr_);
    PanelsChanged();

    Set(s, F::Cfm, NumberText(ProvisionalCfm));
    host_.CalculateState(s);
    if (Number(s, F::Rh) == 0) {
        Message(platform::WindowMessage::MustHaveSourceData);
        return false;
    }

    if (!SearchCaseRun(s, FieldNumber(panels.lowestDryBulb))) return false;

    const auto cfm = SupplyCfm(sensible, Number(s, F::Db), Number(Scratch, F::Db));
    if (!cfm) {
        // The flow formula divides by the difference of the two dry bulbs.
        Message(platform::WindowMessage::SupplyEqualsRoomDryBulb);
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

    const double sensible = FieldNumber(panels.roomSensible);
    if (sensible < 1) {
        Message(platform::WindowMessage::MustHaveSensibleBtu);
        return std::nullopt;
    }
    if (FieldNumber(panels.roomLatent) < 1) {
        Message(platform::WindowMessage::MustHaveLatentBtu);
        return std::nullopt;
    }
    if (FieldNumber(panels.lowestDryBulb) < 1) {
        Message(platform::WindowMessage::RaiseLowestDryBulb);
        return std::nullopt;
    }
    const auto sourceNumber = StateNumberFromText(host_.SourceStateText());
    if (!IsCalculatorState(sourceNumber)) {
        Message(platform::WindowMessage::SourceFrom1To6);
        return std::nullopt;
    }
    const auto resultNumber = StateNumberFromText(host_.ResultStateText());
    if (!IsCalculatorState(resultNumber)) {
        Message(platform::WindowMessage::ResultFrom1To6);
        return std::nullopt;
    }
    // The room load said why it found no supply point; there is no line to walk from.
    if (!supplyFound) return std::nullopt;
    const int s = *sourceNumber;
    const int r = *resultNumber;

    const platform::BusyScope busy(busy_);
    const engine::Conditions conditions = host_.Conditions();
    // The walk moves a point of its own along the line, solved in the scratch row: the result
    // state keeps the supply point the room load found (fields, report and row agree), and the
    // room's row stays the room. The scratch row carries the load-matching flow like the supply
    // point's row, and the ratio is that of the segment from the supply point to the trial point.
    const double roomDryBulb = Number(s, F::Db);
    QString dryBulb = Text(r, F::Db);
    QString relHumidity = Text(r, F::Rh);
    QString cfm = Text(r, F::Cfm);
    // The table's lines in the program's units: the grid reads them in those.
    const auto line = [this](const QString& db, const QString& rh, const QString& flow) {
        const engine::UnitSystem units = Units();
        const auto shown = [units](const QString& text, engine::Quantity q, int places) {
            return QString::fromStdString(
                engine::ShownFieldText(text.toStdString(), q, units, places));
        };
        return RshrTableLine(shown(db, engine::Quantity::Temperature, 1), rh,
                             shown(flow, engine::Quantity::AirFlow, 0));
    };
    QString table = line(dryBulb, relHumidity, cfm);
    const double supplyCfm = host_.Row(r).Cfm;
    const int passes = TableWalkPasses(FieldNumber(dryBulb), roomDryBulb - 1);
    int steps = 0;
    for (int pass = 0; pass < passes; ++pass) {
        std::optional<double> trial = 0.0;
        dryBulb = NumberText(FieldNumber(dryBulb) + 0.1);
        while (!(trial && *trial >= roomShr_)) {
            relHumidity = NumberText(FieldNumber(relHumidity) - 0.1);
            const engine::SolvedState solved = engine::SolveMoistAir(
                engine::PairInput::DbRh(FieldNumber(dryBulb), FieldNumber(relHumidity)),
                conditions.Pressure);
            // No ratio from the row of an earlier point.
            if (!solved.State || !host_.StoreTrial(Scratch, *solved.State, supplyCfm)) {
                host_.ProgramContext().ShowMessage(engine::MessageId::Unsolvable);
                return std::nullopt;
            }
            trial = TrialShrOf(SplitOfProcess(host_.Row(Scratch), host_.Row(r), roomDryBulb,
                                              FieldNumber(dryBulb)));
            if (++steps > TableStepLimit) {
                Message(platform::WindowMessage::TableSteps);
                return std::nullopt;
            }
        }
        if (const auto flow = SupplyCfm(sensible, roomDryBulb, FieldNumber(dryBulb)))
            cfm = NumberText(Floor(*flow));
        table += line(dryBulb, relHumidity, cfm);
    }
    // The table always replaces the clipboard: the grid imports it from there.
    host_.ProgramContext().Clipboard().SetText(table);
    if (graph::GridImports* grid = host_.Calculators().grid) grid->OpenWithTable(table);
    return table;
}

}  // namespace kaldrix::calculator
