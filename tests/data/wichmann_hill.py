# The Wichmann-Hill generator (AS 183) as the suite draws it: three
# multiplicative congruential generators, their scaled outputs summed in
# 32-bit floating point, each operation rounded to 32 bits.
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
