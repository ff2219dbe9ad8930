// Jarvond driven as a user drives it: the dialogue, the files it writes,
// and its results checked against independent computations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"
#include "scalingruns.h"

// This is LAPACK's singular value routine called by its Fortran name: every argument goes by
// pointer, matrices are stored column by column, and the two trailing sizes are the hidden lengths
// of the strings jobu and jobvt.
extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a, const int* lda,
                        double* s, double* u, const int* ldu, double* vt, const int* ldvt, double* work,
                        const int* lwork, int* info, std::size_t, std::size_t);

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

// A point of the sphere by its azimuth and its polar angle.
struct Angles {
  double a, b;
};
using Point = std::array<double, 3>;

// The polar angle is measured from the positive z axis, so b = 0 gives (0, 0, 1) whatever a is,
// and b = pi / 2 lies on the equator. Both angles are in radians and may lie outside one turn.
Point onSphere(Angles p) { return {std::sin(p.b) * std::cos(p.a), std::sin(p.b) * std::sin(p.a), std::cos(p.b)}; }

// This is the straight distance through the sphere, not the arc along it, so two points of the
// unit sphere are at most 2 apart.
double chord(const Point& p, const Point& q) {
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}
double chord(Angles p, Angles q) { return chord(onSphere(p), onSphere(q)); }

// Points spread over the sphere above the plane z = -0.2.
std::vector<Point> randomCap(int n, unsigned seed) {
  std::mt19937 gen(seed);
  // The standard fixes the numbers of the generator but not those of the distribution, so the
  // points may differ between standard libraries. Tests should therefore compare with values
  // computed from the same points, not with stored figures.
  std::normal_distribution<double> g;
  std::vector<Point> out;
  while (static_cast<int>(out.size()) < n) {
    Point p = {g(gen), g(gen), g(gen)};
    // Three independent normal values scaled to length 1 have no preferred direction, which
    // spreads the points evenly over the sphere.
    double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    for (double& v : p) v /= r;
    // The height of such a point is uniform from -1 to 1, so about 1.2 / 2 = 60% of the draws are
    // kept and the loop goes round more than n times.
    if (p[2] > -0.2) out.push_back(p);
  }
  return out;
}

DisData randomDis(const std::string& heading, int n, unsigned seed) {
  std::mt19937 gen(seed);
  // The values are positive, so none looks like the negative ones that stand for missing data in
  // the tests below.
  std::uniform_real_distribution<double> u(1.0, 10.0);
  return mdstest::makeDis(heading, n, 2, [&](Objects) { return u(gen); });
}

// One run: the data file, the echo file, the start file (blank for none),
// the cycles, then the two output files.
Session jarvond(const std::string& dir, const std::string& dis, const std::string& start, const std::string& cycles,
                const std::string& vec = "out.vec", const std::string& she = "out.she") {
  // A blank start becomes an empty line, which still answers its question and keeps the later
  // answers in step. The extra return at the end answers the closing pause.
  std::string answers = dis + "\necho.txt\n" + start + "\n" + cycles + "\n" + vec + "\n" + she + "\n\n";
  return {dir, mdstest::runProgram("jarvond", dir, answers)};
}

// This form gives no start file, so the run begins from the program's random configuration.
Session jarvond(const DisData& dis, const std::string& cycles, const std::string& tag) {
  std::string dir = mdstest::freshDir(tag);
  writeFile(dir + "/data.dis", dis.text());
  return jarvond(dir, "data.dis", "", cycles);
}

// The text has no line break at its end: typed answers do not appear in the captured screen, and
// what follows brings its own leading break.
std::string prompt(const std::string& title, bool old) {
  return "\n\n" + pad(title, 55) + "\nInput " + (old ? "an existing" : "a new") + " file name ";
}
std::string fileIs(const std::string& name) { return "\nFile is  " + pad(name, 20); }

// A start file: heading, size record, one row of values per point.
std::string startFile(const std::string& heading, const std::string& size,
                      const std::vector<std::vector<double>>& rows) {
  // The size record is passed as text, so a test can add a cycle count and a step, or state a
  // number of points that does not fit the data.
  std::string t = heading + "\n" + size + "\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    char buf[32];
    // The label takes eight columns, as in "P001    ", and the values follow in fields of twelve.
    std::snprintf(buf, sizeof buf, "P%03zu    ", i + 1);
    t += buf;
    for (double v : rows[i]) {
      // Five decimals are kept, so 0.00001 is the smallest nonzero angle that reaches the file
      // unchanged.
      std::snprintf(buf, sizeof buf, "%12.5f", v);
      t += buf;
    }
    t += "\n";
  }
  return t;
}

