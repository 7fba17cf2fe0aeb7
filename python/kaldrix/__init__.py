# SPDX-License-Identifier: GPL-3.0-or-later
"""KALDRIX: moist-air states (psychrometrics) from a real-gas formulation, on NumPy arrays.

kaldrix.state(...)              solves states from two properties, for scalars or arrays
kaldrix.processes               mixing, heating, adding water or steam, and reaching a target
kaldrix.dask.state(...)         the same solve on a dask.dataframe, partition by partition
kaldrix.message(reason, units)  the program's message for a reason of a result
kaldrix.FIELDS                  the results: name -> (unit, description)
kaldrix.REASONS                 the names of the reasons a row has no state

The engine is Hyland and Wexler's 1983 formulation of moist air (as in the ASHRAE Handbook),
the same that the desktop program and kaldrix-cli use; the results are the same numbers to the
last bit. Units are I-P (F, %, lb water per lb dry air, BTU per lb dry air) or, with
units="si", SI (C, %, kg/kg, kJ/kg with dry air and liquid water at 0 C as zero, as ASHRAE's SI
tables); the barometric pressure is in Pa in both.
"""

import importlib

from . import _kaldrix
from . import processes
from ._arrays import (
    FIELDS,
    REASONS,
    broadcast,
    units_code,
    fields_doc,
    jobs,
    message,
    results,
)

__all__ = ["state", "processes", "dask", "message", "FIELDS", "REASONS"]

_INPUTS = ("db", "wb", "rh", "dew", "w", "h")
_TEMPERATURE_PAIRS = ("db", "wb", "rh", "dew")


def state(*, db=None, rh=None, wb=None, dew=None, w=None, h=None, pressure=101325.0, units="ip",
          threads=None):
    """Solves moist-air states from two properties: scalars or NumPy arrays (broadcast).

    Parameters (keywords only; each a number or an array of numbers), I-P units (SI units):
        db        dry bulb, F (C)
        rh        relative humidity, % (0 to 100)
        wb        wet bulb (thermodynamic), F (C)
        dew       dew point, F (C)
        w         humidity ratio, lb water per lb dry air (kg/kg)
        h         enthalpy, BTU per lb dry air, zero for dry air at 0 F (kJ/kg, zero at 0 C)
        pressure  barometric pressure, Pa in both (default 101325; 5000 to 200000)
        units     "ip" (default) or "si": the units of the inputs and of the results
        threads   threads to solve on (default: every core this process may use)

    Give two of db, wb, rh and dew; or db and w; or w and h (with h, db is where the search for
    the dry bulb starts, 70 F when absent). In arrays, NaN is a missing value: give more than two
    of db, wb, rh and dew, and each element is solved from the first two present in the order
    db, wb, rh, dew, as a row of the grid window is (kaldrix-cli grid). Those pairs get the
    program's range checks (dry bulb, wet bulb and dew point from -150 to 190 F, -101.1 to
    87.8 C, RH above 0 and at most 100, wet bulb and dew point at most the dry bulb, dew point at
    most the wet bulb) and its test that the pair can exist; db + w and w + h are solved
    directly. SI inputs are converted to the engine's I-P
    units and the results back, each through the quantity's SI base.

    Returns a dict of arrays of the broadcast shape (NumPy scalars and a str when every input is
    a scalar), one per property of the solved state:
{fields}

    Reasons: "NoInput" (fewer than two inputs present); the range check that failed
    ("DryBulbAboveRange", "WetBulbAboveDryBulb", "RhNotAboveZero", ...); "NegativeRh" (the pair
    can not exist); a pair that passed every check but has no state at this pressure:
    "NoRoot" (no temperature or composition fits), "Contradictory" (the solution contradicts
    itself: RH above 100 %, a wet bulb outside dew point to dry bulb, a dry bulb outside -148 to
    392 F), "NotFinite", or "Unsolvable" (the pair solves, but the state at 0.1 % RH that its
    test compares it with does not). kaldrix.REASONS names them all, kaldrix.message(reason,
    units) gives the program's message (its limits in F, or in C with units="si"). A state
    without a solution is never an exception.

    Raises ValueError with the program's message for bad arguments: units other than ip or si,
    inputs that do not broadcast together, a pressure outside 5000 to 200000 Pa, a combination
    of inputs that is not a pair, threads not a whole number from 1 to 1024; TypeError for
    inputs that are not numbers.

    The arrays are solved without the interpreter's lock, on the threads of the same batch that
    kaldrix-cli grid uses, so other Python threads run meanwhile and the results do not depend
    on the number of threads.

    Example:
        >>> s = kaldrix.state(db=70, rh=50)
        >>> round(float(s["wet_bulb"]), 1), round(float(s["hum_ratio"]), 7)
        (58.4, 0.0078161)
        >>> kaldrix.state(db=[60, 70, 80], rh=50)["enthalpy"].shape
        (3,)
    """
    system = units_code(units)
    given = {
        name: value
        for name, value in zip(_INPUTS, (db, wb, rh, dew, w, h))
        if value is not None
    }
    _check_pair(set(given))
    threads = jobs(threads)
    shape, columns = broadcast({**given, "pressure": pressure})
    inputs = [columns.get(name) for name in _INPUTS]
    fields, codes = _kaldrix.solve_states(inputs, columns["pressure"], system, threads)
    return results(shape, fields, codes)


def _check_pair(names):
    if names & {"w", "h"}:
        if names - {"db", "w", "h"} or "w" not in names or names == {"w"}:
            raise ValueError(
                "give db and w, or w and h (and db, where the search for the dry bulb starts); "
                f"not {_listed(names)}"
            )
    elif len(names) < 2:
        raise ValueError(
            "give two of db, wb, rh and dew, or db and w, or w and h"
            + (f"; not {_listed(names)} alone" if names else "")
        )


def _listed(names):
    return " and ".join(name for name in _INPUTS if name in names)


state.__doc__ = state.__doc__.replace("{fields}", fields_doc())


def __getattr__(name):
    # kaldrix.dask needs dask only when it is used.
    if name == "dask":
        return importlib.import_module(".dask", __name__)
    raise AttributeError(f"module 'kaldrix' has no attribute {name!r}")
