// Sellick driven as a user drives it: VEC data files in a folder, answers
// piped in, then the screen, the echo file, the two VEC files and the exit
// status checked. The coordinates are compared with R's singular value
// decomposition (tests/data/sellick_reference.R).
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

using mdstest::lines;
using mdstest::pad;
using mdstest::readVecRecords;
using mdstest::sizeRecord;
using mdstest::VecRecords;

// Reference values lie in one flat vector per name, such as eight_columns_g05. A matrix is stored
// axis after axis, so row i of axis k in an n-row matrix is at k * n + i.
const std::vector<double>& expected(const std::string& name) {
  return mdstest::referenceCase("sellick_reference.txt", name);
}

// The input is the whole keyboard session, one answer per line. If it runs out while a question is
// open, the run ends with status 101, so each test has to supply an answer for every question it
// means to pass.
mdstest::Run sellick(const std::string& dir, const std::string& input) {
  return mdstest::runProgram("sellick", dir, input, {}, {}, 30.0);
}

// Compares a file's rows with the reference's columns (n rows by r), each
// column up to the sign given, within the file's five digits.
void expectColumns(const VecRecords& got, const std::vector<double>& want, std::size_t n,
                   const std::vector<double>& sign, const std::string& what) {
  // The row count is asserted before the loops because they index got.rows by n. A failed ASSERT
  // leaves this helper only, and the calling test goes on with its next comparison.
  ASSERT_EQ(got.rows.size(), n) << what;
  const std::size_t r = sign.size();
  for (std::size_t k = 0; k < r; ++k) {
    double scale = 0.0;
    // The largest magnitude in the column gives the tolerance a floor. A coordinate near zero
    // would otherwise have to match almost exactly, although rounding in the solver depends on the
    // size of the whole axis.
    for (std::size_t i = 0; i < n; ++i) scale = std::max(scale, std::fabs(want[k * n + i]));
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(got.rows[i].size(), r) << what << " row " << i + 1;
      const double w = sign[k] * want[k * n + i];
      // With w = 2 and a column maximum of 4 the allowance is 0.0001 + 0.00008 = 0.00018. For w =
      // 0 only the second part, 0.00008, remains.
      EXPECT_NEAR(got.rows[i][k], w, 5e-5 * std::fabs(w) + 2e-5 * scale) << what << " row " << i + 1 << " axis " << k + 1;
    }
  }
}

// The sign of each of the r axes that turns the reference's rows into the
// file's: a singular vector's sign is the solver's own.
std::vector<double> signs(const VecRecords& got, const std::vector<double>& want, std::size_t n, std::size_t r) {
  std::vector<double> s(r, 1.0);
  for (std::size_t k = 0; k < r; ++k) {
    double dot = 0.0;
    // This runs before the row counts and lengths have been checked, so both are bounded here. A
    // short file then yields some sign, and expectColumns reports the real mismatch.
    for (std::size_t i = 0; i < n && i < got.rows.size(); ++i)
      if (k < got.rows[i].size()) dot += got.rows[i][k] * want[k * n + i];
    // The dot product over the whole column decides the sign, so one small coordinate with a
    // rounding error cannot flip it. A product of exactly zero keeps the reference's sign.
    s[k] = dot < 0.0 ? -1.0 : 1.0;
  }
  return s;
}

// One data set with one choice of centring. The name is the prefix of its reference entries, to
// which _rank, _g or _h and the tag of alpha are added.
struct Case {
  const char* name;  // of the reference
  const char* file;
  // The question on rows comes only after "n" to the one on columns. So "y\n" centres the columns,
  // "n\ny\n" the rows and "n\nn\n" neither; an extra answer would be taken for alpha.
  const char* centring;  // answers to the standardize questions
  std::size_t n, p;
  // False for files without column labels, where the program numbers the columns itself and writes
  // labels such as "001AA   ".
  bool columnLabels = true;
};

