# SPDX-License-Identifier: GPL-3.0-or-later
"""kaldrix.state: broadcasting, the pair of each element, reasons, errors, threads and the
interpreter's lock."""

import inspect
import threading
import time

import numpy as np
import pandas as pd
import pytest

import kaldrix
from conftest import bits, messages, run_json


def test_a_scalar_call_gives_scalars_near_the_handbook_state():
    s = kaldrix.state(db=70, rh=50)
    assert isinstance(s["wet_bulb"], np.float64) and s["reason"] == ""
    assert set(s) == set(kaldrix.FIELDS) | {"reason"}
    # ASHRAE psychrometric chart No. 1 at sea level: W 0.0078, h 25.4 BTU/lb, v 13.52 ft3/lb.
    assert s["hum_ratio"] == pytest.approx(0.0078, abs=5e-5)
    assert s["enthalpy"] == pytest.approx(25.4, abs=0.05)
    assert s["spec_volume"] == pytest.approx(13.52, abs=0.01)
    assert s["density"] == pytest.approx(1 / s["spec_volume"])
    assert s["grains"] == pytest.approx(7000 * s["hum_ratio"])


def test_arrays_broadcast_and_each_element_is_its_scalar_solve():
    db = np.array([[50.0], [70.0], [95.0]])
    rh = np.array([20.0, 50.0, 80.0, 100.0])
    s = kaldrix.state(db=db, rh=rh, pressure=84307)
    assert s["enthalpy"].shape == (3, 4) and s["reason"].shape == (3, 4)
    for i in range(3):
        for j in range(4):
            one = kaldrix.state(db=db[i, 0], rh=rh[j], pressure=84307)
            for name in kaldrix.FIELDS:
                assert bits(s[name][i, j]) == bits(one[name]), (name, i, j)
    # A pressure per element broadcasts too: pressure changes the state.
    p = kaldrix.state(db=70, rh=50, pressure=[101325, 84307])
    assert p["hum_ratio"][1] > p["hum_ratio"][0]
    assert bits(p["hum_ratio"][1]) == bits(s["hum_ratio"][1, 1])
    empty = kaldrix.state(db=np.zeros(0), rh=50)
    assert empty["dry_bulb"].shape == (0,) and empty["reason"].shape == (0,)


def misaligned(values):
    """The values in a float64 array one byte off an 8-byte boundary, as a buffer deserialized
    at an odd offset (a Dask worker's) may hold them."""
    raw = np.zeros(8 * len(values) + 1, dtype=np.uint8)
    a = raw[1:].view(np.float64)
    a[:] = values
    assert not a.flags.aligned
    return a


def test_misaligned_arrays_give_the_aligned_arrays_states():
    db, rh, p = [50.0, 70.0, 95.0], [20.0, 50.0, 80.0], [101325.0, 84307.0, 69681.0]
    s = kaldrix.state(db=misaligned(db), rh=misaligned(rh), pressure=misaligned(p))
    t = kaldrix.state(db=np.array(db), rh=np.array(rh), pressure=np.array(p))
    one = kaldrix.state(db=misaligned([70.0]).reshape(()), rh=50)
    ref = kaldrix.state(db=70.0, rh=50)
    for name in kaldrix.FIELDS:
        assert np.array_equal(bits(s[name]), bits(t[name])), name
        assert np.array_equal(bits(one[name]), bits(ref[name])), name


def test_each_element_takes_the_first_two_inputs_present():
    nan = np.nan
    s = kaldrix.state(db=[70, nan, 70, nan], wb=[60, 60, nan, nan], rh=[50, 50, 50, 50],
                      dew=[nan, nan, 40, 45])
    pairs = [dict(db=70, wb=60), dict(wb=60, rh=50), dict(db=70, rh=50), dict(rh=50, dew=45)]
    for i, pair in enumerate(pairs):
        assert bits(s["enthalpy"][i]) == bits(kaldrix.state(**pair)["enthalpy"]), pair
    # pandas' nullable columns hold <NA> where a value is missing: missing here too.
    s = kaldrix.state(db=pd.array([70.0, None, 70.0], dtype="Float64"),
                      wb=pd.Series([None, 60, 60], dtype="Int64"), rh=50)
    assert list(s["reason"]) == ["", "", ""]
    for i, pair in enumerate([dict(db=70, rh=50), dict(wb=60, rh=50), dict(db=70, wb=60)]):
        assert bits(s["enthalpy"][i]) == bits(kaldrix.state(**pair)["enthalpy"]), pair


