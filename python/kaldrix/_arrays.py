# SPDX-License-Identifier: GPL-3.0-or-later
"""What state() and the processes share: argument checks, broadcasting and the results."""

import collections
import numbers

import numpy as np

from . import _kaldrix

# The most threads a call takes, as kaldrix-cli grid's --jobs.
MAX_THREADS = 1024

Field = collections.namedtuple("Field", "ip si description")
Field.__doc__ = "A result's unit in I-P and in SI units, and what it is."

# name -> Field, in the order of the results.
FIELDS = {name: Field(ip, si, text) for name, ip, si, text in _kaldrix.STATE_FIELDS}

# The reasons by code; code 0 (a solved row) is the empty name.
_REASON_NAMES = np.array([name for name, *_ in _kaldrix.REASONS], dtype=object)
# Each reason's message in I-P units (code 0 of the module) and in SI units (code 1).
_MESSAGES = [{name: texts[system] for name, *texts in _kaldrix.REASONS if name}
             for system in (0, 1)]
REASONS = tuple(name for name, *_ in _kaldrix.REASONS if name)


def message(reason, units="ip"):
    """The program's message for a reason of a result ("" for a solved row), with the limits it
    names in the units of the call that gave the reason: "ip" (F, CFM, lb/min; the default) or
    "si" (C, m3/h, kg/h), as kaldrix-cli writes it with --units."""
    system = units_code(units)
    if reason == "":
        return ""
    try:
        return _MESSAGES[system][reason]
    except (KeyError, TypeError):
        raise ValueError(f"reason: {reason!r} is not one of kaldrix.REASONS") from None


def units_code(units):
    """The module's code of a unit system: "ip" (or "I-P") or "si", in any case."""
    if not isinstance(units, str):
        raise ValueError(f"units: {_shown(units)} is not ip or si")
    return _kaldrix.units_named(units)


def jobs(threads):
    """The threads a call runs on: every core it may use, or the number asked for."""
    if threads is None:
        return _kaldrix.available_cores()
    if (
        isinstance(threads, bool)
        or not isinstance(threads, numbers.Integral)
        or not 1 <= threads <= MAX_THREADS
    ):
        raise ValueError(f"threads: {threads!r} is not a whole number from 1 to {MAX_THREADS}")
    return int(threads)


def as_numbers(name, value):
    try:
        return np.asarray(value, dtype=np.float64)
    except (TypeError, ValueError):
        pass
    # pandas' nullable columns (Float64, Int64) hold <NA> where a value is missing: NaN here.
    if hasattr(value, "to_numpy"):
        try:
            return np.asarray(value.to_numpy(dtype=np.float64, na_value=np.nan))
        except (TypeError, ValueError):
            pass
    raise TypeError(f"{name}: {_shown(value)} is not a number or an array of numbers")


def _shown(value, limit=40):
    text = " ".join(repr(value).split())  # on one line (a pandas column's repr has several)
    return text if len(text) <= limit else text[:limit] + "..."


def broadcast(named):
    """The shape the named arrays broadcast to, and each as a flat contiguous column: one value
    (a scalar) or one per element of the shape."""
    arrays = {name: as_numbers(name, value) for name, value in named.items()}
    try:
        shape = np.broadcast_shapes(*(a.shape for a in arrays.values()))
    except ValueError:
        shapes = ", ".join(f"{name} {a.shape}" for name, a in arrays.items() if a.ndim)
        raise ValueError(f"the inputs do not broadcast together: {shapes}") from None
    columns = {}
    for name, a in arrays.items():
        column = a.reshape(1) if a.ndim == 0 else np.broadcast_to(a, shape).reshape(-1)
        # Aligned too: a buffer deserialized at an odd offset (a Dask worker's) is contiguous
        # but not on an 8-byte boundary, and the core reads its doubles directly.
        columns[name] = np.require(column, dtype=np.float64, requirements=["C", "A"])
    return shape, columns


def results(shape, fields, codes):
    """The module's results as a dict of arrays of the shape (NumPy scalars and a str for a
    scalar call), the reasons last."""
    out = {}
    for name, values in fields.items():
        values = values.reshape(shape)
        out[name] = values[()] if shape == () else values
    reasons = _REASON_NAMES[codes].reshape(shape)
    out["reason"] = reasons[()] if shape == () else reasons
    return out


def fields_doc(extra=(), indent="        "):
    """The results' lines of a docstring: each field with its units (I-P, SI) and meaning, then
    the extra (name, I-P unit, SI unit, text) results, the reason last."""
    results = [(name, *field) for name, field in FIELDS.items()] + list(extra)
    results.append(("reason", "str", "str", '"" where solved, else why not (NaN above)'))
    width = max(len(name) for name, *_ in results)
    lines = [f"{'':<{width}}  {'I-P':<10}  {'SI':<9}"]
    lines += [f"{name:<{width}}  {ip:<10}  {si:<9}  {text}" for name, ip, si, text in results]
    return "\n".join(indent + line for line in lines)
