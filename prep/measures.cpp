#include "prep/measures.h"

#include <cmath>

#include "common/safemath.h"

// The lanes of the Mahalanobis distance in the widest vectors the processor
// has: the same operations on every lane, so the same values.
#if defined(__GNUC__) && defined(__x86_64__)
#define MDS_WIDE_LANES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define MDS_WIDE_LANES
#endif

namespace mds {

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

double dist2(const DataView& v, std::int32_t i, std::int32_t j) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    double d = v(i, k) - v(j, k);
    s += d * d;
  }
  return ssqrt(s);
}

double wdist(const DataView& v, std::int32_t i, std::int32_t j, std::span<const double> weights) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    double d = v(i, k) - v(j, k);
    s += weights[static_cast<std::size_t>(k - 1)] * d * d;
  }
  return s < 0.0 ? kImaginary : std::sqrt(s);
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
  return std::pow(s, 1.0 / lambda);
}

double canber(const DataView& v, std::int32_t i, std::int32_t j) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) s += sdiv(std::fabs(v(i, k) - v(j, k)), v(i, k) + v(j, k));
  return s;
}

double sumrat(const DataView& v, std::int32_t i, std::int32_t j) {
  double diff = 0.0;
  double sum = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    diff += std::fabs(v(i, k) - v(j, k));
    sum += v(i, k) + v(j, k);
  }
  return sdiv(diff, static_cast<double>(v.m) * sum);
}

double rootdf(const DataView& v, std::int32_t i, std::int32_t j) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) s += ssqrt(v(i, k)) - ssqrt(v(j, k));
  return std::sqrt(std::fabs(s));
}

double angsep(const DataView& v, std::int32_t i, std::int32_t j) {
  double ab = 0.0;
  double aa = 0.0;
  double bb = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    double a = v(i, k);
    double b = v(j, k);
    ab += a * b;
    aa += a * a;
    bb += b * b;
  }
  return sdiv(ab, ssqrt(aa * bb));
}

double correl(const DataView& v, std::int32_t i, std::int32_t j) {
  double sx = 0.0;
  double sy = 0.0;
  double sxx = 0.0;
  double syy = 0.0;
  double sxy = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    double a = v(i, k);
    double b = v(j, k);
    sx += a;
    sy += b;
    sxx += a * a;
    syy += b * b;
    sxy += a * b;
  }
  double m = static_cast<double>(v.m);
  double a = sxy - sdiv(sy * sx, m);
  double b = sxx - sdiv(sx * sx, m);
  double c = syy - sdiv(sy * sy, m);
  double r = sdiv(a, ssqrt(c * b));
  return ssqrt(1.0 - r);
}

double dist3(const DataView& v, std::int32_t i, std::int32_t j, std::int32_t l) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= v.m; ++k) {
    double ij = v(i, k) - v(j, k);
    double lj = v(l, k) - v(j, k);
    double il = v(i, k) - v(l, k);
    s += ij * ij + lj * lj + il * il;
  }
  return ssqrt(s);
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
      c[packed(p, q)] = sdiv(sxy - sdiv(sx * sy, n), n - 1.0);
    }
}

}  // namespace mds