def test_humidity_ratio_pairs_give_back_the_state_they_come_from():
    a = kaldrix.state(db=[40, 70, 100], rh=[30, 50, 90])
    by_w = kaldrix.state(db=a["dry_bulb"], w=a["hum_ratio"])
    by_h = kaldrix.state(h=a["enthalpy"], w=a["hum_ratio"])
    started = kaldrix.state(h=a["enthalpy"], w=a["hum_ratio"], db=a["dry_bulb"] - 5)
    for s in (by_w, by_h, started):
        np.testing.assert_allclose(s["rel_humidity"], a["rel_humidity"], rtol=1e-9)
        np.testing.assert_allclose(s["wet_bulb"], a["wet_bulb"], atol=1e-8)
    missing = kaldrix.state(db=[70, np.nan], w=[np.nan, 0.01])
    assert list(missing["reason"]) == ["NoInput", "NoInput"]


# Elements without a state: what is given, and the reason (from the program's checks and from
# physics: a wet bulb above the dry bulb, saturated air beyond the boiling point).
NO_STATE = [
    (dict(db=195, rh=50), "DryBulbAboveRange"),
    (dict(db=-160, rh=50), "DryBulbBelowRange"),
    (dict(db=np.inf, rh=50, units="si"), "DryBulbAboveRange"),
    (dict(db=70, wb=75), "WetBulbAboveDryBulb"),
    (dict(db=70, dew=72), "DewPointAboveDryBulb"),
    (dict(wb=60, dew=65), "DewPointAboveWetBulb"),
    (dict(db=70, rh=0), "RhNotAboveZero"),
    (dict(db=70, rh=100.1), "RhAbove100"),
    (dict(db=100, wb=40), "NegativeRh"),  # drier than bone-dry air
    (dict(db=100, dew=-90.5), "NegativeRh"),
    (dict(db=70, rh=np.nan), "NoInput"),
    (dict(db=190, rh=100, pressure=20000), "NoRoot"),  # water boils near 140 F at 20 kPa
    # More water than saturated air holds at 70 F (W 0.0158, ASHRAE's tables): no dew point.
    (dict(db=70, w=0.02), "NoRoot"),
    (dict(db=400, w=0.01), "Contradictory"),  # beyond the formulation's range, -148 to 392 F
]


def test_elements_without_a_state_are_nan_with_a_reason_and_a_message():
    for given, reason in NO_STATE:
        s = kaldrix.state(**given)
        assert s["reason"] == reason, given
        assert all(np.isnan(s[name]) for name in kaldrix.FIELDS), given
        assert kaldrix.message(reason).strip(), reason
    # In an array, one element without a state leaves the others alone.
    s = kaldrix.state(db=[70, 250, 80], rh=50)
    assert list(s["reason"]) == ["", "DryBulbAboveRange", ""]
    assert np.isfinite(s["wet_bulb"][[0, 2]]).all()
    assert kaldrix.message("") == ""
    assert set(kaldrix.REASONS) >= {r for _, r in NO_STATE}


def test_above_the_boiling_point_saturation_has_no_value():
    # Water boils at 60.06 C (140.1 F) at 20 kPa (steam tables): at 180 F no air is saturated.
    s = kaldrix.state(db=[180, 130], rh=10, pressure=20000)
    assert list(s["reason"]) == ["", ""]
    assert np.isnan(s["deg_saturation"][0]) and np.isnan(s["sat_hum_ratio"][0])
    assert 0 < s["deg_saturation"][1] < 0.1 and s["sat_hum_ratio"][1] > s["hum_ratio"][1]
    assert np.isfinite([s[name][0] for name in kaldrix.FIELDS
                        if name not in ("deg_saturation", "sat_hum_ratio")]).all()


