// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "cli/commands.h"

namespace kaldrix::cli {
namespace {

struct CliRun {
    int status = -1;
    CliOutput output;
    QJsonObject json;
};

CliRun RunJson(const QStringList& arguments) {
    CliRun r;
    r.status = RunCli(QStringList{"kaldrix-cli"} + arguments, r.output);
    if (r.status == ExitOk) {
        QJsonParseError error{};
        r.json = QJsonDocument::fromJson(QByteArray::fromStdString(r.output.out), &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.output.out;
    }
    return r;
}

bool Near(double value, double expected, double relative) {
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

// 20 C, 50 % and 1000 m3/h of standard air at sea level, by hand from ASHRAE Fundamentals
// ch. 1: p_ws(20 C) = 2.3392 kPa (Table 3), f = 1.0044, x_w = 0.5 f p_ws / p = 0.011595, W =
// 0.621945 x_w / (1 - x_w) = 0.0072963; h = 1.006 t + W (2501 + 1.86 t) = 38.64 kJ/kg; v =
// 0.287042 T (1 + 1.607858 W) / p = 0.84021 m3/kg; wet bulb 13.8 C from the wet-bulb equation;
// dew point 9.3 C; dry air 1000 / 0.83279 (standard air, 13.34 ft3/lb) = 1200.8 kg/h. At 1,600 m
// the standard atmosphere gives p = 101.325 (1 - 2.25577e-5 x 1600)^5.2559 = 83.5235 kPa, f =
// 1.0036: x_w = 0.014054, W = 0.0088655, h = 42.62 kJ/kg, v = 1.02182 m3/kg, and the same
// vapour pressure and dew point. The ideal-gas relations hold to about 0.2 %.
TEST(UnitsOption, StateInSiAgainstHandValues) {
    const struct {
        QStringList altitude;
        double w, h, v, dryAirPerHour, pw;
    } cases[] = {
        {{}, 0.0072963, 38.64, 0.84021, 1200.8, 1.1748},
        {{"--altitude", "1600m"}, 0.0088655, 42.62, 1.02182, 1200.8, 1.1739},
        {{"--altitude", "5249.34 ft"}, 0.0088655, 42.62, 1.02182, 1200.8, 1.1739},
    };
    for (const auto& c : cases) {
        const CliRun r = RunJson(
            QStringList{"state", "--units", "si", "--db", "20", "--rh", "50", "--cfm", "1000"} +
            c.altitude);
        ASSERT_EQ(r.status, ExitOk) << r.output.err;
        const QJsonObject& j = r.json;
        EXPECT_EQ(j["DryBulb"].toDouble(), 20);
        EXPECT_EQ(j["RelHumidity"].toDouble(), 50);
        EXPECT_EQ(j["Cfm"].toDouble(), 1000);
        EXPECT_NEAR(j["DewPoint"].toDouble(), 9.3, 0.1);
        EXPECT_PRED3(Near, j["HumRatio"].toDouble(), c.w, 2e-3);
        EXPECT_PRED3(Near, j["Enthalpy"].toDouble(), c.h, 2e-3);
        EXPECT_PRED3(Near, j["SpecVolume"].toDouble(), c.v, 1e-3);
        EXPECT_PRED3(Near, j["DryLbPerHour"].toDouble(), c.dryAirPerHour, 1e-4);
        EXPECT_PRED3(Near, j["VapourPressure"].toDouble(), c.pw, 1.5e-3);
        EXPECT_EQ(j["FlowSpecVolume"].toDouble(), 0.8328);
        if (c.altitude.isEmpty()) {
            EXPECT_NEAR(j["WetBulb"].toDouble(), 13.8, 0.1);
            EXPECT_NEAR(j["SolveResults"].toArray().at(9).toDouble(), 38.64, 0.08);
        }
    }
}

// The JSON keeps its keys in both systems, and "Units" names every key's unit.
TEST(UnitsOption, EveryJsonOutputNamesItsUnits) {
    const CliRun ip = RunJson({"state", "--db", "68", "--rh", "50"});
    const CliRun si = RunJson({"state", "--db", "20", "--rh", "50", "--units", "si"});
    ASSERT_EQ(ip.status, ExitOk);
    ASSERT_EQ(si.status, ExitOk);
    EXPECT_EQ(ip.json.keys(), si.json.keys());
    const QJsonObject ipUnits = ip.json["Units"].toObject();
    const QJsonObject siUnits = si.json["Units"].toObject();
    for (const QString& key : ip.json.keys()) {
        if (key != "Units") {
            EXPECT_TRUE(ipUnits.contains(key)) << key.toStdString();
            EXPECT_TRUE(siUnits.contains(key)) << key.toStdString();
        }
    }
    const struct {
        const char* key;
        const char* ip;
        const char* si;
    } units[] = {
        {"DryBulb", "F", "C"},
        {"Enthalpy", "BTU/lb", "kJ/kg"},
        {"Grains", "gr/lb", "g/kg"},
        {"SpecVolume", "ft3/lb", "m3/kg"},
        {"Cfm", "CFM", "m3/h"},
        {"DryLbPerMin", "lb/min", "kg/min"},
        {"DryLbPerHour", "lb/h", "kg/h"},
        {"Tons", "tons", "kW"},
        {"BtuPerHourRaw", "BTU/h", "W"},
        {"VapourPressure", "psia", "kPa"},
        {"AbsHumidity", "gr/ft3", "g/m3"},
        {"SoundSpeed", "ft/s", "m/s"},
        {"Cp", "BTU/(lb F)", "kJ/(kg K)"},
        {"RelHumidity", "%", "%"},
    };
    for (const auto& u : units) {
        EXPECT_EQ(ipUnits[u.key].toString(), u.ip) << u.key;
        EXPECT_EQ(siUnits[u.key].toString(), u.si) << u.key;
    }
    EXPECT_EQ(siUnits["SolveResults"].toArray().at(0).toString(), "C");
    EXPECT_EQ(siUnits["SolveResults"].toArray().at(9).toString(), "kJ/kg");

    const CliRun process = RunJson({"process", "heat-to-db", "--db", "20", "--rh", "50", "--target",
                                    "30", "--flow", "1000", "--units", "si"});
    ASSERT_EQ(process.status, ExitOk) << process.output.err;
    const QJsonObject processUnits = process.json["Units"].toObject();
    EXPECT_EQ(processUnits["result"].toString(), "W");
    EXPECT_EQ(processUnits["ProcessResult"].toString(), "W");
    EXPECT_EQ(processUnits["row"].toObject()["DryBulb"].toString(), "C");
    const CliRun ipProcess = RunJson({"process", "mix", "--db1", "70", "--wb1", "60", "--cfm1",
                                      "1000", "--db2", "80", "--rh2", "50", "--cfm2", "1000"});
    ASSERT_EQ(ipProcess.status, ExitOk);
    EXPECT_EQ(ipProcess.json["Units"].toObject()["result"].toString(), "F");
}

// A state typed in SI is the state typed in I-P: the same solve results, converted.
TEST(UnitsOption, TheSameStateInEitherSystem) {
    const CliRun ip = RunJson({"state", "--db", "68", "--wb", "57", "--cfm", "588.577779"});
    const CliRun si = RunJson(
        {"state", "--units", "si", "--db", "20", "--wb", "13.888888888888889", "--cfm", "1000"});
    ASSERT_EQ(ip.status, ExitOk);
    ASSERT_EQ(si.status, ExitOk) << si.output.err;
    const QJsonArray a = ip.json["SolveResults"].toArray();
    const QJsonArray b = si.json["SolveResults"].toArray();
    EXPECT_NEAR(b.at(0).toDouble() * 1.8 + 32, a.at(0).toDouble(), 1e-9);
    EXPECT_NEAR(b.at(2).toDouble() * 1.8 + 32, a.at(2).toDouble(), 1e-9);
    EXPECT_NEAR(b.at(3).toDouble(), a.at(3).toDouble(), 1e-9);
    EXPECT_NEAR(b.at(5).toDouble(), a.at(5).toDouble(), 1e-12);
    EXPECT_NEAR(b.at(9).toDouble() / 2.32444444444444 + 7.6921, a.at(9).toDouble(), 1e-9);
    EXPECT_NEAR(si.json["DryLbPerHour"].toDouble() / 0.45359237, ip.json["DryLbPerHour"].toDouble(),
                0.01 * 60 / 0.45359237);
}

// The process inputs are read in SI: 1000 kg/h of 20 C / 50 % air heated to 30 C takes
// (1000 / 3600) x (1.006 + 1.86 x 0.0072963) x 10 = 2832 W (ASHRAE's moist-air heat capacity);
// the same process in I-P (36.74 lb/min, 68 to 86 F) gives that heat in BTU/h.
TEST(UnitsOption, ProcessInSi) {
    const CliRun si = RunJson({"process", "heat-to-db", "--db", "20", "--rh", "50", "--target",
                               "30", "--flow", "1000", "--units", "si"});
    ASSERT_EQ(si.status, ExitOk) << si.output.err;
    EXPECT_PRED3(Near, si.json["result"].toDouble(), 2832, 3e-3);
    EXPECT_EQ(si.json["row"].toObject()["DryBulb"].toDouble(), 30);
    const CliRun ip = RunJson({"process", "heat-to-db", "--db", "68", "--rh", "50", "--target",
                               "86", "--flow", "36.74371036414626"});
    ASSERT_EQ(ip.status, ExitOk);
    EXPECT_PRED3(Near, si.json["result"].toDouble(), ip.json["result"].toDouble() * 0.2928751,
                 1e-6);
}

// Bad values of the new options, and the range checks' limits in the chosen units.
TEST(UnitsOption, RefusalsInTheChosenUnits) {
    const struct {
        QStringList arguments;
        const char* err;
    } cases[] = {
        {{"state", "--db", "20", "--rh", "50", "--units", "metric"},
         "kaldrix-cli: state: --units: 'metric' is not ip or si\n"},
        {{"state", "--db", "95", "--rh", "50", "--units", "si"},
         "kaldrix-cli:  Dry bulb can not be more than 87.78 \n"},
        {{"state", "--db", "20", "--rh", "50", "--altitude", "30000m"},
         "kaldrix-cli: state: --altitude: '30000m' is outside -6123 to 20576 m\n"},
        {{"state", "--db", "20", "--rh", "50", "--altitude", "1600"},
         "kaldrix-cli: state: --altitude: '1600' is neither an item of the altitude list nor an "
         "elevation with its unit (m or ft)\n"},
        {{"state", "--db", "20", "--rh", "50", "--pressure", "3 kPa"},
         "kaldrix-cli: state: --pressure: '3 kPa' is outside 5000 to 200000 Pa\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = RunJson(c.arguments);
        EXPECT_EQ(r.status, ExitBadArguments) << c.err;
        EXPECT_EQ(r.output.err, c.err);
    }
    // A typed pressure with its unit.
    const CliRun inHg = RunJson({"state", "--db", "68", "--rh", "50", "--pressure", "29.921 inHg"});
    const CliRun pa = RunJson({"state", "--db", "68", "--rh", "50"});
    ASSERT_EQ(inHg.status, ExitOk) << inHg.output.err;
    EXPECT_EQ(inHg.json["HumRatio"], pa.json["HumRatio"]);
}

}  // namespace
}  // namespace kaldrix::cli
