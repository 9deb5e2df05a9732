"""The peer of kestro calc loan-payment --batch: the same CSV lines read,
the same payments computed (the loan payment formula in double precision)
and printed as the same CSV (figures to the cent), in a plain python3 loop.

Usage: python3 loan_payments.py < answers.csv > out.csv
"""
import sys

write = sys.stdout.write
write("line,payment,total_interest,total_repaid\n")
for number, line in enumerate(sys.stdin, 1):
    per_year, years, rate, principal = line.rstrip("\n").split(",")
    per_year = int(per_year)
    years = float(years)
    principal = float(principal)
    r = float(rate) / 100 / per_year
    n = per_year * years
    payment = principal * r / (1 - (1 + r) ** -n)
    repaid = payment * n
    write(f"{number},{payment:.2f},{repaid - principal:.2f},{repaid:.2f}\n")
