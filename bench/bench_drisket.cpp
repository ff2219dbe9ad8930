// Drisket at capacity, timed as whole runs: 110 row points and 100 column
// points, 20 dimensions, 500 cycles at most, with the criterion 1e-30 that
// floating point cannot meet and with the default 1e-6, interleaved. The
// time per cycle at 1e-30 against that at 1e-6 is the figure to watch.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "programs.h"

namespace {

// Distances between random points in 20 dimensions, disturbed so that the
// fit does not settle early.
std::string unfFile() {
  std::mt19937 gen(42);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::normal_distribution<double> noise(0.0, 0.1);
  auto points = [&](int n) {
    std::vector<std::vector<double>> p(static_cast<std::size_t>(n), std::vector<double>(20));
    for (auto& x : p)
      for (double& v : x) v = u(gen);
    return p;
  };
  const auto rows = points(110), columns = points(100);
  std::string s = "Noisy distances of 110 and 100 points in twenty dimensions\r\n110100\r\n";
  char value[32];
  for (const auto& r : rows)
    for (const auto& c : columns) {
      double d = 0.0;
      for (std::size_t k = 0; k < 20; ++k) d += (r[k] - c[k]) * (r[k] - c[k]);
      std::snprintf(value, sizeof value, "%16.9E\r\n", std::sqrt(d) * std::exp(noise(gen)));
      s += value;
    }
  return s;
}

// The number of the last cycle in the echo file.
int cycles(const std::string& echo) {
  const std::size_t at = echo.rfind(" After ");
  return at == std::string::npos ? 0 : std::stoi(echo.substr(at + 7, 3));
}

}  // namespace

int main() {
  const std::string dir = mdsbench::scratchDir("drisket");
  mdsbench::writeFile(dir + "/data.unf", unfFile());
  const char* criteria[] = {"1e-6", "1e-30"};
  std::vector<double> seconds[2];
  int count[2] = {0, 0};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 2; ++c) {
      seconds[c].push_back(mdsbench::run("drisket", dir,
                                         std::string("data.unf\necho.lst\nx.vec\ny.vec\n20\n") + criteria[c] +
                                             "\n500\n\n"));
      count[c] = cycles(mdsbench::readFile(dir + "/echo.lst"));
    }
  double perCycle[2];
  for (int c = 0; c < 2; ++c) {
    perCycle[c] = mdsbench::median(seconds[c]) / count[c];
    std::printf("drisket 110 x 100, 20 dimensions, criterion %-5s: %3d cycles, median %8.3f s, %8.3f ms a cycle\n",
                criteria[c], count[c], mdsbench::median(seconds[c]), 1e3 * perCycle[c]);
  }
  std::printf("drisket time per cycle at 1e-30 over that at 1e-6: %.2f\n", perCycle[1] / perCycle[0]);
  std::system(("rm -rf " + dir).c_str());
}
