/*
 * Finds every eigenvalue and eigenvector of a real symmetric matrix in two stages that share d, e
 * and z. tdiag reduces the matrix to tridiagonal form by Householder reflections, leaving the
 * diagonal in d, the subdiagonal in e and the product of the reflections in z. lrvt turns these
 * into the solution by QL iteration, so it must follow tdiag on the same arrays. The constants
 * behind their tolerances come from machar or from the caller. Only the diagonal and the triangle
 * below it influence the result.
 */
#include "common/eigen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/binaryscale.h"
#include "common/colmajor.h"
#include "common/records.h"

namespace mds {
namespace {

void reportFailure(const char* routine, std::int32_t ifail) {
  if (ifail != 0) putBoth("(' Error reported by ',A,' value is ',I1)", {routine, ifail});
}

// A matrix whose entries lie beyond these bounds is solved divided by a
// power of two near its largest, and the eigenvalues multiplied back: the
// squares of tdiag would overflow or vanish. The solver's steps scale with
// the matrix, so within the bounds the division would change no bit, and
// the vectors are the same either way.
constexpr double kEntryBound = 0x1p256;

void solve(std::span<const double> a, std::int32_t ia, std::int32_t n, std::span<double> d, std::span<double> z,
           std::int32_t iz, std::span<double> e, std::int32_t& ifail, double& eps, double tol, QlEps form) {
  ColumnMajor A(a, ia);
  double largest = 0.0;
  for (std::int32_t j = 1; j <= n; ++j)
    largest = std::max(largest, largestMagnitude(&A(j, j), static_cast<std::size_t>(n - j + 1)));
  const double scale = binaryScaleBeyond(largest, kEntryBound);
  std::vector<double> scaled;
  if (scale != 1.0) {
    scaled.assign(a.begin(), a.end());
    for (double& v : scaled) v /= scale;
    // tdiag reads through this span, so scaled must live until it returns.
    a = scaled;
  }
  tdiag(n, tol, a, d, e, z, ia, iz, ifail);
  // Reported at once, because lrvt sets ifail anew and the caller receives lrvt's code alone.
  reportFailure("TDIAG", ifail);
  lrvt(n, eps, d, e, z, iz, ifail, form);
  reportFailure("LRVT", ifail);
  for (std::int32_t i = 0; i < n; ++i) d[static_cast<std::size_t>(i)] *= scale;
}

}  // namespace

double dblint(std::int32_t i) { return static_cast<double>(i); }

// Cody's MACHAR, step for step: every quantity is found by arithmetic on
// values the arithmetic itself produces, so nothing is assumed of it.
MachineConstants machar() {
  MachineConstants m;
  const double one = dblint(1);
  const double two = one + one;
  const double zero = one - one;

  // The radix.
  double a = one;
  double temp, temp1;
  // For IEEE doubles a stops at 2^53, where adding 1 is lost; the next loop finds that adding 2
  // registers, which gives the radix 2.
  do {
    a = a + a;
    temp = a + one;
    temp1 = temp - a;
  } while (temp1 - one == zero);
  double b = one;
  std::int32_t itemp;
  do {
    b = b + b;
    temp = a + b;
    itemp = static_cast<std::int32_t>(temp - a);
  } while (itemp == 0);
  m.ibeta = itemp;
  const double beta = dblint(m.ibeta);

  // Digits and rounding.
  m.it = 0;
  b = one;
  do {
    ++m.it;
    b = b * beta;
    temp = b + one;
    temp1 = temp - b;
  } while (temp1 - one == zero);
  m.irnd = 0;
  const double betah = beta / two;
  // With a = 2^53, a + 1 falls back to a, but (a + 2) + 1 rounds up to a + 4; the two results
  // together show rounding to even, irnd 2.
  temp = a + betah;
  if (temp - a != zero) m.irnd = 1;
  const double tempa = a + beta;
  temp = tempa + betah;
  if (m.irnd == 0 && temp - tempa != zero) m.irnd = 2;

  // epsneg.
  m.negep = m.it + 3;
  const double betain = one / beta;
  a = one;
  for (std::int32_t i = 1; i <= m.negep; ++i) a = a * betain;
  // Kept as the start of the eps search: for doubles 2^-56, raised to 2^-53 here and to 2^-52
  // there.
  b = a;
  for (;;) {
    temp = one - a;
    if (temp - one != zero) break;
    a = a * beta;
    --m.negep;
  }
  m.negep = -m.negep;
  m.epsneg = a;

  // eps.
  m.machep = -m.it - 3;
  a = b;
  for (;;) {
    temp = one + a;
    if (temp - one != zero) break;
    a = a * beta;
    ++m.machep;
  }
  m.eps = a;

  m.ngrd = 0;
  temp = one + m.eps;
  if (m.irnd == 0 && temp * one - one != zero) m.ngrd = 1;

  // The largest i and k = 2**i such that (1/beta)**(2**i) does not
  // underflow.
  std::int32_t i = 0;
  std::int32_t k = 1;
  double z = betain;
  const double t = one + m.eps;
  std::int32_t nxres = 0;
  double y;
  for (;;) {
    y = z;
    z = y * y;
    a = z * one;
    temp = z * t;
    if (a + a == zero || std::fabs(z) >= y) break;
    temp1 = temp * betain;
    if (temp1 * beta == z) break;
    ++i;
    k = k + k;
  }
  std::int32_t mx;
  if (m.ibeta != 10) {
    m.iexp = i + 1;
    mx = k + k;
  } else {
    m.iexp = 2;
    std::int32_t iz = m.ibeta;
    while (k >= iz) {
      iz = iz * m.ibeta;
      ++m.iexp;
    }
    mx = iz + iz - 1;
  }

  // xmin: the loop ends at an underflow.
  for (;;) {
    m.xmin = y;
    y = y * betain;
    a = y * one;
    temp = y * t;
    if (a + a == zero || std::fabs(y) >= m.xmin) break;
    ++k;
    temp1 = temp * betain;
    // temp is y(1 + eps). Dividing and multiplying by the radix gives y back only when the
    // quotient lost its last bit, for doubles first at y = 2^-1022, the smallest normal number.
    if (temp1 * beta != y || temp == y) continue;
    nxres = 3;
    m.xmin = y;
    break;
  }
  m.minexp = -k;

  // maxexp and xmax.
  if (mx <= k + k - 3 && m.ibeta != 10) {
    mx = mx + mx;
    ++m.iexp;
  }
  m.maxexp = mx + m.minexp;
  m.irnd += nxres;
  if (m.irnd == 2 || m.irnd == 5) m.maxexp -= 2;
  if (m.irnd == 3 || m.irnd == 4) m.maxexp -= m.it;
  i = m.maxexp + m.minexp;
  if (m.ibeta == 2 && i == 0) --m.maxexp;
  if (i > 20) --m.maxexp;
  if (a != y) m.maxexp -= 2;
  m.xmax = one - m.epsneg;
  if (m.xmax * one != m.xmax) m.xmax = one - beta * m.epsneg;
  // Formed well inside the range and then scaled up, since the power itself would overflow: for
  // doubles (1 - 2^-53) x 2^1019, doubled five times.
  m.xmax = m.xmax / (beta * beta * beta * m.xmin);
  i = m.maxexp + m.minexp + 3;
  for (std::int32_t j = 1; j <= i; ++j) {
    if (m.ibeta == 2) m.xmax = m.xmax + m.xmax;
    if (m.ibeta != 2) m.xmax = m.xmax * beta;
  }
  return m;
}

void tdiag(std::int32_t n, double tol, std::span<const double> a, std::span<double> d, std::span<double> e,
           std::span<double> z, std::int32_t ia, std::int32_t iz, std::int32_t& ifail) {
  ColumnMajor A(a, ia);
  ColumnMajor Z(z, iz);
  OneBased D(d), E(e);
  ifail = 1;
  if (n < 2) {
    // Already diagonal: its own eigenvalue, with the unit vector.
    if (n == 1) {
      D(1) = A(1, 1);
      E(1) = 0.0;
      Z(1, 1) = 1.0;
    }
    return;
  }
  ifail = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= i; ++j) Z(i, j) = A(i, j);

