/*
 * Places row points and column points in one space so that the distances between them approach a
 * rectangular table. unfold alternates between the sets: place centres the fixed set and turns it
 * to principal axes through praxes and orthnv, then finds each point of the other set from one
 * unknown, mu, which newtmu solves for. The sets swap roles within a cycle, and rdist and mserr
 * measure the outcome. UnfoldingWork is shared scratch that each call of place fills anew.
 */
#include "analyses/unfolding.h"

#include <cmath>
#include <limits>
#include <utility>

#include "common/colmajor.h"
#include "common/eigen.h"
#include "common/records.h"
#include "common/safemath.h"

namespace mds {
namespace {

// Newton's steps shrink quadratically once they are this small against mu;
// a step there that is no smaller than the last is the rounding of the
// function, and the search has gone as far as the arithmetic allows.
const double kClose = std::sqrt(std::numeric_limits<double>::epsilon());

void rotate(PointsByDims& f, std::int32_t k, std::int32_t ndim, const DimsByDims& z, std::span<double> t) {
  ColumnMajor F(f, kUnfoldPoints);
  ColumnMajor Z(z, kUnfoldDims);
  for (std::int32_t l = 1; l <= k; ++l) {
    for (std::int32_t j = 1; j <= ndim; ++j) {
      double s = 0.0;
      for (std::int32_t m = 1; m <= ndim; ++m) s += F(l, m) * Z(m, j);
      element(t, j) = s;
    }
    // The turned row waits in t until it is complete, because each new coordinate needs all the
    // old ones.
    for (std::int32_t j = 1; j <= ndim; ++j) F(l, j) = element(t, j);
  }
}

void sqnorm(const PointsByDims& f, std::int32_t k, std::int32_t ndim, std::span<double> q) {
  ColumnMajor F(f, kUnfoldPoints);
  for (std::int32_t l = 1; l <= k; ++l) {
    double s = 0.0;
    for (std::int32_t j = 1; j <= ndim; ++j) s += F(l, j) * F(l, j);
    element(q, l) = s;
  }
}

// Places every point of the moving set from the fixed set f (k points):
// row i of d for a row point, column i for a column point.
void place(const RowsByColumns& d, bool rows, PointsByDims& f, std::int32_t k, PointsByDims& moving, std::int32_t count,
           std::int32_t ndim, double eps, UnfoldingWork& w, const NullAxis& null) {
  // The order matters: centring in praxes changes the norms that sqnorm takes, and orthnv replaces
  // the eigenvalues in lambda, which are means over the points, with the sums of squares that the
  // equation for mu needs.
  praxes(f, k, ndim, w);
  orthnv(f, k, ndim, w.lambda, null);
  sqnorm(f, k, ndim, w.q);
  ColumnMajor D(d, kUnfoldPoints);
  ColumnMajor F(f, kUnfoldPoints);
  ColumnMajor X(moving, kUnfoldPoints);
  for (std::int32_t i = 1; i <= count; ++i) {
    for (std::int32_t l = 1; l <= k; ++l) {
      const double v = rows ? D(i, l) : D(l, i);
      element(w.s2, l) = v * v;
    }
    double c = 0.0;
    for (std::int32_t l = 1; l <= k; ++l) c += element(w.s2, l) - element(w.q, l);
    for (std::int32_t j = 1; j <= ndim; ++j) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= k; ++l) s += F(l, j) * (element(w.s2, l) - element(w.q, l));
      element(w.w, j) = s;
    }
    // At the solution mu = c - k |x|^2. For fixed points -1 and 1 and distances 4 and 2, lambda is
    // 2, c is 20 - 2 = 18 and w is -15 + 3 = -12; mu = 0 solves the equation, and x = -12 / (0 -
    // 4) = 3.
    const double mu = newtmu(c, k, w.lambda, w.w, ndim, eps);
    for (std::int32_t j = 1; j <= ndim; ++j) X(i, j) = sdiv(element(w.w, j), mu - 2.0 * element(w.lambda, j));
  }
}

void rdist(const PointsByDims& x, std::int32_t n, const PointsByDims& y, std::int32_t m, std::int32_t ndim,
           RowsByColumns& dist) {
  ColumnMajor X(x, kUnfoldPoints);
  ColumnMajor Y(y, kUnfoldPoints);
  ColumnMajor R(dist, kUnfoldPoints);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m; ++j) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= ndim; ++k) s += (X(i, k) - Y(j, k)) * (X(i, k) - Y(j, k));
      R(i, j) = std::sqrt(s);
    }
}

double mserr(const RowsByColumns& d, const RowsByColumns& dist, std::int32_t n, std::int32_t m) {
  ColumnMajor D(d, kUnfoldPoints);
  ColumnMajor R(dist, kUnfoldPoints);
  double s = 0.0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m; ++j) s += (D(i, j) - R(i, j)) * (D(i, j) - R(i, j));
  return sdiv(s, static_cast<double>(n) * static_cast<double>(m));
}

}  // namespace

void praxes(PointsByDims& f, std::int32_t k, std::int32_t ndim, UnfoldingWork& w) {
  ColumnMajor F(f, kUnfoldPoints);
  ColumnMajor A(w.a, kUnfoldDims);
  const double points = static_cast<double>(k);
  for (std::int32_t j = 1; j <= ndim; ++j) {
    double s = 0.0;
    for (std::int32_t l = 1; l <= k; ++l) s += F(l, j);
    const double mean = sdiv(s, points);
    for (std::int32_t l = 1; l <= k; ++l) F(l, j) -= mean;
  }
  for (std::int32_t j = 1; j <= ndim; ++j)
    for (std::int32_t m = 1; m <= j; ++m) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= k; ++l) s += F(l, j) * F(l, m);
      A(j, m) = sdiv(s, points);
    }
  if (ndim == 1) {
    // Nothing to turn, and nothing for the solver, which refuses order 1.
    w.lambda[0] = A(1, 1);
    w.z[0] = 1.0;
  } else {
    std::int32_t ifail = 0;
    symeig(w.a, kUnfoldDims, ndim, w.lambda, w.z, kUnfoldDims, w.e, ifail, QlEps::Given);
  }
  rotate(f, k, ndim, w.z, w.t);
}

