// Yarbeck driven as a user drives it: a DIS file, the answers piped in, the
// screen, the echo file, the VEC file and the exit status checked, and the
// best line compared with an exhaustive search over the orders of the
// objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "datafiles.h"
#include "drive.h"

namespace {

using mdstest::contains;
using mdstest::crlf;
using mdstest::disFile;
using mdstest::lines;
using mdstest::pad;
using mdstest::readFile;
using mdstest::readVecRecords;
using mdstest::VecRecords;
using mdstest::writeFile;

// Negative on purpose: distances are never below zero, so lossOf can tell a missing pair by its
// sign alone.
constexpr double kMissing = -1.0;

// Each label is eight characters, a four-character name and then BLUE. Adding 100 and dropping the
// first digit keeps two digits: 1 gives L01XBLUE, 10 gives L10XBLUE and 100 gives L00XBLUE, so the
// labels stay distinct up to 100 objects.
std::vector<std::string> labelsFor(int n) {
  std::vector<std::string> l;
  for (int i = 1; i <= n; ++i) l.push_back("L" + std::to_string(100 + i).substr(1) + "X" + "BLUE");
  return l;
}

// The lower triangle of the distances of points on a line.
std::vector<double> lineDistances(const std::vector<double>& p) {
  std::vector<double> d;
  // Row by row, each object against those before it, which is the order value() indexes. Points 0,
  // 1, 3 give 1, 3, 2.
  for (std::size_t i = 1; i < p.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) d.push_back(std::fabs(p[i] - p[j]));
  return d;
}

// Looks a pair up in the lower triangle, in either order of the objects. Row i starts after the
// i(i-1)/2 entries of the rows above, so objects 3 and 1 are at 3 + 1 = 4. The two must differ:
// there is no diagonal, and i = j = 2 would land on the entry for objects 3 and 0.
double value(const std::vector<double>& d, int i, int j) {  // objects from 0
  if (i < j) std::swap(i, j);
  return d[static_cast<std::size_t>(i * (i - 1) / 2 + j)];
}

// The coordinates are in object order, not in order along the line, so they compare directly with
// the rows of a VEC file.
struct Fit {
  double loss = 0.0;
  std::vector<double> x;
};

// Sum of squared differences between data and fitted distances, each pair counted once and
// negative entries skipped. For distances 1, 2, 1 and the line -1, 2/3, 1/3 each of the three
// differences is 2/3 in size, so the loss is 3 * 4/9 = 1.333.
double lossOf(const std::vector<double>& d, const std::vector<double>& x) {
  double loss = 0.0;
  int n = static_cast<int>(x.size());
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j)
      if (value(d, i, j) >= 0.0) loss += std::pow(value(d, i, j) - std::fabs(x[i] - x[j]), 2);
  return loss;
}

// The least-squares line by exhaustive search: for the objects in a given
// order, the loss is sum d*d - |t|^2 / n at the coordinates t / n, with
// t(i) = sum over j of d(i, j) sign(rank i - rank j); the best order is the
// one with the largest |t|. Complete data only.
Fit bestLine(int n, const std::vector<double>& d) {
  std::vector<int> order(static_cast<std::size_t>(n));
  // The search must start from the ascending order, because next_permutation returns false once it
  // wraps round to it; from a later start the earlier orders would be missed.
  std::iota(order.begin(), order.end(), 0);
  std::vector<int> rank(order.size());
  double most = -1.0;
  std::vector<double> best;
  do {
    // Turns the order around: order gives the object at a place, rank the place of an object,
    // which the signs below need.
    for (int r = 0; r < n; ++r) rank[static_cast<std::size_t>(order[r])] = r;
    std::vector<double> t(order.size(), 0.0);
    double tt = 0.0;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j)
        if (j != i) t[i] += value(d, i, j) * (rank[i] > rank[j] ? 1.0 : -1.0);
      tt += t[i] * t[i];
    }
    // The start value of -1 lets the first order in even when all distances are zero. With the
    // strict comparison the first of several equal orders is kept, so of a line and its mirror
    // image, which tie, one is returned.
    if (tt > most) {
      most = tt;
      best = t;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  // Dividing is left to the end because n is the same for all orders. The loss is then taken from
  // the coordinates themselves rather than from the shortcut formula.
  for (double& v : best) v /= n;
  return {lossOf(d, best), best};
}

