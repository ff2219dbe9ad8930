// Fostrel driven as a user drives it: the dialogue, the files it writes,
// and its results checked against independent computations.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <sstream>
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
using mdstest::parseVec;
using mdstest::Plane;
using mdstest::progress;
using mdstest::Progress;
using mdstest::readFile;
using mdstest::Session;
using mdstest::VecData;
using mdstest::writeFile;

// The data of a function of the distances between the points of a plane.
template <class F>
DisData planeDis(const std::string& heading, const Plane& p, F f) {
  // Object numbers start at 1 while the points are indexed from 0, hence the subtraction. The
  // points are complex numbers, so the modulus of a difference is the Euclidean distance, and f
  // turns it into the dissimilarity.
  return mdstest::makeDis(heading, static_cast<int>(p.size()), 2, [&](Objects o) {
    return f(std::abs(p[static_cast<std::size_t>(o.a - 1)] - p[static_cast<std::size_t>(o.b - 1)]));
  });
}

// One run: the data file, the echo file, the start file (blank for none),
// the dimensions, the cycles, then the two output files.
Session fostrel(const std::string& dir, const std::string& dis, const std::string& start, const std::string& ndim,
                const std::string& cycles, const std::string& vec = "out.vec", const std::string& she = "out.she") {
  // The answers stand in the order in which the program asks for them. A blank start still takes
  // its place in the list; left out, the dimension would be read as the name of the start file.
  return mdstest::scalingRun("fostrel", dir, {dis, "echo.txt", start, ndim, cycles, vec, she});
}

// For tests that need no start file: the data go into a directory of their own under the name
// data.dis, and the blank third answer makes the program draw a random start.
Session fostrel(const DisData& dis, const std::string& ndim, const std::string& cycles, const std::string& tag) {
  return fostrel(mdstest::disDir(dis, tag), "data.dis", "", ndim, cycles);
}

const std::string kBanner = "\n\nFostrel: two-way non-metric scaling by Kruskal's method";

// Four points whose distances are in the order of the dissimilarities.
DisData fourDis() { return {"Four points", 4, 2, {1, 2, 3, 6, 5, 4}}; }

