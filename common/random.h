// The uniform random numbers of every program: three small multiplicative
// congruential generators whose scaled outputs are summed modulo 1, summed
// in 32-bit floating point. The three seeds are the program's one random
// number state; the programs set them, so a run can be repeated exactly.
#pragma once

#include <cstdint>

namespace mds {

struct RandomState {
  std::int32_t ix = 0;  // 1 to 30268
  std::int32_t iy = 0;  // 1 to 30306
  std::int32_t iz = 0;  // 1 to 30322
};

// The program's random number state.
RandomState& randomState();
void setSeeds(std::int32_t ix, std::int32_t iy, std::int32_t iz);

// Advances the state and returns a value in [0, 1) carrying 24 bits.
double uniran();

}  // namespace mds
