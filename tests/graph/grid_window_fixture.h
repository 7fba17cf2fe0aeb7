// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid/graph window shown and active on the widget-test fixture's fakes, with its controls
// found by their names.

#include <gtest/gtest.h>

#include <QTest>

#include "calculator/calculator_context.h"
#include "graph/grid_window.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::graph::testing {

class GridWindowFixture : public platform::testing::WidgetTest {
  protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    template <typename T = QWidget>
    T* Get(const char* name) {
        auto* w = qobject_cast<T*>(window.Control(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    GridModel& Model() { return window.Model(); }

    calculator::CalculatorContext calculators;
    GridWindow window{program, calculators};
};

}  // namespace kaldrix::graph::testing