// The expected rows are in the proportions of the points (0,0), (1,0), (0,2), (4,3). Pair by pair,
// (2,1), (3,1), (3,2), (4,1), (4,2), (4,3), their distances are 1, 2, 2.24, 5, 4.24, 4.12, which
// rank as 1, 2, 3, 6, 5, 4 like the data. The stress is therefore zero before any point moves.
TEST(Fostrel, PerfectFitLeavesInTheFirstCycle) {
  std::string dir = mdstest::freshDir("perfect");
  writeFile(dir + "/four.dis", fourDis().text());
  writeFile(dir + "/start.vec", mdstest::fourStart("Start"));
  Session s = fostrel(dir, "four.dis", "start.vec", "2", "20");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // Twenty cycles are asked for, more than ten, so the first cycle is reported even though the run
  // leaves in it. The step length is still its initial 0.2. The leading newline belongs to the
  // screen form and is cut off again for the echo file.
  std::string progressLine = "\nStress  0.00000  Gradient  0.00000  Step length  0.20000  after    1  cycles";
  std::string want = kBanner + mdstest::filePrompt("Input of the dissimilarities [.DIS]", true, "four.dis") +
                     mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") + "\n\nData file is identified as\n" +
                     pad("Four points", 80) + "\n" +
                     mdstest::filePrompt("Input of the starting configuration (optional) [.VEC]", true, "start.vec") +
                     "\n\nWhat dimension solution vector is required? Input an integer < 10 "
                     "\n2 dimensional solution required using two dimensional scaling\nfor  4 individuals\n" +
                     "\n\nInput starting vector identified as\n" + pad("Start", 80) + "\n" +
                     "\n\nHow many cycles are required? Input an integer < 500 " + progressLine +
                     "\n\nStress   0% after   1 cycles" +
                     mdstest::filePrompt("Output of the final configuration [.VEC]", false, "out.vec") +
                     mdstest::filePrompt("Output of the dissimilarities for a Shepard plot [.SHE]", false, "out.she") +
                     mdstest::stopLines(0);
  // The whole screen is compared, so a change in the wording, spacing or order of the dialogue
  // shows here.
  EXPECT_EQ(s.run.screen, want);
  // The echo file has the results but none of the questions. Its records begin with a blank, so an
  // empty line becomes a single blank, and its lines end in CR LF.
  EXPECT_EQ(s.echo(), crlf(" \n Fostrel: two-way non-metric scaling by Kruskal's method\n"
                           " \n Data file is identified as\n " +
                           pad("Four points", 80) +
                           "\n \n"
                           " 2 dimensional solution required using two dimensional scaling\n for  4 individuals\n \n"
                           " \n Input starting vector identified as\n " +
                           pad("Start", 80) + "\n \n " + progressLine.substr(1) +
                           "\n \n Stress   0% after   1 cycles\n"));

  // The configuration is the start, centred and scaled; it was not moved.
  VecData v = parseVec(s.file("out.vec"));
  // The output heading fills 80 columns: 71 of the data heading, a blank in column 72, then eight
  // for the dimension tag. A data heading longer than 71 characters loses its end here, which
  // matters when the file is read back as a start.
  EXPECT_EQ(v.heading, pad("Four points", 71) + "  2D MDS2");
  // Objects, dimensions and cycles take three columns each, and the step length follows. The cycle
  // test further down overwrites columns 7 to 9 of this record.
  EXPECT_EQ(lines(s.file("out.vec"))[1], "  4  2  1 0.200000000    ");
  std::complex<double> mean;
  for (const auto& p : mdstest::kFourPoints) mean += p;
  mean /= 4.0;
  double ss = 0;
  for (const auto& p : mdstest::kFourPoints) ss += std::norm(p - mean);
  // Dividing by this makes the mean squared distance from the centroid 1. In the proportions given
  // above the centroid is (1.25, 1.25) and the sum of squares 17.5, so the scale is the root of
  // 4.375, about 2.0917, and the first coordinate becomes -1.25 / 2.0917 = -0.5976.
  double scale = std::sqrt(ss / 4);
  ASSERT_EQ(v.rows.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v.acronyms[static_cast<std::size_t>(i)], "P00" + std::to_string(i + 1));
    EXPECT_EQ(v.halves[static_cast<std::size_t>(i)], "    ");
    std::complex<double> want = (mdstest::kFourPoints[static_cast<std::size_t>(i)] - mean) / scale;
    // The file gives five significant digits, so a value above 1 such as 1.3148 has four decimals
    // and may be off by half of the last one, 5e-5.
    EXPECT_NEAR(v.rows[static_cast<std::size_t>(i)][0], want.real(), 5e-5);
    EXPECT_NEAR(v.rows[static_cast<std::size_t>(i)][1], want.imag(), 5e-5);
  }
  // The same rows to the character: the values above in G12.5.
  EXPECT_EQ(s.file("out.vec"), crlf(pad("Four points", 71) + "  2D MDS2\n"
                                    "  4  2  1 0.200000000    \n"
                                    "P001    -0.59761    -0.59761    \n"
                                    "P002    -0.11952    -0.59761    \n"
                                    "P003    -0.59761     0.35857    \n"
                                    "P004      1.3148     0.83666    \n"));
  // An exact zero is asked for, not a small number: with the distances already in order, the
  // fitted values are the distances themselves.
  EXPECT_EQ(mdstest::sheStress(mdstest::checkShe(s.file("out.she"), fourDis())), 0.0);

  // With ten cycles or fewer a progress line is written every cycle, and
  // none when the first cycle is already a perfect fit.
  s = fostrel(dir, "four.dis", "start.vec", "2", "10");
  EXPECT_EQ(s.run.status, 0);
  EXPECT_TRUE(progress(s.run.screen).empty()) << s.run.screen;
  EXPECT_TRUE(contains(s.run.screen, "\n\nStress   0% after   1 cycles"));
}

