/*
 * Puts the records of a Shepard diagram on unit kUnitOut2 and reads such records back one at a
 * time; a reader needs the size record first, since its count tells how many pair records follow.
 */
#include "common/shefile.h"

#include <algorithm>

namespace mds {

void wrshe(const Str<80>& heading, std::int32_t npair, std::span<const std::int32_t> code,
           std::span<const double> delta, std::span<const double> d, std::span<const double> dhat) {
  // The smallest of npair and the four lengths, so the size record agrees with the pairs written:
  // npair 10 with 8 codes gives 8, a negative npair 0.
  std::size_t pairs = std::min({static_cast<std::size_t>(std::max(npair, 0)), code.size(), delta.size(), d.size(),
                                dhat.size()});
  put(kUnitOut2, kSheHeadingLayout, {heading});
  put(kUnitOut2, kSheSizeLayout, {static_cast<std::int32_t>(pairs), kSheKind});
  for (std::size_t k = 0; k < pairs; ++k) put(kUnitOut2, kShePairLayout, {code[k], delta[k], d[k], dhat[k]});
}

Got getSheSize(int unit, std::int32_t& records, std::int32_t& kind, unsigned branches) {
  return get(unit, kSheSizeLayout, {records, kind}, branches);
}

Got getShePair(int unit, Str<8>& code, double& delta, double& d, double& dhat, unsigned branches) {
  return get(unit, kShePairReadLayout, {code, delta, d, dhat}, branches);
}

}  // namespace mds
