#include "prep/measures.h"

#include <algorithm>
#include <cmath>

#include "common/binaryscale.h"
#include "common/safemath.h"
#include "common/widelanes.h"

namespace mds {

// The order must follow the numbers of Measure, since the menu and the output heading both look up
// measure k at k - 1. Two entries share "Euc"; the heading adds the number of ways, which gives
// Euc2 and Euc3.
const std::array<MeasureName, kMeasureCount> kMeasureNames = {{
    {"Euclidean distance - two way", "Euc"},
    {"Weighted Euclidean distance", "WEu"},
    {"Mahalanobis distance", "Mah"},
    {"City block metric", "Cit"},
    {"Minkowski metric", "Min"},
    {"Canberra metric", "Can"},
    {"Bray-Curtis", "Bra"},
    {"Bhattacharyya distance", "Bha"},
    {"Angular separation", "Ang"},
    {"Correlation", "Cor"},
    {"Euclidean distance - three way --> ", "Euc"},
}};

namespace {

// Where the plain sums of a measure overflow or fall below the normal
// range, the measure is formed again on the values divided by a power of
// two and multiplied back. Divided by a power of two, every sum holds the
// same bits as the plain one wherever that is in range, so the scaled form
// changes no value that the plain form gets right.

// The power of two for the values of rows i and j.
double pairScale(const DataView& v, std::int32_t i, std::int32_t j) {
  double m = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) m = std::max({m, std::fabs(v(i, k)), std::fabs(v(j, k))});
  return binaryScale(m);
}

double rowScale(const DataView& v, std::int32_t i) { return pairScale(v, i, i); }

// Sum of squared differences of rows i and j, each value divided by scale.
double squaredDifferences(const DataView& v, std::int32_t i, std::int32_t j, double scale) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    double d = v(i, k) / scale - v(j, k) / scale;
    s += d * d;
  }
  return s;
}

double weightedSquares(const DataView& v, std::int32_t i, std::int32_t j, std::span<const double> weights,
                       double scale, double weightScale) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    double d = v(i, k) / scale - v(j, k) / scale;
    s += weights[static_cast<std::size_t>(k - 1)] / weightScale * d * d;
  }
  return s;
}

struct RowProducts {
  double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
};

// Sums over the columns of rows i and j, row i divided by si and row j by sj.
RowProducts rowProducts(const DataView& v, std::int32_t i, std::int32_t j, double si, double sj) {
  RowProducts p;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    double a = v(i, k) / si;
    double b = v(j, k) / sj;
    p.sx += a;
    p.sy += b;
    p.sxx += a * a;
    p.syy += b * b;
    p.sxy += a * b;
  }
  return p;
}

double angle(const RowProducts& p) { return sdiv(p.sxy, ssqrt(p.sxx * p.syy)); }

bool angleInRange(const RowProducts& p) {
  return std::isfinite(p.sxy) && std::isnormal(p.sxx) && std::isnormal(p.syy) && std::isnormal(p.sxx * p.syy);
}

struct Spreads {
  double a, b, c;  // the co-spread of the rows and the spread of each
};

Spreads spreads(const RowProducts& p, double m) {
  return {p.sxy - sdiv(p.sy * p.sx, m), p.sxx - sdiv(p.sx * p.sx, m), p.syy - sdiv(p.sy * p.sy, m)};
}

double correlation(const Spreads& s) { return sdiv(s.a, ssqrt(s.c * s.b)); }

bool correlationInRange(const RowProducts& p, const Spreads& s) {
  const double cb = s.c * s.b;
  return std::isfinite(p.sx) && std::isfinite(p.sy) && std::isfinite(p.sxy) && std::isnormal(p.sxx) &&
         std::isnormal(p.syy) && std::isfinite(s.a) && (std::isnormal(cb) || (cb == 0.0 && (s.b == 0.0 || s.c == 0.0)));
}

}  // namespace

double dist2(const DataView& v, std::int32_t i, std::int32_t j) {
  const double s = squaredDifferences(v, i, j, 1.0);
  if (std::isnormal(s)) return ssqrt(s);
  const double scale = pairScale(v, i, j);
  return scale * ssqrt(squaredDifferences(v, i, j, scale));
}

double wdist(const DataView& v, std::int32_t i, std::int32_t j, std::span<const double> weights) {
  double s = weightedSquares(v, i, j, weights, 1.0, 1.0);
  double factor = 1.0;
  if (!std::isnormal(s)) {
    const double scale = pairScale(v, i, j);
    const double weightScale =
        binaryScale(largestMagnitude(weights.data(), static_cast<std::size_t>(std::max(v.m, 0))));
    s = weightedSquares(v, i, j, weights, scale, weightScale);
    factor = scale * std::sqrt(weightScale);
  }
  return s < 0.0 ? kImaginary : factor * std::sqrt(s);
}

MDS_WIDE_LANES void covdst(const DataView& v, std::int32_t i, std::int32_t j, std::int32_t count,
                           std::span<const double> inverse, std::span<double> diff, std::span<double> out) {
  constexpr std::size_t kLanes = kMahalanobisLanes;
  const std::size_t m = static_cast<std::size_t>(v.m);
  for (std::size_t p = 0; p < m; ++p)
    for (std::size_t l = 0; l < kLanes; ++l) {
      const auto column = static_cast<std::int32_t>(p + 1);
      const auto row = j + static_cast<std::int32_t>(l);
      diff[p * kLanes + l] = static_cast<std::int32_t>(l) < count ? v(i, column) - v(row, column) : 0.0;
    }
  double s[kLanes] = {};
  for (std::size_t p = 0; p < m; ++p) {
    const double* dp = &diff[p * kLanes];
    const double* c = &inverse[p * m];
    for (std::size_t q = 0; q < m; ++q) {
      const double* dq = &diff[q * kLanes];
#pragma GCC unroll 16
      for (std::size_t l = 0; l < kLanes; ++l) s[l] += dp[l] * c[q] * dq[l];
    }
  }
  for (std::size_t l = 0; l < static_cast<std::size_t>(count); ++l) out[l] = ssqrt(s[l]);
}

