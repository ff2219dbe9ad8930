# Reference figures for Kalvern's target fit, and the VEC and DEG files of
# its cases. Run in tests/data with Debian's python3-numpy and
# python3-scipy: /usr/bin/python3 kalvern_reference.py > kalvern_reference.txt
#
# The fit is computed twice, independently of the program:
# - the simplex search written out anew, step by step as Kalvern makes it, in
#   32-bit arithmetic (numpy float32; sines and cosines taken in 64 bits
#   and rounded), giving the printed alpha, beta and minimum, whether the
#   search failed, and the turned angles of every point;
# - the best rotation found by scipy in 64-bit arithmetic from many starts,
#   the true minimum that the search approaches.
#
# For each case: <case>_fit (alpha, beta, minimum, failed 0 or 1, restarts),
# <case>_best (alpha, beta and minimum of scipy's search, alpha and beta
# taken into [-pi, pi)), <case>_angles (the turned azimuth and polar angle
# of every point, point by point); none for the case without a point in
# common, which only has its files written.
import math
import random

import numpy as np
from scipy.optimize import minimize

f32 = np.float32


def cos(x):
    return f32(math.cos(float(x)))


def sin(x):
    return f32(math.sin(float(x)))


def atan2(y, x):
    return f32(math.atan2(float(y), float(x)))


def sqrt(x):
    return f32(math.sqrt(float(x)))


PI = f32(4.0) * f32(math.atan(1.0))


def g12(v):
    """A value as G12.5 writes it: five significant digits."""
    if v == 0.0:
        return " 0.00000E+00"
    a = abs(v)
    e = math.floor(math.log10(a)) + 1
    m = round(a / 10.0 ** e, 5)
    if m >= 1.0:
        m /= 10.0
        e += 1
    if 0 <= e <= 5:
        digits = 5 - e
        s = ("%.*f" % (digits, a)) + "    "
        s = ("-" if v < 0 else "") + s
        return s.rjust(12)
    s = "%.5fE%+03d" % (m, e)
    return (("-" if v < 0 else "") + s).rjust(12)


def read_back(text):
    return f32(float(text))


def xyz(a, b):
    return (cos(a) * sin(b), sin(a) * sin(b), cos(b))


def turned(a, b, alpha, beta):
    c = cos(a + alpha)
    s = sin(a + alpha)
    return (c * sin(b) * cos(beta) - cos(b) * sin(beta), s * sin(b), c * sin(b) * sin(beta) + cos(b) * cos(beta))


def objective(mobile, targets):
    def fn(p):
        total = f32(0.0)
        for (a, b), t in zip(mobile, targets):
            if t is None:
                continue
            m = turned(a, b, p[0], p[1])
            q = xyz(t[0], t[1])
            total = total + ((m[0] - q[0]) * (m[0] - q[0]) + (m[1] - q[1]) * (m[1] - q[1]) + (m[2] - q[2]) * (m[2] - q[2]))
        return total
    return fn


