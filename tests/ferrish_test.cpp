// Ferrish driven as a user drives it: a VEC or MAT table in a folder, the
// answers piped in, then the screen, the echo file, the stop and the UNF
// file compared to the character, and the UNF file read back by the
// unfolding program's reader with the values checked against the scaling
// computed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "capture.h"
#include "common/records.h"
#include "common/unffile.h"
#include "dialogue.h"
#include "drive.h"

namespace {

using mds::Label;
using mds::Str;
using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

using Values = std::vector<std::vector<double>>;

const std::string kBanner = "\n\nFerrish: rectangular matrices for unfolding";
const std::string kInputTitle = "Input of the contingency table [.VEC or .MAT]";
const std::string kOutputTitle = "Output of the unfolding matrix [.UNF]";
const std::string kGenerated = "\nAcronyms are being generated, insufficient or missing acronyms.";

std::string sizeRecord(std::size_t n, std::size_t m) {
  // The 3 in %3zu is a least width. 3 and 2 give "  3  2", but 120 and 120 run together as
  // "120120", so the two counts can be told apart by column position alone.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3zu%3zu", n, m);
  return buf;
}

// A VEC file: rows of 12-character fields, more than 25 values continued
// on records whose label columns are blank; then the labels given.
std::string vecFile(const std::string& heading, const Values& x, const std::vector<std::string>& labels) {
  // The width is taken from the first row, so the rows must be equally long. An empty table is
  // written as 0 by 0 instead of looking into a row that does not exist.
  std::string s = pad(heading, 80) + "\n" + sizeRecord(x.size(), x.empty() ? 0 : x[0].size()) + "\n";
  for (std::size_t i = 0; i < x.size(); ++i) {
    s += pad("R" + std::to_string(i + 1), 4) + "RED ";
    for (std::size_t j = 0; j < x[i].size(); ++j) {
      // The break comes before values 26, 51 and so on, not after the 25th. A row of exactly 25 or
      // 50 values then ends without a record that holds nothing but blanks.
      if (j > 0 && j % 25 == 0) s += "\n        ";
      char field[32];
      // Seven decimals keep -9.0000005 and -8.9999995 distinct from -9, which the test of missing
      // values needs. The width is a minimum: -1000 would take 13 characters and push the later
      // fields of its record out of place.
      std::snprintf(field, sizeof field, "%12.7f", x[i][j]);
      s += field;
    }
    s += "\n";
  }
  for (const std::string& l : labels) s += l + "\n";
  return crlf(s);
}

// The MAT counterpart of vecFile: whole numbers parted by a blank, a row on one record however
// wide, and no labels in the rows. The row labels therefore come first in `labels`, the column
// labels after them.
std::string matFile(const std::string& heading, const std::vector<std::vector<int>>& x,
                    const std::vector<std::string>& labels) {
  std::string s = pad(heading, 80) + "\n" + sizeRecord(x.size(), x.empty() ? 0 : x[0].size()) + "\n";
  for (const std::vector<int>& row : x) {
    for (int v : row) s += " " + std::to_string(v);
    s += "\n";
  }
  for (const std::string& l : labels) s += l + "\n";
  return crlf(s);
}

// What one run left behind. unfWritten stands beside the text because the tests of a stop must
// prove that no file was made, which an empty string cannot show.
struct Prepared {
  mdstest::Run run;
  std::string unf;
  std::string echo;
  bool unfWritten = false;
};

// Runs the program once in a folder made for the run. The results are looked for as T.UNF and
// ECHO.LST, so `answers` must give these names; an output under another name would count as not
// written.
Prepared prepare(const std::string& name, const std::string& text, const std::string& answers) {
  std::string dir = mdstest::freshDir("ferrish");
  writeFile(dir + "/" + name, text);
  Prepared p;
  p.run = mdstest::runProgram("ferrish", dir, answers);
  p.unfWritten = std::filesystem::exists(dir + "/T.UNF");
  p.unf = readFile(dir + "/T.UNF");
  p.echo = readFile(dir + "/ECHO.LST");
  return p;
}

// `scaling` carries its own line ends, one line for a question: "\n" accepts the first, "N\nN\n"
// declines both, and "" suits a run that stops before it asks. With a line too few, T.UNF would be
// taken as the answer to a question.
std::string answersFor(const std::string& name, const std::string& scaling) {
  return "ECHO.LST\n" + name + "\n" + scaling + "T.UNF\n\n";
}

std::string opening(const std::string& input) {
  return kBanner + mdstest::filePrompt(mdstest::kEchoTitle, false, "ECHO.LST") +
         mdstest::filePrompt(kInputTitle, true, input);
}
std::string identified(const std::string& heading) {
  return "\n\nData file is identified as\n" + pad(heading, 80) + "\n";
}
std::string question(const std::string& what) { return "\n\nDo you wish to standardize " + what + " [Y|N]? "; }
std::string closing() { return mdstest::filePrompt(kOutputTitle, false, "T.UNF") + mdstest::stopLines(0); }

// Screen text as the echo file holds it: each line after a blank.
std::string echoed(const std::string& screen) {
  // The first line gets its blank here, so copying starts after the first line break. "\n\nAb"
  // becomes a line of one blank, then " Ab". In a text without a break, find gives npos, and
  // adding 1 wraps to 0, so nothing is skipped.
  std::string s = " ";
  std::size_t start = screen.find('\n') + 1;
  for (std::size_t k = start; k < screen.size(); ++k)
    s += screen[k] == '\n' ? std::string("\r\n ") : std::string(1, screen[k]);
  return s + "\r\n";
}

// The UNF file read by the unfolding program's reader.
struct Unfolding {
  Str<80> heading;
  std::int32_t n = -1, m = -1;
  std::vector<double> d = std::vector<double>(static_cast<std::size_t>(mds::kUnfReaderLimit) * mds::kUnfReaderLimit);
  // The other label arrays are copied from rowAcr. This works because members are initialised in
  // the order of their declaration, so rowAcr has to stay ahead of them.
  std::vector<Label> rowAcr = std::vector<Label>(mds::kUnfReaderLimit), rowHalf = rowAcr, colAcr = rowAcr,
                     colHalf = rowAcr;
  std::string screen;
  int stop = -1;
  // i and j count from 1, and the values lie column after column, a full limit apart however few
  // rows are in use. With a limit of 110, at(2, 3) is element 2 * 110 + 1 = 221.
  double at(int i, int j) const {
    return d[static_cast<std::size_t>(j - 1) * mds::kUnfReaderLimit + static_cast<std::size_t>(i - 1)];
  }
};

// noteStop receives nothing but the stop number and hands it to readUnf through this variable. It
// returns instead of ending the process, so a test can go on after a refused file.
int lastStop = -1;
void noteStop(int stop) { lastStop = stop; }

Unfolding readUnf(const std::string& text) {
  Unfolding u;
  std::string path = mdstest::freshDir("ferrish-unf") + "/T.UNF";
  writeFile(path, text);
  mds::openOld(mds::kUnitIn, path);
  mdstest::ScreenAndEcho out;
  // Cleared before the read, or a stop left by an earlier file would be reported for this one.
  lastStop = -1;
  constexpr mds::UnfLimits kDrisket{mds::kUnfReaderLimit, mds::kUnfReaderLimit, 5, 6, 10, noteStop};
  mds::getUnfFile(mds::kUnitIn, kDrisket, u.heading, u.n, u.m, u.d, mds::kUnfReaderLimit, u.rowAcr, u.rowHalf, u.colAcr,
                  u.colHalf);
  out.finish();
  mds::closeUnit(mds::kUnitIn);
  u.screen = out.screen;
  u.stop = lastStop;
  return u;
}

// Each column onto [0, 1]; a column without range becomes 0.
Values scaledColumns(Values x) {
  // x is the function's own copy and is scaled in place, a column's range being complete before
  // its first value changes. At least one row is required, since x[0] gives the width and the
  // starting range.
  for (std::size_t j = 0; j < x[0].size(); ++j) {
    double lo = x[0][j], hi = x[0][j];
    for (const auto& row : x) lo = std::min(lo, row[j]), hi = std::max(hi, row[j]);
    // 2, 4, 6 become 0, 0.5, 1. In a constant column hi equals lo, and the condition keeps it from
    // 0 / 0.
    for (auto& row : x) row[j] = hi > lo ? (row[j] - lo) / (hi - lo) : 0.0;
  }
  return x;
}

// One range serves the whole table, so differences between columns survive. Over -3.5 to 10 the
// value 3 becomes 6.5 / 13.5, about 0.481, where scaling within a column from -3.5 to 3 would make
// it 1.
Values scaledTogether(Values x) {
  double lo = x[0][0], hi = x[0][0];
  for (const auto& row : x)
    for (double v : row) lo = std::min(lo, v), hi = std::max(hi, v);
  for (auto& row : x)
    for (double& v : row) v = hi > lo ? (v - lo) / (hi - lo) : 0.0;
  return x;
}

// A failed ASSERT leaves this function but not the calling test, which goes on to its own checks.
// Stop and sizes come first, because the loop would otherwise compare values of a table that was
// not read.
void expectValues(const Unfolding& u, const Values& want) {
  ASSERT_EQ(u.stop, -1) << u.screen;
  ASSERT_EQ(static_cast<std::size_t>(u.n), want.size());
  ASSERT_EQ(static_cast<std::size_t>(u.m), want[0].size());
  // The tolerance follows the nine significant digits in the file. Rounding moves a value near 0.5
  // by up to 5e-10 and one just above 100 by up to 5e-7; about 7.5e-9 and 5.05e-7 are allowed.
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t j = 0; j < want[i].size(); ++j)
      EXPECT_NEAR(u.at(static_cast<int>(i + 1), static_cast<int>(j + 1)), want[i][j],
                  5e-9 * (1.0 + std::fabs(want[i][j])))
          << i << " " << j;
}

