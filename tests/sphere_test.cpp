// Chords on the unit sphere and their stress gradient in the angles,
// against points in space and numerical differences.
#include "scaling/sphere.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "gradient.h"
#include "scaling/arrays.h"
#include "scaling/nonmetric.h"

namespace {

using mds::CodeBase;
using mds::PointMatrix;

// Takes a as the angle around the axis and b as the angle from the pole (0, 0, 1). Sine and cosine
// accept unreduced angles, and at b = 0 every a gives the same pole.
std::array<double, 3> point(double a, double b) {
  return {std::sin(b) * std::cos(a), std::sin(b) * std::sin(a), std::cos(b)};
}

// The straight line through the sphere, not the arc along it, so it runs from 0 to 2: a quarter of
// the equator gives the square root of 2, not pi / 2.
double chord(double a1, double b1, double a2, double b2) {
  auto p = point(a1, b1), q = point(a2, b2);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

TEST(SphereDistance, ChordsBetweenThePoints) {
  const double pi = std::numbers::pi;
  // Where the two points coincide, the expected value is 1e-3 rather than the true distance of 0.
  struct Case {
    double a1, b1, a2, b2, want;
  } cases[] = {
      {0, 0, 0, pi, 2.0},                           // the poles
      {0, pi / 2, pi / 2, pi / 2, std::sqrt(2.0)},  // a quarter of the equator
      {0.3, 1.1, 0.3 + 2 * pi, 1.1, 1e-3},          // one point, the angles a turn apart
      {1.0, 0.5, 1.0, 0.5, 1e-3},                   // the same point
      {0.4, 0.7, 2.9, 2.1, chord(0.4, 0.7, 2.9, 2.1)},
      {-7.0, 13.0, 5.0, -3.0, chord(-7.0, 13.0, 5.0, -3.0)},  // unreduced angles
  };
  CodeBase base = CodeBase::forObjects(2);
  std::vector<std::int32_t> code = {base.pair(2, 1)};
  std::vector<double> d(1);
  for (const Case& c : cases) {
    PointMatrix x(2, 2);
    x(0, 0) = c.a1;
    x(0, 1) = c.b1;
    x(1, 0) = c.a2;
    x(1, 1) = c.b2;
    mds::sphdst(d, 2, 1, x, code, base);
    EXPECT_NEAR(d[0], c.want, 1e-12) << c.a1 << " " << c.b1 << " " << c.a2 << " " << c.b2;
  }
}

// Works from the angles alone, through chord, so it can be evaluated at shifted angles without
// sphdst. The pairs count objects from 0, and dhat must follow their order.
double stress(const PointMatrix& x, const std::vector<std::pair<int, int>>& pairs, const std::vector<double>& dhat) {
  double ss = 0, tt = 0;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    auto [i, j] = pairs[k];
    double d = chord(x(i, 0), x(i, 1), x(j, 0), x(j, 1));
    ss += (d - dhat[k]) * (d - dhat[k]);
    tt += d * d;
  }
  return std::sqrt(ss / tt);
}

TEST(SphereGradient, IsTheDerivativeOfTheStressInTheAngles) {
  const int n = 7;
  CodeBase base = CodeBase::forObjects(n);
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(0.0, 3.0);
  PointMatrix x(n, 2);
  for (int i = 0; i < n; ++i) {
    // Doubling the draw spreads the first angle over 0 to 6, nearly a full turn; the second stays
    // below 3, short of the far pole at pi.
    x(i, 0) = 2 * u(gen);
    x(i, 1) = u(gen);
  }
  std::vector<std::int32_t> code;
  std::vector<std::pair<int, int>> pairs;
  for (int i = 2; i <= n; ++i)
    for (int j = 1; j < i; ++j) {
      code.push_back(base.pair(i, j));
      // The same pair in both lists: base.pair counts objects from 1, the rows of x from 0, so
      // objects 2 and 1 become rows 1 and 0.
      pairs.push_back({i - 1, j - 1});
    }
  const int npair = static_cast<int>(code.size());
  std::vector<double> d(code.size()), dhat(code.size());
  mds::sphdst(d, 2, npair, x, code, base);
  // Targets between 0 and 2, the range of a chord, drawn independently of d so that the residuals
  // do not vanish.
  for (double& v : dhat) v = u(gen) / 1.5;
  double sstar = 0, tstar = 0;
  for (int k = 0; k < npair; ++k) {
    sstar += (d[k] - dhat[k]) * (d[k] - dhat[k]);
    tstar += d[k] * d[k];
  }
  double s0 = std::sqrt(sstar / tstar);
  // Ties the two computations together before the gradient is tested: the differences are taken of
  // stress, while sphgrd works from the sums over d.
  EXPECT_NEAR(s0, stress(x, pairs, dhat), 1e-14);
  PointMatrix g(n, 2);
  g(0, 1) = 99;  // cleared by the routine
  std::vector<double> f(code.size());
  mds::pairFactors(f, d, dhat, npair, s0, sstar, tstar);
  mds::sphgrd(g, x, f, n, 2, npair, code, base);
  mdstest::expectGradient(
      g, x, n, 2, [&](const PointMatrix& y) { return stress(y, pairs, dhat); }, [](double) { return 1e-8; });
}

}  // namespace
