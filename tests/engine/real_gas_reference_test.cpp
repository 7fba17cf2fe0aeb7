// SPDX-License-Identifier: GPL-3.0-or-later
// The solver against an independent real-gas reference: data/iapws_moist_air.csv, written by
// data/iapws_reference.py from the IAPWS G8-10 humid-air formulation (IAPWS-95 water, IAPWS-06
// ice). The engine keeps Hyland-Wexler 1983; the two differ by about 0.05 % in saturation, so
// the targets are those of the moist-air algorithms on top of either.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "csv_table.h"
#include "engine/input_pair.h"
#include "engine/saturation.h"
#include "engine/units.h"
#include "engine/validators.h"
#include "engine/worksheet.h"
#include "tests/engine/input_kind_printer.h"

namespace kaldrix::engine {
namespace {

using testing::CsvTable;

// The worst and the typical (median) absolute deviation of one comparison, and where the worst
// one is.
class Deviations {
  public:
    explicit Deviations(std::string name) : name_(std::move(name)) {}
    void Add(double deviation, const std::string& where) {
        const double d = std::fabs(deviation);
        if (values_.empty() || d > worst_) {
            worst_ = d;
            worstAt_ = where;
        }
        values_.push_back(d);
    }
    double Worst() const { return worst_; }
    std::size_t Count() const { return values_.size(); }
    // Printed with the test's output: the figures the Accuracy section of the help quotes.
    void Print() const {
        std::vector<double> sorted = values_;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-44s n=%zu worst %.3g (%s) median %.3g\n", name_.c_str(), sorted.size(),
                    worst_, worstAt_.c_str(), sorted.empty() ? 0.0 : sorted[sorted.size() / 2]);
    }
    const std::string& WorstAt() const { return worstAt_; }

  private:
    std::string name_;
    std::vector<double> values_;
    double worst_ = 0;
    std::string worstAt_;
};

struct Solved {
    double db, wb, dew, rh, w;
};

std::optional<Solved> SolveAt(double pressure, InputKind kind, double db, double wb, double dew,
                              double rh) {
    Worksheet e;
    e.BarometricPressure = pressure;
    e.CurrentState = 1;
    double w = 0, h = 0;
    if (SolveState(e, db, wb, dew, rh, w, h, ModeNumber(kind)) != SolveStatus::Ok) {
        return std::nullopt;
    }
    const auto& r = e.SolveResults;
    return Solved{r[1], r[2], r[3], r[4], r[6]};
}

std::string Where(const CsvTable& t, std::size_t i) {
    return t.Text(i, "p_Pa") + " Pa " + t.Text(i, "t_db_F") + " F " + t.Text(i, "RH_pct") + " %";
}

TEST(RealGasReference, DryBulbAndHumidityGiveTheReferenceWetBulbAndDewPoint) {
    const CsvTable t("iapws_moist_air.csv");
    ASSERT_GT(t.size(), 400u);
    Deviations wetBulb("wet bulb from DB+RH, F"), dewPoint("dew point from DB+RH, F");
    Deviations humRatio("W from DB+RH, relative");
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto s = SolveAt(t.Number(i, "p_Pa"), InputKind::DbRh, t.Number(i, "t_db_F"), 0, 0,
                               t.Number(i, "RH_pct"));
        ASSERT_TRUE(s) << Where(t, i);
        wetBulb.Add(s->wb - t.Number(i, "t_wb_F"), Where(t, i));
        dewPoint.Add(s->dew - t.Number(i, "t_dp_F"), Where(t, i));
        humRatio.Add(s->w / t.Number(i, "W") - 1, Where(t, i));
    }
    wetBulb.Print();
    dewPoint.Print();
    humRatio.Print();
    EXPECT_LE(wetBulb.Worst(), 0.02) << wetBulb.WorstAt();
    // Hyland-Wexler's saturation pressure lies up to 0.035 % below IAPWS-95's, which is 0.01 F
    // on the saturation curve: the dew point of the same humidity ratio differs by that much.
    EXPECT_LE(dewPoint.Worst(), 0.011) << dewPoint.WorstAt();
    // Saturation of the two formulations; kept as it is.
    EXPECT_LE(humRatio.Worst(), 0.002) << humRatio.WorstAt();
}

