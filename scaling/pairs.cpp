/*
 * Turns a DIS file into parallel lists of values and codes for the fit. The order of the reads is
 * that of the file: heading, size, values, labels. The size fixes the code base, which must be set
 * before the first value is coded.
 */
#include "scaling/pairs.h"

#include "common/disfile.h"
#include "common/records.h"

namespace mds {

Dissimilarities::Dissimilarities(const Capacities& cap)
    : acronyms(static_cast<std::size_t>(cap.objects)),
      halves(static_cast<std::size_t>(cap.objects)),
      delta(static_cast<std::size_t>(cap.pairs)),
      code(static_cast<std::size_t>(cap.pairs)) {}

void rdpair(const PairReading& form, Dissimilarities& data) {
  getDisHeading(kUnitIn, data.heading);
  putBoth("(/,' Data file is identified as',/,' ',A80,/)", {data.heading});
  getDisSize(kUnitIn, data.n);
  // Tested before the values and labels are read, because the label arrays have room for the
  // capacity only.
  if (data.n > form.objects) {
    putBoth("(/,' Required level ',I2,' Space available for ',I2)", {data.n, form.objects});
    form.end(form.stop);
  }
  data.base = CodeBase::forObjects(data.n);
  data.npair = 0;
  // The codes of up to 999 objects fit in 32 bits.
  auto keep = [&](double v, std::int32_t code) {
    // Missing values take no place, so the first npair entries of delta and code stay contiguous
    // and matched: 4 objects with one pair missing give npair 5.
    if (missingDissimilarity(v) || static_cast<std::size_t>(data.npair) >= data.delta.size()) return;
    data.delta[static_cast<std::size_t>(data.npair)] = v;
    data.code[static_cast<std::size_t>(data.npair)] = code;
    ++data.npair;
  };
  if (form.ways == 3)
    getTriadicValues(kUnitIn, data.n, [&](std::int32_t i, std::int32_t j, std::int32_t k, double v) {
      keep(v, data.base.triple(i, j, k));
    });
  else
    getTwoWayValues(kUnitIn, data.n, [&](std::int32_t i, std::int32_t j, double v) { keep(v, data.base.pair(i, j)); });
  getDisLabels(kUnitIn, data.acronyms, data.halves, data.n);
  if (data.npair == 0) {
    putBoth("(/,' No dissimilarities to scale: all are missing or too few individuals',/)");
    form.end(form.emptyStop);
  }
}

}  // namespace mds
