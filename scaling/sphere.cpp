#include "scaling/sphere.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mds {
namespace {

constexpr double kChordFloor = 1e-6;  // under the root
constexpr int kAzimuth = 0;
constexpr int kPolar = 1;

// The sine and cosine of the polar angle of points 0 to n - 1, taken once
// for all the pairs of a cycle; each is the value the pair's own call would
// give.
struct PolarTerms {
  std::vector<double> sin, cos;
  void of(const PointMatrix& x, int n) {
    const auto count = static_cast<std::size_t>(std::max(n, 0));
    sin.resize(count);
    cos.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const double b = x(static_cast<int>(i), kPolar);
      sin[i] = std::sin(b);
      cos[i] = std::cos(b);
    }
  }
};

PolarTerms& polarTerms() {
  static PolarTerms terms;
  return terms;
}

}  // namespace

void sphdst(std::span<double> d, int /*ndim*/, int npair, const PointMatrix& x, std::span<const std::int32_t> code,
            CodeBase base) {
  // Every point a pair can name: the routine is not given the object count.
  PolarTerms& b = polarTerms();
  b.of(x, static_cast<int>(x.ld()));
  for (int k = 0; k < npair; ++k) {
    int i, j;
    base.objects(code[k], i, j);
    const auto pi = static_cast<std::size_t>(i), pj = static_cast<std::size_t>(j);
    double c = b.sin[pi] * b.sin[pj] * std::cos(x(i, kAzimuth) - x(j, kAzimuth)) + b.cos[pi] * b.cos[pj];
    double q = 2.0 - 2.0 * c;
    if (q < kChordFloor) q = kChordFloor;
    d[k] = std::sqrt(q);
  }
}

void sphgrd(PointMatrix& g, const PointMatrix& x, std::span<const double> factor, int n, int /*ndim*/, int npair,
            std::span<const std::int32_t> code, CodeBase base) {
  std::fill_n(g.column(kAzimuth), n, 0.0);
  std::fill_n(g.column(kPolar), n, 0.0);
  PolarTerms& b = polarTerms();
  b.of(x, n);
  for (int k = 0; k < npair; ++k) {
    const double f = factor[k];
    int i, j;
    base.objects(code[k], i, j);
    const auto pi = static_cast<std::size_t>(i), pj = static_cast<std::size_t>(j);
    double ai = x(i, kAzimuth), aj = x(j, kAzimuth);
    double sinBi = b.sin[pi], cosBi = b.cos[pi], sinBj = b.sin[pj], cosBj = b.cos[pj];
    // The sine of aj - ai is minus that of ai - aj, the cosine the same.
    double sinA = std::sin(ai - aj), cosA = std::cos(ai - aj);
    g(i, kAzimuth) += f * sinBi * sinBj * sinA;
    g(i, kPolar) += f * (sinBi * cosBj - cosBi * sinBj * cosA);
    g(j, kAzimuth) += f * sinBj * sinBi * -sinA;
    g(j, kPolar) += f * (sinBj * cosBi - cosBj * sinBi * cosA);
  }
}

}  // namespace mds