TEST(Ferrish, ColumnsScaledToTheUnitRange) {
  const Values x = {{2.0, 1.0}, {4.0, 1.0}, {6.0, 1.0}};
  Prepared p = prepare("T.VEC", vecFile("Three by two", x, {"C1  BLUE", "C2"}), answersFor("T.VEC", "\n"));
  ASSERT_EQ(p.run.status, 0) << p.run.errors;
  const std::string dialogue = opening("T.VEC") + identified("Three by two") + question("the columns") +
                               "\nScales column  1 from range [   2.0000,   6.0000] to [0,1]"
                               "\nScales column  2 from range [   1.0000,   1.0000] to [0,1]";
  EXPECT_EQ(p.run.screen, dialogue + closing());
  // The file prompts are not in the echo, yet the banner is, although the screen shows it before
  // the echo file has a name.
  EXPECT_EQ(p.echo, echoed(kBanner + identified("Three by two") + question("the columns") +
                           "\nScales column  1 from range [   2.0000,   6.0000] to [0,1]"
                           "\nScales column  2 from range [   1.0000,   1.0000] to [0,1]"));
  // Row by row, one value a record; a column without range becomes 0.
  EXPECT_EQ(p.unf,
            crlf(pad("Three by two", 80) + "\n  3  2\n"
                                           " 0.000000000E+00\n 0.000000000E+00\n 0.500000000    \n 0.000000000E+00\n"
                                           "  1.00000000    \n 0.000000000E+00\n"
                                           "R1  RED \nR2  RED \nR3  RED \nC1  BLUE\nC2      \n"));
  Unfolding u = readUnf(p.unf);
  expectValues(u, scaledColumns(x));
  EXPECT_EQ(u.colAcr[0].view(), "C1  ");
  EXPECT_EQ(u.colHalf[0].view(), "BLUE");
  EXPECT_EQ(u.rowAcr[2].view(), "R3  ");
}

