// Scaling by powers of two, for sums and products whose terms would
// overflow or vanish although the result lies well inside the range.
// Dividing by a power of two is exact, so a result formed from the scaled
// values and multiplied back holds the same bits as the plain one wherever
// the plain one neither overflows nor underflows.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace mds {

// The power of two 2^e with |largest| / 2^e in [1, 2); 1 for 0 and for a
// value that is not finite. Divide by it: its reciprocal may overflow.
inline double binaryScale(double largest) {
  if (largest == 0.0 || !std::isfinite(largest)) return 1.0;
  int e = 0;
  std::frexp(largest, &e);
  return std::ldexp(1.0, e - 1);
}

// binaryScale(largest) for a largest magnitude beyond [1 / bound, bound],
// else 1: values within the bounds are taken as they are, and keep their
// bits.
inline double binaryScaleBeyond(double largest, double bound) {
  return largest > bound || largest < 1.0 / bound ? binaryScale(largest) : 1.0;
}

// The largest magnitude among n values `stride` apart; values that are not
// finite are passed over.
inline double largestMagnitude(const double* x, std::size_t n, std::size_t stride = 1) {
  double m = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double a = std::fabs(x[i * stride]);
    if (a > m && std::isfinite(a)) m = a;
  }
  return m;
}

// The routines below take the first `rows` elements of each of the first
// `columns` columns of an array stored by columns, ld elements apart.

// Their largest magnitude; values that are not finite are passed over.
inline double largestInColumns(const double* x, std::size_t ld, std::int32_t rows, std::int32_t columns) {
  double m = 0.0;
  for (std::int32_t k = 0; k < columns; ++k)
    m = std::fmax(m, largestMagnitude(x + static_cast<std::size_t>(k) * ld, static_cast<std::size_t>(rows)));
  return m;
}

// Each divided by the factor.
inline void divideColumns(double* x, std::size_t ld, std::int32_t rows, std::int32_t columns, double factor) {
  for (std::int32_t k = 0; k < columns; ++k) {
    double* c = x + static_cast<std::size_t>(k) * ld;
    for (std::int32_t i = 0; i < rows; ++i) c[i] /= factor;
  }
}

// Each multiplied by the factor.
inline void multiplyColumns(double* x, std::size_t ld, std::int32_t rows, std::int32_t columns, double factor) {
  for (std::int32_t k = 0; k < columns; ++k) {
    double* c = x + static_cast<std::size_t>(k) * ld;
    for (std::int32_t i = 0; i < rows; ++i) c[i] *= factor;
  }
}

// Each divided by binaryScaleBeyond(their largest magnitude, bound), which
// is returned.
inline double scaleColumnsBeyond(double* x, std::size_t ld, std::int32_t rows, std::int32_t columns, double bound) {
  const double scale = binaryScaleBeyond(largestInColumns(x, ld, rows, columns), bound);
  if (scale != 1.0) divideColumns(x, ld, rows, columns, scale);
  return scale;
}

// The root of the sum of the squares of term(0), ..., term(n - 1). Where
// the plain sum overflows or falls below the normal range, the terms are
// divided by a power of two near the largest, and the root multiplied back.
template <class Term>
double rootSumOfSquares(std::size_t n, Term term) {
  double s = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = term(i);
    s += t * t;
  }
  if (std::isnormal(s)) return std::sqrt(s);
  double largest = 0.0;
  for (std::size_t i = 0; i < n; ++i)
    if (std::isfinite(term(i))) largest = std::fmax(largest, std::fabs(term(i)));
  const double scale = binaryScale(largest);
  s = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = term(i) / scale;
    s += t * t;
  }
  return scale * std::sqrt(s);
}

}  // namespace mds
