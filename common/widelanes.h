// A routine built for the widest vectors the processor has, chosen when
// the program starts: the same operations on every lane, so the same values
// as the plain build.
#pragma once

#if defined(__GNUC__) && defined(__x86_64__)
#define MDS_WIDE_LANES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define MDS_WIDE_LANES
#endif

#include <cstddef>

namespace mds {

// f(k) for k from 0 to count - 1: in groups of eight, which such a routine
// runs in vector lanes, and the rest one by one. No f(k) may read what
// another writes.
template <class F>
inline void overLanes(std::size_t count, F f) {
  constexpr std::size_t kLanes = 8;
  std::size_t k = 0;
  for (; k + kLanes <= count; k += kLanes)
#pragma GCC ivdep
    for (std::size_t l = 0; l < kLanes; ++l) f(k + l);
  for (; k < count; ++k) f(k);
}

}  // namespace mds
