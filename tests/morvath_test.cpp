// Morvath driven as a user drives it: three-way DIS files and start files
// in, the answers piped to its keyboard, then its screen, echo file and the
// two VEC files checked against the dialogue's text, against the weights
// and coordinates of known structures, and against cycle tables that an
// independent implementation in R computes (tests/data/morvath_reference.R).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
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
using mdstest::pad;
using mdstest::readFile;
using mdstest::readVecRecords;
using mdstest::VecRecords;
using mdstest::writeFile;

using Rows = std::vector<std::vector<double>>;

// The lookup hands back a reference, so nothing is copied here. Callers add the suffix that
// selects a result, as in "noisy_table", "noisy_final" or "noisy_A".
const std::vector<double>& refValues(const std::string& name) {
  return mdstest::referenceCase("morvath_reference.txt", name);
}

// The reference values row by row, `columns` to a row.
Rows refRows(const std::string& name, std::size_t columns) {
  const std::vector<double>& v = refValues(name);
  Rows r;
  // The bound i + columns <= v.size() admits whole rows only. Twelve values at 5 to a row give two
  // rows, and the last 2 values are left out.
  for (std::size_t i = 0; i + columns <= v.size(); i += columns) r.emplace_back(v.begin() + i, v.begin() + i + columns);
  return r;
}


// A DIS file of k matrices: the values of each in file order, then the
// matrix acronyms and the object labels given.
std::string disFile(const std::string& title, int n, int k, const std::vector<double>& values,
                    const std::vector<std::string>& matrices, const std::vector<std::string>& labels) {
  std::string s = title + "\n";
  char buf[40];
  // Both counts sit in fields of three characters, the objects first: 8 objects and 5 matrices
  // give "  8  5".
  std::snprintf(buf, sizeof buf, "%3d%3d\n", n, k);
  s += buf;
  for (double v : values) {
    // One value to a record with ten significant digits, 1.0 becoming " 1.000000000E+00".
    // RankDeficientDataInAnyUnit compares a rebuilt file byte for byte with the stored one, so a
    // change of this format breaks that test.
    std::snprintf(buf, sizeof buf, "%16.9E\n", v);
    s += buf;
  }
  // The acronyms must come before the object labels, since nothing in the file marks where one
  // list ends and the other begins. LabelsAreGeneratedWhenTheFileHasTooFew leaves lists short on
  // purpose.
  for (const std::string& m : matrices) s += m + "\n";
  for (const std::string& l : labels) s += l + "\n";
  return crlf(s);
}

// Weighted distances of points that fill as many dimensions as they have:
// k matrices of n objects.
std::vector<double> weightedDistances(int n, int k, int dims) {
  // The values run matrix by matrix and, inside each, along the lower triangle row by row: (2,1),
  // (3,1), (3,2) and so on. That makes k * n * (n - 1) / 2 values, 30 for 5 objects and 3
  // matrices. Sines and cosines stand in for random numbers, so each run gets the same data.
  std::vector<double> v;
  for (int l = 1; l <= k; ++l)
    for (int i = 2; i <= n; ++i)
      for (int j = 1; j < i; ++j) {
        double s = 0.0;
        for (int t = 1; t <= dims; ++t) {
          // The weight stays between 0.4 and 1.6, so the sum under the square root is never
          // negative and no dimension drops out of a matrix.
          double w = 1.0 + 0.6 * std::sin(1.3 * l * t + t);
          double d = std::cos(0.9 * i * t + t) - std::cos(0.9 * j * t + t);
          s += w * d * d;
        }
        v.push_back(std::sqrt(s));
      }
  return v;
}

// Builds the expected labels: the prefix with a number of two digits, filled to four characters,
// then the second half. "P" with "RED " gives "P01 RED ", the eight characters that the VEC files
// carry.
std::vector<std::string> numbered(const std::string& prefix, int n, const std::string& half = "") {
  std::vector<std::string> l;
  for (int i = 1; i <= n; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix.c_str(), i);
    l.push_back(pad(buf, 4) + half);
  }
  return l;
}

// The cycle table of an echo file: each line's cycle number and its four
// values, then the final error.
struct Table {
  // cycles and values run in parallel, one entry for each numbered line. The line of the final
  // error adds to neither, but it is kept in text.
  std::vector<int> cycles;
  Rows values;
  // Errors are positive, so -1.0 shows that no final line was found; the tests that expect final
  // above 0 then fail.
  double final = -1.0;
  std::vector<std::string> text;  // the lines as written
};

// The heading is matched as a complete line, so each blank in it counts.
const std::string kTableHeading = " Cycle     A dev.           B dev.           C dev.           Error";

// Finds the heading and reads the lines below it by fixed columns. Without the heading the table
// comes back empty and final stays -1.0, which leaves it to the caller to check that there are
// lines.
Table parseTable(const std::string& echo) {
  Table t;
  std::vector<std::string> l = lines(echo);
  auto at = std::find(l.begin(), l.end(), kTableHeading);
  if (at == l.end()) return t;
  // A table line is 72 characters long: the last value starts at 5 + 17 * 3 = 56 and takes 16. The
  // first line of another length ends the table.
  for (++at; at != l.end() && at->size() == 72; ++at) {
    t.text.push_back(*at);
    // The line of the final error is blank up to column 56, where the errors stand. It has to be
    // recognised before the cycle number is read, because stoi throws on blanks.
    if (at->substr(0, 56) == std::string(56, ' ')) {
      t.final = std::stod(at->substr(56));
      break;
    }
    t.cycles.push_back(std::stoi(at->substr(1, 3)));
    std::vector<double> row;
    // The four values start at columns 5, 22, 39 and 56, each 16 wide with one column between
    // them.
    for (std::size_t k = 0; k < 4; ++k) row.push_back(std::stod(at->substr(5 + 17 * k, 16)));
    t.values.push_back(row);
  }
  return t;
}

