// Results whose sums overflow or vanish: where only an intermediate would
// leave the range of doubles, the programs form it in a scaled form and
// write the right value, checked against the same run on the data in
// ordinary units or against figures computed in 50-digit arithmetic
// (tests/data/overflow_reference.py); where the result itself lies beyond
// the range, the run ends with a message and a stop of the program's own,
// and no result file is written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datafiles.h"
#include "drive.h"
#include "extremedata.h"
#include "reference.h"
#include "scalingruns.h"

namespace {

using mdstest::crlf;
using mdstest::digits5;
using mdstest::pad;
using mdstest::readFile;
using mdstest::roads;
using mdstest::roadStart;
using mdstest::Rows;
using mdstest::scaled;
using mdstest::vecFile;
using mdstest::writeFile;

const std::vector<double>& reference(const std::string& name) {
  return mdstest::referenceCase("overflow_reference.txt", name);
}

// The values of the file's records from `first` on, one a record.
std::vector<double> recordValues(const std::string& text, std::size_t first, std::size_t count) {
  std::vector<std::string> r = mdstest::records(text);
  std::vector<double> v;
  for (std::size_t k = first; k < first + count && k < r.size(); ++k) v.push_back(mdstest::fieldValue(r[k]));
  return v;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, double rel, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < want.size(); ++k)
    EXPECT_NEAR(got[k], want[k], rel * std::fabs(want[k])) << what << " value " << k + 1;
}

// The records of a VEC file after the size record, their numbers divided
// by f: the mantissas of a run in other units.
std::vector<double> vecValues(const std::string& text, double f) {
  std::vector<double> v;
  for (const auto& row : mdstest::readVecRecords(text).rows)
    for (double x : row) v.push_back(x / f);
  return v;
}

// The number in the field of `width` characters after `label` in text.
double numberAfter(const std::string& text, const std::string& label, std::size_t width) {
  const std::size_t at = text.find(label);
  return at == std::string::npos ? NAN : mdstest::fieldValue(text.substr(at + label.size(), width));
}

// A VEC file with every value times f, five digits at any exponent: the
// same digits in any units.
std::string vecInUnits(const std::string& text, double f) {
  const std::vector<std::string> r = mdstest::records(text);
  const mdstest::VecRecords v = mdstest::readVecRecords(text);
  std::string s = r[0] + "\n" + r[1] + "\n";
  for (std::size_t i = 0; i < v.rows.size(); ++i) {
    s += v.labels[i];
    for (double x : v.rows[i]) s += digits5(x * f);
    s += "\n";
  }
  return crlf(s);
}

// The normalisation makes a run of the non-metric programs independent of
// the units of its start, and their order alone of those of the data: the
// same start written in units of 1e160, the data and the start in units of
// 1e200, and the data in units of 1e-150 (whose ties are judged on their
// own scale), give the run of the ordinary units, line for line.
TEST(Overflow, StartsInOtherUnitsGiveTheSameRun) {
  struct Case {
    const char* program;
    std::vector<std::string> answers;  // after the data, echo and start names
  } cases[] = {
      {"fostrel", {"2", "30", "out.vec", "out.she"}},
      {"harnock", {"2", "3", "0", "", "", "out.vec", "out.she"}},
  };
  struct Units {
    double data, start;
  } units[] = {{1.0, 1e160}, {1e200, 1e200}, {1e-150, 1.0}};
  for (const Case& c : cases) {
    auto run = [&](double data, double start) {
      std::string dir = mdstest::freshDir(c.program);
      writeFile(dir + "/data.dis", roads(data));
      writeFile(dir + "/start.vec", roadStart(start));
      std::vector<std::string> answers = {"data.dis", "echo.txt", "start.vec"};
      answers.insert(answers.end(), c.answers.begin(), c.answers.end());
      mdstest::Session s = mdstest::scalingRun(c.program, dir, answers);
      EXPECT_EQ(s.run.status, 0) << c.program << s.run.errors;
      return s;
    };
    mdstest::Session plain = run(1.0, 1.0);
    ASSERT_NE(plain.run.screen.find("Stress  "), std::string::npos) << plain.run.screen;
    for (const Units& u : units) {
      char what[80];
      std::snprintf(what, sizeof what, "%s, data in units of %g, start in units of %g", c.program, u.data, u.start);
      mdstest::Session other = run(u.data, u.start);
      EXPECT_EQ(other.run.screen, plain.run.screen) << what;
      EXPECT_EQ(other.file("out.vec"), plain.file("out.vec")) << what;
      // The pairs in the same order with the same distances and
      // disparities, their dissimilarities in the units of the data.
      std::vector<std::string> got = mdstest::records(other.file("out.she"));
      std::vector<std::string> want = mdstest::records(plain.file("out.she"));
      ASSERT_EQ(got.size(), want.size()) << what;
      for (std::size_t k = 2; k < want.size(); ++k) {
        EXPECT_EQ(got[k].substr(0, 8) + got[k].substr(24), want[k].substr(0, 8) + want[k].substr(24)) << what;
        const double delta = mdstest::fieldValue(want[k].substr(8, 16)) * u.data;
        EXPECT_NEAR(mdstest::fieldValue(got[k].substr(8, 16)), delta, 1e-9 * delta) << what;
      }
    }
  }
}

