#include "prep/generaleigen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "common/binaryscale.h"
#include "common/colmajor.h"

namespace mds {
namespace {

using Mat = ColumnMajor<std::span<double>>;
template <class T>
using Vec = OneBased<T>;

// |a| with the sign of b (b = 0 counts as positive).
double sign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

// BALANC: rows and columns that isolate an eigenvalue are moved to the
// bottom and the left, leaving rows and columns low to igh, which are scaled
// by powers of the radix until their norms no longer shrink by 5 per cent.
// scale records the moves and the factors.
void balanc(std::int32_t n, Mat A, std::int32_t& low, std::int32_t& igh, Vec<double> scale) {
  constexpr double radix = 16.0;
  constexpr double b2 = radix * radix;
  // Norms and factors are not scaled past these bounds: beyond them a
  // factor or a scaled norm would overflow or vanish, and the search for it
  // would never end.
  constexpr double safeMin = std::numeric_limits<double>::min() / std::numeric_limits<double>::epsilon() * radix;
  constexpr double safeMax = 1.0 / safeMin;
  std::int32_t k = 1;
  std::int32_t l = n;
  auto exchange = [&](std::int32_t m, std::int32_t j) {
    scale(m) = j;
    if (j == m) return;
    for (std::int32_t i = 1; i <= l; ++i) std::swap(A(i, j), A(i, m));
    for (std::int32_t i = k; i <= n; ++i) std::swap(A(j, i), A(m, i));
  };
  // Rows with no other element in columns 1 to l, pushed down.
  for (bool moved = true; moved;) {
    moved = false;
    for (std::int32_t j = l; j >= 1 && !moved; --j) {
      bool isolated = true;
      for (std::int32_t i = 1; i <= l && isolated; ++i)
        if (i != j && A(j, i) != 0.0) isolated = false;
      if (!isolated) continue;
      exchange(l, j);
      if (l == 1) {
        low = k;
        igh = l;
        return;
      }
      --l;
      moved = true;
    }
  }
  // Columns with no other element in rows k to l, pushed left.
  for (bool moved = true; moved;) {
    moved = false;
    for (std::int32_t j = k; j <= l && !moved; ++j) {
      bool isolated = true;
      for (std::int32_t i = k; i <= l && isolated; ++i)
        if (i != j && A(i, j) != 0.0) isolated = false;
      if (!isolated) continue;
      exchange(k, j);
      ++k;
      moved = true;
    }
  }
  for (std::int32_t i = k; i <= l; ++i) scale(i) = 1.0;
  for (bool noconv = true; noconv;) {
    noconv = false;
    for (std::int32_t i = k; i <= l; ++i) {
      double c = 0.0;
      double r = 0.0;
      for (std::int32_t j = k; j <= l; ++j) {
        if (j == i) continue;
        c += std::fabs(A(j, i));
        r += std::fabs(A(i, j));
      }
      // Zero by underflow.
      if (c == 0.0 || r == 0.0) continue;
      double g = r / radix;
      double f = 1.0;
      const double s = c + r;
      while (c < g && std::max(f, c) < safeMax) {
        f *= radix;
        c *= b2;
      }
      g = r * radix;
      while (c >= g && std::min(f, c) > safeMin) {
        f /= radix;
        c /= b2;
      }
      if ((c + r) / f >= 0.95 * s) continue;
      g = 1.0 / f;
      scale(i) *= f;
      noconv = true;
      for (std::int32_t j = k; j <= n; ++j) A(i, j) *= g;
      for (std::int32_t j = 1; j <= l; ++j) A(j, i) *= f;
    }
  }
  low = k;
  igh = l;
}

// ELMHES: rows and columns low to igh reduced to upper Hessenberg form by
// elementary similarity transformations with the largest pivot; the
// multipliers stay below the sub-diagonal, the interchanges in ints.
void elmhes(std::int32_t n, std::int32_t low, std::int32_t igh, Mat A, Vec<std::int32_t> ints) {
  for (std::int32_t m = low + 1; m <= igh - 1; ++m) {
    const std::int32_t mm1 = m - 1;
    double x = 0.0;
    std::int32_t i = m;
    for (std::int32_t j = m; j <= igh; ++j) {
      if (std::fabs(A(j, mm1)) <= std::fabs(x)) continue;
      x = A(j, mm1);
      i = j;
    }
    ints(m) = i;
    if (i != m) {
      for (std::int32_t j = mm1; j <= n; ++j) std::swap(A(i, j), A(m, j));
      for (std::int32_t j = 1; j <= igh; ++j) std::swap(A(j, i), A(j, m));
    }
    if (x == 0.0) continue;
    for (std::int32_t ii = m + 1; ii <= igh; ++ii) {
      double y = A(ii, mm1);
      if (y == 0.0) continue;
      y /= x;
      A(ii, mm1) = y;
      for (std::int32_t j = m; j <= n; ++j) A(ii, j) -= y * A(m, j);
      for (std::int32_t j = 1; j <= igh; ++j) A(j, m) += y * A(j, ii);
    }
  }
}

// ELTRAN: the transformations of elmhes accumulated into z.
void eltran(std::int32_t n, std::int32_t low, std::int32_t igh, Mat A, Vec<std::int32_t> ints, Mat Z) {
  for (std::int32_t j = 1; j <= n; ++j) {
    for (std::int32_t i = 1; i <= n; ++i) Z(i, j) = 0.0;
    Z(j, j) = 1.0;
  }
  for (std::int32_t mp = igh - 1; mp >= low + 1; --mp) {
    for (std::int32_t i = mp + 1; i <= igh; ++i) Z(i, mp) = A(i, mp - 1);
    const std::int32_t i = ints(mp);
    if (i == mp) continue;
    for (std::int32_t j = mp; j <= igh; ++j) {
      Z(mp, j) = Z(i, j);
      Z(i, j) = 0.0;
    }
    Z(i, mp) = 1.0;
  }
}

// CDIV: the complex quotient (ar + i ai) / (br + i bi).
void cdiv(double ar, double ai, double br, double bi, double& cr, double& ci) {
  double s = std::fabs(br) + std::fabs(bi);
  const double ars = ar / s;
  const double ais = ai / s;
  const double brs = br / s;
  const double bis = bi / s;
  s = brs * brs + bis * bis;
  cr = (ars * brs + ais * bis) / s;
  ci = (ais * brs - ars * bis) / s;
}

// HQR2: the eigenvalues of the Hessenberg matrix h by the shifted QR
// method, then its eigenvectors by back substitution, turned by the
// transformations in z into those of the matrix that was reduced.
void hqr2(std::int32_t n, std::int32_t low, std::int32_t igh, Mat H, Vec<double> wr, Vec<double> wi, Mat Z,
          std::int32_t& ierr) {
  ierr = 0;
  double norm = 0.0;
  std::int32_t k = 1;
  // The roots isolated by balanc, and the norm of the matrix.
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = k; j <= n; ++j) norm += std::fabs(H(i, j));
    k = i;
    if (i >= low && i <= igh) continue;
    wr(i) = H(i, i);
    wi(i) = 0.0;
  }
  std::int32_t en = igh;
  double t = 0.0;
  std::int32_t itn = 30 * n;
  double p = 0.0, q = 0.0, r = 0.0, s = 0.0, w = 0.0, x = 0.0, y = 0.0, zz = 0.0;
  while (en >= low) {
    std::int32_t its = 0;
    const std::int32_t na = en - 1;
    const std::int32_t enm2 = na - 1;
    for (;;) {
      // A single small sub-diagonal element.
      std::int32_t l = en;
      for (; l > low; --l) {
        s = std::fabs(H(l - 1, l - 1)) + std::fabs(H(l, l));
        if (s == 0.0) s = norm;
        const double tst1 = s;
        const double tst2 = tst1 + std::fabs(H(l, l - 1));
        if (tst2 == tst1) break;
      }
      x = H(en, en);
      if (l == en) {
        // One root found.
        H(en, en) = x + t;
        wr(en) = H(en, en);
        wi(en) = 0.0;
        en = na;
        break;
      }
      y = H(na, na);
      w = H(en, na) * H(na, en);
      if (l == na) {
        // Two roots found.
        p = (y - x) / 2.0;
        q = p * p + w;
        zz = std::sqrt(std::fabs(q));
        H(en, en) = x + t;
        x = H(en, en);
        H(na, na) = y + t;
        if (q >= 0.0) {
          // A real pair.
          zz = p + sign(zz, p);
          wr(na) = x + zz;
          wr(en) = wr(na);
          if (zz != 0.0) wr(en) = x - w / zz;
          wi(na) = 0.0;
          wi(en) = 0.0;
          x = H(en, na);
          s = std::fabs(x) + std::fabs(zz);
          p = x / s;
          q = zz / s;
          r = std::sqrt(p * p + q * q);
          p /= r;
          q /= r;
          for (std::int32_t j = na; j <= n; ++j) {
            zz = H(na, j);
            H(na, j) = q * zz + p * H(en, j);
            H(en, j) = q * H(en, j) - p * zz;
          }
          for (std::int32_t i = 1; i <= en; ++i) {
            zz = H(i, na);
            H(i, na) = q * zz + p * H(i, en);
            H(i, en) = q * H(i, en) - p * zz;
          }
          for (std::int32_t i = low; i <= igh; ++i) {
            zz = Z(i, na);
            Z(i, na) = q * zz + p * Z(i, en);
            Z(i, en) = q * Z(i, en) - p * zz;
          }
        } else {
          // A complex pair.
          wr(na) = x + p;
          wr(en) = x + p;
          wi(na) = zz;
          wi(en) = -zz;
        }
        en = enm2;
        break;
      }
      if (itn == 0) {
        ierr = en;
        return;
      }
      if (its == 10 || its == 20) {
        // An exceptional shift.
        t += x;
        for (std::int32_t i = low; i <= en; ++i) H(i, i) -= x;
        s = std::fabs(H(en, na)) + std::fabs(H(na, enm2));
        x = 0.75 * s;
        y = x;
        w = -0.4375 * s * s;
      }
      ++its;
      --itn;
      // Two consecutive small sub-diagonal elements.
      std::int32_t m = enm2;
      for (;; --m) {
        zz = H(m, m);
        r = x - zz;
        s = y - zz;
        p = (r * s - w) / H(m + 1, m) + H(m, m + 1);
        q = H(m + 1, m + 1) - zz - r - s;
        r = H(m + 2, m + 1);
        s = std::fabs(p) + std::fabs(q) + std::fabs(r);
        p /= s;
        q /= s;
        r /= s;
        if (m == l) break;
        const double tst1 = std::fabs(p) * (std::fabs(H(m - 1, m - 1)) + std::fabs(zz) + std::fabs(H(m + 1, m + 1)));
        const double tst2 = tst1 + std::fabs(H(m, m - 1)) * (std::fabs(q) + std::fabs(r));
        if (tst2 == tst1) break;
      }
      for (std::int32_t i = m + 2; i <= en; ++i) {
        H(i, i - 2) = 0.0;
        if (i != m + 2) H(i, i - 3) = 0.0;
      }
      // The double QR step on rows l to en and columns m to en.
      for (k = m; k <= na; ++k) {
        const bool notlas = k != na;
        if (k != m) {
          p = H(k, k - 1);
          q = H(k + 1, k - 1);
          r = notlas ? H(k + 2, k - 1) : 0.0;
          x = std::fabs(p) + std::fabs(q) + std::fabs(r);
          if (x == 0.0) continue;
          p /= x;
          q /= x;
          r /= x;
        }
        s = sign(std::sqrt(p * p + q * q + r * r), p);
        if (k != m)
          H(k, k - 1) = -s * x;
        else if (l != m)
          H(k, k - 1) = -H(k, k - 1);
        p += s;
        x = p / s;
        y = q / s;
        zz = r / s;
        q /= p;
        r /= p;
        const std::int32_t last = std::min(en, k + 3);
        if (!notlas) {
          for (std::int32_t j = k; j <= n; ++j) {
            p = H(k, j) + q * H(k + 1, j);
            H(k, j) -= p * x;
            H(k + 1, j) -= p * y;
          }
          for (std::int32_t i = 1; i <= last; ++i) {
            p = x * H(i, k) + y * H(i, k + 1);
            H(i, k) -= p;
            H(i, k + 1) -= p * q;
          }
          for (std::int32_t i = low; i <= igh; ++i) {
            p = x * Z(i, k) + y * Z(i, k + 1);
            Z(i, k) -= p;
            Z(i, k + 1) -= p * q;
          }
        } else {
          for (std::int32_t j = k; j <= n; ++j) {
            p = H(k, j) + q * H(k + 1, j) + r * H(k + 2, j);
            H(k, j) -= p * x;
            H(k + 1, j) -= p * y;
            H(k + 2, j) -= p * zz;
          }
          for (std::int32_t i = 1; i <= last; ++i) {
            p = x * H(i, k) + y * H(i, k + 1) + zz * H(i, k + 2);
            H(i, k) -= p;
            H(i, k + 1) -= p * q;
            H(i, k + 2) -= p * r;
          }
          for (std::int32_t i = low; i <= igh; ++i) {
            p = x * Z(i, k) + y * Z(i, k + 1) + zz * Z(i, k + 2);
            Z(i, k) -= p;
            Z(i, k + 1) -= p * q;
            Z(i, k + 2) -= p * r;
          }
        }
      }
    }
  }

