# SPDX-License-Identifier: GPL-3.0-or-later
"""kaldrix.state on a dask.dataframe, partition by partition (map_partitions): on a Dask
cluster the partitions are solved on the workers, wherever they run; no code of kaldrix does
the distribution.

    import dask.dataframe as dd, kaldrix
    from dask.distributed import Client
    client = Client("scheduler:8786")          # or LocalCluster(), dask-ssh, dask-jobqueue
    air = dd.read_parquet("weather/*.parquet")  # columns "t" (F) and "rh" (%)
    states = kaldrix.dask.state(air, db="t", rh="rh")
    states[["wet_bulb", "enthalpy"]].to_parquet("states/")
"""

import pandas as pd

import kaldrix

from ._arrays import FIELDS, fields_doc

__all__ = ["state"]

_INPUTS = ("db", "rh", "wb", "dew", "w", "h", "pressure")


def _partition(part, columns, constants, units, threads):
    # The columns as they are: kaldrix.state reads them (a missing value, NaN or <NA>, is
    # missing) and says which is not numbers.
    arrays = {name: part[column] for name, column in columns.items()}
    solved = kaldrix.state(**arrays, **constants, units=units, threads=threads)
    return pd.DataFrame(solved, index=part.index)


def state(ddf, *, db=None, rh=None, wb=None, dew=None, w=None, h=None, pressure=101325.0,
          units="ip", threads=1):
    """Solves a state for every row of a dask.dataframe, as kaldrix.state does.

    Parameters:
        ddf       a dask.dataframe.DataFrame
        db, rh, wb, dew, w, h, pressure
                  each the name of a column of ddf, or a number for every row; units as in
                  kaldrix.state: F, %, F, F, lb/lb, BTU/lb (SI: C, %, C, C, kg/kg, kJ/kg), and
                  Pa; the same pairs
        units     "ip" (default) or "si", as in kaldrix.state
        threads   threads per partition (default 1: a Dask worker already runs one partition
                  per thread, and the solve does not hold the interpreter's lock)

    Returns a lazy dask.dataframe.DataFrame with ddf's index and divisions and these columns
    (float64; reason: object, "" for a solved row):
{fields}

    A partition is solved when the result is computed; bad arguments (a column that is not
    there, units, a combination that is not a pair) raise here at once, with the message of
    kaldrix.state; a pressure outside the tested range raises when its partition is solved.
    """
    kaldrix._arrays.units_code(units)
    named = {
        name: value
        for name, value in zip(_INPUTS, (db, rh, wb, dew, w, h, pressure))
        if value is not None
    }
    columns = {name: value for name, value in named.items() if isinstance(value, str)}
    constants = {name: value for name, value in named.items() if not isinstance(value, str)}
    missing = [column for column in columns.values() if column not in ddf.columns]
    if missing:
        raise ValueError(f"no column {missing[0]!r} in the dataframe")
    kaldrix._check_pair(set(named) - {"pressure"})
    kaldrix._arrays.jobs(threads)
    meta = pd.DataFrame({name: pd.Series(dtype="float64") for name in FIELDS})
    meta["reason"] = pd.Series(dtype="object")
    return ddf.map_partitions(_partition, columns, constants, units, threads, meta=meta)


state.__doc__ = state.__doc__.replace("{fields}", fields_doc())
