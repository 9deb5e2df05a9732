#!/usr/bin/env bash
# The layering check must name each kind of violation in a small tree made
# for it, and pass the same tree once the violations are gone.
set -u
check=${1:?usage: self_test.sh CHECK_SCRIPT}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{console,format,framework,invest,loan,measure,shell,wiring}

cat >"$tree/console/console.cpp" <<'SRC'
#include <unistd.h>
#include "console/console.h"
SRC
cat >"$tree/framework/context.cpp" <<'SRC'
#include "console/console.h"
#include "framework/calculation_inputs.h"
SRC
cat >"$tree/loan/loan.cpp" <<'SRC'
#include "invest/tvm.h"
#include "framework/screen.h"
SRC
cat >"$tree/shell/app.cpp" <<'SRC'
#include "loan/loan.h"
SRC
# What is allowed: console/ and main.cpp reach the host; snprintf from
# <cstdio>, calendar arithmetic with <chrono>, member functions that share
# a host call's name and words in comments are not host access.
cat >"$tree/console/files.cpp" <<'SRC'
#include <fstream>
#include <thread>
std::FILE* f = std::fopen("x", "r");
auto t = std::chrono::system_clock::now();
SRC
cat >"$tree/main.cpp" <<'SRC'
#include <cstdio>
#include <iostream>
int main() { std::printf("kestro\n"); std::fwrite("", 1, 0, stdout); }
SRC
cat >"$tree/loan/table.cpp" <<'SRC'
#include <chrono>
#include <cstdio>
int n = std::snprintf(buffer, sizeof buffer, "%3d", v);
auto d = std::chrono::year_month_day{std::chrono::year{1994}, std::chrono::month{6}, std::chrono::day{5}};
double t = schedule.time(3);
lines->remove(4);
// the time (in years) it takes; remove(this) is a comment
SRC

out=$(bash "$check" "$tree")
if [ $? -ne 0 ]; then
    echo "FAIL: a clean tree was refused:"
    echo "$out"
    exit 1
fi

# One violation of each kind.
echo '#include "shell/app.h"' >>"$tree/framework/context.cpp"
echo '#include "invest/tvm.h"' >>"$tree/framework/context.cpp"
echo '#include "framework/context.h"' >>"$tree/console/console.cpp"
echo '#include "shell/menu.h"' >>"$tree/loan/loan.cpp"
echo '#include <sys/stat.h>' >>"$tree/loan/loan.cpp"
echo '#include <dirent.h>' >>"$tree/framework/context.cpp"
echo 'const char* home = std::getenv("HOME");' >>"$tree/invest/rates.cpp"
echo '#include "wiring/wiring.h"' >>"$tree/shell/app.cpp"
# Host access through the standard library, one of each.
cat >"$tree/measure/fuel.cpp" <<'SRC'
#include <fstream>
#include <filesystem>
#include <thread>
std::FILE* f = std::fopen("fuel.txt", "w");
const char* shell = std::getenv("SHELL");
int status = std::system("ls");
std::time_t now = std::time(nullptr);
clock_gettime(CLOCK_REALTIME, &ts);
auto start = std::chrono::system_clock::now();
std::this_thread::sleep_for(std::chrono::milliseconds(55));
std::rename("a", "b");
SRC

out=$(bash "$check" "$tree")
status=$?
expected=(
    "framework/context.cpp:3: framework/ must not include shell/app.h"
    "framework/context.cpp:4: framework/ must not include invest/tvm.h"
    "console/console.cpp:3: console/ must not include framework/context.h"
    "loan/loan.cpp:3: loan/ must not include shell/menu.h"
    "loan/loan.cpp:4: only console/ may include <sys/stat.h>"
    "framework/context.cpp:5: only console/ may include <dirent.h>"
    "invest/rates.cpp:1: only console/ may call getenv()"
    "shell/app.cpp:2: shell/ must not include wiring/wiring.h"
    "measure/fuel.cpp:1: only console/ may include <fstream>"
    "measure/fuel.cpp:2: only console/ may include <filesystem>"
    "measure/fuel.cpp:3: only console/ may include <thread>"
    "measure/fuel.cpp:4: only console/ may call fopen()"
    "measure/fuel.cpp:5: only console/ may call getenv()"
    "measure/fuel.cpp:6: only console/ may call system()"
    "measure/fuel.cpp:7: only console/ may call time()"
    "measure/fuel.cpp:8: only console/ may call clock_gettime()"
    "measure/fuel.cpp:9: only console/ may use system_clock"
    "measure/fuel.cpp:10: only console/ may use sleep_for"
    "measure/fuel.cpp:11: only console/ may call rename()"
)
fail=0
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1"; fail=1; }
for e in "${expected[@]}"; do
    grep -qxF "$e" <<<"$out" || { echo "FAIL: not reported: $e"; fail=1; }
done
count=$(grep -c ': ' <<<"$out")
[ "$count" -eq "${#expected[@]}" ] || { echo "FAIL: $count reports for ${#expected[@]} violations"; fail=1; }
if [ "$fail" -ne 0 ]; then
    echo "---- check output ----"
    echo "$out"
    exit 1
fi
echo "layering check: clean tree passes, all ${#expected[@]} violations reported"