TEST(Ferrish, TheAnswersChooseTheScaling) {
  const Values x = {{1.5, -2.0, 7.25}, {3.0, 0.5, -1.0}, {2.0, 10.0, 4.0}, {-3.5, 1.0, 0.0}};
  const std::string columns =
      "\nScales column  1 from range [  -3.5000,   3.0000] to [0,1]"
      "\nScales column  2 from range [  -2.0000,  10.0000] to [0,1]"
      "\nScales column  3 from range [  -1.0000,   7.2500] to [0,1]";
  const std::string together = "\nScales entries from range [  -3.5000,  10.0000] to [0,1]";
  enum Scaling { kColumns, kTogether, kNone };
  struct Case {
    std::string answers;
    Scaling scaling;
  };
  // In these cases n and N decline, while an empty line and even X count as yes. The second
  // question follows a no to the first, so the first three cases bring one line and the last three
  // bring two.
  for (const Case& c : std::vector<Case>{{"\n", kColumns},
                                         {"y\n", kColumns},
                                         {"X\n", kColumns},
                                         {"n\nY\n", kTogether},
                                         {"N\n\n", kTogether},
                                         {"N\nn\n", kNone}}) {
    Prepared p = prepare("T.VEC", vecFile("Four by three", x, {}), answersFor("T.VEC", c.answers));
    ASSERT_EQ(p.run.status, 0) << p.run.errors;
    std::string screen = question("the columns");
    // Screen and echo part ways at a no: the echo gets "No" on a line of its own, the screen does
    // not. After a yes both hold the same text.
    std::string echo = screen;
    switch (c.scaling) {
      case kColumns:
        screen += columns;
        echo += columns;
        break;
      case kTogether:
        screen += question("all the values") + together;
        echo += "\nNo" + question("all the values") + together;
        break;
      case kNone:
        screen += question("all the values");
        echo += "\nNo" + question("all the values") + "\nNo";
        break;
    }
    EXPECT_EQ(p.run.screen, opening("T.VEC") + identified("Four by three") + kGenerated + screen + closing())
        << c.answers;
    EXPECT_EQ(p.echo, echoed(kBanner + identified("Four by three") + echo)) << c.answers;
    expectValues(readUnf(p.unf), c.scaling == kColumns    ? scaledColumns(x)
                                 : c.scaling == kTogether ? scaledTogether(x)
                                                          : x);
  }
}

