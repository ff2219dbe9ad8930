// Pieces for driving the non-metric scaling programs: DIS files of pairs or
// triples, the VEC, SHE and progress records read back and checked on their
// own, the generator of the programs' random starts, and the checks that
// every such program's runs share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"
#include "kruskal.h"

namespace mdstest {

// Rounded to six decimals, as a DIS file below holds it.
inline double six(double v) { return std::round(v * 1e6) / 1e6; }

// The objects of one value of a DIS file, counted from 1: i > j for a
// pair (c unused, 0), r > s > t for a triple.
struct Objects {
  int a = 0, b = 0, c = 0;
  auto operator<=>(const Objects&) const = default;
};

// A DIS file of two-way (ways 2) or triadic (ways 3) values, in file order.
struct DisData {
  std::string heading;
  int n = 0;
  int ways = 2;
  std::vector<double> values;
  bool labels = true;

  static std::size_t count(int n, int ways) {
    std::size_t m = static_cast<std::size_t>(std::max(n, 0));
    return ways == 3 ? (m < 3 ? 0 : m * (m - 1) * (m - 2) / 6) : (m < 2 ? 0 : m * (m - 1) / 2);
  }
  // The objects of every value, in file order.
  std::vector<Objects> objects() const {
    std::vector<Objects> out;
    for (int a = ways; a <= n; ++a)
      for (int b = ways - 1; b < a; ++b) {
        if (ways == 2) {
          out.push_back({a, b, 0});
          continue;
        }
        for (int c = 1; c < b; ++c) out.push_back({a, b, c});
      }
    return out;
  }
  // The position of the objects' value in file order.
  std::size_t index(Objects o) const {
    std::size_t a = static_cast<std::size_t>(o.a - 1), b = static_cast<std::size_t>(o.b - 1);
    if (ways == 2) return a * (a - 1) / 2 + b;
    return a * (a - 1) * (a - 2) / 6 + b * (b - 1) / 2 + static_cast<std::size_t>(o.c - 1);
  }
  double& at(Objects o) { return values[index(o)]; }
  double value(Objects o) const { return values[index(o)]; }
  std::string acronym(int i) const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "P%03d", i);
    return buf;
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
    if (labels)
      for (int i = 1; i <= n; ++i) t += acronym(i) + "    \n";
    return t;
  }
};

// The data of a function of every value's objects, rounded as written.
template <class F>
DisData makeDis(const std::string& heading, int n, int ways, F f) {
  DisData dis{heading, n, ways, std::vector<double>(DisData::count(n, ways))};
  for (const Objects& o : dis.objects()) dis.at(o) = six(f(o));
  return dis;
}

// Values uniform on 1 to 10.
inline DisData uniformDis(const std::string& heading, int n, unsigned seed, int ways = 2) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(1.0, 10.0);
  return makeDis(heading, n, ways, [&](Objects) { return u(gen); });
}

// The code base: the power of two not below n - 1 chosen as the programs
// document it.
inline int codeBase(int n) {
  int base = static_cast<int>(std::pow(2.0, std::floor(std::log(n) / std::log(2.0) + 0.9)));
  return base < n - 1 ? 2 * base : base;
}

inline Objects decode(int code, int n, int ways) {
  int base = codeBase(n);
  if (ways == 2) return {code / base + 1, code % base + 1, 0};
  int rest = code % (base * base);
  return {code / (base * base) + 1, rest / base + 1, rest % base + 1};
}

struct VecData {
  std::string heading;
  int n = 0, p = 0, cycles = 0;
  double step = 0;
  std::vector<std::string> acronyms, halves;
  std::vector<std::vector<double>> rows;
};

