// Writing and reading records of a unit through a file of the test's own.
#pragma once

#include <functional>
#include <string>

#include "common/records.h"
#include "drive.h"

namespace mdstest {

// The file that `write` leaves on the unit, as its bytes.
inline std::string written(int unit, const std::function<void()>& write) {
  std::string path = freshDir("records") + "/out.txt";
  mds::openNew(unit, path);
  write();
  mds::closeUnit(unit);
  return readFile(path);
}

// Opens `text` (lines ended by LF) as an existing file on the unit.
inline void openText(int unit, const std::string& text) {
  std::string path = freshDir("records") + "/in.txt";
  writeFile(path, text);
  mds::openOld(unit, path);
}

}  // namespace mdstest
