// The triadic distance and its stress gradient, against a direct
// computation and numerical differences.
#include "scaling/triadic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "gradient.h"
#include "scaling/arrays.h"
#include "scaling/nonmetric.h"

namespace {

using mds::CodeBase;
using mds::PointMatrix;

// Codes number objects from 1, largest first, while matrix rows count from 0. The points are
// (0,0), (3,0), (0,4) and (0,0), the unset elements being taken as zero.
TEST(TriadicDistance, SumOfTheThreeSquaredSides) {
  CodeBase base = CodeBase::forObjects(4);
  PointMatrix x(4, 2);
  // A 3-4-5 triangle, and a fourth point on the first.
  x(1, 0) = 3;
  x(2, 1) = 4;
  std::vector<std::int32_t> code = {base.triple(3, 2, 1), base.triple(4, 2, 1), base.triple(4, 3, 2)};
  std::vector<double> d(3);
  mds::tridst(d, 2, 3, x, code, base);
  EXPECT_DOUBLE_EQ(d[0], std::sqrt(9.0 + 16.0 + 25.0));
  EXPECT_DOUBLE_EQ(d[1], std::sqrt(9.0 + 0.0 + 9.0));
  EXPECT_DOUBLE_EQ(d[2], std::sqrt(25.0 + 9.0 + 16.0));
  // Three coincident points are 0.001 apart.
  PointMatrix same(4, 2);
  // The count of 1 has only the first triple computed, here with three equal points.
  mds::tridst(d, 2, 1, same, code, base);
  EXPECT_DOUBLE_EQ(d[0], 1e-3);
}

// The stress of a configuration with the disparities held fixed.
double stress(const PointMatrix& x, int ndim, const std::vector<int>& r, const std::vector<int>& s,
              const std::vector<int>& t, const std::vector<double>& dhat) {
  // Sums squared misfits and squared distances separately, since the stress is the root of their
  // ratio. Indices count from 0, and the 0.001 floor for coincident points is not applied, as the
  // random points used here are distinct.
  double ss = 0, tt = 0;
  for (std::size_t k = 0; k < dhat.size(); ++k) {
    double sum = 0;
    for (int m = 0; m < ndim; ++m) {
      double a = x(r[k], m), b = x(s[k], m), c = x(t[k], m);
      sum += (a - b) * (a - b) + (a - c) * (a - c) + (b - c) * (b - c);
    }
    double d = std::sqrt(sum);
    ss += (d - dhat[k]) * (d - dhat[k]);
    tt += d * d;
  }
  return std::sqrt(ss / tt);
}

TEST(TriadicGradient, IsTheDerivativeOfTheStress) {
  const int n = 6, ndim = 3;
  CodeBase base = CodeBase::forObjects(n);
  // A fixed seed repeats the same configuration on each run.
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  PointMatrix x(n, ndim);
  for (int i = 0; i < n; ++i)
    for (int m = 0; m < ndim; ++m) x(i, m) = u(gen);
  std::vector<std::int32_t> code;
  std::vector<int> r, s, t;
  // Visits each triple once with a > b > c, 20 for six objects, and keeps r, s and t in step with
  // code.
  for (int a = 3; a <= n; ++a)
    for (int b = 2; b < a; ++b)
      for (int c = 1; c < b; ++c) {
        code.push_back(base.triple(a, b, c));
        r.push_back(a - 1);
        s.push_back(b - 1);
        t.push_back(c - 1);
      }
  const int ntrip = static_cast<int>(code.size());
  std::vector<double> d(code.size()), dhat(code.size());
  mds::tridst(d, ndim, ntrip, x, code, base);
  // Values from 1 to 3 drawn apart from d keep the stress above zero, where its square root would
  // have no derivative.
  for (double& v : dhat) v = 2.0 + u(gen);
  double sstar = 0, tstar = 0;
  for (int k = 0; k < ntrip; ++k) {
    sstar += (d[k] - dhat[k]) * (d[k] - dhat[k]);
    tstar += d[k] * d[k];
  }
  double s0 = std::sqrt(sstar / tstar);
  // Confirms that both computations describe the same function before their gradients are
  // compared.
  EXPECT_NEAR(s0, stress(x, ndim, r, s, t, dhat), 1e-14);
  PointMatrix g(n, ndim);
  g(0, 0) = 99;  // cleared by the routine
  std::vector<double> f(code.size());
  // The factors must come first, from the same d and sums, because trigrd builds the gradient from
  // f.
  mds::pairFactors(f, d, dhat, ntrip, s0, sstar, tstar);
  mds::trigrd(g, x, f, n, ndim, ntrip, code, base);
  // Stress is recomputed for each configuration passed in, with the triples and disparities
  // unchanged.
  mdstest::expectGradient(
      g, x, n, ndim, [&](const PointMatrix& y) { return stress(y, ndim, r, s, t, dhat); }, [](double) { return 1e-8; });
}

}  // namespace
