// The symmetric eigen solver: machine constants, the solver on a table of
// matrices checked against its defining equations and against LAPACK, and
// its reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "capture.h"
#include "common/eigen.h"

// Builds symmetric matrices, runs the mds solvers on them and judges what comes back. A builder
// makes a Problem with blank and fills its lower triangle through set; solveWithSymeig, or a
// direct call of eigdrv or eigdsc, turns it into a Solution; checkSolution then holds the two
// against each other, with lapackEigenvalues as an independent reference. Problem and Solution
// share the leading dimension, so a column of vectors is addressed just as a column of the matrix
// is. The tests share no state, and the seeds are fixed.
extern "C" void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
                       double* work, const int* lwork, int* info, std::size_t, std::size_t);

namespace {

using mdstest::ScreenAndEcho;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A symmetric matrix stored by columns with a leading dimension; the upper
// triangle and the rows past the order hold NaN, so that reading them shows.
struct Problem {
  std::string what;
  int n = 0;
  int ld = 0;
  std::vector<double> a;
  // An upper pair is folded onto its mirror in the lower triangle. With ld 10, at(2, 3) becomes
  // (3, 2) and reads a[1 * 10 + 2], element 12.
  double at(int i, int j) const {  // counted from 1, either triangle
    if (i < j) std::swap(i, j);
    return a[static_cast<std::size_t>(j - 1) * ld + (i - 1)];
  }
};

// A builder must set the whole lower triangle afterwards, n(n+1)/2 elements; one left out stays
// NaN and spoils the solution.
Problem blank(const std::string& what, int n, int ld) {
  Problem p{what, n, ld, std::vector<double>(static_cast<std::size_t>(ld) * n, kNaN)};
  return p;
}

// Folds the indices as at does, so set(p, 1, 3, v) writes the element of (3, 1) and the upper
// triangle keeps its NaN.
void set(Problem& p, int i, int j, double v) {
  if (i < j) std::swap(i, j);
  p.a[static_cast<std::size_t>(j - 1) * p.ld + (i - 1)] = v;
}

// The draws run down the columns of the lower triangle, so a seed and an order fix the matrix
// whatever the leading dimension.
Problem randomSymmetric(const std::string& what, int n, int ld, unsigned seed) {
  Problem p = blank(what, n, ld);
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int j = 1; j <= n; ++j)
    for (int i = j; i <= n; ++i) set(p, i, j, u(gen));
  return p;
}

// Q diag(values) Q' with Q a Householder reflection, so that the
// eigenvalues are exactly known and may repeat.
Problem withEigenvalues(const std::string& what, const std::vector<double>& values, unsigned seed) {
  int n = static_cast<int>(values.size());
  Problem p = blank(what, n, n);
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(n);
  double vv = 0.0;
  for (double& x : v) {
    x = u(gen);
    vv += x * x;
  }
  // Element of I - 2vv'/v'v, counted from 0. This matrix is symmetric as well as orthogonal, so
  // q(j, k) below serves as element (k, j) of Q'.
  auto q = [&](int i, int k) { return (i == k ? 1.0 : 0.0) - 2.0 * v[i] * v[k] / vv; };
  for (int j = 0; j < n; ++j)
    for (int i = j; i < n; ++i) {
      double s = 0.0;
      for (int k = 0; k < n; ++k) s += q(i, k) * values[k] * q(j, k);
      set(p, i + 1, j + 1, s);
    }
  return p;
}

