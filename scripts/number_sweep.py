#!/usr/bin/env python3
"""Mistypes every number of the project's weather rows, station elevation, design temperatures,
holidays and economics lines of both samples, one at a time, once per kind of typo (a lone
point, a second point, an exponent, pushed 40 columns, x1000, negated), and runs each through
the built kalvano-prepare-run with --run on a copy of the base folder.

A case passes when the tool refuses the project (status 10), the engine counts an input error
(status 1), or the run ends with status 0 and the sound file's report. A status 0 with another
report is listed: for x1000 and negated values it is a value within its range (to be read
against the README's ranges), for the other typos a fault. Outside CI: it runs the engine
hundreds of times.

usage: scripts/number_sweep.py [BUILD]   (BUILD defaults to build/ of the checkout)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

KINDS = [".", "1.2.3", "1e400", "pushed", "x1000", "negated"]


def typed(value, kind):
    if kind == ".":
        return "."
    if kind == "1.2.3":
        return value + (".2" if "." in value else ".1.2")
    if kind == "1e400":
        return "1e400"
    if kind == "x1000":
        return "%.10g" % (float(value) * 1000)
    if kind == "negated":
        return value[1:] if value.startswith("-") else "-" + value
    return value


def mistyped(line, begin, end, kind):
    """`line` with its word [begin, end) mistyped, as the test table does it."""
    if kind == "pushed":
        return line[:begin] + " " * 40 + line[begin:]
    typo = typed(line[begin:end], kind)
    prev = line[:begin].rstrip()
    room = begin - len(prev) - 1 + (end - begin)
    if len(typo) <= room:
        return line[:end - room] + " " * (room - len(typo)) + typo + line[end:]
    return line[:begin] + typo + line[end:]


def targets(lines):
    """(line index, begin, end) of every number in scope."""
    out = []
    labels = ("DB Ave ", "Ave Std", "DB Max ", "Max Std", "DP Ave ", "DP Std ", "SOLAR  ", "WIND   ")
    number_lines = ("An Hldays ", "Econ.Life ", "Mech.Life ", "SolarLife ", "Disc.Rate ", "Cost Esc. ",
                    "Elec.Cost ", "Elec.Esc. ", "Gas  Cost ", "Gas  Esc. ", "WaterCost ", "WaterEsc. ")
    weather = lines.index("WEATHER")
    for i, line in enumerate(lines):
        words = [(m.start(), m.end()) for m in re.finditer(r"\S+", line)]
        if line.startswith(labels):
            out += [(i, b, e) for b, e in words if b >= 7]
        elif line.startswith("DesTemps"):
            out += [(i, b, e) for b, e in words[1:]]
        elif line.startswith(number_lines) or i == weather + 2:
            out.append((i, words[-1][0], words[-1][1]))
    return out


def report(base):
    with open(os.path.join(base, "temp", "sim$.out"), "rb") as f:
        text = f.read().decode("latin-1")
    return re.sub(r"Date of Run:.{20}", "Date of Run:", text)


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "build")
    tool = os.path.join(build, "tools", "kalvano-prepare-run")
    faults, ranged, runs = [], [], 0
    with tempfile.TemporaryDirectory(prefix="number_sweep_") as scratch:
        base = os.path.join(scratch, "base")
        shutil.copytree(os.path.join(build, "base"), base, symlinks=True)
        project = os.path.join(scratch, "typo.inp")
        for sample in ("SampleProject.inp", "SampleSchool.inp"):
            with open(os.path.join(base, "sample", sample), "rb") as f:
                lines = f.read().decode("latin-1").split("\r\n")

            def run(text):
                with open(project, "wb") as f:
                    f.write("\r\n".join(text).encode("latin-1"))
                return subprocess.run([tool, base, project, "--run"], capture_output=True).returncode

            if run(lines) != 0:
                sys.exit("the sound %s does not run" % sample)
            sound = report(base)
            for i, b, e in targets(lines):
                for kind in KINDS:
                    edited = list(lines)
                    edited[i] = mistyped(lines[i], b, e, kind)
                    status = run(edited)
                    runs += 1
                    if status in (1, 10) or (status == 0 and report(base) == sound):
                        continue
                    case = "%s line %d %r (%s): status %d" % (sample, i + 1, edited[i], kind, status)
                    (ranged if kind in ("x1000", "negated") and status == 0 else faults).append(case)
    print("%d runs" % runs)
    for case in ranged:
        print("within its range? " + case)
    for case in faults:
        print("FAULT " + case)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