// A start of identical points is refused at any scale, and the run starts
// at random; before, the sums of squares of a start in units of 1e160
// overflowed, the test of identical points passed on a NaN and the run
// went on from a configuration of zeros.
TEST(Overflow, StartsOfIdenticalPointsAtAnyScale) {
  const char* refused = "\nA starting vector of identical points is unacceptable\n";
  struct Case {
    const char* program;
    std::vector<std::string> answers;
  } cases[] = {
      {"fostrel", {"2", "5", "out.vec", "out.she"}},
      {"jarvond", {"5", "out.vec", "out.she"}},
      {"nesbrin", {"2", "5", "out.vec"}},
  };
  for (const Case& c : cases)
    for (double f : {1.0, 1e160, 1e300}) {
      std::string dir = mdstest::freshDir(c.program);
      writeFile(dir + "/data.dis", roads(1.0));
      std::string start = pad("Twenty-one copies", 80) + "\n 21  2\n";
      std::vector<std::string> r = mdstest::records(roads(1.0));
      for (std::size_t i = 0; i < 21; ++i) start += r[212 + i].substr(0, 8) + digits5(1.5 * f) + digits5(-2.5 * f) + "\n";
      writeFile(dir + "/start.vec", crlf(start));
      std::vector<std::string> answers = {"data.dis", "echo.txt", "start.vec"};
      answers.insert(answers.end(), c.answers.begin(), c.answers.end());
      mdstest::Session s = mdstest::scalingRun(c.program, dir, answers);
      EXPECT_EQ(s.run.status, 0) << c.program << " x" << f << s.run.errors;
      EXPECT_NE(s.run.screen.find(refused), std::string::npos) << c.program << " x" << f << s.run.screen;
    }
}

