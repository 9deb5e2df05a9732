#!/bin/bash
# Internal Rate of Return from the Business menu with twelve cash flows in
# the built program: the prompts page ten to a screen, and the rate of
# twelve returns of 100 on 1,000 is shown on row 23.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
start_kestro
wait_for_menu
send_keys Right Right
wait_for "Internal Rate of Return (IRR)"
send_keys I Enter
answer "Enter amount of initial investment:" 1000
answer "Enter NUMBER of cash flow periods:" 12
for i in $(seq 1 12); do
    answer "$(printf 'Enter amount for period %3d' "$i")" 100
    if [ "$i" -eq 10 ]; then
        wait_for "Enter amount for period  11"
        [ -z "$(row 13 | tr -d ' ')" ] || fail "the rows below period 11 were not cleared"
        row 12 | grep -q "^Enter amount for period  11" || fail "period 11 is not asked on row 12"
    fi
done
wait_for "Internal Rate of Return (IRR) is"
row 23 | grep -q "Internal Rate of Return (IRR) is   2.9229%" || fail "unexpected rate: $(row 23)"
row 13 | grep -q "^Enter amount for period  12" || fail "period 12 is not on row 13"
pass "twelve cash flows page after the tenth and give 2.9229 % a period"
wait_for "Another (Y/N)?"
send_keys n
wait_for_menu