  for (std::int32_t i = n; i >= 2; --i) {
    std::int32_t l = i - 2;
    double f = Z(i, i - 1);
    double g = 0.0;
    for (std::int32_t k = 1; k <= l; ++k) g += Z(i, k) * Z(i, k);
    double h = g + f * f;
    // g sums the squares left of the subdiagonal element. When they are negligible no reflection
    // is made, and D(i) = 0 tells the accumulation below to skip this row.
    if (g <= tol) {
      E(i) = f;
      D(i) = 0.0;
      continue;
    }
    ++l;
    // The sign is opposite to f, so f - g cannot cancel. For a row (4, 3), h = 25 and g = -5; h
    // becomes 40 and the vector (4, 8), with squared length 80 = 2h.
    g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
    E(i) = g;
    h = h - f * g;
    Z(i, i - 1) = f - g;
    f = 0.0;
    for (std::int32_t j = 1; j <= l; ++j) {
      // Row i keeps the vector u and column i receives u / h; the accumulation needs both.
      Z(j, i) = Z(i, j) / h;
      g = 0.0;
      for (std::int32_t k = 1; k <= j; ++k) g += Z(j, k) * Z(i, k);
      // Past the diagonal, row j is read as column j, because only the lower triangle is
      // maintained.
      for (std::int32_t k = j + 1; k <= l; ++k) g += Z(k, j) * Z(i, k);
      E(j) = g / h;
      f = f + g * Z(j, i);
    }
    const double hh = f / (h + h);
    for (std::int32_t j = 1; j <= l; ++j) {
      f = Z(i, j);
      g = E(j) - hh * f;
      // Stored before row j is updated, which reads E(1) to E(j) in their corrected form.
      E(j) = g;
      for (std::int32_t k = 1; k <= j; ++k) Z(j, k) = Z(j, k) - f * E(k) - g * Z(i, k);
    }
    D(i) = h;
  }
  D(1) = 0.0;
  E(1) = 0.0;

  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t l = i - 1;
    // D(i) still holds h here, and the leading block of Z the product of the reflections already
    // applied.
    if (D(i) != 0.0 && l > 0) {
      for (std::int32_t j = 1; j <= l; ++j) {
        double g = 0.0;
        for (std::int32_t k = 1; k <= l; ++k) g += Z(i, k) * Z(k, j);
        for (std::int32_t k = 1; k <= l; ++k) Z(k, j) = Z(k, j) - g * Z(k, i);
      }
    }
    // The diagonal may replace h only after the test above; row and column i then become those of
    // the unit matrix for the next pass.
    D(i) = Z(i, i);
    Z(i, i) = 1.0;
    for (std::int32_t j = 1; j <= l; ++j) {
      Z(i, j) = 0.0;
      Z(j, i) = 0.0;
    }
  }
}