  // Back substitution: the vectors of the upper triangular form.
  if (norm == 0.0) return;
  for (en = n; en >= 1; --en) {
    p = wr(en);
    q = wi(en);
    const std::int32_t na = en - 1;
    if (q == 0.0) {
      // A real vector.
      std::int32_t m = en;
      H(en, en) = 1.0;
      for (std::int32_t i = en - 1; i >= 1; --i) {
        w = H(i, i) - p;
        r = 0.0;
        for (std::int32_t j = m; j <= en; ++j) r += H(i, j) * H(j, en);
        if (wi(i) < 0.0) {
          zz = w;
          s = r;
          continue;
        }
        m = i;
        if (wi(i) == 0.0) {
          t = w;
          if (t == 0.0) {
            const double tst1 = norm;
            t = tst1;
            double tst2;
            do {
              t = 0.01 * t;
              tst2 = norm + t;
            } while (tst2 > tst1);
          }
          H(i, en) = -r / t;
        } else {
          // Real equations of order 2.
          x = H(i, i + 1);
          y = H(i + 1, i);
          q = (wr(i) - p) * (wr(i) - p) + wi(i) * wi(i);
          t = (x * s - zz * r) / q;
          H(i, en) = t;
          if (std::fabs(x) > std::fabs(zz))
            H(i + 1, en) = (-r - w * t) / x;
          else
            H(i + 1, en) = (-s - y * t) / zz;
        }
        // Overflow control.
        t = std::fabs(H(i, en));
        if (t == 0.0) continue;
        const double tst1 = t;
        const double tst2 = tst1 + 1.0 / tst1;
        if (tst2 > tst1) continue;
        for (std::int32_t j = i; j <= en; ++j) H(j, en) /= t;
      }
    } else if (q < 0.0) {
      // A complex vector, its last component chosen imaginary so that the
      // matrix of vectors is triangular.
      std::int32_t m = na;
      if (std::fabs(H(en, na)) > std::fabs(H(na, en))) {
        H(na, na) = q / H(en, na);
        H(na, en) = -(H(en, en) - p) / H(en, na);
      } else {
        cdiv(0.0, -H(na, en), H(na, na) - p, q, H(na, na), H(na, en));
      }
      H(en, na) = 0.0;
      H(en, en) = 1.0;
      for (std::int32_t i = na - 1; i >= 1; --i) {
        w = H(i, i) - p;
        double ra = 0.0;
        double sa = 0.0;
        for (std::int32_t j = m; j <= en; ++j) {
          ra += H(i, j) * H(j, na);
          sa += H(i, j) * H(j, en);
        }
        if (wi(i) < 0.0) {
          zz = w;
          r = ra;
          s = sa;
          continue;
        }
        m = i;
        if (wi(i) == 0.0) {
          cdiv(-ra, -sa, w, q, H(i, na), H(i, en));
        } else {
          // Complex equations of order 2.
          x = H(i, i + 1);
          y = H(i + 1, i);
          double vr = (wr(i) - p) * (wr(i) - p) + wi(i) * wi(i) - q * q;
          const double vi = (wr(i) - p) * 2.0 * q;
          if (vr == 0.0 && vi == 0.0) {
            const double tst1 = norm * (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) + std::fabs(zz));
            vr = tst1;
            double tst2;
            do {
              vr = 0.01 * vr;
              tst2 = tst1 + vr;
            } while (tst2 > tst1);
          }
          cdiv(x * r - zz * ra + q * sa, x * s - zz * sa - q * ra, vr, vi, H(i, na), H(i, en));
          if (std::fabs(x) > std::fabs(zz) + std::fabs(q)) {
            H(i + 1, na) = (-ra - w * H(i, na) + q * H(i, en)) / x;
            H(i + 1, en) = (-sa - w * H(i, en) - q * H(i, na)) / x;
          } else {
            cdiv(-r - y * H(i, na), -s - y * H(i, en), zz, q, H(i + 1, na), H(i + 1, en));
          }
        }
        // Overflow control.
        t = std::max(std::fabs(H(i, na)), std::fabs(H(i, en)));
        if (t == 0.0) continue;
        const double tst1 = t;
        const double tst2 = tst1 + 1.0 / tst1;
        if (tst2 > tst1) continue;
        for (std::int32_t j = i; j <= en; ++j) {
          H(j, na) /= t;
          H(j, en) /= t;
        }
      }
    }
  }
  // The vectors of the isolated roots.
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i >= low && i <= igh) continue;
    for (std::int32_t j = i; j <= n; ++j) Z(i, j) = H(i, j);
  }
  // Multiplied by the transformations: the vectors of the full matrix.
  for (std::int32_t j = n; j >= low; --j) {
    const std::int32_t m = std::min(j, igh);
    for (std::int32_t i = low; i <= igh; ++i) {
      zz = 0.0;
      for (k = low; k <= m; ++k) zz += Z(i, k) * H(k, j);
      Z(i, j) = zz;
    }
  }
}

