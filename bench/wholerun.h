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

// The inputs of the runs in their folder; everything else in it was written
// by a run.
constexpr const char* kDataFile = "data.dis";
constexpr const char* kAnswersFile = "answers";

// A fresh folder for the runs of one benchmark: `data`, a DIS file of the
// recorded test data, and the answers.
inline std::string scratchFolder(const std::string& tag, const std::string& data, const std::string& answers) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("mds-bench-" + std::to_string(::getpid()) + "-" + tag);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(std::string(MDS_SOURCE_DIR) + "/tests/data/recorded/" + data, dir / kDataFile);
  std::ofstream(dir / kAnswersFile, std::ios::binary) << answers;
  return dir.string();
}

// Runs bin/<program> in `dir` with the answers on its standard input and
// its output thrown away; the files of the run before are removed first.
// Returns its exit status, -1 when it could not be run.
inline int runWhole(const std::string& program, const std::string& dir,
                    const std::map<std::string, std::string>& env = {}) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != kDataFile && name != kAnswersFile) std::filesystem::remove(entry.path());
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0 || !std::freopen(kAnswersFile, "r", stdin) ||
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

// Times whole runs of `program` with the manual timer and reports the
// ratio of the mean time to `recordedSeconds`. The folder is removed at the
// end.
inline void timeWholeRuns(benchmark::State& state, double recordedSeconds, const std::string& program,
                          const std::string& dir, const std::map<std::string, std::string>& env = {}) {
  double total = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = runWhole(program, dir, env);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
      state.SkipWithError("the program did not end with status 0");
      break;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (state.iterations() > 0)
    state.counters["vs_recorded"] = total / static_cast<double>(state.iterations()) / recordedSeconds;
  std::filesystem::remove_all(dir);
}

}  // namespace mdsbench
