# SPDX-License-Identifier: GPL-3.0-or-later
"""Air processes on scalars or NumPy arrays (broadcast), on the engine's functions that the
desktop calculator's processes use.

mix                     adiabatic mixing of two air streams
add_heat                heat at constant humidity ratio
add_water               water (or steam) at a temperature
humidify_to_dew_point   water up to a target dew point
humidify_to_wet_bulb    water up to a target wet bulb
heat_to_dry_bulb        heating or cooling to a target dry bulb

Each returns a dict like kaldrix.state's: every property of the outgoing state, the process's
own amount where it has one ("water", lb/h, or "heat", BTU/h), and "reason". The streams a
process starts from get the calculator's checks (the range checks of their pair and its test
that the pair can exist), and so do the flows: a mixing refuses a CFM of 0 ("NoCfm1",
"NoCfm2") and a negative CFM ("NegativeMixedFlow"), the other processes a dry-air flow that is not
above 0 ("FlowNotAboveZero"); a flow beyond 1e15 either way is out of range ("CfmOutOfRange",
"FlowOutOfRange"). Flows that cancel have no mixture ("ZeroMixedFlow"); a state along the way
without a solution gives "Unsolvable". An element refused or without a state has NaN in every
property; nothing of that is an exception. A NaN input is missing ("NoInput").

Keywords of every process:
    pressure   barometric pressure, Pa (default 101325; 5000 to 200000)
    local_cfm  True: CFMs are local (actual) air flows at each stream's own specific volume;
               False (default): standard CFM, air at 13.34 ft3/lb
    units      "ip" (default) or "si": the units of the inputs and the results, as in
               kaldrix.state; below, the SI unit of each input follows in parentheses
    threads    threads to run on (default: every core this process may use)
Targets below the incoming state give negative amounts (cooling, or water taken out), as the
calculator's processes do.
"""

from . import _kaldrix
from ._arrays import broadcast, fields_doc, jobs, results, units_code

__all__ = [
    "mix",
    "add_heat",
    "add_water",
    "humidify_to_dew_point",
    "humidify_to_wet_bulb",
    "heat_to_dry_bulb",
]

# name -> (index, input names, (amount, I-P unit, SI unit) or None)
_KINDS = {
    name: (index, inputs, (amount, *units) if amount else None)
    for index, (name, inputs, amount, units) in enumerate(_kaldrix.PROCESSES)
}


def _run(name, values, pressure, local_cfm, units, threads):
    system = units_code(units)
    threads = jobs(threads)
    index, inputs, _ = _KINDS[name]
    shape, columns = broadcast({**dict(zip(inputs, values)), "pressure": pressure})
    fields, codes = _kaldrix.run_process(
        index, [columns[i] for i in inputs], columns["pressure"], bool(local_cfm), system, threads
    )
    return results(shape, fields, codes)


def mix(db1, wb1, cfm1, db2, rh2, cfm2, *, pressure=101325.0, local_cfm=False, units="ip",
        threads=None):
    """Adiabatic mixing of stream 1 (dry bulb and wet bulb) with stream 2 (dry bulb and RH).

    Parameters (numbers or arrays, broadcast):
        db1   dry bulb of stream 1, F (C)
        wb1   wet bulb of stream 1, F (C)
        cfm1  air flow of stream 1, CFM (m3/h); not 0, not negative
        db2   dry bulb of stream 2, F (C)
        rh2   relative humidity of stream 2, %
        cfm2  air flow of stream 2, CFM (m3/h); not 0, not negative
    and the keywords of the module (pressure in Pa, local_cfm, units, threads).

    The streams weigh their dry-air mass flows (CFM over the stream's flow volume); dry air,
    water and enthalpy are conserved per lb of dry air. Returns the mixture's state:
{fields}
    """
    return _run("mix", (db1, wb1, cfm1, db2, rh2, cfm2), pressure, local_cfm, units, threads)


