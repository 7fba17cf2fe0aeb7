# SPDX-License-Identifier: GPL-3.0-or-later
"""kaldrix.processes against the desktop's processes (the worksheet's, which `kaldrix-cli
process` runs and prints unrounded), against the balances of dry air, water and energy, and
their refusals."""

import concurrent.futures

import numpy as np
import pytest

import kaldrix
from conftest import bits, messages, run_json

P = kaldrix.processes

# name: the module's function, the command line's operation and options, the module's result
# that is the operation's "result", and its amount (ProcessResult) if any.
OPERATIONS = {
    "mix": (P.mix, "mix", ["db1", "wb1", "cfm1", "db2", "rh2", "cfm2"], "wet_bulb", None),
    "add_heat": (P.add_heat, "add-heat", ["db", "rh", "flow", "btuh"], "dry_bulb", None),
    "add_water": (P.add_water, "add-water", ["db", "wb", "flow", "water", "water-temp"],
                  "dry_bulb", None),
    "humidify_to_dew_point": (P.humidify_to_dew_point, "humidify-to-dew",
                              ["db", "wb", "target", "water-temp", "flow"], "dry_bulb", "water"),
    "humidify_to_wet_bulb": (P.humidify_to_wet_bulb, "humidify-to-wb",
                             ["db", "wb", "target", "water-temp", "flow"], "dew_point", "water"),
    "heat_to_dry_bulb": (P.heat_to_dry_bulb, "heat-to-db", ["db", "rh", "target", "flow"], "heat",
                         "heat"),
}

# Inputs in the order of each function, solved ones and ones the checks refuse.
CASES = [
    ("mix", (95, 75, 1000, 70, 50, 3000)),
    ("mix", (20, 15, 250.5, 75, 60, 4000)),
    ("mix", (70, 58, 1000, 70, 50, 1000)),
    ("mix", (95, 75, 0, 70, 50, 1000)),  # no CFM
    ("mix", (95, 100, 1000, 70, 50, 1000)),  # a wet bulb above the dry bulb
    ("mix", (100, 40, 1000, 70, 50, 1000)),  # a pair that can not exist
    ("add_heat", (55, 90, 120, 36000)),
    ("add_heat", (80, 40, 50, -5000)),
    ("add_heat", (70, 50, 100, 0)),
    ("add_heat", (70, 150, 100, 1000)),  # RH above 100
    ("add_water", (95, 65, 100, 30, 60)),
    ("add_water", (60, 50, 80, 20, 240)),  # steam
    ("add_water", (70, 60, 100, 0, 60)),
    ("humidify_to_dew_point", (72, 55, 50, 55, 100)),
    ("humidify_to_dew_point", (72, 60, 40, 212, 100)),  # below the air's dew point
    ("humidify_to_wet_bulb", (90, 60, 65, 240, 100)),  # steam
    ("humidify_to_wet_bulb", (90, 60, 60, 150, 100)),
    ("heat_to_dry_bulb", (50, 80, 75, 150)),
    ("heat_to_dry_bulb", (95, 50, 55, 300)),  # below the dew point: fog, no state
    ("heat_to_dry_bulb", (95, 50, 55, 0)),  # no flow
]
CONDITIONS = [(101325, False), (84307, True)]


def run_cli(cli, name, values, pressure, local_cfm):
    _, operation, options, _, _ = OPERATIONS[name]
    args = [cli, "process", operation, "--pressure", str(pressure)]
    if local_cfm:
        args.append("--local-cfm")
    for option, value in zip(options, values):
        args += [f"--{option}", repr(float(value))]
    return run_json(args)


def test_processes_equal_the_desktops_to_the_last_bit(cli):
    jobs = [(name, values, p, local) for name, values in CASES for p, local in CONDITIONS]
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        answers = list(pool.map(lambda job: run_cli(cli, *job), jobs))
    solved = 0
    for (name, values, pressure, local), (status, out, err) in zip(jobs, answers):
        function, _, _, result, amount = OPERATIONS[name]
        got = function(*values, pressure=pressure, local_cfm=local)
        case = (name, values, pressure, local)
        if status != 0:
            assert got["reason"] != "", case
            assert np.isnan(got["enthalpy"]), case
            # The checks the calculator makes say what it says.
            if got["reason"] not in ("FlowNotAboveZero", "FlowOutOfRange", "CfmOutOfRange"):
                assert kaldrix.message(got["reason"]) in messages(err), case
            continue
        assert got["reason"] == "", (case, err)
        assert bits(got[result]) == bits(out["result"]), case
        if amount:
            assert bits(got[amount]) == bits(out["ProcessResult"]), case
        row = out["row"]
        assert bits(got["hum_ratio"]) == bits(row["HumRatioRaw"]), case
        assert bits(got["enthalpy"]) == bits(row["EnthalpyRaw"]), case
        assert round(got["dry_bulb"], 1) == pytest.approx(row["DryBulb"], abs=1e-9), case
        solved += 1
    assert solved == 2 * 14


