# Random categorical data from random planes, worked out apart from the
# program for the configurations of zelmont-plane.vec and zelmont-space.vec.
# One stream of random numbers from seeds 1, 1, 1; per variable: the random
# centre (when the planes need not pass through the centroid), then two
# random unit normals N0 and N2 of non-negative coordinates. The K normals
# lie in the plane of N0 and N2 at the boundary angles 0, 2 pi p1, ...
# from N0; a point's direction U from the centre has the signed angle
# ELEV(k) = 90 - acos(NRM(k) . U) degrees with plane k, and its located
# angle follows the run of signs that starts at plane 1. Lines: the case
# and variable, what they hold (normals by rows, located angles, codes),
# the count and the values.
# Run: python3 zelmont_reference.py > zelmont_reference.txt
import math

from wichmann_hill import WichmannHill

PI = 4.0 * math.atan(1.0)


def div(a, b):
    return 0.0 if b == 0.0 else a / b


def sqrt(x):
    return 0.0 if x < 0.0 else math.sqrt(x)


def acos(x):
    return 0.0 if x < -1.0 or x > 1.0 else math.acos(x)


def dot(a, b):
    s = 0.0
    for x, y in zip(a, b):
        s += x * y
    return s


def unit_normal(g, p):
    v = [g.draw() for _ in range(p)]
    s = sqrt(dot(v, v))
    return [div(x, s) for x in v]


def read_vec(path):
    with open(path) as f:
        lines = f.read().split('\n')
    n, p = int(lines[1][0:3]), int(lines[1][3:6])
    return [[float(lines[2 + i][8 + 12 * j:20 + 12 * j]) for j in range(p)] for i in range(n)]


def proportions(typed, k):
    """Equal weights when typed is None; else normalised and sorted
    ascending (a stable sort), each with its category number."""
    if typed is None:
        return [1.0 / k] * k, list(range(1, k + 1))
    total = 0.0
    for w in typed:
        total += w
    pairs = sorted(((w / total, c + 1) for c, w in enumerate(typed)), key=lambda pc: pc[0])
    return [pc[0] for pc in pairs], [pc[1] for pc in pairs]


def planes(g, p, prop):
    k = len(prop)
    n0 = unit_normal(g, p)
    n2 = unit_normal(g, p)
    c0 = dot(n0, n2)
    ang, t = [], 0.0
    for w in prop:
        ang.append(t)
        t = t + 2.0 * w * PI
    ang.append(2.0 * PI)
    nrm = []
    for m in range(k):
        c = math.cos(ang[m])
        sign = -1.0 if ang[m] > PI else 1.0
        a = sign * sqrt(div(1.0 - c * c, 1.0 - c0 * c0))
        b = c - c0 * a
        nrm.append([b * x + a * y for x, y in zip(n0, n2)])
    ang = [x * 180.0 / PI for x in ang]
    return nrm, ang


def category(x, centre, nrm, ang, codes):
    k = len(nrm)
    u = [a - b for a, b in zip(x, centre)]
    r = sqrt(dot(u, u))
    u = [div(v, r) for v in u]
    elev = [(PI / 2.0 - acos(dot(n, u))) * 180.0 / PI for n in nrm]
    signs = ['+' if e >= 0.0 else '-' for e in elev]
    last = 0
    while last + 1 < k and signs[last + 1] == signs[0]:
        last += 1
    sang = 0.0 if signs[0] == '+' else 180.0
    for l in range(last):
        sang += ang[l + 1] - ang[l]
    sang = sang + elev[last] if signs[0] == '+' else sang - elev[last]
    for m in range(k):
        if ang[m] < sang < ang[m + 1]:
            return sang, codes[m]
    raise ValueError('no category for the angle %r' % sang)


def run(name, x, variables, extension=None):
    """variables: (K, typed proportions or None); extension: None for the
    centroid, else the percentage widening of the ranges."""
    g = WichmannHill(1, 1, 1)
    n, p = len(x), len(x[0])
    if extension is None:
        centre = [div(sum_in_order(x[i][j] for i in range(n)), float(n)) for j in range(p)]
    else:
        lo = [min(x[i][j] for i in range(n)) for j in range(p)]
        hi = [max(x[i][j] for i in range(n)) for j in range(p)]
        e = extension / 100.0
        d = [(h - l) * e for l, h in zip(lo, hi)]
        lo, hi = [l - dd for l, dd in zip(lo, d)], [h + dd for h, dd in zip(hi, d)]
    for v, (k, typed) in enumerate(variables, start=1):
        prop, codes = proportions(typed, k)
        if extension is not None:
            centre = []
            for j in range(p):
                r = g.draw()
                centre.append(lo[j] + r * (hi[j] - lo[j]))
            out('%s%d centre' % (name, v), centre)
        nrm, ang = planes(g, p, prop)
        located = [category(xi, centre, nrm, ang, codes) for xi in x]
        out('%s%d normals' % (name, v), [c for row in nrm for c in row])
        out('%s%d angles' % (name, v), [s for s, _ in located])
        out('%s%d codes' % (name, v), [c for _, c in located])


def sum_in_order(values):
    s = 0.0
    for v in values:
        s += v
    return s


def out(name, values):
    print(name.replace(' ', '-'), len(values), ' '.join(repr(float(v)) for v in values))


plane = read_vec('zelmont-plane.vec')
space = read_vec('zelmont-space.vec')
run('plane', plane, [(2, None)])
run('fan', plane, [(4, None), (3, [3.0, 1.0, 2.0]), (1, None), (10, None)])
run('space', space, [(3, None), (4, [2.0, 5.0, 1.0, 2.0])])
run('widened', space, [(3, None), (2, [1.0, 3.0])], extension=10.0)
run('narrowed', space, [(5, None)], extension=-25.0)
