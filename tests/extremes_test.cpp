// A sweep of the programs over extreme but valid data: values of about
// 1e-150, 1e150 and 1e200 in every file a program reads. Whatever stop a
// run ends with, one that ends with stop 0 has written no field of
// asterisks into a result file: every value of the suite's result files is
// edited in a field that holds any finite value, so asterisks there stand
// for a value that is not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datafiles.h"
#include "drive.h"
#include "extremedata.h"
#include "scalingruns.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::Rows;
using mdstest::writeFile;

using Files = std::map<std::string, std::string>;

// Points of a plane and of a sphere (two angles), about 1 in size.
Rows planePoints(std::size_t n, unsigned seed) {
  Rows r;
  for (const auto& p : mdstest::randomPlane(static_cast<int>(n), seed)) r.push_back({p.real() - 0.5, p.imag() - 0.5});
  return r;
}

// The triadic distances of seven points of a plane, multiplied by f.
std::string triads(double f) {
  const Rows p = planePoints(7, 3);
  std::vector<double> values;
  for (std::size_t a = 2; a < p.size(); ++a)
    for (std::size_t b = 1; b < a; ++b)
      for (std::size_t c = 0; c < b; ++c) {
        double s = 0.0;
        for (std::size_t k = 0; k < 2; ++k)
          s += std::pow(p[a][k] - p[b][k], 2) + std::pow(p[a][k] - p[c][k], 2) + std::pow(p[b][k] - p[c][k], 2);
        values.push_back(std::sqrt(s) * f);
      }
  return mdstest::disFile("Seven points of a plane", 7, values, {});
}

// A SHE file of ten pairs about f in size.
std::string pairs(double f) {
  std::string s = pad("Ten pairs", 75) + " SHEP\n  10 3\n";
  for (int k = 1; k <= 10; ++k) {
    char code[16];
    std::snprintf(code, sizeof code, "%8d", k);
    s += code + mdstest::g169(0.1 * k * f) + mdstest::g169((0.1 * k + 0.03 * (k % 3)) * f) +
         mdstest::g169(0.1 * k * f) + "\n";
  }
  return crlf(s);
}

// The three-way dissimilarities of the tests of Morvath (eight objects,
// five matrices), multiplied by f.
std::string threeWay(double f) {
  std::vector<std::string> r = mdstest::records(readFile(mdstest::dataFile("morvath_known.dis")));
  std::string s = r[0] + "\n" + r[1] + "\n";
  for (std::size_t k = 2; k < r.size(); ++k)
    s += (k < 2 + 28 * 5 ? mdstest::g169(mdstest::fieldValue(r[k]) * f) : r[k]) + "\n";
  return crlf(s);
}

// An unfolding table: the distances of six row points to four column
// points of a plane, multiplied by f.
std::string unfolding(double f) {
  const Rows rows = planePoints(6, 11), columns = planePoints(4, 12);
  std::string s = pad("Six rows, four columns", 80) + "\n  6  4\n";
  for (const auto& a : rows)
    for (const auto& b : columns) s += mdstest::g169(std::hypot(a[0] - b[0], a[1] - b[1]) * f) + "\n";
  return crlf(s);
}

struct Case {
  const char* program;
  std::function<Files(double)> files;
  std::function<std::string(double)> answers;
};

std::function<std::string(double)> fixed(const std::string& answers) {
  return [answers](double) { return answers; };
}

