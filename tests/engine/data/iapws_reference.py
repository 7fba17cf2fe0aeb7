#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes iapws_moist_air.csv, iapws_water.csv and the other iapws_*.csv tables: an independent real-gas reference for the
engine's tests, from the IAPWS G8-10 humid-air formulation (IAPWS-95 water, IAPWS-06 ice,
Lemmon et al. air, the air-water virial terms of IAPWS G9-12) as implemented by the Debian
package python3-iapws.

Run with the system interpreter, from any folder:  /usr/bin/python3 iapws_reference.py
The tests read only the tables; the build never runs this.

The package's own saturation solve (HumidAir.xa_sat) starts a two-variable fsolve from a fixed
guess and often lands beside the root (it gives x_a,sat = 1.02 at 20 C), so saturation, dew
point and wet bulb are solved here from the package's Helmholtz functions with bracketed roots:
  - density at (T, P, A): Newton on P = rho^2 df/drho from the ideal-gas density;
  - saturation at (T, P): the dry-air mass fraction A at which the chemical potential of water
    in humid air equals the Gibbs energy of the condensed phase at (T, P) (ice below 273.15 K,
    liquid above, the branch point the engine uses);
  - dew point: the temperature whose saturation mass fraction is the state's;
  - thermodynamic wet bulb: the temperature T* of the adiabatic-saturation balance per kg of dry
    air, h/A + (W_s* - W) h_c(T*) = h_s*/A_s*, with h the specific enthalpy of humid air, W the
    humidity ratio and h_c the enthalpy of the condensed phase at (T*, P). The reference states
    of air and water cancel in this balance.
