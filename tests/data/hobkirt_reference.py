# The order of the rows after the shuffle of a random subset: row i changes
# places with row K = INT(R * (N + 0.99999 - 1) + 1) for i = 1..N, R drawn
# from the Wichmann-Hill generator (AS 183) with its sum rounded to 32 bits
# after each operation. A case line: its name, the count N, then the row
# numbers in their shuffled order.
# Run: python3 hobkirt_reference.py > hobkirt_reference.txt
from wichmann_hill import WichmannHill


def shuffled(n, seeds):
    g = WichmannHill(*seeds)
    rows = list(range(1, n + 1))
    s = n + 0.99999 - 1.0
    for i in range(1, n + 1):
        k = min(max(int(g.draw() * s + 1.0), 1), n)
        rows[i - 1], rows[k - 1] = rows[k - 1], rows[i - 1]
    return rows


cases = [
    ('small', 5, (1, 2, 3)),
    ('thirty', 30, (12345, 23456, 30000)),
    ('ones', 12, (1, 1, 1)),
    ('zeros', 7, (0, 0, 0)),
    ('beyond', 10, (-7, 2147483647, 0)),
    ('largest', 999, (3, 5, 7)),
]
for name, n, seeds in cases:
    print(name, n, ' '.join(str(r) for r in shuffled(n, seeds)))
