#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace kaldrix::engine {

// A fresh engine at sea level with local flows, recording every message shown.
struct RecordingEngineTest : ::testing::Test {
    Engine e;
    std::vector<std::string> messages;

    void SetUp() override {
        e.LocalCfmMode = 1;
        e.Notify = [this](const std::string& text) { messages.push_back(text); };
    }
};

}  // namespace kaldrix::engine