def add_heat(db, rh, flow, heat, *, pressure=101325.0, local_cfm=False, units="ip",
             threads=None):
    """Adds heat to air at constant humidity ratio.

    Parameters (numbers or arrays, broadcast):
        db    dry bulb, F (C)
        rh    relative humidity, %
        flow  dry-air flow, lb/min (kg/h); above 0
        heat  heat added, BTU/h (W); negative: taken out
    and the keywords of the module (pressure in Pa, local_cfm, units, threads).

    Returns the heated air's state:
{fields}
    """
    return _run("add_heat", (db, rh, flow, heat), pressure, local_cfm, units, threads)


def add_water(db, wb, flow, water, water_temp, *, pressure=101325.0, local_cfm=False,
              units="ip", threads=None):
    """Adds water, or steam, at a temperature to air.

    Parameters (numbers or arrays, broadcast):
        db          dry bulb, F (C)
        wb          wet bulb, F (C)
        flow        dry-air flow, lb/min (kg/h); above 0
        water       water added, lb/h (kg/h)
        water_temp  temperature of the water, F (C): liquid below its boiling point at the
                    pressure (ice at or below freezing), steam at or above it
    and the keywords of the module (pressure in Pa, local_cfm, units, threads).

    Returns the state after the addition:
{fields}
    """
    return _run("add_water", (db, wb, flow, water, water_temp), pressure, local_cfm, units,
                threads)


def humidify_to_dew_point(db, wb, target, water_temp, flow, *, pressure=101325.0,
                          local_cfm=False, units="ip", threads=None):
    """Adds water at a temperature up to a target dew point.

    Parameters (numbers or arrays, broadcast):
        db          dry bulb, F (C)
        wb          wet bulb, F (C)
        target      target dew point, F (C)
        water_temp  temperature of the water, F (C)
        flow        dry-air flow, lb/min (kg/h); above 0
    and the keywords of the module (pressure in Pa, local_cfm, units, threads).

    Returns the humidified air's state and the water added:
{fields}
    """
    return _run("humidify_to_dew_point", (db, wb, target, water_temp, flow), pressure,
                local_cfm, units, threads)


def humidify_to_wet_bulb(db, wb, target, water_temp, flow, *, pressure=101325.0,
                         local_cfm=False, units="ip", threads=None):
    """Adds water at a temperature up to a target wet bulb.

    Parameters (numbers or arrays, broadcast):
        db          dry bulb, F (C)
        wb          wet bulb, F (C)
        target      target wet bulb, F (C)
        water_temp  temperature of the water, F (C)
        flow        dry-air flow, lb/min (kg/h); above 0
    and the keywords of the module (pressure in Pa, local_cfm, units, threads).

    Returns the humidified air's state and the water added:
{fields}
    """
    return _run("humidify_to_wet_bulb", (db, wb, target, water_temp, flow), pressure,
                local_cfm, units, threads)


def heat_to_dry_bulb(db, rh, target, flow, *, pressure=101325.0, local_cfm=False, units="ip",
                     threads=None):
    """Heats or cools air at constant humidity ratio to a target dry bulb.

    Parameters (numbers or arrays, broadcast):
        db      dry bulb, F (C)
        rh      relative humidity, %
        target  target dry bulb, F (C)
        flow    dry-air flow, lb/min (kg/h); above 0
    and the keywords of the module (pressure in Pa, local_cfm, units, threads).

    Returns the state at the target and the heat added:
{fields}
    """
    return _run("heat_to_dry_bulb", (db, rh, target, flow), pressure, local_cfm, units, threads)


_AMOUNTS = {
    "water": "water added (negative: a target below the incoming air's)",
    "heat": "heat added (negative for cooling)",
}
for _f in (mix, add_heat, add_water, humidify_to_dew_point, humidify_to_wet_bulb,
           heat_to_dry_bulb):
    _amount = _KINDS[_f.__name__][2]
    _extra = [(*_amount, _AMOUNTS[_amount[0]])] if _amount else []
    _f.__doc__ = _f.__doc__.replace("{fields}", fields_doc(_extra))
del _f, _amount, _extra
