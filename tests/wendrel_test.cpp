// Wendrel driven as a user drives it: two VEC files, the answers piped in,
// the screen, the echo file, the fitted VEC file and the exit status
// checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles.h"
#include "dialogue.h"
#include "drive.h"
#include "reference.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::readVecRecords;
using mdstest::runProgram;
using mdstest::sizeRecord;
using mdstest::VecRecords;
using mdstest::writeFile;

using Points = std::vector<std::vector<double>>;

// A VEC file: heading, size record as given, rows "(2A4,...)" with values
// written with four decimals.
std::string vecFile(const std::string& heading, const std::string& size, const std::vector<std::string>& labels,
                    const Points& x) {
  // The size record is not derived from x, so a test can announce more, fewer or negative counts.
  // There must be a label for every row; each is filled to eight columns, both halves together.
  std::string s = heading + "\n" + size + "\n";
  for (std::size_t i = 0; i < x.size(); ++i) {
    s += pad(labels[i], 8);
    for (double v : x[i]) {
      char f[32];
      std::snprintf(f, sizeof f, "%12.4f", v);
      s += f;
    }
    s += "\n";
  }
  return crlf(s);
}

struct Session {
  mdstest::Run run;
  std::string echo, outText;
  VecRecords out;
};

const std::string kFiles = "echo.lst\ntarget.vec\nmobile.vec\nout.vec\n";

Session wendrel(const std::string& target, const std::string& mobile, const std::string& answers) {
  Session s;
  std::string dir = mdstest::freshDir("wendrel");
  writeFile(dir + "/target.vec", target);
  writeFile(dir + "/mobile.vec", mobile);
  s.run = runProgram("wendrel", dir, answers);
  s.echo = readFile(dir + "/echo.lst");
  s.outText = readFile(dir + "/out.vec");
  if (!s.outText.empty()) s.out = readVecRecords(s.outText);
  return s;
}

// The number that follows `label` in the echo file (D exponents read as E).
double after(const std::string& echo, const std::string& label, std::size_t width, std::size_t from = 0) {
  // The search starts at from, which lets a label that occurs twice be read at its second place. A
  // missing label gives NAN, and since comparisons with NAN are false the test that uses it fails.
  std::size_t at = echo.find(label, from);
  if (at == std::string::npos) return NAN;
  std::string field = echo.substr(at + label.size(), width);
  // stod would stop at a D and drop the exponent without complaint, so 0.5D-20 would read as 0.5.
  for (char& c : field)
    if (c == 'D') c = 'E';
  return std::stod(field);
}

// The two root-square-distance lines: before and after the fit.
struct Distances {
  int before = -1, afterCount = -1;
  double sumBefore = NAN, meanBefore = NAN, sumAfter = NAN, meanAfter = NAN;
};
Distances distances(const std::string& echo) {
  Distances d;
  const std::string key = " Root square distance between ";
  // With neither line in the echo, first + 1 wraps round to 0 and the second search fails as well,
  // so one test covers both cases. Each figure is then looked up from the start of its own line,
  // as both lines use the same words.
  std::size_t first = echo.find(key), second = echo.find(key, first + 1);
  if (second == std::string::npos) return d;
  d.before = std::stoi(echo.substr(first + key.size(), 3));
  d.sumBefore = after(echo, " common points is ", 12, first);
  d.meanBefore = after(echo, " mean ", 12, first);
  d.afterCount = std::stoi(echo.substr(second + key.size(), 3));
  d.sumAfter = after(echo, " common points is ", 12, second);
  d.meanAfter = after(echo, " mean ", 12, second);
  return d;
}