def simplex(fn, start, step):
    """The two-parameter search: reflection 1, expansion 2, contraction
    one half; a convergence check every 10 iterations, at most 100
    evaluations; then a local check a tenth of a step either way."""
    count = 0
    restarts = 0
    dl = f32(1.0)
    half = f32(0.5)
    two = f32(2.0)
    start = [f32(start[0]), f32(start[1])]
    while True:
        p = [None, None, list(start)]
        y = [None, None, fn(start)]
        for i in range(2):
            v = list(start)
            v[i] = start[i] + step[i] * dl
            p[i] = v
            y[i] = fn(v)
        count += 3
        lo = min(range(3), key=lambda j: (y[j], j))
        iterations = 0
        while True:
            hi = 0
            for j in (1, 2):
                if y[j] > y[hi]:
                    hi = j
            others = [j for j in range(3) if j != hi]
            pbar = [(p[others[0]][i] + p[others[1]][i]) / two for i in range(2)]
            pstar = [two * pbar[i] - p[hi][i] for i in range(2)]
            ystar = fn(pstar)
            count += 1
            new, ynew = pstar, ystar
            shrunk = False
            if ystar < y[lo]:
                p2 = [two * pstar[i] - pbar[i] for i in range(2)]
                y2 = fn(p2)
                count += 1
                if y2 < ystar:
                    new, ynew = p2, y2
            else:
                above = sum(1 for v in y if v > ystar)
                if above == 1:
                    p2 = [pbar[i] + half * (pstar[i] - pbar[i]) for i in range(2)]
                    y2 = fn(p2)
                    count += 1
                    if y2 <= ystar:
                        new, ynew = p2, y2
                elif above == 0:
                    p2 = [pbar[i] + half * (p[hi][i] - pbar[i]) for i in range(2)]
                    y2 = fn(p2)
                    count += 1
                    if y2 > y[hi]:
                        low = list(p[lo])
                        for j in range(3):
                            p[j] = [(p[j][i] + low[i]) * half for i in range(2)]
                            y[j] = fn(p[j])
                        count += 3
                        shrunk = True
                    else:
                        new, ynew = p2, y2
            if shrunk:
                if count > 100:
                    break
                lo = 0
                for j in (1, 2):
                    if y[j] < y[lo]:
                        lo = j
                continue
            p[hi] = new
            y[hi] = ynew
            if ynew < y[lo]:
                lo = hi
            iterations += 1
            if iterations % 10 != 0:
                continue
            if count > 100:
                break
            mean = (y[0] + y[1] + y[2]) / f32(3.0)
            spread = f32(0.0)
            for v in y:
                spread = spread + (v - mean) * (v - mean)
            if spread <= f32(0.0002):
                break
        point, value = list(p[lo]), y[lo]
        if count > 100:
            return point, value, 1, restarts
        restart = None
        for i in range(2):
            d = f32(0.1) * step[i]
            for sign in (f32(1.0), f32(-1.0)):
                q = list(point)
                q[i] = point[i] + sign * d
                z = fn(q)
                count += 1
                if z < value:
                    restart = q
                    break
            if restart is not None:
                break
        if restart is None:
            return point, value, 0, restarts
        start = restart
        dl = f32(0.1)
        restarts += 1


def best(mobile, targets):
    def fn(p):
        s = 0.0
        for (a, b), t in zip(mobile, targets):
            if t is None:
                continue
            a, b = float(a), float(b)
            c, sn = math.cos(a + p[0]), math.sin(a + p[0])
            m = (c * math.sin(b) * math.cos(p[1]) - math.cos(b) * math.sin(p[1]), sn * math.sin(b),
                 c * math.sin(b) * math.sin(p[1]) + math.cos(b) * math.cos(p[1]))
            q = (math.cos(t[0]) * math.sin(t[1]), math.sin(t[0]) * math.sin(t[1]), math.cos(t[1]))
            s += sum((m[i] - q[i]) ** 2 for i in range(3))
        return s
    found = None
    for i in range(12):
        for j in range(6):
            r = minimize(fn, [-math.pi + i * math.pi / 6, -math.pi / 2 + j * math.pi / 6], method="Nelder-Mead",
                         options={"xatol": 1e-10, "fatol": 1e-14, "maxiter": 4000})
            if found is None or r.fun < found.fun:
                found = r
    wrap = lambda v: (v + math.pi) % (2 * math.pi) - math.pi
    return [wrap(found.x[0]), wrap(found.x[1]), found.fun]


def out(name, values):
    print(name, len(values), " ".join("%.9g" % v for v in values))


def vec_file(path, title, points):
    lines = [title.ljust(70)[:70] + " MDS THETA", "%3d%3d%3d%16.9f" % (len(points), 2, 50, 0.25)]
    for acronym, half, a, b in points:
        lines.append(acronym.ljust(4) + half.ljust(4) + g12(a) + g12(b))
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def deg_file(path, title, points):
    lines = [title, "%3d" % len(points)]
    for acronym, a, b in points:
        lines.append(acronym.ljust(4) + "    " + g12(a) + g12(b))
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def case(name, title, mobile_points, target_points):
    """Writes the files of a case and its figures."""
    vec_file("kalvern-%s.vec" % name, title, mobile_points)
    deg_file("kalvern-%s.deg" % name, "Target of " + title, target_points)
    mobile = [(read_back(g12(a)), read_back(g12(b))) for _, _, a, b in mobile_points]
    targets = [None] * len(mobile)
    for acronym, a, b in target_points:
        for k, (m, _, _, _) in enumerate(mobile_points):
            if m.ljust(4) == acronym.ljust(4):
                targets[k] = (read_back(g12(a)) * PI / f32(180.0), read_back(g12(b)) * PI / f32(180.0))
                break
    if all(t is None for t in targets):
        # Nothing to fit: the program turns nothing.
        return 0
    fn = objective(mobile, targets)
    point, value, failed, restarts = simplex(fn, [0.0, 0.0], [PI, PI / f32(2.0)])
    out(name + "_fit", [point[0], point[1], value, failed, restarts])
    out(name + "_best", best(mobile, targets))
    angles = []
    for a, b in mobile:
        q = turned(a, b, point[0], point[1])
        angles += [atan2(q[1], q[0]), atan2(sqrt(q[0] * q[0] + q[1] * q[1]), q[2])]
    out(name + "_angles", angles)
    return failed


