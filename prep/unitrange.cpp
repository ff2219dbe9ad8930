#include "prep/unitrange.h"

#include <algorithm>
#include <cmath>

#include "common/binaryscale.h"
#include "common/safemath.h"

namespace mds {

ColumnRange valueRange(const double* column, std::int32_t n, ValueTest counts) {
  ColumnRange r;
  bool first = true;
  for (std::int32_t i = 0; i < n; ++i) {
    double v = column[i];
    if (counts && !counts(v)) continue;
    // The first counted value sets both ends, whatever r held before.
    if (first || v < r.low) r.low = v;
    if (first || v > r.high) r.high = v;
    first = false;
  }
  return r;
}

void mapToUnit(double* column, std::int32_t n, ColumnRange range, ValueTest counts) {
  // Where the range or its reciprocal overflows, the values and the bounds
  // are first divided by a power of two; the map itself does not change.
  double scale = 1.0;
  if (!std::isfinite(range.high - range.low) || !std::isfinite(sdiv(1.0, range.high - range.low)))
    scale = binaryScale(std::max(std::fabs(range.low), std::fabs(range.high)));
  const double a = sdiv(1.0, range.high / scale - range.low / scale);
  const double b = -(range.low / scale * a);
  for (std::int32_t i = 0; i < n; ++i) {
    double& v = column[i];
    if (!counts || counts(v)) v = v / scale * a + b;
  }
}

ColumnRange toUnitRange(double* column, std::int32_t n, ValueTest counts) {
  const ColumnRange r = valueRange(column, n, counts);
  mapToUnit(column, n, r, counts);
  // The range before scaling, as the column no longer shows it.
  return r;
}

}  // namespace mds