void lrvt(std::int32_t n, double& eps, std::span<double> d, std::span<double> e, std::span<double> z,
          std::int32_t iz, std::int32_t& ifail, QlEps form) {
  if (form == QlEps::Fixed) eps = kFixedQlEps;
  // 2 marks an order below 2; the 1 set next stands until the sort is finished, so the early
  // return signals no convergence.
  ifail = 2;
  if (n < 2) return;
  ifail = 1;
  ColumnMajor Z(z, iz);
  OneBased D(d), E(e);
  for (std::int32_t i = 2; i <= n; ++i) E(i - 1) = E(i);
  // Ends the scan for m at n at the latest.
  E(n) = 0.0;
  double b = 0.0;
  double f = 0.0;
  for (std::int32_t l = 1; l <= n; ++l) {
    std::int32_t j = 0;
    double h = eps * (std::fabs(D(l)) + std::fabs(E(l)));
    // The threshold only grows, so it follows the largest elements met so far.
    if (b < h) b = h;
    std::int32_t m = l;
    while (std::fabs(E(m)) > b) ++m;
    if (m != l) {
      do {
        if (j == 30) return;
        ++j;
        // The shift is the eigenvalue of the leading 2 by 2 block nearer D(l): diagonal 1, 3 with
        // E(l) = 1 gives p = 1 and h = 1 - 1/2.414 = 0.586.
        double p = (D(l + 1) - D(l)) / (2.0 * E(l));
        double r = std::sqrt(p * p + 1.0);
        h = D(l) - E(l) / (p < 0.0 ? p - r : p + r);
        for (std::int32_t i = l; i <= n; ++i) D(i) = D(i) - h;
        f = f + h;
        p = D(m);
        double c = 1.0;
        double s = 0.0;
        for (std::int32_t i = m - 1; i >= l; --i) {
          const double g = c * E(i);
          h = c * p;
          // Dividing by the larger magnitude keeps the ratio c within 1.
          if (std::fabs(p) >= std::fabs(E(i))) {
            c = E(i) / p;
            r = std::sqrt(c * c + 1.0);
            E(i + 1) = s * p * r;
            s = c / r;
            c = 1.0 / r;
          } else {
            c = p / E(i);
            r = std::sqrt(c * c + 1.0);
            E(i + 1) = s * E(i) * r;
            s = 1.0 / r;
            c = c / r;
          }
          p = c * D(i) - s * g;
          D(i + 1) = h + s * (c * g + s * D(i));
          for (std::int32_t k = 1; k <= n; ++k) {
            h = Z(k, i + 1);
            Z(k, i + 1) = s * Z(k, i) + c * h;
            Z(k, i) = c * Z(k, i) - s * h;
          }
        }
        E(l) = s * p;
        D(l) = c * p;
      } while (std::fabs(E(l)) > b);
    }
    // Every shift so far was taken from this element too, so their sum f restores it.
    D(l) = D(l) + f;
  }

  for (std::int32_t i = 1; i <= n - 1; ++i) {
    std::int32_t k = i;
    double p = D(i);
    for (std::int32_t j = i + 1; j <= n; ++j)
      if (D(j) > p) {
        k = j;
        p = D(j);
      }
    if (k != i) {
      D(k) = D(i);
      D(i) = p;
      for (std::int32_t r = 1; r <= n; ++r) {
        const double t = Z(r, i);
        Z(r, i) = Z(r, k);
        Z(r, k) = t;
      }
    }
  }
  ifail = 0;
}

