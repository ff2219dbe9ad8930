// The pieces of the unfolding cycles: the root of the secular equation, the
// ordering of the axes, the principal axes of one dimension, and the test
// that ends the cycles.
#include "analyses/unfolding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "capture.h"

namespace {

using mds::kUnfoldPoints;
using mds::PointsByDims;

double secular(double mu, double c, int k, const std::vector<double>& lambda, const std::vector<double>& w) {
  double s = 0.0;
  for (std::size_t j = 0; j < w.size(); ++j) s += w[j] * w[j] / ((mu - 2 * lambda[j]) * (mu - 2 * lambda[j]));
  return mu - c + k * s;
}

// The root below the smallest pole, by bisection: the function rises from
// minus infinity to plus infinity there.
double bisected(double c, int k, const std::vector<double>& lambda, const std::vector<double>& w) {
  double pole = 2 * lambda.back();
  double lo = pole - 1.0, hi = pole;
  while (secular(lo, c, k, lambda, w) > 0) lo = pole - 2 * (pole - lo);
  for (int i = 0; i < 200; ++i) {
    double mid = 0.5 * (lo + hi);
    (secular(mid, c, k, lambda, w) > 0 ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(Unfolding, NewtonFindsTheRootBelowTheSmallestPole) {
  struct Case {
    double c;
    int k;
    std::vector<double> lambda, w;  // lambda falling
  } cases[] = {
      {5.0, 4, {3.0}, {1.0}},
      {5.0, 4, {3.0, 1.0}, {1.0, 2.0}},
      {-40.0, 7, {9.0, 4.0, 0.5}, {0.3, -2.0, 1.5}},
      {120.0, 5, {60.0, 25.0}, {-7.0, 3.0}},
  };
  for (const Case& c : cases) {
    const int ndim = static_cast<int>(c.w.size());
    const double mu = mds::newtmu(c.c, c.k, c.lambda, c.w, ndim, 1e-12);
    EXPECT_NEAR(mu, bisected(c.c, c.k, c.lambda, c.w), 1e-9 * (1 + std::fabs(mu))) << c.c;
    EXPECT_LT(mu, 2 * c.lambda.back());
    EXPECT_NEAR(mds::secfun(mu, c.c, c.k, c.lambda, c.w, ndim), 0.0, 1e-9);
    // The derivative against a difference quotient.
    const double h = 1e-6;
    EXPECT_NEAR(
        mds::secder(mu, c.c, c.k, c.lambda, c.w, ndim),
        (mds::secfun(mu + h, c.c, c.k, c.lambda, c.w, ndim) - mds::secfun(mu - h, c.c, c.k, c.lambda, c.w, ndim)) /
            (2 * h),
        1e-4);
  }
}

// The root of data in any unit: with dissimilarities times s, c and the
// sums of squares scale by s^2 and w by s^3, and so does the root by s^2,
// found to the criterion relative to its size however small it is.
TEST(Unfolding, NewtonFindsTheRootOfDataInAnyUnit) {
  const std::vector<double> lambda = {9.0, 4.0, 0.5}, w = {0.3, -2.0, 1.5};
  const double c = -40.0, want = bisected(c, 7, lambda, w);
  for (double s : {1e-4, 1e-2, 1.0, 1e2}) {
    std::vector<double> l = lambda, v = w;
    for (double& x : l) x *= s * s;
    for (double& x : v) x *= s * s * s;
    const double mu = mds::newtmu(c * s * s, 7, l, v, 3, 1e-6);
    EXPECT_NEAR(mu / (s * s), want, 1e-6 * std::fabs(want)) << s;
  }
}

TEST(Unfolding, NewtonEndsWhenItCannotSettle) {
  // A value that is not a number never passes either test of the search.
  const std::vector<double> lambda = {3.0, 1.0}, w = {1.0, 2.0};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(mds::newtmu(nan, 4, lambda, w, 2, 1e-6)));
  // Nor does a criterion below the spacing of the values near the root.
  const double mu = mds::newtmu(5.0, 4, lambda, w, 2, 1e-300);
  EXPECT_NEAR(mu, bisected(5.0, 4, lambda, w), 1e-12);
}

struct Stopped {
  int stop;
};
[[noreturn]] void stopHere(int stop) { throw Stopped{stop}; }

TEST(Unfolding, AxesAreOrderedByTheirSumsOfSquares) {
  // Three points, axes with sums of squares 2, 8 and 18, in units whose
  // squares reach below the null axis of data of order 1.
  const double cols[3][3] = {{1, -1, 0}, {2, -2, 0}, {3, 0, -3}};
  for (double unit : {1.0, 1e-7}) {
    auto f = std::make_unique<PointsByDims>();
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) (*f)[static_cast<std::size_t>(j) * kUnfoldPoints + i] = cols[j][i] * unit;
    std::vector<double> lambda(3, 0.0);
    mds::orthnv(*f, 3, 3, lambda, {9, stopHere});
    const double u2 = unit * unit;
    const double sums[3] = {18.0, 8.0, 2.0};
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(lambda[j], sums[j] * u2, 1e-15 * sums[j] * u2) << unit;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ((*f)[i], cols[2][i] * unit);
      EXPECT_EQ((*f)[kUnfoldPoints + i], cols[1][i] * unit);
      EXPECT_EQ((*f)[2 * kUnfoldPoints + i], cols[0][i] * unit);
    }
  }
}

TEST(Unfolding, AnAxisWithoutExtentEndsTheRun) {
  auto f = std::make_unique<PointsByDims>();
  (*f)[0] = 1.0;
  (*f)[1] = -1.0;
  (*f)[kUnfoldPoints] = 1e-6;  // sum of squares 1e-12
  std::vector<double> lambda(2, 0.0);
  mdstest::ScreenAndEcho out;
  int stop = -1;
  try {
    mds::orthnv(*f, 2, 2, lambda, {9, stopHere});
  } catch (const Stopped& s) {
    stop = s.stop;
  }
  out.finish();
  EXPECT_EQ(stop, 9);
  EXPECT_EQ(out.screen, "\nNull vector");
  EXPECT_EQ(out.echo, " Null vector\r\n");
}

TEST(Unfolding, OneAxisIsCentredAndNotTurned) {
  auto f = std::make_unique<PointsByDims>();
  auto w = std::make_unique<mds::UnfoldingWork>();
  (*f)[0] = 1.0;
  (*f)[1] = 2.0;
  (*f)[2] = 6.0;
  mdstest::ScreenAndEcho out;
  mds::praxes(*f, 3, 1, *w);
  out.finish();
  EXPECT_EQ(out.screen, "");
  EXPECT_EQ(out.echo, "");
  EXPECT_DOUBLE_EQ((*f)[0], -2.0);
  EXPECT_DOUBLE_EQ((*f)[1], -1.0);
  EXPECT_DOUBLE_EQ((*f)[2], 3.0);
  EXPECT_DOUBLE_EQ(w->lambda[0], 14.0 / 3.0);
}

TEST(Unfolding, AChangeEqualToTheCriterionDoesNotEndTheCycles) {
  // Distances of three row points to two column points in the plane.
  auto d = std::make_unique<mds::RowsByColumns>();
  const double rows[3][2] = {{0, 0}, {3, 1}, {-2, 2}}, cols[2][2] = {{1, 1}, {-1, 3}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      (*d)[static_cast<std::size_t>(j) * kUnfoldPoints + i] =
          std::hypot(rows[i][0] - cols[j][0], rows[i][1] - cols[j][1]);
  auto start = std::make_unique<PointsByDims>();
  (*start)[0] = 1.0;
  (*start)[1] = -1.0;
  auto run = [&](double eps, int ncyc) {
    auto x = std::make_unique<PointsByDims>();
    auto y = std::make_unique<PointsByDims>(*start);
    auto w = std::make_unique<mds::UnfoldingWork>();
    mdstest::ScreenAndEcho out;
    mds::UnfoldingResult r = mds::unfold(*d, 3, 2, 1, *x, *y, eps, ncyc, *w, {9, stopHere});
    out.finish();
    return r;
  };
  // The first change is from the error of 1.0E11 that the cycles start
  // with. A criterion this large ends the search for mu after its first
  // step, so the first cycle is the same with each of them.
  const mds::UnfoldingResult first = run(9.0E10, 1);
  ASSERT_EQ(first.cycles, 1);
  const double change = std::fabs(first.mse - 1.0E11);
  const mds::UnfoldingResult equal = run(change, 3);
  EXPECT_EQ(equal.cycles, 2);
  const mds::UnfoldingResult above = run(std::nextafter(change, 2.0E11), 3);
  EXPECT_EQ(above.cycles, 1);
  EXPECT_EQ(above.mse, first.mse);
}

}  // namespace