TEST(Ferrish, MissingValuesEndTheRunBeforeTheFileIsWritten) {
  struct Case {
    std::string name, heading, text;
    bool missing;
  };
  const std::vector<std::string> none;
  // -9 marks a missing value, with some slack for reals: 5e-7 to either side still counts, 2e-6
  // does not, and -9.1 is an ordinary value. In a MAT file the neighbours -8 and -10 are ordinary
  // too.
  for (const Case& c : std::vector<Case>{
           {"T.VEC", "Reals", vecFile("Reals", {{1.0, 2.0}, {3.0, -9.0000005}}, none), true},
           {"T.VEC", "Reals", vecFile("Reals", {{1.0, -8.9999995}, {3.0, 4.0}}, none), true},
           {"T.VEC", "Reals", vecFile("Reals", {{1.0, 2.0}, {3.0, -9.1}}, none), false},
           {"T.VEC", "Reals", vecFile("Reals", {{1.0, 2.0}, {3.0, -8.999998}}, none), false},
           {"T.MAT", "Whole", matFile("Whole", {{1, 2}, {-9, 4}}, none), true},
           {"T.MAT", "Whole", matFile("Whole", {{1, -8}, {-10, 4}}, none), false},
       }) {
    Prepared p = prepare(c.name, c.text, answersFor(c.name, "N\nN\n"));
    if (c.missing) {
      EXPECT_EQ(p.run.status, 4) << c.text;
      // The table has no column labels, yet neither the message on generated acronyms nor a
      // question is expected here: the values are checked before the labels are dealt with.
      EXPECT_EQ(p.run.screen, opening(c.name) + identified(c.heading) + "\nMissing value, unsuitable for DRISKET" +
                                  mdstest::stopLines(4));
      EXPECT_EQ(p.echo.find("Missing"), std::string::npos);
      EXPECT_FALSE(p.unfWritten);
    } else {
      EXPECT_EQ(p.run.status, 0) << c.text << p.run.errors;
      EXPECT_TRUE(p.unfWritten);
    }
  }
  // The missing value of the first row stops the run before a short file
  // is noticed.
  std::string shortFile = crlf(pad("Short", 80) + "\n  3  2\n-9 1\n");
  // The sizes promise three rows and the file has one. Status 4 instead of 101 shows that the
  // values are checked while the rows are read, not once the whole table is in.
  Prepared p = prepare("S.MAT", shortFile, answersFor("S.MAT", ""));
  EXPECT_EQ(p.run.status, 4);
  // A short file without one ends with the platform's report.
  p = prepare("S.MAT", crlf(pad("Short", 80) + "\n  3  2\n1 1\n"), answersFor("S.MAT", ""));
  EXPECT_EQ(p.run.status, 101);
  EXPECT_NE(p.run.errors.find("End of file on unit 4"), std::string::npos) << p.run.errors;
  EXPECT_FALSE(p.unfWritten);
}

