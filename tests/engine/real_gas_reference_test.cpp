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
#include "engine/saturation.h"
#include "engine/solver.h"
#include "engine/units.h"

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

std::optional<Solved> SolveAt(double pressure, int mode, double db, double wb, double dew,
                              double rh) {
    Engine e;
    e.BarometricPressure = pressure;
    e.CurrentState = 1;
    double w = 0, h = 0;
    if (SolveState(e, db, wb, dew, rh, w, h, 0, mode) != SolveStatus::Ok) return std::nullopt;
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
        const auto s = SolveAt(t.Number(i, "p_Pa"), ModeDbRh, t.Number(i, "t_db_F"), 0, 0,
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
TEST(RealGasReference, DryBulbAndWetBulbGiveTheReferenceHumidityRatio) {
    const CsvTable t("iapws_moist_air.csv");
    Deviations humid("W from DB+WB at RH >= 25 %, relative");
    Deviations all("W from DB+WB, relative to W_s*");
    Deviations dry("W from DB+WB at RH < 25 %, relative");
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t.Has(i, "pair_W")) continue;
        const std::string where = Where(t, i) + " (WB " + t.Text(i, "pair_t_wb_F") + ")";
        const double p = t.Number(i, "p_Pa");
        const double wb = t.Number(i, "pair_t_wb_F");
        const auto s = SolveAt(p, ModeDbWb, t.Number(i, "t_db_F"), wb, 0, 0);
        ASSERT_TRUE(s) << where;
        const double reference = t.Number(i, "pair_W");
        const double wsStar = SaturationHumRatio(p, FahrenheitToKelvin(wb));
        all.Add((s->w - reference) / wsStar, where);
        (t.Number(i, "RH_pct") >= 25 ? humid : dry).Add(s->w / reference - 1, where);
    }
    humid.Print();
    dry.Print();
    all.Print();
    EXPECT_GT(all.Count(), 300u);
    EXPECT_LE(humid.Worst(), 0.001) << humid.WorstAt();
    EXPECT_LE(all.Worst(), 0.001) << all.WorstAt();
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
        const auto s = SolveAt(p, ModeDbRh, db, 0, 0, t.Number(i, "RH_pct"));
        ASSERT_TRUE(s) << Where(t, i);
        const auto byDew = SolveAt(p, ModeDbDew, db, 0, s->dew, 0);
        ASSERT_TRUE(byDew) << Where(t, i);
        fromDew.Add(byDew->wb - s->wb, Where(t, i));
        dewW.Add(byDew->w / s->w - 1, Where(t, i));
        dewRh.Add(byDew->rh - s->rh, Where(t, i));
        if (s->wb >= db) continue;  // saturated: DB+WB of equal temperatures is the same state
        const auto byWb = SolveAt(p, ModeDbWb, db, s->wb, 0, 0);
        ASSERT_TRUE(byWb) << Where(t, i);
        fromWb.Add(byWb->dew - s->dew, Where(t, i));
    }
    for (const Deviations* d : {&fromDew, &fromWb, &dewW, &dewRh}) d->Print();
    EXPECT_LE(fromDew.Worst(), 0.001) << fromDew.WorstAt();
    EXPECT_LE(fromWb.Worst(), 0.001) << fromWb.WorstAt();
    EXPECT_LE(dewW.Worst(), 1e-7) << dewW.WorstAt();
    EXPECT_LE(dewRh.Worst(), 0.05) << dewRh.WorstAt();
}

}  // namespace
}  // namespace kaldrix::engine
