// Files and screens of the two-way scaling programs, for the tests that
// drive them: DIS files made from values or from points, VEC files read
// back, the progress lines, and the random start the programs draw.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace mdstest {

// The lines of a text, without their CR.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Rounded to six decimals, as the DIS files below hold values.
inline double six(double v) { return std::round(v * 1e6) / 1e6; }

using Points = std::vector<std::vector<double>>;  // points by dimensions

inline double distance(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (std::size_t m = 0; m < a.size(); ++m) s += (a[m] - b[m]) * (a[m] - b[m]);
  return std::sqrt(s);
}

// A two-way DIS file: values d(i, j), i > j counted from 1, in file order.
struct Dis {
  std::string heading;
  int n = 0;
  std::vector<double> values;
  std::vector<std::string> halves = {};  // second label halves; blank when empty
  std::string prefix = "P";             // of the acronyms

  double& at(int i, int j) { return values[static_cast<std::size_t>((i - 1) * (i - 2) / 2 + (j - 1))]; }
  double value(int i, int j) const { return values[static_cast<std::size_t>((i - 1) * (i - 2) / 2 + (j - 1))]; }
  std::string acronym(int i) const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", i);
    return (prefix + buf).substr(0, 4);
  }
  std::string text() const {
    std::string t = heading + "\n";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%3d\n", n);
    t += buf;
    for (double v : values) {
      std::snprintf(buf, sizeof buf, "%16.6f\n", v);
      t += buf;
    }
    for (int i = 1; i <= n; ++i)
      t += acronym(i) + (halves.empty() ? std::string("    ") : halves[static_cast<std::size_t>(i - 1)]) + "\n";
    return t;
  }
};

inline Dis randomDis(const std::string& heading, int n, unsigned seed) {
  Dis dis{heading, n, std::vector<double>(static_cast<std::size_t>(n * (n - 1) / 2))};
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(1.0, 10.0);
  for (double& v : dis.values) v = six(u(gen));
  return dis;
}

inline Points randomPoints(int n, int ndim, double scale, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, scale);
  Points p(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(ndim)));
  for (auto& row : p)
    for (double& v : row) v = u(gen);
  return p;
}

// The distances of the points, rounded to six decimals.
inline Dis pointsDis(const std::string& heading, const Points& p) {
  int n = static_cast<int>(p.size());
  Dis dis{heading, n, std::vector<double>(static_cast<std::size_t>(n * (n - 1) / 2))};
  for (int i = 2; i <= n; ++i)
    for (int j = 1; j < i; ++j)
      dis.at(i, j) = six(distance(p[static_cast<std::size_t>(i - 1)], p[static_cast<std::size_t>(j - 1)]));
  return dis;
}

// A VEC file as a start file: a heading, the size record and rows of the
// acronym, a blank half and the coordinates.
inline std::string startVec(const std::string& heading, const Dis& dis, const Points& p,
                            const std::string& sizeTail = "") {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%3zu%3zu", p.size(), p.empty() ? 0 : p[0].size());
  std::string t = heading + "\n" + buf + sizeTail + "\n";
  for (std::size_t i = 0; i < p.size(); ++i) {
    t += dis.acronym(static_cast<int>(i + 1)) + "    ";
    for (double v : p[i]) {
      std::snprintf(buf, sizeof buf, "%12.5E", v);
      t += buf;
    }
    t += "\n";
  }
  return t;
}

struct Vec {
  std::string heading;
  std::string size;  // the size record
  int n = 0, p = 0, cycles = 0;
  double step = 0;
  std::vector<std::string> acronyms, halves;
  Points rows;
};

inline Vec parseVec(const std::string& text) {
  std::vector<std::string> l = lines(text);
  Vec v;
  if (l.size() < 2) return v;
  v.heading = l[0];
  v.size = l[1];
  v.n = std::atoi(l[1].substr(0, 3).c_str());
  v.p = std::atoi(l[1].substr(3, 3).c_str());
  v.cycles = std::atoi(l[1].substr(6, 3).c_str());
  v.step = std::atof(l[1].substr(9).c_str());
  for (int i = 0; i < v.n && 2 + i < static_cast<int>(l.size()); ++i) {
    const std::string& r = l[static_cast<std::size_t>(2 + i)];
    v.acronyms.push_back(r.substr(0, 4));
    v.halves.push_back(r.substr(4, 4));
    std::vector<double> row;
    for (int m = 0; m < v.p; ++m) row.push_back(std::atof(r.substr(static_cast<std::size_t>(8 + 12 * m), 12).c_str()));
    v.rows.push_back(row);
  }
  return v;
}

// The generator of the random starts, from seeds 1, 1, 1, summed in 32-bit
// floating point.
class WichmannHill {
 public:
  double next() {
    ix_ = 171 * (ix_ % 177) - 2 * (ix_ / 177);
    iy_ = 172 * (iy_ % 176) - 35 * (iy_ / 176);
    iz_ = 170 * (iz_ % 178) - 63 * (iz_ / 178);
    if (ix_ < 0) ix_ += 30269;
    if (iy_ < 0) iy_ += 30307;
    if (iz_ < 0) iz_ += 30323;
    float s = static_cast<float>(ix_) / 30269.0f;
    s += static_cast<float>(iy_) / 30307.0f;
    s += static_cast<float>(iz_) / 30323.0f;
    return s - std::floor(s);
  }

 private:
  int ix_ = 1, iy_ = 1, iz_ = 1;
};

// The random start of n points in ndim dimensions, point by point.
inline Points randomStart(int n, int ndim) {
  WichmannHill u;
  Points p(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(ndim)));
  for (auto& row : p)
    for (double& v : row) v = u.next();
  return p;
}

}  // namespace mdstest
