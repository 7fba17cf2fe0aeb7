#pragma once

// The calculator model as the process tests drive it: typing into states, reading fields and
// colours by the processes' field names.

#include "calculator/calculator_model.h"

namespace kaldrix::calculator::testing {

class TestCalculator {
  public:
    TestCalculator(Program& program, CalculatorContext& calculators)
        : model(program, calculators) {}

    CalculatorModel model;

    void Fill(int n, const QString& db, const QString& wb, const QString& rh, const QString& dew,
              const QString& cfm) {
        SetText(n, StateField::Db, db);
        SetText(n, StateField::Wb, wb);
        SetText(n, StateField::Rh, rh);
        SetText(n, StateField::Dew, dew);
        SetText(n, StateField::Cfm, cfm);
    }
    QString Text(int n, StateField f) const { return model.Text(n, f); }
    void SetText(int n, StateField f, const QString& t) { model.SetText(n, f, t); }
    int Colour(int n, StateField f) const {
        return static_cast<int>(model.FieldColour(n, static_cast<Field>(static_cast<int>(f) - 1)));
    }
    void CalculateState(int n) { model.CalculateState(n); }
    void ClearState(int n) { model.ClearState(n); }
    QString Source() const { return model.SourceStateText(); }
    QString Result() const { return model.ResultStateText(); }
    void SetSource(const QString& t) { model.SetSourceStateText(t); }
    void SetResult(const QString& t) { model.SetResultStateText(t); }
};

}  // namespace kaldrix::calculator::testing
