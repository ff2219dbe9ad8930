// Nesbrin: metric least squares scaling with Sammon's criterion. Points in
// NDIM dimensions whose distances match the dissimilarities themselves,
// weighted by their inverses; the result is a VEC file in the units of the
// data.
#include "common/records.h"
#include "common/runframe.h"
#include "scaling/nonmetric.h"
#include "scaling/pairs.h"
#include "scaling/sammon.h"
#include "scaling/start.h"

using namespace mds;

namespace {

// 4950 is 100 * 99 / 2, the pairs of 100 objects, so the two limits have to change together.
constexpr Capacities kCapacity{100, 4950, 10, 500};
constexpr double kTolerance = 1e-11;

// The numbers belong to this program alone: too many objects is 5 here but 6 in Jarvond.
enum Stop : int {
  kNoDissimilarities = 1,
  kNoEcho = 2,
  kTooManyCycles = 3,
  kNoConfiguration = 4,
  kTooManyObjects = 5,
  kTooManyDimensions = 6,
  kNothingToScale = 7,
  kOverflow = 8,
};

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Nesbrin: least squares scaling with Sammon's criterion"});
  FileName disName, echoName, startName, vecName;
  needInput(kUnitIn, disName, "Input of the dissimilarities [.DIS]", "DIS", kNoDissimilarities);
  needEcho(echoName, kNoEcho);

  Dissimilarities data(kCapacity);
  // The same dmax goes to the start, the overflow check and the writer, so that all three work
  // with one scale.
  const double dmax = rdpscl(
      {.objects = kCapacity.objects, .stop = kTooManyObjects, .emptyStop = kNothingToScale, .end = endrun}, data);

  filnam("ON ", kUnitIn3, "OLD", startName, "Input of the starting configuration (optional) [.VEC]");
  // Sized by the capacity and not by data.n, so the leading dimension stays 100: point 3 in
  // dimension 2, both from 0, lies at 3 + 2 * 100 = 203.
  PointMatrix x(kCapacity.objects, kCapacity.dims);
  StartForm startForm{
      .dims = kCapacity.dims,
      .confirmation = "(' ',I1,' dimensional solution required using',' least squares scaling',/,"
                      "' for ',I2,' individuals',/)",
      .dimStop = kTooManyDimensions,
      .emptyStop = kNothingToScale,
      .end = endrun,
      .tolerance = kTolerance,
      .criterion = true,
      .scale = dmax,
  };
  Start start = initcf(x, data.n, data.acronyms, data.heading, startName, startForm);

  // A count of 500 is accepted; 501 ends the run with stop 3, before the work arrays are
  // allocated.
  const int ncyc = askCycles(kCapacity.cycles, kTooManyCycles, endrun);
  FitData fit{data.n, start.ndim, data.npair, data.base, data.delta, data.code, x};
  FitWork work(kCapacity);
  SammonResult result = wlsfit(fit, work, {.tolerance = kTolerance}, ncyc, start.carried, start.step);
  // Tested before the output file is asked for, so that an overflowing solution ends with stop 8
  // instead of being written.
  if (!finiteFit(result, x, data.n, start.ndim, dmax))
    endTooLarge("The criterion is too large to scale, the solution overflows", kOverflow);
  putBoth("(/,' Value ',F10.4,' after ',I3,' cycles')", {result.value, result.ictot});

  needOutput(kUnitOut, vecName, "Output of the final configuration [.VEC]", kNoConfiguration);
  // The cycle count and step length are written along with the configuration.
  wrvecl(data, start.ndim, x, result.ictot, result.step, dmax);
  endrun(0);
}
