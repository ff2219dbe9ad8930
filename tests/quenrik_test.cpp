// Quenrik driven as a user drives it: the dialogue, the files it writes,
// and its results checked against independent computations.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"
#include "kruskal.h"
#include "scalingruns.h"

namespace {

using mdstest::contains;
using mdstest::crlf;
using mdstest::DisData;
using mdstest::lines;
using mdstest::Objects;
using mdstest::pad;
using mdstest::progress;
using mdstest::Progress;
using mdstest::Session;
using mdstest::writeFile;

using Plane = std::vector<std::complex<double>>;

// The triadic distance of three points: the root of their summed squared
// sides.
double triadic(const Plane& p, Objects o) {
  // Objects are numbered from 1, the vector from 0, hence the subtraction. std::norm gives the
  // squared modulus, so the squared sides are summed with no root taken before the last one.
  auto a = p[static_cast<std::size_t>(o.a - 1)], b = p[static_cast<std::size_t>(o.b - 1)],
       c = p[static_cast<std::size_t>(o.c - 1)];
  return std::sqrt(std::norm(a - b) + std::norm(a - c) + std::norm(b - c));
}

// The same n and seed give the same points within one standard library. The engine's sequence is
// fixed by the standard but the distribution's is not, so a test must not depend on particular
// coordinates.
Plane randomPlane(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Plane p;
  for (int i = 0; i < n; ++i) {
    // x is drawn in a statement of its own because the order in which function arguments are
    // evaluated is unspecified; two draws inside emplace_back could swap the coordinates.
    double x = u(gen);
    p.emplace_back(x, u(gen));
  }
  return p;
}

// Values run from 1 up to 10, so none can equal the -1 that marks a missing value; tests that want
// gaps overwrite values afterwards.
DisData randomDis(const std::string& heading, int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(1.0, 10.0);
  return mdstest::makeDis(heading, n, 3, [&](Objects) { return u(gen); });
}

// One run: the data file, the echo file, the start file (blank for none),
// the dimensions, the cycles, then the two output files.
Session quenrik(const std::string& dir, const std::string& dis, const std::string& start, const std::string& ndim,
                const std::string& cycles, const std::string& vec = "out.vec", const std::string& she = "out.she") {
  // An empty start becomes a blank line, which answers the optional question with no file. The
  // extra newline at the end answers the closing pause; without it the input would end there.
  std::string answers = dis + "\necho.txt\n" + start + "\n" + ndim + "\n" + cycles + "\n" + vec + "\n" + she + "\n\n";
  return {dir, mdstest::runProgram("quenrik", dir, answers)};
}

// Runs from the random start: the start answer is blank. The data are written before the program
// is run in that directory, and the outputs take the default names out.vec and out.she.
Session quenrik(const DisData& dis, const std::string& ndim, const std::string& cycles, const std::string& tag) {
  std::string dir = mdstest::freshDir(tag);
  writeFile(dir + "/data.dis", dis.text());
  return quenrik(dir, "data.dis", "", ndim, cycles);
}

// The padding to 55 columns is part of the text compared, since the whole screen is matched
// character by character.
std::string prompt(const std::string& title, bool old) {
  return "\n\n" + pad(title, 55) + "\nInput " + (old ? "an existing" : "a new") + " file name ";
}
std::string fileIs(const std::string& name) { return "\nFile is  " + pad(name, 20); }

// This is the screen's form, with two newlines before it; the echo file sets the same title
// between lines holding a single space, so its test spells it out separately.
const std::string kBanner = "\n\nQuenrik: non-metric scaling of triadic dissimilarities";

// Four points whose triadic distances (squares 10, 44, 46 and 40 in file
// order) are in the order of the dissimilarities.
const Plane kFour = {{0, 0}, {1, 0}, {0, 2}, {4, 3}};
// The values follow the file order of the triples (3,2,1), (4,2,1), (4,3,1), (4,3,2). Squares 10,
// 44, 46 and 40 rank 1, 3, 4 and 2, which are exactly the values given.
DisData fourDis() { return {"Four points", 4, 3, {1, 3, 4, 2}}; }
// The second line holds the number of points and of dimensions, with no cycle count or step
// length, so a run from this text has none to carry on.
std::string fourStart(const std::string& heading) {
  std::string t = heading + "\n  4  2\n";
  for (int i = 0; i < 4; ++i) {
    char buf[64];
    // The acronyms must be those of the data, P001 onwards; a start file with a different one is
    // refused and replaced by the random start.
    std::snprintf(buf, sizeof buf, "P%03d    %12.5f%12.5f\n", i + 1, kFour[static_cast<std::size_t>(i)].real(),
                  kFour[static_cast<std::size_t>(i)].imag());
    t += buf;
  }
  return t;
}

// The start already has its distances in the order of the data, so stress is zero at once and the
// run stops after one cycle although 20 were allowed.
TEST(Quenrik, PerfectFitLeavesInTheFirstCycle) {
  std::string dir = mdstest::freshDir("perfect");
  writeFile(dir + "/four.dis", fourDis().text());
  writeFile(dir + "/start.vec", fourStart("Start"));
  Session s = quenrik(dir, "four.dis", "start.vec", "2", "20");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::string progressLine = "\nStress  0.00000  Gradient  0.00000  Step length  0.20000  after    1  cycles";
  // The entire dialogue in the order it appears. The echo file is named before the data heading is
  // shown, and the cycles question comes after the start has been read.
  std::string want = kBanner + prompt("Input of the dissimilarities [.DIS]", true) + fileIs("four.dis") +
                     prompt(mdstest::kEchoTitle, false) + fileIs("echo.txt") + "\n\nData file is identified as\n" +
                     pad("Four points", 80) + "\n" +
                     prompt("Input of the starting configuration (optional) [.VEC]", true) + fileIs("start.vec") +
                     "\n\nWhat dimension solution vector is required? Input an integer <  5 "
                     "\n 2 dimensional solution required using three dimensional scaling\n" +
                     "\n\nInput starting vector identified as\n" + pad("Start", 80) + "\n" +
                     "\nNumber of individuals  4 solution in  2 dimensions" +
                     "\n\nHow many cycles are required? Input an integer < 500 " + progressLine +
                     "\n\n Stress   0% after   1 cycles" + prompt("Output of the final configuration [.VEC]", false) +
                     fileIs("out.vec") + prompt("Output of the dissimilarities for a Shepard plot [.SHE]", false) +
                     fileIs("out.she") + mdstest::stopLines(0);
  EXPECT_EQ(s.run.screen, want);
  // The echo holds results and confirmations but no questions. Its lines end in CR LF, and the
  // progress line loses its leading newline here because the text before it already ends the line.
  EXPECT_EQ(s.echo(),
            crlf(" \n Quenrik: non-metric scaling of triadic dissimilarities\n"
                 " \n Data file is identified as\n " +
                 pad("Four points", 80) +
                 "\n \n"
                 "  2 dimensional solution required using three dimensional scaling\n \n"
                 " \n Input starting vector identified as\n " +
                 pad("Start", 80) + "\n \n " + progressLine.substr(1) + "\n \n  Stress   0% after   1 cycles\n"));

  // The configuration is the start, centred and scaled; it was not moved.
  EXPECT_EQ(s.file("out.vec"), crlf(pad("Four points", 71) + "  2D MDS3\n"
                                                             "  4  2  1 0.200000000    \n"
                                                             "P001    -0.59761    -0.59761    \n"
                                                             "P002    -0.11952    -0.59761    \n"
                                                             "P003    -0.59761     0.35857    \n"
                                                             "P004      1.3148     0.83666    \n"));
  // The triples in the order of their dissimilarities, with their codes
  // (base 4) and their distances in the normalised start (the sum of
  // squares about the centre is 17.5 for the four points).
  std::vector<std::string> l = lines(s.file("out.she"));
  // Two heading lines and four triples. The assertion stops the test before the loop below indexes
  // past the end.
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[1], "   4 3");
  // Each object less one is a digit of the code: (3,2,1) gives 2*16 + 1*4 + 0 = 36 and (4,3,2)
  // gives 3*16 + 2*4 + 1 = 57. The rows rise by dissimilarity, so the squares rise too, while the
  // codes do not.
  struct Triple {
    int code;
    double squares;
  } triples[] = {{36, 10}, {57, 40}, {52, 44}, {56, 46}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(std::atoi(l[2 + k].substr(0, 8).c_str()), triples[k].code) << k;
    // Dividing by 17.5/4, the mean square about the centre, applies the scaling to the squares
    // directly: the first triple gives sqrt(10 / 4.375), about 1.51186.
    EXPECT_NEAR(std::atof(l[2 + k].substr(24, 16).c_str()), std::sqrt(triples[k].squares / (17.5 / 4)), 1e-8) << k;
  }
  // Exact equality is meant: distances that already rise with the dissimilarities are their own
  // monotone fit, so no residual is left to round.
  EXPECT_EQ(mdstest::sheStress(mdstest::checkShe(s.file("out.she"), fourDis())), 0.0);
}