# Bad arguments: what is given, the exception and the message it must carry.
BAD = [
    (dict(db=70, rh=50, units="metric"), ValueError, "units: 'metric' is not ip or si"),
    (dict(db=70, rh=50, units=None), ValueError, "units: None is not ip or si"),
    (dict(db=[1, 2, 3], rh=[1, 2]), ValueError, "do not broadcast together: db (3,), rh (2,)"),
    (dict(db=70, rh=50, pressure=250000), ValueError,
     "pressure: 250000 Pa is outside 5000 to 200000 Pa"),
    (dict(db=70, rh=50, pressure=[101325, 4000]), ValueError, "pressure: 4000 Pa is outside"),
    (dict(db=70, rh=50, pressure=np.nan), ValueError, "pressure: nan is not a positive number"),
    (dict(db=70, rh=50, pressure=np.inf), ValueError, "pressure: inf Pa is outside 5000 to"),
    (dict(db=70, rh=50, pressure=-np.inf), ValueError, "pressure: -inf is not a positive number"),
    (dict(db=70), ValueError, "give two of db, wb, rh and dew"),
    (dict(rh=50, w=0.01), ValueError, "give db and w, or w and h"),
    (dict(h=30, db=70), ValueError, "give db and w, or w and h"),
    (dict(db="warm", rh=50), TypeError, "db: 'warm' is not a number"),
    (dict(db=70, rh=50, threads=0), ValueError, "threads: 0 is not a whole number from 1 to 1024"),
    (dict(db=70, rh=50, threads=2.5), ValueError, "threads: 2.5 is not a whole number"),
]


def test_bad_arguments_raise_with_the_message():
    for given, error, text in BAD:
        with pytest.raises(error) as raised:
            kaldrix.state(**given)
        assert text in str(raised.value), given
    with pytest.raises(ValueError, match="not one of kaldrix.REASONS"):
        kaldrix.message("Fine")


def test_messages_name_their_limits_in_the_units_of_the_call(cli):
    # The range checks' limits, 190 F and -150 F, are 87.78 C and -101.11 C.
    for db, limit_f, limit_c in [(90, "190", "87.78"), (-102, "-150", "-101.11")]:
        reason = kaldrix.state(db=db, rh=50, units="si")["reason"]
        status, _, err = run_json([cli, "state", "--units", "si", "--db", str(db), "--rh", "50"])
        assert status == 2
        si = kaldrix.message(reason, units="si")
        assert limit_c in si and si.strip() and si in messages(err), (si, err)
        assert limit_f in kaldrix.message(reason) and kaldrix.message(reason, "ip") != si
    # The processes' flow bounds: 1e15 CFM is 1e15 x 0.3048^3 x 60 m3/h, 1e15 lb/min is
    # 1e15 x 0.45359237 x 60 kg/h.
    assert "1.69901079552e+15 m3/h" in kaldrix.message("CfmOutOfRange", units="si")
    assert "2.72155422e+16 kg/h" in kaldrix.message("FlowOutOfRange", units="si")
    assert "1e15 CFM" in kaldrix.message("CfmOutOfRange")
    with pytest.raises(ValueError, match="units: 'C' is not ip or si"):
        kaldrix.message("NoInput", units="C")


# Standard factors: the foot, the pound, the psi and the thermochemical BTU (the formulation's:
# 1 BTU/lb = 4.184 x 5/9 kJ/kg).
M3_PER_FT3 = 0.3048**3
KG_PER_LB = 0.45359237
KPA_PER_PSI = 6.894757293168361
KJ_PER_KG_PER_BTU_PER_LB = 4.184 * 5 / 9


