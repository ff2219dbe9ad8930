/*
 * Both routines walk the pair codes in the same order, so d[k] belongs to code[k] in each. sphdst
 * turns the angles into chords; sphgrd needs those chords for the same x, with the disparities and
 * sums that go with them, and overwrites the first n rows of g.
 */
#include "scaling/sphere.h"

#include <algorithm>
#include <cmath>

namespace mds {
namespace {

constexpr double kChordFloor = 1e-6;  // under the root
constexpr int kAzimuth = 0;
constexpr int kPolar = 1;

}  // namespace

void sphdst(std::span<double> d, int /*ndim*/, int npair, const PointMatrix& x, std::span<const std::int32_t> code,
            CodeBase base) {
  for (int k = 0; k < npair; ++k) {
    int i, j;
    base.objects(code[k], i, j);
    double bi = x(i, kPolar), bj = x(j, kPolar);
    double c = std::sin(bi) * std::sin(bj) * std::cos(x(i, kAzimuth) - x(j, kAzimuth)) + std::cos(bi) * std::cos(bj);
    double q = 2.0 - 2.0 * c;
    // Coincident points give c = 1 and q = 0, and rounding could take q below 0. The floor keeps
    // the root real and gives sphgrd a nonzero divisor.
    if (q < kChordFloor) q = kChordFloor;
    d[k] = std::sqrt(q);
  }
}

void sphgrd(PointMatrix& g, std::span<const double> d, const PointMatrix& x, std::span<const double> dhat, int n,
            int /*ndim*/, int npair, double s, double sstar, double tstar, std::span<const std::int32_t> code,
            CodeBase base) {
  std::fill_n(g.column(kAzimuth), n, 0.0);
  std::fill_n(g.column(kPolar), n, 0.0);
  const double inverse = 1.0 / tstar;
  for (int k = 0; k < npair; ++k) {
    // This is the derivative of s by d[k], divided once more by d[k]: as d squared is 2 - 2c, d
    // changes by -1/d times the change of c.
    double f = s * ((d[k] - dhat[k]) / (sstar * d[k]) - inverse);
    int i, j;
    base.objects(code[k], i, j);
    double ai = x(i, kAzimuth), aj = x(j, kAzimuth), bi = x(i, kPolar), bj = x(j, kPolar);
    double sinBi = std::sin(bi), cosBi = std::cos(bi), sinBj = std::sin(bj), cosBj = std::cos(bj);
    // The sine of aj - ai is minus that of ai - aj, the cosine the same.
    double sinA = std::sin(ai - aj), cosA = std::cos(ai - aj);
    g(i, kAzimuth) += f * sinBi * sinBj * sinA;
    g(i, kPolar) += f * (sinBi * cosBj - cosBi * sinBj * cosA);
    g(j, kAzimuth) += f * sinBj * sinBi * -sinA;
    g(j, kPolar) += f * (sinBj * cosBi - cosBj * sinBi * cosA);
  }
}

}  // namespace mds