// The data are logarithms, which keep the order of the distances but not their ratios. A close
// recovery therefore has to come from the ranks.
TEST(Quenrik, RecoversAKnownConfiguration) {
  Plane truth = randomPlane(16, 4);
  DisData dis = mdstest::makeDis("Logarithm of the triadic distances", 16, 3,
                                 [&](Objects o) { return std::log(triadic(truth, o)); });
  // The start is the random one, so nothing about the true points reaches the program except
  // through the data; 500 is the largest number of cycles it accepts.
  Session s = quenrik(dis, "2", "500", "recover");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  double stress = mdstest::sheStress(mdstest::checkShe(s.file("out.she"), dis));
  EXPECT_LT(stress, 1e-3);
  mdstest::VecData v = mdstest::parseVec(s.file("out.vec"));
  ASSERT_EQ(v.rows.size(), 16u);
  Plane fitted;
  for (const auto& r : v.rows) fitted.emplace_back(r[0], r[1]);
  // Ranks of distances leave position, rotation, reflection and size undetermined, so the two sets
  // of points cannot be compared coordinate by coordinate.
  EXPECT_LT(mdstest::similarityResidual(truth, fitted), 0.01);
}

// The triadic distances of a configuration (points by dimensions) once
// centred and scaled, by objects.
std::map<Objects, double> normalisedTriadic(std::vector<std::vector<double>> x) {
  // The configuration is taken by value because it is centred in place below. It needs at least
  // one point, and points that are not all the same, or the scale would be zero.
  std::size_t n = x.size(), p = x[0].size();
  double ss = 0;
  for (std::size_t m = 0; m < p; ++m) {
    double mean = 0;
    for (const auto& r : x) mean += r[m];
    mean /= static_cast<double>(n);
    // The mean of this dimension is complete before the pass begins, so centring and summing the
    // squares can share one loop.
    for (auto& r : x) {
      r[m] -= mean;
      ss += r[m] * r[m];
    }
  }
  // The mean squared distance of the points from their centre. Dividing squared distances by it
  // equals dividing each coordinate by its root, so the coordinates themselves are left unscaled.
  double scale2 = ss / static_cast<double>(n);
  std::map<Objects, double> out;
  // A data set without values serves here just to list the triples of n objects, so the keys match
  // those used for real data.
  for (const Objects& o : DisData{"", static_cast<int>(n), 3, {}}.objects()) {
    double sum = 0;
    for (std::size_t m = 0; m < p; ++m) {
      double a = x[static_cast<std::size_t>(o.a - 1)][m], b = x[static_cast<std::size_t>(o.b - 1)][m],
             c = x[static_cast<std::size_t>(o.c - 1)][m];
      sum += (a - b) * (a - b) + (a - c) * (a - c) + (b - c) * (b - c);
    }
    // Distances are held to at least 0.001, so a triple of coincident points is expected at that
    // value and not at zero.
    out[o] = std::max(std::sqrt(sum / scale2), 1e-3);
  }
  return out;
}

