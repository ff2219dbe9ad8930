// Tolvane driven as a user drives it: an information vector in, the column
// types, exponents and choices answered at the keyboard, then its screen,
// echo file and files of dissimilarities compared with the dialogue's text
// and with the scores, the eigen weighting and the weighted sums computed
// independently in R (tests/data/tolvane_reference.R).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafiles.h"
#include "dialogue.h"
#include "drive.h"
#include "mixeddata.h"
#include "reference.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

const std::string kTitleData = "Input of the information vector [.VEC]";
const std::string kTitleDis = "File of standard dissimilarities for MDS [.DIS]";
const std::string kOrdOrCat = "\nOrdinal (ranked)  or Categorical (classification) data [ORD,CAT] ";
const std::string kStandardise = "Do you wish to standardize the continuous and ordinal variables [Y|N]? ";
const std::string kAttributes = "Do you require dissimilarities for the attributes as well [Y|N]? ";
const std::string kAlpha1 = "Input alpha exponent for continuous, continuous v ordinal and ordinal ";
const std::string kAlpha2 = "Input alpha exponent for binary, binary v categorical and categorical ";
const std::string kAlpha3 = "Input alpha exponent for cts v cat (or bin) and ordinal v cat (or bin) ";
const std::string kBetaCts = "Input bethe exponent for continuous ";
const std::string kBetaOrd = "Input bethe exponent for ordinal ";

const mdstest::ReferenceCases& reference() { return mdstest::referenceCases("tolvane_reference.txt"); }

// A run on DATA.VEC: its name, the echo file's, then the answers.
mdstest::Run tolvane(const std::string& dir, const std::string& answers) {
  return mdstest::runProgram("tolvane", dir, "DATA.VEC\necho.txt\n" + answers + "\n");
}

// The echo file's records.
std::vector<std::string> echoRecords(const std::string& dir) { return mdstest::records(readFile(dir + "/echo.txt")); }

// The weights of each table of the echo file, in the objects' own order.
std::vector<std::vector<double>> weightTables(const std::vector<std::string>& echo) {
  std::vector<std::vector<double>> tables;
  for (std::size_t r = 0; r < echo.size(); ++r) {
    if (echo[r] != " Normalised weights               Sorted Normalised weights") continue;
    std::vector<double> t;
    for (std::size_t k = r + 1; k < echo.size() && echo[k].size() > 31; ++k)
      t.push_back(std::strtod(echo[k].substr(15, 16).c_str(), nullptr));
    tables.push_back(t);
  }
  return tables;
}

// The list of real positive eigenvalues on the echo file.
std::vector<double> eigenvalueList(const std::vector<std::string>& echo) {
  std::vector<double> list;
  for (std::size_t r = 0; r < echo.size(); ++r)
    if (echo[r] == " Real positive eigen values ")
      for (std::size_t k = r + 1; k < echo.size() && echo[k].size() == 21; ++k)
        list.push_back(std::strtod(echo[k].substr(5).c_str(), nullptr));
  return list;
}

