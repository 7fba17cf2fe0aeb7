// SPDX-License-Identifier: GPL-3.0-or-later
// The system load process: outdoor air, the room's loads and the coil split give the chain of
// states 1 to 6 and the coil's summary.
#include <cmath>

#include "calculator/process_arithmetic.h"
#include "calculator/process_model.h"
#include "engine/rounding.h"
#include "platform/program.h"

namespace kaldrix::calculator {

using engine::Floor;
using engine::RoundTo;
using F = Field;

// Every early return in SystemLoadSteps comes back here, so the focus request goes out whether the
// chain was finished or stopped by a message. The busy scope covers the whole run, including the
// RoomLoad calls inside it.
void ProcessModel::SystemLoad() {
    const platform::BusyScope busy(busy_);
    SystemLoadSteps();
    emit processesButtonFocusRequested();
}

// Runs RoomLoad twice: from state 1 to find supply state 4, then from mixed state 3 to find state
// 5 on the coil's line. RoomLoad takes no arguments, so its inputs go through the panel fields and
// the source and result texts. States written before an early return stay as they are.
void ProcessModel::SystemLoadSteps() {
    // An empty panel field is skipped, so the state's field stays as ClearState left it.
    const auto copyNumeric = [this](int n, const QString& from, Field to) {
        if (!from.isEmpty()) Set(n, to, NumberText(FieldNumber(from)));
    };

    host_.ClearState(1);
    Set(1, F::Name, QStringLiteral("Room air"));
    copyNumeric(1, panels.roomDryBulb, F::Db);
    copyNumeric(1, panels.roomWetBulb, F::Wb);
    copyNumeric(1, panels.roomRelHumidity, F::Rh);
    copyNumeric(1, panels.roomDewPoint, F::Dew);
    Set(1, F::Cfm, NumberText(ProvisionalCfm));
    host_.CalculateState(1);

    host_.ClearState(2);
    Set(2, F::Name, QStringLiteral("Outside Air"));
    copyNumeric(2, panels.outdoorDryBulb, F::Db);
    copyNumeric(2, panels.outdoorWetBulb, F::Wb);
    copyNumeric(2, panels.outdoorRelHumidity, F::Rh);
    copyNumeric(2, panels.outdoorDewPoint, F::Dew);
    if (FieldNumber(panels.outdoorCfm) > 0) {
        Set(2, F::Cfm, panels.outdoorCfm);
    } else {
        Message(platform::WindowMessage::OutdoorCfmMissing);
        return;
    }
    host_.CalculateState(2);

    if (FieldNumber(panels.systemSensible) <= 0) {
        Message(platform::WindowMessage::MustHaveSensibleLoad);
        return;
    }
    if (FieldNumber(panels.systemLatent) <= 0) {
        Message(platform::WindowMessage::MustHaveLatentLoad);
        return;
    }

    panels.roomSensible = panels.systemSensible;
    panels.roomLatent = panels.systemLatent;
    host_.SetSourceStateText(QStringLiteral("1"));
    host_.SetResultStateText(QStringLiteral("4"));
    // The user's own low limit comes back on every way out from here on.
    struct RestoreLowLimit {
        ProcessModel& model;
        QString text;
        ~RestoreLowLimit() {
            model.panels.lowestDryBulb = text;
            model.PanelsChanged();
        }
    } restore{*this, panels.lowestDryBulb};
    // A room at 75 with a supply delta of 20 gives a low limit of 55, where the search for state 4
    // starts. The restore object must already hold the user's text before this overwrites it.
    panels.lowestDryBulb = NumberText(Number(1, F::Db) - FieldNumber(panels.supplyAirDelta));
    PanelsChanged();
    RoomLoad();
    const double roomShr = roomShr_;
    Set(4, F::Name, QStringLiteral("Supply Air"));

    // More outdoor air than supply air leaves a negative return flow, which the mixing refuses;
    // the coil's summary would then describe whatever state 3 held, so the process stops here.
    const double returnCfm = Number(1, F::Cfm) - FieldNumber(panels.outdoorCfm);
    // State 1 now carries the supply flow RoomLoad found: 2000 less 400 outdoor leaves 1600 to
    // return. Exactly 0, all outdoor air, goes on.
    if (returnCfm < 0) {
        host_.ProgramContext().ShowMessage(engine::MessageId::NegativeMixedFlow);
        return;
    }
    panels.mixStates[1] = QStringLiteral("1");
    panels.mixStates[2] = QStringLiteral("2");
    host_.SetResultStateText(QStringLiteral("3"));
    Set(1, F::Cfm, NumberText(returnCfm));
    PanelsChanged();
    Combine();
    Set(3, F::Name, QStringLiteral("Mixed Air to coil"));

    const engine::StateRow& mixed = host_.Row(3);
    const engine::StateRow& supply = host_.Row(4);
    // Mixed tons are rounded to whole tons first, so 0.3 counts as zero and passes while 3.2 stops
    // the process.
    if (supply.Tons == 0 && RoundTo(mixed.Tons, 0) != 0) {
        Message(platform::WindowMessage::NotEnoughInput);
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
    // The results stay hidden until the bypass text has been appended further down.
    panels.systemResultsVisible = false;
    panels.systemResults = SystemSummaryText(summary);
    summary_.emplace();
    summary_->summary = summary;
    summary_->inchPoundText = panels.systemResults;
    PanelsChanged();

    // The coil loads must be taken before the second RoomLoad, which overwrites the flow of state
    // 3. Latent is total less sensible, so the two parts always add up to the total.
    const double coilSensible =
        SensibleHeatFactor * Number(3, F::Cfm) * (Number(3, F::Db) - Number(4, F::Db));
    const double coilTotal =
        TotalHeatFactor * Number(3, F::Cfm) * (host_.Row(3).EnthalpyRaw - host_.Row(4).EnthalpyRaw);
    const double coilLatent = coilTotal - coilSensible;
    host_.ClearState(5);

    // RoomLoad refuses loads that are not above 0, so a part of 0.8, floored to 0, is refused. The
    // bypass text below still gets the unfloored sensible load.
    panels.roomSensible = NumberText(Floor(coilSensible));
    panels.roomLatent = NumberText(Floor(coilLatent));
    host_.SetSourceStateText(QStringLiteral("3"));
    host_.SetResultStateText(QStringLiteral("5"));
    panels.lowestDryBulb = restore.text;
    PanelsChanged();
    RoomLoad();

    Set(5, F::Name, QStringLiteral("Apparatus Dew Point"));
    // RoomLoad gave states 3 and 5 a flow worked out for the full drop to state 5; the air through
    // the coil is the supply flow of state 4.
    Set(3, F::Cfm, Text(4, F::Cfm));
    Set(5, F::Cfm, Text(4, F::Cfm));

    panels.systemResults += BypassText(Number(4, F::Db), Number(5, F::Db), Number(3, F::Db),
                                       NumberText(Number(5, F::Db)), coilSensible, coil.latentTons);
    if (summary_) {
        summary_->bypass = true;
        summary_->supplyDryBulb = Number(4, F::Db);
        summary_->adpDryBulb = Number(5, F::Db);
        summary_->mixedDryBulb = Number(3, F::Db);
        summary_->adpDryBulbText = NumberText(Number(5, F::Db));
        summary_->coilSensible = coilSensible;
        summary_->latentTons = coil.latentTons;
        summary_->inchPoundText = panels.systemResults;
    }
    panels.systemResultsVisible = true;
    PanelsChanged();

    // Solves the states again with their final flows. A state without humidity is skipped, as is
    // one at -60 and 50 %, whose sum is negative.
    for (int n = 1; n <= 5; ++n) {
        const double rh = Number(n, F::Rh);
        if (Number(n, F::Db) + rh > 0 && rh > 0) host_.CalculateState(n);
    }
    // The loop counted through the states to 6.
    host_.SetLastUsedState(6);

    host_.SetSourceStateText(QStringLiteral("1"));
    host_.SetResultStateText(QStringLiteral("6"));
    panels.mixStates[1].clear();
    panels.mixStates[2].clear();
    panels.roomSensible = panels.systemSensible;
    panels.roomLatent = panels.systemLatent;
    // The second RoomLoad left the coil's ratio here, which does not belong to the room loads just
    // put back.
    panels.roomShr.clear();
    PanelsChanged();
}

}  // namespace kaldrix::calculator
