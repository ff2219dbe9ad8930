# Reference values of the results whose sums overflow or vanish in plain
# double arithmetic, computed here from their definitions in 50-digit
# arithmetic (mpmath), where nothing overflows. Run from this folder:
#   python3 overflow_reference.py > overflow_reference.txt
#
# Parnow's measures of rows a, b (sums over the columns k):
#   1 sqrt(sum (a-b)^2)          2 sqrt(sum w (a-b)^2)
#   4 sum |a-b|                  5 (sum |a-b|^lambda)^(1/lambda)
#   6 sum |a-b|/(a+b)            7 sum |a-b| / (M sum (a+b))
#   8 sqrt|sum (sqrt a - sqrt b)|
#   9 sum ab / sqrt(sum a^2 sum b^2)
#  10 sqrt(1 - r), r the correlation of the two rows over the columns
#  11 for rows i > j > l: sqrt(sum (i-j)^2 + (l-j)^2 + (i-l)^2)
# Tolvane: scores of continuous columns |x_ik - x_jk|^beta between
# individuals and |x_ia - x_ib|^alpha between attributes; P = C A of the
# attributes when they are no more than the individuals, else A C; the
# weights the unit eigenvector of the largest eigenvalue (for order N turned
# into the attributes' weights by C), with a non-negative first element.
from mpmath import mp, mpf, sqrt, fabs, matrix, eig, re, im

mp.dps = 50

WEIGHTS = [mpf(1), mpf(2), mpf('0.5')]
LAMBDA = mpf(3)


def rows(values, scale):
    return [[mpf(v) * mpf(scale) for v in r] for r in values]


def measure(k, a, b, lam=LAMBDA):
    m = len(a)
    if k == 1:
        return sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))
    if k == 2:
        return sqrt(sum(w * (x - y) ** 2 for w, x, y in zip(WEIGHTS, a, b)))
    if k == 4:
        return sum(fabs(x - y) for x, y in zip(a, b))
    if k == 5:
        return sum(fabs(x - y) ** lam for x, y in zip(a, b)) ** (1 / lam)
    if k == 6:
        return sum(fabs(x - y) / (x + y) for x, y in zip(a, b))
    if k == 7:
        return sum(fabs(x - y) for x, y in zip(a, b)) / (m * sum(x + y for x, y in zip(a, b)))
    if k == 8:
        return sqrt(fabs(sum(sqrt(x) - sqrt(y) for x, y in zip(a, b))))
    if k == 9:
        return sum(x * y for x, y in zip(a, b)) / sqrt(sum(x * x for x in a) * sum(y * y for y in b))
    if k == 10:
        sx, sy = sum(a), sum(b)
        A = sum(x * y for x, y in zip(a, b)) - sx * sy / m
        B = sum(x * x for x in a) - sx * sx / m
        C = sum(y * y for y in b) - sy * sy / m
        return sqrt(1 - A / sqrt(C * B))
    raise ValueError(k)


def dissimilarities(k, x, lam=LAMBDA):
    n = len(x)
    if k == 11:
        out = []
        for i in range(2, n):
            for j in range(1, i):
                for l in range(0, j):
                    out.append(sqrt(sum((x[i][c] - x[j][c]) ** 2 + (x[l][c] - x[j][c]) ** 2 + (x[i][c] - x[l][c]) ** 2
                                        for c in range(len(x[0])))))
        return out
    return [measure(k, x[i], x[j], lam) for i in range(1, n) for j in range(i)]


def standardised(x):
    cols = list(zip(*x))
    out = []
    for c in cols:
        lo, hi = min(c), max(c)
        out.append([(v - lo) / (hi - lo) for v in c])
    return [list(r) for r in zip(*out)]


def show(name, values):
    print(name, len(values), " ".join(mp.nstr(v, 17, min_fixed=0, max_fixed=0) for v in values))


# The data sets of the parnow cases (overflow_test.cpp writes the same values).
THREE = [[1, 2, 3], [4, 1, 2], [2, 5, 1]]
TOP = [['1.5', '0.9', '1.2'], ['1.7', '1.1', '0.8'], ['0.6', '1.6', '1.0']]
show("parnow_minkowski80", dissimilarities(5, rows([[12000, 30000], [25000, 41000], [14000, 22000]], 1), mpf(80)))
show("parnow_euclid199", dissimilarities(1, rows([[1, 6], [3, 7], [5, 1]], '1e199')))
for k in (1, 2, 4, 5, 6, 7, 8, 9, 10, 11):
    show(f"parnow_large{k}", dissimilarities(k, rows(THREE, '1e200')))
    show(f"parnow_small{k}", dissimilarities(k, rows(THREE, '1e-170')))
for k in (6, 7, 8, 9, 10):
    show(f"parnow_top{k}", dissimilarities(k, rows(TOP, '1e308')))
show("parnow_standardised", dissimilarities(1, standardised(rows([['-1.5e308', 2], [0, 5], ['1.5e308', 3]], 1))))


def unit(v):
    s = sqrt(sum(t * t for t in v))
    if v[0] < 0:
        s = -s
    return [t / s for t in v]


def tolvane(x, alpha, beta):
    n, m = len(x), len(x[0])
    A = matrix(n, m)
    C = matrix(m, n)
    for i in range(n):
        for k in range(m):
            A[i, k] = sum(fabs(x[i][k] - x[j][k]) ** beta for j in range(n) if j != i)
    for a in range(m):
        for i in range(n):
            C[a, i] = sum(fabs(x[i][a] - x[i][b]) ** alpha if a != b else 0 for b in range(m))
    P = C * A if m <= n else A * C
    values, vectors = eig(P)
    best = max((l for l in range(len(values)) if fabs(im(values[l])) < mpf('1e-11')), key=lambda l: re(values[l]))
    z = unit([re(vectors[r, best]) for r in range(P.rows)])
    w = z if m <= n else unit([sum(C[a, i] * z[i] for i in range(n)) for a in range(m)])
    ind = [sum(w[k] * fabs(x[i][k] - x[j][k]) ** beta for k in range(m)) for i in range(1, n) for j in range(i)]
    return re(values[best]), w, ind


value, w, ind = tolvane([[mpf(1), mpf(2), mpf('3.5')], [mpf('1.00001'), mpf(4), mpf('1.5')]], 1, -50)
show("tolvane_near_eigenvalue", [value])
show("tolvane_near_weights", w)
show("tolvane_near_individuals", ind)