std::vector<double> lapackEigenvalues(const Problem& p) {
  int n = p.n;
  // dsyev overwrites its matrix, so it gets a full square copy with leading dimension n, free of
  // the NaN padding.
  std::vector<double> a(static_cast<std::size_t>(n) * n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) a[(j - 1) * n + (i - 1)] = p.at(i, j);
  std::vector<double> w(n);
  int lwork = -1, info = 0;
  double query = 0.0;
  // With lwork = -1 nothing is solved: the call only puts the best workspace size into query. The
  // two closing ones are the hidden lengths of the character arguments.
  dsyev_("N", "L", &n, a.data(), &n, w.data(), &query, &lwork, &info, 1, 1);
  lwork = static_cast<int>(query);
  std::vector<double> work(lwork);
  dsyev_("N", "L", &n, a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  // LAPACK returns the values in ascending order; the solvers under test put the largest first.
  std::reverse(w.begin(), w.end());
  return w;
}

struct Solution {
  std::vector<double> d, z, e;
  // Starts at -1 so that a solver that never sets it cannot pass for a success, which is 0.
  int ifail = -1;
};

Solution solveWithSymeig(const Problem& p) {
  Solution s;
  // Results start as NaN, so an element the solver fails to write cannot look like a plausible
  // number.
  s.d.assign(p.n, kNaN);
  s.z.assign(static_cast<std::size_t>(p.ld) * p.n, kNaN);
  s.e.assign(p.n, kNaN);
  mds::symeig(p.a, p.ld, p.n, s.d, s.z, p.ld, s.e, s.ifail, mds::QlEps::Given);
  return s;
}

// Checks A z = lambda z, orthonormal columns, descending order and the
// values against LAPACK, all relative to the largest eigenvalue.
void checkSolution(const Problem& p, const Solution& s, double tol) {
  SCOPED_TRACE(p.what);
  const int n = p.n;
  auto z = [&](int i, int k) { return s.z[static_cast<std::size_t>(k - 1) * p.ld + (i - 1)]; };
  std::vector<double> ref = lapackEigenvalues(p);
  // The values are sorted, so the largest magnitude sits at one end: for 4 down to -7 it is 7,
  // from the back.
  double scale = std::max(std::fabs(ref.front()), std::fabs(ref.back()));
  // A zero matrix would make every scaled tolerance zero; it is then taken as absolute.
  if (scale == 0.0) scale = 1.0;
  for (int k = 1; k <= n; ++k) {
    EXPECT_NEAR(s.d[k - 1], ref[k - 1], tol * scale) << "eigenvalue " << k;
    if (k > 1) {
      EXPECT_GE(s.d[k - 2], s.d[k - 1]) << "order at " << k;
    }
    double worst = 0.0;
    for (int i = 1; i <= n; ++i) {
      // Row i of A z - lambda z, starting from the lambda term.
      double r = -s.d[k - 1] * z(i, k);
      for (int j = 1; j <= n; ++j) r += p.at(i, j) * z(j, k);
      worst = std::max(worst, std::fabs(r));
    }
    EXPECT_LE(worst, tol * scale) << "residual of vector " << k;
    // Going up to l = k takes each pair once and includes the column's own length. The tolerance
    // is not scaled, since unit vectors do not depend on the matrix's units.
    for (int l = 1; l <= k; ++l) {
      double dot = 0.0;
      for (int i = 1; i <= n; ++i) dot += z(i, k) * z(i, l);
      EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, tol) << "columns " << k << ", " << l;
    }
  }
}

TEST(Machar, GivesTheBinary64Constants) {
  const mds::MachineConstants m = mds::machar();
  EXPECT_EQ(m.ibeta, 2);
  EXPECT_EQ(m.it, 53);
  EXPECT_EQ(m.irnd, 5);  // round to nearest, with gradual underflow
  EXPECT_EQ(m.ngrd, 0);
  // An exponent paired with a value checked below: machep with eps, negep with epsneg, minexp with
  // xmin.
  EXPECT_EQ(m.machep, -52);
  EXPECT_EQ(m.negep, -53);
  EXPECT_EQ(m.iexp, 11);
  EXPECT_EQ(m.minexp, -1022);
  EXPECT_EQ(m.maxexp, 1024);
  EXPECT_EQ(m.eps, std::ldexp(1.0, -52));
  EXPECT_EQ(m.epsneg, std::ldexp(1.0, -53));
  EXPECT_EQ(m.xmin, std::ldexp(1.0, -1022));
  EXPECT_EQ(m.xmax, DBL_MAX);
  EXPECT_EQ(mds::dblint(-7), -7.0);
}

