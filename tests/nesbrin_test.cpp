// Nesbrin driven as a user drives it: the dialogue, the VEC file it writes,
// and Sammon's criterion checked against independent computations and
// against MASS::sammon (tests/data/sammon_reference.R).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"
#include "reference.h"
#include "twoway.h"

namespace {

using mdstest::contains;
using mdstest::crlf;
using mdstest::DisData;
using mdstest::lines;
using mdstest::pad;
using mdstest::parseVec;
using mdstest::Points;
using mdstest::readFile;
using mdstest::VecData;
using mdstest::writeFile;

// Sammon's criterion of the points for the data: pairs with missing or
// zero dissimilarities left out.
double criterion(const DisData& dis, const Points& p) {
  double e = 0, sum = 0;
  for (int i = 2; i <= dis.n; ++i)
    for (int j = 1; j < i; ++j) {
      const double delta = dis.value(mdstest::pair(i, j));
      if (delta <= 0) continue;
      const double d = mdstest::distance(p[static_cast<std::size_t>(i - 1)], p[static_cast<std::size_t>(j - 1)]);
      e += (d - delta) * (d - delta) / delta;
      sum += delta;
    }
  return e / sum;
}

// The largest difference between the distances of two configurations,
// relative to the largest distance of the first.
double distanceMismatch(const Points& a, const Points& b) {
  double worst = 0, largest = 0;
  for (std::size_t i = 1; i < a.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const double da = mdstest::distance(a[i], a[j]), db = mdstest::distance(b[i], b[j]);
      worst = std::max(worst, std::fabs(da - db));
      largest = std::max(largest, da);
    }
  return worst / largest;
}

struct ValueLine {
  double value, gradient, step;
  std::string after;
};

// The progress lines of the screen, or of the echo file (where each line
// keeps its blank carriage control): the value of the criterion, the
// gradient, the step length and the cycles in all.
std::vector<ValueLine> valueLines(const std::string& text) {
  std::vector<ValueLine> out;
  for (std::string l : lines(text)) {
    if (l.rfind(" Value  ", 0) == 0) l.erase(0, 1);
    if (l.rfind("Value  ", 0) == 0 && l.size() == 76)
      out.push_back({std::atof(l.substr(7, 8).c_str()), std::atof(l.substr(27, 8).c_str()),
                     std::atof(l.substr(50, 8).c_str()), l.substr(66, 3)});
  }
  return out;
}

struct Session {
  std::string dir;
  mdstest::Run run;
  std::string echo() const { return readFile(dir + "/echo.txt"); }
  std::string file(const std::string& name) const { return readFile(dir + "/" + name); }
  VecData vec(const std::string& name = "out.vec") const { return parseVec(file(name)); }
};

// One run: the data file, the echo file, the start file (blank for none),
// the dimensions, the cycles and the output file.
Session nesbrin(const std::string& dir, const std::string& dis, const std::string& start, const std::string& ndim,
                const std::string& cycles, const std::string& vec = "out.vec") {
  std::string answers = dis + "\necho.txt\n" + start + "\n" + ndim + "\n" + cycles + "\n" + vec + "\n\n";
  return {dir, mdstest::runProgram("nesbrin", dir, answers)};
}

Session nesbrin(const DisData& dis, const std::string& ndim, const std::string& cycles, const std::string& tag) {
  std::string dir = mdstest::freshDir(tag);
  writeFile(dir + "/data.dis", dis.text());
  return nesbrin(dir, "data.dis", "", ndim, cycles);
}

const std::string kBanner = "\n\nNesbrin: least squares scaling with Sammon's criterion";

TEST(Nesbrin, DissimilaritiesAllZero) {
  // E is 0 in the first cycle: the run stops there, without a progress
  // line for a count of ten or less, and every coordinate is 0.
  DisData zero{"All zero", 3, 2, {0, 0, 0}};
  std::string dir = mdstest::freshDir("zero");
  writeFile(dir + "/zero.dis", zero.text());
  Session s = nesbrin(dir, "zero.dis", "", "2", "5");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.run.screen,
            kBanner + mdstest::filePrompt("Input of the dissimilarities [.DIS]", true, "zero.dis") +
                mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") + "\n\nData file is identified as\n" +
                pad("All zero", 80) + "\n" +
                "\n\n" + pad("Input of the starting configuration (optional) [.VEC]", 55) +
                "\nInput an existing file name " +
                "\n\nWhat dimension solution vector is required? Input an integer < 10 "
                "\n2 dimensional solution required using least squares scaling\nfor  3 individuals\n"
                "\n\nHow many cycles are required? Input an integer < 500 "
                "\n\nValue     0.0000 after   1 cycles" +
                mdstest::filePrompt("Output of the final configuration [.VEC]", false, "out.vec") +
                mdstest::stopLines(0));
  EXPECT_EQ(s.echo(), crlf(" \n Nesbrin: least squares scaling with Sammon's criterion\n"
                           " \n Data file is identified as\n " +
                           pad("All zero", 80) +
                           "\n \n"
                           " 2 dimensional solution required using least squares scaling\n for  3 individuals\n \n"
                           " \n Value     0.0000 after   1 cycles\n"));
  EXPECT_EQ(s.file("out.vec"), crlf(pad("All zero", 71) + "  2D  LSC\n"
                                    "  3  2  1 0.200000000    \n"
                                    "P001     0.00000E+00 0.00000E+00\n"
                                    "P002     0.00000E+00 0.00000E+00\n"
                                    "P003     0.00000E+00 0.00000E+00\n"));

