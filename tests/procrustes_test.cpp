// The orthogonal Procrustes fit on point sets whose answer is known.
#include "analyses/procrustes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "capture.h"

namespace {

using mds::kFitDims;
using mds::kFitPoints;
using Points = std::vector<std::vector<double>>;

// Carries a stop out of the fit as an exception, so that the test process goes on. No test here
// catches it, so an unexpected stop fails the test that caused it.
struct Stopped {
  int stop;
};
[[noreturn]] void stopHere(int stop) { throw Stopped{stop}; }

struct Fitted {
  std::unique_ptr<mds::OrthogonalFit> fit = std::make_unique<mds::OrthogonalFit>();
  Points target, mobile;  // the common points as the fit leaves them
  std::string screen, echo;
  // The matrix is stored by columns with kFitDims as the column length, whatever the dimension
  // fitted. Both indices count from 0.
  double r(int i, int j) const { return fit->ar[static_cast<std::size_t>(j) * kFitDims + i]; }
};

// Runs the fit on a copy of both sets and collects all it leaves behind. The sets must have the
// same shape and at least one point, since the dimension is taken from target[0].
Fitted fitted(const Points& target, const Points& mobile) {
  auto ct = std::make_unique<mds::FitPoints>();
  auto cm = std::make_unique<mds::FitPoints>();
  const int n = static_cast<int>(target.size()), p = static_cast<int>(target[0].size());
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < p; ++k) {
      (*ct)[static_cast<std::size_t>(k) * kFitPoints + i] = target[i][k];
      (*cm)[static_cast<std::size_t>(k) * kFitPoints + i] = mobile[i][k];
    }
  Fitted f;
  // The capture has to stand before the fit writes and be finished before its texts are read.
  mdstest::ScreenAndEcho out;
  mds::ortfit(*ct, *cm, n, p, *f.fit, {11, 13, stopHere});
  out.finish();
  f.screen = out.screen;
  f.echo = out.echo;
  for (int i = 0; i < n; ++i) {
    f.target.emplace_back();
    f.mobile.emplace_back();
    for (int k = 0; k < p; ++k) {
      // The fit works in place: these arrays now hold the centred target and the mobile points
      // fitted onto it, no longer the input.
      f.target.back().push_back((*ct)[static_cast<std::size_t>(k) * kFitPoints + i]);
      f.mobile.back().push_back((*cm)[static_cast<std::size_t>(k) * kFitPoints + i]);
    }
  }
  return f;
}

// Each mobile point x as the fit maps it: s (x - mm) R + mt.
std::vector<double> mapped(const Fitted& f, const std::vector<double>& x) {
  const std::size_t p = x.size();
  std::vector<double> y(p, 0.0);
  for (std::size_t j = 0; j < p; ++j) {
    // Points are row vectors, so the sum runs down column j of R. Using R the other way round
    // would apply the inverse turn.
    for (std::size_t l = 0; l < p; ++l) y[j] += (x[l] - f.fit->mm[l]) * f.r(static_cast<int>(l), static_cast<int>(j));
    y[j] = f.fit->s * y[j] + f.fit->mt[j];
  }
  return y;
}

// Checks the returned scale, turn and centroids on the original coordinates, independently of the
// points the fit changed in place.
void expectMapsOnto(const Fitted& f, const Points& mobile, const Points& target, double tol) {
  for (std::size_t i = 0; i < mobile.size(); ++i) {
    std::vector<double> y = mapped(f, mobile[i]);
    for (std::size_t k = 0; k < y.size(); ++k) EXPECT_NEAR(y[k], target[i][k], tol) << i + 1 << "," << k + 1;
  }
}