// The dialogue up to the scores, byte for byte: the rows as read, a column
// typed by the user, the table of types, the scaling, the exponents asked
// by the types present; then an exponent of 0 for two individuals that
// agree on a continuous column ends the run.
TEST(Tolvane, DialogueToTheScores) {
  const std::string heading = "Three pupils";
  std::string dir = mdstest::infoVectorDir(
      "dialogue", heading, {{"A1  RED ", {1.5, 2, 1, 1}}, {"A2      ", {1.5, 3, 0, 2}}, {"A3      ", {4.0, 2, 1, 2}}},
      {"LEN CTS ", "MARK    ", "PASS    ", "COL CAT "});
  mdstest::Run r = tolvane(dir, "ord\nY\n1\n1\n1\n0\n1\n");
  ASSERT_EQ(r.status, 3) << r.errors;

  const std::vector<std::string> rows = {"Coordinates A1   RED       1.500      2.000      1.000      1.000 ",
                                         "Coordinates A2             1.500      3.000      0.000      2.000 ",
                                         "Coordinates A3             4.000      2.000      1.000      2.000 "};
  const std::vector<std::string> columns = {
      "Column  1 known as LEN  CTS  is of type CTS", "Column  2 known as MARK      is of type ORD",
      "Column  3 known as PASS      is of type BIN", "Column  4 known as COL  CAT  is of type CAT"};
  const std::vector<std::string> ranges = {"Scales CTS column  1 from range [     1.500,     4.000] to [0,1]",
                                           "Scales ORD column  2 from range [     2.000,     3.000] to [0,1]"};
  const std::vector<std::string> error = {"Source of error ", "Individuals   1  2 attribute   1",
                                          "Values agree   0.0000  0.0000 yet negative exponent",
                                          "Exponentiation error"};
  std::string screen = "\n\nTolvane: dissimilarities from mixed-type data by eigen weighting" +
                       mdstest::filePrompt(kTitleData, true, "DATA.VEC") +
                       mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") +
                       "\n\nData file is identified as\n" + pad(heading, 80) + "\nInputs a   3 by   4 vector.\n";
  for (const std::string& row : rows) screen += "\n" + row;
  screen += "\n\nIs column  2 called MARK     containing\n   2.0000    3.0000    2.0000 " + kOrdOrCat + "\n ";
  for (const std::string& c : columns) screen += "\n" + c;
  screen += "\n\n" + kStandardise + "\n";
  for (const std::string& range : ranges) screen += "\n" + range;
  screen += "\n \n" + kAlpha1 + "\n" + kAlpha3 + "\n" + kAlpha2 + "\n" + kBetaCts + "\n" + kBetaOrd;
  for (const std::string& e : error) screen += "\n" + e;
  EXPECT_EQ(r.screen, screen + mdstest::stopLines(3));

  std::string echo =
      " \n Tolvane: dissimilarities from mixed-type data by eigen weighting\n \n Data file is identified as\n " +
      pad(heading, 80) + "\n Inputs a   3 by   4 vector.\n \n";
  for (const std::string& row : rows) echo += " " + row + "\n";
  echo += "  \n";
  for (const std::string& c : columns) echo += " " + c + "\n";
  echo += " \n " + kStandardise + "\n \n";
  for (const std::string& range : ranges) echo += " " + range + "\n";
  echo += "  \n";
  for (const std::string& q : {kAlpha1, kAlpha3, kAlpha2}) echo += " " + q + "\n      1.00\n";
  echo += " " + kBetaCts + "\n      0.00\n " + kBetaOrd + "\n      1.00\n";
  for (const std::string& e : error) echo += " " + e + "\n";
  EXPECT_EQ(readFile(dir + "/echo.txt"), crlf(echo));
}

