# The order of the rows after the shuffle of a random subset: row i changes
# places with row K = INT(R * (N + 0.99999 - 1) + 1) for i = 1..N, R drawn
# from the Wichmann-Hill generator (AS 183) with its sum rounded to 32 bits
# after each operation. A case line: its name, the count N, then the row
# numbers in their shuffled order.
# Run: python3 hobkirt_reference.py > hobkirt_reference.txt
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def cdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def cmod(a, b):
    return a - b * cdiv(a, b)


class WichmannHill:
    def __init__(self, ix, iy, iz):
        self.ix, self.iy, self.iz = ix, iy, iz

    def draw(self):
        self.ix = 171 * cmod(self.ix, 177) - 2 * cdiv(self.ix, 177)
        self.iy = 172 * cmod(self.iy, 176) - 35 * cdiv(self.iy, 176)
        self.iz = 170 * cmod(self.iz, 178) - 63 * cdiv(self.iz, 178)
        if self.ix < 0:
            self.ix += 30269
        if self.iy < 0:
            self.iy += 30307
        if self.iz < 0:
            self.iz += 30323
        s = f32(f32(self.ix) / 30269.0)
        s = f32(s + f32(f32(self.iy) / 30307.0))
        s = f32(s + f32(f32(self.iz) / 30323.0))
        r = f32(s - math.trunc(s))
        # Seeds beyond their ranges can leave the sum below zero: the value
        # is then taken modulo 1 from below.
        if r < 0.0:
            r = f32(r + 1.0)
            if r == 1.0:
                r = 0.0
        return r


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
