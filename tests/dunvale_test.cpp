// Dunvale driven as a user drives it: a 0/1 MAT file in, the answers piped
// to its keyboard, then its screen, echo file and both files of
// dissimilarities compared with the dialogue's text and with values that R
// computes for the same table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles.h"
#include "dialogue.h"
#include "drive.h"
#include "reference.h"

namespace {

using mdstest::crlf;
using mdstest::expectNine;
using mdstest::matFile;
using mdstest::onFile;
using mdstest::onScreen;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

// Drives the built program through whole sessions and checks what it leaves behind. A test lays
// out a table with matFile, writes the keyboard lines itself or takes them from answers(), and
// hands both to dunvale(), which runs the program in a fresh folder and returns its screen, exit
// status and echo file as a Session. readDis then takes the dissimilarity files in that folder
// apart, so it has to come after the run. The texts declared here are pieces of the expected
// dialogue and are compared to the last blank.
const char* const kBanner = "Dunvale: dissimilarities from binary data";
// The titles are passed to filePrompt in the order of the program's questions: input first,
// individuals and attributes after the menu.
const std::string kInputTitle = "Input of the information matrix, individ*attrib [.MAT]";
const std::string kIndividualsTitle = "Output of dissimilarities for the individuals [.DIS]";
const std::string kAttributesTitle = "Output of dissimilarities for the attributes [.DIS]";

// Entry k - 1 belongs to coefficient k. The last entry alone ends with the arrow, because the
// prompt for the index stands on that line. In the formulas A counts the items both objects have,
// B and C those that just one of them has, and D those that neither has.
const char* const kMenu[] = {
    "Czekanowski, Sorensen, Dice ----- 2*A/(2*A+B+C)", "Hamman ------------------ (A-(B+C)+D)/(A+B+C+D)",
    "Jaccard coefficient ----------------- A/(A+B+C)", "Kulezynski ---------------------------- A/(A+B)",
    "Mountford --------------- 2*A/(A*(B+C)+(2*B*C))", "Mozley, Margalef ---- A*(A+B+C+D)/((A+B)*(A+C))",
    "Ochiai -------------------- A/SQRT((A+B)*(A+C))", "Phi --- (A*D-B*C)/SQRT((A+B)*(A+C)*(B+D)*(C+D))",
    "Rogers, Tanimoto ---------- (A+D)/(A+2*B+2*C+D)", "Russell, Rao ---------------------- A/(A+B+C+D)",
    "Simple matching coefficient --- (A+D)/(A+B+C+D)", "Yule ---------------------- (A*D-B*C)/(A*D+B*C) --> ",
};

// Nine heading lines get a margin of four blanks; the twelve coefficients follow with their number
// filling that same margin, so the columns line up.
std::vector<std::string> menu() {
  std::vector<std::string> r;
  for (const char* line : {" ", "Select index number of required coefficient", " ", "             Object s",
                           "              1    0", "           1  A    B", "  Object r", "           0  C    D", " "})
    r.push_back("    " + std::string(line));
  for (int k = 1; k <= 12; ++k) {
    // A blank, two digits, a blank and the closing null take five of the eight bytes for the
    // numbers 1 to 12.
    char number[8];
    std::snprintf(number, sizeof number, " %2d ", k);
    r.push_back(number + std::string(kMenu[k - 1]));
  }
  return r;
}

// The whole file stays in records, while values has the numbers alone and remains empty when the
// file has the wrong number of records.
struct Dis {
  std::vector<std::string> records;
  std::vector<double> values;
};

// A file of dissimilarities of n objects, taken apart by its records.
Dis readDis(const std::string& path, std::size_t n) {
  Dis d;
  d.records = mdstest::records(readFile(path));
  // One value per pair of different objects, as a lower triangle row by row: (2, 1), (3, 1), (3,
  // 2), (4, 1) and so on. Nine objects give 9 * 8 / 2 = 36 values and so 2 + 36 + 9 = 47 records.
  std::size_t count = n * (n - 1) / 2;
  // The heading and the number of objects come first, the n labels last. A wrong total is recorded
  // as a failure and ends the reading here, since the loop below would otherwise run past the last
  // record.
  if (d.records.size() != 2 + count + n) {
    ADD_FAILURE() << path << " holds " << d.records.size() << " records";
    return d;
  }
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& r = d.records[2 + k];
    EXPECT_EQ(r.size(), 16u) << r;
    // strtod stops at the blanks that fill the field behind a number written without an exponent.
    d.values.push_back(std::strtod(r.c_str(), nullptr));
  }
  return d;
}

