// Harnock: two-way non-metric scaling by Kruskal's method with every cycle
// drawn on the graphics screen. The first two coordinates of each cycle's
// configuration are shown for a chosen number of seconds; the results are
// the VEC and SHE files of the non-metric scaling program.
#include <vector>

#include "common/labels.h"
#include "common/plotframe.h"
#include "common/plotkit.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/shefile.h"
#include "common/vecfile.h"
#include "scaling/animation.h"
#include "scaling/nonmetric.h"
#include "scaling/pairs.h"
#include "scaling/start.h"

using namespace mds;

namespace {

// 100 objects make 4950 pairs. The object capacity must also stay within FrameRecord::kPoints,
// 200, beyond which pltcyc drops points from the frames.
constexpr Capacities kCapacity{100, 4950, 10, 500};
constexpr double kTolerance = 1e-11;

// Stop numbers of this program alone: 9 means no graphics adaptor here, and nothing to scale is
// 10.
enum Stop : int {
  kNoDissimilarities = 1,
  kNoEcho = 2,
  kTooManyCycles = 3,
  kNoConfiguration = 4,
  kNoShepard = 5,
  kTooManyObjects = 6,
  kTooManyDimensions = 7,
  kSortCapacity = 8,
  kNoAdaptor = 9,
  kNothingToScale = 10,
};

float askSeconds() {
  put(kUnitScreen, "(/,' How many seconds should each plot remain on the',' screen? ')");
  float secs = 0.0f;
  getFree(kUnitKeys, {secs});
  return secs;
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Harnock: two-way non-metric scaling, every cycle drawn"});
  namePictures("harnock");
  FileName disName, echoName, startName, vecName, sheName;
  needInput(kUnitIn, disName, "Input of the dissimilarities [.DIS]", "DIS", kNoDissimilarities,
            WarningForm::Spaced, endnow);
  needEcho(echoName, kNoEcho, endnow);

  Dissimilarities data(kCapacity);
  rdpair({.objects = kCapacity.objects, .stop = kTooManyObjects, .emptyStop = kNothingToScale, .end = endnow}, data);
  // The frames show the halves as colour codes; the VEC file keeps them as read.
  std::vector<Label> codes(data.halves.begin(), data.halves.begin() + data.n);
  // Only the copy is turned into colour codes, so wrvec below can still write data.halves.
  colour(codes, {}, "", "");

  filnam("ON ", kUnitIn3, "OLD", startName, "Input of the starting configuration (optional) [.VEC]");
  PointMatrix x(kCapacity.objects, kCapacity.dims);
  StartForm startForm{
      .dims = kCapacity.dims,
      .confirmation = "(' ',I1,' dimensional solution required using',' two dimensional scaling',/,"
                      "' for ',I2,' individuals',/)",
      .dimStop = kTooManyDimensions,
      .emptyStop = kNothingToScale,
      .end = endnow,
      .tolerance = kTolerance,
  };
  Start start = initcf(x, data.n, data.acronyms, data.heading, startName, startForm);

  // The count is checked only after the seconds have been asked for, so an answer of 501 still
  // brings up the second question before the run ends.
  const int ncyc = readCycles(kCapacity.cycles);
  const float secs = askSeconds();
  checkCycles(ncyc, kCapacity.cycles, kTooManyCycles, endnow);

  FitData fit{data.n, start.ndim, data.npair, data.base, data.delta, data.code, x};
  FitWork work(kCapacity);
  // Progress output on the screen is switched off because the frames occupy the screen while the
  // cycles run.
  CycleForm cycleForm{.tolerance = kTolerance,
                      .progressOnScreen = false,
                      .sort = {.depth = 12, .rowLimit = 0, .stop = kSortCapacity, .end = endnow}};
  // FramePoints holds spans, not copies, so data.acronyms and codes must outlive the animation and
  // must not be resized while it draws. codes has exactly data.n elements, which limits the labels
  // drawn.
  Animation animation(data.heading, {data.acronyms, codes, data.n}, secs, endnow, kNoAdaptor);
  // The animation goes in as the watcher whose cycle method draws the frames during the iteration.
  // Graphics mode starts with the first such call, so a run without one never enters it.
  FitResult result = iterate(fit, work, cycleForm, ncyc, start.carried, start.step, &animation);
  // This must come before the stress message and the questions for the output files, which need
  // the text mode that finish restores. x now holds the final configuration for the closing frame.
  animation.finish(x, result);
  putBoth("(/,'  Stress ',I3,'% after ',I3,' cycles')", {result.ipct, result.ictot});

  needOutput(kUnitOut, vecName, "Output of the final configuration [.VEC]", kNoConfiguration, endnow);
  wrvec(data.heading, data.n, start.ndim, data.acronyms, data.halves, x.data(), result.ictot, result.step, x.ld());
  needOutput(kUnitOut2, sheName, "Output of the dissimilarities for a Shepard plot [.SHE]", kNoShepard, endnow);
  wrshe(data.heading, data.npair, data.code, data.delta, work.d, work.dhat);
  endnow(0);
}
