#!/usr/bin/env python3
"""kestro calc --batch as a Unix filter, from outside: its output read back
by Python's csv and json readers, results visible while the input is still
open, a stop signal leaving every finished case on standard output, and
memory that does not grow with the input.

Usage: batch_filter.py path/to/kestro [--no-memory-check]
"""
import csv
import io
import json
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

KESTRO = sys.argv[1]
CHECK_MEMORY = "--no-memory-check" not in sys.argv
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def run(args, data):
    p = subprocess.run([KESTRO, "calc"] + args, input=data.encode(), capture_output=True,
                       timeout=120)
    return p.returncode, p.stdout.decode(), p.stderr.decode()


def read_line(stream, timeout):
    """One line of a pipe, or None when none came in time."""
    line = b""
    end = time.monotonic() + timeout
    while not line.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            return None
        byte = os.read(stream.fileno(), 1)
        if not byte:
            return None
        line += byte
    return line.decode()


SCHEDULE = "loan-amortization-w-balloon-option"


def schedule_line(principal, rate, years):
    return f'{principal},{rate},{years},2026,1,"",N,N,N,D\n'


# A table calculator's batch with --csv loads in csv.DictReader with every
# row of every case, each row complete.
cases = [(200000, 7.5, 30), (90000, 6, 15), (350000, 4.25, 30)]
status, out, err = run([SCHEDULE, "--csv", "--batch", "-"],
                       "".join(schedule_line(*c) for c in cases))
check(status == 0, f"csv batch status {status}: {err}")
rows = list(csv.DictReader(io.StringIO(out)))
for number, (principal, rate, years) in enumerate(cases, start=1):
    mine = [r for r in rows if r["line"] == str(number)]
    check(len(mine) == years * 12, f"case {number}: {len(mine)} rows, not {years * 12}")
    check(all(all(v not in (None, "") for v in r.values()) for r in mine),
          f"case {number}: a row with a missing field")
    check(all(len(v.partition(".")[2]) <= 2 for r in mine for k, v in r.items()),
          f"case {number}: a figure with more decimals than the screen shows")
    check(float(mine[-1]["balance"]) == 0, f"case {number}: last balance {mine[-1]['balance']}")
print(f"csv: {len(rows)} rows read back for {len(cases)} cases")

# Without --csv the same batch gives one summary line per case.
status, out, err = run([SCHEDULE, "--batch", "-"], "".join(schedule_line(*c) for c in cases))
summary = list(csv.DictReader(io.StringIO(out)))
check([r["line"] for r in summary] == ["1", "2", "3"], f"summary lines: {out!r}")
check(len(summary) == 3 and all(len(v.partition(".")[2]) <= 2 for r in summary
                                for v in r.values()),
      f"summary figures as shown: {summary}")

# --json --batch: one document per input line that is not blank, refused
# lines among them.
given = ["12,30,7.5,200000", "12,30,0,1000", "", "12,15", "x", "12,15,6,90000"]
status, out, err = run(["loan-payment", "--json", "--batch", "-"], "\n".join(given) + "\n")
documents = [json.loads(line) for line in out.splitlines()]
expected = [i + 1 for i, g in enumerate(given) if g.strip()]
check([d["line"] for d in documents] == expected, f"json lines {[d['line'] for d in documents]}")
check(status == 2, f"json batch with refused lines: status {status}")
for d in documents:
    refused = "error" in d
    check(refused == (given[d["line"] - 1] in ("12,30,0,1000", "12,15", "x")),
          f"line {d['line']}: {d}")
    if refused:
        check(f"line {d['line']}: {d['error']}" in err, f"line {d['line']} not on stderr: {err}")
print(f"json: {len(documents)} documents for {len(expected)} lines")

# Results come while the input is still open.
p = subprocess.Popen([KESTRO, "calc", "loan-payment", "--batch", "-"], stdin=subprocess.PIPE,
                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
start = time.monotonic()
p.stdin.write(b"12,30,7.5,200000\n")
p.stdin.flush()
header = read_line(p.stdout, 10)
first = read_line(p.stdout, 10)
seen = time.monotonic() - start
check(header == "line,payment,total_interest,total_repaid\n", f"header {header!r}")
check(first == "1,1398.43,303434.45,503434.45\n", f"first result {first!r}")
print(f"streaming: first result {seen * 1000:.1f} ms after its line, input still open")
p.stdin.write(b"12,15,6,90000\n")
p.stdin.flush()
check(read_line(p.stdout, 10) == "2,759.47,46704.81,136704.81\n", "second result")
# A stop signal while it waits: what was done is out, and it ends by the signal.
p.send_signal(signal.SIGTERM)
rest = p.stdout.read()
p.wait(timeout=10)
check(p.returncode == -signal.SIGTERM, f"stopped by SIGTERM: status {p.returncode}")
check(rest == b"", f"nothing after the stop: {rest!r}")
p.stdin.close()

# Stopped in the middle of a long input: every line on stdout is whole,
# numbered from 1 on without a gap.
with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
    for i in range(300000):
        f.write(f"12,{5 + i % 26},{3 + (i % 70) / 10:.2f},{10000 + 37 * i}\n")
    big = f.name
try:
    p = subprocess.Popen([KESTRO, "calc", "loan-payment", "--batch", big],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    got = read_line(p.stdout, 10)
    check(got is not None, "no output from a long batch")
    p.send_signal(signal.SIGTERM)
    rest = p.stdout.read().decode()
    p.wait(timeout=10)
    lines = (got or "") + rest
    lines = lines.splitlines()
    check(p.returncode == -signal.SIGTERM, f"long batch stopped: status {p.returncode}")
    numbers = [int(l.split(",")[0]) for l in lines[1:]]
    check(numbers == list(range(1, len(numbers) + 1)), "lines missing or out of order")
    check(all(len(l.split(",")) == 4 for l in lines[1:]), "a line cut short")
    check(0 < len(numbers) < 300000, f"{len(numbers)} cases before the stop")
    print(f"interrupted: {len(numbers)} whole cases on stdout before SIGTERM")

    if CHECK_MEMORY:
        # Memory stays flat: the whole file through, peak resident size in
        # kilobytes as GNU time reads it from the finished process.
        timed = subprocess.run(["/usr/bin/time", "-f", "%M", KESTRO, "calc", "loan-payment",
                                "--batch", big], stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, check=True)
        peak = int(timed.stderr.split()[-1])
        check(peak < 8 * 1024, f"peak memory {peak} KB for 300,000 cases")
        print(f"memory: peak {peak} KB for 300,000 cases")
finally:
    os.unlink(big)

print("failures:", len(failures))
sys.exit(1 if failures else 0)