// The folder is kept beside the results so that a test can open the files the run left in it.
struct Session {
  mdstest::Run run;
  std::string dir;
  std::string echo;
};

// The table has to be on disk before the program starts, under the same name that the answers
// give. The exit status is not judged here: some tests expect a stop, so it is left to the caller.
Session dunvale(const std::string& mat, const std::string& answers, const std::string& name = "T.MAT") {
  Session s;
  s.dir = mdstest::freshDir("dunvale");
  writeFile(s.dir + "/" + name, mat);
  s.run = mdstest::runProgram("dunvale", s.dir, answers);
  // A run that stops at the first prompts has no echo file yet; echo is then an empty string
  // instead of a failed read.
  if (std::filesystem::exists(s.dir + "/echo.txt")) s.echo = readFile(s.dir + "/echo.txt");
  return s;
}

// The lines follow the order of the prompts: input file, echo file, index, then the two output
// files. The name must be the one passed to dunvale().
std::string answers(int index, const std::string& name = "T.MAT") {
  return name + "\necho.txt\n" + std::to_string(index) + "\nind.dis\natt.dis\n\n";
}

// Rows 1 and 4 are equal, and row 3 and column 3 hold no 1, so this one table has identical
// objects and zero denominators on both sides.
const std::vector<std::vector<int>> kSmall = {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 0}};
// The four row labels come first, then the three column labels. The first one fills eight
// characters: the matrix in the echo file shows four of them, the dissimilarity file all eight.
const std::vector<std::string> kSmallLabels = {"R1  RED ", "R2", "R3", "R4", "C1", "C2", "C3"};

// The whole dialogue, byte for byte, with an index outside the menu asked
// again, and the asymmetric coefficient 4 written for both sides.
TEST(Dunvale, WholeSession) {
  const std::string heading = "Small binary table";
  // Index 13 lies just past the menu's end, so the program has to show the menu a second time
  // before it takes the 4.
  Session s = dunvale(matFile(heading, kSmall, kSmallLabels), "T.MAT\necho.txt\n13\n4\nind.dis\natt.dis\n\n");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  std::vector<std::string> twice = menu();
  std::vector<std::string> again = menu();
  twice.insert(twice.end(), again.begin(), again.end());
  std::vector<std::string> input = {"", " Input data for ", " " + pad(heading, 80), ""};
  // The screen must equal this text exactly. The matrix itself is not part of it; it is expected
  // in the echo file only.
  EXPECT_EQ(s.run.screen, onScreen({" ", std::string(" ") + kBanner}) +
                              mdstest::filePrompt(kInputTitle, true, "T.MAT") +
                              mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") + onScreen(input) +
                              onScreen(twice) + mdstest::filePrompt(kIndividualsTitle, false, "ind.dis") +
                              mdstest::filePrompt(kAttributesTitle, false, "att.dis") + mdstest::stopLines(0));

  // The echo file repeats the banner, the heading and both menus, but none of the prompts for file
  // names.
  std::vector<std::string> echo = {" ", std::string(" ") + kBanner};
  echo.insert(echo.end(), input.begin(), input.end());
  for (const char* line : {"     C1   C2   C3   ", " R1     1    1    0  ", " R2     1    0    0  ",
                           " R3     0    0    0  ", " R4     1    1    0  "})
    echo.push_back(line);
  echo.insert(echo.end(), twice.begin(), twice.end());
  // The accepted index is echoed behind a repeat of the menu's last line. The refused 13 leaves no
  // such record.
  echo.push_back(std::string(" 12 ") + kMenu[11] + " 4");
  EXPECT_EQ(s.echo, onFile(echo));

  // Pair (2, 1): A = 1, and B = 1 for the item that row 1 has and row 2
  // lacks, so S = 1/2. Row 3 has no 1 at all.
  EXPECT_EQ(readFile(s.dir + "/ind.dis"), crlf("INDIVIDUALS - " + pad(heading, 80) +
                                               "\n  4\n"
                                               " 0.500000000    \n"
                                               "  1.00000000    \n"
                                               "  1.00000000    \n"
                                               " 0.000000000E+00\n"
                                               " 0.000000000E+00\n"
                                               "  1.00000000    \n"
                                               "R1  RED \nR2      \nR3      \nR4      \n"));
  // Columns 1 and 2 share the 1s of rows 1 and 4, and row 2 has a 1 in column 1 alone. So A = 2, B
  // = 1 and the value is 1 - 2/3. Counting B from the other column would give 0, which makes this
  // pair sensitive to the direction.
  EXPECT_EQ(readFile(s.dir + "/att.dis"), crlf("ATTRIBUTES -  " + pad(heading, 80) +
                                               "\n  3\n"
                                               " 0.333333333    \n"
                                               "  1.00000000    \n"
                                               "  1.00000000    \n"
                                               "C1      \nC2      \nC3      \n"));
}

