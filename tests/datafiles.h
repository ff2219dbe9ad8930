// The suite's data files as the tests write them for the programs, and as
// they read back what the programs write: size records, values in G16.9,
// DIS and MAT files, VEC files and files of dissimilarities taken apart by
// their records.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "drive.h"

namespace mdstest {

// N and P in two I3 fields.
inline std::string sizeRecord(long long n, long long p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%3lld%3lld", n, p);
  return buf;
}

// A value as G16.9 writes it.
inline std::string g169(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%16.9E", v);
  return buf;
}

// A number as the suite writes it: the exponent form with three exponent
// digits has no letter, the sign following the mantissa (0.12346+201).
inline double fieldValue(const std::string& field) {
  std::string t;
  for (char c : field)
    if (c != ' ') t += c;
  const std::size_t sign = t.find_first_of("+-", 1);
  if (sign != std::string::npos && t.find_first_of("EeDd") == std::string::npos) t.insert(sign, "E");
  for (char& c : t)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(t.c_str(), nullptr);
}

// A fresh folder that holds the file of tests/data under the name given.
inline std::string dataCopyDir(const std::string& tag, const std::string& file, const std::string& name = "DATA.VEC") {
  std::string dir = freshDir(tag);
  std::filesystem::copy_file(dataFile(file), dir + "/" + name);
  return dir;
}

// A DIS file: heading, size, the lower triangle one value a record in
// G16.9, then the label records given.
inline std::string disFile(const std::string& title, int n, const std::vector<double>& values,
                           const std::vector<std::string>& labels) {
  char size[8];
  std::snprintf(size, sizeof size, "%3d", n);
  std::string s = title + "\n" + size + "\n";
  for (double v : values) s += g169(v) + "\n";
  for (const std::string& l : labels) s += l + "\n";
  return crlf(s);
}

// A MAT file: heading, size, rows of values separated by blanks, then the
// label records given.
inline std::string matFile(const std::string& heading, const std::vector<std::vector<int>>& rows,
                           const std::vector<std::string>& labels = {}) {
  std::string s = heading + "\n" + sizeRecord(rows.size(), rows.empty() ? 0 : rows[0].size()) + "\n";
  for (const std::vector<int>& row : rows) {
    for (int v : row) s += " " + std::to_string(v);
    s += "\n";
  }
  for (const std::string& l : labels) s += l + "\n";
  return crlf(s);
}

// A VEC file taken apart by its records: the heading, the size record, and
// for every further record its label columns and the values of its
// 12-character fields.
struct VecRecords {
  std::string heading, size;
  std::vector<std::string> labels;
  std::vector<std::vector<double>> rows;

  // The values column by column (axis by axis of a configuration).
  std::vector<std::vector<double>> byColumn() const {
    std::vector<std::vector<double>> c;
    for (const auto& row : rows)
      for (std::size_t a = 0; a < row.size(); ++a) {
        if (c.size() <= a) c.emplace_back();
        c[a].push_back(row[a]);
      }
    return c;
  }
};

inline VecRecords readVecRecords(const std::string& text) {
  VecRecords v;
  std::vector<std::string> l = lines(text);
  if (l.size() < 2) return v;
  v.heading = l[0];
  v.size = l[1];
  for (std::size_t r = 2; r < l.size(); ++r) {
    v.labels.push_back(l[r].substr(0, 8));
    std::vector<double> row;
    for (std::size_t c = 8; c + 12 <= l[r].size(); c += 12) row.push_back(fieldValue(l[r].substr(c, 12)));
    v.rows.push_back(row);
  }
  return v;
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
    d.values.push_back(fieldValue(r[2 + k]));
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
