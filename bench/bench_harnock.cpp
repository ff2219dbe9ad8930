// Harnock as a whole run at its capacity without a terminal, so that no
// frame waits: 100 objects in 2 dimensions, 500 cycles, a picture of each
// and the closing one, against the 2.35 s such a run took before the
// pictures were drawn and encoded faster.
#include <cstdlib>
#include <string>

#include "programs.h"

int main() {
  const std::string dir = mdsbench::scratchDir("harnock");
  mdsbench::recordedData("capacity.dis", dir);
  ::setenv("MDS_ADAPTOR", "vga", 1);
  ::setenv("MDS_PICTURES", dir.c_str(), 1);
  mdsbench::againstRecorded("harnock 100 objects, 500 cycles and 501 pictures", "harnock", dir,
                            "data.dis\necho.lst\n\n2\n500\n0\n\n\nout.vec\nout.she\n", 5, 2.35);
  std::system(("rm -rf " + dir).c_str());
}