// Entries are looked up by side and coefficient number, as in "individuals4" or "attributes12".
const mdstest::ReferenceCases& reference() { return mdstest::referenceCases("dunvale_reference.txt"); }

// Every coefficient for both sides of a table of nine individuals by eight
// attributes, against R's figures.
TEST(Dunvale, TwelveCoefficientsAgreeWithR) {
  const std::string mat = readFile(mdstest::dataFile("dunvale-binary.mat"));
  const std::string heading = pad("Nine individuals by eight binary attributes", 80);
  const std::vector<std::string> individuals = {"ANNARED ", "BORI    ", "CARLBLUE", "DORA    ", "EMILGREN",
                                                "FRED    ", "GRET    ", "HANS    ", "IRMAYELL"};
  const std::vector<std::string> attributes = {"WING    ", "FUR     ", "FINSBLUE", "LEGS    ",
                                               "TAILRED ", "HORN    ", "BEAK    ", "SHEL    "};
  // The program handles one coefficient per run, so each pass starts a new session on the same
  // table.
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE("coefficient " + std::to_string(k));
    Session s = dunvale(mat, answers(k));
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    Dis ind = readDis(s.dir + "/ind.dis", 9);
    Dis att = readDis(s.dir + "/att.dis", 8);
    ASSERT_FALSE(ind.records.empty());
    ASSERT_FALSE(att.records.empty());
    EXPECT_EQ(ind.records[0], "INDIVIDUALS - " + heading);
    EXPECT_EQ(ind.records[1], "  9");
    // The labels are the last n records, blank-filled to eight characters and in the order of the
    // table.
    EXPECT_EQ(std::vector<std::string>(ind.records.end() - 9, ind.records.end()), individuals);
    EXPECT_EQ(att.records[0], "ATTRIBUTES -  " + heading);
    EXPECT_EQ(att.records[1], "  8");
    EXPECT_EQ(std::vector<std::string>(att.records.end() - 8, att.records.end()), attributes);
    expectNine(ind.values, reference().at("individuals" + std::to_string(k)), "individuals");
    expectNine(att.values, reference().at("attributes" + std::to_string(k)), "attributes");
  }
}