TEST(Quenrik, TheRandomStartIsTheSameInEveryRun) {
  // Uniform numbers point by point from seeds 1, 1, 1: the distances of
  // the first cycle are those of that configuration, normalised.
  DisData dis = randomDis("Random start", 7, 4);
  // An answer of 0 still runs one cycle, and the distances it writes are those of the start before
  // any move, which is what makes the start visible.
  Session s = quenrik(dis, "3", "0", "start");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.run.screen, "% after   1 cycles"));
  mdstest::WichmannHill u;
  std::vector<std::vector<double>> x(7, std::vector<double>(3));
  // The draws must be taken row by row, all three coordinates of a point before the next point;
  // filling by dimension would give another configuration.
  for (auto& row : x)
    for (double& v : row) v = u.next();
  std::map<Objects, double> want = normalisedTriadic(x);
  std::vector<mdstest::ShePair> got = mdstest::checkShe(s.file("out.she"), dis);
  ASSERT_EQ(got.size(), want.size());
  // The tolerance is relative to the expected distance. A triple absent from the map would be
  // looked up as zero with zero tolerance, so a wrong triple shows as a failure.
  for (const mdstest::ShePair& p : got) EXPECT_NEAR(p.d, want[p.objects], 1e-8 * want[p.objects]);
}

