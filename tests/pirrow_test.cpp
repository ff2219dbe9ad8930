// Pirrow driven as a user drives it: an information vector in, the column
// types asked where the values cannot tell them, then its screen, echo file
// and file of dissimilarities compared with the dialogue's text and with
// Gower's coefficient as R's cluster::daisy computes it.
#include <gtest/gtest.h>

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

const std::string kTitleData = "Prepared standard vector file [.VEC]";
const std::string kTitleOutput = "File of standard dissimilarities MDS 2 - Gower [.DIS]";
const std::string kStandardise = "\n\nDo you wish to standardize the continuous and ordinal variables [Y|N]? ";
const std::string kOrdOrCat = "\nOrdinal (ranked)  or Categorical (classification) data [ORD,CAT] ";

// A run on DATA.VEC: the three file names, then the answers.
mdstest::Run pirrow(const std::string& dir, const std::string& answers) {
  return mdstest::runProgram("pirrow", dir, "DATA.VEC\necho.txt\nout.dis\n" + answers + "\n");
}

// The whole dialogue, byte for byte: a column typed by the user after an
// answer that is no type, the standardise question asked again, the ranges.
TEST(Pirrow, WholeSession) {
  const std::string heading = "Three pupils";
  std::string dir = mdstest::infoVectorDir(
      "session", heading, {{"P1  RED ", {1.5, 2, 1}}, {"P2      ", {2.5, 3, 0}}, {"P3  BLUE", {4.0, 2, 1}}},
      {"AGE cts ", "MARK    ", "PASS    "});
  mdstest::Run r = pirrow(dir, "x\ncat\nx\nY\n");
  ASSERT_EQ(r.status, 0) << r.errors;

  const std::string identified = "Data file is identified as\n" + pad(heading, 80) + "\nInputs a   3 by   3 vector.\n";
  const std::vector<std::string> rows = {"COORDINATES P1   RED     1.500    2.000    1.000 ",
                                         "COORDINATES P2           2.500    3.000    0.000 ",
                                         "COORDINATES P3   BLUE    4.000    2.000    1.000 "};
  const std::vector<std::string> columns = {"Column  1 known as AGE cts  is of type CTS",
                                            "Column  2 known as MARK     is of type CAT",
                                            "Column  3 known as PASS     is of type BIN"};
  const std::string range = "Scales CTS column  1 from range [   1.5000,   4.0000] to [0,1]";
  std::string screen = "\n\nPirrow: Gower's general coefficient for mixed-type data" +
                       mdstest::filePrompt(kTitleData, true, "DATA.VEC") +
                       mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") +
                       mdstest::filePrompt(kTitleOutput, false, "out.dis") + "\n\n" + identified;
  for (const std::string& row : rows) screen += "\n" + row;
  screen += "\n\nIs column  2 called MARK     containing\n   2.0000    3.0000    2.0000 " + kOrdOrCat + kOrdOrCat;
  screen += "\n ";
  for (const std::string& c : columns) screen += "\n" + c;
  screen += kStandardise + kStandardise + "\n\n" + range + mdstest::stopLines(0);
  EXPECT_EQ(r.screen, screen);

  std::string echo = " \n Pirrow: Gower's general coefficient for mixed-type data\n \n Data file is identified as\n " +
                     pad(heading, 80) + "\n Inputs a   3 by   3 vector.\n \n";
  for (const std::string& row : rows) echo += " " + row + "\n";
  echo += "  \n";
  for (const std::string& c : columns) echo += " " + c + "\n";
  for (int asked = 0; asked < 2; ++asked)
    echo += " \n Do you wish to standardize the continuous and ordinal variables [Y|N]? \n";
  echo += " \n " + range + "\n";
  EXPECT_EQ(readFile(dir + "/echo.txt"), crlf(echo));

  // Column 1 scaled to 0, 0.4, 1; column 2 agrees only for P1 and P3; two
  // ones agree in column 3.
  EXPECT_EQ(readFile(dir + "/out.dis"), crlf(pad(heading, 65) + "Gower" + pad("", 10) +
                                             "\n  3\n 0.800000000    \n 0.333333333    \n 0.866666667    \n"
                                             "P1  RED \nP2      \nP3  BLUE\n"));
}

