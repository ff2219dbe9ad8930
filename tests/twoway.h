// Two-way data for the tests of the scaling programs, on top of the pieces
// for driving them: DIS files of random values or of the distances of known
// points, start files of given points, and the random start the programs
// draw.
#pragma once

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "scalingruns.h"

namespace mdstest {

using Points = std::vector<std::vector<double>>;  // points by dimensions

inline double distance(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (std::size_t m = 0; m < a.size(); ++m) s += (a[m] - b[m]) * (a[m] - b[m]);
  return std::sqrt(s);
}

// Objects i > j counted from 1.
inline Objects pair(int i, int j) { return {i, j, 0}; }

// Values uniform on 1 to 10.
inline DisData uniformDis(const std::string& heading, int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(1.0, 10.0);
  return makeDis(heading, n, 2, [&](Objects) { return u(gen); });
}

inline Points randomPoints(int n, int ndim, double scale, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, scale);
  Points p(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(ndim)));
  for (auto& row : p)
    for (double& v : row) v = u(gen);
  return p;
}

// The distances of the points.
inline DisData pointsDis(const std::string& heading, const Points& p) {
  return makeDis(heading, static_cast<int>(p.size()), 2, [&](Objects o) {
    return distance(p[static_cast<std::size_t>(o.a - 1)], p[static_cast<std::size_t>(o.b - 1)]);
  });
}

// A start file of the points: a heading, the size record (and what
// follows the counts in it) and rows of the acronym, a blank half and the
// coordinates.
inline std::string startVec(const std::string& heading, const std::vector<std::string>& acronyms, const Points& p,
                            const std::string& sizeTail = "") {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%3zu%3zu", p.size(), p.empty() ? 0 : p[0].size());
  std::string t = heading + "\n" + buf + sizeTail + "\n";
  for (std::size_t i = 0; i < p.size(); ++i) {
    t += pad(acronyms[i], 4) + "    ";
    for (double v : p[i]) {
      std::snprintf(buf, sizeof buf, "%12.5E", v);
      t += buf;
    }
    t += "\n";
  }
  return t;
}

// The random start of n points in ndim dimensions, drawn point by point.
inline Points randomStart(int n, int ndim) {
  WichmannHill u;
  Points p(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(ndim)));
  for (auto& row : p)
    for (double& v : row) v = u.next();
  return p;
}

}  // namespace mdstest