def test_processes_keep_the_balances_of_air_water_and_energy():
    db1, wb1, cfm1, db2, rh2, cfm2 = 95.0, 75.0, 1000.0, 70.0, 50.0, 3000.0
    a, b = kaldrix.state(db=db1, wb=wb1), kaldrix.state(db=db2, rh=rh2)
    mixed = P.mix(db1, wb1, cfm1, db2, rh2, cfm2)
    # Standard CFM: air of 13.34 ft3/lb, so the dry-air flows weigh as the CFMs do.
    m1, m2 = cfm1 / 13.34, cfm2 / 13.34
    for name in ("hum_ratio", "enthalpy"):
        assert mixed[name] == pytest.approx((m1 * a[name] + m2 * b[name]) / (m1 + m2), rel=1e-9)
    same = P.mix(70, b["wet_bulb"], 1000, 70, 50, 1000)
    for name in ("dry_bulb", "hum_ratio", "enthalpy"):
        assert same[name] == pytest.approx(b[name], rel=1e-9), name

    flow = 100.0  # lb/min of dry air
    heated = P.add_heat(55, 90, flow, 36000)
    cold = kaldrix.state(db=55, rh=90)
    assert heated["hum_ratio"] == pytest.approx(cold["hum_ratio"], rel=1e-12)
    assert heated["enthalpy"] - cold["enthalpy"] == pytest.approx(36000 / (flow * 60), rel=1e-9)
    to_db = P.heat_to_dry_bulb(55, 90, heated["dry_bulb"], flow)
    assert to_db["heat"] == pytest.approx(36000, rel=1e-6)
    assert P.heat_to_dry_bulb(55, 90, 55, flow)["heat"] == pytest.approx(0, abs=1e-6)

    wet = P.add_water(95, 65, flow, 30, 60)
    dry = kaldrix.state(db=95, wb=65)
    assert wet["hum_ratio"] - dry["hum_ratio"] == pytest.approx(30 / (60 * flow), rel=1e-9)
    assert P.add_water(95, 65, flow, 0, 60)["dry_bulb"] == pytest.approx(95, abs=1e-9)

    to_dew = P.humidify_to_dew_point(72, 55, 50, 55, flow)
    assert to_dew["dew_point"] == pytest.approx(50, abs=0.01)
    start = kaldrix.state(db=72, wb=55)
    assert to_dew["water"] == pytest.approx(
        flow * 60 * (to_dew["hum_ratio"] - start["hum_ratio"]), rel=1e-9)
    to_wb = P.humidify_to_wet_bulb(90, 60, 65, 240, flow)
    assert to_wb["wet_bulb"] == pytest.approx(65, abs=1e-6)
    assert P.humidify_to_wet_bulb(90, 60, 60, 150, flow)["water"] == pytest.approx(0, abs=1e-9)


def test_refusals_and_arrays():
    # A mixing refuses negative flows (the mixture would lie beyond both streams).
    mixed = P.mix(95, 75, [1000, -3000, 1000, 1e16], 70, 50, [3000, 1000, 0, 1000])
    assert list(mixed["reason"]) == ["", "NegativeMixedFlow", "NoCfm2", "CfmOutOfRange"]
    assert np.isfinite(mixed["dry_bulb"][0]) and np.isnan(mixed["dry_bulb"][1:]).all()
    heated = P.add_heat(70, 50, [[100], [0], [-5], [np.nan]], [0, 1000])
    assert heated["dry_bulb"].shape == (4, 2)
    assert list(heated["reason"][:, 0]) == ["", "FlowNotAboveZero", "FlowNotAboveZero",
                                            "NoInput"]
    assert heated["dry_bulb"][0, 0] == pytest.approx(70, abs=1e-9)
    assert heated["dry_bulb"][0, 1] > 70
    for reason in ("NegativeMixedFlow", "NoCfm1", "NoCfm2", "FlowNotAboveZero"):
        assert kaldrix.message(reason).strip(), reason
    with pytest.raises(ValueError, match="pressure: 1000 Pa is outside"):
        P.add_heat(70, 50, 100, 0, pressure=1000)
    with pytest.raises(ValueError, match="do not broadcast"):
        P.add_heat([70, 71], 50, [1, 2, 3], 0)


def test_si_units_carry_the_same_flows_and_heat():
    # 1000 kg/h of dry air is 1000 / 60 / 0.45359237 lb/min; a watt is 3600 / 1054.35 BTU/h
    # (the thermochemical BTU, 4.184 x 453.59237 x 5/9 J).
    btu = 4.184 * 453.59237 * 5 / 9
    si = P.heat_to_dry_bulb(20, 50, 30, 1000, units="si")
    ip = P.heat_to_dry_bulb(68, 50, 86, 1000 / 60 / 0.45359237)
    assert si["heat"] == pytest.approx(ip["heat"] * btu / 3600, rel=1e-9)
    assert si["dry_bulb"] == pytest.approx(30, abs=1e-9)
    # Air flows in m3/h: 1 CFM is 0.3048^3 x 60 m3/h.
    m3h = 0.3048**3 * 60
    si = P.mix(35, 24, 1000 * m3h, 20, 50, 3000 * m3h, units="si")
    ip = P.mix(95, 24 * 1.8 + 32, 1000, 68, 50, 3000)
    assert si["hum_ratio"] == pytest.approx(ip["hum_ratio"], rel=1e-9)
    assert si["dry_bulb"] == pytest.approx((ip["dry_bulb"] - 32) / 1.8, abs=1e-8)
    si = P.add_water(35, 20, 1000, 5, 20, units="si")  # kg/h of water into kg/h of dry air
    before = kaldrix.state(db=35, wb=20, units="si")
    assert si["hum_ratio"] - before["hum_ratio"] == pytest.approx(5 / 1000, rel=1e-9)
