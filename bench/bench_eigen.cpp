// The symmetric eigen solver at order 100, beside LAPACK's dsyev on the
// same matrix, both computing all eigenvalues and eigenvectors.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "common/eigen.h"

// LAPACK's Fortran routine takes every argument by address. The two unnamed sizes at the end are
// the lengths of the character arguments jobz and uplo, which many Fortran compilers pass by value
// after the others; both calls below give 1 and 1.
extern "C" void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
                       double* work, const int* lwork, int* info, std::size_t, std::size_t);

namespace {

// The fixed seed gives both benchmarks the same matrix for the same n. One draw fills both (i, j)
// and (j, i), so the symmetry is exact; order 100 takes 5050 draws.
std::vector<double> randomSymmetric(int n) {
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> a(static_cast<std::size_t>(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = j; i < n; ++i) a[j * n + i] = a[i * n + j] = u(gen);
  return a;
}

void BM_Symeig(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> a = randomSymmetric(n);
  std::vector<double> d(n), z(a.size()), e(n);
  std::int32_t ifail = 0;
  for (auto _ : state) {
    mds::symeig(a, n, n, d, z, n, e, ifail, mds::QlEps::Given);
    benchmark::DoNotOptimize(d.data());
  }
}

void BM_Dsyev(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  const std::vector<double> a = randomSymmetric(n);
  std::vector<double> w(n), work_a(a.size());
  int lwork = -1, info = 0;
  double query = 0.0;
  // With lwork = -1 dsyev solves nothing and only puts its preferred workspace size into query, so
  // the workspace is allocated once, before the timing.
  dsyev_("V", "L", &n, work_a.data(), &n, w.data(), &query, &lwork, &info, 1, 1);
  lwork = static_cast<int>(query);
  std::vector<double> work(lwork);
  for (auto _ : state) {
    // dsyev overwrites its input with the eigenvectors, so each pass needs a fresh copy. The copy
    // is timed, 10,000 doubles at order 100.
    work_a = a;
    dsyev_("V", "L", &n, work_a.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
    benchmark::DoNotOptimize(w.data());
  }
}

BENCHMARK(BM_Symeig)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dsyev)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