// Zero denominators give S = 0, so the dissimilarity 1; identical objects
// are at 0 by the coefficients that count D.
// Mozley's coefficient exceeds 1 for pairs that share more 1s than their
// margins predict: the values are written as defined, and the screen and
// the echo file say how many are negative, which the scaling programs
// skip as missing. Coefficients that stay within 1 say nothing.
TEST(Dunvale, NegativeDissimilaritiesAreCounted) {
  // The wording is the same in both places; screen lines have no margin and end with LF, echo
  // records start with a blank and end with CR LF. The count is four wide, so 3 appears as "   3".
  auto message = [](int count, const std::string& margin, const std::string& end) {
    char line[80];
    std::snprintf(line, sizeof line, "%4d", count);
    return margin + "Negative dissimilarities written: " + line + " (the coefficient exceeds 1)" + end + margin +
           "The scaling programs will skip them as missing values" + end;
  };
  Session s = dunvale(matFile("Small binary table", kSmall, kSmallLabels), answers(6));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // Each after the prompt of its file.
  const std::size_t first = s.run.screen.find("File is  ind.dis");
  const std::size_t second = s.run.screen.find("File is  att.dis");
  // The search starts at the file's prompt, and the match must begin at the first line end after
  // it. That ties the message to its own file and leaves no room for other text between them.
  EXPECT_EQ(s.run.screen.find("\n\n" + message(3, "", "\n"), first), s.run.screen.find('\n', first)) << s.run.screen;
  EXPECT_EQ(s.run.screen.find("\n\n" + message(1, "", "\n"), second), s.run.screen.find('\n', second)) << s.run.screen;
  // Both messages must close the echo file, individuals before attributes, each after a blank
  // record.
  EXPECT_TRUE(s.echo.ends_with(" \r\n" + message(3, " ", "\r\n") + " \r\n" + message(1, " ", "\r\n"))) << s.echo;
  // Pairs (2, 1), (4, 1) and (4, 2) of the rows, (2, 1) of the columns.
  const Dis ind = readDis(s.dir + "/ind.dis", 4);
  // With three attributes, pair (2, 1) has A = 1, B = 1, C = 0, so S = 1 * 3 / (2 * 1) = 1.5 and
  // the value is -0.5. Halves survive the decimal text unchanged, which allows an exact
  // comparison.
  EXPECT_EQ(ind.values, (std::vector<double>{-0.5, 1.0, 1.0, -0.5, -0.5, 1.0}));
  const Dis att = readDis(s.dir + "/att.dis", 3);
  ASSERT_EQ(att.values.size(), 3u);
  // A = 2, B = 1, C = 0 over four rows gives S = 2 * 4 / (3 * 2). The third has no finite decimal
  // form, hence a tolerance that covers the nine digits written.
  EXPECT_NEAR(att.values[0], 1.0 - 8.0 / 6.0, 1e-9);
  // The same table with coefficient 3, which cannot exceed 1, must not mention negative values.
  Session j = dunvale(matFile("Small binary table", kSmall, kSmallLabels), answers(3));
  ASSERT_EQ(j.run.status, 0) << j.run.errors;
  EXPECT_EQ(j.run.screen.find("Negative"), std::string::npos);
}

TEST(Dunvale, ZeroDenominatorsAndIdenticalObjects) {
  // Rows 1 and 2 are 0 everywhere; rows 3 and 4 are the same.
  const std::vector<std::vector<int>> rows = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 1, 1}, {1, 0, 1, 1}};
  // The three pairs separate the coefficients that count D from the others. For rows 3 and 1,
  // coefficient 2 gives (0 - 3 + 1) / 4 = -0.5, so 1.5; coefficient 9 gives 1 / (2 * 3 + 1) = 1/7.
  // For rows 4 and 3, coefficient 5 has B = C = 0 and so a zero denominator although the rows are
  // identical.
  struct Case {
    int index;
    double pair21;  // both 0 everywhere: A = B = C = 0, D = 4
    double pair43;  // identical: A = 3, D = 1
    double pair31;  // no common 1: A = 0, C = 3, D = 1
  } cases[] = {
      {1, 1.0, 0.0, 1.0},   {2, 0.0, 0.0, 1.5},   {3, 1.0, 0.0, 1.0},
      {4, 1.0, 0.0, 1.0},   {5, 1.0, 1.0, 1.0},   {6, 1.0, 1.0 - 4.0 / 3.0, 1.0},
      {7, 1.0, 0.0, 1.0},   {8, 1.0, 0.0, 1.0},   {9, 0.0, 0.0, 1.0 - 1.0 / 7.0},
      {10, 1.0, 0.25, 1.0}, {11, 0.0, 0.0, 0.75}, {12, 1.0, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("coefficient " + std::to_string(c.index));
    Session s = dunvale(matFile("Zeros", rows), answers(c.index));
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    Dis d = readDis(s.dir + "/ind.dis", 4);
    ASSERT_EQ(d.values.size(), 6u);
    // Pair (i, j) stands at (i - 1)(i - 2) / 2 + j - 1, so (2, 1) is at 0, (3, 1) at 1 and (4, 3)
    // at 5.
    EXPECT_NEAR(d.values[0], c.pair21, 1e-9);
    EXPECT_NEAR(d.values[1], c.pair31, 1e-9);
    EXPECT_NEAR(d.values[5], c.pair43, 1e-9);
  }
}