// Everything a test looks at after one run. The two flags tell a file that was not written from
// one that was, as ind and att are default-constructed in the first case.
struct Session {
  std::string dir;
  mdstest::Run run;
  std::string echo;
  bool hasInd = false, hasAtt = false;
  VecRecords ind, att;
};

// Runs the program in a fresh folder holding the given files.
Session morvath(const std::map<std::string, std::string>& files, const std::string& answers,
                const std::string& dir = "") {
  Session s;
  // A folder passed in is used as it stands, with what an earlier program left there. With none
  // given, each run has a folder of its own, so a VEC file from an earlier run cannot be taken for
  // a new one.
  s.dir = dir.empty() ? mdstest::freshDir("morvath") : dir;
  for (const auto& [name, text] : files) writeFile(s.dir + "/" + name, text);
  s.run = mdstest::runProgram("morvath", s.dir, answers);
  s.echo = readFile(s.dir + "/echo.lst");
  // The existence is noted before reading, because runs that stop early or decline to save leave
  // no VEC files to parse.
  s.hasInd = std::filesystem::exists(s.dir + "/ind.vec");
  s.hasAtt = std::filesystem::exists(s.dir + "/att.vec");
  if (s.hasInd) s.ind = readVecRecords(readFile(s.dir + "/ind.vec"));
  if (s.hasAtt) s.att = readVecRecords(readFile(s.dir + "/att.vec"));
  return s;
}

// The answers to one complete run, with defaults that save both files. Tests change the fields
// they are about and let text() put them in order.
struct Dialogue {
  // A 0 for the tolerance or the cycles makes the program adopt its defaults, 1.0E-6 and 20, as
  // AnswersToTheToleranceAndCycles checks.
  std::string tolerance = "0", cycles = "0", dims = "2";
  // An empty name becomes an empty line, which declines that optional start file.
  std::string a, b, c;  // start files
  // The answer to the save question, the two file names and a last empty line. Tests replace the
  // whole tail to decline, to leave a name blank or to end the input early.
  std::string tail = "y\nind.vec\natt.vec\n\n";
  std::string text() const {
    // The order must be that of the program's questions. The answers are plain lines, so one too
    // many or too few would shift each later answer to the wrong question.
    return "data.dis\necho.lst\n" + tolerance + "\n" + cycles + "\n" + dims + "\n" + a + "\n" + b + "\n" + c + "\n" +
           tail;
  }
};

// Each value within the rounding of its five digits in the file, and
// `floor` besides.
void expectRows(const Rows& got, const Rows& want, double floor, const std::string& what) {
  // A failed ASSERT leaves this helper only, and the calling test goes on. The size checks guard
  // the indexing below. For a wanted 2.0 and a floor of 1e-5 the values may differ by 1.1e-4.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(got[i].size(), want[i].size()) << what << " row " << i + 1;
    for (std::size_t t = 0; t < want[i].size(); ++t)
      EXPECT_NEAR(got[i][t], want[i][t], 5e-5 * std::fabs(want[i][t]) + floor)
          << what << " row " << i + 1 << " column " << t + 1;
  }
}

// Coordinates compared column by column up to the column's sign, which
// the model leaves open.
void expectColumnsUpToSign(const Rows& got, const Rows& want, double tol, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t t = 0; t < want[0].size(); ++t) {
    // The sign comes from the first wanted entry above 0.1 in size, since rounding could turn the
    // sign of a smaller one. Each reference column therefore needs such an entry: without one,
    // sign stays 0 and the column is compared with zeros.
    double sign = 0.0;
    for (std::size_t i = 0; i < want.size() && sign == 0.0; ++i)
      if (std::fabs(want[i][t]) > 0.1) sign = (got[i][t] < 0) == (want[i][t] < 0) ? 1.0 : -1.0;
    for (std::size_t i = 0; i < want.size(); ++i)
      EXPECT_NEAR(got[i][t], sign * want[i][t], tol) << what << " row " << i + 1 << " column " << t + 1;
  }
}

// A table against the reference: the cycle numbers exactly, the values to
// six digits, and changes that rounding alone makes (below 1.0E-21, a
// change of some 1.0E-11 in the entries) taken as equal.
void expectTable(const Table& got, const std::string& name) {
  // Each reference row holds five values: the cycle number, the changes of A, B and C, and the
  // error. Row index r is thus shared with got.cycles, while the values are shifted by one.
  const Rows want = refRows(name + "_table", 5);
  ASSERT_EQ(got.values.size(), want.size()) << name;
  for (std::size_t r = 0; r < want.size(); ++r) {
    EXPECT_EQ(got.cycles[r], static_cast<int>(want[r][0])) << name << " line " << r + 1;
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_NEAR(got.values[r][k], want[r][k + 1], 1e-6 * std::fabs(want[r][k + 1]) + 1e-21)
          << name << " line " << r + 1 << " column " << k + 1;
  }
  // The final error has a relative margin only, without the 1e-21 allowed above, so even a final
  // error at the level of rounding must agree to six digits.
  const double final = refValues(name + "_final")[0];
  EXPECT_NEAR(got.final, final, 1e-6 * final) << name;
}

