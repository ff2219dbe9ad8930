// Fostrel: two-way non-metric multidimensional scaling by Kruskal's method.
// Points in NDIM dimensions whose distances follow the order of the
// dissimilarities, by steepest descent on stress formula 1; the result is
// a VEC file and a SHE file for the Shepard diagram.
#include "common/records.h"
#include "common/runframe.h"
#include "common/shefile.h"
#include "common/vecfile.h"
#include "scaling/nonmetric.h"
#include "scaling/pairs.h"
#include "scaling/start.h"

using namespace mds;

namespace {

// The pair capacity follows from the object capacity: 100 objects make 100 * 99 / 2 = 4950 pairs,
// so the two change together. The others are 10 dimensions and 500 cycles.
constexpr Capacities kCapacity{100, 4950, 10, 500};
constexpr double kTolerance = 1e-11;

// Each value is the stop number with which the run ends for that cause; a completed run ends with
// 0. An empty input and an empty start share kNothingToScale.
enum Stop : int {
  kNoDissimilarities = 1,
  kNoEcho = 2,
  kTooManyCycles = 3,
  kNoConfiguration = 4,
  kNoShepard = 5,
  kTooManyObjects = 6,
  kTooManyDimensions = 7,
  kSortCapacity = 8,
  kNothingToScale = 9,
};

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Fostrel: two-way non-metric scaling by Kruskal's method"});
  FileName disName, echoName, startName, vecName, sheName;
  needInput(kUnitIn, disName, "Input of the dissimilarities [.DIS]", "DIS", kNoDissimilarities);
  needEcho(echoName, kNoEcho);

  Dissimilarities data(kCapacity);
  rdpair({.objects = kCapacity.objects, .stop = kTooManyObjects, .emptyStop = kNothingToScale, .end = endrun}, data);

  filnam("ON ", kUnitIn3, "OLD", startName, "Input of the starting configuration (optional) [.VEC]");
  PointMatrix x(kCapacity.objects, kCapacity.dims);
  StartForm startForm{
      .dims = kCapacity.dims,
      .confirmation = "(' ',I1,' dimensional solution required using',' two dimensional scaling',/,"
                      "' for ',I2,' individuals',/)",
      .dimStop = kTooManyDimensions,
      .emptyStop = kNothingToScale,
      .end = endrun,
      .tolerance = kTolerance,
  };
  // The pairs must be read first, because the start is built for their number of objects and their
  // acronyms.
  Start start = initcf(x, data.n, data.acronyms, data.heading, startName, startForm);

  int ncyc = askCycles(kCapacity.cycles, kTooManyCycles, endrun);
  FitData fit{data.n, start.ndim, data.npair, data.base, data.delta, data.code, x};
  FitWork work(kCapacity);
  CycleForm cycleForm{.tolerance = kTolerance,
                      .sort = {.depth = 12, .rowLimit = 0, .stop = kSortCapacity, .end = endrun}};
  // The start hands its carried value and step size to the iteration, which leaves the final
  // configuration in x and the distances and fitted values in work. Both are read again for the
  // output files, so they must stay alive and unchanged until then.
  FitResult result = iterate(fit, work, cycleForm, ncyc, start.carried, start.step);
  putBoth("(/,' Stress ',I3,'% after ',I3,' cycles')", {result.ipct, result.ictot});

  needOutput(kUnitOut, vecName, "Output of the final configuration [.VEC]", kNoConfiguration);
  // x.ld() is the object capacity, 100, and not data.n: the columns of x lie that far apart
  // however few points there are.
  wrvec(data.heading, data.n, start.ndim, data.acronyms, data.halves, x.data(), result.ictot, result.step, x.ld());
  needOutput(kUnitOut2, sheName, "Output of the dissimilarities for a Shepard plot [.SHE]", kNoShepard);
  wrshe(data.heading, data.npair, data.code, data.delta, work.d, work.dhat);
  endrun(0);
}
