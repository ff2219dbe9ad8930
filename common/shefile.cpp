/*
 * Writes a whole file in one call of wrshe, but reads it record by record: getSheSize comes first,
 * since its count says how many calls of getShePair follow.
 */
#include "common/shefile.h"

#include <algorithm>
#include <string>

#include "common/editing.h"

namespace mds {

void wrshe(const Str<80>& heading, std::int32_t npair, std::span<const std::int32_t> code,
           std::span<const double> delta, std::span<const double> d, std::span<const double> dhat) {
  // The shortest span limits the count and a negative npair gives 0: npair 10 with 8 codes writes
  // 8 in the size record and 8 pair records.
  std::size_t pairs = std::min({static_cast<std::size_t>(std::max(npair, 0)), code.size(), delta.size(), d.size(),
                                dhat.size()});
  put(kUnitOut2, kSheHeadingLayout, {heading});
  put(kUnitOut2, kSheSizeLayout, {static_cast<std::int32_t>(pairs), kSheKind});
  // Each pair record is composed field by field as kShePairLayout lays it
  // out, and written as it stands.
  std::string record;
  for (std::size_t k = 0; k < pairs; ++k) {
    // The edits append to the record, so it starts empty for each pair: 8 + 3 x 16 = 56 columns.
    record.clear();
    editInteger(record, code[k], 8);
    for (double v : {delta[k], d[k], dhat[k]}) editGeneral(record, v, 16, 9);
    putRecord(kUnitOut2, record);
  }
}

Got getSheSize(int unit, std::int32_t& records, std::int32_t& kind, unsigned branches) {
  return get(unit, kSheSizeLayout, {records, kind}, branches);
}

Got getShePair(int unit, Str<8>& code, double& delta, double& d, double& dhat, unsigned branches) {
  return get(unit, kShePairReadLayout, {code, delta, d, dhat}, branches);
}

}  // namespace mds
