/*
 * Rescales, transposes and sign-checks a data matrix stored by columns with 1-based indices; the
 * DataMatrix form of scale1 hands its storage and leading dimension to the pointer form, which
 * does the work.
 */
#include "prep/datamatrix.h"

#include <algorithm>
#include <utility>

#include "common/records.h"
#include "common/safemath.h"

namespace mds {

void scale1(DataMatrix& d) { scale1(d.x.data(), d.n, d.m, DataMatrix::kLd); }

void scale1(double* x, std::int32_t n, std::int32_t m, std::size_t ld) {
  auto at = [&](std::int32_t i, std::int32_t j) -> double& {
    return x[static_cast<std::size_t>(j - 1) * ld + static_cast<std::size_t>(i - 1)];
  };
  for (std::int32_t j = 1; j <= m; ++j) {
    double most = at(1, j);
    double least = at(1, j);
    for (std::int32_t i = 2; i <= n; ++i) {
      if (at(i, j) > most) most = at(i, j);
      if (at(i, j) < least) least = at(i, j);
    }
    putBoth("(' Scales column ',I2,' from range [',F9.4,',',F9.4,'] to [0,1]')", {j, least, most});
    // A column 2, 4, 6 gives s = 0.25 and b = -0.5, so 4 becomes 0.5.
    double s = sdiv(1.0, most - least);
    double b = -(least * s);
    for (std::int32_t i = 1; i <= n; ++i) at(i, j) = at(i, j) * s + b;
  }
}

void transp(DataMatrix& d) {
  std::int32_t k = std::max(d.n, d.m);
  // Stopping at the diagonal exchanges each pair once; running i up to k would swap everything
  // back.
  for (std::int32_t j = 1; j <= k; ++j)
    for (std::int32_t i = 1; i <= j; ++i) std::swap(d(i, j), d(j, i));
  std::swap(d.n, d.m);
}

bool anyNegative(const DataMatrix& d) {
  DataView v = d.view();
  for (std::int32_t k = 1; k <= v.m; ++k)
    for (std::int32_t i = 1; i <= v.n; ++i)
      if (v(i, k) < 0.0) return true;
  return false;
}

}  // namespace mds
