// Drisket driven as a user drives it: a UNF file, the answers piped in, the
// screen, the echo file, the two VEC files and the exit status checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "datafiles.h"
#include "dialogue.h"
#include "drive.h"

namespace {

using mdstest::crlf;
using mdstest::g169;
using mdstest::pad;
using mdstest::readFile;
using mdstest::readVecRecords;
using mdstest::runProgram;
using mdstest::VecRecords;
using mdstest::writeFile;

using Points = std::vector<std::vector<double>>;

// Euclidean distance over the coordinates of a; b must have at least as many.
double distance(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) s += (a[k] - b[k]) * (a[k] - b[k]);
  return std::sqrt(s);
}

// Builds eight character labels when the stem has one character and the half four. Adding 1000 and
// dropping the first digit keeps the leading zeros: 7 gives 1007, then "007", so "R007RED ". This
// holds up to 999.
std::vector<std::string> labels(const std::string& stem, std::size_t n, const std::string& half) {
  std::vector<std::string> l;
  for (std::size_t i = 1; i <= n; ++i) l.push_back(stem + std::to_string(1000 + i).substr(1) + half);
  return l;
}

// A UNF file of the values row by row, with the label records given.
std::string unfFile(const std::string& title, const Points& d, const std::vector<std::string>& labelRecords) {
  char size[16];
  // Two fields of three columns, rows before columns: five rows of three values give "  5  3". An
  // empty matrix has no first row to measure, so its column count is taken as 0.
  std::snprintf(size, sizeof size, "%3zu%3zu", d.size(), d.empty() ? std::size_t{0} : d[0].size());
  std::string s = title + "\n" + size + "\n";
  for (const auto& row : d)
    for (double v : row) s += g169(v) + "\n";
  for (const std::string& l : labelRecords) s += l + "\n";
  // Line ends are plain up to here and converted once, so the title and label records must be
  // passed without a CR.
  return crlf(s);
}

// The exact distances between row points and column points.
Points crossDistances(const Points& rows, const Points& columns) {
  Points d;
  for (const auto& r : rows) {
    // The new row is appended empty and then filled through back(), so row i of the result belongs
    // to row point i and column j to column point j.
    d.emplace_back();
    for (const auto& c : columns) d.back().push_back(distance(r, c));
  }
  return d;
}

struct Session {
  std::string dir;
  mdstest::Run run;
  std::string echo, xText, yText;
  VecRecords x, y;
};

// The answers to the four file questions, in the order they are asked. The names must match those
// that drisket() writes and reads back.
const std::string kFiles = "data.unf\necho.lst\nx.vec\ny.vec\n";

Session drisket(const std::string& unf, const std::string& answers) {
  Session s;
  s.dir = mdstest::freshDir("drisket");
  writeFile(s.dir + "/data.unf", unf);
  s.run = runProgram("drisket", s.dir, answers);
  s.echo = readFile(s.dir + "/echo.lst");
  s.xText = readFile(s.dir + "/x.vec");
  s.yText = readFile(s.dir + "/y.vec");
  if (!s.xText.empty()) s.x = readVecRecords(s.xText);
  if (!s.yText.empty()) s.y = readVecRecords(s.yText);
  return s;
}

// Each set's own distances are those of the known points: the shape of
// both sets and their placing against each other are recovered, up to a
// turn, a reflection and a shift of the whole.
void expectSameDistances(const Points& got, const Points& want, double tol, const char* what) {
  // A fatal assertion in a helper returns from the helper alone: it keeps the loops below from
  // indexing past the end, while the calling test goes on.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NEAR(distance(got[i], got[j]), distance(want[i], want[j]), tol) << what << " " << i + 1 << "," << j + 1;
}