// Ten individuals in four attributes of the four types, scaled: the
// product has order 4, one real positive eigenvalue beside a complex pair
// and a negative one, so the number of eigenvalues is not asked; one file
// of 45 individual and one of 6 attribute dissimilarities.
TEST(Tolvane, FourTypesAgainstIndependentFigures) {
  std::string dir = mdstest::dataCopyDir("mixed", "tolvane-mixed.vec");
  // Exponents: alpha 1, 3, 2 in the order of the first pair of each class,
  // then beta for the continuous and the ordinal column.
  mdstest::Run r = tolvane(dir, "Y\n1.5\n0.5\n2\n2\n1\nx\nY\nind.dis\natt.dis\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  std::vector<std::string> echo = echoRecords(dir);
  mdstest::expectNine(eigenvalueList(echo), reference().at("mixed_eigenvalues"), "eigenvalues");
  EXPECT_EQ(r.screen.find("How many eigen values"), std::string::npos);
  std::vector<std::vector<double>> tables = weightTables(echo);
  ASSERT_EQ(tables.size(), 2u);
  mdstest::expectNine(tables[0], reference().at("mixed_w1"), "attribute weights");
  mdstest::expectNine(tables[1], reference().at("mixed_v1"), "individual weights");
  EXPECT_EQ(r.screen.find("Negative weights"), std::string::npos);

  const std::string tagged = pad("Ten households in four mixed attributes", 61);
  mdstest::DisFile ind = mdstest::readDisFile(dir + "/ind.dis", 45);
  EXPECT_EQ(ind.heading, tagged + " Ind  WEX" + pad("", 10));
  EXPECT_EQ(ind.size, " 10");
  mdstest::expectNine(ind.values, reference().at("mixed_individuals1"), "individuals");
  EXPECT_EQ(ind.labels, (std::vector<std::string>{"H01 RED ", "H02 BLUE", "H03     ", "H04 RED ", "H05     ",
                                                  "H06 GREE", "H07     ", "H08 BLUE", "H09     ", "H10 GREE"}));
  mdstest::DisFile att = mdstest::readDisFile(dir + "/att.dis", 6);
  EXPECT_EQ(att.heading, tagged + " Att  WEX" + pad("", 10));
  EXPECT_EQ(att.size, "  4");
  mdstest::expectNine(att.values, reference().at("mixed_attributes1"), "attributes");
  EXPECT_EQ(att.labels, (std::vector<std::string>{"INC CTS ", "SIZEORD ", "CAR     ", "REG cat "}));

  // The answer x is asked again; the answer is echoed on both.
  std::string asked = "\n\n" + kAttributes;
  EXPECT_NE(r.screen.find(asked + asked + "\nY\n\nSelected eigen value is   191.918056    \n"), std::string::npos)
      << r.screen;
  EXPECT_NE(readFile(dir + "/echo.txt")
                .find(crlf(" \n " + kAttributes + "\n \n " + kAttributes + "\n Y\n \n Selected eigen value is")),
            std::string::npos);
}

// More attributes than individuals: the product has the order of the
// individuals and the attribute weights come from C V. Two eigenvalues; the
// second weights turn a dissimilarity negative, which ends the run in the
// middle of its file.
TEST(Tolvane, MoreAttributesThanIndividuals) {
  std::string dir = mdstest::dataCopyDir("wide", "tolvane-wide.vec");
  // An answer other than Y leaves the data unscaled.
  mdstest::Run r = tolvane(dir, "x\n1\n2\n0.5\n1.5\n3\n7\ny\ni1.dis\na1.dis\ni2.dis\n");
  EXPECT_EQ(r.status, 9) << r.errors;
  EXPECT_EQ(r.screen.find("Scales"), std::string::npos);
  std::vector<std::string> echo = echoRecords(dir);
  mdstest::expectNine(eigenvalueList(echo), reference().at("wide_eigenvalues"), "eigenvalues");
  const std::string count =
      "It is usual to accept the maximum eigen value.\nHow many eigen values are of interest [< 3]? ";
  EXPECT_NE(r.screen.find("\n\n" + count + "\n 2\n"), std::string::npos) << r.screen;
  std::vector<std::vector<double>> tables = weightTables(echo);
  ASSERT_EQ(tables.size(), 3u);
  mdstest::expectNine(tables[0], reference().at("wide_w1"), "first attribute weights");
  mdstest::expectNine(tables[1], reference().at("wide_v1"), "first individual weights");
  mdstest::expectNine(tables[2], reference().at("wide_w2"), "second attribute weights");

  const std::string tagged = pad("Four sites in six attributes", 61);
  mdstest::DisFile i1 = mdstest::readDisFile(dir + "/i1.dis", 6);
  EXPECT_EQ(i1.heading, tagged + " In1  WEX" + pad("", 10));
  EXPECT_EQ(i1.size, "  4");
  mdstest::expectNine(i1.values, reference().at("wide_individuals1"), "first individuals");
  EXPECT_EQ(i1.labels, (std::vector<std::string>{"S1      ", "S2      ", "S3      ", "S4      "}));
  mdstest::DisFile a1 = mdstest::readDisFile(dir + "/a1.dis", 15);
  EXPECT_EQ(a1.heading, tagged + " At1  WEX" + pad("", 10));
  EXPECT_EQ(a1.size, "  6");
  mdstest::expectNine(a1.values, reference().at("wide_attributes1"), "first attributes");
  EXPECT_EQ(a1.labels.size(), 6u);

  // The second file holds what came before the negative value.
  const std::vector<double>& second = reference().at("wide_individuals2");
  ASSERT_LT(second[1], 0.0);
  std::vector<std::string> i2 = mdstest::records(readFile(dir + "/i2.dis"));
  ASSERT_EQ(i2.size(), 3u);
  EXPECT_EQ(i2[0], tagged + " In2  WEX" + pad("", 10));
  mdstest::expectNine({std::strtod(i2[2].c_str(), nullptr)}, {second[0]}, "second individuals");
  const std::string negative = "Negative!!  3 1 -0.1065334    ";
  EXPECT_NEAR(std::strtod(negative.substr(16).c_str(), nullptr), second[1], 1e-7);
  EXPECT_TRUE(r.screen.ends_with("\nFile is  " + pad("i2.dis", 20) + "\n" + negative + mdstest::stopLines(9)))
      << r.screen;
  EXPECT_TRUE(
      readFile(dir + "/echo.txt")
          .ends_with(crlf(" Negative weights may cause an imaginery dissimilarity? \n  \n " + negative + "\n")));

  // Asking for no eigenvalue takes one: the files are numbered by none.
  dir = mdstest::dataCopyDir("wide", "tolvane-wide.vec");
  r = tolvane(dir, "n\n1\n2\n0.5\n1.5\n3\n0\nn\nind.dis\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find("\n\n" + count + "\n 1\n"), std::string::npos);
  EXPECT_EQ(weightTables(echoRecords(dir)).size(), 1u);
  mdstest::DisFile ind = mdstest::readDisFile(dir + "/ind.dis", 6);
  EXPECT_EQ(ind.heading, tagged + " Ind  WEX" + pad("", 10));
  mdstest::expectNine(ind.values, reference().at("wide_individuals1"), "one eigenvalue");
  EXPECT_EQ(r.screen.find("File is  ", r.screen.find("ind.dis") + 1), std::string::npos);
}

// The questions that the types present ask, and those they do not.
TEST(Tolvane, ExponentsAskedByTheTypes) {
  struct Case {
    const char* what;
    std::vector<std::string> labels;
    std::vector<std::vector<double>> rows;
    std::string answers;
    std::vector<std::string> asked;
  } cases[] = {
      {"binary and categorical only", {"B   BIN ", "C   CAT "}, {{0, 1}, {1, 2}, {1, 3}, {0, 1}}, "2\n", {kAlpha2}},
      {"continuous only",
       {"X   CTS ", "Y   CTS "},
       {{0.5, 1.5}, {2.5, 0.25}, {1.25, 3.5}},
       "N\n1\n1\n",
       {kStandardise, kAlpha1, kBetaCts}},
      {"ordinal and categorical",
       {"R   ORD ", "C   CAT "},
       {{1, 1}, {2, 2}, {3, 1}, {4, 2}},
       "N\n1\n1\n1\n1\n",
       {kStandardise, kAlpha1, kAlpha3, kAlpha2, kBetaOrd}},
  };
  const std::string all[] = {kStandardise, kAlpha1, kAlpha2, kAlpha3, kBetaCts, kBetaOrd};
  for (const Case& c : cases) {
    std::vector<mdstest::VecRow> rows;
    for (std::size_t i = 0; i < c.rows.size(); ++i) rows.push_back({"I" + std::to_string(i + 1), c.rows[i]});
    std::string dir = mdstest::infoVectorDir("asked", "Asked", rows, c.labels);
    mdstest::Run r = tolvane(dir, c.answers + "1\nN\nout.dis\n");
    std::size_t at = 0;
    for (const std::string& q : c.asked) {
      at = r.screen.find("\n" + q, at);
      EXPECT_NE(at, std::string::npos) << c.what << ": " << q << r.screen;
    }
    for (const std::string& q : all) {
      if (std::find(c.asked.begin(), c.asked.end(), q) == c.asked.end()) {
        EXPECT_EQ(r.screen.find(q), std::string::npos) << c.what << ": " << q;
      }
    }
    EXPECT_TRUE(r.status == 0 || r.status == 9 || r.status == 6) << c.what << r.screen;
  }
}

// An exponent of zero for a class of attribute pairs present fails on the
// score of an attribute with itself, without naming a pair; an exponent so
// large that the scores overflow leaves the eigen routine nothing to solve;
// one that brings their product to the edge of overflow still lets the
// eigen routine return, and the run goes on to its end.
TEST(Tolvane, ExponentFailures) {
  std::string dir = mdstest::infoVectorDir(
      "alpha", "Alpha", {{"I1", {0.5, 1.5}}, {"I2", {2.5, 0.25}}, {"I3", {1.25, 3.5}}}, {"X   CTS ", "Y   CTS "});
  mdstest::Run r = tolvane(dir, "N\n0\n1\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(r.screen.ends_with("\n" + kBetaCts + "\nExponentiation error" + mdstest::stopLines(3))) << r.screen;
  EXPECT_EQ(r.screen.find("Source of error"), std::string::npos);

  r = tolvane(dir, "N\n1\n10000\n");
  EXPECT_EQ(r.status, 6);
  const std::string failed =
      "\n\n  2 Error return from eigen routine\n\n\n\n This matrix may cause problems, refer it to Tavi Quillon\n\n\n "
      "\nReal positive eigen values \nNo appropriate eigen values located";
  EXPECT_TRUE(r.screen.ends_with(failed + mdstest::stopLines(6))) << r.screen;
  EXPECT_TRUE(readFile(dir + "/echo.txt")
                  .ends_with(crlf("   2 Error return from eigen routine\n \n \n \n  This matrix may cause problems, "
                                  "refer it to Tavi Quillon\n \n \n  \n Real positive eigen values \n"
                                  " No appropriate eigen values located\n")));
  // Of the order of the individuals, the first line only.
  dir = mdstest::infoVectorDir("alpha", "Alpha", {{"I1", {0.5, 1.5, 2.5}}, {"I2", {2.5, 0.25, 0.75}}},
                               {"X   CTS ", "Y   CTS ", "Z   CTS "});
  r = tolvane(dir, "N\n1\n10000\n");
  EXPECT_EQ(r.status, 6);
  EXPECT_TRUE(
      r.screen.ends_with("\n\n  2 Error return from eigen routine\n\n \nReal positive eigen values \n"
                         "No appropriate eigen values located" +
                         mdstest::stopLines(6)))
      << r.screen;

  dir = mdstest::infoVectorDir("edge", "Edge",
                               {{"I1", {0.5, 1.5, 3.5}}, {"I2", {2.5, 4.5, 1.5}}, {"I3", {9.5, 7.5, 5.5}}},
                               {"A   CTS ", "B   CTS ", "C   CTS "});
  r = tolvane(dir, "N\n1\n321.8\n1\nN\nout.dis\n");
  ASSERT_FALSE(r.timedOut);
  EXPECT_TRUE(r.status == 0 || r.status == 6) << r.status << r.errors;
  EXPECT_NE(r.screen.find("\nReal positive eigen values \n"), std::string::npos) << r.screen;
}

// A row of more than 25 values goes on over further records.
TEST(Tolvane, RowsOfMoreThanTwentyFiveValues) {
  std::vector<double> first, second;
  for (int k = 1; k <= 27; ++k) {
    first.push_back(k + 0.5);
    second.push_back(2.0 * k + 0.25);
  }
  std::string dir = mdstest::infoVectorDir("long", "Long rows", {{"L1", first}, {"L2", second}}, {});
  mdstest::Run r = tolvane(dir, "N\n1\n1\nN\n\n");
  EXPECT_EQ(r.status, 5) << r.errors;
  std::string shown = "\nCoordinates L2" + pad("", 7);
  for (int k = 1; k <= 27; ++k) {
    if (k > 1 && k % 5 == 1) shown += "\n" + pad("", 21);
    char f[16];
    std::snprintf(f, sizeof f, " %10.3f", second[static_cast<std::size_t>(k - 1)]);
    shown += f;
  }
  EXPECT_NE(r.screen.find(shown + " \n\nAcronyms are being generated"), std::string::npos) << r.screen;
  EXPECT_NE(r.screen.find("\nColumn 27 known as 027A A    is of type CTS"), std::string::npos);
  EXPECT_TRUE(r.screen.ends_with("\n\n" + pad(kTitleDis, 55) + "\nInput a new file name " + mdstest::stopLines(5)))
      << r.screen;
}

TEST(Tolvane, Stops) {
  struct Case {
    const char* what;
    std::string file;  // DATA.VEC
    std::string answers;
    int stop;
    std::string message;
  } cases[] = {
      {"no data file", "", "\n", 1, ""},
      {"no echo file", "", "DATA.VEC\n\n", 2, ""},
      {"201 individuals", crlf(pad("Big", 80) + "\n201  2\n"), "DATA.VEC\necho.txt\n", 7,
       "\n\nBounds too large require  201 and    2 available  200 and   50"},
      {"51 attributes", crlf(pad("Wide", 80) + "\n  3 51\n"), "DATA.VEC\necho.txt\n", 7,
       "\n\nBounds too large require    3 and   51 available  200 and   50"},
      {"no individual", crlf(pad("Empty", 80) + "\n  0  3\n"), "DATA.VEC\necho.txt\n", 12, "\n\nToo little data input"},
      {"one individual", mdstest::infoVector("One", {{"I1", {1.5, 2}}}, {"X   CTS ", "Y   CAT "}),
       "DATA.VEC\necho.txt\nN\n1\n1\n1\n1\n", 6, "\nReal positive eigen values \nNo appropriate eigen values located"},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("stops");
    writeFile(dir + "/DATA.VEC", c.file);
    mdstest::Run r = mdstest::runProgram("tolvane", dir, c.answers + "\n");
    EXPECT_EQ(r.status, c.stop) << c.what;
    EXPECT_TRUE(r.screen.ends_with(c.message + mdstest::stopLines(c.stop))) << c.what << r.screen;
  }
}

// The keyboard ending at a question ends the run; it does not hang.
TEST(Tolvane, KeyboardEnds) {
  std::string dir = mdstest::dataCopyDir("keys", "tolvane-wide.vec");
  const std::string answers[] = {"", "N\n", "N\n1\n2\n0.5\n1.5\n3\n", "N\n1\n2\n0.5\n1.5\n3\n1\n",
                                 "N\n1\n2\n0.5\n1.5\n3\n1\nY\n"};
  for (const std::string& a : answers) {
    mdstest::Run r = mdstest::runProgram("tolvane", dir, "DATA.VEC\necho.txt\n" + a);
    EXPECT_FALSE(r.timedOut) << a;
    EXPECT_EQ(r.status, 101) << a;
  }
}

}  // namespace
