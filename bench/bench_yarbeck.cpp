// Yarbeck as a whole run at its capacity: 100 objects, 1000 random restarts
// of 10 cycles each, against the 0.26 s such a run took before its update
// sweep lost its branches.
#include <cstdlib>
#include <string>

#include "programs.h"

int main() {
  const std::string dir = mdsbench::scratchDir("yarbeck");
  mdsbench::recordedData("capacity.dis", dir);
  mdsbench::againstRecorded("yarbeck 100 objects, 1000 restarts of 10 cycles", "yarbeck", dir,
                            "data.dis\necho.lst\n\n1000\n10\nout.vec\n\n", 7, 0.26);
  std::system(("rm -rf " + dir).c_str());
}