TEST(Quenrik, SheFileAgreesWithTheDataAndTheReportedStress) {
  // Complete data, data with ties, and data with missing values: a missing
  // value drops its triple and leaves the codes of the others as they are.
  DisData random = randomDis("Random dissimilarities", 9, 11);
  Plane plane = randomPlane(10, 3);
  // Rounding four times the distance to whole numbers puts many triples on the same grade, which
  // supplies the ties.
  DisData grades =
      mdstest::makeDis("Grades of a plane", 10, 3, [&](Objects o) { return std::round(4 * triadic(plane, o)); });
  DisData missing = randomDis("With missing values", 10, 13);
  // Places 0, 7, 14 up to 119 are blanked, 18 of the 120 triples that 10 objects give.
  for (std::size_t k = 0; k < missing.values.size(); k += 7) missing.values[k] = -1;
  missing.at({5, 4, 2}) = 0.0;  // a zero is a dissimilarity
  for (const DisData* dis : {&random, &grades, &missing}) {
    Session s = quenrik(*dis, "2", "15", "she");
    ASSERT_EQ(s.run.status, 0) << dis->heading << s.run.errors;
    double stress = mdstest::sheStress(mdstest::checkShe(s.file("out.she"), *dis));
    std::vector<Progress> p = progress(s.run.screen);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back().after, " 15");
    // The screen shows stress to five decimals, so it may differ from the recomputed value by
    // 5e-6; the bound leaves a little over that.
    EXPECT_NEAR(stress, p.back().stress, 6e-6) << dis->heading;
  }
}

// Values kept only where `keep` says, the others missing.
template <class F>
DisData sparseDis(const std::string& heading, int n, F keep) {
  // With b and c below 100 the three terms cannot overlap, so kept values are all different and
  // rise with a, then b, then c: (33,32,31) gives 1 + 33 + 0.32 + 0.0031 = 34.3231.
  return mdstest::makeDis(heading, n, 3,
                          [&](Objects o) { return keep(o) ? 1.0 + o.a + 0.01 * o.b + 1e-4 * o.c : -1.0; });
}

int largestCode(const std::string& she) {
  int largest = 0;
  std::vector<std::string> l = lines(she);
  // The first two lines are headings; the code stands in the first eight columns of the others. A
  // file with no triples gives 0.
  for (std::size_t k = 2; k < l.size(); ++k) largest = std::max(largest, std::atoi(l[k].substr(0, 8).c_str()));
  return largest;
}

