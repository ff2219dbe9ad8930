// Sammon's criterion and its gradient: the gradient against central
// differences of the criterion, and pairs of dissimilarity 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "gradient.h"
#include "scaling/nonmetric.h"
#include "scaling/sammon.h"

namespace {

// Sets up seven random points in three dimensions and a dissimilarity for each of their 21 pairs,
// then checks the criterion and the gradient computed from them. The dissimilarities, codes and
// distances run in parallel, one entry a pair, so a pair has to be removed from all three at once.
// Distances come first: eucdst fills them from the points, and both the criterion and wlsgrd take
// them as input.
struct Problem {
  static constexpr int kN = 7, kDims = 3;
  mds::CodeBase base = mds::CodeBase::forObjects(kN);
  std::vector<double> delta;
  std::vector<std::int32_t> code;
  mds::PointMatrix x{10, 4};
  double sumd = 0;

  explicit Problem(unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0.1, 1.0);
    for (int i = 2; i <= kN; ++i)
      for (int j = 1; j < i; ++j) {
        delta.push_back(u(gen));
        code.push_back(base.pair(i, j));
      }
    // Pairs run (2,1), (3,1), (3,2), (4,1), (4,2), so index 4 is pair (4,2). It is set before the
    // sum is taken.
    delta[4] = 0.0;
    for (double v : delta) sumd += v;
    for (int i = 0; i < kN; ++i)
      for (int m = 0; m < kDims; ++m) x(i, m) = u(gen);
  }
  int npair() const { return static_cast<int>(delta.size()); }
  double criterion(const mds::PointMatrix& at) const {
    std::vector<double> d(delta.size());
    mds::eucdst(d, kDims, npair(), at, code, base);
    return mds::sammonCriterion(d, delta, npair(), sumd);
  }
};

TEST(Sammon, GradientIsTheDerivativeOfTheCriterion) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Problem p(seed);
    std::vector<double> d(p.delta.size());
    mds::eucdst(d, Problem::kDims, p.npair(), p.x, p.code, p.base);
    mds::PointMatrix g(10, 4);
    mds::wlsgrd(g, d, p.x, p.delta, Problem::kN, Problem::kDims, p.npair(), p.sumd, p.code, p.base);
    SCOPED_TRACE(seed);
    mdstest::expectGradient(
        g, p.x, Problem::kN, Problem::kDims, [&](const mds::PointMatrix& y) { return p.criterion(y); },
        [](double numeric) { return 1e-7 * std::max(1.0, std::fabs(numeric)); });
  }
}

TEST(Sammon, PairsOfDissimilarityZeroAddNothing) {
  Problem p(4);
  // Pair (4, 3) at 0 with its points on top of each other, and the same
  // data without the pair: the same criterion and the same gradient.
  const std::size_t k = 5;
  ASSERT_EQ(p.code[k], p.base.pair(4, 3));
  // The sum keeps the pair's old value. Both sides of the comparison are given that same sum, so
  // it does not disturb the result.
  p.delta[k] = 0.0;
  // Rows count from 0, so these are objects 4 and 3.
  for (int m = 0; m < Problem::kDims; ++m) p.x(3, m) = p.x(2, m);
  std::vector<double> d(p.delta.size());
  mds::eucdst(d, Problem::kDims, p.npair(), p.x, p.code, p.base);
  mds::PointMatrix g(10, 4);
  mds::wlsgrd(g, d, p.x, p.delta, Problem::kN, Problem::kDims, p.npair(), p.sumd, p.code, p.base);
  const double e = mds::sammonCriterion(d, p.delta, p.npair(), p.sumd);

  std::vector<double> delta = p.delta, dist = d;
  std::vector<std::int32_t> code = p.code;
  // The higher index goes first; erasing 4 before 5 would shift the second pair out of its place.
  for (std::size_t q : {k, std::size_t{4}}) {
    delta.erase(delta.begin() + static_cast<std::ptrdiff_t>(q));
    dist.erase(dist.begin() + static_cast<std::ptrdiff_t>(q));
    code.erase(code.begin() + static_cast<std::ptrdiff_t>(q));
  }
  const int fewer = p.npair() - 2;
  mds::PointMatrix without(10, 4);
  mds::wlsgrd(without, dist, p.x, delta, Problem::kN, Problem::kDims, fewer, p.sumd, code, p.base);
  // Equality is exact because a pair at 0 has to be left out altogether, not merely add something
  // small.
  EXPECT_EQ(mds::sammonCriterion(dist, delta, fewer, p.sumd), e);
  for (int i = 0; i < Problem::kN; ++i)
    for (int m = 0; m < Problem::kDims; ++m) EXPECT_EQ(g(i, m), without(i, m)) << i << " " << m;

  // All dissimilarities 0: the criterion and the gradient are 0.
  std::fill(p.delta.begin(), p.delta.end(), 0.0);
  EXPECT_EQ(mds::sammonCriterion(d, p.delta, p.npair(), 0.0), 0.0);
  // The matrix still holds the earlier gradient, so the zeros below also show that wlsgrd
  // overwrites it. With a sum of 0, an unguarded division would give NaN, which fails the
  // comparison.
  mds::wlsgrd(g, d, p.x, p.delta, Problem::kN, Problem::kDims, p.npair(), 0.0, p.code, p.base);
  for (int i = 0; i < Problem::kN; ++i)
    for (int m = 0; m < Problem::kDims; ++m) EXPECT_EQ(g(i, m), 0.0);
}

}  // namespace