"""

import csv
import functools
import math
import os
import warnings
from multiprocessing import Pool

from scipy.optimize import brentq

from iapws import IAPWS95
from iapws import humidAir
from iapws._iapws import _Ice, _Sublimation_Pressure

warnings.simplefilter("ignore")  # validity-range notes of the virial terms at the ends

# The virial terms are rebuilt from two equations of state at every call; they depend on T only.
humidAir._virial = functools.lru_cache(maxsize=None)(humidAir._virial)

HA = humidAir.HumidAir()
Mw = IAPWS95.M  # g/mol
Ma = humidAir.Ma  # g/mol
R = humidAir.R  # J/(mol K)
ICE_POINT = 273.15


def kelvin(f):
    return (f + 459.67) / 1.8


def fahrenheit(k):
    return 1.8 * k - 459.67


def density(T, P, A):
    """Density (kg/m3) of humid air of dry-air mass fraction A at T (K), P (MPa)."""
    M = 1 / ((1 - A) / Mw + A / Ma)  # g/mol
    rho = P * 1e6 * M / 1000 / (R * T)
    for _ in range(50):
        f = HA._fav(T, rho, A)
        p = rho**2 * f["fird"] / 1000
        dp = (2 * rho * f["fird"] + rho**2 * f["firdd"]) / 1000
        step = (p - P) / dp
        rho -= step
        if abs(step) < 1e-13 * rho:
            return rho
    raise RuntimeError("density did not converge at T=%g P=%g A=%g" % (T, P, A))


def enthalpy(T, P, A):
    """Specific enthalpy of humid air, kJ/kg of humid air."""
    rho = density(T, P, A)
    return HA._prop(T, rho, HA._fav(T, rho, A))["h"]


def water_potential(T, P, A):
    rho = density(T, P, A)
    f = HA._fav(T, rho, A)
    return f["fir"] + rho * f["fird"] - A * f["fira"]


def condensed(T, P):
    """Gibbs energy and enthalpy (kJ/kg) of ice or liquid water at (T, P)."""
    if T < ICE_POINT:
        ice = _Ice(T, P)
        return ice["g"], ice["h"]
    water = IAPWS95(T=T, P=P)
    return water.g, water.h


def mass_fraction_from_mole_fraction(xa):
    return xa * Ma / (xa * Ma + (1 - xa) * Mw)


def mole_fraction_from_mass_fraction(A):
    return A * Mw / Ma / (1 - A * (1 - Mw / Ma))


@functools.lru_cache(maxsize=None)
def saturation(T, P):
    """Dry-air mass fraction of saturated humid air at (T, P)."""
    g, _ = condensed(T, P)
    psat = _Sublimation_Pressure(T) if T < ICE_POINT else IAPWS95._Vapor_Pressure(T)
    xw0 = psat / P

    def residual(xw):
        return water_potential(T, P, mass_fraction_from_mole_fraction(1 - xw)) - g

    lo, hi = 0.98 * xw0, min(1.03 * xw0, 0.999999)
    while residual(lo) * residual(hi) > 0:
        lo *= 0.98
    xw = brentq(residual, lo, hi, xtol=1e-15, rtol=1e-13)
    return mass_fraction_from_mole_fraction(1 - xw)


def humidity_ratio(A):
    return (1 - A) / A


def ideal_dew_point(P, xw, T):
    """Starting guess: where the saturation pressure alone equals the vapour pressure."""
    def residual(t):
        return (_Sublimation_Pressure(t) if t < ICE_POINT else IAPWS95._Vapor_Pressure(t)) - xw * P
    return brentq(residual, 180, T, xtol=1e-6)


def dew_point(P, A, guess):
    """Temperature (K) at which air of dry-air mass fraction A is saturated."""
    def residual(T):
        return saturation(T, P) - A
    lo, hi = guess - 2, guess + 2
    while residual(lo) * residual(hi) > 0:
        lo, hi = lo - 5, hi + 5
    return brentq(residual, lo, hi, xtol=1e-9, rtol=1e-14)


def saturated_terms(Ts, P):
    As = saturation(Ts, P)
    return As, enthalpy(Ts, P, As) / As, condensed(Ts, P)[1]


def boiling_point(P):
    return brentq(lambda T: IAPWS95._Vapor_Pressure(T) - P, 273.16, 600, xtol=1e-10)


def wet_bulb(T, P, A, low):
    """Thermodynamic wet bulb (K) of the state (T, P, A); 'low' lies below it.

    The condensed phase steps from ice to liquid at 273.15 K, and the balance with it. Between
    about 32 and 40 F the balance then has two roots, one with ice below 273.15 K and one with
    liquid water above; the ice root is taken wherever it exists, as for every wet bulb over
    ice (ASHRAE's convention below 32 F)."""
    e = enthalpy(T, P, A) / A
    W = humidity_ratio(A)

    def residual(Ts):
        As, es, hc = saturated_terms(Ts, P)
        return e + (humidity_ratio(As) - W) * hc - es
    below_ice_point = ICE_POINT - 1e-9
    if low < below_ice_point and residual(below_ice_point) < 0:
        return brentq(residual, low, min(T, below_ice_point), xtol=1e-9, rtol=1e-14)
    # Saturated air exists only below the boiling point (where the enhancement factor times the
    # saturation pressure reaches the pressure, a few hundredths of a kelvin below it).
    high = min(T, boiling_point(P) - 0.2)
    return brentq(residual, max(low, ICE_POINT), high, xtol=1e-9, rtol=1e-14)


def mass_fraction_from_wet_bulb(T, Ts, P):
    """Dry-air mass fraction of the state of dry bulb T and wet bulb Ts (K)."""
    As, es, hc = saturated_terms(Ts, P)
    Ws = humidity_ratio(As)

    def residual(W):
        A = 1 / (1 + W)
        return enthalpy(T, P, A) / A + (Ws - W) * hc - es
    return 1 / (1 + brentq(residual, 0.0, Ws, xtol=1e-14, rtol=1e-13))


PRESSURES = [101325.0, 69692.0, 46597.0]  # sea level, 10,000 ft and 20,000 ft of the list
DRY_BULBS = list(range(-40, 181, 10))
REL_HUMIDITIES = [5, 10, 25, 50, 75, 100]
# Beside the grid: the probe state of the pair validators (70 F at 0.1 %), states with two roots
# of the wet-bulb balance (ice and liquid water), and states close to the boiling point (185.0 F
# at 59294.91 Pa).
EXTRA_STATES = [(101325.0, 70, 0.1), (101325.0, 40, 40), (101325.0, 36, 70), (101325.0, 45, 30),
                (59294.91, 175, 90), (59294.91, 183, 10), (59294.91, 183, 50)]


def state_row(args):
    p_pa, t_db, rh = args
    P = p_pa / 1e6
    T = kelvin(t_db)
    xas = mole_fraction_from_mass_fraction(saturation(T, P))
    xa = 1 - rh / 100 * (1 - xas)
    A = mass_fraction_from_mole_fraction(xa)
    Tdp = T if rh == 100 else dew_point(P, A, ideal_dew_point(P, 1 - xa, T))
    Twb = T if rh == 100 else wet_bulb(T, P, A, Tdp - 0.5)
    # A DB+WB pair on round numbers: this state's wet bulb to 0.1 F (when it stays below the dry
    # bulb and above the dew point).
    t_wb_in = math.floor(fahrenheit(Twb) * 10 + 0.5) / 10
    w_db_wb = ""
    if fahrenheit(Tdp) < t_wb_in < t_db:
        try:
            w_db_wb = "%.9e" % humidity_ratio(mass_fraction_from_wet_bulb(T, kelvin(t_wb_in), P))
        except ValueError:  # rounded below the wet bulb of dry air: no such state
            pass
    return [
        "%.2f" % p_pa, "%g" % t_db, "%g" % rh,
        "%.9e" % humidity_ratio(A), "%.5f" % fahrenheit(Twb), "%.5f" % fahrenheit(Tdp),
        "%.1f" % t_wb_in if w_db_wb else "", w_db_wb,
    ]


# States given by dry bulb and humidity ratio, many of them above the boiling point, where
# relative humidity has no saturated state to refer to.
DRY_BULB_AND_HUMIDITY_RATIO = [
    (101325.0, 202.7, 0.0052), (101325.0, 245.4, 0.0493), (101325.0, 266.0, 0.2127),
    (101325.0, 300.0, 0.1), (101325.0, 360.0, 0.05), (101325.0, 350.0, 1.0),
    (59294.91, 190.0, 0.05), (59294.91, 250.0, 0.5), (101325.0, 70.0, 0.0078161),
    # A state that a search from wet bulb 148.5 F at 0.1 % RH once closed on: its own wet bulb.
    (101325.0, 324.594852, 0.0032886979),
]

# Pairs of dry bulb and wet bulb used as examples: the worked example of the ASHRAE Handbook
# (100 F, 65 F wet bulb), the calculator's 95 F / 75 F, and a wet bulb where the enthalpy of liquid
# water is 0 (32.018 F).
DRY_BULB_AND_WET_BULB = [(101325.0, 100.0, 65.0), (101325.0, 95.0, 75.0), (101325.0, 95.0, 80.0),
                         (101325.0, 160.0, 140.0), (101325.0, 40.0, 32.02)]


def ashrae_enthalpy(T, P, A):
    """Enthalpy per kg of dry air, kJ/kg, with dry air zero at 0 F and liquid water zero at the
    triple point (the ASHRAE reference states)."""
    return enthalpy(T, P, A) / A - enthalpy(kelvin(0), 0.101325, 1.0)


def state_from_humidity_ratio(args):
    p_pa, t_db, W = args
    P = p_pa / 1e6
    T = kelvin(t_db)
    A = 1 / (1 + W)
    xw = 1 - mole_fraction_from_mass_fraction(A)
    Tdp = dew_point(P, A, ideal_dew_point(P, xw, min(T, boiling_point(P) - 0.2)))
    Twb = wet_bulb(T, P, A, Tdp - 0.5)
    return ["%.2f" % p_pa, "%g" % t_db, "%g" % W, "%.5f" % fahrenheit(Twb),
            "%.5f" % fahrenheit(Tdp), "%.4f" % ashrae_enthalpy(T, P, A)]


def state_from_wet_bulb(args):
    p_pa, t_db, t_wb = args
    P = p_pa / 1e6
    T = kelvin(t_db)
    A = mass_fraction_from_wet_bulb(T, kelvin(t_wb), P)
    xa = mole_fraction_from_mass_fraction(A)
    xas = mole_fraction_from_mass_fraction(saturation(T, P))
    Tdp = dew_point(P, A, ideal_dew_point(P, 1 - xa, T))
    return ["%.2f" % p_pa, "%g" % t_db, "%g" % t_wb, "%.9e" % humidity_ratio(A),
            "%.4f" % (100 * (1 - xa) / (1 - xas)), "%.5f" % fahrenheit(Tdp),
            "%.4f" % ashrae_enthalpy(T, P, A)]


# The wet bulb of nearly dry air (0.1 % RH), below which a DB+WB pair is refused, and the RH of
# the state whose wet bulb lies 0.05 F above it: what the rounding of a wet bulb typed to 0.1 F
# can mean at the edge.
NEARLY_DRY = [(101325.0, t) for t in (-40, -30, 0, 60)]


def nearly_dry_row(args):
    p_pa, t_db = args
    P = p_pa / 1e6
    T = kelvin(t_db)
    xas = mole_fraction_from_mass_fraction(saturation(T, P))
    A = mass_fraction_from_mole_fraction(1 - 0.001 * (1 - xas))
    Tdp = dew_point(P, A, ideal_dew_point(P, 0.001 * (1 - xas), T))
    t_wb = fahrenheit(wet_bulb(T, P, A, Tdp - 0.5))
    A1 = mass_fraction_from_wet_bulb(T, kelvin(t_wb + 0.05), P)
    rh1 = 100 * (1 - mole_fraction_from_mass_fraction(A1)) / (1 - xas)
    return ["%.2f" % p_pa, "%g" % t_db, "%.5f" % t_wb, "%.4f" % rh1]


# Pairs of wet bulb and dew point whose 0.1 % RH state (the same wet bulb) would lie far above
# the boiling point, up to the highest wet bulb the input checks take, at sea level, 5,000 ft
# (84307 Pa) and 10,000 ft (69681 Pa).
WET_BULB_AND_DEW_POINT = [(p, wb, dew) for p in (101325.0, 84307.0, 69681.0)
                          for wb, dew in ((113, 110), (120, 115), (150, 148), (190, 189.9))]


def state_from_wet_bulb_and_dew_point(args):
    p_pa, t_wb, t_dp = args
    P = p_pa / 1e6
    Ts = kelvin(t_wb)
    A = saturation(kelvin(t_dp), P)
    W = humidity_ratio(A)
    As, es, hc = saturated_terms(Ts, P)
    Ws = humidity_ratio(As)

    def residual(T):
        return enthalpy(T, P, A) / A + (Ws - W) * hc - es
    T = brentq(residual, Ts, Ts + 400, xtol=1e-9, rtol=1e-14)
    xas = mole_fraction_from_mass_fraction(saturation(T, P)) if T < boiling_point(P) - 0.2 else None
    rh = "%.4f" % (100 * (1 - mole_fraction_from_mass_fraction(A)) / (1 - xas)) if xas else ""
    return ["%.2f" % p_pa, "%g" % t_wb, "%g" % t_dp, "%.5f" % fahrenheit(T), "%.9e" % W, rh]


# Dry bulb and a wet bulb just above 32 F taken over liquid water, where the state it defines
# also has a wet bulb over ice (the balance steps with the condensed phase at 273.15 K): the
# state's humidity ratio and its wet bulb by the ice-root convention.
LIQUID_WET_BULBS = [(101325.0, 36, 32.2), (101325.0, 40, 32.5), (101325.0, 50, 33.0),
                    (101325.0, 40, 33.0), (84307.0, 50, 33.0), (84307.0, 45, 32.2),
                    (69681.0, 55, 32.2), (69681.0, 55, 33.0), (69681.0, 40, 32.5)]


def liquid_wet_bulb_row(args):
    p_pa, t_db, t_wb = args
    P = p_pa / 1e6
    T = kelvin(t_db)
    A = mass_fraction_from_wet_bulb(T, kelvin(t_wb), P)
    xw = 1 - mole_fraction_from_mass_fraction(A)
    Tdp = dew_point(P, A, ideal_dew_point(P, xw, T))
    Twb = wet_bulb(T, P, A, Tdp - 0.5)
    return ["%.2f" % p_pa, "%g" % t_db, "%g" % t_wb, "%.9e" % humidity_ratio(A),
            "%.5f" % fahrenheit(Twb), "%.5f" % fahrenheit(Tdp)]


# Dry bulb and a wet bulb over liquid water just above 32 F where the 0.1 % RH state of the dry bulb
# has its wet bulb over ice: the RH of the state the liquid wet bulb names, or none where that
# wet bulb lies below the liquid wet bulb of dry air (the balance would need a negative W).
LIQUID_WET_BULB_EDGE = [(101325.0, 49, 32.04), (101325.0, 49, 32.2), (101325.0, 50, 32.2),
                        (101325.0, 51, 32.05), (69681.0, 57, 32.15), (69681.0, 57, 32.3),
                        (69681.0, 58, 32.05)]


def liquid_wet_bulb_edge_row(args):
    p_pa, t_db, t_wb = args
    P = p_pa / 1e6
    T = kelvin(t_db)
    rh = ""
    try:
        xa = mole_fraction_from_mass_fraction(mass_fraction_from_wet_bulb(T, kelvin(t_wb), P))
        xas = mole_fraction_from_mass_fraction(saturation(T, P))
        rh = "%.4f" % (100 * (1 - xa) / (1 - xas))
    except ValueError:  # no humidity ratio of 0 or more balances it
        pass
    return ["%.2f" % p_pa, "%g" % t_db, "%g" % t_wb, rh]


def write_table(name, header, rows):
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, name), "w", newline="") as out:
        w = csv.writer(out, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def water_row(t_f):
    """Saturated liquid and saturated vapour at t_f (F), kJ/kg on the IAPWS-95 reference (liquid
    at the triple point)."""
    T = kelvin(t_f)
    return ["%g" % t_f, "%.4f" % IAPWS95(T=T, x=0).h, "%.4f" % IAPWS95(T=T, x=1).h]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    cases = []
    for p in PRESSURES:
        boiling = fahrenheit(boiling_point(p / 1e6))
        cases += [(p, t, rh) for t in DRY_BULBS for rh in REL_HUMIDITIES if t < boiling - 3]
    cases += EXTRA_STATES
    with Pool(4) as pool:
        rows = pool.map(state_row, cases, chunksize=1)
    with open(os.path.join(here, "iapws_moist_air.csv"), "w", newline="") as out:
        w = csv.writer(out, lineterminator="\n")
        w.writerow(["p_Pa", "t_db_F", "RH_pct", "W", "t_wb_F", "t_dp_F", "pair_t_wb_F",
                    "pair_W"])
        w.writerows(rows)
    with Pool(4) as pool:
        by_w = pool.map(state_from_humidity_ratio, DRY_BULB_AND_HUMIDITY_RATIO, chunksize=1)
        by_wb = pool.map(state_from_wet_bulb, DRY_BULB_AND_WET_BULB, chunksize=1)
    with open(os.path.join(here, "iapws_dry_bulb_and_humidity_ratio.csv"), "w", newline="") as out:
        w = csv.writer(out, lineterminator="\n")
        w.writerow(["p_Pa", "t_db_F", "W", "t_wb_F", "t_dp_F", "h_kJ_per_kg_dry_air"])
        w.writerows(by_w)
    with open(os.path.join(here, "iapws_dry_bulb_and_wet_bulb.csv"), "w", newline="") as out:
        w = csv.writer(out, lineterminator="\n")
        w.writerow(["p_Pa", "t_db_F", "t_wb_F", "W", "RH_pct", "t_dp_F", "h_kJ_per_kg_dry_air"])
        w.writerows(by_wb)
    with open(os.path.join(here, "iapws_water.csv"), "w", newline="") as out:
        w = csv.writer(out, lineterminator="\n")
        w.writerow(["t_F", "h_saturated_liquid_kJ_per_kg", "h_saturated_vapour_kJ_per_kg"])
        w.writerows(water_row(t) for t in [40, 60, 100, 150, 200, 212, 230, 300])
    with Pool(4) as pool:
        nearly_dry = pool.map(nearly_dry_row, NEARLY_DRY, chunksize=1)
        by_wb_dew = pool.map(state_from_wet_bulb_and_dew_point, WET_BULB_AND_DEW_POINT,
                             chunksize=1)
        liquid = pool.map(liquid_wet_bulb_row, LIQUID_WET_BULBS, chunksize=1)
        liquid_edge = pool.map(liquid_wet_bulb_edge_row, LIQUID_WET_BULB_EDGE, chunksize=1)
    write_table("iapws_nearly_dry_air.csv",
                ["p_Pa", "t_db_F", "t_wb_at_0.1_pct_F", "RH_at_wb_plus_0.05_F_pct"], nearly_dry)
    write_table("iapws_wet_bulb_and_dew_point.csv",
                ["p_Pa", "t_wb_F", "t_dp_F", "t_db_F", "W", "RH_pct"], by_wb_dew)
    write_table("iapws_liquid_wet_bulb.csv",
                ["p_Pa", "t_db_F", "t_wb_liquid_F", "W", "t_wb_F", "t_dp_F"], liquid)
    write_table("iapws_liquid_wet_bulb_edge.csv", ["p_Pa", "t_db_F", "t_wb_liquid_F", "RH_pct"],
                liquid_edge)


if __name__ == "__main__":
    main()
