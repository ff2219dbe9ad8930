// Whole runs of a built program, as a user starts it: the answers piped in
// from a file, in a folder of its own, timed from the start of the process
// to its end. Each benchmark gives the time of a run and its ratio to the
// time recorded for the same run before the program was made faster.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace mdsbench {

// A fresh folder for the runs of one benchmark.
inline std::string scratchFolder(const std::string& tag) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mds-bench-" + std::to_string(::getpid()) + "-" + tag);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs bin/<program> in `dir` with the file `answers` of that folder on its
// standard input and its output thrown away; the files it wrote before are
// removed first. Returns its exit status, -1 when it could not be run.
inline int runWhole(const std::string& program, const std::string& dir, const std::string& answers,
                    const std::map<std::string, std::string>& env = {}) {
  for (const char* name : {"echo.txt", "out.vec", "out.she"}) std::filesystem::remove(dir + "/" + name);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0 || !std::freopen(answers.c_str(), "r", stdin) ||
        !std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
      ::_exit(127);
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    const std::string exe = std::string(MDS_BIN_DIR) + "/" + program;
    ::execl(exe.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Times whole runs with the manual timer and reports the ratio of the mean
// time to `recordedSeconds`.
template <class Run>
void timeWholeRuns(benchmark::State& state, double recordedSeconds, Run run) {
  double total = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
      state.SkipWithError("the program did not end with status 0");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (state.iterations() > 0)
    state.counters["vs_recorded"] = total / static_cast<double>(state.iterations()) / recordedSeconds;
}

}  // namespace mdsbench
