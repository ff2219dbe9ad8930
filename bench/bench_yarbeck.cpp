// Yarbeck as a whole run at its capacity: 100 objects, 1000 random restarts
// of 10 cycles each, against the 0.26 s such a run took before its update
// sweep lost its branches.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "programs.h"

int main() {
  constexpr double kRecordedSeconds = 0.26;
  const std::string dir = mdsbench::scratchDir("yarbeck");
  mdsbench::writeFile(dir + "/data.dis",
                      mdsbench::readFile(std::string(MDS_SOURCE_DIR) + "/tests/data/recorded/capacity.dis"));
  std::vector<double> seconds;
  for (int r = 0; r < 7; ++r)
    seconds.push_back(mdsbench::run("yarbeck", dir, "data.dis\necho.lst\n\n1000\n10\nout.vec\n\n"));
  const double median = mdsbench::median(seconds);
  std::printf("yarbeck 100 objects, 1000 restarts of 10 cycles: median %.3f s, %.2f of the %.2f s recorded before\n",
              median, median / kRecordedSeconds, kRecordedSeconds);
  std::system(("rm -rf " + dir).c_str());
}
