// Welbric driven as a user drives it: two VEC files in a folder, the three
// names piped in, then the screen, the stop and the joined file compared to
// the character, and the joined file read by the CSV export.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialogue.h"
#include "drive.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;
using mdstest::writeFile;

// A VEC file of rows already laid out: label halves and 12-character fields.
std::string vecFile(const std::string& heading, const std::string& size, const std::vector<std::string>& rows) {
  // The size record goes in as given, so a test can leave out its count or let it disagree with
  // the rows.
  std::string s = heading + "\n" + size + "\n";
  for (const std::string& r : rows) s += r + "\n";
  return crlf(s);
}

const std::string kBanner = "\n\nWelbric: two vector files joined into one";

std::string prompts(const std::string& first, const std::string& second, const std::string& combined) {
  return mdstest::filePrompt("First selected vector [.VEC]", true, first) +
         mdstest::filePrompt("Second selected vector [.VEC]", true, second) +
         mdstest::filePrompt("Combined vector [.VEC]", false, combined);
}

// The folder is kept with the results so that a second program can be run on the joined file.
struct Join {
  mdstest::Run run;
  std::string joined;
  std::string dir;
};

// Both inputs are written even if the answers name only one of them. The joined text is read from
// J.VEC, so answers that give the output another name leave it without the result; a run that
// stops early is judged by its status and screen.
Join join(const std::string& first, const std::string& second,
          const std::string& answers = "ONE.VEC\nTWO.VEC\nJ.VEC\n\n") {
  Join j;
  j.dir = mdstest::freshDir("welbric");
  writeFile(j.dir + "/ONE.VEC", first);
  writeFile(j.dir + "/TWO.VEC", second);
  j.run = mdstest::runProgram("welbric", j.dir, answers);
  j.joined = readFile(j.dir + "/J.VEC");
  return j;
}

const std::string kColours = "Colours of two sets";

// Groups are numbered from 10 in the order their second label halves first appear: BLUE gets 10
// and RED 11. The second file goes on at 12 with a fresh list, so its RED is 12 and not 11.
TEST(Welbric, GroupsRunOnFromTheFirstFileIntoTheSecond) {
  // The same colour in the two files gets different numbers.
  Join j = join(vecFile(kColours, "  3  2",
                        {"A1  BLUE  1.5000     -0.25000    ", "A2  RED   1.0000      2.0000    ",
                         "A3  BLUE 0.00000E+00  5.0000    "}),
                vecFile(kColours, "  2  2", {"B1  RED   7.0000      8.0000    ", "B2  RED  -12346.      10.000    "}));
  ASSERT_EQ(j.run.status, 0) << j.run.errors;
  EXPECT_EQ(j.run.screen, kBanner + prompts("ONE.VEC", "TWO.VEC", "J.VEC") + mdstest::stopLines(0));
  EXPECT_EQ(j.run.errors, "\nSTOP \n");
  // Rows are rewritten, not copied: the number stands right-aligned in the second half and each
  // value is laid out again in 12 columns.
  EXPECT_EQ(j.joined, crlf(pad(kColours, 75) + " JOIN\n"
                                               "  5  2\n"
                                               "A1    10  1.5000    -0.25000    \n"
                                               "A2    11  1.0000      2.0000    \n"
                                               "A3    10 0.00000E+00  5.0000    \n"
                                               "B1    12  7.0000      8.0000    \n"
                                               "B2    12 -12346.      10.000    \n"));
  // The joined file read by the CSV export: the group numbers stand in the
  // second label halves, the values come back as they were.
  mdstest::Run r = mdstest::runProgram("trumond", j.dir, "J.VEC\nJ.CSV\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(readFile(j.dir + "/J.CSV"),
            "\"Colours of two sets                                                         JOIN\"\r\n"
            "\"A1  \",\"  10\",     1.500000000,    -0.250000000\r\n"
            "\"A2  \",\"  11\",     1.000000000,     2.000000000\r\n"
            "\"A3  \",\"  10\",     0.000000000,     5.000000000\r\n"
            "\"B1  \",\"  12\",     7.000000000,     8.000000000\r\n"
            "\"B2  \",\"  12\",-12346.000000000,    10.000000000\r\n");
}

