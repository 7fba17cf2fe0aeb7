// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/process_arithmetic.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "engine/properties.h"
#include "engine/rounding.h"
#include "engine/units.h"

namespace kaldrix::calculator {

using engine::Floor;
using engine::RoundTo;

double LatentLoadOfWater(double t1, double t2, double w) {
    const double hot = t1 >= t2 ? t1 : t2;
    const double cold = t1 >= t2 ? t2 : t1;
    const double vapour = engine::SaturatedVapourEnthalpy(engine::FahrenheitToKelvin(hot));
    const double condensed = engine::CondensedWaterEnthalpy(engine::FahrenheitToKelvin(cold));
    const double perPound =
        (vapour - condensed) / (engine::JoulesPerGramPerBtuPerLb * engine::MolarMassWater);
    return perPound * w;
}

std::optional<double> Quotient(double a, double b) {
    if (b == 0) return std::nullopt;
    const double q = a / b;
    if (!std::isfinite(q)) return std::nullopt;
    return q;
}

std::optional<double> RoomShrOf(double sensible, double latent) {
    const auto ratio = Quotient(sensible, sensible + latent);
    if (!ratio) return std::nullopt;
    return RoundTo(*ratio, 2);
}

WaterLoad WaterLoadOf(const FlowMoisture& from, const FlowMoisture& to) {
    WaterLoad load;
    load.waterLbPerHour = from.dryLbPerHour * from.grains / GrainsPerPound -
                          to.dryLbPerHour * to.grains / GrainsPerPound;
    load.latentBtuh = LatentLoadOfWater(from.dryBulb, to.dryBulb, load.waterLbPerHour);
    return load;
}

LoadSplit SplitOfProcess(const engine::StateRow& from, const engine::StateRow& to,
                         double fromDryBulb, double toDryBulb) {
    LoadSplit split;
    split.totalTons = from.Tons - to.Tons;
    const WaterLoad water = WaterLoadOf({from.DryLbPerHour, from.Grains, fromDryBulb},
                                        {to.DryLbPerHour, to.Grains, toDryBulb});
    split.waterLbPerHour = water.waterLbPerHour;
    split.latentTons = water.latentBtuh / BtuhPerTon;
    split.sensibleTons = split.totalTons - split.latentTons;
    return split;
}

std::optional<double> TrialShrOf(const LoadSplit& split) {
    const auto ratio = Quotient(split.sensibleTons, split.sensibleTons + split.latentTons);
    if (!ratio) return std::nullopt;
    return RoundTo(*ratio, 2);
}

SearchCase ChooseSearchCase(std::optional<double> shr100, std::optional<double> shr1,
                            double roomShr) {
    SearchCase chosen = SearchCase::None;
    if (Above(shr100, roomShr) && Below(shr1, roomShr)) chosen = SearchCase::HumiditySearch;
    if (Above(shr100, roomShr) && Above(shr1, roomShr)) chosen = SearchCase::DryBulbSearchAt20;
    if (Below(shr100, roomShr) && Above(shr1, roomShr)) chosen = SearchCase::Flag3;
    if (Below(shr100, roomShr) && Below(shr1, roomShr)) chosen = SearchCase::DryBulbSearchAt100;
    if (Equal(shr100, roomShr)) chosen = SearchCase::At100;
    if (Equal(shr1, roomShr)) chosen = SearchCase::At01;
    return chosen;
}

double Bracket::Step() const {
    return std::max((hi - lo) / 2, 0.1);
}

double Bracket::Lower(double value) {
    hi = value;
    return hi - Step();
}

double Bracket::Raise(double value) {
    lo = value;
    return lo + Step();
}

std::optional<double> SupplyCfm(double sensible, double roomDryBulb, double supplyDryBulb) {
    return Quotient(sensible, SensibleHeatFactor * (roomDryBulb - supplyDryBulb));
}

namespace {

const QString Tab = QStringLiteral("\t");
const QString Crlf = QStringLiteral("\r\n");

QString R2(double x) {
    return NumberText(RoundTo(x, 2));
}

QString WholeOrPlaceholder(std::optional<double> x) {
    return x ? NumberText(Floor(*x)) : NoFigure;
}

}  // namespace

QString SystemSummaryText(const SystemSummary& s, engine::UnitSystem units) {
    const auto gshr = Quotient(s.sensibleTons, s.sensibleTons + s.latentTons);
    const QString gshrText = gshr ? NumberText(RoundTo(*gshr, 2)) : NoFigure;
    const auto outdoorShare = Quotient(s.outdoorCfm, s.mixedCfm);
    const QString share = WholeOrPlaceholder(
        outdoorShare ? std::optional<double>(*outdoorShare * 100) : std::nullopt);
    if (units == engine::UnitSystem::Si) {
        using engine::Quantity;
        const auto kw = [units](double tons) {
            return engine::FromInchPound(Quantity::Load, units, tons);
        };
        const auto flowPerLoad =
            Quotient(engine::FromInchPound(Quantity::AirFlow, units, s.mixedCfm), kw(s.totalTons));
        return QStringLiteral("Total kW   ") + R2(kw(s.totalTons)) + Tab +
               QStringLiteral("GSHR      ") + gshrText + Tab + Crlf +
               QStringLiteral("Sens. kW    ") + R2(kw(s.sensibleTons)) + Tab +
               QStringLiteral("RSHR        ") + NumberText(s.roomShr) + Crlf +
               QStringLiteral("Latent kW   ") + R2(kw(s.latentTons)) + Tab + Crlf +
               QStringLiteral("m3/h / kW   ") + WholeOrPlaceholder(flowPerLoad) + Tab +
               QStringLiteral("% O.A.       ") + share;
    }
    const auto cfmPerTon = Quotient(s.mixedCfm, s.totalTons);
    return QStringLiteral("Total tons ") + R2(s.totalTons) + Tab + QStringLiteral("GSHR      ") +
           gshrText + Tab + Crlf + QStringLiteral("Sens. tons  ") + R2(s.sensibleTons) + Tab +
           QStringLiteral("RSHR        ") + NumberText(s.roomShr) + Crlf +
           QStringLiteral("Latent tons ") + R2(s.latentTons) + Tab + Crlf +
           QStringLiteral("CFM / Ton   ") + WholeOrPlaceholder(cfmPerTon) + Tab +
           QStringLiteral("% O.A.       ") + share;
}

QString BypassText(double supplyDryBulb, double adpDryBulb, double mixedDryBulb,
                   const QString& adpDryBulbText, double coilSensible, double latentTons,
                   engine::UnitSystem units) {
    const auto bpf = Quotient(supplyDryBulb - adpDryBulb, mixedDryBulb - adpDryBulb);
    const QString bpfText = bpf ? NumberText(RoundTo(*bpf, 3)) : NoFigure;
    using engine::Quantity;
    const auto heat = [units](double btuh) {
        return NumberText(Floor(engine::FromInchPound(Quantity::HeatFlow, units, btuh)));
    };
    const QString adp =
        units == engine::UnitSystem::InchPound
            ? adpDryBulbText
            : NumberText(
                  RoundTo(engine::FromInchPound(Quantity::Temperature, units, adpDryBulb), 1));
    return Crlf + QStringLiteral("BPF   ") + Tab + QStringLiteral("  ") + bpfText + Tab +
           QStringLiteral("ADP        ") + adp + Crlf + QStringLiteral("Sens.  ") +
           heat(coilSensible) + QStringLiteral("    Lat. ") + heat(latentTons * BtuhPerTon);
}

QString RshrTableLine(const QString& dryBulb, const QString& relHumidity, const QString& cfm) {
    return dryBulb + Tab + Tab + relHumidity + Tab + Tab + cfm + Crlf;
}

int TableWalkPasses(double start, double end) {
    if (!(end >= start) || !std::isfinite(end - start)) return 0;
    const double passes = std::floor((end - start) / 0.1 + 1e-9) + 1;
    return passes > 1e6 ? 1000000 : static_cast<int>(passes);
}

}  // namespace kaldrix::calculator
