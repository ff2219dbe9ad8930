/*
 * Fills a DisMatrix from unit kUnitIn in a fixed order, heading, size, values, labels, and checks
 * the size before any value is stored.
 */
#include "analyses/dismatrix.h"

#include "common/disfile.h"
#include "common/records.h"
#include "common/runframe.h"

namespace mds {

void rddis1(DisMatrix& d, const DisReaderForm& form) {
  getDisHeading(kUnitIn, d.title);
  putBoth("(/,' Data file is identified as',/,' ',A80,/)", {d.title});
  getDisSize(kUnitIn, d.n);
  // squareIndex has no bounds check: with 101 objects, (101, 1) would give index 100, the cell of
  // (1, 2).
  if (d.n > kDisObjects) {
    putBoth(form.capacityMessage, {d.n, kDisObjects});
    endrun(form.tooManyStop);
  }
  if (d.n < 2) {
    putBoth("(/,' Number of objects ',I3,' is below 2, there is nothing to scale')", {d.n});
    endrun(form.tooFewStop);
  }
  getTwoWayValues(kUnitIn, d.n, [&](std::int32_t i, std::int32_t j, double x) {
    if (missingDissimilarity(x)) {
      if (form.stopOnMissing) {
        putBoth("(/,' Missing dissimilaritie located',/)");
        endrun(form.missingStop);
      }
      d.missing[squareIndex(i, j)] = d.missing[squareIndex(j, i)] = true;
      // Leaves only the callback, so reading goes on and the pair's cells in dis keep their
      // earlier contents.
      return;
    }
    at(d.dis, i, j) = x;
    if (form.bothTriangles) at(d.dis, j, i) = x;
  });
  if (!form.bothTriangles)
    for (std::int32_t i = 1; i <= d.n; ++i) at(d.dis, i, i) = 0.0;
  getDisLabels(kUnitIn, d.name1, d.name2, d.n, 'I');
}

}  // namespace mds