// The chords of the first cycle as the SHE file of a run holds them.
std::map<Objects, double> sheChords(const std::string& she, const DisData& dis) {
  std::map<Objects, double> out;
  // A pair listed twice would fill one entry of the map, so the count checked in expectChords
  // would come out short.
  for (const mdstest::ShePair& p : mdstest::checkShe(she, dis)) out[p.objects] = p.d;
  return out;
}

void expectChords(const std::map<Objects, double>& got, const std::vector<Angles>& x) {
  // The count holds for complete data only: 8 points need 8 * 7 / 2 = 28 chords. A failure here
  // leaves this helper but not the test that called it.
  ASSERT_EQ(got.size(), x.size() * (x.size() - 1) / 2);
  for (const auto& [o, d] : got) {
    // Objects are numbered from 1 and the vector from 0. The expected chord has a floor of 0.001,
    // so coincident points are compared with 0.001 and not with 0.
    double want = std::max(chord(x[static_cast<std::size_t>(o.a - 1)], x[static_cast<std::size_t>(o.b - 1)]), 1e-3);
    EXPECT_NEAR(d, want, 1e-8) << o.a << " " << o.b;
  }
}

const std::string kBanner = "\n\nJarvond: non-metric scaling on a sphere";

// Four points whose chords are in the order of the dissimilarities.
const std::vector<Angles> kFour = {{0, 0.5}, {1, 0.5}, {0, 1.5}, {2, 2.5}};
DisData fourDis() {
  // Four objects have 4 * 3 / 2 = 6 pairs, hence six values.
  DisData dis{"Four points", 4, 2, std::vector<double>(6)};
  std::vector<Objects> o = dis.objects();
  for (std::size_t k = 0; k < o.size(); ++k) {
    double c = chord(kFour[static_cast<std::size_t>(o[k].a - 1)], kFour[static_cast<std::size_t>(o[k].b - 1)]);
    // The rank of the chord among the six.
    int rank = 1;
    // Counting the strictly shorter chords gives the ranks 1 to 6: the pair (1, 2) has chord 0.46
    // and rank 1, the pair (1, 4) has chord 1.91 and rank 6. Equal chords would share a rank, so
    // new points in kFour should keep the six chords distinct.
    for (const Objects& other : o)
      rank += chord(kFour[static_cast<std::size_t>(other.a - 1)], kFour[static_cast<std::size_t>(other.b - 1)]) < c;
    dis.values[k] = rank;
  }
  return dis;
}

// Twenty cycles are asked for, but the start already has the order of the data: stress and
// gradient are zero and the run leaves after one cycle without moving a point.
TEST(Jarvond, PerfectFitLeavesInTheFirstCycle) {
  std::string dir = mdstest::freshDir("perfect");
  DisData dis = fourDis();
  writeFile(dir + "/four.dis", dis.text());
  std::vector<std::vector<double>> rows;
  for (const Angles& p : kFour) rows.push_back({p.a, p.b});
  writeFile(dir + "/start.vec", startFile("Start", "  4  2", rows));
  Session s = jarvond(dir, "four.dis", "start.vec", "20");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The step length is still its starting 0.2 because no step was taken.
  std::string progressLine = "\nStress  0.00000  Gradient  0.00000  Step length  0.20000  after    1  cycles";
  std::string want = kBanner + prompt("Input of the dissimilarities [.DIS]", true) + fileIs("four.dis") +
                     prompt(mdstest::kEchoTitle, false) + fileIs("echo.txt") + "\n\nData file is identified as\n" +
                     pad("Four points", 80) + "\n" +
                     prompt("Input of the starting configuration (optional) [.VEC]", true) + fileIs("start.vec") +
                     "\n\nSolution required using spherical scaling\n" + "\n\nInput starting vector identified as\n" +
                     pad("Start", 80) + "\n" + "\nNumber of individuals  4" +
                     "\n\nHow many cycles are required? Input an integer < 500 " + progressLine +
                     "\n\n Stress   0% after   1 cycles" + prompt("Output of the final configuration [.VEC]", false) +
                     fileIs("out.vec") + prompt("Output of the dissimilarities for a Shepard plot [.SHE]", false) +
                     fileIs("out.she") + mdstest::stopLines(0);
  // The whole screen is compared, so a change to any wording, padding or blank line of the
  // dialogue shows here; the other tests look for fragments.
  EXPECT_EQ(s.run.screen, want);
  // The echo holds the messages and results but not the questions, and its lines begin with a
  // blank column. The progress line therefore loses its leading line break before it is compared.
  EXPECT_EQ(s.echo(),
            crlf(" \n Jarvond: non-metric scaling on a sphere\n"
                 " \n Data file is identified as\n " +
                 pad("Four points", 80) +
                 "\n \n"
                 " \n Solution required using spherical scaling\n \n"
                 " \n Input starting vector identified as\n " +
                 pad("Start", 80) + "\n \n " + progressLine.substr(1) + "\n \n  Stress   0% after   1 cycles\n"));
  // The angles of the start, not normalised and not moved.
  EXPECT_EQ(s.file("out.vec"), crlf(pad("Four points", 70) + " MDS THETA\n"
                                                             "  4  2  1 0.200000000    \n"
                                                             "P001     0.00000E+00 0.50000    \n"
                                                             "P002      1.0000     0.50000    \n"
                                                             "P003     0.00000E+00  1.5000    \n"
                                                             "P004      2.0000      2.5000    \n"));
  std::vector<mdstest::ShePair> pairs = mdstest::checkShe(s.file("out.she"), dis);
  // Exact zero is expected: distances already in the order of the data are their own monotone fit,
  // with no residual to round.
  EXPECT_EQ(mdstest::sheStress(pairs), 0.0);
  expectChords(sheChords(s.file("out.she"), dis), kFour);
}