// The runs here ask for 0 cycles, which still carries out the first one. Its stress belongs to the
// start before any movement, so comparing it with the stress of a known configuration tells which
// start the program used.
TEST(Fostrel, StartConfigurations) {
  // The random start: uniform numbers point by point, the same in every run.
  DisData dis = mdstest::uniformDis("Random start", 7, 4);
  Session s = fostrel(dis, "3", "0", "start");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  mdstest::expectFirstCycleFrom(s, dis, mdstest::randomStart(7, 3));

  // A start of two dimensions for three: its columns are kept and the third
  // is drawn, point by point.
  std::string dir = mdstest::freshDir("start");
  writeFile(dir + "/four.dis", fourDis().text());
  writeFile(dir + "/start.vec", mdstest::fourStart("Start"));
  s = fostrel(dir, "four.dis", "start.vec", "3", "0");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // A fresh generator gives one number for each point, because the two columns from the file use
  // up none of the sequence. Drawing three numbers a point and dropping two would give other
  // values.
  mdstest::WichmannHill third;
  mdstest::Points four;
  for (const auto& p : mdstest::kFourPoints) four.push_back({p.real(), p.imag(), third.next()});
  mdstest::expectFirstCycleFrom(s, fourDis(), four);

  // A start of 30 columns, each row going on in a record of 8 blanks and 5
  // values after its first 25: the first two columns are kept.
  std::string wide = "Start\n  4 30\n";
  // What the program is to keep of the wide file: the first two columns of its rows, without the
  // filler.
  mdstest::Points plane;
  for (std::size_t i = 0; i < mdstest::kFourPoints.size(); ++i) {
    const auto& p = mdstest::kFourPoints[i];
    plane.push_back({p.real(), p.imag()});
    char buf[64];
    // Four characters of acronym and four blanks make the 8 columns before the first value, and
    // values are 12 columns wide. The continuation record starts with 8 blanks for the same
    // reason, so its values line up as in a first record.
    std::snprintf(buf, sizeof buf, "P%03zu    %12.5f%12.5f", i + 1, p.real(), p.imag());
    wide += buf;
    // The filler of 50 lies in columns 3 to 30, with the break before the 26th value. A reader
    // that took the continuation for the next row, or kept the wrong columns, would get quite
    // another first stress.
    for (int j = 3; j <= 30; ++j) wide += std::string(j == 26 ? "\n        " : "") + "    50.00000";
    wide += "\n";
  }
  writeFile(dir + "/wide.vec", wide);
  s = fostrel(dir, "four.dis", "wide.vec", "2", "0");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // This message would mean that the file was refused and replaced by a random start; without this
  // check the failure of the stress comparison would not say why.
  EXPECT_FALSE(contains(s.run.screen, "starting vector initialised")) << s.run.screen;
  mdstest::expectFirstCycleFrom(s, fourDis(), plane);

  // A start of one column of identical points for two dimensions: the
  // second column is drawn before the points are refused, and the random
  // start goes on from there instead of starting the generator afresh.
  writeFile(dir + "/same.vec", mdstest::startFile("Start", "  4  1", {{0.5}, {0.5}, {0.5}, {0.5}}));
  s = fostrel(dir, "four.dis", "same.vec", "2", "0");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.run.screen, "\n\nA starting vector of identical points is unacceptable\n")) << s.run.screen;
  mdstest::WichmannHill after;
  // The missing second column took four numbers, one for each of the four points. The random start
  // then uses numbers 5 to 12, row by row, so the first point gets the 5th and 6th.
  for (int k = 0; k < 4; ++k) after.next();
  mdstest::Points drawn(4, std::vector<double>(2));
  for (auto& row : drawn)
    for (double& v : row) v = after.next();
  mdstest::expectFirstCycleFrom(s, fourDis(), drawn);
}

// Up to ten cycles are reported one by one; beyond that the first, the multiples of ten and the
// last are. So 25 gives 1, 10, 20 and 25, and 11 gives 1, 10 and 11. A count of zero or below
// still runs one cycle.
TEST(Fostrel, ProgressLineSchedule) {
  DisData dis = mdstest::uniformDis("Random dissimilarities", 12, 5);
  struct Case {
    const char* cycles;
    std::vector<std::string> after;
  } cases[] = {
      {"10", {"  1", "  2", "  3", "  4", "  5", "  6", "  7", "  8", "  9", " 10"}},
      {"11", {"  1", " 10", " 11"}},
      {"0", {"  1"}},
      {"-3", {"  1"}},
      {"25", {"  1", " 10", " 20", " 25"}},
  };
  for (const Case& c : cases) mdstest::expectProgressAt(fostrel(dis, "2", c.cycles, "schedule"), c.after, c.cycles);
}

