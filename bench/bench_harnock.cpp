// Harnock as a whole run at its capacity without a terminal, so that no
// frame waits: 100 objects in 2 dimensions, 500 cycles, a picture of each
// and the closing one, against the 2.35 s such a run took before the
// pictures were drawn and encoded faster.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "programs.h"

int main() {
  constexpr double kRecordedSeconds = 2.35;
  const std::string dir = mdsbench::scratchDir("harnock");
  mdsbench::writeFile(dir + "/data.dis",
                      mdsbench::readFile(std::string(MDS_SOURCE_DIR) + "/tests/data/recorded/capacity.dis"));
  ::setenv("MDS_ADAPTOR", "vga", 1);
  ::setenv("MDS_PICTURES", dir.c_str(), 1);
  std::vector<double> seconds;
  for (int r = 0; r < 5; ++r)
    seconds.push_back(mdsbench::run("harnock", dir, "data.dis\necho.lst\n\n2\n500\n0\n\n\nout.vec\nout.she\n"));
  const double median = mdsbench::median(seconds);
  std::printf("harnock 100 objects, 500 cycles and 501 pictures: median %.3f s, %.2f of the %.2f s recorded before\n",
              median, median / kRecordedSeconds, kRecordedSeconds);
  std::system(("rm -rf " + dir).c_str());
}
