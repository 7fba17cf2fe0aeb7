// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's texts of the windows' own messages (the calculator, its processes, the grid and
// its output), beside the engine's (message_texts.h): one table for every message box a window
// model shows. Standard C++ only.

#include <string>

#include "engine/units.h"

namespace kaldrix::platform {

enum class WindowMessage {
    // The calculator window.
    MustHaveSourceStateData,
    MustHaveResultStateData,
    OnlyOneBoxChecked,
    OneBoxMustBeChecked,
    DestinationFrom1To6,
    // Adiabatic mixing.
    MixNeedsTwoStates,
    MixStatesFrom1To6,
    MixNeedsCfmOfSources,
    NeedsCfmOfSource,
    MixStateWithItself,
    // Adding heat or water, and calculating to a target.
    NeedSourceAndResult,
    SourceAndResultFrom1To6,
    // The room load and its table.
    RoomLoadFlag3,
    HumiditySearchStopped,
    DryBulbSearchStopped,
    MustHaveSensibleLoad,
    MustHaveLatentLoad,
    SourceFrom1To6,
    ResultFrom1To6,
    MustHaveSourceData,
    SupplyEqualsRoomDryBulb,
    MustHaveSensibleBtu,
    MustHaveLatentBtu,
    RaiseLowestDryBulb,
    TableSteps,
    // The system load.
    OutdoorCfmMissing,
    NotEnoughInput,
    // The grid/graph window: its calculation, its generation, "Process Deltas".
    GridRow,  // the row a message of the grid's calculation names, before that message
    ClearOptions,
    SameRangeType,
    NoRange1From,
    NoRange2From,
    NoCfmFrom,
    GenerationLimit,
    GridRowLimit,
    DeltasRows,
    // Its printing and line graph.
    NoDataToPrint,
    NoDeltaSequence,
    TooManyCopies,
    NoCalculatorToImport,
    NoCalculatedStates,
    PrintFailed,
    DeltasPrintFailed,
    TooFewRowsForGraph,
};

// The text of a window's message, leading and trailing blanks and CR LF line breaks included,
// exactly as it is shown. `number` is the figure a message names (the state of
// MixStateWithItself, the limit of GenerationLimit, GridRowLimit and TooManyCopies, the row of
// GridRow), in the general number text; the others ignore it.
std::string WindowMessageText(WindowMessage id, double number = 0);
// The same in a unit system: in SI the air flow is m3/h and the loads W, as the SI captions name
// them ("Must have an m3/h entry for the source state."); in I-P the text as it is.
std::string WindowMessageText(WindowMessage id, double number, engine::UnitSystem system);

// What a paste into the grid took of the clipboard's text when it left rows out: the grid holds
// at most `limit` rows and ends at its first row without a DB, WB, RH or Dew value.
std::string PastedRowsText(long long taken, long long leftOut, int limit);

// The altitude item of the preferences whose pressure `pascals` is, without its blanks ("5,000
// ft"); empty for a pressure of no item (an elevation typed).
std::string AltitudeItemName(double pascals);
// A pressure's figure in the units shown: "84321 Pa", in SI "84.321 kPa"; a pressure of no item
// to 0.01 Pa (0.001 kPa in SI).
std::string PressureNumberText(double pascals,
                               engine::UnitSystem units = engine::UnitSystem::InchPound);

// The barometric pressure a window's states were solved at, as the windows name it beside them:
// "Barometric pressure 101325 Pa (sea level)" (in SI "101.325 kPa"), with the altitude item of
// the preferences whose pressure it is, or "Barometric pressure 101325.01 Pa" when it is none of
// them.
std::string PressureText(double pascals, engine::UnitSystem units = engine::UnitSystem::InchPound);
// The same for states of another pressure than the program's: "Barometric pressure 101325 Pa
// (sea level), not the 84321 Pa (5,000 ft) of the preferences", and when they have no solution
// at the program's pressure, ": no solution there" after it.
std::string OtherPressureText(double pascals, double programPascals, bool noSolutionThere,
                              engine::UnitSystem units = engine::UnitSystem::InchPound);

}  // namespace kaldrix::platform