TEST(Fostrel, SheFileAgreesWithTheDataAndTheReportedStress) {
  // Complete data, data with ties, and data with missing values.
  DisData random = mdstest::uniformDis("Random dissimilarities", 15, 11);
  // Rounding five times the distance to a whole number makes the ties: distances of 0.41 and 0.48
  // give 2.05 and 2.4, and both become 2.
  DisData grades =
      planeDis("Grades of a plane", mdstest::randomPlane(16, 3), [](double d) { return std::round(5 * d); });
  DisData missing = mdstest::uniformDis("With missing values", 14, 13);
  // A negative value marks a missing dissimilarity. Fourteen objects have 91 pairs, and steps of
  // seven from index 0 mark 13 of them.
  for (int k = 0; k < static_cast<int>(missing.values.size()); k += 7) missing.values[static_cast<std::size_t>(k)] = -1;
  missing.at({5, 4, 0}) = 0.0;  // a zero is a dissimilarity
  // The stress is worked out from the plot file and held against the one reported after cycle 15,
  // the last, so the two outputs have to describe the same final configuration.
  for (const DisData* dis : {&random, &grades, &missing})
    mdstest::expectSheStressShown(fostrel(*dis, "2", "15", "she"), *dis, " 15");
}

// A pair is written as one number, (i - 1) * base + (j - 1) with i > j. With 33 objects j - 1 is
// at most 31 and fits base 32, even though i - 1 reaches 32. With 34 objects j - 1 can be 32,
// which would collide with the next i, so the base has to grow.
TEST(Fostrel, CodeBaseFollowsTheObjectCount) {
  for (int n : {33, 34}) {
    Session s = fostrel(mdstest::uniformDis("Codes", n, static_cast<unsigned>(n)), "2", "2", "codes");
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    int largest = 0;
    std::vector<std::string> l = lines(s.file("out.she"));
    // The first two lines are headers, and the code takes the first eight columns of a data line.
    // For 33 objects the largest is 32 * 32 + 31 = 1055, for 34 it is 33 * 64 + 32 = 2144.
    for (std::size_t k = 2; k < l.size(); ++k) largest = std::max(largest, std::atoi(l[k].substr(0, 8).c_str()));
    // The pair (n, n - 1): base 32 for 33 objects, 64 for 34.
    EXPECT_EQ(largest, n == 33 ? 32 * 32 + 31 : 33 * 64 + 32) << n;
    mdstest::checkShe(s.file("out.she"), mdstest::uniformDis("Codes", n, static_cast<unsigned>(n)));
  }
}

// The exponential changes the dissimilarities but keeps their order, and non-metric scaling uses
// nothing but the order. The 300 pairs of 25 points tie the configuration down closely enough to
// be found again.
TEST(Fostrel, RecoversAKnownConfiguration) {
  Plane truth = mdstest::randomPlane(25, 21);
  DisData dis = planeDis("Exponential of the distances", truth, [](double d) { return std::exp(2 * d); });
  Session s = fostrel(dis, "2", "300", "recover");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  double stress = mdstest::sheStress(mdstest::checkShe(s.file("out.she"), dis));
  // This is a proportion, not a percentage, so the bound is a hundredth of a percent.
  EXPECT_LT(stress, 1e-4);
  VecData v = parseVec(s.file("out.vec"));
  ASSERT_EQ(v.rows.size(), 25u);
  Plane fitted;
  for (const auto& r : v.rows) fitted.emplace_back(r[0], r[1]);
  // Order alone leaves position, size, rotation and reflection open, so the coordinates cannot be
  // compared directly with the true ones.
  EXPECT_LT(mdstest::similarityResidual(truth, fitted), 0.01);
}

