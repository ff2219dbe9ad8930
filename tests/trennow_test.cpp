// Trennow driven as a user drives it: a DIS file, the answers piped in, the
// screen, the echo file, the VEC file and the exit status checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles.h"
#include "drive.h"

namespace {

using mdstest::crlf;
using mdstest::disFile;
using mdstest::readFile;
using mdstest::readVecRecords;
using mdstest::runProgram;
using mdstest::VecRecords;
using mdstest::writeFile;

using Points = std::vector<std::vector<double>>;

using mdstest::pad;

// Lists the lower triangle row by row: object 2 with 1, then 3 with 1 and 2, and so on. The points
// 0, 1, 3, 7 give 1, 3, 2, 7, 6, 4. The reference dissimilarities written out by hand in this file
// keep the same order.
std::vector<double> distances(const Points& p) {
  std::vector<double> d;
  for (std::size_t i = 1; i < p.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      double s = 0.0;
      for (std::size_t k = 0; k < p[i].size(); ++k) s += (p[i][k] - p[j][k]) * (p[i][k] - p[j][k]);
      d.push_back(std::sqrt(s));
    }
  return d;
}

// Adding 100 and dropping the first digit keeps the number at two digits, so each label fills
// eight columns: 1 becomes P01XBLUE and 100 becomes P00XBLUE, which still differs from the 99
// before it.
std::vector<std::string> labelsFor(int n) {
  std::vector<std::string> l;
  for (int i = 1; i <= n; ++i) l.push_back("P" + std::to_string(100 + i).substr(1) + "X" + "BLUE");
  return l;
}

// Compares coordinates column by column, each column up to its sign and
// within tol of the column's largest value (the file keeps five digits).
void expectSameUpToSign(const Points& got, const Points& want, double tol) {
  // A fatal assertion here leaves only this helper; the calling test goes on. The sizes must agree
  // before rows are indexed, and want must have at least one row because want[0] sets the number
  // of columns.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want[0].size(); ++k) {
    double scale = 0.0;
    for (const auto& r : want) scale = std::max(scale, std::fabs(r[k]));
    // Zero means the sign is not settled yet. The first row whose wanted value exceeds a tenth of
    // the column's largest decides it, so a rounded value near zero cannot choose the wrong
    // direction. Later rows must then agree with that one choice.
    double sign = 0.0;
    for (std::size_t i = 0; i < want.size() && sign == 0.0; ++i)
      if (std::fabs(want[i][k]) > 0.1 * scale) sign = (got[i][k] < 0) == (want[i][k] < 0) ? 1.0 : -1.0;
    for (std::size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(got[i].size(), want[i].size()) << "row " << i + 1;
      EXPECT_NEAR(got[i][k], sign * want[i][k], tol * scale) << "row " << i + 1 << ", dimension " << k + 1;
    }
  }
}

// Works on its own copy. Distances say nothing about the origin, so expected coordinates are moved
// to mean zero before comparison: 0, 1, 3, 7 have mean 2.75 and become -2.75, -1.75, 0.25, 4.25.
// Needs at least one point.
Points centred(Points p) {
  for (std::size_t k = 0; k < p[0].size(); ++k) {
    double mean = 0.0;
    for (const auto& r : p) mean += r[k];
    mean /= static_cast<double>(p.size());
    for (auto& r : p) r[k] -= mean;
  }
  return p;
}

// The answers in the order the program asks: data file, echo file, yes to saving, vector file,
// then an empty line. The names must match those used in trennow() below.
const std::string kSave = "data.dis\necho.lst\ny\nout.vec\n\n";

struct Session {
  std::string dir;
  mdstest::Run run;
  std::string echo;
  // Stays false when the run leaves no vector file; vec is then default-constructed and holds
  // nothing read from disk.
  bool hasVec = false;
  VecRecords vec;
};

// Runs one session in its own directory. The data file has to be written before the program
// starts, and the output files are read once it has ended. The answers must name data.dis,
// echo.lst and out.vec, since those are the names looked up here.
Session trennow(const std::string& dis, const std::string& answers) {
  Session s;
  s.dir = mdstest::freshDir("trennow");
  writeFile(s.dir + "/data.dis", dis);
  s.run = runProgram("trennow", s.dir, answers);
  s.echo = readFile(s.dir + "/echo.lst");
  s.hasVec = std::filesystem::exists(s.dir + "/out.vec");
  if (s.hasVec) s.vec = readVecRecords(readFile(s.dir + "/out.vec"));
  return s;
}

