#!/usr/bin/env python3
"""Checks the SVG charts with the XML and SVG tools.

The sample program writes NAME.svg, NAME.txt and NAME.json (the facts the
chart must show) for the charts of a few schedules. For each chart:
  - xmllint --noout finds it well-formed, silently;
  - rsvg-convert renders it to a PNG without a word on standard error, and
    the PNG is as wide and as high as the SVG says (800 by its height);
  - its <text> elements hold the title and the terms; the balance axis is
    labelled 0 and four equal round steps up to the smallest round top that
    is not below the largest balance (round: 1, 1.5, 2, 2.5, 3, 4, 5, 6,
    7.5 or 8 times a power of ten), the bars' axis likewise in three steps
    up to the largest year; the time axis with years that have payments,
    the first one among them, in order; the legend with every marker's text;
    and one marker shape for every marker;
  - the text chart at 80 columns has no line wider than 80 and no escape.

Usage: svg_tools.py SAMPLE_PROGRAM
"""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
ROUND = [1, 1.5, 2, 2.5, 3, 4, 5, 6, 7.5, 8]


def round_steps():
    power = 1
    while True:
        for m in ROUND:
            yield m * power
        power *= 10


def expected_step(largest, steps):
    """The smallest round step whose `steps` multiples reach the largest value."""
    if largest <= 0:
        return 1
    for step in round_steps():
        if step * steps >= largest:
            return step


def money(text):
    return float(text.replace(",", ""))


def texts(root, cls):
    return [t.text or "" for t in root.iter(SVG + "text") if t.get("class") == cls]


def check(work, name):
    problems = []
    svg = os.path.join(work, name + ".svg")
    png = os.path.join(work, name + ".png")
    with open(os.path.join(work, name + ".json"), encoding="utf-8") as f:
        facts = json.load(f)

    lint = subprocess.run(["xmllint", "--noout", svg], capture_output=True, text=True)
    if lint.returncode != 0 or lint.stdout or lint.stderr:
        problems.append("xmllint: %s%s" % (lint.stdout, lint.stderr))
    render = subprocess.run(["rsvg-convert", "-o", png, svg], capture_output=True, text=True)
    if render.returncode != 0 or render.stderr:
        problems.append("rsvg-convert (%d): %s" % (render.returncode, render.stderr))
    root = ET.parse(svg).getroot()
    width, height = float(root.get("width")), float(root.get("height"))
    if root.get("viewBox") != "0 0 %s %s" % (root.get("width"), root.get("height")):
        problems.append("viewBox %r for %s x %s" % (root.get("viewBox"), width, height))
    size = None
    if os.path.exists(png):
        with open(png, "rb") as f:
            head = f.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
            problems.append("no PNG")
        else:
            size = struct.unpack(">II", head[16:24])
            if size != (800, round(height)):
                problems.append("PNG of %d x %d for an SVG of %s x %s" % (size + (width, height)))

    if texts(root, "title") != [facts["title"]]:
        problems.append("title %r" % texts(root, "title"))
    if texts(root, "terms") != [facts["terms"]]:
        problems.append("terms %r" % texts(root, "terms"))
    labels = 0
    for cls, steps, largest in (("balance-axis", 4, facts["largestBalance"]),
                                ("bars-axis", 3, facts["largestYear"])):
        got = [money(t) for t in texts(root, cls)]
        step = expected_step(largest, steps)
        want = [k * step for k in range(steps + 1)]
        labels += len(got)
        if got != want:
            problems.append("%s labelled %s, not %s (largest %s)" % (cls, got, want, largest))
    years = [int(t) for t in texts(root, "year-axis")]
    labels += len(years)
    if not years or years[0] != facts["years"][0] or years != sorted(years) or \
            any(y not in facts["years"] for y in years):
        problems.append("years %s for %s" % (years, facts["years"]))
    legend = texts(root, "legend")
    for want in ["balance owed", "principal", "interest"] + facts["legend"]:
        if want not in legend:
            problems.append("no %r in the legend %s" % (want, legend))
    shapes = sum(1 for e in root.iter() if e.tag in (SVG + "path", SVG + "circle")
                 and e.find(SVG + "title") is not None and e.find(SVG + "title").text in facts["legend"])
    if shapes != facts["markers"]:
        problems.append("%d marker shapes for %d markers" % (shapes, facts["markers"]))

    with open(os.path.join(work, name + ".txt"), encoding="utf-8") as f:
        for n, line in enumerate(f.read().split("\n"), 1):
            if len(line) > 80 or "\x1b" in line:
                problems.append("text line %d: %r" % (n, line))
    return problems, size, labels


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in ("xmllint", "rsvg-convert"):
        if shutil.which(tool) is None:
            print("FAIL: %s is not installed (Debian: libxml2-utils, librsvg2-bin)" % tool)
            return 1
    work = tempfile.mkdtemp(prefix="chart-svg.")
    try:
        made = subprocess.run([sys.argv[1], work], capture_output=True, text=True)
        print(made.stdout.strip())
        if made.returncode != 0:
            print("FAIL: the sample program failed: " + made.stderr)
            return 1
        names = sorted(f[:-5] for f in os.listdir(work) if f.endswith(".json"))
        failed, labels = 0, 0
        for name in names:
            problems, size, n = check(work, name)
            labels += n
            print("%s: %s, %d labels%s" % (name, "%d x %d PNG" % size if size else "no PNG", n,
                                           "" if problems else ", good"))
            if problems:
                failed += 1
                print("FAIL: %s: %s" % (name, "\n  ".join(problems)))
        print("%d charts checked with xmllint and rsvg-convert, %d axis labels, %d failing"
              % (len(names), labels, failed))
        return 0 if names and failed == 0 else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
