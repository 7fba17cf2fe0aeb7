// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/reasons.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "engine/number_text.h"
#include "engine/units.h"
#include "platform/texts/message_texts.h"

namespace kaldrix::python {

namespace {

using engine::MessageId;
using engine::NoStateReason;

// The enumerators' own names. No default: a new message or reason of the engine fails the
// build (-Wswitch) until it has its name here. A value past the last one gives the empty name.
std::string_view NameOf(MessageId id) {
    switch (id) {
        case MessageId::None:
            return {};
        case MessageId::NoInput:
            return "NoInput";
        case MessageId::DryBulbBelowRange:
            return "DryBulbBelowRange";
        case MessageId::DryBulbAboveRange:
            return "DryBulbAboveRange";
        case MessageId::WetBulbBelowRange:
            return "WetBulbBelowRange";
        case MessageId::WetBulbAboveRange:
            return "WetBulbAboveRange";
        case MessageId::DewPointBelowRange:
            return "DewPointBelowRange";
        case MessageId::DewPointAboveRange:
            return "DewPointAboveRange";
        case MessageId::DewPointAboveRangeForRh:
            return "DewPointAboveRangeForRh";
        case MessageId::RhNotAboveZero:
            return "RhNotAboveZero";
        case MessageId::RhAbove100:
            return "RhAbove100";
        case MessageId::WetBulbAboveDryBulb:
            return "WetBulbAboveDryBulb";
        case MessageId::DewPointAboveDryBulb:
            return "DewPointAboveDryBulb";
        case MessageId::DewPointAboveWetBulb:
            return "DewPointAboveWetBulb";
        case MessageId::ValidatorRhNotAboveZero:
            return "ValidatorRhNotAboveZero";
        case MessageId::ValidatorRhAbove100:
            return "ValidatorRhAbove100";
        case MessageId::DewPointOutOfProgramRange:
            return "DewPointOutOfProgramRange";
        case MessageId::NegativeRh:
            return "NegativeRh";
        case MessageId::Unsolvable:
            return "Unsolvable";
        case MessageId::NegativeMixedFlow:
            return "NegativeMixedFlow";
        case MessageId::ZeroMixedFlow:
            return "ZeroMixedFlow";
    }
    return {};
}

std::string_view NameOf(NoStateReason reason) {
    switch (reason) {
        case NoStateReason::None:
            return {};
        case NoStateReason::Pressure:
            return "Pressure";
        case NoStateReason::UnknownInput:
            return "UnknownInput";
        case NoStateReason::NoRoot:
            return "NoRoot";
        case NoStateReason::Contradictory:
            return "Contradictory";
        case NoStateReason::NotFinite:
            return "NotFinite";
    }
    return {};
}

struct FlowText {
    FlowReason Reason;
    std::string_view Name;
    std::string_view Message;
    // The flow whose bound the message names, in SI units where it has one.
    std::optional<engine::Quantity> Bound;
};

// The mixing panel's and the command line's texts.
constexpr FlowText FlowTexts[] = {
    {FlowReason::NoCfm1, "NoCfm1", "Must have a CFM entry for the source states.", {}},
    {FlowReason::NoCfm2, "NoCfm2", "Must have a CFM entry for the source state.", {}},
    {FlowReason::CfmOutOfRange, "CfmOutOfRange", "An air flow is at most 1e15 CFM either way.",
     engine::Quantity::AirFlow},
    {FlowReason::FlowNotAboveZero,
     "FlowNotAboveZero",
     "The dry-air flow must be greater than 0.",
     {}},
    {FlowReason::FlowOutOfRange, "FlowOutOfRange",
     "A dry-air flow is at most 1e15 lb/min either way.", engine::Quantity::DryAirFlow},
};

// A flow text with its bound in SI units, as kaldrix-cli process --units si writes it.
std::string SiText(const FlowText& f) {
    if (!f.Bound) return std::string(f.Message);
    const std::string_view what = *f.Bound == engine::Quantity::AirFlow ? "An air" : "A dry-air";
    const engine::UnitSystem si = engine::UnitSystem::Si;
    return std::string(what) + " flow is at most " +
           engine::FormatNumber(engine::FromInchPound(*f.Bound, si, MaxFlow)) + " " +
           std::string(engine::UnitOf(*f.Bound, si).Symbol) + " either way.";
}

// The texts are in the order of the enumerators: the code of a reason is its place here.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(FlowTexts); ++i) {
        if (FlowTexts[i].Reason != static_cast<FlowReason>(i)) return false;
    }
    return true;
}
static_assert(InEnumOrder());

// The program's text with LF line ends.
std::string Lines(std::string text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines += text[i];
    }
    return lines;
}

struct Table {
    std::vector<Reason> reasons;
    int firstNoState = 0;  // the code of NoStateReason 1
    int firstFlow = 0;     // the code of FlowReason 0

    Table() {
        // Code = the message id (None is 0, the solved row); the grid's rows name state 1.
        for (int i = 0;; ++i) {
            const auto id = static_cast<MessageId>(i);
            const std::string_view name = NameOf(id);
            if (i > 0 && name.empty()) break;
            if (i == 0) {
                reasons.push_back({});
                continue;
            }
            reasons.push_back(
                {std::string(name), Lines(platform::CommandLineMessageText(id, 1)),
                 Lines(platform::CommandLineMessageText(id, 1, engine::UnitSystem::Si))});
        }
        firstNoState = static_cast<int>(reasons.size());
        const std::string unsolvable = Lines(platform::MessageText(MessageId::Unsolvable));
        for (int i = 1; !NameOf(static_cast<NoStateReason>(i)).empty(); ++i) {
            reasons.push_back(
                {std::string(NameOf(static_cast<NoStateReason>(i))), unsolvable, unsolvable});
        }
        firstFlow = static_cast<int>(reasons.size());
        for (const FlowText& f : FlowTexts) {
            reasons.push_back({std::string(f.Name), std::string(f.Message), SiText(f)});
        }
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

const std::vector<Reason>& Reasons() {
    return TheTable().reasons;
}

ReasonCode CodeOf(MessageId message) {
    return static_cast<ReasonCode>(message);
}

ReasonCode CodeOf(NoStateReason reason) {
    if (reason == NoStateReason::None) return Solved;
    return static_cast<ReasonCode>(TheTable().firstNoState + static_cast<int>(reason) - 1);
}

ReasonCode CodeOf(FlowReason reason) {
    return static_cast<ReasonCode>(TheTable().firstFlow + static_cast<int>(reason));
}

}  // namespace kaldrix::python
