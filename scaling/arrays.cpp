/*
 * Chooses the power of two that serves as the base of the pair and triple codes.
 */
#include "scaling/arrays.h"

#include <cmath>

#include "common/safemath.h"

namespace mds {

CodeBase CodeBase::forObjects(std::int32_t n) {
  CodeBase c;
  std::int32_t power = toInt(slog(static_cast<double>(n)) / std::log(2.0) + 0.9);
  c.b1 = toInt(std::pow(2.0, static_cast<double>(power)));
  // Adding 0.9 before truncation can fall one power short: n = 34 gives 5.99, so 32, which is
  // below 33 and is doubled to 64. The base need only reach n - 1, as j - 1 is at most n - 2.
  if (c.b1 < n - 1) c.b1 *= 2;
  c.b2 = c.b1 * c.b1;
  return c;
}

}  // namespace mds