// Works on its own copy. The fitted coordinates sum to zero, so known points must be shifted
// before they are compared: 0, 1, 3, 7, 12 have mean 4.6 and become -4.6, -3.6, -1.6, 2.4, 7.4.
// The list must not be empty, as its size is the divisor.
std::vector<double> centred(std::vector<double> p) {
  double mean = std::accumulate(p.begin(), p.end(), 0.0) / static_cast<double>(p.size());
  for (double& v : p) v -= mean;
  return p;
}

// The coordinates of the line: the one value of every row.
std::vector<double> coordinates(const VecRecords& v) {
  std::vector<double> x;
  // at() throws on a row without values, so a malformed VEC file shows up as a failed test instead
  // of a read out of bounds.
  for (const auto& row : v.rows) x.push_back(row.at(0));
  return x;
}

// What one run leaves behind. vec is filled only when hasVec is true; otherwise it stays empty.
struct Session {
  std::string dir;
  mdstest::Run run;
  std::string echo;
  bool hasVec = false;
  VecRecords vec;
};

// Runs the program once in a directory from freshDir and collects its results. The names data.dis,
// start.vec, echo.lst and out.vec are fixed here, so the answers passed in must use the same ones.
// An empty start writes no start.vec at all.
Session yarbeck(const std::string& dis, const std::string& answers, const std::string& start = "") {
  Session s;
  s.dir = mdstest::freshDir("yarbeck");
  writeFile(s.dir + "/data.dis", dis);
  if (!start.empty()) writeFile(s.dir + "/start.vec", start);
  s.run = mdstest::runProgram("yarbeck", s.dir, answers);
  s.echo = readFile(s.dir + "/echo.lst");
  s.hasVec = std::filesystem::exists(s.dir + "/out.vec");
  if (s.hasVec) s.vec = readVecRecords(readFile(s.dir + "/out.vec"));
  return s;
}

// Answers for a run without a start file: the blank third line declines it, so the restarts
// question follows. A run that accepts a start file is not asked for restarts and needs its
// answers spelt out by the test.
std::string answers(const std::string& restarts, const std::string& cycles) {
  return "data.dis\necho.lst\n\n" + restarts + "\n" + cycles + "\nout.vec\n\n";
}

// The echo's restart lines: the best value and the restart number.
std::vector<std::pair<std::string, int>> restartLines(const std::string& echo) {
  std::vector<std::pair<std::string, int>> out;
  for (const std::string& l : lines(echo))
    if (l.rfind(" Value  ", 0) == 0 && l.size() == 38 && l.substr(30) == "  cycles")
      out.emplace_back(l.substr(8, 9), std::stoi(l.substr(26, 4)));
  return out;
}

double minimalValue(const std::string& echo) {
  std::size_t at = echo.find(" Minimal value is ");
  // The searched text is 18 characters long and the number takes the next 8. A missing line gives
  // -1, which no sum of squares can be, so comparisons with an expected loss fail.
  return at == std::string::npos ? -1.0 : std::stod(echo.substr(at + 18, 8));
}

// Coordinates equal up to a reflection, within tol of the largest.
void expectSameLine(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  // Sizes are checked before any indexing. A failure here leaves only this helper, and the calling
  // test goes on.
  ASSERT_EQ(got.size(), want.size());
  double scale = 0.0;
  std::size_t far = 0;
  for (std::size_t i = 0; i < want.size(); ++i)
    if (std::fabs(want[i]) > scale) {
      scale = std::fabs(want[i]);
      far = i;
    }
  // The direction is read from the object farthest from zero, since rounding could flip the sign
  // of one near zero. Wanted -1, 0, 1 and got 1, 0, -1: the first object decides, sign is -1 and
  // the two agree.
  double sign = (got[far] < 0) == (want[far] < 0) ? 1.0 : -1.0;
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], sign * want[i], tol * scale) << "object " << i + 1;
}

