// The simplex search of Kalvern's target fit: the minimum of a function of
// two parameters, in 32-bit arithmetic, with a local check of the minimum
// found that restarts the search from any better point nearby.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace kalvern {

using Parameters = std::array<float, 2>;
using Objective = std::function<float(const Parameters&)>;

struct SimplexResult {
  Parameters point{};  // the lowest vertex of the last search
  float value = 0.0f;
  std::int32_t evaluations = 0;
  std::int32_t restarts = 0;
  std::int32_t fault = 2;  // 0 when the search converged; 2 when stopped by the count
};

// From the start, with the first simplex one step along each parameter.
SimplexResult rotmin(const Objective& fn, Parameters start, const Parameters& step);

}  // namespace kalvern
