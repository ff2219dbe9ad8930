// Harnock as a whole run at its capacity without a terminal, so that no
// frame waits: 100 objects in 2 dimensions, 500 cycles, a picture of each
// and the closing one, against the 2.35 s such a run took before the
// pictures were drawn and encoded faster.
#include "wholerun.h"

namespace {

constexpr double kRecordedSeconds = 2.35;

void FiveHundredFrames(benchmark::State& state) {
  const std::string dir = mdsbench::scratchFolder("harnock", "capacity.dis",
                                                  "data.dis\necho.txt\n\n2\n500\n0\n\n\nout.vec\nout.she\n");
  mdsbench::timeWholeRuns(state, kRecordedSeconds, "harnock", dir, {{"MDS_ADAPTOR", "vga"}, {"MDS_PICTURES", dir}});
}

BENCHMARK(FiveHundredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