TEST(Symeig, SolvesTheTableOfMatrices) {
  std::vector<Problem> table;
  table.push_back(randomSymmetric("random, order 2", 2, 2, 1));
  table.push_back(randomSymmetric("random, order 5", 5, 5, 2));
  table.push_back(randomSymmetric("random, order 100", 100, 100, 3));
  table.push_back(randomSymmetric("random, order 7, leading dimension 10", 7, 10, 4));
  table.push_back(withEigenvalues("indefinite", {4.0, 1.5, -0.5, -3.0, 2.0, -7.0}, 5));
  table.push_back(withEigenvalues("repeated eigenvalues", {3.0, 3.0, 3.0, 1.0, 1.0, -2.0}, 6));
  table.push_back(withEigenvalues("all equal", {2.0, 2.0, 2.0, 2.0}, 7));
  table.push_back(withEigenvalues("rank one", {0.0, 0.0, 5.0, 0.0, 0.0}, 8));
  {
    Problem p = blank("already tridiagonal", 6, 8);
    for (int i = 1; i <= 6; ++i) {
      // The row is cleared first because the diagonal and subdiagonal are then written over these
      // zeros.
      for (int j = 1; j <= i; ++j) set(p, i, j, 0.0);
      set(p, i, i, 2.0);
      if (i > 1) set(p, i, i - 1, -1.0);
    }
    table.push_back(p);
  }
  {
    Problem p = randomSymmetric("widely scaled", 8, 8, 9);
    // The halved sum is an integer division, so the factors run from 10 at (1, 1) to 1e8 at (8,
    // 8). Each element is read just before it is replaced.
    for (int j = 1; j <= 8; ++j)
      for (int i = j; i <= 8; ++i) set(p, i, j, p.at(i, j) * std::pow(10.0, (i + j) / 2));
    table.push_back(p);
  }
  for (const Problem& p : table) {
    Solution s = solveWithSymeig(p);
    EXPECT_EQ(s.ifail, 0) << p.what;
    checkSolution(p, s, 1e-12);
  }
}

// Matrices in units beyond the squares' range, against LAPACK: entries of
// 1e200 and 1e300 whose squares overflow, and of 1e-200 whose squares
// vanish.
TEST(Symeig, MatricesAtTheEndsOfTheRange) {
  for (double f : {1e200, 1e300, 1e-200}) {
    // Taken by value, as the body changes it; the list is built anew for each f, so units do not
    // pile up.
    for (Problem p : {randomSymmetric("random, order 9", 9, 9, 11),
                      withEigenvalues("indefinite", {4.0, 1.5, -0.5, -3.0, 2.0, -7.0}, 12)}) {
      // The padding is multiplied too, but NaN stays NaN and still marks what must not be read.
      for (double& v : p.a) v *= f;
      p.what += " in units of " + std::to_string(std::log10(f));
      Solution s = solveWithSymeig(p);
      EXPECT_EQ(s.ifail, 0) << p.what;
      checkSolution(p, s, 1e-12);
    }
  }
}

TEST(Symeig, DiagonalMatrixGivesItsDiagonalAndUnitVectors) {
  Problem p = blank("diagonal", 4, 4);
  const double diag[] = {1.0, -2.0, 5.0, 1.0};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= i; ++j) set(p, i, j, i == j ? diag[i - 1] : 0.0);
  Solution s = solveWithSymeig(p);
  EXPECT_EQ(s.ifail, 0);
  EXPECT_EQ(s.d, (std::vector<double>{5.0, 1.0, 1.0, -2.0}));
  // Of the two equal values the lower index stays first.
  const int unit[] = {3, 1, 4, 2};
  // Column 1 belongs to 5.0, the third diagonal element, so its one stands in row 3.
  for (int k = 1; k <= 4; ++k)
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.z[(k - 1) * 4 + (i - 1)], i == unit[k - 1] ? 1.0 : 0.0);
}

TEST(Symeig, OrderOneIsReportedTwiceAndStillSolved) {
  Problem p = blank("order 1", 1, 3);
  set(p, 1, 1, -4.5);
  ScreenAndEcho out;
  Solution s = solveWithSymeig(p);
  out.finish();
  // The status left is that of the second report, LRVT's 2, not TDIAG's 1.
  EXPECT_EQ(s.ifail, 2);
  EXPECT_EQ(s.d[0], -4.5);
  EXPECT_EQ(s.z[0], 1.0);
  EXPECT_EQ(out.screen, "\nError reported by TDIAG value is 1\nError reported by LRVT value is 2");
  EXPECT_EQ(out.echo, " Error reported by TDIAG value is 1\r\n Error reported by LRVT value is 2\r\n");
}

TEST(Symeig, SuccessWritesNothing) {
  Problem p = randomSymmetric("quiet", 3, 3, 10);
  ScreenAndEcho out;
  solveWithSymeig(p);
  out.finish();
  EXPECT_EQ(out.screen, "");
  EXPECT_EQ(out.echo, "");
}

