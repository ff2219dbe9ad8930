# Inputs of the fixtures that hold the outputs of two runs byte for byte, so
# that a change made for speed is seen not to change them: a UNF file of
# noisy distances between 30 row points and 24 column points in four
# dimensions (drisket-fixture.unf), a data file of 40 rows and 12 columns of
# which the last is the sum of two others (parnow-fixture.vec), and one of
# 50 rows and 9 independent columns (parnow-fixture-full.vec).
# The expected outputs are the programs' own, written by the runs the tests
# make (drisket_test.cpp, parnow_test.cpp) into the files named there.
# Run: python3 speed_fixtures.py
import math
import random

rng = random.Random(20240613)


def points(n, dims):
    return [[rng.uniform(-3.0, 3.0) for _ in range(dims)] for _ in range(n)]


rows, columns = points(30, 4), points(24, 4)
with open('drisket-fixture.unf', 'w', newline='') as f:
    f.write('%-80s\r\n%3d%3d\r\n' % ('Noisy distances of 30 and 24 points in four dimensions', 30, 24))
    for r in rows:
        for c in columns:
            f.write('%16.9E\r\n' % (math.dist(r, c) * math.exp(rng.gauss(0.0, 0.05))))

with open('parnow-fixture.vec', 'w', newline='') as f:
    f.write('%-80s\r\n%3d%3d\r\n' % ('Forty rows of twelve columns, the last the sum of the first two', 40, 12))
    for i in range(40):
        v = [round(rng.uniform(0.0, 10.0), 3) for _ in range(11)]
        v.append(round(v[0] + v[1], 3))
        f.write('R%-3dGRN ' % (i + 1) + ''.join('%12.5f' % x for x in v) + '\r\n')

with open('parnow-fixture-full.vec', 'w', newline='') as f:
    f.write('%-80s\r\n%3d%3d\r\n' % ('Fifty rows of nine independent columns', 50, 9))
    for i in range(50):
        f.write('R%-3dGRN ' % (i + 1) + ''.join('%12.5f' % rng.uniform(-5.0, 5.0) for _ in range(9)) + '\r\n')
