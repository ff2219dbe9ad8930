// In-place ascending sorts of real keys between the 1-based indices first
// and last: qsorti carries a parallel array of integers with the keys,
// qsortm the columns of a matrix. Both are one quicksort with median-of-three
// pivots and a fixed stack of postponed segments, so the order in which tied
// keys come out is fixed by the steps, and other programs' files show it.
#pragma once

#include <cstdint>
#include <span>

#include "common/runframe.h"

namespace mds {

// A program's limits for its sorts: the depth of the segment stack, the row
// limit of a matrix sort's work columns, and how the run ends when a limit
// is exceeded.
struct SortLimits {
  std::int32_t depth;     // 12 or 10 segments
  std::int32_t rowLimit;  // 110 or 100 rows; not used by qsorti
  std::int32_t stop;      // the program's stop number
  EndRoutine end;         // endrun or endnow
  // The message of a range beyond the capacity gives the depth, the
  // capacity and the last index; without the capacity when false.
  bool showsCapacity = true;
};

// The largest last index a stack of `depth` segments can sort.
constexpr std::int32_t sortCapacity(std::int32_t depth) { return (std::int32_t{1} << (depth + 1)) - 1; }

// Sorts keys(first..last) and moves companion(i) with key(i). Element i of
// an array is at index i - 1 of its span. A last index beyond the capacity
// ends the run with the limits' stop number, and nothing is sorted.
void qsorti(std::span<double> keys, std::span<std::int32_t> companions, std::int32_t first, std::int32_t last,
            const SortLimits& limits);

// Sorts keys(first..last) and moves column j of the matrix with key(j): rows
// 1 to `rows` of each column, stored by columns with leading dimension ld.
// Too many rows for the work columns ends the run as a range beyond the
// capacity does.
void qsortm(std::span<double> keys, std::span<double> matrix, std::int32_t first, std::int32_t last, std::int32_t ld,
            std::int32_t rows, const SortLimits& limits);

}  // namespace mds
