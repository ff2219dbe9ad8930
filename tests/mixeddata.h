// Information vectors for the tests of the mixed-type programs.
#pragma once

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles.h"
#include "drive.h"

namespace mdstest {

struct VecRow {
  std::string label;  // both halves, 8 characters
  std::vector<double> values;
};

// A value in a G12.5 field, always with its point.
inline std::string field12(double v) {
  char f[32];
  if (v != 0.0 && std::fabs(v) < 1e-3)
    std::snprintf(f, sizeof f, "%12.4E", v);
  else
    std::snprintf(f, sizeof f, "%12.5f", v);
  return f;
}

// The heading, the size record, the rows under the writers' row layout (a
// row of more than 25 values goes on over records of 8 blanks and 25
// values) and the column label records given.
inline std::string infoVector(const std::string& heading, const std::vector<VecRow>& rows,
                              const std::vector<std::string>& columnLabels, std::size_t columns = 0) {
  if (columns == 0 && !rows.empty()) columns = rows[0].values.size();
  std::ostringstream s;
  s << pad(heading, 80) << "\n" << sizeRecord(rows.size(), columns) << "\n";
  for (const VecRow& r : rows) {
    s << pad(r.label, 8);
    for (std::size_t k = 0; k < r.values.size(); ++k) {
      if (k > 0 && k % 25 == 0) s << "\n        ";
      s << field12(r.values[k]);
    }
    s << "\n";
  }
  for (const std::string& l : columnLabels) s << l << "\n";
  return crlf(s.str());
}

// A fresh folder that holds the information vector as DATA.VEC.
inline std::string infoVectorDir(const std::string& tag, const std::string& heading, const std::vector<VecRow>& rows,
                                 const std::vector<std::string>& columnLabels) {
  std::string dir = freshDir(tag);
  writeFile(dir + "/DATA.VEC", infoVector(heading, rows, columnLabels));
  return dir;
}

}  // namespace mdstest
