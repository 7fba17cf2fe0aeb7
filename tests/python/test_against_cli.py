# SPDX-License-Identifier: GPL-3.0-or-later
"""kaldrix.state against kaldrix-cli of the same build: a mixed batch of 100,000 grid rows
(every input pair, rows the checks refuse, rows that can not exist) column by column, and a
sample of states through `kaldrix-cli state`, whose JSON carries the unrounded results, to the
last bit."""

import concurrent.futures
import subprocess

import numpy as np
import pytest

import kaldrix
from conftest import bits, number_text, one_line, rounded, run_json

PAIRS = [("db", "rh"), ("db", "wb"), ("db", "dew"), ("wb", "rh"), ("dew", "rh"), ("wb", "dew")]
COLUMNS = ("db", "wb", "rh", "dew")


def mixed_rows(n, seed):
    """n rows of DB, WB, RH, Dew (NaN where a cell is empty) and CFM: each input pair, rows with
    three values given (the first two count), and rows of every kind the grid refuses."""
    rng = np.random.default_rng(seed)
    db = np.round(rng.uniform(-40, 185, n), 1)
    rh = np.round(rng.uniform(0.5, 100, n), 1)
    # Wet bulbs and dew points below the dry bulb, some too low for any humidity.
    wb = np.round(db - rng.uniform(0, 35, n), 1)
    dew = np.round(db - rng.uniform(0, 70, n), 1)
    cfm = np.round(rng.uniform(-500, 20000, n), 2)
    values = {"db": db, "wb": wb, "rh": rh, "dew": dew}
    kind = rng.integers(0, 10, n)
    cells = {c: np.full(n, np.nan) for c in COLUMNS}
    for k, pair in enumerate(PAIRS):
        for c in pair:
            cells[c][kind == k] = values[c][kind == k]
    three = kind == 6
    for c in ("db", "wb", "rh"):
        cells[c][three] = values[c][three]
    # Refused by the checks: out of range, a wet bulb above the dry bulb, RH 0 or above 100.
    bad = kind == 7
    cells["db"][bad] = values["db"][bad] + rng.choice([0, 200, -200], bad.sum())
    cells["wb"][bad] = values["db"][bad] + rng.choice([-1, 5], bad.sum())
    bad_rh = kind == 8
    cells["db"][bad_rh] = values["db"][bad_rh]
    cells["rh"][bad_rh] = rng.choice([0, -3, 100.5, 250], bad_rh.sum())
    # One value alone: no pair.
    cells["dew"][kind == 9] = values["dew"][kind == 9]
    return cells, cfm


def cell_text(x):
    return "" if np.isnan(x) else repr(float(x))


def grid_columns(s, cfm):
    """The grid's 27 columns of solved rows from the module's unrounded state, by the program's
    rules: each property rounded as the state table rounds it, the flows from the CFM and the
    state's own specific volume (local CFM), then the vapour pressures (psia), the saturation
    humidity ratio and the absolute humidity (grains/ft3)."""
    v = s["spec_volume"]
    w7 = rounded(s["hum_ratio"], 7)
    cv, cp = rounded(s["cv"], 4), rounded(s["cp"], 4)
    dry_per_min = rounded(cfm / v, 2)
    columns = [
        rounded(s["dry_bulb"], 1),
        rounded(s["wet_bulb"], 1),
        rounded(s["rel_humidity"], 1),
        rounded(s["dew_point"], 1),
        None,  # the CFM cell as given
        rounded(v, 3),
        rounded(1 / v, 5),
        rounded(s["enthalpy"], 3),
        rounded(s["entropy"], 5),
        w7,
        rounded(s["grains"], 1),
        rounded(s["spec_humidity"], 4),
        rounded(s["deg_saturation"] * 100, 2),
        rounded(s["mole_frac_air"] * 100, 2),
        cv,
        cp,
        rounded(cp / cv, 3),
        dry_per_min,
        rounded(cfm * (1 + w7) / v, 2),
        dry_per_min * 60,
        rounded(cfm * 60 * (1 + w7) / v, 2),
        np.floor(s["sound_speed"]),
        np.floor(s["enthalpy"] * (cfm * 60) / v),
        rounded(s["vapour_pressure"], 5),
        rounded(s["sat_pressure"], 5),
        rounded(s["sat_hum_ratio"], 7),
        rounded(s["abs_humidity"], 2),
    ]
    return columns