void symeig(std::span<const double> a, std::int32_t ia, std::int32_t n, std::span<double> d, std::span<double> z,
            std::int32_t iz, std::span<double> e, std::int32_t& ifail, QlEps form) {
  const MachineConstants m = machar();
  // For IEEE doubles 2^-1022 / 2^-52 = 2^-970.
  const double tol = m.xmin / m.eps;
  double eps = m.eps;
  solve(a, ia, n, d, z, iz, e, ifail, eps, tol, form);
}

// eps is a reference: with QlEps::Fixed, lrvt overwrites the caller's value.
void eigdrv(std::span<const double> a, std::int32_t ia, std::int32_t n, std::span<double> d, std::span<double> z,
            std::int32_t iz, std::span<double> e, std::int32_t& ifail, double& eps, double tol, QlEps form) {
  solve(a, ia, n, d, z, iz, e, ifail, eps, tol, form);
}

void eigdsc(const EigenForm& form, std::span<const double> a, std::int32_t lda, std::int32_t n, std::span<double> d,
            std::span<double> z, std::int32_t ldz, std::span<double> e, const GivenConstants* given) {
  if (form.showOrder) putBoth("(/,' Dimension of matrix solved is ',I3,/)", {n});
  std::int32_t ifail = 0;
  if (given != nullptr)
    eigdrv(a, lda, n, d, z, ldz, e, ifail, given->eps, given->tol, form.qlEps);
  else
    symeig(a, lda, n, d, z, ldz, e, ifail, form.qlEps);
  OneBased D(d);
  // Negated around the sort, so the eigenvalues end in the reverse of the order qsortm gives.
  for (std::int32_t i = 1; i <= n; ++i) D(i) = -D(i);
  qsortm(d, z, 1, n, ldz, n, form.sort);
  for (std::int32_t i = 1; i <= n; ++i) D(i) = -D(i);
  if (form.checkOrder)
    for (std::int32_t i = 2; i <= n; ++i)
      if (D(i - 1) - D(i) < -1.0E-10)
        putBoth("(/,' Warning eigen values in wrong order ',2G16.9,/)", {D(i - 1), D(i)});
}

}  // namespace mds
