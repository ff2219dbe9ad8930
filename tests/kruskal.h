// Reference computations for the tests of the non-metric scaling programs,
// written independently of the programs' own routines.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace mdstest {

// The non-decreasing sequence nearest to d in least squares, by pooling
// adjacent violators.
inline std::vector<double> pooled(const std::vector<double>& d) {
  std::vector<double> sum, count;
  for (double v : d) {
    sum.push_back(v);
    count.push_back(1);
    while (sum.size() > 1 && sum[sum.size() - 2] / count[count.size() - 2] > sum.back() / count.back()) {
      sum[sum.size() - 2] += sum.back();
      count[count.size() - 2] += count.back();
      sum.pop_back();
      count.pop_back();
    }
  }
  std::vector<double> out;
  for (std::size_t b = 0; b < sum.size(); ++b)
    out.insert(out.end(), static_cast<std::size_t>(count[b]), sum[b] / count[b]);
  return out;
}

// Kruskal's stress formula 1 of distances and disparities.
inline double stress1(const std::vector<double>& d, const std::vector<double>& dhat) {
  double s = 0, t = 0;
  for (std::size_t k = 0; k < d.size(); ++k) {
    s += (d[k] - dhat[k]) * (d[k] - dhat[k]);
    t += d[k] * d[k];
  }
  return std::sqrt(s / t);
}

// The residual of the best similarity transform (rotation or reflection,
// scale and shift) that takes plane configuration b onto a, relative to the
// spread of a.
inline double similarityResidual(const std::vector<std::complex<double>>& a, std::vector<std::complex<double>> b) {
  std::complex<double> ma, mb;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ma += a[i];
    mb += b[i];
  }
  ma /= static_cast<double>(a.size());
  mb /= static_cast<double>(b.size());
  double best = 1e300, spread = 0;
  for (const auto& p : a) spread += std::norm(p - ma);
  for (bool reflect : {false, true}) {
    std::complex<double> num, den;
    for (std::size_t i = 0; i < a.size(); ++i) {
      std::complex<double> q = b[i] - mb;
      if (reflect) q = std::conj(q);
      num += std::conj(q) * (a[i] - ma);
      den += std::conj(q) * q;
    }
    std::complex<double> z = num / den;
    double r = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      std::complex<double> q = b[i] - mb;
      if (reflect) q = std::conj(q);
      r += std::norm(a[i] - ma - z * q);
    }
    best = std::min(best, r);
  }
  return std::sqrt(best / spread);
}

}  // namespace mdstest