inline VecData parseVec(const std::string& text) {
  std::vector<std::string> l = lines(text);
  VecData v;
  if (l.size() < 2) return v;
  v.heading = l[0];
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

struct Progress {
  double stress, gradient, step;
  std::string after;
};

// The progress lines of the screen, or of the echo file (where each line
// keeps its blank carriage control).
inline std::vector<Progress> progress(const std::string& text) {
  std::vector<Progress> out;
  for (std::string l : lines(text)) {
    if (l.rfind(" Stress  ", 0) == 0) l.erase(0, 1);
    if (l.rfind("Stress  ", 0) == 0 && l.size() >= 76)
      out.push_back({std::atof(l.substr(8, 7).c_str()), std::atof(l.substr(27, 7).c_str()),
                     std::atof(l.substr(49, 7).c_str()), l.substr(65, 3)});
  }
  return out;
}

// One record of a SHE file.
struct ShePair {
  Objects objects;
  double delta, d, dhat;
};

// Checks a SHE file against the data on its own: the heading and size
// records; every kept value once, its code decoding to objects whose value
// in the data it carries; ascending dissimilarities, distances ascending
// inside tie blocks, disparities the monotone regression of the distances.
// Returns the records.
inline std::vector<ShePair> checkShe(const std::string& she, const DisData& dis) {
  std::vector<ShePair> out;
  std::vector<std::string> l = lines(she);
  EXPECT_GE(l.size(), 2u);
  if (l.size() < 2) return out;
  EXPECT_EQ(l[0], pad(dis.heading, 75) + " SHEP");
  std::size_t kept = 0;
  for (double v : dis.values) kept += v >= 0.0 ? 1 : 0;
  char size[16];
  std::snprintf(size, sizeof size, "%4zu 3", kept);
  EXPECT_EQ(l[1], size);
  EXPECT_EQ(l.size(), kept + 2);
  std::set<Objects> seen;
  for (std::size_t k = 2; k < l.size(); ++k) {
    const std::string& r = l[k];
    EXPECT_EQ(r.size(), 56u) << r;
    ShePair p{decode(std::atoi(r.substr(0, 8).c_str()), dis.n, dis.ways), std::atof(r.substr(8, 16).c_str()),
              std::atof(r.substr(24, 16).c_str()), std::atof(r.substr(40, 16).c_str())};
    const Objects& o = p.objects;
    bool valid = o.a <= dis.n && o.b >= 1 && o.b < o.a && (dis.ways == 2 || (o.c >= 1 && o.c < o.b));
    EXPECT_TRUE(valid) << r;
    if (!valid) return {};
    EXPECT_TRUE(seen.insert(o).second) << r;
    EXPECT_EQ(p.delta, dis.value(o)) << r;
    out.push_back(p);
  }
  std::vector<double> d;
  for (const ShePair& p : out) d.push_back(p.d);
  std::vector<double> want = pooled(d);
  std::size_t block = 0;
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (std::fabs(out[k].delta - out[block].delta) > 1e-10) block = k;
    if (k > 0) {
      EXPECT_LE(out[k - 1].delta, out[k].delta) << k;
      if (block != k) {
        EXPECT_LE(out[k - 1].d, out[k].d) << "distances inside a tie block, " << k;
      }
    }
    EXPECT_NEAR(out[k].dhat, want[k], 1e-8 * std::max(1.0, want[k])) << k;
  }
  return out;
}

inline double sheStress(const std::vector<ShePair>& pairs) {
  std::vector<double> d, dhat;
  for (const ShePair& p : pairs) {
    d.push_back(p.d);
    dhat.push_back(p.dhat);
  }
  return stress1(d, dhat);
}

// A driven run and the folder it ran in.
struct Session {
  std::string dir;
  Run run;
  std::string echo() const { return readFile(dir + "/echo.txt"); }
  std::string file(const std::string& name) const { return readFile(dir + "/" + name); }
};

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

using Points = std::vector<std::vector<double>>;  // points by dimensions

// The random start of n points in ndim dimensions, drawn point by point.
inline Points randomStart(int n, int ndim) {
  WichmannHill u;
  Points p(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(ndim)));
  for (auto& row : p)
    for (double& v : row) v = u.next();
  return p;
}

// Points of a plane, uniform on the unit square.
using Plane = std::vector<std::complex<double>>;

inline Plane randomPlane(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Plane p;
  for (int i = 0; i < n; ++i) {
    double x = u(gen);
    p.emplace_back(x, u(gen));
  }
  return p;
}

// A start file: the heading, the size record as given, and one row of the
// values in F12.5 for each point, acronyms P001, P002, ...
inline std::string startFile(const std::string& heading, const std::string& size, const Points& rows) {
  std::string t = heading + "\n" + size + "\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "P%03zu    ", i + 1);
    t += buf;
    for (double v : rows[i]) {
      std::snprintf(buf, sizeof buf, "%12.5f", v);
      t += buf;
    }
    t += "\n";
  }
  return t;
}

// Four points of a plane, and the start file that holds them.
inline const Plane kFourPoints = {{0, 0}, {1, 0}, {0, 2}, {4, 3}};
inline std::string fourStart(const std::string& heading) {
  Points rows;
  for (const auto& p : kFourPoints) rows.push_back({p.real(), p.imag()});
  return startFile(heading, "  4  2", rows);
}

// One run: the answers in turn, one a line, then a return at the closing
// pause.
inline Session scalingRun(const std::string& program, const std::string& dir, const std::vector<std::string>& answers) {
  std::string input;
  for (const std::string& a : answers) input += a + "\n";
  return {dir, runProgram(program, dir, input + "\n")};
}

// A fresh folder that holds the data as data.dis.
inline std::string disDir(const DisData& dis, const std::string& tag) {
  std::string dir = freshDir(tag);
  writeFile(dir + "/data.dis", dis.text());
  return dir;
}

// The points centred and scaled to a root mean square distance of 1 from
// the centre.
inline Points normalised(Points p) {
  double ss = 0;
  for (std::size_t m = 0; m < p[0].size(); ++m) {
    double mean = 0;
    for (const auto& r : p) mean += r[m];
    mean /= static_cast<double>(p.size());
    for (auto& r : p) {
      r[m] -= mean;
      ss += r[m] * r[m];
    }
  }
  const double t = std::sqrt(ss / static_cast<double>(p.size()));
  for (auto& r : p)
    for (double& v : r) v /= t;
  return p;
}

