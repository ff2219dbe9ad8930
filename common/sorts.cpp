#include "common/sorts.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/records.h"
#include "platform/process.h"

namespace mds {
namespace {

// Deep enough for any 32-bit last index.
constexpr std::int32_t kMaxDepth = 30;

// A call outside the arrays it passes is a fault of the calling program.
[[noreturn]] void misuse(const char* what) {
  platform::failProgram(std::string("Sort called with ") + what, kStatusLayoutFault);
}

// Ends the run when last is beyond what the segment stack can sort.
bool beyondCapacity(std::int32_t last, const SortLimits& limits) {
  if (limits.depth < 1 || limits.depth > kMaxDepth) misuse("a segment stack of unusable depth");
  std::int32_t capacity = sortCapacity(limits.depth);
  if (last <= capacity) return false;
  if (limits.showsCapacity)
    put(kUnitScreen, "(/,' Increase boundary arrays, now ',I2,' giving ',I10,' allow for ',I10,/)",
        {limits.depth, capacity, last});
  else
    put(kUnitScreen, "(/,' Increase boundary arrays, now ',I2,' to allow for ',I10,/)", {limits.depth, last});
  limits.end(limits.stop);
  return true;
}

// The quicksort of keys(first..last); swap(a, b) exchanges entries a and b
// with whatever travels with them. The larger part of each partition is
// postponed and the smaller one is at most half the segment, so with m
// segments postponed the current one holds at most capacity / 2^m entries:
// `depth` segments suffice for any last index up to the capacity.
template <class Swap>
void quicksort(std::span<double> keys, std::int32_t first, std::int32_t last, Swap swap) {
  auto key = [keys](std::int32_t i) { return keys[static_cast<std::size_t>(i - 1)]; };
  std::array<std::int32_t, kMaxDepth> lower{};
  std::array<std::int32_t, kMaxDepth> upper{};
  std::int32_t held = 0;
  std::int32_t i = first;
  std::int32_t j = last;
  bool partition = i < j;
  for (;;) {
    if (partition) {
      std::int32_t k = i;
      std::int32_t ij = i + (j - i) / 2;
      double t = key(ij);
      if (key(i) > t) {
        swap(i, ij);
        t = key(ij);
      }
      std::int32_t l = j;
      if (key(j) < t) {
        swap(j, ij);
        t = key(ij);
        if (key(i) > t) {
          swap(i, ij);
          t = key(ij);
        }
      }
      // Both scans stop on keys equal to the pivot; entries i and j stop
      // them at the latest.
      for (;;) {
        do {
          --l;
        } while (key(l) > t);
        do {
          ++k;
        } while (key(k) < t);
        if (k > l) break;
        swap(k, l);
      }
      if (l - i <= j - k) {
        lower[held] = k;
        upper[held] = j;
        j = l;
      } else {
        lower[held] = i;
        upper[held] = l;
        i = k;
      }
      ++held;
    } else {
      if (held == 0) return;
      --held;
      i = lower[held];
      j = upper[held];
    }
    if (j - i >= first) {
      partition = true;
    } else if (i == first) {
      partition = i < j;
    } else {
      // Straight insertion. The entry before the segment is no larger than
      // any of it, so no entry need move past the segment's start; stopping
      // there keeps every move inside the range whatever the keys hold.
      for (std::int32_t p = i + 1; p <= j; ++p) {
        for (std::int32_t q = p; q > i && key(q) < key(q - 1); --q) swap(q - 1, q);
      }
      partition = false;
    }
  }
}

}  // namespace

void qsorti(std::span<double> keys, std::span<std::int32_t> companions, std::int32_t first, std::int32_t last,
            const SortLimits& limits) {
  if (beyondCapacity(last, limits) || first >= last) return;
  if (first < 1 || static_cast<std::size_t>(last) > keys.size() || static_cast<std::size_t>(last) > companions.size())
    misuse("a range outside its arrays");
  quicksort(keys, first, last, [keys, companions](std::int32_t a, std::int32_t b) {
    std::swap(keys[static_cast<std::size_t>(a - 1)], keys[static_cast<std::size_t>(b - 1)]);
    std::swap(companions[static_cast<std::size_t>(a - 1)], companions[static_cast<std::size_t>(b - 1)]);
  });
}

void qsortm(std::span<double> keys, std::span<double> matrix, std::int32_t first, std::int32_t last, std::int32_t ld,
            std::int32_t rows, const SortLimits& limits) {
  if (beyondCapacity(last, limits)) return;
  if (rows > limits.rowLimit) {
    put(kUnitScreen, "(/,' Insufficient storage for temporary flag arrays in sort',/)");
    limits.end(limits.stop);
    return;
  }
  if (first >= last) return;
  std::size_t height = static_cast<std::size_t>(std::max(rows, 0));
  std::size_t stride = static_cast<std::size_t>(std::max(ld, 0));
  if (first < 1 || static_cast<std::size_t>(last) > keys.size() || height > stride ||
      (static_cast<std::size_t>(last) - 1) * stride + height > matrix.size())
    misuse("a range outside its arrays");
  quicksort(keys, first, last, [keys, matrix, height, stride](std::int32_t a, std::int32_t b) {
    std::swap(keys[static_cast<std::size_t>(a - 1)], keys[static_cast<std::size_t>(b - 1)]);
    auto column = [matrix, stride](std::int32_t c) {
      return matrix.begin() + (static_cast<std::size_t>(c) - 1) * stride;
    };
    std::swap_ranges(column(a), column(a) + static_cast<std::ptrdiff_t>(height), column(b));
  });
}

}  // namespace mds