TEST(Quenrik, ObjectAndSortCapacities) {
  // Complete data for 24 objects fill 2024 of the sort's 2047 places.
  DisData full = randomDis("Twenty-four", 24, 2);
  Session s = quenrik(full, "2", "2", "full");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(mdstest::checkShe(s.file("out.she"), full).size(), 2024u);

  // 25 objects give 2300 triples: beyond the sort, after the cycles question.
  s = quenrik(randomDis("Twenty-five", 25, 2), "2", "2", "over");
  EXPECT_EQ(s.run.status, 8);
  EXPECT_TRUE(
      s.run.screen.ends_with("Input an integer < 500 \n\nIncrease boundary arrays, now 10 giving       2047 "
                             "allow for       2300\n" +
                             mdstest::stopLines(8)))
      << s.run.screen;
  // This message goes to the screen and not to the echo file, unlike the messages about too many
  // objects, dimensions or cycles.
  EXPECT_FALSE(contains(s.echo(), "Increase"));

  // The code base: 32 for 33 objects, 64 for 34 and for 40, whose data
  // keep few enough triples to sort. The largest code is that of the
  // triple (n, n-1, n-2).
  struct Case {
    int n;
    // Digits are the objects less one, so 33 objects need a leading 32 in base 32. Codes stay
    // distinct all the same, because the lower digits are at most 31 and 30.
    int largest;
  } cases[] = {{33, 32 * 32 * 32 + 31 * 32 + 30}, {34, 33 * 64 * 64 + 32 * 64 + 31}, {40, 39 * 64 * 64 + 38 * 64 + 37}};
  for (const Case& c : cases) {
    // Keeping the triples of the last object leaves 496 for 33 objects and 741 for 40, well within
    // the 2047 places, where complete data for 40 would need 9880. The triple with the largest
    // code is among them.
    DisData dis = sparseDis("Codes", c.n, [&](Objects o) { return o.a == c.n; });
    s = quenrik(dis, "2", "2", "codes");
    ASSERT_EQ(s.run.status, 0) << c.n << s.run.errors;
    EXPECT_EQ(largestCode(s.file("out.she")), c.largest) << c.n;
    mdstest::checkShe(s.file("out.she"), dis);
  }

  // 41 objects are more than the arrays hold.
  std::string dir = mdstest::freshDir("objects");
  // The heading and the count are enough: the run stops on the count, before it needs any values.
  writeFile(dir + "/data.dis", "Forty-one\n 41\n");
  s = quenrik(dir, "data.dis", "", "2", "2");
  EXPECT_EQ(s.run.status, 6);
  EXPECT_TRUE(s.run.screen.ends_with("\n\nRequired level 41 Space available for 40" + mdstest::stopLines(6)))
      << s.run.screen;
  EXPECT_TRUE(contains(s.echo(), crlf(" \n Required level 41 Space available for 40\n")));
}