// The shapes cover more rows than columns, as many, and fewer, because the program solves the
// smaller cross product. The 110 by 40 case is the largest size accepted; one more row or column
// stops the run with status 5.
const Case kCases[] = {
    {"eight_columns", "sellick-eight.vec", "y\n", 8, 4},
    {"eight_rows", "sellick-eight.vec", "n\ny\n", 8, 4},
    {"eight", "sellick-eight.vec", "n\nn\n", 8, 4},
    {"square", "sellick-square.vec", "n\nn\n", 5, 5},
    {"fewer", "sellick-fewer.vec", "n\nn\n", 4, 5},
    {"ten", "sellick-ten.vec", "y\n", 15, 10},
    {"three", "sellick-three.vec", "y\n", 50, 3},
    {"one", "sellick-one.vec", "n\nn\n", 6, 3},
    {"long", "sellick-long.vec", "y\n", 6, 23},
    {"wide10", "sellick-10x22.vec", "n\nn\n", 10, 22},
    {"wide30", "sellick-30x22.vec", "y\n", 30, 22},
    {"full", "sellick-110x40.vec", "y\n", 110, 40},
    {"rowcentred_1", "sellick-rowcentred-1.vec", "n\ny\n", 50, 5, false},
    {"rowcentred_2", "sellick-rowcentred-2.vec", "n\ny\n", 50, 5, false},
    {"wide", "sellick-wide-centred.vec", "y\n", 4, 8, false},
};

TEST(Sellick, CoordinatesAgainstSvd) {
  // One exponent in three spellings: as answered, as the suffix of the reference names (0.5
  // becomes 05), and with the two decimals of the saved headings.
  struct Alpha {
    const char* typed;
    const char* tag;
    const char* shown;
  } alphas[] = {{"0", "0", "0.00"}, {"0.5", "05", "0.50"}, {"1", "1", "1.00"}};
  for (const Case& c : kCases) {
    // The saved files have as many axes as the reference's rank, which can be below min(n, p), for
    // instance after centring. It is stored as a real, hence the cast.
    const std::size_t r = static_cast<std::size_t>(expected(std::string(c.name) + "_rank")[0]);
    for (const Alpha& a : alphas) {
      const std::string what = std::string(c.name) + " alpha " + a.typed;
      const std::string dir = mdstest::dataCopyDir("sellick", c.file);
      // The order of the answers is the order of the questions: data file, echo file, centring,
      // alpha, saving, then the names for the row and the column coordinates.
      mdstest::Run run = sellick(dir, std::string("DATA.VEC\necho.lst\n") + c.centring + a.typed + "\ny\nX.VEC\nY.VEC\n");
      ASSERT_EQ(run.status, 0) << what << run.errors;
      // The cross product of the rows when there are fewer rows than
      // columns, with its check of the decomposition.
      const bool byRows = c.n < c.p;
      // Comparing the search result with byRows tests both directions: the message must appear
      // when rows are fewer, and must be absent otherwise, a square matrix included.
      EXPECT_EQ(run.screen.find("\nCROSS CHECK IN MATNLTP") != std::string::npos, byRows) << what;
      EXPECT_EQ(run.screen.find("ERROR IN CELL"), std::string::npos) << what;
      char order[64];
      // The order solved is the smaller side: 6 for the 6 by 23 file, 22 for the 30 by 22 one.
      std::snprintf(order, sizeof order, "\nDimension of matrix solved is %3zu\n", std::min(c.n, c.p));
      EXPECT_NE(run.screen.find(order), std::string::npos) << what;

      const VecRecords x = readVecRecords(mdstest::readFile(dir + "/X.VEC"));
      const VecRecords y = readVecRecords(mdstest::readFile(dir + "/Y.VEC"));
      const std::string heading = lines(mdstest::readFile(dir + "/DATA.VEC"))[0];
      // The heading fills 80 columns: 64 of the input's title, 7 for " alpha ", 4 for the exponent
      // and 5 for the tag with its blank.
      EXPECT_EQ(x.heading, pad(heading, 64) + " alpha " + a.shown + " BIPX") << what;
      EXPECT_EQ(y.heading, pad(heading, 64) + " alpha " + a.shown + " BIPY") << what;
      EXPECT_EQ(x.size, sizeRecord(c.n, r)) << what;
      EXPECT_EQ(y.size, sizeRecord(c.p, r)) << what;
      // Both label counts are asserted because the loops below index the labels by n and p.
      ASSERT_EQ(x.labels.size(), c.n) << what;
      ASSERT_EQ(y.labels.size(), c.p) << what;
      char label[32];
      for (std::size_t i = 0; i < c.n; ++i) {
        std::snprintf(label, sizeof label, "R%03zuBLUE", i + 1);
        EXPECT_EQ(x.labels[i], label) << what;
      }
      // The labels of the columns, or those generated when the file has
      // none.
      for (std::size_t j = 0; j < c.p; ++j) {
        // Either format gives eight characters, the width of a label in the file, so the trailing
        // blanks belong to the expected text.
        std::snprintf(label, sizeof label, c.columnLabels ? "C%03zuRED " : "%03zuAA   ", j + 1);
        EXPECT_EQ(y.labels[j], label) << what;
      }
      const std::vector<double>& g = expected(std::string(c.name) + "_g" + a.tag);
      const std::vector<double>& h = expected(std::string(c.name) + "_h" + a.tag);
      // One sign per axis, the same for the rows and the columns.
      const std::vector<double> sign = signs(x, g, c.n, r);
      expectColumns(x, g, c.n, sign, what + " rows");
      // The signs were found from the rows alone. If the program turned an axis for the rows but
      // not for the columns, this comparison fails, as the product of the two sets would no longer
      // give back the data.
      expectColumns(y, h, c.p, sign, what + " columns");
    }
  }
}

