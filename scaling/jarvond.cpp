// Jarvond: non-metric scaling on the surface of the unit sphere. Every
// object is a point given by its azimuth and its polar angle; the chords
// between the points are fitted to the order of the dissimilarities by
// Kruskal's steepest descent on stress formula 1, without normalising the
// configuration. The result is a VEC file of angles in radians and a SHE
// file.
#include "common/records.h"
#include "common/runframe.h"
#include "common/shefile.h"
#include "common/vecfile.h"
#include "scaling/nonmetric.h"
#include "scaling/pairs.h"
#include "scaling/sphere.h"
#include "scaling/start.h"

using namespace mds;

namespace {

// Two columns: the two angles of a point.
constexpr Capacities kCapacity{90, 4005, 2, 500};
constexpr double kTolerance = 1e-11;
// The sort's stack of 10 segments holds at most 2047 pairs.
constexpr int kSortDepth = 10;

enum Stop : int {
  kNoDissimilarities = 1,
  kNoEcho = 2,
  kTooManyCycles = 3,
  kNoConfiguration = 4,
  kNoShepard = 5,
  kTooManyObjects = 6,
  kSortCapacity = 7,
  kNothingToScale = 8,
};

// WRVECS: the final configuration on unit 8, its heading the data heading
// with the tag in columns 71-80, its rows the two angles of each point.
void wrvecs(const Dissimilarities& data, const PointMatrix& x, int ndim, const FitResult& result) {
  putVecHeading(kUnitOut, taggedHeading<80>(data.heading, kTagSpherical));
  putVecSize(kUnitOut, data.n, ndim, result.ictot, result.step);
  putVecRows(kUnitOut, data.acronyms, data.halves, x.data(), data.n, ndim, x.ld());
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Jarvond: non-metric scaling on a sphere"});
  FileName disName, echoName, startName, vecName, sheName;
  needInput(kUnitIn, disName, "Input of the dissimilarities [.DIS]", "DIS", kNoDissimilarities);
  needEcho(echoName, kNoEcho);

  Dissimilarities data(kCapacity);
  rdpair({.objects = kCapacity.objects, .stop = kTooManyObjects, .emptyStop = kNothingToScale, .end = endrun}, data);

  filnam("ON ", kUnitIn3, "OLD", startName, "Input of the starting configuration (optional) [.VEC]");
  PointMatrix x(kCapacity.objects, kCapacity.dims);
  StartForm startForm{
      .dims = kCapacity.dims,
      .askDimensions = false,
      .confirmation = "(/,' Solution required using spherical scaling',/)",
      .confirmItems = StartForm::Items::None,
      .dimStop = kNothingToScale,
      .emptyStop = kNothingToScale,
      .end = endrun,
      .headingColumns = 70,
      .rowLayout = kSphereStartRowLayout,
      .tolerance = kTolerance,
      .closing = "(' Number of individuals ',I2)",
      .closingItems = StartForm::Items::Objects,
  };
  Start start = initcf(x, data.n, data.acronyms, data.heading, startName, startForm);

  int ncyc = askCycles(kCapacity.cycles, kTooManyCycles, endrun);
  FitData fit{data.n, start.ndim, data.npair, data.base, data.delta, data.code, x};
  FitWork work(kCapacity);
  CycleForm cycleForm{
      .distance = sphdst,
      .gradient = sphgrd,
      .normalise = false,
      .tolerance = kTolerance,
      .sort = {.depth = kSortDepth, .rowLimit = 0, .stop = kSortCapacity, .end = endrun, .showsCapacity = false}};
  FitResult result = iterate(fit, work, cycleForm, ncyc, start.carried, start.step);
  putBoth("(/,'  Stress ',I3,'% after ',I3,' cycles')", {result.ipct, result.ictot});

  needOutput(kUnitOut, vecName, "Output of the final configuration [.VEC]", kNoConfiguration);
  wrvecs(data, x, start.ndim, result);
  needOutput(kUnitOut2, sheName, "Output of the dissimilarities for a Shepard plot [.SHE]", kNoShepard);
  wrshe(data.heading, data.npair, data.code, data.delta, work.d, work.dhat);
  endrun(0);
}
