/*
 * Forms the product of two score matrices, solves it for eigenvalues and vectors, and turns a
 * chosen vector into unit weights for both sides of the data. The shared state is the EigenSystem:
 * crossm or crossn fills its matrix, order and exponent, solveProduct adds the solution and the
 * zero threshold, and eiglst and eigpik read these. eiglst has to run before eigpik, which
 * overwrites imaginary parts that the listing tests. From a picked vector, attwgt or indwgt gets
 * the weights of the other side by one more matrix product, and weight prints them.
 */
#include "prep/eigenweights.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/binaryscale.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/tolerance.h"
#include "prep/generaleigen.h"

namespace mds {
namespace {

constexpr double kTaken = -999.0;  // the imaginary part of an eigenvalue once taken

// Stored by columns with a fixed leading dimension of kEigenOrder whatever the order in use, so
// (2, 3) lies at 2 * kEigenOrder + 1.
double& element(std::array<double, kEigenOrder * kEigenOrder>& a, std::int32_t i, std::int32_t j) {
  return a[static_cast<std::size_t>(j - 1) * kEigenOrder + static_cast<std::size_t>(i - 1)];
}

// Turns a number counted from 1 into an offset; 0 would wrap round to a huge value.
std::size_t index(std::int32_t i) { return static_cast<std::size_t>(i - 1); }

void blankLine(int unit) { put(unit, "(' ',A)", {" "}); }

double largestOf(const ColumnMatrix& x, std::int32_t rows, std::int32_t columns) {
  return largestInColumns(x.column(1), static_cast<std::size_t>(x.ld()), rows, columns);
}

// P := x y, of the given order, x having `inner` columns. Where a sum
// overflows, x and y are taken divided by powers of two near their largest.
void formProduct(const ColumnMatrix& x, const ColumnMatrix& y, std::int32_t order, std::int32_t inner, EigenSystem& e) {
  auto fill = [&](double sx, double sy) {
    bool finite = true;
    for (std::int32_t a = 1; a <= order; ++a)
      for (std::int32_t b = 1; b <= order; ++b) {
        double sum = 0.0;
        // Each factor is divided before the multiplication, so two large elements never meet at
        // full size.
        for (std::int32_t k = 1; k <= inner; ++k) sum += x(a, k) / sx * (y(k, b) / sy);
        element(e.p, a, b) = sum;
        finite = finite && std::isfinite(sum);
      }
    return finite;
  };
  e.order = order;
  e.exponent = 0;
  // In the usual case the plain product is finite and the exponent stays 0, which makes the later
  // scaling back change nothing.
  if (fill(1.0, 1.0)) return;
  const double sx = binaryScale(largestOf(x, order, inner));
  const double sy = binaryScale(largestOf(y, inner, order));
  fill(sx, sy);
  // The stored P is the true product divided by sx * sy. With sx = 2^600 and sy = 2^500 the
  // exponent is 1100, and solveProduct multiplies the eigenvalues by 2^1100.
  e.exponent = std::ilogb(sx) + std::ilogb(sy);
}

}  // namespace

// The m by m product c a. Its nonzero eigenvalues are those of the n by n product a c that crossn
// forms, so either can be solved.
void crossm(const ScoreMatrices& s, std::int32_t n, std::int32_t m, EigenSystem& e) { formProduct(s.c, s.a, m, n, e); }

void crossn(const ScoreMatrices& s, std::int32_t n, std::int32_t m, EigenSystem& e) { formProduct(s.a, s.c, n, m, e); }

void solveProduct(EigenSystem& e) {
  rg(kEigenOrder, e.order, e.p, e.wr, e.wi, e.z, e.iv1, e.fv1, e.ierr);
  const auto order = static_cast<std::size_t>(std::max(e.order, 0));
  for (std::size_t i = 0; i < order; ++i) {
    // Dividing a matrix by a number divides its eigenvalues by it but leaves the eigenvectors
    // alone, so wr and wi are scaled back and z is not.
    e.wr[i] = std::ldexp(e.wr[i], e.exponent);
    e.wi[i] = std::ldexp(e.wi[i], e.exponent);
  }
  // Taken after the scaling back, so that the threshold is in the same units as the wr and wi
  // compared with it.
  e.zero =
      thresholdFor(kEigenZero, std::fmax(largestMagnitude(e.wr.data(), order), largestMagnitude(e.wi.data(), order)));
}

// Collects the eigenvalues above the threshold whose imaginary part is below it, sorts them and
// returns their number. The list needs room for up to e.order values; e itself is not changed.
std::int32_t eiglst(const EigenSystem& e, std::span<double> list, int stopNone) {
  for (int unit : {kUnitScreen, kUnitEcho}) {
    blankLine(unit);
    put(unit, "(' ',A)", {"Real positive eigen values "});
  }
  std::int32_t npos = 0;
  // After a failure of the solver (a status above 0) no vector was formed,
  // so no eigenvalue is listed: the run ends with the message and the stop
  // of an empty list.
  if (e.ierr == 0)
    for (std::int32_t i = 1; i <= e.order; ++i)
      if (e.wr[index(i)] > e.zero && std::fabs(e.wi[index(i)]) < e.zero) list[index(++npos)] = e.wr[index(i)];
  if (npos == 0) {
    putBoth("(' ',A)", {"No appropriate eigen values located"});
    endrun(stopNone);
  }
  eigsrt(list, npos);
  for (int unit : {kUnitScreen, kUnitEcho})
    for (std::int32_t i = 1; i <= npos; ++i) put(unit, "(' ',I3,' ',G16.9)", {i, list[index(i)]});
  for (int unit : {kUnitScreen, kUnitEcho}) blankLine(unit);
  return npos;
}

// Insertion sort into descending order: 2, 5, 3 becomes 5, 2, 3 and then 5, 3, 2. With npos below
// 2 nothing moves.
void eigsrt(std::span<double> list, std::int32_t npos) {
  for (std::int32_t p = 2; p <= npos; ++p) {
    const double v = list[index(p)];
    std::int32_t i = p;
    for (; i > 1 && list[index(i - 1)] <= v; --i) list[index(i)] = list[index(i - 1)];
    list[index(i)] = v;
  }
}

// Takes the largest eigenvalue that passes the same two tests as eiglst, and copies its column of
// z into vec at unit length. The column number matches the position in wr, which is why the sorted
// list of eiglst cannot serve here.
void eigpik(EigenSystem& e, std::span<double> vec) {
  double best = 0.0;
  std::int32_t ibest = 1;
  for (std::int32_t i = 1; i <= e.order; ++i)
    if (std::fabs(e.wi[index(i)]) < e.zero && e.wr[index(i)] > best) {
      best = e.wr[index(i)];
      ibest = i;
    }
  putBoth("(/,' Selected eigen value is ',G16.9,/)", {best});
  // The true imaginary part is lost here; the mark stays until the system is solved again.
  e.wi[index(ibest)] = kTaken;
  for (std::int32_t j = 1; j <= e.order; ++j) vec[index(j)] = element(e.z, j, ibest);
  unitv(vec, e.order);
}

bool finiteSolution(const EigenSystem& e) {
  if (!allFinite(e.wr.data(), e.order, 1, kEigenOrder) || !allFinite(e.wi.data(), e.order, 1, kEigenOrder))
    return false;
  // With a nonzero status the vectors are not looked at, and finite eigenvalues are enough for
  // true.
  return e.ierr != 0 || allFinite(e.z.data(), e.order, e.order, kEigenOrder);
}

namespace {

// out(1..rows) := the product of the matrix and in(1..inner), scaled to
// unit length. Where a sum overflows, the matrix is taken divided by a
// power of two, which leaves the direction as it is.
void unitProduct(const ColumnMatrix& x, std::int32_t rows, std::int32_t inner, std::span<const double> in,
                 std::span<double> out) {
  auto product = [&](double scale) {
    bool finite = true;
    for (std::int32_t r = 1; r <= rows; ++r) {
      double sum = 0.0;
      for (std::int32_t k = 1; k <= inner; ++k) sum += x(r, k) / scale * in[index(k)];
      out[index(r)] = sum;
      finite = finite && std::isfinite(sum);
    }
    return finite;
  };
  if (!product(1.0)) product(binaryScale(largestOf(x, rows, inner)));
  unitv(out, rows);
}

}  // namespace

// When v is an eigenvector of a c, c v is one of c a for the same nonzero eigenvalue, so a single
// product replaces a second solution.
void attwgt(const ScoreMatrices& s, std::int32_t n, std::int32_t m, std::span<const double> v, std::span<double> w) {
  unitProduct(s.c, m, n, v, w);
}

void indwgt(const ScoreMatrices& s, std::int32_t n, std::int32_t m, std::span<const double> w, std::span<double> v) {
  unitProduct(s.a, n, m, w, v);
}

// Scales vec to length 1 in place and turns it so that its first element is not negative. The
// first element is read even when n is 0, so vec must not be empty.
void unitv(std::span<double> vec, std::int32_t n) {
  auto length = [&](double scale) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) s += vec[index(i)] / scale * (vec[index(i)] / scale);
    return s;
  };
  // Where the sum of squares overflows or vanishes, the vector is first
  // divided by a power of two.
  double scale = 1.0;
  double s = length(scale);
  // False for zero, subnormal, infinite and NaN sums. Elements near 1e200, for example, have
  // squares near 1e400, beyond the range of a double.
  if (!std::isnormal(s)) {
    scale = binaryScale(largestMagnitude(vec.data(), static_cast<std::size_t>(std::max(n, 0))));
    s = length(scale);
  }
  s = std::sqrt(s);
  // An eigenvector is fixed only up to its sign, and this settles it: (-3, 4) has s = 5, turned to
  // -5, and becomes (0.6, -0.8).
  if (vec[0] < 0.0) s = -s;
  for (std::int32_t i = 1; i <= n; ++i) vec[index(i)] = sdiv(vec[index(i)] / scale, s);
}