// Answers need not be whole: 1.05 is taken as 1 but 5.2 as 6, so a slight excess is dropped and a
// larger one rounds up. Too many dimensions stop with 7, none with 9.
TEST(Quenrik, DimensionAnswers) {
  DisData dis = randomDis("Dimensions", 6, 2);
  struct Case {
    const char* answer;
    int status;
    int ndim;  // asked for
  } cases[] = {{"2", 0, 2}, {"1.05", 0, 1}, {"5", 0, 5}, {"5.2", 7, 6}, {"0", 9, 0}};
  for (const Case& c : cases) {
    Session s = quenrik(dis, c.answer, "5", "dims");
    EXPECT_EQ(s.run.status, c.status) << c.answer << s.run.errors;
    // The confirmation appears even for an answer that is then refused, whereas the closing line
    // is printed for accepted ones alone; the two checks below depend on that order.
    char confirmation[100], closing[100];
    std::snprintf(confirmation, sizeof confirmation,
                  "Input an integer <  5 \n%2d dimensional solution required using three dimensional scaling\n",
                  c.ndim);
    std::snprintf(closing, sizeof closing, "\nNumber of individuals  6 solution in %2d dimensions\n", c.ndim);
    EXPECT_TRUE(contains(s.run.screen, confirmation)) << c.answer << s.run.screen;
    EXPECT_EQ(contains(s.run.screen, closing), c.status == 0) << c.answer << s.run.screen;
    if (c.status == 0) {
      mdstest::VecData v = mdstest::parseVec(s.file("out.vec"));
      EXPECT_EQ(v.p, c.ndim) << c.answer;
      char tag[16];
      std::snprintf(tag, sizeof tag, "%2dD MDS3", c.ndim);
      // The heading fills 71 columns, then a space, then the eight characters of the tag, which
      // therefore start at index 72.
      EXPECT_EQ(v.heading.substr(72), tag);
      ASSERT_EQ(v.rows.size(), 6u);
      mdstest::checkShe(s.file("out.she"), dis);
    } else if (c.status == 7) {
      EXPECT_TRUE(s.run.screen.ends_with("\n\nRequired level  6 Space available for  5" + mdstest::stopLines(7)))
          << s.run.screen;
      EXPECT_TRUE(contains(s.echo(), crlf(" \n Required level  6 Space available for  5\n")));
    } else {
      EXPECT_TRUE(s.run.screen.ends_with("\n\nAt least one dimension is required\n" + mdstest::stopLines(9)))
          << s.run.screen;
      EXPECT_TRUE(contains(s.echo(), "At least one dimension is required"));
    }
  }
}

TEST(Quenrik, CycleAnswers) {
  DisData dis = randomDis("Cycles", 6, 3);
  struct Case {
    const char* cycles;
    // The counters expected on the progress lines, three columns wide. A run of 10 reports every
    // cycle; a run of 11 reports the first, the tenth and the last. Zero behaves as one.
    std::vector<std::string> after;
  } cases[] = {
      {"0", {"  1"}},
      {"10", {"  1", "  2", "  3", "  4", "  5", "  6", "  7", "  8", "  9", " 10"}},
      {"11", {"  1", " 10", " 11"}},
  };
  for (const Case& c : cases) {
    Session s = quenrik(dis, "2", c.cycles, "schedule");
    ASSERT_EQ(s.run.status, 0) << c.cycles << s.run.errors;
    std::vector<std::string> after;
    for (const Progress& p : progress(s.run.screen)) after.push_back(p.after);
    EXPECT_EQ(after, c.after) << c.cycles;
    EXPECT_TRUE(contains(s.run.screen, "\n\n Stress ")) << s.run.screen;
    EXPECT_TRUE(contains(s.run.screen, "% after " + c.after.back() + " cycles")) << s.run.screen;
    EXPECT_EQ(progress(s.echo()).size(), c.after.size());
    EXPECT_FALSE(contains(s.echo(), "How many cycles"));
  }
  // 500.2 rounds up to 501 and is refused with status 3, while 500 itself, tried below, is
  // accepted: the limit is inclusive.
  Session s = quenrik(dis, "2", "500.2", "cycles");
  EXPECT_EQ(s.run.status, 3);
  EXPECT_TRUE(s.run.screen.ends_with("Input an integer < 500 \n\nRequired level 501 Space available for 500" +
                                     mdstest::stopLines(3)))
      << s.run.screen;
  EXPECT_TRUE(contains(s.echo(), crlf(" \n Required level 501 Space available for 500\n")));
  s = quenrik(dis, "2", "500", "cycles");
  EXPECT_EQ(s.run.status, 0) << s.run.errors;
}

