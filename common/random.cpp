#include "common/random.h"

#include <cmath>

namespace mds {

RandomState& randomState() {
  static RandomState state;
  return state;
}

void setSeeds(std::int32_t ix, std::int32_t iy, std::int32_t iz) { randomState() = {ix, iy, iz}; }

double uniran() {
  RandomState& s = randomState();
  s.ix = 171 * (s.ix % 177) - 2 * (s.ix / 177);
  s.iy = 172 * (s.iy % 176) - 35 * (s.iy / 176);
  s.iz = 170 * (s.iz % 178) - 63 * (s.iz / 178);
  if (s.ix < 0) s.ix += 30269;
  if (s.iy < 0) s.iy += 30307;
  if (s.iz < 0) s.iz += 30323;
  float sum = static_cast<float>(s.ix) / 30269.0f;
  sum += static_cast<float>(s.iy) / 30307.0f;
  sum += static_cast<float>(s.iz) / 30323.0f;
  float r = sum - std::trunc(sum);
  // Seeds typed beyond their ranges can leave a seed negative and the sum
  // below zero; the value is then taken modulo 1 from below as well.
  if (r < 0.0f) {
    r += 1.0f;
    if (r == 1.0f) r = 0.0f;
  }
  return r;
}

}  // namespace mds
