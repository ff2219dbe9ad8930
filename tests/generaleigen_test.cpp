// The eigen solver for real general matrices: on a table of matrices, its
// eigenvalues against LAPACK's and its vectors against their defining
// equation, with the pairs of complex values and vectors as it stores them.
#include "prep/generaleigen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

extern "C" void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda, double* wr,
                       double* wi, double* vl, const int* ldvl, double* vr, const int* ldvr, double* work,
                       const int* lwork, int* info, std::size_t, std::size_t);

namespace {

using Complex = std::complex<double>;

constexpr int kLd = 50;

// A matrix of order n given by rows, held by columns with leading
// dimension kLd; the rows past the order hold NaN, so that reading them
// shows.
struct Problem {
  std::string what;
  int n = 0;
  std::vector<double> a;
  double at(int i, int j) const { return a[static_cast<std::size_t>((j - 1) * kLd + (i - 1))]; }
};

Problem byRows(const std::string& what, int n, const std::vector<double>& rows) {
  Problem p{what, n, std::vector<double>(static_cast<std::size_t>(kLd * kLd), std::nan(""))};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      p.a[static_cast<std::size_t>((j - 1) * kLd + (i - 1))] = rows[static_cast<std::size_t>((i - 1) * n + (j - 1))];
  return p;
}

std::vector<double> randomRows(int n, unsigned seed, double low, double high) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(low, high);
  std::vector<double> v(static_cast<std::size_t>(n * n));
  for (double& x : v) x = u(g);
  return v;
}

// The product of two random non-negative matrices, as the mixed-type
// weighting forms it.
std::vector<double> crossProduct(int n, int inner, unsigned seed) {
  std::vector<double> c = randomRows(inner, seed, 0.0, 5.0);
  std::vector<double> a = randomRows(inner, seed + 1, 0.0, 3.0);
  std::vector<double> p(static_cast<std::size_t>(n * n), 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < inner; ++k)
        p[static_cast<std::size_t>(i * n + j)] +=
            c[static_cast<std::size_t>(i * inner + k)] * a[static_cast<std::size_t>(k * inner + j)];
  return p;
}

std::vector<Problem> problems() {
  std::vector<Problem> p;
  p.push_back(byRows("order 1", 1, {-3.5}));
  p.push_back(byRows("real pair", 2, {4, 1, 2, 3}));
  p.push_back(byRows("rotation and a real value", 3, {0, -1, 0, 1, 0, 0, 0, 0, 2}));
  p.push_back(byRows("Jordan block", 2, {2, 1, 0, 2}));
  p.push_back(byRows("zero matrix", 3, std::vector<double>(9, 0.0)));
  p.push_back(byRows("isolated rows and columns", 5,
                     {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 0, 0, 2, 0, 3, 0, 0, 0, 4, 0, 0, 0, 1, 5, 7}));
  p.push_back(byRows("upper triangular", 4, {1, 5, -2, 3, 0, -4, 1, 1, 0, 0, 9, 2, 0, 0, 0, 0.5}));
  // D^-1 A D with D = diag(1, 1e4, 1e-4, 1e8): balancing undoes the scales.
  std::vector<double> scaled = {4, 3, 2, 1, 1, -2, 5, 3, 2, 7, 1, -1, 3, 1, 6, 2};
  const double d[] = {1, 1e4, 1e-4, 1e8};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) scaled[static_cast<std::size_t>(i * 4 + j)] *= d[j] / d[i];
  p.push_back(byRows("badly scaled", 4, scaled));
  p.push_back(byRows("random of order 6", 6, randomRows(6, 7, -1.0, 1.0)));
  p.push_back(byRows("random of order 17", 17, randomRows(17, 11, -2.0, 3.0)));
  p.push_back(byRows("random at capacity", 50, randomRows(50, 5, -1.0, 1.0)));
  p.push_back(byRows("cross product of order 10", 10, crossProduct(10, 10, 3)));
  p.push_back(byRows("cross product of rank 4", 12, [] {
    std::vector<double> c = randomRows(12, 21, 0.0, 4.0);
    std::vector<double> a = randomRows(12, 22, 0.0, 2.0);
    std::vector<double> v(144, 0.0);
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j)
        for (int k = 0; k < 4; ++k)
          v[static_cast<std::size_t>(i * 12 + j)] +=
              c[static_cast<std::size_t>(i * 12 + k)] * a[static_cast<std::size_t>(k * 12 + j)];
    return v;
  }()));
  return p;
}

struct Solution {
  std::vector<double> wr, wi, z;
  std::int32_t ierr = -1;
};

Solution solve(const Problem& p) {
  Solution s;
  std::vector<double> a = p.a;
  s.wr.assign(kLd, 0.0);
  s.wi.assign(kLd, 0.0);
  s.z.assign(static_cast<std::size_t>(kLd * kLd), std::nan(""));
  std::vector<std::int32_t> iv1(kLd);
  std::vector<double> fv1(kLd);
  mds::rg(kLd, p.n, a, s.wr, s.wi, s.z, iv1, fv1, s.ierr);
  return s;
}

