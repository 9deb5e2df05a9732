# A 30-year monthly amortization schedule (200,000 at 7.5 %), one line per
# payment and the totals: the peer "kestro calc" is timed beside.
principal, rate, years = 200000.0, 7.5, 30
i = rate / 1200
n = 12 * years
payment = principal * i / (1 - (1 + i) ** -n)
balance, itd = principal, 0.0
for k in range(1, n + 1):
    interest = int(balance * i * 100) / 100
    part = payment - interest
    if k == n:
        part = balance
    balance -= part
    itd += interest
    print(f"{k:4d} {payment:12.2f}{part:12.2f}{interest:12.2f}{itd:12.2f}{balance:12.2f}")
print(f"Total interest paid {itd:14,.2f}")
