// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/grid_row.h"
#include "engine/processes.h"
#include "engine/validators.h"
#include "engine/worksheet.h"
#include "platform/texts/message_texts.h"
#include "tests/engine/input_kind_printer.h"

namespace kaldrix::engine {

// A fresh engine at sea level with local flows. The engine shows nothing; Shown() shows what a
// verdict or an outcome has to tell, as the program's callers do, recording every message
// shown.
struct RecordingEngineTest : ::testing::Test {
    Worksheet e;
    std::vector<std::string> messages;

    void SetUp() override { e.LocalCfmMode = 1; }

    void Show(MessageId message, int stateNumber = 0) {
        if (message != MessageId::None) {
            messages.push_back(platform::MessageText(message, stateNumber));
        }
    }

    // A validator's verdict: its message unless it is only flagged; gives the outcome.
    PairOutcome Shown(const PairVerdict& verdict) {
        if (!verdict.Silent) Show(verdict.Message);
        return verdict.Kind;
    }

    // A process: its message when it did not run; gives the operation's value.
    std::optional<double> Shown(const ProcessOutcome& outcome) {
        if (!outcome.State) {
            Show(outcome.Message);
            return std::nullopt;
        }
        return outcome.Value;
    }

    // A grid row solved into the slot; gives its status and its pair.
    GridRowStatus SolveRow(int slot, const std::array<std::string_view, 5>& cells,
                           std::optional<InputKind>& pair) {
        const GridRow row = SolveGridRow(e, slot, cells);
        if (!row.Silent) Show(row.Message, slot);
        pair = row.Pair;
        return row.Status;
    }
};

}  // namespace kaldrix::engine
