// Ostmire driven as a user drives it: a MAT file, the answers piped in, the
// screen, the echo file, both VEC files and the exit status checked, and
// the inertias and coordinates compared with the correspondence analysis
// of the R package ca (tests/data/ostmire_reference.R).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles.h"
#include "dialogue.h"
#include "drive.h"
#include "reference.h"

namespace {

using mdstest::contains;
using mdstest::crlf;
using mdstest::lines;
using mdstest::matFile;
using mdstest::pad;
using mdstest::readFile;
using mdstest::readVecRecords;
using mdstest::VecRecords;
using mdstest::writeFile;

using Columns = std::vector<std::vector<double>>;  // one vector per axis

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa". Tests use the count to show that a message appears no more often than expected,
// which a plain contains cannot do.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t k = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++k;
  return k;
}

// What one run leaves behind. rows and columns are filled only when the matching flag is true, so
// a test must check the flag or the exit status before it trusts the records.
struct Session {
  std::string dir;
  mdstest::Run run;
  std::string echo;
  bool hasRows = false, hasColumns = false;
  VecRecords rows, columns;
};

// The answers are piped in blind, so their order must be that of the program's questions: data
// file, echo file, then a yes and a file name for each of the two configurations. The file names
// must match those that ostmire() writes and reads back.
const std::string kSaveBoth = "table.mat\necho.lst\ny\nrows.vec\ny\ncols.vec\n\n";

// Runs the program once in a fresh directory and collects all it wrote. The existence flags are
// set before the VEC files are read, so a run that stops early or declines to save leaves empty
// records and does not parse an absent file.
Session ostmire(const std::string& mat, const std::string& answers) {
  Session s;
  s.dir = mdstest::freshDir("ostmire");
  writeFile(s.dir + "/table.mat", mat);
  s.run = mdstest::runProgram("ostmire", s.dir, answers);
  s.echo = readFile(s.dir + "/echo.lst");
  s.hasRows = std::filesystem::exists(s.dir + "/rows.vec");
  s.hasColumns = std::filesystem::exists(s.dir + "/cols.vec");
  if (s.hasRows) s.rows = readVecRecords(readFile(s.dir + "/rows.vec"));
  if (s.hasColumns) s.columns = readVecRecords(readFile(s.dir + "/cols.vec"));
  return s;
}

// The values of a line of numbers written with a G or F layout.
std::vector<double> numbers(const std::string& line) {
  // Extraction stops at the first token that is not a number, so a line of text gives an empty
  // vector. Callers check the size before they index.
  std::vector<double> v;
  std::istringstream in(line);
  double x = 0.0;
  while (in >> x) v.push_back(x);
  return v;
}

// The line after the first line that holds `marker`.
std::string lineAfter(const std::string& text, const std::string& marker) {
  // The bound i + 1 < size keeps l[i + 1] in range. A marker that is absent or on the last line
  // gives an empty string, which numbers() turns into an empty vector, and the caller's size check
  // then fails.
  std::vector<std::string> l = lines(text);
  for (std::size_t i = 0; i + 1 < l.size(); ++i)
    if (contains(l[i], marker)) return l[i + 1];
  return "";
}

// The coordinates mapped onto [0, 100] as the program maps every axis.
std::vector<double> onto100(std::vector<double> v) {
  // lo and hi are iterators into v, which the loop overwrites, so the extremes are copied to a and
  // b first. The values must not all be equal, since b - a is the divisor. Example: -1, 0, 3
  // become 0, 25, 100.
  auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  double a = *lo, b = *hi;
  for (double& x : v) x = 100.0 * (x - a) / (b - a);
  return v;
}