// The data come from a known structure without disturbance, so the fit can be asked to go down to
// an error of 1e-18 and the solution compared with the structure itself.
TEST(Morvath, RecoversAKnownGroupSpaceAndWeights) {
  Dialogue d;
  d.tolerance = "1e-18";
  // 500 is a ceiling that the run must not reach. Ending below it shows that the tolerance stopped
  // the fit and not the count.
  d.cycles = "500";
  d.dims = "3";
  Session s = morvath({{"data.dis", readFile(mdstest::dataFile("morvath_known.dis"))}}, d.text());
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  Table t = parseTable(s.echo);
  ASSERT_FALSE(t.cycles.empty());
  EXPECT_LT(t.cycles.back(), 500) << "the fit reaches the tolerance";
  EXPECT_LE(t.values.back()[3], 1e-18);

  const std::string title = "Eight objects in three dimensions, five weightings";
  // The size record of both VEC files ends with the number of cycles run, which is not known
  // beforehand, so the last line of the table supplies it.
  const std::string cycles = std::to_string(t.cycles.back());
  EXPECT_EQ(s.ind.heading, pad(title, 76) + " IND");
  // The count is set to the right of three columns: 42 becomes " 42". It was read from a field of
  // three characters, so 3 - cycles.size() cannot fall below zero.
  EXPECT_EQ(s.ind.size, "  5  3" + pad("", 3 - cycles.size()) + cycles);
  EXPECT_EQ(s.ind.labels, numbered("SB", 5, "    "));
  // The weights must agree in sign too. Turning the sign of a coordinate column for both attribute
  // modes leaves the scalar products and the weights as they were, so only the coordinates are
  // compared up to sign.
  expectRows(s.ind.rows, refRows("known_A", 3), 1e-5, "weights");
  EXPECT_EQ(s.att.heading, pad(title, 76) + " ATT");
  EXPECT_EQ(s.att.size, "  8  3" + pad("", 3 - cycles.size()) + cycles);
  EXPECT_EQ(s.att.labels, numbered("P", 8, "RED "));
  expectColumnsUpToSign(s.att.rows, refRows("known_C", 3), 1e-5, "coordinates");
}

// Parnow makes one matrix from each subject's data file; the subjects'
// files are the group space stretched along its axes.
TEST(Morvath, ReadsTheFileParnowWritesForSeveralSubjects) {
  // Both programs work in this one folder: Parnow writes data.dis there, and Morvath is then run
  // with no files of its own to add.
  std::string dir = mdstest::freshDir("subjects");
  for (int l = 1; l <= 3; ++l)
    writeFile(dir + "/SUBJ0" + std::to_string(l) + ".VEC",
              readFile(mdstest::dataFile("morvath_subject" + std::to_string(l) + ".vec")));
  mdstest::Run p =
      mdstest::runProgram("parnow", dir, "parnow.lst\n1\nN\nN\nSUBJ01.VEC\nSUBJ02.VEC\nSUBJ03.VEC\n\ndata.dis\n\n");
  // The second run depends on the file of the first, so a failure of Parnow must end the test
  // here.
  ASSERT_EQ(p.status, 0) << p.errors;
  Dialogue d;
  d.tolerance = "1e-18";
  d.cycles = "500";
  Session s = morvath({}, d.text(), dir);
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The heading carries the first subject's title in 64 characters and the kind of distance behind
  // it. In the VEC files its last four characters give way to " IND" or " ATT".
  const std::string heading = pad(pad("Subject 1", 64) + "- Euc2", 80);
  EXPECT_TRUE(contains(s.echo, crlf(" \n Data file is identified as\n " + heading +
                                    "\n \n Expects results for  6 attributes on  3 individuals\n")))
      << s.echo;
  EXPECT_EQ(s.ind.heading, heading.substr(0, 76) + " IND");
  // The matrix acronyms expected are the last four characters of each file name before its
  // extension: SUBJ01.VEC gives "BJ01".
  EXPECT_EQ(s.ind.labels, (std::vector<std::string>{"BJ01    ", "BJ02    ", "BJ03    "}));
  expectRows(s.ind.rows, refRows("subjects_A", 2), 1e-5, "weights");
  EXPECT_EQ(s.att.labels, (std::vector<std::string>{"R1  GRN ", "R2  GRN ", "R3  GRN ", "R4  GRN ", "R5  GRN ",
                                                    "R6  GRN "}));
  expectColumnsUpToSign(s.att.rows, refRows("subjects_C", 2), 1e-5, "coordinates");
}