  // With more than ten cycles asked for, the progress line of the first
  // cycle follows the loop, its gradient 0.
  s = nesbrin(dir, "zero.dis", "", "2", "20");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.run.screen,
                       "Input an integer < 500 \nValue    0.0000  Gradient    0.0000  Step length    0.2000  after   1 "
                       "cycles\n\nValue     0.0000 after   1 cycles"))
      << s.run.screen;
}

// Starts drawn by the program: uniform numbers, the same in every run, in
// the units of the dissimilarities divided by the largest.
TEST(Nesbrin, DividesByTheLargestDissimilarity) {
  DisData dis{"Powers of two", 3, 2, {2, 4, 8}};
  Session s = nesbrin(dis, "2", "1", "largest");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::vector<ValueLine> p = valueLines(s.run.screen);
  ASSERT_EQ(p.size(), 1u);
  DisData divided{"", 3, 2, {0.25, 0.5, 1}};
  const double e = criterion(divided, mdstest::randomStart(3, 2));
  EXPECT_NEAR(p[0].value, e, 5e-5);
  EXPECT_GT(std::fabs(criterion(dis, mdstest::randomStart(3, 2)) - e), 0.1) << "the values as read give another E";

  // Distances of a triangle are fitted exactly, in the units of the data.
  DisData triangle{"Triangle", 3, 2, {300, 400, 500}};
  s = nesbrin(triangle, "2", "300", "largest");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  VecData v = s.vec();
  ASSERT_EQ(v.rows.size(), 3u);
  EXPECT_NEAR(mdstest::distance(v.rows[1], v.rows[0]), 300, 0.5);
  EXPECT_NEAR(mdstest::distance(v.rows[2], v.rows[0]), 400, 0.5);
  EXPECT_NEAR(mdstest::distance(v.rows[2], v.rows[1]), 500, 0.5);
  // The points stay centred.
  for (int m = 0; m < 2; ++m) EXPECT_NEAR(v.rows[0][m] + v.rows[1][m] + v.rows[2][m], 0, 1e-2);
}

TEST(Nesbrin, RecoversAKnownConfiguration) {
  Points truth = mdstest::randomPoints(20, 2, 50.0, 31);
  DisData dis = mdstest::pointsDis("Twenty points of a plane", truth);
  Session s = nesbrin(dis, "2", "500", "recover");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  VecData v = s.vec();
  ASSERT_EQ(v.rows.size(), 20u);
  EXPECT_LT(criterion(dis, v.rows), 1e-5);
  EXPECT_LT(distanceMismatch(truth, v.rows), 0.01);
}