TEST(Welbric, AFileJoinedToItselfIsNumberedTwice) {
  // Both passes see the same labels, and the second still counts on: X and Y are 10 and 11 the
  // first time, 12 and 13 the second. TWO.VEC lies in the folder but is not named.
  std::string one = vecFile(kColours, "  3  1", {"A   X     1.0000", "B   Y     2.0000", "C   X     3.0000"});
  Join j = join(one, one, "ONE.VEC\nONE.VEC\nJ.VEC\n\n");
  ASSERT_EQ(j.run.status, 0) << j.run.errors;
  EXPECT_EQ(j.run.screen, kBanner + prompts("ONE.VEC", "ONE.VEC", "J.VEC") + mdstest::stopLines(0));
  EXPECT_EQ(j.joined, crlf(pad(kColours, 75) + " JOIN\n  6  1\n"
                                               "A     10  1.0000    \nB     11  2.0000    \nC     10  3.0000    \n"
                                               "A     12  1.0000    \nB     13  2.0000    \nC     12  3.0000    \n"));
}

TEST(Welbric, DifferentDimensionsKeepTheSmallerCount) {
  // A size record without a count holds two values per row.
  struct Case {
    std::string firstSize, secondSize;
    std::string message;
    std::string size;
    std::string firstRow;
  };
  // The row holds four values whatever the size records say, so the counts alone decide how many
  // reach the joined file.
  const std::string three = "A   RED   1.0000      2.0000      3.0000    4.0000";
  // The message gives the counts as they are used, first file before second. A missing count and a
  // count of 0 both act as 2, so 0 against 4 is reported as 2 and 4, while a missing one against 2
  // gives no message. The size record then holds both rows and the smaller count.
  for (const Case& c : std::vector<Case>{
           {"  1  3", "  1  2", "\n\nThe vector dimensions are not identical !!  3  2", "  2  2",
            "A     10  1.0000      2.0000    "},
           {"  1  2", "  1  3", "\n\nThe vector dimensions are not identical !!  2  3", "  2  2",
            "A     10  1.0000      2.0000    "},
           {"  1", "  1  2", "", "  2  2", "A     10  1.0000      2.0000    "},
           {"  1  0", "  1  4", "\n\nThe vector dimensions are not identical !!  2  4", "  2  2",
            "A     10  1.0000      2.0000    "},
           {"  1  4", "  1  4", "", "  2  4", "A     10  1.0000      2.0000      3.0000      4.0000    "},
       }) {
    Join j = join(vecFile(kColours, c.firstSize, {three}), vecFile(kColours, c.secondSize, {three}));
    ASSERT_EQ(j.run.status, 0) << j.run.errors;
    EXPECT_EQ(j.run.screen, kBanner + prompts("ONE.VEC", "TWO.VEC", "J.VEC") + c.message + mdstest::stopLines(0))
        << c.firstSize << " " << c.secondSize;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = j.joined.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(j.joined.substr(start, end - start));
    // Heading, size record and one row from each file.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], c.size);
    EXPECT_EQ(lines[2], c.firstRow);
  }
}

TEST(Welbric, HeadingsAreComparedUpToColumn79) {
  struct Case {
    std::string first, second;
    bool differ;
  };
  // A letter in column 80 alone is passed over; the last case changes column 79, the last one
  // compared.
  const std::string long80(80, 'T');
  for (const Case& c : std::vector<Case>{
           {"Short", "Short", false},
           {pad("Short", 79) + "X", pad("Short", 79) + "Y", false},
           {"Short", "Shirt", true},
           {long80, long80.substr(0, 78) + "UT", true},
       }) {
    Join j = join(vecFile(c.first, "  1  1", {"A   RED   1.0000"}), vecFile(c.second, "  1  1", {"B   RED   2.0000"}));
    ASSERT_EQ(j.run.status, 0) << j.run.errors;
    // Headings that differ are shown in full and the run still ends with status 0, under the first
    // file's heading.
    std::string message =
        c.differ ? "\n\nThe vector headings are not identical !!\n" + pad(c.first, 80) + "\n" + pad(c.second, 80) + "\n"
                 : "";
    EXPECT_EQ(j.run.screen, kBanner + prompts("ONE.VEC", "TWO.VEC", "J.VEC") + message + mdstest::stopLines(0))
        << c.first;
    // The first file's columns 1-75, then the tag in 76-80.
    EXPECT_EQ(j.joined.substr(0, 82), pad(c.first, 80).substr(0, 75) + " JOIN\r\n");
  }
}

