// The routines of the three-way alternating least squares, called
// in-process where a driven run cannot reach their cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analyses/threeway.h"
#include "capture.h"
#include "common/centring.h"
#include "common/random.h"

namespace {

using mdstest::ScreenAndEcho;

mds::ModeMatrix firstRow(const std::vector<double>& weights) {
  mds::ModeMatrix a;
  a.rows = 1;
  for (std::size_t t = 0; t < weights.size(); ++t) a(1, static_cast<std::int32_t>(t + 1)) = weights[t];
  return a;
}

std::vector<std::int32_t> orderOf(const std::vector<double>& weights) {
  auto order = mds::dimensionOrder(firstRow(weights), static_cast<std::int32_t>(weights.size()));
  return {order.begin(), order.begin() + static_cast<std::ptrdiff_t>(weights.size())};
}

TEST(ThreeWay, DimensionsInDecreasingOrderOfTheFirstWeights) {
  EXPECT_EQ(orderOf({0.2, 0.9, 0.5}), (std::vector<std::int32_t>{2, 3, 1}));
  // Of equal weights the later dimension comes first.
  EXPECT_EQ(orderOf({0.5, 0.5}), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(orderOf({0.3, 0.7, 0.3, 0.7}), (std::vector<std::int32_t>{4, 2, 3, 1}));
  EXPECT_EQ(orderOf({-0.4, 0.1}), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(orderOf({1.0}), (std::vector<std::int32_t>{1}));
  // Weights of any size still give every dimension once.
  EXPECT_EQ(orderOf({-1.0E11, 0.5, -3.0E12}), (std::vector<std::int32_t>{2, 1, 3}));
  std::vector<std::int32_t> withNaN = orderOf({0.5, std::numeric_limits<double>::quiet_NaN(), 0.7});
  std::sort(withNaN.begin(), withNaN.end());
  EXPECT_EQ(withNaN, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(ThreeWay, InitialisationNamesTheRandomModes) {
  struct Case {
    mds::ModeFlags flags;
    const char* line;  // on the screen
  } cases[] = {
      {{1, 1, 1}, "\n\nInitiallises A, B & C\n"}, {{1, 1, 0}, "\n\nInitiallises A & B"},
      {{1, 0, 1}, "\n\nInitiallises A & C"},      {{0, 1, 1}, "\n\nInitiallises B & C"},
      {{1, 0, 0}, "\n\nInitiallises A"},          {{0, 1, 0}, "\n\nInitiallises B"},
      {{0, 0, 1}, "\n\nInitiallises C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mds::Modes m;
    m.ndim = 2;
    m.a.rows = 3;
    m.b.rows = 4;
    m.c.rows = 4;
    m.b(1, 1) = 7.0;  // kept when B came from a file
    mds::setSeeds(5, 5, 5);
    mds::ModeFlags f = c.flags;
    ScreenAndEcho out;
    mds::initmd(m, f);
    out.finish();
    EXPECT_EQ(out.screen, c.line);
    std::string text = std::string(c.line).substr(2);
    if (text.back() == '\n') text = text.substr(0, text.size() - 1) + "\r\n ";
    EXPECT_EQ(out.echo, " \r\n " + text + "\r\n");
    // Unchanged flags; values drawn from seeds 1, 1, 1, row by row.
    EXPECT_EQ(f.fa, c.flags.fa);
    EXPECT_EQ(f.fc, c.flags.fc);
    mds::setSeeds(1, 1, 1);
    const mds::ModeMatrix* first = c.flags.fa ? &m.a : c.flags.fb ? &m.b : &m.c;
    EXPECT_EQ((*first)(1, 1), mds::uniran());
    EXPECT_EQ((*first)(1, 2), mds::uniran());
    EXPECT_EQ((*first)(2, 1), mds::uniran());
    if (!c.flags.fb) {
      EXPECT_EQ(m.b(1, 1), 7.0);
    }
  }
  // All three from start files: nothing written, nothing drawn, all flags 1.
  mds::Modes m;
  m.ndim = 2;
  m.a.rows = 2;
  m.a(1, 1) = 3.0;
  mds::ModeFlags f;
  mds::setSeeds(9, 9, 9);
  ScreenAndEcho out;
  mds::initmd(m, f);
  out.finish();
  EXPECT_EQ(out.screen, "");
  EXPECT_EQ(out.echo, "");
  EXPECT_EQ(m.a(1, 1), 3.0);
  EXPECT_EQ(mds::randomState().ix, 9);
  EXPECT_EQ(f.fa + f.fb + f.fc, 3);
}

// The double centring of classical scaling, scaled to unit sum of squares.
TEST(ThreeWay, ScalarProductsOfEachIndividual) {
  const int n = 4;
  const double dis[2][6] = {{1.0, 2.0, 1.5, 3.0, 2.5, 1.2}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
  mds::ThreeWayData d;
  d.k = 2;
  d.n = n;
  std::vector<double> square(n * n, 0.0);
  int v = 0;
  for (int i = 2; i <= n; ++i)
    for (int j = 1; j < i; ++j, ++v) {
      d.at(1, mds::packedAt(i, j)) = dis[0][v];
      d.at(2, mds::packedAt(i, j)) = dis[1][v];
      square[static_cast<std::size_t>((j - 1) * n + i - 1)] = dis[0][v];
    }
  mds::dcen3w(d);
  std::vector<double> r(n);
  mds::dcsymm(n, square, r, n);
  double s = 0.0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      double b = square[static_cast<std::size_t>((std::min(i, j) - 1) * n + std::max(i, j) - 1)];
      s += b * b;
    }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= i; ++j) {
      EXPECT_NEAR(d.element(1, i, j), square[static_cast<std::size_t>((j - 1) * n + i - 1)] / std::sqrt(s), 1e-15);
      EXPECT_EQ(d.element(1, j, i), d.element(1, i, j));
      // All-zero dissimilarities stay zero, without a division by zero.
      EXPECT_EQ(d.element(2, i, j), 0.0);
    }
}

TEST(ThreeWay, CentresAndScalesTheCoordinates) {
  mds::ModeMatrix c;
  c.rows = 3;
  const double cols[3][3] = {{1.0, 2.0, 6.0}, {5.0, 5.0, 5.0}, {2.0, 2.0 + 1e-6, 2.0 - 1e-6}};
  for (int t = 1; t <= 3; ++t)
    for (int i = 1; i <= 3; ++i) c(i, t) = cols[t - 1][i - 1];
  mds::cnormc(c, 3);
  double ss = 0.0;
  for (int i = 1; i <= 3; ++i) ss += (cols[0][i - 1] - 3.0) * (cols[0][i - 1] - 3.0);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(c(i, 1), (cols[0][i - 1] - 3.0) / std::sqrt(ss), 1e-15);
  // A column without spread is centred; one whose sum of squares falls
  // below 1.0E-11 is centred but not scaled.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(c(i, 2), 0.0);
  EXPECT_NEAR(c(1, 3), 0.0, 1e-15);
  EXPECT_NEAR(c(2, 3), 1e-6, 1e-15);
  EXPECT_NEAR(c(3, 3), -1e-6, 1e-15);

  mds::ModeMatrix b;
  b.rows = 3;
  mds::copybc(b, c, 3);
  EXPECT_EQ(b.x, c.x);
}

// A model that fits every element exactly counts each residual as 1.0E-11.
TEST(ThreeWay, ErrorOfAnExactFit) {
  mds::ThreeWayData d;
  d.k = 2;
  d.n = 2;
  mds::Modes m;
  m.ndim = 1;
  m.a.rows = 2;
  m.b.rows = 2;
  m.c.rows = 2;
  m.a(1, 1) = 1.0;
  m.a(2, 1) = 2.0;
  m.b(1, 1) = m.c(1, 1) = 1.0;
  m.b(2, 1) = m.c(2, 1) = -1.0;
  for (int l = 1; l <= 2; ++l) {
    d.at(l, mds::packedAt(1, 1)) = l;
    d.at(l, mds::packedAt(2, 1)) = -l;
    d.at(l, mds::packedAt(2, 2)) = l;
  }
  EXPECT_NEAR(mds::err3w(d, m), 1e-22, 1e-36);
  d.at(2, mds::packedAt(2, 1)) = -1.0;  // two residuals of 1.0
  EXPECT_NEAR(mds::err3w(d, m), (2.0 + 6e-22) / 8.0, 1e-30);
}

TEST(ThreeWay, SolvesEachModeExactly) {
  // Data made by the model from known modes; each mode is the least squares
  // solution when the other two are the true ones.
  mds::ThreeWayData d;
  d.k = 3;
  d.n = 4;
  mds::Modes truth;
  truth.ndim = 2;
  truth.a.rows = 3;
  truth.b.rows = 4;
  truth.c.rows = 4;
  const double a[3][2] = {{1.0, 0.5}, {0.2, 2.0}, {1.5, 1.5}};
  const double x[4][2] = {{1.0, 0.0}, {-1.0, 1.0}, {0.5, -1.0}, {0.0, 2.0}};
  for (int t = 1; t <= 2; ++t) {
    for (int i = 1; i <= 3; ++i) truth.a(i, t) = a[i - 1][t - 1];
    for (int i = 1; i <= 4; ++i) truth.b(i, t) = truth.c(i, t) = x[i - 1][t - 1];
  }
  for (int l = 1; l <= 3; ++l)
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= i; ++j) {
        double v = 0.0;
        for (int t = 1; t <= 2; ++t) v += truth.a(l, t) * truth.b(i, t) * truth.c(j, t);
        d.at(l, mds::packedAt(i, j)) = v;
      }
  const mds::InversionTolerances tol{std::sqrt(std::numeric_limits<double>::min()),
                                     std::numeric_limits<double>::min()};
  mds::AlsWork work;
  for (const mds::UpdateFlags& ifl : {mds::kSolveA, mds::kSolveB, mds::kSolveC}) {
    mds::Modes m = truth;
    mds::ModeMatrix& solved = ifl[0] == 0 ? m.a : ifl[1] == 0 ? m.b : m.c;
    const mds::ModeMatrix& want = ifl[0] == 0 ? truth.a : ifl[1] == 0 ? truth.b : truth.c;
    for (int i = 1; i <= solved.rows; ++i) solved(i, 1) += 0.5;
    double dev = mds::updateMode(d, m, ifl, work, tol);
    EXPECT_NEAR(dev, 0.25 * solved.rows / (2.0 * solved.rows), 1e-12);
    for (int i = 1; i <= solved.rows; ++i)
      for (int t = 1; t <= 2; ++t) EXPECT_NEAR(solved(i, t), want(i, t), 1e-12);
  }
}

}  // namespace
