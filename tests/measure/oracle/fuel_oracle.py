#!/usr/bin/env python3
"""The fuel calculator from the command line against formulas written here
anew: single-precision values rounded to 32 bits after each 64-bit step, the
"per 10000" figures as 64-bit products of the single costs, and the pictures'
rounding (half away from zero on the value's 16- or 7-significant-digit
decimal form). Random cases with a fixed seed; every figure must agree.

usage: fuel_oracle.py path/to/kestro [CASES]"""
import random
import re
import struct
import subprocess
import sys
from decimal import Decimal, ROUND_HALF_UP


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def shown(value, decimals, digits):
    """The figure a picture shows: |v| at `digits` significant digits, then
    rounded half away from zero to `decimals` places, with thousands commas."""
    d = Decimal(repr(value)) if value != 0 else Decimal(0)
    if d != 0:
        d = Decimal(format(d, f".{digits - 1}e"))
    d = d.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    return f"{d:,.{decimals}f}"


KM_PER_MILE = single(1.609)


def expected(unit, q, p, miles, km):
    q, p, miles, km = single(q), single(p), single(miles), single(km)
    if miles > 0:
        mpu = single(miles / q)
        kpu = single(mpu * KM_PER_MILE)
    else:
        kpu = single(km / q)
        mpu = single(kpu / KM_PER_MILE)
    cpk = single(p / kpu)
    cpm = single(p / mpu)
    return {
        "miles per": shown(mpu, 2, 7),
        "cost per mile": shown(cpm, 3, 7),
        "per 10000 miles": shown(cpm * 10000.0, 2, 16),
        "km per": shown(kpu, 2, 7),
        "cost per km": shown(cpk, 3, 7),
        "per 10000 km": shown(cpk * 10000.0, 2, 16),
    }


PATTERNS = {
    "miles per": r"the miles per \w+ is\s+([\d,.]+) for",
    "cost per mile": r"a cost per mile of\s+([\d,.]+)",
    "per 10000 miles": r"cost per 10000 miles of\s+([\d,.]+)",
    "km per": r"kilometers per \w+ is\s+([\d,.]+) with",
    "cost per km": r"cost per kilometer of\s+([\d,.]+)",
    "per 10000 km": r"10000 kilometers is\s+([\d,.]+)",
}


def main():
    kestro = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    rng = random.Random(20261213)
    differences = 0
    checked = 0
    for _ in range(count):
        unit = rng.choice([1, 2])
        # Figures that fit their pictures: under 60 miles (95 kilometers) a
        # unit, a distance of at most 99,999.9, at most 999.999 units.
        by_miles = rng.random() < 0.5
        per_unit = rng.uniform(1, 60 if by_miles else 95)
        q = round(rng.uniform(1, min(999.999, 99999.9 / per_unit)), 3)
        p = round(rng.uniform(0.5, 9.999), 3)
        distance = round(per_unit * q, 1)
        answers = [str(unit), f"{q}", f"{p}"]
        answers += [f"{distance}"] if by_miles else ["0", f"{distance}"]
        out = subprocess.run([kestro, "calc", "fuel-consumption-cost-estimation", *answers],
                             capture_output=True, text=True)
        if out.returncode != 0:
            print(f"{answers}: status {out.returncode}: {out.stderr.strip()}")
            differences += 1
            continue
        want = expected(unit, q, p, distance if by_miles else 0, 0 if by_miles else distance)
        for name, pattern in PATTERNS.items():
            m = re.search(pattern, out.stdout)
            got = m.group(1) if m else None
            checked += 1
            if got != want[name]:
                differences += 1
                print(f"{' '.join(answers)}: {name} shows {got}, expected {want[name]}")
    print(f"{count} cases, {checked} figures, {differences} differences")
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()