TEST(Wendrel, MatchesAnIndependentFit) {
  // Reference figures from vegan's procrustes (wendrel_reference.R).
  auto ref = mdstest::readReference(mdstest::dataFile("wendrel_reference.txt"));
  Session s = wendrel(readFile(mdstest::dataFile("wendrel-target.vec")),
                      readFile(mdstest::dataFile("wendrel-mobile.vec")), kFiles + "\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The tolerances are relative and follow the digits printed: nine for the scale factor, five for
  // the distances below, where rounding alone can move a figure by 5e-5 of its size.
  EXPECT_NEAR(after(s.echo, " Estimated scale factor ", 16), ref["scale"][0], 1e-8 * ref["scale"][0]);
  EXPECT_NEAR(after(s.echo, " Procrustes statistic ", 19), ref["statistic"][0], 1e-10 * ref["statistic"][0]);
  Distances d = distances(s.echo);
  EXPECT_EQ(d.before, 8);
  EXPECT_NEAR(d.sumBefore, ref["before"][0], 5e-5 * ref["before"][0]);
  EXPECT_NEAR(d.meanBefore, ref["before"][0] / 8, 5e-5 * ref["before"][0] / 8);
  EXPECT_EQ(d.afterCount, 8);
  EXPECT_NEAR(d.sumAfter, ref["after"][0], 5e-5 * ref["after"][0]);
  EXPECT_NEAR(d.meanAfter, ref["after"][0] / 8, 5e-5 * ref["after"][0] / 8);
  // Every mobile point, the two without a partner too, in the mobile's
  // order and with its labels.
  const std::string heading =
      "Mobile: the same points turned, reflected, scaled, shifted and disturbed a little, with two more";
  // The tag covers six columns, 67-72, and the heading goes on behind it; short of 120 columns it
  // is filled with blanks.
  EXPECT_EQ(s.out.heading, pad(heading.substr(0, 66) + " PRO  " + heading.substr(72), 120));
  EXPECT_EQ(s.out.size, " 10  3");
  EXPECT_EQ(s.out.labels, (std::vector<std::string>{"P05     ", "P02 BLUE", "P08 BLUE", "P01 RED ", "P03 RED ",
                                                    "P07 GREN", "P04 BLUE", "P06 RED ", "X01 RED ", "X02 BLUE"}));
  const std::vector<double>& fitted = ref["fitted"];
  ASSERT_EQ(s.out.rows.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    ASSERT_EQ(s.out.rows[i].size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(s.out.rows[i][k], fitted[3 * i + k], 1e-4) << i + 1 << "," << k + 1;
  }
  // The matching as the echo file reports it.
  EXPECT_NE(s.echo.find(" Caution colours clash   3 GREN  5 RED \r\n"), std::string::npos) << s.echo;
  // In the caution just checked, 5 is the place of P03 among the mobile's points. Points pair by
  // their first label half, so a different second half brings a caution and not a lost pair: eight
  // common points remain.
  EXPECT_NE(s.echo.find(" \r\n Procrustes analysis with   8 common points from   9 &  10\r\n"), std::string::npos);
  EXPECT_EQ(s.echo.find("zero eigen values"), std::string::npos);
  EXPECT_EQ(s.echo.find("extremely close"), std::string::npos);
}

// The suite's road on its sample: classical scaling of EURODIST.DIS in five
// dimensions, non-metric scaling from it in two, and the fit of the second
// onto the first with the padding asked for. C C' then has three zero
// eigenvalues, which rounding leaves a little below zero at its scale of
// 1e10. The fit is that of vegan's procrustes on the same files
// (wendrel_reference.R, which keeps copies of them).
TEST(Wendrel, TheRoadOnTheSampleOfEuropeanCities) {
  const std::string dir = mdstest::freshDir("road");
  std::filesystem::copy_file(std::string(MDS_SOURCE_DIR) + "/samples/EURODIST.DIS", dir + "/EURODIST.DIS");
  mdstest::Run trennow = runProgram("trennow", dir, "EURODIST.DIS\ntrennow.ech\nY\nEUROCLS.VEC\n\n");
  ASSERT_EQ(trennow.status, 0) << trennow.errors;
  mdstest::Run fostrel = runProgram("fostrel", dir, "EURODIST.DIS\nfostrel.ech\nEUROCLS.VEC\n2\n100\nEURO.VEC\nEURO.SHE\n\n");
  ASSERT_EQ(fostrel.status, 0) << fostrel.errors;
  EXPECT_EQ(readFile(dir + "/EUROCLS.VEC"), readFile(mdstest::dataFile("wendrel-euro-target.vec")));
  EXPECT_EQ(readFile(dir + "/EURO.VEC"), readFile(mdstest::dataFile("wendrel-euro-mobile.vec")));
  mdstest::Run r = runProgram("wendrel", dir, "wendrel.ech\nEUROCLS.VEC\nEURO.VEC\nPRO.VEC\nY\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string echo = readFile(dir + "/wendrel.ech");
  EXPECT_EQ(echo.find("Negative eigen values"), std::string::npos) << echo;
  EXPECT_NE(echo.find(" \r\n 3 zero eigen values located \r\n"), std::string::npos) << echo;
  const std::vector<double>& statistic = mdstest::referenceCase("wendrel_reference.txt", "euro_statistic");
  const std::vector<double>& scale = mdstest::referenceCase("wendrel_reference.txt", "euro_scale");
  EXPECT_NEAR(after(echo, " Procrustes statistic ", 19), statistic[0], 1e-10 * statistic[0]);
  EXPECT_NEAR(after(echo, " Estimated scale factor ", 16), scale[0], 1e-8 * scale[0]);
  EXPECT_EQ(readVecRecords(readFile(dir + "/PRO.VEC")).rows.size(), 21u);
}

// The same fits in units of 1e-3, 1 and 1e3: the same messages, the same
// statistic and scale factor, and the fitted points in the unit of the
// data. Two of them have zero eigenvalues: the road above, and a mobile of
// coordinates about 100 whose third column is zero, for which the
// rounding of C C' (about 1e10) once refused the fit.
TEST(Wendrel, TheSameFitInAnyUnit) {
  struct Case {
    const char* what;
    const char* target;
    const char* mobile;
    const char* reference;  // the names of its scale and statistic
    const char* padding;
  } cases[] = {
      {"the road on the sample", "wendrel-euro-target.vec", "wendrel-euro-mobile.vec", "euro_", "Y\n"},
      {"a mobile in a plane", "wendrel-plane-target.vec", "wendrel-plane-mobile.vec", "plane_", ""},
      {"nine made-up points", "wendrel-target.vec", "wendrel-mobile.vec", "", ""},
  };
  // The file with every value times the unit, in the exponent form that
  // keeps the digits of any of them.
  auto scaled = [](const std::string& text, double unit) {
    std::vector<std::string> records = mdstest::records(text);
    const VecRecords v = readVecRecords(text);
    std::string s = records[0] + "\n" + records[1] + "\n";
    for (std::size_t i = 0; i < v.rows.size(); ++i) {
      s += v.labels[i];
      for (double x : v.rows[i]) {
        char f[32];
        std::snprintf(f, sizeof f, "%12.5E", x * unit);
        s += f;
      }
      s += "\n";
    }
    return crlf(s);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = readFile(mdstest::dataFile(c.target));
    const std::string mobile = readFile(mdstest::dataFile(c.mobile));
    const double statistic = mdstest::referenceCase("wendrel_reference.txt", std::string(c.reference) + "statistic")[0];
    const double scale = mdstest::referenceCase("wendrel_reference.txt", std::string(c.reference) + "scale")[0];
    Session base;
    for (double unit : {1.0, 1e-3, 1e3}) {
      SCOPED_TRACE(unit);
      Session s = wendrel(scaled(target, unit), scaled(mobile, unit), kFiles + c.padding + "\n");
      ASSERT_EQ(s.run.status, 0) << s.run.screen;
      EXPECT_NEAR(after(s.echo, " Procrustes statistic ", 19), statistic, 1e-9 * statistic);
      EXPECT_NEAR(after(s.echo, " Estimated scale factor ", 16), scale, 1e-8 * scale);
      if (unit == 1.0) {
        base = s;
        continue;
      }
      EXPECT_EQ(mdstest::withoutNumbers(s.echo), mdstest::withoutNumbers(base.echo));
      EXPECT_EQ(mdstest::withoutNumbers(s.run.screen), mdstest::withoutNumbers(base.run.screen));
      ASSERT_EQ(s.out.rows.size(), base.out.rows.size());
      for (std::size_t i = 0; i < s.out.rows.size(); ++i)
        for (std::size_t k = 0; k < s.out.rows[i].size(); ++k)
          EXPECT_NEAR(s.out.rows[i][k] / unit, base.out.rows[i][k], 5e-5 * std::fabs(base.out.rows[i][k]) + 1e-9)
              << i + 1 << "," << k + 1;
    }
  }
}

TEST(Wendrel, HeadingsAreShownInPieces) {
  Session s = wendrel(readFile(mdstest::dataFile("wendrel-target.vec")),
                      readFile(mdstest::dataFile("wendrel-mobile.vec")), kFiles + "\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The target's size record carries a cycle count and a step length; the
  // mobile's heading runs over two breaks.
  const std::string targetLines =
      "\n\nTarget configuration is Target: nine made-up points 40\n  0.200000000\n";
  const std::string mobileLines =
      "\n\nMobile configuration is Mobile: the same points turned,"
      "\n  reflected, scaled, shifted and disturbed a little, with two\n  more\n";
  EXPECT_NE(s.run.screen.find("File is  " + pad("out.vec", 20) + targetLines + mobileLines + "\nCaution colours clash"),
            std::string::npos)
      << s.run.screen;
  // The echo file holds the same lines with a blank in front of each and CRLF at the end, which is
  // why the continuation lines are indented by three here and by two on the screen.
  EXPECT_NE(s.echo.find(" \r\n Target configuration is Target: nine made-up points 40\r\n   0.200000000\r\n \r\n"
                        " \r\n Mobile configuration is Mobile: the same points turned,\r\n"
                        "   reflected, scaled, shifted and disturbed a little, with two\r\n   more\r\n \r\n"),
            std::string::npos)
      << s.echo;
}

// Target points, and the mobile: the same turned in the first two axes by
// (0.6, 0.8), reflected in the third, scaled by 2.5 and shifted, every value
// exact in the file.
const Points kTarget = {{0, 0, 0}, {4, 0, 1}, {4, 3, -2}, {1, 5, 3}, {-2, 2, 1}, {-3, -4, 2}};
// Since 0.6 and 0.8 squared add up to 1, the turn changes no distances. The third point (4, 3, -2)
// becomes (2.5 * 0 + 10, 2.5 * 5 - 4, 5 + 7) = (10, 8.5, 12), which four decimals hold exactly.
Points turnedCopy() {
  Points m;
  for (const auto& t : kTarget)
    m.push_back({2.5 * (0.6 * t[0] - 0.8 * t[1]) + 10, 2.5 * (0.8 * t[0] + 0.6 * t[1]) - 4, -2.5 * t[2] + 7});
  return m;
}
// RED and BLUE occur twice and D has an empty second half, so only the first halves can tell the
// points apart.
std::vector<std::string> kLabels = {"A   RED ", "B   BLUE", "C   GREN", "D       ", "E   RED ", "F   BLUE"};

TEST(Wendrel, ATurnedReflectedScaledAndShiftedCopyIsFittedBack) {
  Session s = wendrel(vecFile("Known points", sizeRecord(6, 3), kLabels, kTarget),
                      vecFile("Moved copy", sizeRecord(6, 3), kLabels, turnedCopy()), kFiles + "\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  ASSERT_EQ(s.out.rows.size(), 6u);
  // The bound can be this tight because the target's coordinates are small whole numbers, of which
  // the printed digits lose nothing.
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(s.out.rows[i][k], kTarget[i][k], 1e-9) << i + 1 << "," << k + 1;
  // The mobile was made 2.5 times as large, so the fit back scales by 1 / 2.5 = 0.4.
  EXPECT_NE(s.echo.find(" \r\n Estimated scale factor  0.400000000    \r\n \r\n"), std::string::npos) << s.echo;
  EXPECT_LT(after(s.echo, " Procrustes statistic ", 19), 1e-20);
  Distances d = distances(s.echo);
  EXPECT_EQ(d.before, 6);
  EXPECT_EQ(d.afterCount, 6);
  EXPECT_LT(d.sumAfter, 1e-9);
  // All points in common: no line about common points.
  EXPECT_EQ(s.echo.find("Procrustes analysis with"), std::string::npos);
  EXPECT_EQ(s.out.heading, pad("Moved copy", 66) + " PRO" + pad("", 50));
  EXPECT_EQ(s.out.size, "  6  3");
  EXPECT_EQ(s.out.labels, kLabels);
}

TEST(Wendrel, TheMobileOrderIsKept) {
  // The same objects in another order: all match and the rows keep the
  // mobile's order.
  Points moved = turnedCopy();
  Points shuffled = {moved[3], moved[0], moved[5], moved[1], moved[4], moved[2]};
  std::vector<std::string> labels = {kLabels[3], kLabels[0], kLabels[5], kLabels[1], kLabels[4], kLabels[2]};
  Session s = wendrel(vecFile("Known points", sizeRecord(6, 3), kLabels, kTarget),
                      vecFile("Shuffled", sizeRecord(6, 3), labels, shuffled), kFiles + "\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.out.labels, labels);
  // order gives for each mobile row the target point it must land on: the first row, labelled D,
  // belongs to point 3 counted from 0, (1, 5, 3).
  const int order[] = {3, 0, 5, 1, 4, 2};
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(s.out.rows[i][k], kTarget[order[i]][k], 1e-9);
  EXPECT_EQ(s.echo.find("Procrustes analysis with"), std::string::npos);
  EXPECT_EQ(s.echo.find("Caution colours clash"), std::string::npos);
}

TEST(Wendrel, IdenticalConfigurations) {
  const std::string same = vecFile("Same", sizeRecord(6, 3), kLabels, kTarget);
  Session s = wendrel(same, same, kFiles + "\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.echo.find(" \r\n Root square distance between   6 common points is  0.00000E+00 mean  0.00000E+00\r\n"
                        " \r\n \r\n The input vectors are extremely close, matrix inversion may fail\r\n \r\n"),
            std::string::npos)
      << s.echo;
  EXPECT_NEAR(after(s.echo, " Estimated scale factor ", 16), 1.0, 1e-12);
  EXPECT_LT(after(s.echo, " Procrustes statistic ", 19), 1e-20);
  // A heading shorter than the first break is shown on one line.
  EXPECT_NE(s.run.screen.find("\n\nTarget configuration is Same\n\n\nMobile configuration is Same\n\n"),
            std::string::npos)
      << s.run.screen;
}

TEST(Wendrel, DifferentDimensionsArePaddedOnRequest) {
  Points flat;
  for (const auto& t : kTarget) flat.push_back({t[0], t[1]});
  const std::string target = vecFile("Three", sizeRecord(6, 3), kLabels, kTarget);
  const std::string mobile = vecFile("Two", sizeRecord(6, 2), kLabels, flat);
  const std::string question =
      "\nVectors have different dimensions\nDo you wish to pad the smaller vector with zeroes [Y|N]? ";
  // Either case of the letter is taken. Anything else, here x and then an empty line, puts the
  // question again, which makes three questions in the last case. Without padding the fit uses the
  // smaller dimension, 2, with it the larger, 3.
  struct Case {
    const char* answers;
    int questions;
    std::size_t dims;
  } cases[] = {{"n\n", 1, 2}, {"N\n", 1, 2}, {"Y\n", 1, 3}, {"y\n", 1, 3}, {"x\n\ny\n", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    Session s = wendrel(target, mobile, kFiles + c.answers + "\n");
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    int asked = 0;
    for (std::size_t at = s.run.screen.find(question); at != std::string::npos;
         at = s.run.screen.find(question, at + 1))
      ++asked;
    EXPECT_EQ(asked, c.questions);
    EXPECT_EQ(s.out.size, sizeRecord(6, c.dims));
    ASSERT_EQ(s.out.rows.size(), 6u);
    EXPECT_EQ(s.out.rows[0].size(), c.dims);
    const bool padded = c.dims == 3;
    EXPECT_EQ(s.echo.find(" \r\n Smaller vector being padded with zeroes\r\n \r\n") != std::string::npos, padded);
    EXPECT_NE(s.echo.find(padded ? "Dimension of matrix solved is   3" : "Dimension of matrix solved is   2"),
              std::string::npos);
    // In two dimensions the flat copy fits the target's first two axes.
    if (!padded) {
      // With padding the mobile's third coordinate is zero where the target's mostly is not, so no
      // exact fit is to be expected and the coordinates are checked only for two dimensions.
      for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(s.out.rows[i][k], kTarget[i][k], 1e-9);
    }
  }
  // The keyboard ending at the question ends the run.
  Session ended = wendrel(target, mobile, kFiles);
  // With no line left to answer the question, the run has to end with status 101 and not ask for
  // ever; timedOut would show the latter.
  EXPECT_EQ(ended.run.status, 101);
  EXPECT_FALSE(ended.run.timedOut);
}

TEST(Wendrel, ATargetAcronymMatchesAtItsFirstPoint) {
  // A fourth target point repeats the first acronym: the fit uses the
  // first, and the distances after the fit, taken in target order, count
  // both.
  const Points target = {{0, 0}, {4, 0}, {0, 3}, {100, 100}};
  const Points mobile = {{0, 0}, {4, 0}, {0, 3}};
  Session s = wendrel(vecFile("Twice", sizeRecord(4, 2), {"A", "B", "C", "A"}, target),
                      vecFile("Once", sizeRecord(3, 2), {"A", "B", "C"}, mobile), kFiles + "\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.echo.find(" Procrustes analysis with   3 common points from   4 &   3\r\n"), std::string::npos);
  Distances d = distances(s.echo);
  EXPECT_EQ(d.before, 3);
  EXPECT_EQ(d.sumBefore, 0.0);
  EXPECT_EQ(d.afterCount, 4);
  // Three of the points coincide with their partners; the second A lies at (100, 100) against the
  // mobile's A at (0, 0), which gives the square root of 20000, 141.42.
  EXPECT_NEAR(d.sumAfter, 141.42, 0.01);
  EXPECT_NEAR(d.meanAfter, 141.42 / 3, 0.01);
}

TEST(Wendrel, StopsWithTheirMessages) {
  const std::string good = vecFile("Good", sizeRecord(6, 3), kLabels, kTarget);
  // wide has 11 dimensions, many has 101 points and line a single dimension; each is refused with
  // a message of its own.
  Points wide(2, std::vector<double>(11, 1.0));
  Points line = {{0.0}, {1.0}, {3.0}};
  Points many(101, std::vector<double>{1.0, 2.0});
  std::vector<std::string> manyLabels(101, "M");
  // Stops 1 to 4 are blank names in the order of the prompts and leave no message. From 5 on the
  // echo file is in use, and echoed asks for the message there too.
  struct Case {
    const char* what;
    std::string target, mobile, answers;
    int status;
    std::string message;  // on the screen
    bool echoed;
  } cases[] = {
      {"blank echo file name", good, good, "\n", 1, "", false},
      {"blank target file name", good, good, "echo.lst\n\n", 2, "", false},
      {"blank mobile file name", good, good, "echo.lst\ntarget.vec\n\n", 3, "", false},
      {"blank output file name", good, good, "echo.lst\ntarget.vec\nmobile.vec\n\n", 4, "", false},
      {"101 target points", vecFile("x", sizeRecord(101, 2), manyLabels, many), good, kFiles, 5,
       "\n\nToo many individuals in the target configuration\n", true},
      {"11 target dimensions", vecFile("x", sizeRecord(2, 11), {"A", "B"}, wide), good, kFiles, 6,
       "\n\nToo high a dimension in the target configuration\n", true},
      {"101 mobile points", good, vecFile("x", sizeRecord(101, 2), manyLabels, many), kFiles, 7,
       "\n\nToo many individuals in the mobile configuration\n", true},
      {"11 mobile dimensions", good, vecFile("x", sizeRecord(2, 11), {"A", "B"}, wide), kFiles, 8,
       "\n\nToo high a dimension in the mobile configuration\n", true},
      {"no common acronym", good, vecFile("x", sizeRecord(2, 3), {"Q", "R"}, {{1, 2, 3}, {3, 2, 1}}), kFiles, 9,
       "\nAcronyms reveal NO common points!!", true},
      {"one dimension", vecFile("x", sizeRecord(3, 1), {"A", "B", "C"}, line),
       vecFile("x", sizeRecord(3, 1), {"A", "B", "C"}, line), kFiles, 10,
       "\n\nThe input vectors are only one dimensional \n", true},
      {"a negative target dimension", vecFile("x", "  2 -3", {"A", "B"}, {{1}, {2}}), good, kFiles, 14,
       "\n\nNegative dimension in the target configuration\n", true},
      {"a negative mobile dimension", good, vecFile("x", "  2 -1", {"A", "B"}, {{1}, {2}}), kFiles, 15,
       "\n\nNegative dimension in the mobile configuration\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = wendrel(c.target, c.mobile, c.answers + "\n");
    EXPECT_EQ(s.run.status, c.status) << s.run.errors;
    // No stop leaves an output file with anything in it, even when all four names were given.
    EXPECT_EQ(s.outText, "");
    EXPECT_NE(s.run.screen.find(c.message + mdstest::stopLines(c.status)), std::string::npos) << s.run.screen;
    if (c.echoed) {
      std::string echoed = c.message;
      // Turns the screen text into its echo form: each line end becomes CRLF and the blank that
      // opens the next line. The search goes on three characters later, past what was just put in;
      // one character later it would find the same line feed again and never end. substr(2) then
      // drops the line end in front.
      for (std::size_t at = echoed.find('\n'); at != std::string::npos; at = echoed.find('\n', at + 3))
        echoed.replace(at, 1, "\r\n ");
      EXPECT_NE(s.echo.find(echoed.substr(2) + "\r\n"), std::string::npos) << s.echo;
    }
  }
  // The banner reaches the echo file once both inputs are named.
  Session early = wendrel(good, good, "echo.lst\ntarget.vec\n\n\n");
  // Leaving the mobile name blank gives an empty echo file; leaving only the output name blank
  // gives the banner and nothing else, so no headings have been shown by then.
  EXPECT_EQ(early.echo, "");
  Session named = wendrel(good, good, "echo.lst\ntarget.vec\nmobile.vec\n\n\n");
  EXPECT_EQ(named.echo, crlf(" \n Wendrel: Procrustes analysis\n"));
}

TEST(Wendrel, AShortFileEndsTheRun) {
  // The size record promises three points and one row follows, so reading runs past the end. The
  // status is 101, as when the keyboard ends, and the message names the unit.
  const std::string shortTarget = crlf("Short\n  3  2\nA          1.0000      2.0000\n");
  Session s = wendrel(shortTarget, vecFile("x", sizeRecord(6, 3), kLabels, kTarget), kFiles + "\n");
  EXPECT_EQ(s.run.status, 101);
  EXPECT_NE(s.run.errors.find("End of file on unit 3"), std::string::npos) << s.run.errors;
}

}  // namespace