TEST(Procrustes, UndoesATurnAScaleAndAShift) {
  // Mobile = the target turned by 90 degrees, doubled and shifted.
  const Points target = {{0, 0}, {4, 0}, {4, 3}, {1, 5}, {-2, 2}};
  Points mobile;
  for (const auto& t : target) mobile.push_back({-2 * t[1] + 10, 2 * t[0] - 7});
  Fitted f = fitted(target, mobile);
  // The mobile set was doubled, so the scale is one half. For the target point (4, 0) the mobile
  // point is (10, 1); less the centroid (6, -4.2) it is (4, 5.2), turned (5.2, -4), halved (2.6,
  // -2), and with (1.4, 2) added (4, 0) again.
  EXPECT_NEAR(f.fit->s, 0.5, 1e-14);
  // The statistic is built from squared residuals, hence a tolerance that is the square of 1e-14.
  EXPECT_NEAR(f.fit->stat, 0.0, 1e-28);
  EXPECT_NEAR(f.fit->mt[0], 1.4, 1e-14);
  EXPECT_NEAR(f.fit->mt[1], 2.0, 1e-14);
  EXPECT_NEAR(f.fit->mm[0], 10 - 4.0, 1e-14);
  EXPECT_NEAR(f.fit->mm[1], 2 * 1.4 - 7, 1e-14);
  // R turns back: (x, y) -> (y, -x).
  EXPECT_NEAR(f.r(0, 0), 0.0, 1e-14);
  EXPECT_NEAR(f.r(0, 1), -1.0, 1e-14);
  EXPECT_NEAR(f.r(1, 0), 1.0, 1e-14);
  EXPECT_NEAR(f.r(1, 1), 0.0, 1e-14);
  expectMapsOnto(f, mobile, target, 1e-13);
  // The centred common points: the mobile fitted onto the target.
  for (std::size_t i = 0; i < target.size(); ++i)
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(f.mobile[i][k], f.target[i][k], 1e-13);
  // The statistic in D19.12: 0 up to rounding.
  const std::string stat = f.screen.substr(f.screen.find("statistic ") + 10, 19);
  EXPECT_EQ(stat.substr(0, 3), " 0.");
  EXPECT_TRUE(stat.substr(15, 2) == "D-" || stat == " 0.000000000000D+00") << stat;
  EXPECT_EQ(f.screen, "\n\nDimension of matrix solved is   2\n\n\nProcrustes statistic " + stat +
                          " a zero value implies total agreement\n\n\n");
  EXPECT_EQ(f.echo, " \r\n Dimension of matrix solved is   2\r\n \r\n \r\n Procrustes statistic " + stat +
                        " a zero value implies total agreement\r\n \r\n \r\n \r\n");
}

TEST(Procrustes, AReflectionIsAllowed) {
  const Points target = {{1, 2, 0}, {-1, 0, 3}, {2, -2, 1}, {0, 1, -2}, {3, 3, 3}};
  Points mobile;
  for (const auto& t : target) mobile.push_back({t[0], -t[1], t[2]});
  Fitted f = fitted(target, mobile);
  const double det = f.r(0, 0) * (f.r(1, 1) * f.r(2, 2) - f.r(1, 2) * f.r(2, 1)) -
                     f.r(0, 1) * (f.r(1, 0) * f.r(2, 2) - f.r(1, 2) * f.r(2, 0)) +
                     f.r(0, 2) * (f.r(1, 0) * f.r(2, 1) - f.r(1, 1) * f.r(2, 0));
  // The centred points span all three dimensions, so only the mirror image fits them exactly. In a
  // common plane a plain turn would do as well, and the sign would be open.
  EXPECT_NEAR(det, -1.0, 1e-12);
  EXPECT_NEAR(f.fit->s, 1.0, 1e-12);
  EXPECT_NEAR(f.fit->stat, 0.0, 1e-24);
  expectMapsOnto(f, mobile, target, 1e-12);
}

TEST(Procrustes, PointsOnALineHaveTheirBasisCompleted) {
  // Both sets on a line: C C' has one eigenvalue of zero.
  const Points target = {{0, 0}, {1, 2}, {2, 4}, {-1, -2}};
  Points mobile;
  for (const auto& t : target) mobile.push_back({3 * t[1] + 1, -3 * t[0]});
  Fitted f = fitted(target, mobile);
  EXPECT_NE(f.screen.find("\n\n1 zero eigen values located "), std::string::npos) << f.screen;
  EXPECT_NE(f.echo.find(" \r\n 1 zero eigen values located \r\n"), std::string::npos);
  // One step along the line is the square root of 5 in the target and of 45 in the mobile set, a
  // ratio of 1 / 3.
  EXPECT_NEAR(f.fit->s, 1.0 / 3.0, 1e-14);
  EXPECT_NEAR(f.fit->stat, 0.0, 1e-24);
  // The line fixes only one direction of the basis. The other may point either way, so the tests
  // ask for the mapping and orthogonality, not for single elements of R.
  expectMapsOnto(f, mobile, target, 1e-12);
  // The rotation is orthogonal.
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b)
      EXPECT_NEAR(f.r(a, 0) * f.r(b, 0) + f.r(a, 1) * f.r(b, 1), a == b ? 1.0 : 0.0, 1e-14);
}

