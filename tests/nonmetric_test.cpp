// The pieces of a non-metric cycle: pair codes, normalisation, distances,
// tie blocks, monotone regression, the stress gradient and the step size.
#include "scaling/nonmetric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "common/runframe.h"
#include "gradient.h"
#include "kruskal.h"
#include "scaling/arrays.h"

namespace {

using mds::CodeBase;
using mds::PointMatrix;

// Handed to the sort as its way to end a run. FAIL returns from this function alone, so the caller
// carries on after the failure is recorded.
void noEnd(int) { FAIL() << "the run was ended"; }
const mds::SortLimits kSort{12, 0, 8, noEnd};

// A pair code is (i - 1) * b1 + (j - 1) for objects counted from 1, and decoding counts them from
// 0. Since j < i <= n, the remainder j - 1 is at most n - 2, so a base of n - 1 is enough: 33
// objects fit base 32, and 34 need 64, where pair (34, 33) is 33 * 64 + 32 = 2144.
TEST(PairCode, BaseAndDecoding) {
  struct Case {
    int n;
    int base;
  } cases[] = {{2, 2}, {5, 8}, {33, 32}, {34, 64}, {64, 64}, {65, 64}, {66, 128}, {100, 128}, {999, 1024}};
  // The step n / 7 samples the larger cases, 142 rows apart for 999 objects; the max keeps it at 1
  // below n = 7, where the division gives 0.
  for (const Case& c : cases) {
    CodeBase b = CodeBase::forObjects(c.n);
    EXPECT_EQ(b.b1, c.base) << c.n;
    EXPECT_EQ(b.b2, c.base * c.base) << c.n;
    EXPECT_GE(b.b1, c.n - 1);
    // Every pair decodes back to its objects.
    for (int i = 2; i <= c.n; i += std::max(1, c.n / 7))
      for (int j = 1; j < i; ++j) {
        int di, dj;
        b.objects(b.pair(i, j), di, dj);
        ASSERT_EQ(di, i - 1);
        ASSERT_EQ(dj, j - 1);
      }
  }
  CodeBase b34 = CodeBase::forObjects(34);
  EXPECT_EQ(b34.pair(34, 33), 2144);
  EXPECT_EQ(CodeBase::forObjects(100).pair(100, 99), 12770);
  CodeBase b40 = CodeBase::forObjects(40);
  int r, s, t;
  b40.objects(b40.triple(40, 39, 38), r, s, t);
  EXPECT_EQ(b40.b1, 64);
  EXPECT_EQ(r, 39);
  EXPECT_EQ(s, 38);
  EXPECT_EQ(t, 37);
}

TEST(Normalise, CentresAndScales) {
  PointMatrix x(5, 2);
  x(0, 0) = 0;
  x(1, 0) = 2;
  x(2, 0) = 4;
  // Centring 0, 2, 4 gives -2, 0, 2; the mean square over the three points is 8 / 3, and 2 /
  // sqrt(8 / 3) = sqrt(1.5). The last two rows of the matrix are not points.
  mds::normcf(x, 3, 2);
  EXPECT_NEAR(x(0, 0), -std::sqrt(1.5), 1e-15);
  EXPECT_NEAR(x(1, 0), 0.0, 1e-15);
  EXPECT_NEAR(x(2, 0), std::sqrt(1.5), 1e-15);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(x(i, 1), 0.0);
  // A collapsed configuration is divided by the floor and stays finite.
  PointMatrix same(3, 1);
  same(0, 0) = same(1, 0) = same(2, 0) = 7.0;
  mds::normcf(same, 3, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(same(i, 0), 0.0);
}

TEST(Distances, EuclideanWithAFloor) {
  PointMatrix x(4, 2);
  x(0, 0) = 0, x(0, 1) = 0;
  x(1, 0) = 3, x(1, 1) = 4;
  x(2, 0) = 3, x(2, 1) = 4;
  CodeBase b = CodeBase::forObjects(3);
  std::vector<std::int32_t> code = {b.pair(2, 1), b.pair(3, 1), b.pair(3, 2)};
  std::vector<double> d(3);
  // Distances land in the order of the codes. Objects 2 and 3 coincide, so the third distance
  // would be 0 and takes the floor.
  mds::eucdst(d, 2, 3, x, code, b);
  EXPECT_EQ(d[0], 5.0);
  EXPECT_EQ(d[1], 5.0);
  EXPECT_EQ(d[2], 0.001);
}

TEST(TieBlocks, MarksAsDescribed) {
  struct Case {
    std::vector<double> delta;
    std::vector<std::int32_t> want;
  } cases[] = {
      {{1, 1, 2, 2, 2, 3}, {2, 0, 3, 0, 0, 0}},
      // A block holds the values within 1e-10 of its first value.
      {{1, 1 + 5e-11, 1 + 1.5e-10}, {2, 0, 0}},
      {{1, 2, 3}, {1, 1, 0}},
      {{4, 4, 4}, {3, 0, 0}},
      {{5}, {0}},
      // Below 1 the width is relative to the largest value: data of the
      // order of 1e-150 are not all one block.
      {{1e-150, 2e-150, 2e-150, 3e-150}, {1, 2, 0, 0}},
      {{0.5, 0.5 + 4e-11, 0.5 + 6e-11}, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> ntie(c.delta.size() + 2, -7);
    mds::tieblk(c.delta, static_cast<int>(c.delta.size()), ntie);
    ntie.resize(c.delta.size());
    EXPECT_EQ(ntie, c.want);
  }
}

TEST(TieSort, OrdersDistancesInsideBlocksOnly) {
  std::vector<double> d = {5, 4, 3, 9, 8, 7, 1};
  std::vector<std::int32_t> code = {50, 40, 30, 90, 80, 70, 10};
  std::vector<std::int32_t> ntie = {1, 3, 0, 0, 2, 0, 0};
  mds::TieWork work(7);
  work.findBlocks(ntie, 7);
  mds::tiesrt(d, code, ntie, kSort, work);
  EXPECT_EQ(d, (std::vector<double>{5, 3, 4, 9, 7, 8, 1}));
  EXPECT_EQ(code, (std::vector<std::int32_t>{50, 30, 40, 90, 70, 80, 10}));
}

TEST(TieSort, GivesTheQuicksortsOrderOfEveryBlock) {
  // Blocks in random order, nearly in order, in order, with equal distances
  // and at the far end of the pairs, where the quicksort takes to straight
  // insertion at once: the distances and the codes come out as sorting each
  // block by the quicksort leaves them.
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int trial = 0; trial < 60; ++trial) {
    const int npair = 3000;
    std::vector<double> d(npair);
    std::vector<std::int32_t> code(npair), ntie(npair, 1);
    for (int k = 0; k < npair; ++k) {
      code[k] = k;
      d[k] = trial % 3 == 0 ? std::round(u(gen) * 20) : u(gen);  // many equal ones, or none
    }
    for (int k = 0; k < npair;) {
      const int length = std::min(npair - k, 1 + static_cast<int>(u(gen) * (trial % 2 ? 40 : 900)));
      ntie[k] = length;
      for (int q = k + 1; q < k + length; ++q) ntie[q] = 0;
      if (trial % 4 == 1) std::sort(d.begin() + k, d.begin() + k + length);
      if (trial % 4 == 2) {
        std::sort(d.begin() + k, d.begin() + k + length);
        for (int q = k; q + 1 < k + length; q += 7) std::swap(d[q], d[q + 1]);
      }
      k += length;
    }
    std::vector<double> wantD = d;
    std::vector<std::int32_t> wantCode = code;
    for (int k = 0; k < npair; ++k)
      if (ntie[k] > 1) mds::qsorti(wantD, wantCode, k + 1, k + ntie[k], kSort);
    mds::TieWork work(npair);
    work.findBlocks(ntie, npair);
    mds::tiesrt(d, code, ntie, kSort, work);
    ASSERT_EQ(d, wantD) << trial;
    ASSERT_EQ(code, wantCode) << trial;
  }
}

std::vector<double> regress(const std::vector<double>& d) {
  std::vector<double> dhat(d.size() + 1, -1.0);
  mds::BlockStack blocks(d.size());
  mds::monreg(d, dhat, blocks, static_cast<int>(d.size()));
  dhat.resize(d.size());
  return dhat;
}

// Kruskal's up-and-down blocks as he describes them, positions counted
// from 1: a block [b, l] keeps its mean at b and its sum at l, with
// e(b) = l and e(l) = b. The merges and their tolerance are those MONREG
// must make, so that its disparities are these to the bit.
std::vector<double> upAndDown(const std::vector<double>& d) {
  constexpr double tolerance = 1e-11;
  const int npair = static_cast<int>(d.size());
  std::vector<double> hat(d.begin(), d.end());
  std::vector<int> end(d.size());
  auto h = [&](int p) -> double& { return hat[static_cast<std::size_t>(p - 1)]; };
  auto e = [&](int p) -> int& { return end[static_cast<std::size_t>(p - 1)]; };
  for (int k = 1; k <= npair; ++k) e(k) = k;
  int b = 1, l = 1;
  auto mergeUp = [&] {
    int last = e(l + 1);
    h(last) = h(l) + h(last);
    l = last;
    e(l) = b;
    e(b) = l;
    h(b) = h(l) / (l - b + 1);
  };
  auto mergeDown = [&] {
    int first = e(b - 1);
    h(l) = h(b - 1) + h(l);
    b = first;
    e(l) = b;
    e(b) = l;
    h(b) = h(l) / (l - b + 1);
  };
  auto downViolated = [&] { return b > 1 && h(b) - h(e(b - 1)) < -tolerance; };
  // At the head of a block (at the start and after a merge down) a next
  // block with an equal mean is merged too; elsewhere only a lower one.
  bool head = true;
  for (;;) {
    double rise = l < npair ? h(l + 1) - h(b) : 0.0;
    if (l < npair && (head ? rise <= -tolerance : rise < -tolerance)) {
      mergeUp();
      head = false;
      if (!downViolated()) continue;
    } else if (!head || !downViolated()) {
      if (l == npair) break;
      b = l + 1;
      l = e(b);
      head = false;
      continue;
    }
    mergeDown();
    head = true;
  }
  for (b = 1; b <= npair; b = l + 1) {
    l = e(b);
    for (int k = b + 1; k <= l; ++k) h(k) = h(b);
  }
  return hat;
}

TEST(MonotoneRegression, Examples) {
  // 3 and 2 break the order and share their mean 2.5. In the last example 2, 2, 1 pool to 5 / 3
  // and 5, 0 to 2.5, which rises, so pooling ends there.
  EXPECT_EQ(regress({1, 3, 2, 4}), (std::vector<double>{1, 2.5, 2.5, 4}));
  EXPECT_EQ(regress({3, 2, 1}), (std::vector<double>{2, 2, 2}));
  EXPECT_EQ(regress({1, 2, 3, 5, 8}), (std::vector<double>{1, 2, 3, 5, 8}));
  EXPECT_EQ(regress({4}), (std::vector<double>{4}));
  EXPECT_EQ(regress({2, 2, 1, 5, 0}), mdstest::pooled({2, 2, 1, 5, 0}));
}

TEST(MonotoneRegression, NothingToRegress) {
  std::vector<double> dhat;
  mds::BlockStack blocks(0);
  mds::monreg({}, dhat, blocks, 0);
  SUCCEED();
}

// Sequences with runs of equal values, values a tolerance apart (just
// over, at and just under it) and long falls that merge back over many
// blocks. Where the values are as small as the tolerance, a step of the
// tolerance is exact, so that a next value is exactly the tolerance under
// a mean.
TEST(MonotoneRegression, MakesKruskalsMergesToTheBit) {
  constexpr double tolerance = 1e-11;
  std::mt19937 gen(16);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::uniform_int_distribution<int> pick(0, 5);
  const double steps[] = {0.0, tolerance, -tolerance, std::nextafter(tolerance, 1.0), -std::nextafter(tolerance, 1.0),
                          std::nextafter(tolerance, 0.0), -std::nextafter(tolerance, 0.0), 2e-11, -2e-11, 5e-12};
  std::uniform_int_distribution<std::size_t> step(0, std::size(steps) - 1);
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<double> d(1 + static_cast<std::size_t>(trial % 200));
    const bool tiny = trial % 5 == 1;
    const double scale = trial % 4 == 0 ? 1.0 : 1e-3 * (1 + trial % 7);
    auto fresh = [&] { return tiny ? tolerance * (1.0 + u(gen)) : u(gen); };
    double v = fresh();
    for (double& x : d) {
      switch (pick(gen)) {
        case 0: v = fresh(); break;
        case 1: v = tiny ? v : v + scale * (u(gen) - 0.3); break;
        case 2: v = tiny ? (v >= tolerance ? v - tolerance : v + tolerance) : v - scale * 20 * u(gen); break;
        default: v = tiny ? v - tolerance * 0.25 * pick(gen) : v + steps[step(gen)]; break;
      }
      x = v;
    }
    ASSERT_EQ(regress(d), upAndDown(d)) << trial;
  }
}

// Recomputes the distances but keeps dhat fixed, because strgrd is checked as the gradient for
// fixed fitted values; refitting here would compare two different functions.
double stressOf(const PointMatrix& x, int ndim, const std::vector<double>& dhat, const std::vector<std::int32_t>& code,
                CodeBase b) {
  std::vector<double> d(code.size());
  mds::eucdst(d, ndim, static_cast<int>(code.size()), x, code, b);
  return mdstest::stress1(d, dhat);
}

TEST(StressGradient, MatchesDifferencesOfTheStress) {
  const int n = 6, ndim = 3;
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  PointMatrix x(8, 4), g(8, 4);
  for (int i = 0; i < n; ++i)
    for (int m = 0; m < ndim; ++m) x(i, m) = u(gen);
  CodeBase b = CodeBase::forObjects(n);
  std::vector<std::int32_t> code;
  std::vector<double> dhat;
  for (int i = 2; i <= n; ++i)
    for (int j = 1; j < i; ++j) {
      code.push_back(b.pair(i, j));
      dhat.push_back(1.0 + u(gen) * 0.5);
    }
  int npair = static_cast<int>(code.size());
  std::vector<double> d(code.size());
  mds::eucdst(d, ndim, npair, x, code, b);
  double s = 0, t = 0;
  for (int k = 0; k < npair; ++k) {
    s += (d[k] - dhat[k]) * (d[k] - dhat[k]);
    t += d[k] * d[k];
  }
  double stress = std::sqrt(s / t);
  std::vector<double> f(code.size());
  mds::pairFactors(f, d, dhat, npair, stress, s, t);
  mds::strgrd(g, x, f, n, ndim, npair, code, b);
  mdstest::expectGradient(
      g, x, n, ndim, [&](const PointMatrix& y) { return stressOf(y, ndim, dhat, code, b); },
      [](double) { return 1e-7; });
}

TEST(StepSize, KruskalsRule) {
  PointMatrix g(3, 1), gprev(3, 1);
  g(0, 0) = 1, g(1, 0) = -2, g(2, 0) = 0.5;
  std::vector<double> flat = {0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3};
  double step = 0.2;
  // On the first cycle gprev is still zero, so the angle factor is 1 and the flat stress leaves
  // the relaxation 1.3 / (1 + 1) = 0.65.
  mds::stepsz(flat, 1, step, g, gprev, 3, 1);
  EXPECT_DOUBLE_EQ(step, 0.2 * 0.65);

  // Same direction: times 4 x relax x luck, relax 1.3 / 2 and luck 1 at a
  // constant stress.
  gprev = g;
  step = 1.0;
  mds::stepsz(flat, 7, step, g, gprev, 3, 1);
  EXPECT_DOUBLE_EQ(step, 4.0 * 0.65);
  // Opposite directions: times 0.25 x relax x luck.
  for (int i = 0; i < 3; ++i) gprev(i, 0) = -2 * g(i, 0);
  step = 1.0;
  mds::stepsz(flat, 7, step, g, gprev, 3, 1);
  EXPECT_DOUBLE_EQ(step, 0.25 * 0.65);
  // A falling stress: the ratio to five cycles back sets the relaxation,
  // the ratio to the cycle before the luck.
  std::vector<double> falling = {0.5, 0.4, 0.3, 0.2, 0.1, 0.1, 0.08};
  step = 1.0;
  // Cycle 7 reads entry 6, 0.08, against entry 1, 0.4, for the relaxation and entry 5, 0.1, for
  // the luck: 0.25 * 1.29958 * 0.8, about 0.26. gprev still points the opposite way.
  mds::stepsz(falling, 7, step, g, gprev, 3, 1);
  EXPECT_DOUBLE_EQ(step, 0.25 * (1.3 / (1 + std::pow(0.08 / 0.4, 5.0))) * (0.08 / 0.1));
}

}  // namespace