// The smallest sum of squared distances between the points and those of
// the fit turned by a rotation or a reflection (the data cannot tell a
// configuration from its mirror image): for points of the unit sphere
// it is 2n - 2 times the sum of the singular values of the sum of the
// products of their coordinates.
double orthogonalResidual(const std::vector<Point>& truth, const std::vector<Point>& fit) {
  std::array<double, 9> h{};
  // The 3 by 3 matrix is stored by columns, as LAPACK expects: row i belongs to the fit and column
  // j to the truth. The fit must hold at least as many points as the truth.
  for (std::size_t k = 0; k < truth.size(); ++k)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) h[static_cast<std::size_t>(i + 3 * j)] += fit[k][i] * truth[k][j];
  // The Fortran call takes addresses, so even constants need variables. For a 3 by 3 matrix the
  // routine needs at least 15 places of work; 64 leaves room.
  int three = 3, one = 1, lwork = 64, info = 0;
  std::array<double, 3> s{};
  std::array<double, 64> work{};
  // With "N" for both jobs no singular vectors are computed, so one unused number can serve for
  // both matrices, though their leading dimensions must still be at least 1.
  double none = 0;
  dgesvd_("N", "N", &three, &three, h.data(), &three, s.data(), &none, &one, &none, &one, work.data(), &lwork, &info, 1,
          1);
  EXPECT_EQ(info, 0);
  double n = static_cast<double>(truth.size());
  // For a perfect fit the singular values sum to n and the result is 2n - 2n = 0; rounding could
  // make it slightly negative, and the caller's square root would then not be a number.
  return std::max(0.0, 2 * n - 2 * (s[0] + s[1] + s[2]));
}

TEST(Jarvond, RecoversPointsOnTheSphereUpToRotation) {
  const int n = 30;
  std::vector<Point> truth = randomCap(n, 2);
  DisData dis = mdstest::makeDis("Exponential of the chords", n, 2, [&](Objects o) {
    // The exponential keeps the order of the chords but bends their scale, 0 to 1 and 2 to about
    // 7.39, so a good result must come from the order alone.
    return std::exp(chord(truth[static_cast<std::size_t>(o.a - 1)], truth[static_cast<std::size_t>(o.b - 1)]));
  });
  // The run uses 500 cycles, the largest number the program accepts.
  Session s = jarvond(dis, "500", "recover");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_LT(mdstest::sheStress(mdstest::checkShe(s.file("out.she"), dis)), 1e-3);
  mdstest::VecData v = mdstest::parseVec(s.file("out.vec"));
  ASSERT_EQ(v.rows.size(), static_cast<std::size_t>(n));
  std::vector<Point> fit;
  for (const auto& r : v.rows) fit.push_back(onSphere({r[0], r[1]}));
  // The chords themselves, not only their order, come back.
  double worst = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i; ++j)
      worst = std::max(worst, std::fabs(chord(fit[static_cast<std::size_t>(i)], fit[static_cast<std::size_t>(j)]) -
                                        chord(truth[static_cast<std::size_t>(i)], truth[static_cast<std::size_t>(j)])));
  EXPECT_LT(worst, 0.02);
  // Dividing by n before the root gives the root mean square distance per point after the best
  // turn, which catches errors that the chords, blind to position, do not locate.
  EXPECT_LT(std::sqrt(orthogonalResidual(truth, fit) / n), 0.01);
}