// Each axis equal to the reference's mapped onto [0, 100], or to its
// mirror image 100 - x (an eigenvector's sign is free).
void expectSameAxes(const Columns& got, const std::vector<double>& reference, std::size_t points, double tol) {
  // The reference holds its axes one after the other in a flat vector, with axis a at a * points.
  // This check keeps the slices below inside it. The reference may hold more axes than the program
  // wrote; the extra ones are not compared.
  ASSERT_GE(reference.size(), got.size() * points);
  for (std::size_t a = 0; a < got.size(); ++a) {
    // Numbering starts at 2 because axis 1 belongs to the trivial eigenvalue 1 of correspondence
    // analysis, which has no coordinates in the files.
    SCOPED_TRACE("axis " + std::to_string(a + 2));
    ASSERT_EQ(got[a].size(), points);
    std::vector<double> want = onto100({reference.begin() + static_cast<std::ptrdiff_t>(a * points),
                                        reference.begin() + static_cast<std::ptrdiff_t>((a + 1) * points)});
    // The first point more than 10 away from the centre decides the direction for the whole axis.
    // Near 50 a value and its mirror image almost coincide and rounding could decide wrongly. With
    // 80 wanted and 20.001 found, the distances are 59.999 and 0.001, so the axis is mirrored.
    // Such a point exists because the mapped reference contains both 0 and 100.
    bool mirrored = false;
    for (std::size_t i = 0; i < points; ++i)
      if (std::fabs(want[i] - 50.0) > 10.0) {
        mirrored = std::fabs(got[a][i] - want[i]) > std::fabs(got[a][i] - (100.0 - want[i]));
        break;
      }
    for (std::size_t i = 0; i < points; ++i)
      EXPECT_NEAR(got[a][i], mirrored ? 100.0 - want[i] : want[i], tol) << "point " << i + 1;
    // The ends are compared exactly, without the tolerance: the program's own mapping must put its
    // smallest value at 0 and its largest at 100, and both must survive being written to the file
    // and read back.
    EXPECT_EQ(*std::min_element(got[a].begin(), got[a].end()), 0.0);
    EXPECT_EQ(*std::max_element(got[a].begin(), got[a].end()), 100.0);
  }
}

const mdstest::ReferenceCases& reference() { return mdstest::referenceCases("ostmire_reference.txt"); }