@pytest.mark.parametrize("rows, pressure", [(100_000, 101325), (10_000, 20000)])
def test_grid_batch_equals_kaldrix_cli_grid(cli, tmp_path, rows, pressure):
    cells, cfm = mixed_rows(rows, seed=rows)
    lines = [
        "\t".join([cell_text(cells[c][i]) for c in COLUMNS] + [repr(float(cfm[i]))])
        for i in range(rows)
    ]
    batch = tmp_path / "batch.tsv"
    batch.write_text("\n".join(lines) + "\n")
    done = subprocess.run(
        [cli, "grid", "--keep-going", "--local-cfm", "--pressure", str(pressure), str(batch)],
        capture_output=True, text=True, check=False,
    )
    assert done.returncode == 2, done.stderr[-2000:]  # some rows fail, as they should
    out = done.stdout.split("\n")[1:-1]  # the header line, and the end of the last line
    assert len(out) == rows

    s = kaldrix.state(**cells, pressure=pressure)
    reasons = s["reason"]
    solved = reasons == ""
    # The batch is mixed: most rows solve, and each kind of refusal is there.
    assert 0.5 * rows < solved.sum() < 0.9 * rows
    for reason in ("NoInput", "DryBulbAboveRange", "WetBulbAboveDryBulb", "RhNotAboveZero",
                   "RhAbove100", "NegativeRh"):
        assert (reasons == reason).sum() > rows / 1000, reason

    expected = grid_columns({k: v[solved] for k, v in s.items()}, cfm[solved])
    solved_rows = np.flatnonzero(solved)
    for j, i in enumerate(solved_rows):
        got = out[i].split("\t")
        want = [number_text(c[j]) if c is not None else repr(float(cfm[i])) for c in expected]
        assert got == want, f"row {i + 1}: {lines[i]!r}"
    for i in np.flatnonzero(~solved):
        got = out[i].split("\t")
        assert got[5] == one_line(kaldrix.message(reasons[i])), f"row {i + 1}: {lines[i]!r}"
        for name, field in kaldrix.FIELDS.items():
            assert np.isnan(s[name][i]), (name, i)


# The unrounded results of `kaldrix-cli state` (SolveResults 1 to 12) and the module's fields.
SOLVE_RESULTS = ["dry_bulb", "wet_bulb", "dew_point", "rel_humidity", "mole_frac_air",
                 "hum_ratio", "spec_humidity", "deg_saturation", "spec_volume", "enthalpy",
                 "dry_air_enthalpy", "entropy"]


@pytest.mark.parametrize("units", ["ip", "si"])
def test_states_equal_kaldrix_cli_state_to_the_last_bit(cli, units):
    rng = np.random.default_rng(7)
    cases = []
    for pair in PAIRS + [("db", "w"), ("w", "h")]:
        for _ in range(12):
            db = round(rng.uniform(-30, 160), 2)
            values = {"db": db, "rh": round(rng.uniform(5, 100), 2),
                      "wb": round(db - rng.uniform(0, 12), 2),
                      "dew": round(db - rng.uniform(0, 25), 2),
                      "w": round(rng.uniform(0.0005, 0.03), 6),
                      "h": round(rng.uniform(10, 60), 3)}
            if units == "si":  # the same states in C and kJ/kg, roughly
                for k in ("db", "wb", "dew"):
                    values[k] = round((values[k] - 32) / 1.8, 3)
                values["h"] = round(values["h"] * 2.3 + 18, 3)
            cases.append({k: values[k] for k in pair})
    pressures = [101325, 84307, 30000]

    def run(case, pressure):
        args = [cli, "state", "--local-cfm", "--pressure", str(pressure), "--units", units]
        for k, v in case.items():
            args += [f"--{k}", repr(v)]
        return run_json(args)

    jobs = [(case, p) for case in cases for p in pressures]
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        answers = list(pool.map(lambda job: run(*job), jobs))
    compared = 0
    for (case, pressure), (status, out, err) in zip(jobs, answers):
        s = kaldrix.state(**case, pressure=pressure, units=units)
        if status != 0:
            assert s["reason"] != "", (case, pressure, err)
            continue
        assert s["reason"] == "", (case, pressure)
        got = np.array([s[name] for name in SOLVE_RESULTS])
        np.testing.assert_array_equal(bits(got), bits(out["SolveResults"]), err_msg=str(case))
        compared += 1
    assert compared > 0.8 * len(jobs)