TEST(Ferrish, LabelsOfAMatrixFileAreReadOrGenerated) {
  const std::vector<std::vector<int>> x = {{1, 2, 3}, {4, 5, 6}};
  struct Case {
    std::vector<std::string> labels;
    std::string messages;
    std::string written;
  };
  // A group of labels is taken whole or not at all. One label for two rows is dropped, and the
  // rows become 001I and 002I. With both row labels present, a single CA for three columns is
  // dropped as well, and the columns become 001A to 003A. Labels that are kept are filled up to
  // eight columns.
  for (const Case& c : std::vector<Case>{
           {{}, kGenerated + kGenerated, "001I    \n002I    \n001A    \n002A    \n003A    \n"},
           {{"ONE "}, kGenerated + kGenerated, "001I    \n002I    \n001A    \n002A    \n003A    \n"},
           {{"ONE ", "TWO ", "CA"}, kGenerated, "ONE     \nTWO     \n001A    \n002A    \n003A    \n"},
           {{"ONE GREE", "TWO ", "CA", "CB  PINK", "CC"}, "", "ONE GREE\nTWO     \nCA      \nCB  PINK\nCC      \n"},
       }) {
    Prepared p = prepare("T.MAT", matFile("Counts", x, c.labels), answersFor("T.MAT", "N\nN\n"));
    ASSERT_EQ(p.run.status, 0) << p.run.errors;
    EXPECT_EQ(p.run.screen, opening("T.MAT") + identified("Counts") + c.messages + question("the columns") +
                                question("all the values") + closing());
    EXPECT_EQ(p.unf, crlf(pad("Counts", 80) +
                          "\n  2  3\n"
                          "  1.00000000    \n  2.00000000    \n  3.00000000    \n"
                          "  4.00000000    \n  5.00000000    \n  6.00000000    \n" +
                          c.written));
  }
}

TEST(Ferrish, TheKindOfFileByItsNameOrItsThirdRecord) {
  const std::string warnings =
      "\nWarning extension DAT given, while vec expected\nWarning extension DAT given, while mat expected";
  struct Case {
    std::string name, text, probe;
  };
  const std::string vec = vecFile("Reals", {{1.5, 2.5}}, {"X", "Y"});
  // A VEC file has the row label in the row, a MAT file needs it in the list. With A in front, X
  // and Y are the column labels of both files, so one check of colAcr[1] fits either.
  const std::string mat = matFile("Whole", {{1, 2}}, {"A", "X", "Y"});
  for (const Case& c : std::vector<Case>{
           {"T.DAT", vec, warnings + "\nAssumes vector format\n"},
           {"T.DAT", mat, warnings + "\nAssumes matrix format\n"},
           {"t.vec", vec, ""},
           {"T.mat", mat, ""},
       }) {
    Prepared p = prepare(c.name, c.text, answersFor(c.name, "N\nN\n"));
    ASSERT_EQ(p.run.status, 0) << p.run.errors;
    const std::string heading = c.text == vec ? "Reals" : "Whole";
    EXPECT_EQ(p.run.screen, opening(c.name) + c.probe + identified(heading) + question("the columns") +
                                question("all the values") + closing());
    Unfolding u = readUnf(p.unf);
    expectValues(u, c.text == vec ? Values{{1.5, 2.5}} : Values{{1.0, 2.0}});
    EXPECT_EQ(u.colAcr[1].view(), "Y   ");
  }
}