TEST(Jarvond, TheRandomStartIsTheSameInEveryRun) {
  // Both angles of every point drawn in turn from seeds 1, 1, 1: the
  // chords of the first cycle are those of that configuration.
  DisData dis = randomDis("Random start", 8, 4);
  // An answer of 0 still runs one cycle, and the SHE file then holds the chords of the untouched
  // start.
  Session s = jarvond(dis, "0", "start");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.run.screen, "\nNumber of individuals  8\n"));
  EXPECT_TRUE(contains(s.run.screen, "% after   1 cycles"));
  mdstest::WichmannHill u;
  std::vector<Angles> x;
  for (int i = 0; i < 8; ++i) {
    // The azimuth is drawn before the polar angle; swapping the two draws would describe another
    // configuration. The draws, between 0 and 1, serve directly as radians.
    double a = u.next();
    x.push_back({a, u.next()});
  }
  expectChords(sheChords(s.file("out.she"), dis), x);
}

TEST(Jarvond, SheFileAgreesWithTheDataAndTheReportedStress) {
  std::vector<Point> cap = randomCap(12, 7);
  DisData random = randomDis("Random dissimilarities", 11, 11);
  DisData grades = mdstest::makeDis("Grades of chords", 12, 2, [&](Objects o) {
    // Chords of at most 2 become whole grades from 0 to 10, so the 66 pairs must contain many
    // ties.
    return std::round(5 * chord(cap[static_cast<std::size_t>(o.a - 1)], cap[static_cast<std::size_t>(o.b - 1)]));
  });
  DisData missing = randomDis("With missing values", 12, 13);
  for (std::size_t k = 0; k < missing.values.size(); k += 5) missing.values[k] = -1;
  // This is set after the loop so that the zero stands even if the loop had marked this pair as
  // missing.
  missing.at({6, 2, 0}) = 0.0;
  for (const DisData* dis : {&random, &grades, &missing}) {
    Session s = jarvond(*dis, "15", "she");
    ASSERT_EQ(s.run.status, 0) << dis->heading << s.run.errors;
    double stress = mdstest::sheStress(mdstest::checkShe(s.file("out.she"), *dis));
    std::vector<Progress> p = progress(s.run.screen);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back().after, " 15");
    // The screen gives the stress to five decimals, an error of up to 5e-6; the tolerance adds a
    // little to that.
    EXPECT_NEAR(stress, p.back().stress, 6e-6) << dis->heading;
  }
}

TEST(Jarvond, ObjectAndSortCapacities) {
  // Complete data for 64 objects fill 2016 of the sort's 2047 places.
  DisData full = randomDis("Sixty-four", 64, 2);
  Session s = jarvond(full, "2", "full");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(mdstest::checkShe(s.file("out.she"), full).size(), 2016u);

  // 65 objects give 2080 pairs: beyond the sort, with its own message.
  s = jarvond(randomDis("Sixty-five", 65, 2), "2", "over");
  EXPECT_EQ(s.run.status, 7);
  EXPECT_TRUE(
      s.run.screen.ends_with("Input an integer < 500 \n\nIncrease boundary arrays, now 10 to allow for       "
                             "2080\n" +
                             mdstest::stopLines(7)))
      << s.run.screen;
  // This message goes to the screen alone, unlike the one for too many objects below, which is
  // also echoed.
  EXPECT_FALSE(contains(s.echo(), "Increase"));

  // 90 objects with enough values missing run (1980 pairs kept, code base
  // 128); 91 are more than the arrays hold.
  DisData sparse =
      mdstest::makeDis("Ninety", 90, 2, [](Objects o) { return (o.a + o.b) % 2 == 0 ? o.a + 0.01 * o.b : -1.0; });
  // A pair is kept when its numbers are both odd or both even: 45 objects of each kind give 2 *
  // (45 * 44 / 2) = 1980 pairs, within the 2047 places.
  s = jarvond(sparse, "2", "ninety");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::vector<mdstest::ShePair> pairs = mdstest::checkShe(s.file("out.she"), sparse);
  EXPECT_EQ(pairs.size(), 1980u);
  // The code counts both objects from zero in base 128: 89 * 128 + 87 = 11479.
  EXPECT_TRUE(contains(s.file("out.she"), "\n   11479 ")) << "the code of the pair (90, 88)";
  std::string dir = mdstest::freshDir("objects");
  // The file ends after its size record, so the refusal has to come from the number of objects,
  // before any value is read.
  writeFile(dir + "/data.dis", "Ninety-one\n 91\n");
  s = jarvond(dir, "data.dis", "", "2");
  EXPECT_EQ(s.run.status, 6);
  EXPECT_TRUE(s.run.screen.ends_with("\n\nRequired level 91 Space available for 90" + mdstest::stopLines(6)))
      << s.run.screen;
  EXPECT_TRUE(contains(s.echo(), crlf(" \n Required level 91 Space available for 90\n")));
}