// Final stress from the same start as two independent implementations of
// Kruskal's method: MASS::isoMDS and vegan::monoMDS with the primary
// approach to ties (tests/data/kruskal_reference.R). isoMDS orders tied
// dissimilarities by their position, so it is compared only on data
// without ties, and where it reaches the same minimum as monoMDS.
TEST(Fostrel, FinalStressAgreesWithOtherImplementations) {
  struct Reference {
    std::string name, method;
    int ndim;
    double stress;
  };
  std::vector<Reference> refs;
  std::istringstream in(readFile(mdstest::dataFile("kruskal_reference.txt")));
  // The columns are name, dimensions, method and stress in percent. A line that does not parse
  // ends the loop early without an error, which the count below catches.
  Reference r;
  while (in >> r.name >> r.ndim >> r.method >> r.stress) refs.push_back(r);
  ASSERT_EQ(refs.size(), 10u);
  // A missing entry gives -1, which no stress can be. The initial and isoMDS values may be missing
  // and are then passed over; a missing monoMDS value fails the comparison, since the final stress
  // is never negative.
  auto reference = [&](const std::string& name, const std::string& method) {
    for (const Reference& x : refs)
      if (x.name == name && x.method == method) return x.stress;
    return -1.0;
  };
  for (const char* name : {"kruskal_plane", "kruskal_cloud", "kruskal_random", "kruskal_ties"}) {
    std::string dir = mdstest::freshDir("reference");
    writeFile(dir + "/data.dis", readFile(mdstest::dataFile(std::string(name) + ".dis")));
    writeFile(dir + "/start.vec", readFile(mdstest::dataFile(std::string(name) + ".vec")));
    // It has to match the reference run, as a stress in two dimensions says nothing about one in
    // three.
    int ndim = std::string(name) == "kruskal_random" ? 3 : 2;
    Session s = fostrel(dir, "data.dis", "start.vec", std::to_string(ndim), "500");
    ASSERT_EQ(s.run.status, 0) << name << s.run.errors;
    std::vector<Progress> p = progress(s.run.screen);
    ASSERT_FALSE(p.empty());
    double initial = reference(name, "initial");
    if (initial >= 0) {
      // The progress line shows the stress as a proportion with five decimals. Its rounding error
      // of 5e-6 becomes 5e-4 in percent, and the rest of the tolerance leaves room for rounding in
      // the reference.
      EXPECT_NEAR(100 * p.front().stress, initial, 6e-4) << name;
    }
    std::vector<std::string> l = lines(s.file("out.she"));
    std::vector<double> d, dhat;
    // Columns 25 to 40 hold the distance and 41 to 56 the fitted value. The stress is recomputed
    // from them because they carry more digits than the progress line.
    for (std::size_t k = 2; k < l.size(); ++k) {
      d.push_back(std::atof(l[k].substr(24, 16).c_str()));
      dhat.push_back(std::atof(l[k].substr(40, 16).c_str()));
    }
    double final = 100 * mdstest::stress1(d, dhat);
    double mono = reference(name, "monoMDS"), iso = reference(name, "isoMDS");
    EXPECT_NEAR(final, mono, 1e-3) << name;
    if (iso >= 0 && std::fabs(iso - mono) < 1e-3) {
      EXPECT_NEAR(final, iso, 1e-3) << name;
    }
  }
}

TEST(Fostrel, DimensionAnswers) {
  DisData dis = mdstest::uniformDis("Dimensions", 6, 2);
  struct Case {
    const char* answer;
    int status;
    // One column holds a single digit; 10, 11 and -4 need two and are shown as an asterisk.
    const char* shown;  // the dimensions in the confirmation's I1 field
    int ndim;
  } cases[] = {
      {"2", 0, "2", 2},   {"1.2", 0, "2", 2},  {"1.05", 0, "1", 1}, {"10", 0, "*", 10},
      {"10.2", 7, "*", 0}, {"0", 9, "0", 0}, {"-4", 9, "*", 0},
  };
  for (const Case& c : cases) {
    Session s = fostrel(dis, c.answer, "5", "dims");
    EXPECT_EQ(s.run.status, c.status) << c.answer << s.run.errors;
    EXPECT_TRUE(contains(s.run.screen, std::string("\n") + c.shown +
                                           " dimensional solution required using two dimensional scaling\nfor  6 "
                                           "individuals\n"))
        << c.answer << s.run.screen;
    if (c.status == 0) {
      VecData v = parseVec(s.file("out.vec"));
      EXPECT_EQ(v.p, c.ndim) << c.answer;
      char tag[16];
      std::snprintf(tag, sizeof tag, "%2dD MDS2", c.ndim);
      // The tag starts in column 73 and gives the dimension two places, so 10 fits here although
      // it does not in the confirmation.
      EXPECT_EQ(v.heading.substr(72), tag);
      ASSERT_EQ(v.rows.size(), 6u);
      mdstest::checkShe(s.file("out.she"), dis);
    } else if (c.status == 7) {
      // The required level is the rounded 11, not the 10.2 that was typed. Status 7 stands for
      // this refusal, and status 9 for fewer than one dimension.
      std::string message = "\n\nRequired level 11 Space available for 10";
      EXPECT_TRUE(contains(s.run.screen, message + "\n\nPress return")) << s.run.screen;
      EXPECT_TRUE(contains(s.echo(), crlf(" \n Required level 11 Space available for 10\n")));
    } else {
      EXPECT_TRUE(contains(s.run.screen, "\n\nAt least one dimension is required\n\n\nPress return")) << s.run.screen;
      EXPECT_TRUE(contains(s.echo(), "At least one dimension is required"));
    }
  }
}

