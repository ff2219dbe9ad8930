// Parnow's Mahalanobis distance timed as whole runs beside its Euclidean
// distance on the same data, interleaved: ten data files of 100 rows and 90
// columns, one DIS file of ten matrices.
#include <cstdio>
#include <random>
#include <string>

#include "programs.h"

namespace {

// The generator comes in by reference and its sequence runs on from file to file, so the ten files
// differ, while the fixed seed in main gives the same ten in every run of the benchmark.
std::string vecFile(int file, std::mt19937& gen) {
  std::uniform_real_distribution<double> u(0.0, 10.0);
  char line[64];
  std::snprintf(line, sizeof line, "Data file %02d", file);
  std::string s = line + std::string(80 - std::string(line).size(), ' ') + "\r\n100 90\r\n";
  for (int i = 1; i <= 100; ++i) {
    std::snprintf(line, sizeof line, "R%03dGRN ", i);
    s += line;
    for (int k = 0; k < 90; ++k) {
      // A line holds 25 values, so a row of 90 takes four lines of 25, 25, 25 and 15. The eight
      // blanks are as wide as the label "R001GRN " and keep the columns aligned.
      if (k > 0 && k % 25 == 0) s += "\r\n        ";
      std::snprintf(line, sizeof line, "%12.5f", u(gen));
      s += line;
    }
    s += "\r\n";
  }
  return s;
}

}  // namespace

int main() {
  const std::string dir = mdsbench::scratchDir("mahalanobis");
  std::mt19937 gen(7);
  std::string files;
  for (int f = 1; f <= 10; ++f) {
    char name[16];
    std::snprintf(name, sizeof name, "SUBJ%02d.VEC", f);
    mdsbench::writeFile(dir + "/" + name, vecFile(f, gen));
    files += std::string(name) + "\n";
  }
  const char* measures[] = {"1", "3"};
  const char* names[] = {"Euclidean", "Mahalanobis"};
  std::vector<double> seconds[2];
  // The measures alternate within each round, so that a slow drift in the machine's speed falls on
  // both medians.
  for (int r = 0; r < 7; ++r)
    for (int m = 0; m < 2; ++m)
      seconds[m].push_back(
          mdsbench::run("parnow", dir, std::string("echo.lst\n") + measures[m] + "\nN\nN\n" + files + "\nout.dis\n\n"));
  for (int m = 0; m < 2; ++m)
    std::printf("parnow, ten files of 100 x 90, %-11s: median %7.3f s\n", names[m], mdsbench::median(seconds[m]));
  std::printf("parnow Mahalanobis over Euclidean: %.2f\n", mdsbench::median(seconds[1]) / mdsbench::median(seconds[0]));
  std::system(("rm -rf " + dir).c_str());
}