// BALBAK: the balancing undone on the first m columns of z.
void balbak(std::int32_t n, std::int32_t low, std::int32_t igh, Vec<double> scale, std::int32_t m, Mat Z) {
  if (m == 0) return;
  if (igh != low)
    for (std::int32_t i = low; i <= igh; ++i) {
      const double s = scale(i);
      for (std::int32_t j = 1; j <= m; ++j) Z(i, j) *= s;
    }
  for (std::int32_t ii = 1; ii <= n; ++ii) {
    std::int32_t i = ii;
    if (i >= low && i <= igh) continue;
    if (i < low) i = low - ii;
    const auto k = static_cast<std::int32_t>(scale(i));
    if (k == i) continue;
    for (std::int32_t j = 1; j <= m; ++j) std::swap(Z(i, j), Z(k, j));
  }
}

}  // namespace

void rg(std::int32_t nm, std::int32_t n, std::span<double> a, std::span<double> wr, std::span<double> wi,
        std::span<double> z, std::span<std::int32_t> iv1, std::span<double> fv1, std::int32_t& ierr) {
  if (n > nm) {
    ierr = 10 * n;
    return;
  }
  Mat A(a, nm);
  for (std::int32_t j = 1; j <= n; ++j)
    for (std::int32_t i = 1; i <= n; ++i)
      if (!std::isfinite(A(i, j))) {
        std::fill_n(wr.begin(), n, 0.0);
        std::fill_n(wi.begin(), n, 0.0);
        ierr = n;
        return;
      }
  // Entries beyond these bounds are divided by a power of two near the
  // largest before the solution, and the eigenvalues multiplied back: the
  // solver's squares of the entries would overflow or vanish. Its steps
  // scale with the matrix, so within the bounds a division would change
  // no bit of the results, and the vectors are the same either way.
  constexpr double kEntryBound = 0x1p256;
  const double scale = scaleColumnsBeyond(a.data(), static_cast<std::size_t>(nm), n, n, kEntryBound);

  std::int32_t low = 0;
  std::int32_t igh = 0;
  Mat Z(z, nm);
  balanc(n, A, low, igh, Vec<double>(fv1));
  elmhes(n, low, igh, A, Vec<std::int32_t>(iv1));
  eltran(n, low, igh, A, Vec<std::int32_t>(iv1), Z);
  hqr2(n, low, igh, A, Vec<double>(wr), Vec<double>(wi), Z, ierr);
  for (std::int32_t i = 0; i < n; ++i) {
    wr[static_cast<std::size_t>(i)] *= scale;
    wi[static_cast<std::size_t>(i)] *= scale;
  }
  if (ierr != 0) return;
  balbak(n, low, igh, Vec<double>(fv1), n, Z);
}

}  // namespace mds