// Parnow's measures where their sums of squares, powers or products
// overflow or vanish while the measure itself lies in the range, against
// the figures in 50-digit arithmetic: three rows of values about 1e200 and
// about 1e-170 under every measure but the Mahalanobis distance; those
// whose sums overflow first near the top of the range there; Minkowski's
// lambda 80 on values of 12000 to 41000; Euclid on values of 1e199; and a
// column of -1.5e308 to 1.5e308 scaled to [0, 1].
TEST(Overflow, ParnowMeasuresInTheirScaledForms) {
  const Rows three = {{1, 2, 3}, {4, 1, 2}, {2, 5, 1}};
  const Rows top = {{1.5e308, 0.9e308, 1.2e308}, {1.7e308, 1.1e308, 0.8e308}, {0.6e308, 1.6e308, 1.0e308}};
  struct Case {
    std::string name;
    Rows rows;
    int measure;
    std::string standardise = "N";
  };
  std::vector<Case> cases = {
      {"parnow_minkowski80", {{12000, 30000}, {25000, 41000}, {14000, 22000}}, 5},
      {"parnow_euclid199", scaled({{1, 6}, {3, 7}, {5, 1}}, 1e199), 1},
      {"parnow_standardised", {{-1.5e308, 2}, {0, 5}, {1.5e308, 3}}, 1, "Y"},
  };
  for (int k : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11}) {
    cases.push_back({"parnow_large" + std::to_string(k), scaled(three, 1e200), k});
    cases.push_back({"parnow_small" + std::to_string(k), scaled(three, 1e-170), k});
  }
  for (int k : {6, 7, 8, 9, 10}) cases.push_back({"parnow_top" + std::to_string(k), top, k});
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("parnow");
    writeFile(dir + "/DATA.VEC", vecFile("Extreme rows", c.rows));
    std::string parameters;
    if (c.measure == 2) parameters = "1\n2\n0.5\n";
    if (c.measure == 5) parameters = c.name == "parnow_minkowski80" ? "80\n" : "3\n";
    mdstest::Run r = mdstest::runProgram(
        "parnow", dir,
        "echo.txt\n" + std::to_string(c.measure) + "\nN\n" + c.standardise + "\nDATA.VEC\n\nout.dis\n" + parameters + "\n");
    ASSERT_EQ(r.status, 0) << c.name << r.errors << r.screen;
    const std::vector<double>& want = reference(c.name);
    expectNear(recordValues(readFile(dir + "/out.dis"), 2, want.size()), want, 1e-8, c.name);
  }
}

// Tolvane's eigen weighting of scores near the top of the range: data in
// units of 1e76 give the run of the ordinary units with the eigenvalue in
// units of 1e152 and the dissimilarities in units of 1e76, and those in
// units of 1e-150 likewise at the foot of the range; a beta of -50
// on a column holding 1.0 and 1.00001 gives scores of 1e250 and the
// eigenvalue, weights and dissimilarities of the 50-digit figures.
TEST(Overflow, TolvaneWeightsFromScoresNearTheTop) {
  const Rows four = {{1.5, 2.0, 3.25}, {2.5, 0.5, 1.0}, {4.0, 3.0, 2.0}, {0.25, 1.75, 4.5}};
  const std::vector<std::string> cts = {"A   CTS ", "B   CTS ", "C   CTS "};
  auto run = [&](const Rows& rows, const std::string& beta) {
    std::string dir = mdstest::freshDir("tolvane");
    writeFile(dir + "/DATA.VEC", vecFile("Pupils", rows, cts));
    mdstest::Run r = mdstest::runProgram("tolvane", dir, "DATA.VEC\necho.txt\nN\n1\n" + beta + "\nN\nout.dis\n\n");
    EXPECT_EQ(r.status, 0) << r.errors << r.screen;
    return std::make_pair(r, readFile(dir + "/out.dis"));
  };
  // The eigenvalue list and the weights table of a screen.
  auto eigenvalue = [](const std::string& screen) {
    std::size_t at = screen.find("\nSelected eigen value is ");
    return at == std::string::npos ? 0.0 : mdstest::fieldValue(screen.substr(at + 25, 16));
  };
  auto weights = [](const std::string& screen) {
    std::vector<double> w;
    std::size_t at = screen.find("Sorted Normalised weights\n");
    std::vector<std::string> l = mdstest::lines(at == std::string::npos ? "" : screen.substr(at));
    for (std::size_t k = 1; k <= 3 && k < l.size(); ++k) w.push_back(mdstest::fieldValue(l[k].substr(14, 16)));
    return w;
  };

  auto [plain, plainDis] = run(four, "1");
  auto [large, largeDis] = run(scaled(four, 1e76), "1");
  EXPECT_NEAR(eigenvalue(large.screen) / 1e152, eigenvalue(plain.screen), 1e-8 * eigenvalue(plain.screen));
  expectNear(weights(large.screen), weights(plain.screen), 1e-9, "weights");
  std::vector<double> want = recordValues(plainDis, 2, 6);
  for (double& v : want) v *= 1e76;
  expectNear(recordValues(largeDis, 2, 6), want, 1e-8, "individuals");

  // Scores of 1e-150, whose eigenvalue of 1e-300 was once taken for zero
  // ("No appropriate eigen values located", stop 6).
  auto [small, smallDis] = run(scaled(four, 1e-150), "1");
  EXPECT_NEAR(eigenvalue(small.screen) / 1e-300, eigenvalue(plain.screen), 1e-8 * eigenvalue(plain.screen));
  expectNear(weights(small.screen), weights(plain.screen), 1e-9, "weights of small scores");
  want = recordValues(plainDis, 2, 6);
  for (double& v : want) v *= 1e-150;
  expectNear(recordValues(smallDis, 2, 6), want, 1e-8, "individuals of small scores");

  auto [near, nearDis] = run({{1.0, 2.0, 3.5}, {1.00001, 4.0, 1.5}}, "-50");
  EXPECT_NEAR(eigenvalue(near.screen), reference("tolvane_near_eigenvalue")[0],
              1e-8 * reference("tolvane_near_eigenvalue")[0]);
  expectNear(weights(near.screen), reference("tolvane_near_weights"), 1e-8, "weights of beta -50");
  expectNear(recordValues(nearDis, 2, 1), reference("tolvane_near_individuals"), 1e-8, "individuals of beta -50");
}