void weight(std::span<const Label> acronyms, std::span<const Label> halves, std::span<const double> w, std::int32_t n,
            const SortLimits& limits) {
  std::array<double, kMostWeighed> key{};
  std::array<std::int32_t, kMostWeighed> idx{};
  // The key and index arrays are of fixed size, so weights past kMostWeighed are neither sorted
  // nor printed.
  n = std::min(n, kMostWeighed);
  bool negative = false;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (w[index(i)] < 0.0) negative = true;
    // Negated so that ascending keys mean descending weights: 0.2 and 0.7 give -0.2 and -0.7, and
    // 0.7 comes first.
    key[index(i)] = -w[index(i)];
    idx[index(i)] = i;
  }
  for (int unit : {kUnitScreen, kUnitEcho}) {
    put(unit, "(' ',A,A)", {" "});
    put(unit, "(' ',A,A)", {"Normalised weights           ", "    Sorted Normalised weights"});
  }
  qsorti(key, idx, 1, n, limits);
  for (std::int32_t i = 1; i <= n; ++i) {
    // Each printed line pairs the i-th weight in input order with the i-th in sorted order, whose
    // original number is j.
    const std::int32_t j = idx[index(i)];
    putBoth("(2(' ',I3,' ',A4,1x,a4,' ',G16.9,2X))", {i, acronyms[index(i)], halves[index(i)], w[index(i)], j,
                                                      acronyms[index(j)], halves[index(j)], w[index(j)]});
  }
  for (int unit : {kUnitScreen, kUnitEcho}) put(unit, "(' ',A,A)", {" "});
  if (!negative) return;
  for (int unit : {kUnitScreen, kUnitEcho}) {
    put(unit, "(' ',A,A)", {"Negative weights may cause an imaginery dissimilarity? "});
    put(unit, "(' ',A,A)", {" "});
  }
}

}  // namespace mds
