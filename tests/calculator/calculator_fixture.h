// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh program with recording services and one calculator model, for the model tests.

#include <gtest/gtest.h>

#include <QStringList>

#include "calculator/calculator_model.h"
#include "platform/program.h"
#include "platform/testing/fake_services.h"

namespace kaldrix::calculator::testing {

class CalculatorFixture : public ::testing::Test {
  protected:
    platform::testing::FakeServices fakes;
    Program program{fakes.services};
    CalculatorContext calculators;
    CalculatorModel model{program, calculators};

    void Type(int n, const QString& db, const QString& wb, const QString& rh, const QString& dew,
              const QString& cfm) {
        model.SetFieldText(n, Field::Db, db);
        model.SetFieldText(n, Field::Wb, wb);
        model.SetFieldText(n, Field::Rh, rh);
        model.SetFieldText(n, Field::Dew, dew);
        model.SetFieldText(n, Field::Cfm, cfm);
    }
    QStringList Messages() const { return fakes.messages.Texts(); }
    QString Text(int n, Field f) const { return model.FieldText(n, f); }
    std::uint32_t Colour(int n, Field f) const { return model.FieldColour(n, f); }
};

}  // namespace kaldrix::calculator::testing
