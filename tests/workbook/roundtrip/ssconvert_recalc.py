#!/usr/bin/env python3
"""Recomputes schedule workbooks with Gnumeric's ssconvert and holds every
figure against this program's own.

The sample program writes NAME.xlsx and NAME.json for a few chosen and many
random loans (see workbook_sample.cpp). For each workbook:
  1. ssconvert --recalc ignores the figures stored in the cells, recomputes
     every formula and writes each sheet as CSV; every schedule row (number,
     month, year, bonus mark, payment, principal, interest, interest to date,
     balance), every year total and the summary must equal the program's
     figures to the cent, and the rows must end where the program's end;
  2. the annual rate cell (found through the defined name AnnualRate) is
     changed to the second rate inside the .xlsx, ssconvert recomputes
     again, and the figures must equal the program's at that rate.

Usage: ssconvert_recalc.py SAMPLE_PROGRAM [RANDOM_LOANS [SEED]]
"""

import concurrent.futures
import csv
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

MONEY_ROW = ["payment", "principal", "interest", "interest to date", "balance"]


def cents(value):
    """A figure as the cent it shows: two decimals, no negative zero."""
    text = "%.2f" % float(value)
    return "0.00" if text == "-0.00" else text


# Figures that lie on a half cent: the program's double and the
# spreadsheet's number are the same figure but may stand on either side of
# the half, so one shows the cent below and the other the cent above.
TIES = [0]


def same_cent(got, want):
    if got == "":
        return False
    if cents(got) == cents(want):
        return True
    g, w = float(got), float(want)
    half = round(w * 100 - 0.5) + 0.5
    if abs(g - w) < 1e-6 * max(1.0, abs(w)) and abs(w * 100 - half) < 1e-6:
        TIES[0] += 1
        return True
    return False


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def find_cell(rows, text):
    for r, row in enumerate(rows):
        for c, cell in enumerate(row):
            if cell == text:
                return r, c
    return None


def recalc(xlsx, out_prefix, home):
    """Both sheets of the workbook recomputed, as lists of CSV rows."""
    env = dict(os.environ, HOME=home)
    result = subprocess.run(
        ["ssconvert", "--recalc", "-T", "Gnumeric_stf:stf_assistant", "-O",
         "format=raw separator=,", "-S", xlsx, out_prefix + ".%n.csv"],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, check=False)
    if result.returncode != 0:
        raise RuntimeError("ssconvert failed on %s: %s" % (xlsx, result.stdout.decode()[-400:]))
    return read_csv(out_prefix + ".0.csv"), read_csv(out_prefix + ".1.csv")


def compare(name, label, expected, schedule, years):
    """The differences between the recomputed sheets and the figures, and
    the number of figures compared."""
    problems = []
    compared = 0

    # The schedule: from the row after the heading "No." / "Period" to the
    # first row without a number.
    head = find_cell(schedule, "No.") or find_cell(schedule, "Period")
    if head is None:
        return ["%s %s: no schedule heading" % (name, label)], 0
    hr, hc = head
    got_rows = []
    for row in schedule[hr + 1:]:
        if hc >= len(row) or row[hc] == "":
            break
        got_rows.append(row)
    want_rows = expected["rows"]
    if len(got_rows) != len(want_rows):
        problems.append("%s %s: %d schedule rows, the program has %d"
                        % (name, label, len(got_rows), len(want_rows)))
    monthly = schedule[hr][hc] == "No."
    for i, (want, got) in enumerate(zip(want_rows, got_rows)):
        number, month, year, bonus = want[0], want[1], want[2], want[3]
        if monthly:
            texts = [(str(number), got[hc]), (month, got[hc + 1]), (str(year), got[hc + 2]),
                     (bonus, got[hc + 3])]
            money = got[hc + 4:hc + 9]
        else:
            texts = [(str(number), got[hc]), (str(year), got[hc + 1])]
            money = got[hc + 2:hc + 7]
        for w, g in texts:
            compared += 1
            if g != w:
                problems.append("%s %s row %d: %r where the program has %r"
                                % (name, label, i + 1, g, w))
        for what, w, g in zip(MONEY_ROW, want[4:9], money):
            compared += 1
            if not same_cent(g, w):
                problems.append("%s %s row %d %s: %s where the program has %s (%r)"
                                % (name, label, i + 1, what, g and cents(g), cents(w), w))

    # The year totals.
    head = find_cell(years, "Year")
    yr = head[0] if head else len(years)
    got_years = [row for row in years[yr + 1:] if row and row[0] != ""]
    want_years = expected["years"]
    if len(got_years) != len(want_years):
        problems.append("%s %s: %d years, the program has %d"
                        % (name, label, len(got_years), len(want_years)))
    for want, got in zip(want_years, got_years):
        compared += 3
        if got[0] != str(want[0]):
            problems.append("%s %s: year %r where the program has %r" % (name, label, got[0], want[0]))
        for what, w, g in (("principal", want[1], got[1]), ("interest", want[2], got[2])):
            if not same_cent(g, w):
                problems.append("%s %s year %s %s: %s where the program has %s (%r)"
                                % (name, label, want[0], what, g and cents(g), cents(w), w))

    # The summary: each label has its value below it.
    for what, w in expected["summary"].items():
        cell = find_cell(schedule, what)
        compared += 1
        if cell is None:
            problems.append("%s %s: no %s" % (name, label, what))
            continue
        g = schedule[cell[0] + 1][cell[1]]
        if not same_cent(g, w):
            problems.append("%s %s %s: %s where the program has %s"
                            % (name, label, what, g and cents(g), cents(w)))
    return problems, compared