std::vector<Case> cases() {
  auto roads = [](double f) { return Files{{"data.dis", mdstest::roads(f / 1000.0)}}; };
  auto roadsAndStart = [](double f) {
    return Files{{"data.dis", mdstest::roads(0.001)}, {"start.vec", mdstest::roadStart(f / 1000.0)}};
  };
  auto arrests = [](double f) { return Files{{"DATA.VEC", mdstest::arrests(f / 100.0)}}; };
  auto plane = [](double f) {
    return Files{{"C.VEC", mdstest::vecFile("Points of a plane", mdstest::scaled(planePoints(12, 7), f))}};
  };
  std::vector<Case> c = {
      {"fostrel", roads, fixed("data.dis\necho.txt\n\n2\n30\nout.vec\nout.she\n\n")},
      {"fostrel", roadsAndStart, fixed("data.dis\necho.txt\nstart.vec\n2\n30\nout.vec\nout.she\n\n")},
      // A single cycle: one picture, or none where the fit is perfect at once.
      {"harnock", roads,
       [](double f) { return std::string("data.dis\necho.txt\n\n2\n1\n0\n") + (f < 1.0 ? "" : "\n") + "out.vec\nout.she\n\n"; }},
      {"quenrik", [](double f) { return Files{{"data.dis", triads(f)}}; },
       fixed("data.dis\necho.txt\n\n2\n30\nout.vec\nout.she\n\n")},
      {"jarvond", roads, fixed("data.dis\necho.txt\n\n30\nout.vec\nout.she\n\n")},
      {"jarvond", roadsAndStart, fixed("data.dis\necho.txt\nstart.vec\n30\nout.vec\nout.she\n\n")},
      {"nesbrin", roads, fixed("data.dis\necho.txt\n\n2\n30\nout.vec\n\n")},
      {"nesbrin", roadsAndStart, fixed("data.dis\necho.txt\nstart.vec\n2\n30\nout.vec\n\n")},
      {"trennow", roads, fixed("data.dis\necho.txt\nY\nout.vec\n\n")},
      {"yarbeck", roads, fixed("data.dis\necho.txt\n\n3\n5\nout.vec\n\n")},
      // One eigenvalue wanted where the count is asked; where it is not, the
      // 1 is an answer of no meaning to the question that follows, which is
      // asked again.
      {"tolvane", arrests, fixed("DATA.VEC\necho.txt\nN\n1\n1\n1\nN\nout.dis\n\n")},
      {"tolvane", arrests, fixed("DATA.VEC\necho.txt\nY\n1\n1\n1\nY\nout.dis\nout2.dis\n\n")},
      {"pirrow", arrests, fixed("DATA.VEC\necho.txt\nout.dis\nN\n\n")},
      {"pirrow", arrests, fixed("DATA.VEC\necho.txt\nout.dis\nY\n\n")},
      {"gristel", arrests, fixed("DATA.VEC\necho.txt\nn\nn\n2\nN\n\n\nS\n")},
      {"lumbrey", plane, fixed("C.VEC\nN\n\n\nS\n")},
      {"galtwy", [](double f) { return Files{{"F.SHE", pairs(f)}}; }, fixed("F.SHE\n\n\n")},
      {"kalvern", plane, fixed("C.VEC\nC.LST\n\nY\n\nN\nN\n\n\n\n\n\n\n\n")},
      {"sellick", arrests, fixed("DATA.VEC\necho.lst\ny\n0.5\ny\nX.VEC\nY.VEC\n")},
      {"sellick", arrests, fixed("DATA.VEC\necho.lst\nn\nn\n1\ny\nX.VEC\nY.VEC\n")},
      {"ferrish", arrests, fixed("ECHO.LST\nDATA.VEC\nN\nN\nT.UNF\n\n")},
      {"ferrish", arrests, fixed("ECHO.LST\nDATA.VEC\nY\nN\nT.UNF\n\n")},
      {"ferrish", arrests, fixed("ECHO.LST\nDATA.VEC\nY\nY\nT.UNF\n\n")},
      {"welbric",
       [](double f) {
         return Files{{"DATA.VEC", mdstest::arrests(f / 100.0)}, {"MORE.VEC", mdstest::arrests(f / 100.0, 8)}};
       },
       fixed("DATA.VEC\nMORE.VEC\nJ.VEC\n\n")},
      {"hobkirt", arrests, fixed("DATA.VEC\nout.vec\n1 2 3\n10\n\n")},
      {"orlamb", [](double f) { return Files{{"DATA.VEC", mdstest::arrests(f / 100.0, 8)}}; },
       fixed("DATA.VEC\nout.vec\n\n")},
      {"zelmont", plane, fixed("C.VEC\necho.txt\n     2\ny\ny\nout.vec\n\n")},
      {"trumond", arrests, fixed("DATA.VEC\nout.csv\n\n")},
      {"wendrel",
       [](double f) {
         Rows mobile;
         for (const auto& p : planePoints(12, 7))
           mobile.push_back({0.6 * p[0] - 0.8 * p[1] + 0.3, 0.8 * p[0] + 0.6 * p[1] - 0.1});
         mobile[4][0] += 0.05;
         return Files{{"T.VEC", mdstest::vecFile("Points of a plane", mdstest::scaled(planePoints(12, 7), f))},
                      {"M.VEC", mdstest::vecFile("The same points turned", mdstest::scaled(mobile, f))}};
       },
       fixed("echo.txt\nT.VEC\nM.VEC\nout.vec\n\n")},
      {"morvath", [](double f) { return Files{{"data.dis", threeWay(f)}}; },
       fixed("data.dis\necho.lst\n0\n0\n2\n\n\n\ny\nind.vec\natt.vec\n\n")},
      {"drisket", [](double f) { return Files{{"data.unf", unfolding(f)}}; },
       fixed("data.unf\necho.lst\nx.vec\ny.vec\n2\n1e-10\n50\n\n")},
      {"aldrum", [](double) { return Files{}; },
       [](double f) {
         std::string typed;
         for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) {
           char buf[32];
           std::snprintf(buf, sizeof buf, "%.4E\n", v * f);
           typed += buf;
         }
         return "y\necho.txt\nout.dis\nTyped\n4\n" + typed + "A\nB\nC\nD\n\n";
       }},
  };
  for (int k : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
    for (const char* standardise : {"N", "Y"}) {
      const std::string parameters = k == 2 ? "1\n2\n0.5\n1\n" : k == 5 ? "3\n" : "";
      c.push_back({"parnow", arrests,
                   fixed("echo.txt\n" + std::to_string(k) + "\nN\n" + standardise + "\nDATA.VEC\n\nout.dis\n" +
                         parameters + "\n")});
    }
  for (int k : {1, 10}) {
    c.push_back({"parnow", [](double f) { return Files{{"DATA.VEC", mdstest::arrests(f / 100.0, 8)}}; },
                 fixed("echo.txt\n" + std::to_string(k) + "\nY\nN\nDATA.VEC\n\nout.dis\n\n")});
  }
  return c;
}