TEST(Fostrel, CycleCapacity) {
  // The same data serve both runs, so the answer for the cycles is their one difference: 500, and
  // 500.2 which passes it by the fraction that also took 10.2 dimensions over the limit.
  DisData dis = mdstest::uniformDis("Cycles", 6, 3);
  Session at = fostrel(dis, "2", "500", "cycles");
  mdstest::expectCycleCapacity(fostrel(dis, "2", "500.2", "cycles"), at);
  EXPECT_EQ(parseVec(at.file("out.vec")).n, 6);
}

// The runs share one directory, since later ones read what earlier ones wrote. Their outputs have
// different names so that first.vec stays as the first run left it.
TEST(Fostrel, ContinuesFromItsOwnOutput) {
  std::string dir = mdstest::freshDir("continue");
  DisData dis = mdstest::uniformDis("Continued run", 12, 5);
  writeFile(dir + "/data.dis", dis.text());
  Session first = fostrel(dir, "data.dis", "", "2", "100", "first.vec", "first.she");
  ASSERT_EQ(first.run.status, 0) << first.run.errors;
  VecData v = parseVec(first.file("first.vec"));
  ASSERT_EQ(v.cycles, 100);

  // Same data, same dimensions: cycles and step length carried on.
  Session next = fostrel(dir, "data.dis", "first.vec", "2", "50", "next.vec", "next.she");
  // The returned stress belongs to the coordinates of first.vec on these values. It is kept
  // because the run on data with another heading has to begin with the same one.
  const double continued = mdstest::expectCarriedOn(next, v, "50", "next.vec");
  EXPECT_TRUE(contains(next.run.screen, "\n\nInput starting vector identified as\n" + pad(v.heading, 80) + "\n"));

  // Another number of dimensions: the count goes on, the step starts afresh,
  // the third column is drawn at random.
  next = fostrel(dir, "data.dis", "first.vec", "3", "5", "three.vec", "three.she");
  ASSERT_EQ(next.run.status, 0) << next.run.errors;
  std::vector<Progress> p = progress(next.run.screen);
  ASSERT_FALSE(p.empty());
  // The first run made 100 cycles, so the count resumes at 101. The initial step of 0.2 shows that
  // the step length of the file was not taken over.
  EXPECT_EQ(p.front().after, "101");
  EXPECT_EQ(p.front().step, 0.2);
  EXPECT_EQ(parseVec(next.file("three.vec")).p, 3);

  // Other data (another heading): only the coordinates are taken, so the
  // first stress is that of the same start on the same values.
  DisData other = dis;
  // The values stay the same, so a different result can come only from the heading, by which the
  // program tells whether a start was made from these data.
  other.heading = "Another heading";
  writeFile(dir + "/other.dis", other.text());
  mdstest::expectStartedAfresh(fostrel(dir, "other.dis", "first.vec", "2", "5", "other.vec", "other.she"), continued);

  // A data heading with a character in column 72: the output heading has
  // its blank there, so even the run's own output gives only coordinates,
  // the same first stress as from data of another heading.
  DisData full = dis;
  // Seventy-one letters and an x in column 72, the column that the output heading leaves blank.
  // The two headings then differ in that place however the run was made.
  full.heading = std::string(71, 'h') + "x";
  writeFile(dir + "/full.dis", full.text());
  Session own = fostrel(dir, "full.dis", "", "2", "100", "full.vec", "full.she");
  ASSERT_EQ(own.run.status, 0) << own.run.errors;
  EXPECT_EQ(parseVec(own.file("full.vec")).heading, std::string(71, 'h') + "  2D MDS2");
  // This run supplies the stress to expect: its heading is plainly different and its values are
  // the same, so it takes the coordinates of full.vec and nothing else.
  Session elsewhere = fostrel(dir, "other.dis", "full.vec", "2", "5", "else.vec", "else.she");
  ASSERT_EQ(elsewhere.run.status, 0) << elsewhere.run.errors;
  ASSERT_FALSE(progress(elsewhere.run.screen).empty());
  Session again = fostrel(dir, "full.dis", "full.vec", "2", "5", "again.vec", "again.she");
  mdstest::expectStartedAfresh(again, progress(elsewhere.run.screen).front().stress);
  // Carrying on would have given 105.
  EXPECT_EQ(parseVec(again.file("again.vec")).cycles, 5);
}