// Zelmont places the points in the sectors of planes through their centre,
// which their units do not change: the same configuration in units of
// 1e200 gets the same categories, where the lengths of its points used to
// overflow and end the run with "No angle located".
TEST(Overflow, ZelmontCategoriesAtAnyScale) {
  auto run = [](double f) {
    std::string dir = mdstest::freshDir("zelmont");
    writeFile(dir + "/P.VEC", vecFile("Points", scaled({{1.0, 0.5}, {-0.75, 1.25}, {0.25, -1.5}, {1.75, 1.0},
                                                        {-1.25, -0.5}, {0.5, 2.0}, {-0.25, 0.75}, {2.0, -0.25}},
                                                       f)));
    mdstest::Run r = mdstest::runProgram("zelmont", dir, "P.VEC\necho.txt\n     3\ny\ny\nout.vec\n\n");
    EXPECT_EQ(r.status, 0) << f << r.errors << r.screen;
    return mdstest::readVecRecords(readFile(dir + "/out.vec")).rows;
  };
  std::vector<std::vector<double>> plain = run(1.0);
  ASSERT_EQ(plain.size(), 8u);
  EXPECT_EQ(run(1e200), plain);
  EXPECT_EQ(run(1e-150), plain);
}

// Wendrel's fit turns with the points and scales with the ratio of their
// units: the made-up points of its tests in units of 1e-150, 1e150 and
// 1e200 give the statistic and the scale factor of vegan's procrustes
// (wendrel_reference.R), the messages of the ordinary units and the fitted
// points in the units of the data. The products of C C' vanished or
// overflowed there: a wrong fit, or a file of asterisks at stop 0.
TEST(Overflow, ProcrustesFitsInAnyUnits) {
  const std::string target = readFile(mdstest::dataFile("wendrel-target.vec"));
  const std::string mobile = readFile(mdstest::dataFile("wendrel-mobile.vec"));
  const double statistic = mdstest::referenceCase("wendrel_reference.txt", "statistic")[0];
  const double scale = mdstest::referenceCase("wendrel_reference.txt", "scale")[0];
  struct Fit {
    mdstest::Run run;
    std::string echo, out;
  };
  auto run = [&](double f) {
    const std::string dir = mdstest::freshDir("wendrel");
    writeFile(dir + "/target.vec", vecInUnits(target, f));
    writeFile(dir + "/mobile.vec", vecInUnits(mobile, f));
    Fit fit{mdstest::runProgram("wendrel", dir, "echo.lst\ntarget.vec\nmobile.vec\nout.vec\n\n"), "", ""};
    fit.echo = readFile(dir + "/echo.lst");
    fit.out = readFile(dir + "/out.vec");
    return fit;
  };
  const Fit plain = run(1.0);
  ASSERT_EQ(plain.run.status, 0) << plain.run.screen;
  for (double f : {1e-150, 1e150, 1e200}) {
    SCOPED_TRACE(f);
    const Fit other = run(f);
    ASSERT_EQ(other.run.status, 0) << other.run.screen;
    EXPECT_NEAR(numberAfter(other.echo, " Procrustes statistic ", 19), statistic, 1e-9 * statistic);
    EXPECT_NEAR(numberAfter(other.echo, " Estimated scale factor ", 16), scale, 1e-8 * scale);
    EXPECT_EQ(mdstest::withoutNumbers(other.echo), mdstest::withoutNumbers(plain.echo));
    expectNear(vecValues(other.out, f), vecValues(plain.out, 1.0), 5e-5, "fitted points");
  }
}