double citybk(const DataView& v, std::int32_t i, std::int32_t j) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) s += std::fabs(v(i, k) - v(j, k));
  return s;
}

double powdst(const DataView& v, std::int32_t i, std::int32_t j, double lambda) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) s += std::pow(std::fabs(v(i, k) - v(j, k)), lambda);
  if (std::isnormal(s)) return std::pow(s, 1.0 / lambda);
  // max |d| (sum (|d| / max |d|)^lambda)^(1 / lambda), the differences
  // taken of the values divided by a power of two.
  const double scale = pairScale(v, i, j);
  double largest = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) largest = std::max(largest, std::fabs(v(i, k) / scale - v(j, k) / scale));
  if (largest == 0.0) return 0.0;
  s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k)
    s += std::pow(std::fabs(v(i, k) / scale - v(j, k) / scale) / largest, lambda);
  return scale * largest * std::pow(s, 1.0 / lambda);
}

double canber(const DataView& v, std::int32_t i, std::int32_t j) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    double a = v(i, k);
    double b = v(j, k);
    if (std::isinf(a + b)) {
      a /= 2.0;
      b /= 2.0;
    }
    s += sdiv(std::fabs(a - b), a + b);
  }
  return s;
}

double sumrat(const DataView& v, std::int32_t i, std::int32_t j) {
  auto ratio = [&](double scale, bool& inRange) {
    double diff = 0.0;
    double sum = 0.0;
    for (std::int32_t k = 1; k <= v.m; ++k) {
      const double a = v(i, k) / scale;
      const double b = v(j, k) / scale;
      diff += std::fabs(a - b);
      sum += a + b;
    }
    const double total = static_cast<double>(v.m) * sum;
    inRange = std::isfinite(diff) && std::isnormal(total);
    return sdiv(diff, total);
  };
  bool inRange = true;
  const double plain = ratio(1.0, inRange);
  return inRange ? plain : ratio(pairScale(v, i, j), inRange);
}

double rootdf(const DataView& v, std::int32_t i, std::int32_t j) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) s += ssqrt(v(i, k)) - ssqrt(v(j, k));
  return std::sqrt(std::fabs(s));
}

double angsep(const DataView& v, std::int32_t i, std::int32_t j) {
  const RowProducts p = rowProducts(v, i, j, 1.0, 1.0);
  if (angleInRange(p)) return angle(p);
  return angle(rowProducts(v, i, j, rowScale(v, i), rowScale(v, j)));
}

double correl(const DataView& v, std::int32_t i, std::int32_t j) {
  const double m = static_cast<double>(v.m);
  RowProducts p = rowProducts(v, i, j, 1.0, 1.0);
  Spreads s = spreads(p, m);
  if (!correlationInRange(p, s)) {
    p = rowProducts(v, i, j, rowScale(v, i), rowScale(v, j));
    s = spreads(p, m);
  }
  return ssqrt(1.0 - correlation(s));
}

double dist3(const DataView& v, std::int32_t i, std::int32_t j, std::int32_t l) {
  auto squares = [&](double scale) {
    double s = 0.0;
    for (std::int32_t k = 1; k <= v.m; ++k) {
      double ij = v(i, k) / scale - v(j, k) / scale;
      double lj = v(l, k) / scale - v(j, k) / scale;
      double il = v(i, k) / scale - v(l, k) / scale;
      s += ij * ij + lj * lj + il * il;
    }
    return s;
  };
  const double s = squares(1.0);
  if (std::isnormal(s)) return ssqrt(s);
  double largest = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k)
    largest = std::max({largest, std::fabs(v(i, k)), std::fabs(v(j, k)), std::fabs(v(l, k))});
  const double scale = binaryScale(largest);
  return scale * ssqrt(squares(scale));
}

void unpack(std::span<const double> packed, std::int32_t m, std::span<double> full) {
  const std::size_t order = static_cast<std::size_t>(m);
  for (std::int32_t p = 1; p <= m; ++p)
    for (std::int32_t q = 1; q <= m; ++q)
      full[static_cast<std::size_t>(p - 1) * order + static_cast<std::size_t>(q - 1)] =
          packed[p >= q ? mds::packed(p, q) : mds::packed(q, p)];
}

void covariance(const DataView& v, std::span<double> c) {
  double n = static_cast<double>(v.n);
  for (std::int32_t p = 1; p <= v.m; ++p)
    for (std::int32_t q = 1; q <= p; ++q) {
      double sxy = 0.0;
      double sx = 0.0;
      double sy = 0.0;
      for (std::int32_t r = 1; r <= v.n; ++r) {
        sxy += v(r, p) * v(r, q);
        sx += v(r, p);
        sy += v(r, q);
      }
      // Divided by n - 1, not n: a column 1, 2, 3 against itself gives (14 - 12) / 2 = 1.
      c[packed(p, q)] = sdiv(sxy - sdiv(sx * sy, n), n - 1.0);
    }
}

}  // namespace mds
