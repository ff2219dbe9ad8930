#include "prep/datamatrix.h"

#include <algorithm>
#include <utility>

#include "common/records.h"
#include "prep/unitrange.h"

namespace mds {

void scale1(DataMatrix& d) { scale1(d.x.data(), d.n, d.m, DataMatrix::kLd); }

void scale1(double* x, std::int32_t n, std::int32_t m, std::size_t ld) {
  for (std::int32_t j = 1; j <= m; ++j) {
    ColumnRange r = toUnitRange(x + static_cast<std::size_t>(j - 1) * ld, n);
    putBoth("(' Scales column ',I2,' from range [',F9.4,',',F9.4,'] to [0,1]')", {j, r.low, r.high});
  }
}

void transp(DataMatrix& d) {
  std::int32_t k = std::max(d.n, d.m);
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