TEST(Ferrish, WideTablesAndTheBounds) {
  // More than 24 columns: the warning; more than 25: the rows read on from
  // their further records.
  for (std::size_t m : {25u, 30u, 50u}) {
    Values wide(3, std::vector<double>(m));
    // Eighths are exact in binary and fit the seven decimals of a field. No two values are equal,
    // so one read from the wrong continuation record is noticed.
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < m; ++j) wide[i][j] = static_cast<double>(i * 100 + j) / 8.0;
    Prepared p = prepare("W.VEC", vecFile("Wide", wide, {}), answersFor("W.VEC", "N\nN\n"));
    ASSERT_EQ(p.run.status, 0) << p.run.errors;
    EXPECT_EQ(p.run.screen, opening("W.VEC") + identified("Wide") + "\n\nWarning format overload!!\n" + kGenerated +
                                question("the columns") + question("all the values") + closing());
    expectValues(readUnf(p.unf), wide);
  }
  // The bounds: columns first in the message, then rows.
  struct Case {
    std::string name, text, tail;
  };
  // These files end after the sizes, so stop 3 instead of an end-of-file report shows that the
  // bounds are checked before a row is read. "  3121" means 3 rows by 121 columns. The overload
  // warning comes first for the wide VEC file, but not for the tall one or the MAT file.
  for (const Case& c : std::vector<Case>{
           {"B.VEC", crlf(pad("Big", 80) + "\n  3121\n"),
            "\n\nWarning format overload!!\n\n\nBounds too large require  121   3 available  120"},
           {"B.VEC", crlf(pad("Big", 80) + "\n121  3\n"), "\n\nBounds too large require    3 121 available  120"},
           {"B.MAT", crlf(pad("Big", 80) + "\n  3121\n"), "\n\nBounds too large require  121   3 available  120"},
       }) {
    Prepared b = prepare(c.name, c.text, answersFor(c.name, ""));
    EXPECT_EQ(b.run.status, 3);
    EXPECT_EQ(b.run.screen, opening(c.name) + identified("Big") + c.tail + mdstest::stopLines(3));
    // echoed() opens with a line of one blank. Dropping its three characters, blank, CR and LF,
    // leaves the text that must end the echo file.
    EXPECT_TRUE(b.echo.ends_with(echoed(c.tail).substr(3)));
    EXPECT_FALSE(b.unfWritten);
  }
}

TEST(Ferrish, TablesAtTheLimits) {
  // 110 by 110, the most that the unfolding reads; columns from 100 on show
  // asterisks in the scaling message.
  std::vector<std::vector<int>> x(110, std::vector<int>(110));
  // 13 and 50 have no common factor, so 50 successive rows run through the remainders 0 to 49 in
  // each column. The range is thus the same everywhere, and the scaling messages differ in the
  // column number alone.
  for (std::size_t i = 0; i < 110; ++i)
    for (std::size_t j = 0; j < 110; ++j) x[i][j] = static_cast<int>((i * 13 + j * 7) % 50);
  Prepared p = prepare("L.MAT", matFile("Largest read", x, {}), answersFor("L.MAT", "Y\n"));
  ASSERT_EQ(p.run.status, 0) << p.run.errors;
  EXPECT_NE(p.run.screen.find("\nScales column 99 from range [   0.0000,  49.0000] to [0,1]"
                              "\nScales column ** from range [   0.0000,  49.0000] to [0,1]"),
            std::string::npos);
  Values want(110, std::vector<double>(110));
  for (std::size_t i = 0; i < 110; ++i)
    for (std::size_t j = 0; j < 110; ++j) want[i][j] = x[i][j];
  Unfolding u = readUnf(p.unf);
  expectValues(u, scaledColumns(want));
  EXPECT_EQ(u.rowAcr[109].view(), "110I");
  EXPECT_EQ(u.colAcr[109].view(), "110A");
  // 120 by 120 is written whole; the unfolding's reader refuses it.
  x.assign(120, std::vector<int>(120, 3));
  p = prepare("L.MAT", matFile("Largest written", x, {}), answersFor("L.MAT", "N\nN\n"));
  ASSERT_EQ(p.run.status, 0) << p.run.errors;
  EXPECT_EQ(p.unf.substr(82, 8), "120120\r\n");
  // Two records of heading and sizes, 14400 values at one a record and 240 labels make 14642 line
  // ends, so nothing was cut at the reader's limit.
  EXPECT_EQ(std::count(p.unf.begin(), p.unf.end(), '\n'), 2 + 120 * 120 + 240);
  EXPECT_EQ(readUnf(p.unf).stop, 5);
}