TEST(Jarvond, CycleAnswers) {
  DisData dis = randomDis("Cycles", 6, 3);
  struct Case {
    const char* cycles;
    // These are the cycle numbers, three columns wide, at which progress is reported: the first,
    // every tenth and the last. The run must not reach a perfect fit, or it would end early and
    // report fewer.
    std::vector<std::string> after;
  } cases[] = {
      {"0", {"  1"}},
      {"-2", {"  1"}},
      {"11", {"  1", " 10", " 11"}},
      {"25", {"  1", " 10", " 20", " 25"}},
  };
  for (const Case& c : cases) {
    Session s = jarvond(dis, c.cycles, "schedule");
    ASSERT_EQ(s.run.status, 0) << c.cycles << s.run.errors;
    std::vector<std::string> after;
    for (const Progress& p : progress(s.run.screen)) after.push_back(p.after);
    EXPECT_EQ(after, c.after) << c.cycles;
    EXPECT_TRUE(contains(s.run.screen, "% after " + c.after.back() + " cycles")) << s.run.screen;
    EXPECT_EQ(progress(s.echo()).size(), c.after.size());
    EXPECT_FALSE(contains(s.echo(), "How many cycles"));
  }
  // A fraction above the limit counts as the next whole number, so 500.2 is refused as 501, while
  // 500 itself runs.
  Session s = jarvond(dis, "500.2", "cycles");
  EXPECT_EQ(s.run.status, 3);
  EXPECT_TRUE(s.run.screen.ends_with("Input an integer < 500 \n\nRequired level 501 Space available for 500" +
                                     mdstest::stopLines(3)))
      << s.run.screen;
  EXPECT_TRUE(contains(s.echo(), crlf(" \n Required level 501 Space available for 500\n")));
  s = jarvond(dis, "500", "cycles");
  EXPECT_EQ(s.run.status, 0) << s.run.errors;
}

TEST(Jarvond, ContinuesFromItsOwnOutput) {
  // A heading that fills all 80 columns: the output keeps columns 1-70,
  // and those are the columns compared.
  std::string dir = mdstest::freshDir("continue");
  DisData dis = randomDis(std::string(70, 'h') + "0123456789", 9, 5);
  writeFile(dir + "/data.dis", dis.text());
  Session first = jarvond(dir, "data.dis", "", "100", "first.vec", "first.she");
  ASSERT_EQ(first.run.status, 0) << first.run.errors;
  mdstest::VecData v = mdstest::parseVec(first.file("first.vec"));
  // The cycle count travels in the size record of the VEC file, and the next run numbers its
  // cycles from it.
  ASSERT_EQ(v.cycles, 100);
  EXPECT_EQ(v.heading, std::string(70, 'h') + " MDS THETA");

  Session next = jarvond(dir, "data.dis", "first.vec", "50", "next.vec", "next.she");
  ASSERT_EQ(next.run.status, 0) << next.run.errors;
  std::vector<Progress> p = progress(next.run.screen);
  ASSERT_FALSE(p.empty());
  // Counting goes on from 100, so the 50 further cycles run from 101 to 150. The step length is
  // carried over too, and is compared to the five decimals shown on the screen.
  EXPECT_EQ(p.front().after, "101");
  EXPECT_NEAR(p.front().step, v.step, 5e-6);
  EXPECT_TRUE(contains(next.run.screen, "% after 150 cycles"));
  EXPECT_EQ(mdstest::parseVec(next.file("next.vec")).cycles, 150);
  const double continued = p.front().stress;

  // Other data (another heading in columns 1-70): only the angles are taken.
  DisData other = dis;
  // The new heading differs only in column 70, the last one compared, while the values stay the
  // same.
  other.heading = std::string(69, 'h') + "x";
  writeFile(dir + "/other.dis", other.text());
  Session moved = jarvond(dir, "other.dis", "first.vec", "5", "other.vec", "other.she");
  ASSERT_EQ(moved.run.status, 0) << moved.run.errors;
  std::vector<Progress> q = progress(moved.run.screen);
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q.front().after, "  1");
  EXPECT_EQ(q.front().step, 0.2);
  // The same values and the same starting angles must give the same printed stress, so this shows
  // that the angles were taken although the count and the step began afresh.
  EXPECT_EQ(q.front().stress, continued);
}