def turned64(a, b, alpha, beta):
    c, s = math.cos(a + alpha), math.sin(a + alpha)
    x = c * math.sin(b) * math.cos(beta) - math.cos(b) * math.sin(beta)
    y = s * math.sin(b)
    z = c * math.sin(b) * math.sin(beta) + math.cos(b) * math.cos(beta)
    return math.atan2(y, x), math.atan2(math.hypot(x, y), z)


def main():
    rng = random.Random(20240611)
    colours = ["RED ", "BLUE", "GREE", "YELL", "LMAG", "LCYA", "LRED", "WHIT"]

    # Twelve points and the same points turned by 0.6 about z and 0.35
    # about y: the rotation is recovered.
    known = []
    for i in range(12):
        known.append(("K%02d" % (i + 1), colours[i % 8], rng.uniform(-3.0, 3.0), math.acos(rng.uniform(-0.9, 0.9))))
    target = []
    for acronym, _, a, b in known:
        ta, tb = turned64(a, b, 0.6, 0.35)
        target.append((acronym, math.degrees(ta), math.degrees(tb)))
    case("known", "Twelve points turned", known, target)

    # The same points with their target points moved at random by up to
    # five degrees, and three target points that no mobile point carries.
    noisy = [(acronym, a + rng.uniform(-5.0, 5.0), b + rng.uniform(-5.0, 5.0)) for acronym, a, b in target]
    noisy += [("X%02d" % i, rng.uniform(0.0, 360.0), rng.uniform(0.0, 180.0)) for i in range(3)]
    case("noisy", "Twelve points turned with noise", known, noisy)

    # A configuration that already is its target.
    same = [("S%02d" % (i + 1), "RED ", a, b) for i, (_, _, a, b) in enumerate(known[:6])]
    case("same", "Already on target", same,
         [(acronym, math.degrees(float(read_back(g12(a)))), math.degrees(float(read_back(g12(b)))))
          for acronym, _, a, b in same])

    # Points in the x-z plane stay where they are when the fit turns the
    # sphere by nothing.
    plane = [("AX0 ", "RED ", 0.0, 1.0), ("AXPI", "BLUE", math.pi, 2.0), ("AXQ ", "GREE", 1.2, 0.7)]
    case("plane", "Points in the x-z plane", plane,
         [(acronym, math.degrees(float(read_back(g12(a)))), math.degrees(float(read_back(g12(b)))))
          for acronym, _, a, b in plane])

    # One acronym twice in the target: the second record's angles count.
    repeat = known[:5]
    rtarget = target[:5] + [(target[0][0], target[1][1], target[1][2])]
    case("repeat", "Target with an acronym twice", repeat, rtarget)

    # No point in common: there is nothing to fit.
    case("apart", "No point in common", known[:4], [("Z%02d" % i, 10.0 * i, 20.0 + 10.0 * i) for i in range(4)])

    # A few points with targets at random: the first whose search is
    # stopped by the count.
    for seed in range(1, 1000):
        r = random.Random(seed)
        n = r.randint(1, 6)
        pts = [("R%02d" % (i + 1), "BLUE", r.uniform(-3.0, 3.0), math.acos(r.uniform(-1.0, 1.0))) for i in range(n)]
        tg = [(acronym, r.uniform(0.0, 360.0), math.degrees(math.acos(r.uniform(-1.0, 1.0)))) for acronym, _, _, _ in pts]
        mobile = [(read_back(g12(a)), read_back(g12(b))) for _, _, a, b in pts]
        targets = [(read_back(g12(a)) * PI / f32(180.0), read_back(g12(b)) * PI / f32(180.0)) for _, a, b in tg]
        if simplex(objective(mobile, targets), [0.0, 0.0], [PI, PI / f32(2.0)])[2]:
            case("failed", "Targets at random, seed %d" % seed, pts, tg)
            break


main()