bool isEcho(const std::string& name) {
  for (const char* e : {"echo", "ECHO", ".LST", ".lst"})
    if (name.find(e) != std::string::npos) return true;
  return false;
}

TEST(Extremes, NoStopZeroWritesAValueThatIsNotFinite) {
  for (const Case& c : cases())
    for (double f : {1e-150, 1e150, 1e200}) {
      char what[64];
      std::snprintf(what, sizeof what, "%s on values of %g", c.program, f);
      const std::string dir = mdstest::freshDir(c.program);
      const Files inputs = c.files(f);
      for (const auto& [name, text] : inputs) writeFile(dir + "/" + name, text);
      mdstest::Run r =
          mdstest::runProgram(c.program, dir, c.answers(f), {}, {{"MDS_ADAPTOR", "vga"}, {"MDS_PICTURES", dir}});
      EXPECT_FALSE(r.timedOut) << what;
      if (r.status != 0) continue;
      for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (inputs.count(name) || isEcho(name) || entry.path().extension() == ".png") continue;
        const std::string text = readFile(entry.path().string());
        const std::size_t at = text.find("**");
        EXPECT_EQ(at, std::string::npos) << what << ", " << name << ": "
                                         << text.substr(at == std::string::npos ? 0 : text.rfind('\n', at) + 1, 80);
      }
    }
}

}  // namespace
