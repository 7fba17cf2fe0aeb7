// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/texts/message_texts.h"

#include "engine/number_text.h"
#include "engine/rounding.h"

namespace kaldrix::platform {

std::string MessageText(engine::MessageId id, int stateNumber) {
    using engine::MessageId;
    switch (id) {
        case MessageId::None:
            return {};
        case MessageId::NoInput:
            return "No input was given for # " + engine::FormatNumber(stateNumber);
        case MessageId::DryBulbBelowRange:
            return " Dry Bulb can not be less than -150 ";
        case MessageId::DryBulbAboveRange:
            return " Dry bulb can not be more than 190 ";
        case MessageId::WetBulbBelowRange:
            return " Wet Bulb can not be less than -150 ";
        case MessageId::WetBulbAboveRange:
            return " Wet bulb can not be more than 190 ";
        case MessageId::DewPointBelowRange:
            return " Dewpoint can not be less than -150 ";
        case MessageId::DewPointAboveRange:
            return " Dewpoint can not be more than 190 ";
        case MessageId::DewPointAboveRangeForRh:
            return " Dewpoint bulb can not be more than 190 ";
        case MessageId::RhNotAboveZero:
            return " RH must be greater than 0 ";
        case MessageId::RhAbove100:
            return " RH can not exceed 100 % ";
        case MessageId::WetBulbAboveDryBulb:
            return " Wet bulb can not exceed Dry bulb ";
        case MessageId::DewPointAboveDryBulb:
            return " Dewpoint can not exceed Dry bulb ";
        case MessageId::DewPointAboveWetBulb:
            return " Dewpoint can not exceed Wet bulb ";
        case MessageId::ValidatorRhNotAboveZero:
            return "Can not have negative or zero RH % ";
        case MessageId::ValidatorRhAbove100:
            return "Can not have RH > 100 % ";
        case MessageId::DewPointOutOfProgramRange:
            return "DewPoint value is out of program range ( -200 to 190 )";
        case MessageId::NegativeRh:
            return " That combination can not exist, it would result in negative RH.\r\n\r\n"
                   " Click on calculate to use the numbers presented, or enter new numbers.";
        case MessageId::Unsolvable:
            return " That combination can not be solved at this pressure. ";
        case MessageId::NegativeMixedFlow:
            return " Air flows to mix can not be negative. ";
        case MessageId::ZeroMixedFlow:
            return " Mixed air flow can not be zero. ";
    }
    return {};
}

namespace {

// A number between two blanks, as the texts carry their limits. Appended piece by piece: GCC 12
// at -O3 warns falsely (-Wrestrict) on " " + text + " ".
std::string Blanked(double value) {
    std::string text(1, ' ');
    text.append(engine::FormatNumber(value));
    text.push_back(' ');
    return text;
}

// Each text's temperature limits replaced by the same limits in the system's unit.
std::string WithLimitsIn(std::string text, engine::UnitSystem system) {
    for (const double limit : {-150.0, 190.0, -200.0}) {
        const std::string inchPound = Blanked(limit);
        const double shown =
            engine::RoundTo(engine::FromInchPound(engine::Quantity::Temperature, system, limit), 2);
        const std::size_t at = text.find(inchPound);
        if (at != std::string::npos) {
            text.replace(at, inchPound.size(), Blanked(shown));
        }
    }
    return text;
}

}  // namespace

std::string MessageText(engine::MessageId id, int stateNumber, engine::UnitSystem system) {
    std::string text = MessageText(id, stateNumber);
    return system == engine::UnitSystem::InchPound ? text : WithLimitsIn(std::move(text), system);
}

std::string CommandLineMessageText(engine::MessageId id, int stateNumber,
                                   engine::UnitSystem system) {
    std::string text = MessageText(id, stateNumber, system);
    if (id == engine::MessageId::NegativeRh) {
        const std::size_t advice = text.find("\r\n\r\n");
        if (advice != std::string::npos) text.erase(advice);
    }
    return text;
}

}  // namespace kaldrix::platform