// Runs the same data from four combinations of start files and compares each line of the cycle
// table, so a difference in the iteration shows even where the end results would agree.
TEST(Morvath, CycleTablesFollowAnIndependentImplementation) {
  struct Case {
    const char* name;
    const char* a;
    const char* b;
    const char* c;
    const char* initialised;  // the line naming the modes started at random
  } cases[] = {
      {"noisy", "", "", "", " Initiallises A, B & C"},
      {"started_abc", "a.vec", "b.vec", "c.vec", nullptr},
      {"started_ab", "a.vec", "b.vec", "", " Initiallises C"},
      {"started_b", "", "b.vec", "", " Initiallises A & C"},
  };
  // All four files lie in the folder in each case, so a start file can only take part through its
  // name in the answers.
  const std::map<std::string, std::string> files = {
      {"data.dis", readFile(mdstest::dataFile("morvath_noisy.dis"))},
      {"a.vec", readFile(mdstest::dataFile("morvath_start_a.vec"))},
      {"b.vec", readFile(mdstest::dataFile("morvath_start_b.vec"))},
      {"c.vec", readFile(mdstest::dataFile("morvath_start_c.vec"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialogue d;
    d.a = c.a;
    d.b = c.b;
    d.c = c.c;
    Session s = morvath(files, d.text());
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    expectTable(parseTable(s.echo), c.name);
    // A null entry means that no mode is started at random, and then the word must be absent from
    // the echo altogether.
    EXPECT_EQ(contains(s.echo, "Initiallises"), c.initialised != nullptr);
    if (c.initialised) {
      EXPECT_TRUE(contains(s.echo, crlf(std::string(c.initialised) + "\n"))) << s.echo;
    }
    // The heading of a start file must be echoed exactly when its name was given; *c.a is the
    // first character of the name and is 0 for an empty one.
    EXPECT_EQ(contains(s.echo, crlf(" \n First input vector is  " + pad("Weights to start from", 80) + "\n \n")),
              *c.a != 0);
    EXPECT_EQ(contains(s.echo, crlf(" \n Second input vector is " + pad("Coordinates to start from", 80) + "\n \n")),
              *c.b != 0);
    EXPECT_EQ(
        contains(s.echo, crlf(" \n Third input vector is  " + pad("Other coordinates to start from", 80) + "\n \n")),
        *c.c != 0);
    const std::string name = c.name;
    // The start settles the signs of the columns, so here the coordinates are compared with their
    // signs as well, and more closely than in the known structure.
    expectRows(s.ind.rows, refRows(name + "_A", 2), 1e-6, "weights");
    expectRows(s.att.rows, refRows(name + "_C", 2), 1e-6, "coordinates");
    EXPECT_EQ(s.ind.labels, (std::vector<std::string>{"ONE     ", "TWO     ", "THRE    ", "FOUR    "}));
    EXPECT_EQ(s.att.labels, numbered("OB", 6, "    "));
    // Twenty cycles, numbered on from the count carried by the start files.
    EXPECT_EQ(s.ind.size, *c.a || *c.b || *c.c ? "  4  2 35" : "  4  2 20");
    // The start files carry a count of 15, and 15 + 20 gives 35. It is 35 with three start files
    // as well as with one, so the carried counts are not added to each other.
    EXPECT_EQ(s.att.size, *c.a || *c.b || *c.c ? "  6  2 35" : "  6  2 20");
  }
}

// Points of lower rank than the dimensions asked for make the cross
// products of the modes singular. The generalised inverse fits them to the
// level of rounding, as that of MASS does (tests/data/morvath_reference.R)
// where the failing inverse left errors near 1, and the unit of the
// dissimilarities changes neither the run nor the solution.
TEST(Morvath, RankDeficientDataInAnyUnit) {
  struct Case {
    const char* name;
    int n, k;
    const char* dims;
  } cases[] = {{"planted_12x8", 12, 8, "8"}, {"planted_15x15", 15, 15, "5"}, {"planted_8x5", 8, 5, "15"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = readFile(mdstest::dataFile(std::string("morvath_") + c.name + ".dis"));
    const std::vector<std::string> r = mdstest::records(text);
    // The stored files hold a title, a size record and the values, with no labels: 12 objects and
    // 8 matrices give 8 * 12 * 11 / 2 = 528 values in 530 records.
    const std::size_t count = static_cast<std::size_t>(c.k * c.n * (c.n - 1) / 2);
    ASSERT_EQ(r.size(), 2 + count);
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i) values.push_back(std::stod(r[2 + i]));
    Dialogue d;
    d.tolerance = "1e-12";
    d.dims = c.dims;
    Session base;
    // The unit 1.0 has to come first, because its session becomes the base that the other two are
    // compared with.
    for (double unit : {1.0, 1e-3, 1e3}) {
      SCOPED_TRACE(unit);
      std::vector<double> scaled = values;
      for (double& v : scaled) v *= unit;
      const std::string dis = disFile(r[0], c.n, c.k, scaled, {}, {});
      if (unit == 1.0) {
        EXPECT_EQ(dis, text);
      }
      Session s = morvath({{"data.dis", dis}}, d.text());
      ASSERT_EQ(s.run.status, 0) << s.run.errors;
      EXPECT_FALSE(contains(s.echo, "Error on matrix inversion")) << s.echo;
      EXPECT_FALSE(contains(s.echo, "overflows"));
      Table t = parseTable(s.echo);
      EXPECT_GT(t.final, 0.0);
      // Errors at the level of rounding cannot be matched digit by digit, so ten times the
      // reference error is the limit.
      EXPECT_LT(t.final, 10.0 * refValues(std::string(c.name) + "_final")[0]);
      ASSERT_TRUE(s.hasInd && s.hasAtt);
      if (unit == 1.0) {
        base = s;
        continue;
      }
      // The same lines but for the values of the table.
      const Table b = parseTable(base.echo);
      EXPECT_EQ(t.cycles, b.cycles);
      // Cuts each table line out of the echo. The lines were parsed from the same echo, so find
      // succeeds; a table from another run could make replace throw.
      auto untabled = [](const std::string& echo, const Table& table) {
        std::string rest = echo;
        for (const std::string& line : table.text) rest.replace(rest.find(line), line.size(), "");
        return rest;
      };
      // What is left must be identical, so a message that appears in one unit only is caught. The
      // table itself is compared by its cycle numbers, as its values are at rounding level.
      EXPECT_EQ(untabled(s.echo, t), untabled(base.echo, b));
      EXPECT_EQ(s.ind.size, base.ind.size);
      expectRows(s.ind.rows, base.ind.rows, 1e-9, "weights");
      expectRows(s.att.rows, base.att.rows, 1e-9, "coordinates");
    }
  }
}

// Every individual's scalar products are the same for two objects, and one
// dimension fits them exactly.
TEST(Morvath, TwoObjectsInOneDimension) {
  // The title fills all 80 characters, which shows that the VEC headings keep the first 76 and
  // overwrite the last four: "789X" is lost.
  const std::string title = std::string(70, 'h') + "123456789X";
  const std::string dis = disFile(title, 2, 2, {1.0, 2.0}, {"FRST", "SCND"}, {"LEFTBLUE", "RGHTRED "});
  // Two objects and two individuals give 2 * 2 * 2 = 8 values over 2 + 2 + 2 = 6 parameters a
  // dimension, hence an upper limit of 1. The typed 3 and the 2 adopted for -1 both come down to
  // it.
  for (const char* typed : {"3", "-1"}) {
    SCOPED_TRACE(typed);
    Dialogue d;
    d.tolerance = "-1";
    d.dims = typed;
    Session s = morvath({{"data.dis", dis}}, d.text());
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    Table t = parseTable(s.echo);
    // The one cycle line is put back into the expected text as it was written, so that the rest of
    // the echo can be compared exactly; expectTable checks its numbers.
    const std::string line = t.text.empty() ? "" : t.text[0];
    // The whole echo is compared, so an extra, missing or misplaced line fails. The final error
    // 0.1E-21 is the square of 1.0E-11.
    EXPECT_EQ(s.echo, crlf(" \n Morvath: individual differences scaling of three-way data\n \n"
                           " Data file is identified as\n " +
                           title +
                           "\n \n Expects results for  2 attributes on  2 individuals\n \n"
                           " Input tolerance, default value is  0.100000000E-05,\n"
                           " and is adopted if a negative value is input \n  0.100000000E-05\n \n"
                           " Input maximum number of cycles, default value is 20,\n"
                           " and is adopted if a negative value is input \n    20\n \n"
                           " Input maximum number of dimensions, acceptable range is (  2,  1),\n"
                           " and 2 is adopted if a negative value is input \n     1\n \n"
                           " Initiallises A, B & C\n \n \n \n" +
                           kTableHeading + "\n" + line + "\n" + std::string(56, ' ') + " 0.100000000E-21\n"));
    // A perfect fit counts every residual as 1.0E-11.
    EXPECT_EQ(line.substr(56), " 0.100000000E-21");
    expectTable(t, "pair");
    EXPECT_TRUE(contains(s.run.screen, "\n\nDo you wish to save the vectors [Y|N]? " +
                                           mdstest::filePrompt("Output of the individuals solution configuration [.VEC]",
                                                               false, "ind.vec")));
    EXPECT_EQ(s.ind.heading, std::string(70, 'h') + "123456 IND");
    EXPECT_EQ(s.att.heading, std::string(70, 'h') + "123456 ATT");
    EXPECT_EQ(s.ind.size, "  2  1  1");
    EXPECT_EQ(s.ind.labels, (std::vector<std::string>{"FRST    ", "SCND    "}));
    expectRows(s.ind.rows, refRows("pair_A", 1), 1e-6, "weights");
    EXPECT_EQ(s.att.labels, (std::vector<std::string>{"LEFTBLUE", "RGHTRED "}));
    expectColumnsUpToSign(s.att.rows, refRows("pair_C", 1), 1e-5, "coordinates");
  }
}

TEST(Morvath, AsksForItsFilesInTurn) {
  Dialogue d;
  Session s = morvath({{"data.dis", readFile(mdstest::dataFile("morvath_noisy.dis"))}}, d.text());
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The question alone, without a typed name, for start files that are declined with an empty
  // line.
  auto optional = [](const std::string& title) { return mdstest::fileQuestion(title, true); };
  const std::string screen = s.run.screen;
  // Position 0 is asked for, not just presence: nothing may appear on the screen before the title.
  EXPECT_EQ(screen.find("\n\nMorvath: individual differences scaling of three-way data" +
                        mdstest::filePrompt("Input of the dissimilarities [.DIS]", true, "data.dis") +
                        mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.lst") +
                        "\n\nData file is identified as\n" + pad("Disturbed distances", 80) + "\n\n"),
            0u)
      << screen;
  // The echoed number of dimensions, the three questions and the message are matched as one
  // string, so nothing may come between them.
  EXPECT_TRUE(contains(screen, "\n    2" + optional("Input of the initial A vector (optional) - Indiv [.VEC]") +
                                   optional("Input of the initial B vector (optional) - Attr [.VEC]") +
                                   optional("Input of the initial C vector (optional) - Attr [.VEC]") +
                                   "\n\nInitiallises A, B & C\n"))
      << screen;
  EXPECT_TRUE(contains(screen, mdstest::filePrompt("Output of the individuals solution configuration [.VEC]",
                                                   false, "ind.vec") +
                                   mdstest::filePrompt("Output of the attribute weights [.VEC]", false, "att.vec") +
                                   mdstest::stopLines(0)))
      << screen;
  // The save question is not echoed.
  EXPECT_FALSE(contains(s.echo, "save"));
}

TEST(Morvath, AnswersToTheToleranceAndCycles) {
  const std::string dis = readFile(mdstest::dataFile("morvath_noisy.dis"));
  struct Case {
    const char* tolerance;
    const char* cycles;
    // The values as the echo shows them after the defaults are adopted or the count is rounded:
    // 4.2 cycles become 5.
    const char* toleranceShown;
    const char* cyclesShown;
    // The number of cycle lines expected. It equals the cycles shown wherever the tolerance is not
    // reached first.
    std::size_t lines;
  } cases[] = {
      {"0", "0", "  0.100000000E-05", "    20", 20},
      {"-5", "-3", "  0.100000000E-05", "    20", 20},
      {"1", "5", "   1.00000000    ", "     5", 1},  // the first error is below the tolerance
      {"1e-9", "4.2", "  0.100000000E-08", "     5", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tolerance);
    Dialogue d;
    d.tolerance = c.tolerance;
    d.cycles = c.cycles;
    Session s = morvath({{"data.dis", dis}}, d.text());
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    // Both prompts share the sentence about a negative value, so the start of the following prompt
    // is included to tie the number to its own question.
    EXPECT_TRUE(contains(s.echo, crlf(" and is adopted if a negative value is input \n" + std::string(c.toleranceShown) +
                                      "\n \n Input maximum number of cycles")))
        << s.echo;
    EXPECT_TRUE(contains(s.echo, crlf(" and is adopted if a negative value is input \n" + std::string(c.cyclesShown) +
                                      "\n \n Input maximum number of dimensions")))
        << s.echo;
    Table t = parseTable(s.echo);
    EXPECT_EQ(t.values.size(), c.lines);
    EXPECT_GT(t.final, 0.0);
  }
}

// The cycles typed and those carried from a start file never add beyond
// the largest count.
TEST(Morvath, CycleCountsOfAnySize) {
  Dialogue d;
  // With this tolerance the first cycle ends the run, which keeps a test with an enormous limit
  // short.
  d.tolerance = "1";
  d.cycles = "1e12";
  d.b = "b.vec";
  Session s = morvath({{"data.dis", readFile(mdstest::dataFile("morvath_noisy.dis"))},
                       {"b.vec", readFile(mdstest::dataFile("morvath_start_b.vec"))}},
                      d.text());
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The count is too wide for its five columns and is shown as asterisks.
  EXPECT_TRUE(contains(s.echo, crlf(" and is adopted if a negative value is input \n *****\n"))) << s.echo;
  // The one cycle run is numbered 15 + 1 = 16, after the count in the start file.
  EXPECT_EQ(parseTable(s.echo).cycles, std::vector<int>{16});
  EXPECT_EQ(s.ind.size, "  4  2 16");
}

TEST(Morvath, DimensionsWithinTheirRange) {
  // Five objects and three individuals: 75 values over 13 parameters a dimension.
  const std::string five = disFile("Five", 5, 3, weightedDistances(5, 3, 4), {}, {});
  // A number above the limit is cut to it, 0 and -1 both give 2, and a fraction is rounded up, so
  // 2.2 becomes 3.
  struct Case {
    const char* typed;
    const char* shown;
    const char* size;
  } cases[] = {
      {"7", "     5", "  3  5 20"},
      {"0", "     2", "  3  2 20"},
      {"-1", "     2", "  3  2 20"},
      {"2.2", "     3", "  3  3 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Dialogue d;
    // A tolerance out of reach makes each run use its 20 cycles, so the size record can be given
    // in full.
    d.tolerance = "1e-30";
    d.dims = c.typed;
    Session s = morvath({{"data.dis", five}}, d.text());
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_TRUE(contains(s.echo, crlf(" Input maximum number of dimensions, acceptable range is (  2,  5),\n"
                                      " and 2 is adopted if a negative value is input \n" +
                                      std::string(c.shown) + "\n")))
        << s.echo;
    EXPECT_EQ(s.ind.size, c.size);
  }

  // Seven dimensions: the files hold the first five.
  Dialogue d;
  // For 8 objects and 4 individuals the limit is 8 * 8 * 4 = 256 values over 20 parameters, cut to
  // 12, so 7 is accepted as typed.
  d.dims = "7";
  Session s = morvath({{"data.dis", disFile("Eight", 8, 4, weightedDistances(8, 4, 7), {}, {})}}, d.text());
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.echo, crlf("range is (  2, 12),\n and 2 is adopted if a negative value is input \n     7\n")));
  EXPECT_EQ(s.ind.size, "  4  5 20");
  EXPECT_EQ(s.att.size, "  8  5 20");
  for (const auto& r : s.ind.rows) EXPECT_EQ(r.size(), 5u);
  for (const auto& r : s.att.rows) EXPECT_EQ(r.size(), 5u);
  // Written in decreasing order of the first individual's weights.
  ASSERT_EQ(s.ind.rows.size(), 4u);
  // Equal weights are allowed next to each other; only an increase from one column to the next
  // fails.
  for (std::size_t t = 1; t < 5; ++t) EXPECT_GE(s.ind.rows[0][t - 1], s.ind.rows[0][t]);

  // Beyond the capacity of fifteen dimensions.
  d.dims = "20";
  // The range reaches 15 * 15 * 15 / 45 = 75 here, so 20 lies within it and only the space for 15
  // dimensions cuts it down. The files still hold five.
  d.tolerance = "1e-30";
  s = morvath({{"data.dis", disFile("Fifteen", 15, 15, weightedDistances(15, 15, 6), {}, {})}}, d.text());
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  EXPECT_TRUE(contains(s.echo, crlf("range is (  2, 75),\n and 2 is adopted if a negative value is input \n \n"
                                    " Space is available for 15 dimensions, which are adopted\n    15\n")))
      << s.echo;
  EXPECT_EQ(s.ind.size, " 15  5 20");
  EXPECT_EQ(s.att.size, " 15  5 20");
}

TEST(Morvath, StartFilesThatDoNotFitAreReplacedAtRandom) {
  const std::string heading = pad("Coordinates to start from", 80);
  const std::vector<std::string> b = lines(readFile(mdstest::dataFile("morvath_start_b.vec")));
  auto join = [](const std::vector<std::string>& l) {
    std::string s;
    for (const std::string& x : l) s += x + "\n";
    return crlf(s);
  };
  std::vector<std::string> wrongAcronyms = b;
  wrongAcronyms[3].replace(0, 4, "XX02");
  wrongAcronyms[5].replace(0, 4, "    ");  // blank acronyms pass
  wrongAcronyms[7].replace(0, 4, "XX06");
  std::vector<std::string> threeColumns = b;
  // Only the size record is changed; the rows keep their two values. The refusal must therefore
  // come from the sizes.
  threeColumns[1] = "  6  3 15";
  std::vector<std::string> unreadable = b;
  // The first eight characters of a row are its label, so these three fall inside the field of the
  // first value.
  unreadable[4].replace(10, 3, "abc");
  const std::string followed = "\n Error on input, initiallisation follows\n \n";
  struct Case {
    const char* what;
    std::string file;
    std::string message;  // in the echo file
  } cases[] = {
      {"too few rows", join({b[0], "  5  2 15", b[2], b[3], b[4], b[5], b[6]}),
       " \n Expected parameters   6  2 input parameters   5  2" + followed},
      {"three columns", join(threeColumns), " \n Expected parameters   6  2 input parameters   6  3" + followed},
      {"wrong acronyms", join(wrongAcronyms),
       " \n Second input vector is " + heading +
           "\n \n Acronym mis-match XX02OB02\n Acronym mis-match XX06OB06\n \n"
           " Expected acronyms do not match those input" +
           followed},
      {"ends early", join({b[0], b[1], b[2], b[3]}), " \n Start file ends before its last record" + followed},
      {"empty", "", " \n Start file ends before its last record" + followed},
      {"unreadable value", join(unreadable), " \n Start file holds a value that cannot be read" + followed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialogue d;
    d.b = "b.vec";
    Session s = morvath({{"data.dis", readFile(mdstest::dataFile("morvath_noisy.dis"))}, {"b.vec", c.file}}, d.text());
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    // A and C are declined in these runs, so once B is refused all three modes are started at
    // random.
    EXPECT_TRUE(contains(s.echo, crlf(c.message + " \n Initiallises A, B & C\n"))) << s.echo;
    // The same random start as a run without start files.
    expectTable(parseTable(s.echo), "noisy");
  }
}

// The files a run writes start the next one: the weights as A, the
// coordinates as both B and C, and the cycles go on from the count carried.
TEST(Morvath, ContinuesFromItsOwnFiles) {
  const std::string dis = readFile(mdstest::dataFile("morvath_noisy.dis"));
  Dialogue d;
  // The first run must use all of its 20 cycles, since the numbering of the second is expected to
  // start at 21.
  d.tolerance = "1e-30";
  Session first = morvath({{"data.dis", dis}}, d.text());
  ASSERT_EQ(first.run.status, 0) << first.run.errors;
  d.a = "a.vec";
  d.b = "b.vec";
  // The coordinates serve as the second and the third start file under one name, so the program
  // has to read the same file twice.
  d.c = "b.vec";
  d.cycles = "3";
  Session next = morvath({{"data.dis", dis},
                          {"a.vec", readFile(first.dir + "/ind.vec")},
                          {"b.vec", readFile(first.dir + "/att.vec")}},
                         d.text());
  ASSERT_EQ(next.run.status, 0) << next.run.errors;
  EXPECT_FALSE(contains(next.echo, "Initiallises"));
  EXPECT_FALSE(contains(next.echo, "Error on input"));
  const std::string att = pad(pad("Disturbed distances", 76) + " ATT", 80);
  // The two headings follow each other directly, which leaves no room for a message about
  // acronyms: the labels written by the first run are accepted by the second.
  EXPECT_TRUE(contains(next.echo, crlf(" \n Second input vector is " + att + "\n \n \n Third input vector is  " + att)))
      << next.echo;
  Table t = parseTable(next.echo);
  EXPECT_EQ(t.cycles, (std::vector<int>{21, 22, 23}));
  EXPECT_EQ(next.ind.size, "  4  2 23");
}

TEST(Morvath, LabelsAreGeneratedWhenTheFileHasTooFew) {
  const std::vector<double> values = weightedDistances(3, 2, 2);
  // messages counts the lists that had to be generated. A short list is replaced as a whole: with
  // one label for three objects, "OBJ1GREN" does not survive. A short list of acronyms leaves
  // nothing for the objects, so both are generated.
  struct Case {
    const char* what;
    std::vector<std::string> matrices, labels;
    std::vector<std::string> individuals, objects;
    int messages;
  } cases[] = {
      {"none", {}, {}, {"001I    ", "002I    "}, {"001A    ", "002A    ", "003A    "}, 2},
      {"one matrix acronym", {"M1"}, {}, {"001I    ", "002I    "}, {"001A    ", "002A    ", "003A    "}, 2},
      {"no object labels", {"M1", "M2"}, {"OBJ1GREN"}, {"M1      ", "M2      "}, {"001A    ", "002A    ", "003A    "},
       1},
      {"all", {"M1", "M2"}, {"OBJ1GREN", "OBJ2", "OBJ3CYAN"}, {"M1      ", "M2      "},
       {"OBJ1GREN", "OBJ2    ", "OBJ3CYAN"}, 0},
  };
  const std::string message = "\nAcronyms are being generated, insufficient or missing acronyms.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = morvath({{"data.dis", disFile("Labels", 3, 2, values, c.matrices, c.labels)}}, Dialogue().text());
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_EQ(s.ind.labels, c.individuals);
    EXPECT_EQ(s.att.labels, c.objects);
    int seen = 0;
    // Counts how often the message appears, going on one character after each hit.
    for (std::size_t at = s.run.screen.find(message); at != std::string::npos; at = s.run.screen.find(message, at + 1))
      ++seen;
    EXPECT_EQ(seen, c.messages);
    EXPECT_FALSE(contains(s.echo, "Acronyms are being generated"));
  }
}

// An individual whose dissimilarities are all zero has no scalar products
// to fit and gets no weight.
TEST(Morvath, IndividualWithoutDissimilarities) {
  std::vector<double> values = weightedDistances(6, 3, 2);
  // Six objects give 15 values to a matrix, so positions 15 to 29 are those of the second
  // individual.
  std::fill(values.begin() + 15, values.begin() + 30, 0.0);
  Session s = morvath({{"data.dis", disFile("Zero", 6, 3, values, {}, {})}}, Dialogue().text());
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  ASSERT_EQ(s.ind.rows.size(), 3u);
  EXPECT_EQ(s.ind.rows[1], (std::vector<double>{0.0, 0.0}));
  // Asterisks stand where a number could not be shown in its field, so their absence shows that
  // the zero matrix spoiled no other result.
  EXPECT_FALSE(contains(readFile(s.dir + "/ind.vec"), "*"));
  EXPECT_FALSE(contains(readFile(s.dir + "/att.vec"), "*"));
  EXPECT_FALSE(contains(s.echo, "*"));
}

TEST(Morvath, SaveAnswers) {
  const std::string dis = readFile(mdstest::dataFile("morvath_noisy.dis"));
  // Only an answer that begins with y or Y saves; an empty line and other letters decline.
  for (const char* no : {"n", "", "x", "N"}) {
    Dialogue d;
    d.tail = std::string(no) + "\n\n";
    Session s = morvath({{"data.dis", dis}}, d.text());
    EXPECT_EQ(s.run.status, 0) << no;
    EXPECT_FALSE(s.hasInd || s.hasAtt) << no;
    // Declining must also skip the questions for the file names, or the empty line left in the
    // tail would be taken as a name.
    EXPECT_FALSE(contains(s.run.screen, "Output of the individuals")) << no;
  }
  for (const char* yes : {"y", "Y", "yes"}) {
    Dialogue d;
    d.tail = std::string(yes) + "\nind.vec\natt.vec\n\n";
    Session s = morvath({{"data.dis", dis}}, d.text());
    EXPECT_EQ(s.run.status, 0) << yes;
    EXPECT_TRUE(s.hasInd && s.hasAtt) << yes;
  }
  // The end of the keyboard input at the question means no.
  Dialogue d;
  // The typed text now ends with the answer for the third start file, so the save question meets
  // the end of the input.
  d.tail = "";
  Session ended = morvath({{"data.dis", dis}}, d.text());
  EXPECT_EQ(ended.run.status, 0);
  EXPECT_FALSE(ended.hasInd || ended.hasAtt);
}

TEST(Morvath, StopsWithTheirMessages) {
  const std::string noisy = readFile(mdstest::dataFile("morvath_noisy.dis"));
  // Three objects give three values to a matrix, so the negative value is the second one of the
  // second matrix. Even one as small as -0.0001 counts as missing.
  const std::string missing = disFile("x", 3, 2, {1.0, 2.0, 1.5, 1.0, -0.0001, 1.5}, {}, {});
  Dialogue normal;
  Dialogue noInd;
  // Saving is accepted and the first name left blank; noAtt gives the first name and leaves the
  // second blank.
  noInd.tail = "y\n\n\n";
  Dialogue noAtt;
  noAtt.tail = "y\nind.vec\n\n\n";
  const std::string capacity = " \n Required level 16 space available for 15\n";
  const std::string tooFewObjects = " is below 2, there is nothing to scale\n";
  // Each cause of a stop has its own status, and several cases may share one. The files with
  // refused sizes carry no values, so the sizes have to be checked before any value is read.
  struct Case {
    const char* what;
    std::string dis;
    std::string answers;
    int status;
    std::string message;  // in the echo file
    bool asked;           // the tolerance was asked for
  } cases[] = {
      {"blank data file name", noisy, "\n", 1, "", false},
      {"blank echo file name", noisy, "data.dis\n\n", 2, "", false},
      {"blank individuals file name", noisy, noInd.text(), 3, "", true},
      {"blank attributes file name", noisy, noAtt.text(), 4, "", true},
      {"one matrix", crlf("x\n  3\n1.0\n2.0\n1.5\n"), normal.text(), 5,
       " Expects results for  3 attributes on  0 individuals\n \n Too few individuals provided\n", false},
      {"one individual", disFile("x", 3, 1, {1.0, 2.0, 1.5}, {}, {}), normal.text(), 5,
       " \n Too few individuals provided\n", false},
      {"sixteen individuals", disFile("x", 3, 16, {}, {}, {}), normal.text(), 6, capacity, false},
      {"sixteen objects", disFile("x", 16, 2, {}, {}, {}), normal.text(), 7, capacity, false},
      {"a missing value in the second matrix", missing, normal.text(), 8, " \n Missing dissimilaritie located\n \n",
       false},
      {"one object", disFile("x", 1, 2, {}, {}, {"A   ", "B   "}), normal.text(), 9,
       " \n Number of attributes   1" + tooFewObjects, false},
      {"no objects", disFile("x", 0, 2, {}, {}, {}), normal.text(), 9, " \n Number of attributes   0" + tooFewObjects,
       false},
      {"a negative number of objects", disFile("x", -3, 2, {}, {}, {}), normal.text(), 9,
       " \n Number of attributes  -3" + tooFewObjects, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = morvath({{"data.dis", c.dis}}, c.answers);
    EXPECT_EQ(s.run.status, c.status) << s.run.errors;
    EXPECT_TRUE(contains(s.echo, crlf(c.message))) << s.echo;
    // Faults in the data must stop the run before the first question about the fit; only the
    // refused output names come after it.
    EXPECT_EQ(contains(s.echo, "Input tolerance"), c.asked);
    EXPECT_TRUE(contains(s.run.screen, mdstest::stopLines(c.status))) << s.run.screen;
    EXPECT_FALSE(s.hasAtt);
    // The individuals file is written before the name of the attributes file is asked for, so it
    // exists for status 4 alone.
    EXPECT_EQ(s.hasInd, c.status == 4);
  }
  // The individuals file is complete when the attributes file is refused.
  Session s = morvath({{"data.dis", noisy}}, noAtt.text());
  // Six lines are the heading, the size record and the rows of the four individuals.
  EXPECT_EQ(lines(readFile(s.dir + "/ind.vec")).size(), 6u);
  EXPECT_EQ(s.ind.rows.size(), 4u);
}

// The keyboard may end at any question: the platform's report ends the
// run, except at the save question, where it means no.
TEST(Morvath, EndOfKeyboardInput) {
  const std::string dis = readFile(mdstest::dataFile("morvath_noisy.dis"));
  // Each entry stops one question later than the one before, apart from the save question, which
  // the separate run below covers.
  const std::string answers[] = {"",
                                 "data.dis\n",
                                 "data.dis\necho.lst\n",
                                 "data.dis\necho.lst\n0\n",
                                 "data.dis\necho.lst\n0\n0\n",
                                 "data.dis\necho.lst\n0\n0\n2\n",
                                 "data.dis\necho.lst\n0\n0\n2\n\n",
                                 "data.dis\necho.lst\n0\n0\n2\n\n\n",
                                 "data.dis\necho.lst\n0\n0\n2\n\n\n\ny\n",
                                 "data.dis\necho.lst\n0\n0\n2\n\n\n\ny\nind.vec\n"};
  for (const std::string& a : answers) {
    Session s = morvath({{"data.dis", dis}}, a);
    // The run must end by itself: a program that kept asking at the end of the input would run
    // into the time limit.
    EXPECT_FALSE(s.run.timedOut) << a;
    EXPECT_EQ(s.run.status, 101) << a;
    EXPECT_TRUE(contains(s.run.errors, "End of keyboard input")) << a;
  }
  // All three start files are declined and nothing follows, so the input ends at the save
  // question: a normal status and no file.
  Session s = morvath({{"data.dis", dis}}, "data.dis\necho.lst\n0\n0\n2\n\n\n\n");
  EXPECT_EQ(s.run.status, 0);
  EXPECT_FALSE(s.hasInd);
}

}  // namespace
