// Writing and reading records: 10,000 rows of "(2A4,25G12.5)" and 100,000
// values of "(G16.9)", beside snprintf("%16.9E") on the same values.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/records.h"

namespace {

// Magnitudes are spread evenly in the exponent, from 1e-4 up to 1e6, with random signs. The fixed
// seed makes calls with the same n return the same values, so the writers, the readers and
// snprintf work on equal data.
std::vector<double> values(std::size_t n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> mag(-4, 6);
  std::vector<double> v(n);
  for (double& x : v) x = (rng() % 2 ? 1 : -1) * std::pow(10.0, mag(rng));
  return v;
}

// The process id keeps simultaneous runs off each other's files, and each benchmark adds its own
// suffix and removes its file at the end.
std::string scratch(const char* name) { return std::string("/tmp/mds-bench-") + std::to_string(::getpid()) + name; }

// Opening and closing the unit are part of the measured time. Row r takes the values from 25 * r
// on, so row 2 writes v[50] to v[74].
void WriteRows(benchmark::State& state) {
  std::vector<double> v = values(25 * 10000);
  std::string path = scratch("rows");
  for (auto _ : state) {
    mds::openNew(8, path);
    for (int r = 0; r < 10000; ++r)
      mds::put(8, "(2A4,25G12.5)", {"0001", "RED ", std::span<const double>(v.data() + 25 * r, 25)});
    mds::closeUnit(8);
  }
  std::remove(path.c_str());
}

// The file is written once before the loop, with the format used to read it back, so only opening,
// reading and closing are timed.
void ReadRows(benchmark::State& state) {
  std::vector<double> v = values(25 * 10000);
  std::string path = scratch("rows-in");
  mds::openNew(8, path);
  for (int r = 0; r < 10000; ++r)
    mds::put(8, "(2A4,25G12.5)", {"0001", "RED ", std::span<const double>(v.data() + 25 * r, 25)});
  mds::closeUnit(8);
  mds::Str<4> a, b;
  std::vector<double> row(25);
  for (auto _ : state) {
    mds::openOld(4, path);
    // As many rows are read as were written, so the loop never meets the end of the file. Each row
    // overwrites a, b and row.
    for (int r = 0; r < 10000; ++r) mds::get(4, "(2A4,25G12.5)", {a, b, std::span<double>(row)});
    mds::closeUnit(4);
  }
  std::remove(path.c_str());
}

void WriteValues(benchmark::State& state) {
  std::vector<double> v = values(100000);
  std::string path = scratch("values");
  for (auto _ : state) {
    mds::openNew(8, path);
    for (double x : v) mds::put(8, "(G16.9)", {x});
    mds::closeUnit(8);
  }
  std::remove(path.c_str());
}

void ReadValues(benchmark::State& state) {
  std::vector<double> v = values(100000);
  std::string path = scratch("values-in");
  mds::openNew(8, path);
  for (double x : v) mds::put(8, "(G16.9)", {x});
  mds::closeUnit(8);
  // One variable receives every value in turn; v serves afterwards only for the number of records
  // to read.
  double x = 0;
  for (auto _ : state) {
    mds::openOld(4, path);
    for (std::size_t i = 0; i < v.size(); ++i) mds::get(4, "(G16.9)", {x});
    mds::closeUnit(4);
  }
  std::remove(path.c_str());
}

// The baseline for WriteValues: the same 100,000 numbers, one per line, through stdio instead of a
// unit.
void SnprintfValues(benchmark::State& state) {
  std::vector<double> v = values(100000);
  std::string path = scratch("printf");
  char buf[64];
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (double x : v) {
      // A value in this range takes 16 characters, as in -1.234567890E+05, and the line end two
      // more, so 18 of the 64 bytes are used. The binary mode above keeps the \r\n as written.
      int n = std::snprintf(buf, sizeof buf, "%16.9E\r\n", x);
      std::fwrite(buf, 1, static_cast<std::size_t>(n), f);
    }
    std::fclose(f);
  }
  std::remove(path.c_str());
}

BENCHMARK(WriteRows)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRows)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteValues)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadValues)->Unit(benchmark::kMillisecond);
BENCHMARK(SnprintfValues)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