// W from DB+WB is the saturation humidity ratio at the wet bulb less the sensible part of the
// balance, so it inherits the formulations' 0.035 % difference in W_s*: relative to W that is
// amplified where W is a small part of W_s* (dry air), so those states are held to 0.1 % of W_s*.
// The help quotes the dry states from 5 % RH on; the input check refuses only a wet bulb below
// that of 0.1 % RH air.
TEST(RealGasReference, DryBulbAndWetBulbGiveTheReferenceHumidityRatio) {
    const CsvTable t("iapws_moist_air.csv");
    Deviations humid("W from DB+WB at RH >= 25 %, relative");
    Deviations all("W from DB+WB, relative to W_s*");
    Deviations dry("W from DB+WB at RH < 25 %, relative");
    Deviations accepted("W from DB+WB at RH 5 to 25 %, accepted pairs");
    std::vector<std::string> refused;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t.Has(i, "pair_W")) continue;
        const std::string where = Where(t, i) + " (WB " + t.Text(i, "pair_t_wb_F") + ")";
        const double p = t.Number(i, "p_Pa");
        const double wb = t.Number(i, "pair_t_wb_F");
        const auto s = SolveAt(p, InputKind::DbWb, t.Number(i, "t_db_F"), wb, 0, 0);
        ASSERT_TRUE(s) << where;
        const double reference = t.Number(i, "pair_W");
        const double wsStar = SaturationHumRatio(p, FahrenheitToKelvin(wb));
        all.Add((s->w - reference) / wsStar, where);
        (t.Number(i, "RH_pct") >= 25 ? humid : dry).Add(s->w / reference - 1, where);

        const double db = t.Number(i, "t_db_F");
        if (ValidatePair(InputKind::DbWb, db, wb, 0, 0, p).Kind != PairOutcome::Solved) {
            refused.push_back(where);
            // Refused only below the wet bulb of 0.1 % RH air.
            const auto nearlyDry = SolveAt(p, InputKind::DbRh, db, 0, 0, 0.1);
            ASSERT_TRUE(nearlyDry) << where;
            EXPECT_LT(wb, nearlyDry->wb) << where;
        } else if (t.Number(i, "RH_pct") < 25 && t.Number(i, "RH_pct") >= 5) {
            accepted.Add(s->w / reference - 1, where);
        }
    }
    humid.Print();
    dry.Print();
    accepted.Print();
    all.Print();
    EXPECT_GT(all.Count(), 300u);
    EXPECT_LE(humid.Worst(), 0.001) << humid.WorstAt();
    EXPECT_LE(all.Worst(), 0.001) << all.WorstAt();
    // The help's figure: 0.83 % at -30 F / 5 % (a wet bulb 0.01 F above that of 0.1 % RH air,
    // where W is 2 % of W_s*).
    EXPECT_LE(accepted.Worst(), 0.009) << accepted.WorstAt();
    // Every pair of the table is accepted: their wet bulbs are those of states at 5 % RH and
    // above, rounded to 0.1 F, and of the 0.1 % state at 70 F (43.49 F, rounded up).
    EXPECT_TRUE(refused.empty()) << refused.front();
}

// Each state of the table solved from DB+RH, then again from its dew point and from its wet
// bulb: the same state comes back.
TEST(RealGasReference, DewPointAndWetBulbRoundTripsClose) {
    const CsvTable t("iapws_moist_air.csv");
    Deviations fromDew("DB+Dew round trip: wet bulb, F"), fromWb("DB+WB round trip: dew point, F");
    Deviations dewW("DB+Dew round trip: W, relative"), dewRh("DB+Dew round trip: RH, %");
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double p = t.Number(i, "p_Pa");
        const double db = t.Number(i, "t_db_F");
        const auto s = SolveAt(p, InputKind::DbRh, db, 0, 0, t.Number(i, "RH_pct"));
        ASSERT_TRUE(s) << Where(t, i);
        const auto byDew = SolveAt(p, InputKind::DbDew, db, 0, s->dew, 0);
        ASSERT_TRUE(byDew) << Where(t, i);
        fromDew.Add(byDew->wb - s->wb, Where(t, i));
        dewW.Add(byDew->w / s->w - 1, Where(t, i));
        dewRh.Add(byDew->rh - s->rh, Where(t, i));
        if (s->wb >= db) continue;  // saturated: DB+WB of equal temperatures is the same state
        const auto byWb = SolveAt(p, InputKind::DbWb, db, s->wb, 0, 0);
        ASSERT_TRUE(byWb) << Where(t, i);
        fromWb.Add(byWb->dew - s->dew, Where(t, i));
    }
    for (const Deviations* d : {&fromDew, &fromWb, &dewW, &dewRh}) d->Print();
    EXPECT_LE(fromDew.Worst(), 0.001) << fromDew.WorstAt();
    EXPECT_LE(fromWb.Worst(), 0.001) << fromWb.WorstAt();
    EXPECT_LE(dewW.Worst(), 1e-7) << dewW.WorstAt();
    EXPECT_LE(dewRh.Worst(), 0.05) << dewRh.WorstAt();
}