TEST(Ferrish, StopsOfTheDialogue) {
  const std::string vec = vecFile("Reals", {{1.5, 2.5}}, {});
  struct Case {
    std::string name, text, answers;
    int stop;
    std::string tail;
  };
  const std::string echoPrompt = "\n\n" + pad(mdstest::kEchoTitle, 55) + "\nInput a new file name ";
  // A blank echo name is asked for once more and gives stop 1 when blank again; a blank input or
  // output name ends the run at once, with 2 or 5. A table with a zero or negative count stops
  // with 6 before a question is put, even if labels follow the sizes.
  for (const Case& c : std::vector<Case>{
           {"T.VEC", vec, "\n\n", 1, echoPrompt + echoPrompt},
           {"T.VEC", vec, "ECHO.LST\n\n", 2, "\nInput an existing file name "},
           {"T.VEC", vec, "ECHO.LST\nT.VEC\nN\nN\n\n", 5, "\nInput a new file name "},
           {"N.MAT", crlf(pad("Odd", 80) + "\n  2 -1\n"), "ECHO.LST\nN.MAT\n", 6,
            "\n\nA table of    2 rows by   -1 columns has nothing to unfold\n"},
           {"N.VEC", crlf(pad("Odd", 80) + "\n  0  3\n"), "ECHO.LST\nN.VEC\n", 6,
            "\n\nA table of    0 rows by    3 columns has nothing to unfold\n"},
           {"N.MAT", crlf(pad("Odd", 80) + "\n  2  0\nR1\nR2\n"), "ECHO.LST\nN.MAT\n", 6,
            "\n\nA table of    2 rows by    0 columns has nothing to unfold\n"},
       }) {
    Prepared p = prepare(c.name, c.text, c.answers);
    EXPECT_EQ(p.run.status, c.stop) << c.answers;
    EXPECT_TRUE(p.run.screen.ends_with(c.tail + mdstest::stopLines(c.stop))) << p.run.screen;
    EXPECT_FALSE(p.unfWritten);
  }
  // The keyboard ending at a question or at the last prompt ends the run
  // with the platform's report, and no file is left.
  for (const std::string answers : {"ECHO.LST\nT.VEC\n", "ECHO.LST\nT.VEC\nN\n", "ECHO.LST\nT.VEC\nY\n"}) {
    Prepared p = prepare("T.VEC", vec, answers);
    EXPECT_EQ(p.run.status, 101) << answers;
    EXPECT_FALSE(p.run.timedOut);
    EXPECT_NE(p.run.errors.find("End of keyboard input"), std::string::npos) << p.run.errors;
    EXPECT_FALSE(p.unfWritten);
  }
  // One blank answer to the echo prompt asks once more.
  Prepared p = prepare("T.VEC", vec, "\nECHO.LST\nT.VEC\nN\nN\nT.UNF\n\n");
  ASSERT_EQ(p.run.status, 0) << p.run.errors;
  EXPECT_TRUE(p.run.screen.starts_with(kBanner + "\n\n" + pad(mdstest::kEchoTitle, 55) + "\nInput a new file name " +
                                       mdstest::filePrompt(mdstest::kEchoTitle, false, "ECHO.LST")));
  EXPECT_TRUE(p.unfWritten);
}

}  // namespace