// Compares the program with bestLine on small complete data: by loss in each case, and by
// coordinates only where the best line is unique. In the square, the orders 1, 2, 3, 4 and 1, 2,
// 4, 3 tie, so either may come out.
TEST(Yarbeck, FindsTheBestLineOverTheOrders) {
  struct Case {
    const char* what;
    int n;
    std::vector<double> d;
    bool unique;  // the best line is one line and its mirror image
  } cases[] = {
      {"points on a line", 5, lineDistances({0.0, 1.0, 3.0, 7.0, 12.0}), true},
      {"points near a line", 6,
       {2.3, 2.8, 0.9, 7.4, 5.1, 4.2, 8.0, 6.3, 5.5, 1.4, 11.2, 9.0, 8.1, 3.9, 3.2}, true},
      // Its loss lies above any first best value; a square has more than
      // one best line.
      {"a large square", 4, {1e6, 1.41421e6, 1e6, 1e6, 1.41421e6, 1e6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fit want = bestLine(c.n, c.d);
    Session s = yarbeck(disFile("Near a line", c.n, c.d, labelsFor(c.n)), answers("20", "30"));
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    ASSERT_TRUE(s.hasVec);
    EXPECT_EQ(s.vec.labels, labelsFor(c.n));
    ASSERT_EQ(coordinates(s.vec).size(), static_cast<std::size_t>(c.n));
    // Relative for large losses, absolute below 1: the square's best loss is about 1.17e12, while
    // the points on a line have loss 0 and would otherwise get no tolerance.
    double scale = std::max(1.0, want.loss);
    EXPECT_NEAR(lossOf(c.d, coordinates(s.vec)), want.loss, 1e-3 * scale);
    // The printed minimum is checked to 1e-4, which makes sense only for small losses; the large
    // square is left to the relative check above.
    if (want.loss < 1e4) {
      EXPECT_NEAR(minimalValue(s.echo), want.loss, 1e-4);
    }
    if (c.unique) expectSameLine(coordinates(s.vec), want.x, 2e-5);
  }
}

TEST(Yarbeck, MissingPairsAreLeftOutOfTheFit) {
  std::vector<double> p = {0.0, 1.0, 3.0, 7.0, 12.0};
  // Positions in the triangle: 1 is objects 3 and 1, 5 is objects 4 and 3, 8 is objects 5 and 3,
  // counting from 1. The nine pairs left still fit exactly, so the full line is expected back with
  // loss 0. Taking the -1 as a distance would spoil that.
  for (int missing : {1, 5, 8}) {
    SCOPED_TRACE(missing);
    std::vector<double> d = lineDistances(p);
    d[static_cast<std::size_t>(missing)] = kMissing;
    Session s = yarbeck(disFile("One pair missing", 5, d, labelsFor(5)), answers("10", "30"));
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_FALSE(contains(s.run.screen, "Missing dissimilaritie"));
    EXPECT_NEAR(minimalValue(s.echo), 0.0, 1e-4);
    expectSameLine(coordinates(s.vec), centred(p), 2e-5);
  }
}

// A start file in Yarbeck's own form.
std::string startFile(const std::string& heading, const std::string& size, const std::vector<std::string>& rows) {
  std::string s = heading + "\n" + size + "\n";
  for (const std::string& r : rows) s += r + "\n";
  return crlf(s);
}

// The exact line is -1, 0, 1 with loss 0, but the order A, C, B holds the algorithm at 1.333. The
// tests that share this data rely on both outcomes.
const std::string kThree = disFile("Three on a line", 3, {1.0, 2.0, 1.0}, {"AAA BLUE", "BBB RED ", "CCC GREE"});

TEST(Yarbeck, WholeSessionOfOneRestart) {
  // Restart 1 starts from the first three values from seeds 1, 1, 1,
  // 0.0169309, 0.895254 and 0.111491, computed independently: centred, the
  // loss is 3.692. The order A, C, B that they give is kept, and the first
  // cycle reaches its best line, -1, 2/3, 1/3.
  Session s = yarbeck(kThree, answers("0", "5"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::string weights = "  \n   Centered weights                 Sorted Centered weights\n"
                              "   1 AAA BLUE  -1.00000000          1 BBB RED   0.666666667       \n"
                              "   2 BBB RED   0.666666667          2 CCC GREE  0.333333333       \n"
                              "   3 CCC GREE  0.333333333          3 AAA BLUE  -1.00000000       \n  \n";
  const std::string tables = " \n Initial dissimilarities\n \n        AAA    BBB    CCC    \n"
                             " AAA    0.00   1.00   2.00 \n BBB    1.00   0.00   1.00 \n CCC    2.00   1.00   0.00 \n"
                             " \n Fitted dissimilarities\n \n        AAA    BBB    CCC    \n"
                             " AAA    0.00   1.67   1.33 \n BBB    1.67   0.00   0.33 \n CCC    1.33   0.33   0.00 \n";
  EXPECT_EQ(s.echo, crlf(" \n Yarbeck: unidimensional scaling\n \n Data file is identified as\n " +
                         pad("Three on a line", 80) +
                         "\n \n Solution required using Unidimensional scaling for   3 individuals\n \n"
                         " \n The solution will employ          1 random restarts.\n \n"
                         " \n The solution will employ          5 cycles of the algorithm.\n \n"
                         " Value      3.692                          after     0  restarts\n"
                         " Value      1.333  Step length      0.887  after     1  cycles\n"
                         " Value      1.333  Step length      0.000  after     2  cycles\n" +
                         weights + tables));
  EXPECT_EQ(readFile(s.dir + "/out.vec"),
            crlf(pad("Three on a line", 76) + "Vorn\n  3  1  2 0.000000000E+00\n"
                 "AAA BLUE -1.0000    \nBBB RED  0.66667    \nCCC GREE 0.33333    \n"));
  // The questions are free-form lines; the answers are not echoed.
  EXPECT_TRUE(contains(s.run.screen, "\nHow many random restarts are required? \n\nThe solution will employ"));
  EXPECT_TRUE(contains(s.run.screen,
                       "\nHow many cycles of the algorithm are required, usually two will suffice? \n\nThe"));
  EXPECT_TRUE(contains(s.run.screen, "\nInput of the starting configuration (optional) [.VEC]  \n"
                                     "Input an existing file name \nHow many"));
}

TEST(Yarbeck, ALaterRestartFindsTheExactLine) {
  // Restarts 1 to 4 keep the order A, C, B; restart 5 starts in the order
  // A, B, C and ends at -1, 0, 1 or its mirror image, with loss 0.
  Session s = yarbeck(kThree, answers("5", "5"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The value shown is the best so far, so it can only stay or fall from line to line.
  std::vector<std::pair<std::string, int>> want = {
      {"    1.333", 1}, {"    1.333", 2}, {"    1.333", 3}, {"    1.333", 4}, {"    0.000", 5}};
  EXPECT_EQ(restartLines(s.echo), want);
  EXPECT_TRUE(contains(s.echo, "\r\n \r\n Minimal value is   0.0000\r\n \r\n"));
  EXPECT_FALSE(contains(s.echo, "Step length"));
  ASSERT_EQ(coordinates(s.vec).size(), 3u);
  expectSameLine(coordinates(s.vec), {-1.0, 0.0, 1.0}, 1e-5);
  // Either mirror image is accepted, so the expected text follows the sign that A received: the
  // object at +1 heads the sorted half.
  std::string first = coordinates(s.vec)[0] > 0 ? "AAA BLUE" : "CCC GREE";
  EXPECT_TRUE(contains(s.echo, "   1 AAA BLUE  " +
                                   std::string(coordinates(s.vec)[0] > 0 ? " 1.00000000" : "-1.00000000") +
                                   "          1 " + first + "   1.00000000       \r\n"))
      << s.echo;
}

TEST(Yarbeck, OfRestartsWithTheSameLossTheLastIsKept) {
  // Restarts 5 to 8 end at -1, 0, 1 and restart 9 at its mirror image,
  // each with a loss of exactly 0; restart 14 is the next to reach -1, 0,
  // 1 (tests/data/yarbeck_restarts.py follows every restart).
  struct Case {
    const char* restarts;
    double first;  // the first object's weight
  } cases[] = {{"8", -1.0}, {"9", 1.0}, {"13", 1.0}, {"14", -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.restarts);
    Session s = yarbeck(kThree, answers(c.restarts, "5"));
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_TRUE(contains(s.echo, " Minimal value is   0.0000\r\n"));
    ASSERT_EQ(coordinates(s.vec).size(), 3u);
    EXPECT_EQ(coordinates(s.vec), (std::vector<double>{c.first, 0.0, -c.first}));
  }
}

TEST(Yarbeck, TiedCoordinatesTakeTheSignOfZeroAsPlus) {
  // One cycle from a start file: a coordinate equal to another's counts as
  // above it, whether the two zeros have the same sign or not.
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<double> weights;  // after the cycle
  } cases[] = {
      // Centred, all stay 0: the new points are the row sums 3, 2, 3 over 3,
      // centred.
      {"all tie", {"AAA BLUE     0.0000", "BBB RED      0.0000", "CCC GREE     0.0000"}, {1 / 9.0, -2 / 9.0, 1 / 9.0}},
      {"minus zero", {"AAA BLUE    -0.0000", "BBB RED      0.0000", "CCC GREE     0.0000"}, {1 / 9.0, -2 / 9.0, 1 / 9.0}},
      // Centred -1/3, -1/3, 2/3: the sums -1, 0, 3 over 3.
      {"two tie", {"AAA BLUE     0.0000", "BBB RED      0.0000", "CCC GREE     1.0000"}, {-5 / 9.0, -2 / 9.0, 7 / 9.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = yarbeck(kThree, "data.dis\necho.lst\nstart.vec\n1\nout.vec\n\n",
                        startFile("Three on a line", "  3  1", c.rows));
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    const std::vector<double> got = coordinates(s.vec);
    ASSERT_EQ(got.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.weights[i], 1e-5) << "object " << i + 1;
  }
  // Ties that stay: the first and third objects keep equal weights, each
  // above the other. The second cycle moves to 5/9, -10/9, 5/9 with the
  // loss of the first, 4.889, and so ends the run.
  Session s = yarbeck(kThree, "data.dis\necho.lst\nstart.vec\n5\nout.vec\n\n",
                      startFile("Three on a line", "  3  1",
                                {"AAA BLUE     0.0000", "BBB RED      0.0000", "CCC GREE     0.0000"}));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(readFile(s.dir + "/out.vec"),
            crlf(pad("Three on a line", 76) + "Vorn\n  3  1  2  1.08866211    \n"
                 "AAA BLUE 0.55556    \nBBB RED  -1.1111    \nCCC GREE 0.55556    \n"));
  EXPECT_TRUE(contains(s.echo, " Value      6.000                          after     0  restarts\r\n"
                               " Value      4.889  Step length      0.272  after     1  cycles\r\n"
                               " Value      4.889  Step length      1.089  after     2  cycles\r\n"))
      << s.echo;
}

// Counts of 0, 1 and -3 all run as a single start, with the cycle-by-cycle report and no minimum
// line. Of the larger counts, up to 10 show each restart, 12 and 100 show the first and the
// multiples of 10, and 250 the first and the multiples of 100. The last restart is not shown for
// its own sake: 12 ends at 10.
TEST(Yarbeck, RestartLinesFollowTheNumberOfRestarts) {
  const std::string dis = disFile("Four", 4, {3.0, 1.0, 2.5, 2.0, 1.5, 3.5}, labelsFor(4));
  struct Case {
    const char* typed;
    std::vector<int> shown;
    bool single;
  } cases[] = {
      {"0", {}, true},          {"1", {}, true},        {"-3", {}, true},
      {"2", {1, 2}, false},     {"10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
      {"12", {1, 10}, false},   {"100", {1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, false},
      {"250", {1, 100, 200}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Session s = yarbeck(dis, answers(c.typed, "10"));
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    std::vector<int> shown;
    for (const auto& l : restartLines(s.echo)) shown.push_back(l.second);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(contains(s.echo, "Minimal value is"), !c.single);
    // The two blanks before the word and the line end right after it keep this from matching the
    // sentence that announces the random restarts, which ends in a full stop.
    EXPECT_EQ(contains(s.echo, "  restarts\r\n"), c.single);
    EXPECT_EQ(contains(s.echo, "Step length"), c.single);
  }
}

// A count too large for a 32-bit integer is held at 2147483647, and one below 1 is raised to 1.
// The huge count still finishes quickly, as the run stops once a cycle changes nothing.
TEST(Yarbeck, TypedCountsAreHeldInRange) {
  Session s = yarbeck(kThree, answers("1", "1e15"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.echo, " The solution will employ 2147483647 cycles of the algorithm.\r\n"));
  EXPECT_TRUE(contains(s.echo, "after     2  cycles\r\n"));
  Session one = yarbeck(kThree, answers("1", "0.05"));
  EXPECT_TRUE(contains(one.echo, " The solution will employ          1 cycles of the algorithm.\r\n"));
  // The step from the centred start to -1, 2/3, 1/3.
  EXPECT_EQ(one.vec.size, "  3  1  1 0.886741457    ");
}

TEST(Yarbeck, TablesAreShownForAtMostTenObjects) {
  for (int n : {10, 11}) {
    SCOPED_TRACE(n);
    std::vector<double> p;
    // Points 0 to n - 1 keep the distances among ten objects to one digit before the decimal
    // point, which the row built below depends on.
    for (int i = 0; i < n; ++i) p.push_back(i);
    Session s = yarbeck(disFile("Tables", n, lineDistances(p), labelsFor(n)), answers("3", "10"));
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_EQ(contains(s.echo, "Initial dissimilarities"), n <= 10);
    EXPECT_EQ(contains(s.echo, "Fitted dissimilarities"), n <= 10);
    if (n == 10) {
      std::string header = "      ", last = " L10X ";
      for (int i = 1; i <= 10; ++i) {
        header += "  " + labelsFor(10)[static_cast<std::size_t>(i - 1)].substr(0, 4) + " ";
        // The last object is at 9 and object i at i - 1, so the distance is 10 - i: from 9.00 down
        // to 0.00 on the diagonal.
        last += "  " + std::to_string(10 - i) + ".00 ";
      }
      EXPECT_TRUE(contains(s.echo, "\r\n Initial dissimilarities\r\n \r\n" + header + "\r\n")) << s.echo;
      EXPECT_TRUE(contains(s.echo, "\r\n" + last + "\r\n \r\n Fitted")) << s.echo;
    }
  }
}

TEST(Yarbeck, StartsFromAConfigurationOfTheSameData) {
  const std::vector<double> p = {0.0, 1.0, 3.0, 7.0, 12.0};
  const std::string dis = disFile("Points on a line", 5, lineDistances(p), labelsFor(5));
  Session first = yarbeck(dis, answers("6", "40"));
  ASSERT_EQ(first.run.status, 0) << first.run.errors;
  int carried = std::stoi(first.vec.size.substr(6, 3));
  std::string start = readFile(first.dir + "/out.vec");

  // From its own output: no restarts, and the cycles go on from the file's.
  Session s = yarbeck(dis, "data.dis\necho.lst\nstart.vec\n40\nout.vec\n\n", start);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_FALSE(contains(s.run.screen, "random restarts"));
  EXPECT_TRUE(contains(s.echo, " \r\n Input starting vector identified as\r\n " + pad("Points on a line", 76) +
                                   "Vorn\r\n \r\n"));
  char initial[64];
  std::snprintf(initial, sizeof initial, "after  %4d  restarts\r\n", carried);
  EXPECT_TRUE(contains(s.echo, initial)) << s.echo;
  // The file holds the line itself: one cycle finds nothing to change.
  EXPECT_EQ(std::stoi(s.vec.size.substr(6, 3)), carried + 1);
  EXPECT_EQ(s.vec.size.substr(9), " 0.000000000E+00");
  expectSameLine(coordinates(s.vec), centred(p), 1e-6);
  EXPECT_FALSE(contains(s.echo, "Minimal value is"));

  // The same start widened to 26 columns, each row going on in a record of
  // 8 blanks and one value: the first column is taken all the same.
  std::vector<std::string> records = mdstest::records(start);
  std::string wide = records[0] + "\r\n" + records[1].replace(3, 3, " 26") + "\r\n";
  for (std::size_t i = 2; i < records.size(); ++i) {
    wide += records[i];
    for (int j = 2; j <= 26; ++j) wide += std::string(j == 26 ? "\r\n        " : "") + " 0.90000E+01";
    wide += "\r\n";
  }
  Session w = yarbeck(dis, "data.dis\necho.lst\nstart.vec\n40\nout.vec\n\n", wide);
  ASSERT_EQ(w.run.status, 0) << w.run.errors;
  EXPECT_FALSE(contains(w.run.screen, "starting vector initialised")) << w.run.screen;
  EXPECT_TRUE(contains(w.echo, initial)) << w.echo;
  expectSameLine(coordinates(w.vec), centred(p), 1e-6);

  // From other data (the heading differs within its first 72 columns): the
  // coordinates are taken, the cycles count from 0.
  std::string other = start;
  other.replace(0, 6, "Others");
  Session o = yarbeck(dis, "data.dis\necho.lst\nstart.vec\n40\nout.vec\n\n", other);
  ASSERT_EQ(o.run.status, 0) << o.run.errors;
  EXPECT_TRUE(contains(o.echo, "after     0  restarts\r\n"));
  EXPECT_EQ(o.vec.size.substr(0, 9), "  5  1  1");
  // Columns 73 to 80 are not compared.
  std::string tagged = start;
  tagged.replace(72, 8, "ELSEWHER");
  Session t = yarbeck(dis, "data.dis\necho.lst\nstart.vec\n40\nout.vec\n\n", tagged);
  EXPECT_TRUE(contains(t.echo, initial));
}

// A start file that cannot be used does not end the run: the reason goes to the screen and the
// restarts question is asked after all. An empty file falls back in the same way without a
// message.
TEST(Yarbeck, UnusableStartFilesFallBackToRandomRestarts) {
  const std::string dis = disFile("Points", 3, {1.0, 2.0, 1.0}, {"AAA", "BBB", "CCC"});
  const std::string rejected = "\n***** ERROR ***** starting vector initialised";
  struct Case {
    const char* what;
    std::string start;
    std::string message;  // on the screen only
  } cases[] = {
      {"an empty file", "", ""},
      {"other acronyms", startFile("Points", "  3  1", {"AAA      -1.0000", "XYZ       0.0000", "CCC       1.0000"}),
       "\nAcronyms in vector do not match those is data XYZ  BBB " + rejected},
      {"another number of objects", startFile("Points", "  4  1", {"AAA      -1.0000", "BBB       0.0000"}),
       "\nIndividuals in vector   4 do not match those in data   3" + rejected},
      {"too few rows", startFile("Points", "  3  1", {"AAA      -1.0000", "BBB       0.0000"}),
       "\nStarting vector ends before its last record" + rejected},
      {"no size record", crlf("Points\n"), "\nStarting vector ends before its last record" + rejected},
      {"an unreadable size", startFile("Points", " x3  1", {}),
       "\nStarting vector holds a value that cannot be read" + rejected},
      {"an unreadable value", startFile("Points", "  3  1", {"AAA      -1.0000", "BBB       zero"}),
       "\nStarting vector holds a value that cannot be read" + rejected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The run is set up by hand because yarbeck() writes no start.vec for an empty text, and the
    // first case needs the file to exist with nothing in it.
    std::string dir = mdstest::freshDir("yarbeck");
    writeFile(dir + "/data.dis", dis);
    writeFile(dir + "/start.vec", c.start);
    // Five restarts are just enough: with these distances the fifth is the first to reach loss 0.
    // The minimum checked below therefore also shows that the rejected file did not shift the
    // random starts.
    mdstest::Run run = mdstest::runProgram("yarbeck", dir, "data.dis\necho.lst\nstart.vec\n5\n5\nout.vec\n\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(contains(run.screen, "\nHow many random restarts are required? "));
    EXPECT_TRUE(contains(run.screen, c.message + "\nHow many random restarts")) << run.screen;
    std::string echo = readFile(dir + "/echo.lst");
    EXPECT_FALSE(contains(echo, "ERROR"));
    EXPECT_TRUE(contains(echo, " Minimal value is   0.0000"));
  }
}

TEST(Yarbeck, StopsWithTheirMessages) {
  const std::vector<double> three = {1.0, 2.0, 1.0};
  struct Case {
    const char* what;
    std::string dis;
    std::string answers;
    int status;
    std::string message;  // in the echo file
  } cases[] = {
      {"blank data file name", disFile("x", 3, three, {}), "\n", 1, ""},
      {"blank echo file name", disFile("x", 3, three, {}), "data.dis\n\n", 2, ""},
      {"blank vector file name", disFile("x", 3, three, {}), "data.dis\necho.lst\n\n1\n2\n\n", 3, "Centered weights"},
      {"more than 100 objects", disFile("x", 101, {}, {}), answers("1", "1"), 4,
       " \r\n Required level 101 Space available for 100\r\n"},
      {"one object", disFile("x", 1, {}, {"A   "}), answers("1", "1"), 6,
       " \r\n Number of objects   1 is below 2, there is nothing to scale\r\n"},
      {"no objects", disFile("x", 0, {}, {}), answers("1", "1"), 6,
       " \r\n Number of objects   0 is below 2, there is nothing to scale\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = yarbeck(c.dis, c.answers);
    EXPECT_EQ(s.run.status, c.status) << s.run.errors;
    EXPECT_FALSE(s.hasVec && c.status != 3);
    EXPECT_TRUE(contains(s.echo, c.message)) << s.echo;
    EXPECT_TRUE(contains(s.run.screen, "Stop  " + std::to_string(c.status)));
  }
}

TEST(Yarbeck, HundredObjectsAreScaled) {
  std::vector<double> p;
  for (int i = 0; i < 100; ++i) p.push_back(std::fmod(i * 37.0, 101.0));
  Session s = yarbeck(disFile("A hundred", 100, lineDistances(p), labelsFor(100)), answers("2", "50"));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(coordinates(s.vec).size(), 100u);
  EXPECT_EQ(s.vec.size.substr(0, 6), "100  1");
  EXPECT_FALSE(contains(s.echo, "Initial dissimilarities"));
  EXPECT_TRUE(contains(s.run.screen, "\nSolution required using Unidimensional scaling for 100 individuals\n"));
  EXPECT_TRUE(contains(s.echo, " Solution required using Unidimensional scaling for 100 individuals\r\n"));
}

TEST(Yarbeck, EndOfKeyboardInputEndsTheRun) {
  // The first input ends before the restarts are answered, the second before the cycles. In both
  // the program must stop with an error rather than wait or ask again, and must leave no VEC file.
  for (const char* given : {"data.dis\necho.lst\n\n", "data.dis\necho.lst\n\n3\n"}) {
    SCOPED_TRACE(given);
    Session s = yarbeck(kThree, given);
    EXPECT_FALSE(s.run.timedOut);
    EXPECT_NE(s.run.status, 0);
    EXPECT_FALSE(s.hasVec);
    EXPECT_TRUE(contains(s.run.errors, "End of keyboard input")) << s.run.errors;
  }
}

}  // namespace