TEST(Quenrik, ContinuesFromItsOwnOutput) {
  std::string dir = mdstest::freshDir("continue");
  DisData dis = randomDis("Continued run", 9, 5);
  writeFile(dir + "/data.dis", dis.text());
  Session first = quenrik(dir, "data.dis", "", "2", "100", "first.vec", "first.she");
  ASSERT_EQ(first.run.status, 0) << first.run.errors;
  mdstest::VecData v = mdstest::parseVec(first.file("first.vec"));
  // The first run must have used all its cycles, since the counters 101 and 150 expected below are
  // counted from 100.
  ASSERT_EQ(v.cycles, 100);

  // Same data, same dimensions: cycles and step length carried on.
  Session next = quenrik(dir, "data.dis", "first.vec", "2", "50", "next.vec", "next.she");
  ASSERT_EQ(next.run.status, 0) << next.run.errors;
  std::vector<Progress> p = progress(next.run.screen);
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.front().after, "101");
  // The file keeps nine decimals of the step length and the screen five, so the two agree to half
  // a unit in the fifth.
  EXPECT_NEAR(p.front().step, v.step, 5e-6);
  EXPECT_TRUE(contains(next.run.screen, "% after 150 cycles"));
  EXPECT_EQ(mdstest::parseVec(next.file("next.vec")).cycles, 150);
  // The stress at the first cycle depends on the starting coordinates and the data, not on the
  // step, so it is kept for comparison with the run under another heading.
  const double continued = p.front().stress;

  // Another number of dimensions: the count goes on, the step starts afresh.
  next = quenrik(dir, "data.dis", "first.vec", "3", "5", "three.vec", "three.she");
  ASSERT_EQ(next.run.status, 0) << next.run.errors;
  p = progress(next.run.screen);
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.front().after, "101");
  EXPECT_EQ(p.front().step, 0.2);

  // Other data (another heading): only the coordinates are taken.
  DisData other = dis;
  // Values and objects stay the same; the heading alone tells the program that the data are
  // different.
  other.heading = "Another heading";
  writeFile(dir + "/other.dis", other.text());
  Session moved = quenrik(dir, "other.dis", "first.vec", "2", "5", "other.vec", "other.she");
  ASSERT_EQ(moved.run.status, 0) << moved.run.errors;
  std::vector<Progress> q = progress(moved.run.screen);
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q.front().after, "  1");
  EXPECT_EQ(q.front().step, 0.2);
  // Equal stress shows that the coordinates were taken over, although the count and the step
  // length started afresh.
  EXPECT_EQ(q.front().stress, continued);
}

TEST(Quenrik, StartFilesThatCannotBeUsedGiveTheRandomStart) {
  std::string dir = mdstest::freshDir("fallback");
  DisData dis = randomDis("Fallbacks", 4, 17);
  writeFile(dir + "/data.dis", dis.text());
  // The reference: a run with no start file, of the same length as those below. A start that is
  // refused must lead to the same final configuration.
  Session plain = quenrik(dir, "data.dis", "", "2", "8", "random.vec", "random.she");
  ASSERT_EQ(plain.run.status, 0);
  std::string random = plain.file("random.vec");
  auto row = [](const char* acronym, double x, double y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-4s    %12.5f%12.5f\n", acronym, x, y);
    return std::string(buf);
  };
  const std::string head = "Fallbacks\n  4  2\n";
  // Joined to each message below, this shows that the message stands directly before the line that
  // opens the scaling, so the run goes on after the refusal.
  const std::string closing = "\nNumber of individuals  4 solution in  2 dimensions\n";
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"other acronym", head + row("P001", 0.1, 0.2) + row("XXXX", 0.3, 0.1) + row("P003", 0.5, 0.9),
       "\n\nAcronyms in vector do not match those is data XXXX P002\n***** ERROR ***** starting vector initialised"},
      // A spread of 7.5e-11 about the mean is below this program's
      // tolerance of 1e-10.
      {"points all but identical",
       head + row("P001", 0, 0.2) + row("P002", 0, 0.1) + row("P003", 0, 0.9) + row("P004", 0.00001, 0.4),
       "\n\nA starting vector of identical points is unacceptable\n"},
      {"other objects", "Fallbacks\n  3  2\n" + row("P001", 0.1, 0.2) + row("P002", 0.3, 0.1) + row("P003", 0.5, 0.9),
       "\n\nIndividuals in vector   3 do not match those in data   4\n***** ERROR ***** starting vector initialised"},
  };
  for (const Case& c : cases) {
    // In the second case the x coordinates are 0, 0, 0 and 0.00001, whose squares about the mean
    // sum to 1e-10 * 3/4 = 7.5e-11. The wide spread in y does not save the start.
    writeFile(dir + "/start.vec", c.text);
    Session s = quenrik(dir, "data.dis", "start.vec", "2", "8", "fall.vec", "fall.she");
    ASSERT_EQ(s.run.status, 0) << c.what << s.run.errors;
    // The whole file is compared, so the heading, cycle count, step length and coordinates must
    // all match the reference.
    EXPECT_EQ(s.file("fall.vec"), random) << c.what;
    EXPECT_TRUE(contains(s.run.screen, c.message + closing)) << c.what << s.run.screen;
  }
}