// The distances of the first cycle from a start configuration, by objects
// (pairs or triples): those of the configuration normalised, none below the
// floor of 0.001.
inline std::map<Objects, double> normalisedDistances(const Points& start, int ways) {
  const Points x = normalised(start);
  std::map<Objects, double> out;
  for (const Objects& o : DisData{"", static_cast<int>(x.size()), ways, {}}.objects()) {
    const auto& a = x[static_cast<std::size_t>(o.a - 1)];
    const auto& b = x[static_cast<std::size_t>(o.b - 1)];
    double sum = 0;
    for (std::size_t m = 0; m < a.size(); ++m) {
      sum += (a[m] - b[m]) * (a[m] - b[m]);
      if (ways == 3) {
        const auto& c = x[static_cast<std::size_t>(o.c - 1)];
        sum += (a[m] - c[m]) * (a[m] - c[m]) + (b[m] - c[m]) * (b[m] - c[m]);
      }
    }
    out[o] = std::max(std::sqrt(sum), 1e-3);
  }
  return out;
}

// The distances of a run of no further cycle, as its SHE file holds them:
// those of the start given.
inline void expectFirstCycleFrom(const Session& s, const DisData& dis, const Points& start) {
  std::map<Objects, double> want = normalisedDistances(start, dis.ways);
  std::vector<ShePair> got = checkShe(s.file("out.she"), dis);
  ASSERT_EQ(got.size(), want.size());
  for (const ShePair& p : got) EXPECT_NEAR(p.d, want[p.objects], 1e-8 * want[p.objects]);
}

// The progress lines of a run at the cycles listed (their "after" fields),
// on the screen and on the echo file, and the closing line at the last;
// the cycles answer is not echoed.
inline void expectProgressAt(const Session& s, const std::vector<std::string>& after, const std::string& what) {
  ASSERT_EQ(s.run.status, 0) << what << s.run.errors;
  std::vector<std::string> shown;
  for (const Progress& p : progress(s.run.screen)) shown.push_back(p.after);
  EXPECT_EQ(shown, after) << what;
  EXPECT_TRUE(contains(s.run.screen, "% after " + after.back() + " cycles")) << what << s.run.screen;
  EXPECT_EQ(progress(s.echo()).size(), after.size()) << what;
  EXPECT_FALSE(contains(s.echo(), "How many cycles")) << what;
}

// The SHE file of a run agrees with the data, and the stress it gives is
// that of the last progress line, at cycle `after`.
inline void expectSheStressShown(const Session& s, const DisData& dis, const std::string& after) {
  ASSERT_EQ(s.run.status, 0) << dis.heading << s.run.errors;
  double stress = sheStress(checkShe(s.file("out.she"), dis));
  std::vector<Progress> p = progress(s.run.screen);
  ASSERT_FALSE(p.empty()) << dis.heading;
  EXPECT_EQ(p.back().after, after) << dis.heading;
  EXPECT_NEAR(stress, p.back().stress, 6e-6) << dis.heading;
}

// The cycles answer 500.2 asks for one cycle more than the programs hold
// (stop 3); 500 is taken.
inline void expectCycleCapacity(const Session& over, const Session& at) {
  EXPECT_EQ(over.run.status, 3);
  EXPECT_TRUE(
      over.run.screen.ends_with("Input an integer < 500 \n\nRequired level 501 Space available for 500" + stopLines(3)))
      << over.run.screen;
  EXPECT_TRUE(contains(over.echo(), crlf(" \n Required level 501 Space available for 500\n")));
  EXPECT_EQ(at.run.status, 0) << at.run.errors;
}

// A run of `cycles` cycles from the VEC file of an earlier run on the same
// data, written as `vec`: the cycle count and the step length go on.
// Returns the stress of its first progress line.
inline double expectCarriedOn(const Session& next, const VecData& earlier, const std::string& cycles,
                              const std::string& vec) {
  EXPECT_EQ(next.run.status, 0) << next.run.errors;
  std::vector<Progress> p = progress(next.run.screen);
  EXPECT_FALSE(p.empty());
  if (p.empty()) return NAN;
  char first[16], last[16];
  const int total = earlier.cycles + std::atoi(cycles.c_str());
  std::snprintf(first, sizeof first, "%3d", earlier.cycles + 1);
  std::snprintf(last, sizeof last, "%3d", total);
  EXPECT_EQ(p.front().after, first);
  EXPECT_NEAR(p.front().step, earlier.step, 5e-6);
  EXPECT_TRUE(contains(next.run.screen, std::string("% after ") + last + " cycles"));
  EXPECT_EQ(parseVec(next.file(vec)).cycles, total);
  return p.front().stress;
}

// A run that takes only the coordinates of its start file: the count starts
// at 1 and the step length at 0.2, and the first stress is that of the same
// start on the same values.
inline void expectStartedAfresh(const Session& s, double stress) {
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::vector<Progress> q = progress(s.run.screen);
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q.front().after, "  1");
  EXPECT_EQ(q.front().step, 0.2);
  EXPECT_EQ(q.front().stress, stress);
}

}  // namespace mdstest