TEST(Dunvale, MatrixEchoedForTenIndividualsAtMost) {
  // Ten is the last size whose matrix is echoed and eleven the first without it, so the pair pins
  // the limit from both sides.
  for (std::size_t n : {10u, 11u}) {
    std::vector<std::vector<int>> rows(n, std::vector<int>{1, 0});
    Session s = dunvale(matFile("Rows", rows), answers(11));
    ASSERT_EQ(s.run.status, 0) << s.run.errors;
    EXPECT_EQ(s.echo.find("\r\n     001A 002A \r\n") != std::string::npos, n == 10) << n;
    EXPECT_EQ(s.echo.find("\r\n 010I   1    0  \r\n") != std::string::npos, n == 10) << n;
    // Holds for both sizes: with ten rows there is no such individual, with eleven there is no
    // matrix.
    EXPECT_EQ(s.echo.find("011I"), std::string::npos);
  }
}

// Labels generated for both sides, although the file holds every row
// label, with the message followed by a blank line; and more than ten
// attributes, whose echo continues on the next records.
TEST(Dunvale, LabelsGeneratedWhenTheColumnsRunShort) {
  // Two rows by twelve columns would need fourteen labels; three are given, enough for the rows
  // but not for the columns.
  std::vector<std::vector<int>> rows = {std::vector<int>(12, 1), std::vector<int>(12, 0)};
  Session s = dunvale(matFile("Short labels", rows, {"ROW1", "ROW2", "COL1"}), answers(3));
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  const std::string message = "\nAcronyms are being generated, insufficient or missing acronyms.\n";
  EXPECT_NE(s.run.screen.find(message + message + "\n"), std::string::npos) << s.run.screen;
  std::string header, first, second;
  // Labels 1 to 10 fill the first record and 11 and 12 go to the next, "011A 012A ".
  for (int k = 1; k <= 12; ++k)
    (k <= 10 ? header : second) += "0" + std::string(k < 10 ? "0" : "") + std::to_string(k) + "A ";
  // The first header record is indented by five blanks, the width of the row label column; the
  // continuation starts at the margin without them.
  EXPECT_NE(s.echo.find(" \r\n     " + header + "\r\n" + second + "\r\n"), std::string::npos) << s.echo;
  for (int k = 0; k < 10; ++k) first += "   1 ";
  EXPECT_NE(s.echo.find("\r\n 001I" + first + "\r\n   1    1  \r\n 002I"), std::string::npos) << s.echo;
  Dis ind = readDis(s.dir + "/ind.dis", 2);
  Dis att = readDis(s.dir + "/att.dis", 12);
  // Two individuals make one pair: 2 + 1 + 2 records, with the labels at positions 3 and 4.
  ASSERT_EQ(ind.records.size(), 5u);
  EXPECT_EQ(ind.records[3], "001I    ");
  EXPECT_EQ(ind.records[4], "002I    ");
  ASSERT_EQ(att.records.size(), 2u + 66u + 12u);
  EXPECT_EQ(att.records.back(), "012A    ");
}

TEST(Dunvale, AnotherExtensionIsWarnedOfAndRead) {
  // The file has to be written under the same odd name that is typed, otherwise the program would
  // find no input.
  Session s = dunvale(matFile("Text", kSmall, kSmallLabels), answers(1, "T.TXT"), "T.TXT");
  ASSERT_EQ(s.run.status, 0) << s.run.errors;
  // The name fills a field of twenty characters, five for T.TXT and fifteen blanks. The warning is
  // no stop: the status above is 0.
  EXPECT_NE(s.run.screen.find("File is  T.TXT" + std::string(15, ' ') +
                              "\n\nWarning extension TXT given, while mat expected\n\n"),
            std::string::npos)
      << s.run.screen;
}

