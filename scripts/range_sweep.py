#!/usr/bin/env python3
"""Sweeps the monthly wind speed and the station elevation of both samples from one bound of
their range to the other, a whole year per value, through the built kalvano-prepare-run with
--run on a copy of the base folder, and looks for a jump in the results.

The wind of every month is set to the value at once (the inch-pound sample in mph, the SI one
in m/s); the elevation is the station line's last value (ft or m). Each run's site energy by
end use ("Site MBtus =" / "Site GJoules =": heating, hot water, cooling, fans, lights,
receptacles), the total air supply and the zones' design heating and cooling loads are
compared with those of the values either side: a value that stands off the straight line
through its neighbours by more than the step between them allows is a jump. Every run must
end with status 0.

Outside CI: it runs the engine a few hundred times (about a minute).

usage: scripts/range_sweep.py [BUILD] [STEPS]   (BUILD defaults to build/ of the checkout,
                                                STEPS to 120 per range)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The ranges (common/stationrange.h) in each sample's own units: inch-pound as the run reads
# them, SI to the tenth that the writer converts into them (150 mph is 67.056 m/s; 15000 ft is
# exactly 4572 m).
WIND = {False: (0.0, 150.0), True: (0.0, 67.0)}
ELEVATION = {False: (-2000.0, 15000.0), True: (-609.6, 4572.0)}


def set_wind(lines, value):
    """Every month of the WIND row at `value`."""
    out = list(lines)
    i = next(k for k, line in enumerate(lines) if line.startswith("WIND   "))
    out[i] = "WIND   " + "".join("%6s" % value for _ in range(12))
    return out


def set_elevation(lines, value):
    """The station line's elevation (its last word) at `value`."""
    out = list(lines)
    i = lines.index("WEATHER") + 2
    line = lines[i].rstrip()
    begin = line.rfind(" ") + 1
    out[i] = line[:begin] + value
    return out


def numbers(text, label):
    """The numbers that follow `label` on its line(s)."""
    out = []
    for line in text.splitlines():
        at = line.find(label)
        if at >= 0:
            out += [float(x) for x in re.findall(r"-?\d+\.?\d*", line[at + len(label):].split("|")[0])]
    return out


def results(base):
    with open(os.path.join(base, "temp", "sim$.out"), "rb") as f:
        text = f.read().decode("latin-1")
    site = numbers(text, "Site MBtus =") or numbers(text, "Site GJoules =")
    supply = numbers(text, "TOTAL AIR SUPPLY")
    # The design-load table of the zones: its rows begin with a zone number.
    design = []
    table = text.split("DESIGN HEATING LOAD", 1)
    if len(table) == 2:
        for line in table[1].splitlines()[3:]:
            if not re.match(r"\s*\d+\s", line):
                break
            design += [float(x) for x in re.findall(r"-?\d+\.?\d*", line[30:])][:6]
    return site[:6] + supply[:2] + design


def sweep(tool, base, project, lines, setter, lo, hi, steps, fmt):
    values = [lo + (hi - lo) * k / steps for k in range(steps + 1)]
    rows = []
    for v in values:
        with open(project, "wb") as f:
            f.write("\r\n".join(setter(lines, fmt % v)).encode("latin-1"))
        status = subprocess.run([tool, base, project, "--run"], capture_output=True).returncode
        if status != 0:
            rows.append((v, None))
            continue
        rows.append((v, results(base)))
    return rows


def jumps(rows, fmt):
    """Values whose results stand off the line through their neighbours."""
    out = []
    for k, (v, r) in enumerate(rows):
        if r is None:
            out.append("%s: status not 0" % (fmt % v))
            continue
        if k == 0 or k == len(rows) - 1 or rows[k - 1][1] is None or rows[k + 1][1] is None:
            continue
        before, after = rows[k - 1][1], rows[k + 1][1]
        for j, x in enumerate(r):
            if j >= len(before) or j >= len(after):
                break
            mid = (before[j] + after[j]) / 2
            step = abs(after[j] - before[j])
            # A smooth result lies near the mean of its neighbours: off it by no more than the
            # step across them, with room for the report's rounding (a tenth) and 2 per cent.
            room = step + 0.2 + 0.02 * max(abs(before[j]), abs(after[j]))
            if abs(x - mid) > room:
                out.append("%s: result %d is %g between %g and %g" % (fmt % v, j + 1, x, before[j], after[j]))
    return out


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "build")
    steps = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    tool = os.path.join(build, "tools", "kalvano-prepare-run")
    found, runs = [], 0
    with tempfile.TemporaryDirectory(prefix="range_sweep_") as scratch:
        base = os.path.join(scratch, "base")
        shutil.copytree(os.path.join(build, "base"), base, symlinks=True)
        project = os.path.join(scratch, "sweep.inp")
        for sample, si in (("SampleProject.inp", False), ("SampleSchool.inp", True)):
            with open(os.path.join(base, "sample", sample), "rb") as f:
                lines = f.read().decode("latin-1").split("\r\n")
            for name, setter, (lo, hi), fmt in (("wind", set_wind, WIND[si], "%.2f" if si else "%.1f"),
                                                ("elevation", set_elevation, ELEVATION[si], "%.1f")):
                rows = sweep(tool, base, project, lines, setter, lo, hi, steps, fmt)
                runs += len(rows)
                for case in jumps(rows, fmt):
                    found.append("%s %s %s" % (sample, name, case))
    print("%d runs" % runs)
    for case in found:
        print("JUMP " + case)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
