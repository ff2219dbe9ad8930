// Inversion of symmetric matrices in packed storage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <random>
#include <vector>

#include "capture.h"
#include "common/matinv.h"
#include "platform/console.h"

namespace {

using mdstest::ScreenAndEcho;

// Takes both indices by value, so the swap that brings them to i <= j stays local. Column j starts
// after the j(j-1)/2 elements of the earlier columns: (3, 2) becomes (2, 3) and gives 3 + 2 - 1 =
// 4, counted from zero.
std::size_t packed(int i, int j) {  // counted from 1, either triangle
  if (i > j) std::swap(i, j);
  return static_cast<std::size_t>(j * (j - 1) / 2 + i - 1);
}

using Tolerances = mds::InversionTolerances;
// The tolerances the callers take from the machine constants.
Tolerances machineTolerances() { return mds::inversionTolerances(); }

// The fault starts at -1, a code that none of these tests expects, so a result that was never
// filled in cannot pass for success.
struct Result {
  std::vector<double> a;
  int fault = -1;
};

Result invert(std::vector<double> a, int n, const Tolerances& t = machineTolerances()) {
  std::vector<double> w(n > 0 ? n : 1);
  Result r;
  r.fault = mds::matinv(a, n, w, t.toldg, t.tolof);
  r.a = a;
  return r;
}

// B'B + ridge I, packed, for a random B of order n.
std::vector<double> crossProduct(std::mt19937_64& gen, int n, double ridge) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> b(n * n);
  for (double& x : b) x = u(gen);
  std::vector<double> a(n * (n + 1) / 2);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) {
      double s = i == j ? ridge : 0.0;
      for (int k = 0; k < n; ++k) s += b[k * n + i - 1] * b[k * n + j - 1];
      a[packed(i, j)] = s;
    }
  return a;
}

TEST(Matinv, PositiveDefiniteTimesItsInverseIsTheIdentity) {
  std::mt19937_64 gen(42);
  for (int n = 1; n <= 5; ++n) {
    // Well away from singular.
    const std::vector<double> a = crossProduct(gen, n, 1.0);
    ScreenAndEcho out;
    Result r = invert(a, n);
    out.finish();
    EXPECT_EQ(r.fault, 0) << "order " << n;
    EXPECT_EQ(out.screen, "");
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        double s = 0.0;
        for (int k = 1; k <= n; ++k) s += a[packed(i, k)] * r.a[packed(k, j)];
        EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12) << "order " << n << ", element " << i << ", " << j;
      }
  }
}

TEST(Matinv, PackedOrderOfOrderThree) {
  // a11, a21, a22, a31, a32, a33 of [[2,-1,0],[-1,2,-1],[0,-1,2]], whose
  // inverse is [[3,2,1],[2,4,2],[1,2,3]] / 4.
  Result r = invert({2.0, -1.0, 2.0, 0.0, -1.0, 2.0}, 3);
  EXPECT_EQ(r.fault, 0);
  const double want[] = {0.75, 0.5, 1.0, 0.25, 0.5, 0.75};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(r.a[k], want[k], 1e-15) << "position " << k + 1;
}

TEST(Matinv, OrderOne) {
  ScreenAndEcho out;
  EXPECT_EQ(invert({4.0}, 1).a, std::vector<double>{0.25});
  // A zero pivot counts as success: the fault stays 0, the element stays 0 and nothing is printed.
  Result zero = invert({0.0}, 1);
  out.finish();
  EXPECT_EQ(zero.fault, 0);
  EXPECT_EQ(zero.a, std::vector<double>{0.0});
  EXPECT_EQ(out.screen, "");
  EXPECT_EQ(out.echo, "");
}

TEST(Matinv, ZeroPivotsGiveZeroRowsAndColumns) {
  ScreenAndEcho out;
  // diag(2, 0, 4)
  Result diagonal = invert({2.0, 0.0, 0.0, 0.0, 0.0, 4.0}, 3);
  EXPECT_EQ(diagonal.fault, 0);
  const double want[] = {0.5, 0.0, 0.0, 0.0, 0.0, 0.25};
  // The tolerance is a fraction of the wanted value, so it vanishes where zero is wanted and those
  // elements must be exactly zero.
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(diagonal.a[k], want[k], want[k] * 1e-15) << "position " << k + 1;
  // All ones: the second pivot is zero.
  Result ones = invert({1.0, 1.0, 1.0}, 2);
  // The first pivot is 1 and the factor's off-diagonal 1, which leaves 1 - 1 * 1 = 0 for the
  // second. Row and column 2 become zero and only the inverse of a11 remains.
  EXPECT_EQ(ones.fault, 0);
  EXPECT_EQ(ones.a, (std::vector<double>{1.0, 0.0, 0.0}));
  out.finish();
  EXPECT_EQ(out.screen, "");
}

