// Yarbeck as a whole run at its capacity: 100 objects, 1000 random restarts
// of 10 cycles each, against the 0.26 s such a run took before its update
// sweep lost its branches.
#include "wholerun.h"

namespace {

constexpr double kRecordedSeconds = 0.26;

void ThousandRestarts(benchmark::State& state) {
  const std::string dir =
      mdsbench::scratchFolder("yarbeck", "capacity.dis", "data.dis\necho.txt\n\n1000\n10\nout.vec\n\n");
  mdsbench::timeWholeRuns(state, kRecordedSeconds, "yarbeck", dir);
}

BENCHMARK(ThousandRestarts)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