struct Reference {
  std::string name;
  int ndim;
  double initial, final;
  Points points;
};

std::vector<Reference> references() {
  auto cases = mdstest::readReference(mdstest::dataFile("sammon_reference.txt"));
  std::vector<Reference> out;
  for (const char* name : {"sammon_plane", "sammon_cloud", "sammon_random"}) {
    Reference r{name, std::string(name) == "sammon_random" ? 3 : 2, cases[std::string(name) + "_initial"].at(0),
                cases[std::string(name) + "_final"].at(0), {}};
    const std::vector<double>& xy = cases[std::string(name) + "_points"];
    for (std::size_t k = 0; k < xy.size(); k += static_cast<std::size_t>(r.ndim))
      r.points.emplace_back(xy.begin() + static_cast<std::ptrdiff_t>(k),
                            xy.begin() + static_cast<std::ptrdiff_t>(k) + r.ndim);
    out.push_back(r);
  }
  return out;
}

// A DIS file of the reference sets as the tests read it: the values and
// the acronyms.
struct ReferenceData {
  DisData dis;
  std::vector<std::string> acronyms;
};

ReferenceData readDis(const std::string& text) {
  std::vector<std::string> l = lines(text);
  ReferenceData r{{l[0], std::atoi(l[1].c_str()), 2, {}}, {}};
  const std::size_t count = DisData::count(r.dis.n, 2);
  for (std::size_t k = 0; k < count; ++k) r.dis.values.push_back(std::atof(l[2 + k].c_str()));
  for (std::size_t k = 2 + count; k < l.size(); ++k) r.acronyms.push_back(l[k].substr(0, 4));
  return r;
}

// From the same start (the classical solution, sammon's own default) both
// reach the same minimum: the criterion of the start, the criterion of the
// end and the configuration agree. At sammon's result the gradient is 0.
TEST(Nesbrin, AgreesWithMassSammon) {
  for (const Reference& r : references()) {
    std::string dir = mdstest::freshDir("sammon");
    const std::string data = readFile(mdstest::dataFile(r.name + ".dis"));
    writeFile(dir + "/data.dis", data);
    writeFile(dir + "/start.vec", readFile(mdstest::dataFile(r.name + ".vec")));
    const ReferenceData ref = readDis(data);
    const DisData& dis = ref.dis;
    EXPECT_NEAR(criterion(dis, r.points), r.final, 1e-7 * r.final) << r.name;

    Session s = nesbrin(dir, "data.dis", "start.vec", std::to_string(r.ndim), "500");
    ASSERT_EQ(s.run.status, 0) << r.name << s.run.errors;
    std::vector<ValueLine> p = valueLines(s.run.screen);
    ASSERT_FALSE(p.empty()) << r.name;
    EXPECT_NEAR(p.front().value, r.initial, 5e-5) << r.name;
    VecData v = s.vec();
    ASSERT_EQ(v.rows.size(), r.points.size()) << r.name;
    EXPECT_NEAR(criterion(dis, v.rows), r.final, 2e-3 * r.final) << r.name;
    // The change test ends the run on a flat minimum before the points
    // have quite settled.
    EXPECT_LT(distanceMismatch(v.rows, r.points), 0.025) << r.name;
    EXPECT_FALSE(contains(s.run.screen, "after 500 cycles")) << "ended by the change of the criterion";

    writeFile(dir + "/minimum.vec", mdstest::startVec("At the minimum", ref.acronyms, r.points));
    s = nesbrin(dir, "data.dis", "minimum.vec", std::to_string(r.ndim), "500", "min.vec");
    ASSERT_EQ(s.run.status, 0) << r.name << s.run.errors;
    p = valueLines(s.run.screen);
    ASSERT_FALSE(p.empty()) << r.name;
    EXPECT_NEAR(p[0].value, r.final, 5e-5) << r.name;
    EXPECT_EQ(p[0].gradient, 0.0) << r.name;
  }
}

