// Information vectors for the tests of the mixed-type programs, and the
// files of dissimilarities they write, taken apart by their records.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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
  char size[16];
  std::snprintf(size, sizeof size, "%3zu%3zu", rows.size(), columns);
  s << pad(heading, 80) << "\n" << size << "\n";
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

// The records of a file written with CR LF.
inline std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "record without CR LF";
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// A file of dissimilarities of one matrix.
struct DisFile {
  std::string heading;
  std::string size;
  std::vector<double> values;
  std::vector<std::string> labels;  // the records after the values
};

inline DisFile readDisFile(const std::string& path, std::size_t valueCount) {
  std::vector<std::string> r = records(readFile(path));
  DisFile d;
  if (r.size() < 2 + valueCount) {
    ADD_FAILURE() << path << " holds " << r.size() << " records";
    return d;
  }
  d.heading = r[0];
  d.size = r[1];
  for (std::size_t k = 0; k < valueCount; ++k) {
    EXPECT_EQ(r[2 + k].size(), 16u) << r[2 + k];
    d.values.push_back(std::strtod(r[2 + k].c_str(), nullptr));
  }
  d.labels.assign(r.begin() + 2 + static_cast<std::ptrdiff_t>(valueCount), r.end());
  return d;
}

// Values as written with nine significant digits.
inline void expectNine(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_NEAR(got[k], want[k], 6e-9 * std::max(1.0, std::fabs(want[k]))) << what << ", value " << k + 1;
}

}  // namespace mdstest