// The rows of a table of fit from the singular values: value, per cent of
// the sum, cumulative per cent and the bar of INT(0.19 cum + 1) stars, of
// the cumulative per cent as shown.
std::string fitTable(const std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  char buf[256];
  // The empty string printed in 47 columns sets the 0 of the scale above the first star: in a row,
  // the number, value, per cent, cumulative per cent and the gaps between them also take 47
  // columns.
  std::snprintf(buf, sizeof buf, "\n\nSum of values is %12.4f\nAxis   Value       %% of sum   Cumulative %%          Cumulative\n%47s0------------------|",
                sum, "");
  std::string s = buf;
  double cum = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double pct = values[i] * 100.0 / sum;
    cum += pct;
    char cumText[16];
    std::snprintf(cumText, sizeof cumText, "%7.3f", cum);
    // Reading the printed text back matters at the end of the table. A sum of 99.9999999 prints as
    // 100.000 and gives 19 + 1 = 20 stars, where the raw sum would be cut to 19. At 50.000 the
    // result is 10.5, so 10 stars.
    const std::string bar = pad(std::string(static_cast<std::size_t>(std::stod(cumText) * 0.19 + 1.0), '*'), 20);
    char pctText[16];
    // Up to 99.9999 the text fits seven characters. 100.0000 needs eight, also when rounding leads
    // to it, and the row then shows seven stars in its place.
    std::snprintf(pctText, sizeof pctText, "%7.4f", pct);
    std::snprintf(buf, sizeof buf, "\n%3zu %10.4f      %s     %7.3f        %s", i + 1, values[i],
                  std::string(pctText).size() > 7 ? "*******" : pctText, cum, bar.c_str());
    s += buf;
  }
  return s;
}

// The screen text of a line ' ...' of a table as the echo file has it.
std::string asEcho(const std::string& screen) {
  // The text must begin with a newline, since each step skips one character and copies up to the
  // next newline. "\n\nSum" becomes a record of one blank and then " Sum". A newline at the very
  // end adds one more blank record.
  std::string s;
  std::size_t at = 0;
  while (at < screen.size()) {
    std::size_t next = screen.find('\n', at + 1);
    if (next == std::string::npos) next = screen.size();
    s += " " + screen.substr(at + 1, next - at - 1) + "\r\n";
    at = next;
  }
  return s;
}

