# SPDX-License-Identifier: GPL-3.0-or-later
"""The recipes of the README's "Beyond one machine", run as a user copies them: the Dask recipe
as a script of its own, and GNU parallel over kaldrix-cli grid with this machine (":") for each
host."""

import os
import re
import signal
import subprocess
import sys
from pathlib import Path

import numpy as np
import pandas as pd

import kaldrix

README = Path(__file__).resolve().parents[2] / "README.md"


def recipe(language, containing):
    """The README's one code block in the language that holds the text."""
    blocks = re.findall(rf"^```{language}\n(.*?)^```", README.read_text(), re.S | re.M)
    found = [b for b in blocks if containing in b]
    assert len(found) == 1, f"{len(found)} {language} blocks of the README hold {containing!r}"
    return found[0]


def run(args, cwd, env=None, timeout=120):
    """The command's exit status; on a timeout it is ended with every process it started."""
    with subprocess.Popen(args, cwd=cwd, env=env, start_new_session=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True) as p:
        try:
            out, err = p.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.communicate()
            raise AssertionError(f"{args[0]} ran for more than {timeout} s") from None
    return p.returncode, out, err


def test_the_dask_recipe_runs_as_a_script(tmp_path):
    # Two sites' hours: dry bulbs (F), RH (%) and pressures (Pa), one row out of range.
    rng = np.random.default_rng(3)
    (tmp_path / "sites").mkdir()
    sites = []
    for name in ("a", "b"):
        site = pd.DataFrame({"t": rng.uniform(0, 100, 500).round(1),
                             "rh": rng.uniform(5, 100, 500).round(1),
                             "p": rng.choice([101325.0, 84307.0], 500)})
        site.loc[7, "t"] = 250.0
        site.to_csv(tmp_path / "sites" / f"{name}.csv", index=False)
        sites.append(site)
    (tmp_path / "recipe.py").write_text(recipe("python", "kaldrix.dask.state"))

    status, out, err = run([sys.executable, "recipe.py"], tmp_path)
    assert status == 0, err[-2000:]

    for i, site in enumerate(sites):
        got = pd.read_csv(tmp_path / f"states-{i}.csv", keep_default_na=False)
        want = kaldrix.state(db=site["t"], rh=site["rh"], pressure=site["p"])
        assert list(got["reason"]) == list(want["reason"])
        assert got["reason"][7] == "DryBulbAboveRange"
        solved = want["reason"] == ""
        for name in ("wet_bulb", "enthalpy"):
            np.testing.assert_array_equal(got[name][solved].astype(float), want[name][solved])


def test_the_parallel_recipe_keeps_the_order_the_rows_and_the_exit_status(tmp_path):
    script = recipe("sh", "parallel --pipe")
    # Each host is this machine (":"), which needs no ssh.
    script = re.sub(r"\b(\d+)/host\d+", r"\1/:", script)
    cli = os.environ["KALDRIX_CLI"]
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    env["PATH"] = os.path.dirname(cli) + os.pathsep + env["PATH"]

    good = "".join(f"{60 + i % 40},,{20 + i % 70},,{1000 + i}\n" for i in range(3000))
    # A wet bulb above its dry bulb: a row that fails its check, in the middle.
    bad = good.replace("\n70,,30,,1010\n", "\n70,80,,,1010\n", 1)
    assert bad != good
    for rows, failed in ((good, False), (bad, True)):
        (tmp_path / "rows.csv").write_text(rows)
        status, _, err = run(["bash", "-c", script], tmp_path, env)
        whole = subprocess.run([cli, "grid", "--keep-going", "rows.csv"], cwd=tmp_path,
                               capture_output=True, env=env, check=False)
        assert whole.returncode == (2 if failed else 0)
        assert (tmp_path / "states.tsv").read_bytes() == whole.stdout
        assert (status != 0) == failed, err
