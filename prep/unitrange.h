// A column of values mapped from its range onto [0, 1], as the data
// preparation programs standardise their columns.
#pragma once

#include <cstdint>

namespace mds {

// A column's smallest and largest value among those that `counts` takes
// (all when it is null); 0 and 0 when it takes none.
struct ColumnRange {
  double low = 0.0;
  double high = 0.0;
};
using ValueTest = bool (*)(double);
ColumnRange valueRange(const double* column, std::int32_t n, ValueTest counts = nullptr);

// The values of the column of n elements that `counts` takes mapped from
// the range onto [0, 1]; a range of no width maps them to 0.
void mapToUnit(double* column, std::int32_t n, ColumnRange range, ValueTest counts = nullptr);

// Both in turn: the column mapped from its own range, which is returned.
ColumnRange toUnitRange(double* column, std::int32_t n, ValueTest counts = nullptr);

}  // namespace mds