TEST(Sellick, DialogueAndTheTablesOfFit) {
  const std::vector<double>& sv = expected("eight_columns_sv");
  std::vector<double> s(sv.begin(), sv.end()), s2;
  // The table for the centred data matrix uses the singular values themselves; those for the
  // covariance and the variance use their squares.
  for (double v : sv) s2.push_back(v * v);
  const std::string alphaPrompt = "\n\nInput alpha [0,1], 0 for J'K biplot and 1 for principal components ";
  // Everything up to the alpha question is the same for each exponent, so only the tables between
  // this part and the save question differ.
  const std::string start = "\n\nSellick: biplot with exponent alpha" +
                            mdstest::filePrompt("Input of the data matrix [.VEC]", true, "DATA.VEC") +
                            mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.lst") +
                            "\n\nData file is identified as\n" + pad("Eight rows by four columns", 80) + "\n" +
                            "\n\nDo you wish to standardize the columns [Y|N]? " +
                            "\n\nDimension of matrix solved is   4\n" + alphaPrompt;
  const std::string save = "\n\nDo you wish to save the vectors [Y|N]? " +
                           mdstest::filePrompt("Output of the X solution configuration [.VEC]", false, "X.VEC") +
                           mdstest::filePrompt("Output of the Y solution configuration [.VEC]", false, "Y.VEC") +
                           mdstest::stopLines(0);
  const std::string centred = "\n\nProportion of the centered data matrix accounted for\n" + fitTable(s);
  const std::string covariance = "\n\nProportion of the covariance accounted for\n" + fitTable(s2);
  const std::string distance = "\n\nMalhanobis distance between observations  0.5000\n";
  const std::string variance = "\n\nProportion of the variance accounted for\n" + fitTable(s2);
  // The echo shows five decimals, so the last answer reads 1.00000 although it is 2.0E-11 from the
  // end and brings no table. The tables, not the echoed number, tell whether alpha was taken as an
  // end.
  struct Alpha {
    const char* typed;
    std::string tables;
    const char* echoed;
  } alphas[] = {
      {"0", centred + covariance + distance, "0.00000"},
      // Within 1.0E-11 of an end, alpha counts as that end.
      {"0.000000000009", centred + covariance + distance, "0.00000"},
      {"0.5", "", "0.50000"},
      {"1", variance, "1.00000"},
      {"0.999999999995", variance, "1.00000"},
      {"0.99999999998", "", "1.00000"},
  };
  for (const Alpha& a : alphas) {
    const std::string dir = mdstest::dataCopyDir("sellick", "sellick-eight.vec");
    // The empty line after alpha answers the save question. The file prompts expected next show
    // that the return key alone counts as yes there.
    mdstest::Run r = sellick(dir, std::string("DATA.VEC\necho.lst\ny\n") + a.typed + "\n\nX.VEC\nY.VEC\n");
    ASSERT_EQ(r.status, 0) << a.typed << r.errors;
    EXPECT_EQ(r.errors, "\nSTOP \n");
    EXPECT_EQ(r.screen, start + a.tables + save) << a.typed;
    const std::string echo = mdstest::readFile(dir + "/echo.lst");
    // The echo file records what was chosen, "Standardizes columns" and the alpha read, in place
    // of the answered questions. The tables are added outside crlf() because asEcho already ends
    // its records with CR LF.
    const std::string wantEcho = mdstest::crlf(" \n Sellick: biplot with exponent alpha\n \n Data file is identified as\n " +
                                               pad("Eight rows by four columns", 80) + "\n \n \n Standardizes columns\n \n \n "
                                               "Dimension of matrix solved is   4\n \n \n Input alpha [0,1], 0 for J'K "
                                               "biplot and 1 for principal components \n alpha is      " +
                                               a.echoed + "\n") +
                                 (a.tables.empty() ? "" : asEcho(a.tables));
    EXPECT_EQ(echo, wantEcho) << a.typed;
  }
}

