// Data files of extreme but valid values for the tests of results that
// overflow: rows of values in 12-column fields at any exponent, and the
// sample road distances and a start for them in any units.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafiles.h"
#include "drive.h"
#include "scalingruns.h"

namespace mdstest {

using Rows = std::vector<std::vector<double>>;

// A value in a 12-column field: five decimals where they fit, else five
// digits at any exponent.
inline std::string e12(double v) {
  char buf[32];
  if (v == 0.0 || (std::fabs(v) >= 1e-3 && std::fabs(v) < 1e6))
    std::snprintf(buf, sizeof buf, "%12.5f", v);
  else
    std::snprintf(buf, sizeof buf, "%12.4E", v);
  return buf;
}

// Five digits at any exponent, the same digits in any units.
inline std::string digits5(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%12.4E", v);
  return buf;
}

inline Rows scaled(Rows rows, double f) {
  for (auto& r : rows)
    for (double& v : r) v *= f;
  return rows;
}

// A VEC file of the rows, labelled R1, R2, ... unless labels (both halves)
// are given, and the column labels.
inline std::string vecFile(const std::string& title, const Rows& rows, const std::vector<std::string>& columns = {},
                           const std::vector<std::string>& labels = {}) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%3zu%3zu", rows.size(), rows.empty() ? 0 : rows[0].size());
  std::string s = pad(title, 80) + "\n" + buf + "\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    s += i < labels.size() ? pad(labels[i], 8) : pad("R" + std::to_string(i + 1), 8);
    for (double v : rows[i]) s += e12(v);
    s += "\n";
  }
  for (const std::string& c : columns) s += c + "\n";
  return crlf(s);
}

// The first `count` rows of the sample arrest rates, multiplied by f, with
// their labels and the column labels.
inline std::string arrests(double f, std::size_t count = 50) {
  std::vector<std::string> r = records(readFile(std::string(MDS_SOURCE_DIR) + "/samples/USARREST.VEC"));
  Rows rows;
  std::vector<std::string> labels;
  for (std::size_t k = 2; k < 2 + count; ++k) {
    labels.push_back(r[k].substr(0, 8));
    rows.emplace_back();
    for (std::size_t c = 8; c + 12 <= r[k].size(); c += 12) rows.back().push_back(fieldValue(r[k].substr(c, 12)) * f);
  }
  return vecFile(r[0], rows, std::vector<std::string>(r.begin() + 52, r.end()), labels);
}

// The road distances of the sample data, multiplied by f.
inline std::string roads(double f) {
  std::vector<std::string> r = records(readFile(std::string(MDS_SOURCE_DIR) + "/samples/EURODIST.DIS"));
  std::vector<double> values;
  for (std::size_t k = 2; k < 2 + 210; ++k) values.push_back(fieldValue(r[k]) * f);
  return disFile(r[0], 21, values, std::vector<std::string>(r.begin() + 212, r.end()));
}

// A start file of 21 points for the road data, the same digits at any
// scale: the acronyms of the sample data, then two coordinates.
inline std::string roadStart(double f) {
  std::vector<std::string> r = records(readFile(std::string(MDS_SOURCE_DIR) + "/samples/EURODIST.DIS"));
  Plane p = randomPlane(21, 5);
  std::string s = pad("A start of the roads", 80) + "\n 21  2\n";
  for (std::size_t i = 0; i < p.size(); ++i)
    s += r[212 + i].substr(0, 8) + digits5(p[i].real() * 1000.0 * f) + digits5(p[i].imag() * 1000.0 * f) + "\n";
  return crlf(s);
}

}  // namespace mdstest
