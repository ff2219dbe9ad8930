// The non-metric iteration at the two-way program's capacity: 100 objects,
// 4950 pairs, 2 and 10 dimensions, 500 cycles; the time of a cycle in 2
// dimensions against the 90 microseconds recorded before the core was made
// faster. And the start-up and file work of a run at capacity: a whole run
// of one cycle, against the 11 ms recorded then.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/records.h"
#include "scaling/nonmetric.h"
#include "programs.h"

namespace {

using namespace mds;

constexpr Capacities kCapacity{100, 4950, 10, 500};
constexpr double kRecordedCycleSeconds = 90e-6;  // in 2 dimensions
constexpr double kRecordedStartAndFilesSeconds = 11e-3;

// Passed as the sort's end routine; aborting keeps a stopped sort from being reported as a timing.
void noEnd(int) { std::abort(); }

// Dissimilarities: distances of random points in ten dimensions with
// noise, so that the fit does not settle before the last cycle.
struct Problem {
  CodeBase base = CodeBase::forObjects(kCapacity.objects);
  std::vector<double> delta;
  std::vector<std::int32_t> code;
  PointMatrix start{kCapacity.objects, kCapacity.dims};

  // Both configurations draw from one generator in turn, so ndim also changes the true points: an
  // object uses 12 draws for ndim = 2 and 20 for ndim = 10. The two arguments therefore time
  // different data, each repeatable through the fixed seed.
  explicit Problem(int ndim) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::normal_distribution<double> noise(0.0, 0.2);
    PointMatrix truth(kCapacity.objects, kCapacity.dims);
    for (int i = 0; i < kCapacity.objects; ++i)
      for (int m = 0; m < kCapacity.dims; ++m) {
        truth(i, m) = u(gen);
        start(i, m) = m < ndim ? u(gen) : 0.0;
      }
    // Objects count from 1 here, with j < i, while the matrix rows count from 0, hence the i - 1
    // and j - 1 below.
    for (int i = 2; i <= kCapacity.objects; ++i)
      for (int j = 1; j < i; ++j) {
        double s = 0;
        for (int m = 0; m < kCapacity.dims; ++m)
          s += (truth(i - 1, m) - truth(j - 1, m)) * (truth(i - 1, m) - truth(j - 1, m));
        // The noise multiplies, so no dissimilarity turns negative; a draw of 0.2 stretches the
        // distance by about 1.22.
        delta.push_back(std::sqrt(s) * std::exp(noise(gen)));
        code.push_back(base.pair(i, j));
      }
  }
};

void FiveHundredCycles(benchmark::State& state) {
  const int ndim = static_cast<int>(state.range(0));
  openNew(kUnitEcho, "/dev/null");
  Problem problem(ndim);
  FitWork work(kCapacity);
  PointMatrix x = problem.start;
  std::vector<double> delta = problem.delta;
  std::vector<std::int32_t> code = problem.code;
  CycleForm form{.progressOnScreen = false, .sort = {.depth = 12, .rowLimit = 0, .stop = 8, .end = noEnd}};
  int cycles = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    x = problem.start;
    delta = problem.delta;
    code = problem.code;
    const auto start = std::chrono::steady_clock::now();
    FitData fit{kCapacity.objects, ndim, kCapacity.pairs, problem.base, delta, code, x};
    cycles = iterate(fit, work, form, kCapacity.cycles, 0, 0.2).icyc;
    const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(run);
    seconds += run;
  }
  state.counters["cycles"] = cycles;
  const double perCycle = seconds / static_cast<double>(state.iterations()) / cycles;
  state.counters["us_per_cycle"] = perCycle * 1e6;
  if (ndim == 2) state.counters["vs_recorded"] = perCycle / kRecordedCycleSeconds;
  closeUnit(kUnitEcho);
}

BENCHMARK(FiveHundredCycles)->Arg(2)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartUpAndFiles(benchmark::State& state) {
  const std::string dir = mdsbench::scratchDir("fostrel");
  mdsbench::recordedData("capacity.dis", dir);
  double seconds = 0.0;
  for (auto _ : state) {
    const double run = mdsbench::run("fostrel", dir, "data.dis\necho.txt\n\n2\n1\nout.vec\nout.she\n\n");
    state.SetIterationTime(run);
    seconds += run;
  }
  state.counters["vs_recorded"] = seconds / static_cast<double>(state.iterations()) / kRecordedStartAndFilesSeconds;
  std::system(("rm -rf " + dir).c_str());
}

BENCHMARK(StartUpAndFiles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