// A cycle count beyond 999 keeps the output readable as a start file.
TEST(Fostrel, CycleCountBeyondTheField) {
  std::string dir = mdstest::freshDir("many");
  DisData dis = mdstest::uniformDis("Long run", 8, 9);
  writeFile(dir + "/data.dis", dis.text());
  Session first = fostrel(dir, "data.dis", "", "2", "3", "first.vec", "first.she");
  ASSERT_EQ(first.run.status, 0);
  std::vector<std::string> l = lines(first.file("first.vec"));
  // The cycle field becomes 990, as if the file came from a long run. Twenty more cycles take the
  // count to 1010, past what three columns can show.
  l[1].replace(6, 3, "990");
  std::string text;
  for (const std::string& x : l) text += x + "\n";
  writeFile(dir + "/late.vec", text);
  Session s = fostrel(dir, "data.dis", "late.vec", "2", "20", "next.vec", "next.she");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.run.screen, "after  991  cycles"));
  EXPECT_TRUE(contains(s.run.screen, "after  ***  cycles"));
  EXPECT_TRUE(contains(s.run.screen, "% after *** cycles"));
  VecData v = parseVec(s.file("next.vec"));
  // The screen shows asterisks, but the file gets the largest count that fits, because asterisks
  // could not be read back as a number.
  EXPECT_EQ(v.cycles, 999);
  // The capped file is used as a start once more to show that it is accepted.
  Session again = fostrel(dir, "data.dis", "next.vec", "2", "1", "again.vec", "again.she");
  ASSERT_EQ(again.run.status, 0) << again.run.errors;
  EXPECT_FALSE(contains(again.run.screen, "ERROR"));
}

TEST(Fostrel, StartFilesThatCannotBeUsedGiveTheRandomStart) {
  std::string dir = mdstest::freshDir("fallback");
  DisData dis = mdstest::uniformDis("Fallbacks", 5, 17);
  writeFile(dir + "/data.dis", dis.text());
  // The run without a start file gives the output that the unusable files have to reproduce, with
  // the same data, dimensions and cycles.
  Session plain = fostrel(dir, "data.dis", "", "2", "8", "random.vec", "random.she");
  ASSERT_EQ(plain.run.status, 0);
  std::string random = plain.file("random.vec");

  // This is the heading the program itself would write for these data, so a file is turned down
  // for the defect of its case and not for its heading.
  std::string heading = pad("Fallbacks", 71) + "  2D MDS2\n";
  auto row = [](const char* acronym, double x, double y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-4s    %12.4f%12.4f\n", acronym, x, y);
    return std::string(buf);
  };
  std::string rows = row("P001", 0.1, 0.2) + row("P002", 0.3, 0.1) + row("P003", 0.5, 0.9) + row("P004", 0.2, 0.4) +
                     row("P005", 0.8, 0.7);
  // The rows have equal length: 4 + 4 + 12 + 12 characters and the newline make 33. Cutting at a
  // multiple of it therefore falls between rows, and 2 * len + 4 is just behind the acronym of the
  // third.
  const std::size_t len = rows.size() / 5;  // of one row
  const std::string ends = "Starting vector ends before its last record\n***** ERROR ***** starting vector initialised";
  // An empty file counts as no start and brings no message. In the case of identical points only
  // the first column is constant while the second runs from 2 to 6, so one constant column is
  // enough for refusal.
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // on the screen; empty for none
  } cases[] = {
      {"empty", "", ""},
      {"heading only", heading, ends},
      {"rows missing", heading + "  5  2 10 0.1\n" + rows.substr(0, 2 * len), ends},
      {"other acronym", heading + "  5  2 10 0.1\n" + rows.substr(0, 2 * len) + "XXXX" + rows.substr(2 * len + 4),
       "Acronyms in vector do not match those is data XXXX P003\n***** ERROR ***** starting vector initialised"},
      {"more objects", heading + "  6  2 10 0.1\n" + rows + row("P006", 0.5, 0.5),
       "Individuals in vector   6 do not match those in data   5\n***** ERROR ***** starting vector initialised"},
      {"object count beyond every array", heading + "999  2 10 0.1\n" + rows,
       "Individuals in vector 999 do not match those in data   5"},
      {"identical points", heading + "  5  2 10 0.1\n" + row("P001", 1, 2) + row("P002", 1, 3) + row("P003", 1, 4) +
           row("P004", 1, 5) + row("P005", 1, 6),
       "A starting vector of identical points is unacceptable\n"},
      {"unreadable value", heading + "  5  2 10 0.1\n" + "P001        0.1        zero\n" + rows.substr(len),
       "Starting vector holds a value that cannot be read\n***** ERROR ***** starting vector initialised"},
  };
  for (const Case& c : cases) {
    writeFile(dir + "/start.vec", c.text);
    Session s = fostrel(dir, "data.dis", "start.vec", "2", "8", "fall.vec", "fall.she");
    ASSERT_EQ(s.run.status, 0) << c.what << s.run.errors;
    // Equality to the byte also shows that the refused file left nothing behind, neither
    // coordinates, cycles or step length nor used-up random numbers.
    EXPECT_EQ(s.file("fall.vec"), random) << c.what;
    if (c.message.empty())
      EXPECT_FALSE(contains(s.run.screen, "ERROR")) << c.what;
    else
      EXPECT_TRUE(contains(s.run.screen, "\n\n" + c.message)) << c.what << s.run.screen;
    // The messages about the start file go to the screen alone.
    EXPECT_FALSE(contains(s.echo(), "ERROR")) << c.what;
  }

  // A start file under another extension is used, with a warning.
  writeFile(dir + "/start.txt", heading + "  5  2 10 0.1\n" + rows);
  Session s = fostrel(dir, "data.dis", "start.txt", "2", "8", "txt.vec", "txt.she");
  ASSERT_EQ(s.run.status, 0);
  EXPECT_TRUE(contains(s.run.screen, "\n\nWarning extension txt given, while vec expected\n")) << s.run.screen;
  // The extension brings a warning but no refusal: a different result shows that the coordinates
  // were used.
  EXPECT_NE(s.file("txt.vec"), random);
  // Written from the same data: its cycles and step length are carried on.
  std::vector<Progress> p = progress(s.run.screen);
  ASSERT_FALSE(p.empty());
  // The file says 10 cycles and a step of 0.1, so the first cycle here is number 11.
  EXPECT_EQ(p.front().after, " 11");
  EXPECT_EQ(p.front().step, 0.1);
}