TEST(Dunvale, StopsWithTheirMessages) {
  const std::string small = matFile("x", kSmall, kSmallLabels);
  // One more than the 90 that the program has room for, once as rows and once as columns, with the
  // other side kept at 1 so that a single limit is exceeded.
  std::vector<std::vector<int>> tooMany(91, std::vector<int>{1});
  std::vector<std::vector<int>> tooWide(1, std::vector<int>(91, 1));
  // Entries with a blank name stop at that prompt and have an empty message, which is found in any
  // echo text; for them the status and the screen decide. In the table with a 2, a 5 follows in
  // the next row, but the report names row 2, column 3, value 2, the first one met.
  struct Case {
    const char* what;
    std::string mat;
    std::string answers;
    int status;
    std::string message;  // in the echo file
  } cases[] = {
      {"blank input file name", small, "\n", 2, ""},
      {"blank echo file name", small, "T.MAT\n\n", 3, ""},
      {"blank individuals file name", small, "T.MAT\necho.txt\n1\n\n", 4, ""},
      {"blank attributes file name", small, "T.MAT\necho.txt\n1\nind.dis\n\n", 5, ""},
      {"91 individuals", matFile("x", tooMany), answers(1), 6,
       " \r\n Number of individuals  91 Space available for  90\r\n"},
      {"91 attributes", matFile("x", tooWide), answers(1), 7,
       " \r\n Number of attributes  91 Space available for  90\r\n"},
      {"an entry of 2", matFile("x", {{1, 0, 1}, {0, 1, 2}, {5, 1, 1}}), answers(1), 8,
       " \r\n Non binary variable !!  2  3  2\r\n \r\n"},
      {"a negative entry", matFile("x", {{1, 0, -1}}), answers(1), 8, " \r\n Non binary variable !!  1  3 -1\r\n"},
      {"no individuals", crlf("x\n  0  3\n"), answers(1), 9,
       " \r\n Too little data input, the matrix is   0 by   3\r\n"},
      {"no attributes", crlf("x\n  2\n\n\n"), answers(1), 9,
       " \r\n Too little data input, the matrix is   2 by   0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s = dunvale(c.mat, c.answers);
    EXPECT_EQ(s.run.status, c.status) << s.run.errors;
    EXPECT_NE(s.echo.find(c.message), std::string::npos) << s.echo;
    EXPECT_NE(s.run.screen.find("Stop  " + std::to_string(c.status)), std::string::npos);
    // Status 5 comes from the prompt for the attributes file, when the individuals file is already
    // there. The other stops come before it is made.
    EXPECT_EQ(std::filesystem::exists(s.dir + "/ind.dis"), c.status == 5);
    EXPECT_FALSE(std::filesystem::exists(s.dir + "/att.dis"));
  }
}

// The keyboard ending at the menu ends the run with the platform's report,
// and a value that is not an integer is refused the same way.
TEST(Dunvale, UnreadableInputEndsTheRun) {
  // The 13 is refused, the menu is asked again and no line is left to answer it. The run must then
  // end by itself and not repeat the menu until the time limit.
  Session ended = dunvale(matFile("x", kSmall, kSmallLabels), "T.MAT\necho.txt\n13\n");
  EXPECT_FALSE(ended.run.timedOut);
  EXPECT_EQ(ended.run.status, 101) << ended.run.errors;
  // The entry 1.0 equals a valid 1, but its point makes it unreadable as an integer, and the run
  // ends before an output file exists.
  Session real = dunvale(crlf("x\n  2  2\n1.0 0\n1 0\n"), answers(1));
  EXPECT_EQ(real.run.status, 101) << real.run.errors;
  EXPECT_FALSE(std::filesystem::exists(real.dir + "/ind.dis"));
}

}  // namespace
