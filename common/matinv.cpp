/*
 * Inverts a packed symmetric matrix in two passes: cholpk builds the triangular factor column by
 * column, then invpkd works back from the last row, replacing each factor row by a row of the
 * inverse. matinv runs both inside the caller's array and reports a fault. A fault stops the work
 * at once, so the output may then hold part of a factor.
 */
#include "common/matinv.h"

#include <cmath>
#include <cstddef>

#include "common/eigen.h"
#include "common/records.h"

namespace mds {
namespace {

constexpr std::int32_t kDone = 0;
constexpr std::int32_t kNoOrder = 1;
constexpr std::int32_t kNotSemiDefinite = 2;

// Packed positions counted from 1.
std::ptrdiff_t diagonalAt(std::int32_t i) { return static_cast<std::ptrdiff_t>(i) * (i + 1) / 2; }

}  // namespace

InversionTolerances inversionTolerances() {
  // With an eps of 2^-52 both ratios come to 2^-26, about 1.5E-8.
  const double root = std::sqrt(machar().eps);
  return {root, root};
}

// Each element of a is read before the same position of u is written, so the two can share
// storage. The packed matrix 4, 2, 5 gives the factor 2, 1, 2 and det 16.
std::int32_t cholpk(std::span<const double> a, std::int32_t n, std::span<double> u, std::span<double> diag,
                    std::int32_t& nulcnt, double& det, double toldg, double tolof) {
  if (n < 1) return kNoOrder;
  auto A = [&](std::ptrdiff_t k) { return a[static_cast<std::size_t>(k - 1)]; };
  auto U = [&](std::ptrdiff_t k) -> double& { return u[static_cast<std::size_t>(k - 1)]; };
  // The given diagonal, kept for the test of an off-diagonal element that
  // meets a zero pivot: u may already have overwritten it by then.
  for (std::int32_t i = 1; i <= n; ++i) diag[static_cast<std::size_t>(i - 1)] = A(diagonalAt(i));
  nulcnt = 0;
  det = 1.0;
  std::ptrdiff_t j = 1;  // first position of the current column
  std::ptrdiff_t k = 0;
  for (std::int32_t icol = 1; icol <= n; ++icol) {
    const std::ptrdiff_t s = diagonalAt(icol - 1);
    const std::ptrdiff_t d = s + icol;
    const double tcol = A(d) * tolof;
    std::ptrdiff_t l = 0;
    double w = 0.0;
    for (std::int32_t irow = 1; irow <= icol; ++irow) {
      ++k;
      w = A(k);
      std::ptrdiff_t m = j;
      // l runs through the packed columns from the first, m down the current one; at the break l
      // stands on the diagonal of column irow, the divisor below.
      for (std::int32_t i = 1; i <= irow; ++i) {
        ++l;
        if (i == irow) break;
        w -= U(l) * U(m);
        ++m;
      }
      if (irow == icol) break;
      if (U(l) != 0.0) {
        U(k) = w / U(l);
      } else {
        if (w * w > std::fabs(diag[static_cast<std::size_t>(irow - 1)] * tcol)) return kNotSemiDefinite;
        U(k) = 0.0;
      }
    }
    if (std::fabs(w) > std::fabs(A(d) * toldg)) {
      if (w < 0.0) return kNotSemiDefinite;
      U(k) = std::sqrt(w);
    } else {
      U(k) = 0.0;
      ++nulcnt;
    }
    j += icol;
    det = det * U(k) * U(k);
  }
  return kDone;
}

// The factor 2, 1, 2 gives 0.25 for the last row, then -0.125 and 0.3125 for the first.
std::int32_t invpkd(std::span<const double> a, std::int32_t n, std::span<double> c, std::span<double> w,
                    std::int32_t& nulcnt, double& det, double toldg, double tolof) {
  if (n < 1) return kNoOrder;
  const std::int32_t fault = cholpk(a, n, c, w, nulcnt, det, toldg, tolof);
  if (fault != kDone) return fault;
  auto C = [&](std::ptrdiff_t k) -> double& { return c[static_cast<std::size_t>(k - 1)]; };
  auto W = [&](std::int32_t i) -> double& { return w[static_cast<std::size_t>(i - 1)]; };
  const std::ptrdiff_t nn = diagonalAt(n);
  std::ptrdiff_t ndiag = nn;
  for (std::int32_t irow = n; irow >= 1; --irow) {
    if (C(ndiag) == 0.0) {
      std::ptrdiff_t l = ndiag;
      for (std::int32_t jj = irow; jj <= n; ++jj) {
        C(l) = 0.0;
        l += jj;
      }
    } else {
      std::ptrdiff_t l = ndiag;
      for (std::int32_t i = irow; i <= n; ++i) {
        // The factor's row is saved in w because the inverse overwrites it while its values are
        // still needed.
        W(i) = C(l);
        l += i;
      }
      std::int32_t icol = n;
      std::ptrdiff_t jcol = nn;
      std::ptrdiff_t mdiag = nn;
      for (;;) {
        l = jcol;
        double x = 0.0;
        if (icol == irow) x = 1.0 / W(irow);
        std::int32_t k = n;
        while (k != irow) {
          x -= W(k) * C(l);
          --k;
          --l;
          // Beyond the diagonal of icol the walk follows row icol, a column at a time; from there
          // it goes up column icol by single positions.
          if (l > mdiag) l = l - k + 1;
        }
        C(l) = x / W(irow);
        if (icol == irow) break;
        mdiag -= icol;
        --icol;
        --jcol;
      }
    }
    ndiag -= irow;
  }
  return kDone;
}

std::int32_t matinv(std::span<double> a, std::int32_t n, std::span<double> w, double toldg, double tolof) {
  std::int32_t nulcnt = 0;
  double det = 0.0;
  const std::int32_t fault = invpkd(a, n, a, w, nulcnt, det, toldg, tolof);
  if (fault != kDone) {
    constexpr const char* kLayout = "(' Error on matrix inversion routine is ',I3)";
    put(kUnitScreen, kLayout, {fault});
    if (unitOpen(kUnitEcho)) put(kUnitEcho, kLayout, {fault});
  }
  return fault;
}

}  // namespace mds