TEST(Fostrel, DataThatCannotBeScaled) {
  DisData none = mdstest::uniformDis("Nothing kept", 5, 1);
  for (double& v : none.values) v = -1;
  // A single object has no pairs, so its list of values is empty.
  DisData one{"One object", 1, 2, {}};
  for (const DisData* dis : {&none, &one}) {
    Session s = fostrel(*dis, "2", "10", "none");
    EXPECT_EQ(s.run.status, 9) << dis->heading;
    EXPECT_TRUE(contains(s.run.screen, "\n\nNo dissimilarities to scale: all are missing or too few individuals\n"));
    EXPECT_TRUE(contains(s.echo(), "No dissimilarities to scale"));
    // The run stops as soon as the data are read, before the question about dimensions.
    EXPECT_FALSE(contains(s.run.screen, "What dimension"));
  }
  DisData big = mdstest::uniformDis("Too many", 101, 1);
  Session s = fostrel(big, "2", "10", "big");
  EXPECT_EQ(s.run.status, 6);
  // The numbers have two columns here, and 101 objects need three, so asterisks appear in both
  // places.
  EXPECT_TRUE(contains(s.run.screen, "\n\nRequired level ** Space available for **\n\nPress return")) << s.run.screen;
}

TEST(Fostrel, GeneratedLabels) {
  DisData dis = mdstest::uniformDis("No labels", 4, 8);
  // Without labels in the data the program makes its own: the object number in three digits
  // followed by an I, four characters like a given acronym.
  dis.labels = false;
  Session s = fostrel(dis, "2", "3", "labels");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.run.screen, "\nAcronyms are being generated, insufficient or missing acronyms."));
  VecData v = parseVec(s.file("out.vec"));
  EXPECT_EQ(v.acronyms, (std::vector<std::string>{"001I", "002I", "003I", "004I"}));
  EXPECT_EQ(v.halves, (std::vector<std::string>{"    ", "    ", "    ", "    "}));
}

TEST(Fostrel, BlankAnswersEndTheRun) {
  // The number tells at which file question the blank falls, counting data, echo, start,
  // configuration and plot file. The third has no case of its own because a blank there is a valid
  // answer, as the last two inputs show by going on to the dimensions and cycles.
  mdstest::expectStops("fostrel", mdstest::disDir(mdstest::uniformDis("Blanks", 4, 1), "blank"),
                       {
                           {"\n", 1},
                           {"data.dis\n\n", 2},
                           {"data.dis\necho.txt\n\n2\n3\n\n", 4},
                           {"data.dis\necho.txt\n\n2\n3\nout.vec\n\n", 5},
                       });
}

}  // namespace