TEST(Trennow, RecoversPointsFromTheirExactDistances) {
  // Every distance is a whole number, so the file holds it exactly.
  struct Case {
    const char* what;
    // Orthogonal centred columns are already the principal axes, and falling sums of squares fix
    // their order, so the solution can differ from them only in sign. The rectangle has sums 64
    // and 36; the octahedron has 115200, 27378 and 3872.
    Points points;  // centred columns orthogonal, their sums of squares falling
    // Objects and kept dimensions, each right-aligned in three columns, as the second line of the
    // vector file has them.
    const char* size;
  } cases[] = {
      {"four points on a line", {{0.0}, {1.0}, {3.0}, {7.0}}, "  4  1"},
      {"a rectangle and its centre", {{0, 0}, {8, 0}, {0, 6}, {8, 6}, {4, 3}}, "  5  2"},
      {"an octahedron and its centre, on the edges of an Euler brick",
       {{240, 0, 0}, {-240, 0, 0}, {0, 117, 0}, {0, -117, 0}, {0, 0, 44}, {0, 0, -44}, {0, 0, 0}},
       "  7  3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int n = static_cast<int>(c.points.size());
    Session s = trennow(disFile("Known points", n, distances(c.points), labelsFor(n)), kSave);
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    ASSERT_TRUE(s.hasVec);
    EXPECT_EQ(s.vec.size, c.size);
    EXPECT_EQ(s.vec.labels, labelsFor(n));
    expectSameUpToSign(s.vec.rows, centred(c.points), 1e-5);
    std::string dims = std::to_string(c.points[0].size());
    // The number in this echo line is the count of dimensions kept, so it must equal the columns
    // of the known points.
    EXPECT_NE(s.echo.find(" Negative eigen value located in first " + dims + "\r\n"), std::string::npos);
  }
}

TEST(Trennow, WholeSessionOfPointsOnALine) {
  Session s = trennow(disFile("Four points on a line", 4, distances({{0.0}, {1.0}, {3.0}, {7.0}}), labelsFor(4)),
                      kSave);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::string title = pad("Four points on a line", 80);
  // Total, ratio and four eigenvalues, each ten wide with a blank between. The centred points give
  // 7.5625 + 3.0625 + 0.0625 + 18.0625 = 28.75, all of it on one axis, so the ratio is 1 and the
  // other eigenvalues are zero.
  const std::string row = " " + std::string(" 28.75    ") + " " + " 1.000    " + " " + " 28.75    " + " " +
                          "0.0000E+00" + " " + "0.0000E+00" + " " + "0.0000E+00" + " ";
  EXPECT_EQ(s.echo, crlf(" \n Trennow: classical scaling\n \n Data file is identified as\n " + title +
                         "\n \n \n Dimension of matrix solved is   4\n \n \n Negative eigen value located in first 1\n"
                         " \n \n  Total      Ratio        ------------------Eigen Values------------------\n" +
                         row + "\n"));
  // The answer to the save question is not echoed.
  const std::string screenTail = "\n\nDo you wish to save the vector [Y|N]? ";
  // The screen is matched without the row's leading blank, which the echo file keeps, and the save
  // question must follow the table directly.
  EXPECT_NE(s.run.screen.find(row.substr(1) + screenTail), std::string::npos) << s.run.screen;
  EXPECT_EQ(s.vec.heading, pad("Four points on a line", 76) + " CLS");
  // Eight columns of label and twelve of number, with five significant digits. For 0.25 the minus
  // sign takes the column that is otherwise blank.
  const char* want[] = {"P01XBLUE -2.7500    ", "P02XBLUE -1.7500    ", "P03XBLUE 0.25000    ",
                        "P04XBLUE  4.2500    "};
  std::string vec = readFile(s.dir + "/out.vec");
  std::string negated = pad("Four points on a line", 76) + " CLS\r\n  4  1\r\n";
  std::string asIs = negated;
  const char* flipped[] = {"P01XBLUE  2.7500    ", "P02XBLUE  1.7500    ", "P03XBLUE-0.25000    ",
                           "P04XBLUE -4.2500    "};
  for (int i = 0; i < 4; ++i) {
    asIs += std::string(want[i]) + "\r\n";
    negated += std::string(flipped[i]) + "\r\n";
  }
  // An eigenvector's sign is arbitrary, so the whole column may be reversed. Only the two complete
  // files are accepted; a mixture of signs fails.
  EXPECT_TRUE(vec == asIs || vec == negated) << vec;
}

TEST(Trennow, NonEuclideanDissimilaritiesKeepThePositiveDimensions) {
  // Reference values computed independently (numpy.linalg.eigh of the
  // double-centred matrix).
  const std::vector<double> d = {1.0, 1.2, 2.0, 1.1, 2.1, 1.9, 0.9, 1.6, 1.5, 1.7};
  // The sum is 4.836, which is also the sum of the squared dissimilarities, 24.18, divided by the
  // five objects. Double centring forces one zero eigenvalue, and the negative one shows that no
  // Euclidean configuration fits exactly.
  const double eigenvalues[] = {2.24934968442, 1.8150640211, 0.90473047082, 0.0, -0.133144176336};
  const Points coordinates = {{-0.0652324143571, -0.1339733063, 0.0810869206235},
                              {-1.12398906376, -0.323298738292, 0.268974049315},
                              {0.355993296146, 1.02001906732, 0.35957564253},
                              {0.920537285815, -0.778269927439, 0.116733196435},
                              {-0.0873091038466, 0.215522904707, -0.826369808904}};
  Session s = trennow(disFile("Not Euclidean", 5, d, labelsFor(5)), kSave);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_NE(s.echo.find(" Negative eigen value located in first 3\r\n"), std::string::npos);
  // The table's one row: total, ratio, then the five eigenvalues.
  std::size_t at = s.echo.find("Eigen Values");
  ASSERT_NE(at, std::string::npos);
  // The row starts after the line feed that ends the heading and stops before its own carriage
  // return. Its length is one blank plus seven fields of ten, each followed by a blank: 78.
  std::string row = s.echo.substr(s.echo.find('\n', at) + 1);
  row = row.substr(0, row.find('\r'));
  ASSERT_EQ(row.size(), 1u + 7 * 11);
  std::vector<double> got;
  // Field k starts at column 1 + 11k, so the first eigenvalue, k = 2, is read from 23.
  for (int k = 0; k < 7; ++k) got.push_back(std::stod(row.substr(1 + 11 * k, 10)));
  double sum = 0.0;
  for (double e : eigenvalues) sum += e;
  // The total includes the negative eigenvalue; leaving it out would give about 4.969.
  EXPECT_NEAR(got[0], sum, 5e-4);
  EXPECT_NEAR(got[1], 1.0, 5e-4);
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(got[2 + k], eigenvalues[k], 5e-4 * std::fabs(eigenvalues[0]));
  EXPECT_LT(got[6], 0.0);
  EXPECT_EQ(s.vec.size, "  5  3");
  expectSameUpToSign(s.vec.rows, coordinates, 1e-4);
}

TEST(Trennow, HundredObjectsAreScaled) {
  // Points that span six dimensions: five are kept.
  Points p;
  for (int i = 0; i < 100; ++i) {
    std::vector<double> x;
    // Each dimension has its own frequency and an amplitude falling from 6 to 1, so the sixth is
    // present but weakest. One hundred is also the largest number accepted, as the stop for 101
    // shows.
    for (int k = 1; k <= 6; ++k) x.push_back(std::cos(0.37 * i * k + k) * (7 - k));
    p.push_back(x);
  }
  Session s = trennow(disFile("A hundred", 100, distances(p), labelsFor(100)), kSave);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.vec.size, "100  5");
  EXPECT_EQ(s.vec.rows.size(), 100u);
  EXPECT_NE(s.echo.find(" Dimension of matrix solved is 100\r\n"), std::string::npos);
}

