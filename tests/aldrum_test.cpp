// Aldrum driven as a user drives it: dissimilarities typed at the keyboard,
// the screen, the echo file and the file of dissimilarities compared byte
// for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogue.h"
#include "drive.h"

namespace {

using mdstest::crlf;
using mdstest::pad;
using mdstest::readFile;

const std::string kBanner = "\n\nAldrum: dissimilarities typed at the keyboard";
const std::string kKind = "\n\nDo you wish to generate two way dissimilarities [Y|N]? ";
const std::string kOutputTitle = "Output of the dissimilarities for MDS programme [.DIS]";
const std::string kObjects = "\n\nInput the number of individuals, as an integer ";

// Both file prompts with their answers filled in, so a session compared with this text must type
// echo.txt and then out.dis.
std::string files() {
  return mdstest::filePrompt(mdstest::kEchoTitle, false, "echo.txt") +
         mdstest::filePrompt(kOutputTitle, false, "out.dis");
}
// Numbers are set right in two columns: 7 gives a blank and 7, 12 gives 12. From 100 on the
// program shows two asterisks, which this helper does not produce, so it serves for 1 to 99 only.
std::string labelPrompt(int i) {
  return "Input acronym and colour for individual " + pad("", i < 10 ? 1 : 0) + std::to_string(i) + " \"2A4\" ";
}

TEST(Aldrum, WholeTwoWaySession) {
  std::string dir = mdstest::freshDir("aldrum");
  // A wrong answer and one blank answer before the choice; N typed as 4.05;
  // a blank acronym asked again; a label line holding the acronym only.
  mdstest::Run r = mdstest::runProgram(
      "aldrum", dir,
      "x\n\nY\necho.txt\nout.dis\nFour towns\n4.05\n0.1\n2\n-1\n4.5\n5\n6.25\nAB\n\nCCCCRED \nD\nEEEEBLUE\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  std::string values;
  // The lower triangle row by row, the second index running fastest. The typed values follow this
  // order, so -1 belongs to the pair 3, 2.
  const char* pairs[] = {"2, 1", "3, 1", "3, 2", "4, 1", "4, 2", "4, 3"};
  for (const char* p : pairs) values += std::string("\nInput d( ") + p + ") ";
  // The kind question stands three times, for x, for the blank answer and for Y. Four objects give
  // 4 * 3 / 2 = 6 values, and the prompt for individual 2 comes twice because its first acronym
  // was blank.
  EXPECT_EQ(r.screen, kBanner + kKind + kKind + kKind + files() + "\nInput the heading " + kObjects +
                          "\n\nNote that you will have to input   6 dissimilarities, one to a line !!\n" + values +
                          "\n" + labelPrompt(1) + "\n" + labelPrompt(2) + "\nA null acronym is unacceptable\n" +
                          labelPrompt(2) + "\n" + labelPrompt(3) + "\n" + labelPrompt(4) + mdstest::stopLines(0));
  // The kind question is missing here because it is answered before the echo file has a name.
  // Values are echoed with four decimals, labels as acronym, blank and colour, and the refused
  // blank label leaves its own line of ten blanks.
  EXPECT_EQ(readFile(dir + "/echo.txt"),
            crlf(" \n Aldrum: dissimilarities typed at the keyboard\n Input the heading \n " + pad("Four towns", 80) +
                 "\n \n Input the number of individuals, as an integer \n  4\n"
                 " Input d( 2, 1) \n     0.1000\n Input d( 3, 1) \n     2.0000\n Input d( 3, 2) \n    -1.0000\n"
                 " Input d( 4, 1) \n     4.5000\n Input d( 4, 2) \n     5.0000\n Input d( 4, 3) \n     6.2500\n " +
                 labelPrompt(1) + "\n AB       \n " + labelPrompt(2) + "\n          \n " + labelPrompt(2) +
                 "\n CCCC RED \n " + labelPrompt(3) + "\n D        \n " + labelPrompt(4) + "\n EEEE BLUE\n"));
  // Values carry nine significant digits of a single precision number, so 0.1 comes out as
  // 0.100000001. Labels are eight characters with no blank between acronym and colour, and the
  // refused blank label leaves no trace.
  EXPECT_EQ(
      readFile(dir + "/out.dis"),
      crlf(pad("Four towns", 80) + "\n  4\n 0.100000001    \n  2.00000000    \n -1.00000000    \n  4.50000000    \n"
                                   "  5.00000000    \n  6.25000000    \nAB      \nCCCCRED \nD       \nEEEEBLUE\n"));
  // A normal end also writes its stop line to the error stream, so that stream is not empty after
  // a successful run.
  EXPECT_EQ(r.errors, "\nSTOP \n");
}

TEST(Aldrum, TriadicValuesInTheirOrder) {
  std::string dir = mdstest::freshDir("aldrum3");
  mdstest::Run r = mdstest::runProgram("aldrum", dir, "n\necho.txt\nout.dis\nTriples\n4\n1\n2\n3\n4\nA\nB\nC\nD\n\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // Four objects give four triples. The largest index comes first and the last one runs fastest,
  // so the typed 1, 2, 3, 4 belong to (3,2,1), (4,2,1), (4,3,1) and (4,3,2).
  EXPECT_NE(r.screen.find("\n\nNote that you will have to input   4 dissimilarities, one to a line !!\n"
                          "\nInput d( 3, 2, 1) \nInput d( 4, 2, 1) \nInput d( 4, 3, 1) \nInput d( 4, 3, 2) \n"),
            std::string::npos)
      << r.screen;
  // The layout is that of two-way data: heading, count, values, labels. Nothing in it tells
  // triples from pairs.
  EXPECT_EQ(readFile(dir + "/out.dis"),
            crlf(pad("Triples", 80) + "\n  4\n  1.00000000    \n  2.00000000    \n  3.00000000    \n  4.00000000    \n"
                                      "A       \nB       \nC       \nD       \n"));
}

TEST(Aldrum, KindQuestion) {
  // Every other answer asks again; the second blank answer ends the run
  // before any file is opened.
  std::string dir = mdstest::freshDir("aldrumkind");
  mdstest::Run r = mdstest::runProgram("aldrum", dir, "\nq\n\n\n");
  EXPECT_EQ(r.status, 0);
  // The first blank and the q each bring the question back, and the second blank does not. The q
  // between them does not start the count of blanks afresh.
  EXPECT_EQ(r.screen, kBanner + kKind + kKind + kKind + mdstest::stopLines(0));
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  // The lower-case y chooses two-way data.
  r = mdstest::runProgram("aldrum", dir, "y\necho.txt\nout.dis\nH\n2\n7\nA\nB\n\n");
  EXPECT_EQ(r.status, 0);
  // Two objects are the fewest allowed for two-way data and need one value, here 7.
  EXPECT_EQ(readFile(dir + "/out.dis"), crlf(pad("H", 80) + "\n  2\n  7.00000000    \nA       \nB       \n"));
}

TEST(Aldrum, NumberOfObjects) {
  // The echoed counts agree with adding 0.9 and dropping the fraction: 4.2 gives 5, 4.05 gives 4,
  // 0.05 gives 0 and -3 gives -2. The echo field has two columns, so 999 shows as asterisks
  // although it is accepted, just like the refused 1000.
  struct Case {
    const char* typed;   // the answers up to the accepted count
    // Bars separate the answers; the last field belongs to the accepted one.
    const char* echoed;  // the echoed field of each answer
    int n;
    bool triadic = false;
  } cases[] = {
      {"4.2\n", " 5", 5},
      {"4.05\n", " 4", 4},
      {"1\n2\n", " 1| 2", 2},
      {"0.05\n999\n", " 0|**", 999},
      {"1000\n-3\n3\n", "**|-2| 3", 3},
      // Triadic data need three objects for one triple.
      {"2\n1.5\n3\n", " 2| 2| 3", 3, true},
      {"0\n4\n", " 0| 4", 4, true},
  };
  for (const Case& c : cases) {
    std::string dir = mdstest::freshDir("aldrumn");
    // End of input after the count: the run ends at the first value.
    mdstest::Run r =
        mdstest::runProgram("aldrum", dir, std::string(c.triadic ? "N" : "Y") + "\necho.txt\nout.dis\nH\n" + c.typed);
    // Status 101 is the end of keyboard input. The check for a timeout below it catches a program
    // that goes on asking once the input is used up.
    EXPECT_EQ(r.status, 101) << c.typed;
    EXPECT_FALSE(r.timedOut);
    std::string echo = readFile(dir + "/echo.txt");
    std::string want;
    std::string echoed = c.echoed;
    // Builds the expected echo answer by answer: the prompt and the echoed field, then the range
    // message after all but the last. "**|-2| 3" thus gives three prompts and two messages.
    for (std::size_t start = 0;;) {
      std::size_t bar = echoed.find('|', start);
      // At the last field bar is npos, and substr cuts the oversized length at the end of the
      // string.
      want += " \n Input the number of individuals, as an integer \n " + echoed.substr(start, bar - start) + "\n";
      if (bar == std::string::npos) break;
      want += std::string(" The number of individuals must lie between ") + (c.triadic ? "3" : "2") + " and 999\n";
      start = bar + 1;
    }
    // The first value prompt must follow the accepted count directly, which shows that no further
    // question was asked. The heading comes earlier in the echo, hence a search and not a full
    // comparison.
    EXPECT_NE(echo.find(crlf(want) + " Input d("), std::string::npos) << c.typed << echo;
    std::string n = std::to_string(c.n);
    // The count stands right in three columns, so 999 is whole here while the echo shows
    // asterisks. Heading and count are in the file even though no value was typed.
    EXPECT_EQ(readFile(dir + "/out.dis"), crlf(pad("H", 80) + "\n" + pad("", 3 - n.size()) + n + "\n")) << c.typed;
  }
}

TEST(Aldrum, HundredObjectsOverflowTheTwoDigitFields) {
  std::string dir = mdstest::freshDir("aldrum100");
  std::string input = "Y\necho.txt\nout.dis\nHundred\n100\n";
  // 100 objects need 100 * 99 / 2 = 4950 values, too many digits for the three columns of the note
  // below.
  for (int k = 0; k < 4950; ++k) input += "1\n";
  for (int k = 1; k <= 100; ++k) input += "L" + std::to_string(k) + "\n";
  mdstest::Run r = mdstest::runProgram("aldrum", dir, input + "\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find("Note that you will have to input ***"), std::string::npos);
  EXPECT_NE(r.screen.find("\nInput d(**, 1) \nInput d(**, 2) "), std::string::npos);
  // Individual 99 is the last whose number fits; the text for 100 is spelled out because
  // labelPrompt would write the digits.
  EXPECT_NE(r.screen.find("\n" + labelPrompt(99) + "\nInput acronym and colour for individual ** \"2A4\" "),
            std::string::npos);
  std::string echo = readFile(dir + "/echo.txt");
  EXPECT_NE(echo.find(crlf(" Input the number of individuals, as an integer \n **\n")), std::string::npos);
  std::string dis = readFile(dir + "/out.dis");
  // 80 characters of heading, 3 of count and two line ends of 2 bytes make 87.
  EXPECT_EQ(dis.substr(0, 87), crlf(pad("Hundred", 80) + "\n100\n"));
  EXPECT_TRUE(dis.ends_with(crlf("L99     \nL100    \n")));
}

TEST(Aldrum, BlankFileNamesAndEndOfInput) {
  std::string dir = mdstest::freshDir("aldrumstop");
  mdstest::Run r = mdstest::runProgram("aldrum", dir, "Y\n\n");
  // The stop number tells which name was left blank: 1 for the echo file, 2 for the output file.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.screen.ends_with(mdstest::stopLines(1)));
  r = mdstest::runProgram("aldrum", dir, "Y\necho.txt\n\n");
  EXPECT_EQ(r.status, 2);
  // The keyboard ends in the middle of the labels: the platform's report,
  // the file as far as it was typed.
  r = mdstest::runProgram("aldrum", dir, "N\necho.txt\nout.dis\nH\n3\n0.5\nA\n");
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 101);
  EXPECT_NE(r.errors.find("End of keyboard input"), std::string::npos);
  // Three objects make one triple, so 0.5 is the only value. The file stays behind with one label
  // of three.
  EXPECT_EQ(readFile(dir + "/out.dis"), crlf(pad("H", 80) + "\n  3\n 0.500000000    \nA       \n"));
}

// The typed file is read by the classical scaling program, which places
// the objects back on their line, and by the non-metric scaling program.
TEST(Aldrum, ClassicalScalingReadsTheFile) {
  std::string dir = mdstest::freshDir("aldrumtrennow");
  // The distances belong to points at 0, 1, 3 and 7, typed in the order 2-1, 3-1, 3-2, 4-1, 4-2,
  // 4-3.
  mdstest::Run r = mdstest::runProgram(
      "aldrum", dir, "Y\necho.txt\nout.dis\nFour on a line\n4\n1\n3\n2\n7\n6\n4\nAAAARED \nBBBB\nCCCC\nDDDDBLUE\n\n");
  ASSERT_EQ(r.status, 0);
  r = mdstest::runProgram("trennow", dir, "out.dis\necho2.txt\ny\nout.vec\n\n");
  ASSERT_EQ(r.status, 0) << r.screen << r.errors;
  std::string vec = readFile(dir + "/out.vec");
  std::string head = pad("Four on a line", 76) + " CLS\r\n  4  1\r\n";
  const char* rows[] = {"AAAARED ", "BBBB    ", "CCCC    ", "DDDDBLUE"};
  // The positions less their mean, 11 / 4 = 2.75: 0 becomes -2.75, 1 becomes -1.75, 3 becomes 0.25
  // and 7 becomes 4.25.
  const char* asIs[] = {" -2.7500    ", " -1.7500    ", " 0.25000    ", "  4.2500    "};
  const char* flipped[] = {"  2.7500    ", "  1.7500    ", "-0.25000    ", " -4.2500    "};
  std::string one = head, other = head;
  for (int i = 0; i < 4; ++i) {
    one += std::string(rows[i]) + asIs[i] + "\r\n";
    other += std::string(rows[i]) + flipped[i] + "\r\n";
  }
  // The sign of an eigenvector is arbitrary, so the mirrored line is just as right. Comparing
  // whole files lets all signs turn together but not some of them.
  EXPECT_TRUE(vec == one || vec == other) << vec;

  // And by the non-metric scaling program, in one dimension.
  r = mdstest::runProgram("fostrel", dir, "out.dis\necho3.txt\n\n1\n50\nfost.vec\nfost.she\n\n");
  ASSERT_EQ(r.status, 0) << r.screen << r.errors;
  EXPECT_NE(readFile(dir + "/echo3.txt").find(crlf(" for  4 individuals\n")), std::string::npos);
  std::string fost = readFile(dir + "/fost.vec");
  // Only the labels are looked for, at the start of a line; the coordinates are not compared.
  for (const char* label : rows) EXPECT_NE(fost.find(std::string("\n") + label), std::string::npos) << fost;
}

}  // namespace