// Each case runs a stored table through the whole program and compares deletions, order of the
// eigen problem, eigenvalues, file sizes and coordinates with R. The reference keys are the case
// name followed by _eig, _rows or _cols, and at() throws when a key is absent, which fails the
// test.
TEST(Ostmire, AgreesWithCorrespondenceAnalysisInR) {
  struct Case {
    const char* name;   // of the reference and of the MAT file
    const char* file;
    int n, m;           // after the deletions
    int order;          // of the eigen problem: the smaller side, columns on a tie
    std::vector<std::string> deleted;  // the messages, in order
  } cases[] = {
      {"smoke", "ostmire-smoke.mat", 5, 4, 4, {}},
      {"smoke_t", "ostmire-smoke-t.mat", 4, 5, 4, {}},
      {"three", "ostmire-three.mat", 3, 5, 3, {}},
      {"presence", "ostmire-presence.mat", 8, 6, 6, {}},
      {"large", "ostmire-large.mat", 12, 9, 9, {}},
      {"square", "ostmire-square.mat", 6, 6, 6, {}},
      {"missing", "ostmire-missing.mat", 5, 4, 4,
       {"Row R04  contains  3 missing values", "Column C03  contains  1 missing values"}},
      {"ties", "ostmire-ties.mat", 7, 4, 4,
       {"Column C02  contains  2 missing values", "Column C05  contains  1 missing values"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    Session s = ostmire(readFile(mdstest::dataFile(c.file)), kSaveBoth);
    ASSERT_EQ(s.run.status, 0) << s.run.errors;

    // Each search starts where the previous message was found, so the messages must come in the
    // listed order. Once one is not found, at is npos and the later searches fail as well.
    std::size_t at = 0;
    for (const std::string& d : c.deleted) {
      at = s.echo.find(" \r\n " + d + " and is deleted\r\n \r\n", at);
      EXPECT_NE(at, std::string::npos) << d;
    }
    // The count rules out deletions beyond those listed, and for a case without any it shows that
    // nothing was deleted.
    EXPECT_EQ(occurrences(s.echo, "is deleted"), c.deleted.size());

    char solved[64];
    std::snprintf(solved, sizeof solved, " Dimension of matrix solved is %3d\r\n", c.order);
    EXPECT_TRUE(contains(s.echo, solved));
    // At most six leading eigenvalues are reported, and the first is the trivial one, so kk - 1
    // are printed and kept as axes. Order 9 gives kk = 6 and five axes; order 3 gives two.
    const int kk = std::min(6, c.order);
    std::vector<double> eig = numbers(lineAfter(s.echo, " leading eigen values are"));
    const std::vector<double>& want = reference().at(name + "_eig");
    ASSERT_EQ(eig.size(), static_cast<std::size_t>(kk - 1));
    // The tolerance is relative to the largest nontrivial eigenvalue, so small ones are not held
    // to digits they cannot have. For 0.0747591059 it is about 3.7e-10, while nine printed digits
    // round that value by up to 5e-11.
    for (std::size_t k = 0; k < eig.size(); ++k) EXPECT_NEAR(eig[k], want[k], 5e-9 * want[0]) << "axis " << k + 2;
    EXPECT_TRUE(contains(s.echo, " " + std::to_string(kk) + " leading eigen values are"));
    EXPECT_FALSE(contains(s.echo, "not one as expected"));

    ASSERT_TRUE(s.hasRows && s.hasColumns);
    // The size record is two fields of width three, points then axes: 5 rows and 3 axes give "  5
    // 3".
    char size[16];
    std::snprintf(size, sizeof size, "%3d%3d", c.n, kk - 1);
    EXPECT_EQ(s.rows.size, size);
    std::snprintf(size, sizeof size, "%3d%3d", c.m, kk - 1);
    EXPECT_EQ(s.columns.size, size);
    ASSERT_EQ(s.rows.byColumn().size(), static_cast<std::size_t>(kk - 1));
    ASSERT_EQ(s.columns.byColumn().size(), static_cast<std::size_t>(kk - 1));
    // 2e-3 is on the scale of 0 to 100 and leaves room for the rounding of the coordinates in the
    // VEC file.
    expectSameAxes(s.rows.byColumn(), reference().at(name + "_rows"), static_cast<std::size_t>(c.n), 2e-3);
    expectSameAxes(s.columns.byColumn(), reference().at(name + "_cols"), static_cast<std::size_t>(c.m), 2e-3);
  }
}

// The stored table loses row R04 and column C03, so the labels must be dropped together with their
// data; a shift by one would show in every label after the gap.
TEST(Ostmire, FilesCarryTheLabelsAndTheTag) {
  Session s = ostmire(readFile(mdstest::dataFile("ostmire-missing.mat")), kSaveBoth);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // 76 columns of heading and the four of the tag make a record of 80.
  EXPECT_EQ(s.rows.heading, pad("A row and a column missing", 76) + " EIG");
  EXPECT_EQ(s.columns.heading, s.rows.heading);
  EXPECT_EQ(s.rows.labels, (std::vector<std::string>{"R01     ", "R02     ", "R03     ", "R05     ", "R06     "}));
  EXPECT_EQ(s.columns.labels, (std::vector<std::string>{"C01     ", "C02     ", "C04     ", "C05     "}));
  Session smoke = ostmire(readFile(mdstest::dataFile("ostmire-smoke.mat")), kSaveBoth);
  EXPECT_EQ(smoke.rows.labels,
            (std::vector<std::string>{"SM  SENI", "JM  JUNI", "SE  SENI", "JE  JUNI", "SC  SECR"}));
  EXPECT_EQ(smoke.columns.labels[0], "nonelevl");
  // The heading keeps its first 76 columns.
  std::string heading = std::string(70, 'h') + "123456789X";
  // The heading is 80 characters long, 70 letters and ten more. Its last four, "789X", give way to
  // the tag.
  Session tagged = ostmire(matFile(heading, {{1, 2}, {3, 1}}), kSaveBoth);
  EXPECT_EQ(tagged.rows.heading, std::string(70, 'h') + "123456 EIG");
}

TEST(Ostmire, WholeSessionOfASmallTable) {
  Session s = ostmire(readFile(mdstest::dataFile("ostmire-smoke.mat")), kSaveBoth);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The echo file up to the eigen matrix, character for character. Only this prefix is compared as
  // text; the matrix that follows is checked by value.
  const std::string start = crlf(" \n Ostmire: correspondence analysis\n \n Data file is identified as\n " +
                                 pad("Smoking habits by staff group", 80) +
                                 "\n Generates a   5 by   4 information matrix.\n"
                                 " \n Data matrix is   5  4\n \n"
                                 "      none  ligh  medi  heav   Tot  \n"
                                 " SM       4     2     3     2    11\n"
                                 " JM       4     3     7     4    18\n"
                                 " SE      25    10    12     4    51\n"
                                 " JE      18    24    33    13    88\n"
                                 " SC      10     6     7     2    25\n"
                                 " Tot     61    45    62    25   193\n"
                                 " \n Eigen matrix\n");
  ASSERT_EQ(s.echo.substr(0, start.size()), start);
  // The eigen matrix of the columns, computed here from the table.
  const int table[5][4] = {{4, 2, 3, 2}, {4, 3, 7, 4}, {25, 10, 12, 4}, {18, 24, 33, 13}, {10, 6, 7, 2}};
  // The row and column totals of the table, the margins by which the eigen matrix is scaled.
  const double r[5] = {11, 18, 51, 88, 25}, c[4] = {61, 45, 62, 25};
  std::vector<std::string> echo = lines(s.echo.substr(start.size()));
  ASSERT_GE(echo.size(), 4u);
  // The matrix is printed as a lower triangle: line j holds j + 1 values, each seven columns wide,
  // after one leading blank. The lines are therefore 8, 15, 22 and 29 characters long.
  for (int j = 0; j < 4; ++j) {
    std::vector<double> row = numbers(echo[static_cast<std::size_t>(j)]);
    ASSERT_EQ(row.size(), static_cast<std::size_t>(j + 1));
    EXPECT_EQ(echo[static_cast<std::size_t>(j)].size(), 1u + 7 * static_cast<std::size_t>(j + 1));
    for (int k = 0; k <= j; ++k) {
      // E(j, k) is the sum over the rows of n(i, j) n(i, k) / r(i), divided by the root of c(j)
      // c(k). For j = k = 0 that is 22.2802 / 61 = 0.3652. The tolerance is half a unit of the
      // fourth decimal printed.
      double e = 0.0;
      for (int i = 0; i < 5; ++i) e += table[i][j] * table[i][k] / r[i];
      EXPECT_NEAR(row[static_cast<std::size_t>(k)], e / std::sqrt(c[j] * c[k]), 5e-5);
    }
  }
  // The text is taken to the very end of the file, so the comparison also shows that nothing is
  // echoed after the eigenvalues.
  std::string rest = s.echo.substr(s.echo.find(" \r\n Dimension of matrix solved"));
  EXPECT_EQ(rest, crlf(" \n Dimension of matrix solved is   4\n \n \n 4 leading eigen values are\n"
                       "  0.747591059E-01 0.100171805E-01 0.413574080E-03\n"));
  // The save questions and the output prompts; the answers are not echoed.
  EXPECT_TRUE(contains(s.run.screen, "\n\nDo you wish to save the vector for the individuals [Y|N]? " +
                                         mdstest::filePrompt("Output of the individuals solution configuration [.VEC]",
                                                             false, "rows.vec") +
                                         "\n\nDo you wish to save the vector for the attributes [Y|N]? " +
                                         mdstest::filePrompt("Output of the attributes solution configuration [.VEC]",
                                                             false, "cols.vec") +
                                         mdstest::stopLines(0)));
  // The matrix of the rows, when they are the smaller side, is printed
  // with the other layout: its first row, E(1, 1) = sum over j of
  // n(1, j)^2 / c(j) / r(1), for the first row 4, 4, 25, 18, 10.
  Session t = ostmire(readFile(mdstest::dataFile("ostmire-smoke-t.mat")), kSaveBoth);
  // matrix[0] is the title, 1 to 4 are the rows of the triangle and 5 is the blank record after
  // it, hence the demand for six lines.
  std::vector<std::string> matrix = lines(t.echo.substr(t.echo.find(" Eigen matrix\r\n")));
  ASSERT_GE(matrix.size(), 6u);
  // In this layout a value takes 15 columns after one leading blank: 16 characters for one value
  // and 61 for four, against seven columns a value when the columns are solved.
  EXPECT_EQ(matrix[1].size(), 16u);
  EXPECT_EQ(matrix[4].size(), 61u);
  EXPECT_EQ(matrix[5], " ");
  EXPECT_NEAR(numbers(matrix[1])[0], (16.0 / 11 + 16.0 / 18 + 625.0 / 51 + 324.0 / 88 + 100.0 / 25) / 61, 5e-7);
}

// The expected table is rebuilt from R's eigenvalues and percentages and compared as one piece of
// text, so widths, spacing and the drawn bars all count.
TEST(Ostmire, ZeroOneTablesGetTheInertiaTable) {
  Session s = ostmire(readFile(mdstest::dataFile("ostmire-presence.mat")), kSaveBoth);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::vector<double>& eig = reference().at("presence_eig");
  const std::vector<double>& pct = reference().at("presence_pct");
  double sum = 0.0;
  for (double e : eig) sum += e;
  // Each drawing character is a single byte, so one byte is one column and a bar can be edited in
  // place by index.
  const char h = '\xC4', cross = '\xC5';
  // The scale is 18 characters. With the 0 and the 1 at its ends it spans 20 columns, the length
  // of a bar.
  std::string scale = std::string(3, h) + cross + std::string(4, h) + cross + std::string(4, h) + cross +
                      std::string(4, h);
  char line[200];
  std::snprintf(line, sizeof line, " \n Sum of eigen values is %7.4f\n", sum);
  std::string want = std::string(line) + " " + std::string(52, ' ') + "Eigen Value\n" +
                     " Axis Eigen Value % of inertia Cumulative %           Histogram\n" + " " +
                     std::string(47, ' ') + "0" + scale + "1\n";
  // The bars from the reference's eigenvalues: each ends where its
  // eigenvalue lies on the scale and closes the bar before it.
  double cumulative = 0.0;
  int previous = 0;
  for (std::size_t k = 0; k < eig.size(); ++k) {
    // b is a column counted from 1, truncated: eigenvalue 0 falls in column 1, 0.5 in column 10
    // and 1 in column 20. Indexing the string therefore needs b - 1.
    int b = static_cast<int>(19 * eig[k] + 1);
    std::string bar(20, ' ');
    // The first bar has none above it to close, so it is just a line up to its own end mark.
    if (k == 0) {
      bar.replace(0, static_cast<std::size_t>(b - 1), static_cast<std::size_t>(b - 1), h);
      bar[static_cast<std::size_t>(b - 1)] = '\xBF';
    } else {
      // The line runs up to the end of the bar above, and the marks are set on it afterwards. With
      // previous = 8 and b = 5, columns 1 to 7 are line, column 5 then becomes the start of this
      // bar's end and column 8 closes the old one. If both fall in one column, a joint character
      // must replace the two, so that test comes last.
      bar.replace(0, static_cast<std::size_t>(previous - 1), static_cast<std::size_t>(previous - 1), h);
      bar[static_cast<std::size_t>(b - 1)] = '\xC2';
      bar[static_cast<std::size_t>(previous - 1)] = '\xD9';
      if (b == previous) bar[static_cast<std::size_t>(b - 1)] = '\xB4';
    }
    cumulative += pct[k];
    std::snprintf(line, sizeof line, " %3zu    %7.4f      %7.4f     %7.3f        ", k + 2, eig[k], pct[k], cumulative);
    want += line + bar + "\n";
    previous = b;
  }
  // The last bar has no successor to close it, so one more line does. Its 48 leading blanks are
  // the width of the figures before a bar: 1 + 3 + 4 + 7 + 6 + 7 + 5 + 7 + 8.
  std::string closing(20, ' ');
  closing.replace(0, static_cast<std::size_t>(previous - 1), static_cast<std::size_t>(previous - 1), h);
  closing[static_cast<std::size_t>(previous - 1)] = '\xD9';
  want += std::string(48, ' ') + closing + "\n \n 6 leading eigen values are\n";
  EXPECT_TRUE(contains(s.echo, crlf(" \n Dimension of matrix solved is   6\n \n" + want))) << s.echo;
  EXPECT_TRUE(contains(s.run.screen, "\nSum of eigen values is  1.1944\n"));

  // Any entry above 1: no inertia table.
  for (const char* file : {"ostmire-smoke.mat", "ostmire-large.mat"}) {
    Session counts = ostmire(readFile(mdstest::dataFile(file)), kSaveBoth);
    EXPECT_EQ(counts.run.status, 0) << file;
    EXPECT_FALSE(contains(counts.echo, "Sum of eigen values")) << file;
  }
  // A single 2 among zeros and ones is enough to suppress the inertia table.
  Session two = ostmire(matFile("Zeros, ones and a two", {{1, 0, 1}, {0, 1, 1}, {1, 2, 0}, {0, 1, 0}}), kSaveBoth);
  EXPECT_FALSE(contains(two.echo, "Sum of eigen values"));
}

// The cases lie on both sides of the limits. The data table appears with 10 rows and 10 columns,
// but not when either side is 11. The eigen matrix appears for 8 columns solved but not for 8 rows
// solved, where 7 is still shown; the rows' layout is the wider one.
TEST(Ostmire, TablesAndEigenMatricesAreShownForSmallTables) {
  auto table = [](int n, int m) {
    std::vector<std::vector<int>> t(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(m)));
    // The entries run from 1 to 7, so no value counts as missing and no total is zero: nothing is
    // deleted and the size under test is the size analysed. For i = 1, j = 2 the entry is 13 % 7 +
    // 1 = 7.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < m; ++j) t[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = (i * 3 + j * 5) % 7 + 1;
    return t;
  };
  struct Case {
    int n, m;
    bool table, matrix;
  } cases[] = {{10, 10, true, false}, {11, 10, false, false}, {10, 11, false, false},
               {9, 8, true, true},    {7, 8, true, true},     {8, 9, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " by " + std::to_string(c.m));
    Session s = ostmire(matFile("Sizes", table(c.n, c.m)), kSaveBoth);
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_EQ(contains(s.echo, " Data matrix is "), c.table);
    EXPECT_EQ(contains(s.echo, " Eigen matrix"), c.matrix);
    if (c.table) {
      // Column totals and the grand total.
      int grand = 0;
      // The totals line is built in the program's layout, six columns for each total and the grand
      // total last. Matching the line ends on both sides excludes a longer line that merely
      // contains it.
      std::string last = " Tot ";
      char field[16];
      for (int j = 0; j < c.m; ++j) {
        int total = 0;
        for (const auto& row : table(c.n, c.m)) total += row[static_cast<std::size_t>(j)];
        grand += total;
        std::snprintf(field, sizeof field, "%6d", total);
        last += field;
      }
      std::snprintf(field, sizeof field, "%6d", grand);
      EXPECT_TRUE(contains(s.echo, "\r\n" + last + field + "\r\n")) << s.echo;
    }
  }
}

// A table of as many rows as columns is solved on its columns: the eigen
// matrix shown is that of the columns (R's figures), its lower triangle row
// by row with four decimals, and the rows' coordinates come from the
// columns' by the transition formula.
TEST(Ostmire, ASquareTableIsSolvedOnItsColumns) {
  Session s = ostmire(readFile(mdstest::dataFile("ostmire-square.mat")), kSaveBoth);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The reference holds the lower triangle packed row by row, 21 values for order 6. k therefore
  // runs on across the rows and is not reset with i.
  const std::vector<double>& e = reference().at("square_emat");
  std::string matrix = " \r\n Eigen matrix\r\n";
  for (std::size_t j = 1, k = 0; j <= 6; ++j) {
    matrix += " ";
    for (std::size_t i = 0; i < j; ++i, ++k) {
      char field[16];
      std::snprintf(field, sizeof field, "%6.4f ", e.at(k));
      matrix += field;
    }
    matrix += "\r\n";
  }
  EXPECT_TRUE(contains(s.echo, matrix + " \r\n Dimension of matrix solved is   6\r\n")) << s.echo;
  // On the screen the same records, their first character taken as the
  // line's control.
  std::string screen;
  for (const std::string& record : mdstest::records(matrix)) screen += "\n" + record.substr(1);
  EXPECT_TRUE(contains(s.run.screen, screen)) << s.run.screen;
  expectSameAxes(s.rows.byColumn(), reference().at("square_rows"), 6, 2e-3);
  expectSameAxes(s.columns.byColumn(), reference().at("square_cols"), 6, 2e-3);
}

TEST(Ostmire, IndicatorTablesGetNoAttributesQuestion) {
  // The tag CON stands in columns 74 to 76 of the heading, within the part that is kept, so it is
  // still there in front of EIG in the output.
  std::string heading = pad("Indicators", 72) + " CON    ";
  std::string mat = matFile(heading, {{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}, {0, 0, 1, 1}},
                            {"   1", "   2", "   3", "   4"});
  // The answers leave out the pair for the attributes. The question must not be asked, or the
  // blank last line would be taken as its answer.
  Session s = ostmire(mat, "table.mat\necho.lst\ny\nrows.vec\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(s.hasRows);
  EXPECT_FALSE(contains(s.run.screen, "attributes"));
  EXPECT_EQ(s.rows.heading, pad("Indicators", 72) + " CON EIG");
  // Without column labels every label is generated.
  EXPECT_EQ(s.rows.labels[0], "001I    ");
}

// Of the answers tried, only n and N decline; an empty line, x and yes all save. A declined
// question asks for no file name, so the next line already answers the next question.
TEST(Ostmire, SaveAnswers) {
  const std::string mat = readFile(mdstest::dataFile("ostmire-three.mat"));
  struct Case {
    std::string answers;
    bool rows, columns;
  } cases[] = {
      {"table.mat\necho.lst\nn\nN\n\n", false, false},
      {"table.mat\necho.lst\nN\nx\ncols.vec\n\n", false, true},
      {"table.mat\necho.lst\n\nrows.vec\nn\n\n", true, false},
      {"table.mat\necho.lst\nyes\nrows.vec\nY\ncols.vec\n\n", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    Session s = ostmire(mat, c.answers);
    EXPECT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_EQ(s.hasRows, c.rows);
    EXPECT_EQ(s.hasColumns, c.columns);
  }
  // The end of the keyboard input at a question ends the run.
  Session ended = ostmire(mat, "table.mat\necho.lst\n");
  // The program must end by itself with its own status when the input runs out, not wait until the
  // driver stops it.
  EXPECT_FALSE(ended.run.timedOut);
  EXPECT_EQ(ended.run.status, 101);
  EXPECT_TRUE(contains(ended.run.errors, "End of keyboard input")) << ended.run.errors;
}

// Three tables on which a plain analysis would divide by zero or find no spread. Each must still
// end with status 0.
TEST(Ostmire, ZeroTotalsAndDegenerateAxes) {
  // A zero row and a zero column keep their places with a small total.
  Session zero = ostmire(matFile("Zeros", {{3, 0, 1, 2}, {1, 0, 4, 2}, {0, 0, 0, 0}, {2, 0, 1, 5}, {4, 0, 2, 1}}),
                         kSaveBoth);
  ASSERT_EQ(zero.run.status, 0) << zero.run.errors;
  EXPECT_TRUE(contains(zero.echo, " \r\n ***** Row    3 003I has a zero total reset to 0.100000000E-10\r\n"));
  EXPECT_TRUE(contains(zero.echo, " \r\n ***** Column    2 002A has a zero total reset to 0.100000000E-10\r\n"));
  // Five rows and four columns remain, so the zero row and column are not deleted as missing ones
  // would be. The order is 4, which gives three axes.
  EXPECT_EQ(zero.rows.size, "  5  3");
  EXPECT_EQ(zero.columns.size, "  4  3");
  // Both comparisons are false for a NaN, so the range check also catches a division of zero by
  // zero.
  for (const auto& axis : zero.rows.byColumn())
    for (double x : axis) {
      EXPECT_GE(x, 0.0);
      EXPECT_LE(x, 100.0);
    }

  // Rows of one profile: every individual's coordinate is the same average,
  // and an axis of equal values becomes 0.
  Session same = ostmire(matFile("One profile", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}), kSaveBoth);
  // Order 3 leaves two axes. Both are degenerate here, so the columns' coordinates must be 0 as
  // well as the rows'.
  ASSERT_EQ(same.run.status, 0) << same.run.errors;
  ASSERT_EQ(same.rows.byColumn().size(), 2u);
  for (const auto& axis : same.rows.byColumn()) EXPECT_EQ(axis, std::vector<double>(4, 0.0));
  for (const auto& axis : same.columns.byColumn()) EXPECT_EQ(axis, std::vector<double>(3, 0.0));
  EXPECT_TRUE(contains(readFile(same.dir + "/rows.vec"), "\r\n001I     0.00000E+00 0.00000E+00\r\n"));

  // A table of zeros: no eigenvalue 1.
  Session none = ostmire(matFile("Nothing", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), kSaveBoth);
  ASSERT_EQ(none.run.status, 0) << none.run.errors;
  EXPECT_TRUE(contains(none.echo, " \r\n Leading eigen value is .0000 not one as expected\r\n \r\n"));
}

TEST(Ostmire, LabelsAreGeneratedWhenTheFileHasTooFew) {
  for (const std::vector<std::string>& labels :
       {std::vector<std::string>{}, std::vector<std::string>{"ROW1", "ROW2", "ROW3", "COL1"}}) {
    SCOPED_TRACE(labels.size());
    Session s = ostmire(matFile("No labels", {{1, 2, 3}, {4, 1, 2}, {2, 5, 1}}, labels), kSaveBoth);
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_EQ(s.rows.labels, (std::vector<std::string>{"001I    ", "002I    ", "003I    "}));
    EXPECT_EQ(s.columns.labels, (std::vector<std::string>{"001A    ", "002A    ", "003A    "}));
    EXPECT_EQ(occurrences(s.run.screen, "\nAcronyms are being generated, insufficient or missing acronyms."), 2u);
  }
}

TEST(Ostmire, StopsWithTheirMessages) {
  const std::string mat = readFile(mdstest::dataFile("ostmire-three.mat"));
  // One row more than the 80 that the program's own message gives as available.
  std::vector<std::vector<int>> tall(81, std::vector<int>{1, 2, 3});
  // Each case ends the run at another point with its own status. Negative entries are missing
  // values. In "one row left" the second row has two and each column at most one, so the row goes
  // and a 1 by 3 table remains. In "every value missing" rows and columns tie at two, and a column
  // is deleted first.
  struct Case {
    const char* what;
    std::string mat;
    std::string answers;
    int status;
    std::string message;  // in the echo file
  } cases[] = {
      {"blank data file name", mat, "\n", 1, ""},
      {"blank echo file name", mat, "table.mat\n\n", 2, ""},
      {"blank individuals file name", mat, "table.mat\necho.lst\ny\n\n", 3, "leading eigen values"},
      {"blank attributes file name", mat, "table.mat\necho.lst\nn\ny\n\n", 4, "leading eigen values"},
      {"more than 80 rows", matFile("Tall", tall), kSaveBoth, 5,
       " \r\n Bounds too large require   81 and    3 available   80 and   80\r\n"},
      {"more than 80 columns", matFile("Wide", {std::vector<int>(81, 1)}), kSaveBoth, 5,
       " \r\n Bounds too large require    1 and   81 available   80 and   80\r\n"},
      {"every value missing", matFile("Gone", {{-1, -2}, {-3, -1}}), kSaveBoth, 7,
       " \r\n Column 002A contains  2 missing values and is deleted\r\n \r\n"
       " \r\n Column 001A contains  2 missing values and is deleted\r\n \r\n"
       " \r\n The data contains an excess of missing values\r\n"},
      {"no columns", crlf("Empty\n  3\n"), kSaveBoth, 7, " \r\n The data contains an excess of missing values\r\n"},
      {"one row left", matFile("One row", {{1, 2, 3}, {-1, -1, 3}}), kSaveBoth, 9,
       " \r\n The table is   1 by   3, at least two rows and two columns are needed\r\n"},
      {"one column", matFile("One column", {{1}, {2}, {3}}), kSaveBoth, 9,
       " \r\n The table is   3 by   1, at least two rows and two columns are needed\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = ostmire(c.mat, c.answers);
    EXPECT_EQ(s.run.status, c.status) << s.run.errors;
    EXPECT_FALSE(s.hasRows && c.status != 4);
    EXPECT_FALSE(s.hasColumns);
    EXPECT_TRUE(contains(s.echo, c.message)) << s.echo;
    EXPECT_TRUE(contains(s.run.screen, mdstest::stopLines(c.status)));
  }
}

// The largest number of rows accepted, the counterpart of the 81 that are refused. Three columns
// give order 3 and so two axes, and all 80 rows must reach the file.
TEST(Ostmire, EightyRowsAreAnalysed) {
  std::vector<std::vector<int>> t;
  // The remainders keep every entry between 1 and 6, so no row is deleted. Row i = 9 is 5, 4, 4.
  for (int i = 0; i < 80; ++i) t.push_back({i % 5 + 1, (i * 7) % 4 + 1, (i * 3) % 6 + 1});
  Session s = ostmire(matFile("Eighty", t), kSaveBoth);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_EQ(s.rows.size, " 80  2");
  EXPECT_EQ(s.rows.labels.size(), 80u);
  EXPECT_EQ(s.columns.size, "  3  2");
}

}  // namespace
