#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one sweep of kaldrix-cli commands through two builds and compares them byte for byte.

Usage: tests/cli/compare_cli.py OLD-kaldrix-cli NEW-kaldrix-cli [--jobs N]

For a change that must not change what the program prints (a refactoring of the engine or the
commands): build the program before the change once, keep that binary, and run this against the
build after it. Every command's standard output, standard error and exit status must be the
same. The sweep:
  state    the six validated pairs on a grid of values around every check's boundary (failed
           checks, refused RH and dew points, rejected pairs with their suggested state,
           unsolvable pairs), the humidity-ratio pairs (DB+W, W+H with and without a start),
           at eight pressures from 5000 to 200000 Pa (one through --altitude), with standard
           and local CFM, JSON and report output, flows of 0, negative, "1,000" and out of
           range, and the argument errors;
  process  every operation on a grid of inputs with standard and local CFM at four
           pressures, with flows that cancel, zero and negative flows, targets below the
           incoming state and targets that can not be reached;
  grid     one file of rows of every pair (the same values as the states, failing rows among
           them, rows with no input, "72F"-style cells) with --keep-going in TSV and CSV at
           every pressure and flow mode, once without --keep-going and once with --strict.
Prints what it ran and every difference; exit status 1 when anything differs.
"""

import argparse
import concurrent.futures
import itertools
import os
import subprocess
import sys
import tempfile

PRESSURES = [
    ["--pressure", "5000"],
    ["--altitude", "60,000 ft"],
    ["--pressure", "30000"],
    ["--pressure", "59294.91"],
    ["--pressure", "69692"],
    [],  # the default, 101325 Pa
    ["--pressure", "150000"],
    ["--pressure", "200000"],
]
FLOW_MODES = [[], ["--local-cfm"]]

DRY_BULBS = ["-150.1", "-150", "-148", "-40", "0", "31.9", "32.02", "50", "70", "95", "140",
             "180", "190", "190.1"]
RHS = ["-5", "0", "0.1", "2", "25", "50", "90", "100", "100.5", "abc", "50 %"]
# Wet bulbs and dew points below a dry bulb by these amounts (negative: above it).
DEPRESSIONS = [-1, 0, 0.05, 1, 5, 15, 30, 60, 100, 300]
DEW_POINTS = ["-200.5", "-150.1", "-150", "-100", "-40", "0", "32", "50", "70", "120", "190",
              "191"]
HUM_RATIOS = ["-0.001", "0", "1e-07", "0.001", "0.0078161", "0.02", "0.1", "1"]
ENTHALPIES = ["-20", "0", "10", "25.367", "50", "200"]


def number(x):
    return ("%.6g" % x)


def below(value, depression):
    return number(float(value) - depression)


def validated_pairs():
    """(option name, value) pairs of the six pairs the calculator validates."""
    for db, rh in itertools.product(DRY_BULBS, RHS):
        yield [("db", db), ("rh", rh)]
    for db, d in itertools.product(DRY_BULBS, DEPRESSIONS):
        yield [("db", db), ("wb", below(db, d))]
        yield [("db", db), ("dew", below(db, d))]
    for wb, rh in itertools.product(DRY_BULBS, RHS):
        yield [("wb", wb), ("rh", rh)]
    for dew, rh in itertools.product(DEW_POINTS, RHS):
        yield [("dew", dew), ("rh", rh)]
    for wb, d in itertools.product(DRY_BULBS, DEPRESSIONS):
        yield [("wb", wb), ("dew", below(wb, d))]


def humidity_ratio_pairs():
    for db, w in itertools.product(DRY_BULBS, HUM_RATIOS):
        yield [("db", db), ("w", w)]
    for w, h in itertools.product(HUM_RATIOS, ENTHALPIES):
        yield [("w", w), ("h", h)]
        yield [("db", "20"), ("w", w), ("h", h)]


def options(pair):
    args = []
    for name, value in pair:
        args += ["--" + name, value]
    return args


def state_cases():
    cases = []
    for pressure, flow in itertools.product(PRESSURES, FLOW_MODES):
        for pair in itertools.chain(validated_pairs(), humidity_ratio_pairs()):
            cases.append(["state"] + options(pair) + ["--cfm", "1000"] + pressure + flow)
    # The report, and the flows.
    for pressure in (PRESSURES[2], PRESSURES[5]):
        for flow in FLOW_MODES:
            for pair in validated_pairs():
                cases.append(["state"] + options(pair) + ["--cfm", "2500", "--format", "report"] +
                             pressure + flow)
    for cfm in ["0", "-500", "1,000", "1e15", "1e16", "-1e15", "abc", "", "72F"]:
        for flow in FLOW_MODES:
            for fmt in ["json", "report"]:
                cases.append(["state", "--db", "70", "--rh", "50", "--cfm", cfm, "--format", fmt] +
                             flow)
                cases.append(["state", "--db", "70", "--w", "0.01", "--cfm", cfm, "--format",
                              fmt] + flow)
    # Argument errors.
    cases += [
        ["state"], ["state", "--db", "70"], ["state", "--db", "70", "--wb", "60", "--rh", "50"],
        ["state", "--db", "70", "--h", "20"], ["state", "--db", "70", "--rh", "50", "--pressure",
                                                "4999.9"],
        ["state", "--db", "70", "--rh", "50", "--pressure", "200001"],
        ["state", "--db", "70", "--rh", "50", "--pressure", "abc"],
        ["state", "--db", "70", "--rh", "50", "--altitude", "2 ft"],
        ["state", "--db", "70", "--rh", "50", "--altitude", "sea level", "--pressure", "1e5"],
        ["state", "--db", "70", "--rh", "50", "--format", "xml"],
        ["state", "--db", "70", "--db", "71", "--rh", "50"],
        ["state", "--db", "70", "--rh", "50", "extra"],
        ["state", "--w", "abc", "--db", "70"], ["state", "--help"],
    ]
    return cases


PROCESS_INPUTS = {
    "mix": [
        ["--db1", db1, "--wb1", wb1, "--cfm1", c1, "--db2", db2, "--rh2", rh2, "--cfm2", c2]
        for (db1, wb1), (db2, rh2), (c1, c2) in itertools.product(
            [("95", "75"), ("70", "58.4406"), ("20", "15"), ("160", "100"), ("70", "80"),
             ("70", "40")],
            [("70", "50"), ("40", "20"), ("90", "95"), ("-40", "50"), ("70", "0")],
            [("1000", "1000"), ("3000", "1000"), ("1000", "-1000"), ("500", "-400"),
             ("0", "1000"), ("1000", "0")])
    ],
    "add-heat": [
        ["--db", db, "--rh", rh, "--flow", flow, "--btuh", q]
        for db, rh, flow, q in itertools.product(
            ["-20", "30", "70", "95", "150"], ["10", "50", "100"], ["5", "74", "0", "-1"],
            ["0", "500", "10000", "-50000", "1e12"])
    ],
    "add-water": [
        ["--db", db, "--wb", wb, "--flow", "74", "--water", water, "--water-temp", t]
        for (db, wb), water, t in itertools.product(
            [("95", "75"), ("70", "58.4406"), ("40", "35"), ("120", "80")],
            ["0", "1", "5", "50", "-2"], ["32", "60", "212", "230", "300"])
    ],
    "humidify-to-dew": [
        ["--db", db, "--wb", wb, "--target", target, "--water-temp", t, "--flow", flow]
        for (db, wb), target, t, flow in itertools.product(
            [("95", "75"), ("70", "58.4406"), ("40", "35")], ["30", "50.5", "57", "60", "80"],
            ["60", "230"], ["74", "0"])
    ],
    "humidify-to-wb": [
        ["--db", db, "--wb", wb, "--target", target, "--water-temp", t, "--flow", flow]
        for (db, wb), target, t, flow in itertools.product(
            [("95", "75"), ("70", "58.4406"), ("40", "35")], ["30", "58.4406", "65", "76", "90"],
            ["60", "230"], ["74", "0"])
    ],
    "heat-to-db": [
        ["--db", db, "--rh", rh, "--target", target, "--flow", flow]
        for db, rh, target, flow in itertools.product(
            ["30", "70", "95"], ["10", "50", "100", "0"], ["20", "55", "70", "120", "250"],
            ["74", "0"])
    ],
}


def process_cases():
    cases = []
    for pressure in (PRESSURES[0], PRESSURES[2], PRESSURES[5], PRESSURES[7]):
        for flow in FLOW_MODES:
            for op, inputs in PROCESS_INPUTS.items():
                for args in inputs:
                    cases.append(["process", op] + args + pressure + flow)
    cases += [
        ["process"], ["process", "--help"], ["process", "stir"], ["process", "mix", "--help"],
        ["process", "add-heat", "--db", "70", "--rh", "50", "--flow", "74"],
        ["process", "add-heat", "--db", "70", "--rh", "50", "--flow", "74", "--btuh", "x"],
    ]
    return cases


def grid_rows():
    """Rows of DB, WB, RH, Dew, CFM: every pair over the values of the states."""
    rows = ["DB,WB,RH,Dew,CFM"]
    for pair in validated_pairs():
        cells = {"db": "", "wb": "", "rh": "", "dew": ""}
        cells.update(dict(pair))
        rows.append(",".join([cells["db"], cells["wb"], cells["rh"], cells["dew"], "1000"]))
    rows += [",,50,,1000", ",,,,", "70,,50,40,500", "72F,,50 %,,1000", "70,60,50,,-300",
             "70,,50,,1e16", '"70","","50","","1,000"']
    return "\r\n".join(rows) + "\r\n"


def grid_cases(grid_file):
    cases = []
    for pressure, flow in itertools.product(PRESSURES, FLOW_MODES):
        for fmt in ["tsv", "csv"]:
            cases.append(["grid", "--keep-going", "--format", fmt, grid_file] + pressure + flow)
    cases.append(["grid", grid_file])
    cases.append(["grid", "--strict", "--keep-going", grid_file])
    return cases


def run(cli, args):
    done = subprocess.run([cli] + args, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=600)
    return done.returncode, done.stdout, done.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--jobs", type=int, default=4)
    a = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        grid_file = os.path.join(work, "rows.csv")
        with open(grid_file, "w", newline="") as f:
            f.write(grid_rows())
        groups = {"state": state_cases(), "process": process_cases(),
                  "grid": grid_cases(grid_file)}
        cases = [c for g in groups.values() for c in g]

        def compare(args):
            return args, run(a.old, args), run(a.new, args)

        differences = 0
        statuses = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            for args, old, new in pool.map(compare, cases):
                statuses[old[0]] = statuses.get(old[0], 0) + 1
                if old != new:
                    differences += 1
                    if differences <= 20:
                        print("DIFFERENT: kaldrix-cli " + " ".join(args))
                        for name, o, n in zip(("status", "stdout", "stderr"), old, new):
                            if o != n:
                                print("  %s: %r\n    -> %r" % (name, o, n))

    grid_lines = grid_rows().count("\n") - 1
    print("compared %d commands: %d state, %d process, %d grid (%d rows each)" %
          (len(cases), len(groups["state"]), len(groups["process"]), len(groups["grid"]),
           grid_lines))
    print("exit statuses of the old build: " +
          ", ".join("%d: %d" % (k, v) for k, v in sorted(statuses.items())))
    if differences:
        print("%d commands differ" % differences)
        return 1
    print("no difference")
    return 0


if __name__ == "__main__":
    sys.exit(main())