TEST(Trennow, SaveAnswers) {
  // An equilateral triangle, which needs two dimensions.
  const std::string dis = disFile("Answers", 3, {1.0, 1.0, 1.0}, labelsFor(3));
  for (const char* no : {"n", "", "x", "N"}) {
    Session s = trennow(dis, std::string("data.dis\necho.lst\n") + no + "\n\n");
    EXPECT_EQ(s.run.status, 0) << no;
    EXPECT_FALSE(s.hasVec) << no;
    EXPECT_EQ(s.run.screen.find("Output of the solution configuration"), std::string::npos) << no;
  }
  for (const char* yes : {"y", "Y", "yes"}) {
    Session s = trennow(dis, std::string("data.dis\necho.lst\n") + yes + "\nout.vec\n\n");
    EXPECT_EQ(s.run.status, 0) << yes;
    EXPECT_TRUE(s.hasVec) << yes;
    EXPECT_EQ(s.vec.size, "  3  2") << yes;
  }
  // The end of the keyboard input at the question means no.
  Session ended = trennow(dis, "data.dis\necho.lst\n");
  EXPECT_EQ(ended.run.status, 0);
  EXPECT_FALSE(ended.hasVec);
}

TEST(Trennow, StopsWithTheirMessages) {
  const std::vector<double> three = {1.0, 2.0, 1.5};
  // Statuses 4, 5 and 7 come before the solution. Status 3 comes after it, because the vector file
  // is named only once saving is chosen, and 8 and 9 depend on the result. A value of -0.0001
  // counts as missing, and 1e200 squared exceeds the range of a double.
  struct Case {
    const char* what;
    std::string dis;
    std::string answers;
    int status;
    std::string message;  // in the echo file
    bool solved;          // the eigen problem was solved before the stop
  } cases[] = {
      {"blank data file name", disFile("x", 3, three, {}), "\n", 1, "", false},
      {"blank echo file name", disFile("x", 3, three, {}), "data.dis\n\n", 2, "", false},
      {"blank vector file name", disFile("x", 3, three, {}), "data.dis\necho.lst\ny\n\n", 3, "", true},
      {"more than 100 objects", disFile("x", 101, {}, {}), kSave, 4,
       " \r\n Required level 101 space available for 100\r\n", false},
      {"a missing value", disFile("x", 3, {1.0, -0.0001, 1.5}, {}), kSave, 5,
       " \r\n Missing dissimilaritie located\r\n \r\n", false},
      {"one object", disFile("x", 1, {}, {"A   "}), kSave, 7,
       " \r\n Number of objects   1 is below 2, there is nothing to scale\r\n", false},
      {"no objects", disFile("x", 0, {}, {}), kSave, 7,
       " \r\n Number of objects   0 is below 2, there is nothing to scale\r\n", false},
      {"all dissimilarities zero", disFile("x", 3, {0.0, 0.0, 0.0}, {}), kSave, 8,
       " \r\n No eigen value is positive, there is no configuration to save\r\n", true},
      {"dissimilarities whose squares overflow", disFile("x", 3, {1e200, 2e200, 1.5e200}, {}), kSave, 9,
       " \r\n The dissimilarities are too large to scale, the solution overflows\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = trennow(c.dis, c.answers);
    EXPECT_EQ(s.run.status, c.status) << s.run.errors;
    EXPECT_FALSE(s.hasVec);
    EXPECT_NE(s.echo.find(c.message), std::string::npos) << s.echo;
    // The solution heading in the echo file must be present exactly when the case says the problem
    // was solved.
    EXPECT_EQ(s.echo.find("Dimension of matrix solved") != std::string::npos, c.solved);
    EXPECT_NE(s.run.screen.find("Stop  " + std::to_string(c.status)), std::string::npos);
  }
}

// Objects 1 and 2 coincide and the third lies 1 from both, so one dimension is enough. Zero must
// be scaled, whereas a negative value stops the run as missing.
TEST(Trennow, ZeroIsADissimilarity) {
  Session s = trennow(disFile("Zero", 3, {0.0, 1.0, 1.0}, labelsFor(3)), kSave);
  EXPECT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.vec.size, "  3  1");
}

TEST(Trennow, LabelsAreGeneratedWhenTheFileHasTooFew) {
  // With one label for three objects the supplied one is dropped too: the whole set is generated,
  // not just the missing two.
  for (const std::vector<std::string>& labels : {std::vector<std::string>{}, std::vector<std::string>{"ONE BLUE"}}) {
    SCOPED_TRACE(labels.size());
    Session s = trennow(disFile("No labels", 3, {1.0, 2.0, 1.5}, labels), kSave);
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_EQ(s.vec.labels, (std::vector<std::string>{"001I    ", "002I    ", "003I    "}));
    EXPECT_NE(s.run.screen.find("\nAcronyms are being generated, insufficient or missing acronyms."),
              std::string::npos);
  }
}

TEST(Trennow, HeadingKeepsItsFirstSeventySixColumns) {
  // Eighty columns: the heading keeps up to the 6, loses 789X, and " CLS" fills the last four.
  std::string title = std::string(70, 'h') + "123456789X";
  Session s = trennow(disFile(title, 2, {1.0}, labelsFor(2)), kSave);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.vec.heading, std::string(70, 'h') + "123456 CLS");
}

}  // namespace
