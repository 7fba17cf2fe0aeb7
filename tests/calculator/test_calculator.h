#pragma once

// A stand-in calculator for the process tests: the state records and Calc / Clear as the
// calculator does them (pair choice, range checks, validator, colours, fields written back).

#include <array>
#include <cmath>

#include "calculator/process_field_text.h"
#include "calculator/process_host.h"
#include "engine/input_pair.h"
#include "engine/rounding.h"
#include "engine/validators.h"
#include "platform/program.h"

namespace kaldrix::calculator::testing {

class TestCalculator final : public ProcessHost {
public:
    explicit TestCalculator(Program& program) : program_(program) {}

    struct Record {
        std::array<QString, 6> text;
        std::array<int, 6> colour{FieldWhite, FieldWhite, FieldWhite, FieldWhite, FieldWhite,
                                  FieldWhite};
    };
    std::array<Record, 8> states;
    QString source, result;
    std::vector<int> calculated;  // every CalculateState, in order

    Program& ProgramContext() override { return program_; }
    QString Text(int n, StateField f) const override { return states.at(n).text[Index(f)]; }
    void SetText(int n, StateField f, const QString& t) override { states.at(n).text[Index(f)] = t; }
    void SetColour(int n, StateField f, int c) override { states.at(n).colour[Index(f)] = c; }
    int Colour(int n, StateField f) const { return states.at(n).colour[Index(f)]; }
    QString SourceStateText() const override { return source; }
    void SetSourceStateText(const QString& t) override { source = t; }
    QString ResultStateText() const override { return result; }
    void SetResultStateText(const QString& t) override { result = t; }

    void Fill(int n, const QString& db, const QString& wb, const QString& rh, const QString& dew,
              const QString& cfm) {
        SetText(n, StateField::Db, db);
        SetText(n, StateField::Wb, wb);
        SetText(n, StateField::Rh, rh);
        SetText(n, StateField::Dew, dew);
        SetText(n, StateField::Cfm, cfm);
    }

    void CalculateState(int n) override {
        calculated.push_back(n);
        engine::Engine& e = program_.engine;
        e.CurrentState = n;
        int pair = program_.InputPair[n];
        if (pair <= 0) {
            int failed = 0;
            pair = engine::ChooseInputPairFromFields(S(n, StateField::Db), S(n, StateField::Wb),
                                                     S(n, StateField::Rh), S(n, StateField::Dew),
                                                     failed);
            program_.InputPair[n] = pair;
        }
        e.PairError = 0;
        e.PendingMessage.clear();
        if (pair == engine::PairNone) {
            program_.Messages().Information(QStringLiteral("No input was given for # ") +
                                            QString::number(n));
            e.PairError = 1;
            program_.StateCalculated[n] = 1;
            return;
        }
        const unsigned normalise = engine::NormalisedFields(pair, engine::CheckTable::Calculator);
        const StateField fields[] = {StateField::Db, StateField::Wb, StateField::Rh,
                                     StateField::Dew, StateField::Cfm};
        for (int k = 0; k < 5; ++k) {
            if (normalise & (1u << k))
                SetText(n, fields[k],
                        QString::fromStdString(engine::NormaliseField(S(n, fields[k]))));
        }
        const auto message = engine::CheckInputPair(
            pair, FieldNumber(Text(n, StateField::Db)), FieldNumber(Text(n, StateField::Wb)),
            FieldNumber(Text(n, StateField::Rh)), FieldNumber(Text(n, StateField::Dew)),
            engine::CheckTable::Calculator);
        if (message) {
            e.PairError = 1;
            program_.Messages().Information(QString::fromStdString(*message));
            return;
        }
        const auto outcome =
            engine::SolveFromPair(e, pair, e.CurrentState, S(n, StateField::Db),
                                  S(n, StateField::Wb), S(n, StateField::Rh),
                                  S(n, StateField::Dew), S(n, StateField::Cfm));
        const unsigned inputs = PairFields(pair);
        for (int k = 0; k < 5; ++k)
            SetColour(n, fields[k], (inputs & (1u << k)) ? FieldGreen : FieldWhite);
        if (outcome == engine::PairOutcome::Solved || outcome == engine::PairOutcome::Rejected) {
            SetText(n, StateField::Db, NumberText(engine::RoundTo(e.SolveResults[1], 1)));
            SetText(n, StateField::Wb, NumberText(engine::RoundTo(e.SolveResults[2], 1)));
            SetText(n, StateField::Dew, NumberText(engine::RoundTo(e.SolveResults[3], 1)));
            SetText(n, StateField::Rh, NumberText(engine::RoundTo(e.SolveResults[4], 1)));
        }
        program_.StateCalculated[n] = 1;
    }

    void ClearState(int n) override {
        program_.InputPair[n] = 0;
        for (QString& t : states.at(n).text) t.clear();
        for (int& c : states.at(n).colour) c = FieldWhite;
        engine::StateRow& row = program_.engine.StateTable[n];
        row.Tons = 0;
        row.TonsEmpty = true;
        row.DryLbPerMin = row.Grains = row.DryLbPerHour = row.BtuPerHourRaw = 0;
        program_.StateCalculated[n] = 0;
    }

    void LocalCfmCarry(int s, int r) override {
        const double vs = program_.engine.StateTable[s].FlowSpecVolumeRaw;
        const double vr = program_.engine.StateTable[r].FlowSpecVolumeRaw;
        if (vs == 0 || vr == 0) return;
        const double cfm = std::floor(FieldNumber(Text(s, StateField::Cfm)) / (vs / vr) + 0.5);
        if (std::isfinite(cfm)) SetText(r, StateField::Cfm, NumberText(cfm));
    }

private:
    static int Index(StateField f) { return static_cast<int>(f); }
    std::string S(int n, StateField f) const { return Text(n, f).toStdString(); }
    // Bits in the order Db, Wb, Rh, Dew, Cfm.
    static unsigned PairFields(int pair) {
        switch (pair) {
            case engine::PairDbRh: return 1u | 4u;
            case engine::PairDbWb: return 1u | 2u;
            case engine::PairDbDew: return 1u | 8u;
            case engine::PairWbRh: return 2u | 4u;
            case engine::PairDewRh: return 4u | 8u;
            case engine::PairWbDew: return 2u | 8u;
            default: return 0;
        }
    }

    Program& program_;
};

}  // namespace kaldrix::calculator::testing