def rate_cell(book):
    """The sheet file and the cell that the name AnnualRate stands for."""
    with zipfile.ZipFile(book) as z:
        workbook = z.read("xl/workbook.xml").decode("utf-8")
    m = re.search(r'<definedName name="AnnualRate">([^<]+)</definedName>', workbook)
    if not m:
        raise RuntimeError("%s: no defined name AnnualRate" % book)
    sheet, cell = m.group(1).split("!")
    if sheet != "Schedule":
        raise RuntimeError("%s: AnnualRate is on %s" % (book, sheet))
    return "xl/worksheets/sheet1.xml", cell.replace("$", "")


def with_rate(book, changed, rate):
    """A copy of the workbook whose rate cell holds `rate`."""
    member, cell = rate_cell(book)
    with zipfile.ZipFile(book) as z:
        parts = [(info, z.read(info.filename)) for info in z.infolist()]
    pattern = re.compile(r'(<c r="%s"[^>]*>)<v>[^<]*</v>(</c>)' % cell)
    with zipfile.ZipFile(changed, "w", zipfile.ZIP_DEFLATED) as z:
        for info, data in parts:
            if info.filename == member:
                text, n = pattern.subn(lambda m: "%s<v>%r</v>%s" % (m.group(1), rate, m.group(2)),
                                       data.decode("utf-8"))
                if n != 1:
                    raise RuntimeError("%s: the rate cell %s is not a number cell" % (book, cell))
                data = text.encode("utf-8")
            z.writestr(info, data)


def check(work, name):
    with open(os.path.join(work, name + ".json"), encoding="utf-8") as f:
        expected = json.load(f)
    home = os.path.join(work, "home-" + name)
    os.makedirs(home, exist_ok=True)
    book = os.path.join(work, name + ".xlsx")
    problems, compared = [], 0
    schedule, years = recalc(book, os.path.join(work, name), home)
    p, n = compare(name, "at %s%%" % expected["rate"], expected["figures"], schedule, years)
    problems += p
    compared += n
    changed = os.path.join(work, name + ".rate2.xlsx")
    with_rate(book, changed, expected["rate2"])
    schedule, years = recalc(changed, os.path.join(work, name + ".rate2"), home)
    p, n = compare(name, "at %s%% (rate cell changed)" % expected["rate2"], expected["figures2"],
                   schedule, years)
    problems += p
    compared += n
    shutil.rmtree(home, ignore_errors=True)
    return name, problems, compared, len(expected["figures"]["rows"]) + len(expected["figures2"]["rows"])


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    sample = sys.argv[1]
    random_loans = sys.argv[2] if len(sys.argv) > 2 else "300"
    seed = sys.argv[3] if len(sys.argv) > 3 else "20251214"
    if shutil.which("ssconvert") is None:
        print("FAIL: ssconvert (Debian package gnumeric) is not installed")
        return 1
    work = tempfile.mkdtemp(prefix="workbook-ssconvert.")
    try:
        started = time.monotonic()
        made = subprocess.run([sample, work, random_loans, seed], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, check=False)
        print(made.stdout.decode().strip())
        if made.returncode != 0:
            print("FAIL: the sample program failed")
            return 1
        names = sorted(f[:-5] for f in os.listdir(work) if f.endswith(".json"))
        failures, figures, rows, books = 0, 0, 0, 0
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            for name, problems, compared, n in pool.map(lambda n: check(work, n), names):
                books += 1
                figures += compared
                rows += n
                if problems:
                    failures += 1
                    print("FAIL: " + "\n  ".join(problems[:12]))
        print("%d workbooks recomputed twice (as written and with the rate changed): "
              "%d schedule rows, %d figures compared, %d of them on a half cent, "
              "%d workbooks differing (%.0f s)"
              % (books, rows, figures, TIES[0], failures, time.monotonic() - started))
        return 0 if failures == 0 and books == len(names) and books > 0 else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
