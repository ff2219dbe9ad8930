# Yarbeck's restarts on three objects with dissimilarities 1 (first and
# second), 2 (first and third) and 1 (second and third): the start of
# restart k from seeds k, k, k, centred, then the update
# x(i) := (1/N) sum d(i, j) sign(x(i) - x(j)), sign(0) = +1, centred, for
# at most five cycles, until the step or the change of loss is 0. Prints
# each restart's loss and line.
from wichmann_hill import WichmannHill

D = {(0, 1): 1.0, (0, 2): 2.0, (1, 2): 1.0}


def d(i, j):
    return D[(min(i, j), max(i, j))]


def centre(x):
    mean = sum(x) / len(x)
    return [v - mean for v in x]


def loss(x):
    return sum((d(i, j) - abs(x[i] - x[j])) ** 2 for i in range(1, 3) for j in range(i))


def update(x):
    n = len(x)
    return centre([sum(d(i, j) * (1.0 if x[i] - x[j] >= 0 else -1.0) for j in range(n) if j != i) / n
                   for i in range(n)])


for k in range(1, 21):
    g = WichmannHill(k, k, k)
    x = centre([g.draw() for _ in range(3)])
    old = 1e10
    for cycle in range(5):
        before, x = x, update(x)
        step = sum((a - b) ** 2 for a, b in zip(x, before)) ** 0.5
        value = loss(x)
        if step <= 1e-21 or abs(old - value) <= 1e-21:
            break
        old = value
    print(k, "%.4f" % value, " ".join("%.4f" % v for v in x))