TEST(Welbric, StopsOfTheDialogueAndOfTheStore) {
  std::string ok = vecFile(kColours, "  1  2", {"A   RED   1.0000      2.0000"});
  // Each row a second half of its own: groups 10 to 160.
  std::vector<std::string> rows;
  // Adding 1000 keeps the halves four characters wide and all different, so each row opens a group
  // of its own.
  for (int i = 1; i <= 151; ++i) rows.push_back("A   " + std::to_string(1000 + i) + "  1.0000      2.0000");
  std::string tooMany = vecFile(kColours, "151  2", rows);
  std::string tooWide = vecFile(kColours, "  1  6", {"A   RED   1.0000      2.0000"});
  std::string negative = vecFile(kColours, "  1 -2", {"A   RED   1.0000      2.0000"});
  struct Case {
    std::string first, second, answers;
    int stop;
    std::string tail;
  };
  const std::string overload = "\n\nStorage over load !! \n";
  // A blank name stops the run with the number of its prompt, 1 to 3. Too many rows stop with 4 in
  // either file, as does a size record of six dimensions, and a negative count stops with 5 and
  // shows the record.
  for (const Case& c : std::vector<Case>{
           {ok, ok, "\n", 1, ""},
           {ok, ok, "ONE.VEC\n\n", 2, ""},
           {ok, ok, "ONE.VEC\nTWO.VEC\n\n", 3, ""},
           {tooMany, ok, "ONE.VEC\nTWO.VEC\nJ.VEC\n\n", 4, overload},
           {ok, tooMany, "ONE.VEC\nTWO.VEC\nJ.VEC\n\n", 4, overload},
           {ok, tooWide, "ONE.VEC\nTWO.VEC\nJ.VEC\n\n", 4, overload},
           {negative, ok, "ONE.VEC\nTWO.VEC\nJ.VEC\n\n", 5, "\n\nA count below zero in the size record    1  -2\n"},
       }) {
    Join j = join(c.first, c.second, c.answers);
    EXPECT_EQ(j.run.status, c.stop) << c.answers;
    // Only the end of the screen is compared, since the prompts before it depend on how far the
    // run got.
    EXPECT_TRUE(j.run.screen.ends_with(c.tail + mdstest::stopLines(c.stop))) << j.run.screen;
  }
  // 150 rows fit.
  rows.pop_back();
  // The joined file may hold more than 150 rows: 150 from the first file and one from the second
  // make 151. The first file uses up groups 10 to 159, so the last row gets 160.
  Join j = join(vecFile(kColours, "150  2", rows), ok);
  ASSERT_EQ(j.run.status, 0) << j.run.errors;
  EXPECT_NE(j.joined.find("\r\n151  2\r\n"), std::string::npos);
  EXPECT_NE(j.joined.find("\r\nA    159  1.0000      2.0000    \r\nA    160  1.0000      2.0000    \r\n"),
            std::string::npos);
}

TEST(Welbric, TheNameOfAnotherKindIsWarnedOf) {
  std::string ok = vecFile(kColours, "  1  1", {"A   RED   1.0000"});
  std::string dir = mdstest::freshDir("welbric");
  writeFile(dir + "/ONE.DAT", ok);
  writeFile(dir + "/TWO.VEC", ok);
  mdstest::Run r = mdstest::runProgram("welbric", dir, "ONE.DAT\nTWO.VEC\nJ.VEC\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The warning comes between the first prompt and the second, and the file is read all the same.
  EXPECT_EQ(r.screen, kBanner + mdstest::filePrompt("First selected vector [.VEC]", true, "ONE.DAT") +
                          "\n\nWarning extension DAT given, while vec expected\n" +
                          mdstest::filePrompt("Second selected vector [.VEC]", true, "TWO.VEC") +
                          mdstest::filePrompt("Combined vector [.VEC]", false, "J.VEC") + mdstest::stopLines(0));
}

}  // namespace