def test_si_units_give_the_same_states_by_the_standard_factors():
    ip = kaldrix.state(db=[68, 95, 14], rh=[50, 30, 80], pressure=84307)
    si = kaldrix.state(db=[20, 35, -10], rh=[50, 30, 80], pressure=84307, units="si")
    np.testing.assert_allclose(si["dry_bulb"], [20, 35, -10], atol=1e-9)
    for name in ("wet_bulb", "dew_point"):
        np.testing.assert_allclose(si[name], (ip[name] - 32) / 1.8, atol=1e-9)
    for name in ("rel_humidity", "hum_ratio", "pressure"):
        np.testing.assert_allclose(si[name], ip[name], rtol=1e-12)
    np.testing.assert_allclose(si["grains"], 1000 * ip["hum_ratio"], rtol=1e-12)  # g/kg
    np.testing.assert_allclose(si["spec_volume"], ip["spec_volume"] * M3_PER_FT3 / KG_PER_LB,
                               rtol=1e-12)
    np.testing.assert_allclose(si["vapour_pressure"], ip["vapour_pressure"] * KPA_PER_PSI,
                               rtol=1e-9)
    # The zeros differ (dry air at 0 C, at 0 F); differences convert by the factor alone.
    np.testing.assert_allclose(np.diff(si["enthalpy"]),
                               np.diff(ip["enthalpy"]) * KJ_PER_KG_PER_BTU_PER_LB, rtol=1e-9)
    # ASHRAE Fundamentals' SI table of saturated air at 20 C, 101.325 kPa: W_s 0.014758 kg/kg,
    # h_s 57.55 kJ/kg.
    saturated = kaldrix.state(db=20, rh=100, units="si")
    assert saturated["hum_ratio"] == pytest.approx(0.014758, abs=2e-5)
    assert saturated["enthalpy"] == pytest.approx(57.55, abs=0.05)
    # SI inputs of every kind come back.
    back = kaldrix.state(h=si["enthalpy"], w=si["hum_ratio"], pressure=84307, units="si")
    np.testing.assert_allclose(back["dry_bulb"], si["dry_bulb"], atol=1e-8)
    back = kaldrix.state(wb=si["wet_bulb"], dew=si["dew_point"], pressure=84307, units="SI")
    np.testing.assert_allclose(back["dry_bulb"], si["dry_bulb"], atol=1e-6)


def test_results_do_not_depend_on_the_threads():
    rng = np.random.default_rng(3)
    db = rng.uniform(-40, 180, 20000)
    wb = db - rng.uniform(0, 30, db.size)
    one = kaldrix.state(db=db, wb=wb, threads=1)
    many = kaldrix.state(db=db, wb=wb, threads=7)
    for name in kaldrix.FIELDS:
        np.testing.assert_array_equal(bits(one[name]), bits(many[name]), err_msg=name)
    np.testing.assert_array_equal(one["reason"], many["reason"])


def test_the_solve_lets_other_python_threads_run():
    db = np.full(150_000, 70.0)
    window = {}

    def solve():
        window["start"] = time.perf_counter()
        kaldrix.state(db=db, wb=60, threads=1)
        window["end"] = time.perf_counter()

    worker = threading.Thread(target=solve)
    ticks = []
    worker.start()
    while worker.is_alive():
        ticks.append(time.perf_counter())
    worker.join()
    # The middle half of the call is spent in the solve. Had it held the interpreter's lock,
    # this thread could not have run there at all (however busy the machine).
    quarter = (window["end"] - window["start"]) / 4
    middle = [t for t in ticks if window["start"] + quarter < t < window["end"] - quarter]
    assert len(middle) > 0


UNITS = ("F", "%", "CFM", "lb/min", "BTU/h", "lb/h", "Pa", "lb water per lb dry air",
         "BTU per lb dry air")


def test_help_names_the_unit_of_every_parameter_and_result():
    processes = [getattr(kaldrix.processes, name) for name in kaldrix.processes.__all__]
    for function in [kaldrix.state] + processes:
        lines = inspect.getdoc(function).splitlines()
        for name, parameter in inspect.signature(function).parameters.items():
            if name in ("units", "threads", "local_cfm") or (
                function is not kaldrix.state and parameter.kind == parameter.KEYWORD_ONLY
            ):
                continue  # no unit, or the module's keywords, described once for all
            line = next((l for l in lines if l.split()[:1] == [name]), "")
            assert any(unit in line for unit in UNITS), (function.__name__, name)
    for function in [kaldrix.state, kaldrix.dask.state] + processes:
        lines = inspect.getdoc(function).splitlines()
        for name, field in kaldrix.FIELDS.items():
            assert any(l.split()[:1] == [name] and f" {field.ip} " in l and f" {field.si} " in l
                       for l in lines), (
                function.__name__, name)