TEST(Matinv, SingularWithARemainderThatIsNotExactlyZero) {
  // Rows 1 and 2 of [[9,3,3x],[3,1,x],[3x,x,1]] are proportional, so the
  // second pivot is zero; rounding leaves the off-diagonal remainder of row 2
  // in column 3 tiny but not zero. It must be weighed against the given a22,
  // not the factor's zero that has replaced it in place.
  const double x = 1e-141;
  const double a13 = 3.0 * x;
  const double u13 = a13 / 3.0;
  // The case depends on rounding: if a third of 3x came back as x exactly, the remainder would
  // vanish and the test would show nothing.
  ASSERT_NE(x - u13, 0.0);
  const std::vector<double> a = {9.0, 3.0, 1.0, a13, x, 1.0};
  const Tolerances t = machineTolerances();

  std::vector<double> c(6), w(3);
  std::int32_t nulcnt = -1;
  double det = -1.0;
  EXPECT_EQ(mds::invpkd(a, 3, c, w, nulcnt, det, t.toldg, t.tolof), 0);
  EXPECT_EQ(nulcnt, 1);
  EXPECT_EQ(det, 0.0);

  Result inPlace = invert(a, 3);
  EXPECT_EQ(inPlace.fault, 0);
  // Exact equality is meant here: overwriting the matrix must give the same bits as writing the
  // inverse to a separate array.
  EXPECT_EQ(inPlace.a, c);
  EXPECT_NEAR(c[0], 1.0 / 9.0, 1e-15);
  EXPECT_EQ(c[1], 0.0);
  EXPECT_EQ(c[2], 0.0);
  EXPECT_EQ(c[4], 0.0);
  EXPECT_NEAR(c[5], 1.0, 1e-15);
}

// The factor with the callers' tolerances.
struct Factor {
  std::vector<double> u;
  std::int32_t nulcnt = -1;
  double det = -1.0;
  int fault = -1;
};
Factor factor(const std::vector<double>& a, int n) {
  Factor f;
  f.u.resize(a.size());
  std::vector<double> w(n);
  const Tolerances t = machineTolerances();
  f.fault = mds::cholpk(a, n, f.u, w, f.nulcnt, f.det, t.toldg, t.tolof);
  return f;
}

// Rounding leaves the second remainder of [[3, 3], [3, 3]] at -4.4e-16 and
// that of [[1, 1], [1, 1 + 1e-14]] at 1e-14: both are zero pivots, whatever
// the scale of the matrix, and give the generalised inverse without a
// message.
TEST(Matinv, RemaindersAtTheLevelOfRoundingAreZeroPivots) {
  struct Case {
    const char* what;
    std::vector<double> a;
    double inverse11;
  } cases[] = {
      {"a negative remainder", {3.0, 3.0, 3.0}, 1.0 / 3.0},
      {"a remainder of relative size 1e-14", {1.0, 1.0, 1.0 + 1e-14}, 1.0},
  };
  for (const Case& c : cases)
    for (double scale : {1e-150, 1e-3, 1.0, 1e3, 1e150}) {
      SCOPED_TRACE(std::string(c.what) + " scaled by " + std::to_string(scale));
      std::vector<double> a = c.a;
      for (double& x : a) x *= scale;
      const Factor f = factor(a, 2);
      ASSERT_EQ(f.fault, 0);
      EXPECT_EQ(f.nulcnt, 1);
      EXPECT_EQ(f.det, 0.0);
      ScreenAndEcho out;
      Result r = invert(a, 2);
      out.finish();
      EXPECT_EQ(r.fault, 0);
      EXPECT_EQ(out.screen, "");
      EXPECT_NEAR(r.a[0], c.inverse11 / scale, 1e-15 * c.inverse11 / scale);
      EXPECT_EQ(r.a[1], 0.0);
      EXPECT_EQ(r.a[2], 0.0);
    }
}

