// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/texts/window_texts.h"

#include <string_view>
#include <utility>

#include "engine/altitude.h"
#include "engine/number_text.h"
#include "engine/rounding.h"
#include "platform/texts/window_names.h"

namespace kaldrix::platform {

namespace {

// "101325 Pa (sea level)": the figure and the altitude item it is, if any (appended piece by
// piece: GCC 12's -Wrestrict warns falsely on " (" + std::string&&).
std::string PressureFigure(double pascals, engine::UnitSystem units) {
    std::string text = PressureNumberText(pascals, units);
    if (const std::string name = AltitudeItemName(pascals); !name.empty()) {
        text += " (";
        text += name;
        text += ')';
    }
    return text;
}

}  // namespace

std::string PastedRowsText(long long taken, long long leftOut, int limit) {
    // Appended piece by piece: GCC 12's -Wrestrict warns falsely on " " + std::string&&.
    std::string text(1, ' ');
    text += std::to_string(taken);
    text += taken == 1 ? " row of the clipboard's text was" : " rows of the clipboard's text were";
    text += " pasted and ";
    text += std::to_string(leftOut);
    text += leftOut == 1 ? " was" : " were";
    text += " left out: the grid takes at most ";
    text += std::to_string(limit);
    text += " rows, and its rows end at the first without a DB, WB, RH or Dew value.";
    return text;
}

std::string AltitudeItemName(double pascals) {
    for (const engine::AltitudeItem& item : engine::AltitudeList) {
        if (engine::PressureFromInchesOfMercury(item.InchesOfMercury) == pascals)
            return std::string(engine::TrimBlanks(item.Text));
    }
    return {};
}

std::string PressureNumberText(double pascals, engine::UnitSystem units) {
    return units == engine::UnitSystem::Si
               ? engine::FormatNumber(engine::RoundTo(pascals / 1000, 3)) + " kPa"
               : engine::FormatNumber(engine::RoundTo(pascals, 2)) + " Pa";
}

std::string PressureText(double pascals, engine::UnitSystem units) {
    return "Barometric pressure " + PressureFigure(pascals, units);
}

std::string OtherPressureText(double pascals, double programPascals, bool noSolutionThere,
                              engine::UnitSystem units) {
    return PressureText(pascals, units) + ", not the " + PressureFigure(programPascals, units) +
           " of the preferences" + (noSolutionThere ? ": no solution there" : "");
}

std::string WindowMessageText(WindowMessage id, double figure) {
    const std::string number = engine::FormatNumber(figure);
    switch (id) {
        case WindowMessage::MustHaveSourceStateData:
            return std::string(" Must have source state data ");
        case WindowMessage::MustHaveResultStateData:
            return std::string(" Must have result state data ");
        case WindowMessage::OnlyOneBoxChecked:
            return std::string("  Only one box can be checked for this operation.");
        case WindowMessage::OneBoxMustBeChecked:
            return std::string("  One box must be checked.");
        case WindowMessage::DestinationFrom1To6:
            return std::string("  Destination state must be from 1 - 6.");
        case WindowMessage::MixNeedsTwoStates:
            return std::string("  must have an input state in the first and second boxes ");
        case WindowMessage::MixStatesFrom1To6:
            return std::string("State numbers must be between 1 and 6");
        case WindowMessage::MixNeedsCfmOfSources:
            return std::string("Must have a CFM entry for the source states.");
        case WindowMessage::NeedsCfmOfSource:
            return std::string("Must have a CFM entry for the source state.");
        case WindowMessage::MixStateWithItself:
            return "  Can not combine a state with itself - state # " + number;
        case WindowMessage::NeedSourceAndResult:
            return std::string("Need source and result state numbers.");
        case WindowMessage::SourceAndResultFrom1To6:
            return std::string(" Source and Result must be from 1 to 6.");
        case WindowMessage::RoomLoadFlag3:
            return std::string("Flag 3 error in command 6, ") + CalculatorName + " processes";
        case WindowMessage::HumiditySearchStopped:
            return std::string(" 'Attainable at this RH' loop count > 20.  Failed to resolve.");
        case WindowMessage::DryBulbSearchStopped:
            return std::string(" 'Must raise DB' loop count > 20.  Failed to resolve.");
        case WindowMessage::MustHaveSensibleLoad:
            return std::string("must have a sensible load entry.");
        case WindowMessage::MustHaveLatentLoad:
            return std::string("must have a latent load entry.");
        case WindowMessage::SourceFrom1To6:
            return std::string(" Must have Source state from 1 to 6");
        case WindowMessage::ResultFrom1To6:
            return std::string(" Must have result state from 1 to 6");
        case WindowMessage::MustHaveSourceData:
            return std::string("Must have data in source state");
        case WindowMessage::SupplyEqualsRoomDryBulb:
            return std::string(" Supply and room dry bulb can not be equal. ");
        case WindowMessage::MustHaveSensibleBtu:
            return std::string(" Must have sensible btu entry");
        case WindowMessage::MustHaveLatentBtu:
            return std::string(" Must have latent btu entry");
        case WindowMessage::RaiseLowestDryBulb:
            return std::string(" Hey, give me a break !  Raise that 'Lowest DB to try' entry !  ");
        case WindowMessage::TableSteps:
            return "Error - failed to resolve in 2000 steps ( 1 ). \r\n\r\n"
                   "This usually means your 'lowest DB to try' is beyond range, either high or "
                   "low, and would result in a state point that is off the chart, either beyond "
                   "100% RH, or below 1% RH.\r\n\r\n"
                   "Try again with a 'lowest DB to try' that is closer to your input state DB.";
        case WindowMessage::OutdoorCfmMissing:
            return std::string("Must have CFM for Outside Air");
        case WindowMessage::NotEnoughInput:
            return std::string("Not enough input data.");
        case WindowMessage::GridRow:
            return "Row " + number + " of the grid:\r\n";
        case WindowMessage::ClearOptions:
            return std::string(
                " You must use 'Clear Grid' to clear out enough factors so that only 2 are left "
                "in each row.\r\n\r\nThis is because KALDRIX will automatically use the first "
                "two factors it sees.");
        case WindowMessage::SameRangeType:
            return std::string("Input ranges can not be the same type.");
        case WindowMessage::NoRange1From:
            return std::string("Must have a range 1 from.");
        case WindowMessage::NoRange2From:
            return std::string("Must have a range 2 from.");
        case WindowMessage::NoCfmFrom:
            return std::string("Must have a CFM from.");
        case WindowMessage::GenerationLimit:
            return " No more than " + number +
                   " rows are allowed, because that is the line graph's point limit.\r\n\r\n The "
                   "first " +
                   number + " rows of the ranges are generated for each CFM value.";
        case WindowMessage::GridRowLimit:
            return " A grid can not have more than " + number + " rows.";
        case WindowMessage::DeltasRows:
            return std::string(
                "   The Process Deltas option is only valid if the grid contains 6 entries or "
                "less.\r\n\r\n");
        case WindowMessage::NoDataToPrint:
            return std::string("  No data to print");
        case WindowMessage::NoDeltaSequence:
            return std::string(
                " You have selected a Delta print option, but have not selected a Delta order "
                "yet.\r\n\r\n"
                "Please select the Process Deltas option, set your Delta sequence, and then select "
                "your "
                "print again.");
        case WindowMessage::TooManyCopies:
            return " No more than " + number + " copies can be printed at once.";
        case WindowMessage::NoCalculatorToImport:
            return std::string(" There is no ") + CalculatorName +
                   " window to import states from. ";
        case WindowMessage::NoCalculatedStates:
            return std::string(" The ") + CalculatorName +
                   " window has no calculated states to import: calculate state 1 first. ";
        case WindowMessage::PrintFailed:
            return std::string(
                " The printer or its file could not be opened: nothing more was printed. ");
        case WindowMessage::DeltasPrintFailed:
            return " The deltas could not be printed: the printer or its file could not be "
                   "opened. ";
        case WindowMessage::TooFewRowsForGraph:
            return std::string(" Must have at least 2 rows of data to show a line graph");
    }
    return {};
}

std::string WindowMessageText(WindowMessage id, double number, engine::UnitSystem system) {
    std::string text = WindowMessageText(id, number);
    if (system == engine::UnitSystem::InchPound) return text;
    // The texts' unit words, each with its blanks (std::regex trips GCC 12's
    // -Wmaybe-uninitialized).
    static const std::pair<std::string_view, std::string_view> words[] = {
        {" a CFM ", " an m3/h "},
        {"CFM ", "m3/h "},
        {" btu ", " W "},
    };
    for (const auto& [inchPound, si] : words) {
        for (std::size_t at = text.find(inchPound); at != std::string::npos;
             at = text.find(inchPound, at + si.size())) {
            text.replace(at, inchPound.size(), si);
        }
    }
    return text;
}

}  // namespace kaldrix::platform