TEST(Quenrik, DataThatCannotBeScaled) {
  DisData none = randomDis("Nothing kept", 5, 1);
  for (double& v : none.values) v = -1;
  // Two objects form no triple, so the list of values is empty; this must end in the same message
  // as data whose values are all missing.
  DisData two{"Two objects", 2, 3, {}};
  for (const DisData* dis : {&none, &two}) {
    Session s = quenrik(*dis, "2", "10", "none");
    EXPECT_EQ(s.run.status, 9) << dis->heading;
    EXPECT_TRUE(s.run.screen.ends_with("\n\nNo dissimilarities to scale: all are missing or too few individuals\n" +
                                       mdstest::stopLines(9)))
        << s.run.screen;
    EXPECT_TRUE(contains(s.echo(), "No dissimilarities to scale"));
  }
}

TEST(Quenrik, BlankAnswersEndTheRun) {
  std::string dir = mdstest::freshDir("blank");
  writeFile(dir + "/data.dis", randomDis("Blanks", 4, 1).text());
  struct Case {
    // The blank that ends each list is the answer under test. The earlier blank in the last two
    // answers the optional start file and does not stop the run.
    std::string answers;
    int stop;
  } cases[] = {
      {"\n", 1},
      {"data.dis\n\n", 2},
      {"data.dis\necho.txt\n\n2\n3\n\n", 4},
      {"data.dis\necho.txt\n\n2\n3\nout.vec\n\n", 5},
  };
  for (const Case& c : cases) {
    // The added newline is for the closing pause, which comes after the stop lines.
    mdstest::Run r = mdstest::runProgram("quenrik", dir, c.answers + "\n");
    EXPECT_EQ(r.status, c.stop) << c.answers;
    EXPECT_TRUE(r.screen.ends_with(mdstest::stopLines(c.stop))) << r.screen;
  }
}

// Running out of input differs from a blank answer: it gives status 101 and an error message at
// whichever question is next, even the optional one.
TEST(Quenrik, TheKeyboardEndingAtAnyQuestionEndsTheRun) {
  std::string dir = mdstest::freshDir("keys");
  writeFile(dir + "/data.dis", randomDis("Keys", 5, 3).text());
  const std::vector<std::string> answers = {"data.dis", "echo.txt", "", "2", "3", "out.vec", "out.she"};
  // Each pass supplies one answer more, from none up to six of the seven, so the input ends at
  // each question in turn.
  for (std::size_t given = 0; given < answers.size(); ++given) {
    std::string input;
    for (std::size_t k = 0; k < given; ++k) input += answers[k] + "\n";
    mdstest::Run r = mdstest::runProgram("quenrik", dir, input);
    // A program that kept waiting or asking would show here as a timeout.
    EXPECT_FALSE(r.timedOut) << given;
    EXPECT_EQ(r.status, 101) << given;
    EXPECT_TRUE(contains(r.errors, "End of keyboard input on unit 5")) << given << r.errors;
  }
  // At the closing pause it ends as a return would.
  std::string input;
  for (const std::string& a : answers) input += a + "\n";
  EXPECT_EQ(mdstest::runProgram("quenrik", dir, input).status, 0);
}

}  // namespace
