// Whole runs of the suite's programs for the benchmarks that time them as
// a user meets them: the answers on standard input, the screen thrown
// away, in a scratch folder, the wall time of the process measured.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mdsbench {

// A fresh folder under /tmp.
inline std::string scratchDir(const char* tag) {
  std::string pattern = std::string("/tmp/mds-bench-") + tag + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  return pattern;
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readFile(const std::string& path) {
  std::ostringstream s;
  s << std::ifstream(path, std::ios::binary).rdbuf();
  return s.str();
}

// Runs the built program in dir with the answers on its standard input;
// returns the wall seconds from start to end of the process.
inline double run(const std::string& program, const std::string& dir, const std::string& answers) {
  const std::string input = dir + "/answers.txt";
  writeFile(input, answers);
  const std::string bin = std::string(MDS_BIN_DIR) + "/" + program;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(input.c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execl(bin.c_str(), bin.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", program.c_str(), status);
    std::exit(1);
  }
  return seconds;
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A DIS file of the recorded test data, copied into dir as data.dis.
inline void recordedData(const std::string& name, const std::string& dir) {
  writeFile(dir + "/data.dis", readFile(std::string(MDS_SOURCE_DIR) + "/tests/data/recorded/" + name));
}

// The median of `runs` whole runs of the program, printed with its ratio to
// the time recorded for the same run before the program was made faster.
inline void againstRecorded(const char* what, const std::string& program, const std::string& dir,
                            const std::string& answers, int runs, double recordedSeconds) {
  std::vector<double> seconds;
  for (int r = 0; r < runs; ++r) seconds.push_back(run(program, dir, answers));
  const double m = median(seconds);
  std::printf("%s: median %.3f s, %.2f of the %.2f s recorded before\n", what, m, m / recordedSeconds,
              recordedSeconds);
}

}  // namespace mdsbench