// Dry bulb and humidity ratio, far into the formulation's range above 212 F and above the boiling
// point at the pressure, where the wet bulb and the dew point still exist.
TEST(RealGasReference, DryBulbAndHumidityRatioAboveTheBoilingPoint) {
    const CsvTable t("iapws_dry_bulb_and_humidity_ratio.csv");
    ASSERT_GE(t.size(), 9u);
    Deviations wetBulb("wet bulb from DB+W, F"), dewPoint("dew point from DB+W, F");
    for (std::size_t i = 0; i < t.size(); ++i) {
        Worksheet e;
        e.BarometricPressure = t.Number(i, "p_Pa");
        e.CurrentState = 1;
        double rh = 0, w = t.Number(i, "W"), h = 0;
        const std::string where =
            t.Text(i, "p_Pa") + " Pa " + t.Text(i, "t_db_F") + " F W " + t.Text(i, "W");
        ASSERT_EQ(
            SolveState(e, t.Number(i, "t_db_F"), 0, 0, rh, w, h, ModeNumber(InputKind::DbHumRatio)),
            SolveStatus::Ok)
            << where;
        wetBulb.Add(e.SolveResults[2] - t.Number(i, "t_wb_F"), where);
        dewPoint.Add(e.SolveResults[3] - t.Number(i, "t_dp_F"), where);
    }
    wetBulb.Print();
    dewPoint.Print();
    EXPECT_LE(wetBulb.Worst(), 0.02) << wetBulb.WorstAt();
    EXPECT_LE(dewPoint.Worst(), 0.011) << dewPoint.WorstAt();
}

// The example pairs of dry bulb and wet bulb: the whole state as the fields and the report show
// it. Enthalpies compare on the reference states of the ASHRAE tables (dry air at 0 F, liquid
// water at the triple point) with the engine's 2.32444 J/g per BTU/lb.
TEST(RealGasReference, ExamplePairsOfDryBulbAndWetBulb) {
    const CsvTable t("iapws_dry_bulb_and_wet_bulb.csv");
    ASSERT_GE(t.size(), 5u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double p = t.Number(i, "p_Pa");
        const std::string where = t.Text(i, "t_db_F") + " F / " + t.Text(i, "t_wb_F") + " F";
        const auto s =
            SolveAt(p, InputKind::DbWb, t.Number(i, "t_db_F"), t.Number(i, "t_wb_F"), 0, 0);
        ASSERT_TRUE(s) << where;
        Worksheet e;
        e.CurrentState = 1;
        double rh = 0, w = 0, h = 0;
        ASSERT_EQ(SolveState(e, t.Number(i, "t_db_F"), t.Number(i, "t_wb_F"), 0, rh, w, h,
                             ModeNumber(InputKind::DbWb)),
                  SolveStatus::Ok);
        EXPECT_NEAR(s->w, t.Number(i, "W"), 0.001 * t.Number(i, "W")) << where;
        EXPECT_NEAR(s->rh, t.Number(i, "RH_pct"), 0.05) << where;
        // The dew point of a W 0.09 % off (100 F / 65 F) lies 0.016 F off.
        EXPECT_NEAR(s->dew, t.Number(i, "t_dp_F"), 0.03) << where;
        const double enthalpy = t.Number(i, "h_kJ_per_kg_dry_air") / JoulesPerGramPerBtuPerLb;
        EXPECT_NEAR(e.SolveResults[10], enthalpy, std::max(0.01, 2e-4 * enthalpy)) << where;
    }
}

// ASHRAE Handbook Fundamentals, ch. 1, Example 1 (I-P): 100 F dry bulb, 65 F thermodynamic wet
// bulb, 14.696 psia; data/states.csv, row EX1-IP.
TEST(RealGasReference, HandbookExample) {
    const CsvTable t("states.csv");
    std::size_t row = t.size();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t.Text(i, "case_id") == "EX1-IP") row = i;
    }
    ASSERT_LT(row, t.size());
    Worksheet e;
    e.BarometricPressure = t.Number(row, "p_psia") * PascalsPerPsi;
    e.CurrentState = 1;
    e.LocalCfmMode = 1;
    double rh = 0, w = 0, h = 0;
    ASSERT_EQ(SolveState(e, t.Number(row, "t_db_F"), t.Number(row, "t_wb_F"), 0, rh, w, h,
                         ModeNumber(InputKind::DbWb)),
              SolveStatus::Ok);
    const auto& r = e.SolveResults;
    // W 0.00523: the engine's 0.0052234 is 0.09 % below the real-gas reference (0.0052281, the
    // formulations' saturation difference), one unit in the last printed digit.
    EXPECT_NEAR(r[6], t.Number(row, "W_lbw_per_lbda"), 1e-5);
    // h 29.80 BTU/lb in the Handbook's BTU (2.326 J/g): to its printed digits.
    EXPECT_NEAR(r[10] * JoulesPerGramPerBtuPerLb / 2.326, t.Number(row, "h_Btu_per_lbda"), 0.005);
    EXPECT_NEAR(r[4], t.Number(row, "RH_pct"), 0.5);
    EXPECT_NEAR(r[3], t.Number(row, "t_dp_F"), 0.5);
    // v 14.22: the real-gas reference gives 14.2250 at that W, the engine 14.2254 (the Handbook's
    // perfect-gas formula 14.228); one unit in the last printed digit.
    EXPECT_NEAR(r[9], t.Number(row, "v_ft3_per_lbda"), 0.01);
}

}  // namespace
}  // namespace kaldrix::engine