TEST(Nesbrin, ZeroDissimilarityIsLikeAMissingOne) {
  DisData zero = mdstest::uniformDis("A pair at zero", 9, 41);
  zero.at(mdstest::pair(6, 2)) = 0.0;
  DisData missing = zero;
  missing.at(mdstest::pair(6, 2)) = -1.0;
  Session a = nesbrin(zero, "2", "40", "zero");
  Session b = nesbrin(missing, "2", "40", "zero");
  ASSERT_EQ(a.run.status, 0) << a.run.errors;
  ASSERT_EQ(b.run.status, 0) << b.run.errors;
  EXPECT_EQ(a.run.screen, b.run.screen);
  EXPECT_EQ(a.file("out.vec"), b.file("out.vec"));
  EXPECT_EQ(valueLines(a.run.screen).size(), 5u);
}

TEST(Nesbrin, ContinuesFromItsOwnOutput) {
  std::string dir = mdstest::freshDir("continue");
  DisData dis = mdstest::uniformDis("Continued run", 10, 43);
  for (double& v : dis.values) v *= 100;  // the largest far from 1
  writeFile(dir + "/data.dis", dis.text());
  Session first = nesbrin(dir, "data.dis", "", "2", "6", "first.vec");
  ASSERT_EQ(first.run.status, 0) << first.run.errors;
  VecData v = first.vec("first.vec");
  ASSERT_EQ(v.cycles, 6) << first.run.screen;
  EXPECT_EQ(v.heading, pad("Continued run", 71) + "  2D  LSC");

  // Read back in the units of the data: the first criterion is that of the
  // file's points. The cycles and the step length are carried on.
  Session next = nesbrin(dir, "data.dis", "first.vec", "2", "2", "next.vec");
  ASSERT_EQ(next.run.status, 0) << next.run.errors;
  std::vector<ValueLine> p = valueLines(next.run.screen);
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.front().after, "  7");
  EXPECT_NEAR(p.front().value, criterion(dis, v.rows), 5e-5);
  EXPECT_NEAR(p.front().step, v.step, 5e-5);
  EXPECT_TRUE(contains(next.run.screen, " after   8 cycles")) << next.run.screen;

  // A run to convergence, then a run from its result: a criterion in the
  // size record does not end the first cycle, the second ends the run.
  Session converged = nesbrin(dir, "data.dis", "", "2", "500", "conv.vec");
  ASSERT_EQ(converged.run.status, 0);
  VecData c = converged.vec("conv.vec");
  ASSERT_LT(c.cycles, 500);
  std::vector<std::string> l = lines(converged.file("conv.vec"));
  char value[32];
  std::snprintf(value, sizeof value, "%16.9E", criterion(dis, c.rows));
  l[1] = pad(l[1], 25) + value;
  std::string text;
  for (const std::string& x : l) text += x + "\n";
  writeFile(dir + "/resume.vec", text);
  Session again = nesbrin(dir, "data.dis", "resume.vec", "2", "100", "again.vec");
  ASSERT_EQ(again.run.status, 0) << again.run.errors;
  p = valueLines(again.run.screen);
  ASSERT_EQ(p.size(), 2u) << again.run.screen;
  char after[16];
  std::snprintf(after, sizeof after, "%3d", c.cycles + 1);
  EXPECT_EQ(p[0].after, after);
  std::snprintf(after, sizeof after, "%3d", c.cycles + 2);
  EXPECT_EQ(p[1].after, after);
  EXPECT_TRUE(contains(again.run.screen, std::string(" after ") + after + " cycles\n"));
}