TEST(Drisket, RecoversTwoSetsFromTheirDistances) {
  struct Case {
    const char* what;
    Points rows, columns;
  } cases[] = {
      {"two dimensions",
       {{0, 0}, {3, 1}, {-2, 2}, {1, -3}, {4, 4}, {-3, -1}, {2, -1}},
       {{1, 1}, {-1, 3}, {3, -2}, {-2, -2}, {0, 4}}},
      {"three dimensions",
       {{0, 0, 0}, {3, 1, -1}, {-2, 2, 1}, {1, -3, 2}, {4, 0, 3}, {-3, -1, -2}, {2, 2, -3}, {-1, 3, 2}},
       {{1, 1, 1}, {-1, 3, -2}, {3, -2, 0}, {-2, -2, 2}, {0, 4, 1}, {2, 0, -2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t n = c.rows.size(), m = c.columns.size(), p = c.rows[0].size();
    std::vector<std::string> l = labels("R", n, "RED ");
    // Label records follow the units of the file, those of the rows first and then those of the
    // columns.
    for (const std::string& col : labels("C", m, "BLUE")) l.push_back(col);
    const Points d = crossDistances(c.rows, c.columns);
    // The distances are exact, so the error can fall close to zero. The tight criterion and the
    // large number of cycles let the run come near enough for the 1e-3 tolerances below.
    Session s = drisket(unfFile("Two sets", d, l), kFiles + std::to_string(p) + "\n1e-13\n3000\n\n");
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    const std::string dims = std::to_string(p);
    // The title fills 72 columns, which puts the dimension in column 73, followed by the tag that
    // tells the X file from the Y file.
    EXPECT_EQ(s.x.heading, pad("Two sets", 72) + dims + "D  UNFX");
    EXPECT_EQ(s.y.heading, pad("Two sets", 72) + dims + "D  UNFY");
    char size[16];
    std::snprintf(size, sizeof size, "%3zu%3zu", n, p);
    EXPECT_EQ(s.x.size, size);
    std::snprintf(size, sizeof size, "%3zu%3zu", m, p);
    EXPECT_EQ(s.y.size, size);
    EXPECT_EQ(s.x.labels, labels("R", n, "RED "));
    EXPECT_EQ(s.y.labels, labels("C", m, "BLUE"));
    expectSameDistances(s.x.rows, c.rows, 1e-3, "rows");
    expectSameDistances(s.y.rows, c.columns, 1e-3, "columns");
    EXPECT_EQ(s.x.rows.size(), n);
    // Distances within each set would still agree if one set were turned or shifted against the
    // other. Comparing the distances between the sets with the input rules that out.
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < m; ++j)
        EXPECT_NEAR(distance(s.x.rows[i], s.y.rows[j]), d[i][j], 1e-3) << i + 1 << "," << j + 1;
    // The X points come centred on their principal axes, the axes in
    // decreasing order of their sums of squares.
    std::vector<double> sums(p, 0.0), ss(p, 0.0);
    // Sums per axis show the centring, sums of squares the order of the axes. The order is checked
    // as strictly decreasing, so the sample points must not spread equally along two principal
    // axes.
    for (const auto& r : s.x.rows)
      for (std::size_t k = 0; k < p; ++k) {
        sums[k] += r[k];
        ss[k] += r[k] * r[k];
      }
    for (std::size_t k = 0; k < p; ++k) EXPECT_NEAR(sums[k], 0.0, 1e-3);
    for (std::size_t k = 1; k < p; ++k) EXPECT_GT(ss[k - 1], ss[k]);
  }
}

TEST(Drisket, WholeSessionOnTheScreenAndTheEchoFile) {
  const Points rows = {{0, 0}, {3, 1}, {-2, 2}, {1, -3}, {4, 4}};
  const Points columns = {{1, 1}, {-1, 3}, {3, -2}};
  // The two zeros take the defaults, dimension 2 and criterion 0.000001, and the 2 limits the
  // cycles. No label records are given, so both sets get generated acronyms and both notices
  // appear.
  Session s = drisket(unfFile("Session", crossDistances(rows, columns), {}), kFiles + "0\n0\n2\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  using mdstest::filePrompt;
  const std::string typeX = "Acronyms are of type X are being generated, insufficient or missing acronyms.";
  const std::string typeY = "Acronyms are of type Y are being generated, insufficient or missing acronyms.";
  // The two cycle lines, as the echo file has them.
  std::size_t first = s.echo.find(" After   1 cycle  distance is ");
  std::size_t second = s.echo.find(" After   2 cycles distance is ");
  ASSERT_NE(first, std::string::npos) << s.echo;
  // A cycle line takes 48 characters in the echo file: one of carriage control, 45 of text, then
  // CR LF. The second line must follow the first directly, and the size check shows that nothing
  // comes after it.
  ASSERT_EQ(second, first + 48) << s.echo;
  EXPECT_EQ(s.echo.size(), second + 48);
  // The distances are lifted from the echo file instead of being worked out here. The comparisons
  // below therefore hold their place and layout, and their agreement with the screen, but not
  // their values.
  const std::string cycles = s.echo.substr(first, 96);
  EXPECT_EQ(
      s.echo,
      crlf(" \n Drisket: metric unfolding\n \n " + pad("Session", 80) + "\n Data set is   5 by   3\n " + typeX + "\n " +
           typeY + "\n \n A 2 dimensional solution is required to an accuracy of     0.10E-05\n in   2 cycles\n \n") +
          cycles);
  // The screen shows a record after a line feed and without its carriage control, so the cycle
  // text is cut from offsets 1 and 49 of the echoed pair, 45 characters each time.
  const std::string screen =
      "\n\nDrisket: metric unfolding" + filePrompt("Input of the two way dissimilarities [.UNF]", true, "data.unf") +
      filePrompt(mdstest::kEchoTitle, false, "echo.lst") +
      filePrompt("Ouput of the standardized X vector [.VEC]", false, "x.vec") +
      filePrompt("Ouput of the standardized Y vector [.VEC]", false, "y.vec") + "\n" + typeX + "\n" + typeY +
      "\n\nInput the dimension required for the vectors, default value is 2,"
      "\nand is adopted if a negative value is input "
      "\n\nInput the convergence criterion for the mean square error"
      "\ndefault value is .000001, and is adopted if a negative value is input "
      "\n\nInput maximum number of cycles, default value is 500"
      "\nand is adopted if a negative value is input \n" +
      cycles.substr(1, 45) + "\n" + cycles.substr(49, 45) + mdstest::stopLines(0);
  EXPECT_EQ(s.run.screen, screen);
  // Generated labels travel into the files.
  EXPECT_EQ(s.x.labels, (std::vector<std::string>{"001XX   ", "002XX   ", "003XX   ", "004XX   ", "005XX   "}));
  EXPECT_EQ(s.y.labels, (std::vector<std::string>{"001YY   ", "002YY   ", "003YY   "}));
}

// With three rows and five columns the larger set becomes X, so the file names no longer tell
// which side of the data a configuration belongs to; the labels do.
TEST(Drisket, FewerRowsThanColumnsAreTransposed) {
  const Points rows = {{0, 0}, {3, 1}, {-2, 2}};
  const Points columns = {{1, 1}, {-1, 3}, {3, -2}, {-2, -2}, {0, 4}};
  std::vector<std::string> l = labels("R", 3, "RED ");
  for (const std::string& c : labels("C", 5, "BLUE")) l.push_back(c);
  Session s = drisket(unfFile("Wide", crossDistances(rows, columns), l), kFiles + "2\n1e-10\n50\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The X file holds the file's columns, the Y file its rows; the letters
  // still follow the units.
  EXPECT_EQ(s.x.heading, pad("Wide", 72) + "2D  UNFX");
  EXPECT_EQ(s.y.heading, pad("Wide", 72) + "2D  UNFY");
  EXPECT_EQ(s.x.size, "  5  2");
  EXPECT_EQ(s.y.size, "  3  2");
  EXPECT_EQ(s.x.labels, labels("C", 5, "BLUE"));
  EXPECT_EQ(s.y.labels, labels("R", 3, "RED "));
  // The echo file still gives the size as read, before the two sides change places.
  EXPECT_NE(s.echo.find(" Data set is   3 by   5\r\n"), std::string::npos);
}

// The summary line of the echo file for the answers given.
std::string summary(const std::string& answers, const Points& d) {
  Session s = drisket(unfFile("Answers", d, {}), kFiles + answers);
  EXPECT_EQ(s.run.status, 0) << answers << s.run.errors;
  // The summary is found by its first word standing alone, so the title in the file must not
  // contain " A ". The text is cut before " cycles"; an absent summary gives an empty string,
  // which matches none of the expected ones.
  std::size_t at = s.echo.find(" A ");
  if (at == std::string::npos) return "";
  return s.echo.substr(at, s.echo.find(" cycles", at) - at);
}

TEST(Drisket, AnswersAndTheirDefaults) {
  // Four rows by three columns, so three is the largest dimension that can be kept.
  const Points four =
      crossDistances({{0, 0, 0}, {3, 1, 1}, {-2, 2, 0}, {1, -3, 2}}, {{1, 1, 0}, {-1, 3, 1}, {3, -2, -1}});
  // Zero and negative answers both take the defaults. Fractions come out as the next whole number:
  // 2.2 gives 3 dimensions and 0.2 gives 1 cycle. The accuracy is shown with two digits, so 0.001
  // reads 0.10E-02.
  struct Case {
    const char* answers;
    const char* summary;
  } cases[] = {
      {"0\n0\n-1\n", " A 2 dimensional solution is required to an accuracy of     0.10E-05\r\n in 500"},
      {"-3\n-5\n1\n", " A 2 dimensional solution is required to an accuracy of     0.10E-05\r\n in   1"},
      {"2.2\n0.001\n0.2\n", " A 3 dimensional solution is required to an accuracy of     0.10E-02\r\n in   1"},
      // No more dimensions than the smaller side.
      {"5\n1e-3\n2\n", " A 3 dimensional solution is required to an accuracy of     0.10E-02\r\n in   2"},
      // An empty line at a numeric question waits for the number.
      {"\n1\n\n1e-4\n7\n", " A 1 dimensional solution is required to an accuracy of     0.10E-03\r\n in   7"},
  };
  // The added line end answers the closing pause.
  for (const Case& c : cases) EXPECT_EQ(summary(std::string(c.answers) + "\n", four), c.summary) << c.answers;
}

TEST(Drisket, CyclesEndAtTheirNumberOrWhenTheErrorSettles) {
  const Points d = crossDistances({{0, 0}, {3, 1}, {-2, 2}, {1, -3}, {4, 4}}, {{1, 1}, {-1, 3}, {3, -2}, {2, 2}});
  // The echo file has one line for a cycle, so counting " After " counts the cycles that were run.
  auto count = [](const Session& s) {
    std::size_t n = 0;
    for (std::size_t at = s.echo.find(" After "); at != std::string::npos; at = s.echo.find(" After ", at + 1)) ++n;
    return n;
  };
  // A criterion of 1e-14 is too strict to be met in one or three cycles on this data, which leaves
  // the number asked for to end the run.
  Session one = drisket(unfFile("Cycles", d, {}), kFiles + "2\n1e-14\n1\n\n");
  EXPECT_EQ(count(one), 1u);
  Session three = drisket(unfFile("Cycles", d, {}), kFiles + "2\n1e-14\n3\n\n");
  EXPECT_EQ(count(three), 3u);
  EXPECT_NE(three.echo.find(" After   3 cycles distance is "), std::string::npos);
  // A loose criterion ends the cycles long before their number.
  Session loose = drisket(unfFile("Cycles", d, {}), kFiles + "2\n0.5\n100\n\n");
  // The bounds show that the criterion ended the run well before 100 cycles, without fixing the
  // exact count.
  EXPECT_LT(count(loose), 10u);
  EXPECT_GE(count(loose), 2u);
}

TEST(Drisket, OneGoodEigenvalueGivesOneDimension) {
  // Points on a line: the double-centred matrix has rank one.
  const Points rows = {{0.0}, {1.0}, {3.0}, {7.0}, {4.0}};
  const Points columns = {{2.0}, {5.0}, {-1.0}};
  // Two dimensions are asked for although the points need one, which brings up the message and the
  // reduction checked below.
  Session s = drisket(unfFile("On a line", crossDistances(rows, columns), {}), kFiles + "2\n1e-12\n500\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // In the echo file the message stands between two blank records, each holding just its carriage
  // control.
  EXPECT_NE(s.echo.find(" \r\n Negative eigen value located in first 1\r\n \r\n"), std::string::npos) << s.echo;
  EXPECT_NE(s.run.screen.find("\n\nNegative eigen value located in first 1\n"), std::string::npos);
  // The summary shows the dimension asked for; the files the one kept.
  EXPECT_NE(s.echo.find(" A 2 dimensional solution"), std::string::npos);
  // Offset 71 is the last column of the title, still blank, and the dimension follows it: 1 here,
  // not the 2 that was asked for.
  EXPECT_EQ(s.x.heading.substr(71), " 1D  UNFX");
  EXPECT_EQ(s.x.size, "  5  1");
  expectSameDistances(s.x.rows, rows, 1e-3, "rows");
  expectSameDistances(s.y.rows, columns, 1e-3, "columns");
  // One axis is turned by nothing: the solver is not asked.
  EXPECT_EQ(s.echo.find("Error reported"), std::string::npos);
}

// The start's eigenvalues, the axes and the root of each point's equation
// are judged against their own scale: the same data in units of 1e-3, 1
// and 1e3, with the same answers, give the same messages, the same stop
// and the same configurations in the unit of the data. (The start is in
// the square of the unit, so the cycles take their own ways there.)
TEST(Drisket, TheSameSolutionInAnyUnit) {
  const Points rows = {{0, 0}, {3, 1}, {-2, 2}, {1, -3}, {4, 4}, {-3, -1}, {2, -1}, {-1, 3}, {2.5, -2.5}};
  const Points columns = {{1, 1}, {-1, 3}, {3, -2}, {-2, -2}, {0, 4}, {2, 0.5}};
  struct Case {
    const char* what;
    Points d;
    const char* answers;
    const char* message;  // in the echo file, or empty
  } cases[] = {
      {"two dimensions", crossDistances(rows, columns), "2\n1e-20\n3000\n", ""},
      {"a dimension more than the points fill", crossDistances(rows, columns), "3\n1e-20\n3000\n",
       " \r\n Negative eigen value located in first 2\r\n \r\n"},
      {"points on a line", crossDistances({{0.0}, {1.0}, {3.0}, {7.0}, {4.0}}, {{2.0}, {5.0}, {-1.0}}),
       "2\n1e-20\n3000\n", " \r\n Negative eigen value located in first 1\r\n \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session base;
    for (double unit : {1.0, 1e-3, 1e3}) {
      SCOPED_TRACE(unit);
      Points d = c.d;
      for (auto& row : d)
        for (double& v : row) v *= unit;
      Session s = drisket(unfFile("Units", d, {}), kFiles + c.answers + "\n");
      ASSERT_EQ(s.run.status, 0) << s.run.screen;
      EXPECT_EQ(s.echo.find("Null vector"), std::string::npos);
      if (*c.message) {
        EXPECT_NE(s.echo.find(c.message), std::string::npos) << s.echo;
      } else {
        EXPECT_EQ(s.echo.find("Negative eigen value"), std::string::npos) << s.echo;
      }
      if (unit == 1.0) {
        base = s;
        continue;
      }
      auto messages = [](const std::string& echo) {
        std::string m;
        for (const std::string& line : mdstest::lines(echo))
          if (line.find(" After ") != 0) m += mdstest::withoutNumbers(line) + "\n";
        return m;
      };
      EXPECT_EQ(messages(s.echo), messages(base.echo));
      // The configurations up to a turn or a reflection, which the eigen
      // vectors of the start leave open: the distances within each set and
      // between them.
      EXPECT_EQ(s.x.size, base.x.size);
      EXPECT_EQ(s.y.size, base.y.size);
      auto inUnit = [unit](Points p) {
        for (auto& point : p)
          for (double& v : point) v /= unit;
        return p;
      };
      const Points x = inUnit(s.x.rows), y = inUnit(s.y.rows);
      expectSameDistances(x, base.x.rows, 2e-4, "rows");
      expectSameDistances(y, base.y.rows, 2e-4, "columns");
      const Points between = crossDistances(x, y), was = crossDistances(base.x.rows, base.y.rows);
      for (std::size_t i = 0; i < between.size(); ++i)
        for (std::size_t j = 0; j < between[i].size(); ++j) EXPECT_NEAR(between[i][j], was[i][j], 2e-4);
    }
  }
}

// Dissimilarities of the size of proportions: with the default criterion
// the start keeps its two dimensions, every point is placed and both
// configurations are saved; with the criterion in their unit the points
// are recovered.
TEST(Drisket, Proportions) {
  const Points rows = {{0, 0}, {3, 1}, {-2, 2}, {1, -3}, {4, 4}, {-3, -1}, {2, -1}, {-1, 3}, {2.5, -2.5}};
  const Points columns = {{1, 1}, {-1, 3}, {3, -2}, {-2, -2}, {0, 4}, {2, 0.5}};
  Points d = crossDistances(rows, columns);
  for (auto& row : d)
    for (double& v : row) v *= 0.01;
  for (const char* criterion : {"0", "1e-10"}) {
    SCOPED_TRACE(criterion);
    Session s = drisket(unfFile("Proportions", d, {}), kFiles + "2\n" + criterion + "\n0\n\n");
    ASSERT_EQ(s.run.status, 0) << s.run.screen;
    EXPECT_EQ(s.echo.find("Negative eigen value"), std::string::npos) << s.echo;
    ASSERT_EQ(s.x.rows.size(), 9u);
    ASSERT_EQ(s.y.rows.size(), 6u);
    if (std::string(criterion) == "0") continue;
    Points x = s.x.rows, y = s.y.rows;
    for (auto* set : {&x, &y})
      for (auto& p : *set)
        for (double& v : p) v *= 100.0;
    expectSameDistances(x, rows, 1e-2, "rows");
    expectSameDistances(y, columns, 1e-2, "columns");
  }
}

// The files of two runs on noisy data, byte for byte as they were written
// when the root search was made relative (tests/data/speed_fixtures.py):
// a criterion that floating point cannot meet, and the default one.
TEST(Drisket, TheFilesOfTheFixtureStayTheSame) {
  for (const char* run : {"fine", "default"}) {
    SCOPED_TRACE(run);
    const std::string answers = std::string(run) == "fine" ? "4\n1e-30\n40\n" : "4\n0\n0\n";
    Session s = drisket(readFile(mdstest::dataFile("drisket-fixture.unf")), kFiles + answers + "\n");
    ASSERT_EQ(s.run.status, 0) << s.run.screen;
    const std::string stem = mdstest::dataFile(std::string("drisket-fixture-") + run);
    EXPECT_EQ(s.echo, readFile(stem + ".lst"));
    EXPECT_EQ(s.xText, readFile(stem + "-x.vec"));
    EXPECT_EQ(s.yText, readFile(stem + "-y.vec"));
  }
}

TEST(Drisket, TenDimensionsOverflowTheOneCharacterFields) {
  // Points spread evenly enough for ten axes to show in one cycle.
  std::uint32_t seed = 12345;
  // Unsigned arithmetic wraps around, so the fixed seed gives the same points on each platform.
  // Dropping 8 bits leaves 24; dividing by 8388608, which is 2 to the 23rd, gives 0 up to 2, and
  // the subtraction moves that to -1 up to 1. The seed is captured by reference so that successive
  // calls move on.
  auto uniform = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
  };
  // Twelve points in each set leave room for the ten dimensions, since the dimension is held to
  // the smaller side.
  Points rows(12), columns(12);
  for (auto* set : {&rows, &columns})
    for (auto& p : *set)
      for (int k = 0; k < 10; ++k) p.push_back(uniform());
  Session s = drisket(unfFile("Ten", crossDistances(rows, columns), {}), kFiles + "10\n1e-6\n1\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.echo.find(" A * dimensional solution"), std::string::npos);
  // The number 10 does not fit in one column and shows as an asterisk. The size record has three
  // columns for it, so the dimension can still be read from there.
  EXPECT_EQ(s.x.heading.substr(71), " *D  UNFX");
  EXPECT_EQ(s.x.size, " 12 10");
  EXPECT_EQ(s.x.rows[0].size(), 10u);
}

TEST(Drisket, StopsWithTheirMessages) {
  const Points small = crossDistances({{0, 0}, {3, 1}, {-2, 2}}, {{1, 1}, {-1, 3}, {3, -2}});
  auto square = [](int n) {
    Points d(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) d[i][j] = 1.0 + std::fabs(std::sin(1.0 * i + 2.0 * j)) + (i + j) % 3;
    return d;
  };
  const std::string go = kFiles + "2\n0\n10\n\n";
  struct Case {
    const char* what;
    std::string unf, answers;
    int status;
    std::string message;  // on the screen
  } cases[] = {
      {"blank UNF file name", unfFile("x", small, {}), "\n", 1, ""},
      {"blank echo file name", unfFile("x", small, {}), "data.unf\n\n", 2, ""},
      {"blank X file name", unfFile("x", small, {}), "data.unf\necho.lst\n\n", 3, ""},
      {"blank Y file name", unfFile("x", small, {}), "data.unf\necho.lst\nx.vec\n\n", 4, ""},
      {"111 rows", crlf("x\n111  2\n"), go, 5, "\n\nOver flow, expects 111 space for 110"},
      {"111 rows and columns", crlf("x\n111111\n"), go, 5, "\n\nOver flow, expects 111 space for 110"},
      {"111 columns", crlf("x\n  2111\n"), go, 6, "\n\nOver flow, expects 111 space for 110"},
      {"25 dimensions", unfFile("x", small, {}), kFiles + "25\n", 7, "\n\nRequired level 25 Space available for 20"},
      {"105 by 105 is beyond the sort", unfFile("x", square(105), {}), go, 8,
       "\n\nInsufficient storage for temporary flag arrays in sort\n"},
      {"one column has no extent", unfFile("x", {{1.0}, {2.0}, {3.0}}, {}), go, 9, "\nNull vector"},
      {"no rows", crlf("x\n  0  3\n"), go, 10, "\n\nData set is   0 by   3, there is nothing to unfold"},
      {"negative columns", crlf("x\n  3 -2\n"), go, 10, "\n\nData set is   3 by  -2, there is nothing to unfold"},
      {"squares beyond the arithmetic", unfFile("x", {{1e200, 2.0}, {3.0, 1.0}, {2.0, 2.5}}, {}), go, 11,
       "\n\nThe dissimilarities are too large to scale, the solution overflows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = drisket(c.unf, c.answers);
    EXPECT_EQ(s.run.status, c.status) << s.run.errors;
    // No configuration is written by a run that stops.
    EXPECT_EQ(s.xText, "");
    EXPECT_EQ(s.yText, "");
    EXPECT_NE(s.run.screen.find(c.message + mdstest::stopLines(c.status)), std::string::npos) << s.run.screen;
    if (c.status > 4 && c.status != 8) {
      std::string echoed = c.message;
      for (std::size_t at = echoed.find('\n'); at != std::string::npos; at = echoed.find('\n', at + 3))
        echoed.replace(at, 1, "\r\n ");
      EXPECT_NE(s.echo.find(echoed.substr(2) + "\r\n"), std::string::npos) << s.echo;
    }
  }
}

TEST(Drisket, EndOfKeyboardInputEndsTheRun) {
  const Points small = crossDistances({{0, 0}, {3, 1}, {-2, 2}}, {{1, 1}, {-1, 3}, {3, -2}});
  // The three inputs end just before the dimension, the criterion and the number of cycles. A run
  // that kept waiting there would show as timed out instead of ending with 101.
  for (const std::string& answers : {kFiles, kFiles + "2\n", kFiles + "2\n0\n"}) {
    Session s = drisket(unfFile("x", small, {}), answers);
    EXPECT_EQ(s.run.status, 101) << answers;
    EXPECT_FALSE(s.run.timedOut);
    EXPECT_NE(s.run.errors.find("End of keyboard input"), std::string::npos) << s.run.errors;
  }
}

}  // namespace
