# SPDX-License-Identifier: GPL-3.0-or-later
"""kaldrix.dask.state: a mixed batch of a million rows solved on a local Dask cluster of four
worker processes equals the same rows solved in this process, to the last bit."""

import os

import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest
from distributed import Client, LocalCluster, get_task_stream

import kaldrix
import kaldrix.dask
from conftest import bits
from test_against_cli import COLUMNS, mixed_rows


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=4, threads_per_worker=2, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as c:
        yield c


def test_a_million_rows_on_four_workers_equal_one_process(client):
    cells, _ = mixed_rows(1_000_000, seed=5)
    rng = np.random.default_rng(5)
    frame = pd.DataFrame({**cells, "p": rng.choice([101325.0, 84307.0, 69681.0], 1_000_000)})
    frame.index = frame.index * 3  # an index of its own, kept
    air = dd.from_pandas(frame, npartitions=16)
    with get_task_stream(client) as tasks:
        solved = kaldrix.dask.state(air, **{c: c for c in COLUMNS}, pressure="p").compute()
    workers = {t["worker"] for t in tasks.data}
    assert len(workers) == 4
    assert os.getpid() not in client.run(os.getpid).values()

    one = kaldrix.state(**cells, pressure=frame["p"].to_numpy())
    assert list(solved.columns) == list(kaldrix.FIELDS) + ["reason"]
    assert solved.index.equals(frame.index)
    for name in kaldrix.FIELDS:
        np.testing.assert_array_equal(bits(solved[name]), bits(one[name]), err_msg=name)
    np.testing.assert_array_equal(solved["reason"].to_numpy(), one["reason"])
    assert (one["reason"] == "").mean() > 0.5


def test_columns_and_numbers_mix_and_bad_arguments_raise_at_once(client):
    frame = pd.DataFrame({"t": [60.0, 70.0, 400.0], "w": [0.005, 0.01, 0.01]})
    air = dd.from_pandas(frame, npartitions=2)
    solved = kaldrix.dask.state(air, db="t", rh=50, pressure=84307).compute()
    one = kaldrix.state(db=frame["t"].to_numpy(), rh=50, pressure=84307)
    np.testing.assert_array_equal(bits(solved["enthalpy"]), bits(one["enthalpy"]))
    assert list(solved["reason"]) == ["", "", "DryBulbAboveRange"]
    by_w = kaldrix.dask.state(air, db="t", w="w").compute()
    assert by_w["reason"].iloc[0] == "" and by_w["reason"].iloc[2] == "Contradictory"
    with pytest.raises(ValueError, match="no column 'rh'"):
        kaldrix.dask.state(air, db="t", rh="rh")
    with pytest.raises(ValueError, match="give two of db, wb, rh and dew"):
        kaldrix.dask.state(air, db="t")
    with pytest.raises(ValueError, match="units: 'C' is not ip or si"):
        kaldrix.dask.state(air, db="t", rh=50, units="C")
    si = kaldrix.dask.state(air, db="t", rh=50, units="si").compute()
    np.testing.assert_array_equal(bits(si["enthalpy"]),
                                  bits(kaldrix.state(db=frame["t"], rh=50, units="si")["enthalpy"]))
    # Nullable columns (<NA> where a value is missing) and a column of text.
    nullable = dd.from_pandas(frame.astype({"t": "Float64"}).assign(
        rh=pd.array([50, None, 50], dtype="Int64"), note=["a", "b", "c"]), npartitions=2)
    nullable["t"] = nullable["t"].mask(nullable["t"] > 300)
    solved = kaldrix.dask.state(nullable, db="t", rh="rh").compute()
    assert list(solved["reason"]) == ["", "NoInput", "NoInput"]
    assert bits(solved["enthalpy"].iloc[0]) == bits(kaldrix.state(db=60, rh=50)["enthalpy"])
    with pytest.raises(TypeError, match="rh: .* is not a number or an array of numbers"):
        kaldrix.dask.state(nullable, db="t", rh="note").compute()
