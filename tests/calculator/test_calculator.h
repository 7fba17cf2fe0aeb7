// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculator model as the process tests drive it: typing into states, reading fields and
// colours by the processes' field names.

#include "calculator/calculator_model.h"

namespace kaldrix::calculator::testing {

// Owns one CalculatorModel and forwards short calls to it, keeping no state of its own. The
// Program and CalculatorContext are taken by reference from the test. The model is public, so a
// test can also reach it directly.
class TestCalculator {
  public:
    TestCalculator(Program& program, CalculatorContext& calculators)
        : model(program, calculators) {}

    CalculatorModel model;

    // Writes all five fields in the order Db, Wb, Rh, Dew, Cfm. Empty strings are passed on too,
    // not skipped. It does not call CalculateState, which is left to the test.
    void Fill(int n, const QString& db, const QString& wb, const QString& rh, const QString& dew,
              const QString& cfm) {
        SetText(n, Field::Db, db);
        SetText(n, Field::Wb, wb);
        SetText(n, Field::Rh, rh);
        SetText(n, Field::Dew, dew);
        SetText(n, Field::Cfm, cfm);
    }
    QString Text(int n, Field f) const { return model.FieldText(n, f); }
    void SetText(int n, Field f, const QString& t) { model.SetFieldText(n, f, t); }
    std::uint32_t Colour(int n, Field f) const { return model.FieldColour(n, f); }
    void CalculateState(int n) { model.CalculateState(n); }
    void ClearState(int n) { model.ClearState(n); }
    QString Source() const { return model.SourceStateText(); }
    QString Result() const { return model.ResultStateText(); }
    void SetSource(const QString& t) { model.SetSourceStateText(t); }
    void SetResult(const QString& t) { model.SetResultStateText(t); }
};

}  // namespace kaldrix::calculator::testing