TEST(Procrustes, CoincidentPoints) {
  const Points spread = {{0, 0}, {4, 0}, {4, 3}, {1, 5}};
  const Points together = {{2, 1}, {2, 1}, {2, 1}, {2, 1}};
  // Mobile points that all coincide: every eigenvalue is zero, the basis
  // is the unit vectors, and the fitted points sit at the target centroid.
  Fitted m = fitted(spread, together);
  EXPECT_NE(m.screen.find("\n\n2 zero eigen values located "), std::string::npos) << m.screen;
  EXPECT_EQ(m.fit->s, 0.0);
  // With a scale of 0 nothing of the target's spread is explained, so the residual equals the
  // whole spread and the statistic is 1.
  EXPECT_DOUBLE_EQ(m.fit->stat, 1.0);
  EXPECT_EQ(m.r(0, 0), 1.0);
  EXPECT_EQ(m.r(1, 0), 0.0);
  EXPECT_EQ(m.r(0, 1), 0.0);
  EXPECT_EQ(m.r(1, 1), 1.0);
  for (const auto& x : together) {
    std::vector<double> y = mapped(m, x);
    // The target centroid is (0 + 4 + 4 + 1) / 4 = 2.25 and (0 + 0 + 3 + 5) / 4 = 2.
    EXPECT_DOUBLE_EQ(y[0], 2.25);
    EXPECT_DOUBLE_EQ(y[1], 2.0);
  }
  // Target points that all coincide: the scale is 0 and the statistic, 0
  // over 0, is written as 0.
  Fitted t = fitted(together, spread);
  EXPECT_EQ(t.fit->s, 0.0);
  EXPECT_EQ(t.fit->stat, 0.0);
  EXPECT_NE(t.screen.find("Procrustes statistic  0.000000000000D+00 a zero"), std::string::npos) << t.screen;
  for (const auto& x : spread) {
    std::vector<double> y = mapped(t, x);
    EXPECT_DOUBLE_EQ(y[0], 2.0);
    EXPECT_DOUBLE_EQ(y[1], 1.0);
  }
}

TEST(Procrustes, TheStatisticLiesBetweenNoneAndOne) {
  std::uint32_t seed = 99;
  auto uniform = [&seed] {
    // The unsigned product wraps at 32 bits by definition, so the fixed seed gives the same points
    // on each run.
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits over 2 to the 23rd lie from 0 to just under 2, which makes the result -1
    // or more and less than 1.
    return static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
  };
  for (int p : {2, 3, 5, 10}) {
    // Centring takes away one degree of freedom, so p + 1 is the smallest number of points that
    // can still span p dimensions.
    for (int n : {p + 1, 30, 100}) {
      Points target(static_cast<std::size_t>(n)), mobile(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < p; ++k) {
          target[i].push_back(uniform());
          mobile[i].push_back(uniform() * 5);
        }
      Fitted f = fitted(target, mobile);
      EXPECT_GE(f.fit->stat, 0.0) << p << " " << n;
      EXPECT_LE(f.fit->stat, 1.0) << p << " " << n;
      // The residual is the statistic's share of the target's spread, and
      // no other turn of the scaled mobile does better than this one.
      double tt = 0.0, rr = 0.0;
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < p; ++k) {
          tt += f.target[i][k] * f.target[i][k];
          rr += (f.target[i][k] - f.mobile[i][k]) * (f.target[i][k] - f.mobile[i][k]);
        }
      EXPECT_NEAR(f.fit->stat, rr / tt, 1e-12);
      // A turn of 0.01 radians in the plane of the first two coordinates; the others stay as they
      // are.
      const double c = std::cos(0.01), s = std::sin(0.01);
      double turned = 0.0;
      for (int i = 0; i < n; ++i) {
        // A copy, so that the fitted points themselves are not turned.
        std::vector<double> y = f.mobile[i];
        const double a = c * y[0] - s * y[1], b = s * y[0] + c * y[1];
        y[0] = a;
        y[1] = b;
        for (int k = 0; k < p; ++k) turned += (f.target[i][k] - y[k]) * (f.target[i][k] - y[k]);
      }
      EXPECT_GT(turned, rr) << p << " " << n;
    }
  }
}

}  // namespace
