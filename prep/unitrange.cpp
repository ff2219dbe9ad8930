/*
 * Finds the smallest and largest counted values of a column, then scales those values in place
 * onto [0, 1].
 */
#include "prep/unitrange.h"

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
  // A range of 2 to 6 gives a = 0.25 and b = -0.5, so 3 becomes 0.25.
  const double a = sdiv(1.0, range.high - range.low);
  const double b = -(range.low * a);
  for (std::int32_t i = 0; i < n; ++i) {
    double& v = column[i];
    if (!counts || counts(v)) v = v * a + b;
  }
}

ColumnRange toUnitRange(double* column, std::int32_t n, ValueTest counts) {
  const ColumnRange r = valueRange(column, n, counts);
  mapToUnit(column, n, r, counts);
  // The range before scaling, as the column no longer shows it.
  return r;
}

}  // namespace mds