TEST(Sellick, OneAxisShowsThePerCentAsStars) {
  const std::string dir = mdstest::dataCopyDir("sellick", "sellick-one.vec");
  mdstest::Run r = sellick(dir, "DATA.VEC\necho.lst\nn\nn\n1\nn\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // Alpha 1 shows the variance table, which is built on squared singular values.
  const double v = expected("one_sv")[0] * expected("one_sv")[0];
  char row[128];
  // A single axis holds the whole sum: 100.0000 does not fit its seven columns and turns to stars,
  // while the cumulative 100.000 with three decimals does fit.
  std::snprintf(row, sizeof row, "\n  1 %10.4f      *******     100.000        ********************\n", v);
  EXPECT_NE(r.screen.find(row), std::string::npos) << r.screen;
  EXPECT_FALSE(std::filesystem::exists(dir + "/X.VEC"));
}

// The arrest rates of the sample with the rows centred: a value of a
// million keeps two decimals in its ten columns, and the running share of
// 100.000 fills the bar (tests/data/sellick_usarrest.R).
TEST(Sellick, WideValuesStayReadable) {
  const std::string dir = mdstest::freshDir("sellick");
  std::filesystem::copy_file(std::string(MDS_SOURCE_DIR) + "/samples/USARREST.VEC", dir + "/DATA.VEC");
  mdstest::Run r = sellick(dir, "DATA.VEC\necho.lst\nn\ny\n1\nn\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  std::vector<std::string> want = mdstest::lines(mdstest::readFile(mdstest::dataFile("sellick_usarrest.txt")));
  // The first record is the line with the sum, the other three are one axis each.
  ASSERT_EQ(want.size(), 4u);
  std::string table = "\n\nProportion of the variance accounted for\n\n\n" + want[0] +
                      "\nAxis   Value       % of sum   Cumulative %          Cumulative\n" + std::string(47, ' ') +
                      "0------------------|";
  for (std::size_t i = 1; i < want.size(); ++i) table += "\n" + want[i];
  // The newline is added for the screen only, to pin the end of the last row. Inside the table it
  // would make asEcho expect an extra blank record.
  EXPECT_NE(r.screen.find(table + "\n"), std::string::npos) << r.screen;
  EXPECT_NE(mdstest::readFile(dir + "/echo.lst").find(asEcho(table)), std::string::npos);
}

TEST(Sellick, AlphaOutsideTheRangeIsAskedAgain) {
  const std::string dir = mdstest::dataCopyDir("sellick", "sellick-eight.vec");
  // Five answers are refused and the sixth, 0.25, is taken. The two that miss the range by 1.0E-11
  // show that the tolerance at the ends does not widen the range.
  mdstest::Run r = sellick(dir, "DATA.VEC\necho.lst\ny\n1.5\n-0.5\nabc\n1.00000000001\n-0.00000000001\n0.25\nN\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string prompt = "\n\nInput alpha [0,1], 0 for J'K biplot and 1 for principal components ";
  std::string six;
  for (int i = 0; i < 6; ++i) six += prompt;
  // The save question must follow the sixth prompt directly, because an exponent between the ends
  // shows no table of fit.
  EXPECT_NE(r.screen.find(six + "\n\nDo you wish to save the vectors [Y|N]? "), std::string::npos) << r.screen;
  EXPECT_NE(mdstest::readFile(dir + "/echo.lst").find(" alpha is      0.25000\r\n"), std::string::npos);
}

// Rows are read as every writer of the suite writes them: up to 25 values
// after the labels, the rest on records of 8 blanks and up to 25 values.
// Only a row that does not fit that layout is warned of: one whose record
// ends before its last value, or whose record to go on with does not begin
// with 8 blanks.
TEST(Sellick, RowsThatDoNotFitTheLayoutAreWarned) {
  const std::string warning = "\n\n\nInput format inappropriate\n\n";
  auto warnings = [&](int count) {
    std::string w;
    for (int i = 0; i < count; ++i) w += warning;
    return w;
  };
  // A row of 30 values on one record: the record it takes to go on with is
  // the first column label.
  std::string oneRecord = pad("A row of thirty values on one record", 80) + "\n  1 30\nR001BLUE";
  // Each value takes 12 columns: two blanks, a digit, ".0000" and four blanks.
  for (int j = 1; j <= 30; ++j) oneRecord += "  " + std::to_string(j % 7) + ".0000    ";
  oneRecord += "\n";
  // There are 31 labels for 30 columns, since the row uses up the first one as its record to go on
  // with.
  for (int j = 1; j <= 31; ++j) oneRecord += "C0" + std::to_string(10 + j) + "RED \n";
  struct Case {
    const char* file;
    std::string text;  // of the file when it is not one of the test data
    std::string title;
    std::string warned;
  } cases[] = {
      {"sellick-long.vec", "", "Six rows of twenty-three values", ""},
      {"sellick-10x22.vec", "", "Ten rows of twenty-two values", ""},
      {"sellick-110x40.vec", "", "A hundred and ten rows of forty values", ""},
      // 21 values on the first record: each record is taken for a row and
      // ends before the row's 23rd value.
      {"sellick-long-21.vec", "", "Six rows of twenty-three values", warnings(6)},
      {"", mdstest::crlf(oneRecord), "A row of thirty values on one record", warning},
  };
  for (const Case& c : cases) {
    std::string dir;
    // An empty file name means the case brings its own text, which is written under the same
    // DATA.VEC name.
    if (*c.file) {
      dir = mdstest::dataCopyDir("sellick", c.file);
    } else {
      dir = mdstest::freshDir("sellick");
      mdstest::writeFile(dir + "/DATA.VEC", c.text);
    }
    mdstest::Run r = sellick(dir, "DATA.VEC\necho.lst\ny\n0.5\nn\n");
    // Title, warnings and question are searched for as one piece, so a warning too many or too few
    // fails as well as a missing one.
    EXPECT_NE(r.screen.find(pad(c.title, 80) + "\n" + c.warned + "\n\nDo you wish to standardize the columns"),
              std::string::npos)
        << c.title << r.screen.substr(0, 2000);
  }
}

// Columns 65 to 80 of the heading hold the exponent and the tag.
TEST(Sellick, HeadingsOfTheSavedFiles) {
  const std::string dir = mdstest::dataCopyDir("sellick", "sellick-eight.vec");
  std::string data = mdstest::readFile(dir + "/DATA.VEC");
  const std::string title = "A heading that runs over the sixty-four columns of the saved one,  ENDS";
  // The new heading is 80 columns: the title of 71 characters padded to 76, then a tag of four.
  // Neither the end of the title nor the tag may reach the saved files.
  data.replace(0, data.find('\n'), pad(title, 76) + " CLS");
  mdstest::writeFile(dir + "/DATA.VEC", data);
  mdstest::Run r = sellick(dir, "DATA.VEC\necho.lst\ny\n0.5\ny\nX.VEC\nY.VEC\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The cut at 64 falls right after "one", so the comma and ENDS are lost.
  EXPECT_EQ(lines(mdstest::readFile(dir + "/X.VEC"))[0], title.substr(0, 64) + " alpha 0.50 BIPX");
  EXPECT_EQ(lines(mdstest::readFile(dir + "/Y.VEC"))[0], title.substr(0, 64) + " alpha 0.50 BIPY");
}

TEST(Sellick, StopsAndTheEndOfTheAnswers) {
  const std::string dir = mdstest::dataCopyDir("sellick", "sellick-eight.vec");
  // Builds a data file of any declared size, with rows of more than 21 values going on in a second
  // record of eight blanks. For n = 0 only the heading and the size record remain.
  auto matrix = [](const std::string& title, int n, int p) {
    char size[16];
    std::snprintf(size, sizeof size, "%3d%3d", n, p);
    std::string s = pad(title, 80) + "\n" + size + "\n";
    for (int i = 0; i < n; ++i) {
      s += "ROW BLUE";
      for (int k = 0; k < std::min(p, 21); ++k) s += "  1.0000    ";
      s += "\n";
      if (p > 21) {
        s += "        ";
        for (int k = 21; k < p; ++k) s += "  1.0000    ";
        s += "\n";
      }
    }
    return mdstest::crlf(s);
  };
  mdstest::writeFile(dir + "/ROWS.VEC", matrix("Too many rows", 111, 2));
  mdstest::writeFile(dir + "/COLS.VEC", matrix("Too many columns", 2, 41));
  mdstest::writeFile(dir + "/NONE.VEC", matrix("No rows", 0, 2));
  // The exponent is written without an E, as Fortran does for three digits: 0.10000+201 is
  // 1.0E200. Each value fits a double, but its square, 1.0E400, does not.
  mdstest::writeFile(dir + "/BIG.VEC", mdstest::crlf(pad("Too large", 80) + "\n  3  2\n" +
                                                     "A   BLUE 0.10000+201 0.20000+201\n"
                                                     "B   BLUE 0.30000+201 0.50000+201\n"
                                                     "C   BLUE 0.70000+201 0.11000+202\n"));
  const std::string save = "y\n0.5\ny\n";
  // The ending is the last text on the screen. With status 101 that is the unanswered question
  // itself, as the report goes to the error stream.
  struct Stop {
    const char* what;
    std::string input;
    int status;
    std::string ending;
    bool xFile, yFile;
  } cases[] = {
      {"blank data name", "\n", 1, "Input an existing file name " + mdstest::stopLines(1), false, false},
      {"blank echo name", "DATA.VEC\n\n", 2, "Input a new file name " + mdstest::stopLines(2), false, false},
      {"blank X name", "DATA.VEC\necho.lst\n" + save + "\n", 3, "Input a new file name " + mdstest::stopLines(3), false,
       false},
      {"blank Y name", "DATA.VEC\necho.lst\n" + save + "X.VEC\n\n", 4, "Input a new file name " + mdstest::stopLines(4),
       true, false},
      {"too many rows", "ROWS.VEC\necho.lst\n", 5,
       "\n\nBounds too large require  111 and    2 available  110 and   40" + mdstest::stopLines(5), false, false},
      {"too many columns", "COLS.VEC\necho.lst\n", 5,
       "\n\nBounds too large require    2 and   41 available  110 and   40" + mdstest::stopLines(5), false, false},
      {"no rows", "NONE.VEC\necho.lst\n", 9,
       "\n\nToo little data input, the data matrix is    0 by    2" + mdstest::stopLines(9), false, false},
      {"values whose cross products overflow", "BIG.VEC\necho.lst\nn\nn\n", 10,
       "\n\nThe data are too large to analyse, their cross products overflow" + mdstest::stopLines(10), false, false},
      {"not saved", "DATA.VEC\necho.lst\ny\n0.5\nn\n", 0, "[Y|N]? " + mdstest::stopLines(0), false, false},
      {"end at the data name", "", 101, "Input an existing file name ", false, false},
      {"end at the echo name", "DATA.VEC\n", 101, "Input a new file name ", false, false},
      {"end at the columns", "DATA.VEC\necho.lst\n", 101, "standardize the columns [Y|N]? ", false, false},
      {"end at the rows", "DATA.VEC\necho.lst\nn\n", 101, "standardize the rows [Y|N]? ", false, false},
      {"end at alpha", "DATA.VEC\necho.lst\ny\n", 101, "principal components ", false, false},
      {"end at saving", "DATA.VEC\necho.lst\ny\n0.5\n", 101, "save the vectors [Y|N]? ", false, false},
      {"end at the X name", "DATA.VEC\necho.lst\n" + save, 101, "Input a new file name ", false, false},
      {"end at the Y name", "DATA.VEC\necho.lst\n" + save + "X.VEC\n", 101, "Input a new file name ", true, false},
  };
  for (const Stop& c : cases) {
    // All cases share one folder, so files left by an earlier case would falsify the checks of
    // which outputs exist.
    for (const char* f : {"/echo.lst", "/X.VEC", "/Y.VEC"}) std::filesystem::remove(dir + f);
    mdstest::Run r = sellick(dir, c.input);
    EXPECT_FALSE(r.timedOut) << c.what;
    EXPECT_EQ(r.status, c.status) << c.what << r.errors;
    EXPECT_TRUE(r.screen.ends_with(c.ending)) << c.what << "\n" << r.screen;
    if (c.status == 101) {
      EXPECT_NE(r.errors.find("End of keyboard input"), std::string::npos) << c.what << r.errors;
    }
    EXPECT_EQ(std::filesystem::exists(dir + "/X.VEC"), c.xFile) << c.what;
    EXPECT_EQ(std::filesystem::exists(dir + "/Y.VEC"), c.yFile) << c.what;
    if (c.xFile) {
      // The X file is complete before the name of the Y file is asked for, so a stop at that
      // question still leaves all eight rows.
      EXPECT_EQ(readVecRecords(mdstest::readFile(dir + "/X.VEC")).rows.size(), 8u) << c.what;
    }
  }
}

}  // namespace
