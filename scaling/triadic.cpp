/*
 * Supplies the distance and gradient of triples to the cycle loop: tridst fills d, from which the
 * loop derives the factors f that trigrd spreads over the three points of each triple.
 */
#include "scaling/triadic.h"

#include <algorithm>
#include <cmath>

namespace mds {
namespace {

constexpr double kDistanceFloor = 1e-6;  // under the root

}  // namespace

void tridst(std::span<double> d, int ndim, int ntrip, const PointMatrix& x, std::span<const std::int32_t> code,
            CodeBase base) {
  for (int k = 0; k < ntrip; ++k) {
    int r, s, t;
    base.objects(code[k], r, s, t);
    double sum = 0.0;
    for (int m = 0; m < ndim; ++m) {
      double sr = x(s, m) - x(r, m), tr = x(t, m) - x(r, m), ts = x(t, m) - x(s, m);
      // Points at 0, 1 and 3 on a line give 1 + 9 + 4 = 14.
      sum += sr * sr + tr * tr + ts * ts;
    }
    if (sum < kDistanceFloor) sum = kDistanceFloor;
    d[k] = std::sqrt(sum);
  }
}

void trigrd(PointMatrix& g, const PointMatrix& x, std::span<const double> f, int n, int ndim, int ntrip,
            std::span<const std::int32_t> code, CodeBase base) {
  for (int m = 0; m < ndim; ++m) std::fill_n(g.column(m), n, 0.0);
  for (int k = 0; k < ntrip; ++k) {
    int r, s, t;
    base.objects(code[k], r, s, t);
    for (int m = 0; m < ndim; ++m) {
      double xr = x(r, m), xs = x(s, m), xt = x(t, m);
      // The 2 from the squares cancels against the root's half. For 0, 1 and 3 the brackets are
      // -4, -1 and 5, whose sum 0 leaves the centre unmoved.
      g(r, m) += f[k] * (2.0 * xr - xs - xt);
      g(s, m) += f[k] * (2.0 * xs - xr - xt);
      g(t, m) += f[k] * (2.0 * xt - xr - xs);
    }
  }
}

}  // namespace mds