std::vector<Complex> lapackValues(const Problem& p) {
  int n = p.n;
  std::vector<double> a(static_cast<std::size_t>(n * n));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[static_cast<std::size_t>((j - 1) * n + (i - 1))] = p.at(i, j);
  std::vector<double> wr(static_cast<std::size_t>(n)), wi(static_cast<std::size_t>(n));
  std::vector<double> work(static_cast<std::size_t>(8 * n + 64));
  int lwork = static_cast<int>(work.size());
  int one = 1;
  int info = 0;
  dgeev_("N", "N", &n, a.data(), &n, wr.data(), wi.data(), nullptr, &one, nullptr, &one, work.data(), &lwork, &info, 1,
         1);
  EXPECT_EQ(info, 0) << p.what;
  std::vector<Complex> v;
  for (int k = 0; k < n; ++k) v.emplace_back(wr[static_cast<std::size_t>(k)], wi[static_cast<std::size_t>(k)]);
  return v;
}

double normOf(const Problem& p) {
  double s = 0.0;
  for (int i = 1; i <= p.n; ++i)
    for (int j = 1; j <= p.n; ++j) s = std::max(s, std::fabs(p.at(i, j)));
  return s;
}

// The eigenvalues against LAPACK's, matched one by one, each to the nearest
// value not yet taken, within a tolerance relative to the norm of the
// matrix in its units `unit` (at least 1 of them); and a complex pair
// stored consecutively, the positive imaginary part first.
void expectValues(const Problem& p, const Solution& s, double unit = 1.0) {
  std::vector<Complex> got;
  for (int k = 0; k < p.n; ++k) got.emplace_back(s.wr[static_cast<std::size_t>(k)], s.wi[static_cast<std::size_t>(k)]);
  std::vector<Complex> want = lapackValues(p);
  const double tol = 1e-9 * std::max(1.0, normOf(p) / unit) * unit;
  std::vector<bool> taken(want.size(), false);
  for (Complex g : got) {
    std::size_t best = want.size();
    for (std::size_t k = 0; k < want.size(); ++k)
      if (!taken[k] && (best == want.size() || std::abs(want[k] - g) < std::abs(want[best] - g))) best = k;
    ASSERT_LT(best, want.size()) << p.what;
    taken[best] = true;
    // A defective value is found to the square root of the precision.
    EXPECT_LT(std::abs(want[best] - g), p.what == "Jordan block" ? 1e-7 * unit : tol) << p.what << ": " << g;
  }
  for (int k = 0; k < p.n; ++k) {
    double im = s.wi[static_cast<std::size_t>(k)];
    if (im > 0.0) {
      ASSERT_LT(k + 1, p.n) << p.what;
      EXPECT_EQ(s.wr[static_cast<std::size_t>(k + 1)], s.wr[static_cast<std::size_t>(k)]) << p.what;
      EXPECT_EQ(s.wi[static_cast<std::size_t>(k + 1)], -im) << p.what;
      ++k;
    } else {
      EXPECT_EQ(im, 0.0) << p.what << " value " << k + 1;
    }
  }
}

// A z = lambda z for every vector, a complex one taken from its two
// columns, relative to the vector's size and the norm in units `unit`.
void expectVectors(const Problem& p, const Solution& s, double unit = 1.0) {
  auto z = [&](int i, int j) { return s.z[static_cast<std::size_t>((j - 1) * kLd + (i - 1))]; };
  for (int j = 1; j <= p.n; ++j) {
    Complex lambda(s.wr[static_cast<std::size_t>(j - 1)], s.wi[static_cast<std::size_t>(j - 1)]);
    std::vector<Complex> v(static_cast<std::size_t>(p.n));
    for (int i = 1; i <= p.n; ++i) {
      if (lambda.imag() > 0.0)
        v[static_cast<std::size_t>(i - 1)] = {z(i, j), z(i, j + 1)};
      else if (lambda.imag() < 0.0)
        v[static_cast<std::size_t>(i - 1)] = {z(i, j - 1), -z(i, j)};
      else
        v[static_cast<std::size_t>(i - 1)] = z(i, j);
    }
    double size = 0.0;
    for (Complex c : v) size = std::max(size, std::abs(c));
    ASSERT_GT(size, 0.0) << p.what << " vector " << j;
    double residual = 0.0;
    for (int i = 1; i <= p.n; ++i) {
      Complex r = -lambda * v[static_cast<std::size_t>(i - 1)];
      for (int k = 1; k <= p.n; ++k) r += p.at(i, k) * v[static_cast<std::size_t>(k - 1)];
      residual = std::max(residual, std::abs(r));
    }
    const double tol = p.what == "Jordan block" ? 1e-7 : 1e-10;
    EXPECT_LT(residual / size, tol * std::max(1.0, normOf(p) / unit) * unit) << p.what << " vector " << j;
  }
}

TEST(GeneralEigen, ValuesAgreeWithLapack) {
  for (const Problem& p : problems()) {
    Solution s = solve(p);
    ASSERT_EQ(s.ierr, 0) << p.what;
    expectValues(p, s);
  }
}

