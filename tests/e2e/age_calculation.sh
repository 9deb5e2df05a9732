#!/bin/bash
# Age Calculation from the Miscellaneous menu on 5 June 1994: a birth date
# after today is refused with a message and asked again; 09/15/66 gives the
# age in years, days, hours and minutes and 102 days till the birthday.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
start_kestro
wait_for_menu
send_keys Right Right Right Right Right Right
wait_for "Age Calculation"
send_keys Enter
answer_filling "Enter date of birth (i.e., 091566)" 060694
wait_for "The date of birth is later than today's date; please correct it"
row 10 | grep -q "You are" && fail "figures were shown for a date after today"
send_keys -l 091566
wait_for "days till your birthday"
row 6 | grep -q "Enter date of birth (i.e., 091566) 09/15/66" || fail "the date field does not show 09/15/66"
row 8 | grep -q "later than today" && fail "the message stayed after a good date"
row 10 | grep -q "You are  27.72 yrs, or  10,125 days, or  243,000 hrs, or  14,580,000 min. old" ||
    fail "the age line is wrong: $(row 10)"
row 13 | grep -q "102 days till your birthday" || fail "the days till the birthday are wrong: $(row 13)"
wait_for "Another (Y/N)?"
pass "the age on 5 June 1994 of someone born on 15 September 1966"
send_keys n
wait_for_menu