// The rows of a data matrix whose fifth column is the first minus the
// second: the rounding in its cross products leaves the last remainder
// tiny, and the generalised inverse has its fifth row and column zero.
TEST(Matinv, ACrossProductOfDependentColumns) {
  const double x[6][5] = {{1.234, 0.512, 2.871, 0.333, 0}, {0.876, 1.905, 1.112, 2.004, 0},
                          {2.345, 0.271, 0.649, 1.518, 0}, {1.777, 1.003, 2.222, 0.105, 0},
                          {0.408, 2.516, 1.734, 0.927, 0}, {1.561, 0.844, 0.387, 1.643, 0}};
  std::vector<double> a(15, 0.0);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= i; ++j)
      for (const auto& row : x) {
        auto v = [&](int k) { return k == 5 ? row[0] - row[1] : row[k - 1]; };
        a[packed(i, j)] += v(i) * v(j);
      }
  const Factor f = factor(a, 5);
  ASSERT_EQ(f.fault, 0);
  EXPECT_EQ(f.nulcnt, 1);
  EXPECT_EQ(f.u[14], 0.0);
  Result r = invert(a, 5);
  EXPECT_EQ(r.fault, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(r.a[packed(i, 5)], 0.0) << i;
}

// Matrices of full rank are inverted as before: with the tolerances of the
// callers the inverse is the same, bit for bit, as with tolerances of the
// smallest numbers, and Hilbert's matrix of order 5 (condition 4.8e5)
// keeps its inverse of whole numbers.
TEST(Matinv, FullRankKeepsItsInverse) {
  const Tolerances tiny{std::sqrt(std::numeric_limits<double>::min()), std::numeric_limits<double>::min()};
  std::mt19937_64 gen(7);
  for (int n = 1; n <= 8; ++n) {
    const std::vector<double> a = crossProduct(gen, n, 0.0);
    EXPECT_EQ(invert(a, n).a, invert(a, n, tiny).a) << "order " << n;
  }
  std::vector<double> hilbert(15);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= j; ++i) hilbert[packed(i, j)] = 1.0 / (i + j - 1);
  Result r = invert(hilbert, 5);
  EXPECT_EQ(r.fault, 0);
  EXPECT_EQ(r.a, invert(hilbert, 5, tiny).a);
  // The inverse: (-1)^(i+j) (i+j-1) C(n+i-1, n-j) C(n+j-1, n-i) C(i+j-2, i-1)^2.
  auto choose = [](int n, int k) {
    double c = 1.0;
    for (int m = 1; m <= k; ++m) c = c * (n - k + m) / m;
    return c;
  };
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= j; ++i) {
      const double want = ((i + j) % 2 == 0 ? 1.0 : -1.0) * (i + j - 1) * choose(5 + i - 1, 5 - j) *
                          choose(5 + j - 1, 5 - i) * choose(i + j - 2, i - 1) * choose(i + j - 2, i - 1);
      EXPECT_NEAR(r.a[packed(i, j)], want, 1e-8 * std::fabs(want)) << i << ", " << j;
    }
}

TEST(Matinv, FaultsAreReportedAndReturned) {
  ScreenAndEcho out;
  // The second pivot is 1 - 2 * 2 = -3, and a negative pivot is fault 2. An order of zero is fault
  // 1 and leaves the array as it was.
  Result indefinite = invert({1.0, 2.0, 1.0}, 2);
  Result empty = invert({7.0}, 0);
  out.finish();
  EXPECT_EQ(indefinite.fault, 2);
  EXPECT_EQ(empty.fault, 1);
  EXPECT_EQ(empty.a, std::vector<double>{7.0});
  EXPECT_EQ(out.screen, "\nError on matrix inversion routine is   2\nError on matrix inversion routine is   1");
  EXPECT_EQ(out.echo, " Error on matrix inversion routine is   2\r\n Error on matrix inversion routine is   1\r\n");
}

TEST(Matinv, WithoutAnEchoFileTheScreenAloneShowsTheFault) {
  // Flushing before the capture keeps earlier buffered output out of it; the flush after the call
  // brings the message in before the text is collected.
  platform::screenFlush();
  testing::internal::CaptureStdout();
  Result r = invert({-1.0}, 1);
  platform::screenFlush();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nError on matrix inversion routine is   2");
  EXPECT_EQ(r.fault, 2);
}

TEST(Cholpk, FactorOfAPositiveDefiniteMatrix) {
  // [[4,2],[2,5]] = U'U with U = [[2,1],[0,2]]; the determinant is 16.
  const std::vector<double> a = {4.0, 2.0, 5.0};
  std::vector<double> u(3), diag(2);
  std::int32_t nulcnt = -1;
  double det = 0.0;
  EXPECT_EQ(mds::cholpk(a, 2, u, diag, nulcnt, det, 1e-10, 1e-10), 0);
  // By hand: 2 is the root of 4, then 2 / 2 = 1, then the root of 5 - 1 * 1 = 2. The squared
  // product of the diagonal, (2 * 2)^2, is the determinant 16.
  EXPECT_EQ(u, (std::vector<double>{2.0, 1.0, 2.0}));
  EXPECT_EQ(nulcnt, 0);
  EXPECT_EQ(det, 16.0);
}

}  // namespace