TEST(Eigdrv, FixedFormStoresItsConstantIntoTheCallersEps) {
  Problem p = randomSymmetric("eigdrv", 6, 6, 11);
  const mds::MachineConstants m = mds::machar();
  for (mds::QlEps form : {mds::QlEps::Fixed, mds::QlEps::Given}) {
    Solution s;
    s.d.resize(6);
    s.z.resize(36);
    s.e.resize(6);
    // Set anew for each form, so the constant stored by the Fixed pass does not reach the Given
    // one.
    double eps = m.eps;
    mds::eigdrv(p.a, 6, 6, s.d, s.z, 6, s.e, s.ifail, eps, m.xmin / m.eps, form);
    EXPECT_EQ(eps, form == mds::QlEps::Fixed ? 1.0E-14 : m.eps);
    EXPECT_EQ(s.ifail, 0);
    checkSolution(p, s, 1e-12);
  }
}

TEST(Eigdsc, EveryFormReturnsTheEigenvaluesLargestFirst) {
  struct Case {
    const char* what;
    const mds::EigenForm& form;
    bool given;
  } cases[] = {
      {"Wendrel", mds::kEigdscWendrel, true},  {"Ostmire", mds::kEigdscOstmire, false},
      {"Sellick", mds::kEigdscSellick, false}, {"Trennow", mds::kEigslv, false},
      {"Drisket", mds::kEigneg, false},
  };
  const Problem p = withEigenvalues("driver", {-1.0, 4.0, 0.5, 4.0, -6.0, 2.0}, 12);
  const mds::MachineConstants m = mds::machar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Solution s;
    s.d.assign(6, kNaN);
    s.z.assign(36, kNaN);
    s.e.assign(6, kNaN);
    // A value that is neither 1.0E-14 nor the machine's eps, so the last check can tell whether it
    // was overwritten.
    double eps = 0.5;
    mds::GivenConstants constants{eps, m.xmin / m.eps};
    ScreenAndEcho out;
    mds::eigdsc(c.form, p.a, 6, 6, s.d, s.z, 6, s.e, c.given ? &constants : nullptr);
    out.finish();
    checkSolution(p, s, 1e-12);
    const std::vector<double> want = {4.0, 4.0, 2.0, 0.5, -1.0, -6.0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(s.d[k], want[k], 1e-13);
    if (c.form.showOrder) {
      EXPECT_EQ(out.screen, "\n\nDimension of matrix solved is   6\n");
      EXPECT_EQ(out.echo, " \r\n Dimension of matrix solved is   6\r\n \r\n");
    } else {
      EXPECT_EQ(out.screen, "");
      EXPECT_EQ(out.echo, "");
    }
    // Wendrel's eps comes back as the constant its solver converges to.
    EXPECT_EQ(eps, c.given ? 1.0E-14 : 0.5);
  }
}

TEST(Eigdsc, NegativeEigenvaluesComeLastMostNegativeAtTheEnd) {
  // The double-centred matrix of four objects that no Euclidean space holds:
  // one at distance 1 from three others that are 2 apart (numpy: B and its
  // eigenvalues 2, 2, 0 and -0.25).
  const double b[4][4] = {{-0.1875, 0.0625, 0.0625, 0.0625},
                          {0.0625, 1.3125, -0.6875, -0.6875},
                          {0.0625, -0.6875, 1.3125, -0.6875},
                          {0.0625, -0.6875, -0.6875, 1.3125}};
  // Each row of b sums to zero, which gives the eigenvalue 0 with a constant vector. The trace,
  // -0.1875 + 3 * 1.3125 = 3.75, agrees with 2 + 2 + 0 - 0.25.
  Problem p = blank("not Euclidean", 4, 5);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= i; ++j) set(p, i, j, b[i - 1][j - 1]);
  Solution s;
  s.d.resize(4);
  // Five rows for each of four columns, as the vectors use the matrix's leading dimension.
  s.z.resize(20);
  s.e.resize(4);
  ScreenAndEcho out;
  mds::eigdsc(mds::kEigneg, p.a, 5, 4, s.d, s.z, 5, s.e);
  out.finish();
  EXPECT_EQ(out.echo, "");
  checkSolution(p, s, 1e-12);
  EXPECT_NEAR(s.d[0], 2.0, 1e-14);
  EXPECT_NEAR(s.d[1], 2.0, 1e-14);
  // The bound has to be absolute here, as a relative one would shrink to nothing at 0.
  EXPECT_NEAR(s.d[2], 0.0, 1e-14);
  EXPECT_NEAR(s.d[3], -0.25, 1e-14);
}

}  // namespace
