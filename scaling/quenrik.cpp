// Quenrik: non-metric scaling of triadic dissimilarities. Points in NDIM
// dimensions whose triadic distances (the root of the summed squares of
// the three sides of each triangle of points) follow the order of the
// dissimilarities of the triples, by Kruskal's steepest descent on stress
// formula 1; the result is a VEC file and a SHE file of triple codes.
#include "common/records.h"
#include "common/runframe.h"
#include "common/shefile.h"
#include "common/vecfile.h"
#include "scaling/nonmetric.h"
#include "scaling/pairs.h"
#include "scaling/start.h"
#include "scaling/triadic.h"

using namespace mds;

namespace {

// 9880 triples are all those of 40 objects.
constexpr Capacities kCapacity{40, 9880, 5, 500};
constexpr double kTolerance = 1e-10;
// The sort's stack of 10 segments holds at most 2047 triples.
constexpr int kSortDepth = 10;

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
  startRun(argc, argv, {" ", " Quenrik: non-metric scaling of triadic dissimilarities"});
  FileName disName, echoName, startName, vecName, sheName;
  needInput(kUnitIn, disName, "Input of the dissimilarities [.DIS]", "DIS", kNoDissimilarities);
  needEcho(echoName, kNoEcho);

  Dissimilarities data(kCapacity);
  rdpair(
      {.objects = kCapacity.objects, .stop = kTooManyObjects, .emptyStop = kNothingToScale, .end = endrun, .ways = 3},
      data);

  filnam("ON ", kUnitIn3, "OLD", startName, "Input of the starting configuration (optional) [.VEC]");
  PointMatrix x(kCapacity.objects, kCapacity.dims);
  StartForm startForm{
      .dims = kCapacity.dims,
      .confirmation = "(' ',I2,' dimensional solution required using',' three dimensional scaling',/)",
      .confirmItems = StartForm::Items::Dims,
      .dimStop = kTooManyDimensions,
      .emptyStop = kNothingToScale,
      .end = endrun,
      .tolerance = kTolerance,
      .closing = "(' Number of individuals ',I2,' solution in ',I2,' dimensions')",
      .closingItems = StartForm::Items::ObjectsAndDims,
  };
  Start start = initcf(x, data.n, data.acronyms, data.heading, startName, startForm);

  int ncyc = askCycles(kCapacity.cycles, kTooManyCycles, endrun);
  FitData fit{data.n, start.ndim, data.npair, data.base, data.delta, data.code, x};
  FitWork work(kCapacity);
  CycleForm cycleForm{.distance = tridst,
                      .gradient = trigrd,
                      .tolerance = kTolerance,
                      .sort = {.depth = kSortDepth, .rowLimit = 0, .stop = kSortCapacity, .end = endrun}};
  FitResult result = iterate(fit, work, cycleForm, ncyc, start.carried, start.step);
  putBoth("(/,'  Stress ',I3,'% after ',I3,' cycles')", {result.ipct, result.ictot});

  needOutput(kUnitOut, vecName, "Output of the final configuration [.VEC]", kNoConfiguration);
  wrvec(data.heading, data.n, start.ndim, data.acronyms, data.halves, x.data(), result.ictot, result.step, x.ld(),
        kTagTriadic);
  needOutput(kUnitOut2, sheName, "Output of the dissimilarities for a Shepard plot [.SHE]", kNoShepard);
  wrshe(data.heading, data.npair, data.code, data.delta, work.d, work.dhat);
  endrun(0);
}