// Drisket unfolds the planted distances of its tests in units of 1e-150
// and 1e150, the criterion typed in the square of the unit, as in ordinary
// units: the distances between the row and the column points are the
// dissimilarities. The cross products of the start vanished or overflowed
// there, and the runs ended with "Null vector" or a mean square error of
// asterisks.
TEST(Overflow, UnfoldingInAnyUnits) {
  const Rows rows = {{0, 0}, {3, 1}, {-2, 2}, {1, -3}, {4, 4}, {-3, -1}, {2, -1}, {-1, 3}, {2.5, -2.5}};
  const Rows columns = {{1, 1}, {-1, 3}, {3, -2}, {-2, -2}, {0, 4}, {2, 0.5}};
  Rows d;
  for (const auto& r : rows) {
    d.emplace_back();
    for (const auto& c : columns) d.back().push_back(std::hypot(r[0] - c[0], r[1] - c[1]));
  }
  struct Units {
    double unit;
    const char* criterion;
  } units[] = {{1.0, "1e-20"}, {1e-150, "1e-320"}, {1e150, "1e-20"}};
  for (const Units& u : units) {
    SCOPED_TRACE(u.unit);
    const std::string dir = mdstest::freshDir("drisket");
    std::string unf = pad("Planted", 80) + "\n  9  6\n";
    for (const auto& row : d)
      for (double v : row) unf += mdstest::g169(v * u.unit) + "\n";
    writeFile(dir + "/data.unf", crlf(unf));
    const std::string answers = "data.unf\necho.lst\nx.vec\ny.vec\n2\n" + std::string(u.criterion) + "\n1000\n\n";
    mdstest::Run r = mdstest::runProgram("drisket", dir, answers);
    ASSERT_EQ(r.status, 0) << r.screen;
    EXPECT_EQ(r.screen.find("Negative eigen value"), std::string::npos) << r.screen;
    const Rows x = mdstest::readVecRecords(readFile(dir + "/x.vec")).rows;
    const Rows y = mdstest::readVecRecords(readFile(dir + "/y.vec")).rows;
    ASSERT_EQ(x.size(), rows.size());
    ASSERT_EQ(y.size(), columns.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < columns.size(); ++j)
        EXPECT_NEAR(std::hypot(x[i][0] - y[j][0], x[i][1] - y[j][1]) / u.unit, d[i][j], 1e-3) << i + 1 << "," << j + 1;
  }
}