TEST(GeneralEigen, VectorsSatisfyTheirEquation) {
  for (const Problem& p : problems()) {
    Solution s = solve(p);
    ASSERT_EQ(s.ierr, 0) << p.what;
    expectVectors(p, s);
  }
}

// The zero matrix keeps the unit vectors.
TEST(GeneralEigen, ZeroMatrix) {
  Solution s = solve(byRows("zero", 3, std::vector<double>(9, 0.0)));
  ASSERT_EQ(s.ierr, 0);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.z[static_cast<std::size_t>((j - 1) * kLd + (i - 1))], i == j ? 1.0 : 0.0);
}

TEST(GeneralEigen, Refusals) {
  // An order beyond the leading dimension.
  std::vector<double> a(16, 1.0), wr(4), wi(4), z(16), fv1(4);
  std::vector<std::int32_t> iv1(4);
  std::int32_t ierr = 0;
  mds::rg(2, 3, a, wr, wi, z, iv1, fv1, ierr);
  EXPECT_EQ(ierr, 30);
  // A value that is not finite: the balancing could never end.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Problem p = byRows("not finite", 3, {1, 2, 3, 4, bad, 6, 7, 8, 9});
    Solution s = solve(p);
    EXPECT_EQ(s.ierr, 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(s.wr[static_cast<std::size_t>(k)], 0.0);
      EXPECT_EQ(s.wi[static_cast<std::size_t>(k)], 0.0);
    }
  }
}

// Norms at the ends of the range of doubles: the balancing stops scaling
// where a factor or a scaled norm would overflow, so the solver always
// returns; a huge element beside a tiny one still balances to the values.
TEST(GeneralEigen, NormsAtTheEndsOfTheRange) {
  Solution s = solve(byRows("huge beside tiny", 2, {1, 1e300, 1e-320, 2}));
  ASSERT_EQ(s.ierr, 0);
  EXPECT_NEAR(s.wr[0], 1.0, 1e-12);
  EXPECT_NEAR(s.wr[1], 2.0, 1e-12);
  EXPECT_EQ(s.wi[0], 0.0);
  EXPECT_EQ(s.wi[1], 0.0);
  const Problem overflowing[] = {
      byRows("a norm that overflows when scaled", 2, {0, 1.7e308, 8e305, 0}),
      byRows("a column whose sum overflows", 3, {1, 1, 1, 1e308, 1, 2, 1e308, 1, 1}),
  };
  for (const Problem& p : overflowing) {
    Solution r = solve(p);
    EXPECT_GE(r.ierr, 0) << p.what;
    EXPECT_LE(r.ierr, p.n) << p.what;
  }
}

// Entries beyond the squares' range: the matrix of two equal rows
// (1.976e202, 2.959e202), and the table's matrices in units of 1e200 and
// 1e-200, solve to LAPACK's eigenvalues, and their vectors satisfy their
// equation.
TEST(GeneralEigen, MatricesAtTheEndsOfTheRange) {
  Solution rows = solve(byRows("two equal rows", 2, {1.976e202, 2.959e202, 1.976e202, 2.959e202}));
  ASSERT_EQ(rows.ierr, 0);
  std::vector<double> values = {rows.wr[0], rows.wr[1]};
  std::sort(values.begin(), values.end());
  EXPECT_LT(std::fabs(values[0]), 1e-12 * 4.935e202);
  EXPECT_NEAR(values[1], 4.935e202, 1e-12 * 4.935e202);
  EXPECT_EQ(rows.wi[0], 0.0);
  EXPECT_EQ(rows.wi[1], 0.0);

  for (const Problem& ordinary : problems())
    for (double f : {1e200, 1e-200}) {
      Problem p = ordinary;
      for (double& v : p.a) v *= f;
      p.what += f > 1.0 ? " in units of 1e200" : " in units of 1e-200";
      const Solution s = solve(p);
      ASSERT_EQ(s.ierr, 0) << p.what;
      expectValues(p, s, f);
      expectVectors(p, s, f);
    }
}

// Day's matrix, on which the double-shift QR iteration with the published
// exceptional shifts does not converge: within the 30 n iterations no
// eigenvalue is found, and the status names the 4th, in any units. A
// coupling of 1e-5 in place of 1e-6 converges.
TEST(GeneralEigen, IterationThatDoesNotConverge) {
  auto day = [](double h, double f) {
    return byRows("Day", 4, {0, f, 0, 0, f, 0, -h * f, 0, 0, h * f, 0, f, 0, 0, f, 0});
  };
  for (double h : {1e-6, 1e-8, 1e-10})
    for (double f : {1.0, 1e200, 1e-200}) {
      Solution s = solve(day(h, f));
      EXPECT_EQ(s.ierr, 4) << "coupling " << h << " in units of " << f;
    }
  Solution s = solve(day(1e-5, 1.0));
  ASSERT_EQ(s.ierr, 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(std::fabs(s.wr[static_cast<std::size_t>(k)]), 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(s.wi[static_cast<std::size_t>(k)]), 5e-6, 1e-12);
  }
}

}  // namespace