TEST(Jarvond, StartFiles) {
  std::string dir = mdstest::freshDir("starts");
  DisData dis = randomDis("Starts", 4, 17);
  writeFile(dir + "/data.dis", dis.text());

  // Three columns: the first two are the angles; the step starts afresh
  // though the file belongs to the data.
  writeFile(dir + "/three.vec",
            startFile("Starts", "  4  3 10 0.1", {{0.1, 0.2, 9}, {0.3, 0.1, 9}, {0.5, 0.9, 9}, {0.2, 0.4, 9}}));
  Session s = jarvond(dir, "data.dis", "three.vec", "0", "three.out", "three.she");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::vector<Progress> p = progress(s.run.screen);
  ASSERT_EQ(p.size(), 1u);
  // The count of 10 in the file is continued although its step of 0.1 is not used.
  EXPECT_EQ(p.front().after, " 11");
  EXPECT_EQ(p.front().step, 0.2);
  expectChords(sheChords(s.file("three.she"), dis), {{0.1, 0.2}, {0.3, 0.1}, {0.5, 0.9}, {0.2, 0.4}});

  // A spread of 7.5e-11 about the mean is above this program's tolerance
  // of 1e-11: the points are not identical.
  std::vector<Angles> close = {{0, 0.2}, {0, 0.1}, {0, 0.9}, {0.00001, 0.4}};
  // The azimuths have mean 0.0000025, and their squared deviations sum to 3 * 6.25e-12 + 5.625e-11
  // = 7.5e-11. The smallest angle is just large enough to survive the five decimals of the file.
  writeFile(dir + "/close.vec", startFile("Starts", "  4  2 10 0.1", {{0, 0.2}, {0, 0.1}, {0, 0.9}, {0.00001, 0.4}}));
  s = jarvond(dir, "data.dis", "close.vec", "0", "close.out", "close.she");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_FALSE(contains(s.run.screen, "identical"));
  expectChords(sheChords(s.file("close.she"), dis), close);

  // A start with identical polar angles, or for other objects: the random
  // start, and the closing line on every way.
  Session plain = jarvond(dir, "data.dis", "", "3", "random.vec", "random.she");
  ASSERT_EQ(plain.run.status, 0);
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"identical", startFile("Starts", "  4  2", {{0.1, 1}, {0.2, 1}, {0.3, 1}, {0.4, 1}}),
       "\n\nA starting vector of identical points is unacceptable\n"},
      {"other objects", startFile("Starts", "  5  2", {{0.1, 1}, {0.2, 1}, {0.3, 1}, {0.4, 1}, {0.5, 2}}),
       "\n\nIndividuals in vector   5 do not match those in data   4\n***** ERROR ***** starting vector initialised"},
  };
  for (const Case& c : cases) {
    writeFile(dir + "/start.vec", c.text);
    s = jarvond(dir, "data.dis", "start.vec", "3", "fall.vec", "fall.she");
    ASSERT_EQ(s.run.status, 0) << c.what << s.run.errors;
    // The two files can be compared whole because the random start is the same in every run; a
    // rejected start must leave no trace in the result.
    EXPECT_EQ(s.file("fall.vec"), plain.file("random.vec")) << c.what;
    EXPECT_TRUE(contains(s.run.screen, c.message + "\nNumber of individuals  4\n")) << c.what << s.run.screen;
  }
}