// Morvath's scalar products are scaled to unit sum of squares, so the
// units of the dissimilarities change nothing: the three-way data of its
// tests in units of 1e-150, 1e150, 1e200 and 1e300, and three objects in
// units of 1e200, give the messages and the weights of the ordinary units.
// Their squares vanished or overflowed: a run on matrices of zeros, or
// stop 10.
TEST(Overflow, ThreeWayDataInAnyUnits) {
  const std::vector<std::string> known = mdstest::records(readFile(mdstest::dataFile("morvath_known.dis")));
  auto eightObjects = [&](double f) {
    std::string s = known[0] + "\n" + known[1] + "\n";
    for (std::size_t k = 2; k < known.size(); ++k)
      s += (k < 2 + 28 * 5 ? mdstest::g169(mdstest::fieldValue(known[k]) * f) : known[k]) + "\n";
    return crlf(s);
  };
  auto threeObjects = [](double f) {
    std::string s = "Three objects\n  3  2\n";
    for (double v : {1.0, 2.0, 1.5, 1.0, 2.0, 1.4}) s += mdstest::g169(v * f) + "\n";
    return crlf(s);
  };
  struct Outcome {
    std::string echo, ind, att;
  };
  auto run = [](const std::string& dis) {
    const std::string dir = mdstest::freshDir("morvath");
    writeFile(dir + "/data.dis", dis);
    mdstest::Run r = mdstest::runProgram("morvath", dir, "data.dis\necho.lst\n0\n0\n2\n\n\n\ny\nind.vec\natt.vec\n\n");
    EXPECT_EQ(r.status, 0) << r.screen;
    return Outcome{readFile(dir + "/echo.lst"), readFile(dir + "/ind.vec"), readFile(dir + "/att.vec")};
  };
  struct Case {
    const char* what;
    std::function<std::string(double)> dis;
    std::vector<double> units;
  } cases[] = {
      {"eight objects", eightObjects, {1e-150, 1e150, 1e200, 1e300}},
      {"three objects", threeObjects, {1e200}},
  };
  for (const Case& c : cases) {
    const Outcome plain = run(c.dis(1.0));
    ASSERT_NE(plain.att, "") << c.what;
    for (double f : c.units) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(f);
      const Outcome other = run(c.dis(f));
      EXPECT_EQ(mdstest::withoutNumbers(other.echo), mdstest::withoutNumbers(plain.echo));
      expectNear(vecValues(other.ind, 1.0), vecValues(plain.ind, 1.0), 1e-4, "individuals");
      expectNear(vecValues(other.att, 1.0), vecValues(plain.att, 1.0), 1e-4, "attributes");
    }
  }
}

// Classical scaling of the road distances in units of 1e100, 1e-9 and
// 1e-150 gives the messages, the table and the configuration of the
// ordinary units. In units of 1e100 the double centred matrix holds values
// of 1e206 whose squares the eigen solver forms. In the small units the
// eigenvalues are judged against the largest: before, those below 1.0E-5
// showed as 0 and those below 1.0E-11 were taken as not positive, so that
// two dimensions were saved at 1e-9 and none at 1e-150 ("No eigen value is
// positive", stop 8).
TEST(Overflow, ClassicalScalingInAnyUnits) {
  auto run = [](double f) {
    std::string dir = mdstest::freshDir("trennow");
    writeFile(dir + "/data.dis", roads(f));
    mdstest::Run r = mdstest::runProgram("trennow", dir, "data.dis\necho.txt\nY\nout.vec\n\n");
    EXPECT_EQ(r.status, 0) << f << r.errors << r.screen;
    return std::make_pair(readFile(dir + "/echo.txt"), readFile(dir + "/out.vec"));
  };
  const auto [plainEcho, plainVec] = run(1.0);
  const std::vector<double> plain = vecValues(plainVec, 1.0);
  ASSERT_EQ(plain.size(), 21u * 5u);
  for (double f : {1e100, 1e-9, 1e-150}) {
    SCOPED_TRACE(f);
    const auto [echo, vec] = run(f);
    EXPECT_EQ(mdstest::withoutNumbers(echo), mdstest::withoutNumbers(plainEcho));
    expectNear(vecValues(vec, f), plain, 2e-5, "coordinates");
  }
}

