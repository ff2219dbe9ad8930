// Arithmetic that never faults: a division by zero, the square root of a
// negative value and the logarithm of a value that is not positive each
// give 0 and the run goes on.
// Conversions from real to integer saturate at the 32-bit range.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace mds {

inline double sdiv(double a, double b) { return b == 0.0 ? 0.0 : a / b; }
inline float sdiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
inline double ssqrt(double x) { return x < 0.0 ? 0.0 : std::sqrt(x); }
inline double slog(double x) { return x > 0.0 ? std::log(x) : 0.0; }
inline double slog10(double x) { return x > 0.0 ? std::log10(x) : 0.0; }
// The angle of a cosine worked out from unit vectors, which rounding may
// take just past -1 or 1: it is taken into [-1, 1] first.
inline double cosineAngle(double c) { return c == c ? std::acos(c < -1.0 ? -1.0 : c > 1.0 ? 1.0 : c) : 0.0; }

// INT(x): truncation towards zero, saturated; NaN gives 0.
inline std::int32_t toInt(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}

// A count typed as a real number: INT(x + 0.9).
inline std::int32_t typedCount(double x) { return toInt(x + 0.9); }

// Whether every value of columns 1..cols, rows 1..rows, of a column-major
// matrix with leading dimension ld is finite.
inline bool allFinite(const double* x, std::int32_t rows, std::int32_t cols, std::size_t ld) {
  for (std::int32_t j = 0; j < cols; ++j)
    for (std::int32_t i = 0; i < rows; ++i)
      if (!std::isfinite(x[static_cast<std::size_t>(j) * ld + static_cast<std::size_t>(i)])) return false;
  return true;
}

}  // namespace mds