TEST(Nesbrin, ProgressLineSchedule) {
  DisData dis = mdstest::uniformDis("Schedule", 12, 5);
  struct Case {
    const char* cycles;
    std::vector<std::string> after;
  } cases[] = {
      {"10", {"  1", "  2", "  3", "  4", "  5", "  6", "  7", "  8", "  9", " 10"}},
      {"11", {"  1", " 10", " 11"}},
      {"0", {"  1"}},
      {"-3", {"  1"}},
  };
  for (const Case& c : cases) {
    Session s = nesbrin(dis, "2", c.cycles, "schedule");
    ASSERT_EQ(s.run.status, 0) << c.cycles << s.run.errors;
    std::vector<std::string> after;
    for (const ValueLine& p : valueLines(s.run.screen)) after.push_back(p.after);
    EXPECT_EQ(after, c.after) << c.cycles;
    EXPECT_EQ(valueLines(s.echo()).size(), c.after.size());
    EXPECT_TRUE(contains(s.run.screen, " after " + c.after.back() + " cycles\n")) << s.run.screen;
    EXPECT_FALSE(contains(s.echo(), "How many cycles"));
  }
}

TEST(Nesbrin, DimensionAndCycleAnswers) {
  DisData dis = mdstest::uniformDis("Answers", 12, 2);
  struct Case {
    const char* ndim;
    const char* cycles;
    int status;
    std::string message;  // on the screen and the echo file
  } cases[] = {
      {"10", "3", 0, "* dimensional solution required using least squares scaling\nfor 12 individuals\n"},
      {"10.2", "3", 6, "Required level 11 Space available for 10"},
      {"0", "3", 7, "At least one dimension is required\n"},
      {"2", "500.2", 3, "Required level 501 Space available for 500"},
  };
  for (const Case& c : cases) {
    Session s = nesbrin(dis, c.ndim, c.cycles, "answers");
    EXPECT_EQ(s.run.status, c.status) << c.ndim << s.run.errors;
    EXPECT_TRUE(contains(s.run.screen, "\n" + c.message)) << c.ndim << s.run.screen;
    EXPECT_TRUE(contains(s.echo(), crlf(" " + c.message.substr(0, c.message.find('\n')) + "\n"))) << c.ndim;
    if (c.status == 0) {
      EXPECT_EQ(s.vec().p, 10);
      EXPECT_EQ(s.vec().heading.substr(71), " 10D  LSC");
    } else {
      EXPECT_TRUE(s.run.screen.ends_with(mdstest::stopLines(c.status))) << s.run.screen;
    }
  }
  Session s = nesbrin(dis, "2", "500", "answers");
  EXPECT_EQ(s.run.status, 0) << s.run.errors;
}

TEST(Nesbrin, Stops) {
  std::string dir = mdstest::freshDir("stops");
  writeFile(dir + "/data.dis", mdstest::uniformDis("Stops", 4, 1).text());
  DisData none = mdstest::uniformDis("Nothing kept", 5, 1);
  for (double& v : none.values) v = -1;
  writeFile(dir + "/none.dis", none.text());
  writeFile(dir + "/one.dis", DisData{"One object", 1, 2, {}}.text());
  writeFile(dir + "/big.dis", mdstest::uniformDis("Too many", 101, 1).text());
  struct Case {
    std::string answers;
    int stop;
    std::string message;
  } cases[] = {
      {"\n", 1, ""},
      {"data.dis\n\n", 2, ""},
      {"data.dis\necho.txt\n\n2\n3\n\n", 4, ""},
      {"big.dis\necho.txt\n", 5, "\n\nRequired level ** Space available for **"},
      {"none.dis\necho.txt\n", 7, "\n\nNo dissimilarities to scale: all are missing or too few individuals\n"},
      {"one.dis\necho.txt\n", 7, "\n\nNo dissimilarities to scale: all are missing or too few individuals\n"},
  };
  for (const Case& c : cases) {
    mdstest::Run r = mdstest::runProgram("nesbrin", dir, c.answers + "\n");
    EXPECT_EQ(r.status, c.stop) << c.answers;
    EXPECT_TRUE(r.screen.ends_with(c.message + mdstest::stopLines(c.stop))) << r.screen;
  }
}

}  // namespace
