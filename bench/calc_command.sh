#!/bin/bash
# Wall time of "kestro calc": a loan payment and a 30-year amortization
# schedule printed whole, beside the same schedule computed and printed by
# python3 and by bc (bench/tools/schedule.py, schedule.bc), each over 30
# runs of one hyperfine run (after 3 warm-up runs, without a shell in
# between). Prints min and median in ms.
#
# Usage: bench/calc_command.sh path/to/kestro
set -eu
KESTRO=${1:?usage: calc_command.sh path/to/kestro}
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 1; }
tools=$(cd "$(dirname "$0")/tools" && pwd)
# The system's python3 itself, not a version manager's wrapper script.
python=${PYTHON:-/usr/bin/python3}
out=$(mktemp "${TMPDIR:-/tmp}/kestro-calc.XXXXXX")
trap 'rm -f "$out"' EXIT
hyperfine -N --warmup 3 --runs 30 --export-json "$out" \
    -n loan-payment "$KESTRO calc loan-payment 12 30 7.5 200000" \
    -n 30-year-schedule "$KESTRO calc loan-amortization-w-balloon-option 200000 7.5 30 2026 1 '' N N N D" \
    -n python3-schedule "$python $tools/schedule.py" \
    -n bc-schedule "env BC_LINE_LENGTH=0 bc -l $tools/schedule.bc" \
    >/dev/null
python3 - "$out" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f'{r["command"]:<18} runs {len(r["times"])}  min {r["min"]*1000:6.2f} ms  median {r["median"]*1000:6.2f} ms')
PY
