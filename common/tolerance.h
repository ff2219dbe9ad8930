// Thresholds set for values of order 1 and more, taken in proportion to the
// values where these are smaller: the same data in smaller units are judged
// as they would be in larger ones.
#pragma once

namespace mds {

// The threshold for values whose largest in size is `largest`.
inline double thresholdFor(double threshold, double largest) {
  return largest > 0.0 && largest < 1.0 ? threshold * largest : threshold;
}

}  // namespace mds