// The coefficient of twelve individuals in six attributes of every type,
// two of them with missing values and two binary, against daisy with the
// binary columns asymmetric: two zeros leave the column out of the pair, so
// that GUS and his copy IVY are at 0. Scaled or not, the coefficient is
// the same.
TEST(Pirrow, AgreesWithDaisy) {
  const std::vector<double> want = mdstest::referenceCase("pirrow_reference.txt", "gower_mixed");
  for (const char* standardise : {"N", "y"}) {
    std::string dir = mdstest::dataCopyDir("daisy", "pirrow-mixed.vec");
    // Column 2 holds the whole numbers 1 to 5.
    mdstest::Run r = pirrow(dir, std::string("ordinal\n") + standardise + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    mdstest::DisFile d = mdstest::readDisFile(dir + "/out.dis", want.size());
    EXPECT_EQ(d.heading, pad("Twelve people in six mixed attributes", 65) + "Gower" + pad("", 10));
    EXPECT_EQ(d.size, " 12");
    mdstest::expectNine(d.values, want, standardise);
    EXPECT_EQ(d.values[(9 - 1) * (9 - 2) / 2 + (7 - 1)], 0.0) << "GUS and IVY";
    EXPECT_EQ(d.labels, (std::vector<std::string>{"ANNARED ", "BEN BLUE", "CARL    ", "DORAGREE", "EVE     ",
                                                  "FREDRED ", "GUS     ", "HAL BLUE", "IVY     ", "JO  LRED",
                                                  "KIM     ", "LEO YELL"}));
    EXPECT_NE(r.screen.find("\nColumn  6 known as SMK bin  is of type BIN"), std::string::npos);
    EXPECT_EQ(r.screen.find("Is column  1"), std::string::npos);
  }
}

// The tag replaces columns 66 to 70 of the data heading and keeps the rest;
// a name of another kind is only warned of.
TEST(Pirrow, HeadingAndExtension) {
  std::string heading;
  for (int c = 1; c <= 80; ++c) heading += static_cast<char>('0' + c % 10);
  std::string dir = mdstest::freshDir("heading");
  writeFile(dir + "/DATA.dat", mdstest::infoVector(heading, {{"I1", {1}}, {"I2", {0}}}, {"C1  CAT "}));
  mdstest::Run r = mdstest::runProgram("pirrow", dir, "DATA.dat\necho.txt\nout.dis\n\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.screen.find("\nFile is  DATA.dat            \n\nWarning extension dat given, while vec expected\n\n\n"),
            std::string::npos)
      << r.screen;
  EXPECT_EQ(mdstest::readDisFile(dir + "/out.dis", 1).heading, heading.substr(0, 65) + "Gower" + heading.substr(70));
}

// The rules of the coefficient, each on a pair or three individuals.
TEST(Pirrow, CoefficientRules) {
  struct Case {
    const char* what;
    std::vector<std::string> types;
    std::vector<std::vector<double>> rows;
    std::string answers;
    std::vector<double> want;
  } cases[] = {
      {"agreement on every type, ones on the binary column",
       {"CAT", "CTS", "ORD", "BIN"},
       {{2, 1.5, 3, 1}, {2, 1.5, 3, 1}, {1, 7.5, 1, 0}},
       "N",
       {0.0, 1.0, 1.0}},
      {"two zeros leave a binary attribute out of the pair",
       {"BIN", "CAT", "BIN"},
       {{0, 1, 1}, {0, 1, 1}, {1, 2, 1}, {0, 2, 0}},
       "",
       {0.0, 2.0 / 3.0, 2.0 / 3.0, 1.0, 1.0, 2.0 / 3.0}},
      {"four categorical attributes, one differing",
       {"CAT", "CAT", "CAT", "CAT"},
       {{1, 2, 3, 4}, {1, 2, 3, 5}},
       "",
       {0.25}},
      {"binary pairs: two ones, two zeros, one of each",
       {"BIN"},
       {{1}, {1}, {0}, {0}},
       "",
       {0.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
      {"a missing value removes the attribute from the pair; -0.0000005 is present",
       {"CTS", "CAT"},
       {{10, 1}, {-999, 1}, {20, 2}, {-0.0000005, 1}},
       "N",
       {0.0, 1.0 - (1.0 - 10.0 / 20.0000005) / 2, 1.0, 10.0000005 / 40.000001, 0.0, 1.0}},
      {"10 to 20, unscaled: 12 and 17 are half alike",
       {"CTS"},
       {{10}, {12}, {17}, {20}},
       "N",
       {0.2, 0.7, 0.5, 1.0, 0.8, 0.3}},
      {"the same, scaled", {"CTS"}, {{10}, {12}, {17}, {20}}, "Y", {0.2, 0.7, 0.5, 1.0, 0.8, 0.3}},
      {"no attribute with weight: 0 / 0 gives 0", {"CTS", "ORD"}, {{-1, 2}, {3, -5}}, "N", {1.0}},
      {"a column without range is alike for every pair",
       {"CTS", "CAT"},
       {{4.5, 1}, {4.5, 2}, {4.5, 2}},
       "N",
       {0.5, 0.5, 0.0}},
      {"the same, scaled", {"CTS", "CAT"}, {{4.5, 1}, {4.5, 2}, {4.5, 2}}, "Y", {0.5, 0.5, 0.0}},
  };
  for (const Case& c : cases) {
    std::vector<mdstest::VecRow> rows;
    for (std::size_t i = 0; i < c.rows.size(); ++i) rows.push_back({"I" + std::to_string(i + 1), c.rows[i]});
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < c.types.size(); ++k) labels.push_back("C" + std::to_string(k + 1) + "  " + c.types[k]);
    std::string dir = mdstest::infoVectorDir("rules", "Rules", rows, labels);
    mdstest::Run r = pirrow(dir, c.answers);
    ASSERT_EQ(r.status, 0) << c.what << r.errors;
    EXPECT_EQ(r.screen.find("Is column"), std::string::npos) << c.what;
    EXPECT_EQ(r.screen.find("Do you wish") != std::string::npos, !c.answers.empty()) << c.what;
    mdstest::expectNine(mdstest::readDisFile(dir + "/out.dis", c.want.size()).values, c.want, c.what);
  }
}

// Missing values stay missing when the columns are scaled: the range is that
// of the values present, and they keep their weight of 0.
TEST(Pirrow, MissingValuesOutsideTheRange) {
  std::vector<mdstest::VecRow> rows = {{"I1", {10}}, {"I2", {-999}}, {"I3", {20}}, {"I4", {15}}};
  for (const char* answer : {"N", "Y"}) {
    std::string dir = mdstest::infoVectorDir("missing", "Missing", rows, {"C1  CTS "});
    mdstest::Run r = pirrow(dir, answer);
    ASSERT_EQ(r.status, 0);
    mdstest::expectNine(mdstest::readDisFile(dir + "/out.dis", 6).values, {1.0, 1.0, 1.0, 0.5, 1.0, 0.5}, answer);
    if (answer[0] == 'Y') {
      EXPECT_NE(r.screen.find("\nScales CTS column  1 from range [  10.0000,  20.0000] to [0,1]"), std::string::npos)
          << r.screen;
    }
  }
}

// The type of each column: its type word in any case and with leading
// blanks, otherwise its values, and where they are whole numbers other
// than 0 and 1, the user's answer.
TEST(Pirrow, ColumnTypes) {
  std::string dir = mdstest::infoVectorDir(
      "types", "Types",
      {{"I1", {0, 1, 2.5, -0.5, 1, 3, 0, 7}}, {"I2", {1, 2, 1, 1, 2, 1, 0, 7}}, {"I3", {1, 3, 4, 2, 3, 2, 0, 7}}},
      {"A1      ", "A2   ORD", "A3  CATS", "A4      ", "A5      ", "A6  X   ", "A7      ", "A8  bin "});
  // Asked, in order: column 5 (1, 2, 3; a blank answer and CTS are no
  // answer), column 6 (an unknown word), column 7 (zeros only).
  mdstest::Run r = pirrow(dir, "\ncts\n Cat\nordinal\nord\nN\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const char* types[] = {"BIN", "ORD", "CAT", "CTS", "CAT", "ORD", "ORD", "BIN"};
  std::size_t at = r.screen.find("\nColumn  1 known");
  for (int k = 1; k <= 8; ++k) {
    std::size_t line = r.screen.find("\nColumn  " + std::to_string(k) + " known", at);
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(r.screen.substr(r.screen.find('\n', line + 1) - 3, 3), types[k - 1]) << "column " << k;
  }
  EXPECT_NE(r.screen.find("\n\nIs column  5 called A5       containing\n   1.0000    2.0000    3.0000 " + kOrdOrCat +
                          kOrdOrCat + kOrdOrCat + "\n\nIs column  6 called A6  X    containing"),
            std::string::npos)
      << r.screen;
  EXPECT_NE(
      r.screen.find("\n\nIs column  7 called A7       containing\n   0.0000    0.0000    0.0000 " + kOrdOrCat + "\n "),
      std::string::npos);
  // The question goes to the screen only.
  EXPECT_EQ(readFile(dir + "/echo.txt").find("Is column"), std::string::npos);
  // The labels stay as they were read.
  EXPECT_NE(readFile(dir + "/echo.txt").find(" Column  3 known as A3  CATS is of type CAT"), std::string::npos);
}

TEST(Pirrow, TooFewColumnLabels) {
  std::string dir = mdstest::infoVectorDir("labels", "Labels", {{"I1", {1, 0, 2, 0.5, 9}}, {"I2", {0, 0, 4, 0.5, 9}}},
                                           {"LEN CTS ", "WID CTS ", "HGT CTS "});
  mdstest::Run r = pirrow(dir, "cat\ncat\ncat\nN\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find("\n\nAcronyms are being generated, insufficient or missing acronyms.\n\nIs column  2"),
            std::string::npos)
      << r.screen;
  const char* types[] = {"BIN", "CAT", "CAT", "CTS", "CAT"};
  for (int k = 1; k <= 5; ++k)
    EXPECT_NE(r.screen.find("\nColumn  " + std::to_string(k) + " known as 00" + std::to_string(k) +
                            "AA    is of type " + types[k - 1]),
              std::string::npos)
        << k;
  EXPECT_EQ(r.screen.find("Is column  1"), std::string::npos);
  EXPECT_EQ(r.screen.find("Is column  4"), std::string::npos);
}

TEST(Pirrow, Stops) {
  struct Case {
    const char* what;
    std::string file;  // DATA.VEC
    std::string answers;
    int stop;
    std::string message;
  } cases[] = {
      {"no data file", "", "\n", 1, ""},
      {"no echo file", "", "DATA.VEC\n\n", 2, ""},
      {"no output", "", "DATA.VEC\necho.txt\n\n", 3, ""},
      {"201 individuals", crlf(pad("Big", 80) + "\n201  2\n"), "DATA.VEC\necho.txt\nout.dis\n", 5,
       "\n\nBounds too large require  201 and    2 available  200 and   25"},
      {"26 attributes", crlf(pad("Wide", 80) + "\n  3 26\n"), "DATA.VEC\necho.txt\nout.dis\n", 5,
       "\n\nBounds too large require    3 and   26 available  200 and   25"},
      {"no individual", crlf(pad("Empty", 80) + "\n  0  3\n"), "DATA.VEC\necho.txt\nout.dis\n", 6,
       "\n\nToo little data input"},
      {"no attribute", crlf(pad("Empty", 80) + "\n  3  0\n"), "DATA.VEC\necho.txt\nout.dis\n", 6,
       "\n\nToo little data input"},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("stops");
    writeFile(dir + "/DATA.VEC",
              c.file.empty() ? mdstest::infoVector("Small", {{"I1", {1}}, {"I2", {2}}}, {}) : c.file);
    mdstest::Run r = mdstest::runProgram("pirrow", dir, c.answers + "\n");
    EXPECT_EQ(r.status, c.stop) << c.what;
    EXPECT_TRUE(r.screen.ends_with(c.message + mdstest::stopLines(c.stop))) << c.what << r.screen;
    if (!c.message.empty()) {
      // The message goes to the echo file too; the file of dissimilarities,
      // named before the data were read, stays empty.
      EXPECT_TRUE(readFile(dir + "/echo.txt").ends_with(crlf(" \n " + c.message.substr(2) + "\n"))) << c.what;
      EXPECT_EQ(readFile(dir + "/out.dis"), "") << c.what;
    }
  }
}

// The keyboard ending at a question ends the run; it does not hang.
TEST(Pirrow, KeyboardEnds) {
  std::string dir =
      mdstest::infoVectorDir("keys", "Keys", {{"I1", {1, 1.5}}, {"I2", {3, 2.5}}}, {"A       ", "B       "});
  for (const char* answers : {"DATA.VEC\necho.txt\nout.dis\n", "DATA.VEC\necho.txt\nout.dis\nord\n"}) {
    mdstest::Run r = mdstest::runProgram("pirrow", dir, answers);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 101) << answers;
  }
}

}  // namespace
