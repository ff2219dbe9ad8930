# The inputs of the recorded runs of the scaling programs: DIS files of
# the programs' capacities and of a few smaller sizes, drawn from Python's
# own generator with fixed seeds so that the files can be made again.
#
#   python3 make_inputs.py        (in this folder)
import math
import random

COLOURS = ["RED ", "BLUE", "gree", "WHIT", "    ", "Cyan", "ab  ", "LMAG"]


def points(rng, n, ndim):
    return [[rng.random() for _ in range(ndim)] for _ in range(n)]


def distance(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))


def write(name, heading, n, values, labels):
    with open(name, "w", newline="\n") as f:
        f.write(heading + "\n")
        f.write("%3d\n" % n)
        for v in values:
            f.write("%16.6f\n" % v)
        for a, h in labels:
            f.write(a + h + "\n")


def labels(n, halves=None):
    return [("P%03d" % i, halves[i % len(halves)] if halves else "    ") for i in range(1, n + 1)]


def two_way(rng, n, truth_dims, noise, missing, rounding=None):
    p = points(rng, n, truth_dims)
    values = []
    for i in range(1, n):
        for j in range(i):
            v = distance(p[i], p[j]) * math.exp(rng.gauss(0.0, noise))
            if rounding:
                v = round(v * rounding) / rounding
            if rng.random() < missing:
                v = -1.0
            values.append(v)
    return values


def triadic(rng, n, truth_dims):
    p = points(rng, n, truth_dims)
    values = []
    for a in range(2, n):
        for b in range(1, a):
            for c in range(b):
                v = distance(p[a], p[b]) + distance(p[a], p[c]) + distance(p[b], p[c])
                values.append(v * math.exp(rng.gauss(0.0, 0.1)))
    return values


def main():
    rng = random.Random(20240516)
    write("capacity.dis", "Capacity: a hundred objects from ten dimensions with noise", 100,
          two_way(rng, 100, 10, 0.2, 0.01), labels(100, COLOURS))
    write("ties.dis", "Ties: a hundred objects, values to one decimal, some missing", 100,
          two_way(rng, 100, 3, 0.1, 0.03, rounding=10), labels(100))
    write("small.dis", "Small: twelve objects of a plane", 12, two_way(rng, 12, 2, 0.05, 0.0), labels(12, COLOURS))
    write("sphere.dis", "Sphere: sixty-four objects", 64, two_way(rng, 64, 3, 0.1, 0.02), labels(64))
    write("triadic.dis", "Triadic: twenty-four objects", 24, triadic(rng, 24, 3), labels(24))
    write("line.dis", "Line: a hundred objects near a line", 100, two_way(rng, 100, 1, 0.3, 0.02), labels(100))
    write("tenline.dis", "Line: ten objects", 10, two_way(rng, 10, 2, 0.1, 0.0), labels(10, COLOURS))


main()