// Results that lie beyond the range themselves: each run ends with its
// message and the program's own stop, and writes no result.
TEST(Overflow, ResultsBeyondTheRangeEndTheRun) {
  struct File {
    std::string name, text;
  };
  const Rows small = {{1, 2, 0}, {2, 1, 1}, {0, 3, 2}, {3, 0, 1}, {1, 1, 3}, {2, 2, 2}, {4, 3, 0}};
  const Rows pupils = {{1.5, 2.0, 3.25}, {2.5, 0.5, 1.0}, {4.0, 3.0, 2.0}, {0.25, 1.75, 4.5}};
  std::string she = pad("Pairs", 75) + " SHEP\n   3 3\n";
  for (int k = 1; k <= 3; ++k)
    she += "       " + std::to_string(k) + mdstest::g169(k * 1e200) + mdstest::g169(k * 2e199) +
           mdstest::g169(k * 3e199) + "\n";
  struct Case {
    const char* what;
    const char* program;
    std::vector<File> files;
    std::string answers;
    int stop;
    std::string message;
    std::vector<std::string> unwritten;
    std::map<std::string, std::string> env = {};
  } cases[] = {
      {"nesbrin from a start in units of 1e160",
       "nesbrin",
       {{"data.dis", roads(1.0)}, {"start.vec", roadStart(1e160)}},
       "data.dis\necho.txt\nstart.vec\n2\n30\nout.vec\n\n",
       8,
       "The criterion is too large to scale, the solution overflows",
       {"out.vec"}},
      {"yarbeck on dissimilarities of 1e200",
       "yarbeck",
       {{"data.dis", roads(1e200)}},
       "data.dis\necho.txt\n\n3\n5\nout.vec\n\n",
       7,
       "The dissimilarities are too large to scale, the solution overflows",
       {"out.vec"}},
      {"parnow on values of -1e308 and 1e308",
       "parnow",
       {{"DATA.VEC", vecFile("Opposite ends", {{-1e308, 1}, {1e308, 2}, {0, 3}})}},
       "echo.txt\n1\nN\nN\nDATA.VEC\n\nout.dis\n\n",
       10,
       "The data are too large to measure, the dissimilarities overflow",
       {}},
      {"gristel on data of 1e154",
       "gristel",
       {{"DATA.VEC", vecFile("Seven individuals", scaled(small, 1e154), {"VAL1RED ", "VAL2LBLU", "VAL3LMAG"})}},
       "DATA.VEC\necho.txt\nn\nn\n2\nN\n\n\nS\n",
       8,
       "The data are too large to plot, the solution overflows",
       {"gristel-001.png"},
       {{"MDS_ADAPTOR", "vga"}}},
      {"wendrel fitting points of 1e-300 to points of 1e300",
       "wendrel",
       {{"target.vec", vecInUnits(readFile(mdstest::dataFile("wendrel-target.vec")), 1e300)},
        {"mobile.vec", vecInUnits(readFile(mdstest::dataFile("wendrel-mobile.vec")), 1e-300)}},
       "echo.lst\ntarget.vec\nmobile.vec\nout.vec\n\n",
       16,
       "The configurations are too large to fit, the solution overflows",
       {}},
      {"drisket on dissimilarities of 1e200",
       "drisket",
       {{"data.unf", crlf(pad("Large", 80) + "\n  3  2\n" + mdstest::g169(1e200) + "\n" + mdstest::g169(2e200) + "\n" +
                          mdstest::g169(1.5e200) + "\n" + mdstest::g169(1e200) + "\n" + mdstest::g169(2e200) + "\n" +
                          mdstest::g169(1.4e200) + "\n")}},
       "data.unf\necho.lst\nx.vec\ny.vec\n2\n0\n10\n\n",
       11,
       "The dissimilarities are too large to scale, the solution overflows",
       {}},
      {"tolvane on scores of 1e200, whose product overflows",
       "tolvane",
       {{"DATA.VEC", vecFile("Pupils", scaled(pupils, 1e200), {"A   CTS ", "B   CTS ", "C   CTS "})}},
       "DATA.VEC\necho.txt\nN\n1\n1\nN\nout.dis\n\n",
       13,
       "The scores are too large to weight, the solution overflows",
       {"out.dis"}},
      {"galtwy on pairs of 1e200",
       "galtwy",
       {{"FIT.SHE", crlf(she)}},
       "FIT.SHE\n\n\n",
       3,
       "The values are too large to plot, the diagram overflows",
       {"galtwy-001.png"},
       {{"MDS_ADAPTOR", "vga"}}},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir(c.program);
    for (const File& f : c.files) writeFile(dir + "/" + f.name, f.text);
    std::map<std::string, std::string> env = c.env;
    env["MDS_PICTURES"] = dir;
    mdstest::Run r = mdstest::runProgram(c.program, dir, c.answers, {}, env);
    EXPECT_EQ(r.status, c.stop) << c.what << r.errors << r.screen;
    EXPECT_NE(r.screen.find("\n" + c.message + "\n"), std::string::npos) << c.what << r.screen;
    for (const std::string& f : c.unwritten) EXPECT_FALSE(std::filesystem::exists(dir + "/" + f)) << c.what << " " << f;
  }
}

}  // namespace
