# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests of the package kaldrix share: the command-line program of the same build, and
the grid's way of turning numbers into text, written again here from the program's rules."""

import json
import os
import subprocess

import numpy as np
import pytest


@pytest.fixture(scope="session")
def cli():
    path = os.environ.get("KALDRIX_CLI")
    if not path:
        pytest.fail("KALDRIX_CLI names the kaldrix-cli of the build (ctest sets it)")
    return path


def run_json(args):
    """kaldrix-cli with these arguments: its exit status, its JSON output (or None), stderr."""
    done = subprocess.run(args, capture_output=True, text=True, check=False)
    out = json.loads(done.stdout) if done.returncode == 0 else None
    return done.returncode, out, done.stderr


def messages(stderr):
    """The messages kaldrix-cli wrote on standard error, without the program's name before each
    line."""
    lines = []
    for line in stderr.splitlines():
        for prefix in ("kaldrix-cli: ", "kaldrix-cli:"):
            if line.startswith(prefix):
                line = line[len(prefix):]
                break
        lines.append(line)
    return "\n".join(lines)


def rounded(x, places):
    """Half up towards plus infinity, also for negative values: floor(x 10^n + 0.5) / 10^n."""
    scale = 10.0**places
    return np.floor(np.asarray(x) * scale + 0.5) / scale


def number_text(x):
    """The program's number text: up to 15 significant digits, no trailing zeros, never -0; a
    cell without a value (NaN here) reads n/a."""
    if np.isnan(x):
        return "n/a"
    text = "%.15g" % x
    return "0" if text == "-0" else text


def one_line(message):
    """A message as the command line writes it into a row: each line end one blank."""
    return message.replace("\n", " ")


def bits(a):
    """The doubles' bit patterns, so that equality means the same number to the last bit (NaN
    included)."""
    return np.ascontiguousarray(a, dtype=np.float64).view(np.uint64)