TEST(Jarvond, AnglesAreNotReduced) {
  std::string dir = mdstest::freshDir("angles");
  DisData dis = randomDis("Angles", 5, 19);
  writeFile(dir + "/data.dis", dis.text());
  const double turn = 2 * std::numbers::pi;
  // All the angles are about 20 radians in size, more than three full turns, with both signs
  // present.
  std::vector<std::vector<double>> start = {{20.0, 20.1}, {20.4, 19.9}, {21.0, 20.5}, {-20.2, 20.3}, {20.6, -20.0}};
  writeFile(dir + "/start.vec", startFile("Angles", "  5  2", start));
  Session s = jarvond(dir, "data.dis", "start.vec", "5");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  mdstest::VecData v = mdstest::parseVec(s.file("out.vec"));
  ASSERT_EQ(v.rows.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i)
    for (std::size_t m = 0; m < 2; ++m) {
      // An angle reduced to one turn would be at most 6.28 in size, well short of the 12.57
      // required here.
      EXPECT_GT(std::fabs(v.rows[i][m]), 2 * turn) << i << " " << m;
      // The margin of 3.0 is less than half a turn, so adding or removing a single turn would also
      // fail.
      EXPECT_NEAR(v.rows[i][m], start[i][m], 3.0) << i << " " << m;
    }
}

TEST(Jarvond, DataThatCannotBeScaled) {
  DisData none = randomDis("Nothing kept", 5, 1);
  for (double& v : none.values) v = -1;
  // One object has no pairs at all, so its list of values is empty; it ends with the same stop as
  // data whose values are all missing.
  DisData one{"One object", 1, 2, {}};
  for (const DisData* dis : {&none, &one}) {
    Session s = jarvond(*dis, "10", "none");
    EXPECT_EQ(s.run.status, 8) << dis->heading;
    EXPECT_TRUE(s.run.screen.ends_with("\n\nNo dissimilarities to scale: all are missing or too few individuals\n" +
                                       mdstest::stopLines(8)))
        << s.run.screen;
    EXPECT_TRUE(contains(s.echo(), "No dissimilarities to scale"));
  }
}

TEST(Jarvond, BlankAnswersEndTheRun) {
  std::string dir = mdstest::freshDir("blank");
  writeFile(dir + "/data.dis", randomDis("Blanks", 4, 1).text());
  struct Case {
    std::string answers;
    // A blank start file is a valid answer, so the blank lines that stop the run are those for the
    // data, the echo and the two output files. Stop 3 belongs to the cycle count.
    int stop;
  } cases[] = {
      {"\n", 1},
      {"data.dis\n\n", 2},
      {"data.dis\necho.txt\n\n3\n\n", 4},
      {"data.dis\necho.txt\n\n3\nout.vec\n\n", 5},
  };
  for (const Case& c : cases) {
    // The added return answers the closing pause that follows a stop.
    mdstest::Run r = mdstest::runProgram("jarvond", dir, c.answers + "\n");
    EXPECT_EQ(r.status, c.stop) << c.answers;
    EXPECT_TRUE(r.screen.ends_with(mdstest::stopLines(c.stop))) << r.screen;
  }
}

TEST(Jarvond, TheKeyboardEndingAtAnyQuestionEndsTheRun) {
  std::string dir = mdstest::freshDir("keys");
  writeFile(dir + "/data.dis", randomDis("Keys", 5, 3).text());
  const std::vector<std::string> answers = {"data.dis", "echo.txt", "", "3", "out.vec", "out.she"};
  // With given answers supplied, the input ends at the next question: 0 ends at the data file and
  // 5 at the SHE file. The empty third answer chooses the random start.
  for (std::size_t given = 0; given < answers.size(); ++given) {
    std::string input;
    for (std::size_t k = 0; k < given; ++k) input += answers[k] + "\n";
    mdstest::Run r = mdstest::runProgram("jarvond", dir, input);
    // A program that kept waiting for input would show up as a timeout rather than as a wrong
    // status.
    EXPECT_FALSE(r.timedOut) << given;
    EXPECT_EQ(r.status, 101) << given;
    EXPECT_TRUE(contains(r.errors, "End of keyboard input on unit 5")) << given << r.errors;
  }
  // At the closing pause it ends as a return would.
  std::string input;
  for (const std::string& a : answers) input += a + "\n";
  EXPECT_EQ(mdstest::runProgram("jarvond", dir, input).status, 0);
}

}  // namespace