void orthnv(PointsByDims& f, std::int32_t k, std::int32_t ndim, std::span<double> lambda, const NullAxis& null) {
  ColumnMajor F(f, kUnfoldPoints);
  double largest = 0.0;
  for (std::int32_t j = 1; j <= ndim; ++j) {
    double s = 0.0;
    for (std::int32_t l = 1; l <= k; ++l) s += F(l, j) * F(l, j);
    // A sum that overflowed is left out, since measured against infinity every finite axis would
    // count as null.
    if (std::isfinite(s)) largest = std::fmax(largest, s);
  }
  std::int32_t j = 1;
  while (j <= ndim) {
    double s = 0.0;
    for (std::int32_t l = 1; l <= k; ++l) s += F(l, j) * F(l, j);
    element(lambda, j) = s;
    if (s <= 0.0 || s < kNullAxisRatio * largest) {
      putFree(kUnitScreen, {"Null vector"});
      putFree(kUnitEcho, {"Null vector"});
      null.end(null.stop);
      return;
    }
    // Swapping whole columns only renames the axes, so distances stay as they are. The scan
    // restarts to recompute lambda for the moved columns. The comparison must stay strict, or two
    // equal sums would be swapped for ever.
    if (j >= 2 && s > element(lambda, j - 1)) {
      for (std::int32_t l = 1; l <= k; ++l) std::swap(F(l, j), F(l, j - 1));
      j = 1;
      continue;
    }
    ++j;
  }
}

double secfun(double mu, double c, std::int32_t k, std::span<const double> lambda, std::span<const double> w,
              std::int32_t ndim) {
  double s = 0.0;
  for (std::int32_t j = 1; j <= ndim; ++j) {
    const double r = mu - 2.0 * element(lambda, j);
    s += sdiv(element(w, j) * element(w, j), r * r);
  }
  return (mu - c) + static_cast<double>(k) * s;
}

// The derivative of secfun in mu. Below twice the smallest lambda every r is negative, so the
// terms add up and the slope is at least 1.
double secder(double mu, double, std::int32_t k, std::span<const double> lambda, std::span<const double> w,
              std::int32_t ndim) {
  double s = 0.0;
  for (std::int32_t j = 1; j <= ndim; ++j) {
    const double r = mu - 2.0 * element(lambda, j);
    s += sdiv(element(w, j) * element(w, j), r * r * r);
  }
  return 1.0 - 2.0 * static_cast<double>(k) * s;
}

double newtmu(double c, std::int32_t k, std::span<const double> lambda, std::span<const double> w, std::int32_t ndim,
              double eps) {
  // orthnv leaves the smallest lambda last, so the search starts just under the lowest pole of
  // secfun, at 2 lambda(ndim).
  double mu = 1.99 * element(lambda, ndim);
  double fv = secfun(mu, c, k, lambda, w, ndim);
  double last = std::numeric_limits<double>::infinity();
  for (int step = 0; step < kNewtonSteps; ++step) {
    const double old = mu;
    mu = mu - sdiv(fv, secder(mu, c, k, lambda, w, ndim));
    fv = secfun(mu, c, k, lambda, w, ndim);
    const double tolerance = eps * std::fmin(1.0, std::fabs(mu));
    const double change = std::fabs(mu - old);
    if (std::fabs(fv) < tolerance || change < tolerance) break;
    // An unchanged mu would only repeat the same step. As last starts at infinity, the first step
    // cannot be taken for one that failed to shrink.
    if (change == 0.0 || (change >= last && change <= kClose * std::fabs(mu))) break;
    last = change;
  }
  return mu;
}

UnfoldingResult unfold(const RowsByColumns& d, std::int32_t n, std::int32_t m, std::int32_t ndim, PointsByDims& x,
                       PointsByDims& y, double eps, std::int32_t ncyc, UnfoldingWork& w, const NullAxis& null,
                       double unit) {
  UnfoldingResult r;
  r.mse = 1.0E11;
  double prev = 0.0;
  do {
    ++r.cycles;
    prev = r.mse;
    // This call overwrites x without reading it, so only y needs a starting configuration. The
    // next call turns x to its own axes and rebuilds y in them, which leaves both sets in one
    // frame for rdist.
    place(d, true, y, m, x, n, ndim, eps, w, null);
    place(d, false, x, n, y, m, ndim, eps, w, null);
    rdist(x, n, y, m, ndim, w.dist);
    // Squared errors grow with the square of the unit: with unit = 10 a mean square of 0.04 is
    // reported as 4, and eps is compared with that value.
    r.mse = mserr(d, w.dist, n, m) * unit * unit;
    // A result that is not finite ends the cycles without a table line and goes back to the caller
    // in mse.
    if (!std::isfinite(r.mse)) break;
    putBoth("(' After ',I3,' cycle',A1,' distance is ',G16.9)", {r.cycles, r.cycles == 1 ? " " : "s", r.mse});
  } while (std::fabs(r.mse - prev) >= eps && r.cycles != ncyc);
  return r;
}

}  // namespace mds
